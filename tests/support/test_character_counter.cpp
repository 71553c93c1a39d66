// The counter under the review text: its markup at the limits, characters
// counted as code points.

#include "support/CharacterCounter.h"
#include "support/HtmlLabel.h"
#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

const QString kEnglish = QStringLiteral("%1 characters remaining");

QString run(const char* colour, const QString& text)
{
    return QStringLiteral("<font color=\"#%1\" face=\"Arial, Helvetica, Verdana\" size=\"11\">%2</font>")
        .arg(QString::fromLatin1(colour), text);
}

} // namespace

TEST(CharacterCounter, NumberIsBlueWhileCharactersRemainAndRedFromZero)
{
    const struct {
        int length;
        const char* number;
        const char* colour;
    } cases[] = {
        {0, "1024", "003DB8"},
        {1023, "1", "003DB8"},
        {1024, "0", "C83400"},
        {1030, "-6", "C83400"},
    };
    for (const auto& c : cases) {
        const QString text(c.length, QLatin1Char('a'));
        EXPECT_EQ(CharacterCounterMarkup(text, kEnglish), run("717980", QString())
                                                              + run(c.colour, QString::fromLatin1(c.number))
                                                              + run("717980", QStringLiteral(" characters remaining")))
            << c.length;
    }
}

TEST(CharacterCounter, CountsCodePointsWithLineEnds)
{
    // Each of these is one character: a letter, an accented letter (two
    // bytes in UTF-8), a star, an emoji (two UTF-16 units), a line end.
    EXPECT_EQ(CharacterCount(QStringLiteral("a")), 1);
    EXPECT_EQ(CharacterCount(QStringLiteral("\u00e9")), 1);
    EXPECT_EQ(CharacterCount(QStringLiteral("\u2605")), 1);
    EXPECT_EQ(CharacterCount(QString::fromUtf8("\xF0\x9F\x98\x80")), 1);
    EXPECT_EQ(CharacterCount(QStringLiteral("a\nb")), 3);
    EXPECT_EQ(CharacterCount(QString()), 0);

    // 1,023 emoji leave one character although they take 2,046 UTF-16 units.
    QString emoji;
    for (int i = 0; i < 1023; ++i)
        emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_TRUE(CharacterCounterMarkup(emoji, kEnglish).contains(run("003DB8", QStringLiteral("1"))));
}

TEST(CharacterCounter, TemplateIsCutAtItsFirstPlaceholder)
{
    const QString ten(10, QLatin1Char('x'));
    // No "%1": the whole text first, then the number, then an empty run.
    EXPECT_EQ(CharacterCounterMarkup(ten, QStringLiteral("Left:")), run("717980", QStringLiteral("Left:"))
                                                                        + run("003DB8", QStringLiteral("1014"))
                                                                        + run("717980", QString()));
    // The text after the first "%1" ends at a second one.
    EXPECT_EQ(CharacterCounterMarkup(ten, QStringLiteral("Noch %1 Zeichen %1 frei")),
              run("717980", QStringLiteral("Noch ")) + run("003DB8", QStringLiteral("1014"))
                  + run("717980", QStringLiteral(" Zeichen ")));
}

TEST(CharacterCounter, LabelShowsFontRunsWithSizesInPoints)
{
    const QString markup = run("C83400", QStringLiteral("-6"));
    EXPECT_EQ(HtmlLabel::ToRichText(markup),
              QStringLiteral("<span style=\"color:#C83400;font-family:Arial, Helvetica, Verdana;font-size:11pt\">"
                             "-6</span>"));
    HtmlLabel label;
    label.SetText(markup);
    EXPECT_EQ(label.Text(), markup); // the markup as set
    EXPECT_EQ(HtmlLabel::ToRichText(QStringLiteral("<b>x</b><br>")), QStringLiteral("<b>x</b><br>"));
}
