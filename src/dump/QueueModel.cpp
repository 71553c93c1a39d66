/*
 * Stores the dump queue as a table model whose rows may run ahead of what views know. AppendRows
 * announces its rows within the call, while QueueRow stores one at once and posts a shared, later
 * announcement. The model's own accessors reach every stored row; views see just the first
 * m_announced. Frequent columns sit in fixed slots, the rest in a block allocated when needed.
 * Owner changes pass through writeOwner, which keeps the row sets and counters in step with the
 * rows, so rows can be looked up by owner without a scan.
 */
#include "dump/QueueModel.h"

#include "common/NamedTexts.h"
#include "platform/Faults.h"

#include <algorithm>

namespace {

// Texts up to this length are shared between rows (content types, flags,
// depths, retry counts); a bound on how many keeps the table small
// whatever a site sends.
constexpr qsizetype kSharedTextLength = 24;
// Once the table is full, texts already in it are still shared, and new ones are stored unshared.
constexpr qsizetype kSharedTextLimit = 4096;

// The text columns the program writes, kept in place in every row (the
// owner is kept as a RowOwner, the state as a RowState).
constexpr std::array<int, QueueModel::kKeptCount> kKeptColumns{
    QueueColumn::Address, QueueColumn::Shown, QueueColumn::Type,   QueueColumn::Secure,
    QueueColumn::Referer, QueueColumn::Depth, QueueColumn::Retries};
// Slot 0 is a real slot, so a missing one needs a negative mark.
constexpr int kNotKept = -1;

// Inverts kKeptColumns at compile time: Type is third in that list, so kSlotOf gives 2 for it.
// Columns outside the list keep kNotKept.
constexpr std::array<int, QueueModel::kColumns> keptSlots()
{
    std::array<int, QueueModel::kColumns> slots{};
    slots.fill(kNotKept);
    for (size_t i = 0; i < kKeptColumns.size(); ++i)
        slots[static_cast<size_t>(kKeptColumns[i])] = static_cast<int>(i);
    return slots;
}
constexpr std::array<int, QueueModel::kColumns> kSlotOf = keptSlots();

const DumpPicture& noPicture()
{
    // Static, because Picture returns a reference that must outlive the call.
    static const DumpPicture none;
    return none;
}

} // namespace

QueueModel::QueueModel(QObject* parent) : QAbstractTableModel(parent), m_resolver(ResolveDumpPicture) {}

void QueueModel::checkRow(qint64 row) const
{
    // Checked against the stored rows, so a row not yet announced to views is already valid here.
    if (row < 0 || row >= Count())
        throw platform::OutOfBoundsException(QStringLiteral("queue row %1 of %2").arg(row).arg(Count()));
}

void QueueModel::checkCell(qint64 row, qint64 column) const
{
    checkRow(row);
    if (column < 0 || column >= kColumns)
        throw platform::OutOfBoundsException(QStringLiteral("queue column %1").arg(column));
}

// QString is implicitly shared: handing back the copy held in the set lets equal texts in many
// rows use one buffer.
QString QueueModel::shared(const QString& text)
{
    if (text.isEmpty() || text.size() > kSharedTextLength)
        return text;
    const auto found = m_sharedTexts.constFind(text);
    if (found != m_sharedTexts.constEnd())
        return *found;
    if (m_sharedTexts.size() >= kSharedTextLimit)
        return text;
    return *m_sharedTexts.insert(text);
}

QueueModel::StoredRow QueueModel::toStored(Row&& row)
{
    StoredRow stored;
    Q_ASSERT(row.cells[QueueColumn::Owner].isEmpty()); // a new row is free
    Q_ASSERT(row.cells[QueueColumn::State].isEmpty()); // its state comes as row.state
    for (size_t slot = 0; slot < kKeptColumns.size(); ++slot)
        stored.kept[slot] = shared(row.cells[static_cast<size_t>(kKeptColumns[slot])]);
    // The address shown is mostly the address itself: keep one copy.
    const size_t address = static_cast<size_t>(kSlotOf[QueueColumn::Address]);
    const size_t shown = static_cast<size_t>(kSlotOf[QueueColumn::Shown]);
    // The texts are equal, but the assignment makes both slots refer to one buffer. It matters for
    // addresses too long for shared(), which would otherwise be held twice.
    if (stored.kept[shown] == stored.kept[address])
        stored.kept[shown] = stored.kept[address];
    stored.tag = std::move(row.tag);
    stored.state = row.state;
    // Collects the non-empty texts of columns without a slot; a row that has none, and no picture,
    // never allocates an Extra.
    for (int column = 0; column < kColumns; ++column) {
        QString& text = row.cells[static_cast<size_t>(column)];
        if (kSlotOf[static_cast<size_t>(column)] != kNotKept || column == QueueColumn::Owner
            || column == QueueColumn::State || text.isEmpty())
            continue;
        if (!stored.extra)
            stored.extra = std::make_unique<Extra>();
        stored.extra->cells.emplace_back(column, shared(text));
    }
    if (!row.picture.IsNone()) {
        if (!stored.extra)
            stored.extra = std::make_unique<Extra>();
        stored.extra->picture = std::move(row.picture);
    }
    return stored;
}

