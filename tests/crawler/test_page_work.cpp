// The whole work on a received page: its base decides where its addresses
// go for fetching and for re-linking alike, the saved page is the received
// one with its values rewritten, the title comes from the cleaned-up head;
// a style sheet is searched and re-linked in its own folder.

#include "pagework/PageWork.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The expected texts below rest on this table. Each row fills the nine declared columns, and the
// rows differ in the extension alone, so .html, .gif and .css are the only extensions it lists.
StringTable Map()
{
    StringTable map(9);
    for (const char* ext : {".html", ".gif", ".css"})
        map.AppendRow({QStringLiteral("x"), QStringLiteral("text/html"), QString::fromLatin1(ext),
                       QStringLiteral("html"), QString(), QString(), QStringLiteral("1"), QStringLiteral("1"),
                       QString()});
    return map;
}

std::string Text(const std::vector<pagework::FoundAddress>& found)
{
    std::string out;
    for (const pagework::FoundAddress& a : found)
        out += (a.path + QLatin1Char('|') + a.url + QLatin1Char('|') + a.full
                + (a.follow ? QLatin1StringView("|follow\n") : QLatin1StringView("|stay\n")))
                   .toStdString();
    return out;
}

// The expected addresses are in Text()'s form and in the order they are reported, which is not
// page order: images and backgrounds come before links, even when the link is written first.
struct PageCase {
    const char* name;
    const char* page;
    const char* found;
    const char* saved; // nullptr: as received
};

// Each page is read as /docs/page.html on site. In the first case the base gives the folder
// /docs/, so a.html becomes /docs/a.html, while /p.gif lies one folder up and is saved as
// ../p.gif. The base that counted is saved with an empty href, because a browser would otherwise
// resolve the rewritten values against the old address instead of the saved file. A second base
// keeps its value, since browsers use only the first one with an href. On another host the image
// is followed but the link is not, and both are saved as full addresses.
const PageCase kPages[] = {
    {"base at the top",
     "<html><head><base href=\"https://site/docs/index.html\"></head><a href=\"a.html\">a</a><img src=\"/p.gif\"></html>",
     "/p.gif|https://site/p.gif|site/p.gif|follow\n/docs/a.html|https://site/docs/a.html|site/docs/a.html|follow\n",
     "<html><head><base href=\"\"></head><a href=\"a.html\">a</a><img src=\"../p.gif\"></html>"},
    {"base after the links",
     "<a href=\"a.html\">a</a><img src=\"p.gif\"><BASE HREF='http://site/other/'><a href=\"b.html\">b</a>",
     "/other/p.gif|https://site/other/p.gif|site/other/p.gif|follow\n/other/a.html|https://site/other/a.html|site/other/a.html|follow\n"
     "/other/b.html|https://site/other/b.html|site/other/b.html|follow\n",
     "<a href=\"../other/a.html\">a</a><img src=\"../other/p.gif\"><BASE HREF=''><a href=\"../other/b.html\">b</a>"},
    {"two bases, the first counts",
     "<base href=\"https://site/one/\"><base href=\"https://site/two/\"><a href=\"a.html\">a</a>",
     "/one/a.html|https://site/one/a.html|site/one/a.html|follow\n",
     "<base href=\"\"><base href=\"https://site/two/\"><a href=\"../one/a.html\">a</a>"},
    {"escaped base", "<base href=\"https://site/%64ocs/x.html\"><a href=\"a.html\">a</a><a href=\"../up.html\">u</a>",
     "/docs/a.html|https://site/docs/a.html|site/docs/a.html|follow\n/up.html|https://site/up.html|site/up.html|follow\n",
     "<base href=\"\"><a href=\"a.html\">a</a><a href=\"../up.html\">u</a>"},
    {"base without an address", "<base href=><base target=\"_top\"><a href=\"a.html\">a</a>",
     "/docs/a.html|https://site/docs/a.html|site/docs/a.html|follow\n", nullptr},
    {"no base",
     "<body background=\"bg.gif\"><b>bold</b><br><a href=\"/a.html\">a</a><a href=\"https://site/x/y.html\">y</a></body>",
     "/docs/bg.gif|https://site/docs/bg.gif|site/docs/bg.gif|follow\n/a.html|https://site/a.html|site/a.html|follow\n"
     "/x/y.html|https://site/x/y.html|site/x/y.html|follow\n",
     "<body background=\"bg.gif\"><b>bold</b><br><a href=\"../a.html\">a</a><a href=\"../x/y.html\">y</a></body>"},
    {"base on another host", "<base href=\"https://other.example/dir/\"><a href=\"a.html\">a</a><img src=\"p.gif\">",
     "other.example/dir/p.gif|https://other.example/dir/p.gif|other.example/dir/p.gif|follow\n"
     "other.example/dir/a.html|https://other.example/dir/a.html|other.example/dir/a.html|stay\n",
     "<base href=\"\"><a href=\"https://other.example/dir/a.html\">a</a><img src=\"https://other.example/dir/p.gif\">"},
};

