#pragma once
// The engine of one dump window: starts, resumes, pauses, cancels and
// finishes its dump, seeds the queue from a start address or a named URL
// list, builds the worker pool and hands each worker its settings, answers
// every event of the workers' bridge, keeps the registers, the counters, the
// progress bar and the transfer rate.
//
// The engine is owned by its window and drives the window's controls only
// through DumpView. Everything runs on the event-loop thread; no handler
// yields to the event loop.
//
// The members are split over several files along the road of a dump, so
// that a file's neighbours are the steps before and after it:
//   DumpEngine.cpp           construction, bridge wiring, state, shutdown
//   DumpEngine1Start.cpp     Dump_Start (fresh start or resume), CheckStartURL,
//                            ConnectToHost (the worker pool)
//   DumpEngine2Folder.cpp    the download folder: checked at a start, the dump
//                            stopped when saving fails for good
//   DumpEngine3Seed.cpp      the first rows: ProcessURL (numeric ranges), URL lists
//   DumpEngine4Claims.cpp    the workers' row questions, row writes and claims
//   DumpEngine5Registers.cpp seen-address and e-mail registers
//   DumpEngine6Reports.cpp   the workers' reports: a file done or failed, status lines
//   DumpEngine7Progress.cpp  progress bar, rate and elapsed time
//   DumpEngine8Finish.cpp    Dump_Pause, Dump_Cancel, Dump_Stop, Dump_Finish
//   DumpEngine9Summary.cpp   what a finished dump tells: files saved, failures, folder
//   DumpEngineDefaults.cpp   the default workers and pacing timer (the crawler's)

#include "crawler/DumpWorker.h"
#include "crawler/SavedFiles.h"
#include "dump/DumpPicture.h"
#include "dump/DumpState.h"
#include "dump/DumpView.h"
#include "dump/QueueModel.h"
#include "pagework/SaveFailure.h"
#include "settings/DumpSettings.h"

#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class DumpEngine;
class HTTP_InterfaceHandler;

// Builds one worker for (start address, worker number, the window's bridge).
using DumpWorkerFactory
    = std::function<std::unique_ptr<DumpWorker>(const QString& startURL, qint64 id, HTTP_InterfaceHandler& handler)>;
// Builds the pacing timer of a dump for (engine, period in ms, mode).
using DumpPacerFactory = std::function<std::unique_ptr<DumpPacer>(DumpEngine& target, qint64 periodMs, int mode)>;

class DumpEngine {
public:
    // Worker and pacing-timer factories default to the crawler's HTTP_Socket
    // and HTTP_Timer.
    explicit DumpEngine(DumpView& view, DumpWorkerFactory workerFactory = DefaultWorkerFactory(),
                        DumpPacerFactory pacerFactory = DefaultPacerFactory());
    // Cancels a running dump, stops its timers and releases its workers
    // before anything else goes away (see Shutdown).
    ~DumpEngine();
    DumpEngine(const DumpEngine&) = delete;
    DumpEngine& operator=(const DumpEngine&) = delete;

    static DumpWorkerFactory DefaultWorkerFactory();
    static DumpPacerFactory DefaultPacerFactory();

    // The window's copy of the settings (filled by the window while idle).
    DumpSettings& Settings() { return m_settings; }
    const DumpSettings& Settings() const { return m_settings; }
    QueueModel& Queue() { return m_queue; }
    const QueueModel& Queue() const { return m_queue; }
    HTTP_InterfaceHandler& Bridge() { return *m_bridge; }

    // --- Dump state ---
    DumpState State() const { return m_state; }
    bool IsIdle() const { return m_state == DumpState::Idle; }
    bool IsRunning() const { return m_state == DumpState::Running; }

    bool Status_isPaused = false;
    bool Status_isCancelled = false;
    bool Status_InvalidURL = false;
    bool Status_FinishSound = true;
    QString Status_List;
    QString Status_StartURL;
    QString Status_UserURL;
    qint64 Status_CurrentIndex = 0;

    qint64 TotalFilesDumped = 0;
    qint64 TotalDownloaded = 0;
    qint64 HTTP_Errors = 0;
    qint64 StartChrono = 0;
    qint64 StopChrono = 0;
    double Tiempo = 0;

    // The worker pool, indexes 0 to Prefs_Connections; an empty slot is a
    // released worker. The pacing timer reads it and starts workers 1 and up.
    std::vector<std::unique_ptr<DumpWorker>> HTTPSocket;
    std::unique_ptr<DumpPacer> HTTPTimer;

