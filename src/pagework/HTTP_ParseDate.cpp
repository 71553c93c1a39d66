#include "pagework/HTTP_ParseDate.h"

#include "pagework/HeadText.h"

namespace {

int number(QStringView text)
{
    return static_cast<int>(headtext::LeadingNumber(text));
}

int monthNumber(QStringView field)
{
    static const char* const names[]
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (field.compare(QLatin1StringView(names[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return number(field);
}

// Field `index` of the text cut at every separator (two separators in a row
// make an empty field); empty when the text has fewer fields.
QStringView field(QStringView text, QChar separator, int index)
{
    qsizetype start = 0;
    for (int i = 0; i < index; ++i) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            return {};
        start = at + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    return text.sliced(start, (end < 0 ? text.size() : end) - start);
}

} // namespace

HTTPDate HTTP_ParseDateFields(QStringView text)
{
    // "Sun, " dropped: the weekday when the first comma is the fourth character.
    if (text.indexOf(QLatin1Char(',')) == 3)
        text = text.size() > 5 ? text.sliced(5) : QStringView();
    const QStringView time = field(text, QLatin1Char(' '), 3);
    HTTPDate date;
    date.day = number(field(text, QLatin1Char(' '), 0));
    date.month = monthNumber(field(text, QLatin1Char(' '), 1));
    date.year = number(field(text, QLatin1Char(' '), 2));
    date.hour = number(field(time, QLatin1Char(':'), 0));
    date.minute = number(field(time, QLatin1Char(':'), 1));
    date.second = number(field(time, QLatin1Char(':'), 2));
    return date;
}

namespace {

// Local midnight of the date the values name, rolled over as a date type's
// setters would: month 0 is December of the year before, day 0 the last of
// the month before; year 0 is the year before year 1.
QDateTime midnight(const HTTPDate& d)
{
    const int firstYear = d.year == 0 ? -1 : d.year;
    QDate date(firstYear, 1, 1);
    if (!date.isValid())
        return {};
    date = date.addMonths(d.month - 1).addDays(d.day - 1);
    return QDateTime(date, QTime(0, 0));
}

qint64 secondsOfDay(const HTTPDate& d)
{
    return static_cast<qint64>(d.hour) * 3600 + static_cast<qint64>(d.minute) * 60 + d.second;
}

} // namespace

QDateTime HTTPDate::ToDateTime() const
{
    // The time is counted in elapsed seconds from midnight, so hours past 23
    // run into the next days and a daylight-saving change that day moves the
    // clock reading as it moves a clock.
    const QDateTime start = midnight(*this);
    if (!start.isValid())
        return {};
    return QDateTime::fromMSecsSinceEpoch(start.toMSecsSinceEpoch() + secondsOfDay(*this) * 1000);
}

std::optional<qint64> HTTPDate::ToSecsSinceEpoch() const
{
    const QDateTime start = midnight(*this);
    if (!start.isValid())
        return std::nullopt;
    return start.toSecsSinceEpoch() + secondsOfDay(*this);
}

QDateTime HTTP_ParseDate(QStringView text)
{
    return HTTP_ParseDateFields(text).ToDateTime();
}
