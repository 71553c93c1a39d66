#pragma once
#include <QString>

#include <functional>

namespace platform {

// Sends one line to the system log (syslog, facility user, debug level).
// Line breaks in the text are sent as spaces, so that one call is one line.
void SystemLog(const QString& text);

// Replaces the system log by a hook (an empty hook restores syslog), for tests.
using SystemLogHook = std::function<void(const QString& line)>;
void InstallSystemLogHook(SystemLogHook hook);

} // namespace platform
