#pragma once
// A canvas: a transparent area of a window that a paint handler draws and
// that may answer a mouse press. It takes no keyboard focus.

#include <QWidget>

#include <functional>

class QPainter;

class PaintCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PaintCanvas(QWidget* parent);

    // Draws the whole canvas.
    std::function<void(QPainter& painter)> Paint;
    // A press of a mouse button at a point of the canvas.
    std::function<void(const QPoint& at)> MouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
