#pragma once
// The remembered state of the lists window: its bounds, pulled back onto a
// screen when it opens, the sort column with each column's sort direction,
// and the column widths. Pure rules, tested against tables of screens.

#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The bounds the window opens with, from the saved ones: the top-left
// corner raised onto the available area of the screen that holds it, the
// size at least `minimum`; a screen whose available area is smaller than
// the window as laid out (`current`) gives the minimum size instead. None
// when no screen holds the corner: the window then keeps its laid-out size
// where the desktop places a new window.
std::optional<QRect> RestoredListsWindowBounds(qint64 left, qint64 top, qint64 width, qint64 height, QSize current,
                                               QSize minimum);

// Sort state of a two-column list: the column a sort orders by (marked in
// the header) and the direction each column sorts in.
struct ListSortState {
    static constexpr int kNone = 0;
    static constexpr int kAscending = 1;
    static constexpr int kDescending = -1;

    int column = 1;
    std::array<int, 2> direction{kNone, kNone};

    int Direction() const { return direction[static_cast<size_t>(column)]; }
    bool operator==(const ListSortState&) const = default;
};

// The saved column and direction applied to the state as laid out: a
// direction of -1, 0 or 1 becomes that column's direction (any other leaves
// the directions alone), then the column becomes the sort column. A column
// other than 0 or 1 (a hand-edited file) leaves the state as it was.
ListSortState RestoredSort(ListSortState laidOut, qint64 column, qint64 direction);

// A click on a column's header: the sort column's direction turns over
// (none becomes ascending); another column becomes the sort column with its
// own direction, ascending when it had none.
ListSortState SortAfterHeaderClick(ListSortState state, int column);

// Column widths as percentages of the list's width, read from a widths
// text: entries separated by commas, each "N%" (a share of the width), "N"
// (pixels, measured against listWidth) or "*" / "N*" (weights sharing what
// is left); columns without an entry share what is left equally, so an
// empty text gives equal columns. None for a text that cannot be read or
// names more columns than the list has.
std::optional<std::vector<double>> ColumnSharesFromText(const QString& text, int columns, int listWidth);

// The widths text for shares (whole percentages adding up to 100), e.g.
// "80%,20%"; ColumnSharesFromText reads it back.
QString ColumnWidthsText(const std::vector<double>& shares);
