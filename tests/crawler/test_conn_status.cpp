/*
 * Feeds response heads and error numbers straight into one HTTP_Socket worker and checks what it
 * writes to the rows of a FakeQueue through the queue's Bridge. Each test starts with row 0
 * claimed by worker 1, since both ways in act on the row at QueueIndex. Heads go in through
 * Handle, which tells whether the body is still wanted; connection failures go in through
 * Event_Error, which retries the row, gives it up and moves on, or ends the dump. The error tests
 * add a second, free row so that moving on can be seen. One test first fetches a file from a local
 * server, because the outcome there depends on data having arrived.
 */
#include "common/NamedTexts.h"
#include "conn_queue_fixture.h"
#include "conn_server_fixture.h"
#include "crawler/HTTP_Socket.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using conntest::FakeQueue;

namespace {

// The queue stands before the worker because the worker is built on queue.Bridge; members are
// destroyed in reverse order, so the bridge also outlives the worker. Keep this order.
class ConnStatus : public ::testing::Test {
protected:
    FakeQueue queue;
    HTTP_Socket worker{QStringLiteral("http://site/dir/start.html"), 1, queue.Bridge};

    void SetUp() override
    {
        queue.Add(QStringLiteral("http://site/dir/start.html"));
        // The owner text is the number the worker was built with, so the row counts as claimed by
        // this worker.
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        worker.QueueIndex = 0;
    }
    // True means the response goes on as content; false means the head alone has settled the row,
    // by an error or by a redirect.
    bool Handle(const QString& head) { return worker.HTTP_HandleHTTPStatusCode(head); }
};

TEST_F(ConnStatus, ReasonTexts)
{
    // Code 0 shares the text of 200. A number without a text of its own, such as 418, 599 or -1,
    // gives an empty string rather than a general message.
    const QHash<qint64, QString> cases = {
        {0, "Ok - Continue..."},
        {200, "Ok - Continue..."},
        {301, "Moved Permanently"},
        {302, "Moved Temporarily"},
        {401, "Unauthorized"},
        {404, "Not Found"},
        {408, "Request Time-out"},
        {500, "Internal Server Error"},
        {505, "HTTP Version not supported"},
        {599, ""},
        {418, ""},
        {-1, ""},
    };
    for (auto it = cases.begin(); it != cases.end(); ++it)
        EXPECT_EQ(HTTP_Socket::HTTP_ShowStatus(it.key()), it.value()) << it.key();
}

TEST_F(ConnStatus, ContentCodesGoOnAndWriteNothing)
{
    // A head whose code is missing or is no number is treated like 200: the worker goes on and
    // leaves the row's owner and type alone.
    for (const char* head : {"HTTP/1.1 200\r\nContent-Type: text/html", "HTTP/1.1 204", "HTTP/1.1 abc", "HTTP/1.1"}) {
        EXPECT_TRUE(Handle(QString::fromLatin1(head))) << head;
        EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), "1");
        EXPECT_TRUE(queue.Cell(0, QueueColumn::Type).isEmpty());
    }
    // Checked once, after the last head, which holds no code; it says nothing about what 200 or
    // 204 leave in the field.
    EXPECT_EQ(worker.HTTP_Status_Code, 0);
}

TEST_F(ConnStatus, ErrorStatusesFinishTheRowWithRetryCountFour)
{
    const struct {
        const char* head;
        qint64 code;
        const char* text;
    } cases[] = {
        {"HTTP/1.1 404\r\nContent-Type: text/html", 404, "Not Found"},
        {"HTTP/1.1 500", 500, "Internal Server Error"},
        {"HTTP/1.1 599", 599, ""},
    };
    for (const auto& c : cases) {
        // A fresh row for each case keeps the texts of the case before from satisfying the checks,
        // and isConnected is set again because the last call cleared it.
        queue.Rows[0] = conntest::QueueRow();
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        worker.isConnected = true;
        EXPECT_FALSE(Handle(QString::fromLatin1(c.head))) << c.head;
        EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
        EXPECT_EQ(queue.Cell(0, QueueColumn::Type), QString::fromLatin1(c.text));
        EXPECT_EQ(queue.Cell(0, QueueColumn::State), QStringLiteral("[Error %1]").arg(c.code));
        // Four is one more than the three retries a time-out grants, so a time-out that still
        // fires on this row gives it up instead of fetching it again.
        EXPECT_EQ(queue.Cell(0, QueueColumn::Retries), "4");
        EXPECT_FALSE(worker.isConnected); // the row is reported: the worker is no longer busy
    }
}

