/*
 * Reads back the debug log to check what a worker traces about itself. The fixture switches debug
 * logging on through App and deletes older logs, a worker then lives or fetches, and DebugLines
 * collects the lines it left.
 */
#include "app/App.h"
#include "conn_queue_fixture.h"
#include "conn_server_fixture.h"
#include "crawler/HTTP_Socket.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using conntest::FakeQueue;

namespace {

// Joins the lines of all matching logs and drops empty ones; a file that cannot be opened adds
// nothing, so missing lines show up in the checks on the result.
QStringList DebugLines(const App& app)
{
    QStringList lines;
    const QStringList files = QDir(app.Folder_ErrorLogs).entryList({QStringLiteral("Debug Info*")}, QDir::Files);
    for (const QString& name : files) {
        QFile file(QDir(app.Folder_ErrorLogs).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return lines;
}

class ConnTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.Prefs_CreateFolders();
        app.Prefs_LogDebugInfo = 1;
        // Lines left by an earlier test would break the exact count of four and the fixed
        // positions checked below.
        for (const QString& name : QDir(app.Folder_ErrorLogs).entryList({QStringLiteral("Debug Info*")}, QDir::Files))
            QFile::remove(QDir(app.Folder_ErrorLogs).filePath(name));
    }
    App app;
    FakeQueue queue;
};

TEST_F(ConnTrace, AWorkerThatNeverStartsTracesItsLifeAndSendsNothing)
{
    {
        // The inner block ends the worker's life before the log is read; without it the two
        // destructor lines would be missing.
        HTTP_Socket worker(QStringLiteral("http://site/"), 5, queue.Bridge);
    }
    const QStringList lines = DebugLines(app);
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('\n')).toStdString();
    // The first line carries 00 and not 05, as it is written before the worker has taken its
    // number.
    EXPECT_TRUE(lines[0].contains(QLatin1String("[00] HTTP_Socket.Constructor - IN")));
    EXPECT_TRUE(lines[1].contains(QLatin1String("[05] HTTP_Socket.Constructor - OUT")));
    EXPECT_TRUE(lines[2].contains(QLatin1String("[05] HTTP_Socket.Destructor - IN")));
    EXPECT_TRUE(lines[3].contains(QLatin1String("[05] HTTP_Socket.Destructor - OUT")));
    EXPECT_TRUE(queue.Progress.isEmpty());
    EXPECT_TRUE(queue.Finishes.isEmpty());
}

TEST_F(ConnTrace, TheTracedHeadShowsNoCookieOrCredentials)
{
    conntest::RowServer site;
    QTemporaryDir downloads;
    queue.Add(site.Address(QStringLiteral("/a.html")));
    queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
    HTTP_Socket worker(site.Address(QStringLiteral("/a.html")), 1, queue.Bridge);
    worker.Prefs_Download_Path = downloads.path();
    worker.Prefs_LogTransactions = 0;
    ASSERT_TRUE(
        site.Fetch(worker, testsupport::ScriptedResponse::Ok("<p>").WithHeader("Set-Cookie", "session=TOPSECRET")));
    const QString log = DebugLines(app).join(QLatin1Char('\n'));
    // Shows that the head was traced at all; otherwise the missing cookie would prove nothing.
    EXPECT_TRUE(log.contains(QLatin1String("HTTP_Socket.HTTP_ReadParseFull - IN (Code# HTTP/1.1 200")));
    EXPECT_FALSE(log.contains(QLatin1String("TOPSECRET")));
}

} // namespace
