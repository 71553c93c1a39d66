#pragma once
// A one-shot time-out that is re-armed very often (at every sign of life of
// a connection) and seldom runs out. Re-arming only moves the deadline
// forward; the timer under it is started when none runs and, when it goes
// off early because the deadline moved meanwhile, waits the rest. Expired
// is emitted once the full period has passed since the last Restart, as a
// timer started anew each time would; re-arming costs a clock reading
// instead of taking the timer out of the event loop and putting it back.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace platform {

class Countdown : public QObject {
    Q_OBJECT
public:
    explicit Countdown(QObject* parent = nullptr);

    // Counts the full period (milliseconds, at least 0) down from now.
    void Restart(int periodMs);
    void Stop();
    bool IsActive() const { return m_timer.isActive(); }
    // The period of the last Restart.
    int Period() const { return m_period; }

Q_SIGNALS:
    void Expired();

private:
    void onTimer();

    QTimer m_timer;
    QElapsedTimer m_clock; // runs from construction
    qint64 m_deadline = 0; // on m_clock, in nanoseconds
    int m_period = 0;
};

} // namespace platform
