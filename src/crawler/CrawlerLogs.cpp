/*
 * Names the crawler's dated log files, builds the text of their entries and appends finished bytes
 * to a file. The name and entry functions only return text, so a caller joins the two through
 * AppendToFile. Nothing is kept between calls: the file is opened and closed for each entry.
 */
#include "crawler/CrawlerLogs.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace links {

namespace {

// A bare line feed stays as it is; "a\rb" becomes "a\r\nb".
QString CrToCrLf(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    return out;
}

} // namespace

QString LogFileName(CrawlerLog log, const QDate& day)
{
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    switch (log) {
    case CrawlerLog::Connection:
        return QStringLiteral("Connection Log %1.log").arg(date);
    case CrawlerLog::Contents:
        return QStringLiteral("Contents %1.log").arg(date);
    case CrawlerLog::Links:
        return QStringLiteral("Links %1.log").arg(date);
    case CrawlerLog::Cookies:
        return QStringLiteral("Cookies %1.log").arg(date);
    }
    return QString();
}

QString EmailListFileName(const QDate& day)
{
    // The short date follows the user's locale and may hold slashes, which would read as folders
    // in a path: 3/5/24 becomes 3-5-24.
    QString date = QLocale().toString(day, QLocale::ShortFormat);
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QStringLiteral("E-mails %1.txt").arg(date);
}

QString ConnectionLogEntry(qint64 workerId, const QDateTime& now, const QString& host, qint64 port, const QString& text)
{
    if (text.isEmpty())
        return QString();
    // Worker 7 on 5 March with port 8080 gives "[07] 3/5 14:02:09 [example.com:8080] " before the
    // text. The text is joined on afterwards, so a "%1" inside it is not taken for a placeholder.
    QString line = QStringLiteral("[%1] %2/%3 %4 [%5")
                       .arg(workerId, 2, 10, QLatin1Char('0'))
                       .arg(now.date().month())
                       .arg(now.date().day())
                       .arg(now.time().toString(QStringLiteral("HH:mm:ss")), host);
    if (port != 0)
        line += QLatin1Char(':') + QString::number(port);
    line += QStringLiteral("] ") + CrToCrLf(text);
    return line;
}

QString LinksLogEntry(const QString& address)
{
    return CrToCrLf(address);
}

bool AppendToFile(const QString& folder, const QString& fileName, const QByteArray& entry, bool lineEnd, QString* error)
{
    // No folder means there is nothing to write, which counts as success.
    if (folder.isEmpty())
        return true;
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QByteArray bytes = entry;
    if (lineEnd)
        bytes += "\r\n";
    const bool ok = file.write(bytes) == bytes.size();
    // The error text is read before close(), which resets it.
    if (!ok && error)
        *error = file.errorString();
    file.close();
    return ok;
}

} // namespace links
