#include "testkit/ScopedTmpfs.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>

#include <sys/mount.h>

namespace testkit {

ScopedTmpfs::ScopedTmpfs(qint64 bytes)
{
    if (!m_dir.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData())
                == 0;
}

ScopedTmpfs::~ScopedTmpfs()
{
    // Detached, so that a file a test left open cannot keep it mounted.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool ScopedTmpfs::MakeReadOnly()
{
    if (!m_mounted)
        return false;
    // The kernel refuses (EBUSY) while a file in it is open for writing: a
    // dump under way may be writing one; it is closed within moments.
    QDeadlineTimer deadline(5000);
    while (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
           != 0) {
        if (errno != EBUSY || deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace testkit
