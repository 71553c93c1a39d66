#pragma once
// Shared pieces of the application-object tests: a settable clock and a
// fixture with a fresh application object, menu bar and plain dump windows.

#include "app/App.h"
#include "platform/Clock.h"
#include "platform/SecretStore.h"
#include "shell/DocumentWindow.h"
#include "shell/Menu.h"
#include "shell/cWindowMenuItem.h"
#include "testkit/FakeScreens.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class SetClock : public platform::Clock {
public:
    explicit SetClock(QDateTime now) : now(std::move(now)) { platform::Clock::Install(this); }
    ~SetClock() override { platform::Clock::Install(nullptr); }
    qint64 Ticks() const override { return 0; }
    qint64 Microseconds() const override { return 0; }
    QDateTime Now() const override { return now; }
    QDateTime now;
};

// A dump window as far as the application object sees one: it counts
// itself open and closed like the real one.
class PlainDumpWindow : public DocumentWindow {
public:
    PlainDumpWindow()
    {
        setMinimumSize(540, 400);
        UseSharedMenuBar();
        Main().MainWindowCount += 1;
    }
    ~PlainDumpWindow() override
    {
        if (HasMain())
            Main().MainWindowCount -= 1;
    }
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Menu::ResetForTests();
        platform::SecretStore::Install(&secrets);
        app = std::make_unique<App>();
        app->Folder_Prefs = settingsFolder.path();
        app->BindMenuHandlers();
        app->DocumentFactory = [] { return new PlainDumpWindow; };
        app->ShowReviewIfDue = [](DocumentWindow*) {};
        app->StartVersionCheck = [this](const QString& sku, const QString& name, bool manual) {
            checks.append({sku, name, manual});
        };
    }
    void TearDown() override
    {
        for (qint64 n = 0; n <= app->WindowArrayUbound(); ++n)
            delete app->WindowPtr(n);
        app.reset();
        Menu::ResetForTests();
        platform::SecretStore::Install(nullptr);
    }

    QByteArray SavedSettings() const
    {
        QFile file(app->Folder_Prefs + QStringLiteral("/Preferences.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    struct CheckCall {
        QString sku;
        QString appName;
        bool manual;
    };

    QTemporaryDir settingsFolder;
    platform::MemorySecretStore secrets;
    std::unique_ptr<App> app;
    FakeScreens screens{{{QRect(0, 0, 1920, 1040), QRect(0, 25, 1920, 1015)}}};
    QList<CheckCall> checks;
};
