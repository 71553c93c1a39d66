/*
 * Plays the dump window for the workers: the constructor fills the bridge with handlers that read
 * and change an in-memory list of rows and keep counts and logs for the tests. A row's owner cell
 * carries its state. Empty means free, a number names the worker holding it, and the done text
 * means finished, whether by success or by error. A row normally goes from Add through
 * SelectionLock to a done or error report, or back to free through SelectionRelease. Nothing here
 * is guarded by a mutex, so events must not arrive from several threads at once.
 */
#include "conn_queue_fixture.h"

#include "common/NamedTexts.h"
#include "platform/Faults.h"

namespace conntest {

namespace {

// Turns a bad row number into an exception the tests can see. The sign is tested before the cast,
// which would make a negative number huge. The reference is good only until Rows grows, because
// push_back may move the rows.
QueueRow& rowAt(std::vector<QueueRow>& rows, qint64 row)
{
    if (row < 0 || row >= static_cast<qint64>(rows.size()))
        throw platform::OutOfBoundsException(QStringLiteral("row %1").arg(row));
    return rows[static_cast<size_t>(row)];
}

} // namespace

FakeQueue::FakeQueue()
{
    using Sender = HTTP_InterfaceHandler&;
    // The handlers keep a pointer to this object, so it must not be copied or moved: the copied
    // handlers would still change the first queue.
    Bridge.FileDownloadDone = [this](Sender, qint64 row, const QString& type, const QString&, qint64 bytes) {
        QueueRow& r = rowAt(Rows, row);
        // Logged before the check for a finished row, so a repeated report shows up in DoneReports
        // while the row keeps its first result. The two lists grow together and share their
        // indexes.
        DoneReports.append(row);
        DoneBytes.append(bytes);
        if (r.cells[QueueColumn::Owner] == Multilingua::kDone())
            return;
        r.cells[QueueColumn::Owner] = Multilingua::kDone();
        r.cells[QueueColumn::Type] = type;
        r.cells[QueueColumn::State] = QString::number(bytes);
    };
    Bridge.UpdateProgress = [this](Sender, const QString& text) { Progress.append(text); };
    Bridge.NewURL = [this](Sender, const QString& linkText, const QString& url, const QString&, const QString& referer,
                           qint64 secure, qint64 depth) {
        const qint64 row = Add(url, referer);
        Rows[static_cast<size_t>(row)].cells[QueueColumn::Secure] = QString::number(secure);
        Rows[static_cast<size_t>(row)].cells[QueueColumn::Depth] = QString::number(depth);
        Q_UNUSED(linkText);
    };
    Bridge.SelectionLock = [this](Sender, qint64 row, qint64 worker) {
        QueueRow& r = rowAt(Rows, row);
        // Any owner blocks the lock, even the worker that is asking, and so does a finished row.
        if (!r.cells[QueueColumn::Owner].isEmpty())
            return false;
        r.cells[QueueColumn::Owner] = QString::number(worker);
        // Not removed on release: the set tells who has ever held a row.
        Lockers.insert(worker);
        r.cells[QueueColumn::Type].clear();
        r.cells[QueueColumn::State] = QStringLiteral("[%1] ").arg(worker) + GenericLabels::kActivated();
        return true;
    };
    Bridge.SelectionRelease = [this](Sender, qint64 worker, qint64 row) {
        // Looks from 25 rows before CurrentIndex, but not below 0, to 25 rows after the given row.
        // With CurrentIndex 40 and row 42 that is 15 to 67. The worker's rows outside that span
        // stay locked.
        for (qint64 i = qMax<qint64>(0, CurrentIndex - 25); i <= row + 25 && i < static_cast<qint64>(Rows.size());
             ++i) {
            QueueRow& r = Rows[static_cast<size_t>(i)];
            // Compares with the worker's number, so rows of other workers and finished rows are
            // left as they are.
            if (r.cells[QueueColumn::Owner] == QString::number(worker)) {
                r.cells[QueueColumn::Type].clear();
                r.cells[QueueColumn::State].clear();
                r.cells[QueueColumn::Owner].clear();
            }
        }
    };
    Bridge.Finish = [this](Sender, const QString& message, const QString& picture) {
        // Stored before the callback runs, so OnFinish can already read this entry.
        Finishes.append({message, picture});
        if (OnFinish)
            OnFinish();
    };
    // Only the row is checked. The cells are a plain array, so the column must be from 0 to kCount
    // - 1.
    Bridge.UpdateListRow
        = [this](Sender, qint64 row, qint64 column, const QString& text) { rowAt(Rows, row).cells[column] = text; };
    Bridge.UpdateRowState = [this](Sender, qint64 row, const RowState& state) {
        rowAt(Rows, row).cells[QueueColumn::State] = state.Caption();
    };
    Bridge.UpdateRowOwner = [this](Sender, qint64 row, const RowOwner& owner) {
        rowAt(Rows, row).cells[QueueColumn::Owner] = owner.Caption();
    };
    // Owners are stored as captions, so what UpdateRowOwner or SelectionLock wrote is parsed back
    // here.
    Bridge.GetRowOwner
        = [this](Sender, qint64 row) { return RowOwner::FromCaption(rowAt(Rows, row).cells[QueueColumn::Owner]); };
    Bridge.GetListCount = [this](Sender) { return static_cast<qint64>(Rows.size()); };
    Bridge.GetListData = [this](Sender, qint64 row, qint64 column) { return rowAt(Rows, row).cells[column]; };
    Bridge.SetListRowPicture
        = [this](Sender, qint64 row, const QString& picture) { rowAt(Rows, row).picture = picture; };
    Bridge.UpdateTotalDownloaded = [this](Sender, qint64 bytes) { TotalBytes += bytes; };
    Bridge.CancelDump = [this](Sender) { ++Cancels; };
    Bridge.IncrementErrorCount = [this](Sender) { ++Errors; };
    Bridge.isURLDuplicate = [this](Sender, const QString& url, qint64) {
        // Asking also registers the address: the first question gives false, later ones for the
        // same text give true.
        if (Seen.contains(url))
            return true;
        Seen.insert(url);
        return false;
    };
    Bridge.FileDownloadError = [this](Sender, qint64 row, qint64 code, const QString& text, qint64 retries) {
        QueueRow& r = rowAt(Rows, row);
        // The first outcome stands; a late error does not overwrite a finished row. Errors is not
        // raised here but by IncrementErrorCount.
        if (r.cells[QueueColumn::Owner] == Multilingua::kDone())
            return;
        r.cells[QueueColumn::Owner] = Multilingua::kDone();
        r.picture = QStringLiteral("IconAlert");
        r.cells[QueueColumn::Type] = text;
        r.cells[QueueColumn::State]
            = QLatin1Char('[') + GenericStrings::kError() + QLatin1Char(' ') + QString::number(code) + QLatin1Char(']');
        r.cells[QueueColumn::ErrorMark] = GenericStrings::kError();
        r.cells[QueueColumn::Retries] = QString::number(retries);
    };
    Bridge.GetLastIndex = [this](Sender) {
        // Finds the first unfinished row at or after CurrentIndex and remembers the row before it.
        // With rows 0 to 4 finished and row 5 not, the result is 4. Rows held by a worker count as
        // unfinished. If everything from CurrentIndex on is finished, the index stays.
        for (qint64 i = CurrentIndex; i < static_cast<qint64>(Rows.size()); ++i) {
            if (Rows[static_cast<size_t>(i)].cells[QueueColumn::Owner] != Multilingua::kDone()) {
                CurrentIndex = i == 0 ? 0 : i - 1;
                return CurrentIndex;
            }
        }
        return CurrentIndex;
    };
    Bridge.isPaused = [this](Sender) { return Paused; };
}

// The owner cell is left empty, which makes the row free to lock. The returned index stays valid
// since rows are only appended.
qint64 FakeQueue::Add(const QString& address, const QString& referer)
{
    QueueRow row;
    row.cells[QueueColumn::Address] = address;
    row.cells[QueueColumn::Shown] = address;
    row.cells[QueueColumn::State] = Multilingua::kQueued();
    row.cells[QueueColumn::Referer] = referer;
    Rows.push_back(row);
    return static_cast<qint64>(Rows.size()) - 1;
}

// Includes rows that failed, because FileDownloadError sets the same owner text.
int FakeQueue::DoneCount() const
{
    int count = 0;
    for (const auto& row : Rows)
        count += row.cells[QueueColumn::Owner] == Multilingua::kDone() ? 1 : 0;
    return count;
}

} // namespace conntest
