// Local output of a worker: re-linking a page for offline browsing and
// saving a file under the download folder, through the page work's own
// functions (the worker's answer to a received page runs them on the page
// pool; these are the same steps called one at a time).

#include "crawler/HTTP_Socket.h"

#include "crawler/MainPageHost.h"
#include "pagework/LinkRelinker.h"
#include "pagework/LinkSaver.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

#include <QFile>

QString HTTP_Socket::Link_Relink(const QString& pageFolder, const QString& page)
{
    trace(QStringLiteral("HTTP_Socket.Link_Relink"), QStringLiteral("IN"));
    try {
        pagework::LinkContext context = Link_Context();
        context.page.folder = pageFolder;
        const QString text = Link_Relinker(pageFolder, page, pagework::RelinkSettingsFor(context, page));
        trace(QStringLiteral("HTTP_Socket.Link_Relink"), QStringLiteral("OUT"));
        return text;
    } catch (const std::exception& fault) {
        // The page is then saved as it was received rather than empty.
        logFault(QStringLiteral("[HTTP_Socket] Link_Relink (method)"), fault);
        return page;
    }
}

QString HTTP_Socket::Link_Relinker(const QString& pageFolder, const QString& page, const links::RelinkSettings& settings)
{
    return links::RelinkPage(pageFolder, page, settings);
}

QString HTTP_Socket::Link_RelinkStyleSheet(const QString& folder, const QString& text)
{
    trace(QStringLiteral("HTTP_Socket.Link_RelinkStyleSheet"), QStringLiteral("IN"));
    pagework::LinkContext context = Link_Context();
    context.page.folder = folder;
    const QString relinked = pagework::RelinkText(text, context, true, MainPageHost());
    trace(QStringLiteral("HTTP_Socket.Link_RelinkStyleSheet"), QStringLiteral("OUT"));
    return relinked;
}

bool HTTP_Socket::Link_Save(const QString& path, const QByteArray& content, const QString& contentType,
                            const QString& lastModified, bool write)
{
    return Link_SaveTo(path, content, QString(), contentType, lastModified, write);
}

bool HTTP_Socket::Link_SaveSpooled(const QString& path, const QString& spoolFile, const QString& contentType,
                                   const QString& lastModified)
{
    const bool saved = Link_SaveTo(path, QByteArray(), spoolFile, contentType, lastModified, true);
    // Whatever happened, the spool file is not left behind.
    if (QFile::exists(spoolFile))
        QFile::remove(spoolFile);
    return saved;
}

bool HTTP_Socket::Link_SaveTo(const QString& path, const QByteArray& content, const QString& spoolFile,
                              const QString& contentType, const QString& lastModified, bool write)
{
    return applySaveResult(
        pagework::SaveReceived(path, content, spoolFile, contentType, lastModified, write, Settings(), MainPageHost()));
}

// The worker's record of a save or a look, on the window's thread (the save
// itself may have run on the page pool).
bool HTTP_Socket::applySaveResult(const pagework::SaveResult& result)
{
    Link_SaveError = result.error;
    if (result.outcome.policyLooked) {
        File_Exists = result.outcome.fileExists;
        if (Prefs_FileHandling == 1)
            File_ModificationDate = result.outcome.fileModified;
    }
    if (result.outcome.status == links::SaveOutcome::Status::Written && Saved)
        Saved->Add(result.outcome.localFile);
    return result.saved;
}
