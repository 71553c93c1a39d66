#include "about/cVersionChecker.h"

#include "about/Dlg_Progress.h"
#include "about/Dlg_VersionHistory.h"
#include "about/TextPlaceholders.h"
#include "about/UpdateAddresses.h"
#include "common/MessageDialog.h"
#include "common/NamedTexts.h"
#include "platform/ApplicationVersion.h"
#include "platform/HttpClient.h"
#include "platform/MakerServer.h"

#include <QApplication>
#include <QWidget>

// The check itself: the version query, the offer and how a check ends. The
// download of the new version is in cVersionChecker_Download.cpp.

namespace {

// Closes every window (each dump window saves the settings as it closes)
// and quits, unless a window refused to close.
void CloseWindowsAndQuit()
{
    QApplication::closeAllWindows();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() != Qt::Popup)
            return;
    QCoreApplication::quit();
}

// The maker's name as the application declares it ("Velmora").
QString MakerName()
{
    return QCoreApplication::organizationName();
}

} // namespace

QString cVersionChecker::UserAgent()
{
    return QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; AS; rv:11.0) like Gecko");
}

bool cVersionChecker::isValidURL(const QString& url)
{
    return ::isValidURL(url);
}

cVersionChecker::cVersionChecker() : m_http(new platform::HttpClient(this))
{
    const platform::ApplicationVersion& version = platform::CurrentApplicationVersion();
    RunningVersion = {version.Major, version.Minor, version.Bug};
    ShowVersionHistory
        = [](const QString& title, const QString& sku, const QString& fromVersion, const QString& toVersion) {
              Dlg_VersionHistory window(title, sku, fromVersion, toVersion);
              window.ShowModal();
          };
    QuitApplication = CloseWindowsAndQuit;

    connect(m_http, &platform::HttpClient::ContentReceived, this, &cVersionChecker::Event_ContentReceived);
    connect(m_http, &platform::HttpClient::Error, this, &cVersionChecker::Event_Error);
    connect(m_http, &platform::HttpClient::ReceivingProgressed, this, &cVersionChecker::Event_ReceivingProgressed);
    // Quitting the program ends a check wherever it stands: the request is
    // dropped and a partial download deleted before the process goes.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            End();
            delete this;
        });
    }
}

cVersionChecker::~cVersionChecker() = default;

void cVersionChecker::Check(const QString& sku, const QString& appName, bool manual)
{
    m_appName = appName;
    m_sku = sku;
    m_manual = manual;
    m_stage = Stage::VersionQuery;

    if (manual) {
        Dlg_Progress& window = ProgressWindow();
        window.SetStatus(kCheckForUpdates::kCheckingForUpdates());
        window.ShowCancelButton(true);
    }
    // Kept for every later request of this check.
    m_http->SetUserAgent(UserAgent());
    Send(VersionQueryAddress(platform::MakerServerBase(), sku));
}

void cVersionChecker::Send(const QString& address)
{
    m_address = address;
    m_http->Send(QStringLiteral("GET"), address, TimeoutSeconds);
}

void cVersionChecker::Event_ContentReceived(const QString&, int status, const QByteArray& content)
{
    if (m_ended)
        return;
    if (m_stage == Stage::FileDownload) {
        FileReply(status, content);
        return;
    }
    const QString reply = QString::fromUtf8(content);
    if (IsFailedReply(reply, status)) {
        ReportFailedReply();
        End();
        return;
    }
    if (m_stage == Stage::VersionQuery)
        VersionReply(reply);
    else
        DownloadLinkReply(reply);
}

