#pragma once
#include <QDateTime>
#include <QElapsedTimer>

#include <limits>
#include <mutex>

namespace platform {

// The clock the program reads: ticks of 1/60 second since start and the
// wall-clock date. Tests install a fake so that rates, elapsed times and
// "once a day" rules can be checked without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 Ticks() const = 0; // 60 per second
    virtual qint64 Microseconds() const = 0;
    virtual QDateTime Now() const = 0; // local date and time
    // The local date and time to the second, for time stamps written often
    // (log lines and the dated names of their files). The milliseconds may
    // be dropped; the system clock converts to local time once a second
    // however often it is read.
    virtual QDateTime NowToTheSecond() const { return Now(); }

    static Clock& Current();
    // Installs a clock (nullptr restores the system clock). Not owned.
    static void Install(Clock* clock);
};

// The local date and time of whole seconds, converted once per second.
// Local time changes its offset from UTC only at whole seconds (zone rules,
// daylight-saving changes), so every instant of one second shares the
// conversion of that second. Safe to read from several threads.
class LocalSecondCache {
public:
    // The local date and time of the second that holds the instant
    // (milliseconds since the epoch, UTC), milliseconds dropped.
    QDateTime At(qint64 msecsSinceEpoch);

private:
    std::mutex m_lock;
    qint64 m_second = std::numeric_limits<qint64>::min();
    QDateTime m_local;
};

class SystemClock : public Clock {
public:
    SystemClock() { m_started.start(); }
    qint64 Ticks() const override { return m_started.elapsed() * 60 / 1000; }
    qint64 Microseconds() const override { return m_started.nsecsElapsed() / 1000; }
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    QDateTime NowToTheSecond() const override { return m_localSecond.At(QDateTime::currentMSecsSinceEpoch()); }

private:
    QElapsedTimer m_started;
    mutable LocalSecondCache m_localSecond;
};

// Shorthands for the current clock.
inline qint64 Ticks()
{
    return Clock::Current().Ticks();
}
inline qint64 Microseconds()
{
    return Clock::Current().Microseconds();
}

} // namespace platform
