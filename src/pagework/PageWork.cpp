#include "pagework/PageWork.h"

#include "common/TextHelpers.h"
#include "pagework/AddressKey.h"
#include "pagework/HTTP_ParseDate.h"
#include "pagework/JoinInto.h"
#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"
#include "pagework/MailHarvest.h"
#include "pagework/PageCleaner.h"
#include "pagework/PageHost.h"
#include "pagework/SharedTail.h"
#include "pagework/TextScan.h"
#include "pagework/ViewSet.h"
#include "pagework/cURLExtractor.h"
#include "pagework/moMailTools.h"
#include "platform/Faults.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace pagework {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

// Every address is fetched over HTTPS, so it is queued with that scheme.
const QString kRequestScheme = QStringLiteral("https://");

const QString kPageType = QStringLiteral("text/html");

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

QString TemplateFor(int number)
{
    switch (number) {
    case 1: return cURLExtractor::TemplateCSS1();
    case 2: return cURLExtractor::TemplateCSS2();
    default: return cURLExtractor::TemplateHTML();
    }
}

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

// The page's base: the folder of its first BASE HREF, as link seeking
// applies it to relative addresses; empty when it has none.
QString PageBase(const QString& text)
{
    cURLExtractor search;
    search.SetPattern(QStringLiteral("BASE"), QStringLiteral("HREF"), cURLExtractor::TemplateHTML());
    return search.Search(text) ? links::GetBaseHref(links::Decode(search.Group(2))) : QString();
}

// The declared character set of a Content-Type value ("charset=utf-8").
QString Charset(const QString& contentTypeValue)
{
    const qsizetype at = contentTypeValue.indexOf(QLatin1StringView("charset"), 0, CI);
    if (at < 0)
        return {};
    qsizetype i = at + 7;
    const qsizetype n = contentTypeValue.size();
    while (i < n && contentTypeValue.at(i).isSpace())
        ++i;
    if (i >= n || contentTypeValue.at(i) != QLatin1Char('='))
        return {};
    ++i;
    while (i < n && contentTypeValue.at(i).isSpace())
        ++i;
    if (i < n && contentTypeValue.at(i) == QLatin1Char('"'))
        ++i;
    const qsizetype from = i;
    while (i < n) {
        const char16_t c = contentTypeValue.at(i).unicode();
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'
            || c == ':' || c == '-';
        if (!ok)
            break;
        ++i;
    }
    return contentTypeValue.mid(from, i - from);
}

// The bytes a worked page is saved as; the text is consumed, so a Latin-1
// page is converted in its own buffer.
QByteArray Encoded(QString&& text, bool utf8)
{
    return utf8 ? text.toUtf8() : std::move(text).toLatin1();
}

// Style sheets are saved as the type their server sends; one found by its
// ".css" name alone as such a file.
QString StyleSheetType(const QString& contentType)
{
    return contentType.isEmpty() ? QStringLiteral("text/css") : contentType;
}

links::RelinkSettings SettingsWithBase(const LinkContext& context, const QString& base, const QString& type)
{
    const DumpSettings& s = *context.settings;
    links::RelinkSettings settings;
    settings.relink = s.Prefs_Relink == 1;
    settings.host = context.page.host;
    settings.port = context.page.port;
    settings.pageFile = context.page.file;
    settings.pageType = type;
    settings.rebuildHierarchy = s.Prefs_RebuildHierarchy == 1;
    settings.map = s.Prefs_etx_map;
    settings.base = base;
    return settings;
}

// type: the text's own content type.
QString RelinkWithBase(const QString& text, const LinkContext& context, const QString& type, bool styleSheet, const QString& base,
                       PageHost* host)
{
    try {
        const links::RelinkSettings settings = SettingsWithBase(context, styleSheet ? QString() : base, type);
        return styleSheet ? links::RelinkStyleSheet(context.page.folder, text, settings)
                          : links::RelinkPage(context.page.folder, text, settings);
    } catch (const std::exception& fault) {
        // The file is then saved as it was read rather than empty.
        if (host)
            host->LogFault(styleSheet ? QStringLiteral("[HTTP_Socket] Link_RelinkStyleSheet (method)")
                                      : QStringLiteral("[HTTP_Socket] Link_Relink (method)"),
                           FaultText(fault));
        return text;
    }
}

