// Page text clean-up: the cases of the procedure, and the one-pass form
// against the pass-after-pass replacements on random texts.

#include "pagework/PageCleaner.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Takes the text by value, so the edits work on its own copy. The four replacements run in a fixed
// order and none is repeated after a later one; the expected results depend on that. The line
// break must not be empty, because an empty search text is contained in every text and the loop
// would not end.
QString CleanByTheSteps(QString t, const QString& lb)
{
    // One replace call does not look again at what it has just written: four breaks in a row
    // become two in the first round and one in the second. Hence the test after each round.
    auto untilGone = [&t](const QString& from, const QString& to) {
        do {
            t.replace(from, to);
        } while (t.contains(from));
    };
    untilGone(lb + lb, lb);
    // Blanks are squeezed before the next step looks for exactly one blank between two breaks,
    // which is how "a\r\n  \r\nb" still loses its blank line. Tabs have no such step, so two tabs
    // between breaks stay.
    untilGone(QStringLiteral("  "), QStringLiteral(" "));
    // Neighbouring finds can share a break. In break, blank, break, blank, break the first round
    // joins only the first three, and the second round takes the rest.
    untilGone(lb + QLatin1Char(' ') + lb, lb);
    untilGone(lb + QLatin1Char('\t') + lb, lb);
    return t;
}

// A text of fewer than most pieces drawn at random.
QString RandomPieces(QRandomGenerator& random, const QStringList& pieces, int most)
{
    QString text;
    // The upper bound is excluded, so a limit of 20 gives 0 to 19 pieces, and the empty text is
    // among the inputs.
    const int count = static_cast<int>(random.bounded(most));
    for (int i = 0; i < count; ++i)
        text += pieces.at(random.bounded(pieces.size()));
    return text;
}

} // namespace

TEST(LinksClean, CasesOfThePageTextSteps)
{
    const QString lb = QStringLiteral("\r\n");
    // The break is "\r\n" here, so a bare "\n" counts as ordinary text and "a\n\nb" keeps both.
    const std::pair<const char*, const char*> cases[] = {
        {"a\r\n\r\n\r\nb", "a\r\nb"},
        {"one    two", "one two"},
        {"   x", " x"},
        {"a\r\n \r\nb", "a\r\nb"},
        {"a\r\n  \r\nb", "a\r\nb"},
        {"a\r\n\t\r\nb", "a\r\nb"},
        {"a\r\n\t\t\r\nb", "a\r\n\t\t\r\nb"},
        {"a\r\n \t\r\nb", "a\r\n \t\r\nb"},
        {"a\n\nb  c", "a\n\nb c"},
        {"a\n\n\nb  c", "a\n\n\nb c"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(links::CleanPageText(QString::fromUtf8(in), lb), QString::fromUtf8(out)) << in;
}

TEST(LinksClean, SameAsThePassAfterPassReplacements)
{
    // A piece listed twice is drawn twice as often. The single "\r" and "\n" can also meet and
    // form a break across two pieces.
    const QStringList pieces = {"\r\n", "\r\n", "\r", "\n", " ", " ", "  ", "\t", "a", "<p>"};
    // The fixed seed makes each run draw the same texts, so a failure can be repeated.
    QRandomGenerator random(5);
    for (int round = 0; round < 20000; ++round) {
        const QString text = RandomPieces(random, pieces, 20);
        ASSERT_EQ(links::CleanPageText(text, QStringLiteral("\r\n")), CleanByTheSteps(text, QStringLiteral("\r\n")))
            << QString(text)
                   .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                   .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
                   .toStdString();
    }
}

// Long lines (stretches the clean-up moves as a whole, runs of blanks and
// tabs across them) under several line breaks: the same text as the
// replacements, whether the text is shared or handed over.
TEST(LinksClean, LongLinesAsThePassAfterPassReplacements)
{
    const QStringList pieces = {"\r\n",
                                "\n",
                                "\r",
                                " ",
                                "  ",
                                "   ",
                                "\t",
                                "\t\t",
                                "a",
                                "<p>",
                                "abcdefghijklmnopqrstuvwxyz",
                                "word word word ",
                                "é😀",
                                "<br>",
                                "x <br> y"};
    // With "<br>" as the break, "\r" and "\n" are plain characters, and the break is longer than
    // the blank or tab beside it.
    const QStringList lineBreaks = {"\r\n", "\n", "\r", "<br>"};
    QRandomGenerator random(17);
    for (int round = 0; round < 20000; ++round) {
        const QString text = RandomPieces(random, pieces, 60);
        const QString& lb = lineBreaks.at(random.bounded(lineBreaks.size()));
        const QString expected = CleanByTheSteps(text, lb);
        const QString shown = QString(text)
                                  .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                                  .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        ASSERT_EQ(links::CleanPageText(text, lb), expected) << shown.toStdString() << " with " << lb.toStdString();
        QString handedOver = text;
        // The copy shares its data with text until it is detached. Detaching makes it the sole
        // owner, so the next call receives a string that nobody else holds.
        handedOver.detach();
        ASSERT_EQ(links::CleanPageText(std::move(handedOver), lb), expected) << shown.toStdString() << " handed over";
    }
}
