/*
 * Builds the counter line as rich text: the template is split around its placeholder, the number
 * left is worked out from the limit, and the three pieces are joined as coloured font runs.
 */
#include "support/CharacterCounter.h"

#include "common/TextHelpers.h"

namespace {

QString run(const QString& colour, const QString& text)
{
    return QStringLiteral("<font color=\"#") + colour
           + QStringLiteral("\" face=\"Arial, Helvetica, Verdana\" size=\"11\">") + text + QStringLiteral("</font>");
}

} // namespace

// Example: "a" and one emoji are three UTF-16 units but count as 2. Half of a pair standing alone
// counts as one character.
int CharacterCount(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character.
        if (!text.at(i).isLowSurrogate() || i == 0 || !text.at(i - 1).isHighSurrogate())
            ++count;
    }
    return count;
}

QString CharacterCounterMarkup(const QString& text, const QString& remainingTemplate)
{
    const QString placeholder = QStringLiteral("%1");
    const QString before = NthField(remainingTemplate, placeholder, 1);
    const QString after = NthField(remainingTemplate, placeholder, 2);
    const int remaining = kReviewCharacterLimit - CharacterCount(text);
    const QString grey = QStringLiteral("717980");
    // A text of 1024 characters gives 0, one of 1030 gives -6.
    const QString numberColour = remaining > 0 ? QStringLiteral("003DB8") : QStringLiteral("C83400");
    return run(grey, before) + run(numberColour, QString::number(remaining)) + run(grey, after);
}
