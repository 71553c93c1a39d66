/*
 * Holds the support window's geometry rules as plain calculations that move no control themselves.
 * They split the height around the bar, limit the bar's top after a resize, and turn saved bounds
 * into usable ones.
 */
#include "support/KnowledgeBaseLayout.h"

#include "common/ScreenPlacement.h"
#include "platform/Screens.h"

#include <algorithm>

namespace {
constexpr int kListGap = 2;
constexpr int kViewGap = 3;
} // namespace

// With the bar at 272 and 17 high and the list at 20, the list gets 272 - 20 - 2 = 250 and the
// view starts at 272 + 17 + 3 = 292. Heights can come out negative; the caller shows those as 0.
SplitGeometry SplitLayout(int barTop, int barHeight, int listTop, int contentHeight)
{
    SplitGeometry geometry;
    geometry.listHeight = barTop - listTop - kListGap;
    geometry.viewTop = barTop + barHeight + kViewGap;
    geometry.viewHeight = contentHeight - geometry.viewTop - kArticleViewBottomGap;
    return geometry;
}

// No value means the bar may stay, also when it stands exactly at the limit.
std::optional<int> BarTopAfterResize(int contentHeight, int minAfterArea, int barTop)
{
    const int lowest = contentHeight - minAfterArea;
    if (lowest < barTop)
        return lowest;
    return std::nullopt;
}

std::optional<QRect> RestoredBounds(const SavedBounds& saved, const QSize& minimum, const QSize& maximum,
                                    const QSize& current)
{
    qint64 left = saved.left;
    qint64 top = saved.top;
    // A refused position drops the saved size as well.
    if (!EnsureOnScreen(left, top))
        return std::nullopt;

    qint64 width = std::clamp<qint64>(saved.width, minimum.width(), maximum.width());
    qint64 height = std::clamp<qint64>(saved.height, minimum.height(), maximum.height());

    const auto screens = platform::Screens::Current().List();
    const int index = GetScreenIndexAt(left, top);
    if (index >= 0 && size_t(index) < screens.size()) {
        const QRect& available = screens[size_t(index)].available;
        // Height and width are judged separately against the window's present size, not the saved
        // one.
        if (available.height() < current.height())
            height = minimum.height();
        if (available.width() < current.width())
            width = minimum.width();
    }
    return QRect(int(left), int(top), int(width), int(height));
}
