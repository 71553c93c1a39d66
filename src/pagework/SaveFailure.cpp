#include "pagework/SaveFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>
#include <unistd.h>

namespace links {

namespace {

// The folder itself when it exists, else the nearest one above it.
QString NearestExistingFolder(const QString& folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

SaveFailure FromErrorNumber(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return SaveFailure::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return SaveFailure::FolderReadOnly;
    default:
        return SaveFailure::Other;
    }
}

} // namespace

SaveFailure WriteFailureIn(const QString& folder, int errorNumber)
{
    if (const SaveFailure known = FromErrorNumber(errorNumber); known != SaveFailure::Other)
        return known;
    // The error number can be lost on its way through the file classes: the
    // folder and its file system tell instead.
    const QByteArray path = QFile::encodeName(NearestExistingFolder(folder));
    struct statvfs disk {};
    if (::statvfs(path.constData(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY)
            return SaveFailure::FolderReadOnly;
        if (disk.f_bavail == 0 || disk.f_favail == 0)
            return SaveFailure::DiskFull;
    }
    if (::access(path.constData(), W_OK | X_OK) != 0)
        return SaveFailure::FolderReadOnly;
    return SaveFailure::Other;
}

SaveFailure CheckDownloadFolder(const QString& folder, QString* why)
{
    const auto fail = [&](int errorNumber, const QString& in, const QString& words) {
        if (why)
            *why = errorNumber ? QString::fromLocal8Bit(std::strerror(errorNumber)) : words;
        return WriteFailureIn(in, errorNumber);
    };
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(ENOTDIR));
        return SaveFailure::Other;
    }
    errno = 0;
    if (!info.isDir() && !QDir().mkpath(folder))
        return fail(errno, folder, QStringLiteral("the folder cannot be made"));
    // One block's worth: a disk with room for an empty file but no data is full.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quarrow-XXXXXX.part")));
    errno = 0;
    if (!probe.open())
        return fail(errno, folder, probe.errorString());
    const QByteArray block(4096, '\0');
    errno = 0;
    if (probe.write(block) != block.size() || !probe.flush())
        return fail(errno, folder, probe.errorString());
    return SaveFailure::None;
}

} // namespace links
