// Where an address of a site is saved, and what a link to it becomes: the
// contract that saving, the header phase's look at the local file and
// re-linking share, in tables written out by hand (the hashes of queries
// are the first 12 hexadecimal digits of SHA-1, taken from Python's hashlib).

#include "relink_fixture.h"

#include "built_in_map.h"
#include "pagework/LinkRelinker.h"
#include "pagework/LocalPath.h"

#include <gtest/gtest.h>

using namespace links;

using crawlertest::BuiltInMap;

namespace {

QString Local(const char* address, const char* type, bool folderTree = true)
{
    return LocalPath(SiteAddress::FromText(QString::fromUtf8(address)), QString::fromUtf8(type), BuiltInMap(),
                     folderTree);
}

} // namespace

TEST(LocalPath, AddressesAndTheirLocalPaths)
{
    struct Case {
        const char* address;
        const char* type;
        const char* local;
    };
    const Case cases[] = {
        // Folders, pages, the site's folder (host in lower case, port after "_").
        {"site/docs/", "text/html", "site/docs/index.html"},
        {"site", "text/html", "site/index.html"},
        {"https://site/docs/guide.html#part", "text/html", "site/docs/guide.html"},
        {"https://Site.Example:8443/a/p.html", "text/html", "site.example_8443/a/p.html"},
        {"site:abc/x.html", "text/html", "siteabc/x.html"}, // a port that is no number stays in the host
        {"site:0/x.html", "text/html", "site0/x.html"},
        {":8080/x.html", "text/html", "_8080/x.html"},
        {"[::1]:8443/x.html", "text/html", "[1]_8443/x.html"},
        {"si\tte:81/x.html", "text/html", "si_te_81/x.html"},
        // Letter case of the path counts.
        {"site/Guide.html", "text/html", "site/Guide.html"},
        {"site/guide.html", "text/html", "site/guide.html"},
        // Query variants: one file each, the type's extension last.
        {"site/shop/item.php", "text/html", "site/shop/item.php.htm"},
        {"site/shop/item.php?id=7", "text/html", "site/shop/item.php~c53d0f057f79.htm"},
        {"site/q.php?id=1", "text/html", "site/q.php~931a65dcd173.htm"},
        {"site/q.php?id=2", "text/html", "site/q.php~ffac5db04c81.htm"},
        {"site/?page=2", "text/html", "site/index~b941a131dcbf.html"},
        {"site/x.html?", "text/html", "site/x.html"},
        // Versioned assets keep their type's name.
        {"site/_static/pydoctheme.css?2022.1", "text/css", "site/_static/pydoctheme~9c77b91cbc27.css"},
        {"site/wp/style.css?ver=6.4", "text/css", "site/wp/style~c596d66e4064.css"},
        // A page named like a folder goes where that folder's page goes.
        {"site/about", "text/html", "site/about/index.html"},
        {"site/about/", "text/html", "site/about/index.html"},
        {"site/about?tab=2", "text/html", "site/about/index~bf24bad771ff.html"},
        {"site/img/logo", "image/png", "site/img/logo.png"},
        // A name without an extension gets the one the desktop prefers for
        // its type, not the type's first row in the map (".js", ".mpg").
        {"site/LICENSE", "text/plain", "site/LICENSE.txt"},
        {"site/clip", "video/mpeg", "site/clip.mpeg"},
        {"site/photo", "image/jpeg", "site/photo.jpg"},
        // The address as sent: an escaped "/" is part of the name.
        {"site/p/a%2fb.html", "text/html", "site/p/a%2fb.html"},
        {"site/p/a/b.html", "text/html", "site/p/a/b.html"},
        {"site/my%20files/a%20b.pdf", "application/pdf", "site/my files/a b.pdf"},
        {"site/caf%C3%A9.html", "text/html", "site/caf\u00e9.html"},
        {"site/caf%E9.html", "text/html", "site/caf\u00e9.html"},
        {"site/\U0001F600%20x.png", "image/png", "site/\U0001F600 x.png"},
        {"site/%zz.html", "text/html", "site/%zz.html"},
        {"site/a%2520b.html", "text/html", "site/a%20b.html"}, // decoded once
        // Levels made safe: "//", ":", "." and "..", control characters.
        {"site//a///b.html", "text/html", "site/a/b.html"},
        {"site/a:b/c:d.txt", "text/plain", "site/ab/cd.txt"},
        {"site/a/%2e%2e/%2e%2e/x.gif", "image/gif", "site/a/x.gif"},
        {"site/a/..", "text/html", ""},
        {"site/t%00t/x.html", "text/html", "site/t_t/x.html"},
        // Names of other types.
        {"site/_static/py.svg", "image/svg+xml", "site/_static/py.svg"},
        {"site/f/a.woff2", "font/woff2", "site/f/a.woff2"},
        {"site/x.json", "application/json", "site/x.json"},
        {"site/app.js", "text/javascript", "site/app.js"}, // the map gives that type ".mjs"
        {"site/s.css", "text/plain", "site/s.css"},        // a known extension stays
        {"site/notes.bin", "text/plain", "site/notes.bin"},
        {"site/a.jpe", "image/jpeg", "site/a.jpe"},
        {"site/page.asp", "text/html", "site/page.asp.htm"}, // a page opens as one from disk
        {"site/notes.txt", "", "site/notes.txt"},
        {"site/logo", "", "site/logo.mod"}, // the first row without a type
        {"site/x.unknown", "application/x-unknown", "site/x.unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Local(c.address, c.type).toStdString(), c.local) << c.address << " as " << c.type;
}

TEST(LocalPath, LongNamesAreShortenedAndKeptApart)
{
    const QString name = QString(250, QLatin1Char('n')) + QStringLiteral(".html");
    const QString local = LocalPath(SiteAddress::FromText(QStringLiteral("site/") + name), QStringLiteral("text/html"),
                                    BuiltInMap(), true);
    EXPECT_EQ(local, QStringLiteral("site/") + QString(168, QLatin1Char('n')) + QStringLiteral("~cf73b709dafa.html"));
}

TEST(LocalPath, WithoutTheFolderTreeEveryFileLiesInTheSiteFolder)
{
    struct Case {
        const char* address;
        const char* type;
        const char* local;
    };
    const Case cases[] = {
        {"site/docs/guide.html", "text/html", "site/guide.html"},
        {"site/docs/", "text/html", "site/index.html"},
        {"site/about", "text/html", "site/about.htm"},
        {"site/a/q.php?id=1", "text/html", "site/q.php~931a65dcd173.htm"},
        {"site:8443/img/logo", "image/png", "site_8443/logo.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Local(c.address, c.type, false).toStdString(), c.local) << c.address;
}

// The name re-linking expects for a file before it is fetched is the name
// saving gives it with the type a server sends.
TEST(LocalPath, ExpectedBeforeTheFetchIsWhatIsSaved)
{
    struct Case {
        const char* address;
        const char* servedAs;
        const char* local;
    };
    const Case cases[] = {
        {"site/page.html", "text/html", "site/page.html"},
        {"site/item.php?id=7", "text/html", "site/item.php~c53d0f057f79.htm"},
        {"site/item.php", "text/html", "site/item.php.htm"},
        {"site/", "text/html", "site/index.html"},
        {"site/about", "text/html", "site/about/index.html"},
        {"site/logo.png", "image/png", "site/logo.png"},
        {"site/a.jpeg", "image/jpeg", "site/a.jpeg"},
        {"site/readme.txt", "text/plain", "site/readme.txt"},
        {"site/s.css?ver=6.4", "text/css", "site/s~c596d66e4064.css"},
        {"site/app.js", "application/javascript", "site/app.js"},
        {"site/app.js", "text/javascript", "site/app.js"},
        {"site/m.mjs", "text/javascript", "site/m.mjs"},
        {"site/x.c", "application/octet-stream", "site/x.c"},
        {"site/d.pdf", "application/pdf", "site/d.pdf"},
        {"site/py.svg", "image/svg+xml", "site/py.svg"},
        {"site/f.woff2", "font/woff2", "site/f.woff2"},
        {"site/data.json", "application/json", "site/data.json"},
        {"site/tzinfo_examples.py", "application/octet-stream", "site/tzinfo_examples.py"},
        {"site/v.webm", "video/webm", "site/v.webm"},
        {"site/feed.xml", "text/xml", "site/feed.xml"},
    };
    const FileTypeRows rows(BuiltInMap(), false);
    for (const Case& c : cases) {
        const SiteAddress address = SiteAddress::FromText(QString::fromUtf8(c.address));
        EXPECT_EQ(ExpectedLocalPath(address, rows, true).toStdString(), c.local) << c.address << " expected";
        EXPECT_EQ(LocalPath(address, QString::fromUtf8(c.servedAs), rows, true).toStdString(), c.local)
            << c.address << " served";
    }
}

TEST(LocalPath, RelativeLinksBetweenSavedFiles)
{
    struct Case {
        const char* from;
        const char* to;
        const char* link;
    };
    const Case cases[] = {
        {"site/a/b/page.html", "site/a/b/c.html", "c.html"},
        {"site/a/b/page.html", "site/a/c/z.html", "../c/z.html"},
        {"site/a/b/page.html", "site/x.html", "../../x.html"},
        {"site/a/b/page.html", "site/a/b/page.html", "page.html"},
        {"site/index.html", "site/dir/index.html", "dir/index.html"},
        {"site/about/index.html", "site/team.html", "../team.html"},
        {"site/a/x.html", "site/a/x/index.html", "x/index.html"},
        {"site/p/x.html", "site/p/a%2fb.html", "a%252fb.html"},
        {"site/x.html", "site/my files/a b.pdf", "my%20files/a%20b.pdf"},
        {"site/x.html", "site/caf\u00e9.html", "caf%C3%A9.html"},
        {"site/x.html", "site/a#b?c.html", "a%23b%3Fc.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelativeLink(QString::fromUtf8(c.from), QString::fromUtf8(c.to)).toStdString(), c.link)
            << c.from << " -> " << c.to;
}

// A link on a page, as the saved copy of the page writes it: it opens the
// file saved for the address it names.
TEST(LocalPath, LinksOnAPageOpenTheSavedFiles)
{
    struct Case {
        const char* folder;
        const char* file;
        const char* link;
        const char* relinked;
    };
    const Case cases[] = {
        {"/docs/", "guide.html", "style.css?ver=6.4", "style~c596d66e4064.css"},
        {"/docs/", "guide.html", "/_static/pydoctheme.css?2022.1", "../_static/pydoctheme~9c77b91cbc27.css"},
        {"/docs/", "guide.html", "q.php?id=1", "q.php~931a65dcd173.htm"},
        {"/docs/", "guide.html", "q.php?id=2#top", "q.php~ffac5db04c81.htm#top"},
        {"/docs/", "guide.html", "list.php?a=1&b=2", "list.php~d53cf64e768f.htm"},
        {"/docs/", "guide.html", "Guide.html", "Guide.html"},
        {"/docs/", "guide.html", "/about", "../about/index.html"},
        {"/docs/", "guide.html", "/about/", "../about/index.html"},
        {"/docs/", "guide.html", "README", "README/index.html"},
        // (An escape's hex digits are written in capitals, RFC 3986's form.)
        {"/docs/", "guide.html", "a%2fb.html", "a%252Fb.html"},
        {"/docs/", "guide.html", "a/b.html", "a/b.html"},
        {"/docs/", "guide.html", "/", "../index.html"},
        {"/docs/", "guide.html", "https://site/docs/x.html#top", "x.html#top"},
        {"/docs/", "guide.html", "https://other.example/x.html", "https://other.example/x.html"},
        {"/docs/", "guide.html", "../_static/py.svg", "../_static/py.svg"},
        {"/docs/", "guide.html", "data.json", "data.json"},
        {"/docs/", "guide.html", "x.unknownext", "https://site/docs/x.unknownext"},
        {"/docs/", "guide.html", "#top", "#top"},
        // A page saved as a folder's page: its links go from that folder.
        {"/docs/", "about", "team.html", "../team.html"},
        {"/docs/", "about", "/img/a.png", "../../img/a.png"},
        {"/docs/", "about", "about#x", "index.html#x"},
        // A page saved under its query's name lies in its own folder.
        {"/", "q.php?id=1", "/docs/", "docs/index.html"},
        {"/", "q.php?id=1", "q.php?id=2", "q.php~ffac5db04c81.htm"},
    };
    relinktest::Options options;
    options.map = BuiltInMap();
    for (const Case& c : cases) {
        const relinktest::PageAt page{QStringLiteral("site"), 0, QString::fromUtf8(c.folder),
                                      QString::fromUtf8(c.file)};
        EXPECT_EQ(relinktest::RelinkedValue(page, QString::fromUtf8(c.link), options).toStdString(), c.relinked)
            << c.folder << c.file << ": " << c.link;
    }
}
