// Workers fetching from the in-process HTTPS server, with a queue standing
// in for the dump window.

#include "built_in_map.h"
#include "common/NamedTexts.h"
#include "conn_queue_fixture.h"
#include "conn_wait_fixture.h"
#include "crawler/HTTP_Socket.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/HTTP_Timer.h"
#include "platform/Faults.h"
#include "testkit/TestHttpsServer.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <future>
#include <gtest/gtest.h>

using conntest::FakeQueue;
using conntest::RunFor;
using conntest::WaitFor;
using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

using crawlertest::BuiltInMap;

namespace {

// A dump of a few workers over a FakeQueue, paced by a real HTTP_Timer.
class MiniDump : public HTTP_TimerTarget {
public:
    // Queues the start address as row 0 and builds workers numbered from 0 that share one bridge.
    // Tests change a worker's settings between this constructor and Start, because Start calls
    // Init, which turns Prefs_HeadBeforeGet into the first command.
    MiniDump(const QString& start, int workers, const QString& downloads)
    {
        queue.Add(start);
        for (int i = 0; i < workers; ++i) {
            auto worker = std::make_unique<HTTP_Socket>(start, i, queue.Bridge);
            worker->Prefs_Download_Path = downloads;
            worker->Prefs_LogTransactions = 0;
            worker->Prefs_etx_map = BuiltInMap();
            worker->Prefs_TimeOut = 5;
            pool.push_back(std::move(worker));
        }
    }
    HTTP_Socket& Worker(size_t i) { return *pool[i]; }

    // Initialises the workers, takes the selection lock for row 0, starts the timer and then
    // connects worker 0. The other workers are not connected here; the timer can reach them
    // through the Timer_ methods of this object.
    void Start()
    {
        for (auto& worker : pool)
            worker->Init();
        queue.Bridge.Send_SelectionLock(0, 0);
        pool[0]->FetchStartAddress = true;
        pool[0]->isLocked = true;
        timer = std::make_unique<HTTP_Timer>(this, 50, 2);
        pool[0]->Connect();
    }
    // Both conditions are needed. Rows are added while pages are read, so the done count is
    // compared with the present number of rows, and a worker may still be connected when the last
    // row is marked done. The pool must hold no empty slot, as each one is dereferenced.
    bool Finished() const
    {
        if (queue.DoneCount() != static_cast<int>(queue.Rows.size()))
            return false;
        for (const auto& worker : pool)
            if (worker->isConnected)
                return false;
        return true;
    }
    // Returns false if the dump has not finished in time; the event loop runs meanwhile, so timers
    // and sockets keep working.
    bool Run(int timeoutMs = 30000)
    {
        return WaitFor([this] { return Finished(); }, timeoutMs);
    }

    // The highest worker index, not the number of workers: six workers give 5, which is still a
    // valid argument for Timer_Worker.
    qint64 Timer_Connections() const override { return static_cast<qint64>(pool.size()) - 1; }
    qint64 Timer_RowCount() const override { return static_cast<qint64>(queue.Rows.size()); }
    bool Timer_isPaused() const override { return queue.Paused; }
    void Timer_ClearPaused() override { queue.Paused = false; }
    // An index outside the pool throws. A slot whose worker was released or reset gives a null
    // pointer.
    DumpWorker* Timer_Worker(qint64 i) override
    {
        if (i < 0 || i >= static_cast<qint64>(pool.size()))
            throw platform::OutOfBoundsException();
        return pool[static_cast<size_t>(i)].get();
    }

    // Members are destroyed in reverse order: first the timer, which points to this object, then
    // the workers, which were built on the queue's bridge, and the queue last.
    FakeQueue queue;
    std::vector<std::unique_ptr<HTTP_Socket>> pool;
    std::unique_ptr<HTTP_Timer> timer;
};

// Lists the files below folder by their relative path; the extra 1 skips the slash, so folder must
// not end with one. Sorting is needed because the iterator promises no order.
QStringList SavedFiles(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

class ConnFetch : public ::testing::Test {
protected:
    TestHttpsServer server;
    QTemporaryDir downloads;

    QString Url(const QString& path) const { return server.BaseUrl() + path; }
    // An address as a queue row holds it (plain http: the request is HTTPS anyway).
    QString PlainUrl(const QString& path) const { return QStringLiteral("http://") + server.HostPort() + path; }
};

TEST_F(ConnFetch, TheRequestKeepsThePortOfTheAddressAndAlwaysUsesHttps)
{
    // The address in the queue is plain http, so one recorded request on this HTTPS server shows
    // that the worker switched the scheme and kept the port.
    server.Set("/dir/page.html", ScriptedResponse::Ok("<html><body>plain</body></html>"));
    MiniDump dump(PlainUrl("/dir/page.html"), 1, downloads.path());
    dump.Start();
    ASSERT_TRUE(dump.Run());
    ASSERT_EQ(server.RequestCount("/dir/page.html"), 1);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(dump.queue.Cell(0, QueueColumn::Type), "text/html");
    EXPECT_EQ(dump.queue.Finishes.size(), 1);
    EXPECT_FALSE(dump.Worker(0).isLocked);
}

TEST_F(ConnFetch, TheUserAgentAndNoCookiesGoOut)
{
    // The first answer sets a cookie, and the second page exists so that there is a later request
    // that could send it back.
    server.Set("/a.html",
               ScriptedResponse::Ok("<html><a href=\"b.html\">b</a></html>").WithHeader("Set-Cookie", "s=1"));
    server.Set("/b.html", ScriptedResponse::Ok("<html>b</html>"));
    MiniDump dump(Url("/a.html"), 1, downloads.path());
    dump.Worker(0).Prefs_UserAgent = QStringLiteral("Quarrow-Test");
    dump.Start();
    ASSERT_TRUE(dump.Run());
    ASSERT_EQ(server.Requests().size(), 2);
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.Header("User-Agent"), "Quarrow-Test");
        EXPECT_TRUE(request.Header("Cookie").isEmpty());
    }
}

