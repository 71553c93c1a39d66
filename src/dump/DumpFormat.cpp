/*
 * Turns numbers into display text through one fixed US English locale object, built on first use,
 * so 1234567 reads 1,234,567 on every system.
 */
#include "dump/DumpFormat.h"

#include <QLocale>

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

} // namespace DumpFormat