TEST_F(ConnStatus, AbsoluteRedirectToAnotherHost)
{
    worker.LinkReferer = QStringLiteral("http://site/dir/start.html");
    // The header after Location shows that the target ends with its line and takes nothing from
    // the next one.
    EXPECT_FALSE(Handle(QStringLiteral("HTTP/1.1 301\r\nLocation: https://other.example/new/page.html\r\nX-A: b")));
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), Multilingua::kHasMoved());
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), "--");
    // The target gets a row of its own; the redirecting row is closed with its old place in the
    // queue kept.
    ASSERT_EQ(queue.Rows.size(), 2u);
    EXPECT_EQ(queue.Cell(1, QueueColumn::Address), "https://other.example/new/page.html");
    EXPECT_EQ(queue.Cell(1, QueueColumn::Secure), "1");
    EXPECT_EQ(queue.Cell(1, QueueColumn::Referer), "http://site/dir/start.html");
    // The worker's own address moves to the target as well. CurrentPath takes just the file name:
    // "/new/page.html" leaves "page.html".
    EXPECT_EQ(worker.CurrentHost, "other.example");
    EXPECT_EQ(worker.CurrentPath, "page.html");
    EXPECT_EQ(queue.DoneReports, QList<qint64>{0});
}

TEST_F(ConnStatus, RelativeRedirectTargets)
{
    // For a request to /app/x, "login.php" replaces the file and gives /app/login.php, "?page=2"
    // keeps it and gives /app/x?page=2, and "../up.html" climbs out of /app/ to /up.html. A target
    // starting with "//" brings its own host.
    const struct {
        const char* folder;
        const char* file;
        const char* location;
        const char* queued;
    } cases[] = {
        // Queued with the scheme it is fetched with, resolved against the
        // address the request went to.
        {"/", "", "next.html", "https://site/next.html"},
        {"/app/", "x", "login.php", "https://site/app/login.php"},
        {"/app/", "x", "?page=2", "https://site/app/x?page=2"},
        {"/app/", "x", "/next.html", "https://site/next.html"},
        {"/app/", "x", "../up.html", "https://site/up.html"},
        {"/app/", "x", "//cdn.example/lib.js", "https://cdn.example/lib.js"},
        {"/", "", "/a%20b.html", "https://site/a%20b.html"}, // as the server wrote it
        // (An escape's hex digits are written in capitals, RFC 3986's form.)
        {"/", "", "/p/a%2fb.html", "https://site/p/a%2Fb.html"},
    };
    for (const auto& c : cases) {
        queue.Seen.clear();
        // Each redirect moves the worker to its target, so host, folder and file are set anew;
        // after the cdn.example case the next one would otherwise resolve against the wrong host.
        worker.CurrentHost = QStringLiteral("site");
        worker.CurrentURL = QString::fromLatin1(c.folder);
        worker.CurrentPath = QString::fromLatin1(c.file);
        const size_t before = queue.Rows.size();
        EXPECT_FALSE(Handle(QStringLiteral("HTTP/1.1 302\r\nLocation: ") + QString::fromLatin1(c.location)));
        ASSERT_EQ(queue.Rows.size(), before + 1) << c.location;
        EXPECT_EQ(queue.Rows.back().cells[QueueColumn::Address], QString::fromLatin1(c.queued));
        EXPECT_EQ(queue.Rows.back().cells[QueueColumn::Secure], "1");
    }
    // A target written with "http://" is fetched over HTTPS too.
    queue.Seen.clear();
    worker.CurrentHost = QStringLiteral("site");
    worker.CurrentURL = QStringLiteral("/");
    worker.CurrentPath.clear();
    EXPECT_FALSE(Handle(QStringLiteral("HTTP/1.1 301\r\nLocation: http://site/plain.html")));
    EXPECT_EQ(queue.Rows.back().cells[QueueColumn::Address], "https://site/plain.html");
    EXPECT_EQ(queue.Rows.back().cells[QueueColumn::Secure], "1");
}

