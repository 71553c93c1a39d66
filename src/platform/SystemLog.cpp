/*
 * Flattens the text to one line, then gives it to the hook when one is installed, else to syslog,
 * which is opened at the first line that gets that far.
 */
#include "platform/SystemLog.h"

#include <syslog.h>

namespace platform {

namespace {
SystemLogHook& installedHook()
{
    static SystemLogHook hook;
    return hook;
}

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}
} // namespace

void SystemLog(const QString& text)
{
    const QString line = oneLine(text);
    if (installedHook()) {
        installedHook()(line);
        return;
    }
    // openlog may keep the pointer to the name instead of a copy, so the name must be a literal.
    static const bool opened = [] {
        openlog("Quarrow", LOG_PID, LOG_USER);
        return true;
    }();
    (void)opened;
    // The text goes in as an argument, never as the format.
    syslog(LOG_DEBUG, "%s", line.toUtf8().constData());
}

void InstallSystemLogHook(SystemLogHook hook)
{
    installedHook() = std::move(hook);
}

} // namespace platform
