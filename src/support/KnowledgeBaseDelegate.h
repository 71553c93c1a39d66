#pragma once
// Paints the rows of the support window's article list: the shared striped
// backgrounds, the texts in white on the selected row and black elsewhere,
// and in the kind column the picture of a screenshot or video article.

#include "shell/StripedRows.h"

// Item data roles of the list.
inline constexpr int kArticleIdRole = Qt::UserRole;       // column 0: the article id
inline constexpr int kArticleKindRole = Qt::UserRole + 1; // column 1: the kind code
inline constexpr int kArticleKindColumn = 1;
inline constexpr int kArticleFlagColumn = 2;
inline constexpr int kArticleRowHeight = 20;

class KnowledgeBaseDelegate : public StripedRows::Delegate {
public:
    using StripedRows::Delegate::Delegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where a picture of the given size goes in a cell: its left edge at the
    // cell's left, centred vertically.
    static QPointF KindPicturePosition(const QRect& cell, const QSizeF& picture);

    // A flag's two regional-indicator symbols as the two capital letters
    // they stand for ("US"); other characters stay.
    static QString FlagLetters(const QString& flag);

protected:
    // Flags are shown as their letters where no installed font draws them.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
