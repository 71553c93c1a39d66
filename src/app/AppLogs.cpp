// The error log and the debug log, written from every thread.

#include "app/App.h"

#include "app/LogFiles.h"
#include "platform/Clock.h"
#include "platform/SystemLog.h"

#include <QDir>
#include <QMutex>

namespace {
// The logs are written from the page-work threads too.
QMutex& LogLock()
{
    // Both logs share this one lock, made on first use; the language makes that first use by
    // several threads at once well defined.
    static QMutex lock;
    return lock;
}
} // namespace

void App::Log_Exception(const QString& place, const QString& fault)
{
    // Taken before the clock is read, so lines are appended in the order of their times. The mutex
    // is not recursive: nothing called below may log again.
    QMutexLocker locker(&LogLock());
    const QDateTime now = platform::Clock::Current().Now();
    const QString line = LogFiles::ErrorLine(now, place, fault);
    if (Folder_ErrorLogs.isEmpty())
        return;
    LogFiles::AppendLine(QDir(Folder_ErrorLogs).filePath(LogFiles::ErrorLogName(now)), line);
}

void App::Log_DebugInfo(qint64 id, const QString& where, const QString& text)
{
    // Tested before the lock, so a switched-off debug log holds up no thread.
    if (Prefs_LogDebugInfo != 1)
        return;
    QMutexLocker locker(&LogLock());
    const QDateTime now = platform::Clock::Current().Now();
    // Text and place are both filtered before the file or the system log gets them.
    const QString shown = LogFiles::HideSecrets(text);
    const QString place = LogFiles::HideSecrets(where);
    if (!Folder_ErrorLogs.isEmpty())
        LogFiles::AppendLine(QDir(Folder_ErrorLogs).filePath(LogFiles::DebugLogName(now)),
                             LogFiles::DebugLine(now, id, place, shown));
    platform::SystemLog(QStringLiteral("*** DEBUG INFO: ") + place + QStringLiteral(" - ") + shown);
}
