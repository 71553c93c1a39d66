// The local date and time of a second, converted once per second: every
// reading shows the second it falls in, across changes of second, minute,
// day and daylight-saving time, and when the clock is set back.

#include "platform/Clock.h"

#include "testkit/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

qint64 utcMSecs(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
}

} // namespace

TEST(LocalSecondCache, EachReadingShowsTheLocalSecondItFallsIn)
{
    const testkit::ScopedTimeZone zone(testkit::kCentralEuropeanTime);
    struct Reading {
        const char* what;
        qint64 utc; // the instant read
        QDate date; // local date and time expected
        QTime time;
        int offsetSeconds;
    };
    const Reading readings[] = {
        {"a summer afternoon", utcMSecs({2026, 6, 7}, {7, 5, 2, 10}), {2026, 6, 7}, {9, 5, 2}, 7200},
        {"same second, later", utcMSecs({2026, 6, 7}, {7, 5, 2, 999}), {2026, 6, 7}, {9, 5, 2}, 7200},
        {"next second", utcMSecs({2026, 6, 7}, {7, 5, 3, 0}), {2026, 6, 7}, {9, 5, 3}, 7200},
        {"last second of a minute", utcMSecs({2026, 6, 7}, {7, 5, 59, 998}), {2026, 6, 7}, {9, 5, 59}, 7200},
        {"next minute", utcMSecs({2026, 6, 7}, {7, 6, 0, 1}), {2026, 6, 7}, {9, 6, 0}, 7200},
        {"last second of a day", utcMSecs({2026, 6, 7}, {21, 59, 59, 500}), {2026, 6, 7}, {23, 59, 59}, 7200},
        {"next day", utcMSecs({2026, 6, 7}, {22, 0, 0, 0}), {2026, 6, 8}, {0, 0, 0}, 7200},
        {"clock set back a day", utcMSecs({2026, 6, 6}, {22, 0, 0, 400}), {2026, 6, 7}, {0, 0, 0}, 7200},
        {"before summer time starts", utcMSecs({2026, 3, 29}, {0, 59, 59, 900}), {2026, 3, 29}, {1, 59, 59}, 3600},
        {"summer time has started", utcMSecs({2026, 3, 29}, {1, 0, 0, 0}), {2026, 3, 29}, {3, 0, 0}, 7200},
        {"before summer time ends", utcMSecs({2026, 10, 25}, {0, 59, 59, 999}), {2026, 10, 25}, {2, 59, 59}, 7200},
        {"summer time has ended", utcMSecs({2026, 10, 25}, {1, 0, 0, 0}), {2026, 10, 25}, {2, 0, 0}, 3600},
        {"the hour shown twice, second time",
         utcMSecs({2026, 10, 25}, {1, 30, 0, 250}),
         {2026, 10, 25},
         {2, 30, 0},
         3600},
        {"the hour shown twice, first time",
         utcMSecs({2026, 10, 25}, {0, 30, 0, 250}),
         {2026, 10, 25},
         {2, 30, 0},
         7200},
        {"a year change", utcMSecs({2026, 12, 31}, {23, 0, 0, 0}), {2027, 1, 1}, {0, 0, 0}, 3600},
        {"before 1970", -1, {1970, 1, 1}, {0, 59, 59}, 3600},
        {"the epoch", 0, {1970, 1, 1}, {1, 0, 0}, 3600},
    };
    platform::LocalSecondCache cache;
    for (const Reading& r : readings) {
        const QDateTime local = cache.At(r.utc);
        EXPECT_EQ(local.timeSpec(), Qt::LocalTime) << r.what;
        EXPECT_EQ(local.date(), r.date) << r.what;
        EXPECT_EQ(local.time(), r.time) << r.what;
        EXPECT_EQ(local.offsetFromUtc(), r.offsetSeconds) << r.what;
        // The same moment as a conversion of its own, to the second.
        EXPECT_EQ(local, QDateTime::fromSecsSinceEpoch(local.toSecsSinceEpoch())) << r.what;
        EXPECT_EQ(local.toMSecsSinceEpoch(), r.utc - ((r.utc % 1000) + 1000) % 1000) << r.what;
    }
}

TEST(LocalSecondCache, SystemClockStampIsTheCurrentSecond)
{
    const platform::SystemClock clock;
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const QDateTime stamp = clock.NowToTheSecond();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(stamp.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(stamp.time().msec(), 0);
    EXPECT_GE(stamp.toSecsSinceEpoch(), before);
    EXPECT_LE(stamp.toSecsSinceEpoch(), after);
}

TEST(LocalSecondCache, AnInstalledClockStampsWithItsOwnTime)
{
    // A scripted clock answers the stamp from Now(): tests that move the
    // clock see the log lines and dated names move with it.
    struct Scripted : platform::Clock {
        qint64 Ticks() const override { return 0; }
        qint64 Microseconds() const override { return 0; }
        QDateTime Now() const override { return QDateTime(QDate(2030, 2, 3), QTime(4, 5, 6)); }
    } scripted;
    platform::Clock::Install(&scripted);
    const QDateTime stamp = platform::Clock::Current().NowToTheSecond();
    platform::Clock::Install(nullptr);
    EXPECT_EQ(stamp, QDateTime(QDate(2030, 2, 3), QTime(4, 5, 6)));
}
