/*
 * Shows addresses, with a check box and a list name for each, as a flat two-column list, and hands
 * cell presses, double clicks and drops to callbacks that may be left unset. Column widths live in
 * m_shares as percentages: a resize of the view turns them into pixels, and a header drag by the
 * user turns pixels back into percentages. A header click updates m_sort, sorts the rows by it and
 * redraws the arrow, whereas SetSortState changes the state and the arrow without moving rows.
 */
#include "dialogs/ListsAddressList.h"

#include "dialogs/ListsRowDelegate.h"
#include "shell/StripedRows.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// The list's width as laid out, for pixel widths read before it is shown.
constexpr int kLaidOutWidth = 450;
const QColor kHintText{0x80, 0x80, 0x80};

// A row that sorts by the text of the list's sort column, ignoring case;
// rows with equal texts keep their order (the sort is stable).
class ListRowItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // The column comes from the list's own sort state, not from the tree's, so m_sort has to
        // be updated before sorting. The cast holds because AppendRow creates these rows for this
        // class of list; a row outside a list compares by column 0.
        const auto* list = static_cast<const ListsAddressList*>(treeWidget());
        const int column = list ? list->SortState().column : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

bool carriesTextOrFiles(const QMimeData* data)
{
    return data && (data->hasUrls() || data->hasText());
}

} // namespace

ListsAddressList::ListsAddressList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    StripedRows::Apply(this);
    setItemDelegate(new ListsRowDelegate(this, kListNameColumn));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAttribute(Qt::WA_MacShowFocusRect, false);

    // Text and files of any kind may be dropped; rows are not dragged.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDragEnabled(false);
    setDropIndicatorShown(false);
    // Has to follow setDragDropMode, which switches the acceptance of drops off for the mode
    // chosen above.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);

    // The small system font.
    QFont small = font();
    // A font of 13 points becomes 12, and nothing goes below 7. A font sized in pixels reports -1
    // and ends at 7 as well.
    small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1.0));
    setFont(small);

    QHeaderView* head = header();
    head->setSectionsMovable(false);
    head->setSectionsClickable(true);
    head->setSortIndicatorShown(true);
    head->setStretchLastSection(true);
    head->setMinimumSectionSize(20);
    connect(head, &QHeaderView::sectionClicked, this, &ListsAddressList::headerClicked);
    // The header reports resizes made from code the same way as the user's, so columnResizedByUser
    // has to sort them out.
    connect(head, &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { columnResizedByUser(column, newSize); });
    showSortMark();
}

void ListsAddressList::AppendRow(const QString& address, const QString& listName, bool enabled)
{
    auto* item = new ListRowItem(QStringList{address, listName});
    // Editable, although the list has no edit triggers: editing in place starts when code asks for
    // it, not from a click or key.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsUserCheckable
                   | Qt::ItemNeverHasChildren);
    item->setCheckState(kAddressColumn, enabled ? Qt::Checked : Qt::Unchecked);
    // The row goes last whatever the sort state is; it moves into order at the next header click.
    addTopLevelItem(item);
}

void ListsAddressList::RemoveRow(int row)
{
    // Taking a row out passes its ownership to the caller, hence the delete. A row number out of
    // range yields null, which delete accepts.
    delete takeTopLevelItem(row);
}

QString ListsAddressList::CellText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void ListsAddressList::SetCellText(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(column, text);
}

bool ListsAddressList::IsChecked(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && item->checkState(kAddressColumn) == Qt::Checked;
}

void ListsAddressList::SetChecked(int row, bool checked)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setCheckState(kAddressColumn, checked ? Qt::Checked : Qt::Unchecked);
}

bool ListsAddressList::IsSelected(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && item->isSelected();
}

void ListsAddressList::SetSelected(int row, bool selected)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setSelected(selected);
}

int ListsAddressList::FirstSelectedRow() const
{
    for (int row = 0; row < RowCount(); ++row)
        if (IsSelected(row))
            return row;
    return -1;
}

// Returns the percentages, not current pixels, so the text does not depend on how wide the window
// is.
QString ListsAddressList::ColumnWidths() const
{
    return ColumnWidthsText(m_shares);
}

bool ListsAddressList::SetColumnWidths(const QString& text)
{
    // No widths stored yet: the columns keep the widths they were laid out with.
    if (text.trimmed().isEmpty())
        return true;
    const int width = isVisible() ? viewport()->width() : kLaidOutWidth;
    const std::optional<std::vector<double>> shares = ColumnSharesFromText(text, columnCount(), width);
    // Text that cannot be read leaves the present widths untouched and is reported as false,
    // unlike empty text, which counts as success.
    if (!shares)
        return false;
    m_shares = *shares;
    applyColumnShares();
    return true;
}

void ListsAddressList::SetSortState(const ListSortState& state)
{
    m_sort = state;
    showSortMark();
}

void ListsAddressList::SetEmptyHint(const QString& text)
{
    m_emptyHint = text;
    viewport()->update();
}

