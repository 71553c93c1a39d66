#pragma once
// A horizontal bar the person drags up and down between two areas of a
// window. It lays out nothing itself: it moves while dragged, keeps
// MinBeforeArea pixels above it and MinAfterArea below its top within its
// parent, and reports SplitterMoved once the button is released, so the
// window lays its controls out around it.

#include <QWidget>

class SplitterBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent = nullptr);

    int MinBeforeArea = 250;
    int MinAfterArea = 250;

    // The top the bar may take in a parent of the given height.
    int ClampedTop(int top, int parentHeight) const;

Q_SIGNALS:
    // The bar was dragged to a new top (old top, new top).
    void SplitterMoved(int oldTop, int newTop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_grabOffset = -1; // pointer's distance from the bar's top while dragging
    int m_startTop = 0;
};