TEST_F(ConnStatus, RedirectWithoutLocationIsContent)
{
    // The row's type comes from this content header, not from a status text. Although the head has
    // a 3xx code, without a Location there is nothing to follow, so the call returns true and
    // reports the row done.
    worker.CurrentContentHeader = QStringLiteral("image/png");
    EXPECT_TRUE(Handle(QStringLiteral("HTTP/1.1 304\r\nDate: x")));
    EXPECT_EQ(queue.DoneReports, QList<qint64>{0});
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "image/png");
}

TEST_F(ConnStatus, RedirectLoopsAreNotQueuedAgain)
{
    worker.CurrentHost = QStringLiteral("site");
    EXPECT_FALSE(Handle(QStringLiteral("HTTP/1.1 302\r\nLocation: /b")));
    queue.Rows[0].cells[QueueColumn::Address] = QStringLiteral("http://site/b"); // now at /b, which goes back
    EXPECT_FALSE(Handle(QStringLiteral("HTTP/1.1 302\r\nLocation: /b")));
    // The two rows are the start and the /b queued by the first redirect; the second redirect
    // finishes without adding a third.
    EXPECT_EQ(queue.Rows.size(), 2u);
}

TEST_F(ConnStatus, AChainStopsAfterTwentyHops)
{
    worker.CurrentHost = QStringLiteral("site");
    // Each round claims the newest row and answers it with another redirect, so the hops form one
    // chain: hop 1 on row 0 adds row 1, hop 20 on row 19 adds row 20, and hop 21 on row 20 is
    // refused. Every target is different, so it is the limit that stops the chain and not the
    // check for known addresses.
    for (int hop = 1; hop <= 21; ++hop) {
        queue.Rows.back().cells[QueueColumn::Owner] = QStringLiteral("1");
        worker.QueueIndex = static_cast<qint64>(queue.Rows.size()) - 1;
        worker.CurrentHost = QStringLiteral("site");
        Handle(QStringLiteral("HTTP/1.1 302\r\nLocation: /step%1").arg(hop));
    }
    // Rows 0..20: the start and twenty queued targets; the twenty-first hop fails.
    EXPECT_EQ(queue.Rows.size(), 21u);
    EXPECT_EQ(queue.Rows.back().cells[QueueColumn::Type], "Too many redirects");
    EXPECT_EQ(queue.Rows.back().cells[QueueColumn::ErrorMark], GenericStrings::kError());
}

TEST_F(ConnStatus, CredentialsGoOnlyToTheStartHostWhenSwitchedOn)
{
    QString name = QStringLiteral("keep"), password = QStringLiteral("keep");
    // With the setting off the request is declined and the caller's name is left as it was.
    EXPECT_FALSE(worker.Event_AuthenticationRequested(QStringLiteral("realm"), name, password));
    EXPECT_EQ(name, "keep");

    worker.Prefs_Auth = true;
    worker.Prefs_UserID = QStringLiteral("ann");
    worker.Prefs_Password = QStringLiteral("pw");
    // The start host is "site", from the address the worker was built with. Any other host, such
    // as one reached by a redirect, gets no credentials even with the setting on.
    worker.CurrentHost = QStringLiteral("elsewhere");
    EXPECT_FALSE(worker.Event_AuthenticationRequested(QStringLiteral("realm"), name, password));

    // Host names are compared without regard to case, so "SITE" is still the start host.
    worker.CurrentHost = QStringLiteral("SITE");
    EXPECT_TRUE(worker.Event_AuthenticationRequested(QStringLiteral("realm"), name, password));
    EXPECT_EQ(name, "ann");
    EXPECT_EQ(password, "pw");

    // Empty credentials still count as an answer: the call returns true and overwrites the "ann"
    // left from the call before.
    worker.Prefs_UserID.clear();
    worker.Prefs_Password.clear();
    EXPECT_TRUE(worker.Event_AuthenticationRequested(QStringLiteral("realm"), name, password));
    EXPECT_TRUE(name.isEmpty());
}

