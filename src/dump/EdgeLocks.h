#pragma once
// Absolute placement with edge locks, the way the dump window is laid out:
// every control has a rectangle at the panel's design size and a set of
// locked edges. A locked edge keeps its distance to the same edge of the
// panel when the panel is resized; an edge locked on both sides of an axis
// stretches the control along that axis.

#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

enum EdgeLock : unsigned {
    LockLeft = 1,
    LockTop = 2,
    LockRight = 4,
    LockBottom = 8,
    LockTopLeft = LockLeft | LockTop,
};

class LockedPanel : public QWidget {
    Q_OBJECT
public:
    // designSize: the panel size the rectangles given to Place are meant for.
    explicit LockedPanel(QSize designSize, QWidget* parent = nullptr);

    // Places a child at its design rectangle with the given locks.
    void Place(QWidget* child, QRect designRect, unsigned locks = LockTopLeft);
    // Replaces the design rectangle and locks of a placed child, expressed
    // at the panel's current size (as code that moves a control at run time does).
    void Move(QWidget* child, QRect currentRect, unsigned locks);
    // The child's rectangle at the current panel size.
    QRect GeometryFor(const QWidget* child) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

Q_SIGNALS:
    // After a resize, once every child has its new place.
    void Resized();

private:
    struct Entry {
        QWidget* widget;
        QRect design;
        unsigned locks;
    };
    QRect compute(const Entry& entry, QSize size) const;
    void applyAll();

    QSize m_design;
    std::vector<Entry> m_entries;
};