TEST_F(ConnFetch, ASiteIsFetchedRowByRowOnceWithOneOrSixWorkers)
{
    // The site has one index, 14 pages and 14 pictures, which makes the 29 rows expected below.
    // The pages link back to the index, so an address queued twice would raise the row and request
    // counts.
    QByteArray index = "<html><body>";
    QStringList expected{QStringLiteral("index.html")};
    for (int i = 1; i <= 14; ++i) {
        index += "<a href=\"page" + QByteArray::number(i) + ".html\">p</a><img src=\"img" + QByteArray::number(i)
                 + ".png\">";
        server.Set(QStringLiteral("/site/page%1.html").arg(i),
                   ScriptedResponse::Ok("<html><body><a href=\"index.html\">home</a> page " + QByteArray::number(i)
                                        + "</body></html>"));
        // Pictures take a while (about 100 ms each), so that the other workers get their share.
        server.Set(QStringLiteral("/site/img%1.png").arg(i),
                   ScriptedResponse::Trickle(QByteArray(2000 + i, 'p'), "image/png", 20, 500));
    }
    // Pieces of 100 bytes cut through tags and addresses, so links are found only if the chunks
    // are joined before the page is read.
    server.Set("/site/index.html", ScriptedResponse::Chunked(index + "</body></html>", "text/html", 100));

    for (int workers : {1, 6}) {
        // The request list and the folder start empty in both rounds, as the counts below are for
        // one dump.
        server.ClearRequests();
        QTemporaryDir folder;
        MiniDump dump(Url("/site/index.html"), workers, folder.path());
        dump.Start();
        ASSERT_TRUE(dump.Run()) << workers;
        // Some more time after the end lets a late or repeated request arrive before the counting.
        RunFor(200);
        EXPECT_EQ(dump.queue.Rows.size(), 29u) << workers;
        EXPECT_EQ(dump.queue.DoneCount(), 29) << workers;
        EXPECT_EQ(server.Requests().size(), 29) << workers;
        for (const auto& request : server.Requests())
            EXPECT_EQ(server.RequestCount(QString::fromLatin1(request.path)), 1) << request.path.constData();
        EXPECT_EQ(SavedFiles(folder.path()).size(), 29) << workers;
        if (workers == 6) {
            // Start connects only worker 0, so a second entry in Lockers means that another worker
            // claimed rows itself.
            EXPECT_GT(dump.queue.Lockers.size(), 1); // the others took rows too
        }
    }
}

TEST_F(ConnFetch, PagesWithoutLengthAreCompleteWithoutWaitingForTheTimeOut)
{
    // Neither page has a closing tag, so the end has to be taken from the last chunk or the closed
    // connection and not from the text.
    server.Set("/chunked.html", ScriptedResponse::Chunked("<html><body>no closing tag", "text/html", 5));
    server.Set("/close.html", ScriptedResponse::LengthLess("<html><body>no closing tag either", "text/html"));
    for (const char* path : {"/chunked.html", "/close.html"}) {
        MiniDump dump(Url(QString::fromLatin1(path)), 1, downloads.path());
        dump.Worker(0).Prefs_TimeOut = 3;
        QElapsedTimer clock;
        clock.start();
        dump.Start();
        ASSERT_TRUE(dump.Run(10000)) << path;
        // The limit lies below the time-out of 3, so a worker that ends its page by waiting for
        // the time-out fails here.
        EXPECT_LT(clock.elapsed(), 2500) << path;
        EXPECT_TRUE(dump.queue.Cell(0, QueueColumn::Retries).isEmpty()) << path; // never timed out
    }
}

TEST_F(ConnFetch, AStalledAnswerIsRetriedThreeTimesThenGivenUp)
{
    server.Set("/stall.html", ScriptedResponse::Stall());
    MiniDump dump(Url("/stall.html"), 1, downloads.path());
    dump.Worker(0).Prefs_TimeOut = 1;
    dump.Start();
    ASSERT_TRUE(dump.Run(15000));
    // The first request and three repeats make four. The Retries cell also reads 4, because the
    // last time-out is counted before the row is given up.
    EXPECT_EQ(server.RequestCount("/stall.html"), 4);
    EXPECT_EQ(dump.queue.Cell(0, QueueColumn::Retries), "4");
    EXPECT_EQ(dump.queue.Cell(0, QueueColumn::State), "[Timeout]");
    // The four time-outs count as a single error, the one of giving up.
    EXPECT_EQ(dump.queue.Errors, 1);
}

