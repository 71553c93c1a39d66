#pragma once
// What code that reports a long task needs of a progress window: a status
// text, a bar with a maximum and a value, and an optional Cancel button.
// Dlg_Progress (about/) is the window; tests script a fake.

#include <QString>

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    // Shows the window, not modal, without a parent.
    virtual void Show() = 0;
    virtual void SetStatus(const QString& text) = 0;
    virtual void SetMaximum(int maximum) = 0;
    // Moves the bar; it is redrawn at the next paint.
    virtual void SetValue(double value) = 0;
    virtual void ShowCancelButton(bool visible) = 0;
    // Whether the user pressed Cancel since the window was shown.
    virtual bool CancelPressed() const = 0;
    virtual void Close() = 0;
};
