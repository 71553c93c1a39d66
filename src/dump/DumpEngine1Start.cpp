// The start command: resolving the start text, a fresh start or a resume,
// and building the worker pool.

#include "dump/DumpEngine.h"
#include "dump/StartAddress.h"

#include "common/NamedTexts.h"
#include "crawler/HTTP_InterfaceHandler.h"
#include "pagework/LinkAddress.h"
#include "platform/Clock.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The title of a window nobody named yet: "untitled", or "untitled 2" and so
// on from the second window.
bool isUntitledTitle(const QString& title)
{
    // The untitled word is escaped so that a character with a pattern meaning is matched
    // literally. The number needs a space before it: "Untitled 2" matches, while "untitled2" and
    // "untitled 2 b" count as names somebody gave.
    const QRegularExpression untitled(
        QStringLiteral("^%1( \\d+)?$").arg(QRegularExpression::escape(GenericStrings::kUntitled())),
        QRegularExpression::CaseInsensitiveOption);
    return untitled.match(title).hasMatch();
}

qint64 applicationBandwidth()
{
    return HasMain() ? Main().Prefs_Bandwidth : 0;
}

} // namespace

// Resolves the start text into Status_StartURL, with Status_List set when it names a list, or
// Status_UserURL when it is an address. An empty field falls back to the window title. The list
// names are tried first, so a list wins over the same text read as a host.
bool DumpEngine::CheckStartURL()
{
    try {
        QString text = m_view.StartText().trimmed();
        Status_List.clear();
        if (text.isEmpty()) {
            const QString title = m_view.WindowTitle().trimmed();
            if (!title.isEmpty() && !isUntitledTitle(title))
                text = title;
        }
        if (text.isEmpty())
            return false;
        if (List_IsValid(text)) {
            Status_StartURL = List_GetFirstURL(text);
            Status_List = text;
        } else {
            // A text that is no address is refused before it is tried as a
            // host or kept in the history.
            if (!IsFetchableStartAddress(text))
                return false;
            Status_UserURL = text;
            Status_StartURL = text;
        }
        return true;
    } catch (const platform::RuntimeFault& fault) {
        // A fault counts as an unusable start text: Dump_Start then takes its invalid-address
        // path.
        logFault(QStringLiteral("[Dlg_Quarrow] CheckStartURL (method)"), fault);
        return false;
    }
}

// Runs both a fresh start and a resume; only the fresh one clears and seeds the queue and resets
// the counters. ConnectToHost comes last because it needs the seeded queue and the final settings.
void DumpEngine::Dump_Start()
{
    try {
        m_view.FocusStartText();
        Status_isCancelled = false;
        m_cancelledByWorker = false;
        Status_InvalidURL = false;
        Status_FinishSound = true;

        if (!CheckStartURL()) {
            m_view.Beep();
            Status_InvalidURL = true;
            Dump_Cancel();
            Dump_Finish(kErrors::kError_URLInvalid(), DumpPicture::Named(DumpPictures::IconStop()));
            return;
        }
        if (!IsIdle() && !Status_isPaused)
            return; // a dump is running or stopping: it goes on untouched
        // Asked before the queue and the controls are touched, so a refusal keeps the rows of the
        // previous dump.
        if (!downloadFolderTakesFiles())
            return;

        // Read now because seeding reuses Status_isPaused: ProcessURL sets it once it has queued
        // rows, and from then on a fresh start would look like a resume.
        const bool resuming = Status_isPaused;
        m_pushStartDefault = false;
        m_pushStartCancel = true;
        enterState(DumpState::Running, true, false, true);
        m_view.SetToolItemEnabled(DumpView::ToolItem::DumpButton, false);
        m_view.SetToolItemEnabled(DumpView::ToolItem::StopButton, true);
        m_view.SetToolItemEnabled(DumpView::ToolItem::PauseButton, true);
        m_view.SetToolItemEnabled(DumpView::ToolItem::AuthenticationButton, false);
        m_view.SetToolItemEnabled(DumpView::ToolItem::PreferencesButton, false);
        m_view.SetStartTextEnabled(false);

        if (!resuming) {
            m_queue.Clear();
            m_addressBase.clear();
            m_rowReportedDone.clear();
            m_saved->Reset(m_settings.Prefs_Download_Path);
            try {
                // kMaxRangeRows holds for each list entry by itself: two entries of 60,000
                // addresses pass and queue 120,000 rows.
                if (!Status_List.isEmpty()) {
                    List_AddAll(Status_List);
                } else {
                    // A plain address queues nothing here; ConnectToHost appends it as row 0. A
                    // range queues its rows at once. The history comes after, so a range that
                    // throws is not remembered.
                    ProcessURL(Status_StartURL);
                    m_view.URLHistory_Add(Status_UserURL);
                }
            } catch (const RangeTooLarge&) {
                Status_InvalidURL = true;
                m_view.Beep();
                Dump_Cancel();
                Dump_Finish(QStringLiteral("The address range gives more than %1 addresses.")
                                .arg(QLocale(QLocale::English).toString(kMaxRangeRows)),
                            DumpPicture::Named(DumpPictures::IconStop()));
                return;
            }
            setLabel(DumpView::Label::GeneralStatus, QString());
            setLabel(DumpView::Label::ConnectionStatus, Multilingua::kStarting());
            setLabel(DumpView::Label::DownloadCount, QStringLiteral("-/-"));
            setLabel(DumpView::Label::CurrentRate, QStringLiteral("0"));
            setLabel(DumpView::Label::Rate, QStringLiteral("0"));
            setLabel(DumpView::Label::RateUnit, Multilingua::kKBytesSecond());
            showElapsed(0);
            setLabel(DumpView::Label::Errors, QString());
            Tiempo = 0;
            TotalDownloaded = 0;
            HTTP_Errors = 0;
            m_progressValue = 0;
            m_progressMaximum = 0;
            m_view.SetProgressVisible(true);
            m_view.SetProgress(0, 0);
            // Read after seeding, so the time a long range takes to expand falls before the start
            // tick.
            StartChrono = platform::Ticks();
            TotalFilesDumped = 0;
            m_view.SetAuthEnabled(false);
            // GetLastIndex searches forward from this mark; one left at 500 by an earlier dump
            // would make it pass over the first rows of the new queue.
            Status_CurrentIndex = 0;
            // The key turns e-mail logging on in the window's settings, which must happen before
            // ConnectToHost hands them to the workers.
            if (m_view.CommandKeyHeld()) {
                m_settings.Prefs_LogEmails = 1;
                Mail_Init();
            }
        } else {
            m_view.SetDumpButtonCaption(Multilingua::kDump());
        }

        m_view.SetCanvasPicture(DumpView::Canvas::ConnectionIcon, DumpPicture::Named(DumpPictures::IconPlugged()));
        if (HTTPTimer)
            HTTPTimer->SetMode(0);
        // The move leaves HTTPTimer null, so without a factory there is no pacing timer and only
        // worker 0 is started, by ConnectToHost.
        disposeLater(std::move(HTTPTimer));
        if (m_pacerFactory)
            HTTPTimer = m_pacerFactory(*this, applicationBandwidth(), 2);
        m_view.Redraw();
        m_view.RefreshMenus();
        m_resuming = resuming;
        ConnectToHost();
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[Dlg_Quarrow] Dump_Start (method)"), fault);
    }
}