void cVersionChecker::VersionReply(const QString& reply)
{
    if (m_manual) {
        const bool cancelled = m_progress && m_progress->isCancelled();
        CloseProgressWindow();
        if (cancelled) {
            End();
            return;
        }
    }
    if (!IsUpdateOffered(RunningVersion, ReadVersionFields(reply))) {
        if (m_manual) {
            ShowMessageDialog(MessageDialogKind::Note, GenericStrings::kCaution(),
                              FillPlaceholders(kCheckForUpdates::kVersionUpToDate(), {m_appName}),
                              FillPlaceholders(kCheckForUpdates::kVersionUpToDateCommentShort(), {m_appName}),
                              kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr, false);
        }
        End();
        return;
    }
    OfferUpdate(reply);
}

// The offer, shown again after each look at what is new. The reply is shown
// as the server sent it (the message box shows plain text only).
void cVersionChecker::OfferUpdate(const QString& reply)
{
    const QString running = VersionText(RunningVersion);
    const QString message = FillPlaceholders(kCheckForUpdates::kFreeUpgradeAvailable(), {reply, running});
    while (true) {
        const int answer
            = ShowMessageDialog(MessageDialogKind::Question, GenericStrings::kCaution(), message, QString(),
                                kStandardButtons::kDownloadBtn(), kStandardButtons::kNotYetBtn(),
                                kStandardButtons::kWhatsNewBtn(), true, true, nullptr, false);
        if (answer == MessageDialogResult::Alternate) {
            ShowVersionHistory(kStandardButtons::kWhatsNewBtn(), m_sku, running, reply);
            continue;
        }
        if (answer == MessageDialogResult::Action)
            RequestDownloadLink();
        else
            End();
        return;
    }
}

// A failed reply is reported for a check the user asked for, and once the
// user has accepted a download of a check at launch: past that point
// silence would leave them waiting for a download that never comes.
void cVersionChecker::ReportFailedReply()
{
    CloseProgressWindow();
    if (m_manual || m_stage != Stage::VersionQuery)
        ShowCorruptDataAlert();
}

void cVersionChecker::ShowCorruptDataAlert()
{
    CloseProgressWindow();
    ShowMessageDialog(MessageDialogKind::Stop, GenericStrings::kError(), kCheckForUpdates::kErrorCorruptData(),
                      QString(), kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr, true);
}

// No connection, a refused or dropped one, a time-out. A check at launch
// that never reached the user stays silent.
void cVersionChecker::Event_Error(int errorNumber)
{
    if (m_ended)
        return;
    CloseProgressWindow();
    if (m_manual || m_stage != Stage::VersionQuery) {
        ShowMessageDialog(MessageDialogKind::Stop, GenericStrings::kError(),
                          FillPlaceholders(kCheckForUpdates::kErrorContactingServer(), {MakerName()}),
                          GenericStrings::kError() + QStringLiteral(" #") + QString::number(errorNumber),
                          kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr, true);
    }
    End();
}

// ------------------------------------------------------------ Progress window

// The shared progress window, watched for Cancel and for being closed from
// outside (quitting the program): either ends the check at once.
Dlg_Progress& cVersionChecker::ProgressWindow()
{
    Dlg_Progress& window = Dlg_Progress::Instance();
    if (m_progress != &window) {
        m_progress = &window;
        WatchProgressWindow(window);
    }
    window.Show();
    return window;
}

void cVersionChecker::WatchProgressWindow(Dlg_Progress& window)
{
    connect(&window, &Dlg_Progress::CancelRequested, this, &cVersionChecker::Cancel);
    connect(&window, &Dlg_Progress::Dismissed, this, &cVersionChecker::Cancel);
}

void cVersionChecker::CloseProgressWindow()
{
    if (Dlg_Progress* window = m_progress.data()) {
        m_progress = nullptr;
        disconnect(window, nullptr, this, nullptr);
        window->Close();
    }
}

// ------------------------------------------------------------------- Ending

void cVersionChecker::Cancel()
{
    End();
}

void cVersionChecker::End()
{
    if (m_ended)
        return;
    m_ended = true;
    m_http->Disconnect(); // a partial download's temporary file goes with the request
    CloseProgressWindow();
    Q_EMIT Finished();
    deleteLater();
}
