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

} // namespace platform
