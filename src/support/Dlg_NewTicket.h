#pragma once
// The support-ticket form: a category, a name, an e-mail address, a subject
// and a message, sent to the maker's help desk. It is shown modally over
// the support window, keeps nothing between openings and starts afresh
// each time.

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace platform {
class HttpClient;
}

class Dlg_NewTicket : public QDialog {
    Q_OBJECT
public:
    // The open form, else a new one over the given window.
    static Dlg_NewTicket* Instance(QWidget* parent);
    static bool Exists();

    // Shows the form modally over its parent; returns once it has closed.
    void ShowModal();

    QLineEdit* ED_Name = nullptr;
    QLineEdit* ED_Email = nullptr;
    QComboBox* Popup_Severity = nullptr;
    QLineEdit* ED_Subject = nullptr;
    QFrame* Separator1 = nullptr;
    QTextEdit* ED_Message = nullptr;
    QPushButton* PB_Submit = nullptr; // "Send"
    QPushButton* PB_Cancel = nullptr;
    platform::HttpClient* TicketSubmit = nullptr;

    void EnableSubmitButton();
    void PB_Submit_Pressed();
    void PB_Cancel_Pressed();
    // The description of the system the ticket comes from.
    QString GetSystemName() const;

    void done(int result) override;

private:
    explicit Dlg_NewTicket(QWidget* parent);
    void Popup_Severity_Opening();
    void Event_Opening();
};
