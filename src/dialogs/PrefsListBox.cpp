/*
 * Paints a tree list in layers: stripes first, cell contents on top. paintEvent first stripes the
 * area below the last row, then the base class paints the rows; drawRow lays each row's stripe
 * across the whole viewport before the delegate draws check box, picture and text without a
 * background of its own. Stripe numbers come from pixel positions divided by kRowHeight, so the
 * delegate's fixed height and the uniform rows have to stay in step with that constant. Text
 * colours pass from the TextLookOf hook through LookOf to the delegate.
 */
#include "dialogs/PrefsListBox.h"

#include "shell/StripedRows.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws a cell's check box, picture and text over the row's stripe (the
// list paints the stripe), in the colour the list chooses.
class PrefsListDelegate : public QStyledItemDelegate {
public:
    explicit PrefsListDelegate(PrefsListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    // The selected state is read for the text colour first and cleared afterwards; left in, the
    // style would draw its own highlight and focus frame over the stripe.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool selected = option.state & QStyle::State_Selected;
        const PrefsListBox::TextLook look = m_list->LookOf(index, selected);
        opt.state &= ~QStyle::State_Selected;
        opt.state &= ~QStyle::State_HasFocus;
        opt.backgroundBrush = Qt::NoBrush;
        // Set after initStyleOption, so the list's colour wins over a foreground the item itself
        // carries; the rest of the item's font, such as bold, is kept.
        opt.palette.setColor(QPalette::Text, look.colour);
        opt.palette.setColor(QPalette::WindowText, look.colour);
        opt.font.setUnderline(look.underline);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every row gets the same height whatever its font or picture, because drawRow and
        // VisualRow divide by it.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), PrefsListBox::kRowHeight);
    }

private:
    PrefsListBox* m_list;
};

} // namespace

PrefsListBox::PrefsListBox(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(kColumns);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAlternatingRowColors(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // The list is the delegate's parent and so deletes it; the delegate's pointer back to the list
    // needs no other care.
    setItemDelegate(new PrefsListDelegate(this));
    // The selection colour of the branch area and of the row's panel is the
    // painter's, so the whole selected row is one colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, StripedRows::kSelected);
    colours.setColor(QPalette::HighlightedText, StripedRows::kSelectedText);
    colours.setColor(QPalette::Base, StripedRows::kOdd);
    setPalette(colours);
}

void PrefsListBox::SetHeadings(const QStringList& headings)
{
    // Padded to the full column count, since Qt would otherwise show column numbers as headings
    // for the remaining ones.
    QStringList all = headings;
    while (all.size() < kColumns)
        all << QString();
    setHeaderLabels(all);
}

void PrefsListBox::SetVisibleColumns(const QList<int>& widths, int stretchColumn)
{
    header()->setStretchLastSection(false);
    for (int column = 0; column < kColumns; ++column) {
        // A width of 0 hides a column just as a missing width does: {120, 0, 80} shows columns 0
        // and 2 only.
        const bool shown = column < widths.size() && widths.at(column) > 0;
        setColumnHidden(column, !shown);
        if (shown)
            setColumnWidth(column, widths.at(column));
    }
    if (stretchColumn >= 0)
        header()->setSectionResizeMode(stretchColumn, QHeaderView::Stretch);
}

PrefsListBox::TextLook PrefsListBox::LookOf(const QModelIndex& index, bool selected) const
{
    if (TextLookOf)
        return TextLookOf(itemFromIndex(index), index.column(), selected);
    return {selected ? StripedRows::kSelectedText : StripedRows::kText, false};
}

int PrefsListBox::VisualRow(const QModelIndex& index) const
{
    // The index must stand in an expanded part of the tree and in a shown column; otherwise
    // visualRect is empty and the result means nothing.
    const QRect rect = visualRect(index);
    return (rect.top() + verticalOffset()) / kRowHeight;
}

void PrefsListBox::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    // Adding the scroll offset keeps a stripe attached to its row: scrolled by 40 pixels, a row
    // drawn at y 20 is row 3.
    const int row = (option.rect.top() + verticalOffset()) / kRowHeight;
    StripedRows::PaintCellBackground(painter, QRect(0, option.rect.top(), viewport()->width(), option.rect.height()),
                                     row, selected);
    QTreeWidget::drawRow(painter, option, index);
}

QModelIndex PrefsListBox::lastShownIndex() const
{
    const QAbstractItemModel* items = model();
    // An empty list asks for row -1 and gets an invalid index, which is returned as it is.
    QModelIndex last = items->index(items->rowCount() - 1, 0);
    while (last.isValid() && isExpanded(last) && items->rowCount(last) > 0)
        last = items->index(items->rowCount(last) - 1, 0, last);
    return last;
}

void PrefsListBox::paintEvent(QPaintEvent* event)
{
    // The area past the last row is striped too, so a short list is
    // striped all the way down.
    {
        // This painter must be gone before the base class opens its own on the same viewport,
        // hence the inner block.
        QPainter painter(viewport());
        const QModelIndex last = lastShownIndex();
        int firstY = 0;
        int firstRow = 0;
        if (last.isValid()) {
            const QRect rect = visualRect(last);
            // With three rows unscrolled, the last ends at y 59, so the empty area starts at y 60
            // as row 3 and the stripes continue unbroken.
            firstY = rect.bottom() + 1;
            firstRow = VisualRow(last) + 1;
        }
        if (firstY <= event->rect().bottom())
            StripedRows::PaintEmptyArea(&painter, QRect(0, 0, viewport()->width(), viewport()->height()), firstRow,
                                        firstY, kRowHeight);
    }
    QTreeWidget::paintEvent(event);
}
