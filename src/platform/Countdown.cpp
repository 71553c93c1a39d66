#include "platform/Countdown.h"

namespace platform {

namespace {
constexpr qint64 kNsPerMs = 1000 * 1000;
}

Countdown::Countdown(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    // Precise, so that it never goes off before the deadline it was set
    // for (a coarse timer may run a little early and would be re-armed).
    m_timer.setTimerType(Qt::PreciseTimer);
    m_clock.start();
    connect(&m_timer, &QTimer::timeout, this, &Countdown::onTimer);
}

void Countdown::Restart(int periodMs)
{
    m_period = qMax(0, periodMs);
    const qint64 deadline = m_clock.nsecsElapsed() + qint64(m_period) * kNsPerMs;
    // A running timer set for a later moment than the new deadline (a
    // shorter period than before) is set again; an earlier one goes off
    // and waits for the rest then.
    if (m_timer.isActive() && deadline >= m_deadline) {
        m_deadline = deadline;
        return;
    }
    m_deadline = deadline;
    m_timer.start(m_period);
}

void Countdown::Stop()
{
    m_timer.stop();
}

void Countdown::onTimer()
{
    const qint64 left = m_deadline - m_clock.nsecsElapsed();
    if (left > 0) {
        // Whole milliseconds, rounded up: never before the deadline.
        m_timer.start(static_cast<int>((left + kNsPerMs - 1) / kNsPerMs));
        return;
    }
    Q_EMIT Expired();
}

} // namespace platform
