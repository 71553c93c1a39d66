// Re-linking for offline browsing: the table of rewritten values, the page
// steps, and a comparison of the one-pass implementation with a direct,
// step-by-step rendering of the procedure on a corpus and on random pages.

#include "pagework/LinkRelinker.h"
#include "pagework/DownloadedTypes.h"
#include "pagework/TextScan.h"
#include "testkit/QtPrinters.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

using namespace links;

namespace {

constexpr auto CI = Qt::CaseInsensitive;

QString NthField(const QString& text, const QString& separator, int n)
{
    const QStringList fields = text.split(separator, Qt::KeepEmptyParts, CI);
    return n <= fields.size() ? fields.at(n - 1) : QString();
}

// ---- Direct rendering of the steps, one turn at a time ----------------------

QString ValueByTheSteps(const QString& folder, const QString& v)
{
    QString l = v;
    if (l.startsWith(folder, CI))
        l.remove(l.indexOf(folder, 0, CI), folder.size());
    if (l.startsWith(QLatin1Char('/'))) {
        QStringList levels;
        QString level = folder;
        while (level.size() > 1) {
            levels << level;
            level = level.left(level.lastIndexOf(QLatin1Char('/'), level.size() - 2) + 1);
        }
        int up = 0;
        QString deepest;
        for (const QString& candidate : levels) {
            if (!l.startsWith(candidate, CI))
                ++up;
            else if (deepest.isEmpty())
                deepest = candidate;
        }
        l.remove(0, deepest.isEmpty() ? 1 : deepest.size());
        for (int i = 0; i < up; ++i)
            l.prepend(QStringLiteral("../"));
    }
    if (l.endsWith(QLatin1Char('/')))
        l += QStringLiteral("index.html");
    if (l.isEmpty() && !v.isEmpty())
        l = QStringLiteral("index.html");
    return l;
}

// ownPlace false: the value's first occurrence anywhere in the page is
// replaced, as the procedure is written; true: the occurrence that was read.
QString PassByTheSteps(const QString& folder, QString t, const QString& a, const QString& q, bool ownPlace)
{
    const qsizetype c = t.split(a, Qt::KeepEmptyParts, CI).size();
    for (qsizetype k = 2; k <= c; ++k) {
        const QString qField = NthField(t, a, static_cast<int>(k));
        const QString e1 = NthField(qField, QStringLiteral("="), 1);
        const QString e2 = NthField(qField, QStringLiteral("="), 2);
        QString v;
        if (!q.isEmpty()) {
            if (!e1.trimmed().isEmpty() || !e2.contains(q) || !e2.left(e2.indexOf(q)).trimmed().isEmpty())
                continue;
            v = NthField(e2, q, 2);
        } else {
            if (!e2.contains(QLatin1Char('>')) || e2.left(e2.indexOf(QLatin1Char('>'))).trimmed().isEmpty())
                continue;
            v = e2.left(e2.indexOf(QLatin1Char('>')));
        }
        if (v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\'')))
            continue;
        const QString l = ValueByTheSteps(folder, v);
        if (l == v)
            continue;
        if (!ownPlace) {
            const qsizetype at = t.indexOf(q + v + q, 0, CI);
            if (at >= 0)
                t.replace(at, v.size() + 2 * q.size(), q + l + q);
            continue;
        }
        // Where field k starts, and the value in it.
        qsizetype fieldStart = 0;
        for (qsizetype seen = 0; seen < k - 1; ++seen)
            fieldStart = t.indexOf(a, fieldStart, CI) + a.size();
        const qsizetype e2Start = fieldStart + qField.indexOf(QLatin1Char('=')) + 1;
        const qsizetype valueStart = q.isEmpty() ? e2Start : e2Start + e2.indexOf(q) + 1;
        if (!q.isEmpty() && QStringView(t).mid(valueStart + v.size(), 1) != q)
            continue;
        t.replace(valueStart, v.size(), l);
    }
    return t;
}

// The page's own host removed with the regular expression.
QString ReferenceWithoutOwnHost(QString t, const RelinkSettings& s)
{
    for (const QString& scheme : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        QString pattern = QRegularExpression::escape(scheme + s.host);
        if (!s.host.isEmpty()) {
            pattern += QStringLiteral("(?:");
            if (s.port > 0)
                pattern += QStringLiteral(":%1(?!\\d)|").arg(s.port);
            pattern += QStringLiteral("(?![\\p{L}\\p{N}._:\\-]))");
        }
        const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        QString out;
        qsizetype last = 0;
        for (auto it = re.globalMatch(t); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += t.mid(last, m.capturedStart() - last);
            const qsizetype end = m.capturedEnd();
            if (!s.host.isEmpty() && (end == t.size() || QStringLiteral("\"'>").contains(t.at(end)) || t.at(end).isSpace()))
                out += QLatin1Char('/');
            last = end;
        }
        t = out + t.mid(last);
    }
    return t;
}

