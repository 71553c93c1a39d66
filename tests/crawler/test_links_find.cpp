// Link finding as a whole: FindAddresses gives, on random pages, exactly what
// the per-address steps give when each is run on strings of its own (decoding,
// folder form, base, type and scheme tests, resolution against the page's
// address, skip rules, each address once by its case-folded text). The
// reference keeps the steps as they read before they were worked on views.

#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"
#include "pagework/PageWork.h"
#include "pagework/cURLExtractor.h"

#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr auto CI = Qt::CaseInsensitive;

struct Row {
    const char* tag;
    const char* attribute;
    int templateNumber;
};
// The order of the rows counts: it sets the order of the results, and an address found by two rows
// is reported for the earlier one only.
const Row kResources[] = {
    {"IMG", "SRC", 0}, {"IMG", "LOWSRC", 0}, {"IMG", "DYNSRC", 0}, {"EMBED", "SRC", 0}, {"INPUT", "SRC", 0},
    {"XML", "SRC", 0}, {"BODY", "BACKGROUND", 0}, {"TABLE", "BACKGROUND", 0}, {"TD", "BACKGROUND", 0},
    {"SCRIPT", "SRC", 0}, {"APPLET", "CODEBASE", 0}, {"BGSOUND", "SRC", 0}, {"URL", "", 1}, {"@IMPORT", "", 2},
};
// Rows whose addresses can be followed. They are searched after the resources and only if the
// context follows links.
const Row kLinks[] = {
    {"A", "HREF", 0}, {"LINK", "HREF", 0}, {"META", "URL", 0}, {"AREA", "HREF", 0}, {"FRAME", "SRC", 0}, {"IFRAME", "SRC", 0},
};

// 1 and 2 pick the CSS templates, any other number the HTML one.
QString TemplateFor(int number)
{
    return number == 1 ? cURLExtractor::TemplateCSS1() : number == 2 ? cURLExtractor::TemplateCSS2() : cURLExtractor::TemplateHTML();
}

