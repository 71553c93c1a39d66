/*
 * Turns saved numbers and texts into bounds, sort state and column shares the lists window can
 * use, and column shares back into text. The functions keep no state: each works on its arguments,
 * and the bounds also on the current screens. Input that cannot be used gives an empty optional or
 * the state passed in. Column widths go from text through parsed entries to percentages, and
 * ColumnWidthsText writes them back as whole ones.
 */
#include "dialogs/ListsWindowState.h"

#include "common/ScreenPlacement.h"
#include "platform/Screens.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The largest window the desktop is asked for.
constexpr qint64 kMaximumSide = 32000;

// As made by default it is a weight of 1, which is what a column without an entry receives.
struct WidthEntry {
    enum class Kind { Share, Pixels, Weight } kind = Kind::Weight;
    double value = 1.0;
};

// An entry that is blank between commas fails the number conversion, so "80%," is refused as a
// whole. Negative numbers are refused in each form.
std::optional<WidthEntry> parseEntry(const QString& raw)
{
    const QString entry = raw.trimmed();
    bool ok = false;
    if (entry.endsWith(QLatin1Char('%'))) {
        const double share = entry.chopped(1).trimmed().toDouble(&ok);
        return ok && share >= 0 ? std::optional<WidthEntry>({WidthEntry::Kind::Share, share}) : std::nullopt;
    }
    if (entry.endsWith(QLatin1Char('*'))) {
        const QString weight = entry.chopped(1).trimmed();
        // A bare "*" skips the conversion and leaves ok false, so the test below looks at ok only
        // when a number was written.
        const double value = weight.isEmpty() ? 1.0 : weight.toDouble(&ok);
        if (!weight.isEmpty() && (!ok || value < 0))
            return std::nullopt;
        return WidthEntry{WidthEntry::Kind::Weight, value};
    }
    const double pixels = entry.toDouble(&ok);
    return ok && pixels >= 0 ? std::optional<WidthEntry>({WidthEntry::Kind::Pixels, pixels}) : std::nullopt;
}

} // namespace

std::optional<QRect> RestoredListsWindowBounds(qint64 left, qint64 top, qint64 width, qint64 height, QSize current,
                                               QSize minimum)
{
    // Has to come before the screen lookup: a corner that no screen holds has no screen to measure
    // against.
    if (!EnsureOnScreen(left, top))
        return std::nullopt;
    // Clamping in 64 bits first keeps the narrowing to int at the end within range. A saved width
    // of 0 becomes the minimum width.
    width = std::clamp<qint64>(width, minimum.width(), kMaximumSide);
    height = std::clamp<qint64>(height, minimum.height(), kMaximumSide);

    const std::vector<platform::ScreenArea> screens = platform::Screens::Current().List();
    const QRect available = screens.at(static_cast<size_t>(GetScreenIndexAt(left, top))).available;
    // Measured against the window as laid out, not against the saved size:
    // a saved size larger than its screen stays as it was saved.
    if (available.height() < current.height())
        height = minimum.height();
    // Height and width are judged apart: a window laid out 600 by 400 on an available area of 1024
    // by 380 gets the minimum height but keeps its restored width.
    if (available.width() < current.width())
        width = minimum.width();
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

ListSortState RestoredSort(ListSortState laidOut, qint64 column, qint64 direction)
{
    if (column != 0 && column != 1)
        return laidOut;
    ListSortState state = laidOut;
    // Relies on the three directions being the consecutive values -1, 0 and 1. With column 0 and
    // direction 5, column 0 still becomes the sort column and keeps its direction.
    if (direction >= ListSortState::kDescending && direction <= ListSortState::kAscending)
        state.direction[static_cast<size_t>(column)] = static_cast<int>(direction);
    state.column = static_cast<int>(column);
    return state;
}

ListSortState SortAfterHeaderClick(ListSortState state, int column)
{
    if (column != 0 && column != 1)
        return state;
    // A reference into state, so the branches below change the returned copy. They compare with
    // the old sort column, which is why state.column is replaced last. From column 1 with no
    // directions, clicks on 1, 0 and 1 leave both ascending: coming back to a column does not turn
    // it over.
    int& direction = state.direction[static_cast<size_t>(column)];
    if (column == state.column)
        direction = direction == ListSortState::kAscending ? ListSortState::kDescending : ListSortState::kAscending;
    else if (direction == ListSortState::kNone)
        direction = ListSortState::kAscending;
    state.column = column;
    return state;
}

std::optional<std::vector<double>> ColumnSharesFromText(const QString& text, int columns, int listWidth)
{
    std::vector<WidthEntry> entries;
    if (!text.trimmed().isEmpty()) {
        const QStringList parts = text.split(QLatin1Char(','));
        if (parts.size() > columns)
            return std::nullopt;
        for (const QString& part : parts) {
            const std::optional<WidthEntry> entry = parseEntry(part);
            if (!entry)
                return std::nullopt;
            entries.push_back(*entry);
        }
    }
    while (static_cast<int>(entries.size()) < columns)
        entries.push_back(WidthEntry{});

    // At least 1, so a list without a width yet does not divide by zero.
    const double width = std::max(1, listWidth);
    std::vector<double> shares(entries.size(), 0.0);
    double fixed = 0;
    double weights = 0;
    // The first pass settles percentages and pixels and sums the weights; the second can then
    // divide what is left. "50,*,*" in a list 200 pixels wide gives 25, 37.5 and 37.5.
    for (size_t i = 0; i < entries.size(); ++i) {
        switch (entries[i].kind) {
        case WidthEntry::Kind::Share:
            shares[i] = entries[i].value;
            fixed += shares[i];
            break;
        case WidthEntry::Kind::Pixels:
            shares[i] = entries[i].value * 100.0 / width;
            fixed += shares[i];
            break;
        case WidthEntry::Kind::Weight:
            weights += entries[i].value;
            break;
        }
    }
    // Fixed entries past 100 leave nothing for the weights and are not scaled down themselves:
    // "80%,40%" stays 80 and 40.
    const double left = std::max(0.0, 100.0 - fixed);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind == WidthEntry::Kind::Weight)
            shares[i] = weights > 0 ? left * entries[i].value / weights : 0.0;
    }
    return shares;
}

QString ColumnWidthsText(const std::vector<double>& shares)
{
    QStringList parts;
    long used = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        long percent = std::lround(shares[i]);
        // The last column takes the remainder, so rounding cannot upset the total: three shares of
        // 33.3 become 33, 33 and 34. It is 0 when the earlier columns already reach 100.
        if (i + 1 == shares.size())
            percent = std::max(0L, 100 - used);
        used += percent;
        parts << QString::number(percent) + QLatin1Char('%');
    }
    return parts.join(QLatin1Char(','));
}
