// The engine's default workers and pacing timer: the crawler's.

#include "dump/DumpEngine.h"

#include "crawler/HTTP_Socket.h"
#include "crawler/HTTP_Timer.h"

DumpWorkerFactory DumpEngine::DefaultWorkerFactory()
{
    return [](const QString& startURL, qint64 id, HTTP_InterfaceHandler& handler) -> std::unique_ptr<DumpWorker> {
        return std::make_unique<HTTP_Socket>(startURL, id, handler);
    };
}

DumpPacerFactory DumpEngine::DefaultPacerFactory()
{
    return [](DumpEngine& target, qint64 periodMs, int mode) -> std::unique_ptr<DumpPacer> {
        return std::make_unique<HTTP_Timer>(target, periodMs, mode);
    };
}
