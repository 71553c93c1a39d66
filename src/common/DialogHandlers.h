#pragma once
// One-line handlers shared by several windows.

class QWidget;

// Close button (Cancel, Close): closes the window that holds the button and
// does nothing else: nothing typed in the window is stored or sent.
void CloseWindowOf(QWidget* button);

// Menu-bar handler of windows with Select All: enables the item for the
// window's focused control.
void Event_MenuBarSelected(QWidget* window);

// The Select All command of a window: selects in its focused control.
// Always reports the command as handled.
bool EditSelectAllMenu_Action(QWidget* window);
