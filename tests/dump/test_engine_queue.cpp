// The queue's row handlers and row claims.

#include "engine_fixture.h"

#include <QCoreApplication>

namespace {

void fill(EngineTest&, QueueModel& queue, qint64 rows)
{
    for (qint64 i = 0; i < rows; ++i)
        queue.AppendRow();
}

} // namespace

TEST_F(EngineTest, GetLastIndexMovesTheMarkOverFinishedRows)
{
    fill(*this, Queue(), 10);
    for (qint64 row = 0; row < 7; ++row)
        SetOwner(row, QStringLiteral("Done"));
    EXPECT_EQ(Bridge().Send_GetLastIndex(), 6);
    EXPECT_EQ(engine->Status_CurrentIndex, 6);
    EXPECT_EQ(Bridge().Send_GetLastIndex(), 6);

    // Row 6 free again (after a pause): the mark moves back by one.
    SetOwner(6, QString());
    EXPECT_EQ(Bridge().Send_GetLastIndex(), 5);

    // "done" in small letters is finished; "Cancelled" and a claim are not.
    SetOwner(6, QStringLiteral("done"));
    SetOwner(7, QStringLiteral("Cancelled"));
    EXPECT_EQ(Bridge().Send_GetLastIndex(), 6);
    SetOwner(7, QStringLiteral("3"));
    EXPECT_EQ(Bridge().Send_GetLastIndex(), 6);
}

TEST_F(EngineTest, GetLastIndexEdgeCases)
{
    EXPECT_EQ(Bridge().Send_GetLastIndex(), 0); // empty queue
    fill(*this, Queue(), 100);
    EXPECT_EQ(Bridge().Send_GetLastIndex(), 0); // row 0 unfinished
    for (qint64 row = 0; row < 100; ++row)
        SetOwner(row, QStringLiteral("Done"));
    engine->Status_CurrentIndex = 4;
    EXPECT_EQ(Bridge().Send_GetLastIndex(), 4); // nothing unfinished follows
    engine->Status_CurrentIndex = 150;
    EXPECT_EQ(Bridge().Send_GetLastIndex(), 150);
}

TEST_F(EngineTest, SelectionLockClaimsOnlyAFreeRowAndSaysSo)
{
    fill(*this, Queue(), 20);
    Queue().SetCell(12, QueueColumn::Type, QStringLiteral("text/html"));
    EXPECT_TRUE(Bridge().Send_SelectionLock(12, 3));
    EXPECT_EQ(Cell(12, QueueColumn::Owner), QStringLiteral("3"));
    EXPECT_EQ(Cell(12, QueueColumn::Type), QString());
    EXPECT_EQ(Cell(12, QueueColumn::State), QStringLiteral("[3] Activated"));

    // The holder asking again keeps it; anyone else is refused.
    EXPECT_TRUE(Bridge().Send_SelectionLock(12, 3));
    for (const QString& owner : {QStringLiteral("5"), QStringLiteral("Done"), QStringLiteral("Cancelled")}) {
        SetOwner(13, owner);
        Queue().SetState(13, RowState::Retrying(2));
        EXPECT_FALSE(Bridge().Send_SelectionLock(13, 3)) << owner.toStdString();
        EXPECT_EQ(Cell(13, QueueColumn::Owner), owner);
        EXPECT_EQ(Cell(13, QueueColumn::State), QStringLiteral("Retry #2"));
    }
    EXPECT_THROW(Bridge().Send_SelectionLock(20, 3), platform::OutOfBoundsException);
}

