#pragma once
// The row-background painter shared by every striped list of the program
// (the queue, the file-type and skip-rule lists, the URL lists and the
// knowledge-base articles): selected rows blue, even rows light grey, odd
// rows white, counting rows from 0 so that the first row is grey.

#include <QColor>
#include <QRect>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QPainter;

namespace StripedRows {

inline const QColor kSelected{0x2E, 0x8A, 0xF7};
inline const QColor kEven{0xF5, 0xF5, 0xF5};
inline const QColor kOdd{0xFF, 0xFF, 0xFF};
inline const QColor kSelectedText{0xFF, 0xFF, 0xFF};
inline const QColor kText{0x00, 0x00, 0x00};

// The background colour of a row.
QColor RowColor(int row, bool selected);

// Fills a cell (or a whole row) with its row's background colour.
void PaintCellBackground(QPainter* painter, const QRect& cell, int row, bool selected);

// Paints the stripes of the rows that a view's viewport shows past its
// last row, so that an empty or short list is striped from top to bottom.
// rowHeight: height of one row; firstY: top of the row after the last one.
void PaintEmptyArea(QPainter* painter, const QRect& viewportRect, int firstRow, int firstY, int rowHeight);

// A delegate for ordinary striped lists: the shared background, then the
// cell's text and icon in black, or white on a selected row.
class Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Sets a list view up for striped painting: the shared delegate, no
// alternating colours of the style, full-row selection.
void Apply(QAbstractItemView* view);

} // namespace StripedRows