    // --- Commands ---
    void Dump_Start();
    void Dump_Finish(const QString& message, const DumpPicture& picture);
    void Dump_Pause();
    void Dump_Cancel();
    // The toolbar's Stop: cancel, then finish with the cancel message.
    void Dump_Stop();
    // Ends everything before the window goes away: cancels a dump in
    // progress, stops the timers, releases every worker and detaches the
    // bridge, so that nothing can call into a destroyed window. Idempotent.
    void Shutdown();

    // --- Seeding ---
    void ProcessURL(const QString& url);
    bool List_IsValid(const QString& name) const;
    QString List_GetFirstURL(const QString& name) const;
    void List_AddAll(const QString& name);
    static bool URL_isSecure(const QString& url);
    // Where the named URL lists are read from: the application's
    // Prefs_URL_List unless replaced (tests).
    void SetURLListSource(std::function<const StringTable*()> source) { m_urlLists = std::move(source); }

    // --- Registers ---
    void Mail_Init();
    bool Mail_Duplicate(const QString& address);
    static bool Mail_IsValidAddress(const QString& address);

    // --- What the dump left ---
    // The files written since the last fresh start (kept through a pause).
    const SavedFiles& Saved() const { return *m_saved; }
    // The folder holding the copy of the site: the one folder right under
    // the download folder that received every saved file (or the download
    // folder when files went to several); empty when nothing was saved.
    QString SiteFolder() const { return m_saved->SiteFolder(); }
    // Finished rows that failed: done without a file reported for them and
    // not skipped by a rule (cancelled rows are not finished).
    bool RowFailed(qint64 row) const;

    // --- Display ---
    void Interface_UpdateProgressBar();
    void Interface_UpdateRateData();
    // Puts on the labels what the status lines since the last call left:
    // the latest status line, the file name it ends with, the counts and the
    // amounts of that moment. A view that holds reports until its next
    // repaint asks for them then (DumpView::HoldProgress); otherwise every
    // status line shows at once.
    void ShowProgress();

private:
    // The most rows one start address may expand to.
    static constexpr qint64 kMaxRangeRows = 100000;

    // Thrown by ProcessURL when a start address expands to more than
    // kMaxRangeRows rows; the start then ends with an error.
    struct RangeTooLarge {};

    bool CheckStartURL();
    void ConnectToHost();
    // A failed row in a few words: "[Error 404] Not Found: https://site/page.html".
    QString FailureText(qint64 row) const;

    // --- Bridge handlers (the sender is the engine's own bridge), each
    // attached to its event by attachBridge ---
    using Sender = HTTP_InterfaceHandler&;
    void InterfaceHandler_FileDownloadDone(Sender, qint64 row, const QString& contentType, const QString& name,
                                           qint64 bytes);
    void InterfaceHandler_UpdateProgress(Sender, const QString& text);
    void InterfaceHandler_NewURL(Sender, const QString& linkText, const QString& url, const QString& host,
                                 const QString& referer, qint64 isSecure, qint64 depth);
    bool InterfaceHandler_SelectionLock(Sender, qint64 row, qint64 workerId);
    void InterfaceHandler_SelectionRelease(Sender, qint64 workerId, qint64 row);
    void InterfaceHandler_Finish(Sender, const QString& message, const QString& picture);
    void InterfaceHandler_UpdateListRow(Sender, qint64 row, qint64 column, const QString& text);
    void InterfaceHandler_UpdateRowOwner(Sender, qint64 row, const RowOwner& owner);
    RowOwner InterfaceHandler_GetRowOwner(Sender, qint64 row);
    void InterfaceHandler_UpdateRowState(Sender, qint64 row, const RowState& state);
    qint64 InterfaceHandler_GetListCount(Sender);
    QString InterfaceHandler_GetListData(Sender, qint64 row, qint64 column);
    void InterfaceHandler_UpdateDocumentIcon(Sender, const QString& contentType, const QString& url);
    void InterfaceHandler_SetListRowPicture(Sender, qint64 row, const QString& picture);
    qint64 InterfaceHandler_AddRowToList(Sender);
    void InterfaceHandler_UpdateTotalDownloaded(Sender, qint64 bytes);
    void InterfaceHandler_CancelDump(Sender);
    void InterfaceHandler_IncrementErrorCount(Sender);
    bool InterfaceHandler_isEmailDuplicate(Sender, const QString& address, const QString& pageURL,
                                           const QString& pageTitle);
    bool InterfaceHandler_isURLDuplicate(Sender, const QString& url, qint64 depth);
    void InterfaceHandler_FileDownloadError(Sender, qint64 row, qint64 code, const QString& text, qint64 retries);
    qint64 InterfaceHandler_GetLastIndex(Sender);
    bool InterfaceHandler_isPaused(Sender);
    bool InterfaceHandler_isCancelled(Sender);
    void InterfaceHandler_UpdateSecure(Sender, bool isSecure);
    bool InterfaceHandler_isEmailValid(Sender, const QString& address, const QString& pageURL, const QString& pageTitle,
                                       qint64 row);
    void InterfaceHandler_SaveStopped(Sender, links::SaveFailure cause, const QString& folder);

