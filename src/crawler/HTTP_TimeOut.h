#pragma once
// The one-shot response time-out of a worker. The worker re-arms it at every
// sign of progress (connected, request sent, bytes arriving); when a
// countdown runs out, the row is marked timed out and retried (three times)
// or given up.

#include "platform/Countdown.h"

#include <QObject>
#include <QPointer>
#include <algorithm>

class HTTP_Socket;

class HTTP_TimeOut : public QObject {
    Q_OBJECT
public:
    // The countdown starts at the first Reset, not at construction.
    explicit HTTP_TimeOut(HTTP_Socket* target);

    // Starts the countdown anew from the full period (the worker's
    // Prefs_TimeOut seconds, read now), also after the timer has fired.
    void Reset();
    void stop();
    bool isActive() const { return m_countdown.IsActive(); }
    int Period() const { return m_period; }

    // The countdown ran out: the worker's time-out step runs.
    void Event_Action();

    // The time-out setting in seconds, as the countdowns take it: 1 s .. 1 day.
    static int Seconds(qint64 setting);

    HTTP_Socket* Target = nullptr; // the worker owns the timer

private:
    int periodFromSetting() const;

    platform::Countdown m_countdown;
    int m_period = 0; // milliseconds
};
