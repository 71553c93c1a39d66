#include "pagework/LinkSaver.h"

#include "pagework/FileTypeRows.h"
#include "pagework/LinkAddress.h"
#include "pagework/ThreadFileTypes.h"
#include "platform/MimeNames.h"
#include "settings/BoundedCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMutex>
#include <QRegularExpression>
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

constexpr auto CI = Qt::CaseInsensitive;

// Names stay well below the 255 bytes a level may have, leaving room for a
// " #n" of the rename policy.
constexpr qsizetype kMaxNameBytes = 200;

// Whether name ends in "." and extension, letter case ignored.
bool EndsWithExtension(const QString& name, const QString& extension)
{
    return name.size() > extension.size() && FoldedEndsWith(name, extension) && name.at(name.size() - extension.size() - 1) == QLatin1Char('.');
}

QString Shorten(const QString& name)
{
    // A UTF-16 unit is at most three bytes of UTF-8.
    if (name.size() * 3 <= kMaxNameBytes || name.toUtf8().size() <= kMaxNameBytes)
        return name;
    // Keep a short extension; a hash of the whole name keeps long names apart.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = (dot > 0 && name.size() - dot <= 16) ? name.mid(dot) : QString();
    const QString tag = QLatin1Char('~')
        + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    QString base = name.left(dot > 0 && !ext.isEmpty() ? dot : name.size());
    const qsizetype room = kMaxNameBytes - ext.toUtf8().size() - tag.toUtf8().size();
    while (!base.isEmpty() && base.toUtf8().size() > room)
        base.chop(base.size() > 64 ? base.size() / 8 : 1);
    if (!base.isEmpty() && base.back().isHighSurrogate())
        base.chop(1);
    return base + tag + ext;
}

// What stands at a path, seen without following a link.
enum class PathKind { Missing, Folder, InTheWay };

