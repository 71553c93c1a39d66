// Taking a worker's address apart, and the per-address rules of link
// finding: the tables of cases of these steps.

#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace links;

// No address is turned away: even the empty one gives a protocol and a folder, and the folders in
// the table all begin and end with a slash. The address is added to the messages because the cases
// share their lines.
TEST(LinksAddress, ResolveSplitsAddressesAsTheTableSays)
{
    struct Case {
        const char* address;
        const char* protocol;
        const char* host;
        // 0 when the address names no port or no number can be read after the colon.
        qint64 port;
        const char* folder;
        const char* file;
        // Host, folder and file joined without the scheme. A port that was cut from the host is
        // missing here too: shop on port 8443 with /a/ gives shop/a/.
        const char* session;
    };
    // The host ends at the first slash and the folder at the last one, even inside a query or
    // fragment: /find?q=a/b#top splits into /find?q=a/ and b#top. Only http and https are taken
    // off as schemes, so an ftp address has "ftp:" as its host. A port is read from its leading
    // digits, so 8080x gives 8080. The text abc gives 0 and stays in the host; -5 is returned as
    // the port but stays in the host too.
    const Case cases[] = {
        {"http://site/dir/sub/page.html?x=1", "http://", "site", 0, "/dir/sub/", "page.html?x=1",
         "site/dir/sub/page.html?x=1"},
        {"https://shop:8443/a/", "https://", "shop", 8443, "/a/", "", "shop/a/"},
        {"http://site:8080", "http://", "site", 8080, "/", "", "site/"},
        {"site", "http://", "site", 0, "/", "", "site/"},
        {"http://site/", "http://", "site", 0, "/", "", "site/"},
        {"HTTP://site/find?q=a/b#top", "http://", "site", 0, "/find?q=a/", "b#top", "site/find?q=a/b#top"},
        {"http://site/go?u=http://other/x", "http://", "site", 0, "/go?u=http://other/", "x",
         "site/go?u=http://other/x"},
        {"site:abc/x", "http://", "site:abc", 0, "/", "x", "site:abc/x"},
        {"", "http://", "", 0, "/", "", "/"},
        {"ftp://site/x", "http://", "ftp:", 0, "//site/", "x", "ftp://site/x"},
        {"http://site:8080x/a", "http://", "site", 8080, "/", "a", "site/a"},
        {"http://site:-5/a", "http://", "site:-5", -5, "/", "a", "site:-5/a"},
    };
    for (const Case& c : cases) {
        const AddressParts p = ResolveAddress(QString::fromUtf8(c.address));
        EXPECT_EQ(p.protocol, QString::fromUtf8(c.protocol)) << c.address;
        EXPECT_EQ(p.host, QString::fromUtf8(c.host)) << c.address;
        EXPECT_EQ(p.port, c.port) << c.address;
        EXPECT_EQ(p.folder, QString::fromUtf8(c.folder)) << c.address;
        EXPECT_EQ(p.file, QString::fromUtf8(c.file)) << c.address;
        EXPECT_EQ(p.session, QString::fromUtf8(c.session)) << c.address;
    }
}

namespace {
// Makes a type map from extension, download flag and page flag, in that order. They go to indexes
// 2, 6 and 7 of the nine cells, and the others stay empty.
StringTable Map(std::initializer_list<std::array<const char*, 3>> rows)
{
    StringTable map(9);
    for (const auto& r : rows)
        map.AppendRow({QString(), QString(), QString::fromUtf8(r[0]), QString(), QString(), QString(),
                       QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), QString()});
    return map;
}
} // namespace