// ---- Connection errors -----------------------------------------------------

class ConnErrors : public ConnStatus {
protected:
    void SetUp() override
    {
        ConnStatus::SetUp();
        // This row has no owner, so it is the one the worker claims when it leaves row 0.
        queue.Add(QStringLiteral("http://site/dir/second.html"));
        worker.isConnected = true;
    }
};

TEST_F(ConnErrors, OtherNumbersFailTheRowAndMoveOn)
{
    // None of these numbers is retried: a single call closes the row and the worker claims the
    // next.
    for (qint64 number : {12, 0, 60}) {
        queue.Rows[0] = conntest::QueueRow();
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        // The round before left row 1 claimed by the worker; freed again, it can be picked up once
        // more.
        queue.Rows[1].cells[QueueColumn::Owner].clear();
        worker.QueueIndex = 0;
        const int errors = queue.Errors;
        worker.Event_Error(number);
        EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone()) << number;
        EXPECT_EQ(queue.Rows[0].picture, "IconAlert");
        EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "--");
        EXPECT_EQ(queue.Cell(0, QueueColumn::State), QStringLiteral("[Error %1]").arg(number));
        EXPECT_EQ(queue.Errors, errors + 1);
        EXPECT_EQ(worker.QueueIndex, 1); // went on with the next free row
        EXPECT_EQ(queue.Cell(1, QueueColumn::Owner), "1");
        EXPECT_EQ(worker.LastErrorCode, number);
    }
}

TEST_F(ConnErrors, ConnectionClosedRetriesTheSameRow)
{
    // Unlike 103 and 104, this number costs nothing: the row stays with the worker and no error is
    // counted.
    worker.Event_Error(102);
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), "1");
    EXPECT_EQ(queue.Errors, 0);
    EXPECT_EQ(worker.QueueIndex, 0);
    EXPECT_TRUE(worker.IsBusy()); // one new request
}

TEST_F(ConnErrors, UnknownHostsAndRefusedConnectionsRetryThenGiveUp)
{
    for (qint64 number : {103, 104}) {
        queue.Rows[0] = conntest::QueueRow();
        // The retries take up this same row again, so the fresh row needs its address back.
        queue.Rows[0].cells[QueueColumn::Address] = QStringLiteral("http://site/dir/start.html");
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        queue.Rows[1].cells[QueueColumn::Owner].clear();
        queue.Errors = 0;
        worker.QueueIndex = 0;
        worker.ErrorRetryCount = 0;
        // The count of attempts is kept in the worker, not in the row's Retries column. Each
        // failed attempt also adds one to the queue's errors, though the row itself is not failed
        // yet: thirty after the loop, thirty-one once it is given up.
        for (int attempt = 1; attempt <= 30; ++attempt) {
            worker.Event_Error(number);
            ASSERT_EQ(worker.QueueIndex, 0) << number << " attempt " << attempt;
            ASSERT_EQ(queue.Cell(0, QueueColumn::Owner), "1"); // freed and claimed again
            ASSERT_TRUE(worker.IsBusy());
        }
        EXPECT_EQ(queue.Errors, 30);
        worker.Event_Error(number); // the 31st gives the row up, marked as failed
        EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone()) << number;
        EXPECT_EQ(queue.Cell(0, QueueColumn::State), QStringLiteral("[Error %1]").arg(number));
        EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "--");
        EXPECT_EQ(queue.Rows[0].picture, "IconAlert");
        EXPECT_EQ(queue.Errors, 31);
        EXPECT_EQ(worker.QueueIndex, 1);
        // Back at zero, so the next row starts with all its retries.
        EXPECT_EQ(worker.ErrorRetryCount, 0);
    }
}

