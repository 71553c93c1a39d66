#pragma once
// Number masks of the dump display: "," groups thousands, "." is the decimal
// point, whatever the user's locale (the program's texts are English).

#include <QString>
#include <QtGlobal>

namespace DumpFormat {

// "###,###,###": whole number with thousands grouping (0 shows "0").
QString Grouped(qint64 value);
// "###,###.0" and "###,###,###.0": grouping, one decimal always shown.
QString OneDecimal(double value);
// "###,###.#0": grouping, two decimals.
QString TwoDecimals(double value);

// A number shown with its unit in a label of its own.
struct Figure {
    QString value;
    QString unit;
};
// The average transfer rate, given in kilobytes per second: two decimals in
// KB/s below 1,024 KB/s, in MB/s from there on.
Figure Rate(double kilobytesPerSecond);
// The elapsed time: whole seconds, "Second" when that is 1, else "Seconds".
Figure Elapsed(double seconds);

} // namespace DumpFormat
