// The engine's default worker and pacing-timer factories.

#include "dump/DumpEngine.h"

DumpWorkerFactory DumpEngine::DefaultWorkerFactory()
{
    return {};
}

DumpPacerFactory DumpEngine::DefaultPacerFactory()
{
    return {};
}
