/*
 * Checks when HTTP_Timer starts the workers of a dump, with neither a clock nor a network. The
 * tests build a FakeDump, set its row count and call Event_Action by hand for each tick. The timer
 * reads the dump through the HTTP_TimerTarget calls and starts a worker through Connect, which the
 * fake only counts. Starts then tells who was started, and Mode whether the timer goes on ticking
 * (2) or has switched itself off (0).
 */
#include "crawler/HTTP_Timer.h"
#include "platform/Faults.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A worker that records its starts; it closes at once when told to.
class FakeWorker : public DumpWorker {
public:
    int Starts = 0;
    bool CloseOnStart = false;
    void Init() override {}
    void HTTP_SetSecurity() override {}
    void Connect() override
    {
        // Clearing the lock inside Connect plays a connection that ends at once: the timer takes
        // the unlocked worker for one to start again at a later tick.
        ++Starts;
        if (CloseOnStart)
            isLocked = false;
    }
    void Disconnect() override {}
    void StopTimeOut() override {}
    qint64 BufferLength() const override { return 0; }
    void ClearBuffer() override {}
};

class FakeDump : public HTTP_TimerTarget {
public:
    explicit FakeDump(qint64 connections) : c(connections)
    {
        // The bound is inclusive: FakeDump(5) holds six workers, 0 to 5, of which the timer starts
        // 1 to 5.
        for (qint64 i = 0; i <= c; ++i)
            pool.push_back(std::make_unique<FakeWorker>());
    }
    qint64 Timer_Connections() const override { return c; }
    qint64 Timer_RowCount() const override { return rows; }
    bool Timer_isPaused() const override { return paused; }
    void Timer_ClearPaused() override { paused = false; }
    DumpWorker* Timer_Worker(qint64 i) override
    {
        if (i < 0 || i >= static_cast<qint64>(pool.size()))
            throw platform::OutOfBoundsException();
        return pool[static_cast<size_t>(i)].get();
    }
    FakeWorker& worker(size_t i) { return *pool[i]; }

    // Kept apart from the pool's size, so that a test can raise it after construction.
    qint64 c;
    qint64 rows = 0;
    bool paused = false;
    std::vector<std::unique_ptr<FakeWorker>> pool;
};

TEST(ConnPacing, SixConnectionsWaitForElevenRows)
{
    FakeDump dump(5);
    HTTP_Timer timer(&dump, 250, 2);
    for (qint64 rows : {0, 1, 10}) {
        dump.rows = rows;
        timer.Event_Action();
        EXPECT_EQ(timer.Mode(), 2) << rows;
        for (size_t i = 1; i <= 5; ++i)
            EXPECT_EQ(dump.worker(i).Starts, 0) << rows;
    }
    dump.rows = 11;
    timer.Event_Action();
    for (size_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(dump.worker(i).Starts, 1) << i;
        EXPECT_TRUE(dump.worker(i).isLocked);
    }
    EXPECT_EQ(dump.worker(0).Starts, 0); // worker 0 is the engine's
    EXPECT_EQ(timer.Mode(), 0);
}

TEST(ConnPacing, OneConnectionSwitchesOffAtTheFirstRow)
{
    FakeDump dump(0);
    HTTP_Timer timer(&dump, 250, 2);
    timer.Event_Action();
    EXPECT_EQ(timer.Mode(), 2); // empty queue: keeps ticking
    dump.rows = 1;
    timer.Event_Action();
    EXPECT_EQ(timer.Mode(), 0);
    EXPECT_EQ(dump.worker(0).Starts, 0);
}

TEST(ConnPacing, AWorkerThatClosesAtOnceIsStartedAgainLater)
{
    FakeDump dump(2);
    dump.rows = 5;
    dump.worker(2).CloseOnStart = true;
    HTTP_Timer timer(&dump, 250, 2);
    // Both workers start, but worker 2 is unlocked again when Connect returns, so the mode stays
    // 2.
    timer.Event_Action();
    EXPECT_EQ(timer.Mode(), 2);
    timer.Event_Action();
    EXPECT_EQ(dump.worker(1).Starts, 1); // still started: not started twice
    EXPECT_EQ(dump.worker(2).Starts, 2);
}

TEST(ConnPacing, APausedDumpResumesOneWorkerPerTick)
{
    FakeDump dump(3);
    dump.rows = 20;
    dump.paused = true;
    HTTP_Timer timer(&dump, 250, 2);
    // The tick that finds the dump paused clears the flag and starts one worker; the next starts
    // the other two.
    timer.Event_Action();
    EXPECT_FALSE(dump.paused);
    EXPECT_EQ(dump.worker(1).Starts, 1);
    EXPECT_EQ(dump.worker(2).Starts, 0);
    timer.Event_Action();
    EXPECT_EQ(dump.worker(2).Starts, 1);
    EXPECT_EQ(dump.worker(3).Starts, 1);
    EXPECT_EQ(timer.Mode(), 0);
}

TEST(ConnPacing, APoolSmallerThanTheSettingIsReportedNotOverrun)
{
    FakeDump dump(1);
    dump.c = 4; // the setting says more workers than the pool holds
    dump.rows = 50;
    HTTP_Timer timer(&dump, 250, 2);
    // Worker 1 starts, then index 2 lies past the pool of two and Timer_Worker throws; the
    // exception must not leave Event_Action.
    timer.Event_Action();
    EXPECT_EQ(dump.worker(1).Starts, 1);
    EXPECT_EQ(timer.Mode(), 2);
}

TEST(ConnPacing, ConstructionSetsPeriodAndMode)
{
    FakeDump dump(1);
    HTTP_Timer timer(&dump, 250, 2);
    EXPECT_EQ(timer.Period(), 250);
    timer.SetMode(0);
    EXPECT_EQ(timer.Mode(), 0);
}

} // namespace
