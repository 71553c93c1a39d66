#pragma once
// The line under the review text that counts the characters left: the
// words grey, the number blue while characters remain and red at 0 and
// below. It only informs; nothing limits the text.

#include <QString>

inline constexpr int kReviewCharacterLimit = 1024;

// Characters (code points, not bytes or UTF-16 units) of the text, line
// ends included.
int CharacterCount(const QString& text);

// Three font runs: the words before "%1" of the template, the number left
// (negative past the limit), the words after it (up to a second "%1").
QString CharacterCounterMarkup(const QString& text, const QString& remainingTemplate);
