/*
 * Passes the page work's faults and traces on to the application object, and drops them when there
 * is none.
 */
#include "crawler/MainPageHost.h"

#include "shell/AppBase.h"

namespace {

class MainHost final : public pagework::PageHost {
public:
    void LogFault(const QString& place, const QString& fault) override
    {
        // Tested on each call, because a caller may still hold the pointer from an earlier
        // MainPageHost().
        if (HasMain())
            Main().Log_Exception(place, fault);
    }
    void LogTrace(qint64 worker, const QString& place, const QString& text) override
    {
        if (HasMain())
            Main().Log_DebugInfo(worker, place, text);
    }
};

} // namespace

pagework::PageHost* MainPageHost()
{
    static MainHost host;
    return HasMain() ? &host : nullptr;
}
