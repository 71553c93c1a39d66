#include "pagework/PathWatch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

using Way = QHash<QByteArray, QSet<QByteArray>>;

// As many links as the system follows on one path.
constexpr int kMaxLinks = 40;

QByteArray Join(const QByteArray& folder, const QByteArray& name)
{
    return folder == "/" ? "/" + name : folder + '/' + name;
}

QByteArray Parent(const QByteArray& folder)
{
    const qsizetype slash = folder.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : folder.left(slash);
}

QByteArray LinkTarget(const QByteArray& link)
{
    char target[PATH_MAX];
    const ssize_t size = ::readlink(link.constData(), target, sizeof target);
    if (size <= 0 || size >= static_cast<ssize_t>(sizeof target))
        return {};
    return QByteArray(target, size);
}

// Follows an absolute path one name at a time, as the system does, and
// records in `way` each folder a name is looked up in with that name; a
// link's target is followed the same way from the link's folder. Returns
// the real path the path leads to (its last name may be missing), or an
// empty text when the way cannot be followed.
QByteArray FollowWay(const QByteArray& path, Way& way, int& linksLeft)
{
    QByteArray at = "/"; // the real folder reached so far: no link in it
    const QList<QByteArray> names = path.split('/');
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray& name = names.at(i);
        if (name.isEmpty() || name == ".")
            continue;
        way[at].insert(name);
        if (name == "..") {
            at = Parent(at);
            continue;
        }
        QByteArray next = Join(at, name);
        struct stat info {};
        if (::lstat(next.constData(), &info) != 0) {
            const bool last = i == names.size() - 1;
            if (last && errno == ENOENT)
                return next; // a file about to be made
            return {};
        }
        if (S_ISLNK(info.st_mode)) {
            QByteArray target = LinkTarget(next);
            if (target.isEmpty() || --linksLeft < 0)
                return {};
            if (!target.startsWith('/'))
                target = Join(at, target);
            next = FollowWay(target, way, linksLeft);
            if (next.isEmpty())
                return {};
        }
        at = next;
    }
    return at;
}

bool FollowWay(const QByteArray& path, Way& way)
{
    int linksLeft = kMaxLinks;
    return path.startsWith('/') && !FollowWay(path, way, linksLeft).isEmpty();
}

constexpr uint32_t kWatchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// Reports that concern the watched folder itself or every watch.
constexpr uint32_t kFolderEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT | IN_Q_OVERFLOW;

} // namespace

PathWatch::~PathWatch()
{
    Clear();
}

bool PathWatch::Watch(const QByteArray& path)
{
    Way way;
    if (!FollowWay(path, way))
        return false;
    if (m_fd < 0)
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return false;
    for (auto it = way.cbegin(); it != way.cend(); ++it) {
        const int watch = ::inotify_add_watch(m_fd, it.key().constData(), kWatchedEvents | IN_ONLYDIR | IN_DONT_FOLLOW);
        if (watch < 0)
            return false;
        m_names[watch].unite(it.value());
    }
    // A change while the watches were being set up may have put one on a
    // folder no longer on the way: the way must be the same once watched.
    Way again;
    return FollowWay(path, again) && again == way;
}

quint64 PathWatch::Changes()
{
    if (m_fd >= 0)
        ReadReports();
    return m_changes;
}

void PathWatch::ReadReports()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t size = ::read(m_fd, buffer, sizeof buffer);
        if (size <= 0) {
            if (size < 0 && errno == EINTR)
                continue;
            return; // EAGAIN: nothing queued
        }
        for (ssize_t at = 0; at < size;) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += static_cast<ssize_t>(sizeof event + event.len);
            if (event.mask & kFolderEvents) {
                ++m_changes;
                if (event.mask & IN_IGNORED)
                    m_names.remove(event.wd); // the number may be given to another folder
                continue;
            }
            const auto names = m_names.constFind(event.wd);
            if (names != m_names.cend()
                && names->contains(QByteArray(name, static_cast<qsizetype>(::strnlen(name, event.len)))))
                ++m_changes;
        }
    }
}

void PathWatch::Clear()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_names.clear();
}
