#include "platform/DesktopServices.h"

#include "platform/SystemZone.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {
DesktopServices* g_installed = nullptr;

// Qt hands an address to xdg-open on this desktop, and the program started
// inherits this one's environment. While the zone is pinned in TZ the
// opener is started here, with the environment it would have had, so the
// browser or file manager it starts follows the system's zone itself.
bool Open(const QUrl& url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!SystemZone::Pinned() || opener.isEmpty())
        return QDesktopServices::openUrl(url);
    QProcess process;
    process.setProgram(opener);
    process.setArguments({url.toString(QUrl::FullyEncoded)});
    process.setProcessEnvironment(SystemZone::ChildEnvironment());
    return process.startDetached();
}
} // namespace

DesktopServices& DesktopServices::Current()
{
    static SystemDesktopServices system;
    return g_installed ? *g_installed : system;
}

void DesktopServices::Install(DesktopServices* services)
{
    g_installed = services;
}

bool SystemDesktopServices::OpenUrl(const QUrl& url)
{
    return Open(url);
}

bool SystemDesktopServices::OpenFile(const QString& path)
{
    return Open(QUrl::fromLocalFile(path));
}

// The opener is watched to its end: it returns 0 once a program took the
// file, another code when the file is missing or nothing opens its type.
void SystemDesktopServices::OpenFileThen(const QString& path, std::function<void(bool opened)> done)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        done(Open(QUrl::fromLocalFile(path)));
        return;
    }
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({path});
    if (SystemZone::Pinned())
        process->setProcessEnvironment(SystemZone::ChildEnvironment());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, done](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        done(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        done(false);
    });
    process->start();
}

} // namespace platform
