/*
 * Paints a ring of fading spokes and turns it with a timer that advances m_step and requests a
 * repaint. The timer runs only between the show and hide events, so a hidden wheel does no work
 * and resumes at the step where it stopped.
 */
#include "about/BusyWheel.h"

#include <QPainter>

namespace {
constexpr int kSpokes = 12;
}

BusyWheel::BusyWheel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_turn.setInterval(80);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

// The spokes fade behind the leading one, which moves on each tick.
void BusyWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QColor colour = palette().color(QPalette::WindowText);
    QPen pen;
    pen.setWidthF(qMax<qreal>(1.5, side / 9));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // With m_step 2, spoke 2 has age 0 and is opaque, while spoke 3 has age 11 and alpha 1/12.
        // Adding kSpokes keeps the remainder from going negative.
        const int age = (m_step - i + kSpokes) % kSpokes;
        colour.setAlphaF(1.0 - age / qreal(kSpokes));
        pen.setColor(colour);
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / kSpokes);
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
        painter.restore();
    }
}

void BusyWheel::showEvent(QShowEvent* event)
{
    m_turn.start();
    QWidget::showEvent(event);
}

void BusyWheel::hideEvent(QHideEvent* event)
{
    m_turn.stop();
    QWidget::hideEvent(event);
}
