#pragma once
// The shared progress window: a status line, a bar and a Cancel button that
// stays hidden unless asked for. One window at a time: Instance() gives the
// open window or makes a new one; after Close() the next call makes a fresh
// window.

#include "about/ProgressDisplay.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class Dlg_Progress : public QDialog, public ProgressDisplay {
    Q_OBJECT
public:
    static Dlg_Progress& Instance();
    // Closes the window when one is open; makes none.
    static void CloseIfOpen();

    void Show() override;
    void SetStatus(const QString& text) override;
    void SetMaximum(int maximum) override;
    void SetValue(double value) override;
    void ShowCancelButton(bool visible) override;
    bool CancelPressed() const override { return m_cancelPressed; }
    double Value() const { return m_value; }
    void Close() override;

    QLabel* ST_Status = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* PB_Cancel = nullptr;

Q_SIGNALS:
    void CancelRequested();

private:
    Dlg_Progress();
    void PB_Cancel_Pressed();
    void reject() override;  // Escape presses Cancel only when it is shown
    void closeEvent(QCloseEvent* event) override;
    void ApplyValue();

    bool m_cancelPressed = false;
    double m_value = 0;
};
