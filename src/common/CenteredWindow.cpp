#include "common/CenteredWindow.h"

#include "common/ScreenPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace {

int centredCoordinate(int parentStart, int parentLength, int windowLength)
{
    return int(std::trunc(double(parentStart) + double(parentLength) / 2.0 - double(windowLength) / 2.0));
}

// Ends a nested event loop once the watched window is hidden or closed.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* window, QEventLoop& loop) : m_loop(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

void showModal(QWidget* window)
{
    window->setWindowModality(Qt::ApplicationModal);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    HideWatcher watcher(window, loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    if (guard && guard->isVisible())
        loop.exec();
    if (guard)
        guard->removeEventFilter(&watcher);
}

// What the window system puts around a window's content: the window's own
// frame once it has been shown, else the parent's (same window system, same
// decorations).
QMargins frameMargins(const QWidget* window, const QWidget* parent)
{
    const QWidget* measured = window->isVisible() ? window : parent;
    const QRect frame = measured->frameGeometry();
    const QRect content = measured->geometry();
    return {content.left() - frame.left(), content.top() - frame.top(), frame.right() - content.right(),
            frame.bottom() - content.bottom()};
}

} // namespace

QPoint CenteredPosition(const QRect& window, const QRect& parent)
{
    const int top = centredCoordinate(parent.y(), parent.height(), window.height());
    const int left = centredCoordinate(parent.x(), parent.width(), window.width());
    return {left, top};
}

void ShowCenteredOver(QWidget* window, QWidget* parent, bool modal)
{
    if (!window)
        return;
    // Both windows are measured by their content area, which is known
    // whether or not a window has been shown (its frame is not).
    if (parent) {
        const QRect centred(CenteredPosition(window->geometry(), parent->geometry()), window->size());
        window->setGeometry(KeepInsideAvailableArea(centred, frameMargins(window, parent)));
    }
    if (modal) {
        showModal(window);
    } else {
        window->show();
        window->raise();
    }
}
