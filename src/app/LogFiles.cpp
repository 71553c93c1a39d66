/*
 * Builds the names and lines of the dated logs as plain text and appends a line to a file. The
 * formatting functions touch no file, and AppendLine does no hiding, so a caller passes trace text
 * through HideSecrets first.
 */
#include "app/LogFiles.h"

#include <QFile>
#include <QRegularExpression>

namespace LogFiles {

QString TimeStamp(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    return QStringLiteral("%1/%2 %3:%4:%5")
        .arg(date.month())
        .arg(date.day())
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

static QString FileDate(const QDateTime& when)
{
    // Year first with fixed widths, so the names of one kind of log sort by day, and a new day
    // starts a new file.
    return when.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString ErrorLogName(const QDateTime& when)
{
    return QStringLiteral("Error Log ") + FileDate(when) + QStringLiteral(".log");
}

QString DebugLogName(const QDateTime& when)
{
    return QStringLiteral("Debug Info ") + FileDate(when) + QStringLiteral(".log");
}

QString ErrorLine(const QDateTime& when, const QString& place, const QString& fault)
{
    return TimeStamp(when) + QLatin1Char(' ') + place + QStringLiteral(" - ") + fault;
}

QString DebugLine(const QDateTime& when, qint64 worker, const QString& place, const QString& text)
{
    // The sign is put on separately so that two digits always follow it: -3 gives "-03", where
    // padding -3 itself to width 2 would leave "-3".
    const QString number = worker < 0 ? QStringLiteral("-%1").arg(-worker, 2, 10, QLatin1Char('0'))
                                      : QStringLiteral("%1").arg(worker, 2, 10, QLatin1Char('0'));
    return TimeStamp(when) + QStringLiteral(" [") + number + QStringLiteral("] ") + place + QStringLiteral(" - ")
           + text;
}

QString HideSecrets(const QString& text)
{
    // Header fields that carry credentials or session keys, wherever they
    // stand in the text.
    // Per thread: the page-work threads trace too.
    thread_local const QRegularExpression headers(
        QStringLiteral("(?<![\\w-])((?:proxy-)?authorization|set-cookie|cookie)(\\s*:)[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption);
    // user:password@ in an address.
    thread_local const QRegularExpression userInfo(QStringLiteral("(://[^/\\s:@]*):[^/\\s@]*@"));
    QString result = text;
    // The field name and colon stay and the rest of the line goes: "Cookie: a=1; b=2" becomes
    // "Cookie: [hidden]". The second pattern keeps the user name, turning "://ann:pw@host" into
    // "://ann:[hidden]@host".
    result.replace(headers, QStringLiteral("\\1\\2 [hidden]"));
    result.replace(userInfo, QStringLiteral("\\1:[hidden]@"));
    return result;
}

bool AppendLine(const QString& path, const QString& line)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    // Compared in UTF-8 bytes, not characters, so a short write counts as failure.
    return file.write(bytes) == bytes.size();
}

} // namespace LogFiles