TEST_F(ConnFetch, ATrickleLongerThanTheTimeOutIsNotCutOff)
{
    // One differing byte in the middle shows a piece that was lost or moved, which a body of equal
    // bytes would hide.
    QByteArray body(2400, 't');
    body[1234] = 'X';
    server.Set("/slow.png", ScriptedResponse::Trickle(body, "image/png", 100, 100)); // 2.4 s, 1 KB a second
    MiniDump dump(Url("/slow.png"), 1, downloads.path());
    // The body takes more than twice the time-out in total but brings 100 bytes every 100 ms. The
    // time-out must therefore not run over the whole transfer.
    dump.Worker(0).Prefs_TimeOut = 1;
    dump.Start();
    ASSERT_TRUE(dump.Run(15000));
    EXPECT_EQ(server.RequestCount("/slow.png"), 1);
    EXPECT_TRUE(dump.queue.Cell(0, QueueColumn::Retries).isEmpty());
    const QStringList files = SavedFiles(downloads.path());
    ASSERT_EQ(files.size(), 1);
    QFile saved(downloads.path() + QLatin1Char('/') + files[0]);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), body);
}

// A body that drips in (a byte a second) holds its row no longer than a
// stall does: timed out, retried three times, then given up.
TEST_F(ConnFetch, ABodyAtAByteASecondTimesOutLikeAStall)
{
    // At this pace the body would need 1000 seconds. Bytes do keep arriving, so a time-out that
    // any byte could reset would not fire.
    server.Set("/drip.png", ScriptedResponse::Trickle(QByteArray(1000, 'd'), "image/png", 1000, 1));
    MiniDump dump(Url("/drip.png"), 1, downloads.path());
    dump.Worker(0).Prefs_TimeOut = 1;
    QElapsedTimer clock;
    clock.start();
    dump.Start();
    ASSERT_TRUE(dump.Run(30000));
    EXPECT_LT(clock.elapsed(), 16000); // four time-outs of about two seconds at most
    EXPECT_EQ(server.RequestCount("/drip.png"), 4);
    EXPECT_EQ(dump.queue.Cell(0, QueueColumn::Retries), "4");
    EXPECT_EQ(dump.queue.Cell(0, QueueColumn::State), "[Timeout]");
    EXPECT_EQ(dump.queue.Errors, 1);
    // The bytes received before a time-out must not be left behind as a file.
    EXPECT_TRUE(SavedFiles(downloads.path()).isEmpty());
}

// A large file on a slow link: while it arrives its row shows the share
// received, rising, the status line says "Receiving", and the dump's byte
// total grows; the file saved is whole.
TEST_F(ConnFetch, ALargeFileShowsItsProgressWhileItArrives)
{
    // The 20 MiB go out as 80 pieces of 256 KiB, enough for several progress reports while the
    // body is on its way.
    QByteArray body(20 << 20, 'b');
    body[12345] = 'X';
    server.Set("/large.bin",
               ScriptedResponse::Trickle(body, "application/octet-stream", 20, 256 * 1024)); // about 1.6 s
    MiniDump dump(Url("/large.bin"), 1, downloads.path());
    QList<int> shares;
    QList<qint64> totals;
    bool receiving = false;
    // Copied before the hook is replaced, so that the wrapper can still update the fake queue's
    // row.
    const auto update = dump.queue.Bridge.UpdateRowState;
    dump.queue.Bridge.UpdateRowState = [&](HTTP_InterfaceHandler& bridge, qint64 row, const RowState& state) {
        // Only reports for row 0 from before it is done are collected; later ones would no longer
        // describe the arrival.
        if (row == 0 && state.Is(RowState::Status::Receiving) && dump.queue.DoneReports.isEmpty()) {
            shares << static_cast<int>(state.number);
            totals << dump.queue.TotalBytes;
            receiving = receiving || !dump.queue.Progress.filter(QStringLiteral("Receiving: ")).isEmpty();
        }
        update(bridge, row, state);
    };
    dump.Start();
    ASSERT_TRUE(dump.Run(60000));
    ASSERT_GE(shares.size(), 3);
    // The share is a whole number and may repeat from one report to the next, while the byte total
    // has to grow with each report.
    for (qsizetype i = 1; i < shares.size(); ++i) {
        EXPECT_GE(shares[i], shares[i - 1]);
        EXPECT_GT(totals[i], totals[i - 1]);
    }
    EXPECT_LT(shares.first(), shares.last());
    EXPECT_LT(shares.last(), 101);
    EXPECT_LT(totals.first(), body.size());
    EXPECT_TRUE(receiving);
    const QStringList files = SavedFiles(downloads.path());
    ASSERT_EQ(files.size(), 1);
    QFile saved(downloads.path() + QLatin1Char('/') + files[0]);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The comparison is done inside EXPECT_TRUE because EXPECT_EQ would print both bodies on a
    // failure.
    EXPECT_TRUE(saved.readAll() == body);
    ASSERT_EQ(dump.queue.DoneBytes.size(), 1);
    EXPECT_EQ(dump.queue.TotalBytes, dump.queue.DoneBytes.first()); // counted once, head and body
}

TEST_F(ConnFetch, RedirectsAreQueuedAndFetched)
{
    // The second and third address redirect to each other. The dump ends only because an address
    // already in the queue is not added again, which leaves three rows with one request each. The
    // targets are given both as a full address and as a bare path.
    server.Set("/old.html", ScriptedResponse::Redirect(301, Url("/new.html").toLatin1()));
    server.Set("/new.html", ScriptedResponse::Redirect(302, "/loop.html"));
    server.Set("/loop.html", ScriptedResponse::Redirect(302, "/new.html"));
    MiniDump dump(Url("/old.html"), 1, downloads.path());
    dump.Start();
    ASSERT_TRUE(dump.Run());
    EXPECT_EQ(server.RequestCount("/old.html"), 1);
    EXPECT_EQ(server.RequestCount("/new.html"), 1);
    EXPECT_EQ(server.RequestCount("/loop.html"), 1);
    EXPECT_EQ(dump.queue.Rows.size(), 3u);
    EXPECT_EQ(dump.queue.Cell(0, QueueColumn::Type), Multilingua::kHasMoved());
}

