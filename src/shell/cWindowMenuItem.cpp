/*
 * Binds the entry's Selected callback to a handler that reads a window number from the tag and
 * raises that window.
 */
#include "shell/cWindowMenuItem.h"

#include "shell/AppBase.h"
#include "shell/DocumentWindow.h"

cWindowMenuItem::cWindowMenuItem(const QString& name, const QString& caption)
    : platform::MenuItem(platform::MenuItem::Kind::Plain, name, caption)
{
    Selected = [this] { return Event_MenuItemSelected(); };
}

bool cWindowMenuItem::Event_MenuItemSelected()
{
    if (!HasMain())
        return false;
    bool ok = false;
    // toLongLong gives 0 on failure, so ok tells a tag that is no number from a real 0.
    const qint64 number = Tag().toLongLong(&ok);
    if (!ok)
        return false;
    if (DocumentWindow* window = Main().WindowPtr(number)) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    return false;
}