TEST_F(EngineTest, SelectionReleaseFreesTheWorkersRowsNearTheMark)
{
    fill(*this, Queue(), 80);
    for (qint64 row : {2, 5, 40, 65, 70})
        SetOwner(row, QStringLiteral("3"));
    SetOwner(41, QStringLiteral("13"));
    SetOwner(42, QStringLiteral("30"));
    Queue().SetState(40, RowState::Activated(3));
    Queue().SetCell(40, QueueColumn::Type, QStringLiteral("text/html"));
    engine->Status_CurrentIndex = 30;

    Bridge().Send_SelectionRelease(3, 40); // looks at rows 5 to 65
    for (qint64 row : {5, 40, 65}) {
        EXPECT_EQ(Cell(row, QueueColumn::Owner), QString()) << row;
        EXPECT_EQ(Cell(row, QueueColumn::State), QString()) << row;
        EXPECT_EQ(Cell(row, QueueColumn::Type), QString()) << row;
    }
    EXPECT_EQ(Cell(2, QueueColumn::Owner), QStringLiteral("3"));
    EXPECT_EQ(Cell(70, QueueColumn::Owner), QStringLiteral("3"));
    EXPECT_EQ(Cell(41, QueueColumn::Owner), QStringLiteral("13"));
    EXPECT_EQ(Cell(42, QueueColumn::Owner), QStringLiteral("30"));

    // With the mark far beyond the row, nothing is looked at.
    engine->Status_CurrentIndex = 100;
    Bridge().Send_SelectionRelease(3, 10);
    EXPECT_EQ(Cell(2, QueueColumn::Owner), QStringLiteral("3"));
}

TEST_F(EngineTest, NewURLAppendsAQueuedRow)
{
    fill(*this, Queue(), 5);
    EXPECT_EQ(Bridge().Send_AddRowToList(), 5);
    for (int column = 0; column < 16; ++column)
        EXPECT_EQ(Cell(5, column), QString());

    Bridge().Send_NewURL(QStringLiteral("Next page"), QStringLiteral("https://s.example/b.html"),
                         QStringLiteral("s.example"), QStringLiteral("https://s.example/a.html"), 1, 3);
    ASSERT_EQ(Queue().Count(), 7);
    EXPECT_EQ(Cell(6, QueueColumn::Depth), QStringLiteral("3"));
    EXPECT_EQ(Cell(6, QueueColumn::Address), QStringLiteral("https://s.example/b.html"));
    EXPECT_EQ(Cell(6, QueueColumn::Shown), QStringLiteral("https://s.example/b.html"));
    EXPECT_EQ(Queue().Tag(6), QStringLiteral("Next page"));
    EXPECT_EQ(Cell(6, QueueColumn::State), QStringLiteral("Queued..."));
    EXPECT_EQ(Cell(6, QueueColumn::Secure), QStringLiteral("1"));
    EXPECT_EQ(Cell(6, QueueColumn::Referer), QStringLiteral("https://s.example/a.html"));
    for (int column : {0, 3, 5, 13, 14, 15})
        EXPECT_EQ(Cell(6, column), QString()) << column;
    EXPECT_TRUE(Queue().Picture(6).IsNone());
}

TEST_F(EngineTest, RowReadsAndWritesThroughTheBridge)
{
    fill(*this, Queue(), 3);
    Bridge().Send_SetListRowPicture(1, QStringLiteral("IconAlert"));
    Bridge().Send_UpdateRowState(1, RowState::Retrying(2));
    EXPECT_EQ(Bridge().Send_GetListData(1, QueueColumn::State), QStringLiteral("Retry #2"));
    // The state is written as a state, never as a text.
    EXPECT_THROW(Bridge().Send_UpdateListRow(1, QueueColumn::State, QStringLiteral("Skipped")),
                 platform::TypeMismatchException);
    EXPECT_EQ(Queue().State(1), RowState::Retrying(2));
    EXPECT_THROW(Bridge().Send_UpdateRowState(3, RowState::Skipped()), platform::OutOfBoundsException);
    EXPECT_EQ(Bridge().Send_GetListData(1, QueueColumn::Owner), QString());
    EXPECT_EQ(Queue().Picture(1), DumpPicture::Named(QStringLiteral("IconAlert")));
    EXPECT_EQ(Bridge().Send_GetListCount(), 3);
    EXPECT_THROW(Bridge().Send_GetListData(3, QueueColumn::Owner), platform::OutOfBoundsException);
    EXPECT_THROW(Bridge().Send_GetListData(0, 16), platform::OutOfBoundsException);
    EXPECT_THROW(Bridge().Send_UpdateListRow(-1, QueueColumn::State, QString()), platform::OutOfBoundsException);
}