QString QueueModel::Cell(qint64 row, qint64 column) const
{
    checkCell(row, column);
    const StoredRow& entry = stored(row);
    // Owner and state have no stored text: their captions are made from the typed values on each
    // read.
    if (column == QueueColumn::Owner)
        return entry.owner.Caption();
    if (column == QueueColumn::State)
        return entry.state.Caption();
    const int slot = kSlotOf[static_cast<size_t>(column)];
    if (slot != kNotKept)
        return entry.kept[static_cast<size_t>(slot)];
    if (entry.extra) {
        for (const auto& [cellColumn, text] : entry.extra->cells)
            if (cellColumn == column)
                return text;
    }
    // A column missing from the extra cells is an empty text, matching how writeCell removes
    // emptied ones.
    return QString();
}

const RowState& QueueModel::State(qint64 row) const
{
    checkRow(row);
    return stored(row).state;
}

void QueueModel::SetState(qint64 row, const RowState& state)
{
    checkRow(row);
    stored(row).state = state;
    rowChanged(row);
}

const RowOwner& QueueModel::Owner(qint64 row) const
{
    checkRow(row);
    return stored(row).owner;
}

void QueueModel::SetOwner(qint64 row, const RowOwner& owner)
{
    checkRow(row);
    writeOwner(row, owner);
    rowChanged(row);
}

// Adds a row to the indexes for the given owner. A Done row is in none of them; a Cancelled row
// still counts as unfinished, though neither as free nor as claimed.
void QueueModel::indexOwner(qint64 row, const RowOwner& owner)
{
    switch (owner.status) {
    case RowOwner::Status::Done:
        return;
    case RowOwner::Status::Free:
        ++m_freeCount;
        break;
    case RowOwner::Status::Claimed:
        m_byWorker[owner.worker].insert(row);
        ++m_claimedCount;
        break;
    case RowOwner::Status::Cancelled:
        break;
    }
    m_unfinished.insert(row);
}

// Exact reverse of indexOwner, so it must get the owner the row was indexed with; a different one
// would leave counters and sets wrong.
void QueueModel::unindexOwner(qint64 row, const RowOwner& owner)
{
    switch (owner.status) {
    case RowOwner::Status::Done:
        return;
    case RowOwner::Status::Free:
        --m_freeCount;
        break;
    case RowOwner::Status::Claimed: {
        auto it = m_byWorker.find(owner.worker);
        if (it != m_byWorker.end()) {
            it->erase(row);
            // HasRowsClaimedBy tests for the key alone, so an empty set must not stay behind.
            if (it->empty())
                m_byWorker.erase(it);
        }
        --m_claimedCount;
        break;
    }
    case RowOwner::Status::Cancelled:
        break;
    }
    m_unfinished.erase(row);
}

// The single writer of owners: the indexes follow every change.
void QueueModel::writeOwner(qint64 row, const RowOwner& owner)
{
    RowOwner& current = stored(row).owner;
    if (current == owner)
        return;
    // The old owner must leave the indexes before it is overwritten. Going from Free to Claimed by
    // worker 3 lowers m_freeCount, then adds the row to that worker's set and raises
    // m_claimedCount; the row ends up in m_unfinished again.
    unindexOwner(row, current);
    indexOwner(row, owner);
    current = owner;
}

