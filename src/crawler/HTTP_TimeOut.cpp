#include "crawler/HTTP_TimeOut.h"

#include "crawler/HTTP_Socket.h"

HTTP_TimeOut::HTTP_TimeOut(HTTP_Socket* target) : Target(target)
{
    m_period = periodFromSetting();
    connect(&m_countdown, &platform::Countdown::Expired, this, &HTTP_TimeOut::Event_Action);
}

int HTTP_TimeOut::Seconds(qint64 setting)
{
    return static_cast<int>(std::clamp<qint64>(setting, 1, 24LL * 3600));
}

// The worker's Prefs_TimeOut seconds, in milliseconds.
int HTTP_TimeOut::periodFromSetting() const
{
    return Target ? Seconds(Target->Prefs_TimeOut) * 1000 : m_period;
}

void HTTP_TimeOut::Reset()
{
    // The period follows the worker's setting as the engine handed it over.
    m_period = periodFromSetting();
    m_countdown.Restart(m_period);
}

void HTTP_TimeOut::stop()
{
    m_countdown.Stop();
}

void HTTP_TimeOut::Event_Action()
{
    if (Target)
        Target->timedOut();
}
