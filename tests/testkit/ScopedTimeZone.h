#pragma once
// Runs a test under a time zone of its choosing (the TZ variable, given as a
// rule so that no zone database is needed) and restores the machine's own
// zone after it.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace testkit {

// Central European time: +1, and +2 from the last Sunday of March 01:00 UTC
// to the last Sunday of October 01:00 UTC.
inline constexpr const char* kCentralEuropeanTime = "CET-1CEST,M3.5.0,M10.5.0/3";

class ScopedTimeZone {
public:
    // nullptr: TZ not set, the system's zone.
    explicit ScopedTimeZone(const char* rule) : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        if (rule)
            qputenv("TZ", rule);
        else
            qunsetenv("TZ");
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray m_saved;
    bool m_had;
};

} // namespace testkit
