// Reading the knowledge-base replies of the maker's server: the article
// list and one article's page; the addresses asked for.

#include "support/KnowledgeBase.h"
#include "support/KnowledgeBaseDelegate.h"
#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// Feeds reply texts straight to the parsing functions, with no server and no window. A list reply
// is cut into lines and each line at its tabs, which gives an id, a title, a flag made from the
// language code, and a kind that later selects a picture. An article reply is treated as one
// record whose fifth field holds the page. Malformed replies are never reported as errors: they
// yield empty fields, odd rows or an empty page, and the cases fix which.
const QString kUS = QString::fromUtf8("\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8");
}

TEST(KnowledgeBaseList, LinesBecomeRowsInReplyOrder)
{
    // The fields of a line are id, one that is not used, language code, title and kind, while the
    // expected rows list id, title, flag and kind. So "12, x, 0, How to start, 1" drops the x and
    // turns code 0 into the US flag.
    const struct {
        const char* about;
        QByteArray body;
        QList<KnowledgeBaseRow> rows;
    } cases[] = {
        {"five fields", "12\tx\t0\tHow to start\t1", {{"12", "How to start", kUS, "1"}}},
        {"final LF gives an empty last row",
         "1\t\t1\tA\t2\n2\t\t4\tB\t0\n",
         {{"1", "A", LanguageFlag("1"), "2"}, {"2", "B", LanguageFlag("4"), "0"}, {"", "", "", ""}}},
        {"CR stays in the last field",
         "7\tx\t2\tTitle\t1\r\n",
         {{"7", "Title", LanguageFlag("2"), "1\r"}, {"", "", "", ""}}},
        {"CR after the title when the kind is missing",
         "7\tx\t3\tTitle\r\n8\tx\t3\tT2\t2",
         {{"7", "Title\r", LanguageFlag("3"), ""}, {"8", "T2", LanguageFlag("3"), "2"}}},
        {"missing fields read as empty", "5\n6\tonly", {{"5", "", "", ""}, {"6", "", "", ""}}},
        {"unknown codes give no flag",
         "1\t\t5\tA\t3\n2\t\t\tB\t\n3\t\t 0\tC\t0\n4\t\t00\tD\t1",
         {{"1", "A", "", "3"}, {"2", "B", "", ""}, {"3", "C", "", "0"}, {"4", "D", "", "1"}}},
        {"an error page: each line a row, the line as id",
         "<html>\n<body>Error</body>",
         {{"<html>", "", "", ""}, {"<body>Error</body>", "", "", ""}}},
        {"UTF-8 titles",
         "9\t\t2\tCaf\xC3\xA9 cr\xC3\xA8me\t0",
         {{"9", QString::fromUtf8("Caf\xC3\xA9 cr\xC3\xA8me"), LanguageFlag("2"), "0"}}},
        {"an empty reply", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.about);
        // Each LF starts another row, even when nothing follows it: two lines that both end in LF
        // give three rows. Only a wholly empty reply gives none.
        const QList<KnowledgeBaseRow> rows = ParseKnowledgeBaseList(c.body);
        // An assertion, because the loop below indexes both lists with the same number.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].id, c.rows[i].id) << i;
            EXPECT_EQ(rows[i].title, c.rows[i].title) << i;
            EXPECT_EQ(rows[i].flag, c.rows[i].flag) << i;
            EXPECT_EQ(rows[i].kind, c.rows[i].kind) << i;
        }
    }
}