PathKind LookAt(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return PathKind::Missing;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::InTheWay;  // a link is in the way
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
// needed. This runs for every file, on the window thread when a file is
// judged by its head. Anything else (a level missing, a file or a link in
// the way, a download folder reached through a link, a system without
// openat2) leaves the folder closed and the walk decides as before.
OpenFolder OpenPlainFolder(const QString& path)
{
#ifdef SYS_openat2
    static std::atomic<bool> unsupported{false};
    if (unsupported.load(std::memory_order_relaxed))
        return OpenFolder(-1);
    open_how how {};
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
        *modified = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000, Qt::UTC);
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
bool WriteInPlace(const QString& folder, const QString& target, const QByteArray& content,
                  const QString& spoolFile, const QDateTime& date, QString* error, int* errorNumber)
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
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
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
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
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

QString LocalPathText(const QString& path)
{
    QString text = path;
    bool nonAscii = false;
    for (QChar c : path)
        nonAscii = nonAscii || c.unicode() >= 128;
    if (text.contains(QLatin1Char('%')) || nonAscii) {
        // Characters beyond ASCII go in as the escapes of their UTF-8 bytes,
        // so that decoding, one byte per escape, loses nothing.
        if (nonAscii) {
            QString escaped;
            for (QChar c : path) {
                if (c.unicode() < 128) {
                    escaped += c;
                    continue;
                }
                for (char byte : QString(c).toUtf8())
                    escaped += QStringLiteral("%%1").arg(static_cast<uchar>(byte), 2, 16, QLatin1Char('0')).toUpper();
            }
            text = escaped;
        }
        const QString decoded = Decode(text);
        const QByteArray bytes = decoded.toLatin1();
        const QString utf8 = QString::fromUtf8(bytes);
        text = utf8.toUtf8() == bytes ? utf8 : decoded;
    }
    if (text.contains(QLatin1StringView("//"))) {
        text.replace(QStringLiteral("///"), QStringLiteral("/"));
        text.replace(QStringLiteral("//"), QStringLiteral("/"));
    }
    return text;
}

QString LocalFileName(const QString& decodedPath, const QString& contentType, const StringTable& map)
{
    return LocalFileName(decodedPath, contentType, FileTypeRows(map, false));
}

QString LocalFileName(const QString& decodedPath, const QString& contentType, const FileTypeRows& types)
{
    const StringTable& map = types.Map();
    QString name = decodedPath.mid(decodedPath.lastIndexOf(QLatin1Char('/')) + 1); // the last level
    const qsizetype query = name.indexOf(QLatin1Char('?'));
    if (query >= 0)
        name.truncate(query);
    name.remove(QLatin1Char(':'));
    name = name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("index.html");
    // A type that says nothing of the content leaves a name with an extension alone.
    const bool saysNothing = QStringView(contentType).trimmed().isEmpty() || FoldedEquals(contentType, u"application/octet-stream");
    if (saysNothing && name.contains(QLatin1Char('.')))
        return name;
    const bool page = FoldedEquals(contentType, u"text/html");
    const std::vector<int>& rows = types.OfType(contentType);
    for (const int row : rows) {
        // Any extension of the type will do (".jpeg" for image/jpeg, ".txt"
        // for text/plain), but for a page only those of its first row.
        if (page && row != rows.front())
            break;
        if (EndsWithExtension(name, map.Cell(row, 4)) || FoldedEndsWith(name, map.Cell(row, 3)))
            return name;
    }
    if (!rows.empty())
        name += map.Cell(rows.front(), 3);
    return name;
}

namespace {

// The desktop's type for a file name, by its extension. The answer depends
// on the name alone, and a site names the same files on page after page, so
// each thread keeps the answers it gave (up to a bound).
QString KnownType(const QString& name)
{
    thread_local BoundedCache<QString, QString> known(4096);
    return known.Get(name, [](const QString& file) {
        static const QMimeDatabase database;
        return database.mimeTypeForFile(platform::MimeLookupName(file), QMimeDatabase::MatchExtension).name();
    });
}

} // namespace

QString ExpectedFileName(const QString& decodedName, bool hasQuery, const StringTable& map)
{
    return ExpectedFileName(decodedName, hasQuery, FileTypeRows(map, false));
}

QString ExpectedFileName(const QString& decodedName, bool hasQuery, const FileTypeRows& types)
{
    QString name = decodedName;
    name.remove(QLatin1Char(':'));
    name = name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("index.html");
    const QString known = KnownType(name);
    const bool programSource = known.startsWith(QLatin1StringView("application/x-")) || known.startsWith(QLatin1StringView("text/x-"))
        || known == QLatin1StringView("application/octet-stream");
    QString type = known;
    if (hasQuery || programSource) {
        const int row = types.FirstOfExtension(QLatin1Char('.') + name.section(QLatin1Char('.'), -1));
        if (row > 0 && FoldedEquals(types.Map().Cell(row, 2), u"text/html"))
            type = QStringLiteral("text/html");
    }
    return LocalFileName(name, type, types);
}

QString SiteFolderName(const QString& hostLevel)
{
    // A plain host[:port] (printable ASCII, as every address gives) is read
    // by hand: it is met once per saved file.
    const bool plain = std::all_of(hostLevel.cbegin(), hostLevel.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (plain) {
        const qsizetype colon = hostLevel.lastIndexOf(QLatin1Char(':'));
        const QStringView port = colon < 0 ? QStringView() : QStringView(hostLevel).sliced(colon + 1);
        const bool digits = !port.isEmpty()
            && std::all_of(port.cbegin(), port.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        if (digits && port.toLongLong() > 0)
            return SafeName(hostLevel.left(colon) + QLatin1Char('_') + port.toString());
        return SafeName(hostLevel);
    }
    thread_local const QRegularExpression withPort(QStringLiteral("^(.*):(\\d+)$"));
    const QRegularExpressionMatch m = withPort.match(hostLevel);
    if (m.hasMatch() && m.captured(2).toLongLong() > 0)
        return SafeName(m.captured(1) + QLatin1Char('_') + m.captured(2));
    return SafeName(hostLevel);
}

bool IsDownloadedType(const QString& name, const StringTable& map)
{
    for (int row = 1; row <= map.LastRow(); ++row)
        if (name.contains(map.Cell(row, 3), CI) && LeadingNumber(map.Cell(row, 7)) == 1)
            return true;
    return false;
}

QString SafeName(const QString& name)
{
    auto unsafe = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('/'); };
    QString safe = name;
    safe.remove(QLatin1Char(':'));
    // Written to only when a character must change (a write copies the name).
    if (std::any_of(safe.cbegin(), safe.cend(), unsafe))
        for (QChar& c : safe)
            if (unsafe(c))
                c = QLatin1Char('_');
    if (safe.isEmpty() || safe == QLatin1StringView(".") || safe == QLatin1StringView(".."))
        return QString();
    return Shorten(safe);
}

QString FreeName(const QString& folder, const QString& name)
{
    const QString ext = name.contains(QLatin1Char('.')) ? name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower() : QString();
    QString base = name;
    if (!ext.isEmpty())
        base = name.left(name.indexOf(QLatin1Char('.') + ext, 0, CI));
    const QString dotExt = ext.isEmpty() ? QString() : QLatin1Char('.') + ext;
    const QDir dir(folder);
    QString candidate = base + dotExt;
    for (qint64 n = 1; QFileInfo(dir.filePath(candidate)).exists() || QFileInfo(dir.filePath(candidate)).isSymLink(); ++n)
        candidate = base + QStringLiteral(" #%1").arg(n) + dotExt;
    return candidate;
}

namespace {

// The folders a file goes in: the download folder, the names of the levels
// below it (made safe, empty ones left out) and the whole path of the last.
struct FolderPath {
    QString root;
    QStringList names;
    QString leaf;
};

// The folder levels of a local path: all but the last (the file) with the
// tree on, else the first (the site). An empty level names no folder, so a
// path without folder levels and one with an empty one are alike.
QStringView FolderLevels(QStringView localPath, bool hierarchy)
{
    if (hierarchy)
        return localPath.first(std::max<qsizetype>(localPath.lastIndexOf(u'/'), 0));
    const qsizetype slash = localPath.indexOf(u'/');
    return slash < 0 ? localPath : localPath.first(slash);
}

// The first level names the site's folder, the others a folder each.
FolderPath MakeFolderPath(const QString& downloadPath, QStringView levels)
{
    FolderPath path {QDir::cleanPath(downloadPath), {}, {}};
    path.leaf = path.root;
    bool first = true;
    for (const QStringView level : levels.tokenize(u'/')) {
        QString name = first ? SiteFolderName(level.toString()) : SafeName(level.toString());
        first = false;
        if (name.isEmpty())
            continue;
        path.leaf += QLatin1Char('/') + name;
        path.names.append(std::move(name));
    }
    return path;
}

// The folders of a local path below the download folder. A site's files
// lie in a few folders, each met again and again, so each thread keeps the
// folders it worked out (up to a bound), for the download folder of its
// last file: the same names from the same levels.
FolderPath FolderPathOf(const QString& downloadPath, const QString& localPath, bool hierarchy)
{
    struct Known {
        QString downloadPath;
        BoundedCache<QString, FolderPath> paths{256};
    };
    thread_local Known known;
    if (known.paths.Size() == 0 || known.downloadPath != downloadPath)
        known = Known{downloadPath};  // the first file, or another download folder
    return known.paths.Get(FolderLevels(localPath, hierarchy).toString(),
                           [&downloadPath](const QString& levels) { return MakeFolderPath(downloadPath, levels); });
}

} // namespace

SaveOutcome SaveFile(const QString& path, const QByteArray& content, const QString& contentType,
                     const QDateTime& fileDate, bool write, const SaveSettings& settings, const QString& spoolFile)
{
    SaveOutcome outcome;
    if (!settings.map)
        return outcome;
    const QString p = LocalPathText(path);
    const FileTypeReading types = ThreadFileTypes(*settings.map);
    const QString rawName = LocalFileName(p, contentType, types.rows);
    if (!types.downloaded.Contains(rawName))
        return outcome;

    // The download folder.
    if (settings.downloadPath.isEmpty()) {
        if (write)
            Fail(outcome, QStringLiteral("no download folder"));
        return outcome;
    }

    // The folders below it.
    const bool hierarchy = settings.rebuildHierarchy == 1;
    const FolderPath folders = FolderPathOf(settings.downloadPath, p, hierarchy);
    const OpenFolder opened = OpenPlainFolder(folders.leaf);
    QString folder = folders.root;
    if (opened.IsOpen()) {
        folder = folders.leaf;  // every level is a folder already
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
    const QString fileName = SafeName(rawName);
    if (fileName.isEmpty())
        return outcome;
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
