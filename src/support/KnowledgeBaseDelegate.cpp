#include "support/KnowledgeBaseDelegate.h"

#include "platform/Pictures.h"
#include "support/KnowledgeBase.h"

#include <QPainter>
#include <QWidget>

void KnowledgeBaseDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    if (index.column() != kArticleKindColumn) {
        StripedRows::Delegate::paint(painter, option, index);
        return;
    }
    StripedRows::PaintCellBackground(painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    const QString name = KindPictureName(index.data(kArticleKindRole).toString());
    if (name.isEmpty())
        return;
    const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    const QPixmap picture = platform::PicturePixmap(name, ratio);
    if (picture.isNull())
        return;
    const QSizeF size = picture.deviceIndependentSize();
    painter->drawPixmap(KindPicturePosition(option.rect, size), picture);
}

QSize KnowledgeBaseDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = StripedRows::Delegate::sizeHint(option, index);
    size.setHeight(kArticleRowHeight);
    return size;
}

QPointF KnowledgeBaseDelegate::KindPicturePosition(const QRect& cell, const QSizeF& picture)
{
    return {qreal(cell.left()), cell.top() + cell.height() / 2.0 - picture.height() / 2.0};
}
