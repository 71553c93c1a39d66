// A whole dump through a real dump window and real workers, from the local
// HTTPS server, with one and with six connections: every queue row is
// fetched exactly once and saved.

#include "app/App.h"
#include "dump/Dlg_Quarrow.h"
#include "dump/DumpEngine.h"
#include "dump/QueueModel.h"
#include "platform/SecretStore.h"
#include "testkit/FakeMessageDialog.h"
#include "testkit/TestHttpsServer.h"
#include "window_dump_fixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

namespace {

// Counts in subfolders too, since pages and pictures are saved in the folders of the site.
int SavedFileCount(const QString& folder)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// index.html links 10 pages in two folders; each page has an image and
// links back; the index has a style sheet and an inline background picture.
void MakeSite(TestHttpsServer& server)
{
    QByteArray index = "<html><head><title>Site</title><link rel=\"stylesheet\" href=\"/style.css\">"
                       "<style>body { background: url(back.png) }</style></head><body>";
    // Pages 1 to 5 go to /one/ and 6 to 10 to /two/. The picture links are relative, so "pic7.png"
    // on page 7 has to resolve to /two/pic7.png. Each page also links back to the index, which is
    // already in the queue and must not be fetched again.
    for (int i = 1; i <= 10; ++i) {
        const QByteArray folder = i <= 5 ? "/one/" : "/two/";
        const QByteArray page = folder + "page" + QByteArray::number(i) + ".html";
        index += "<a href=\"" + page + "\">page " + QByteArray::number(i) + "</a>\n";
        server.Set(QString::fromLatin1(page),
                   ScriptedResponse::Ok("<html><body><img src=\"pic" + QByteArray::number(i)
                                        + ".png\">"
                                          "<a href=\"../index.html\">home</a></body></html>"));
        // Each picture has its own size, from 1001 to 1010 bytes.
        server.Set(QString::fromLatin1(folder + "pic" + QByteArray::number(i) + ".png"),
                   ScriptedResponse::Ok(QByteArray(1000 + i, 'p'), "image/png"));
    }
    // The index comes as a chunked response and the other files as plain ones, so one dump reads
    // both kinds of body.
    server.Set(QStringLiteral("/index.html"), ScriptedResponse::Chunked(index + "</body></html>", "text/html", 64));
    server.Set(QStringLiteral("/style.css"), ScriptedResponse::Ok("p { color: red }", "text/css"));
    server.Set(QStringLiteral("/back.png"), ScriptedResponse::Ok(QByteArray(500, 'b'), "image/png"));
}

// The parameter is the number of connections.
class ConnWindowDump : public ::testing::TestWithParam<int> {};

TEST_P(ConnWindowDump, EveryRowIsFetchedOnce)
{
    // Static, so the installed pointer stays valid even when a failed ASSERT leaves the test
    // before the store is taken out at the end.
    static platform::MemorySecretStore secrets;
    platform::SecretStore::Install(&secrets);
    FakeMessageDialog dialogs;
    TestHttpsServer server;
    MakeSite(server);

    QTemporaryDir downloads;
    App app;
    app.Prefs_CreateFolders();
    app.Prefs_Load();
    app.Prefs_Download_Path = downloads.path();
    app.Prefs_ExtractLinks = 1;
    app.Prefs_DephLevel = 500;
    app.Prefs_Connections = GetParam();
    app.Prefs_FileHandling = 0;
    app.Prefs_FileSize1 = 0;
    app.Prefs_RebuildHierarchy = 1;
    app.Prefs_Bandwidth = 50;
    app.Prefs_TimeOut = 10;

    auto window = conntest::StartDumpWindow(server.BaseUrl() + QStringLiteral("/index.html"));
    // A dump that never started would be idle as well, and the wait below would end at once as if
    // it had finished.
    ASSERT_FALSE(window->IsIdle());

    const QDeadlineTimer deadline(60000);
    // The window gets its events on this thread, so the wait has to keep processing them; the
    // deadline of one minute turns a hang into a failure.
    while (!window->IsIdle() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(window->IsIdle()) << window->ST_GeneralStatus->text().toStdString();

    // index, style sheet, its picture, 10 pages, 10 pictures.
    const QueueModel& queue = window->Engine().Queue();
    ASSERT_EQ(queue.Count(), 23);
    for (qint64 row = 0; row < queue.Count(); ++row) {
        EXPECT_TRUE(queue.Owner(row).IsDone()) << row;
        // A failed row is also marked done, so being done is not enough: the state must not hold
        // an error either.
        EXPECT_FALSE(queue.Cell(row, QueueColumn::State).startsWith(QStringLiteral("[Error"))) << row;
    }
    EXPECT_EQ(server.Requests().size(), 23);
    // 23 requests with one for each path means 23 different paths; the total alone could hide one
    // file fetched twice and another left out.
    for (const auto& request : server.Requests())
        EXPECT_EQ(server.RequestCount(QString::fromLatin1(request.path)), 1) << request.path.constData();
    EXPECT_EQ(SavedFileCount(downloads.path()), 23);
    const QStringList sites = QDir(downloads.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The whole site goes into one folder, whose name the closing status text must show.
    ASSERT_EQ(sites.size(), 1);
    EXPECT_EQ(window->ST_GeneralStatus->text(),
              QStringLiteral("Web site download complete. 23 file(s) dumped! Saved in ")
                  + downloads.filePath(sites[0]));
    // The window is closed and its pending events are handled while the secret store is still
    // installed.
    window->close();
    QApplication::processEvents();
    platform::SecretStore::Install(nullptr);
}

// With one connection the rows are taken in turn; with six, several workers claim rows from the
// same queue, which is where a row could be fetched twice.
INSTANTIATE_TEST_SUITE_P(Connections, ConnWindowDump, ::testing::Values(1, 6));

} // namespace
