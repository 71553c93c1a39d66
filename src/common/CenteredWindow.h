#pragma once
// Placing one window over the middle of another and showing it.

#include <QPoint>
#include <QRect>

class QWidget;

// Top-left corner that puts a window of the given geometry centred over the
// parent's: top = parent top + parent height / 2 - window height / 2, left
// likewise with the widths, worked out in floating point and cut toward
// zero. Not corrected to fit a screen, so it may be negative.
QPoint CenteredPosition(const QRect& window, const QRect& parent);

// Centres the window over the parent (when there is one; otherwise its place
// stays), moved inside the available area of a screen where the centring
// would put part of it off the screen, and shows it: modal to the whole application and returning once it
// has closed, or normally and returning at once. The window gets no parent.
void ShowCenteredOver(QWidget* window, QWidget* parent, bool modal);
