/*
 * Drives one HTTP_Socket with number 3 against a FakeQueue, without a server, to pin down how a
 * worker picks its next row. A test prepares the Owner cells, calls GotoNextURLinList or Connect,
 * and then reads the row's cells, the finish messages and the progress lines. An empty Owner means
 * free, a number means held by that worker, and the done text means finished. The last tests cover
 * status texts, default settings and Init.
 */
#include "common/NamedTexts.h"
#include "conn_queue_fixture.h"
#include "crawler/HTTP_Socket.h"

#include <gtest/gtest.h>

using conntest::FakeQueue;

namespace {

class ConnClaim : public ::testing::Test {
protected:
    FakeQueue queue;
    // The worker is built from queue.Bridge, so queue has to be declared first: it is constructed
    // before the worker and destroyed after it.
    HTTP_Socket worker{QStringLiteral("http://site/start.html"), 3, queue.Bridge};

    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            queue.Add(QStringLiteral("http://site/page%1.html").arg(i),
                      QStringLiteral("http://site/from%1.html").arg(i));
    }
    // The row must exist already; the index is not checked.
    void Own(int row, const QString& owner) { queue.Rows[static_cast<size_t>(row)].cells[QueueColumn::Owner] = owner; }
};

TEST_F(ConnClaim, TakesTheFirstFreeRowAndItsAddress)
{
    AddRows(5);
    // Row 0 is finished and row 1 belongs to worker 1, which leaves row 2 as the first free one.
    Own(0, Multilingua::kDone());
    Own(1, QStringLiteral("1"));
    worker.GotoNextURLinList();
    EXPECT_EQ(worker.QueueIndex, 2);
    EXPECT_EQ(queue.Cell(2, QueueColumn::Owner), "3");
    EXPECT_EQ(queue.Cell(2, QueueColumn::State), QStringLiteral("[3] ") + GenericLabels::kActivated());
    EXPECT_EQ(worker.CurrentReferer, "http://site/from2.html");
    EXPECT_EQ(worker.CurrentPath, "page2.html");
    // The page's address as it is fetched: over HTTPS.
    EXPECT_EQ(worker.LinkReferer, "https://site/page2.html");
    EXPECT_TRUE(worker.isConnected);
    EXPECT_TRUE(worker.IsBusy());
}

TEST_F(ConnClaim, TheScanStartsTwentyFiveRowsBeforeTheLastIndex)
{
    // With a last index of 100 the scan starts at row 75. Rows 75 to 99 are done, so row 100 is
    // the first hit, while a scan from the top would have taken row 0.
    AddRows(120);
    for (int i = 0; i < 100; ++i)
        Own(i, Multilingua::kDone());
    for (int i = 0; i < 75; ++i)
        Own(i, QString());    // free, but before the scan start
    queue.CurrentIndex = 101; // GetLastIndex answers 100
    worker.GotoNextURLinList();
    EXPECT_EQ(worker.QueueIndex, 100);

    // Rows 11 to 74 are still free from the first half, so marking 0 to 10 as done makes row 11
    // the expected hit.
    queue.CurrentIndex = 0;
    for (int i = 0; i < 11; ++i)
        Own(i, Multilingua::kDone());
    worker.GotoNextURLinList(); // GetLastIndex answers 10: the scan starts at row 0
    EXPECT_EQ(worker.QueueIndex, 11);
}

TEST_F(ConnClaim, ItsOwnLeftoverRowIsTakenAgain)
{
    AddRows(4);
    Own(0, QStringLiteral("1"));
    Own(1, QStringLiteral("3"));
    // A leftover Type shows that taking the row again clears what the earlier attempt wrote.
    queue.Rows[1].cells[QueueColumn::Type] = QStringLiteral("old type");
    worker.GotoNextURLinList();
    EXPECT_EQ(worker.QueueIndex, 1);
    EXPECT_EQ(queue.Cell(1, QueueColumn::Owner), "3");
    EXPECT_TRUE(queue.Cell(1, QueueColumn::Type).isEmpty());
}

TEST_F(ConnClaim, AFinishedQueueClosesTheWorker)
{
    AddRows(3);
    for (int i = 0; i < 3; ++i)
        Own(i, Multilingua::kDone());
    // Set beforehand so that the check below proves that closing takes the lock off.
    worker.isLocked = true;
    worker.GotoNextURLinList();
    ASSERT_EQ(queue.Finishes.size(), 1);
    EXPECT_EQ(queue.Finishes[0].first, kErrors::kStatus_DownloadComplete());
    EXPECT_EQ(queue.Finishes[0].second, "IconNote");
    EXPECT_FALSE(worker.isLocked);
    EXPECT_FALSE(worker.isConnected);
}

