#include "pagework/CrawlerLogs.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QMutex>

#include <memory>

namespace links {

namespace {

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
    QString date = QLocale().toString(day, QLocale::ShortFormat);
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QStringLiteral("E-mails %1.txt").arg(date);
}

QString ConnectionLogEntry(qint64 workerId, const QDateTime& now, const QString& host, qint64 port, const QString& text)
{
    if (text.isEmpty())
        return QString();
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

namespace {

// Log files kept open, the most recently written last. Four logs and the
// e-mail list of one day fit; a new day's name pushes the old day out.
class OpenLogFiles {
public:
    static constexpr qsizetype kMaxOpen = 8;

    QFile* Open(const QString& path, QString* error)
    {
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            if (m_files[i]->fileName() != path)
                continue;
            // A file removed or renamed since (log folder emptied by hand)
            // would swallow the entries: open the name again.
            if (!QFile::exists(path)) {
                m_files.removeAt(i);
                break;
            }
            if (i != m_files.size() - 1)
                m_files.append(m_files.takeAt(i));
            return m_files.last().get();
        }
        auto file = std::make_shared<QFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            if (error)
                *error = file->errorString();
            return nullptr;
        }
        if (m_files.size() >= kMaxOpen)
            m_files.removeFirst();
        m_files.append(file);
        return file.get();
    }

    void Close(const QFile* file)
    {
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            if (m_files[i].get() == file) {
                m_files.removeAt(i);
                return;
            }
        }
    }

    void CloseAll() { m_files.clear(); }

private:
    QList<std::shared_ptr<QFile>> m_files;
};

OpenLogFiles& LogFiles()
{
    static OpenLogFiles files;
    return files;
}

QMutex& LogFilesLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

bool AppendToFile(const QString& folder, const QString& fileName, const QByteArray& entry, bool lineEnd, QString* error)
{
    if (folder.isEmpty())
        return true;
    QByteArray bytes = entry;
    if (lineEnd)
        bytes += "\r\n";
    QMutexLocker locker(&LogFilesLock());
    QFile* file = LogFiles().Open(QDir(folder).filePath(fileName), error);
    if (!file)
        return false;
    const bool ok = file->write(bytes) == bytes.size() && file->flush();
    if (!ok) {
        if (error)
            *error = file->errorString();
        LogFiles().Close(file);  // the next entry tries a fresh open
    }
    return ok;
}

void CloseLogFiles()
{
    QMutexLocker locker(&LogFilesLock());
    LogFiles().CloseAll();
}

} // namespace links
