#pragma once
// Shared set-up of the preferences-window tests: an application object with
// the built-in file-type map, a private settings folder and secret store,
// scripted choosers, and helpers that open the window and let it go.

#include "app/App.h"
#include "dialogs/Dlg_Prefs.h"
#include "platform/SecretStore.h"
#include "shell/Menu.h"
#include "testkit/FakeChoosers.h"
#include "testkit/QtPrinters.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class PrefsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Menu::ResetForTests();
        platform::SecretStore::Install(&secrets);
        app = std::make_unique<App>();
        app->Folder_Prefs = settingsFolder.path();
        app->Map_Init();
        builtInMap = app->etx_map;
        app->Prefs_Download_Path = QStringLiteral("/tmp/quarrow-prefs-before");
    }
    void TearDown() override
    {
        delete Dlg_Prefs::Existing();
        FlushDeletes();
        app.reset();
        Menu::ResetForTests();
        platform::SecretStore::Install(nullptr);
    }

    Dlg_Prefs* Open() { return Dlg_Prefs::Instance(); }

    // Windows closed by OK or Cancel are deleted once the event loop runs.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void PressOk(Dlg_Prefs* window)
    {
        window->Push_Ok_Pressed();
        FlushDeletes();
    }
    void PressCancel(Dlg_Prefs* window)
    {
        window->Push_Cancel_Pressed();
        FlushDeletes();
    }

    // The application's settings as a value, to compare before and after.
    Preferences Settings() const { return static_cast<const Preferences&>(*app); }

    QString PrefsFile() const { return settingsFolder.filePath(QStringLiteral("Preferences.ini")); }
    QByteArray SavedFile() const
    {
        QFile file(PrefsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    StringTable builtInMap;
    QTemporaryDir settingsFolder;
    platform::MemorySecretStore secrets;
    FakeChoosers choosers;
    std::unique_ptr<App> app;
};
