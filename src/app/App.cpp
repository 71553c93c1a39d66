// The application object: what it owns, its dump windows' menu entries,
// and the application's own events.

#include "app/App.h"

#include "about/cVersionChecker.h"
#include "common/NamedTexts.h"
#include "crawler/PagePool.h"
#include "platform/Faults.h"
#include "shell/DocumentWindow.h"
#include "shell/FaultGuard.h"
#include "shell/Menu.h"
#include "shell/cWindowMenuItem.h"
#include "support/ReviewPrompt.h"

#include <QGuiApplication>

// Keeps the dump windows and their Window-menu entries in two arrays indexed by window number, and
// turns the application's own events into calls on itself. The constructor gives the replaceable
// functions their working defaults and each array one empty slot, so the highest index starts at
// 0. ConnectApplicationEvents watches the state of the running application and calls the
// activation handlers, with Activated as the shared flag that keeps a repeated state from being
// handled twice.
App::App()
{
    StartVersionCheck = [](const QString& sku, const QString& appName, bool manual) {
        (new cVersionChecker)->Check(sku, appName, manual);
    };
    LanguageCode = [] { return Version::kLanguageCode(); };
    ShowReviewIfDue = [](DocumentWindow* window) { ::ShowReviewIfDue(window); };
    m_windowMenuItem.resize(1);
    m_windowPtr.resize(1);
}

App::~App()
{
    // Page work still running writes its faults through this object.
    PagePool::WaitForDone();
}

// ------------------------------------------------------------ Window arrays

cWindowMenuItem* App::WindowMenuItem(qint64 number) const
{
    if (number < 0 || number >= m_windowMenuItem.size())
        return nullptr;
    // The arrays hold QPointers, so an empty slot and one whose item was destroyed both give null.
    return m_windowMenuItem[number].data();
}

DocumentWindow* App::WindowPtr(qint64 number) const
{
    if (number < 0 || number >= m_windowPtr.size())
        return nullptr;
    return m_windowPtr[number].data();
}

cWindowMenuItem* App::WindowMenuUntitled() const
{
    return qobject_cast<cWindowMenuItem*>(Menu::Shared().Item(QStringLiteral("WindowMenuUntitled"), -1));
}

// For the starting Window_Number, -1, the range test in WindowMenuItem fails and the base entry is
// the answer. That entry can itself be null when the menu has no such item.
cWindowMenuItem* App::WindowEntryOf(qint64 windowNumber) const
{
    if (cWindowMenuItem* entry = WindowMenuItem(windowNumber))
        return entry;
    return WindowMenuUntitled();
}

// ------------------------------------------------------- Application events

bool App::Event_UnhandledException(const platform::RuntimeFault* fault)
{
    if (fault && IsCommonFault(*fault))
        Log_Exception(QStringLiteral("[Main] UnhandledException (event)"), fault->FaultText());
    // True even for a null fault or one IsCommonFault turns down, so the result does not tell
    // whether a line was logged.
    return true;
}

void App::Event_Deactivated()
{
    Activated = false;
}

bool App::Event_AppleEventReceived(const QString& eventClass, const QString& eventID)
{
    CatchFaults(QStringLiteral("[Main] HandleAppleEvent (event)"), [&] {
        // A reopen event makes a window only when start-up is over and no main window is left.
        if (eventClass == QStringLiteral("aevt") && eventID == QStringLiteral("rapp") && !Startingup
            && MainWindowCount <= 0)
            Document_Create();
    });
    return false;
}

void App::Event_Activated()
{
    CatchFaults(QStringLiteral("[Main] Activate (event)"), [&] {
        // The flag is set after the enabling pass: if the pass faults, Activated stays false and
        // the next return to the active state runs it again.
        Menu::Shared().RunEnablingPass();
        Activated = true;
    });
}

void App::Event_DocumentCreated()
{
    // A fault in Document_Create also skips the update check after it.
    CatchFaults(QStringLiteral("[Main] NewDocument (event)"), [&] {
        Document_Create();
        Prefs_CheckForUpdates();
    });
}

void App::Event_DocumentOpened(const QString&)
{
    // No dump window is opened for a file handed to the program.
}

void App::Event_Closing()
{
    // Nothing to save: every dump window saves the settings when it closes.
}

void App::ConnectApplicationEvents()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Each state other than active counts as deactivated, so going from inactive to hidden
        // calls Event_Deactivated once, not twice.
        if (state == Qt::ApplicationActive && !Activated)
            Event_Activated();
        else if (state != Qt::ApplicationActive && Activated)
            Event_Deactivated();
    });
}
