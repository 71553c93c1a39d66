#include "pagework/PageWork.h"

#include "common/TextHelpers.h"
#include "pagework/HTTP_ParseDate.h"
#include "pagework/MailHarvest.h"
#include "pagework/PageCharset.h"
#include "pagework/PageCleaner.h"
#include "pagework/PageHost.h"
#include "pagework/PageLinks.h"
#include "pagework/moMailTools.h"
#include "platform/Faults.h"

#include <QFile>

#include <cstring>

namespace pagework {

namespace {

const QString kPageType = QStringLiteral("text/html");

QString FaultText(const std::exception& fault)
{
    const auto* known = dynamic_cast<const platform::RuntimeFault*>(&fault);
    return known ? known->FaultText() : QString::fromLocal8Bit(fault.what());
}

void Trace(PageHost* host, const PageInput& input, const char* place, const char* text)
{
    if (host && input.trace)
        host->LogTrace(input.workerId, QString::fromLatin1(place), QString::fromLatin1(text));
}

// Style sheets are saved as the type their server sends; one found by its
// ".css" name alone as such a file.
QString StyleSheetType(const QString& contentType)
{
    return contentType.isEmpty() ? QStringLiteral("text/css") : contentType;
}

// Where the page's head ends: after its first "</head>", letter case
// ignored (the page's end when it has none).
qsizetype HeadEnd(QByteArrayView body)
{
    static constexpr QByteArrayView kClose = "</head>";
    for (qsizetype lt = body.indexOf('<'); lt >= 0; lt = body.indexOf('<', lt + 1)) {
        if (lt + kClose.size() > body.size())
            break;
        bool same = true;
        for (qsizetype i = 1; i < kClose.size() && same; ++i)
            same = (body[lt + i] | 0x20) == kClose[i] || body[lt + i] == kClose[i];
        if (same)
            return lt + kClose.size();
    }
    return body.size();
}

// The page's text, cleaned up (empty lines and runs of blanks gone) as the
// title and the e-mail harvest read it. The saved page is never cleaned.
QString CleanText(QByteArrayView bytes, const links::PageCharset& charset, const PageInput& input, PageHost* host)
{
    Trace(host, input, "HTTP_Socket.HTTP_CleanHTML", "IN");
    QString text = links::CleanPageText(charset.Decode(bytes),
                                        input.lineBreak.isEmpty() ? QStringLiteral("\r\n") : input.lineBreak);
    Trace(host, input, "HTTP_Socket.HTTP_CleanHTML", "OUT");
    return text;
}

// A page's or style sheet's links found and re-linked; on a fault (logged)
// the text is saved as it came, and nothing is queued from it.
LinkedText Linked(const PageInput& input, const links::PageCharset& charset, const TextKind& kind, PageHost* host)
{
    try {
        return LinkText(input.body, charset, input.context, kind);
    } catch (const std::exception& fault) {
        if (host)
            host->LogFault(QStringLiteral("[HTTP_Socket] Link_Relink (method)"), FaultText(fault));
        LinkedText asReceived;
        asReceived.saved = input.body;
        return asReceived;
    }
}

} // namespace

QStringList FindEmails(const QString& page)
{
    QStringList addresses;
    for (const QStringView line : links::MailLinesWithAt(page)) {
        if (!links::Mail_ValidLine(line))
            continue;
        for (const QStringView candidate : links::MailCandidateViews(line))
            addresses << moMailTools::Mail_ExtractAddress(candidate);
    }
    return addresses;
}

SaveResult SaveReceived(const QString& path, const QByteArray& content, const QString& spoolFile,
                        const QString& contentType, const QString& lastModified, bool write,
                        const DumpSettings& settings, PageHost* host)
{
    const QString place = QStringLiteral("[HTTP_Socket] Link_Save (method)");
    SaveResult result;
    try {
        if (!settings.Prefs_SaveFile)
            return result;
        links::SaveSettings save;
        save.downloadPath = settings.Prefs_Download_Path;
        save.rebuildHierarchy = settings.Prefs_RebuildHierarchy;
        save.fileHandling = settings.Prefs_FileHandling;
        save.map = &settings.Prefs_etx_map;
        // The date is given to the written file only: a look before the body needs none.
        const QDateTime date = !write || lastModified.isEmpty() ? QDateTime() : HTTP_ParseDate(lastModified);
        result.outcome = links::SaveFile(path, content, contentType, date, write, save, spoolFile);
        if (result.outcome.status != links::SaveOutcome::Status::Failed)
            return result;
        result.saved = false;
        result.error = QStringLiteral("Could not save the file: ") + result.outcome.error;
        if (host)
            host->LogFault(place, result.error);
    } catch (const std::exception& fault) {
        const QString name = FaultText(fault);
        result.saved = false;
        result.error = QStringLiteral("Could not save the file: ") + name;
        if (host)
            host->LogFault(place, name + QLatin1Char('\n') + QLatin1Char('<') + path + QLatin1Char('>'));
    }
    return result;
}

PageResult ProcessPage(const PageInput& input, PageHost* host)
{
    PageResult result;
    const DumpSettings& settings = *input.context.settings;
    const QString path = input.context.page.LocalPath();
    auto save = [&](const QByteArray& content, const QString& spoolFile) {
        const SaveResult saved
            = SaveReceived(path, content, spoolFile, input.contentType, input.lastModified, true, settings, host);
        result.saved = saved.saved;
        result.saveError = saved.error;
        result.saveFailure = saved.saved                                         ? links::SaveFailure::None
                             : saved.outcome.failure == links::SaveFailure::None ? links::SaveFailure::Other
                                                                                 : saved.outcome.failure;
        result.failedFolder = saved.outcome.failedFolder;
        if (saved.outcome.status == links::SaveOutcome::Status::Written)
            result.savedFile = saved.outcome.localFile;
    };

    if (!input.spoolFile.isEmpty()) {
        // Too large for memory: saved as received, never searched.
        save(QByteArray(), input.spoolFile);
        // Whatever happened, the spool file is not left behind.
        if (QFile::exists(input.spoolFile))
            QFile::remove(input.spoolFile);
        return result;
    }

    switch (input.kind) {
    case PageInput::Kind::File:
        save(input.body, QString());
        break;
    case PageInput::Kind::StyleSheet: {
        const links::PageCharset charset = links::PageCharset::Detect(input.body, input.contentTypeValue, false);
        Trace(host, input, "HTTP_Socket.Link_ParseStyleSheet", "IN");
        LinkedText linked = Linked(input, charset, {true, StyleSheetType(input.contentType)}, host);
        Trace(host, input, "HTTP_Socket.Link_ParseStyleSheet", "OUT");
        result.addresses = std::move(linked.addresses);
        save(linked.saved, QString());
        break;
    }
    case PageInput::Kind::Page: {
        const links::PageCharset charset = links::PageCharset::Detect(input.body, input.contentTypeValue, true);
        // Only the head is read for the title (a UTF-16 page is read whole).
        const QByteArrayView head
            = charset.AsciiCompatible() ? QByteArrayView(input.body).first(HeadEnd(input.body)) : input.body;
        result.title = GetHTMLTitle(CleanText(head, charset, input, host));
        Trace(host, input, "HTTP_Socket.Link_Parse", "IN");
        LinkedText linked = Linked(input, charset, {false, kPageType}, host);
        result.addresses = std::move(linked.addresses);
        if (settings.Prefs_LogEmails == 1)
            result.emails = FindEmails(CleanText(input.body, charset, input, host));
        Trace(host, input, "HTTP_Socket.Link_Parse", "OUT");
        save(linked.saved, QString());
        break;
    }
    }
    return result;
}

} // namespace pagework
