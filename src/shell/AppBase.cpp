/*
 * Keeps the one pointer behind Main(): the constructor sets it, the destructor clears it, and
 * Main() throws while it is null, so code that may run without an application object asks
 * HasMain() first.
 */
#include "shell/AppBase.h"

#include "platform/Faults.h"

namespace {
AppBase* g_main = nullptr;
} // namespace

AppBase::AppBase()
{
    g_main = this;
}

AppBase::~AppBase()
{
    // A later object may have taken the pointer over, so only its current holder clears it.
    if (g_main == this)
        g_main = nullptr;
}

void AppBase::Log_DebugInfo(const QString& place, const QString& text, qint64 workerNumber)
{
    Log_DebugInfo(workerNumber, place, text);
}

AppBase& Main()
{
    if (!g_main)
        throw platform::NilObjectException(QStringLiteral("Main"));
    return *g_main;
}

bool HasMain()
{
    return g_main != nullptr;
}
