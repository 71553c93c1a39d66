#pragma once
// The line format of "Preferences.ini": one line per setting (its key ending
// in "=", a TAB and the value), then one record line per row of the file-type
// map, the address history, the skip rules and the URL lists. UTF-8 without a
// byte-order mark, every line ended by CR LF.

#include "settings/Preferences.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace PreferencesFile {

inline constexpr char kEtxMapKey[] = "/Etx_Map_entry=";
inline constexpr char kURLHistoryKey[] = "/URLHistory=";
inline constexpr char kURLSkipKey[] = "/URLSkip=";
inline constexpr char kURLListKey[] = "/URLList=";

enum class Layout {
    Saved,    // every setting and table: what a save writes
    FirstRun, // the default file: no launch counter, review or support-window
              // lines, no history, skip or list records
};

// The whole file for the values held. The same values always give the same
// bytes. A TAB, CR or LF inside a value is written as a blank, so that it
// can neither shift the fields nor split the line. The proxy password is
// never written: its line is always empty.
QByteArray Compose(const Preferences& prefs, Layout layout);

// What a read found: how many lines it knew (settings and records), how
// many of them were file-type rows, and whether the last line it knew was one.
struct ReadSummary {
    int knownLines = 0;
    int mapRows = 0;
    bool endsInMap = false;
};

// Reads the text of a file into the record, line by line; keys compare
// ignoring letter case; unknown keys and damaged lines are skipped. Map
// records are handed to addMapRow (nine columns, the last one the icon
// number as read) rather than appended directly.
using MapRowSink = std::function<void(const QStringList& textColumns, qint64 iconNumber)>;
ReadSummary Read(Preferences& prefs, const QString& text, const MapRowSink& addMapRow);

// The text up to and including its last line end. The writer ends every
// line, so a last line without its end was cut short (the file was cut off
// while it was written or copied): its value may be cut too and is not
// used. *cut says whether such a line was dropped.
QString WholeLines(const QString& text, bool* cut);

// The value's leading decimal number (optional sign, digits, optional
// fraction) cut toward zero; 0 when the text does not start with one.
qint64 NumberFromText(const QString& text);

// ROT13 of the ASCII letters, everything else unchanged (its own inverse).
QString Rot13(const QString& text);

} // namespace PreferencesFile
