#pragma once
// The Edit menu's Select All for the control that holds the keyboard focus.
// Kinds, tested in this order: text field (QLineEdit), text area
// (QTextEdit, QPlainTextEdit), combo box (editable QComboBox), list box
// (QAbstractItemView; only one that allows several selected rows takes
// part). Every other control, a non-editable pop-up menu included, or no
// control at all, does nothing and disables the item.

class QAction;
class QWidget;

// The object name of the Select All menu item, by which it is found.
inline constexpr const char* kSelectAllMenuItemName = "EditSelectAllMenu";

// Selects the whole content of the focused control.
void SelectAllInControl(QWidget* focused);

// Whether Select All can be chosen for the focused control.
bool SelectAllEnabledFor(QWidget* focused);

// Enables or disables every menu item named EditSelectAllMenu (QAction
// object name) of the program's windows for the focused control.
void EnableSelectAllMenu(QWidget* focused);
// The same for one given item.
void EnableSelectAllMenu(QWidget* focused, QAction* selectAllItem);
