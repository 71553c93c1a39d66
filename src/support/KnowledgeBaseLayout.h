#pragma once
// The support window's split layout (the article list above the splitter
// bar, the article view below it) and its saved place, as pure rules.

#include <QRect>
#include <QSize>

#include <optional>

// The strip under the article view that holds the contact button.
inline constexpr int kArticleViewBottomGap = 57;

// Where the controls below and above the bar go for a bar at barTop.
struct SplitGeometry {
    int listHeight = 0; // the list ends 2 pixels above the bar
    int viewTop = 0;    // the view starts 3 pixels below the bar
    int viewHeight = 0; // and ends 57 pixels above the content's bottom
};
SplitGeometry SplitLayout(int barTop, int barHeight, int listTop, int contentHeight);

// After a change of size: the bar's new top when less than minAfterArea
// would be left between it and the content's bottom; nothing otherwise.
std::optional<int> BarTopAfterResize(int contentHeight, int minAfterArea, int barTop);

// The settings of the window's place as saved.
struct SavedBounds {
    qint64 left = 0;
    qint64 top = 0;
    qint64 width = 0;
    qint64 height = 0;
};

// The bounds to give the window for its saved place, or nothing when the
// saved corner lies on no screen even after being raised to the available
// left and top of its screen. Sizes below the minimum become the minimum;
// a screen whose available area is lower (narrower) than the window's
// current size gives the minimum height (width). Sizes above the maximum
// become the maximum.
std::optional<QRect> RestoredBounds(const SavedBounds& saved, const QSize& minimum, const QSize& maximum,
                                    const QSize& current);