// Resolution as it read with a string per step.
links::ResolvedAddress ResolveByTheSteps(const QString& address, const QString& pageHost, const QString& currentFolder, qint64 port)
{
    const QString currentHost = links::HostWithPort(pageHost, port);
    links::ResolvedAddress r;
    const bool plain = address.startsWith(QLatin1StringView("http://"), CI);
    const bool secure = !plain && address.startsWith(QLatin1StringView("https://"), CI);
    if (plain || secure) {
        const QString rest = links::RemoveStartingChars(address.mid(plain ? 7 : 8), QStringLiteral("./"));
        r.full = rest;
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        // The host reaches to the first "/", or to the end if there is none. It is compared as a
        // whole and without regard to case, so a host that merely begins like the page's own
        // counts as another host.
        if (QStringView(rest).left(slash < 0 ? rest.size() : slash).compare(currentHost, CI) == 0) {
            r.path = rest;
            // Cuts the page's own host off the front: "site.example/a/x.html" leaves "/a/x.html".
            // For another host the path keeps the host name.
            r.path.remove(r.path.indexOf(currentHost, 0, CI), currentHost.size());
        } else {
            r.path = rest;
            r.otherHost = true;
        }
        // Set only for addresses that name a scheme; a relative one keeps the default of the
        // field.
        r.secure = secure ? 1 : 0;
    } else {
        const QString f = links::RemoveStartingChars(address, QStringLiteral("./"));
        if (f.contains(QLatin1StringView("../"))) {
            const QStringList folderFields = currentFolder.split(QLatin1Char('/'));
            // Counts the folder fields that remain. "/a/b/" splits into four fields, with an empty
            // one at each end; a text with one "../" splits into two parts. So k is 2 and w
            // becomes "/a/".
            const qsizetype k = folderFields.size() - f.split(QLatin1StringView("../")).size();
            QString w;
            // With more steps up than there are folders, k is zero or negative, the loop does not
            // run and w stays empty. The path then starts at the root through the "/" added below.
            for (qsizetype j = 0; j < k; ++j)
                w += folderFields.at(j) + QLatin1Char('/');
            QString withoutUps = f;
            withoutUps.remove(QLatin1StringView("../"));
            r.path = w + (w.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + withoutUps;
            // The path may already begin with "/", so a double slash can arise here; the collapse
            // at the end removes it.
            r.full = currentHost + (currentHost.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + r.path;
        } else if (f.startsWith(QLatin1Char('/'))) {
            r.path = f;
            r.full = currentHost + f;
        } else {
            // The path stays relative to the folder; only the full address receives host and
            // folder.
            r.path = f;
            r.full = currentHost + currentFolder + f;
        }
    }
    // "//" made "/" before the query; the query is sent as written.
    auto collapse = [](QString& text) {
        // The text is cut at the first "?", so a "//" inside a query, such as an address passed as
        // a value, is kept.
        const qsizetype query = text.indexOf(QLatin1Char('?'));
        QString path = query < 0 ? text : text.left(query);
        path.replace(QLatin1StringView("//"), QLatin1StringView("/"));
        text = path + (query < 0 ? QString() : text.mid(query));
    };
    // The http or https prefix has been cut off by now, so its own "//" cannot be damaged.
    collapse(r.full);
    collapse(r.path);
    return r;
}

// Only a bare host gets a "/"; any other address is requested as written.
QString FolderFormByTheSteps(const QString& address)
{
    if (address.endsWith(QLatin1Char('/')) || !address.contains(QLatin1StringView("://")))
        return address;
    const bool bareHost = !address.split(QLatin1StringView("://"), Qt::KeepEmptyParts, CI).at(1).contains(QLatin1Char('/'));
    return bareHost ? address + QLatin1Char('/') : address;
}

QString ApplyBaseByTheSteps(const QString& address, const QString& base)
{
    if (base.isEmpty() || address.contains(QLatin1StringView("://")))
        return address;
    QString f = address;
    // Each of the three prefixes is taken off at most once and in this order. ".././x.html" loses
    // both and joins the base as "x.html", while "../../x.html" keeps its second "../".
    if (f.startsWith(QLatin1StringView("../")))
        f.remove(0, 3);
    if (f.startsWith(QLatin1StringView("./")))
        f.remove(0, 2);
    if (f.startsWith(QLatin1Char('/')))
        f.remove(0, 1);
    return base + f;
}

// The context's settings must be set, since they are read without a test. The steps depend on
// their order: folder form, base, type and scheme, resolution, skip rules, and the duplicate test
// last.
std::vector<pagework::FoundAddress> FindByTheSteps(const QString& text, const pagework::LinkContext& context)
{
    const DumpSettings& s = *context.settings;
    const pagework::PageAddress& page = context.page;
    cURLExtractor baseSearch;
    baseSearch.SetPattern(QStringLiteral("BASE"), QStringLiteral("HREF"), cURLExtractor::TemplateHTML());
    // Only the first BASE tag of the page is used. Without one the base is empty, and
    // ApplyBaseByTheSteps hands addresses back unchanged.
    const QString base = baseSearch.Search(text) ? links::GetBaseHref(links::Decode(baseSearch.Group(2))) : QString();
    const QString session = links::HostWithPort(page.host, page.port) + page.folder + page.file;
    // The page's own depth must be below the limit for its links to be followed. A setting of
    // kNoDepthLimit or more switches the limit off.
    const bool depthAllows = s.Prefs_DepthLevel >= kNoDepthLimit || context.depth < s.Prefs_DepthLevel;
    std::vector<pagework::FoundAddress> found;
    // Shared by all passes, so an address already found as a resource is not listed again as a
    // link, and then is not marked for following either.
    QSet<QString> seen;
    auto pass = [&](const Row& row, bool links) {
        cURLExtractor search;
        search.SetPattern(QString::fromLatin1(row.tag), QString::fromLatin1(row.attribute), TemplateFor(row.templateNumber));
        for (bool match = search.Search(text); match; match = search.SearchContinue()) {
            // Set before the first continue below, because a refused address must also move the
            // search on. Group 2 can still be read afterwards.
            search.SetSearchStartPosition(search.GroupStart(2) + search.GroupLength(2));
            QString address = search.Group(2);
            if (links)
                address = FolderFormByTheSteps(address);
            address = ApplyBaseByTheSteps(address, base);
            bool notPage = false;
            // notPage is filled in by the type test and is needed further down, when it is decided
            // whether a link counts as deeper.
            if (!links::TypeTest(address, s.Prefs_etx_map, links ? links::SeekKind::Links : links::SeekKind::Resources, &notPage)
                || links::SchemeRefused(address))
                continue;
            const links::ResolvedAddress r = ResolveByTheSteps(address, page.host, page.folder, page.port);
            if (links::SkipRejects(r.full, s.Prefs_URL_Skip))
                continue;
            // The host's letter case does not count, the path's does.
            const qsizetype hostEnd = r.full.indexOf(QLatin1Char('/'));
            // "SITE.example/A" and "site.example/A" give one key, "site.example/a" another.
            // Without a "/" the whole text is the host and is folded.
            const QString key = hostEnd < 0 ? r.full.toCaseFolded() : r.full.left(hostEnd).toCaseFolded() + r.full.mid(hostEnd);
            if (seen.contains(key))
                continue;
            // Reached only by addresses that passed every test, so refused ones leave no trace in
            // the set.
            seen.insert(key);
            pagework::FoundAddress a;
            a.path = r.path;
            // The url carries https whatever scheme the page wrote; full is the same address
            // without a scheme.
            a.url = QStringLiteral("https://") + r.full;
            a.full = r.full;
            if (links) {
                const bool deeper = r.full.startsWith(session, CI) || notPage;
                const bool hostAllowed = !r.otherHost || s.Prefs_AllowExternalURL >= 1;
                // With the setting at 0 any link passes, at 1 only a deeper one. Allowing external
                // addresses lifts this condition as well as the one on the host.
                const bool deeperAllowed = s.Prefs_OnlyDeeperURLs == 0 || (s.Prefs_OnlyDeeperURLs == 1 && deeper)
                    || s.Prefs_AllowExternalURL >= 1;
                a.follow = hostAllowed && depthAllows && deeperAllowed;
            }
            found.push_back(a);
        }
    };
    for (const Row& row : kResources)
        pass(row, false);
    if (pagework::FollowsLinks(context))
        for (const Row& row : kLinks)
            pass(row, true);
    return found;
}

StringTable Map()
{
    // Nine columns, matching the nine cells of each row appended below.
    StringTable map(9);
    for (const char* row : {".html|text/html|1|1", ".htm|text/html|1|1", ".gif|image/gif|1|0", ".css|text/css|1|0", ".zip|application/zip|0|0",
                            ".php|text/html|0|1", ".txt|text/plain|1|0"}) {
        const QStringList cells = QString::fromLatin1(row).split(QLatin1Char('|'));
        // The extension goes in twice, with its dot and without it: ".gif" and "gif". The two
        // flags of the short form land in columns 6 and 7, counted from 0.
        map.AppendRow({QStringLiteral("x"), cells[1], cells[0], cells[0].mid(1), QString(), QString(), cells[2], cells[3], QString()});
    }
    return map;
}

// One line per address in the order found, so a plain text comparison checks order, count and all
// listed fields, and a failure shows the lines that differ.
std::string Text(const std::vector<pagework::FoundAddress>& found)
{
    std::string out;
    for (const pagework::FoundAddress& a : found)
        out += (a.path + QLatin1Char('|') + a.url + QLatin1Char('|') + a.full + QLatin1Char('|') + QString::number(a.secure)
                + (a.follow ? QLatin1StringView("|follow\n") : QLatin1StringView("|stay\n")))
                   .toStdString();
    return out;
}

} // namespace

TEST(LinksFind, SameAddressesAsTheStepsOnRandomPages)
{
    const QStringList pieces = {
        "<a href=", "<A HREF=\"", "<img src='", "<link href=", "<frame src=", "<base href=\"", "<td background=", "url(", "@import \"",
        "\"", "'", ">", " ", "/", "//", "./", "../", "a", "B", "dir", "x.html", "Y.GIF", "s.css", "p.php?x=1", "f.zip", "t.txt",
        "http://", "HTTPS://", "site.example", "SITE.example", ":8443", "other.org", "%41", "%2e", "%%4", "é", "\u212A", "ß",
        "#frag", "mailto:x", "ftp://h/", ")", "\n",
    };
    QRandomGenerator random(20261217);
    int addresses = 0;
    for (int round = 0; round < 20000; ++round) {
        QString page;
        const int count = 1 + static_cast<int>(random.bounded(40));
        for (int i = 0; i < count; ++i)
            page += pieces.at(random.bounded(pieces.size()));
        auto settings = std::make_shared<DumpSettings>();
        settings->Prefs_etx_map = Map();
        // The bounds are excluded: this setting is 0 or 1, the next one 0, 1 or 2.
        settings->Prefs_OnlyDeeperURLs = random.bounded(2);
        settings->Prefs_AllowExternalURL = random.bounded(3);
        // About a quarter of the rounds have skip rules; in the others the table stays empty.
        if (random.bounded(4) == 0) {
            settings->Prefs_URL_Skip.AppendRow({QStringLiteral("2"), QStringLiteral("dir"), QStringLiteral("1")});
            settings->Prefs_URL_Skip.AppendRow({QStringLiteral("0"), QStringLiteral("other"), QStringLiteral("1")});
        }
        pagework::LinkContext context;
        // Values in braces are evaluated from left to right, so the port is drawn before the
        // folder and the random sequence is the same on every run.
        context.page = {QStringLiteral("site.example"), random.bounded(2) ? 8443 : 0,
                        QStringList{"/", "/a/", "/a/b/", "/dir/x/"}.at(random.bounded(4)), QStringLiteral("p.html")};
        context.startingHost = QStringLiteral("site.example");
        context.settings = settings;
        const std::vector<pagework::FoundAddress> expected = FindByTheSteps(page, context);
        // Counted for the check after the loop: two empty lists are equal too, so the comparison
        // alone could pass without testing anything.
        addresses += static_cast<int>(expected.size());
        ASSERT_EQ(Text(pagework::FindAddresses(page, context, false)), Text(expected)) << page.toStdString();
    }
    // The pages hold addresses of every kind, not only a few.
    EXPECT_GT(addresses, 10000);
}
