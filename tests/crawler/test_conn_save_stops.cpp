// A whole dump into a download folder that cannot take the files, through a
// real dump window and real workers: a folder found unwritable at the start
// stops the start; a disk that fills up, or a folder that becomes read-only,
// during the dump stops it with one alert naming the cause and the folder,
// every file saved until then whole.

#include "app/App.h"
#include "dump/Dlg_Quarrow.h"
#include "dump/DumpEngine.h"
#include "platform/SecretStore.h"
#include "testkit/FakeMessageDialog.h"
#include "testkit/ScopedTmpfs.h"
#include "testkit/TestHttpsServer.h"
#include "window_dump_fixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <gtest/gtest.h>

#include <atomic>

using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

namespace {

constexpr int kFiles = 40;
constexpr int kFileSize = 32 * 1024;

// index.html links kFiles pictures of kFileSize bytes each.
void MakeSite(TestHttpsServer& server)
{
    QByteArray index = "<html><body>";
    for (int i = 1; i <= kFiles; ++i) {
        const QByteArray name = "/pic" + QByteArray::number(i) + ".png";
        index += "<img src=\"" + name + "\">\n";
        server.Set(QString::fromLatin1(name),
                   ScriptedResponse::Ok(QByteArray(kFileSize, char('a' + i % 26)), "image/png"));
    }
    server.Set(QStringLiteral("/index.html"), ScriptedResponse::Ok(index + "</body></html>"));
}

struct Files {
    QStringList names;   // every file under the folder, relative
    QStringList damaged; // pictures that are not whole
};

Files FilesUnder(const QString& folder)
{
    Files files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.names << QDir(folder).relativeFilePath(path);
        if (path.endsWith(QStringLiteral(".png")) && QFileInfo(path).size() != kFileSize)
            files.damaged << path;
    }
    return files;
}

class SaveStopsTheDump : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SecretStore::Install(&secrets);
        MakeSite(server);
        app.Prefs_CreateFolders();
        app.Prefs_Load();
        app.Prefs_ExtractLinks = 1;
        app.Prefs_DephLevel = 500;
        app.Prefs_Connections = 6;
        app.Prefs_FileHandling = 0;
        app.Prefs_Bandwidth = 50;
    }
    void TearDown() override
    {
        if (window)
            window->close();
        window.reset();
        QApplication::processEvents();
        platform::SecretStore::Install(nullptr);
    }

    // Starts a dump of the site into folder and waits until the window is
    // idle again and every alert it posted has been shown.
    void Dump(const QString& folder)
    {
        app.Prefs_Download_Path = folder;
        window = conntest::StartDumpWindow(server.BaseUrl() + QStringLiteral("/index.html"));
        const QDeadlineTimer deadline(60000);
        while (!window->IsIdle() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(window->IsIdle());
        // Work still on the page pool reports nothing more.
        const QDeadlineTimer settle(500);
        while (!settle.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    platform::MemorySecretStore secrets;
    FakeMessageDialog dialogs;
    TestHttpsServer server;
    App app;
    std::unique_ptr<Dlg_Quarrow> window;
};

} // namespace

TEST_F(SaveStopsTheDump, AFolderThatCannotTakeFilesIsFoundAtTheStart)
{
    QTemporaryDir home;
    QFile inTheWay(home.filePath("file"));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    Dump(home.filePath("file/sites"));

    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const platform::MessageBoxContent& alert = dialogs.LastCall().content;
    EXPECT_EQ(alert.icon, platform::MessageBoxIcon::Stop);
    EXPECT_EQ(alert.message,
              "The download folder \"" + home.filePath("file/sites") + "\" cannot be used: Not a directory.");
    EXPECT_EQ(alert.explanation, "The dump was not started.");
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_EQ(window->Engine().Queue().Count(), 0);
    EXPECT_EQ(window->ST_GeneralStatus->text(), alert.message);

    testkit::ScopedTmpfs disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    ASSERT_TRUE(disk.MakeReadOnly());
    dialogs.Clear();
    window->close();
    Dump(disk.Path() + "/sites");
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.LastCall().content.message, "The folder \"" + disk.Path() + "/sites\" cannot be written to.");
    EXPECT_EQ(dialogs.LastCall().content.explanation,
              "The dump was not started. Make the folder writable, or choose another download folder in "
              "Preferences > Download.");
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(SaveStopsTheDump, AFullDiskStopsTheDumpWithOneAlert)
{
    testkit::ScopedTmpfs disk(8 * kFileSize);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    Dump(disk.Path());

    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const platform::MessageBoxContent& alert = dialogs.LastCall().content;
    EXPECT_EQ(alert.icon, platform::MessageBoxIcon::Stop);
    const QString site = disk.Path() + "/" + server.HostPort().replace(':', '_');
    EXPECT_EQ(alert.message, "The disk that holds \"" + site + "\" is full.");
    EXPECT_EQ(alert.explanation, "The dump was stopped; the files saved so far are kept. Free some space on that "
                                 "disk, or choose another download folder in Preferences > Download.");
    EXPECT_EQ(window->ST_GeneralStatus->text(), alert.message);
    // Stopped: far from every file was asked for, and no save counted as a retry.
    EXPECT_LT(server.Requests().size(), kFiles);
    EXPECT_TRUE(window->ED_Errors->text().isEmpty()) << window->ED_Errors->text().toStdString();
    // Every file on the disk is whole; no temporary file is left.
    const Files files = FilesUnder(disk.Path());
    EXPECT_TRUE(files.damaged.isEmpty()) << files.damaged.join(", ").toStdString();
    EXPECT_TRUE(files.names.filter(".part").isEmpty()) << files.names.join(", ").toStdString();
    EXPECT_GE(files.names.size(), 2);
}

TEST_F(SaveStopsTheDump, AFolderThatBecomesReadOnlyStopsTheDumpWithOneAlert)
{
    testkit::ScopedTmpfs disk(4 * 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    // The folder becomes read-only while the sixth picture is on its way.
    std::atomic<bool> madeReadOnly = false; // set on the server's thread
    server.SetHandler([&](const RecordedRequest& request) -> ScriptedResponse {
        if (request.path == "/pic6.png")
            madeReadOnly = disk.MakeReadOnly();
        QByteArray index = "<html><body>";
        for (int i = 1; i <= kFiles; ++i)
            index += "<img src=\"/pic" + QByteArray::number(i) + ".png\">\n";
        if (request.path == "/index.html")
            return ScriptedResponse::Ok(index + "</body></html>");
        return ScriptedResponse::Ok(QByteArray(kFileSize, 'r'), "image/png");
    });
    Dump(disk.Path());

    ASSERT_TRUE(madeReadOnly);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const QString site = disk.Path() + "/" + server.HostPort().replace(':', '_');
    EXPECT_EQ(dialogs.LastCall().content.message, "The folder \"" + site + "\" cannot be written to.");
    EXPECT_EQ(window->ST_GeneralStatus->text(), dialogs.LastCall().content.message);
    EXPECT_LT(server.Requests().size(), kFiles);
    const Files files = FilesUnder(disk.Path());
    EXPECT_TRUE(files.damaged.isEmpty()) << files.damaged.join(", ").toStdString();
    EXPECT_TRUE(files.names.filter(".part").isEmpty());
}