// The single writer of cells; a caption written to the owner column
// becomes the row's owner. A state is never read back from a text.
void QueueModel::writeCell(qint64 row, int column, const QString& text)
{
    if (column == QueueColumn::Owner) {
        writeOwner(row, RowOwner::FromCaption(text));
        return;
    }
    if (column == QueueColumn::State)
        throw platform::TypeMismatchException(QStringLiteral("queue state \"%1\" written as text").arg(text));
    StoredRow& entry = stored(row);
    const int slot = kSlotOf[static_cast<size_t>(column)];
    if (slot != kNotKept) {
        entry.kept[static_cast<size_t>(slot)] = shared(text);
        return;
    }
    if (!entry.extra) {
        // Clearing a cell the row never had needs no allocation.
        if (text.isEmpty())
            return;
        entry.extra = std::make_unique<Extra>();
    }
    auto& cells = entry.extra->cells;
    auto it = std::find_if(cells.begin(), cells.end(), [column](const auto& cell) { return cell.first == column; });
    // An empty text removes the entry instead of storing it, so the list holds just the columns
    // that have a value.
    if (text.isEmpty()) {
        if (it != cells.end())
            cells.erase(it);
    } else if (it != cells.end()) {
        it->second = shared(text);
    } else {
        cells.emplace_back(column, shared(text));
    }
}

void QueueModel::rowChanged(qint64 row)
{
    // Views read a row they have not been told of yet when they are.
    if (row >= m_announced)
        return;
    const int viewRow = static_cast<int>(row);
    Q_EMIT dataChanged(index(viewRow, 0), index(viewRow, kColumns - 1));
}

void QueueModel::SetCell(qint64 row, qint64 column, const QString& text)
{
    checkCell(row, column);
    writeCell(row, static_cast<int>(column), text);
    rowChanged(row);
}

// Checks the cell because the column comes from the caller. Like the other editor setters it sends
// no notice; EditRow sends one for the whole edit.
void QueueModel::RowEditor::Set(int column, const QString& text)
{
    m_model.checkCell(m_row, column);
    m_model.writeCell(m_row, column, text);
}

void QueueModel::RowEditor::SetState(const RowState& state)
{
    m_model.stored(m_row).state = state;
}

void QueueModel::RowEditor::SetOwner(const RowOwner& owner)
{
    m_model.writeOwner(m_row, owner);
}

void QueueModel::RowEditor::SetPicture(const DumpPicture& picture)
{
    m_model.storePicture(m_row, picture);
}

void QueueModel::storePicture(qint64 row, const DumpPicture& picture)
{
    StoredRow& entry = stored(row);
    if (!entry.extra) {
        // No picture is the default, so it needs no Extra; in a row that has one, it replaces the
        // old picture.
        if (picture.IsNone())
            return;
        entry.extra = std::make_unique<Extra>();
    }
    entry.extra->picture = picture;
}

// Groups several changes to one row into a single dataChanged. The row is checked before the
// notifier exists, so a bad row number throws without a notice.
void QueueModel::EditRow(qint64 row, const std::function<void(RowEditor&)>& edit)
{
    checkRow(row);
    RowEditor editor(*this, row);
    // Notify even when the edit stops half-way on a fault: what was written stays.
    struct Notify {
        QueueModel* model;
        qint64 row;
        // Runs on normal return and while an exception unwinds.
        ~Notify() { model->rowChanged(row); }
    } notify{this, row};
    edit(editor);
}

const QString& QueueModel::Tag(qint64 row) const
{
    checkRow(row);
    return stored(row).tag;
}

void QueueModel::SetTag(qint64 row, const QString& text)
{
    checkRow(row);
    stored(row).tag = text;
    rowChanged(row);
}

const DumpPicture& QueueModel::Picture(qint64 row) const
{
    checkRow(row);
    const StoredRow& entry = stored(row);
    return entry.extra ? entry.extra->picture : noPicture();
}

void QueueModel::SetPicture(qint64 row, const DumpPicture& picture)
{
    checkRow(row);
    storePicture(row, picture);
    rowChanged(row);
}

qint64 QueueModel::AppendRow()
{
    return AppendRow(Row{});
}

qint64 QueueModel::AppendRow(Row row)
{
    std::vector<Row> one;
    one.push_back(std::move(row));
    AppendRows(std::move(one));
    return Count() - 1;
}

void QueueModel::AppendRows(std::vector<Row> rows)
{
    if (rows.empty())
        return;
    // With 5 rows announced and 2 more queued, this first announces rows 5 and 6, so the new batch
    // starts at 7.
    AnnounceRows(); // insertion notices keep the rows' order
    const qint64 first = Count();
    // The last index is inclusive: 3 rows starting at 7 are announced as 7 to 9.
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + static_cast<qint64>(rows.size()) - 1));
    for (Row& row : rows)
        storeRow(std::move(row));
    // rowCount reports m_announced, so it must be raised before endInsertRows makes views ask for
    // the new count.
    m_announced = Count();
    endInsertRows();
}

