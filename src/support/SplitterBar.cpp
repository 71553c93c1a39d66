/*
 * Lets a bar be dragged vertically within its parent. A left press records the grab point, moves
 * reposition the bar within its limits, and the release ends the drag and reports it. A grab
 * offset of -1 marks that no drag is under way.
 */
#include "support/SplitterBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SplitVCursor);
    setFocusPolicy(Qt::NoFocus);
}

int SplitterBar::ClampedTop(int top, int parentHeight) const
{
    const int highest = MinBeforeArea;
    // std::clamp needs its low limit not above its high one. With both areas at 250, a parent 400
    // high would give 150, so the bar stays at 250.
    const int lowest = std::max(highest, parentHeight - MinAfterArea);
    return std::clamp(top, highest, lowest);
}

void SplitterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor line = palette().color(QPalette::Mid);
    painter.setPen(line);
    const int middle = height() / 2;
    // A short grip of three dots in the middle of a hairline.
    painter.drawLine(20, middle, width() - 21, middle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Dark));
    for (int i = -1; i <= 1; ++i)
        painter.drawEllipse(QPointF(width() / 2.0 + i * 8, middle + 0.5), 2.0, 2.0);
}

void SplitterBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_grabOffset = int(event->position().y());
    m_startTop = y();
    raise(); // stays in sight while it passes over the controls around it
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grabOffset < 0 || !parentWidget())
        return;
    // Parent coordinates stay valid while the bar itself moves: grabbed at 4 with the pointer at
    // 304, its top becomes 300.
    const int pointerInParent = int(mapToParent(event->position()).y());
    move(x(), ClampedTop(pointerInParent - m_grabOffset, parentWidget()->height()));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_grabOffset < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Applies the release position first, while the offset still marks a drag, so the reported top
    // is the final one.
    mouseMoveEvent(event);
    m_grabOffset = -1;
    if (y() != m_startTop)
        Q_EMIT SplitterMoved(m_startTop, y());
}