    void attachBridge();
    // Enters a dump state and shows it on the start button.
    void enterState(DumpState state, bool enabled, bool isDefault, bool isCancel);
    void setLabel(DumpView::Label label, const QString& text);
    const QString& label(DumpView::Label label) const;
    // Remembers a label's text for the next ShowProgress, unless it equals
    // the text it has (letter case ignored).
    void holdLabel(DumpView::Label label, const QString& text);
    void releaseWorker(size_t slot);
    void disposeLater(std::unique_ptr<DumpWorker> worker);
    void disposeLater(std::unique_ptr<DumpPacer> pacer);
    bool anyWorkerBusy() const;
    // Notes the queue row of an address the register holds.
    void rememberRow(const QString& url, qint64 row);
    void selectAfter(qint64 row);
    // The download count label: files done out of queue rows, "12/340".
    static QString countsText(qint64 files, qint64 rows);
    // Bytes the workers hold and have not handed on yet.
    qint64 pendingBytes() const;
    // An amount as the rate label shows it, and its unit.
    static std::pair<QString, QString> amountTexts(qint64 bytes);
    // The elapsed time and the average rate (KB/s), each with its unit.
    void showElapsed(double seconds);
    void showRate(double kilobytesPerSecond);
    // Whether the download folder can take files; when not, the start is
    // refused with an alert (the window stays as it was).
    bool downloadFolderTakesFiles();
    // The alert for a download folder that cannot take files.
    void alertSaveFailure(links::SaveFailure cause, const QString& folder, const QString& lead,
                          const QString& systemWords = QString());
    // The status line and picture of a dump that ran out of work.
    void endOfDumpStatus(QString& text, DumpPicture& picture) const;
    void logFault(const QString& place, const std::exception& fault) const;

    DumpView& m_view;
    DumpWorkerFactory m_workerFactory;
    DumpPacerFactory m_pacerFactory;
    DumpSettings m_settings;
    QueueModel m_queue;
    std::shared_ptr<HTTP_InterfaceHandler> m_bridge;
    std::function<const StringTable*()> m_urlLists;

    DumpState m_state = DumpState::Idle;
    // The register of seen addresses: the depth at which each was met first
    // (or nearest the start since) and its queue row while that is known.
    struct SeenAddress {
        qint64 depth = 0;
        qint64 row = -1;
    };
    QHash<QString, SeenAddress> m_addressBase; // SeenAddressKey -> what is known of it
    QHash<QString, QString> m_emailBase;
    static constexpr size_t kLabelCount = static_cast<size_t>(DumpView::Label::RateUnit) + 1;
    std::array<QString, kLabelCount> m_labels; // last text given to each label
    // What the latest status line left for ShowProgress: the labels it
    // changes (one bit per label) and the figures of that moment.
    struct HeldProgress {
        qint64 files = 0;
        qint64 rows = 0;
        qint64 pending = 0;
        double elapsed = 0; // Tiempo
        double rate = 0;    // KB/s, set while time has passed
    };
    HeldProgress m_heldProgress;
    unsigned m_heldLabels = 0;
    double m_progressValue = 0;
    qint64 m_progressMaximum = 0;
    std::shared_ptr<SavedFiles> m_saved = std::make_shared<SavedFiles>();
    std::vector<bool> m_rowReportedDone; // by row: a worker reported the row's file done
    bool m_cancelledByWorker = false;    // the cancel came from a worker giving the dump up
    bool m_shutDown = false;
    bool m_resuming = false;
    bool m_pushStartDefault = true; // Push_Start is the window's default button
    bool m_pushStartCancel = false; // Push_Start is the window's cancel button
};
