#pragma once
// The dated error and debug logs of the error-log folder: file names and
// line formats, and appending one line.

#include <QDateTime>
#include <QString>

namespace LogFiles {

// "3/5 09:05:07": month and day without a leading zero, time with two digits.
QString TimeStamp(const QDateTime& when);
// "Error Log 2024-03-05.log" and "Debug Info 2024-03-05.log".
QString ErrorLogName(const QDateTime& when);
QString DebugLogName(const QDateTime& when);
// "3/5 09:05:07 [Main] Help_Show (method) - Nil Object Exception"
QString ErrorLine(const QDateTime& when, const QString& place, const QString& fault);
// "3/5 09:05:07 [02] HTTP_Socket.Connected - IN"
QString DebugLine(const QDateTime& when, qint64 worker, const QString& place, const QString& text);

// Hides secrets a trace text may carry (credentials in headers and in
// addresses) before it reaches a log.
QString HideSecrets(const QString& text);

// Appends the line and the platform's line end; creates the file when it is
// missing. Returns false when the file cannot be written.
bool AppendLine(const QString& path, const QString& line);

} // namespace LogFiles
