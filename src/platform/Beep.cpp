/*
 * Sends a beep to the one stored hook when it is non-empty, otherwise to Qt.
 */
#include "platform/Beep.h"

#include <QApplication>

namespace platform {

namespace {
BeepHook& installedHook()
{
    static BeepHook hook;
    return hook;
}
} // namespace

void Beep()
{
    if (installedHook()) {
        installedHook()();
        return;
    }
    // Under a plain QCoreApplication, or none, the cast gives null and nothing sounds.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

void InstallBeepHook(BeepHook hook)
{
    installedHook() = std::move(hook);
}

BeepHook InstalledBeepHook()
{
    return installedHook();
}

} // namespace platform