QString PageByTheSteps(const QString& folder, QString t, const RelinkSettings& s, bool ownPlace, qint64 allowExternal = 0)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n"), s.lineEnd);
    if (!s.relink)
        return t;
    const qsizetype base = t.indexOf(QStringLiteral("BASE HREF"), 0, CI);
    if (base >= 0)
        t.replace(base, 9, QStringLiteral("A HREF"));
    t = ReferenceWithoutOwnHost(t, s);
    if (allowExternal > 0) {
        t.remove(QStringLiteral("http://"), CI);
        t.remove(QStringLiteral("https://"), CI);
    }
    if (folder.isEmpty())
        return t;
    for (const QString& q : {QStringLiteral("\""), QStringLiteral("'"), QString()})
        for (const QString& a : {QStringLiteral("SRC"), QStringLiteral("BACKGROUND"), QStringLiteral("HREF")})
            t = PassByTheSteps(folder, t, a, q, ownPlace);
    return t;
}

RelinkSettings Settings(const QString& lineEnd = QStringLiteral("\n"))
{
    RelinkSettings s;
    s.host = QStringLiteral("site");
    s.lineEnd = lineEnd;
    return s;
}

// The file-type map rows these cases meet.
StringTable TestMap()
{
    StringTable map(9);
    auto row = [&map](const char* mime, const char* ext, const char* shortExt, const char* download) {
        map.AppendRow({QStringLiteral("x"), QString::fromUtf8(mime), QString::fromUtf8(ext), QString::fromUtf8(shortExt),
                       QString(), QString(), QString::fromUtf8(download), QStringLiteral("1"), QString()});
    };
    row("text/html", ".htm", "html", "1");
    row("text/html", ".html", "html", "1");
    row("text/html", ".php", "html", "1");
    row("text/html", ".css", "html", "1");
    row("image/gif", ".gif", "gif", "1");
    row("image/png", ".png", "png", "1");
    row("image/jpeg", ".jpg", "jpg", "1");
    row("image/jpeg", ".jpeg", "jpg", "1");
    row("text/plain", ".js", "js", "1");
    row("text/plain", ".txt", "txt", "1");
    row("application/pdf", ".pdf", "pdf", "0");
    return map;
}

} // namespace

TEST(LinksRelink, ValuesAreWrittenBackAsTheTableSays)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/c.html", "c.html"}, {"/a/b/sub/", "sub/index.html"}, {"/a/c/z.html", "../c/z.html"},
        {"/a/", "../index.html"}, {"/x.html", "../../x.html"}, {"/", "../../index.html"},
        {"docs/", "docs/index.html"}, {"img/p.gif", "img/p.gif"}, {"../up.html", "../up.html"},
        {"#top", "#top"}, {"mailto:x@y.z", "mailto:x@y.z"}, {"other/x.html", "other/x.html"},
        {"/a/B/C.html", "../B/C.html"}, {"/a/b/", "index.html"},
        // Addresses of other hosts stay as they are, folders too.
        {"http://other/dir/", "http://other/dir/"}, {"//other/x.html", "//other/x.html"},
    };
    for (const auto& [value, written] : cases)
        EXPECT_EQ(RelinkValue(QStringLiteral("/a/b/"), QString::fromUtf8(value)), QString::fromUtf8(written)) << value;
    EXPECT_EQ(RelinkValue(QStringLiteral("/"), QStringLiteral("/dir/x.html")), QStringLiteral("dir/x.html"));
    EXPECT_EQ(RelinkValue(QStringLiteral("/"), QStringLiteral("/dir/")), QStringLiteral("dir/index.html"));
    EXPECT_EQ(RelinkValue(QStringLiteral("/"), QStringLiteral("/")), QStringLiteral("index.html"));
}

