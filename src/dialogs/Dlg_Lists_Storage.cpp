// The lists window's life: opening (window state, opener, rows), saving the
// rows into the settings whenever it loses the focus or closes, remembering
// its bounds, column widths and sort state, and its menu items.

#include "dialogs/Dlg_Lists.h"

#include "common/DialogHandlers.h"
#include "common/SelectAll.h"
#include "dialogs/CellEditor.h"
#include "dialogs/ListsAddressList.h"
#include "dialogs/ListsWindowState.h"
#include "dialogs/URLListRows.h"
#include "shell/AppBase.h"
#include "shell/Menu.h"
#include "shell/Toolbar_Lists.h"

#include <QCloseEvent>

namespace {
// The window that Instance() hands out. It is cleared when a close is accepted, and again in the
// destructor for a window deleted without being closed.
Dlg_Lists* g_lists = nullptr;
}

Dlg_Lists* Dlg_Lists::Instance()
{
    if (!g_lists)
        g_lists = new Dlg_Lists;
    return g_lists;
}

Dlg_Lists::~Dlg_Lists()
{
    // A closed window is deleted later, when a newer one may already be in use. The test keeps the
    // old window from clearing the newer one's pointer.
    if (g_lists == this)
        g_lists = nullptr;
}

void Dlg_Lists::Event_Opening()
{
    // A new list has no selection, and the selection signal comes only on a change, so the buttons
    // have to be turned off here.
    ToolbarLists->EditButton->SetEnabled(false);
    ToolbarLists->DeleteButton->SetEnabled(false);
    ToolbarLists->DuplicateButton->SetEnabled(false);
    Interface_RestoreState();
    // The cast gives null when the opener is not a dump window. SaveList then has no address box
    // to refill.
    if (HasMain())
        ParentWindow = qobject_cast<Dlg_Quarrow*>(Main().ParentWindow.data());
    LoadList();
}

void Dlg_Lists::LoadList()
{
    // Cleared before the test, so without an application object the list ends up empty instead of
    // keeping old rows.
    LB_Addresses->clear();
    if (!HasMain())
        return;
    for (const URLListEntry& entry : URLListEntriesFrom(Main().Prefs_URL_List))
        AddURL(entry.address, entry.listName, entry.enabled);
}

void Dlg_Lists::SaveList()
{
    if (!HasMain())
        return;
    // What is being typed in a cell counts as in the cell.
    m_editor->Commit();
    std::vector<URLListEntry> rows;
    rows.reserve(static_cast<size_t>(LB_Addresses->RowCount()));
    for (int row = 0; row < LB_Addresses->RowCount(); ++row)
        rows.push_back({LB_Addresses->CellText(row, ListsAddressList::kAddressColumn),
                        LB_Addresses->CellText(row, ListsAddressList::kListNameColumn), LB_Addresses->IsChecked(row)});
    AppBase& app = Main();
    // The old table's Columns() is read before the assignment replaces that table. The table is
    // rebuilt from the rows alone, so a row deleted in the window is gone from the settings as
    // well.
    app.Prefs_URL_List = URLListTableFrom(rows, app.Prefs_URL_List.Columns());
    app.Prefs_Save();
    // The pointer is a QPointer, which turns null when the dump window is destroyed, so this
    // window may outlive its opener.
    if (ParentWindow)
        ParentWindow->URLHistory_Load();
}

void Dlg_Lists::Interface_RestoreState()
{
    if (!HasMain())
        return;
    AppBase& app = Main();
    // Widths the list cannot read are skipped: the laid-out ones stay.
    LB_Addresses->SetColumnWidths(app.Prefs_ListWindow_ListColumnWidths);
    LB_Addresses->SetSortState(RestoredSort(LB_Addresses->SortState(), app.Prefs_ListWindow_ListSortColumn,
                                            app.Prefs_ListWindow_ListSortDirection));
    const std::optional<QRect> bounds
        = RestoredListsWindowBounds(app.Prefs_ListWindow_Left, app.Prefs_ListWindow_Top, app.Prefs_ListWindow_Width,
                                    app.Prefs_ListWindow_Height, size(), minimumSize());
    // No usable bounds: the window keeps the size and place it has, and the stored values stay
    // untouched.
    if (!bounds)
        return;
    setGeometry(*bounds);
    // The bounds used may differ from the stored ones, so they are written back. This changes only
    // the values in memory, as Prefs_Save is not called here.
    app.Prefs_ListWindow_Top = bounds->top();
    app.Prefs_ListWindow_Left = bounds->left();
    app.Prefs_ListWindow_Height = bounds->height();
    app.Prefs_ListWindow_Width = bounds->width();
}

void Dlg_Lists::Interface_SaveState()
{
    if (!HasMain())
        return;
    AppBase& app = Main();
    // geometry() leaves out the window frame, just as setGeometry() does on restoring. Mixing in
    // frame positions would shift the window a little each time it opens.
    const QRect bounds = geometry();
    app.Prefs_ListWindow_Top = bounds.top();
    app.Prefs_ListWindow_Left = bounds.left();
    app.Prefs_ListWindow_Height = bounds.height();
    app.Prefs_ListWindow_Width = bounds.width();
    app.Prefs_ListWindow_ListColumnWidths = LB_Addresses->ColumnWidths();
    const ListSortState sort = LB_Addresses->SortState();
    app.Prefs_ListWindow_ListSortColumn = sort.column;
    app.Prefs_ListWindow_ListSortDirection = sort.Direction();
    app.Prefs_Save();
}

void Dlg_Lists::Event_Deactivated()
{
    SaveList();
}

void Dlg_Lists::Event_Closing()
{
    // Both steps read the live list and end in Prefs_Save, so they must run while the controls
    // still exist.
    Interface_SaveState();
    SaveList();
}

void Dlg_Lists::AddMenuHandlers()
{
    Menu& menu = Menu::Shared();
    menu.BindAction(this, QStringLiteral("EditSelectAllMenu"), [this] { return _EditSelectAllMenu_Action(); });
    menu.BindAction(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    menu.BindEnabler(this, [this] { Event_MenuBarSelected(); });
}

void Dlg_Lists::Event_MenuBarSelected()
{
    Menu& menu = Menu::Shared();
    // Item() can give null, so each menu item is tested before it is used.
    if (platform::MenuItem* close = menu.Item(QStringLiteral("FileClose")))
        close->SetEnabled(true);
    if (platform::MenuItem* selectAll = menu.Item(QString::fromLatin1(kSelectAllMenuItemName)))
        selectAll->SetEnabled(SelectAllEnabledFor(focusWidget()));
}

bool Dlg_Lists::_FileClose_Action()
{
    // Runs closeEvent, which saves. The object outlives this call, as Qt deletes a window closed
    // this way from the event loop.
    close();
    return false;
}

bool Dlg_Lists::_EditSelectAllMenu_Action()
{
    return EditSelectAllMenu_Action(this);
}

void Dlg_Lists::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange comes on gaining the focus as well as on losing it, and isActiveWindow()
    // tells which. The visibility test leaves out a window that is already hidden, whose rows
    // closeEvent has saved.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        Event_Deactivated();
}

void Dlg_Lists::closeEvent(QCloseEvent* event)
{
    // Saved before the base class handles the event, so the rows are stored even if the close is
    // then refused.
    Event_Closing();
    QMainWindow::closeEvent(event);
    // The next use makes a fresh window, even before this one is deleted.
    if (event->isAccepted() && g_lists == this)
        g_lists = nullptr;
}