TEST(LinksRules, TypeTestReadsTheMap)
{
    // The first .gif row has both flags off and the second allows the download, so a lookup that
    // stopped at the first matching row would refuse a.gif.
    const StringTable map
        = Map({{".gif", "0", "0"}, {".gif", "1", "0"}, {".html", "0", "1"}, {".php", "0", "1"}, {".pdf", "1", "0"}});
    struct Case {
        const char* address;
        SeekKind kind;
        bool accepted;
        // Set for a link accepted by the download flag alone, as .pdf is. It is false for a
        // resource and for a refused address as well, so false does not mean that the address is a
        // page.
        bool notPage;
    };
    // Queries and parameters are cut off before the extension is read, so p.php?img=a.gif is
    // judged by .php. An address without an extension, such as news/, is accepted as a link but
    // refused as a resource.
    const Case cases[] = {
        {"a.gif", SeekKind::Resources, true, false},      // the second .gif row qualifies
        {"page.html", SeekKind::Resources, false, false}, // page flag alone is not enough for resources
        {"page.html", SeekKind::Links, true, false},
        {"doc.pdf", SeekKind::Links, true, true}, // a file, not a page
        {"p.php?img=a.gif", SeekKind::Links, true, false},
        {"a.gif;v=1", SeekKind::Resources, true, false},
        {"news/", SeekKind::Links, true, false},
        {"news/", SeekKind::Resources, false, false},
        {"http://other.example", SeekKind::Resources, false, false},
        {"A.GIF", SeekKind::Resources, true, false},
        {"x/a.b.GIF;q?r", SeekKind::Resources, true, false}, // the last extension of the last level
        {"img.d/pic", SeekKind::Resources, false, false},    // a dot in a folder only
    };
    for (const Case& c : cases) {
        // Starts as false in each round, so a value left by the case before cannot pass for an
        // answer.
        bool notPage = false;
        EXPECT_EQ(TypeTest(QString::fromUtf8(c.address), map, c.kind, &notPage), c.accepted) << c.address;
        EXPECT_EQ(notPage, c.notPage) << c.address;
    }
    // With an empty map no resource is accepted, while a link without an extension needs no row.
    // Both calls pass nullptr, so a caller that does not need the last answer can leave it out.
    EXPECT_FALSE(TypeTest(QStringLiteral("a.gif"), StringTable(9), SeekKind::Resources, nullptr));
    EXPECT_TRUE(TypeTest(QStringLiteral("dir/"), StringTable(9), SeekKind::Links, nullptr));
}

