#pragma once
// The URL lists window: named lists of start addresses. One instance
// serves every dump window; it saves the lists whenever it loses the focus
// or closes and then refreshes the address box of the dump window that
// opened it.

#include <QPointer>

#include "dump/Dlg_Quarrow.h"
#include <QWidget>


class QTreeWidget;
class QPushButton;

class Dlg_Lists : public QWidget {
    Q_OBJECT
public:
    // The open window, else a new one.
    static Dlg_Lists* Instance();

    // The dump window that opened the lists window.
    void SetParentWindow(Dlg_Quarrow* window) { ParentWindow = window; }
    QPointer<Dlg_Quarrow> ParentWindow;

    // Rebuilds the application's URL lists from the rows, saves the
    // settings and refreshes the opening dump window's address box.
    void SaveList();
    // Fills the rows from the application's URL lists.
    void LoadList();

    QTreeWidget* LB_Addresses = nullptr;
    QPushButton* Push_Add = nullptr;
    QPushButton* Push_Delete = nullptr;

    void Push_Add_Pressed();
    void Push_Delete_Pressed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit Dlg_Lists(QWidget* parent = nullptr);
};
