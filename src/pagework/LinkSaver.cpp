#include "pagework/LinkSaver.h"

#include "pagework/LocalPath.h"
#include "pagework/ThreadFileTypes.h"
#include "settings/BoundedCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace links {

namespace {

// What stands at a path, seen without following a link.
enum class PathKind { Missing, Folder, InTheWay };

PathKind LookAt(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return PathKind::Missing;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::InTheWay; // a link is in the way
}

// A folder opened only to name things in it, closed when it goes.
class OpenFolder {
public:
    explicit OpenFolder(int fd) : m_fd(fd) {}
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool IsOpen() const { return m_fd >= 0; }
    // The folder to look things up in: this one when open, else the
    // current folder (the name is then a whole path).
    int LookupBase() const { return m_fd >= 0 ? m_fd : AT_FDCWD; }

private:
    int m_fd;
};

// Opens the folder at path when every level of it, from the first, is a
// folder, none of them a link: then each level below the download folder is
// what the walk in SaveFile would find, a folder already there, so the walk
// (a system call per level, each resolving the whole path again) is not
// needed. This runs for every file saved, and for every look at the local
// file when a file is judged by its head. Anything else (a level missing, a
// file or a link in the way, a download folder reached through a link, a
// system without openat2) leaves the folder closed and the walk decides as
// before.
OpenFolder OpenPlainFolder(const QString& path)
{
#ifdef SYS_openat2
    static std::atomic<bool> unsupported{false};
    if (unsupported.load(std::memory_order_relaxed))
        return OpenFolder(-1);
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, QFile::encodeName(path).constData(), &how, sizeof how);
    if (fd < 0 && errno == ENOSYS)
        unsupported.store(true, std::memory_order_relaxed);
    return OpenFolder(fd < 0 ? -1 : static_cast<int>(fd));
#else
    (void)path;
    return OpenFolder(-1);
#endif
}

// The file at name in a folder (a link followed): whether it exists and when
// it was last changed, from one system call. The date is made in UTC: only
// the moment counts, and a local date would look up the time zone.
bool ExistingFile(const OpenFolder& folder, const QString& name, QDateTime* modified = nullptr)
{
    struct stat info {};
    if (::fstatat(folder.LookupBase(), QFile::encodeName(name).constData(), &info, 0) != 0)
        return false;
    if (modified)
        *modified = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000,
                                                   Qt::UTC);
    return true;
}

QString Fail(SaveOutcome& outcome, const QString& why, SaveFailure failure = SaveFailure::Other,
             const QString& folder = QString())
{
    outcome.status = SaveOutcome::Status::Failed;
    outcome.error = why;
    outcome.failure = failure;
    outcome.failedFolder = folder;
    return why;
}

// Writes content (or moves spoolFile) to target through a temporary file in
// the same folder, then renames it into place.
bool WriteInPlace(const QString& folder, const QString& target, const QByteArray& content, const QString& spoolFile,
                  const QDateTime& date, QString* error, int* errorNumber)
{
    // The system's error number of the step that failed, taken at once.
    const auto failed = [&](const QString& why) {
        *errorNumber = errno;
        *error = why;
        return false;
    };
    QTemporaryFile temp(folder + QStringLiteral("/.quarrow-XXXXXX.part"));
    temp.setAutoRemove(true);
    if (!spoolFile.isEmpty()) {
        // The spool file already lies in the download folder tree: give it
        // its date and rename it into place.
        QFile spool(spoolFile);
        if (date.isValid() && spool.open(QIODevice::ReadWrite)) {
            spool.setFileTime(date, QFileDevice::FileModificationTime);
            spool.setFileTime(date, QFileDevice::FileAccessTime);
            spool.close();
        }
        if (std::rename(QFile::encodeName(spoolFile).constData(), QFile::encodeName(target).constData()) == 0) {
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ReadOther);
            return true;
        }
        // Another file system: copy through the temporary file instead.
        errno = 0;
        if (!spool.open(QIODevice::ReadOnly) || !temp.open())
            return failed(spool.isOpen() ? temp.errorString() : spool.errorString());
        while (!spool.atEnd()) {
            const QByteArray chunk = spool.read(1 << 20);
            errno = 0;
            if (temp.write(chunk) != chunk.size())
                return failed(temp.errorString());
        }
        spool.close();
        QFile::remove(spoolFile);
    } else {
        errno = 0;
        if (!temp.open())
            return failed(temp.errorString());
        errno = 0;
        if (temp.write(content) != content.size())
            return failed(temp.errorString());
    }
    errno = 0;
    if (!temp.flush())
        return failed(temp.errorString());
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    if (date.isValid()) {
        temp.setFileTime(date, QFileDevice::FileModificationTime);
        temp.setFileTime(date, QFileDevice::FileAccessTime);
    }
    // rename() replaces a link or file at the target itself, never what a
    // link points at.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    temp.setAutoRemove(false);
    return true;
}

} // namespace

QString FreeName(const QString& folder, const QString& name)
{
    const QString ext
        = name.contains(QLatin1Char('.')) ? name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower() : QString();
    QString base = name;
    if (!ext.isEmpty())
        base = name.left(name.indexOf(QLatin1Char('.') + ext, 0, Qt::CaseInsensitive));
    const QString dotExt = ext.isEmpty() ? QString() : QLatin1Char('.') + ext;
    const QDir dir(folder);
    QString candidate = base + dotExt;
    for (qint64 n = 1; QFileInfo(dir.filePath(candidate)).exists() || QFileInfo(dir.filePath(candidate)).isSymLink();
         ++n)
        candidate = base + QStringLiteral(" #%1").arg(n) + dotExt;
    return candidate;
}

