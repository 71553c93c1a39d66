#include "common/NamedTexts.h"
#include "conn_queue_fixture.h"
#include "conn_server_fixture.h"
#include "crawler/HTTP_Socket.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using conntest::FakeQueue;
using testsupport::ScriptedResponse;

namespace {

class ConnHeaderPhase : public ::testing::Test {
protected:
    conntest::RowServer site;
    FakeQueue queue;
    QTemporaryDir downloads;
    HTTP_Socket worker{site.Address(QStringLiteral("/dir/file.png")), 1, queue.Bridge};

    void SetUp() override
    {
        queue.Add(site.Address(QStringLiteral("/dir/file.png")));
        queue.Add(site.Address(QStringLiteral("/dir/next.png")));
        worker.Prefs_Download_Path = downloads.path();
        worker.Prefs_LogTransactions = 0;
        worker.Prefs_HeadBeforeGet = 1;
        worker.Prefs_FileHandling = 0;
        // File types the dump downloads: column 2 type, 3 and 4 extensions, 7 download, 8 page.
        worker.Prefs_etx_map.AppendRow({"PNG", "image/png", ".png", "png", "", "", "1", "0", ""});
        worker.Prefs_etx_map.AppendRow({"HTML", "text/html", ".htm", "html", "", "", "1", "1", ""});
        Reset();
    }
    // The worker holds row 0 again; row 1 is done, so that it stops after row 0.
    void Reset()
    {
        for (auto& row : queue.Rows)
            row = conntest::QueueRow{{QString(), row.cells[QueueColumn::Address]}, QString()};
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        queue.Rows[1].cells[QueueColumn::Owner] = Multilingua::kDone();
        worker.QueueIndex = 0;
        worker.Link_Resolve(queue.Rows[0].cells[QueueColumn::Address]);
        worker.Init();
        worker.HTTP_Buffer.clear();
        worker.Disconnect();
    }
    // Answers with head, its body following slowly; true when the file is
    // taken (the rest of the same response is to be read in full).
    bool Judge(const QByteArray& head)
    {
        bool taken = false;
        EXPECT_TRUE(
            site.Judge(worker, ScriptedResponse::RawThenTrickle(head + "\r\n\r\n", "0123456789", 200, 1), taken));
        return taken && worker.CurrentCommand == QLatin1String("GET") && worker.QueueIndex == 0;
    }
    static QByteArray Head(const QByteArray& type, qint64 length = -1, const QByteArray& lastModified = {})
    {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + type;
        if (length >= 0)
            head += "\r\nContent-Length: " + QByteArray::number(length);
        if (!lastModified.isEmpty())
            head += "\r\nLast-Modified: " + lastModified;
        return head;
    }
    // Fetches the file of the current row, then dates it `date`; the worker
    // holds the row again.
    void MakeLocalFile(const QDateTime& date)
    {
        const qint64 policy = worker.Prefs_FileHandling;
        worker.Prefs_FileHandling = 0;
        ASSERT_TRUE(site.Fetch(worker, ScriptedResponse::Ok("old", "image/png")));
        worker.Prefs_FileHandling = policy;
        QDirIterator it(downloads.path(), QDir::Files, QDirIterator::Subdirectories);
        ASSERT_TRUE(it.hasNext());
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(date, QFileDevice::FileModificationTime));
        Reset();
    }
    void ExpectRefused(const QString& reason)
    {
        EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
        EXPECT_EQ(queue.Cell(0, QueueColumn::Type), reason);
        EXPECT_EQ(queue.Cell(0, QueueColumn::State), Multilingua::kSkipped());
        EXPECT_EQ(worker.CurrentCommand, "HEAD");
        EXPECT_EQ(worker.QueueIndex, 1); // went on with the next row
    }
};

TEST_F(ConnHeaderPhase, SizeConditions)
{
    const QString tooSmall = QStringLiteral("[Too small]"), tooBig = QStringLiteral("[Too big]");
    const struct {
        qint64 size1On, rule1, size1, unit1, size2On, rule2, size2, unit2, length;
        bool taken;
        QString reason;
    } cases[] = {
        {1, 3, 200, 1, 0, 1, 1, 2, 204800, true, {}},
        {1, 3, 200, 1, 0, 1, 1, 2, 204799, false, tooSmall},
        {1, 3, 200, 1, 0, 1, 1, 2, -1, false, tooSmall}, // no Content-Length: 0
        {1, 3, 200, 1, 1, 1, 1, 2, 204800, true, {}},
        {1, 3, 200, 1, 1, 1, 1, 2, 1048576, true, {}},
        {1, 3, 200, 1, 1, 1, 1, 2, 1048577, false, tooBig},
        {0, 3, 200, 1, 1, 1, 1, 2, 5, true, {}}, // second alone applies nothing
        {1, 4, 1, 1, 0, 1, 1, 2, 1000, false, QStringLiteral("[Size <>]")},
        {1, 5, 1024, 0, 0, 1, 1, 2, 1024, false, QStringLiteral("[Size =]")},
        {1, 0, 10, 0, 0, 1, 1, 2, 10, false, tooBig},
        {1, 2, 10, 0, 0, 1, 1, 2, 11, true, {}},
    };
    for (const auto& c : cases) {
        Reset();
        worker.Prefs_FileSize1 = c.size1On;
        worker.Prefs_FileSize1Rule = c.rule1;
        worker.Prefs_FileSize1Size = c.size1;
        worker.Prefs_FileSize1Unit = c.unit1;
        worker.Prefs_FileSize2 = c.size2On;
        worker.Prefs_FileSize2Rule = c.rule2;
        worker.Prefs_FileSize2Size = c.size2;
        worker.Prefs_FileSize2Unit = c.unit2;
        const bool taken = Judge(Head("image/png", c.length));
        EXPECT_EQ(taken, c.taken) << c.length << " rule " << c.rule1;
        if (!c.taken)
            ExpectRefused(c.reason);
    }
}