TEST_F(ConnFetch, CredentialsAnswerTheSitesRequestOnlyWhenSwitchedOn)
{
    server.Set("/private.html", ScriptedResponse::Ok("<html>secret page</html>").WithCredentials("ann", "pw"));
    for (bool auth : {false, true}) {
        MiniDump dump(Url("/private.html"), 1, downloads.path());
        // The user name and password are set in both rounds and only this switch differs, so the
        // 401 of the first round shows that the stored credentials were not used.
        dump.Worker(0).Prefs_Auth = auth;
        dump.Worker(0).Prefs_UserID = QStringLiteral("ann");
        dump.Worker(0).Prefs_Password = QStringLiteral("pw");
        dump.Start();
        ASSERT_TRUE(dump.Run()) << auth;
        if (auth)
            EXPECT_EQ(dump.queue.Cell(0, QueueColumn::Type), "text/html");
        else
            EXPECT_EQ(dump.queue.Cell(0, QueueColumn::State), "[Error 401]");
    }
}

TEST_F(ConnFetch, AResetConnectionIsRetried)
{
    int calls = 0;
    server.SetHandler([&calls](const testsupport::RecordedRequest&) {
        // The first request is cut off and the next one answered. The count of two then proves one
        // retry and no further request after the success.
        return ++calls == 1 ? ScriptedResponse::Reset() : ScriptedResponse::Ok("<html>ok</html>");
    });
    MiniDump dump(Url("/flaky.html"), 1, downloads.path());
    dump.Start();
    ASSERT_TRUE(dump.Run());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(dump.queue.Cell(0, QueueColumn::Type), "text/html");
}

TEST_F(ConnFetch, ARefusedPortIsRetriedThenGivenUpWithoutEndingTheDump)
{
    const QString start = QStringLiteral("https://127.0.0.1:%1/x.html").arg(TestHttpsServer::RefusedPort());
    MiniDump dump(start, 1, downloads.path());
    dump.Start();
    ASSERT_TRUE(dump.Run(20000));
    EXPECT_EQ(dump.queue.Errors, 31);
    // The failures end the row and not the dump: the row is marked done and no cancel is reported.
    EXPECT_EQ(dump.queue.Cancels, 0);
    EXPECT_EQ(dump.queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
}

TEST_F(ConnFetch, LargeFilesGoThroughATemporaryFile)
{
    QByteArray body(300000, 'b');
    body[12345] = 'X';
    server.Set("/big.png", ScriptedResponse::Ok(body, "image/png"));
    MiniDump dump(Url("/big.png"), 1, downloads.path());
    // The body is three times this limit, so it cannot be held in memory as a whole and has to
    // pass through a file.
    dump.Worker(0).SpoolLimit = 100000;
    dump.Start();
    ASSERT_TRUE(dump.Run());
    const QStringList files = SavedFiles(downloads.path());
    // A single file in the folder also shows that the temporary one was not left there.
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(',')).toStdString();
    QFile saved(downloads.path() + QLatin1Char('/') + files[0]);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), body);
}