namespace {

// The folders a file goes in: the download folder, the names of the levels
// below it (the site's folder first) and the whole path of the last.
struct FolderPath {
    QString root;
    QStringList names;
    QString leaf;
};

FolderPath MakeFolderPath(const QString& downloadPath, QStringView levels)
{
    FolderPath path{QDir::cleanPath(downloadPath), {}, {}};
    path.leaf = path.root;
    for (const QStringView level : levels.tokenize(u'/', Qt::SkipEmptyParts)) {
        path.leaf += QLatin1Char('/');
        path.leaf += level;
        path.names.append(level.toString());
    }
    return path;
}

// The folders of a local path's folder levels below the download folder. A
// site's files lie in a few folders, each met again and again, so each
// thread keeps the folders it worked out (up to a bound), for the download
// folder of its last file.
FolderPath FolderPathOf(const QString& downloadPath, const QString& levels)
{
    struct Known {
        QString downloadPath;
        BoundedCache<QString, FolderPath> paths{256};
    };
    thread_local Known known;
    if (known.paths.Size() == 0 || known.downloadPath != downloadPath)
        known = Known{downloadPath}; // the first file, or another download folder
    return known.paths.Get(levels,
                           [&downloadPath](const QString& folders) { return MakeFolderPath(downloadPath, folders); });
}

} // namespace

SaveOutcome SaveFile(const QString& path, const QByteArray& content, const QString& contentType,
                     const QDateTime& fileDate, bool write, const SaveSettings& settings, const QString& spoolFile)
{
    SaveOutcome outcome;
    if (!settings.map)
        return outcome;
    const FileTypeReading types = ThreadFileTypes(*settings.map);
    const bool hierarchy = settings.rebuildHierarchy == 1;
    const QString local = LocalPath(SiteAddress::FromText(path), contentType, types.rows, hierarchy);
    const qsizetype slash = local.lastIndexOf(QLatin1Char('/'));
    const QString fileName = local.sliced(slash + 1);
    if (local.isEmpty() || !types.downloaded.Contains(fileName))
        return outcome;

    // The download folder.
    if (settings.downloadPath.isEmpty()) {
        if (write)
            Fail(outcome, QStringLiteral("no download folder"));
        return outcome;
    }

    // The folders below it.
    const FolderPath folders = FolderPathOf(settings.downloadPath, slash < 0 ? QString() : local.first(slash));
    const OpenFolder opened = OpenPlainFolder(folders.leaf);
    QString folder = folders.root;
    if (opened.IsOpen()) {
        folder = folders.leaf; // every level is a folder already
    } else {
        errno = 0;
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
            const int errorNumber = errno;
            if (write)
                Fail(outcome, QStringLiteral("cannot create the download folder %1").arg(folder),
                     WriteFailureIn(folder, errorNumber), folder);
            return outcome;
        }
        for (const QString& name : folders.names) {
            const QString next = folder + QLatin1Char('/') + name;
            const PathKind kind = LookAt(next);
            if (kind == PathKind::InTheWay) {
                Fail(outcome, QStringLiteral("%1 is in the way (not a folder)").arg(next));
                return outcome;
            }
            folder = next;
            // Another thread may be making the same folder at the same moment.
            if (kind != PathKind::Missing || !(hierarchy || write))
                continue;
            errno = 0;
            const bool made = QDir().mkdir(folder);
            const int errorNumber = errno;
            if (!made && !QFileInfo(folder).isDir()) {
                if (write) {
                    const QString parent = QFileInfo(folder).path();
                    Fail(outcome, QStringLiteral("cannot create the folder %1").arg(folder),
                         WriteFailureIn(parent, errorNumber), parent);
                }
                return outcome;
            }
        }
    }

    // The file.
    QString target = folder + QLatin1Char('/') + fileName;
    // The free-name search and the writing of one file are never interleaved
    // with another's (files are saved on several threads at once).
    static QMutex renameLock;
    QMutexLocker<QMutex> renaming(settings.fileHandling == 2 && write ? &renameLock : nullptr);
    switch (settings.fileHandling) {
    case 1: {
        outcome.policyLooked = true;
        outcome.fileExists = ExistingFile(opened, opened.IsOpen() ? fileName : target, &outcome.fileModified);
        break;
    }
    case 2:
        if (QFileInfo(folder).isDir())
            target = folder + QLatin1Char('/') + FreeName(folder, fileName);
        break;
    case 3:
        outcome.policyLooked = true;
        outcome.fileExists = ExistingFile(opened, opened.IsOpen() ? fileName : target);
        break;
    default:
        break;
    }
    outcome.localFile = target;
    if (!write)
        return outcome;

    const QFileInfo existing(target);
    if (existing.exists() && !existing.isSymLink() && !existing.isWritable())
        return outcome; // a read-only file is kept as it is
    if (existing.isDir()) {
        Fail(outcome, QStringLiteral("%1 is a folder").arg(target));
        return outcome;
    }
    QString error;
    int errorNumber = 0;
    if (!WriteInPlace(folder, target, content, spoolFile, fileDate, &error, &errorNumber)) {
        Fail(outcome, QStringLiteral("cannot write %1: %2").arg(target, error), WriteFailureIn(folder, errorNumber),
             folder);
        return outcome;
    }
    outcome.status = SaveOutcome::Status::Written;
    return outcome;
}

} // namespace links
