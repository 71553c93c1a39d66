#include "platform/DesktopServices.h"

#include <QDesktopServices>

namespace platform {

namespace {
DesktopServices* g_installed = nullptr;
}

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
    return QDesktopServices::openUrl(url);
}

bool SystemDesktopServices::OpenFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
