// The e-mail harvest of a page (FindEmails and the tools it runs) against a
// plain rendering of its rules, one QString per step: every line copied out,
// header lines found by case-insensitive searches, every candidate copied,
// cleaned by one replacement after another, then cut at its blanks. On a
// table of pages and on random pages of a small alphabet rich in what the
// rules look for ("@", header words, replaced texts, quotes, brackets, line
// ends of every kind, blanks of every kind, letters that fold to ASCII).

#include "pagework/MailHarvest.h"
#include "pagework/PageWork.h"
#include "pagework/moMailTools.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Matching this way folds Unicode letters as well as ASCII ones: the long s in "X-ſender:" counts
// as an "s", and "ê" is replaced just as "Ê" is.
constexpr auto CI = Qt::CaseInsensitive;

// Gives one line more than there are line ends, so an empty page is one empty line and "\r\n@\r\n"
// becomes "", "@", "".
QStringList LinesByTheSteps(const QString& page)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < page.size(); ++i) {
        const QChar c = page.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << page.mid(start, i - start);
        // Steps over the "\n" of a "\r\n" so that the pair ends one line. The reverse pair "\n\r"
        // counts as two line ends, with an empty line between them.
        if (c == QLatin1Char('\r') && i + 1 < page.size() && page.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Runs even when the page closes with a line end; start then equals the page size and the last
    // line is empty.
    lines << page.mid(start);
    return lines;
}

bool ValidLineByTheSteps(const QString& line)
{
    for (const char* start : {"Delivered-To:", "Message-id:", "Received:", "In-reply-to:", "X-Sender:", "References:"})
        if (line.startsWith(QLatin1StringView(start), CI))
            return false;
    return !line.contains(QLatin1StringView("with ESMTPA id <"), CI)
           && !line.contains(QLatin1StringView("with ESMTP id <"), CI);
}

// Each "@" yields the text on its left and right up to the neighbouring "@" or the line's end.
// Neighbouring candidates therefore share a field: "a@b@c" gives "a@b" and "b@c".
QStringList CandidatesByTheSteps(const QString& line)
{
    QStringList candidates;
    if (!line.contains(QLatin1Char('@')))
        return candidates;
    const QStringList fields = line.split(QLatin1Char('@'));
    // Stops one field early, since each round also takes the field after it. n signs make n + 1
    // fields and n candidates, so "@@@" still gives three, each a bare "@".
    for (qsizetype j = 0; j + 1 < fields.size(); ++j)
        candidates << fields.at(j) + QLatin1Char('@') + fields.at(j + 1);
    return candidates;
}

QString CleanByTheSteps(const QString& text)
{
    const QString replaced[] = {
        QStringLiteral("\""),   QString(QChar(0x00CA)), QStringLiteral("From: "), QStringLiteral("To: "),
        QStringLiteral("Cc: "), QStringLiteral("=3D"),  QStringLiteral("%20"),    QStringLiteral("&gt</td>"),
        QStringLiteral("&gt;"), QStringLiteral("'>"),   QStringLiteral("("),      QStringLiteral(")"),
        QStringLiteral("<"),    QStringLiteral(">"),    QStringLiteral(","),      QStringLiteral(":"),
        QStringLiteral(";"),    QStringLiteral("\\"),   QStringLiteral("`"),      QStringLiteral("|"),
        QString(QChar(0x00AC)), QStringLiteral("="),
    };
    QString t = text;
    // Each pass works on the result of the one before, but does not look again at its own
    // replacements. In "me@Cc:To:From: x.y" the words vanish one after another, leaving "me@ x.y";
    // in "me@To:Cc:From: x.y" the pass for "To: " is over before its blank appears, leaving "me@To
    // x.y". No replaced text holds an "@", so their number stays the same.
    for (const QString& what : replaced)
        t.replace(what, QStringLiteral(" "), CI);
    // Comes after the replacements, so a tab behind "From:" does not complete the header word:
    // "From" stays in the text as a word of its own.
    for (QChar& c : t)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return t.trimmed();
}

// Returns the first blank-delimited word around an "@" that also has a dot. If none has one, the
// last such word is returned, so "root@localhost" is still a result; without any "@" the result is
// empty.
QString ExtractByTheSteps(const QString& text)
{
    const QString t = CleanByTheSteps(text);
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = t.indexOf(QLatin1Char('@'), from);
        if (at < 0)
            return result;
        // A plain space is the one word border here. Other blanks, such as U+00A0, stay inside the
        // word.
        const qsizetype blankBefore = t.lastIndexOf(QLatin1Char(' '), at);
        const qsizetype wordStart = blankBefore < 0 ? 0 : blankBefore + 1;
        const qsizetype blankAfter = t.indexOf(QLatin1Char(' '), at);
        const qsizetype wordEnd = blankAfter < 0 ? t.size() : blankAfter;
        // Trimming again takes off wider blanks at the ends of the word, which the space search
        // left in: U+00A0 U+00A0 "@" U+2028 becomes "@".
        result = t.mid(wordStart, wordEnd - wordStart).trimmed();
        // The dot may stand on either side of the sign, so "x.y@localhost" passes.
        if (result.contains(QLatin1Char('.')))
            return result;
        // Goes on right behind this "@", not behind the word. A word with several signs is looked
        // at once for each, and the search position grows every round, so the loop ends.
        from = at + 1;
    }
}

