/*
 * Asks Qt for the screens afresh at each List call, so nothing is cached, while Current hands out
 * an installed list in preference to the desktop's.
 */
#include "platform/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
const Screens* g_installed = nullptr;
}

const Screens& Screens::Current()
{
    static DesktopScreens desktop;
    return g_installed ? *g_installed : desktop;
}

void Screens::Install(const Screens* screens)
{
    g_installed = screens;
}

std::vector<ScreenArea> DesktopScreens::List() const
{
    std::vector<ScreenArea> list;
    // Without a GUI application object, as in a console run, Qt has no screens to give, so the
    // list stays empty.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return list;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        list.push_back({primary->geometry(), primary->availableGeometry()});
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            list.push_back({screen->geometry(), screen->availableGeometry()});
    }
    return list;
}

} // namespace platform
