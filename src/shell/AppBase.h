#pragma once
// What the layers from here up to the windows reach of the application object
// through Main(): the settings (SettingsStore), the version and icon, the
// dump windows and their Window-menu entries, the debug log, and the windows
// the application opens when another window asks for them (windows never
// include each other's headers). App, in app/, is the one implementation;
// constructing it makes it the object Main() returns.

#include "settings/SettingsStore.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>

class cWindowMenuItem;
class DocumentWindow;
class QWidget;

class AppBase : public QObject, public SettingsStore {
    Q_OBJECT
public:
    AppBase();
    ~AppBase() override;

    // ---- Version and appearance
    static constexpr int kMajorVersion = 3;
    static constexpr int kMinorVersion = 4;
    static constexpr int kBugVersion = 6;
    static constexpr int kNonReleaseVersion = 14;
    static constexpr int kStageCode = 3; // final release
    static QString ProductSKU() { return QStringLiteral("5"); }
    static QString ProductName() { return QStringLiteral("Quarrow"); }
    static QString MakerName() { return QStringLiteral("Velmora"); }
    static QString VersionText() { return QStringLiteral("3.4.6"); }

    QString Prefs_AppVersion;
    QIcon Prefs_AppIcon;
    // Neither ever holds on this platform. The server page's version line
    // still asks isSandBoxed; isBundle is read by nothing and stays only
    // because the application object's interface names it.
    bool isSandBoxed = false;
    bool isBundle = false;

    // ---- Dump windows and the Window menu
    // The dump window opened last; a closing dump window sets it to nullptr.
    QPointer<DocumentWindow> QuarrowDlg;
    // Window-menu entry of window n (slot 0 stays empty: window 0 uses the
    // base entry WindowMenuUntitled). nullptr for an empty slot, for an
    // index outside the array and for an entry already closed.
    virtual cWindowMenuItem* WindowMenuItem(qint64 n) const = 0;
    // The Window menu's base entry (used by window 0).
    virtual cWindowMenuItem* WindowMenuUntitled() const = 0;
    // Window n; nullptr when n is outside the array or the window is gone
    // (a closed dump window is deleted).
    virtual DocumentWindow* WindowPtr(qint64 n) const = 0;
    // A window's own Window-menu entry, else the menu's base entry.
    virtual cWindowMenuItem* WindowEntryOf(qint64 windowNumber) const = 0;

    qint64 MainWindowCount = 0;
    // The window that opened the lists or support window (or a dialog) last.
    QPointer<QWidget> ParentWindow;

    // ---- Windows one window opens for another
    // Shows `dialog` centred over `parent` (which becomes ParentWindow).
    virtual void ShowDialog(QWidget* dialog, QWidget* parent, bool modal) = 0;
    // The one URL lists window, the one support window and the one
    // preferences window of the run, made when first asked for (not shown).
    virtual QWidget* ListsWindow() = 0;
    virtual QWidget* SupportWindow() = 0;
    virtual QWidget* PreferencesWindow() = 0;
    // Asks for the site account (user name and password) in a modal window.
    virtual void AskAccount() = 0;

    // ---- Logs and text fields
    // Debug line of worker `id` (only when Prefs_LogDebugInfo is 1).
    virtual void Log_DebugInfo(qint64 id, const QString& where, const QString& text) = 0;
    // Same, arguments in the older order.
    void Log_DebugInfo(const QString& place, const QString& text, qint64 workerNumber = 0);
    // The proxy field calls this when it changes; Qt text fields never hold
    // a byte order mark, so there is nothing to remove.
    void RemoveBOM(QObject*) {}
};

// The single application object of the run. Throws
// platform::NilObjectException when there is none.
AppBase& Main();
bool HasMain();
