#pragma once
// Shared set-up of the support-window tests: an application object whose
// settings file goes to a private folder, a scripted message dialog, and a
// fake maker's server on 127.0.0.1 that records every request.

#include "app/App.h"
#include "platform/Pictures.h"
#include "platform/SecretStore.h"
#include "testkit/FakeMessageDialog.h"
#include "testkit/SourceTree.h"
#include "testkit/TestHttpsServer.h"
#include "testkit/WaitFor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace supporttest {

using testsupport::RecordedRequest;
using testsupport::RunFor;
using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;
using testsupport::WaitFor;

// Lets windows closed with deleteLater go.
inline void DeleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class SupportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        ASSERT_TRUE(server.IsListening());
        platform::SecretStore::Install(&secrets);
        // The shipped pictures (stars, article kinds) from the source tree.
        platform::SetPictureFolderOverride(SourcePath(QStringLiteral("resources/pictures")));
        app = std::make_unique<App>();
        app->Folder_Prefs = settingsFolder.path();
        qputenv("QUARROW_MAKER_SERVER", server.BaseUrl().toUtf8());
    }
    void TearDown() override
    {
        DeleteClosedWindows();
        qputenv("QUARROW_MAKER_SERVER", "https://127.0.0.1:9");
        app.reset();
        platform::SecretStore::Install(nullptr);
    }

    // The settings file as last written; empty when none was.
    QByteArray SavedSettings() const
    {
        QFile file(settingsFolder.path() + QStringLiteral("/Preferences.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The requests the fake server got for a path (with its query).
    QList<RecordedRequest> RequestsFor(const QByteArray& path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server.Requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    QTemporaryDir settingsFolder;
    platform::MemorySecretStore secrets;
    TestHttpsServer server;
    std::unique_ptr<App> app;
    FakeMessageDialog dialogs;
};

} // namespace supporttest
