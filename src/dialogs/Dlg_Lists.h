#pragma once
// The URL lists window: named lists of start addresses that a dump can take
// as a whole. One instance serves every dump window. Each row is one entry
// (address with its enabled box, list name); the rows are the only working
// copy and go back into the settings whenever the window loses the focus or
// closes, after which the address box of the dump window that opened it is
// refilled. The window remembers its bounds, column widths and sort state.
//
//   Dlg_Lists.cpp          layout, toolbar commands, row editing, drops
//   Dlg_Lists_Storage.cpp  opening, loading, saving, window state, menus

#include "dump/Dlg_Quarrow.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class CellEditor;
class ListsAddressList;
class QFrame;
class QMimeData;
class Toolbar_Lists;

class Dlg_Lists : public QMainWindow {
    Q_OBJECT
public:
    // The open window, else a new one (which opens: restores its state,
    // takes Main().ParentWindow as its opener and loads the lists).
    static Dlg_Lists* Instance();
    ~Dlg_Lists() override;

    // The window's size as laid out, which is also its smallest.
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 350;

    // The dump window whose address box is refilled after every save.
    QPointer<Dlg_Quarrow> ParentWindow;
    // Column of the cell pressed last (read by the double-click).
    int Status_Column = 0;

    Toolbar_Lists* ToolbarLists = nullptr;
    QFrame* ToolbarSeparator = nullptr;
    ListsAddressList* LB_Addresses = nullptr;

    // ---- Operations on the rows
    // Appends a row; nothing is trimmed, tested, sorted, selected or saved.
    void AddURL(const QString& url, const QString& listName, bool enabled);
    // Asks (unless every selected address is blank) and removes the selected rows.
    void DeleteSelection();
    // Appends a copy of each selected row, the bottom-most first.
    void Duplicate();

    // ---- Storage
    // Replaces the rows with the settings' lists.
    void LoadList();
    // Rebuilds the settings' lists from the rows, saves the settings and
    // refills the opener's address box.
    void SaveList();
    void Interface_RestoreState();
    void Interface_SaveState();

    // ---- Handlers
    void ToolbarLists_Opening();
    void ToolbarLists_Pressed(const QString& itemName);
    bool LB_Addresses_CellPressed(int row, int column, int x, int y);
    void LB_Addresses_DoublePressed();
    void LB_Addresses_SelectionChanged();
    void LB_Addresses_DropObject(const QMimeData& data);
    void Event_Opening();
    void Event_Deactivated();
    void Event_Closing();
    void Event_MenuBarSelected();
    bool _FileClose_Action();
    bool _EditSelectAllMenu_Action();

    // The inline cell editor (tests script their own).
    void SetCellEditor(std::unique_ptr<CellEditor> editor);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Dlg_Lists();
    void createControls();
    void LB_Addresses_Opening();
    void AddMenuHandlers();
    void addDroppedFile(const QString& path, bool* stop);

    std::unique_ptr<CellEditor> m_editor;
};
