// Seeding the queue: numeric ranges in a start address and named URL lists.

#include "dump/DumpEngine.h"

#include "common/NamedTexts.h"
#include "dump/RangeExpansion.h"
#include "pagework/LinkAddress.h"
#include "shell/AppBase.h"

namespace {

QueueModel::Row queuedRow(const QString& address, const QString& secure)
{
    QueueModel::Row row;
    row.picture = DumpPicture::FileType(QString(), address, 1);
    row.cells[QueueColumn::Address] = address;
    // Shown as it is fetched: over HTTPS.
    row.cells[QueueColumn::Shown] = links::AsFetched(address);
    row.state = RowState::Queued();
    row.cells[QueueColumn::Secure] = secure;
    row.cells[QueueColumn::Referer] = address;
    return row;
}

} // namespace

void DumpEngine::ProcessURL(const QString& url)
{
    const QString secure = URL_isSecure(url) ? QStringLiteral("1") : QStringLiteral("0");
    if (!HoldsRangeBrackets(url)) {
        // A single address without a range is queued by the pool start.
        if (Status_List.isEmpty())
            return;
        m_queue.AppendRow(queuedRow(url, secure));
        Status_isPaused = true;
        return;
    }
    bool tooMany = false;
    const QStringList built = ExpandStartAddress(url, kMaxRangeRows, &tooMany);
    if (tooMany)
        throw RangeTooLarge{};
    if (built.isEmpty())
        return;
    if (m_queue.Count() == 0)
        Status_StartURL = built.first();
    std::vector<QueueModel::Row> rows;
    rows.reserve(static_cast<size_t>(built.size()));
    for (const QString& address : built)
        rows.push_back(queuedRow(address, secure));
    m_queue.AppendRows(std::move(rows));
    Status_isPaused = true;
}

bool DumpEngine::URL_isSecure(const QString& url)
{
    return url.left(8).compare(QStringLiteral("https://"), Qt::CaseInsensitive) == 0;
}

namespace {

// The URL lists: rows of the application's table, column 1 the address,
// 2 the list name, 3 "1" when enabled. Without an application there are none.
const StringTable* applicationURLLists()
{
    return HasMain() ? &Main().Prefs_URL_List : nullptr;
}

bool isListRow(const StringTable& lists, int row, const QString& name)
{
    return lists.Cell(row, 2).compare(name, Qt::CaseInsensitive) == 0;
}

bool isEnabled(const StringTable& lists, int row)
{
    return lists.Cell(row, 3) == QStringLiteral("1");
}

} // namespace

bool DumpEngine::List_IsValid(const QString& name) const
{
    const StringTable* lists = m_urlLists ? m_urlLists() : applicationURLLists();
    if (!lists)
        return false;
    for (int row = 1; row <= lists->LastRow(); ++row)
        if (isListRow(*lists, row, name))
            return true;
    return false;
}

QString DumpEngine::List_GetFirstURL(const QString& name) const
{
    const StringTable* lists = m_urlLists ? m_urlLists() : applicationURLLists();
    if (!lists)
        return {};
    for (int row = 1; row <= lists->LastRow(); ++row)
        if (isListRow(*lists, row, name) && isEnabled(*lists, row))
            return lists->Cell(row, 1);
    return {};
}

void DumpEngine::List_AddAll(const QString& name)
{
    const StringTable* lists = m_urlLists ? m_urlLists() : applicationURLLists();
    if (!lists)
        return;
    // A copy: the table may not change under the loop.
    const StringTable table = *lists;
    for (int row = 1; row <= table.LastRow(); ++row)
        if (isListRow(table, row, name) && isEnabled(table, row))
            ProcessURL(table.Cell(row, 1));
}
