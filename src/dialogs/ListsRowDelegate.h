#pragma once
// How the rows of the lists window are drawn: the shared stripes, text in
// black (white on a selected row), and in the list-name column the
// double-arrow picture that opens the list-name menu before the name.

#include "shell/StripedRows.h"

class ListsRowDelegate : public StripedRows::Delegate {
public:
    // Rows are this many pixels high.
    static constexpr int kRowHeight = 20;
    // The list-name column: picture at (0, 3), name from x 14, baseline 14.
    static constexpr int kNameLeft = 14;
    static constexpr int kNameBaseline = 14;
    static constexpr int kPictureTop = 3;

    explicit ListsRowDelegate(QObject* parent, int listNameColumn);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_listNameColumn;
};
