#pragma once
// The rating-and-review window: one per run, created on first request.
// For now it can be shown and closed; the form itself comes later.

#include <QDialog>

class QPushButton;

class Dlg_Review : public QDialog {
    Q_OBJECT
public:
    // The one review window of the run, created on the first request.
    static Dlg_Review* Instance();
    // Whether the window has been created in this run.
    static bool Exists();

    QPushButton* PB_Cancel = nullptr;   // "Not yet": closes the window

private:
    Dlg_Review();
};
