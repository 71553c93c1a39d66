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

} // namespace DumpFormat