// Describes a page at /docs/page.html on the starting host, which is why a relative address
// without a base lands in /docs/. The settings are shared between calls, and the body is copied up
// to its terminating zero, so these pages can't hold a zero byte.
pagework::PageInput PageInput(const std::shared_ptr<DumpSettings>& settings, const char* body)
{
    pagework::PageInput input;
    input.kind = pagework::PageInput::Kind::Page;
    input.body = QByteArray(body);
    input.contentType = QStringLiteral("text/html");
    input.contentTypeValue = QStringLiteral("text/html; charset=utf-8");
    input.context.page = {QStringLiteral("site"), 0, QStringLiteral("/docs/"), QStringLiteral("page.html")};
    input.context.startingHost = QStringLiteral("site");
    input.context.settings = settings;
    return input;
}

} // namespace

// All cases use the same host, folder and file name, so each saved file is read back inside the
// loop, before the next case can write over it. The temporary folder goes away when the test ends.
TEST(PageWork, APageIsFetchedFromAndReLinkedWithItsBase)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto settings = std::make_shared<DumpSettings>();
    settings->Prefs_etx_map = Map();
    settings->Prefs_Download_Path = folder.path();
    settings->Prefs_FileHandling = 0;
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.name);
        const pagework::PageResult result = pagework::ProcessPage(PageInput(settings, c.page), nullptr);
        // Without a saved file there is nothing to compare. A failed assertion leaves the whole
        // test, so the later cases don't run either.
        ASSERT_TRUE(result.saved) << result.saveError.toStdString();
        QFile saved(result.savedFile);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << result.savedFile.toStdString();
        // Opened without text mode, the file is compared byte for byte. A case with no saved text
        // of its own must come back exactly as received.
        EXPECT_EQ(saved.readAll().toStdString(), c.saved ? c.saved : c.page);
        EXPECT_EQ(Text(result.addresses), c.found);
    }
}

// The title is read from the cleaned-up head; the saved page keeps its own
// blanks.
TEST(PageWork, TheTitleComesFromTheCleanedHeadOnly)
{
    QTemporaryDir folder;
    auto settings = std::make_shared<DumpSettings>();
    settings->Prefs_etx_map = Map();
    settings->Prefs_Download_Path = folder.path();
    settings->Prefs_FileHandling = 0;
    // The run of four blanks must shrink to one in the title, giving "A Title", and the second
    // title, in the body, must not replace it. The page has no addresses to rewrite, so any
    // difference in the saved file would mean the clean-up had leaked into it.
    const char* page
        = "<html><head><title>A    Title</title></head>\r\n\r\n<body><title>Not this</title><pre>  x  </pre></body></html>";
    const pagework::PageResult result = pagework::ProcessPage(PageInput(settings, page), nullptr);
    EXPECT_EQ(result.title.toStdString(), "A Title");
    QFile saved(result.savedFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), page);
}

// A style sheet is searched without a base (a <base> written in it means
// nothing), in its own folder.
TEST(PageWork, AStyleSheetIsSearchedWithoutABase)
{
    auto settings = std::make_shared<DumpSettings>();
    settings->Prefs_etx_map = Map();
    // With saving off, the test needs no download folder and looks at the found addresses alone.
    settings->Prefs_SaveFile = false;
    pagework::PageInput input;
    input.kind = pagework::PageInput::Kind::StyleSheet;
    input.body = QByteArray("/* <base href=\"https://site/b/\"> */ body { background: url(p.gif) }");
    input.context.page = {QStringLiteral("site"), 0, QStringLiteral("/css/"), QStringLiteral("s.css")};
    input.context.startingHost = QStringLiteral("site");
    input.context.settings = settings;

    const pagework::PageResult result = pagework::ProcessPage(input, nullptr);
    // Checked before the first element is read. A count of one also shows that the base's address
    // was not reported as a find.
    ASSERT_EQ(result.addresses.size(), 1u);
    EXPECT_EQ(result.addresses[0].url.toStdString(), "https://site/css/p.gif");
}
