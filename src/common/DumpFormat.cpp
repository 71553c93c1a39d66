/*
 * Turns numbers into display text through one fixed US English locale, so 1234567 reads
 * "1,234,567" on any system.
 */
#include "common/DumpFormat.h"

#include "common/NamedTexts.h"

#include <QLocale>

#include <cmath>

namespace {

const QLocale& english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

namespace DumpFormat {

QString Grouped(qint64 value)
{
    return english().toString(value);
}

QString OneDecimal(double value)
{
    return english().toString(value, 'f', 1);
}

QString TwoDecimals(double value)
{
    return english().toString(value, 'f', 2);
}

Figure Rate(double kilobytesPerSecond)
{
    // The unit is chosen before rounding: 1536 gives "1.50" in MB/s, while 1023.999 still shows as
    // "1,024.00" in KB/s.
    if (kilobytesPerSecond < 1024.0)
        return {TwoDecimals(kilobytesPerSecond), Multilingua::kKBytesSecond()};
    return {TwoDecimals(kilobytesPerSecond / 1024.0), Multilingua::kMBytesSecond()};
}

Figure Elapsed(double seconds)
{
    // The unit follows the rounded number, so 1.4 shows as 1 with the singular.
    const long long whole = std::llround(seconds);
    return {QString::number(whole), whole == 1 ? Dates::kDate_Second() : Dates::kDate_Seconds()};
}

} // namespace DumpFormat