TEST(LinksRelink, EveryLocalAddressOpensTheFileTheSaverWrites)
{
    // A page saved as site_8443/a/b/page.html, the map's names and types.
    RelinkSettings s = Settings();
    s.port = 8443;
    s.map = TestMap();
    const std::pair<const char*, const char*> cases[] = {
        // Queries: each address its own file, named with a hash of the
        // query; the fragment stays.
        {"/a/b/page.html?x=1#top", "page~7caf60569135.html#top"},
        {"../c/page.html?x=1", "../c/page~7caf60569135.html"},
        {"page.html?from=3#top", "page~c0d986327c36.html#top"},
        {"item.php?id=7", "item.php~c53d0f057f79.htm"},
        {"/shop/item.php", "../../shop/item.php.htm"},
        {"?page=2", "?page=2"},
        // Folders, and pages named without a dot, open their index.html.
        {"news", "news/index.html"},
        {"/a/b", "index.html"},
        {"/a/c", "../c/index.html"},
        {"./", "index.html"},
        // Absolute on the page's own site, or without a scheme.
        {"https://site:8443/a/x.html", "../x.html"},
        {"http://SITE:8443/a/b/x.html#s", "x.html#s"},
        {"//site:8443/img/p.png", "../../img/p.png"},
        {"https://site/a/x.html", "https://site/a/x.html"},   // another port: another site
        {"https://site:84430/x.html", "https://site:84430/x.html"},
        // "." and ".." as a browser takes them, never above the site's folder.
        {"sub/../x.html", "x.html"},
        {"../../../../x.html", "../../x.html"},
        {"./img/p.png", "img/p.png"},
        // Names the disk keeps in another form, written so a browser finds them.
        {"my%20file.html", "my%20file.html"},
        {"/a/b/my file.html", "my%20file.html"},
        {"/a/b/a:b.html", "ab.html"},
        {"/a/caf%C3%A9.html", "../caf%C3%A9.html"},
        {"notes.txt", "notes.txt"},
        {"photo.jpeg", "photo.jpeg"},
        // Not part of the copy: goes on to the site.
        {"/doc/manual.pdf#p2", "https://site:8443/doc/manual.pdf#p2"},
        {"javascript:go()", "javascript:go()"},
        {"data:image/png;base64,AAAA", "data:image/png;base64,AAAA"},
    };
    for (const auto& [value, written] : cases)
        EXPECT_EQ(RelinkValue(QStringLiteral("/a/b/"), QString::fromUtf8(value), s), QString::fromUtf8(written)) << value;

    // A page with a base: relative addresses go where link seeking sent them.
    s.base = QStringLiteral("https://site:8443/docs/");
    EXPECT_EQ(RelinkValue(QStringLiteral("/a/b/"), QStringLiteral("guide.html"), s), QStringLiteral("../../docs/guide.html"));
    EXPECT_EQ(RelinkValue(QStringLiteral("/a/b/"), QStringLiteral("/img/p.png"), s), QStringLiteral("../../img/p.png"));
    s.base = QStringLiteral("https://other/docs/");
    EXPECT_EQ(RelinkValue(QStringLiteral("/a/b/"), QStringLiteral("guide.html"), s), QStringLiteral("guide.html"));

    // Without the site's folders every file lies in the site's folder.
    s.base.clear();
    s.rebuildHierarchy = false;
    EXPECT_EQ(RelinkValue(QStringLiteral("/a/b/"), QStringLiteral("/c/z.html#k"), s), QStringLiteral("z.html#k"));
    EXPECT_EQ(RelinkValue(QStringLiteral("/a/b/"), QStringLiteral("sub/"), s), QStringLiteral("index.html"));
}

TEST(LinksRelink, OnlyDownloadedTypesAreLinkedToTheCopy)
{
    // Extensions with and without a leading ".", a type that is not
    // downloaded, letters that fold (long s, Kelvin sign).
    RelinkSettings s = Settings();
    s.port = 8443;
    auto row = [&s](const char* ext, const char* download) {
        s.map.AppendRow({QStringLiteral("x"), QStringLiteral("text/html"), QString::fromUtf8(ext), QStringLiteral("htm"),
                         QString(), QString(), QString::fromUtf8(download), QStringLiteral("1"), QString()});
    };
    row(".HTM", "1");
    row("tar", "1");
    row(".pdf", "0");
    row(".svg", "1");
    row(".mk", "1");
    row(".js", "1");
    // The name must end with the extension: "x.json" is no ".js" file.
    const std::pair<const char*, bool> cases[] = {
        {"PAGE.htm", true},     {"a.b.htmx", false},     {"archive.tar", true},
        {"tarball.zip", false},  {"doc.pdf", false},     {"doc.pdf.htm", true},   {"readme.md", false},
        {"x.\u017Fvg", true},   {"build.m\u212A", true}, {"x.sv", false},         {"htm.", false},
        {"no.dots.here.zip", false}, {"x.json", false},   {"a.jsp", false},        {"app.js", true},
        {"p.html5", false},
    };
    for (const auto& [written, downloaded] : cases) {
        const QString name = QString::fromUtf8(written);
        // The saver's own test agrees.
        EXPECT_EQ(IsDownloadedType(name, s.map), downloaded) << written;
        const QString relinked = RelinkValue(QStringLiteral("/a/b/"), name, s);
        EXPECT_EQ(!relinked.startsWith(QLatin1StringView("https://site:8443/a/b/")), downloaded) << written << " " << relinked.toStdString();
    }
}

