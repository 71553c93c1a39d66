/*
 * Draws item views with striped rows and can carry the stripes on below the last item. RowColor
 * picks the background for real and blank rows alike, so the pattern runs on without a break when
 * firstRow is the number after the last row. Apply turns off the view's own striping and installs
 * the delegate for the cells; it does not arrange PaintEmptyArea, which has to be called
 * separately.
 */
#include "shell/StripedRows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace StripedRows {

QColor RowColor(int row, bool selected)
{
    // Selection wins over the stripe.
    if (selected)
        return kSelected;
    return (row % 2 == 0) ? kEven : kOdd;
}

void PaintCellBackground(QPainter* painter, const QRect& cell, int row, bool selected)
{
    painter->fillRect(cell, RowColor(row, selected));
}

void PaintEmptyArea(QPainter* painter, const QRect& viewportRect, int firstRow, int firstY, int rowHeight)
{
    // With a height of zero y would never advance and the loop would not end.
    if (rowHeight <= 0)
        return;
    int row = firstRow;
    // QRect::bottom() is top + height - 1, hence the + 1. With a viewport 100 high from 0, firstY
    // 60 and rows of 20, rows are painted at 60 and 80 and the loop stops at 100. A last row that
    // fits only partly is still painted at full height.
    for (int y = firstY; y < viewportRect.bottom() + 1; y += rowHeight, ++row)
        PaintCellBackground(painter, QRect(viewportRect.left(), y, viewportRect.width(), rowHeight), row, false);
}

void Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    PaintCellBackground(painter, option.rect, index.row(), selected);
    QStyleOptionViewItem opt = option;
    // Fills in the item's text, icon, check state and brushes, so the changes below must come
    // after it or they could be overwritten.
    initStyleOption(&opt, index);
    // Left set, these flags would let the style draw its own highlight and focus frame over the
    // stripe; the selected text colour is therefore set by hand.
    opt.state &= ~QStyle::State_Selected;
    opt.state &= ~QStyle::State_HasFocus;
    opt.backgroundBrush = Qt::NoBrush;
    const QColor text = selected ? kSelectedText : kText;
    opt.palette.setColor(QPalette::Text, text);
    opt.palette.setColor(QPalette::WindowText, text);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (selected && (opt.features & QStyleOptionViewItem::HasCheckIndicator)) {
        // The check box drawn again in its own colours: in the white text
        // colour of a selected row its mark would not show.
        QStyleOptionViewItem check = opt;
        check.palette = widget ? widget->palette() : QApplication::palette();
        // Measured from the same option the row was drawn with, so the new box lands on the first
        // one.
        check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        // All three flags are cleared before one is set, so an old state cannot mix with the new;
        // a partly checked item gets State_NoChange.
        check.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
        check.state |= opt.checkState == Qt::Checked     ? QStyle::State_On
                       : opt.checkState == Qt::Unchecked ? QStyle::State_Off
                                                         : QStyle::State_NoChange;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
    }
}

void Apply(QAbstractItemView* view)
{
    view->setAlternatingRowColors(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // setItemDelegate takes no ownership; the view deletes the delegate because it is its parent.
    view->setItemDelegate(new Delegate(view));
}

} // namespace StripedRows