// A file done is reported with the length of its whole response (head and
// body), wherever the body went: the page work, a temporary file, or the
// buffer of a redirect.
TEST_F(ConnFetch, AFileDoneIsReportedWithTheLengthOfItsResponse)
{
    const QByteArray page = "<html><body>" + QByteArray(5000, 'x') + "</body></html>";
    const QByteArray picture(3000, 'p');
    const QByteArray large(300000, 'b');
    const struct {
        const char* path;
        ScriptedResponse response;
        qint64 body; // body bytes (a chunked one as the client hands it over, joined)
        qint64 spoolLimit;
    } cases[] = {
        {"/page.html", ScriptedResponse::Ok(page), page.size(), 0},
        {"/chunked.html", ScriptedResponse::Chunked(page, "text/html", 1000), page.size(), 0},
        {"/picture.png", ScriptedResponse::Ok(picture, "image/png"), picture.size(), 0},
        {"/large.png", ScriptedResponse::Ok(large, "image/png"), large.size(), 100000},
        {"/moved.html", ScriptedResponse::Redirect(301, "/elsewhere.html"), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.Set(c.path, c.response);
        QTemporaryDir folder;
        MiniDump dump(Url(QString::fromLatin1(c.path)), 1, folder.path());
        // A limit of 0 in the table keeps the worker's own default.
        if (c.spoolLimit > 0)
            dump.Worker(0).SpoolLimit = c.spoolLimit;
        dump.Start();
        ASSERT_TRUE(dump.Run());
        // The first entry is the one checked, as a redirect may add a second row with its own
        // report. Asking an empty list for its first entry would be an error, hence the assertion.
        ASSERT_FALSE(dump.queue.DoneBytes.isEmpty());
        const qint64 bytes = dump.queue.DoneBytes.first();
        // The head: a status line and a few header lines.
        EXPECT_GT(bytes, c.body + 15) << bytes;
        // Together the bounds leave room for the head alone. The page has 5026 bytes, so its
        // report must lie between 5042 and 5425; a missing head or a body counted twice falls
        // outside.
        EXPECT_LT(bytes, c.body + 400) << bytes;
    }
}

TEST_F(ConnFetch, AWorkerReleasedByItsLastReportIsNotUsedAfterwards)
{
    server.Set("/one.html", ScriptedResponse::Ok("<html>one</html>"));
    MiniDump dump(Url("/one.html"), 1, downloads.path());
    // The window releases the pool when the worker reports its finish.
    dump.queue.OnFinish = [&dump] {
        // The worker is still inside its own call when it reports the finish, so it cannot be
        // deleted here. It is taken out of its pointer and deleted later by the event loop.
        for (auto& worker : dump.pool)
            worker.release()->deleteLater();
    };
    dump.Start();
    // Run cannot be used in this test, because Finished dereferences the pool's slots and they are
    // null once OnFinish has run.
    ASSERT_TRUE(WaitFor([&] { return !dump.queue.Finishes.isEmpty(); }));
    // The event loop deletes the released workers in this time, and anything still scheduled for
    // them would run now.
    RunFor(100);
    EXPECT_EQ(dump.queue.Finishes.size(), 1);
    dump.pool.clear();
}

// A proxy that asks for credentials, then refuses the tunnel; it records
// the request heads it receives.
class RefusingProxy {
public:
    // Listens on a free port of the local host. The first request without credentials gets a 407
    // and its connection stays open; one that carries them gets a 403 and is told that the
    // connection closes.
    RefusingProxy()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request head may come in several reads, so the bytes are collected per
                    // socket until the blank line that ends it.
                    buffers[socket] += socket->readAll();
                    if (!buffers[socket].contains("\r\n\r\n"))
                        return;
                    const QByteArray head = buffers[socket];
                    // Emptied after each head, as the client may send its next request on the same
                    // connection after a 407.
                    buffers[socket].clear();
                    heads << head;
                    if (head.contains("Proxy-Authorization:"))
                        socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    else
                        socket->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                                      "Proxy-Authenticate: Basic realm=\"proxy\"\r\nContent-Length: 0\r\n\r\n");
                });
            }
        });
    }
    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> buffers;
    QList<QByteArray> heads;
};

TEST_F(ConnFetch, RequestsGoThroughTheConfiguredProxyWithItsCredentials)
{
    RefusingProxy proxy;
    MiniDump dump(Url("/p.html"), 1, downloads.path());
    HTTP_Socket& worker = dump.Worker(0);
    worker.Prefs_UseProxy = 1;
    worker.Prefs_ProxyServer = QStringLiteral("127.0.0.1");
    worker.Prefs_ProxyPort = proxy.server.serverPort();
    worker.Prefs_ProxyUserID = QStringLiteral("proxyuser");
    worker.Prefs_ProxyPassword = QStringLiteral("proxypw");
    dump.Start();
    // A second head means that the worker tried again after the refusal.
    ASSERT_TRUE(WaitFor([&] { return proxy.heads.size() >= 2; }));
    dump.queue.Paused = true; // the next failure closes the worker
    // The credentials go with the first request: no refusal to ask for them.
    EXPECT_TRUE(proxy.heads[0].startsWith("CONNECT " + server.HostPort().toLatin1() + " "));
    EXPECT_TRUE(proxy.heads[0].contains("Proxy-Authorization: Basic " + QByteArray("proxyuser:proxypw").toBase64()));
    // The proxy never opens the tunnel, so a request recorded by the server would have gone round
    // the proxy.
    EXPECT_EQ(server.RequestCount("/p.html"), 0);
    ASSERT_TRUE(WaitFor([&] { return !dump.queue.Finishes.isEmpty(); }));
}

// The row of the queue whose address ends with path.
qint64 RowOf(const FakeQueue& queue, const QString& path)
{
    for (size_t i = 0; i < queue.Rows.size(); ++i)
        if (queue.Rows[i].cells[QueueColumn::Address].endsWith(path))
            return static_cast<qint64>(i);
    // No row matches; the result must be checked before it is used as an index.
    return -1;
}

