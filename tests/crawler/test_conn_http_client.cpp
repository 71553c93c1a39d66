/*
 * Checks what an HttpClient reports for answers scripted on local servers: status, headers, body,
 * spool file or error number. The fixture holds a server, a client and a recorder; a test scripts
 * a path, sends a request, waits until the recorder has content or an error, and then compares the
 * recorder with the server's own log of requests and connections. The recorder adds up its counts
 * across requests, so Reset must come before a further wait, or that wait ends at once on the old
 * result. Tests that expect silence run on afterwards to catch late events.
 */
#include "conn_wait_fixture.h"
#include "platform/HttpClient.h"
#include "platform/TrustedAuthorities.h"
#include "testkit/PlainHttpServer.h"
#include "testkit/TestHttpsServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <curl/curl.h>

using conntest::RunFor;
using conntest::WaitFor;
using platform::HttpClient;
using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

namespace {

// Records every event of a client.
struct Events {
    // The handlers capture this and have no receiver object to end the connections, so the
    // recorder must stay at its address for as long as the client can emit.
    explicit Events(HttpClient& client)
    {
        // The signal carries address, status and body only. Headers and spool path are asked of
        // the client inside the handler, while it is still on this answer.
        QObject::connect(&client, &HttpClient::ContentReceived,
                         [this, &client](const QString& url, int s, const QByteArray& c) {
                             ++contents;
                             this->url = url;
                             status = s;
                             body = c;
                             headers = client.ResponseHeaders();
                             spooled = client.SpooledBodyFile();
                         });
        // A failure leaves status and body untouched, so after a Reset they stay 0 and empty.
        QObject::connect(&client, &HttpClient::Error, [this](int number) {
            ++errors;
            error = number;
        });
        QObject::connect(&client, &HttpClient::SendingProgressed, [this](qint64, qint64) { ++sent; });
    }
    // Either ending counts. A send report alone does not, since the answer is still to come.
    bool Done() const { return contents + errors > 0; }
    // Clears the results but keeps the connections, so the same recorder serves the next request.
    void Reset()
    {
        contents = errors = sent = status = error = 0;
        url.clear();
        spooled.clear();
        body.clear();
        headers.clear();
    }
    // An error of 0 means that no failure was reported.
    int contents = 0, errors = 0, sent = 0, status = 0, error = 0;
    QString url, spooled;
    QByteArray body;
    platform::HttpHeaderLines headers;
};

// The recorder connects to the client in its initializer, so it must be declared after it. Each
// test gets a fresh fixture, so request and connection counts start from nothing.
class ConnHttpClient : public ::testing::Test {
protected:
    TestHttpsServer server;
    HttpClient client;
    Events events{client};