TEST_F(ConnHeaderPhase, AnUnknownRuleRefusesWithoutReason)
{
    worker.Prefs_FileSize1 = 1;
    worker.Prefs_FileSize1Rule = 6;
    queue.Rows[0].cells[QueueColumn::Type] = QStringLiteral("before");
    EXPECT_FALSE(Judge(Head("image/png", 10)));
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "before");
}

TEST_F(ConnHeaderPhase, PagesAreAlwaysTaken)
{
    worker.Prefs_FileSize1 = 1; // 200 KB at least
    EXPECT_TRUE(Judge(Head("text/html; charset=utf-8", 10)));

    // No second request: the same response goes on to the saved file.
    Reset();
    site.Server.ClearRequests();
    ASSERT_TRUE(site.Fetch(worker, ScriptedResponse::Ok("<p>", "text/html; charset=utf-8")));
    EXPECT_EQ(queue.DoneReports, QList<qint64>{0});
    EXPECT_EQ(site.Server.RequestCount(QStringLiteral("/dir/file.png")), 1);
}

TEST_F(ConnHeaderPhase, SkipExistingFiles)
{
    worker.Prefs_FileHandling = 3;
    MakeLocalFile(QDateTime::currentDateTime());
    EXPECT_FALSE(Judge(Head("image/png", 10)));
    ExpectRefused(QStringLiteral("[Exists]"));

    Reset();
    EXPECT_TRUE(Judge(Head("text/html", 10))); // a page is fetched again
}

// The look at the local file names the file saving writes for the address:
// each query of one name has a file of its own, and letter case counts.
TEST_F(ConnHeaderPhase, TheLookFindsTheFileOfItsOwnAddress)
{
    worker.Prefs_FileHandling = 3;
    auto takenAt = [this](const char* path) {
        queue.Rows[0].cells[QueueColumn::Address] = site.Address(QString::fromLatin1(path));
        Reset();
        return Judge(Head("image/png", 10));
    };
    queue.Rows[0].cells[QueueColumn::Address] = site.Address(QStringLiteral("/dir/file.png?v=1"));
    Reset();
    MakeLocalFile(QDateTime::currentDateTime());
    EXPECT_FALSE(takenAt("/dir/file.png?v=1"));
    EXPECT_TRUE(takenAt("/dir/file.png?v=2"));
    EXPECT_TRUE(takenAt("/dir/File.png?v=1"));
    EXPECT_TRUE(takenAt("/dir/file.png"));
}

TEST_F(ConnHeaderPhase, OverwriteIfNewer)
{
    worker.Prefs_FileHandling = 1;
    const QByteArray serverDate = "Sun, 06 Nov 1994 08:49:37 GMT";
    const QDateTime server(QDate(1994, 11, 6), QTime(8, 49, 37));
    const struct {
        int localOffset;
        bool taken;
    } cases[] = {{1, false}, {0, false}, {-1, true}};
    for (const auto& c : cases) {
        Reset();
        MakeLocalFile(server.addSecs(c.localOffset));
        EXPECT_EQ(Judge(Head("image/png", 10, serverDate)), c.taken) << c.localOffset;
        if (!c.taken)
            ExpectRefused(QStringLiteral("[Older]"));
    }
    Reset();
    EXPECT_TRUE(Judge(Head("image/png", 10))); // no Last-Modified: taken
}

// A saved file keeps the server's date, which the next look compares.
TEST_F(ConnHeaderPhase, TheNextLookComparesTheDateTheServerGaveTheSavedFile)
{
    const QByteArray date = "Sun, 06 Nov 1994 08:49:37 GMT";
    worker.Prefs_FileHandling = 0;
    ASSERT_TRUE(site.Fetch(worker, ScriptedResponse::Ok("old", "image/png").WithHeader("Last-Modified", date)));
    Reset();
    worker.Prefs_FileHandling = 1;
    EXPECT_FALSE(Judge(Head("image/png", 10, date)));
    ExpectRefused(QStringLiteral("[Older]"));
    Reset();
    EXPECT_TRUE(Judge(Head("image/png", 10, "Sun, 06 Nov 1994 08:49:38 GMT")));
}

