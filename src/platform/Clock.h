#pragma once
#include <QDateTime>
#include <QElapsedTimer>

namespace platform {

// The clock the program reads: ticks of 1/60 second since start and the
// wall-clock date. Tests install a fake so that rates, elapsed times and
// "once a day" rules can be checked without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 Ticks() const = 0;          // 60 per second
    virtual qint64 Microseconds() const = 0;
    virtual QDateTime Now() const = 0;         // local date and time

    static Clock& Current();
    // Installs a clock (nullptr restores the system clock). Not owned.
    static void Install(Clock* clock);
};

class SystemClock : public Clock {
public:
    SystemClock() { m_started.start(); }
    qint64 Ticks() const override { return m_started.elapsed() * 60 / 1000; }
    qint64 Microseconds() const override { return m_started.nsecsElapsed() / 1000; }
    QDateTime Now() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_started;
};

// Shorthands for the current clock.
inline qint64 Ticks() { return Clock::Current().Ticks(); }
inline qint64 Microseconds() { return Clock::Current().Microseconds(); }

} // namespace platform
