/*
 * Fires a worker's time-out by hand and checks how the row is retried, given up or left alone. The
 * action reads the row's Retries and ErrorMark columns, writes its marks through the queue's
 * Bridge, and frees the row, which the same worker then claims again. Some tests wrap a Bridge
 * callback to catch texts that the new claim overwrites at once. The last two check when the timer
 * itself runs.
 */
#include "common/NamedTexts.h"
#include "conn_queue_fixture.h"
#include "crawler/HTTP_Socket.h"
#include "crawler/HTTP_TimeOut.h"

#include <gtest/gtest.h>

using conntest::FakeQueue;

namespace {

class ConnTimeOut : public ::testing::Test {
protected:
    FakeQueue queue;
    HTTP_Socket worker{QStringLiteral("http://site/a.html"), 1, queue.Bridge};

    void SetUp() override
    {
        queue.Add(QStringLiteral("http://site/a.html"));
        queue.Add(QStringLiteral("http://site/b.html"));
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        worker.QueueIndex = 0;
        worker.Prefs_LogTransactions = 0;
        worker.isConnected = true;
    }
    // Runs the action the timer would run, so no test has to wait for the period.
    void Fire() { worker.HTTPTimeOut->Event_Action(); }
};

TEST_F(ConnTimeOut, ThreeRetriesThenTheRowIsGivenUp)
{
    for (int n = 1; n <= 3; ++n) {
        // A retry fetches the file from its beginning, so what came in before the time-out has to
        // go, or it would end up in front of the new data.
        worker.HTTP_Buffer = "partial";
        Fire();
        EXPECT_EQ(queue.Rows[0].picture, "IconAlert");
        EXPECT_EQ(queue.Cell(0, QueueColumn::Retries), QString::number(n));
        EXPECT_TRUE(worker.HTTP_Buffer.isEmpty());
        // Freed with "Retry #n", then claimed again by the same worker.
        EXPECT_EQ(worker.QueueIndex, 0);
        EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), "1");
        EXPECT_TRUE(worker.IsBusy());
    }
    Fire();
    EXPECT_EQ(queue.Cell(0, QueueColumn::Retries), "4");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "Timeout");
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), "[Timeout]");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
    EXPECT_EQ(queue.Errors, 1);
    EXPECT_TRUE(queue.Progress.contains(QStringLiteral("Timeout")));
    EXPECT_EQ(worker.QueueIndex, 1);
}

TEST_F(ConnTimeOut, TheRetryMarkShowsTheCount)
{
    // The retry frees the row with "Retry #1"; watch the state column before the claim rewrites it.
    QStringList marks;
    // The original callback is copied first and called from the new one, so the queue still
    // changes as usual. Calling it through the Bridge instead would call the new one again without
    // end.
    auto update = queue.Bridge.UpdateRowState;
    queue.Bridge.UpdateRowState = [&](HTTP_InterfaceHandler& bridge, qint64 row, const RowState& state) {
        marks << state.Caption();
        update(bridge, row, state);
    };
    Fire();
    EXPECT_EQ(marks.mid(0, 2), (QStringList{"[Timeout]", "Retry #1"}));
}

TEST_F(ConnTimeOut, AFinishedRowKeepsItsTextsButIsCountedAndRetried)
{
    // A row that is already done keeps its type and state: "Timeout" and "[Timeout]" must not be
    // written over them, yet the retry count still rises.
    queue.Rows[0].cells[QueueColumn::Owner] = Multilingua::kDone();
    queue.Rows[0].cells[QueueColumn::Type] = QStringLiteral("text/html");
    QStringList writes;
    auto update = queue.Bridge.UpdateListRow;
    queue.Bridge.UpdateListRow = [&](HTTP_InterfaceHandler& bridge, qint64 row, qint64 column, const QString& text) {
        writes << QStringLiteral("%1:%2").arg(column).arg(text);
        update(bridge, row, column, text);
    };
    auto updateState = queue.Bridge.UpdateRowState;
    // State changes come through a callback of their own; noted in the same "column:text" form,
    // they can be searched together with the other writes.
    queue.Bridge.UpdateRowState = [&](HTTP_InterfaceHandler& bridge, qint64 row, const RowState& state) {
        writes << QStringLiteral("%1:%2").arg(qint64{QueueColumn::State}).arg(state.Caption());
        updateState(bridge, row, state);
    };
    Fire();
    EXPECT_EQ(queue.Cell(0, QueueColumn::Retries), "1");
    EXPECT_FALSE(writes.contains(QStringLiteral("%1:Timeout").arg(qint64{QueueColumn::Type})));
    EXPECT_FALSE(writes.contains(QStringLiteral("%1:[Timeout]").arg(qint64{QueueColumn::State})));
    EXPECT_TRUE(writes.contains(QStringLiteral("%1:Retry #1").arg(qint64{QueueColumn::State})));
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), "1"); // freed and claimed again
}

TEST_F(ConnTimeOut, ARowFailedByItsStatusIsGivenUpAtOnce)
{
    queue.Rows[0].cells[QueueColumn::ErrorMark] = GenericStrings::kError();
    // Four is what an error status leaves. The time-out raises it to 5, past the three retries,
    // and the row is closed with its "Not Found" kept.
    queue.Rows[0].cells[QueueColumn::Retries] = QStringLiteral("4");
    queue.Rows[0].cells[QueueColumn::Type] = QStringLiteral("Not Found");
    Fire();
    EXPECT_EQ(queue.Cell(0, QueueColumn::Retries), "5");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "Not Found");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
}

TEST_F(ConnTimeOut, ThePeriodFollowsTheHandedOverSetting)
{
    // The setting is in seconds and the period in milliseconds, so 30 gives 30000. It is read at
    // Reset, and HTTP_Close stops the timer.
    worker.Prefs_TimeOut = 30;
    worker.HTTPTimeOut->Reset();
    EXPECT_EQ(worker.HTTPTimeOut->Period(), 30000);
    EXPECT_TRUE(worker.HTTPTimeOut->isActive());
    worker.HTTP_Close();
    EXPECT_FALSE(worker.HTTPTimeOut->isActive());
}

TEST_F(ConnTimeOut, NotRunningBeforeTheWorkerStarts)
{
    HTTP_Socket idle(QStringLiteral("http://site/"), 2, queue.Bridge);
    EXPECT_FALSE(idle.HTTPTimeOut->isActive());
}

} // namespace
