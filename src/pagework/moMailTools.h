#pragma once
// E-mail address tools: cleaning a piece of page text, taking the address
// out of it, and the syntax test the dump window answers with.

#include <QString>
#include <QStringView>

namespace moMailTools {

// Mail-header words, brackets and punctuation become blanks; control
// characters too; the result is trimmed.
QString Mail_CleanText(const QString& text);

// The first "@"-word of the cleaned text that holds a ".", else the last
// "@"-word, else an empty text. (The text is not cleaned as a whole: only
// the words around its "@" are looked at.)
QString Mail_ExtractAddress(QStringView text);

// True when the text passes every syntax test of an address.
bool Mail_IsValidAddress(const QString& address);

} // namespace moMailTools
