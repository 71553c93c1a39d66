// Re-linking for offline browsing, as the page work does it: the tables of
// values and the addresses they become, whole pages and style sheets, the
// base, the downloaded types; and on random addresses, that every re-linked
// link opens the file the saver writes for the address link finding fetches.

#include "relink_fixture.h"

#include "pagework/CharacterReferences.h"
#include "pagework/DownloadedTypes.h"
#include "pagework/LocalPath.h"
#include "pagework/PageCharset.h"
#include "pagework/PageLinks.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

using relinktest::Options;
using relinktest::PageAt;
using relinktest::RelinkedValue;
using relinktest::Saved;

namespace {

// The file-type map rows these cases meet.
StringTable TestMap()
{
    StringTable map(9);
    auto row = [&map](const char* mime, const char* ext, const char* shortExt, const char* download) {
        map.AppendRow({QStringLiteral("x"), QString::fromUtf8(mime), QString::fromUtf8(ext),
                       QString::fromUtf8(shortExt), QString(), QString(), QString::fromUtf8(download),
                       QStringLiteral("1"), QString()});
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

const PageAt kInAB{QStringLiteral("site"), 0, QStringLiteral("/a/b/"), QStringLiteral("page.html")};
const PageAt kOnPort{QStringLiteral("site"), 8443, QStringLiteral("/a/b/"), QStringLiteral("page.html")};

} // namespace

TEST(LinksRelink, ValuesAreWrittenBackAsTheTableSays)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/c.html", "c.html"},
        {"/a/b/sub/", "sub/index.html"},
        {"/a/c/z.html", "../c/z.html"},
        {"/a/", "../index.html"},
        {"/x.html", "../../x.html"},
        {"/", "../../index.html"},
        {"docs/", "docs/index.html"},
        {"img/p.gif", "img/p.gif"},
        {"../up.html", "../up.html"},
        {"#top", "#top"},
        {"mailto:x@y.z", "mailto:x@y.z"},
        {"other/x.html", "other/x.html"},
        {"/a/B/C.html", "../B/C.html"},
        {"/a/b/", "index.html"},
        // Addresses of other hosts stay as they are, folders too; one
        // without a scheme gains the page's, or it would not reach its
        // host from a saved page.
        {"http://other/dir/", "http://other/dir/"},
        {"//other/x.html", "https://other/x.html"},
    };
    for (const auto& [value, written] : cases)
        EXPECT_EQ(RelinkedValue(kInAB, QString::fromUtf8(value)).toStdString(), written) << value;
    const PageAt atRoot{QStringLiteral("site"), 0, QStringLiteral("/"), QStringLiteral("page.html")};
    EXPECT_EQ(RelinkedValue(atRoot, QStringLiteral("/dir/x.html")).toStdString(), "dir/x.html");
    EXPECT_EQ(RelinkedValue(atRoot, QStringLiteral("/dir/")).toStdString(), "dir/index.html");
    EXPECT_EQ(RelinkedValue(atRoot, QStringLiteral("/")).toStdString(), "index.html");
}

