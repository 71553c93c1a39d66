/*
 * Lays out child widgets from rectangles recorded at a design size. Place stores an entry and
 * positions the child at once, Move converts a current rectangle into a design one and hands it to
 * Place, and each resize recomputes all entries. Results always derive from the design rectangle,
 * never from the last geometry, so repeated resizing adds no drift.
 */
#include "dump/EdgeLocks.h"

#include <QResizeEvent>

LockedPanel::LockedPanel(QSize designSize, QWidget* parent) : QWidget(parent), m_design(designSize)
{
    resize(designSize);
}

void LockedPanel::Place(QWidget* child, QRect designRect, unsigned locks)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    // Placing a child again updates its entry, so a widget never has two entries competing in
    // applyAll.
    for (Entry& entry : m_entries) {
        if (entry.widget == child) {
            entry.design = designRect;
            entry.locks = locks;
            child->setGeometry(compute(entry, size()));
            return;
        }
    }
    m_entries.push_back({child, designRect, locks});
    child->setGeometry(compute(m_entries.back(), size()));
}

void LockedPanel::Move(QWidget* child, QRect currentRect, unsigned locks)
{
    // Translate the rectangle back to design coordinates, so that the locks
    // keep the distances the control has now.
    const int dw = width() - m_design.width();
    const int dh = height() - m_design.height();
    QRect design = currentRect;
    const bool left = locks & LockLeft, right = locks & LockRight;
    const bool top = locks & LockTop, bottom = locks & LockBottom;
    // Inverse of compute. With a design width of 400 and the panel now 500 wide, dw is 100: a
    // right-locked control at left 300 is stored at 200, and compute brings it back to 300.
    if (left && right)
        design.setWidth(currentRect.width() - dw);
    else if (right)
        design.moveLeft(currentRect.left() - dw);
    if (top && bottom)
        design.setHeight(currentRect.height() - dh);
    else if (bottom)
        design.moveTop(currentRect.top() - dh);
    Place(child, design, locks);
}

QRect LockedPanel::GeometryFor(const QWidget* child) const
{
    for (const Entry& entry : m_entries)
        if (entry.widget == child)
            return compute(entry, size());
    return child->geometry();
}

QRect LockedPanel::compute(const Entry& entry, QSize size) const
{
    // How much larger than designed the panel is (negative: smaller).
    const int extraWidth = size.width() - m_design.width();
    const int extraHeight = size.height() - m_design.height();
    QRect placed = entry.design;
    const bool left = entry.locks & LockLeft, right = entry.locks & LockRight;
    const bool top = entry.locks & LockTop, bottom = entry.locks & LockBottom;
    // Both locks stretch: a design width of 80 becomes 180 in a panel 100 wider, and 0 rather than
    // -20 in one 100 narrower. Without a right lock the design position stands, so locks of 0 act
    // like top-left.
    if (left && right)
        placed.setWidth(std::max(0, placed.width() + extraWidth));
    else if (right)
        placed.moveLeft(placed.left() + extraWidth);
    if (top && bottom)
        placed.setHeight(std::max(0, placed.height() + extraHeight));
    else if (bottom && !top)
        placed.moveTop(placed.top() + extraHeight);
    return placed;
}

void LockedPanel::applyAll()
{
    for (const Entry& entry : m_entries)
        entry.widget->setGeometry(compute(entry, size()));
}

void LockedPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyAll();
    Q_EMIT Resized();
}
