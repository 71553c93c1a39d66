#include "pagework/HTTP_ParseDate.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* text;
    HTTPDate expected;  // year, month, day, hour, minute, second
};

TEST(ConnDateParser, ReadsTheFieldsAsWritten)
{
    const DateCase cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", {1994, 11, 6, 8, 49, 37}},
        {"06 Nov 1994 08:49:37 GMT", {1994, 11, 6, 8, 49, 37}},        // no weekday: no comma
        {"sun, 06 nov 1994 08:49:37 GMT", {1994, 11, 6, 8, 49, 37}},   // month in any case
        {"Sunday, 06-Nov-94 08:49:37 GMT", {8, 6, 0, 0, 0, 0}},        // comma is the seventh character
        {"Sun Nov  6 08:49:37 1994", {0, 11, 0, 6, 0, 0}},             // the asctime form
        {"", {0, 0, 0, 0, 0, 0}},
        {"Tue, 15 13 2001 10:00:00 GMT", {2001, 13, 15, 10, 0, 0}},    // a number as month
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTTP_ParseDateFields(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(ConnDateParser, GmtIsTakenAsLocalTime)
{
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