QStringList FindByTheSteps(const QString& page)
{
    QStringList addresses;
    for (const QString& line : LinesByTheSteps(page)) {
        if (!ValidLineByTheSteps(line))
            continue;
        for (const QString& candidate : CandidatesByTheSteps(line))
            addresses << ExtractByTheSteps(candidate);
    }
    return addresses;
}

// Control characters and line ends written out, so that a failing case reads.
std::string Shown(const QString& text)
{
    QString shown;
    for (const QChar c : text)
        shown += c.unicode() < 32 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return shown.toStdString();
}

// Every piece of the harvest and the whole of it, against the steps.
void ExpectAsTheSteps(const QString& page)
{
    // The pieces are compared in the order the harvest uses them, so the first failure points at
    // the earliest step that differs. A failed ASSERT leaves just this function; a caller that
    // wants to stop has to ask HasFatalFailure().
    ASSERT_EQ(links::MailLines(page), LinesByTheSteps(page)) << Shown(page);
    QStringList withAt;
    for (const QStringView line : links::MailLinesWithAt(page))
        withAt << line.toString();
    // Header lines are expected here too: this step selects by "@" alone, and validity is tested
    // separately below.
    ASSERT_EQ(withAt, LinesByTheSteps(page).filter(QStringLiteral("@"))) << Shown(page);
    for (const QString& line : LinesByTheSteps(page)) {
        ASSERT_EQ(links::Mail_ValidLine(line), ValidLineByTheSteps(line)) << Shown(line);
        ASSERT_EQ(links::MailCandidates(line), CandidatesByTheSteps(line)) << Shown(line);
    }
    // Texts with any number of "@" (a candidate holds one).
    ASSERT_EQ(moMailTools::Mail_ExtractAddress(page), ExtractByTheSteps(page)) << Shown(page);
    ASSERT_EQ(pagework::FindEmails(page), FindByTheSteps(page)) << Shown(page);
}

// A text of up to most pieces drawn at random.
QString RandomPieces(QRandomGenerator& random, const QStringList& pieces, int most)
{
    QString text;
    // The upper bound of bounded() is exclusive, hence the + 1. Zero pieces, an empty text, is
    // possible.
    const int count = static_cast<int>(random.bounded(most + 1));
    for (int i = 0; i < count; ++i)
        text += pieces.at(random.bounded(pieces.size()));
    return text;
}

// About one piece in five an "@".
const QStringList& Pieces()
{
    // Partial texts are listed so that neighbours can join into whole ones: "=3" and "D", "%2" and
    // "0", "&gt" and "</td>". Repeating an entry raises its share. Draws go by index, so any
    // change to the list changes the random pages of both tests below.
    static const QStringList pieces = QStringList(24, QStringLiteral("@"))
                                      + QStringList{
                                          ".",
                                          ".",
                                          "-",
                                          "_",
                                          "a",
                                          "B",
                                          "z",
                                          "x.y",
                                          "0",
                                          "2",
                                          "3",
                                          "D",
                                          "d",
                                          "g",
                                          "t",
                                          "T",
                                          "o",
                                          "m",
                                          "r",
                                          "F",
                                          "c",
                                          "C",
                                          " ",
                                          " ",
                                          "  ",
                                          "\t",
                                          "\"",
                                          "'",
                                          "<",
                                          ">",
                                          "/",
                                          "mailto:",
                                          "\r",
                                          "\n",
                                          "\r\n",
                                          "\n\r",
                                          "From:",
                                          "from: ",
                                          "FROM:",
                                          "To:",
                                          "tO: ",
                                          "Cc:",
                                          "cc: ",
                                          ":",
                                          "=3D",
                                          "=3d",
                                          "=3",
                                          "=",
                                          "%20",
                                          "%2",
                                          "&gt",
                                          "&GT;",
                                          "&gt;",
                                          "&gt</td>",
                                          "&Gt</TD>",
                                          "</td>",
                                          "'>",
                                          "Ê",
                                          "ê",
                                          "¬",
                                          "\u00A0",
                                          "\u2028",
                                          "\u3000",
                                          "\u0085",
                                          "ſ",
                                          "\u212A",
                                          "é",
                                          "ß",
                                          "😀",
                                          "\x01",
                                          "\x1f",
                                          "Received:",
                                          "received:",
                                          "Delivered-To:",
                                          "Message-id:",
                                          "In-reply-to:",
                                          "X-Sender:",
                                          "X-ſender:",
                                          "References:",
                                          "with ESMTP id <",
                                          "with ESMTPA id <",
                                          "wITh eſMTP iD <",
                                          "with ESMTP id ",
                                          "id <",
                                          ",",
                                          ";",
                                          "(",
                                          ")",
                                          "|",
                                          "`",
                                          "\\",
                                      };
    return pieces;
}

} // namespace