// The window's register of seen addresses takes a full address with the
// letter case of its host folded (SeenAddressKey). Most hosts have no
// capitals, so most addresses are their own key: a view of the address as
// the result list keeps it (its text stays put while the list grows), not a
// copy. The others keep their key here.
class SeenAddresses {
public:
    explicit SeenAddresses(qsizetype expected) : m_keys(expected) {}

    // True the first time a full address is met.
    bool Insert(const QString& full)
    {
        if (links::IsOwnSeenKey(full))
            return m_keys.Insert(full);
        m_folded.push_back(links::SeenAddressKey(full));
        if (m_keys.Insert(m_folded.back()))
            return true;
        m_folded.pop_back();
        return false;
    }

private:
    links::ViewSet m_keys;
    std::vector<QString> m_folded;
};

// A resolved address as the result keeps it: the address to fetch in a
// block of its own, its form without scheme and (mostly) its path the ends
// of that block.
FoundAddress Kept(const links::ResolvedAddress& r)
{
    FoundAddress a;
    a.url = QString(kRequestScheme.size() + r.full.size(), Qt::Uninitialized);
    std::copy_n(kRequestScheme.constData(), kRequestScheme.size(), a.url.data());
    std::copy_n(r.full.constData(), r.full.size(), a.url.data() + kRequestScheme.size());
    a.full = SharedTail(a.url, kRequestScheme.size());
    const bool pathEndsFull = r.path.isEmpty()
        || (r.path.size() <= r.full.size()
            && std::memcmp(r.path.constData(), r.full.constData() + r.full.size() - r.path.size(), r.path.size() * sizeof(QChar)) == 0);
    a.path = pathEndsFull ? SharedTail(a.url, a.url.size() - r.path.size()) : QString(r.path.constData(), r.path.size());
    a.secure = 1;
    return a;
}

// The rows a kind of text is searched with, in the order of the table, and
// their search objects, made once for all pages (a search object builds
// its pattern from the template's text). The search for the page's BASE,
// when there is one, comes last: it gives the base, not an address.
struct Searches {
    struct Row {
        const SearchRow* row;
        bool links;
    };
    std::vector<Row> rows;
    std::vector<cURLExtractor> searches;
    bool base = false;
};

const SearchRow kBaseRow = {"BASE", "HREF", 0};

Searches MakeSearches(bool styleSheet, bool links, bool base)
{
    Searches made;
    for (const SearchRow& row : kResourceRows)
        if (!styleSheet || row.templateNumber != 0)
            made.rows.push_back({&row, false});
    if (links)
        for (const SearchRow& row : kLinkRows)
            made.rows.push_back({&row, true});
    made.base = base;
    made.searches.resize(made.rows.size() + (base ? 1 : 0));
    for (size_t k = 0; k < made.searches.size(); ++k) {
        const SearchRow& row = k < made.rows.size() ? *made.rows[k].row : kBaseRow;
        made.searches[k].SetPattern(QString::fromLatin1(row.tag), QString::fromLatin1(row.attribute), TemplateFor(row.templateNumber));
    }
    return made;
}

const Searches& SearchesFor(bool styleSheet, bool links, bool base)
{
    // (Made once, on whichever thread asks first; only read afterwards.)
    static const Searches kKinds[] = {MakeSearches(true, false, false), MakeSearches(true, false, true), MakeSearches(false, false, true),
                                      MakeSearches(false, true, true)};
    if (styleSheet)
        return kKinds[base ? 1 : 0];
    Q_ASSERT(base);
    return kKinds[links ? 3 : 2];
}

// What link finding gives for a text: its addresses and, when looked for,
// its base.
struct FoundOnPage {
    std::vector<FoundAddress> addresses;
    QString base;
};

