/*
 * Passes a window's close and Select All events on to its focused control or top-level window,
 * doing nothing harmful when a pointer is null.
 */
#include "common/DialogHandlers.h"

#include "common/SelectAll.h"

#include <QWidget>

void CloseWindowOf(QWidget* button)
{
    if (button && button->window())
        button->window()->close();
}

void Event_MenuBarSelected(QWidget* window)
{
    EnableSelectAllMenu(window ? window->focusWidget() : nullptr);
}

bool EditSelectAllMenu_Action(QWidget* window)
{
    SelectAllInControl(window ? window->focusWidget() : nullptr);
    return true;
}
