#include "crawler/HTTP_Timer.h"

#include "app/App.h"
#include "dump/DumpEngine.h"
#include "platform/Faults.h"

namespace {

class EngineTarget : public HTTP_TimerTarget {
public:
    explicit EngineTarget(DumpEngine& engine) : m_engine(engine) {}
    qint64 Timer_Connections() const override { return m_engine.Settings().Prefs_Connections; }
    qint64 Timer_RowCount() const override { return m_engine.Queue().Count(); }
    bool Timer_isPaused() const override { return m_engine.Status_isPaused; }
    void Timer_ClearPaused() override { m_engine.Status_isPaused = false; }
    DumpWorker* Timer_Worker(qint64 i) override
    {
        if (i < 0 || i >= static_cast<qint64>(m_engine.HTTPSocket.size()))
            throw platform::OutOfBoundsException(QStringLiteral("HTTPSocket(%1)").arg(i));
        return m_engine.HTTPSocket[static_cast<size_t>(i)].get();
    }

private:
    DumpEngine& m_engine;
};

} // namespace

HTTP_Timer::HTTP_Timer(DumpEngine& targetDlg, qint64 period, int mode)
    : HTTP_Timer(static_cast<HTTP_TimerTarget*>(nullptr), period, mode)
{
    m_engineTarget = std::make_unique<EngineTarget>(targetDlg);
    m_target = m_engineTarget.get();
}

HTTP_Timer::HTTP_Timer(HTTP_TimerTarget* targetDlg, qint64 period, int mode)
    : m_target(targetDlg)
{
    connect(&m_timer, &QTimer::timeout, this, &HTTP_Timer::Event_Action);
    SetMode(mode);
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
        const qint64 c = m_target->Timer_Connections();
        const qint64 n = m_target->Timer_RowCount();
        if (2 * c >= n)
            return;
        qint64 k;
        if (m_target->Timer_isPaused()) {
            m_target->Timer_ClearPaused();
            k = 1;
        } else {
            k = n < c ? n : c;
        }
        for (qint64 i = 1; i <= k; ++i) {
            DumpWorker* worker = m_target->Timer_Worker(i);
            if (worker && !worker->isLocked) {
                worker->isLocked = true;
                worker->Connect();
            }
        }
        bool allStarted = true;
        for (qint64 j = 1; j <= c; ++j) {
            DumpWorker* worker = m_target->Timer_Worker(j);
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