// A style sheet's base is looked for only when searchBase is set (a page's
// always).
FoundOnPage FindOnPage(const QString& text, const LinkContext& context, bool styleSheet, bool searchBase)
{
    const DumpSettings& s = *context.settings;
    const PageAddress& page = context.page;
    const QString currentHost = links::HostWithPort(page.host, page.port);
    const QString session = currentHost + page.folder + page.file;
    const bool depthAllows = s.Prefs_DepthLevel >= kNoDepthLimit || context.depth < s.Prefs_DepthLevel;

    FoundOnPage result;
    std::vector<FoundAddress>& found = result.addresses;

    // The rows searched, all in one pass over the page; their addresses are
    // then taken row by row, with the page's base (its first BASE HREF).
    const Searches& prepared = SearchesFor(styleSheet, !styleSheet && FollowsLinks(context), !styleSheet || searchBase);
    const std::vector<Searches::Row>& rows = prepared.rows;
    std::vector<cURLExtractor> searches = prepared.searches;
    const std::vector<std::vector<cURLExtractor::Found>> matches = cURLExtractor::SearchEach(text, searches);
    if (prepared.base && !matches.back().empty()) {
        const cURLExtractor::Found& first = matches.back().front();
        result.base = links::GetBaseHref(links::Decode(text.mid(first.address, first.length)));
    }
    const QString& base = result.base;

    // The list and the sets below are made at the size the matches ask for
    // at most, up to a size that a page naming the same addresses many
    // times does not fill in vain: grown step by step on every page, their
    // blocks made the heap's top grow and shrink page after page.
    constexpr qsizetype kMostAtFirst = 4096;
    qsizetype matched[2] = {0, 0};
    for (size_t k = 0; k < rows.size(); ++k)
        matched[rows[k].links ? 1 : 0] += static_cast<qsizetype>(matches[k].size());
    for (qsizetype& count : matched)
        count = std::min(count, kMostAtFirst);
    found.reserve(static_cast<size_t>(std::min(matched[0] + matched[1], kMostAtFirst)));
    SeenAddresses seen(std::min(matched[0] + matched[1], kMostAtFirst));

    // What a written address gives depends on the text and on whether it is
    // a link: taken again, it is refused again or already seen. A page names
    // the same addresses many times; each is worked out once per kind.
    links::ViewSet taken[2] = {links::ViewSet(matched[0]), links::ViewSet(matched[1])};
    links::TypeTests types(s.Prefs_etx_map);
    // The address after each step is a view: of the page, or of one of these
    // texts, which are reused from address to address.
    QString folderForm, based;
    links::ResolvedAddress r;
    for (size_t k = 0; k < rows.size(); ++k) {
        const bool links = rows[k].links;
        const links::SeekKind kind = links ? links::SeekKind::Links : links::SeekKind::Resources;
        links::ViewSet& takenOfKind = taken[links ? 1 : 0];
        for (const cURLExtractor::Found& match : matches[k]) {
            const QStringView written = QStringView(text).mid(match.address, match.length);
            if (!takenOfKind.Insert(written))
                continue;
            // Sent as it is written: its escapes are part of it.
            QStringView address = written;
            if (links && links::TakesFolderSlash(address)) {
                links::JoinInto(folderForm, {address, u"/"});
                address = folderForm;
            }
            if (links::TakesBase(address, base)) {
                links::JoinInto(based, {base, links::AfterBase(address)});
                address = based;
            }
            bool notPage = false;
            if (!types.Test(address, kind, &notPage) || links::SchemeRefused(address))
                continue;
            // Addresses keep the page's port, so that a site on another port
            // than the scheme's is fetched from there.
            links::ResolveFoundOnHost(address, currentHost, page.folder, r);
            if (links::SkipRejects(r.full, s.Prefs_URL_Skip))
                continue;
            FoundAddress a = Kept(r);
            // The window's register would refuse a second one (same depth).
            // The key is a view of the address kept in the list.
            if (!seen.Insert(a.full))
                continue;
            if (links) {
                const bool deeper = links::StartsIgnoringCase(r.full, session) || notPage;
                const bool hostAllowed = !r.otherHost || s.Prefs_AllowExternalURL >= 1;
                const bool deeperAllowed = s.Prefs_OnlyDeeperURLs == 0 || (s.Prefs_OnlyDeeperURLs == 1 && deeper)
                    || s.Prefs_AllowExternalURL >= 1;
                a.follow = hostAllowed && depthAllows && deeperAllowed;
            }
            found.push_back(std::move(a));
        }
    }
    return result;
}

} // namespace

QString PageAddress::LocalPath() const
{
    return links::HostWithPort(host, port) + folder + file;
}

bool FollowsLinks(const LinkContext& context)
{
    const DumpSettings& s = *context.settings;
    const bool depthAllows = s.Prefs_DepthLevel >= kNoDepthLimit || context.depth < s.Prefs_DepthLevel;
    // The page's own depth decides, whichever worker fetched it.
    return s.Prefs_ExtractLinks == 1
        && (context.page.host.compare(context.startingHost, CI) == 0 || s.Prefs_AllowExternalURL == 2)
        && depthAllows && s.Prefs_DepthLevel > 0;
}

