#pragma once
// What the dump engine shows and asks of its window. The dump window
// implements it over its controls; tests use a recording fake. The engine
// never touches a widget itself.

#include "dump/DumpPicture.h"
#include "platform/MessageDialogService.h"

#include <QString>
#include <QtGlobal>

class DumpView {
public:
    // Labels the engine writes (control names of the dump window).
    enum class Label {
        GeneralStatus,    // ST_GeneralStatus: status line
        ConnectionStatus, // ST_ConnectionStatus: latest worker status line
        DownloadCount,    // ST_DownloadCount: files done "/" queue rows
        Errors,           // ED_Errors: error count
        CurrentRate,      // StaticCurrentRate: amount in transit
        CurrentRateUnit,  // StaticText5: its unit
        Time,             // StaticTiempo: elapsed seconds
        Rate,             // StaticRate: average rate
        TimeUnit,         // StaticText9: "Second(s)"
        RateUnit,         // StaticText6: "KB/s" or "MB/s"
    };
    // Canvases whose backdrop the engine sets.
    enum class Canvas {
        StatusIcon,     // Canvas1, beside the status line
        ConnectionIcon, // CV_ConnectionStatus: plugged / unplugged
        SecureIcon,     // CV_Secure: lock picture or none
    };
    // Toolbar items the engine enables, disables and (DumpButton) re-captions.
    enum class ToolItem { DumpButton, PauseButton, StopButton, AuthenticationButton, PreferencesButton };

    virtual ~DumpView() = default;

    // Push_Start: the hidden button whose caption shows the dump state
    // (DumpStateCaption).
    virtual void SetPushStart(const QString& caption, bool enabled, bool isDefault, bool isCancel) = 0;

    virtual void SetToolItemEnabled(ToolItem item, bool enabled) = 0;
    virtual void SetDumpButtonCaption(const QString& caption) = 0;

    // CB_URL, the start-address box.
    virtual QString StartText() const = 0;
    virtual void FocusStartText() = 0; // focus and select the whole text
    virtual void SetStartTextEnabled(bool enabled) = 0;

    // CK_Auth, the site-authentication switch.
    virtual void SetAuthEnabled(bool enabled) = 0;

    virtual QString WindowTitle() const = 0;

    virtual void SetLabelText(Label label, const QString& text) = 0;
    // The engine has progress texts to show. A view that puts reports on its
    // controls only at its next repaint returns true and calls
    // DumpEngine::ShowProgress just before it; otherwise the engine shows
    // them at once.
    virtual bool HoldProgress() { return false; }
    virtual void SetCanvasPicture(Canvas canvas, const DumpPicture& picture) = 0;

    // ProgressBar1.
    virtual void SetProgressVisible(bool visible) = 0;
    virtual void SetProgress(double value, qint64 maximum) = 0;

    // Selects a queue row (and scrolls it into view if the window wants to).
    virtual void SelectQueueRow(qint64 row) = 0;

    // The address history of the start box (records the address, then gives
    // the box the focus with its whole text selected).
    virtual void URLHistory_Add(const QString& address) = 0;

    // Menus: refresh the enabled state and names of the Dump menu's items.
    virtual void RefreshMenus() = 0;
    // Repaint the window at the next paint.
    virtual void Redraw() = 0;

    virtual void Beep() = 0;
    // An alert about the dump (its download folder cannot take the files),
    // shown once the event being handled is over, never inside the call: a
    // worker may be reporting.
    virtual void ShowAlert(const platform::MessageBoxContent& alert) = 0;
    // Whether the program is the active application.
    virtual bool ApplicationActive() const = 0;
    // Whether the command key (Ctrl) is held right now.
    virtual bool CommandKeyHeld() const = 0;
};
