#include "platform/SystemZone.h"

#include <QFileInfo>

#include <ctime>

namespace platform {

namespace {

// The zone file ReadOnce named in TZ; empty when TZ was the user's.
QByteArray& PinnedFile()
{
    static QByteArray file;
    return file;
}

} // namespace

void SystemZone::ReadOnce(const QByteArray& zoneFile)
{
    PinnedFile().clear();
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    PinnedFile() = zoneFile;
    // The C library and Qt both take ":" + the default file as the system's
    // zone, as when TZ is not set.
    qputenv("TZ", ":" + zoneFile);
    tzset();
}

bool SystemZone::Pinned()
{
    return !PinnedFile().isEmpty();
}

QProcessEnvironment SystemZone::ChildEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (Pinned())
        environment.remove(QStringLiteral("TZ"));
    return environment;
}

SystemZone::SystemZone(QObject* parent) : QObject(parent)
{
    const QByteArray& file = PinnedFile();
    if (file.isEmpty())
        return;
    const QString path = QString::fromLocal8Bit(file);
    // The folder reports the file replaced (a link set to another zone);
    // the file, its contents written anew.
    m_watcher.addPath(QFileInfo(path).absolutePath());
    m_watcher.addPath(path);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &SystemZone::ReadAgain);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &SystemZone::ReadAgain);
}

void SystemZone::ReadAgain()
{
    // The C library reads the file again only when TZ differs from the text
    // it last read, so TZ names the same file in other words for one read,
    // then goes back to its usual text (one more look at the file, which
    // finds it unchanged). Each value replaces the last in place, so other
    // threads reading the environment meanwhile see one or the other.
    const QByteArray& file = PinnedFile();
    const qsizetype slash = file.lastIndexOf('/');
    qputenv("TZ", ":" + file.left(slash + 1) + "./" + file.mid(slash + 1));
    tzset();
    qputenv("TZ", ":" + file);
    tzset();
    // A file replaced by another is watched anew.
    const QString path = QString::fromLocal8Bit(file);
    m_watcher.removePath(path);
    m_watcher.addPath(path);
}

} // namespace platform
