// A whole dump driven by fake workers finishing in random order.

#include "engine_fixture.h"

#include <QLocale>

#include <random>

namespace {

// Runs one dump of a 10,000-page site to its end, with a seeded generator choosing which busy
// worker finishes next, whether it fails, and when the pacer ticks. Each completion hands the
// engine the links of its page, so the queue grows from page 0. Afterwards the rows, fetch counts
// and view texts are checked against the totals the loop kept.
constexpr qint64 kPages = 10000;

QString page(qint64 n)
{
    return QStringLiteral("http://site.example/p%1").arg(n);
}

// Page n links to pages 2n+1 and 2n+2: a tree of kPages pages.
QStringList linksOf(const QString& address)
{
    const qint64 n = address.section(QLatin1Char('p'), -1).toLongLong();
    QStringList links;
    // Page 4999 links to 9999 but not to 10000, so the tree ends exactly at kPages.
    for (qint64 child : {2 * n + 1, 2 * n + 2})
        if (child < kPages)
            links.append(page(child));
    return links;
}

} // namespace

class WholeDumpTest : public EngineTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(WholeDumpTest, EveryRowDoneExactlyOnceAndOneFinish)
{
    std::mt19937 random(GetParam());
    view.startText = page(0);
    engine->Dump_Start();
    ASSERT_TRUE(engine->IsRunning());

    qint64 steps = 0;
    qint64 failures = 0;
    // The cap of 200,000 steps makes a dump that never ends fail the checks below instead of
    // hanging the test.
    while (engine->IsRunning() && steps++ < 20 * kPages) {
        std::vector<FakeWorker*> busy;
        for (const auto& slot : engine->HTTPSocket)
            if (slot && slot->isConnected)
                busy.push_back(static_cast<FakeWorker*>(slot.get()));
        // With the pacer active, an empty busy list forces a tick; otherwise one comes about once
        // in eight steps.
        const bool tick = Pacer()->Mode() != 0 && (busy.empty() || random() % 8 == 0);
        if (tick) {
            Pacer()->Tick();
            continue;
        }
        ASSERT_FALSE(busy.empty()) << "the dump stalled with work left";
        FakeWorker* worker = busy[random() % busy.size()];
        const QString address = Bridge().Send_GetListData(worker->QueueIndex, QueueColumn::Address);
        const bool fails = random() % 20 == 0;
        failures += fails ? 1 : 0;
        worker->Complete(fails, linksOf(address));
    }

    EXPECT_TRUE(engine->IsIdle());
    EXPECT_EQ(view.idleTransitions, 1);
    ASSERT_EQ(Queue().Count(), kPages);
    for (qint64 row = 0; row < kPages; ++row) {
        ASSERT_EQ(fetchCount.value(row), 1) << "row " << row;
        ASSERT_EQ(Cell(row, QueueColumn::Owner), QStringLiteral("Done")) << "row " << row;
    }
    // Failed pages count here too; the status text below separates them.
    EXPECT_EQ(engine->TotalFilesDumped, kPages);
    const QLocale english(QLocale::English);
    EXPECT_EQ(
        view.Text(DumpView::Label::GeneralStatus),
        QStringLiteral("Web site download complete. %1 file(s) dumped! %2 address(es) failed. Saved in %3")
            .arg(english.toString(kPages - failures), english.toString(failures), downloads.filePath("site.example")));
    EXPECT_EQ(view.Text(DumpView::Label::DownloadCount), QStringLiteral("10,000/10,000"));
    EXPECT_EQ(view.progressValue, 100);
}

INSTANTIATE_TEST_SUITE_P(Interleavings, WholeDumpTest, ::testing::Values(1u, 7u, 42u, 2026u));
