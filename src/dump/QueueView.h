#pragma once
// The queue list of a dump window: a table view over the engine's queue
// model that paints its rows itself (stripes, selection, the row picture,
// the file-type picture and the address, error rows in red). Only the
// rows the model reports as changed are repainted, and every row has the
// same height, so the view stays quick with 100,000 rows.

#include "crawler/RowState.h"

#include <QCache>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>

class QueueView : public QTableView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;

    explicit QueueView(QWidget* parent = nullptr);

    // Column widths in the list-box notation: comma-separated pixel widths,
    // "*" for the column that takes the remaining width, 0 for a hidden one.
    void SetColumnWidths(const QString& widths);
    void setModel(QAbstractItemModel* model) override;

Q_SIGNALS:
    // A double click on a row, with the modifier keys held at that moment.
    void DoublePressed(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_widths;
};

// Paints the cells of the queue list.
class QueueDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static inline const QColor kErrorText{0xC8, 0x34, 0x00};

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The colour of a cell's text: white when selected, else black; the
    // type and state columns of a failed row in red.
    static QColor TextColor(int column, bool selected, const RowState& state);
    // The file-type picture of a link as found in a page, cached by extension.
    QIcon FileTypeIcon(const QString& link) const;
    // Paints an icon centred in a rectangle as QIcon::paint does, from a
    // pixmap kept per (icon, size, device pixel ratio): scaling a picture
    // for every cell of every repaint is what makes a long queue slow.
    void PaintIcon(QPainter* painter, const QIcon& icon, const QRect& rect) const;
    // Paints a cell's text on one line in rect as QPainter::drawText does
    // with Qt::TextSingleLine and the alignment given (the text cut off at
    // the rect's edges), or first elided in the middle to the rect's width
    // by elideWith. The text is laid out once per text, width and font and
    // kept: a repaint of unchanged rows shapes nothing.
    void PaintText(QPainter* painter, const QRect& rect, Qt::Alignment alignment, const QString& text,
                   const QFontMetrics* elideWith = nullptr) const;

private:
    struct TextKey {
        QString text;
        int elideWidth; // -1: not elided
        Qt::LayoutDirection direction;
        friend bool operator==(const TextKey&, const TextKey&) = default;
        friend size_t qHash(const TextKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.elideWidth, int(key.direction));
        }
    };
    const QTextLayout& laidOut(const QFont& font, const TextKey& key, const QFontMetrics* elideWith) const;

    static constexpr int kPixmapCacheSize = 128;
    // Enough for every cell of a tall window, a few times over.
    static constexpr int kTextCacheSize = 2048;
    mutable QHash<QString, QIcon> m_typeIcons;
    mutable QCache<QString, QPixmap> m_pixmaps{kPixmapCacheSize};
    mutable QCache<TextKey, QTextLayout> m_texts{kTextCacheSize};
    mutable QFont m_textFont;
};