TEST(KnowledgeBaseList, FlagsAndKindPictures)
{
    // A flag is two regional indicator characters, one for each letter of the country. Codes are
    // compared as whole texts, not as numbers, so "00" and "0 " have no flag although "0" has one.
    const struct {
        const char* code;
        const char* utf8;
    } flags[] = {
        {"0", "\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8"}, // U S
        {"1", "\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8"}, // E S
        {"2", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"}, // F R
        {"3", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"}, // D E
        {"4", "\xF0\x9F\x87\xAE\xF0\x9F\x87\xB9"}, // I T
        {"5", ""},
        {"", ""},
        {"0 ", ""},
        {"00", ""},
    };
    for (const auto& f : flags) {
        EXPECT_EQ(LanguageFlag(QString::fromLatin1(f.code)), QString::fromUtf8(f.utf8)) << f.code;
        // Each regional indicator takes four bytes in UTF-8, so a flag has 8 and a missing flag 0.
        EXPECT_EQ(LanguageFlag(QString::fromLatin1(f.code)).toUtf8().size(), qsizetype(std::strlen(f.utf8)));
    }
    EXPECT_EQ(KindPictureName("1"), QStringLiteral("Icon_Screenshot"));
    EXPECT_EQ(KindPictureName("2"), QStringLiteral("Icon_YouTube"));
    // The match is exact. The kind "1\r", which the list parser returns for a line ending in CR
    // LF, therefore has no picture.
    for (const char* plain : {"0", "3", "", "1\r", " 1"})
        EXPECT_TRUE(KindPictureName(QString::fromLatin1(plain)).isEmpty()) << plain;
}

TEST(KnowledgeBaseArticle, FifthFieldIsTheBase64OfTheUtf8Page)
{
    // Has characters of two and three bytes, so a page decoded as anything but UTF-8 would differ.
    const QByteArray page = QByteArray("<h1>R\xC3\xA9sum\xC3\xA9</h1><p>\xE2\x98\x85</p>");
    const QByteArray base64 = page.toBase64();
    EXPECT_EQ(DecodeArticle("1\t2\t3\t4\t" + base64), QString::fromUtf8(page));
    // The field ends at the next tab; what follows it is not decoded.
    EXPECT_EQ(DecodeArticle("1\t2\t3\t4\t" + base64 + "\tmore\n"), QString::fromUtf8(page));
    // Line breaks inside the Base64 text are skipped; line ends separate nothing.
    EXPECT_EQ(DecodeArticle("1\n\t2\t3\t4\t" + base64.left(8) + "\r\n" + base64.mid(8)), QString::fromUtf8(page));
    // With only four fields there is no page, even though the last one holds valid Base64.
    EXPECT_TRUE(DecodeArticle("1\t2\t3\t" + base64).isEmpty());
    EXPECT_TRUE(DecodeArticle("").isEmpty());
    // An error page has no tabs and thus no fifth field, so its HTML is not taken for an article.
    EXPECT_TRUE(DecodeArticle("<html>Server error</html>").isEmpty());
}

TEST(KnowledgeBaseAddresses, ProductAndPercentEncodedArticleId)
{
    // The address functions read this variable at each call and only build text; nothing is sent.
    qputenv("QUARROW_MAKER_SERVER", "https://maker.test");
    EXPECT_EQ(KnowledgeBaseListAddress(), QStringLiteral("https://maker.test/store/get_knowledge_base.php?sku=5"));
    EXPECT_EQ(KnowledgeBaseArticleAddress(QStringLiteral("12")),
              QStringLiteral("https://maker.test/store/get_knowledge_base.php?id=12"));
    EXPECT_EQ(KnowledgeBaseArticleAddress(QString()),
              QStringLiteral("https://maker.test/store/get_knowledge_base.php?id="));
    // An id stays one query value: &, =, # and / are encoded too, so it cannot add a second
    // parameter or start a fragment. The accented letter becomes its two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(KnowledgeBaseArticleAddress(QStringLiteral("1&sku=9 #x/\u00e9")),
              QStringLiteral("https://maker.test/store/get_knowledge_base.php?id=1%26sku%3D9%20%23x%2F%C3%A9"));
    // These tests have no fixture to tidy up, so the variable is set by hand to the value the
    // support fixture also leaves behind.
    qputenv("QUARROW_MAKER_SERVER", "https://127.0.0.1:9");
}

TEST(KnowledgeBaseRows, FlagLettersAndKindPicturePlace)
{
    // Where no font draws flags, the letters they stand for are shown.
    EXPECT_EQ(KnowledgeBaseDelegate::FlagLetters(LanguageFlag(QStringLiteral("0"))), QStringLiteral("US"));
    // The indicators follow the alphabet from U+1F1E6 for A, so U+1F1E9 and U+1F1EA read as D and
    // E.
    EXPECT_EQ(KnowledgeBaseDelegate::FlagLetters(LanguageFlag(QStringLiteral("3"))), QStringLiteral("DE"));
    // Text that holds no indicators comes back unchanged.
    EXPECT_EQ(KnowledgeBaseDelegate::FlagLetters(QStringLiteral("x\u00e9")), QStringLiteral("x\u00e9"));
    // The kind picture: at the cell's left edge, centred in the row's height.
    EXPECT_EQ(KnowledgeBaseDelegate::KindPicturePosition(QRect(560, 40, 30, 20), QSizeF(16, 16)), QPointF(560, 42));
    // (20 - 15) / 2 gives 2.5: the half pixel is kept, not rounded.
    EXPECT_EQ(KnowledgeBaseDelegate::KindPicturePosition(QRect(0, 0, 30, 20), QSizeF(16, 15)), QPointF(0, 2.5));
}
