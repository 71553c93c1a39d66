#include "pagework/CrawlerLogs.h"

#include "pagework/PathWatch.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMutex>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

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
    // Written piece by piece: one line per transaction step adds up on a
    // large dump, and formatting through arg() and a time pattern cost more
    // than the write of the line.
    QString line;
    line.reserve(24 + host.size() + text.size() + text.count(QLatin1Char('\r')));
    line += QLatin1Char('[');
    if (workerId >= 0 && workerId < 10)
        line += QLatin1Char('0');
    line += QString::number(workerId);
    line += QLatin1String("] ");
    const QDate day = now.date();
    line += QString::number(day.month());
    line += QLatin1Char('/');
    line += QString::number(day.day());
    line += QLatin1Char(' ');
    const QTime time = now.time();
    if (time.isValid()) {
        const int fields[] = {time.hour(), time.minute(), time.second()};
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                line += QLatin1Char(':');
            line += QLatin1Char(static_cast<char>('0' + fields[i] / 10));
            line += QLatin1Char(static_cast<char>('0' + fields[i] % 10));
        }
    }
    line += QLatin1String(" [");
    line += host;
    if (port != 0) {
        line += QLatin1Char(':');
        line += QString::number(port);
    }
    line += QLatin1String("] ");
    for (const QChar c : text) {
        line += c;
        if (c == QLatin1Char('\r'))
            line += QLatin1Char('\n');
    }
    return line;
}

QString LinksLogEntry(const QString& address)
{
    return CrToCrLf(address);
}

namespace {

// One log file kept open, with the identity of the file it was opened on.
struct OpenLog {
    QString folder;
    QString fileName;
    QByteArray nativePath;
    QFile file;
    dev_t device = 0;
    ino_t inode = 0;
    bool watched = false;  // the folders on the name's way are watched
    quint64 checkedAt = 0; // the watch's count of changes when the name was last looked up

    // The name still leads to the file that is open: not removed, renamed
    // or replaced since (log folder emptied or files moved away by hand).
    bool NameStillLeadsHere() const
    {
        struct stat info {};
        return ::stat(nativePath.constData(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
    }
};

// Log files kept open, the most recently written last. Four logs and the
// e-mail list of one day fit; a new day's name pushes the old day out.
class OpenLogFiles {
public:
    static constexpr size_t kMaxOpen = 8;

    QFile* Open(const QString& folder, const QString& fileName, QString* error)
    {
        for (size_t i = 0; i < m_files.size(); ++i) {
            OpenLog& log = *m_files[i];
            if (log.fileName != fileName || log.folder != folder)
                continue;
            // Entries written to a file no longer under its name would be
            // lost to the reader: open the name again.
            if (!FollowsName(log)) {
                m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
            if (i != m_files.size() - 1)
                std::rotate(m_files.begin() + static_cast<std::ptrdiff_t>(i),
                            m_files.begin() + static_cast<std::ptrdiff_t>(i) + 1, m_files.end());
            return &m_files.back()->file;
        }
        auto log = std::make_unique<OpenLog>();
        log->folder = folder;
        log->fileName = fileName;
        log->file.setFileName(QDir(folder).filePath(fileName));
        log->nativePath = QFile::encodeName(log->file.fileName());
        // Watched before the file is opened: a change after the open is
        // then reported.
        log->checkedAt = m_watch.Changes();
        log->watched = m_watch.Watch(log->nativePath);
        // Unbuffered: every entry goes to the system in the call that writes it.
        if (!log->file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            if (error)
                *error = log->file.errorString();
            return nullptr;
        }
        struct stat info {};
        if (::fstat(log->file.handle(), &info) != 0) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return nullptr;
        }
        log->device = info.st_dev;
        log->inode = info.st_ino;
        if (m_files.size() >= kMaxOpen)
            m_files.erase(m_files.begin());
        m_files.push_back(std::move(log));
        return &m_files.back()->file;
    }

    void Close(const QFile* file)
    {
        for (size_t i = 0; i < m_files.size(); ++i) {
            if (&m_files[i]->file == file) {
                m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void CloseAll()
    {
        m_files.clear();
        m_watch.Clear();
    }

private:
    // Looking the name up for every entry costs more than writing the
    // entry, so it is looked up only when a change was reported on its way
    // since the last look (or when the way cannot be watched).
    bool FollowsName(OpenLog& log)
    {
        const quint64 changes = m_watch.Changes();
        if (log.watched && log.checkedAt == changes)
            return true;
        // The way itself may have changed: watch the folders on it now.
        if (log.watched)
            log.watched = m_watch.Watch(log.nativePath);
        if (!log.NameStillLeadsHere())
            return false;
        log.checkedAt = changes;
        return true;
    }

    std::vector<std::unique_ptr<OpenLog>> m_files;
    PathWatch m_watch;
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
    QByteArray bytes;
    bytes.reserve(entry.size() + 2);
    bytes += entry;
    if (lineEnd)
        bytes += "\r\n";
    QMutexLocker locker(&LogFilesLock());
    QFile* file = LogFiles().Open(folder, fileName, error);
    if (!file)
        return false;
    // One write per entry: entries of different writers never mix.
    const bool ok = file->write(bytes) == bytes.size();
    if (!ok) {
        if (error)
            *error = file->errorString();
        LogFiles().Close(file); // the next entry tries a fresh open
    }
    return ok;
}

void CloseLogFiles()
{
    QMutexLocker locker(&LogFilesLock());
    LogFiles().CloseAll();
}

} // namespace links
