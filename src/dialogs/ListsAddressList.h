#pragma once
// The list of the lists window: one row per entry, column 0 the address
// with the entry's check box, column 1 the list name. Rows keep the order
// they were added in until a header click sorts them (case-insensitive,
// stable). Presses, double-clicks and drops are handed to the window.

#include "dialogs/ListsWindowState.h"

#include <QTreeWidget>

#include <functional>
#include <vector>

class QMimeData;

class ListsAddressList : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kAddressColumn = 0;
    static constexpr int kListNameColumn = 1;

    explicit ListsAddressList(QWidget* parent = nullptr);

    // ---- Rows (numbered from 0, top to bottom as shown)
    int RowCount() const { return topLevelItemCount(); }
    // Appends a row at the end; the selection does not change.
    void AppendRow(const QString& address, const QString& listName, bool enabled);
    void RemoveRow(int row);
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    bool IsSelected(int row) const;
    void SetSelected(int row, bool selected);
    // The selected row with the lowest number, -1 when none is selected.
    int FirstSelectedRow() const;

    // ---- Column widths as a widths text ("80%,20%"); an empty text, or
    // one the list cannot read (answering false), changes nothing.
    QString ColumnWidths() const;
    bool SetColumnWidths(const QString& text);

    // ---- Sort state: the marked column and each column's direction.
    // Setting it sorts nothing; only a header click sorts.
    ListSortState SortState() const { return m_sort; }
    void SetSortState(const ListSortState& state);

    // ---- The window's handlers
    // A press on a cell (x, y from the cell's top-left corner); true when the
    // window handled it, so the list does not select.
    std::function<bool(int row, int column, int x, int y)> CellPressed;
    std::function<void()> DoublePressed;
    std::function<void(const QMimeData& data)> DropObject;

    // Shown in the middle of the list while it has no rows.
    void SetEmptyHint(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void headerClicked(int column);
    void showSortMark();
    void applyColumnShares();
    void columnResizedByUser(int column, int newSize);

    ListSortState m_sort;
    std::vector<double> m_shares{80.0, 20.0};
    bool m_applyingWidths = false;
    bool m_pressHandled = false;
    QString m_emptyHint;
};