// The owner column takes the captions the workers write (letter case
// ignored) and shows the caption of the owner it holds; the indexes follow
// every change of an owner, whichever way it is written.
TEST(QueueModelIndexes, FollowEveryOwnerChange)
{
    QueueModel queue;
    for (int i = 0; i < 10; ++i)
        queue.AppendRow();
    EXPECT_EQ(queue.FreeCount(), 10);
    queue.SetCell(0, QueueColumn::Owner, QStringLiteral("Done"));
    queue.SetOwner(1, RowOwner::ClaimedBy(2));
    queue.SetCell(2, QueueColumn::Owner, QStringLiteral("Cancelled"));
    queue.SetCell(3, QueueColumn::Owner, QStringLiteral("2"));
    EXPECT_EQ(queue.FreeCount(), 6);
    EXPECT_EQ(queue.ClaimedCount(), 2);
    EXPECT_EQ(queue.Owner(2), RowOwner::Cancelled());
    EXPECT_EQ(queue.Owner(3), RowOwner::ClaimedBy(2));
    EXPECT_EQ(queue.Cell(1, QueueColumn::Owner), QStringLiteral("2"));
    std::vector<qint64> unfinished;
    for (qint64 row = queue.FirstUnfinishedFrom(0); row >= 0; row = queue.FirstUnfinishedFrom(row + 1))
        unfinished.push_back(row);
    EXPECT_EQ(unfinished, (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(queue.Owner(4).IsFree());
    EXPECT_EQ(queue.RowsClaimedBy(2, 0, 9), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(queue.RowsClaimedBy(2, 2, 9), (std::vector<qint64>{3}));

    queue.SetCell(1, QueueColumn::Owner, QStringLiteral("DONE"));
    EXPECT_EQ(queue.Owner(1), RowOwner::Done());
    EXPECT_EQ(queue.Cell(1, QueueColumn::Owner), QStringLiteral("Done"));
    queue.SetCell(3, QueueColumn::Owner, QString());
    EXPECT_EQ(queue.ClaimedCount(), 0);
    EXPECT_EQ(queue.FirstUnfinishedFrom(0), 2);
    EXPECT_TRUE(queue.Owner(3).IsFree());
    EXPECT_TRUE(queue.RowsClaimedBy(2, 0, 9).empty());

    // A text that is no owner's caption is refused and changes nothing.
    EXPECT_THROW(queue.SetCell(4, QueueColumn::Owner, QStringLiteral("later")), platform::TypeMismatchException);
    EXPECT_THROW(queue.SetCell(4, QueueColumn::Owner, QStringLiteral("-1")), platform::TypeMismatchException);
    EXPECT_TRUE(queue.Owner(4).IsFree());
    EXPECT_EQ(queue.FreeCount(), 7);

    queue.Clear();
    EXPECT_EQ(queue.FreeCount(), 0);
    EXPECT_EQ(queue.FirstUnfinishedFrom(0), -1);
}

TEST(QueueModelIndexes, OneChangeNotificationPerEditedRow)
{
    QueueModel queue;
    queue.AppendRow();
    queue.AppendRow();
    std::vector<std::pair<QModelIndex, QModelIndex>> changed;
    QObject::connect(&queue, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) { changed.emplace_back(from, to); });
    queue.EditRow(1, [](QueueModel::RowEditor& edit) {
        edit.SetOwner(RowOwner::ClaimedBy(1));
        edit.Set(QueueColumn::Type, QString());
        edit.SetState(RowState::Activated(1));
        edit.SetPicture(DumpPicture::Named(QStringLiteral("IconOK")));
    });
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].first.row(), 1);
    EXPECT_EQ(changed[0].second.column(), QueueColumn::Owner);
    EXPECT_EQ(queue.data(queue.index(1, QueueColumn::State)).toString(), QStringLiteral("[1] Activated"));
    EXPECT_EQ(queue.data(queue.index(1, QueueColumn::Owner)).toString(), QStringLiteral("1"));
    EXPECT_EQ(queue.headerData(QueueColumn::Shown, Qt::Horizontal).toString(), QStringLiteral("URL"));
    EXPECT_EQ(queue.columnCount(), 16);
}

