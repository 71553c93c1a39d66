// The download folder: a dump starts only when its folder can take files,
// and stops, with one alert that names the cause and the folder, when a
// file cannot be saved because the disk is full or the folder cannot be
// written (every later file would fail the same way).

#include "dump/DumpEngine.h"

#include "common/NamedTexts.h"
#include "common/TextHelpers.h"
#include "platform/MessageDialogService.h"

#include <QDir>

namespace {

// The cause in one sentence, naming the folder.
QString causeText(links::SaveFailure cause, const QString& folder, const QString& systemWords)
{
    const QString shown = QDir::toNativeSeparators(folder);
    switch (cause) {
    case links::SaveFailure::DiskFull:
        return FillFirst(kErrors::kError_DiskFull(), QStringLiteral("%1"), shown);
    case links::SaveFailure::FolderReadOnly:
        return FillFirst(kErrors::kError_FolderReadOnly(), QStringLiteral("%1"), shown);
    case links::SaveFailure::None:
    case links::SaveFailure::Other:
        break;
    }
    return FillFirst(FillFirst(kErrors::kError_FolderUnusable(), QStringLiteral("%1"), shown), QStringLiteral("%2"),
                     systemWords);
}

QString remedyText(links::SaveFailure cause)
{
    switch (cause) {
    case links::SaveFailure::DiskFull:
        return kErrors::kError_DiskFullComment();
    case links::SaveFailure::FolderReadOnly:
        return kErrors::kError_FolderReadOnlyComment();
    case links::SaveFailure::None:
    case links::SaveFailure::Other:
        break;
    }
    return QString();
}

} // namespace

void DumpEngine::alertSaveFailure(links::SaveFailure cause, const QString& folder, const QString& lead,
                                  const QString& systemWords)
{
    platform::MessageBoxContent alert;
    alert.icon = platform::MessageBoxIcon::Stop;
    alert.title = GenericStrings::kError();
    alert.message = causeText(cause, folder, systemWords);
    const QString remedy = remedyText(cause);
    alert.explanation = remedy.isEmpty() ? lead : lead + QLatin1Char(' ') + remedy;
    alert.actionCaption = kStandardButtons::kOkBtn();
    m_view.Beep();
    m_view.ShowAlert(alert);
}

bool DumpEngine::downloadFolderTakesFiles()
{
    if (!m_settings.Prefs_SaveFile)
        return true;
    QString why;
    const links::SaveFailure failure = links::CheckDownloadFolder(m_settings.Prefs_Download_Path, &why);
    if (failure == links::SaveFailure::None)
        return true;
    if (IsIdle()) {
        setLabel(DumpView::Label::GeneralStatus, causeText(failure, m_settings.Prefs_Download_Path, why));
        m_view.SetCanvasPicture(DumpView::Canvas::StatusIcon, DumpPicture::Named(DumpPictures::IconStop()));
    }
    alertSaveFailure(failure, m_settings.Prefs_Download_Path, kErrors::kError_DumpNotStarted(), why);
    return false;
}

// Said once: the first report stops the dump, later ones (files of other
// workers that failed meanwhile) find it stopping.
void DumpEngine::InterfaceHandler_SaveStopped(Sender, links::SaveFailure cause, const QString& folder)
{
    if (IsIdle() || Status_isCancelled)
        return;
    m_cancelledByWorker = true;
    Dump_Cancel();
    Dump_Finish(causeText(cause, folder, QString()), DumpPicture::Named(DumpPictures::IconStop()));
    alertSaveFailure(cause, folder, kErrors::kError_DumpStopped());
}