// Builds the pool, makes sure row 0 exists and connects worker 0. Two flags separate three cases:
// both false is a single address not queued yet, Status_isPaused alone is a fresh start with
// seeded rows, and m_resuming is a resume.
void DumpEngine::ConnectToHost()
{
    try {
        // Workers of an earlier run are released first.
        for (size_t slot = 0; slot < HTTPSocket.size(); ++slot)
            if (HTTPSocket[slot])
                releaseWorker(slot);
        HTTPSocket.clear();
        // Prefs_Connections of 4 gives five slots, 0 to 4. The clamp keeps a negative sum from
        // becoming a huge unsigned size; the empty pool then ends in the "worker 0" fault below.
        HTTPSocket.resize(static_cast<size_t>(std::max<qint64>(m_settings.Prefs_Connections + 1, 0)));

        // A seeded queue starts with its row 0: the workers start from it.
        if (!m_resuming && Status_isPaused && m_queue.Count() > 0)
            Status_StartURL = m_queue.Address(0);

        for (size_t i = 0; i < HTTPSocket.size(); ++i) {
            if (!m_workerFactory)
                throw platform::NilObjectException(QStringLiteral("worker factory"));
            std::unique_ptr<DumpWorker> worker = m_workerFactory(Status_StartURL, static_cast<qint64>(i), *m_bridge);
            if (!worker)
                throw platform::NilObjectException(QStringLiteral("worker %1").arg(i));
            HTTPSocket[i] = std::move(worker);
            HTTPSocket[i]->Settings() = m_settings;
            HTTPSocket[i]->Saved = m_saved;
            HTTPSocket[i]->Init();
        }

        if (HTTPSocket.empty() || !HTTPSocket[0])
            throw platform::NilObjectException(QStringLiteral("worker 0"));
        DumpWorker& first = *HTTPSocket[0];

        if (!Status_isPaused) {
            QueueModel::Row seed;
            seed.picture = DumpPicture::Named(DumpPictures::Icon_Server());
            seed.cells[QueueColumn::Address] = Status_StartURL;
            seed.cells[QueueColumn::Shown] = links::AsFetched(Status_StartURL);
            seed.cells[QueueColumn::Secure] = URL_isSecure(Status_StartURL) ? QStringLiteral("1") : QStringLiteral("0");
            seed.cells[QueueColumn::Referer] = first.CurrentReferer;
            m_queue.AppendRow(std::move(seed));
        }
        // Cleared only after both tests above have read it as "the rows are queued already", and
        // before worker 0 connects.
        Status_isPaused = false;

        // On a fresh start worker 0 fetches the start address, row 0: it is
        // locked for it like any claimed row. On a resume row 0 may be done
        // long ago, so worker 0 claims like the others.
        first.FetchStartAddress = !m_resuming;
        // With the claim made before any worker connects, another worker that asks for row 0 gets
        // false.
        if (!m_resuming)
            InterfaceHandler_SelectionLock(*m_bridge, 0, 0);
        first.HTTP_SetSecurity();
        first.isLocked = true;
        first.Connect();
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[Dlg_Quarrow] ConnectToHost (method)"), fault);
    }
}
