// A page's encoding: its byte-order mark, else the header's charset, else
// its own declaration, else UTF-8 when its bytes are UTF-8, else Latin-1;
// and its bytes read in it.

#include "pagework/PageCharset.h"

#include <QByteArrayList>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

using Kind = links::PageCharset::Kind;

struct Case {
    const char* name;
    // Made from a plain literal, the array ends at the first NUL, so the UTF-16 rows pass their
    // length: byte-order mark of 2 plus three characters of 2 is 8. Without it the little-endian
    // body would stop after "\xFF\xFE<".
    QByteArray body;
    const char* contentType;
    bool html;
    Kind kind;
    // Compared exactly, letter case included: the header row expects "euc-jp" as the header spells
    // it, while the meta row's shift_jis is expected back as "Shift_JIS".
    const char* charset;
};

} // namespace

TEST(PageCharset, TheEncodingAPageIsReadIn)
{
    // Several rows set two sources against each other, so they pin the order of precedence and not
    // just the recognition of each source. In the row declared UTF-8 but not, \xE9 opens a
    // three-byte sequence and "<" follows, so the bytes overrule the declaration.
    const Case cases[] = {
        {"nothing declared, UTF-8", "<p>caf\xC3\xA9</p>", "text/html", true, Kind::Utf8, "UTF-8"},
        {"nothing declared, not UTF-8", "<p>caf\xE9</p>", "text/html", true, Kind::Latin1, "ISO-8859-1"},
        {"the header", "<p>caf\xE9</p>", "text/html; charset=\"windows-1252\"", true, Kind::Other, "windows-1252"},
        {"the header's Latin-1", "<p>caf\xE9</p>", "text/html;charset=ISO-8859-1", true, Kind::Latin1, "ISO-8859-1"},
        {"the header before the page", "<meta charset=\"shift_jis\">", "text/html; charset=euc-jp", true, Kind::Other,
         "euc-jp"},
        {"meta charset", "<html><head><meta charset=\"shift_jis\"></head>", "text/html", true, Kind::Other,
         "Shift_JIS"},
        {"meta http-equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-KR\">", "text/html",
         true, Kind::Other, "EUC-KR"},
        {"a page declaring UTF-16 in ASCII is UTF-8", "<meta charset=\"utf-16\"><p>\xC3\xA9</p>", "", true, Kind::Utf8,
         "UTF-8"},
        {"declared UTF-8 but not: one character a byte", "<meta charset=utf-8><p>\xE9</p>", "", true, Kind::Latin1,
         "ISO-8859-1"},
        {"an unknown name counts as none", "<p>x</p>", "text/html; charset=no-such-thing", true, Kind::Utf8, "UTF-8"},
        {"a UTF-8 byte-order mark over the header", "\xEF\xBB\xBF<p>\xC3\xA9</p>", "text/html; charset=iso-8859-1",
         true, Kind::Utf8, "UTF-8"},
        {"UTF-16 little-endian", QByteArray("\xFF\xFE<\0p\0>\0", 8), "", true, Kind::Utf16LE, "UTF-16LE"},
        {"UTF-16 big-endian", QByteArray("\xFE\xFF\0<\0p\0>", 8), "", true, Kind::Utf16BE, "UTF-16BE"},
        {"a style sheet's @charset", "@charset \"windows-1251\";\nbody{}", "text/css", false, Kind::Other,
         "windows-1251"},
        {"a page's meta means nothing in a style sheet", "/* <meta charset=shift_jis> */", "text/css", false,
         Kind::Utf8, "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const links::PageCharset charset
            = links::PageCharset::Detect(c.body, QString::fromLatin1(c.contentType), c.html);
        EXPECT_EQ(charset.kind(), c.kind);
        EXPECT_EQ(charset.name().toStdString(), c.charset);
    }
}

TEST(PageCharset, BytesReadInTheirEncoding)
{
    // toStdString() writes UTF-8, so the one byte E9, read as U+00E9, comes out as the two bytes
    // C3 A9.
    EXPECT_EQ(links::PageCharset(Kind::Latin1).Decode("caf\xE9").toStdString(), "caf\xC3\xA9");
    EXPECT_EQ(links::PageCharset(Kind::Utf8).Decode("caf\xC3\xA9").toStdString(), "caf\xC3\xA9");
    // Byte 80 tells windows-1252 from Latin-1: here it is the euro sign U+20AC, there a control
    // character.
    EXPECT_EQ(links::PageCharset(Kind::Other, "windows-1252").Decode("\x80").toStdString(), "\xE2\x82\xAC");
    // Two bytes make one character, and the last one, 7B, is "{" in ASCII: it must be taken as a
    // trail byte.
    EXPECT_EQ(links::PageCharset(Kind::Other, "shift_jis").Decode("\x93\xfa\x96\x7b").toStdString(),
              "\xE6\x97\xA5\xE6\x9C\xAC");
}

// On random bytes (valid and broken UTF-8 of every length, encoded
// surrogates, overlong forms, code points past the last, truncated
// sequences), with nothing declared: the verdict and the text of the UTF-8
// decoder, falling back to one character per byte on any error.
TEST(PageCharset, UndeclaredBytesAreUtf8OnlyWhenValid)
{
    // Neighbours can complete each other ("\xC3" then "\x80" is valid), so validity is judged on
    // the joined body. No joining of these pieces yields a byte-order mark or a declaration, which
    // would decide the encoding before the bytes do.
    const QByteArrayList pieces = {
        "a",
        "<p>",
        " ",
        "\n",
        QByteArray(1, '\0'),
        "\xC3\xA9",
        "\xE2\x82\xAC",
        "\xF0\x9F\x98\x80",
        "\xED\xA0\x80",
        "\xED\xBF\xBF",
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x80\x80",
        "\xF0\x80\x80\x80",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80\x80",
        "\xFF",
        "\x80",
        "\xBF",
        "\xC3",
        "\xE2\x82",
        "\xF0\x9F\x98",
        "\xEF\xBF\xBE",
        "\xEF\xBF\xBF",
        "\xF4\x8F\xBF\xBF",
        "\xDF\xBF",
        "\xEE\x80\x80",
    };
    // A fixed seed repeats the same bodies on every run, so a failure can be reproduced.
    QRandomGenerator random(20261217);
    int broken = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray body;
        const int count = static_cast<int>(random.bounded(12));
        for (int i = 0; i < count; ++i)
            body += pieces.at(random.bounded(pieces.size()));
        // Half the bodies become 0 to 39 ASCII bytes and at most 4 bytes of the old body. This
        // moves the sequences to varying offsets and can cut one at the very end: "a" and F0 9F 98
        // 80 leave F0 9F 98.
        if (random.bounded(2) == 0)
            body = QByteArray(static_cast<int>(random.bounded(40)), 'x') + body.left(4);
        // Stateless makes an incomplete sequence at the end an error instead of input kept for a
        // next call. A new decoder each round keeps an earlier error from carrying over.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(body);
        const bool valid = !decoder.hasError();
        broken += valid ? 0 : 1;
        const links::PageCharset charset = links::PageCharset::Detect(body, QString(), true);
        ASSERT_EQ(charset.kind() == Kind::Utf8, valid) << body.toHex().constData();
        ASSERT_EQ(charset.Decode(body), valid ? decoded : QString::fromLatin1(body)) << body.toHex().constData();
    }
    // Both outcomes must occur more than 2000 times in the 20000 rounds, or the comparison would
    // hardly test one of the branches.
    EXPECT_GT(broken, 2000);
    EXPECT_LT(broken, 18000);
}
