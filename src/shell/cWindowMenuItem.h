#pragma once
// One entry of the Window menu: choosing it brings its dump window to the
// front. The entry finds the window by the number in its tag, so a window
// that has gone is simply not found.

#include "platform/MenuBar.h"

class cWindowMenuItem : public platform::MenuItem {
    Q_OBJECT
public:
    explicit cWindowMenuItem(const QString& name = {}, const QString& caption = {});

    // Brings the entry's window to the front; always false, so that a bound
    // handler of the entry's name runs next.
    bool Event_MenuItemSelected();
};
