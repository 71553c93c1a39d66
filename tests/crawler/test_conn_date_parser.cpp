/*
 * Checks how HTTP dates are split into fields and turned into local date-times. Fixed examples pin
 * the field reading and the roll-over of values outside the calendar. A plain reference reading
 * then runs beside the tested functions, first over a table of odd texts and then over generated
 * ones. For each text, expectSameAsReference compares the fields, the validity, the date-time and
 * the seconds since the epoch. Where clock changes matter, the time zone is fixed first, since the
 * results depend on local midnight.
 */
#include "pagework/HTTP_ParseDate.h"

#include "pagework/HeadText.h"

#include "testkit/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace {

struct DateCase {
    const char* text;
    HTTPDate expected; // year, month, day, hour, minute, second
};

TEST(ConnDateParser, ReadsTheFieldsAsWritten)
{
    // Fields are taken by position between blanks, so other forms give odd but fixed values. In
    // "Sunday, 06-Nov-94 08:49:37 GMT" the comma is not at index 3 and nothing is cut: the day
    // comes from "Sunday," (0), the month from "06-Nov-94" (6), the year from "08:49:37" (8) and
    // the time from "GMT" (0). In the asctime form the double blank makes an empty field, which
    // becomes the year 0, and the "6" after it becomes the hour.
    const DateCase cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", {1994, 11, 6, 8, 49, 37}},
        {"06 Nov 1994 08:49:37 GMT", {1994, 11, 6, 8, 49, 37}},      // no weekday: no comma
        {"sun, 06 nov 1994 08:49:37 GMT", {1994, 11, 6, 8, 49, 37}}, // month in any case
        {"Sunday, 06-Nov-94 08:49:37 GMT", {8, 6, 0, 0, 0, 0}},      // comma is the seventh character
        {"Sun Nov  6 08:49:37 1994", {0, 11, 0, 6, 0, 0}},           // the asctime form
        {"", {0, 0, 0, 0, 0, 0}},
        {"Tue, 15 13 2001 10:00:00 GMT", {2001, 13, 15, 10, 0, 0}}, // a number as month
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTTP_ParseDateFields(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(ConnDateParser, GmtIsTakenAsLocalTime)
{
    // The zone name is not applied: 08:49:37 stays the clock reading in local time and is not
    // shifted from GMT.
    const QDateTime date = HTTP_ParseDate(QStringLiteral("Sun, 06 Nov 1994 08:49:37 GMT"));
    EXPECT_EQ(date.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(date.date(), QDate(1994, 11, 6));
    EXPECT_EQ(date.time(), QTime(8, 49, 37));
}

TEST(ConnDateParser, ValuesOutsideTheCalendarRollOver)
{
    // Day 0 of November is the last of October; an empty text is still a date.
    EXPECT_EQ(HTTP_ParseDate(QStringLiteral("00 Nov 1994 00:00:00 GMT")).date(), QDate(1994, 10, 31));
    EXPECT_TRUE(HTTP_ParseDate(QString()).isValid());
}

} // namespace

namespace {

// The reading as first written, kept as the reference for the faster one:
// split into lists of copies, the date made at local midnight and the time
// added to it.
int referenceNumber(const QString& text)
{
    return static_cast<int>(headtext::LeadingNumber(text));
}

HTTPDate referenceFields(const QString& input)
{
    // A comma at index 3 drops five characters, the weekday, the comma and whatever follows it.
    // "Sun,x06 Nov" therefore reads the same as "Sun, 06 Nov".
    QString text = input;
    if (text.indexOf(QLatin1Char(',')) == 3)
        text = text.mid(5);
    const QStringList fields = text.split(QLatin1Char(' '));
    // A field past the end reads as an empty text, so a short date such as "Sun, 06 Nov" gives
    // zeros for the rest.
    auto field = [](const QStringList& list, int i) { return i < list.size() ? list.at(i) : QString(); };
    const QStringList time = field(fields, 3).split(QLatin1Char(':'));
    static const char* const names[]
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    HTTPDate date;
    date.day = referenceNumber(field(fields, 0));
    // The number is read first and a month name then replaces it. "13" matches no name and stays
    // 13, to roll over later; "November" is not one of the short names and stays 0.
    date.month = referenceNumber(field(fields, 1));
    for (int i = 0; i < 12; ++i)
        if (field(fields, 1).compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            date.month = i + 1;
    date.year = referenceNumber(field(fields, 2));
    date.hour = referenceNumber(field(time, 0));
    date.minute = referenceNumber(field(time, 1));
    date.second = referenceNumber(field(time, 2));
    return date;
}

QDateTime referenceDateTime(const HTTPDate& d)
{
    // QDate has no year 0, so 0 is mapped to the year before year 1. A year that QDate cannot hold
    // makes the whole result invalid.
    QDate date(d.year == 0 ? -1 : d.year, 1, 1);
    if (!date.isValid())
        return {};
    // Counting on from 1 January lets values roll over: 31 Feb 2001 is 1 February plus 30 days,
    // which is 3 March. Months go first, so that the days are counted from the start of the right
    // month.
    date = date.addMonths(d.month - 1).addDays(d.day - 1);
    // The sum is made in 64 bits because the fields may be large. 596523:14:07 from the table is
    // 2147483647 seconds, the largest 32-bit value, and more hours would overflow an int.
    return QDateTime(date, QTime(0, 0))
        .addSecs(static_cast<qint64>(d.hour) * 3600 + static_cast<qint64>(d.minute) * 60 + d.second);
}

// Odd texts a server may send: other date forms, stray blanks and signs,
// names in other cases and scripts, numbers too large, values outside the
// calendar, days of a daylight-saving change.
const char* const kOddDates[] = {
    "Sun, 06 Nov 1994 08:49:37 GMT",
    "Sunday, 06-Nov-94 08:49:37 GMT",
    "Sun Nov  6 08:49:37 1994",
    "",
    " ",
    ",",
    "Sun,",
    "Sun, ",
    "Sun, 0",
    "Sun,x06 Nov 1994 08:49:37 GMT",
    "Sun, 06 Nov 1994 08:49:37",
    "Sun, 06 Nov 1994 08:49",
    "Sun, 06 Nov 1994 08",
    "Sun, 06 Nov 1994 :::",
    "Sun, 06 Nov 1994 08:49:37:12 GMT",
    "Sun, 06 Nov 1994",
    "Sun, 06 Nov",
    "Sun, 06  Nov 1994 08:49:37 GMT",
    "Sun, 06 Nov 1994  08:49:37 GMT",
    "Sun,  06 Nov 1994 08:49:37 GMT",
    "Sun, 06\tNov 1994 08:49:37 GMT",
    "Sun, +6 Nov -1994 -8:+49:-37 GMT",
    "Sun, 6abc NOV 1994x 8h:49m:37s GMT",
    "Sun, 06 nOv 1994 08:49:37 GMT",
    "Sun, 06 November 1994 08:49:37 GMT",
    "Sun, 06 No 1994 08:49:37 GMT",
    "Sun, 06 11 1994 08:49:37 GMT",
    "Sun, 06 0 1994 08:49:37 GMT",
    "Sun, 06 -3 1994 08:49:37 GMT",
    "Sun, 06 25 1994 08:49:37 GMT",
    "Sun, 00 Jan 2000 00:00:00 GMT",
    "Sun, 31 Feb 2001 00:00:00 GMT",
    "Sun, 29 Feb 2024 23:59:60 GMT",
    "Sun, 29 Feb 2023 24:00:00 GMT",
    "Sun, 01 Jan 0 00:00:00 GMT",
    "Sun, 01 Jan 1 00:00:00 GMT",
    "Sun, 01 Jan -1 00:00:00 GMT",
    "Sun, 31 Dec 9999 23:59:59 GMT",
    "Sun, 01 Jan 99999999 00:00:00 GMT",
    "Sun, 99999999999 Jan 2000 00:00:00 GMT",
    "Sun, 01 Jan 2000 99999999999:00:00 GMT",
    "Sun, 01 Jan 2000 596523:14:07 GMT",
    "Sun, 01 Jan 2000 00:00:-1 GMT",
    "Sun, 29 Mar 2026 02:30:00 GMT",
    "Sun, 29 Mar 2026 01:59:59 GMT",
    "Sun, 29 Mar 2026 03:00:00 GMT",
    "Sun, 25 Oct 2026 02:30:00 GMT",
    "Sun, 25 Oct 2026 01:59:59 GMT",
    "Sun, 25 Oct 2026 03:00:00 GMT",
    "Sun, 28 Mar 2026 26:30:00 GMT",
    "Sat, 24 Oct 2026 26:30:00 GMT",
    "Sun, 06 \u0646ov 1994 08:49:37 GMT",
    "Sun, \u0660\u0666 Nov \u0661\u0669\u0669\u0664 08:49:37 GMT",
    "Sun, 06 \u017fep 1994 08:49:37 GMT",
    "Sun, 06 \uff2eov 1994 08:49:37 GMT",
    "\u00e9t\u00e9, 06 Nov 1994 08:49:37 GMT",
};

// Compares one text in all respects. The date-time check is given the fields already found equal,
// so a failure there points to the date arithmetic and not to the splitting. A failed ASSERT
// leaves only this function, and the caller's loop goes on to the next text.
void expectSameAsReference(const QString& text)
{
    const HTTPDate fields = HTTP_ParseDateFields(text);
    ASSERT_EQ(fields, referenceFields(text)) << text.toStdString();
    const QDateTime expected = referenceDateTime(fields);
    const QDateTime date = HTTP_ParseDate(text);
    ASSERT_EQ(date.isValid(), expected.isValid()) << text.toStdString();
    const std::optional<qint64> seconds = fields.ToSecsSinceEpoch();
    // The seconds must be absent exactly when the date is invalid; this also guards the
    // dereference further down.
    ASSERT_EQ(seconds.has_value(), expected.isValid()) << text.toStdString();
    if (!expected.isValid())
        return;
    EXPECT_EQ(date.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch()) << text.toStdString();
    EXPECT_EQ(date.date(), expected.date()) << text.toStdString();
    EXPECT_EQ(date.time(), expected.time()) << text.toStdString();
    EXPECT_EQ(date.timeSpec(), Qt::LocalTime) << text.toStdString();
    EXPECT_EQ(*seconds, expected.toSecsSinceEpoch()) << text.toStdString();
}

} // namespace

TEST(ConnDateParser, OddDatesReadAsBefore)
{
    // Several rows of the table fall on days when Central European clocks change, so the zone is
    // set here and not taken from the machine.
    const testkit::ScopedTimeZone zone(testkit::kCentralEuropeanTime);
    for (const char* text : kOddDates)
        expectSameAsReference(QString::fromUtf8(text));
}

TEST(ConnDateParser, DaylightSavingDaysCountTheTimeFromMidnight)
{
    // The time is added to local midnight as elapsed seconds: on the day
    // summer time starts, 02:30 is no clock reading and comes out an hour
    // on; the hour shown twice in October takes the first of its two times.
    const testkit::ScopedTimeZone zone(testkit::kCentralEuropeanTime);
    // Midnight is 23:00 UTC of the day before, and 9000 seconds later it is 01:30 UTC. The change
    // at 01:00 UTC has passed by then, so the clock reads 03:30 at two hours from UTC.
    const QDateTime spring = HTTP_ParseDate(QStringLiteral("Sun, 29 Mar 2026 02:30:00 GMT"));
    EXPECT_EQ(spring.time(), QTime(3, 30));
    EXPECT_EQ(spring.offsetFromUtc(), 7200);
    // Midnight is 22:00 UTC here, and two and a half hours later it is 00:30 UTC. That is before
    // the change back at 01:00 UTC, so the offset is still two hours.
    const QDateTime autumn = HTTP_ParseDate(QStringLiteral("Sun, 25 Oct 2026 02:30:00 GMT"));
    EXPECT_EQ(autumn.time(), QTime(2, 30));
    EXPECT_EQ(autumn.offsetFromUtc(), 7200);
    EXPECT_EQ(HTTP_ParseDateFields(QStringLiteral("Sun, 25 Oct 2026 02:30:00 GMT")).ToSecsSinceEpoch(),
              autumn.toSecsSinceEpoch());
}

TEST(ConnDateParser, RandomDatesReadAsBefore)
{
    // Texts built from pieces of dates, blanks and stray characters.
    const testkit::ScopedTimeZone zone(testkit::kCentralEuropeanTime);
    const QStringList pieces = {QStringLiteral("Sun,"),
                                QStringLiteral(" "),
                                QStringLiteral(","),
                                QStringLiteral(":"),
                                QStringLiteral("06"),
                                QStringLiteral("Nov"),
                                QStringLiteral("oct"),
                                QStringLiteral("1994"),
                                QStringLiteral("2026"),
                                QStringLiteral("-"),
                                QStringLiteral("+"),
                                QStringLiteral("08"),
                                QStringLiteral("49"),
                                QStringLiteral("GMT"),
                                QStringLiteral("0"),
                                QStringLiteral("\t"),
                                QStringLiteral("x"),
                                QStringLiteral("99"),
                                QStringLiteral("29 Mar 2026 02"),
                                QStringLiteral("31")};
    // The fixed start value gives the same 1000 texts in each run, so a failure can be repeated.
    std::uint32_t state = 12345;
    auto next = [&state](std::uint32_t bound) {
        // Unsigned arithmetic wraps, which this kind of generator relies on. The low bits of such
        // a sequence repeat after short periods, so eight of them are dropped before the remainder
        // is taken.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    for (int round = 0; round < 1000; ++round) {
        QString text;
        // The count runs from 0 to 11, so the empty text can occur too.
        const std::uint32_t count = next(12);
        for (std::uint32_t i = 0; i < count; ++i)
            text += pieces.at(static_cast<qsizetype>(next(static_cast<std::uint32_t>(pieces.size()))));
        expectSameAsReference(text);
    }
}
