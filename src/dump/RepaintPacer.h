#pragma once
// Keeps a window from repainting more often than a few dozen times a second.
//
// Qt repaints a window once per turn of the event loop in which something
// asked for it. During a dump the loop turns thousands of times a second
// (every report changes a row, a label or the progress bar), and painting
// the queue over and over takes the window's thread away from the dump.
// The pacer holds back the window's repaint request until the interval since
// the last repaint has passed; everything asked for meanwhile is painted
// together then, so the window always ends up showing its latest state.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

class RepaintPacer : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultIntervalMs = 50;

    // Paces the repaints of window (a top-level widget), at most one per
    // intervalMs. The pacer is a child of the window.
    explicit RepaintPacer(QWidget* window, int intervalMs = kDefaultIntervalMs);

    // Runs hook just before each repaint the pacer lets through, so that the
    // window can put what it held back on its controls and have it painted
    // in the same pass.
    void SetBeforeRepaint(std::function<void()> hook) { m_beforeRepaint = std::move(hook); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    QWidget* m_window;
    int m_intervalMs;
    QElapsedTimer m_sinceRepaint;
    QTimer m_held; // fires when a held request may go through
    std::function<void()> m_beforeRepaint;
    bool m_releasing = false;
};