TEST_F(ConnFetch, WithTheHeaderPhaseEveryAddressIsRequestedAsOftenAsWithout)
{
    server.Set("/h/index.html",
               ScriptedResponse::Ok("<html><link rel=\"stylesheet\" href=\"s.css\"><a href=\"page.html\">p</a>"
                                    "<img src=\"pic.png\"><img src=\"slow.png\"><img src=\"secret.png\">"
                                    "<a href=\"old.html\">o</a><a href=\"gone.html\">g</a></html>"));
    server.Set("/h/s.css", ScriptedResponse::Ok("body { color: red }", "text/css"));
    server.Set("/h/page.html", ScriptedResponse::Chunked("<html><body>page</body></html>", "text/html", 7));
    server.Set("/h/pic.png", ScriptedResponse::Ok(QByteArray(3000, 'p'), "image/png"));
    server.Set("/h/slow.png", ScriptedResponse::Trickle(QByteArray(6000, 's'), "image/png", 10, 1000));
    // This picture asks for credentials first, so it is the one address requested twice in each
    // run.
    server.Set("/h/secret.png",
               ScriptedResponse::Ok(QByteArray(500, 'k'), "image/png").WithCredentials("user", "word"));
    // The answers the status step deals with have no body, so that both
    // runs receive the same bytes (the header phase reads no body of theirs).
    server.Set("/h/old.html", ScriptedResponse::Status(301, {}).WithHeader("Location", "/h/page2.html"));
    server.Set("/h/page2.html", ScriptedResponse::Ok("<html>two</html>"));
    server.Set("/h/gone.html", ScriptedResponse::Status(404, {}));

    struct Outcome {
        QHash<QString, int> requests;
        qint64 bytes = 0;
        QHash<QString, QByteArray> files;
        QStringList states;
    };
    // Runs one complete dump with two workers and returns what can be compared between the runs.
    // The files are read into memory because the folder is removed when the lambda returns.
    const auto dump = [&](bool headerPhase) {
        server.ClearRequests();
        QTemporaryDir folder;
        MiniDump d(Url("/h/index.html"), 2, folder.path());
        for (auto& worker : d.pool) {
            worker->Prefs_HeadBeforeGet = headerPhase ? 1 : 0;
            worker->Prefs_FileHandling = headerPhase ? 1 : 0; // overwrite if newer: nothing is there yet
            worker->Prefs_Auth = true;
            worker->Prefs_UserID = QStringLiteral("user");
            worker->Prefs_Password = QStringLiteral("word");
        }
        d.Start();
        // An EXPECT is used because the ASSERT macros return without a value, which a lambda with
        // a result does not allow.
        EXPECT_TRUE(d.Run()) << headerPhase;
        Outcome outcome;
        for (const auto& request : server.Requests())
            ++outcome.requests[QString::fromLatin1(request.path)];
        outcome.bytes = d.queue.TotalBytes;
        for (const QString& name : SavedFiles(folder.path())) {
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            outcome.files.insert(name, file.readAll());
        }
        // A row is noted as the last part of its address and its state, for example "gone.html"
        // followed by the state text.
        for (const auto& row : d.queue.Rows)
            outcome.states << row.cells[QueueColumn::Address].section(QLatin1Char('/'), -1) + QLatin1Char(' ')
                                  + row.cells[QueueColumn::State];
        return outcome;
    };
    const Outcome without = dump(false);
    const Outcome with = dump(true);

    for (const QString& path :
         {QStringLiteral("/h/index.html"), QStringLiteral("/h/s.css"), QStringLiteral("/h/page.html"),
          QStringLiteral("/h/pic.png"), QStringLiteral("/h/slow.png"), QStringLiteral("/h/old.html"),
          QStringLiteral("/h/page2.html"), QStringLiteral("/h/gone.html")})
        EXPECT_EQ(with.requests.value(path), 1) << path.toStdString();
    EXPECT_EQ(with.requests.value("/h/secret.png"), 2); // asked for credentials, then given them
    // The whole tables are compared, so a request made in one run only is found even if its path
    // is not in the list above.
    EXPECT_EQ(with.requests, without.requests);
    EXPECT_EQ(with.bytes, without.bytes);
    EXPECT_EQ(with.files, without.files);
    // The names are paths below the download folder, and the test depends only on their ending.
    // The list is kept in a variable so that both iterators of the search belong to the same
    // object.
    const QStringList names = with.files.keys();
    const auto slow
        = std::find_if(names.begin(), names.end(), [](const QString& name) { return name.endsWith(u"/h/slow.png"); });
    ASSERT_NE(slow, names.end());
    EXPECT_EQ(with.files.value(*slow), QByteArray(6000, 's')); // read whole from the one response
    EXPECT_EQ(with.states, without.states);
}

