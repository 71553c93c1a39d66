#pragma once
// Tells, without looking a path up again, whether the file a path names may
// have changed: the system reports every name created, removed or moved in
// the folders the path is looked up in (inotify), and reading those reports
// costs one system call where looking the path up costs one per folder on
// its way. The reports are queued by the change itself, so a change that
// has returned is seen by the next Changes().

#include <QByteArray>
#include <QHash>
#include <QSet>

class PathWatch {
public:
    PathWatch() = default;
    ~PathWatch();
    PathWatch(const PathWatch&) = delete;
    PathWatch& operator=(const PathWatch&) = delete;

    // Watches every folder the path (absolute, in the system's encoding) is
    // looked up in, the folders of the links on its way included. False
    // when that cannot be done (no watches left, a folder on the way missing
    // or changing meanwhile): the caller then looks the path up itself.
    bool Watch(const QByteArray& path);

    // The number of changes seen so far on the watched ways (a watched name
    // created, removed or moved, a watched folder removed or moved, lost
    // reports). Reads what the system has queued, never waits.
    quint64 Changes();

    // Drops every watch.
    void Clear();

private:
    void ReadReports();

    int m_fd = -1;
    QHash<int, QSet<QByteArray>> m_names; // watch -> the names that matter in it
    quint64 m_changes = 0;
};
