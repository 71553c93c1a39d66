#pragma once
// Shared set-up of the dump-window tests: an application object with known
// settings, and dump windows whose dumps run on scripted workers that do
// nothing until a test reports for them through the bridge.

#include "app/App.h"
#include "crawler/HTTP_InterfaceHandler.h"
#include "dialogs/Dlg_AuthSettings.h"
#include "dump/Dlg_Quarrow.h"
#include "dump/DumpEngine.h"
#include "platform/DesktopServices.h"
#include "shell/Menu.h"
#include "testkit/FakeMessageDialog.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace windowtest {

class IdleWorker : public DumpWorker {
public:
    void Init() override {}
    void HTTP_SetSecurity() override {}
    void Connect() override { ++connects; }
    void Disconnect() override {}
    void StopTimeOut() override {}
    qint64 BufferLength() const override { return 0; }
    void ClearBuffer() override {}
    int connects = 0;
};

class IdlePacer : public DumpPacer {
public:
    void SetMode(int mode) override { m_mode = mode; }
    int Mode() const override { return m_mode; }

private:
    int m_mode = 0;
};

inline DumpWorkerFactory IdleWorkers()
{
    return [](const QString&, qint64 id, HTTP_InterfaceHandler&) {
        auto worker = std::make_unique<IdleWorker>();
        worker->id = id;
        return worker;
    };
}

inline DumpPacerFactory IdlePacers()
{
    return [](DumpEngine&, qint64, int mode) {
        auto pacer = std::make_unique<IdlePacer>();
        pacer->SetMode(mode);
        return pacer;
    };
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::DesktopServices::Install(&desktop);
        // The authentication dialog is answered by the test, never by a person.
        Dlg_AuthSettings::ModalRunner() = [this](Dlg_AuthSettings& dialog) {
            if (AnswerAuthentication)
                AnswerAuthentication(dialog);
            else
                dialog.Push_Cancel_Pressed();
        };
        app = std::make_unique<App>();
        app->Prefs_Download_Path = QDir::tempPath() + QStringLiteral("/quarrow-window-tests");
        app->Prefs_Connections = 6;
        app->Prefs_TimeOut = 10;
    }
    void TearDown() override
    {
        windows.clear();
        app.reset();
        Dlg_AuthSettings::ModalRunner() = [](Dlg_AuthSettings& dialog) { dialog.exec(); };
        platform::DesktopServices::Install(nullptr);
    }

    // A window as the application makes one, not yet shown.
    Dlg_Quarrow* NewWindow()
    {
        auto* window = new Dlg_Quarrow(IdleWorkers(), IdlePacers());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->PopupMenu = [](QMenu&) { return QString(); };
        windows.emplace_back(window);
        return window;
    }

    // A new window in front and activated, as a person finds it: idle, with
    // its copy of the settings taken.
    Dlg_Quarrow* OpenIdleWindow()
    {
        Dlg_Quarrow* window = NewWindow();
        Menu::Shared().SetFrontWindow(window);
        window->Event_Activated();
        return window;
    }

    std::unique_ptr<App> app;
    std::vector<std::unique_ptr<Dlg_Quarrow>> windows;
    platform::RecordingDesktopServices desktop;
    FakeMessageDialog dialogs;
    std::function<void(Dlg_AuthSettings&)> AnswerAuthentication;
};

} // namespace windowtest
