// The whole work on a received page: link finding looks for the page's base
// in its own pass, and the page is re-linked with the base found there. The
// saved page and the addresses are what the separate steps give (the
// re-linking on its own looks the base up again).

#include "pagework/LinkSaver.h"
#include "pagework/PageCleaner.h"
#include "pagework/PageWork.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

StringTable Map()
{
    StringTable map(9);
    for (const char* ext : {".html", ".gif", ".css"})
        map.AppendRow({QStringLiteral("x"), QStringLiteral("text/html"), QString::fromLatin1(ext), QStringLiteral("html"), QString(),
                       QString(), QStringLiteral("1"), QStringLiteral("1"), QString()});
    return map;
}

std::string Text(const std::vector<pagework::FoundAddress>& found)
{
    std::string out;
    for (const pagework::FoundAddress& a : found)
        out += (a.path + QLatin1Char('|') + a.url + QLatin1Char('|') + a.full + (a.follow ? QLatin1StringView("|follow\n") : QLatin1StringView("|stay\n")))
                   .toStdString();
    return out;
}

struct PageCase {
    const char* name;
    const char* page;
};

const PageCase kPages[] = {
    {"base at the top", "<html><head><base href=\"https://site/docs/index.html\"></head><a href=\"a.html\">a</a><img src=\"/p.gif\"></html>"},
    {"base after the links", "<a href=\"a.html\">a</a><img src=\"p.gif\"><BASE HREF='http://site/other/'><a href=\"b.html\">b</a>"},
    {"two bases, the first counts", "<base href=\"https://site/one/\"><base href=\"https://site/two/\"><a href=\"a.html\">a</a>"},
    {"escaped base", "<base href=\"https://site/%64ocs/x.html\"><a href=\"a.html\">a</a><a href=\"../up.html\">u</a>"},
    {"base without an address", "<base href=><base target=\"_top\"><a href=\"a.html\">a</a>"},
    {"no base", "<body background=\"bg.gif\"><b>bold</b><br><a href=\"/a.html\">a</a><a href=\"https://site/x/y.html\">y</a></body>"},
    {"base on another host", "<base href=\"https://other.example/dir/\"><a href=\"a.html\">a</a><img src=\"p.gif\">"},
};

} // namespace

TEST(PageWork, APageIsReLinkedWithTheBaseItsLinkFindingFound)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto settings = std::make_shared<DumpSettings>();
    settings->Prefs_etx_map = Map();
    settings->Prefs_Download_Path = folder.path();
    settings->Prefs_FileHandling = 0;
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.name);
        pagework::PageInput input;
        input.kind = pagework::PageInput::Kind::Page;
        input.body = QByteArray(c.page);
        input.contentType = QStringLiteral("text/html");
        input.contentTypeValue = QStringLiteral("text/html; charset=utf-8");
        input.context.page = {QStringLiteral("site"), 0, QStringLiteral("/docs/"), QStringLiteral("page.html")};
        input.context.startingHost = QStringLiteral("site");
        input.context.settings = settings;

        const pagework::PageResult result = pagework::ProcessPage(input, nullptr);
        ASSERT_TRUE(result.saved) << result.saveError.toStdString();
        QFile saved(result.savedFile);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << result.savedFile.toStdString();

        const QString cleaned = links::CleanPageText(QString::fromUtf8(c.page), QStringLiteral("\r\n"));
        EXPECT_EQ(saved.readAll().toStdString(), pagework::RelinkText(cleaned, input.context, false, nullptr).toUtf8().toStdString());
        EXPECT_EQ(Text(result.addresses), Text(pagework::FindAddresses(cleaned, input.context, false)));
    }
}

// A style sheet is searched without a base (the page work's way), the
// same sheet through FindAddresses with the base its text may name.
TEST(PageWork, AStyleSheetIsSearchedWithoutABase)
{
    auto settings = std::make_shared<DumpSettings>();
    settings->Prefs_etx_map = Map();
    settings->Prefs_SaveFile = false;
    pagework::PageInput input;
    input.kind = pagework::PageInput::Kind::StyleSheet;
    input.body = QByteArray("/* <base href=\"https://site/b/\"> */ body { background: url(p.gif) }");
    input.context.page = {QStringLiteral("site"), 0, QStringLiteral("/css/"), QStringLiteral("s.css")};
    input.context.startingHost = QStringLiteral("site");
    input.context.settings = settings;

    const pagework::PageResult result = pagework::ProcessPage(input, nullptr);
    ASSERT_EQ(result.addresses.size(), 1u);
    EXPECT_EQ(result.addresses[0].url.toStdString(), "https://site/css/p.gif");
    const std::vector<pagework::FoundAddress> found = pagework::FindAddresses(QString::fromUtf8(input.body), input.context, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].url.toStdString(), "https://site/b/p.gif");
}
