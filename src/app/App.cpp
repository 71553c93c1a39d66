#include "app/App.h"

#include "platform/Faults.h"

namespace {
App* g_main = nullptr;
}

App::App()
{
    g_main = this;
}

App::~App()
{
    if (g_main == this)
        g_main = nullptr;
}

void App::Log_Exception(const QString&, const QString&) {}
void App::Log_DebugInfo(const QString&, const QString&, qint64) {}

App& Main()
{
    if (!g_main)
        throw platform::NilObjectException(QStringLiteral("Main"));
    return *g_main;
}

bool HasMain()
{
    return g_main != nullptr;
}