TEST(LinksRules, SchemeTestAndSkipRules)
{
    // A scheme counts wherever it stands and in any case, so a target named inside a query is
    // enough for refusal. Only mailto:, file: and ftp: are looked for, which is why the
    // javascript: address below passes this test.
    EXPECT_TRUE(SchemeRefused(QStringLiteral("MAILTO:x@y.z")));
    EXPECT_TRUE(SchemeRefused(QStringLiteral("go.php?u=ftp://x")));
    EXPECT_TRUE(SchemeRefused(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(SchemeRefused(QStringLiteral("javascript:go()/")));
    // Found behind any ":" of the address, not only the first; "//" must follow file: and ftp:.
    EXPECT_TRUE(SchemeRefused(QStringLiteral("a:b?x=FiLe://c")));
    EXPECT_TRUE(SchemeRefused(QStringLiteral("x:mailto:")));
    // Three near misses: ftp: with one slash, file: before a blank, and xftp: at the very end,
    // where no room is left for the two slashes.
    EXPECT_FALSE(SchemeRefused(QStringLiteral("ftp:/x file: xftp:")));
    EXPECT_FALSE(SchemeRefused(QStringLiteral("ftp:")));
    EXPECT_FALSE(SchemeRefused(QStringLiteral("HTTPS://site/a:b")));
    EXPECT_TRUE(SchemeRefused(QStringLiteral("https://site/go?to=fIlE://x")));

    struct Case {
        const char* code;
        const char* text;
        const char* enabled;
        const char* address;
        bool rejected;
    };
    // Addresses are given without a scheme, so a rule that begins with one does not match. Codes 3
    // and 5 work the other way round from the rest and reject what does not match: /docs/ under
    // code 3 refuses site/img/a.gif and lets site/docs/a.html pass. The .PDF and logout rows show
    // that case is ignored. The unknown code 9 rejects nothing, nor does a rule whose third cell
    // is 0.
    const Case cases[] = {
        {"0", "http://site", "1", "site/x.html", false},
        {"0", "site/private", "1", "site/private/x.html", true},
        {"0", "site/private", "0", "site/private/x.html", false},
        {"1", ".PDF", "1", "site/a.pdf", true},
        {"2", "logout", "1", "site/LogOut.php", true},
        {"3", "/docs/", "1", "site/img/a.gif", true},
        {"3", "/docs/", "1", "site/docs/a.html", false},
        {"4", "site/a.html", "1", "site/a.html", true},
        {"5", "site/a.html", "1", "site/b.html", true},
        {"5", "site/a.html", "1", "site/a.html", false},
        {"9", "site", "1", "site/a.html", false},
    };
    for (const Case& c : cases) {
        // A new table with a single rule for each case, so the answer can come from no other rule.
        StringTable rules(3);
        rules.AppendRow({QString::fromUtf8(c.code), QString::fromUtf8(c.text), QString::fromUtf8(c.enabled)});
        EXPECT_EQ(SkipRejects(QString::fromUtf8(c.address), rules), c.rejected)
            << c.code << " " << c.text << " " << c.address;
    }
}

// The shown address has https whatever was given: http is replaced in any case of letters, and a
// bare host gets the scheme put in front. A port stays as it was, 8080 included.
TEST(LinksAddress, AnAddressIsShownAsItIsFetched)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://site/a.html", "https://site/a.html"},
        {"HTTP://site:8080/", "https://site:8080/"},
        {"https://site/", "https://site/"},
        {"site.example/x", "https://site.example/x"},
    };
    for (const auto& [address, fetched] : cases)
        EXPECT_EQ(links::AsFetched(QString::fromUtf8(address)).toStdString(), fetched) << address;
}

// The scheme test answers as Qt's case-ignoring search for the three
// schemes on random texts made of their pieces, other schemes and letters
// that case folding brings near them.
TEST(LinksRules, SchemeTestAsQtSearchesOnRandomTexts)
{
    // Joined at random, the pieces make whole schemes, such as file, a colon and two slashes, and
    // near misses with one slash. U+017F folds to s and U+212A to k, letters that none of the
    // three schemes has, so neither may lead to a match.
    const QStringList pieces
        = {"file",  "FiLe", "ftp", "FTP", "mailto", "MailTo", "ail", "to", ":",      "//",     "/",
           "https", "http", "e",   "E",   "p",      "o",      "O",   "x",  "\u017F", "\u212A", "\u00E9"};
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(1217);
    int refused = 0;
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // From 0 to 11 pieces, so the empty text is met as well.
        const int count = static_cast<int>(random.bounded(12));
        for (int i = 0; i < count; ++i)
            text += pieces.at(random.bounded(pieces.size()));
        // The expected answer comes from Qt's own search and must stay independent of
        // SchemeRefused(), or the comparison would prove nothing.
        const bool expected = text.contains(QLatin1StringView("file://"), Qt::CaseInsensitive)
                              || text.contains(QLatin1StringView("ftp://"), Qt::CaseInsensitive)
                              || text.contains(QLatin1StringView("mailto:"), Qt::CaseInsensitive);
        // Ends the test at the first text on which the two differ and prints it, instead of
        // repeating one fault thousands of times.
        ASSERT_EQ(SchemeRefused(text), expected) << text.toStdString();
        refused += expected ? 1 : 0;
    }
    // Both answers are met many times.
    EXPECT_GT(refused, 200);
    // Of 20000 texts more than 1000 are thus let through. If the pieces are changed, the two
    // bounds tell when the mix no longer gives both answers often enough.
    EXPECT_LT(refused, 19000);
}
