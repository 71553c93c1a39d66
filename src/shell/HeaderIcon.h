#pragma once
// The header icon of the About box, the server page windows and the review
// window: the application icon stretched over the whole canvas.

#include <QIcon>
#include <QSize>

class QPainter;

// Draws the application icon (the built-in "Icon_App_Default" when the icon
// is not set) from the canvas's top-left corner over its full width and
// height, each axis scaled on its own.
void Canvas1_Paint(QPainter& painter, const QSize& canvas, const QIcon& appIcon);
