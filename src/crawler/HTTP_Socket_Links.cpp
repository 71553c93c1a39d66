// Link processing of a worker: address resolution, the search of a page
// for resources and links, and the follow rules before an address is
// queued. The text steps live in LinkAddress and LinkRules; this file ties
// them to the worker's state and its bridge.

#include "crawler/HTTP_Socket.h"

#include "crawler/LinkAddress.h"
#include "crawler/LinkRules.h"
#include "crawler/cURLExtractor.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

namespace {

struct SearchRow {
    const char* tag;
    const char* attribute;
    int templateNumber; // 0 tags, 1 style-sheet url(), 2 style-sheet @import
};

// Resources: always searched.
const SearchRow kResourceRows[] = {
    {"IMG", "SRC", 0}, {"IMG", "LOWSRC", 0}, {"IMG", "DYNSRC", 0}, {"EMBED", "SRC", 0}, {"INPUT", "SRC", 0},
    {"XML", "SRC", 0}, {"BODY", "BACKGROUND", 0}, {"TABLE", "BACKGROUND", 0}, {"TD", "BACKGROUND", 0},
    {"SCRIPT", "SRC", 0}, {"APPLET", "CODEBASE", 0}, {"BGSOUND", "SRC", 0}, {"URL", "", 1}, {"@IMPORT", "", 2},
};

// Links: searched on a whole-site dump within the depth and host rules.
const SearchRow kLinkRows[] = {
    {"A", "HREF", 0}, {"LINK", "HREF", 0}, {"META", "URL", 0}, {"AREA", "HREF", 0}, {"FRAME", "SRC", 0}, {"IFRAME", "SRC", 0},
};

} // namespace

void HTTP_Socket::Link_SetPatterns()
{
    Regex_HTML = cURLExtractor::TemplateHTML();
    Regex_CSS1 = cURLExtractor::TemplateCSS1();
    Regex_CSS2 = cURLExtractor::TemplateCSS2();
}

void HTTP_Socket::Link_Resolve(const QString& address)
{
    try {
        const links::AddressParts parts = links::ResolveAddress(address);
        // Every address is fetched over HTTPS, whatever scheme it is written
        // with: the worker shows, logs and passes on the scheme it uses.
        CurrentProtocol = kRequestScheme;
        CurrentHost = parts.host;
        CurrentPort = parts.port;
        CurrentURL = parts.folder;
        CurrentPath = parts.file;
        Session_URL = parts.session;
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_Resolve (method)"), fault);
    }
}

QString HTTP_Socket::Link_GetBaseHref(const QString& value)
{
    try {
        return links::GetBaseHref(value);
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_GetBaseHref (Method)"), fault);
        return QString();
    }
}

QString HTTP_Socket::Link_RemoveStartingChars(const QString& text, const QString& prefix)
{
    try {
        return links::RemoveStartingChars(text, prefix);
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_RemoveStartingChars (event)"), fault);
        return QString();
    }
}

QString HTTP_Socket::Link_Wash(const QString& text)
{
    try {
        return links::Wash(text);
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_Wash (method)"), fault);
        return QString();
    }
}

QString HTTP_Socket::Link_Decode(const QString& text)
{
    return links::Decode(text);
}

QString HTTP_Socket::Link_Encode(const QString& text)
{
    return links::Encode(text);
}

bool HTTP_Socket::Link_isDuplicate(const QString& address, qint64 depth)
{
    if (!InterfaceHandler)
        throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
    return InterfaceHandler->Send_isURLDuplicate(address, depth);
}

bool HTTP_Socket::Link_DepthAllows() const
{
    return Prefs_DepthLevel >= kNoDepthLimit || CurrentDepthLevel < Prefs_DepthLevel;
}

void HTTP_Socket::Link_Parse(const QString& page)
{
    trace(QStringLiteral("HTTP_Socket.Link_Parse"), QStringLiteral("IN"));
    try {
        if (!URLExtractor)
            URLExtractor = std::make_shared<cURLExtractor>();
        const QString* templates[] = {&Regex_HTML, &Regex_CSS1, &Regex_CSS2};
        for (const SearchRow& row : kResourceRows)
            Link_SeekData(page, QString::fromLatin1(row.tag), QString::fromLatin1(row.attribute), *templates[row.templateNumber]);

        // The page's own depth decides, whichever worker fetched it.
        const bool follow = Prefs_ExtractLinks == 1
            && (CurrentHost.compare(StartingHost, Qt::CaseInsensitive) == 0 || Prefs_AllowExternalURL == 2)
            && Link_DepthAllows() && Prefs_DepthLevel > 0;
        if (follow) {
            for (const SearchRow& row : kLinkRows)
                Link_SeekLinks(page, QString::fromLatin1(row.tag), QString::fromLatin1(row.attribute), Regex_HTML);
        }
        if (Prefs_LogEmails == 1)
            Mail_Extract(page);
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_Parse (method)"), fault);
        return;
    }
    trace(QStringLiteral("HTTP_Socket.Link_Parse"), QStringLiteral("OUT"));
}

