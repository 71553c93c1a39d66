#pragma once
// The site authentication dialog: the user ID and password the crawler
// presents when a server of the dumped site asks for them. They live in the
// application object for the run only (never in the preferences file or a
// log); OK is their only writer. Each opening builds a fresh dialog that is
// shown modally and deleted when it closes.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class Dlg_AuthSettings : public QDialog {
    Q_OBJECT
public:
    // The open dialog, else a new one (filled from the application object).
    static Dlg_AuthSettings* Instance();
    ~Dlg_AuthSettings() override;

    // Shows the dialog modally and returns when it has closed; the dialog
    // is then gone. Tests replace the runner so that nothing waits for a
    // person.
    void RunModal();
    static std::function<void(Dlg_AuthSettings&)>& ModalRunner();

    QPushButton* Push_OK = nullptr;
    QPushButton* Push_Cancel = nullptr;
    QLineEdit* ED_UserID = nullptr;
    QLineEdit* ED_Password = nullptr;
    QLabel* ST_Name = nullptr;
    QLabel* ST_Password = nullptr;

    void Event_Opening();
    void Event_MenuBarSelected();
    void Push_OK_Pressed();
    void Push_Cancel_Pressed();
    bool _EditSelectAllMenu_Action();

    // Escape ends the dialog as Cancel does.
    void reject() override;

private:
    Dlg_AuthSettings();
    void createControls();
    void AddMenuHandlers();
};