void ListsAddressList::headerClicked(int column)
{
    m_sort = SortAfterHeaderClick(m_sort, column);
    // A state without a direction sorts ascending here, although it shows no arrow.
    sortItems(m_sort.column,
              m_sort.Direction() == ListSortState::kDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The header moves its arrow by itself on a click, so the mark is set from m_sort last.
    showSortMark();
}

void ListsAddressList::showSortMark()
{
    // A sort column without a direction shows no arrow.
    const int direction = m_sort.Direction();
    header()->setSortIndicator(direction == ListSortState::kNone ? -1 : m_sort.column,
                               direction == ListSortState::kDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListsAddressList::applyColumnShares()
{
    const int width = viewport()->width();
    if (width <= 0)
        return;
    // Each width set here comes back as a resize signal. Taken for the user's, it would let
    // rounding alter the shares: 33.3% of 200 pixels is rounded to 67, which would be recorded as
    // 33.5%.
    m_applyingWidths = true;
    // The last column takes what the others leave.
    for (int column = 0; column + 1 < columnCount() && column < static_cast<int>(m_shares.size()); ++column)
        setColumnWidth(column, static_cast<int>(std::lround(m_shares[static_cast<size_t>(column)] * width / 100.0)));
    m_applyingWidths = false;
}

void ListsAddressList::columnResizedByUser(int column, int newSize)
{
    const int width = viewport()->width();
    // The last column's width follows from stretching, and sizes from before the list is shown are
    // not a choice of the user, so neither is recorded.
    if (m_applyingWidths || column + 1 >= columnCount() || width <= 0 || !isVisible())
        return;
    // Relies on m_shares holding an entry for this column. Dragging the first column to 300 of 400
    // pixels records 75, and the last column gets the remaining 25.
    m_shares[static_cast<size_t>(column)] = newSize * 100.0 / width;
    double used = 0;
    for (size_t i = 0; i + 1 < m_shares.size(); ++i)
        used += m_shares[i];
    m_shares.back() = std::max(0.0, 100.0 - used);
}

void ListsAddressList::mousePressEvent(QMouseEvent* event)
{
    m_pressHandled = false;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (event->button() == Qt::LeftButton && index.isValid() && CellPressed) {
        const QRect cell = visualRect(index);
        // Positions are passed relative to the cell: a press at x 275 in a cell starting at 270
        // arrives as 5. When the callback returns true the base class does not see the press, so
        // neither selection nor check box changes.
        if (CellPressed(index.row(), index.column(), at.x() - cell.left(), at.y() - cell.top())) {
            m_pressHandled = true;
            event->accept();
            return;
        }
    }
    QTreeWidget::mousePressEvent(event);
}

void ListsAddressList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A press the window took (the list-name menu) is not also a press of
    // the list's own (selection, check box).
    if (!m_pressHandled)
        QTreeWidget::mouseDoubleClickEvent(event);
    // The second press of a double click arrives here and not in mousePressEvent, so the flag
    // still tells about the first one. It is cleared now, and DoublePressed is called in either
    // case.
    m_pressHandled = false;
    if (event->button() == Qt::LeftButton && DoublePressed)
        DoublePressed();
}

void ListsAddressList::dragEnterEvent(QDragEnterEvent* event)
{
    if (carriesTextOrFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListsAddressList::dragMoveEvent(QDragMoveEvent* event)
{
    // Answered without regard to the row under the pointer, so the whole list, its empty part
    // included, takes a drop.
    if (carriesTextOrFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListsAddressList::dropEvent(QDropEvent* event)
{
    if (!carriesTextOrFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (DropObject)
        DropObject(*event->mimeData());
}

void ListsAddressList::paintEvent(QPaintEvent* event)
{
    // Stripes past the last row first, so a short list is striped all the
    // way down; the rows paint over their part.
    const int rows = RowCount();
    int firstY = 0;
    if (rows > 0) {
        const QRect last = visualItemRect(topLevelItem(rows - 1));
        firstY = last.bottom() + 1;
    }
    {
        // The block ends this painter before the base class paints the rows, as a widget can have
        // just one active painter at a time.
        QPainter painter(viewport());
        StripedRows::PaintEmptyArea(&painter, viewport()->rect(), rows, firstY, ListsRowDelegate::kRowHeight);
    }
    QTreeWidget::paintEvent(event);
    if (rows == 0 && !m_emptyHint.isEmpty()) {
        QPainter painter(viewport());
        painter.setPen(kHintText);
        const QRect area = viewport()->rect().adjusted(24, 24, -24, -24);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_emptyHint);
    }
}

bool ListsAddressList::viewportEvent(QEvent* event)
{
    const bool handled = QTreeWidget::viewportEvent(event);
    // Keeps the columns in proportion: a share of 60 is 270 pixels in a view of 450 and 360 in one
    // of 600. Shares set while the view had no width also take effect here.
    if (event->type() == QEvent::Resize)
        applyColumnShares();
    return handled;
}