// The client's time-out (no connection, or a transfer stalled, for the
// time-out setting's period) is the row's time-out: three retries counted
// in the row, then the row is given up, as when the worker's own countdown
// runs out.
TEST_F(ConnErrors, AStalledTransferTakesTheTimeOutsRoad)
{
    queue.Rows[0].cells[QueueColumn::Address] = QStringLiteral("http://site/dir/start.html");
    for (int n = 1; n <= 3; ++n) {
        worker.Event_Error(platform::HttpClient::kErrorTimeOut);
        EXPECT_EQ(queue.Cell(0, QueueColumn::Retries), QString::number(n));
        EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), "1"); // freed and claimed again
        EXPECT_EQ(worker.QueueIndex, 0);
        EXPECT_TRUE(worker.IsBusy());
    }
    // A time-out that is retried counts no error, unlike a failed attempt with 103 or 104; just
    // the fourth, which gives the row up, counts one.
    EXPECT_EQ(queue.Errors, 0);
    worker.Event_Error(platform::HttpClient::kErrorTimeOut);
    EXPECT_EQ(queue.Cell(0, QueueColumn::Retries), "4");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "Timeout");
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), "[Timeout]");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
    EXPECT_EQ(queue.Errors, 1);
    EXPECT_EQ(worker.QueueIndex, 1);
}

TEST_F(ConnErrors, APausedOrCancelledDumpClosesTheWorker)
{
    // On a running dump 104 would be retried. Here the worker finishes once, with the normal
    // completion text, gives up its lock and sends no new request.
    queue.Paused = true;
    worker.Event_Error(104);
    ASSERT_EQ(queue.Finishes.size(), 1);
    EXPECT_EQ(queue.Finishes[0].first, kErrors::kStatus_DownloadComplete());
    EXPECT_EQ(queue.Finishes[0].second, "IconNote");
    EXPECT_FALSE(worker.isLocked);
    EXPECT_FALSE(worker.IsBusy());
}

TEST_F(ConnErrors, AnUnreachableDumpEndsOnlyBeforeAnythingArrived)
{
    // Thirty-one is the call at which 103 and 104 give a row up. With nothing received so far,
    // 1099 cancels the whole dump at that point instead of failing one row.
    for (int i = 0; i < 31; ++i)
        worker.Event_Error(1099);
    EXPECT_EQ(queue.Cancels, 1);
    ASSERT_EQ(queue.Finishes.size(), 1);
    EXPECT_EQ(queue.Finishes[0].first, "A fatal error ocurred. Check URL and retry.");
    EXPECT_EQ(queue.Finishes[0].second, "IconAlert");
}

TEST_F(ConnErrors, OnceTheDumpHasReceivedDataAFailingRowIsOnlyMarked)
{
    // Something has come in for this dump: a first row fetched whole.
    conntest::RowServer site;
    QTemporaryDir downloads;
    worker.Prefs_Download_Path = downloads.path();
    queue.Rows[0].cells[QueueColumn::Address] = site.Address(QStringLiteral("/first.png"));
    // With row 1 closed, the worker has no row to go on to after the fetch and stays out of the
    // rows checked later.
    queue.Rows[1].cells[QueueColumn::Owner] = Multilingua::kDone();
    worker.Link_Resolve(site.Address(QStringLiteral("/first.png")));
    ASSERT_TRUE(site.Fetch(worker, testsupport::ScriptedResponse::Ok("png", "image/png")));
    queue.Rows[0] = conntest::QueueRow();
    queue.Rows[0].cells[QueueColumn::Address] = QStringLiteral("http://site/dir/start.html");
    queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
    queue.Rows[1].cells[QueueColumn::Owner].clear();
    queue.Finishes.clear(); // the worker's own, when no row was left after that one
    worker.QueueIndex = 0;
    worker.isConnected = true;
    // The same thirty-one errors that end a dump with nothing received; here they fail row 0 alone
    // and the worker goes on to row 1.
    for (int i = 0; i < 31; ++i)
        worker.Event_Error(1099);
    EXPECT_EQ(queue.Cancels, 0);
    EXPECT_TRUE(queue.Finishes.isEmpty());
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), "[Error 1099]");
    EXPECT_EQ(worker.QueueIndex, 1);
}

} // namespace