TEST_F(ConnClaim, TheLastRowHeldByAnotherWorkerIsLeftToIt)
{
    // No row is free and none carries the number 3, so the worker has to finish without touching
    // the owner of the last row.
    AddRows(10);
    for (int i = 0; i < 10; ++i)
        Own(i, QStringLiteral("1"));
    worker.GotoNextURLinList();
    EXPECT_EQ(queue.Cell(9, QueueColumn::Owner), "1");
    EXPECT_EQ(queue.Finishes.size(), 1);
    EXPECT_FALSE(worker.IsBusy());
}

TEST_F(ConnClaim, ACancelledWorkerClosesWithTheCompletionMessage)
{
    AddRows(3);
    // Row 0 is free, yet its Owner must stay empty: the cancel has to take effect before a row is
    // claimed.
    worker.isCancelled = true;
    worker.GotoNextURLinList();
    ASSERT_EQ(queue.Finishes.size(), 1);
    EXPECT_EQ(queue.Finishes[0].first, kErrors::kStatus_DownloadComplete());
    EXPECT_TRUE(queue.Cell(0, QueueColumn::Owner).isEmpty());
}

TEST_F(ConnClaim, ConnectingMarksAFreedRowAtItsPosition)
{
    AddRows(4);
    worker.QueueIndex = 2;
    Own(0, Multilingua::kDone());
    Own(1, Multilingua::kDone());
    QStringList marks;
    // The hook is copied before it is replaced, because the wrapper passes each call on to it;
    // calling through the bridge would make the wrapper call itself.
    auto update = queue.Bridge.UpdateRowState;
    queue.Bridge.UpdateRowState = [&](HTTP_InterfaceHandler& bridge, qint64 row, const RowState& state) {
        marks << QStringLiteral("%1:%2").arg(row).arg(state.Caption());
        update(bridge, row, state);
    };
    worker.Connect();
    ASSERT_FALSE(marks.isEmpty());
    // The first mark must name row 2, the position set above, and not a row found by a new scan.
    EXPECT_EQ(marks.first(), QStringLiteral("2:[3] ") + Multilingua::kConnected());
    EXPECT_EQ(worker.QueueIndex, 2);
    EXPECT_TRUE(queue.Progress.last().startsWith(QStringLiteral("[03] ") + Multilingua::kConnectedToHost()
                                                 + QStringLiteral(" \"https://site\"")));
}

TEST_F(ConnClaim, StatusTextsOfTheRequest)
{
    AddRows(3);
    worker.Prefs_HeadBeforeGet = 1;
    worker.GotoNextURLinList();
    ASSERT_GE(queue.Progress.size(), 2);
    EXPECT_EQ(queue.Progress[0], "[0/3]  HEAD page0.html");
    EXPECT_EQ(queue.Progress[1], "[03] Connect: site/page0.html");

    // Bytes of a file arriving (the header phase has taken it).
    worker.Link_Resolve(QStringLiteral("http://site:8080/dir/"));
    worker.CurrentCommand = QStringLiteral("GET");
    queue.Progress.clear();
    worker.Event_ReceivingProgressed(1, 10);
    EXPECT_EQ(queue.Progress.value(0),
              QStringLiteral("[03] ") + kErrors::kStatus_ReceivingData() + QStringLiteral(": site:8080/dir/"));
    // The address was resolved as http, yet the request address is https with the port 8080 kept.
    EXPECT_EQ(worker.RequestAddress(), "https://site:8080/dir/");
}

TEST_F(ConnClaim, SettingsDefaultsAndInit)
{
    EXPECT_EQ(worker.Prefs_TimeOut, 10);
    EXPECT_EQ(worker.Prefs_DepthLevel, 500);
    EXPECT_EQ(worker.Prefs_FileHandling, 1);
    EXPECT_EQ(worker.CurrentCommand, "GET");
    EXPECT_EQ(worker.Prefs_Download_Path, Multilingua::kDownloadsFolder());
    EXPECT_EQ(worker.StartingHost, "site");
    EXPECT_EQ(worker.CurrentReferer, "https://site/start.html");
    // The first command is settled by Init, so a change to Prefs_HeadBeforeGet before that call
    // turns GET into HEAD.
    worker.Prefs_HeadBeforeGet = 1;
    worker.Init();
    EXPECT_EQ(worker.CurrentCommand, "HEAD");
    worker.Link_Resolve(QStringLiteral("http://other/x.html"));
    // The starting host stays that of the constructor's address, even after a link to another host
    // is resolved.
    EXPECT_EQ(worker.StartingHost, "site");
}

} // namespace