void HTTP_Socket::Link_ParseStyleSheet(const QString& text)
{
    trace(QStringLiteral("HTTP_Socket.Link_ParseStyleSheet"), QStringLiteral("IN"));
    try {
        if (!URLExtractor)
            URLExtractor = std::make_shared<cURLExtractor>();
        // The two style rows of the search table, against the sheet's own address.
        const QString* templates[] = {&Regex_HTML, &Regex_CSS1, &Regex_CSS2};
        for (const SearchRow& row : kResourceRows) {
            if (row.templateNumber != 0)
                Link_SeekData(text, QString::fromLatin1(row.tag), QString::fromLatin1(row.attribute), *templates[row.templateNumber]);
        }
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_ParseStyleSheet (method)"), fault);
        return;
    }
    trace(QStringLiteral("HTTP_Socket.Link_ParseStyleSheet"), QStringLiteral("OUT"));
}

void HTTP_Socket::Link_SeekData(const QString& page, const QString& tag, const QString& attribute, const QString& templateText)
{
    Link_Seek(false, page, tag, attribute, templateText);
}

void HTTP_Socket::Link_SeekLinks(const QString& page, const QString& tag, const QString& attribute, const QString& templateText)
{
    Link_Seek(true, page, tag, attribute, templateText);
}

void HTTP_Socket::Link_Seek(bool linksPass, const QString& page, const QString& tag, const QString& attribute, const QString& templateText)
{
    using links::SeekKind;
    const QString member = linksPass ? QStringLiteral("Link_SeekLinks") : QStringLiteral("Link_SeekData");
    const QString place = QStringLiteral("HTTP_Socket.") + member;
    const SeekKind kind = linksPass ? SeekKind::Links : SeekKind::Resources;
    trace(place, QStringLiteral("IN"));
    try {
        if (!URLExtractor)
            URLExtractor = std::make_shared<cURLExtractor>();
        cURLExtractor& search = *URLExtractor;

        // The page's base, looked up again by every pass.
        QString base;
        search.SetPattern(QStringLiteral("BASE"), QStringLiteral("HREF"), Regex_HTML);
        if (search.Search(page))
            base = Link_GetBaseHref(Link_Decode(search.Group(2)));

        search.SetPattern(tag, attribute, templateText);
        for (bool found = search.Search(page); found; found = search.SearchContinue()) {
            const QString written = search.Group(2);
            const qsizetype writtenAt = search.GroupStart(2);

            QString address = Link_Decode(written);
            if (linksPass)
                address = links::FolderForm(address);
            address = links::ApplyBase(address, base);
            bool notPage = false;
            const bool accepted = links::TypeTest(address, Prefs_etx_map, kind, &notPage) && !links::SchemeRefused(address);
            if (accepted)
                Link_Queue(linksPass, address, notPage);

            // The dump is being cancelled: nothing more is queued.
            if ((!linksPass || accepted) && isCancelled)
                break;
            search.SetSearchStartPosition(writtenAt + written.size());
        }
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] ") + member + QStringLiteral(" (method)"), fault);
        return;
    }
    trace(place, QStringLiteral("OUT"));
}

void HTTP_Socket::Link_Queue(bool linksPass, const QString& address, bool notPage)
{
    // Addresses keep the page's port, so that a site on another port than
    // the scheme's is fetched from there.
    const links::ResolvedAddress r = links::ResolveFound(address, CurrentHost, CurrentURL, CurrentPort);
    if (links::SkipRejects(r.full, Prefs_URL_Skip))
        return;
    const QString session = links::HostWithPort(CurrentHost, CurrentPort) + CurrentURL + CurrentPath;
    const bool deeper = r.full.startsWith(session, Qt::CaseInsensitive) || notPage;
    // Asking registers the address as seen, also when a rule below refuses it.
    if (Link_isDuplicate(r.full, CurrentDepthLevel + 1))
        return;
    if (linksPass) {
        const bool hostAllowed = !r.otherHost || Prefs_AllowExternalURL >= 1;
        const bool depthAllowed = Link_DepthAllows();
        const bool deeperAllowed = Prefs_OnlyDeeperURLs == 0 || (Prefs_OnlyDeeperURLs == 1 && deeper) || Prefs_AllowExternalURL >= 1;
        if (!hostAllowed || !depthAllowed || !deeperAllowed)
            return;
    }
    // Queued with the scheme it will be fetched with.
    const qint64 secure = 1;
    const QString url = kRequestScheme + r.full;
    if (!InterfaceHandler)
        throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
    // Everything a page names is one level deeper than the page.
    InterfaceHandler->Send_NewURL(r.path, url, CurrentHost, LinkReferer, secure, CurrentDepthLevel + 1);
    if (Prefs_LogLinks == 1)
        HTTP_LogLinks(url);
}
