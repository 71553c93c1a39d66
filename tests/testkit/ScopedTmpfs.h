#pragma once
// A small file system of its own for one test: a tmpfs of a given size
// mounted on a fresh temporary folder, so that a test can fill a disk or
// make a folder read-only without touching the machine's own file systems.
// Mounting needs root; where it is refused, Mounted() is false and the test
// says why it skipped.

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testkit {

class ScopedTmpfs {
public:
    explicit ScopedTmpfs(qint64 bytes);
    ~ScopedTmpfs();
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool Mounted() const { return m_mounted; }
    QString Path() const { return m_dir.path(); }
    // Mounts it again read-only: everything in it stays readable, nothing
    // can be created, changed, renamed or removed.
    bool MakeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace testkit