TEST(LinksRelink, PageStepsAsDescribed)
{
    struct Case { const char* folder; const char* page; const char* result; };
    const Case cases[] = {
        {"/a/b/", "<a href=\"http://site/a/b/c.html\">", "<a href=\"c.html\">"},
        {"/a/b/", "<a HREF='/x.html'><img Src=\"/a/p.gif\">", "<a HREF='../../x.html'><img Src=\"../p.gif\">"},
        {"/a/b/", "<base href=\"http://site/a/\"><a href=x.html>", "<A HREF=\"../index.html\"><a href=x.html>"},
        {"/a/b/", "<img data-src=\"/x.gif\" srcset=\"/y.gif 2x\">", "<img data-src=\"../../x.gif\" srcset=\"/y.gif 2x\">"},
        {"/a/b/", "<img src=\"/q.php?a=1&amp;b=2\">", "<img src=\"../../q~4876b3b4bad9.php\">"},
        {"/a/b/", "<img src=/a.gif width=5><a href=/x.html>", "<img src=../../a.gif width=5><a href=../../x.html>"},
        {"/a/b/", "<a href=\"/d/\">1</a><a href=\"/d/\">2</a>", "<a href=\"../../d/index.html\">1</a><a href=\"../../d/index.html\">2</a>"},
        {"/a/b/", "<a href=\"http://other/dir/\"> see http://other/x", "<a href=\"http://other/dir/\"> see http://other/x"},
        {"/a/b/", "<a href=\"http://site.example.org/x.html\">", "<a href=\"http://site.example.org/x.html\">"},
        {"/a/b/", "<a href=\"http://site\">home</a>", "<a href=\"../../index.html\">home</a>"},
        {"/a/b/", "<applet codebase=\"/cls/\">", "<applet codebase=\"/cls/\">"},
        {"/", "<a href=\"/\">home</a>", "<a href=\"index.html\">home</a>"},
        // Style text and style attributes: url() in any quoting, @import.
        {"/a/b/", "<p style=\"background:url(/img/x.png)\">", "<p style=\"background:url(../../img/x.png)\">"},
        {"/a/b/", "<p style=\"background: URL( '/img/x.png' )\">", "<p style=\"background: URL( '../../img/x.png' )\">"},
        {"/a/b/", "<style>@import \"/css/a.css\"; @import '/css/b.css'; @import url(\"/css/c.css\");</style>",
         "<style>@import \"../../css/a.css\"; @import '../../css/b.css'; @import url(\"../../css/c.css\");</style>"},
        {"/a/b/", "<style>.x { background: url(data:image/png;base64,AA==) }</style>", "<style>.x { background: url(data:image/png;base64,AA==) }</style>"},
        // Script text holding quotes is left alone.
        {"/a/b/", "<a href=\"#\" onclick=\"go('/x.html')\">", "<a href=\"#\" onclick=\"go('/x.html')\">"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelinkPage(QString::fromUtf8(c.folder), QString::fromUtf8(c.page), Settings()), QString::fromUtf8(c.result)) << c.page;
}

TEST(LinksRelink, StyleSheetsAreRelinkedInTheirOwnFolder)
{
    RelinkSettings s = Settings();
    s.port = 8443;
    s.map = TestMap();
    const QString sheet = QStringLiteral("@import \"/css/base.css\";\r\n@import url('print.css') print;\r\n"
                                         "body { background: url(https://site:8443/img/bg.png) }\r\n"
                                         "li { list-style-image: url(\"../img/bullet.gif\") }\r\n"
                                         "h2 { background: url( /img/h2.png ) } a[href=\"/x\"] { }\r\n"
                                         "@font-face { src: url(//other.example/f.woff) }\r\n");
    EXPECT_EQ(RelinkStyleSheet(QStringLiteral("/css/"), sheet, s),
              QStringLiteral("@import \"base.css\";\r\n@import url('print.css') print;\r\n"
                             "body { background: url(../img/bg.png) }\r\n"
                             "li { list-style-image: url(\"../img/bullet.gif\") }\r\n"
                             "h2 { background: url( ../img/h2.png ) } a[href=\"/x\"] { }\r\n"
                             "@font-face { src: url(//other.example/f.woff) }\r\n"));
    s.relink = false;
    EXPECT_EQ(RelinkStyleSheet(QStringLiteral("/css/"), sheet, s), sheet);
}

TEST(LinksRelink, LineEndsAndTheSwitch)
{
    RelinkSettings s = Settings(QStringLiteral("\r\n"));
    EXPECT_EQ(RelinkPage(QStringLiteral("/"), QStringLiteral("a\r\nb\nc\rd"), s), QStringLiteral("a\r\nb\r\nc\rd"));
    s.relink = false;
    EXPECT_EQ(RelinkPage(QStringLiteral("/a/"), QStringLiteral("<a href=\"/x.html\">\n"), s), QStringLiteral("<a href=\"/x.html\">\r\n"));
    s.lineEnd = QStringLiteral("\n");
    EXPECT_EQ(RelinkPage(QStringLiteral("/a/"), QStringLiteral("x\r\ny"), s), QStringLiteral("x\ny"));
}

TEST(LinksRelink, TheOwnHostIsRemovedOnlyWhereItsNameEnds)
{
    EXPECT_EQ(RemoveOwnHost(QStringLiteral("http://site/a http://site.example.org/b HTTP://SITE"), QStringLiteral("http://"), QStringLiteral("site"), 0),
              QStringLiteral("/a http://site.example.org/b /"));
    EXPECT_EQ(RemoveOwnHost(QStringLiteral("https://127.0.0.1:8443/a https://127.0.0.1:84430/b https://127.0.0.1:99/c"), QStringLiteral("https://"), QStringLiteral("127.0.0.1"), 8443),
              QStringLiteral("/a https://127.0.0.1:84430/b https://127.0.0.1:99/c"));
}

TEST(LinksRelink, AValueIsRewrittenWhereItWasRead)
{
    // As written, the procedure replaces the first occurrence of the quoted
    // value anywhere in the page: here the visible text, leaving the link
    // broken. The value is rewritten where it stands instead.
    const QString page = QStringLiteral("<p>\"/x.html\"</p><a href=\"/x.html\">");
    EXPECT_EQ(RelinkPage(QStringLiteral("/a/"), page, Settings()), QStringLiteral("<p>\"/x.html\"</p><a href=\"../x.html\">"));
    EXPECT_EQ(PageByTheSteps(QStringLiteral("/a/"), page, Settings(), false), QStringLiteral("<p>\"../x.html\"</p><a href=\"/x.html\">"));
}

// Where the procedure's output already opens the saved files, the re-linking
// gives the same text.
TEST(LinksRelink, SameOutputAsTheStepsOnOrdinaryPages)
{
    const char* pages[] = {
        "<html><head><link rel=stylesheet href=\"/css/s.css\"></head>\r\n"
        "<body background='/img/bg.gif'><a href=\"/docs/guide/p2.html\">next</a> <a href=\"/\">home</a>\r\n"
        "<a href=\"http://site/docs/\">docs</a><img src=\"/img/logo.png\" alt=\"logo\"><a href=sub/>sub</a>\r\n"
        "<a href=\"mailto:me@site\">mail</a><a href=\"#top\">top</a><a href='http://other.example/x.html'>x</a></body></html>",
        "<table background=\"/t.gif\"><tr><td background=/a/td.gif>x</td></tr></table><script src=\"/js/a.js\"></script>",
        "<frameset><frame src=\"/a/b/left.html\"><frame src=\"/a/right/\"></frameset><iframe src=\"/ads/\"></iframe>",
    };
    for (const char* page : pages) {
        for (const char* folder : {"/", "/docs/", "/docs/guide/", "/a/b/"}) {
            const QString p = QString::fromUtf8(page);
            const RelinkSettings s = Settings();
            EXPECT_EQ(RelinkPage(QString::fromUtf8(folder), p, s), PageByTheSteps(QString::fromUtf8(folder), p, s, false)) << page << " in " << folder;
        }
    }
}

namespace {

// Whether a value of the text is one the procedure leaves broken: a folder
// without its "/" ("news", which link seeking fetched as "news/"), a quoted
// value with a query, or one that is no well-formed address.
bool ProcedureLeavesBroken(const QString& text)
{
    static const QRegularExpression value(QStringLiteral("(?:src|background|href)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>=<`]+)[\\s>])"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = value.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A quoted value holding "=" (a query) is cut there and left as written.
        // So is a value that is no well-formed address (white space or ">" in it).
        // and one holding an attribute name, which cuts the procedure's field.
        static const QRegularExpression malformed(QStringLiteral("[=\\s>]|src|href|background"), QRegularExpression::CaseInsensitiveOption);
        const QString quoted = m.captured(1) + m.captured(2);
        if (quoted.contains(malformed) || (quoted.contains(QLatin1Char(':')) && !quoted.contains(QLatin1StringView("://"))))
            return true;
        const QString whole = m.captured(1) + m.captured(2) + m.captured(3);
        // A fragment ending in "/" is the page itself, which the procedure
        // writes with "index.html" inside the fragment.
        if (whole.contains(QLatin1Char('#')) && whole.endsWith(QLatin1Char('/')))
            return true;
        // "//host/..." names another host, which the procedure takes for a path.
        if (whole.trimmed().startsWith(QLatin1StringView("//")))
            return true;
        const QString v = whole.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
        const QString last = v.section(QLatin1Char('/'), -1);
        if (!v.contains(QLatin1Char(':')) && !last.isEmpty() && !last.contains(QLatin1Char('.')))
            return true;
    }
    // An unquoted value as the procedure reads it (up to ">") that holds
    // white space, "<" or a quote is no address either.
    static const QRegularExpression unquoted(QStringLiteral("(?:src|background|href)\\s*=([^=>]*)>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notAnAddress(QStringLiteral("\\S\\s|[<\"']|src|href|background"), QRegularExpression::CaseInsensitiveOption);
    for (auto it = unquoted.globalMatch(text); it.hasNext();) {
        const QString v = it.next().captured(1);
        // A ":" outside a scheme names a level the disk drops it from.
        if (v.contains(notAnAddress) || (v.contains(QLatin1Char(':')) && !v.contains(QLatin1StringView("://"))))
            return true;
    }
    return false;
}

} // namespace

TEST(LinksRelink, SameOutputAsTheStepsOnRandomPages)
{
    // Pieces of pages whose links the procedure already makes work offline:
    // quoted and unquoted root-relative and relative values, folders, the
    // page's own host, BASE, fragments.
    const QStringList pieces = {
        "src", "SRC", "href", "Href", "background", "data-src", "srcset", "=", "=", "\"", "\"", "'", ">", "<a ", "<img ",
        " ", "  ", "\t", "\r\n", "\n", "\r", "/a/b/", "/a/", "/x.html", "/", "dir/", "c.html", "http://site", "https://site",
        "http://site.org", ":8080", "base href", "BASE HREF", "#top", "index.html", "é",
    };
    QRandomGenerator random(7);
    int compared = 0;
    for (int round = 0; round < 20000; ++round) {
        QString page;
        const int count = 1 + static_cast<int>(random.bounded(30));
        for (int i = 0; i < count; ++i)
            page += pieces.at(random.bounded(pieces.size()));
        // An unquoted value ended by white space is left broken by the
        // procedure (it reads up to ">" only); such pages are not compared.
        static const QRegularExpression unquotedBeforeSpace(QStringLiteral("(?:src|background|href)\\s*=\\s*[^\\s\"'>=<`]+\\s"),
                                                            QRegularExpression::CaseInsensitiveOption);
        const QString folder = QStringList{"/", "/a/", "/a/b/", "/x.html/"}.at(random.bounded(4));
        RelinkSettings s = Settings(random.bounded(2) ? QStringLiteral("\n") : QStringLiteral("\r\n"));
        s.port = random.bounded(2) ? 8080 : 0;
        const QString prepared = PageByTheSteps(QString(), page, s, true);
        // The procedure's unquoted pass also takes "name junk=value>" for an
        // attribute; such pages are not compared either.
        static const QRegularExpression junkBeforeEquals(QStringLiteral("(?:src|background|href)[^=]*[^\\s=][^=]*="),
                                                         QRegularExpression::CaseInsensitiveOption);
        if (unquotedBeforeSpace.match(prepared).hasMatch() || ProcedureLeavesBroken(prepared)
            || junkBeforeEquals.match(prepared).hasMatch())
            continue;
        ++compared;
        ASSERT_EQ(RelinkPage(folder, page, s).toStdString(), PageByTheSteps(folder, page, s, true).toStdString()) << page.toStdString() << " in " << folder.toStdString();
    }
    EXPECT_GT(compared, 1000);
}

namespace {

// ---- The marks read with the regular expression, one match at a time -------

struct ValueSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The value at from: quoted (up to the same quote; false when none
// follows) or up to white space or stop (the text's end included).
bool ReferenceValue(const QString& text, qsizetype from, QChar stop, ValueSpan* value, qsizetype* next, bool* quoted)
{
    if (from >= text.size())
        return false;
    const QChar open = text.at(from);
    *quoted = open == QLatin1Char('"') || open == QLatin1Char('\'');
    qsizetype end = from;
    if (*quoted) {
        end = text.indexOf(open, from + 1);
        if (end < 0)
            return false;
        *value = {from + 1, end - from - 1};
        *next = end + 1;
        return true;
    }
    while (end < text.size() && !text.at(end).isSpace() && text.at(end) != stop)
        ++end;
    *value = {from, end - from};
    *next = end;
    return true;
}

bool ReferenceAttributeValue(const QString& text, qsizetype from, ValueSpan* value, qsizetype* next)
{
    bool quoted = false;
    if (!ReferenceValue(text, from, QLatin1Char('>'), value, next, &quoted))
        return false;
    static const QRegularExpression notInQuoted(QStringLiteral("[\"']"));
    static const QRegularExpression notInUnquoted(QStringLiteral("[\"'=<`]"));
    const QString v = text.mid(value->start, value->length);
    if (quoted)
        return !v.contains(notInQuoted);
    return *next < text.size() && !v.isEmpty() && !v.contains(notInUnquoted);
}

bool ReferenceUrlValue(const QString& text, qsizetype from, ValueSpan* value, qsizetype* next)
{
    bool quoted = false;
    return ReferenceValue(text, from, QLatin1Char(')'), value, next, &quoted) && value->length > 0;
}

QString ReferenceAddresses(const QString& folder, const QString& text, const RelinkSettings& settings, bool attributes)
{
    const QRegularExpression marks(attributes ? QStringLiteral("(src|background|href)\\s*=\\s*|(url)\\(\\s*|(@import)\\s*")
                                              : QStringLiteral("(url)\\(\\s*|(@import)\\s*"),
                                   QRegularExpression::CaseInsensitiveOption);
    const int urlGroup = attributes ? 2 : 1;
    const int importGroup = attributes ? 3 : 2;
    QString out;
    qsizetype copied = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const QRegularExpressionMatch m = marks.match(text, at);
        if (!m.hasMatch())
            break;
        ValueSpan value;
        qsizetype next = m.capturedEnd();
        bool found = false;
        if (m.capturedLength(urlGroup) > 0)
            found = ReferenceUrlValue(text, m.capturedEnd(), &value, &next);
        else if (m.capturedLength(importGroup) > 0)
            found = (m.capturedEnd() < text.size() && (text.at(m.capturedEnd()) == QLatin1Char('"') || text.at(m.capturedEnd()) == QLatin1Char('\'')))
                && ReferenceUrlValue(text, m.capturedEnd(), &value, &next);
        else
            found = ReferenceAttributeValue(text, m.capturedEnd(), &value, &next);
        if (found) {
            const QString written = text.mid(value.start, value.length);
            const QString rewritten = RelinkValue(folder, written, settings);
            if (rewritten != written) {
                out += text.mid(copied, value.start - copied) + rewritten;
                copied = value.start + value.length;
            }
        }
        at = found ? std::max(next, m.capturedEnd()) : m.capturedEnd();
    }
    return out + text.mid(copied);
}

// The steps up to the addresses as PageByTheSteps takes them, then the
// addresses read with the regular expression.
QString ReferencePage(const QString& folder, const QString& page, const RelinkSettings& s)
{
    const QString prepared = PageByTheSteps(QString(), page, s, true);
    return folder.isEmpty() || !s.relink ? prepared : ReferenceAddresses(folder, prepared, s, true);
}

} // namespace

// Every mark, value form and character the scanner treats apart (the long s
// and the Kelvin sign match "s" and "k", white space of both kinds, quotes
// that never close, values running to the end), mixed at random: the same
// text as reading the marks with the regular expression.
TEST(LinksRelink, SameOutputAsTheMarkExpressionOnRandomPages)
{
    const QStringList pieces = {
        "src", "SRC", "ſrc", "href", "HREF", "background", "bacKground", "bac\u212Aground", "url(", "URL(", "url (", "@import",
        "@IMPORT", "=", "=", " ", "\t", "\n", "\r\n", "\u00a0", "\u2028", "\x0b", "\"", "\"", "'", "'", ">", "<", "`", "(", ")",
        "<a ", "<img ", "/a/b/", "/x.html", "dir/", "c.gif", "http://site", "https://site:8080", "?q=1", "#top", "é", "😀",
        "base href", "data-src", "style=\"", ";",
    };
    QRandomGenerator random(13);
    for (int round = 0; round < 20000; ++round) {
        QString page;
        const int count = 1 + static_cast<int>(random.bounded(30));
        for (int i = 0; i < count; ++i)
            page += pieces.at(random.bounded(pieces.size()));
        const QString folder = QStringList{"/", "/a/", "/a/b/"}.at(random.bounded(3));
        RelinkSettings s = Settings(random.bounded(2) ? QStringLiteral("\n") : QStringLiteral("\r\n"));
        s.port = random.bounded(2) ? 8080 : 0;
        if (random.bounded(2))
            s.map = TestMap();
        ASSERT_EQ(RelinkPage(folder, page, s).toStdString(), ReferencePage(folder, page, s).toStdString())
            << page.toStdString() << " in " << folder.toStdString();
        RelinkSettings sheet = s;
        sheet.base.clear();
        ASSERT_EQ(RelinkStyleSheet(folder, page, s).toStdString(),
                  ReferenceAddresses(folder, ReferenceWithoutOwnHost(page, sheet), sheet, false).toStdString())
            << page.toStdString() << " in " << folder.toStdString();
    }
}

// A thread keeps the text the address pass reads from page to page: pages
// in a row (large and small, each with and without BASE and the own host),
// one of them the result of the page before (which may still share that
// text), and a style sheet between pages give what each gives alone.
TEST(LinksRelink, PagesInARowGiveWhatEachGivesAlone)
{
    const QString own = QStringLiteral("<base href=\"http://site/a/\"><a href=\"https://site:8080/x.html\">x</a><img src=\"http://site/i.gif\">\n");
    const QString plain = QStringLiteral("<p>no links here</p>\n");
    const QString other = QStringLiteral("<a href=\"http://other.example/y.html\">y</a> <a href=\"/b/\">b</a>\n");
    const QString links = QStringLiteral("<a href=\"/c/d.html\">d</a> <a href=\"http://site\">home</a>\n");
    struct Case {
        const char* name;
        QString page;
    } cases[] = {
        {"own host in the text only", QStringLiteral("<p>see http://site and http://site.example</p>\n").repeated(3)},
        {"own host and base", own.repeated(3)},
        {"nothing to change", plain.repeated(3)},
        {"large, own host and base", own.repeated(3000)},
        {"other sites only", other.repeated(3)},
        {"large, no base", links.repeated(5000)},
        {"own host, no base", links.repeated(2)},
        {"large, nothing to change", plain.repeated(14000)},
        {"own host and base again", own + links},
    };
    for (const QString& folder : {QStringLiteral("/"), QStringLiteral("/a/")}) {
        for (qint64 port : {0, 8080}) {
            RelinkSettings s = Settings();
            s.port = port;
            s.map = TestMap();
            RelinkSettings sheet = s;
            sheet.base.clear();
            QString previous, previousExpected;
            for (const Case& c : cases) {
                const QString expected = ReferencePage(folder, c.page, s);
                const QString relinked = RelinkPage(folder, c.page, s);
                ASSERT_EQ(relinked, expected) << c.name << " in " << folder.toStdString() << " port " << port;
                // The result of the page before (which this page's work left
                // as it was), read again while this thread's text may share it.
                if (!previous.isEmpty()) {
                    ASSERT_EQ(previous, previousExpected) << "after " << c.name;
                    ASSERT_EQ(RelinkPage(folder, previous, s), ReferencePage(folder, previous, s)) << "after " << c.name;
                }
                previous = relinked;
                previousExpected = expected;
                ASSERT_EQ(RelinkStyleSheet(folder, c.page, s), ReferenceAddresses(folder, ReferenceWithoutOwnHost(c.page, sheet), sheet, false))
                    << c.name << " as a style sheet";
            }
        }
    }
}

// A thread keeps what it read of the file-type map from page to page: pages
// in a row whose map changes (a cell changed in place, a row more or less,
// an equal map that shares nothing with the one before, no map, one too
// narrow for the downloaded flag, which is a fault either way) give what
// each gives alone.
TEST(LinksRelink, PagesInARowWithChangingMapsGiveWhatEachGivesAlone)
{
    const QString page = QStringLiteral("<a href=\"/c/d.html\">d</a><img src=\"p.gif\"><a href=\"f.pdf?x=1\">f</a>"
                                        "<a href=\"/s.php\">s</a><img src=\"i.PNG\"><a href=\"t.txt\">t</a><a href=\"dir/\">dir</a>\n");
    StringTable map = TestMap();
    auto deepCopy = [](const StringTable& from) {
        StringTable copy(from.Columns());
        for (int row = 1; row <= from.LastRow(); ++row) {
            QStringList cells;
            for (int column = 1; column <= from.Columns(); ++column)
                cells << QString(from.Cell(row, column).constData(), from.Cell(row, column).size());
            copy.AppendRow(cells);
        }
        return copy;
    };
    StringTable narrow(5);
    narrow.AppendRow({QStringLiteral("x"), QStringLiteral("text/html"), QStringLiteral(".html"), QStringLiteral("html"), QString()});
    struct Step {
        const char* name;
        std::function<void(StringTable&)> change;
    } steps[] = {
        {"first map", [](StringTable&) {}},
        {"the same map again", [](StringTable&) {}},
        {"gif no longer downloaded", [](StringTable& m) { m.Cell(5, 7) = QStringLiteral("0"); }},
        {"pdf downloaded", [](StringTable& m) { m.Cell(m.LastRow(), 7) = QStringLiteral("1"); }},
        {"png as another type", [](StringTable& m) { m.Cell(6, 2) = QStringLiteral("text/html"); }},
        {"a row less", [](StringTable& m) { m.RemoveRow(1); }},
        {"a row more", [](StringTable& m) { m.AppendRow({"x", "text/plain", ".pdf", "pdf", "", "", "1", "1", ""}); }},
        {"an equal map sharing nothing", [&deepCopy](StringTable& m) { m = deepCopy(m); }},
        {"no map", [](StringTable& m) { m = StringTable(9); }},
        {"too narrow for the flag", [&narrow](StringTable& m) { m = narrow; }},
        {"the first map again", [](StringTable& m) { m = TestMap(); }},
    };
    // A fault (the narrow map's) as a text, to be compared too.
    auto outcome = [](const std::function<QString()>& work) {
        try {
            return work();
        } catch (const std::exception&) {
            return QStringLiteral("(fault)");
        }
    };
    const QString folder = QStringLiteral("/a/");
    RelinkSettings s = Settings();
    for (const Step& step : steps) {
        step.change(map);
        s.map = map;
        RelinkSettings sheet = s;
        sheet.base.clear();
        ASSERT_EQ(outcome([&] { return RelinkPage(folder, page, s); }), outcome([&] { return ReferencePage(folder, page, s); })) << step.name;
        ASSERT_EQ(outcome([&] { return RelinkStyleSheet(folder, page, s); }),
                  outcome([&] { return ReferenceAddresses(folder, ReferenceWithoutOwnHost(page, sheet), sheet, false); }))
            << step.name << " as a style sheet";
    }
}

TEST(LinksRelink, WordSearchFindsWhatACaseInsensitiveSearchFinds)
{
    // Runs longer than the blocks the search passes over, and the signs
    // that fold to "s" and "k".
    const QStringList pieces = {"base href", "BASE HREF", "baſe href", "Base Href", "ba", "b", "B", " ", "href", "xxxxxxxxxxxxxxxxxxxxx",
                                "yyyyy", "ß", "\u212A", "é", "😀", "\n"};
    const QStringList words = {"BASE HREF", "SRC", "KEY"};
    QRandomGenerator random(20261217);
    for (int round = 0; round < 5000; ++round) {
        QString text;
        const int count = static_cast<int>(random.bounded(30));
        for (int i = 0; i < count; ++i)
            text += pieces.at(random.bounded(pieces.size())) + (random.bounded(3) == 0 ? QStringLiteral("src kEy") : QString());
        const qsizetype from = random.bounded(static_cast<int>(text.size()) + 2);
        for (const QString& word : words)
            ASSERT_EQ(links::IndexOfWord(text, word, from), text.indexOf(word, from, Qt::CaseInsensitive)) << text.toStdString() << " " << from;
    }
}
