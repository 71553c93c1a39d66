#pragma once
// The C library looks the system's zone file (/etc/localtime) up again at
// every conversion to or from local time while TZ is not set: one file
// lookup per date of every saved file, per log line, per header compared.
// Naming the file in TZ makes it read once; a change of the file (the
// system's zone set anew while the program runs) is then followed from the
// file's folder's reports, as the program's own conversions followed it
// before.

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QProcessEnvironment>

namespace platform {

class SystemZone : public QObject {
public:
    static constexpr const char* kZoneFile = "/etc/localtime";

    // First thing in main, before any other thread runs (the environment is
    // not safe to change while another thread reads it). Does nothing when
    // TZ is set: the zone is then the user's choice for the run.
    static void ReadOnce(const QByteArray& zoneFile = kZoneFile);

    // Reads the zone file again whenever it or its folder changes, while
    // this lives (after ReadOnce and the application object; nothing to do
    // when ReadOnce left TZ alone).
    explicit SystemZone(QObject* parent = nullptr);

    // The environment for a program this one starts: without the TZ that
    // ReadOnce set, so the program finds the system's zone (and follows its
    // changes) as it would on its own.
    static QProcessEnvironment ChildEnvironment();
    // Whether ReadOnce set TZ.
    static bool Pinned();

private:
    void ReadAgain();

    QFileSystemWatcher m_watcher;
};

} // namespace platform