    // The time-out is in seconds, the wait in milliseconds: 15 s outlasts the default 10 s, so a
    // client that times out still reports it before the wait gives up. It needs a request that
    // ends in content or an error; one refused at its head gives neither and would fail here.
    void Get(const QString& path, int timeout = 10)
    {
        client.Send(QStringLiteral("GET"), server.BaseUrl() + path, timeout);
        ASSERT_TRUE(WaitFor([this] { return events.Done(); }, 15000)) << path.toStdString();
    }
};

TEST_F(ConnHttpClient, DeliversStatusHeadersInOrderAndBodyOnce)
{
    // The repeated name with another header between shows that equal names stay separate lines in
    // the order sent.
    server.Set("/page", ScriptedResponse::Ok("<html>hi</html>")
                            .WithHeader("Set-Cookie", "a=1")
                            .WithHeader("X-Middle", "m")
                            .WithHeader("Set-Cookie", "b=2"));
    Get("/page");
    // Time for a second delivery to show up in the count.
    RunFor(100);
    EXPECT_EQ(events.contents, 1);
    EXPECT_EQ(events.status, 200);
    EXPECT_EQ(events.body, "<html>hi</html>");
    EXPECT_GE(events.sent, 1);
    QList<QByteArray> names, cookies;
    for (const auto& line : events.headers) {
        names << line.first;
        if (line.first == "Set-Cookie")
            cookies << line.second;
    }
    EXPECT_EQ(cookies, (QList<QByteArray>{"a=1", "b=2"}));
    EXPECT_LT(names.indexOf("Content-Type"), names.indexOf("X-Middle"));
}

TEST_F(ConnHttpClient, TheHeadIsAnnouncedOnceBeforeTheBodyAndCanRefuseIt)
{
    server.Set("/page", ScriptedResponse::Ok("<html>hi</html>").WithHeader("X-Kind", "page"));
    // 40 bytes, one every 50 ms, take 2 s, so the head is in long before the body ends.
    server.Set("/big.bin", ScriptedResponse::Trickle(QByteArray(40, 'b'), "application/octet-stream", 50, 1));
    QList<int> heads;
    QByteArray kind;
    bool bodyBeforeHead = false;
    bool refuse = false;
    QObject::connect(&client, &HttpClient::HeadersReceived, [&](int status) {
        heads << status;
        kind = client.ResponseHeader("X-Kind");
        // Once true it stays true, so a later head cannot hide an earlier slip.
        bodyBeforeHead = bodyBeforeHead || events.Done();
        EXPECT_EQ(client.ResponseStatus(), status);
        // The client is dropped from inside its own signal, so it must cope with losing the
        // request while it is still announcing the head.
        if (refuse)
            client.Disconnect();
    });
    Get("/page");
    RunFor(100);
    EXPECT_EQ(heads, QList<int>{200});
    EXPECT_EQ(kind, "page");
    EXPECT_FALSE(bodyBeforeHead);
    EXPECT_EQ(events.contents, 1);

    heads.clear();
    events.Reset();
    refuse = true;
    // Sent directly, because Get waits for an ending that a refused answer never reports.
    client.Send(QStringLiteral("GET"), server.BaseUrl() + "/big.bin", 10);
    ASSERT_TRUE(WaitFor([&] { return !heads.isEmpty(); }));
    RunFor(2500); // longer than the whole trickle
    EXPECT_EQ(heads, QList<int>{200});
    EXPECT_FALSE(events.Done());
    EXPECT_FALSE(client.IsBusy());
}

TEST_F(ConnHttpClient, ARefusedAnswerKeepsItsConnectionOnlyWhenItWasReadToItsEnd)
{
    server.Set("/small", ScriptedResponse::Ok("<html>whole</html>"));
    server.Set("/slow", ScriptedResponse::Trickle(QByteArray(40, 's'), "image/png", 50, 1));
    // Every answer is refused at its head.
    QObject::connect(&client, &HttpClient::HeadersReceived, [&](int) { client.Disconnect(); });
    // Connections are counted over the whole test. The slow answer still travels on the first one;
    // that it was dropped shows only in the next step, where the count goes to 2.
    const struct {
        const char* path;
        int connections; // the server's connections after the answer
    } steps[] = {
        {"/small", 1}, // head and body in one piece: refused, the connection stays clean
        {"/small", 1},
        {"/slow", 1}, // refused with its body still to come: dropped
        {"/small", 2},
    };
    for (const auto& step : steps) {
        events.Reset();
        // The log keeps growing across steps, so progress is measured against its size before the
        // send.
        const int before = server.Requests().size();
        client.Send(QStringLiteral("GET"), server.BaseUrl() + step.path, 10);
        // No event will come, so the wait looks at both sides. The request must have reached the
        // server, since an idle client alone does not show that, and the client must have let go
        // of it.
        ASSERT_TRUE(WaitFor([&] { return server.Requests().size() > before && !client.IsBusy(); })) << step.path;
        RunFor(100);
        EXPECT_FALSE(events.Done()) << step.path; // refused: nothing delivered
        EXPECT_EQ(server.ConnectionCount(), step.connections) << step.path;
    }
}

TEST_F(ConnHttpClient, ErrorStatusesAreContentAndRedirectsAreNotFollowed)
{
    // A followed redirect would show in either row: /elsewhere would appear in the server's log,
    // and other.invalid, under a top-level name reserved never to resolve, would end in an error
    // instead of a 302.
    const struct {
        const char* path;
        ScriptedResponse response;
        int status;
    } cases[] = {
        {"/missing", ScriptedResponse::Status(404, "nope"), 404},
        {"/broken", ScriptedResponse::Status(500, "bad"), 500},
        {"/odd", ScriptedResponse::Status(599, "odd"), 599},
        {"/moved", ScriptedResponse::Redirect(301, "/elsewhere"), 301},
        {"/found", ScriptedResponse::Redirect(302, "https://other.invalid/x"), 302},
    };
    // One client takes the cases in turn, so an error status must not spoil the request after it.
    for (const auto& c : cases) {
        server.Set(QString::fromLatin1(c.path), c.response);
        events.Reset();
        Get(QString::fromLatin1(c.path));
        EXPECT_EQ(events.errors, 0) << c.path;
        EXPECT_EQ(events.status, c.status) << c.path;
    }
    EXPECT_EQ(server.RequestCount("/elsewhere"), 0);
}

TEST_F(ConnHttpClient, ChunkedAndLengthLessBodiesArriveWhole)
{
    // Without the closing tag the end cannot be guessed from the markup; it has to come from the
    // last chunk or from the close of the connection.
    const QByteArray body = QByteArray("<html><body>") + QByteArray(5000, 'x') + "</body>"; // no closing html tag
    server.Set("/chunked", ScriptedResponse::Chunked(body, "text/html", 700));
    server.Set("/close", ScriptedResponse::LengthLess(body, "text/html"));
    for (const char* path : {"/chunked", "/close"}) {
        events.Reset();
        Get(QString::fromLatin1(path));
        EXPECT_EQ(events.errors, 0) << path;
        EXPECT_EQ(events.body, body) << path;
    }
    // Chunk extensions and trailer fields are not part of the body.
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n";
    // 1A is hexadecimal for 26, the number of letters that follow. The text after the semicolon
    // belongs to the size line, not to the data.
    server.Set("/extension", ScriptedResponse::Raw(head + "1A;name=value\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\n\r\n"));
    // Chunks of 3 and 2 bytes make abcde. The trailer stands between the zero chunk and the blank
    // line that ends the answer.
    server.Set("/trailer", ScriptedResponse::Raw(head + "3\r\nabc\r\n2\r\nde\r\n0\r\nTrailer: x\r\n\r\n"));
    const std::pair<const char*, QByteArray> cases[]
        = {{"/extension", "abcdefghijklmnopqrstuvwxyz"}, {"/trailer", "abcde"}};
    for (const auto& [path, expected] : cases) {
        events.Reset();
        Get(QString::fromLatin1(path));
        EXPECT_EQ(events.errors, 0) << path;
        EXPECT_EQ(events.body, expected) << path;
    }
}

TEST_F(ConnHttpClient, AsksForCompressionAndSendsTheUserAgentAndNoCookies)
{
    server.Set("/a", ScriptedResponse::Ok("x").WithHeader("Set-Cookie", "session=secret"));
    client.SetUserAgent(QStringLiteral("QuarrowTest/1.0"));
    // The first answer sets a cookie; the second request is the one that would give it back.
    Get("/a");
    events.Reset();
    Get("/a");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    // Spaces are removed before the split so that each coding compares as a bare word, as in
    // "gzip, deflate".
    const QList<QByteArray> codings = requests[1].Header("Accept-Encoding").replace(' ', "").split(',');
    EXPECT_TRUE(codings.contains("gzip")) << requests[1].Header("Accept-Encoding").constData();
    EXPECT_TRUE(codings.contains("deflate"));
    EXPECT_EQ(requests[1].Header("User-Agent"), "QuarrowTest/1.0");
    EXPECT_TRUE(requests[1].Header("Cookie").isEmpty());
}

TEST_F(ConnHttpClient, EventsNeverComeFromInsideSend)
{
    server.Set("/a", ScriptedResponse::Ok("x"));
    // A refused connection on the loopback address fails almost at once, which makes it the
    // likeliest failure to surface before Send returns.
    client.Send(QStringLiteral("GET"), QStringLiteral("https://127.0.0.1:%1/a").arg(TestHttpsServer::RefusedPort()),
                10);
    // Checked before the wait, so an event raised during Send itself would be caught here.
    EXPECT_FALSE(events.Done());
    ASSERT_TRUE(WaitFor([this] { return events.Done(); }));
    EXPECT_EQ(events.error, HttpClient::kErrorConnectionRefused);
}

TEST_F(ConnHttpClient, ANewSendDropsThePreviousRequest)
{
    // Six bytes at 200 ms each take about 1.2 s, so the answer is still under way when the second
    // request replaces it after 150 ms.
    server.Set("/slow", ScriptedResponse::Trickle("abcdef", "text/plain", 200, 1));
    server.Set("/fast", ScriptedResponse::Ok("fast", "text/plain"));
    client.Send(QStringLiteral("GET"), server.BaseUrl() + "/slow", 10);
    RunFor(150);
    client.Send(QStringLiteral("GET"), server.BaseUrl() + "/fast", 10);
    ASSERT_TRUE(WaitFor([this] { return events.Done(); }));
    // Runs past the point where the slow answer would have ended, so anything left of the first
    // request would raise the count.
    RunFor(1600);
    EXPECT_EQ(events.contents, 1);
    EXPECT_EQ(events.body, "fast");
}

TEST_F(ConnHttpClient, FailuresCarryTheirErrorNumbers)
{
    server.Set("/stall", ScriptedResponse::Stall());
    server.Set("/reset", ScriptedResponse::Reset());
    server.Set("/garbage", ScriptedResponse::Raw("this is not http\r\n\r\n"));

    // A limit of 1 s keeps the test short; the server gives no answer that could end the request
    // sooner.
    Get("/stall", 1);
    EXPECT_EQ(events.error, HttpClient::kErrorTimeOut);

    events.Reset();
    Get("/reset");
    EXPECT_EQ(events.error, HttpClient::kErrorConnectionClosed);

    events.Reset();
    Get("/garbage");
    EXPECT_EQ(events.errors, 1);
    // The exact number is left open. What matters is that nonsense is recognised as a failure
    // instead of being waited on until the limit.
    EXPECT_NE(events.error, HttpClient::kErrorTimeOut);

    events.Reset();
    // The address is not the fixture server's, so Get cannot build it.
    client.Send(QStringLiteral("GET"), QStringLiteral("https://127.0.0.1:%1/").arg(TestHttpsServer::RefusedPort()), 10);
    ASSERT_TRUE(WaitFor([this] { return events.Done(); }));
    EXPECT_EQ(events.error, HttpClient::kErrorConnectionRefused);
}

// Where HTTPS is asked of a server that speaks plain HTTP, the failure says
// that, not that the certificate or TLS failed.
TEST_F(ConnHttpClient, APlainHttpAnswerToTheHandshakeSaysTheSiteOffersNoHttps)
{
    testsupport::PlainHttpServer plain;
    client.Send(QStringLiteral("GET"), plain.BaseUrl() + "/", 10);
    ASSERT_TRUE(WaitFor([this] { return events.Done(); }));
    EXPECT_EQ(events.error, HttpClient::kErrorNotHttps);
    // One answer means one attempt: the client did not try again after the failed handshake.
    EXPECT_EQ(plain.Answered(), 1);
}

// A form sent is never sent again: not when the server drops the
// connection without an answer, and not because a kept connection
// turned out closed.
TEST_F(ConnHttpClient, APostIsNeverSentTwice)
{
    server.Set("/page", ScriptedResponse::Ok("page"));
    server.Set("/form", ScriptedResponse::Reset());
    Get("/page"); // leaves a kept connection
    events.Reset();
    // Content and type are set before Send, which takes only method, address and time-out.
    client.SetRequestContent("a=1&b=2", "application/x-www-form-urlencoded");
    client.Send(QStringLiteral("POST"), server.BaseUrl() + "/form", 10);
    ASSERT_TRUE(WaitFor([this] { return events.Done(); }));
    // Leaves time for a second copy of the form to reach the server before it is counted.
    RunFor(300);
    EXPECT_EQ(events.error, HttpClient::kErrorConnectionClosed);
    // Stops the test if the form never arrived. The log also holds /page, and the form is its last
    // entry.
    ASSERT_EQ(server.RequestCount("/form"), 1);
    const auto form = server.Requests().last();
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(form.body, "a=1&b=2");
    EXPECT_EQ(form.Header("Content-Type"), "application/x-www-form-urlencoded");
}

// A body that ends before its head says it does is a failure with the
// protocol number, never a truncated response; bytes past an announced
// length, or after an answer that has no body, are not part of it.
TEST_F(ConnHttpClient, ABodyCutShortIsAProtocolErrorAndBytesPastItsEndAreDropped)
{
    // The head stops short of its blank line so that each case can add its own framing headers and
    // then close it.
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\n";
    // Each case gives raw bytes and what must be reported; for failures status and body stay as
    // Reset left them, 0 and empty. A length of 2 before "hello" delivers "he". A chunk size of
    // 100 is hexadecimal for 256, of which 5 bytes arrive. The size of 24 f digits needs 96 bits,
    // more than a 64-bit count holds. With a size of 3, "hel" is taken and "lo" stands where the
    // line end must be.
    const struct {
        const char* path;
        ScriptedResponse response;
        int error; // 0: delivered
        int status;
        QByteArray body;
    } cases[] = {
        {"/exact", ScriptedResponse::Raw(head + "Content-Length: 5\r\n\r\nhello"), 0, 200, "hello"},
        {"/chunked", ScriptedResponse::Raw(head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"), 0, 200,
         "hello"},
        {"/closed-ends-it", ScriptedResponse::Raw(head + "\r\nhello"), 0, 200, "hello"},
        {"/longer-than-length", ScriptedResponse::Raw(head + "Content-Length: 2\r\n\r\nhello"), 0, 200, "he"},
        {"/lone-line-feeds", ScriptedResponse::Raw("HTTP/1.1 200 OK\nContent-Length: 5\n\nhello"), 0, 200, "hello"},
        {"/interim-answer-first",
         ScriptedResponse::Raw("HTTP/1.1 100 Continue\r\n\r\n" + head + "Content-Length: 5\r\n\r\nhello"), 0, 200,
         "hello"},
        {"/no-content-with-stray-bytes", ScriptedResponse::Raw("HTTP/1.1 204 No Content\r\n\r\nstray"), 0, 204, ""},
        {"/not-modified-with-stray-bytes",
         ScriptedResponse::Raw("HTTP/1.1 304 Not Modified\r\nContent-Length: 5\r\n\r\nstray"), 0, 304, ""},
        {"/short-then-closed", ScriptedResponse::Raw(head + "Content-Length: 1000\r\n\r\nhello"),
         HttpClient::kErrorProtocol, 0, ""},
        {"/negative-length", ScriptedResponse::Raw(head + "Content-Length: -5\r\n\r\nhello"),
         HttpClient::kErrorProtocol, 0, ""},
        {"/lengths-that-disagree", ScriptedResponse::Raw(head + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello"),
         HttpClient::kErrorProtocol, 0, ""},
        {"/head-cut-short", ScriptedResponse::Raw(head + "Content-Len"), HttpClient::kErrorProtocol, 0, ""},
        {"/closed-mid-chunk", ScriptedResponse::Raw(head + "Transfer-Encoding: chunked\r\n\r\n100\r\nhello"),
         HttpClient::kErrorProtocol, 0, ""},
        {"/bad-chunk-size", ScriptedResponse::Raw(head + "Transfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n"),
         HttpClient::kErrorProtocol, 0, ""},
        {"/negative-chunk-size",
         ScriptedResponse::Raw(head + "Transfer-Encoding: chunked\r\n\r\n-5\r\nhello\r\n0\r\n\r\n"),
         HttpClient::kErrorProtocol, 0, ""},
        {"/absurd-chunk-size",
         ScriptedResponse::Raw(head + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffffffffffff\r\nhello"),
         HttpClient::kErrorProtocol, 0, ""},
        {"/chunk-longer-than-its-size",
         ScriptedResponse::Raw(head + "Transfer-Encoding: chunked\r\n\r\n3\r\nhello\r\n0\r\n\r\n"),
         HttpClient::kErrorProtocol, 0, ""},
        {"/no-last-chunk", ScriptedResponse::Raw(head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"),
         HttpClient::kErrorProtocol, 0, ""},
        // A body that runs to the end of the connection ends only with TLS's
        // close notice: without it, or reset, it may have been cut short.
        {"/cut-off", ScriptedResponse::CutOff("hello", "image/gif", false), HttpClient::kErrorProtocol, 0, ""},
        {"/cut-off-reset", ScriptedResponse::CutOff("hello", "image/gif", true), HttpClient::kErrorProtocol, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.Set(QString::fromLatin1(c.path), c.response);
        events.Reset();
        // With a limit of 3 s, a client that waits for bytes that never come reports a time-out,
        // which does not match the protocol number expected here.
        Get(QString::fromLatin1(c.path), 3);
        EXPECT_EQ(events.error, c.error);
        // Exactly one ending: content when no error is expected, none otherwise.
        EXPECT_EQ(events.contents, c.error == 0 ? 1 : 0);
        EXPECT_EQ(events.status, c.status);
        EXPECT_EQ(events.body, c.body);
    }
}

// A body larger than one read arrives over many reads: whole and exact,
// and bytes past its length are not part of it.
TEST_F(ConnHttpClient, ALargeBodyReadOverManyReadsArrivesExactly)
{
    // 3,145,851 bytes. The odd 123 keeps the size from being a multiple of a round buffer size, so
    // the last read is a partial one.
    QByteArray body(3 * 1024 * 1024 + 123, Qt::Uninitialized);
    // The letters repeat every 26 bytes, and i / 1000 shifts them by one every 1000, so lost or
    // swapped pieces show. Byte 999 is 'z' (6993 % 26 = 25) and byte 1000 is 'h' (7001 % 26 = 7),
    // where the unshifted pattern would give 'g'.
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = char('a' + (i * 7 + i / 1000) % 26);
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\nContent-Length: "
                            + QByteArray::number(body.size()) + "\r\n\r\n";
    // The second round sends five bytes more than the length announces and must deliver the same
    // body.
    for (const QByteArray& extra : {QByteArray(), QByteArray("EXTRA")}) {
        server.Set("/large", ScriptedResponse::Raw(head + body + extra));
        events.Reset();
        Get("/large");
        EXPECT_EQ(events.error, 0) << extra.constData();
        EXPECT_EQ(events.contents, 1);
        // Compared inside EXPECT_TRUE so that a mismatch prints the size and not megabytes of
        // letters.
        EXPECT_TRUE(events.body == body) << events.body.size();
    }
}

// Requests to one server share a connection while the server keeps it;
// when the server closes a kept connection, the next request opens another
// and is answered all the same.
TEST_F(ConnHttpClient, OneConnectionCarriesSuccessiveRequests)
{
    server.Set("/a", ScriptedResponse::Ok("first"));
    server.Set("/b", ScriptedResponse::Chunked("second", "text/html", 3));
    server.Set("/closing", ScriptedResponse::Ok("third").WithHeader("Connection", "close"));
    // The answer that closes still arrives on the first connection, so the count rises to 2 only
    // with the request after it.
    const struct {
        const char* path;
        QByteArray body;
        int connections; // after the answer
    } steps[] = {{"/a", "first", 1}, {"/b", "second", 1}, {"/closing", "third", 1}, {"/a", "first", 2}};
    for (const auto& step : steps) {
        events.Reset();
        Get(QString::fromLatin1(step.path));
        EXPECT_EQ(events.body, step.body) << step.path;
        EXPECT_EQ(server.ConnectionCount(), step.connections) << step.path;
    }
    // A kept connection the server dropped meanwhile.
    server.Set("/drop", ScriptedResponse::Reset());
    events.Reset();
    // This request fails along with its connection, so /b below is answered only if the client
    // opens another by itself.
    Get("/drop");
    EXPECT_EQ(events.error, HttpClient::kErrorConnectionClosed);
    events.Reset();
    Get("/b");
    EXPECT_EQ(events.body, "second");
}

// As the crawler's workers take it: each content comes after its request's
// send report, and a request started from the content handler goes out on
// the kept connection like any other.
TEST_F(ConnHttpClient, ContentKeepsItsOrderAndLetsTheHandlerSendAgain)
{
    server.Set("/a", ScriptedResponse::Ok("first"));
    server.Set("/b", ScriptedResponse::Chunked("second", "text/html", 3));
    server.Set("/c", ScriptedResponse::Ok("third").WithHeader("Connection", "close"));
    QStringList order;
    const QStringList paths = {"/a", "/b", "/c", "/a"};
    // Starts at 1 because the first path is sent from outside the handler.
    qsizetype next = 1;
    QObject::connect(&client, &HttpClient::SendingProgressed, [&order](qint64, qint64) { order << "sent"; });
    // Connected after the recorder's own handler, and Qt calls handlers in the order they were
    // connected, so the recorder has taken the answer before the next Send starts.
    QObject::connect(&client, &HttpClient::ContentReceived, [&](const QString&, int, const QByteArray& body) {
        order << QString::fromLatin1(body);
        if (next < paths.size())
            client.Send(QStringLiteral("GET"), server.BaseUrl() + paths[next++], 10);
    });
    client.Send(QStringLiteral("GET"), server.BaseUrl() + paths[0], 10);
    // Four requests with one send report and one body each make eight entries.
    ASSERT_TRUE(WaitFor([&] { return order.size() == 8; }, 15000)) << order.join(',').toStdString();
    // A surplus report would arrive now and make the list differ.
    RunFor(100);
    EXPECT_EQ(order, QStringList({"sent", "first", "sent", "second", "sent", "third", "sent", "first"}));
    EXPECT_EQ(events.errors, 0);
    EXPECT_EQ(server.ConnectionCount(), 2); // a new one only after the server closed its own
}

TEST_F(ConnHttpClient, BasicCredentialsAreGivenWhenTheServerAsksAndOnlyOnce)
{
    server.Set("/private", ScriptedResponse::Ok("secret").WithCredentials("ann", "pw"));
    QStringList realms;
    QString password = QStringLiteral("pw");
    // Name and password are handed back through the reference parameters. The password is read
    // from the captured variable at each call, so the test can change it later without a new
    // handler.
    client.AuthenticationRequested = [&](const QString& realm, QString& name, QString& pass) {
        realms << realm;
        name = QStringLiteral("ann");
        pass = password;
        return true;
    };
    Get("/private");
    EXPECT_EQ(events.status, 200);
    EXPECT_EQ(events.body, "secret");
    // A single entry shows that the handler was asked once for the whole exchange.
    EXPECT_EQ(realms, QStringList{QStringLiteral("Test")});
    EXPECT_EQ(server.Requests().last().Header("Authorization"), "Basic " + QByteArray("ann:pw").toBase64());

    // Credentials the server refuses are not sent twice: its refusal is the answer.
    password = QStringLiteral("wrong");
    events.Reset();
    // Drops the requests of the first half so that the count below covers this attempt alone.
    server.ClearRequests();
    Get("/private");
    EXPECT_EQ(events.status, 401);
    // One request that the server turns away and one with the wrong password; a third would mean
    // that refused credentials went out again. The 401 then arrives as ordinary content.
    EXPECT_EQ(server.Requests().size(), 2);
}

// Plain HTTP through an HTTP proxy: the proxy is asked for the whole
// address, with the proxy's credentials.
TEST_F(ConnHttpClient, PlainHttpGoesToTheProxyWithTheWholeAddress)
{
    // A bare socket server stands in for the proxy so that the request can be checked byte for
    // byte.
    QTcpServer proxy;
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost, 0));
    QByteArray head;
    QObject::connect(&proxy, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = proxy.nextPendingConnection();
        // The head may come in several pieces, so they are gathered and the answer waits for the
        // blank line. Its length of 9 is that of "via proxy".
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&head, socket] {
            head += socket->readAll();
            if (head.contains("\r\n\r\n"))
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nvia proxy");
        });
    });
    client.SetProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort(),
                                  QStringLiteral("pu"), QStringLiteral("pp")));
    // The host name cannot resolve, so an answer can only have come through the proxy. The
    // fragment after # must be missing from the request line.
    client.Send(QStringLiteral("GET"), QStringLiteral("http://site.invalid:8080/a/b?c=d#top"), 10);
    ASSERT_TRUE(WaitFor([this] { return events.Done(); }));
    EXPECT_EQ(events.body, "via proxy");
    EXPECT_TRUE(head.startsWith("GET http://site.invalid:8080/a/b?c=d HTTP/1.1\r\n")) << head.constData();
    EXPECT_TRUE(head.contains("\r\nHost: site.invalid:8080\r\n"));
    EXPECT_TRUE(head.contains("\r\nProxy-Authorization: Basic " + QByteArray("pu:pp").toBase64() + "\r\n"));
}