// A name without an extension is saved under the extension its type gives
// ("LICENSE" served as text is "LICENSE.txt"): the look must ask for that
// name, or a file saved before is never found and always fetched again.
TEST_F(ConnHeaderPhase, ANameWithoutExtensionIsLookedUpUnderTheNameItsTypeGave)
{
    worker.Prefs_etx_map.AppendRow({"Text", "text/plain", ".txt", "txt", "", "", "1", "0", ""});
    queue.Rows[0].cells[QueueColumn::Address] = site.Address(QStringLiteral("/dir/LICENSE"));
    Reset();
    const QByteArray date = "Sun, 06 Nov 1994 08:49:37 GMT";
    ASSERT_TRUE(site.Fetch(worker, ScriptedResponse::Ok("licence", "text/plain").WithHeader("Last-Modified", date)));
    QDirIterator saved(downloads.path(), QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(saved.hasNext());
    EXPECT_TRUE(saved.next().endsWith(QStringLiteral("/dir/LICENSE.txt")));
    Reset();
    worker.Prefs_FileHandling = 1;
    EXPECT_FALSE(Judge(Head("text/plain", 10, date)));
    ExpectRefused(QStringLiteral("[Older]"));
}

TEST_F(ConnHeaderPhase, HeaderNamesAreFoundInAnyLetterCaseWithCrLfOrLoneLineBreaks)
{
    // Each head, read in full: a page type would be taken whatever else it
    // says, so a refusal shows that the type, the length and the date were
    // all read (a newer local file, 200 KB at least asked).
    const QByteArray heads[] = {
        "HTTP/1.1 200\r\nCONTENT-TYPE: image/png\r\ncontent-length: 10\r\nLast-modified: Sun, 06 Nov 1994 08:49:37 GMT",
        "HTTP/1.1 200\nconTent-Type: image/png\nCONTENT-Length: 10\r\nLAST-MODIFIED: Sun, 06 Nov 1994 08:49:37 GMT",
        "HTTP/1.1 200\r\nX-Note: \xc9t\xe9\r\ncontent-type: image/png\r\nContent-length: 10\r\nlast-modified: Sun, 06 Nov 1994 08:49:37 GMT",
    };
    for (const QByteArray& head : heads) {
        Reset();
        worker.Prefs_FileHandling = 1;
        MakeLocalFile(QDateTime(QDate(1994, 11, 6), QTime(8, 49, 38)));
        EXPECT_FALSE(Judge(head)) << head.constData();
        ExpectRefused(QStringLiteral("[Older]"));

        Reset();
        worker.Prefs_FileHandling = 0;
        worker.Prefs_FileSize1 = 1; // 200 KB at least
        EXPECT_FALSE(Judge(head)) << head.constData();
        ExpectRefused(QStringLiteral("[Too small]"));
        worker.Prefs_FileSize1 = 0;
    }
}

TEST_F(ConnHeaderPhase, ARedirectIsNeverFetchedWhateverThePolicy)
{
    worker.Prefs_FileHandling = 3;
    MakeLocalFile(QDateTime::currentDateTime());
    EXPECT_FALSE(Judge("HTTP/1.1 301\r\nLocation: /moved.png"));
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "[Exists]");
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), Multilingua::kSkipped());
    EXPECT_EQ(queue.Rows.back().cells[QueueColumn::Address], site.Address(QStringLiteral("/moved.png")));
}

TEST_F(ConnHeaderPhase, ARedirectForAMissingFileFinishesTheRow)
{
    worker.Prefs_FileHandling = 3;
    EXPECT_FALSE(Judge("HTTP/1.1 302\r\nLocation: /moved.png"));
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
    EXPECT_EQ(worker.QueueIndex, 2); // went on with the target, queued after row 1
}

TEST_F(ConnHeaderPhase, LoneLineFeedsAreReadAndATakenHeadStaysInFrontOfItsBody)
{
    const QByteArray text = "HTTP/1.1 200 OK\nContent-Type: image/png\nContent-Length: 3\n\n";
    bool taken = false;
    ASSERT_TRUE(site.Judge(worker, ScriptedResponse::RawThenTrickle(text, "abc", 200, 1), taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(worker.CurrentCommand, "GET");
    // The full reader finds the head there, as the client hands it over.
    EXPECT_EQ(worker.HTTP_Buffer, "HTTP/1.1 200\r\nContent-Type: image/png\r\nContent-Length: 3\r\n\r\n");

    Reset();
    worker.Prefs_FileSize1 = 1; // 200 KB at least: refused
    ASSERT_TRUE(site.Judge(worker, ScriptedResponse::RawThenTrickle(text, "abc", 200, 1), taken));
    EXPECT_FALSE(taken);
    EXPECT_EQ(worker.CurrentCommand, "HEAD");
    EXPECT_TRUE(worker.HTTP_Buffer.isEmpty());
}

} // namespace
