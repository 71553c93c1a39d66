// The bridge's row questions, row writes and row claims. None of these
// handlers catches a fault: a row or column outside the queue reaches the
// worker that asked. None yields to the event loop.

#include "dump/DumpEngine.h"

#include "common/NamedTexts.h"
#include "crawler/HTTP_InterfaceHandler.h"

namespace {
constexpr qint64 kReleaseWindow = 25;
}

qint64 DumpEngine::InterfaceHandler_GetListCount(Sender)
{
    return m_queue.Count();
}

QString DumpEngine::InterfaceHandler_GetListData(Sender, qint64 row, qint64 column)
{
    return m_queue.Cell(row, column);
}

void DumpEngine::InterfaceHandler_UpdateListRow(Sender sender, qint64 row, qint64 column, const QString& text)
{
    if (column == QueueColumn::Owner)
        InterfaceHandler_UpdateRowOwner(sender, row, RowOwner::FromCaption(text));
    else
        m_queue.SetCell(row, column, text);
}

// A row a worker finishes by marking it done itself (a connection error, a
// rule that skips it, a time-out given up) counts as finished like a row
// reported done or failed, so that the count and the bar reach the end.
void DumpEngine::InterfaceHandler_UpdateRowOwner(Sender, qint64 row, const RowOwner& owner)
{
    const bool wasDone = m_queue.Owner(row).IsDone();
    m_queue.SetOwner(row, owner);
    if (!wasDone && owner.IsDone()) {
        ++TotalFilesDumped;
        Interface_UpdateProgressBar();
    }
}

RowOwner DumpEngine::InterfaceHandler_GetRowOwner(Sender, qint64 row)
{
    return m_queue.Owner(row);
}

void DumpEngine::InterfaceHandler_UpdateRowState(Sender, qint64 row, const RowState& state)
{
    m_queue.SetState(row, state);
}

void DumpEngine::InterfaceHandler_SetListRowPicture(Sender, qint64 row, const QString& picture)
{
    m_queue.SetPicture(row, DumpPicture::Named(picture));
}

qint64 DumpEngine::InterfaceHandler_AddRowToList(Sender)
{
    return m_queue.AppendRow();
}

void DumpEngine::InterfaceHandler_NewURL(Sender, const QString& linkText, const QString& url, const QString&,
                                         const QString& referer, qint64 isSecure, qint64 depth)
{
    QueueModel::Row row;
    row.cells[QueueColumn::Address] = url;
    row.cells[QueueColumn::Shown] = url;
    row.tag = linkText;
    row.state = RowState::Queued();
    row.cells[QueueColumn::Referer] = referer;
    row.cells[QueueColumn::Secure] = QString::number(isSecure);
    row.cells[QueueColumn::Depth] = QString::number(depth);
    // The addresses of one page come one call each: the window hears of them
    // together, at the report of the page or when the event loop next turns.
    rememberRow(url, m_queue.QueueRow(std::move(row)));
}

// Claims a free row for a worker. The answer tells the worker whether the
// row is its own now (a row it already held counts); a row held by another
// worker, finished or cancelled is left as it is and the answer is false.
bool DumpEngine::InterfaceHandler_SelectionLock(Sender, qint64 row, qint64 workerId)
{
    const RowOwner& owner = m_queue.Owner(row);
    if (!owner.IsFree())
        return owner.IsClaimedBy(workerId);
    m_queue.EditRow(row, [&](QueueModel::RowEditor& edit) {
        edit.SetOwner(RowOwner::ClaimedBy(workerId));
        edit.Set(QueueColumn::Type, QString());
        edit.SetState(RowState::Activated(workerId));
    });
    return true;
}

// Frees the worker's rows from 25 rows before the scan mark to 25 rows
// after `row`; rows it holds outside that window stay claimed.
void DumpEngine::InterfaceHandler_SelectionRelease(Sender, qint64 workerId, qint64 row)
{
    const qint64 first = std::max<qint64>(Status_CurrentIndex - kReleaseWindow, 0);
    const qint64 last = std::min<qint64>(row + kReleaseWindow, m_queue.Count() - 1);
    for (qint64 owned : m_queue.RowsClaimedBy(workerId, first, last)) {
        m_queue.EditRow(owned, [](QueueModel::RowEditor& edit) {
            edit.Set(QueueColumn::Type, QString());
            edit.SetState(RowState::None());
            edit.SetOwner(RowOwner::Free());
        });
    }
}

// Moves the scan mark to one row before the first unfinished row at or after
// it and answers the mark; leaves it when no unfinished row follows.
qint64 DumpEngine::InterfaceHandler_GetLastIndex(Sender)
{
    const qint64 unfinished = m_queue.FirstUnfinishedFrom(Status_CurrentIndex);
    if (unfinished >= 0 && Status_CurrentIndex < m_queue.Count())
        Status_CurrentIndex = unfinished > 0 ? unfinished - 1 : 0;
    return Status_CurrentIndex;
}