// Stores the row at once and returns its number, but leaves telling the views to the event loop.
// Rows queued before then are covered by one notice, which spares the views a layout for each row.
qint64 QueueModel::QueueRow(Row row)
{
    storeRow(std::move(row));
    // One pending call is enough, since it announces everything stored by the time it runs.
    if (!m_announceQueued) {
        m_announceQueued = true;
        QMetaObject::invokeMethod(this, &QueueModel::AnnounceRows, Qt::QueuedConnection);
    }
    return Count() - 1;
}

void QueueModel::AnnounceRows()
{
    m_announceQueued = false;
    // Nothing new happens when AppendRows has already announced the rows or Clear has removed them
    // before the posted call arrives. An insertion notice must not cover an empty range.
    if (m_announced == Count())
        return;
    // The rows are stored already: the count views see moves within the
    // notice, as the model's contract asks.
    beginInsertRows({}, static_cast<int>(m_announced), static_cast<int>(Count() - 1));
    m_announced = Count();
    endInsertRows();
}

void QueueModel::storeRow(Row&& row)
{
    m_rows.push_back(toStored(std::move(row)));
    // Index after the push, when the new row's number is Count() - 1.
    indexOwner(Count() - 1, m_rows.back().owner);
}

void QueueModel::Clear()
{
    // Rows, indexes, counters and the announced count must be emptied together: a row number left
    // in a set would point at a missing row or at a later, different one.
    beginResetModel();
    m_rows.clear();
    m_announced = 0;
    m_rows.shrink_to_fit();
    m_sharedTexts.clear();
    m_unfinished.clear();
    m_byWorker.clear();
    m_freeCount = 0;
    m_claimedCount = 0;
    endResetModel();
}

qint64 QueueModel::FirstUnfinishedFrom(qint64 from) const
{
    // Finds the first unfinished row at or after the start: with rows 2, 5 and 9 unfinished, 3
    // gives 5 and 10 gives -1. Cancelled rows are found too.
    auto it = m_unfinished.lower_bound(std::max<qint64>(from, 0));
    return it == m_unfinished.end() ? -1 : *it;
}

// Both ends of the range are included, and the rows come in ascending order: for a worker holding
// 1, 4 and 8, the range 2 to 8 gives 4 and 8.
std::vector<qint64> QueueModel::RowsClaimedBy(qint64 worker, qint64 first, qint64 last) const
{
    std::vector<qint64> rows;
    if (first > last)
        return rows;
    // constFind, unlike operator[], does not create an empty set for a worker without rows.
    auto found = m_byWorker.constFind(worker);
    if (found == m_byWorker.constEnd())
        return rows;
    for (auto it = found->lower_bound(first); it != found->end() && *it <= last; ++it)
        rows.push_back(*it);
    return rows;
}

bool QueueModel::HasRowsClaimedBy(qint64 worker) const
{
    return m_byWorker.contains(worker);
}

void QueueModel::SetPictureResolver(std::function<QIcon(const DumpPicture&)> resolver)
{
    m_resolver = std::move(resolver);
}

int QueueModel::rowCount(const QModelIndex& parent) const
{
    // Reports the announced rows, not the stored ones, so views never learn of a row before its
    // insertion notice. A valid parent has no children, as the table is flat.
    return parent.isValid() ? 0 : static_cast<int>(m_announced);
}

int QueueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant QueueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumns)
        return {};
    const StoredRow& row = stored(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Cell(index.row(), index.column());
    case Qt::DecorationRole:
        // Icons are resolved when a view asks for them; an empty resolver simply gives no
        // decoration.
        if (index.column() == QueueColumn::Picture && row.extra && !row.extra->picture.IsNone() && m_resolver)
            return m_resolver(row.extra->picture);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == QueueColumn::State)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case TagRole:
        return index.column() == QueueColumn::Shown ? QVariant(row.tag) : QVariant();
    case PictureRole:
        // Gives the picture's name, which is empty for file-type pictures as well as for none.
        return QVariant::fromValue(row.extra ? row.extra->picture.name : QString());
    case StateRole:
        return QVariant::fromValue(row.state);
    default:
        return {};
    }
}

QVariant QueueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Columns without a case get an empty heading rather than the base class's section number.
    switch (section) {
    case QueueColumn::Picture:
        return Multilingua::kStatus();
    case QueueColumn::Shown:
        return QStringLiteral("URL");
    case QueueColumn::Type:
        return Multilingua::kType();
    case QueueColumn::State:
        return Multilingua::kSize();
    default:
        return QString();
    }
}
