#pragma once
// Small text, date and version helpers shared by the windows and the
// crawler. Every search for a marker or a character here ignores letter
// case; positions and lengths count characters.

#include "platform/ApplicationVersion.h"

#include <QDate>
#include <QString>

// The version text of the running program, e.g. "3.4.6-US (14)".
QString GetVersionString();
// The same text for given version fields and language code: major.minor,
// ".patch" when the patch is above 0, a stage letter (d, a, b; none for
// final), "-" and the language code when it is not empty, and " (n)" when
// the non-release version is above 0.
QString GetVersionString(const platform::ApplicationVersion& version, const QString& languageCode);

// The date as the number yyyymmdd (5 March 2024 gives 20240305). An invalid
// date throws platform::NilObjectException.
qint64 DateToNumber(const QDate& date);

// The title of an HTML page, looked for in its head only: the <title>
// element as written, else the content of a <META name="title" ...> tag;
// empty when there is neither.
QString GetHTMLTitle(const QString& page);

// The text without the leading and trailing characters that occur in the
// set (letters match in either case); inner characters stay.
QString TrimChars(const QString& text, const QString& characters);

// The lower-cased text after the last "." of a name, or empty when there is
// no ".". The name is not treated as a path.
QString GetFileExtension(const QString& fileName);

// The two texts are equal when letter case is ignored.
bool SameText(const QString& a, const QString& b);

// The text with the first occurrence of placeholder ("%1") replaced by
// value; later ones stay, and a placeholder inside value is never filled in
// turn (the named texts are filled one placeholder at a time).
QString FillFirst(QString text, const QString& placeholder, const QString& value);

// ROT13: A-Z and a-z rotated by 13 places; every other character unchanged.
QString Rot13(const QString& text);

// Field number `index` (from 1) of the text cut at every occurrence of the
// marker, ignoring letter case: field 1 is the text before the first
// occurrence (the whole text without one); a field past the last is empty.
QString NthField(const QString& text, const QString& marker, int index);

// True when case folding leaves the text as it is: ASCII without capitals,
// as most addresses are, so the text can serve as its own folded key.
bool FoldsToItself(QStringView text);
