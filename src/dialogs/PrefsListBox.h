#pragma once
// The list boxes of the preferences window (the file-type list and the skip
// rules): a tree list of 16 columns, most of them hidden data columns, with
// rows 20 pixels high striped by the shared row painter, counting the rows
// as they stand on screen (so that the children of an expanded folder take
// part in the stripes), and a hook that chooses each cell's text colour.

#include <QColor>
#include <QTreeWidget>

#include <functional>

class PrefsListBox : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 16;
    static constexpr int kRowHeight = 20;

    explicit PrefsListBox(QWidget* parent = nullptr);

    // The headings of the first columns; the hidden ones have none.
    void SetHeadings(const QStringList& headings);

    // Widths of the first columns; every further column is hidden. The
    // stretch column (if any) takes the width that remains.
    void SetVisibleColumns(const QList<int>& widths, int stretchColumn = -1);

    struct TextLook {
        QColor colour;
        bool underline = false;
    };
    // The look of a cell's text; without a hook black, white on a selected row.
    std::function<TextLook(const QTreeWidgetItem* item, int column, bool selected)> TextLookOf;
    TextLook LookOf(const QModelIndex& index, bool selected) const;

    // The row's place from the top of the list as it stands on screen.
    int VisualRow(const QModelIndex& index) const;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QModelIndex lastShownIndex() const;
};
