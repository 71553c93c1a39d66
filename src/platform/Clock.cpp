/*
 * Hands out the installed clock, else a shared system clock whose ticks count from its first use,
 * and converts seconds to local time.
 */
#include "platform/Clock.h"

namespace platform {

namespace {
Clock* g_installed = nullptr;

SystemClock& systemClock()
{
    static SystemClock clock;
    return clock;
}
} // namespace

Clock& Clock::Current()
{
    return g_installed ? *g_installed : systemClock();
}

void Clock::Install(Clock* clock)
{
    g_installed = clock;
}

QDateTime LocalSecondCache::At(qint64 msecsSinceEpoch)
{
    // Whole seconds rounded down, also before 1970.
    qint64 second = msecsSinceEpoch / 1000;
    // Division truncates toward zero: -1500 gives -1 with remainder -500, so the second becomes
    // -2.
    if (msecsSinceEpoch % 1000 < 0)
        --second;
    std::lock_guard<std::mutex> locker(m_lock);
    if (second != m_second) {
        m_local = QDateTime::fromSecsSinceEpoch(second);
        m_second = second;
    }
    return m_local;
}

} // namespace platform
