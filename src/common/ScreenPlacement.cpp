/*
 * Decides which screen a point or window belongs to and shifts coordinates into that screen's
 * available area. Each public function asks platform::Screens for the current list, so nothing is
 * remembered between calls. The lookup falls back to index 0, which is no valid index for an empty
 * list; both placement functions therefore test for that before using it.
 */
#include "common/ScreenPlacement.h"

#include "platform/Screens.h"

#include <vector>

namespace {

bool holds(const QRect& area, qint64 x, qint64 y)
{
    // Widening to qint64 before adding keeps left plus width from overflowing int.
    return area.x() <= x && x < qint64(area.x()) + area.width() && area.y() <= y
           && y < qint64(area.y()) + area.height();
}

int screenIndexAt(const std::vector<platform::ScreenArea>& screens, qint64 x, qint64 y)
{
    for (size_t i = 0; i < screens.size(); ++i) {
        if (holds(screens[i].available, x, y))
            return int(i);
    }
    return 0;
}

} // namespace

int GetScreenIndexAt(qint64 x, qint64 y)
{
    return screenIndexAt(platform::Screens::Current().List(), x, y);
}

bool EnsureOnScreen(qint64& left, qint64& top)
{
    const std::vector<platform::ScreenArea> screens = platform::Screens::Current().List();
    if (screens.empty())
        return false;
    const QRect& area = screens[size_t(screenIndexAt(screens, left, top))].available;
    if (left < area.x())
        left = area.x();
    if (top < area.y())
        top = area.y();
    // Checked afresh because a point past the right or bottom edge was not moved.
    for (const platform::ScreenArea& screen : screens) {
        if (holds(screen.available, left, top))
            return true;
    }
    return false;
}

bool EnsureOnScreen(int& left, int& top)
{
    qint64 x = left;
    qint64 y = top;
    const bool onScreen = EnsureOnScreen(x, y);
    left = int(x);
    top = int(y);
    return onScreen;
}

QRect KeepInsideAvailableArea(const QRect& window, const QMargins& frame)
{
    const std::vector<platform::ScreenArea> screens = platform::Screens::Current().List();
    if (screens.empty())
        return window;
    const QRect outer = window.marginsAdded(frame);
    const QPoint centre = outer.center();
    const QRect& area = screens[size_t(screenIndexAt(screens, centre.x(), centre.y()))].available;

    QPoint shift;
    // Right comes before left so that left wins when the window is too wide. With an area of 0 to
    // 99, a window at -10 to 149 first gets shift -50, then 10, and starts at 0.
    if (outer.right() > area.right())
        shift.rx() = area.right() - outer.right();
    if (outer.left() + shift.x() < area.left())
        shift.rx() = area.left() - outer.left();
    if (outer.bottom() > area.bottom())
        shift.ry() = area.bottom() - outer.bottom();
    if (outer.top() + shift.y() < area.top())
        shift.ry() = area.top() - outer.top();
    return window.translated(shift);
}
