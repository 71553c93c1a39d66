/*
 * Forwards painting and mouse presses to two optional handlers, so a window can draw an area
 * without writing a subclass.
 */
#include "shell/PaintCanvas.h"

#include <QMouseEvent>
#include <QPainter>

PaintCanvas::PaintCanvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void PaintCanvas::paintEvent(QPaintEvent*)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (!Paint)
        return;
    QPainter painter(this);
    Paint(painter);
}

void PaintCanvas::mousePressEvent(QMouseEvent* event)
{
    if (MouseDown) {
        MouseDown(event->position().toPoint());
        event->accept();
        return;
    }
    // The base class ignores the press, which lets it travel on to the parent widget.
    QWidget::mousePressEvent(event);
}
