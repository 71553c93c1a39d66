#pragma once
// Pulling saved window positions back onto a visible screen. A point
// belongs to a screen when it lies in the screen's available area (left
// and top edges included, right and bottom edges excluded).

#include <QMargins>
#include <QRect>
#include <QtGlobal>

// Index of the first screen (0 is the main screen) whose available area
// holds the point; 0 when none does.
int GetScreenIndexAt(qint64 x, qint64 y);

// Moves a point that lies left of or above its screen's available area
// (the screen found by GetScreenIndexAt) onto its left or top edge; right
// and bottom edges are not enforced. Returns whether the point now lies on
// any screen. The coordinates are updated whatever the result.
bool EnsureOnScreen(qint64& left, qint64& top);
bool EnsureOnScreen(int& left, int& top);

// A window the program places itself (centred over another, for instance)
// moved, not resized, into the available area of the screen that holds its
// centre (the main screen when none does). frame is what the window system
// adds around the content (title bar, borders); the whole framed window is
// kept inside. A window larger than the area keeps its framed left and top
// on the area's left and top. Without screens the rectangle stays.
QRect KeepInsideAvailableArea(const QRect& window, const QMargins& frame = QMargins());
