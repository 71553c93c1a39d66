/*
 * Draws the list-name column itself and leaves the other columns to the shared striped delegate.
 * paint fills the shared cell background first, then lays the picture and the shortened name over
 * it; sizeHint fixes the row height that the header's picture and text offsets count on.
 */
#include "dialogs/ListsRowDelegate.h"

#include "platform/Pictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

ListsRowDelegate::ListsRowDelegate(QObject* parent, int listNameColumn)
    : StripedRows::Delegate(parent),
      m_listNameColumn(listNameColumn)
{
}

void ListsRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != m_listNameColumn) {
        StripedRows::Delegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const QRect cell = option.rect;
    StripedRows::PaintCellBackground(painter, cell, index.row(), selected);

    painter->save();
    // Keeps the picture inside a cell narrower than it; the restore at the end lifts the clip.
    painter->setClipRect(cell);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap arrows = platform::PicturePixmap(QStringLiteral("Icon_DoubleArrow"), ratio);
    if (!arrows.isNull())
        painter->drawPixmap(cell.left(), cell.top() + kPictureTop, arrows);

    painter->setFont(option.font);
    painter->setPen(selected ? StripedRows::kSelectedText : StripedRows::kText);
    const QString name = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(option.font);
    // A cell 100 pixels wide leaves 86 for the name; one narrower than 14 gives 0, not a negative
    // width.
    const QString shown = metrics.elidedText(name, Qt::ElideRight, std::max(0, cell.width() - kNameLeft));
    painter->drawText(QPoint(cell.left() + kNameLeft, cell.top() + kNameBaseline), shown);
    painter->restore();
}

QSize ListsRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = StripedRows::Delegate::sizeHint(option, index);
    size.setHeight(kRowHeight);
    return size;
}
