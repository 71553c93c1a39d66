// A whole dump through the window, as a person runs it: the address typed
// into the box, Return pressed, the real workers fetching from a local
// HTTPS server until the window is idle again.

#include "WindowTestFixture.h"

#include "common/NamedTexts.h"
#include "dump/QueueModel.h"
#include "fixtures/DumpDriver.h"
#include "testkit/TestHttpsServer.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

namespace {

// Collects bare file names from all subfolders. They are sorted because the iterator promises no
// order; equal names in different folders would appear once for each file.
QStringList savedFiles(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QFileInfo(it.next()).fileName());
    names.sort();
    return names;
}

} // namespace

TEST(WindowEndToEnd, TypedAddressAndReturnDumpTheWholeSite)
{
    TestHttpsServer server;
    const QByteArray base = server.BaseUrl().toUtf8();
    // The start page links in three ways: a path from the root, a picture, and an absolute address
    // built from the server's base.
    server.Set(QStringLiteral("/"),
               ScriptedResponse::Ok("<html><head><title>Home</title></head><body>"
                                    "<a href=\"/about.html\">About</a> <img src=\"/logo.png\"> <a href=\""
                                    + base
                                    + "/docs/guide.html\">Guide</a>"
                                      "</body></html>"));
    server.Set(QStringLiteral("/about.html"), ScriptedResponse::Ok("<html><body><a href=\"/\">Home</a></body></html>"));
    // "../about.html" resolves to /about.html, which the start page links as well, and that page
    // links back home. Neither may add a second row.
    server.Set(QStringLiteral("/docs/guide.html"),
               ScriptedResponse::Ok("<html><body><a href=\"../about.html\">About</a></body></html>"));
    // The length is given explicitly: 8 signature bytes and 4 filler bytes make 12.
    server.Set(QStringLiteral("/logo.png"), ScriptedResponse::Ok(QByteArray("\x89PNG\r\n\x1a\n0000", 12), "image/png"));

    // Declared before the application and the window, so it is destroyed after them and the folder
    // outlasts its users.
    QTemporaryDir downloads;
    App app;
    dumpdriver::StartApplication(app);
    dumpdriver::Options options;
    options.folder = downloads.path();
    options.connections = 3;
    dumpdriver::ApplyOptions(app, options);

    auto* window = new Dlg_Quarrow;
    std::unique_ptr<Dlg_Quarrow> owner(window);
    // The unique_ptr owns the window; if closing deleted it too, it would be freed twice.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const dumpdriver::Result result = dumpdriver::RunDump(*window, server.BaseUrl() + QStringLiteral("/"), true, 30);
    ASSERT_TRUE(result.started);
    ASSERT_TRUE(result.finished) << result.status.toStdString();

    const QueueModel& queue = window->Engine().Queue();
    // Four rows: the start page, about, guide and the logo.
    ASSERT_EQ(queue.Count(), 4);
    for (qint64 row = 0; row < queue.Count(); ++row) {
        // Being done doesn't mean success, so the state text is checked for an error as well.
        EXPECT_TRUE(queue.Owner(row).IsDone()) << row;
        EXPECT_FALSE(queue.Cell(row, QueueColumn::State).startsWith(QStringLiteral("[Error"))) << row;
    }
    EXPECT_EQ(window->ST_DownloadCount->text(), "4/4");
    const QStringList sites = QDir(downloads.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The site folder's name is read from disk, and sites[0] below needs this one entry.
    ASSERT_EQ(sites.size(), 1);
    EXPECT_EQ(window->ST_GeneralStatus->text(),
              QStringLiteral("Web site download complete. 4 file(s) dumped! Saved in ") + downloads.filePath(sites[0]));
    EXPECT_EQ(window->Push_Start->text(), "Dump");
    // isHidden tells that the bar itself was hidden; isVisible would also be false under a window
    // that isn't shown.
    EXPECT_TRUE(window->ProgressBar1->isHidden());
    // The start page, whose address has no file name, is saved as index.html.
    EXPECT_EQ(savedFiles(downloads.path()), QStringList({"about.html", "guide.html", "index.html", "logo.png"}));
    EXPECT_EQ(app.Url_History.value(0), server.BaseUrl() + QStringLiteral("/"));
}
