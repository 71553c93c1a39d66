#include "about/cVersionChecker.h"

#include "about/Dlg_Progress.h"
#include "about/DownloadFileName.h"
#include "about/DownloadRedirect.h"
#include "about/TextPlaceholders.h"
#include "about/UpdateAddresses.h"
#include "common/MessageDialog.h"
#include "common/NamedTexts.h"
#include "platform/Choosers.h"
#include "platform/HttpClient.h"
#include "platform/MakerServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

// The download of the new version: the link request, the choice of the
// file, the transfer with its redirects, and the end of the run.

namespace {

// How much of a redirect answer's body is read for a link, and the largest
// body that can still be the word "ERROR" or blanks.
constexpr qint64 kRedirectBodyLimit = 64 * 1024;
constexpr qint64 kFailedBodyLimit = 64;

QByteArray ReadStart(const QString& path, qint64 limit)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(limit) : QByteArray();
}

// Puts the whole download in the chosen file's place in one step; an
// existing file of that name is replaced, a failure leaves it untouched.
bool ReplaceWith(const QString& download, const QString& target, QString* error)
{
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(download).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), code);
    if (code) {
        *error = QString::fromStdString(code.message());
        return false;
    }
    // The temporary file was private to the user; the saved one reads like
    // any other download.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther);
    return true;
}

// Whether a file can be made in the folder the user chose.
bool CanWriteIn(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quarrow-XXXXXX.part")));
    return probe.open();
}

void ShowSaveError(const QString& file, const QString& why)
{
    ShowMessageDialog(MessageDialogKind::Stop, GenericStrings::kError(),
                      FillPlaceholders(kCheckForUpdates::kErrorSavingFile(), {QDir::toNativeSeparators(file)}), why,
                      kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr, true);
}

} // namespace

void cVersionChecker::RequestDownloadLink()
{
    m_stage = Stage::DownloadLink;
    Send(DownloadLinkAddress(platform::MakerServerBase(), m_sku, Version::kLanguageCode()));
}

// The reply is the installer's address, used as received. Only an https
// address is fetched.
void cVersionChecker::DownloadLinkReply(const QString& reply)
{
    if (!IsSecureDownloadAddress(reply)) {
        ShowCorruptDataAlert();
        End();
        return;
    }
    m_stage = Stage::FileDownload;
    DownloadWindow();

    m_fileName = SuggestedFileName(reply, FillPlaceholders(kCheckForUpdates::kUpdateTitle(), {m_appName}));
    m_file = GetSaveFolder(m_fileName);
    if (m_file.isEmpty()) {
        End();
        return;
    }
    const QString folder = QFileInfo(m_file).absolutePath();
    if (!CanWriteIn(folder)) {
        CloseProgressWindow();
        ShowSaveError(m_file, QString());
        End();
        return;
    }
    m_redirects = 0;
    RequestFile(reply);
}

// The progress window of the download: its title names the product, the
// bar counts in percent and Cancel is offered. Set up again should another
// check have closed the shared window meanwhile.
Dlg_Progress& cVersionChecker::DownloadWindow()
{
    const bool fresh = m_progress.isNull();
    Dlg_Progress& window = ProgressWindow();
    if (fresh) {
        window.ShowCancelButton(true);
        window.setWindowTitle(FillPlaceholders(kCheckForUpdates::kUpdateTitle(), {m_appName}));
        window.SetStatus(kCheckForUpdates::kStatusDownloadingNewVersion());
        window.SetValue(0);
        window.SetMaximum(100);
    }
    return window;
}

// The save dialog, opened on the desktop with the suggested name.
QString cVersionChecker::GetSaveFolder(const QString& name)
{
    QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (start.isEmpty() || !QDir(start).exists())
        start = QDir::homePath();
    return platform::Choosers::Current().ChooseSaveFile(nullptr, kStandardButtons::kSaveBtn(), start, name);
}

// Every body of this stage goes to a temporary file in the chosen folder,
// never into the chosen file itself.
void cVersionChecker::RequestFile(const QString& address)
{
    m_http->SetSpool(0, QFileInfo(m_file).absolutePath());
    Send(address);
}

void cVersionChecker::Event_ReceivingProgressed(qint64 received, qint64 total)
{
    if (m_ended || m_stage != Stage::FileDownload || m_file.isEmpty())
        return;
    Dlg_Progress& window = DownloadWindow();
    if (total > 0) {
        if (window.ProgressBar1->maximum() != 100)
            window.SetMaximum(100);
        window.UpdateStatus(kCheckForUpdates::kStatusDownloadingNewVersion(), total, received);
    } else {
        // No length announced: the bar only shows that bytes arrive.
        window.SetMaximum(0);
        window.SetStatus(kCheckForUpdates::kStatusDownloadingNewVersion());
    }
}

// The answer is complete (the client reports a dropped or cut-short
// transfer as an error, never as content). By status: a redirect is
// followed, a failure reported, anything else is the installer.
void cVersionChecker::FileReply(int status, const QByteArray& content)
{
    const QString bodyFile = m_http->SpooledBodyFile();
    const qint64 size = bodyFile.isEmpty() ? content.size() : QFileInfo(bodyFile).size();
    const auto bodyStart
        = [&](qint64 limit) { return bodyFile.isEmpty() ? content.left(limit) : ReadStart(bodyFile, limit); };
    const auto discardBody = [&] {
        if (!bodyFile.isEmpty())
            QFile::remove(bodyFile);
    };

    if (status >= 300 && status < 400) {
        const QByteArray body = bodyStart(kRedirectBodyLimit);
        discardBody();
        const QString target = RedirectTarget(m_address, QString::fromUtf8(m_http->ResponseHeader("Location")), body);
        if (!IsSecureDownloadAddress(target) || ++m_redirects > kMaxDownloadRedirects) {
            ShowCorruptDataAlert();
            End();
            return;
        }
        RequestFile(target);
        return;
    }

    // With no spool limit every byte of a body is in the temporary file.
    const bool failed = status >= 400 || size == 0 || bodyFile.isEmpty()
                        || (size <= kFailedBodyLimit && IsFailedReply(QString::fromUtf8(bodyStart(size)), status));
    const QByteArray announced = m_http->ResponseHeader("Content-Length");
    const bool whole = announced.isEmpty() || announced.trimmed().toLongLong() == size;
    if (failed || !whole) {
        discardBody();
        if (failed)
            ReportFailedReply();
        else
            ShowCorruptDataAlert();
        End();
        return;
    }
    CompleteDownload(bodyFile);
}

// The file is whole: it takes the chosen name, the user is told how to
// install it, and the program quits. The file is not opened.
void cVersionChecker::CompleteDownload(const QString& bodyFile)
{
    CloseProgressWindow();
    QString why;
    if (!ReplaceWith(bodyFile, m_file, &why)) {
        QFile::remove(bodyFile);
        ShowSaveError(m_file, why);
        End();
        return;
    }
    ShowMessageDialog(MessageDialogKind::Note, GenericStrings::kWarning(),
                      FillPlaceholders(kCheckForUpdates::kDownloadSuccessful(), {m_appName}),
                      FillPlaceholders(kCheckForUpdates::kDownloadSuccessfulComment(), {m_appName}),
                      kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr, false);
    const std::function<void()> quit = QuitApplication;
    End();
    if (quit)
        quit();
}
