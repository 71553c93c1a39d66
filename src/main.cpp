/*
 * Starts the program in a fixed order: process-wide setup, then the document factory and the menu,
 * then the hooks of the application object, and last the event loop. The opening events are queued
 * for the loop, while the closing event runs after the loop has ended.
 */
#include "app/App.h"
#include "app/FileTypes.h"
#include "dump/Dlg_Quarrow.h"
#include "platform/Application.h"
#include "platform/SystemZone.h"
#include "shell/DocumentWindow.h"
#include "shell/Menu.h"

#include <QTimer>

int main(int argc, char* argv[])
{
    // Before any thread starts: the system's zone file is read once, not at
    // every local time conversion.
    platform::SystemZone::ReadOnce();
    platform::Application application(argc, argv);
    const platform::SystemZone zone;
    QApplication::setApplicationName(QStringLiteral("Quarrow"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(App::VersionText());
    QGuiApplication::setDesktopFileName(QStringLiteral("quarrow"));

    FileTypes::Declare();

    // Declared after the application object, so it is destroyed before it.
    App app;
    app.DocumentFactory = []() -> DocumentWindow* { return new Dlg_Quarrow; };
    Menu::Shared();
    app.BindMenuHandlers();
    app.ConnectApplicationEvents();

    application.UnhandledException
        = [&app](const platform::RuntimeFault* fault) { return app.Event_UnhandledException(fault); };
    application.BeforeShortcut = [] { Menu::Shared().BeforeShortcut(); };

    QStringList files = QApplication::arguments().mid(1);
    // A zero delay runs this once the loop turns. The file list is captured by value, and only its
    // first entry is opened.
    QTimer::singleShot(0, &app, [&app, files] {
        app.Event_Opening();
        if (files.isEmpty())
            app.Event_DocumentCreated();
        else
            app.Event_DocumentOpened(files.constFirst());
    });

    const int result = QApplication::exec();
    app.Event_Closing();
    // The menu bar's actions go while the application object still exists.
    Menu::ResetForTests();
    return result;
}