std::vector<FoundAddress> FindAddresses(const QString& text, const LinkContext& context, bool styleSheet)
{
    return FindOnPage(text, context, styleSheet, true).addresses;
}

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

QString PageText(const QByteArray& body, const QString& contentTypeValue, bool doubleByteLanguage, bool* utf8)
{
    const QString charset = Charset(contentTypeValue);
    if (doubleByteLanguage) {
        // Converted to UTF-8 from the encoding the page declares.
        QStringDecoder decoder = charset.isEmpty() ? QStringDecoder::decoderForHtml(body)
                                                   : QStringDecoder(charset.toLatin1().constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        *utf8 = true;
        return decoder.decode(body);
    }
    // Otherwise the page keeps its encoding: a UTF-8 page is read as UTF-8
    // and saved as such, any other byte for byte.
    if (charset.isEmpty() || charset.compare(QLatin1StringView("utf-8"), CI) == 0
        || charset.compare(QLatin1StringView("utf8"), CI) == 0) {
        // Checked, then read by Qt's quick stateless conversion: the same
        // text as the decoder object gives (a leading byte-order mark
        // dropped too), which is many times slower on large pages.
        *utf8 = body.isValidUtf8();
        return *utf8 ? QString::fromUtf8(body) : QString::fromLatin1(body);
    }
    *utf8 = false;
    return QString::fromLatin1(body);
}

links::RelinkSettings RelinkSettingsFor(const LinkContext& context, const QString& page)
{
    return SettingsWithBase(context, page.isEmpty() ? QString() : PageBase(page), kPageType);
}

QString RelinkText(const QString& text, const LinkContext& context, bool styleSheet, PageHost* host)
{
    return RelinkWithBase(text, context, styleSheet ? StyleSheetType(QString()) : kPageType, styleSheet,
                          styleSheet ? QString() : PageBase(text), host);
}

SaveResult SaveReceived(const QString& path, const QByteArray& content, const QString& spoolFile, const QString& contentType,
                        const QString& lastModified, bool write, const DumpSettings& settings, PageHost* host)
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
        const SaveResult saved = SaveReceived(path, content, spoolFile, input.contentType, input.lastModified, true, settings, host);
        result.saved = saved.saved;
        result.saveError = saved.error;
        result.saveFailure = saved.saved ? links::SaveFailure::None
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
        bool utf8 = false;
        QString sheet = PageText(input.body, input.contentTypeValue, input.doubleByteLanguage, &utf8);
        Trace(host, input, "HTTP_Socket.Link_ParseStyleSheet", "IN");
        result.addresses = FindOnPage(sheet, input.context, true, false).addresses;
        Trace(host, input, "HTTP_Socket.Link_ParseStyleSheet", "OUT");
        QString relinked = RelinkWithBase(sheet, input.context, StyleSheetType(input.contentType), true, QString(), host);
        const bool unchanged = relinked == sheet;
        // Each whole-sheet text is let go as soon as the next one exists.
        sheet = QString();
        if (unchanged)
            relinked = QString();
        save(unchanged ? input.body : Encoded(std::move(relinked), utf8), QString());
        break;
    }
    case PageInput::Kind::Page: {
        bool utf8 = false;
        Trace(host, input, "HTTP_Socket.HTTP_CleanHTML", "IN");
        QString page = links::CleanPageText(PageText(input.body, input.contentTypeValue, input.doubleByteLanguage, &utf8),
                                                  input.lineBreak.isEmpty() ? QStringLiteral("\r\n") : input.lineBreak);
        Trace(host, input, "HTTP_Socket.HTTP_CleanHTML", "OUT");
        result.title = GetHTMLTitle(page);
        Trace(host, input, "HTTP_Socket.Link_Parse", "IN");
        FoundOnPage found = FindOnPage(page, input.context, false, true);
        result.addresses = std::move(found.addresses);
        const QString base = std::move(found.base);
        if (settings.Prefs_LogEmails == 1)
            result.emails = FindEmails(page);
        Trace(host, input, "HTTP_Socket.Link_Parse", "OUT");
        Trace(host, input, "HTTP_Socket.Link_Relink", "IN");
        QString relinked = RelinkWithBase(page, input.context, kPageType, false, base, host);
        Trace(host, input, "HTTP_Socket.Link_Relink", "OUT");
        // The cleaned page is let go before the bytes to save are made.
        page = QString();
        save(Encoded(std::move(relinked), utf8), QString());
        break;
    }
    }
    return result;
}

} // namespace pagework
