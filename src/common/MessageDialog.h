#pragma once
// The one alert helper: every question, confirmation, error and notice the
// program puts in front of the user goes through ShowMessageDialog.

#include <QString>
#include <QtGlobal>

class QWidget;

// Icon kinds of ShowMessageDialog; any other value shows no icon.
namespace MessageDialogKind {
constexpr qint64 Note = 0;
constexpr qint64 Caution = 1;
constexpr qint64 Stop = 2;
constexpr qint64 Question = 3;
} // namespace MessageDialogKind

// Results of ShowMessageDialog.
namespace MessageDialogResult {
constexpr int Action = 1;
constexpr int Cancel = 0; // also when the box was closed without a button
constexpr int Alternate = 2;
} // namespace MessageDialogResult

// Shows an application-modal box and waits for the user's choice.
// kind: 0 note, 1 caution, 2 stop, 3 question, anything else no icon.
// The action button is always shown; the cancel and alternate buttons only
// when their flags say so. Every caption is used as given (no defaults).
// parent is accepted and ignored: the box is never modal to one window.
// beep sounds the system beep once before the box appears.
// Returns 1 for the action button, 0 for cancel (or no button), 2 for the
// alternate button.
int ShowMessageDialog(qint64 kind, const QString& title, const QString& message, const QString& explanation,
                      const QString& actionCaption, const QString& cancelCaption, const QString& alternateCaption,
                      bool cancelVisible, bool alternateVisible, QWidget* parent, bool beep);
