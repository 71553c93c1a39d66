// A countdown re-armed many times runs out once, a full period after the
// last re-arming, never earlier; a shorter period takes effect at once.

#include "platform/Countdown.h"

#include "testkit/WaitFor.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <vector>

using platform::Countdown;

TEST(Countdown, RunsOutOnceAFullPeriodAfterTheLastRestart)
{
    Countdown countdown;
    QElapsedTimer sinceRestart;
    std::vector<qint64> expiredAfter; // milliseconds since the last Restart
    QObject::connect(&countdown, &Countdown::Expired, [&] { expiredAfter.push_back(sinceRestart.elapsed()); });
    const auto restart = [&] {
        sinceRestart.start();
        countdown.Restart(300);
    };
    restart();
    for (int i = 0; i < 4; ++i) {
        testsupport::RunFor(30);
        restart();
    }
    EXPECT_TRUE(countdown.IsActive());
    // None so far, unless the machine stalled for a whole period.
    const size_t before = expiredAfter.size();
    ASSERT_TRUE(testsupport::WaitFor([&] { return expiredAfter.size() > before; }));
    EXPECT_FALSE(countdown.IsActive());
    testsupport::RunFor(150);
    EXPECT_EQ(expiredAfter.size(), before + 1);
    for (const qint64 after : expiredAfter)
        EXPECT_GE(after, 300);

    // Once run out, a restart counts down again.
    countdown.Restart(20);
    ASSERT_TRUE(testsupport::WaitFor([&] { return expiredAfter.size() == before + 2; }));
}

TEST(Countdown, AShorterPeriodCountsFromItsRestartAndAStopHoldsIt)
{
    Countdown countdown;
    int expired = 0;
    QObject::connect(&countdown, &Countdown::Expired, [&] { ++expired; });
    countdown.Restart(60 * 1000);
    countdown.Restart(20);
    EXPECT_EQ(countdown.Period(), 20);
    ASSERT_TRUE(testsupport::WaitFor([&] { return expired == 1; }, 5000));

    countdown.Restart(20);
    countdown.Stop();
    EXPECT_FALSE(countdown.IsActive());
    testsupport::RunFor(100);
    EXPECT_EQ(expired, 1);
}