TEST_F(ConnHttpClient, ATrickleLongerThanTheTimeOutButNotStalledCompletes)
{
    // 2,400 bytes, 40 every 30 ms: 1.8 s in all, longer than the 1 s limit,
    // at ten times the speed below which a transfer counts as stalled.
    QByteArray body(2400, Qt::Uninitialized);
    // Successive letters let a missing or repeated piece show in the comparison.
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = char('a' + i % 26);
    server.Set("/trickle", ScriptedResponse::Trickle(body, "text/plain", 30, 40));
    Get("/trickle", 1);
    EXPECT_EQ(events.errors, 0);
    EXPECT_EQ(events.body, body);
}

// A transfer that stalls, in its answer, its body or the trailers after a
// chunked body, fails as timed out within about the time-out however its
// bytes still drip in.
TEST_F(ConnHttpClient, AStalledTransferTimesOut)
{
    server.Set("/stall", ScriptedResponse::Stall());
    // One byte a second would take 100 s, so bytes do keep coming, only far too slowly.
    server.Set("/drip", ScriptedResponse::Trickle(QByteArray(100, 'd'), "image/png", 1000, 1));
    // The zero chunk has ended the body, but the answer is over only after the blank line behind
    // the trailers. 500 lines of 19 bytes make 9,500 bytes, which at this rate last nearly eight
    // minutes.
    server.Set("/endless-trailer",
               ScriptedResponse::RawThenTrickle(
                   "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nTransfer-Encoding: chunked\r\n\r\n"
                   "5\r\nhello\r\n0\r\n",
                   QByteArray("X-Pad: 0123456789\r\n").repeated(500), 200, 4)); // 20 bytes a second
    for (const char* path : {"/stall", "/drip", "/endless-trailer"}) {
        SCOPED_TRACE(path);
        events.Reset();
        QElapsedTimer clock;
        clock.start();
        Get(QString::fromLatin1(path), 1);
        EXPECT_EQ(events.error, HttpClient::kErrorTimeOut);
        // Well below the 15 s that Get would wait, so a limit that the dripping bytes keep pushing
        // back fails here.
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

TEST_F(ConnHttpClient, AnUntrustedCertificateIsRefused)
{
    server.Set("/a", ScriptedResponse::Ok("x"));
    // The authorities come from this variable and are held for the whole process, so a change
    // counts only after Reload.
    qunsetenv("QUARROW_CA_CERTS");
    platform::TrustedAuthorities::Reload();
    // A second client, created after the reload, starts with no connection made under the old
    // authorities.
    HttpClient other;
    Events otherEvents(other);
    other.Send(QStringLiteral("GET"), server.BaseUrl() + "/a", 10);
    ASSERT_TRUE(WaitFor([&] { return otherEvents.Done(); }));
    // Put back before the checks, because later tests in the same process need the test server's
    // authority again.
    qputenv("QUARROW_CA_CERTS", QFile::encodeName(TestHttpsServer::CaFile()));
    platform::TrustedAuthorities::Reload();
    EXPECT_EQ(otherEvents.error, HttpClient::kErrorSecureConnection);
    // The handshake failed before any request was written, so the server never saw the path.
    EXPECT_EQ(server.RequestCount("/a"), 0);
}

TEST_F(ConnHttpClient, LargeBodiesGoToATemporaryFile)
{
    QTemporaryDir spool;
    const QByteArray body(300000, 'z');
    server.Set("/big.bin", ScriptedResponse::Ok(body, "application/octet-stream"));
    // The body is three times this limit, so it must leave memory on the way.
    client.SetSpool(100000, spool.path());
    Get("/big.bin");
    // The body comes either in memory or as a file, never both: a spooled answer has an empty body
    // and a path.
    EXPECT_TRUE(events.body.isEmpty());
    ASSERT_FALSE(events.spooled.isEmpty());
    EXPECT_TRUE(events.spooled.startsWith(spool.path()));
    QFile file(events.spooled);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
}

TEST_F(ConnHttpClient, SynchronousSendWaitsForTheAnswer)
{
    server.Set("/sync", ScriptedResponse::Ok("done", "text/plain"));
    // The outcome is returned, not signalled, so neither the recorder nor a wait is needed.
    const auto result = client.SendSync(QStringLiteral("GET"), server.BaseUrl() + "/sync", 10);
    EXPECT_EQ(result.errorNumber, 0);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "done");
}

TEST(ConnErrorNumbers, LibraryErrorsMapOntoTheClientsNumbers)
{
    // The expected numbers are written out, not taken from the client's constants, so renumbering
    // one of those breaks the test.
    const struct {
        CURLcode code;
        // Decides between two numbers for the same library code: CURLE_RECV_ERROR gives 102 before
        // any of the answer has come and 71 once it has begun.
        bool answerBegun;
        int number;
    } cases[] = {
        {CURLE_OK, false, 0},
        {CURLE_GOT_NOTHING, false, 102},
        {CURLE_RECV_ERROR, false, 102},
        {CURLE_RECV_ERROR, true, 71},
        {CURLE_PARTIAL_FILE, true, 71},
        {CURLE_COULDNT_RESOLVE_HOST, false, 103},
        {CURLE_COULDNT_CONNECT, false, 104},
        {CURLE_OPERATION_TIMEDOUT, true, 22},
        {CURLE_SSL_CONNECT_ERROR, false, 60},
        {CURLE_PEER_FAILED_VERIFICATION, false, 60},
        {CURLE_WEIRD_SERVER_REPLY, true, 71},
        {CURLE_BAD_CONTENT_ENCODING, true, 71},
        {CURLE_WRITE_ERROR, true, 1023},
        {CURLE_COULDNT_RESOLVE_PROXY, false, 1005},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpClient::ErrorNumberFor(c.code, c.answerBegun), c.number) << c.code << " " << c.answerBegun;
}

} // namespace