TEST(LinksMailHarvest, CasesAsTheSteps)
{
    const char* cases[] = {
        "",
        "@",
        "@@@",
        "\r\n@\r\n",
        "Write to info@site.example.",
        "a@b.cc and c@d.ee",
        "a@b@c@d.e@f",
        "From: John <john@example.com>\r\nTo: \"Ann\" <ann@x.org>\nCc:bob@y.net\rReceived: from x@y.z",
        "From:\"a@b.c",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): split so that "\x8a" does not take the "a" after it
        "From:\xc3\x8a"
        "a@b.c and From:\xc3\xaa"
        "d@e.f",
        "To:From: a@b.c",
        "Cc:To:From: a@b.c",
        "Cc:To: a@b.c",
        "Cc:From:\"a@b.c",
        "To:Cc:From: a@b.c",
        "From:From: a@b.c",
        "To:To: x@y.z To:To:a@b.c",
        "CC:tO:fRoM:\xc3\x8a"
        "a@b.c",
        "xTo: a@b.c mailto:me@x.org",
        "me@To:From: x.y me@Cc:To:From:\"x.y",
        "me@cC:tO: x.y me@To:Cc:From: x.y me@From:From: x.y",
        "x=3Da@b.c=3D x=3dy@z.w=3",
        "%20a@b.c%20x %2a@b.c%2",
        "&gt;a@b.c&gt</td> &GT;a@b.c&Gt</TD>x &gta@b.c&gt</t",
        "'>a@b.c'> x'a@b.c'",
        "\xc2\xa0"
        "a@b.c\xc2\xa0 x \xc2\xa0\xc2\xa0@\xe2\x80\xa8 y",
        "a\tb@c.d\x01"
        "e",
        "by mx with ESMTP id <1@y.z>",
        "by mx with ESMTPA id <2@y.z>",
        "WITH e\xc5\xbfmtp ID <3@y.z>",
        "with ESMTP id 4@y.z",
        "with ESMTPid <5@y.z>",
        "Delivered-To: x@y.z",
        "  Received: x@y.z",
        "me\xc5\xbf\xc5\xbf"
        "age-ID: x@y.z",
        "\xc3\xaa@x.y a\xc3\x8a"
        "b@c.d a\xc2\xac"
        "b@c.d",
        "j\xc3\xbcrgen@stra\xc3\x9f"
        "e.de \xf0\x9f\x98\x80@\xf0\x9f\x98\x80.de",
        "<a href=\"mailto:someone@example.com\">someone@example.com</a>",
        "root@localhost or admin@example.org",
        "(a@b.c), [d@e.f]; <g@h.i>|`j@k.l`\\m@n.o",
    };
    // There is no stop after a failure here, so one run reports every page that differs.
    for (const char* page : cases)
        ExpectAsTheSteps(QString::fromUtf8(page));
}

TEST(LinksMailHarvest, RandomPagesAsTheSteps)
{
    // The fixed seed draws the same pages on each run, so a failing round can be repeated.
    QRandomGenerator random(20261217);
    int addresses = 0;
    for (int round = 0; round < 20000; ++round) {
        const QString page = RandomPieces(random, Pieces(), 40);
        ExpectAsTheSteps(page);
        if (HasFatalFailure())
            return;
        // Counted from the plain steps. The check after the loop asks for more than 1.5 addresses
        // a page on average, which guards against a piece table that leaves the comparison little
        // to find.
        addresses += static_cast<int>(FindByTheSteps(page).size());
    }
    // The pages hold many candidates, not only a few.
    EXPECT_GT(addresses, 30000);
}

// Long lines with many "@" and long words: the fields of the lines and the
// words around each "@" run far beyond any replaced text.
TEST(LinksMailHarvest, LongLinesAsTheSteps)
{
    // A copy, because Pieces() hands out the list that the other random test shares.
    QStringList pieces = Pieces();
    // removeAll() compares whole entries, so each of the four line ends has to be named. One left
    // in would break up the long lines.
    pieces.removeAll(QStringLiteral("\r"));
    pieces.removeAll(QStringLiteral("\n"));
    pieces.removeAll(QStringLiteral("\r\n"));
    pieces.removeAll(QStringLiteral("\n\r"));
    pieces << "abcdefghijklmnopqrstuvwxyz"
           << "word.word.word"
           << "x@y.z";
    QRandomGenerator random(1217);
    for (int round = 0; round < 2000; ++round) {
        const QString line = RandomPieces(random, pieces, 400);
        // The same line twice, joined by one line end: the second has to give the same addresses
        // as the first, whatever was read before it.
        const QString page = line + QStringLiteral("\r\n") + line;
        ExpectAsTheSteps(page);
        if (HasFatalFailure())
            return;
    }
}