TEST(LinksRelink, EveryLocalAddressOpensTheFileTheSaverWrites)
{
    // A page saved as site_8443/a/b/page.html, the map's names and types.
    Options options;
    options.map = TestMap();
    const std::pair<const char*, const char*> cases[] = {
        // Queries: each address its own file, named with a hash of the
        // query; the fragment stays.
        {"/a/b/page.html?x=1#top", "page~7caf60569135.html#top"},
        {"../c/page.html?x=1", "../c/page~7caf60569135.html"},
        {"page.html?from=3#top", "page~c0d986327c36.html#top"},
        {"item.php?id=7", "item.php~c53d0f057f79.htm"},
        {"/shop/item.php", "../../shop/item.php.htm"},
        // The page under another query is another file.
        {"?page=2", "page~b941a131dcbf.html"},
        // Folders, and pages named without a dot, open their index.html.
        {"news", "news/index.html"},
        {"/a/b", "index.html"},
        {"/a/c", "../c/index.html"},
        {"./", "index.html"},
        // Absolute on the page's own site, or without a scheme.
        {"https://site:8443/a/x.html", "../x.html"},
        {"http://SITE:8443/a/b/x.html#s", "x.html#s"},
        {"//site:8443/img/p.png", "../../img/p.png"},
        {"https://site/a/x.html", "https://site/a/x.html"}, // another port: another site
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
        EXPECT_EQ(RelinkedValue(kOnPort, QString::fromUtf8(value), options).toStdString(), written) << value;

    // Without the site's folders every file lies in the site's folder.
    options.folderTree = false;
    EXPECT_EQ(RelinkedValue(kOnPort, QStringLiteral("/c/z.html#k"), options).toStdString(), "z.html#k");
    EXPECT_EQ(RelinkedValue(kOnPort, QStringLiteral("sub/"), options).toStdString(), "index.html");
}

// A base decides where relative addresses go, and is emptied in the saved
// page: every address is then written relative to the saved page itself,
// and one the base sent to another site is written whole.
TEST(LinksRelink, ABaseIsHonouredThenEmptied)
{
    Options options;
    options.map = TestMap();
    EXPECT_EQ(Saved(kOnPort,
                    "<base href=\"https://site:8443/docs/\"><a href=\"guide.html\">g</a><img src=\"/img/p.png\">",
                    options)
                  .toStdString(),
              "<base href=\"\"><a href=\"../../docs/guide.html\">g</a><img src=\"../../img/p.png\">");
    EXPECT_EQ(Saved(kOnPort, "<base href=\"https://other/docs/\"><a href=\"guide.html\">g</a>", options).toStdString(),
              "<base href=\"\"><a href=\"https://other/docs/guide.html\">g</a>");
}

TEST(LinksRelink, OnlyDownloadedTypesAreLinkedToTheCopy)
{
    // Extensions with and without a leading ".", a type that is not
    // downloaded, letters that fold (long s, Kelvin sign).
    Options options;
    auto row = [&options](const char* ext, const char* download) {
        options.map.AppendRow({QStringLiteral("x"), QStringLiteral("text/html"), QString::fromUtf8(ext),
                               QStringLiteral("htm"), QString(), QString(), QString::fromUtf8(download),
                               QStringLiteral("1"), QString()});
    };
    row(".HTM", "1");
    row("tar", "1");
    row(".pdf", "0");
    row(".svg", "1");
    row(".mk", "1");
    row(".js", "1");
    // The name must end with the extension: "x.json" is no ".js" file.
    const std::pair<const char*, bool> cases[] = {
        {"PAGE.htm", true},      {"a.b.htmx", false},   {"archive.tar", true}, {"tarball.zip", false},
        {"doc.pdf", false},      {"doc.pdf.htm", true}, {"readme.md", false},  {"x.\u017Fvg", true},
        {"build.m\u212A", true}, {"x.sv", false},       {"htm.", false},       {"no.dots.here.zip", false},
        {"x.json", false},       {"a.jsp", false},      {"app.js", true},      {"p.html5", false},
    };
    for (const auto& [written, downloaded] : cases) {
        const QString name = QString::fromUtf8(written);
        // The saver's own test agrees.
        EXPECT_EQ(links::IsDownloadedType(name, options.map), downloaded) << written;
        const QString relinked = RelinkedValue(kOnPort, name, options);
        EXPECT_EQ(!relinked.startsWith(QLatin1StringView("https://site:8443/a/b/")), downloaded)
            << written << " " << relinked.toStdString();
    }
}

TEST(LinksRelink, PagesAsSaved)
{
    struct Case {
        const char* folder;
        const char* page;
        const char* result;
    };
    const Case cases[] = {
        {"/a/b/", "<a href=\"http://site/a/b/c.html\">", "<a href=\"c.html\">"},
        {"/a/b/", "<a HREF='/x.html'><img Src=\"/a/p.gif\">", "<a HREF='../../x.html'><img Src=\"../p.gif\">"},
        {"/a/b/", "<base href=\"http://site/a/\"><a href=x.html>", "<base href=\"\"><a href=../x.html>"},
        {"/a/b/", "<img data-src=\"/x.gif\" srcset=\"/y.gif 2x\">",
         "<img data-src=\"/x.gif\" srcset=\"../../y.gif 2x\">"},
        {"/a/b/", "<img src=\"/q.php?a=1&amp;b=2\">", "<img src=\"../../q~d53cf64e768f.php\">"},
        {"/a/b/", "<img src=/a.gif width=5><a href=/x.html>", "<img src=../../a.gif width=5><a href=../../x.html>"},
        {"/a/b/", "<a href=\"/d/\">1</a><a href=\"/d/\">2</a>",
         "<a href=\"../../d/index.html\">1</a><a href=\"../../d/index.html\">2</a>"},
        {"/a/b/", "<a href=\"http://other/dir/\"> see http://other/x",
         "<a href=\"http://other/dir/\"> see http://other/x"},
        {"/a/b/", "<a href=\"http://site.example.org/x.html\">", "<a href=\"http://site.example.org/x.html\">"},
        {"/a/b/", "<a href=\"http://site\">home</a>", "<a href=\"../../index.html\">home</a>"},
        {"/a/b/", "<applet codebase=\"/cls/\">", "<applet codebase=\"/cls/\">"},
        {"/", "<a href=\"/\">home</a>", "<a href=\"index.html\">home</a>"},
        // Style text and style attributes: url() in any quoting, @import.
        {"/a/b/", "<p style=\"background:url(/img/x.png)\">", "<p style=\"background:url(../../img/x.png)\">"},
        {"/a/b/", "<p style=\"background: URL( '/img/x.png' )\">",
         "<p style=\"background: URL( '../../img/x.png' )\">"},
        {"/a/b/", "<style>@import \"/css/a.css\"; @import '/css/b.css'; @import url(\"/css/c.css\");</style>",
         "<style>@import \"../../css/a.css\"; @import '../../css/b.css'; @import url(\"../../css/c.css\");</style>"},
        {"/a/b/", "<style>.x { background: url(data:image/png;base64,AA==) }</style>",
         "<style>.x { background: url(data:image/png;base64,AA==) }</style>"},
        // Script text is left alone.
        {"/a/b/", "<a href=\"#\" onclick=\"go('/x.html')\">", "<a href=\"#\" onclick=\"go('/x.html')\">"},
        // A value is rewritten where it stands, not where its text stands
        // first.
        {"/a/", "<p>\"/x.html\"</p><a href=\"/x.html\">", "<p>\"/x.html\"</p><a href=\"../x.html\">"},
    };
    for (const Case& c : cases) {
        const PageAt page{QStringLiteral("site"), 0, QString::fromUtf8(c.folder), QStringLiteral("page.html")};
        EXPECT_EQ(Saved(page, c.page).toStdString(), c.result) << c.page;
    }
}

TEST(LinksRelink, StyleSheetsAreRelinkedInTheirOwnFolder)
{
    Options options;
    options.map = TestMap();
    options.styleSheet = true;
    const PageAt sheetAt{QStringLiteral("site"), 8443, QStringLiteral("/css/"), QStringLiteral("site.css")};
    const QByteArray sheet = "@import \"/css/base.css\";\r\n@import url('print.css') print;\r\n"
                             "body { background: url(https://site:8443/img/bg.png) }\r\n"
                             "li { list-style-image: url(\"../img/bullet.gif\") }\r\n"
                             "h2 { background: url( /img/h2.png ) } a[href=\"/x\"] { }\r\n"
                             "@font-face { src: url(//other.example/f.woff) }\r\n";
    EXPECT_EQ(Saved(sheetAt, sheet, options).toStdString(),
              "@import \"base.css\";\r\n@import url('print.css') print;\r\n"
              "body { background: url(../img/bg.png) }\r\n"
              "li { list-style-image: url(\"../img/bullet.gif\") }\r\n"
              "h2 { background: url( ../img/h2.png ) } a[href=\"/x\"] { }\r\n"
              "@font-face { src: url(https://other.example/f.woff) }\r\n");
    options.relink = false;
    EXPECT_EQ(Saved(sheetAt, sheet, options), sheet);
}

// A saved page keeps its line ends, whichever they are, with re-linking on
// and off.
TEST(LinksRelink, LineEndsAreKept)
{
    const QByteArray page = "a\r\nb\nc\rd<a href=\"/x.html\">\n";
    Options options;
    EXPECT_EQ(Saved(kInAB, page, options).toStdString(), "a\r\nb\nc\rd<a href=\"../../x.html\">\n");
    options.relink = false;
    EXPECT_EQ(Saved(kInAB, page, options), page);
}

// On random pages with one link each (relative, root-relative and absolute
// forms, escapes, queries, fragments, "." and ".." levels, letters that
// fold, white space), in random folders, with and without the folder tree:
// a link re-linked to a relative address opens, from the saved page, the
// very file the saver writes for the address link finding fetches; one
// written whole reaches that address on the site.
TEST(LinksRelink, EveryRelinkedLinkOpensTheFileOfTheFetchedAddress)
{
    const QStringList pieces
        = {"a",      "B",      "x.html", "p.php", "doc.pdf",    "img.PNG", "/",     "/",   "./",
           "../",    "?",      "q=1",    "&amp;", "#",          "top",     "%20",   "%2f", "%C3%A9",
           "\u00e9", "\u017F", " ",      ":",     "index.html", "dir/",    "README"};
    const QStringList folders = {"/", "/a/", "/a/b/", "/x y/"};
    const QStringList files = {"page.html", "", "q.php?id=1", "about"};
    const QStringList starts = {"", "/", "https://site/", "http://SITE/a/", "//site/", "https://other/"};
    QRandomGenerator random(20261218);
    int checked = 0;
    for (int round = 0; round < 3000; ++round) {
        QString value = starts.at(random.bounded(starts.size()));
        const int count = 1 + static_cast<int>(random.bounded(6));
        for (int i = 0; i < count; ++i)
            value += pieces.at(random.bounded(pieces.size()));
        Options options;
        options.map = TestMap();
        options.folderTree = random.bounded(2) == 0;
        const PageAt page{QStringLiteral("site"), 0, folders.at(random.bounded(folders.size())),
                          files.at(random.bounded(files.size()))};

        auto settings = std::make_shared<DumpSettings>();
        settings->Prefs_etx_map = options.map;
        settings->Prefs_RebuildHierarchy = options.folderTree ? 1 : 0;
        settings->Prefs_ExtractLinks = 1;
        settings->Prefs_DepthLevel = kNoDepthLimit;
        pagework::LinkContext context;
        context.page = {page.host, page.port, page.folder, page.file};
        context.startingHost = page.host;
        context.settings = settings;
        const QByteArray body = "<a href=\"" + value.toUtf8() + "\">x</a>";
        const pagework::LinkedText linked = pagework::LinkText(body, links::PageCharset(), context, {});
        const QString shown = QStringLiteral("[%1] on %2%3").arg(value, page.folder, page.file);
        if (linked.addresses.empty())
            continue;
        ASSERT_EQ(linked.addresses.size(), 1u) << shown.toStdString();
        const QByteArray open = "<a href=\"";
        ASSERT_TRUE(linked.saved.startsWith(open)) << shown.toStdString();
        // (A browser drops the white space around an address.)
        const QString written
            = html::DecodeReferences(
                  QString::fromUtf8(linked.saved.mid(open.size(), linked.saved.indexOf("\">x</a>") - open.size())))
                  .trimmed();
        const QString fetched = linked.addresses.front().full;
        const QString savedAs = links::ExpectedLocalPath(links::SiteAddress::FromText(fetched),
                                                         links::FileTypeRows(options.map, false), options.folderTree);
        const QUrl writtenUrl(written);
        if (!writtenUrl.isRelative()) {
            // Written whole: the fetched address, or another site's.
            EXPECT_EQ(
                QUrl(written).adjusted(QUrl::RemoveFragment | QUrl::RemoveScheme).toString(QUrl::FullyEncoded).mid(2),
                fetched)
                << shown.toStdString();
            continue;
        }
        const QString pageFile
            = links::LocalPath(links::SiteAddress::FromText(QStringLiteral("site") + page.folder + page.file),
                               QStringLiteral("text/html"), options.map, options.folderTree);
        const QUrl opened
            = QUrl(QStringLiteral("file:///copy/") + QString::fromUtf8(QUrl::toPercentEncoding(pageFile, "/")))
                  .resolved(writtenUrl);
        EXPECT_EQ(opened.path().toStdString(), ("/copy/" + savedAs).toStdString())
            << shown.toStdString() << " wrote " << written.toStdString();
        ++checked;
    }
    // Most rounds have a link that is fetched and re-linked.
    EXPECT_GT(checked, 1000);
}
