#pragma once
// The site authentication dialog: the user ID and password of the site
// being dumped, kept for the run only (never written to the preferences
// file). One instance serves every dump window; it is shown modally.

#include <QDialog>
#include <functional>

class QLineEdit;

class Dlg_AuthSettings : public QDialog {
    Q_OBJECT
public:
    // The open dialog, else a new one.
    static Dlg_AuthSettings* Instance();

    // Shows the dialog modally and returns when it closes. Tests replace
    // the runner so that nothing waits for a person.
    void RunModal();
    static std::function<void(Dlg_AuthSettings&)>& ModalRunner();

    QLineEdit* ED_UserID = nullptr;
    QLineEdit* ED_Password = nullptr;

    void Push_Ok_Pressed();
    void Push_Cancel_Pressed();

private:
    explicit Dlg_AuthSettings(QWidget* parent = nullptr);
};
