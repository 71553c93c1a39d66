#pragma once
// The application object: lives for the whole run, owns the settings, the
// folders, the open dump windows and the Window-menu items, answers the
// application's menu commands and writes the error and debug logs.

#include "settings/SettingsStore.h"

#include <QIcon>
#include <QObject>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

class cWindowMenuItem;
class DocumentWindow;
class Dlg_Quarrow;
class Menu;
class QWidget;

namespace platform {
class RuntimeFault;
}

class App : public QObject, public SettingsStore {
    Q_OBJECT
public:
    App();
    ~App() override;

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
    bool isSandBoxed = false;
    bool isBundle = false;

    // ---- Dump windows and the Window menu
    // The dump window opened last; a closing dump window sets it to nullptr.
    QPointer<DocumentWindow> QuarrowDlg;
    // Window-menu entry of window n (slot 0 stays empty: window 0 uses the
    // base entry WindowMenuUntitled). nullptr for an empty slot, for an
    // index outside the array and for an entry already closed.
    cWindowMenuItem* WindowMenuItem(qint64 n) const;
    // Window n; nullptr when n is outside the array or the window is gone
    // (a closed dump window is deleted).
    DocumentWindow* WindowPtr(qint64 n) const;
    // Highest index of the two arrays (0 at start).
    qint64 WindowArrayUbound() const { return m_windowPtr.size() - 1; }
    // The Window menu's base entry (used by window 0).
    cWindowMenuItem* WindowMenuUntitled() const;
    // A window's own entry: WindowMenuItem(number), else the base entry.
    cWindowMenuItem* WindowEntryOf(qint64 windowNumber) const;

    qint64 Window_Number = -1;
    qint64 MainWindowCount = 0;
    QPointer<QWidget> ParentWindow;
    bool Startingup = false;
    bool Activated = false;

    // How Document_Create makes a dump window (tests make plain ones).
    std::function<DocumentWindow*()> DocumentFactory;

    // ---- Application events
    bool Event_UnhandledException(const platform::RuntimeFault* fault);
    void Event_Deactivated();
    bool Event_AppleEventReceived(const QString& eventClass, const QString& eventID);
    void Event_Activated();
    void Event_DocumentCreated();
    void Event_MenuBarSelected();
    void Event_Opening();
    void Event_DocumentOpened(const QString& file);
    void Event_Closing();

    // ---- Menu commands (true = finished)
    bool _FileNew_Action();
    bool _AppleAboutMenu_Action();
    bool _WindowMenuUntitled_Action(int index);
    bool _HelpAppMenu_Action();
    bool _HelpHomePageMenu_Action();
    bool _HelpSupportMenu_Action();
    bool _AppleCheckForUpdatesMenu_Action();
    bool _HelpWhatsNewMenu_Action();

    // ---- Methods
    void Interface_UpdateWindowMenu(const QString& title);
    void Log_Exception(const QString& place, const QString& fault) override;
    // Debug line of worker `id` (only when Prefs_LogDebugInfo is 1).
    void Log_DebugInfo(qint64 id, const QString& where, const QString& text);
    // Same, arguments in the older order.
    void Log_DebugInfo(const QString& place, const QString& text, qint64 workerNumber = 0);
    void RemoveBOM(QObject* field);
    void Interface_InitIcons();
    void Help_Show();
    void Prefs_CheckForUpdates();
    void Document_SetSize();
    void Document_Create();
    void ShowWhatsNew();
    void ShowDialog(QWidget* dialog, QWidget* parent, bool modal);

    // Binds the application's menu handlers by item name (main routine).
    void BindMenuHandlers();
    // Connects the application-wide events (activation) of the running
    // QGuiApplication.
    void ConnectApplicationEvents();

    // Seams the update step and the help commands go through; tests replace
    // them. StartVersionCheck makes a new cVersionChecker and calls Check.
    std::function<void(const QString& sku, const QString& appName, bool manual)> StartVersionCheck;
    // The review prompt shown over the launch window when it is due.
    std::function<void(DocumentWindow* window)> ShowReviewIfDue;
    // The user-interface language code (Version.kLanguageCode).
    std::function<QString()> LanguageCode;

private:
    void ForgetWindowOnDestroy(DocumentWindow* window, qint64 n);

    QVector<QPointer<cWindowMenuItem>> m_windowMenuItem;
    QVector<QPointer<DocumentWindow>> m_windowPtr;
};

// The single application object of the run. Throws
// platform::NilObjectException when there is none.
App& Main();
bool HasMain();
