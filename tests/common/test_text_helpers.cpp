/*
 * Checks the small text helpers: version strings, dates as numbers, page titles, trimming, file
 * extensions, letter rotation, field splitting, case folding and placeholder filling. Most tests
 * run a table of inputs and expected results, and the cases do not depend on one another. Tables
 * with non-ASCII text are read as UTF-8, so this source must stay in that encoding. Several rows
 * fix behaviour at the edges, such as empty input, a missing marker or an unknown release stage,
 * and callers may depend on it.
 */
#include "common/TextHelpers.h"

#include "platform/Faults.h"
#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

using platform::ApplicationVersion;

TEST(GetVersionString, JoinsTheVersionFields)
{
    // The third number is left out when it is 0 or less, and so is the number in parentheses.
    // Development, alpha and beta add d, a or b; Final and an unknown stage such as 7 add nothing.
    // The language follows a hyphen when there is one. So 1, 0, 2, Alpha, -1 with "JP" gives
    // 1.0.2a-JP.
    const struct {
        ApplicationVersion version;
        const char* language;
        const char* expected;
    } cases[] = {
        {{3, 4, 6, ApplicationVersion::Final, 14}, "US", "3.4.6-US (14)"},
        {{3, 4, 0, ApplicationVersion::Beta, 0}, "", "3.4b"},
        {{3, 4, 0, ApplicationVersion::Final, 0}, "US", "3.4-US"},
        {{1, 0, 2, ApplicationVersion::Development, 3}, "", "1.0.2d (3)"},
        {{1, 0, 2, ApplicationVersion::Alpha, -1}, "JP", "1.0.2a-JP"},
        {{2, 10, 1, 7, 0}, "", "2.10.1"},
        {{2, 1, -3, ApplicationVersion::Final, 0}, "", "2.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetVersionString(c.version, QString::fromLatin1(c.language)), QString::fromLatin1(c.expected));
}

TEST(GetVersionString, TheProgramsOwnVersion)
{
    // Tied to the program's current version; this text has to change together with it.
    EXPECT_EQ(GetVersionString(), QStringLiteral("3.4.6-US (14)"));
}

TEST(DateToNumber, GivesYearMonthDay)
{
    // The digits are year * 10000 + month * 100 + day: 20240000 + 300 + 5 = 20240305. Such numbers
    // sort in date order. Year 987 gives seven digits, as nothing is padded in front.
    EXPECT_EQ(DateToNumber(QDate(2024, 3, 5)), 20240305);
    EXPECT_EQ(DateToNumber(QDate(2000, 1, 1)), 20000101);
    EXPECT_EQ(DateToNumber(QDate(1999, 12, 31)), 19991231);
    EXPECT_EQ(DateToNumber(QDate(987, 6, 7)), 9870607);
    // A null date has no number to give, so it raises an exception instead of returning 0.
    EXPECT_THROW(DateToNumber(QDate()), platform::NilObjectException);
}

TEST(GetHTMLTitle, FindsTheTitleInTheHeadOnly)
{
    // A plain <title> wins even when it is empty, and its text is kept with spaces, line breaks
    // and entities as written. If its end tag is missing, the text runs to the end. The head must
    // be a plain <head>; one with attributes gives no title. The meta tags are stricter: name has
    // to come before content, the value is trimmed, and it ends at a further equals sign, so "a=b"
    // gives "a". A title tag with attributes does not count as plain, so the meta tags are used.
    const struct {
        const char* page;
        const char* title;
    } cases[] = {
        {"<html><head><title>Home</title></head><body>x</body></html>", "Home"},
        {"<HTML><HEAD><TITLE>Home</TITLE></HEAD></HTML>", "Home"},
        {"<head><TiTlE>Mixed</tItLe></head>", "Mixed"},
        {"<head><title>  two spaces  </title></head>", "  two spaces  "},
        {"<head><title>\nline\n</title></head>", "\nline\n"},
        {"<head><title></title><META name=\"title\" content=\"meta\"></head>", ""},
        {"<head></head><body><title>in body</title></body>", ""},
        {"<html><body>no head</body></html>", ""},
        {"<head lang=\"en\"><title>attributes</title></head>", ""},
        {"", ""},
        {"<head><title>no end", "no end"},
        // The head ends at the first "</head>" or at a second "<head>".
        {"<head><title>one</title><head><title>two</title></head>", "one"},
        {"<head>x<HEAD><title>t</title></head>", ""},
        {"<head><title>a</title></head><head><title>b</title></head>", "a"},
        {"<head><meta name=\"x\"></head><body><HEAD><title>late</title></body>", ""},
        {"<head><title>caf&eacute; &amp; tea</title></head>", "caf&eacute; &amp; tea"},
        // Without a plain <title> tag the meta tags are read, in order.
        {"<head><title lang=\"en\">x</title><META name=\"title\" content=\"From meta\"></head>", "From meta"},
        {"<head><meta name=\"title\" content=\" Spaced \"></head>", "Spaced"},
        {"<head><META name=\"description\" content=\"d\"><META name=\"title\" content=\"second\"></head>", "second"},
        {"<head><META content=\"before\" name=\"title\"></head>", ""},
        {"<head><META name = \"title\" content=\"x\"><META name=\"title\" content=\"later\"></head>", ""},
        {"<head><META name=\"title\" content=\"a=b\"></head>", "a"},
        {"<head><META\tname=\"title\" content=\"tab\"></head>", ""},
        {"<head><META name=\"keywords\"></head>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetHTMLTitle(QString::fromUtf8(c.page)), QString::fromUtf8(c.title)) << c.page;
}

TEST(GetHTMLTitle, KeepsTextAsGiven)
{
    EXPECT_EQ(GetHTMLTitle(QStringLiteral("<head><title>Grüße — 東京</title></head>")), QStringLiteral("Grüße — 東京"));
}

TEST(TrimChars, StripsSetCharactersFromBothEnds)
{
    // The set is a list of characters, not a string to match: "\n\r\n" disappears entirely
    // although it does not start with "\r\n". Line breaks between the two paragraphs stay.
    const QString lineBreaks = QStringLiteral("\r\n");
    const struct {
        QString text;
        QString set;
        QString expected;
    } cases[] = {
        {QString(), lineBreaks, QString()},
        {QStringLiteral("\r\n<p>a</p>\r\n<p>b</p>\r\n\r\n\r\n"), lineBreaks, QStringLiteral("<p>a</p>\r\n<p>b</p>")},
        {QStringLiteral("\n\r\n"), lineBreaks, QString()},
        {QStringLiteral("  keep  "), QString(), QStringLiteral("  keep  ")},
        {QStringLiteral("xXaxbXx"), QStringLiteral("x"), QStringLiteral("axb")},
        {QStringLiteral("abcba"), QStringLiteral("ab"), QStringLiteral("c")},
        {QStringLiteral("--a-b--"), QStringLiteral("-"), QStringLiteral("a-b")},
    };
    // Case is ignored when matching: "xXaxbXx" with the set "x" also loses its capitals at the
    // ends and gives "axb". An empty set strips nothing.
    for (const auto& c : cases)
        EXPECT_EQ(TrimChars(c.text, c.set), c.expected) << c.text.toStdString();
}

TEST(GetFileExtension, LowerCasedTextAfterTheLastDot)
{
    // Knows nothing of folders: "dir.v2/file" gives "v2/file", so callers should pass a bare file
    // name. A leading dot counts like any other, and a name without a dot or with nothing after it
    // gives an empty text.
    const struct {
        const char* name;
        const char* extension;
    } cases[] = {
        {"archive.tar.gz", "gz"},
        {"INDEX.HTML", "html"},
        {"README", ""},
        {"ends.", ""},
        {".htaccess", "htaccess"},
        {"", ""},
        {"dir.v2/file", "v2/file"},
        {"a.B.C", "c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileExtension(QString::fromUtf8(c.name)), QString::fromUtf8(c.extension)) << c.name;
}

TEST(Rot13, RotatesAsciiLettersOnly)
{
    const struct {
        const char* text;
        const char* rotated;
    } cases[] = {
        {"abc", "nop"},     {"XYZ", "KLM"}, {"AaNnZz", "NnAaMm"}, {"p@ss-w0rd!", "c@ff-j0eq!"},
        {"éàü ß", "éàü ß"}, {"", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Rot13(text), QString::fromUtf8(c.rotated)) << c.text;
        // Two rotations by 13 make 26, a full turn of the alphabet, so the same function also
        // decodes.
        EXPECT_EQ(Rot13(Rot13(text)), text) << c.text;
    }
}

TEST(NthField, CutsAtEveryMarkerIgnoringCase)
{
    // Fields are numbered from 1. Cutting at both X and x gives a, b and c; a marker that does not
    // occur leaves the whole text as field 1.
    const QString text = QStringLiteral("aXbxc");
    EXPECT_EQ(NthField(text, QStringLiteral("x"), 1), QStringLiteral("a"));
    EXPECT_EQ(NthField(text, QStringLiteral("x"), 2), QStringLiteral("b"));
    EXPECT_EQ(NthField(text, QStringLiteral("X"), 3), QStringLiteral("c"));
    // Past the last field the result is empty. Qt treats a null and an empty QString as equal, so
    // this check does not tell them apart.
    EXPECT_EQ(NthField(text, QStringLiteral("x"), 4), QString());
    EXPECT_EQ(NthField(text, QStringLiteral("#"), 1), text);
    EXPECT_EQ(NthField(text, QStringLiteral("#"), 2), QString());
}

TEST(FoldsToItself, OnlyWhenFoldingChangesNothing)
{
    // Never "yes" for a text that folding changes (its key would differ from
    // the folded key of the same address written in capitals).
    const char* cases[]
        = {"",     "www.example.com/a/b.html", "a-z0-9_~%2f?x=1", "Example.com", "pAGE", "ZZ", "café", "straße", "ﬁle",
           "Ωmega"};
    for (const char* c : cases) {
        const QString text = QString::fromUtf8(c);
        const bool unchanged = text.toCaseFolded() == text;
        // Equal bytes mean pure ASCII: é is one byte in Latin-1 but two in the UTF-8 literal, and
        // characters outside Latin-1 are replaced.
        const bool plainLowerAscii = text.toLatin1() == QByteArray(c) && text == text.toLower();
        // The function may answer no for a text that folding leaves alone. "café" is such a text,
        // and no is expected because it is not ASCII.
        EXPECT_EQ(FoldsToItself(text), plainLowerAscii && unchanged) << c;
    }
}

TEST(FillFirst, FillsTheFirstPlaceholderOnly)
{
    const struct {
        QString text, placeholder, value, filled;
    } cases[] = {
        {"The folder \"%1\" is full.", "%1", "/data", "The folder \"/data\" is full."},
        {"%1 and %1", "%1", "a", "a and %1"},
        {"Server %1 said %2.", "%2", "404", "Server %1 said 404."},
        {"no placeholder", "%1", "x", "no placeholder"},
        {"%1 then %2", "%1", "%2", "%2 then %2"}, // a value is not filled in turn
    };
    // Texts with several placeholders need one call for each, and the order matters: after "%1
    // then %2" has become "%2 then %2", a call for "%2" would fill the inserted value first.
    for (const auto& c : cases)
        EXPECT_EQ(FillFirst(c.text, c.placeholder, c.value), c.filled) << c.text.toStdString();
}
