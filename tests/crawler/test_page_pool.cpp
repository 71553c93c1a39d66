#include "crawler/PagePool.h"

#include "testkit/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <vector>

namespace {

using testsupport::WaitFor;

pagework::PageResult Titled(int n)
{
    pagework::PageResult result;
    result.title = QString::number(n);
    return result;
}

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Several workers hand pages over, one at a time each as the real workers
// do, in bursts and with pauses long enough for the page threads to fall
// asleep: every result comes back once, on the worker's thread, to the
// worker that handed the page over, and each worker's results come in the
// order of its pages.
TEST(PagePool, EveryResultComesBackOnceOnTheWorkersThreadInItsOrder)
{
    constexpr int kWorkers = 6;
    constexpr int kPages = 40;
    struct Worker {
        QObject receiver;
        std::vector<int> results;
        std::shared_ptr<PageTicket> ticket;
        bool pending = false;
    };
    std::vector<std::unique_ptr<Worker>> workers;
    workers.reserve(kWorkers);
    for (int w = 0; w < kWorkers; ++w)
        workers.push_back(std::make_unique<Worker>());
    bool offThread = false;
    int handedOver = 0;
    for (int page = 0; page < kPages; ++page) {
        for (int w = 0; w < kWorkers; ++w) {
            Worker& worker = *workers[size_t(w)];
            ASSERT_TRUE(WaitFor([&] { return !worker.pending; }));
            const int n = w * 1000 + page;
            // Some pages take a while, so that results overtake each other.
            const int micros = (page + w) % 3 == 0 ? 2000 : 0;
            worker.pending = true;
            worker.ticket = PagePool::Run(
                &worker.receiver,
                [n, micros] {
                    std::this_thread::sleep_for(std::chrono::microseconds(micros));
                    return Titled(n);
                },
                [&worker, &offThread](const pagework::PageResult& result) {
                    offThread = offThread || QThread::currentThread() != worker.receiver.thread();
                    worker.results.push_back(result.title.toInt());
                    worker.pending = false;
                });
            ++handedOver;
        }
        if (page % 10 == 9)
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the threads go to sleep
    }
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& worker : workers)
            if (worker->pending)
                return false;
        return true;
    }));
    PagePool::WaitForDone();
    EXPECT_FALSE(offThread);
    for (int w = 0; w < kWorkers; ++w) {
        std::vector<int> expected;
        expected.reserve(kPages);
        for (int page = 0; page < kPages; ++page)
            expected.push_back(w * 1000 + page);
        EXPECT_EQ(workers[size_t(w)]->results, expected) << "worker " << w;
    }
}

// Pages handed over all at once, from one thread, more than there are page
// threads: none is lost or delivered twice.
TEST(PagePool, ABurstLargerThanThePoolIsWorkedWhole)
{
    QObject receiver;
    std::map<int, int> delivered;
    std::vector<std::shared_ptr<PageTicket>> tickets;
    constexpr int kPages = 500;
    tickets.reserve(kPages);
    for (int n = 0; n < kPages; ++n)
        tickets.push_back(PagePool::Run(
            &receiver, [n] { return Titled(n); },
            [&delivered](const pagework::PageResult& result) { ++delivered[result.title.toInt()]; }));
    ASSERT_TRUE(WaitFor([&] { return delivered.size() == size_t(kPages); }));
    testsupport::RunFor(50);
    for (const auto& [n, times] : delivered)
        EXPECT_EQ(times, 1) << n;
}

// Two pages that can only finish together: they run on two threads at once.
TEST(PagePool, PagesRunSideBySide)
{
    QObject receiver;
    std::atomic<int> arrived{0};
    int finished = 0;
    const auto meet = [&arrived] {
        ++arrived;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (arrived.load() < 2 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Titled(arrived.load());
    };
    std::vector<int> seen;
    auto a = PagePool::Run(&receiver, meet, [&](const pagework::PageResult& r) {
        seen.push_back(r.title.toInt());
        ++finished;
    });
    auto b = PagePool::Run(&receiver, meet, [&](const pagework::PageResult& r) {
        seen.push_back(r.title.toInt());
        ++finished;
    });
    ASSERT_TRUE(WaitFor([&] { return finished == 2; }, 20000));
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));
}

// However the worker's thread takes its events, a result reaches it once and
// whole. Under ThreadSanitizer this also checks that everything the page
// thread made on the way back is handed over to the worker's thread: a
// thread that sends its posted events itself is not woken through the event
// loop, and the page thread, idle by then, hands nothing over later.
struct EventTaking {
    const char* name;
    void (*takeEvents)();
};

class PagePoolDelivery : public testing::TestWithParam<EventTaking> {};

TEST_P(PagePoolDelivery, AResultReachesTheWorkerOnceAndWhole)
{
    QObject receiver;
    std::atomic<bool> worked{false};
    int heard = 0;
    QString title;
    auto ticket = PagePool::Run(
        &receiver,
        [&worked] {
            worked = true;
            return Titled(7);
        },
        [&](const pagework::PageResult& result) {
            ++heard;
            title = result.title;
        });
    while (!worked.load())
        std::this_thread::yield();
    QElapsedTimer clock;
    clock.start();
    while (heard == 0 && clock.elapsed() < 10000) {
        GetParam().takeEvents();
        std::this_thread::yield();
    }
    GetParam().takeEvents();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(title, QStringLiteral("7"));
}

INSTANTIATE_TEST_SUITE_P(WaysToTakeEvents, PagePoolDelivery,
                         testing::Values(EventTaking{"EventLoop", [] { QCoreApplication::processEvents(); }},
                                         EventTaking{"PostedEventsOnly", [] { QCoreApplication::sendPostedEvents(); }}),
                         [](const testing::TestParamInfo<EventTaking>& info) { return std::string(info.param.name); });

// A worker that closes its ticket hears nothing of the page, which still
// runs to its end; WaitForDone waits for that end.
TEST(PagePool, AClosedTicketHearsNothingAndWaitForDoneWaitsForTheWork)
{
    QObject receiver;
    std::atomic<bool> release{false};
    std::atomic<bool> ended{false};
    bool heard = false;
    auto ticket = PagePool::Run(
        &receiver,
        [&] {
            while (!release.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ended = true;
            return Titled(1);
        },
        [&heard](const pagework::PageResult&) { heard = true; });
    ticket->Close();
    EXPECT_FALSE(ticket->IsOpen());
    release = true;
    PagePool::WaitForDone();
    EXPECT_TRUE(ended.load());
    testsupport::RunFor(100);
    EXPECT_FALSE(heard);
}

// Out of work, the page threads sleep: the process uses next to no
// processor time while nothing is handed over.
TEST(PagePool, IdleThreadsDoNotKeepTheProcessorBusy)
{
    QObject receiver;
    int finished = 0;
    for (int n = 0; n < 16; ++n)
        PagePool::Run(
            &receiver, [n] { return Titled(n); }, [&finished](const pagework::PageResult&) { ++finished; });
    ASSERT_TRUE(WaitFor([&] { return finished == 16; }));
    PagePool::WaitForDone();
    // (a pool may keep a thread looking for more work for a short while)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double before = ProcessCpuSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double used = ProcessCpuSeconds() - before;
    EXPECT_LT(used, 0.1) << "the page threads used " << used << " s of processor time while idle for 0.5 s";
}

} // namespace
