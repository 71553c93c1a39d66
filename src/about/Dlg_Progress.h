#pragma once
// The shared progress window: a status line, a bar and a Cancel button that
// sits out of sight (beyond the right edge) until ShowCancelButton brings it
// in. The window takes no initiative: the code running the long task shows
// it, feeds it, reads isCancelled and closes it.
//
// One window at a time: Instance() gives the open window or makes and shows
// a new one; once it is closed the next Instance() makes a fresh window.

#include "settings/ProgressDisplay.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class Dlg_Progress : public QDialog, public ProgressDisplay {
    Q_OBJECT
public:
    static Dlg_Progress& Instance();
    static bool IsOpen();
    // Closes the window when one is open; makes none.
    static void CloseIfOpen();

    // The status text, the bar moved on by one (not compared with the
    // maximum) and a repaint at the next paint.
    void UpdateStatus(const QString& text);
    // The status text and the bar at done / total in percent, unrounded and
    // unclamped (8 and 3 give 37.5). The caller sets the maximum to 100.
    void UpdateStatus(const QString& text, qint64 total, qint64 done);

    // True once Cancel was pressed (or Escape while the button is shown).
    bool isCancelled() const { return m_cancelled; }
    // The bar's value as last set (the bar itself shows it rounded and
    // within 0 and its maximum).
    double Value() const { return m_value; }

    // ProgressDisplay
    void Show() override;
    void SetStatus(const QString& text) override;
    void SetMaximum(int maximum) override;
    void SetValue(double value) override;
    void ShowCancelButton(bool visible) override;
    bool CancelPressed() const override { return m_cancelled; }
    void Close() override;

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* ST_Status = nullptr;
    QPushButton* PB_Cancel = nullptr;

Q_SIGNALS:
    // Cancel was pressed; isCancelled() is now true.
    void CancelRequested();
    // The window was closed by something other than its driver's Close():
    // the application quitting, or the window manager. The task it shows
    // should end.
    void Dismissed();

private:
    Dlg_Progress();
    void PB_Cancel_Pressed();
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void ApplyValue();

    bool m_cancelled = false;
    bool m_closingByDriver = false;
    double m_value = 0;
};
