// Local output of a worker: re-linking a page for offline browsing and
// saving every file under the download folder.

#include "crawler/HTTP_Socket.h"

#include "crawler/HTTP_ParseDate.h"
#include "crawler/LinkRelinker.h"
#include "crawler/LinkSaver.h"
#include "crawler/cURLExtractor.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

#include <QFile>

links::RelinkSettings HTTP_Socket::Link_RelinkSettings(const QString& page)
{
    links::RelinkSettings settings;
    settings.relink = Prefs_Relink == 1;
    settings.host = CurrentHost;
    settings.port = CurrentPort;
    settings.rebuildHierarchy = Prefs_RebuildHierarchy == 1;
    settings.map = Prefs_etx_map;
    if (!page.isEmpty()) {
        // The base link seeking applied to the page's relative addresses.
        if (!URLExtractor)
            URLExtractor = std::make_shared<cURLExtractor>();
        URLExtractor->SetPattern(QStringLiteral("BASE"), QStringLiteral("HREF"), Regex_HTML);
        if (URLExtractor->Search(page))
            settings.base = Link_GetBaseHref(Link_Decode(URLExtractor->Group(2)));
    }
    return settings;
}

QString HTTP_Socket::Link_Relink(const QString& pageFolder, const QString& page)
{
    trace(QStringLiteral("HTTP_Socket.Link_Relink"), QStringLiteral("IN"));
    try {
        const QString text = Link_Relinker(pageFolder, page, Link_RelinkSettings(page));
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
    try {
        const QString relinked = links::RelinkStyleSheet(folder, text, Link_RelinkSettings(QString()));
        trace(QStringLiteral("HTTP_Socket.Link_RelinkStyleSheet"), QStringLiteral("OUT"));
        return relinked;
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_RelinkStyleSheet (method)"), fault);
        return text;
    }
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
    const QString place = QStringLiteral("[HTTP_Socket] Link_Save (method)");
    Link_SaveError.clear();
    try {
        if (!Prefs_SaveFile)
            return true;
        links::SaveSettings settings;
        settings.downloadPath = Prefs_Download_Path;
        settings.rebuildHierarchy = Prefs_RebuildHierarchy;
        settings.fileHandling = Prefs_FileHandling;
        settings.map = Prefs_etx_map;
        const QDateTime date = lastModified.isEmpty() ? QDateTime() : HTTP_ParseDate(lastModified);
        const links::SaveOutcome outcome = links::SaveFile(path, content, contentType, date, write, settings, spoolFile);
        if (outcome.policyLooked) {
            File_Exists = outcome.fileExists;
            if (Prefs_FileHandling == 1)
                File_ModificationDate = outcome.fileModified;
        }
        if (outcome.status == links::SaveOutcome::Status::Written && Saved)
            Saved->Add(outcome.localFile);
        if (outcome.status != links::SaveOutcome::Status::Failed)
            return true;
        Link_SaveError = QStringLiteral("Could not save the file: ") + outcome.error;
        if (HasMain())
            Main().Log_Exception(place, Link_SaveError);
        return false;
    } catch (const std::exception& fault) {
        const auto* known = dynamic_cast<const platform::RuntimeFault*>(&fault);
        const QString name = known ? known->FaultText() : QString::fromLocal8Bit(fault.what());
        Link_SaveError = QStringLiteral("Could not save the file: ") + name;
        if (HasMain())
            Main().Log_Exception(place, name + QLatin1Char('\n') + QLatin1Char('<') + links::LocalPathText(path) + QLatin1Char('>'));
        return false;
    }
}
