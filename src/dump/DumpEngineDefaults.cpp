// The engine's default workers and pacing timer: the crawler's.

#include "dump/DumpEngine.h"

#include "crawler/HTTP_Socket.h"
#include "crawler/HTTP_Timer.h"
#include "platform/Faults.h"

namespace {

// What the pacing timer reads and changes of the engine.
class EngineTarget : public HTTP_TimerTarget {
public:
    // Only a reference is kept, so the engine must outlive this target and the timer that owns it.
    explicit EngineTarget(DumpEngine& engine) : m_engine(engine) {}
    qint64 Timer_Connections() const override { return m_engine.Settings().Prefs_Connections; }
    qint64 Timer_RowCount() const override { return m_engine.Queue().Count(); }
    bool Timer_isPaused() const override { return m_engine.Status_isPaused; }
    // Clears the same flag that Dump_Pause sets and the workers read through
    // InterfaceHandler_isPaused.
    void Timer_ClearPaused() override { m_engine.Status_isPaused = false; }
    // The engine keeps ownership: the pointer is valid only until the slot's worker is released.
    // Null means an empty slot.
    DumpWorker* Timer_Worker(qint64 slot) override
    {
        // A slot outside the array throws instead of returning null, so the two cases stay
        // distinct: with 3 slots, 0 to 2 are valid and 3 throws.
        if (slot < 0 || slot >= static_cast<qint64>(m_engine.HTTPSocket.size()))
            throw platform::OutOfBoundsException(QStringLiteral("HTTPSocket(%1)").arg(slot));
        return m_engine.HTTPSocket[static_cast<size_t>(slot)].get();
    }

private:
    DumpEngine& m_engine;
};

} // namespace

DumpWorkerFactory DumpEngine::DefaultWorkerFactory()
{
    return [](const QString& startURL, qint64 id, HTTP_InterfaceHandler& handler) -> std::unique_ptr<DumpWorker> {
        return std::make_unique<HTTP_Socket>(startURL, id, handler);
    };
}

DumpPacerFactory DumpEngine::DefaultPacerFactory()
{
    // The timer takes ownership of a fresh EngineTarget, through which it reaches the engine.
    return [](DumpEngine& target, qint64 periodMs, int mode) -> std::unique_ptr<DumpPacer> {
        return std::make_unique<HTTP_Timer>(std::make_unique<EngineTarget>(target), periodMs, mode);
    };
}
