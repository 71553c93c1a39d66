#pragma once
// One update check against the maker's server. It asks for the newest
// version of the product, compares it with the running one and, when it is
// newer, offers it to the user (with a look at what is new); when the user
// accepts it asks for the download link, lets the user choose where the file
// goes, downloads it with a progress bar and Cancel, and once the file is
// whole tells the user how to install it and quits the program. The program
// never opens or runs the downloaded file.
//
// The caller makes a new object per check, calls Check once and keeps no
// reference: the object lives until the check is over, then deletes itself.
// Every end of a check (answer, error, time-out, Cancel, quitting the
// program) closes the progress window it showed, and no partial download is
// left on disk: the body goes to a temporary file beside the chosen one,
// which takes the chosen name only when every byte has arrived.

#include "about/VersionCompare.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class Dlg_Progress;

namespace platform {
class HttpClient;
}

class cVersionChecker : public QObject {
    Q_OBJECT
public:
    // Request stages; a check only ever moves forward through them.
    enum class Stage { VersionQuery = 0, DownloadLink = 1, FileDownload = 2 };

    static constexpr int kTimeoutSeconds = 60;
    // Sent with every request of a check.
    static QString UserAgent();

    cVersionChecker();
    ~cVersionChecker() override;

    // Starts the check and returns at once. manual is true when the user
    // asked for it: the progress and every outcome are then shown; a check
    // at launch (false) shows only an offer, and errors once the user has
    // accepted a download.
    void Check(const QString& sku, const QString& appName, bool manual);

    // True when the text begins with "http://" or "https://" (any case).
    static bool isValidURL(const QString& url);

    const QString& mSKU() const { return m_sku; }
    const QString& mAppName() const { return m_appName; }
    bool mManual() const { return m_manual; }
    Stage mStage() const { return m_stage; }
    // The name offered in the save dialog, and the file chosen there.
    const QString& mFileName() const { return m_fileName; }
    const QString& mFile() const { return m_file; }

    // ---- What a check uses of its surroundings (tests replace them).
    // The running version; the application's version fields by default.
    VersionFields RunningVersion;
    // The inactivity limit of each request.
    int TimeoutSeconds = kTimeoutSeconds;
    // Shows the what's-new window modally and returns once it is closed.
    std::function<void(const QString& title, const QString& sku, const QString& fromVersion, const QString& toVersion)>
        ShowVersionHistory;
    // Ends the run after a completed download: closes every window (each
    // dump window saves the settings as it closes) and quits.
    std::function<void()> QuitApplication;

Q_SIGNALS:
    // The check is over; the object deletes itself right after.
    void Finished();

private:
    // Events of the connection.
    void Event_ContentReceived(const QString& url, int status, const QByteArray& content);
    void Event_Error(int errorNumber);
    void Event_ReceivingProgressed(qint64 received, qint64 total);

    // Stage 0: the version reply and the offer.
    void VersionReply(const QString& reply);
    void OfferUpdate(const QString& reply);
    // Stage 1: the download link.
    void RequestDownloadLink();
    void DownloadLinkReply(const QString& reply);
    QString GetSaveFolder(const QString& name);
    Dlg_Progress& DownloadWindow();
    // Stage 2: the file.
    void RequestFile(const QString& address);
    void FileReply(int status, const QByteArray& content);
    void CompleteDownload(const QString& bodyFile);

    void Send(const QString& address);
    void ReportFailedReply();
    void ShowCorruptDataAlert();
    Dlg_Progress& ProgressWindow();
    void WatchProgressWindow(Dlg_Progress& window);
    void CloseProgressWindow();
    // Ends the check: drops the request in flight (and with it a partial
    // download), closes the progress window and deletes the object soon.
    void End();
    void Cancel();

    platform::HttpClient* m_http;
    QPointer<Dlg_Progress> m_progress;
    QString m_sku;
    QString m_appName;
    bool m_manual = false;
    Stage m_stage = Stage::VersionQuery;
    QString m_fileName;
    QString m_file;
    QString m_address; // of the request in flight
    int m_redirects = 0;
    bool m_ended = false;
};
