#pragma once
// The application object: lives for the whole run, owns the settings, the
// folders, the open dump windows and the Window-menu items, answers the
// application's menu commands, opens the windows other windows ask for and
// writes the error and debug logs. The layers below reach it as AppBase
// through Main().

#include "shell/AppBase.h"

#include <QIcon>
#include <QList>
#include <QObject>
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

class App : public AppBase {
    Q_OBJECT
public:
    App();
    ~App() override;

    // ---- Dump windows and the Window menu
    cWindowMenuItem* WindowMenuItem(qint64 number) const override;
    DocumentWindow* WindowPtr(qint64 number) const override;
    // Highest index of the two arrays (0 at start).
    qint64 WindowArrayUbound() const { return m_windowPtr.size() - 1; }
    cWindowMenuItem* WindowMenuUntitled() const override;
    // A window's own entry: WindowMenuItem(number), else the base entry.
    cWindowMenuItem* WindowEntryOf(qint64 windowNumber) const override;

    qint64 Window_Number = -1;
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
    void Log_DebugInfo(qint64 id, const QString& where, const QString& text) override;
    using AppBase::Log_DebugInfo;
    void Interface_InitIcons();
    void Help_Show();
    void Prefs_CheckForUpdates();
    void Document_SetSize();
    void Document_Create();
    void ShowWhatsNew();
    void ShowDialog(QWidget* dialog, QWidget* parent, bool modal) override;
    QWidget* ListsWindow() override;
    QWidget* SupportWindow() override;
    QWidget* PreferencesWindow() override;
    void AskAccount() override;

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

protected:
    // The progress of a settings migration is shown in the progress window.
    ProgressDisplay& ProgressWindow() override;
    void CloseProgressWindow() override;

private:
    void ReportDamagedPreferences();
    void ForgetWindowOnDestroy(DocumentWindow* window, qint64 number);

    QVector<QPointer<cWindowMenuItem>> m_windowMenuItem;
    QVector<QPointer<DocumentWindow>> m_windowPtr;
};