TEST_F(ConnFetch, AFileTheHeaderPhaseRefusesIsAbortedAndNotRequestedAgain)
{
    // A picture whose body takes about a second to arrive, dated long ago.
    const QByteArray body(40000, 'b');
    server.Set("/s/index.html", ScriptedResponse::Ok("<html><img src=\"pic.png\"></html>"));
    server.Set("/s/pic.png", ScriptedResponse::Trickle(body, "image/png", 25, 1000)
                                 .WithHeader("Last-Modified", "Sun, 06 Nov 1994 08:49:37 GMT"));
    // A first dump leaves the picture on disk with the server's date.
    {
        MiniDump first(Url("/s/index.html"), 1, downloads.path());
        first.Start();
        ASSERT_TRUE(first.Run());
        // The index page and the picture. The cases below need the picture on disk, and the first
        // of them also needs it to carry the date from Last-Modified.
        ASSERT_EQ(SavedFiles(downloads.path()).size(), 2u);
    }

    const struct {
        qint64 policy, sizeRule; // sizeRule -1: no size condition
        QString reason;
    } cases[] = {
        {1, -1, QStringLiteral("[Older]")},  // overwrite if newer: same date
        {3, -1, QStringLiteral("[Exists]")}, // just skip it
        {0, 0, QStringLiteral("[Too big]")}, // smaller than 1 KB
    };
    for (const auto& c : cases) {
        server.ClearRequests();
        MiniDump dump(Url("/s/index.html"), 1, downloads.path());
        HTTP_Socket& worker = dump.Worker(0);
        worker.Prefs_HeadBeforeGet = 1;
        worker.Prefs_FileHandling = c.policy;
        // A rule of -1 switches the size condition off. In the last case the picture of 40000
        // bytes is measured against a size of 1 KB.
        worker.Prefs_FileSize1 = c.sizeRule >= 0 ? 1 : 0;
        worker.Prefs_FileSize1Rule = c.sizeRule;
        worker.Prefs_FileSize1Size = 1;
        worker.Prefs_FileSize1Unit = 1;
        dump.Start();
        ASSERT_TRUE(dump.Run()) << c.reason.toStdString();
        const qint64 row = RowOf(dump.queue, QStringLiteral("/s/pic.png"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(dump.queue.Cell(row, QueueColumn::Type), c.reason);
        EXPECT_EQ(dump.queue.Cell(row, QueueColumn::State), Multilingua::kSkipped());
        EXPECT_EQ(dump.queue.Cell(row, QueueColumn::Owner), Multilingua::kDone());
        // A skipped row ends with the done mark in Owner but must not be reported as a downloaded
        // file.
        EXPECT_FALSE(dump.queue.DoneReports.contains(row)) << c.reason.toStdString();
        EXPECT_EQ(server.RequestCount("/s/pic.png"), 1) << c.reason.toStdString();
        EXPECT_EQ(server.RequestCount("/s/index.html"), 1) << c.reason.toStdString(); // a page is always taken
        // The picture's body was not downloaded: the request was dropped at its head.
        EXPECT_LT(dump.queue.TotalBytes, body.size() / 4) << c.reason.toStdString();
        EXPECT_FALSE(worker.IsBusy());
    }
}

// Keeps every page thread busy until released, so that work handed over
// meanwhile waits its turn (and what arrives for it meanwhile can be seen).
class BusyPagePool {
public:
    // With eight page threads this queues ten jobs: eight block at the gate and two wait in line.
    // Work handed over later cannot start before the gate opens.
    BusyPagePool()
    {
        // At least one job per page thread: the rest wait in line, ahead of anything later.
        for (int i = 0; i < QThread::idealThreadCount() + 2; ++i)
            m_tickets.push_back(PagePool::Run(
                &m_receiver,
                [gate = m_gate] {
                    gate.wait();
                    return pagework::PageResult();
                },
                [](const pagework::PageResult&) {}));
    }
    // The gate is opened here as well, so a test that leaves early on a failed assertion does not
    // keep the page threads waiting.
    ~BusyPagePool()
    {
        Release();
        for (auto& ticket : m_tickets)
            ticket->Close();
    }
    void Release()
    {
        // A promise may be set only once and a second set_value throws. The flag allows the test
        // to call Release and the destructor to call it again.
        if (!m_released)
            m_open.set_value();
        m_released = true;
    }

private:
    QObject m_receiver;
    std::promise<void> m_open;
    // Initialised from m_open, so it must stay below it. The jobs hold copies of this shared
    // future, and one set_value wakes them all.
    std::shared_future<void> m_gate = m_open.get_future().share();
    std::vector<std::shared_ptr<PageTicket>> m_tickets;
    bool m_released = false;
};

QByteArray ReadSaved(const QString& folder, const QString& name)
{
    QFile file(folder + QLatin1Char('/') + name);
    // The marker keeps a file that cannot be opened apart from a file that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The header phase looks at the local file on the page pool; the picture's
// body arrives while it does. Taken, that body is the saved file, from the
// one request; refused, it is dropped (spooled or not) and the file on disk
// stays as it was.
TEST_F(ConnFetch, ABodyArrivingWhileTheLocalFileIsLookedAtIsUsedOnceOrDropped)
{
    const QByteArray oldDate = "Sun, 06 Nov 1994 08:49:37 GMT";
    const QByteArray newDate = "Mon, 01 Jan 2001 00:00:00 GMT";
    // The table pairs each policy with a file that is taken and one that is refused. The last two
    // rows repeat the date cases with a limit of 1000, so that the 5000 bytes are spooled.
    const struct {
        const char* name;
        qint64 policy;
        bool existing;           // a first dump left the old picture on disk
        QByteArray lastModified; // of the second answer
        qint64 spoolLimit;
        QString reason; // empty: taken
    } cases[] = {
        {"newer", 1, true, newDate, platform::HttpClient::kDefaultSpoolLimit, QString()},
        {"same date", 1, true, oldDate, platform::HttpClient::kDefaultSpoolLimit, QStringLiteral("[Older]")},
        {"missing", 3, false, oldDate, platform::HttpClient::kDefaultSpoolLimit, QString()},
        {"existing", 3, true, oldDate, platform::HttpClient::kDefaultSpoolLimit, QStringLiteral("[Exists]")},
        {"newer, spooled", 1, true, newDate, 1000, QString()},
        {"same date, spooled", 1, true, oldDate, 1000, QStringLiteral("[Older]")},
    };
    // The two bodies differ in length and content, so the file on disk tells which of the two
    // answers it came from.
    const QByteArray oldBody(3000, 'o');
    QByteArray newBody(5000, 'n');
    newBody[1234] = 'X';
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        // The first dump runs before the page threads are blocked, as it has to finish and save
        // the old picture.
        if (c.existing) {
            server.Set("/p.png", ScriptedResponse::Ok(oldBody, "image/png").WithHeader("Last-Modified", oldDate));
            MiniDump first(Url("/p.png"), 1, folder.path());
            first.Start();
            ASSERT_TRUE(first.Run());
        }
        server.Set("/p.png", ScriptedResponse::Ok(newBody, "image/png").WithHeader("Last-Modified", c.lastModified));
        // Drops the request of the first dump, so that the count of one below is about the second
        // dump alone.
        server.ClearRequests();
        MiniDump dump(Url("/p.png"), 1, folder.path());
        HTTP_Socket& worker = dump.Worker(0);
        worker.Prefs_HeadBeforeGet = 1;
        worker.Prefs_FileHandling = c.policy;
        worker.SpoolLimit = c.spoolLimit;
        bool arrivedDuringLook = false;
        QObject::connect(&worker, &platform::HttpClient::ContentReceived, &worker,
                         [&] { arrivedDuringLook = worker.PageWorkPending(); });
        // Set up before the dump starts; otherwise the look could be over before the body arrives,
        // and the case would not be tested.
        BusyPagePool busy;
        dump.Start();
        // The gate opens only after the body has arrived during the look, which fixes the order of
        // the two events.
        ASSERT_TRUE(WaitFor([&] { return arrivedDuringLook; }));
        busy.Release();
        ASSERT_TRUE(dump.Run());

        const QStringList files = SavedFiles(folder.path());
        ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(',')).toStdString(); // no spool file left behind
        EXPECT_EQ(server.RequestCount("/p.png"), 1);
        EXPECT_EQ(dump.queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
        if (c.reason.isEmpty()) {
            EXPECT_EQ(ReadSaved(folder.path(), files[0]), newBody);
            // The row is reported once, although its body was complete before the decision to take
            // it.
            EXPECT_EQ(dump.queue.DoneReports, QList<qint64>{0});
        } else {
            EXPECT_EQ(ReadSaved(folder.path(), files[0]), oldBody);
            EXPECT_EQ(dump.queue.Cell(0, QueueColumn::Type), c.reason);
            EXPECT_EQ(dump.queue.Cell(0, QueueColumn::State), Multilingua::kSkipped());
            EXPECT_TRUE(dump.queue.DoneReports.isEmpty());
        }
        EXPECT_FALSE(worker.IsBusy());
    }
}

// A worker closed, released (as a pause releases it) or deleted while it
// looks at the local file hears nothing more of the look: its row is not
// reported, nothing is saved. A worker started afterwards fetches the row.
TEST_F(ConnFetch, AWorkerStoppedWhileItLooksAtTheLocalFileReportsNothingMoreForTheRow)
{
    const QByteArray body(2000, 'b');
    server.Set("/p.png", ScriptedResponse::Ok(body, "image/png"));
    const struct {
        const char* name;
        // Each way is applied while the look is pending. The last one destroys the worker and
        // leaves a null slot in the pool.
        std::function<void(MiniDump&)> stop;
    } cases[] = {
        {"closed", [](MiniDump& dump) { dump.Worker(0).HTTP_Close(); }},
        {"released",
         [](MiniDump& dump) {
             HTTP_Socket& worker = dump.Worker(0);
             worker.StopTimeOut();
             worker.isConnected = false;
             worker.ClearBuffer();
             worker.Disconnect();
         }},
        {"deleted", [](MiniDump& dump) { dump.pool[0].reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        server.ClearRequests();
        MiniDump dump(Url("/p.png"), 1, folder.path());
        dump.Worker(0).Prefs_HeadBeforeGet = 1;
        dump.Worker(0).Prefs_FileHandling = 1;
        {
            // The inner block ends the blocking before the second worker starts, as that one needs
            // a free page thread for its own look.
            BusyPagePool busy;
            dump.Start();
            ASSERT_TRUE(WaitFor([&] { return dump.Worker(0).PageWorkPending(); }));
            // Copies the cell texts of row 0, so that the state before and after the release can
            // be compared.
            const auto cells = [&dump] {
                return QStringList(std::begin(dump.queue.Rows[0].cells), std::end(dump.queue.Rows[0].cells));
            };
            c.stop(dump);
            const QStringList before = cells(); // as the stop itself left the row
            // The look ends only now, after the stop. The following 300 ms give its result time to
            // come back, and the row must not change from it.
            busy.Release();
            RunFor(300);
            EXPECT_EQ(cells(), before);
            EXPECT_TRUE(dump.queue.DoneReports.isEmpty());
            EXPECT_TRUE(SavedFiles(folder.path()).isEmpty());
            // The slot is null after the case that deletes the worker.
            if (dump.pool[0]) {
                EXPECT_FALSE(dump.Worker(0).PageWorkPending());
            }
        }
        // Started again, a worker of the same number takes the row up.
        auto again = std::make_unique<HTTP_Socket>(Url("/p.png"), 0, dump.queue.Bridge);
        again->Prefs_Download_Path = folder.path();
        again->Prefs_LogTransactions = 0;
        again->Prefs_etx_map = BuiltInMap();
        again->Prefs_HeadBeforeGet = 1;
        again->Prefs_FileHandling = 1;
        again->Init();
        // Replaces the stopped worker, which is destroyed here if it still exists.
        dump.pool[0] = std::move(again);
        // The worker is connected directly and not through Start, which would also replace the
        // timer that is already running.
        dump.Worker(0).Connect();
        ASSERT_TRUE(dump.Run());
        const QStringList files = SavedFiles(folder.path());
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(ReadSaved(folder.path(), files[0]), body);
        EXPECT_EQ(dump.queue.DoneReports, QList<qint64>{0});
        // One request from the stopped worker and one from the new one.
        EXPECT_EQ(server.RequestCount("/p.png"), 2);
    }
}

} // namespace
