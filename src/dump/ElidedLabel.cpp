/*
 * Draws a label's text cut to the width that Room allows. Room starts from the label's own
 * contents and shrinks when the neighbour's drawn area reaches into them; ShownText, the tooltip
 * and the painting all build on that one result, so they agree on whether the text is cut. An
 * event filter on the neighbour asks for a repaint when its geometry or visibility changes.
 */
#include "dump/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

// Where a widget draws, in its parent's coordinates: for a label, its text.
QRect drawnRect(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return {};
        // A label may be wider than its text: 30 pixels of right-aligned text in a label 100 wide
        // at x 200 start at 270, and the space before them stays usable.
        const QRect text = QStyle::alignedRect(
            label->layoutDirection(), label->alignment(),
            QSize(label->fontMetrics().horizontalAdvance(label->text()), label->height()), label->contentsRect());
        return text.translated(label->pos());
    }
    return widget->geometry();
}

} // namespace

int ElidedLabel::Room() const
{
    const QRect own = contentsRect();
    int room = own.width();
    // Both positions are relative to the parent, so they compare only between siblings.
    if (m_neighbour && m_neighbour->parentWidget() == parentWidget() && !m_neighbour->isHidden()) {
        const QRect other = drawnRect(m_neighbour).translated(-pos());
        const int gap = fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2;
        const bool sameLine = other.top() <= own.bottom() && other.bottom() >= own.top();
        // With contents from 0 to 199, a neighbour at 150 and a gap of 8, the room is 142. A
        // neighbour on another line or wholly to the left changes nothing.
        if (!other.isEmpty() && sameLine && other.left() - gap <= own.right() && other.right() > own.left())
            room = std::min(room, other.left() - gap - own.left());
    }
    return std::max(room, 0);
}

QString ElidedLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, Room());
}

void ElidedLabel::KeepClearOf(QWidget* neighbour)
{
    // Stop watching the previous neighbour first; a null argument just ends the watching.
    if (m_neighbour)
        m_neighbour->removeEventFilter(this);
    m_neighbour = neighbour;
    if (neighbour)
        neighbour->installEventFilter(this);
    update();
}

bool ElidedLabel::eventFilter(QObject* watched, QEvent* event)
{
    // The room changes when the neighbour comes, goes or moves.
    if (watched == m_neighbour) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            update();
            break;
        default:
            break;
        }
    }
    return QLabel::eventFilter(watched, event);
}

bool ElidedLabel::event(QEvent* event)
{
    // A tooltip set explicitly wins and is left to QLabel.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (ShownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect area = contentsRect();
    area.setWidth(Room());
    style()->drawItemText(&painter, area, alignment(), palette(), isEnabled(), ShownText(), foregroundRole());
}
