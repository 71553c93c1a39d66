/*
 * On a tick, once the queue is long enough, locks and connects the workers that are still free.
 * The tick reads the dump through the target, and the timer goes off when no unlocked worker is
 * left. A worker's isLocked flag is what keeps later ticks from connecting it again.
 */
#include "crawler/HTTP_Timer.h"

#include "platform/Faults.h"
#include "shell/AppBase.h"

HTTP_Timer::HTTP_Timer(std::unique_ptr<HTTP_TimerTarget> target, qint64 period, int mode)
    : HTTP_Timer(target.get(), period, mode)
{
    m_ownTarget = std::move(target);
}

HTTP_Timer::HTTP_Timer(HTTP_TimerTarget* targetDlg, qint64 period, int mode) : m_target(targetDlg)
{
    connect(&m_timer, &QTimer::timeout, this, &HTTP_Timer::Event_Action);
    SetMode(mode);
    // SetMode may already have started the timer; setting the interval of a running QTimer
    // restarts it with this period.
    m_timer.setInterval(static_cast<int>(std::clamp<qint64>(period, 1, 24LL * 3600 * 1000)));
}

HTTP_Timer::~HTTP_Timer() = default;

void HTTP_Timer::SetMode(int mode)
{
    m_mode = mode;
    if (mode == 0) {
        m_timer.stop();
        return;
    }
    m_timer.setSingleShot(mode == 1);
    m_timer.start();
}

void HTTP_Timer::Event_Action()
{
    if (!m_target)
        return;
    try {
        const qint64 connections = m_target->Timer_Connections();
        const qint64 rows = m_target->Timer_RowCount();
        // With 4 connections, 8 rows are too few and 9 start the workers.
        if (2 * connections >= rows)
            return;
        qint64 starting;
        if (m_target->Timer_isPaused()) {
            // After a pause only worker 1 is started on this tick. Any others stay unlocked, so
            // the check below leaves a repeating timer running for them.
            m_target->Timer_ClearPaused();
            starting = 1;
        } else {
            starting = rows < connections ? rows : connections;
        }
        for (qint64 i = 1; i <= starting; ++i) {
            DumpWorker* worker = m_target->Timer_Worker(i);
            if (worker && !worker->isLocked) {
                worker->isLocked = true;
                worker->Connect();
            }
        }
        bool allStarted = true;
        for (qint64 other = 1; other <= connections; ++other) {
            DumpWorker* worker = m_target->Timer_Worker(other);
            if (worker && !worker->isLocked)
                allStarted = false;
        }
        if (allStarted)
            SetMode(0);
    } catch (const platform::RuntimeFault& fault) {
        if (HasMain())
            Main().Log_Exception(QStringLiteral("[HTTP_Timer] Action (event)"), fault.FaultText());
    }
}
