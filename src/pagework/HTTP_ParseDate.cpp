#include "pagework/HTTP_ParseDate.h"

#include "pagework/HeadText.h"

#include <QStringList>

namespace {

int monthNumber(const QString& field)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (field.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return static_cast<int>(headtext::LeadingNumber(field));
}

QString field(const QStringList& fields, int index)
{
    return index < fields.size() ? fields.at(index) : QString();
}

int number(const QString& text)
{
    return static_cast<int>(headtext::LeadingNumber(text));
}

} // namespace

HTTPDate HTTP_ParseDateFields(const QString& input)
{
    QString text = input;
    if (text.indexOf(QLatin1Char(',')) == 3)
        text = text.mid(5);
    const QStringList fields = text.split(QLatin1Char(' '));
    const QStringList time = field(fields, 3).split(QLatin1Char(':'));
    HTTPDate date;
    date.day = number(field(fields, 0));
    date.month = monthNumber(field(fields, 1));
    date.year = number(field(fields, 2));
    date.hour = number(field(time, 0));
    date.minute = number(field(time, 1));
    date.second = number(field(time, 2));
    return date;
}

QDateTime HTTPDate::ToDateTime() const
{
    // Values outside the calendar roll over as a date type's setters would:
    // month 0 is December of the year before, day 0 the last of the month
    // before; year 0 is the year before year 1.
    const int firstYear = year == 0 ? -1 : year;
    QDate date(firstYear, 1, 1);
    if (!date.isValid())
        return {};
    date = date.addMonths(month - 1).addDays(day - 1);
    QDateTime result(date, QTime(0, 0));
    return result.addSecs(static_cast<qint64>(hour) * 3600 + static_cast<qint64>(minute) * 60 + second);
}

QDateTime HTTP_ParseDate(const QString& text)
{
    return HTTP_ParseDateFields(text).ToDateTime();
}