// Rows queued one by one are there for every queue operation at once; views
// hear of them in one insertion, in order with the rows appended otherwise,
// and no change notice reaches them for a row they do not know yet.
TEST(QueueModelRows, QueuedRowsReachViewsTogetherAndInOrder)
{
    QueueModel queue;
    std::vector<std::pair<int, int>> inserted;
    int changes = 0;
    QObject::connect(&queue, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
    QObject::connect(&queue, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    auto row = [](const char* address) {
        QueueModel::Row r;
        r.cells[QueueColumn::Address] = QLatin1String(address);
        return r;
    };

    EXPECT_EQ(queue.QueueRow(row("a")), 0);
    EXPECT_EQ(queue.QueueRow(row("b")), 1);
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.FreeCount(), 2);
    EXPECT_EQ(queue.FirstUnfinishedFrom(0), 0);
    queue.SetCell(1, QueueColumn::Owner, QStringLiteral("3"));
    EXPECT_EQ(queue.rowCount(), 0);
    EXPECT_TRUE(inserted.empty());
    EXPECT_EQ(changes, 0);

    // A row appended the ordinary way comes after the queued ones.
    queue.AppendRow(row("c"));
    queue.QueueRow(row("d"));
    queue.AnnounceRows();
    queue.AnnounceRows(); // nothing new: no notice
    const std::vector<std::pair<int, int>> expected{{0, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(inserted, expected);
    EXPECT_EQ(queue.rowCount(), 4);
    EXPECT_EQ(queue.data(queue.index(1, QueueColumn::Owner)).toString(), "3");
    EXPECT_EQ(queue.data(queue.index(3, QueueColumn::Address)).toString(), "d");

    // Without AnnounceRows the next turn of the event loop announces them.
    queue.QueueRow(row("e"));
    QCoreApplication::processEvents();
    EXPECT_EQ(queue.rowCount(), 5);

    // A queue cleared with rows unannounced starts again from nothing.
    queue.QueueRow(row("f"));
    queue.Clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(queue.rowCount(), 0);
    EXPECT_EQ(queue.Count(), 0);
}

// Every column reads back what was written, whether the row keeps it in
// place or in its block of other columns, whether it came with the row or
// was written later, and an emptied cell reads empty again. The owner
// column takes an owner's caption (a worker's number here).
TEST(QueueModelRows, EveryColumnAndThePictureReadBackAsWritten)
{
    // The state column shows the row's state; every other column is text.
    const auto later = [](int column) {
        return column == QueueColumn::Owner ? QStringLiteral("15") : QStringLiteral("later %1").arg(column);
    };
    QueueModel queue;
    QueueModel::Row given;
    for (int column = 0; column < QueueModel::kColumns; ++column)
        given.cells[static_cast<size_t>(column)] = QStringLiteral("given %1").arg(column);
    given.cells[QueueColumn::Owner].clear();
    given.cells[QueueColumn::State].clear();
    given.state = RowState::Skipped();
    given.tag = QStringLiteral("link text");
    given.picture = DumpPicture::FileType(QStringLiteral("image/gif"), QStringLiteral("a.gif"), 2);
    queue.AppendRow(given);
    queue.AppendRow();
    for (int column = 0; column < QueueModel::kColumns; ++column) {
        if (column == QueueColumn::State)
            continue;
        EXPECT_EQ(queue.Cell(0, column), given.cells[static_cast<size_t>(column)]) << column;
        EXPECT_EQ(queue.Cell(1, column), QString()) << column;
        queue.SetCell(1, column, later(column));
    }
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), QStringLiteral("Skipped"));
    EXPECT_EQ(queue.Cell(1, QueueColumn::State), QString());
    queue.SetState(1, RowState::Saved(1536));
    EXPECT_EQ(queue.data(queue.index(1, QueueColumn::State)).toString(), QStringLiteral("1.5 KB"));
    EXPECT_EQ(queue.data(queue.index(1, QueueColumn::Type), QueueModel::StateRole).value<RowState>(),
              RowState::Saved(1536));
    for (int column = 0; column < QueueModel::kColumns; ++column) {
        if (column == QueueColumn::State)
            continue;
        EXPECT_EQ(queue.Cell(1, column), later(column)) << column;
        EXPECT_EQ(queue.data(queue.index(1, column)).toString(), later(column)) << column;
        queue.SetCell(1, column, QString());
        EXPECT_EQ(queue.Cell(1, column), QString()) << column;
        EXPECT_EQ(queue.Cell(0, column), given.cells[static_cast<size_t>(column)]) << column;
    }
    EXPECT_EQ(queue.State(0), RowState::Skipped());
    EXPECT_EQ(queue.Tag(0), QStringLiteral("link text"));
    EXPECT_EQ(queue.Picture(0), given.picture);
    EXPECT_TRUE(queue.Picture(1).IsNone());
    queue.SetPicture(1, DumpPicture::Named(QStringLiteral("IconOK")));
    EXPECT_EQ(queue.Picture(1), DumpPicture::Named(QStringLiteral("IconOK")));
    queue.SetPicture(0, DumpPicture::None());
    EXPECT_TRUE(queue.Picture(0).IsNone());
    EXPECT_EQ(queue.Cell(0, 7), QStringLiteral("given 7")) << "the picture and the other columns share a block";
}

// Rows stay where they are while many more are appended (a page of many
// links): a reference to a cell taken before still reads the same text,
// recurring short texts are shared up to a bound, beyond which they are still
// stored correctly, and a row's state is kept as a state, not a text.
TEST(QueueModelRows, ManyRowsKeepTheirTextsAndShortTextsAreSharedWithinABound)
{
    QueueModel queue;
    queue.AppendRow();
    queue.SetCell(0, QueueColumn::Address, QStringLiteral("https://example.test/first.html"));
    const QString& first = queue.Cell(0, QueueColumn::Address);
    std::vector<QueueModel::Row> page;
    for (int i = 0; i < 20000; ++i) {
        QueueModel::Row row;
        row.cells[QueueColumn::Address] = QStringLiteral("https://example.test/p/%1.html").arg(i);
        row.cells[QueueColumn::Shown] = row.cells[QueueColumn::Address];
        row.state = RowState::Queued();
        row.cells[QueueColumn::Depth] = QString::number(i); // 20,000 distinct short texts
        page.push_back(std::move(row));
    }
    int inserts = 0;
    QObject::connect(&queue, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    queue.AppendRows(std::move(page));
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(queue.Count(), 20001);
    EXPECT_EQ(first, QStringLiteral("https://example.test/first.html"));
    EXPECT_EQ(queue.Cell(20000, QueueColumn::Depth), QStringLiteral("19999"));
    EXPECT_EQ(queue.Cell(20000, QueueColumn::Shown), QStringLiteral("https://example.test/p/19999.html"));
    EXPECT_EQ(queue.FreeCount(), 20001);
    EXPECT_LE(queue.SharedTextCount(), 4096);
    EXPECT_EQ(queue.State(20000), RowState::Queued());
    EXPECT_EQ(queue.Cell(20000, QueueColumn::State), QStringLiteral("Queued..."));
    queue.Clear();
    EXPECT_EQ(queue.SharedTextCount(), 0);
}
