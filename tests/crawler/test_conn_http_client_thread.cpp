// The HTTP client does its connection work on the network thread and
// delivers on its own: what a receiver does from a handler (drop the
// request, send another, delete the client, answer for credentials) takes
// effect at once, and nothing of a request it dropped arrives afterwards.

#include "conn_wait_fixture.h"
#include "platform/HttpClient.h"
#include "platform/NetworkThread.h"
#include "testkit/TestHttpsServer.h"

#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <ostream>

using conntest::RunFor;
using conntest::WaitFor;
using platform::HttpClient;
using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

namespace {

// Counts every event of a client, and remembers the last content.
struct Tally {
    explicit Tally(HttpClient& client)
    {
        QObject::connect(&client, &HttpClient::SendingProgressed, [this](qint64, qint64) { ++events; });
        QObject::connect(&client, &HttpClient::HeadersReceived, [this](int) { ++events; });
        QObject::connect(&client, &HttpClient::ReceivingProgressed, [this](qint64, qint64) { ++events; });
        QObject::connect(&client, &HttpClient::ContentReceived, [this](const QString&, int s, const QByteArray& b) {
            ++events;
            ++contents;
            status = s;
            body = b;
        });
        QObject::connect(&client, &HttpClient::Error, [this](int number) {
            ++events;
            error = number;
        });
    }
    bool Done() const { return contents > 0 || error != 0; }
    int events = 0, contents = 0, status = 0, error = 0;
    QByteArray body;
};

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// ---- Refused at its head ---------------------------------------------------

struct RefusalCase {
    const char* name;
    ScriptedResponse response;
    int connectionsAfter; // the server's connections once the next request is answered
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConnClientRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Dropped from inside its HeadersReceived handler, a request delivers
// nothing more, however much of its body is still on its way; the next
// request on the same client is answered, on the kept connection when the
// refused answer had been read to its end and on a new one otherwise.
TEST_P(ConnClientRefusal, NothingMoreArrivesAndTheNextRequestIsAnswered)
{
    const RefusalCase& c = GetParam();
    TestHttpsServer server;
    server.Set("/refused", c.response);
    server.Set("/next", ScriptedResponse::Ok("next"));
    HttpClient client;
    Tally tally(client);
    bool refuse = true;
    int eventsAtRefusal = -1;
    QObject::connect(&client, &HttpClient::HeadersReceived, [&](int) {
        if (!refuse)
            return;
        client.Disconnect();
        eventsAtRefusal = tally.events;
    });
    client.Send(QStringLiteral("GET"), server.BaseUrl() + "/refused", 10);
    ASSERT_TRUE(WaitFor([&] { return eventsAtRefusal >= 0; }));
    RunFor(800); // longer than any body below takes
    EXPECT_EQ(tally.events, eventsAtRefusal);
    EXPECT_FALSE(client.IsBusy());

    refuse = false;
    client.Send(QStringLiteral("GET"), server.BaseUrl() + "/next", 10);
    ASSERT_TRUE(WaitFor([&] { return tally.Done(); }));
    EXPECT_EQ(tally.error, 0);
    EXPECT_EQ(tally.body, "next");
    EXPECT_EQ(server.ConnectionCount(), c.connectionsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ConnClientRefusal,
    ::testing::Values(
        RefusalCase{"WholeBodyIn", ScriptedResponse::Ok("<html>whole</html>"), 1},
        RefusalCase{"ChunkedBodyIn", ScriptedResponse::Chunked("<html>chunked</html>", "text/html", 4), 1},
        RefusalCase{"TricklingBody", ScriptedResponse::Trickle(QByteArray(20, 't'), "image/png", 25, 1), 2}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ---- Deleted in flight -----------------------------------------------------

enum class DeleteAt { Send, Head, Progress };

struct DeletionCase {
    const char* name;
    DeleteAt at;
    ScriptedResponse response;
};

void PrintTo(const DeletionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConnClientDeletion : public ::testing::TestWithParam<DeletionCase> {};

// A client deleted with its request in flight (from a handler or outside
// one) takes its engine and connection with it: nothing touches it
// afterwards (AddressSanitizer watches), its spool file goes, and the
// server's next client is answered as usual.
TEST_P(ConnClientDeletion, TheRequestGoesWithTheClient)
{
    const DeletionCase& c = GetParam();
    TestHttpsServer server;
    server.Set("/inflight", c.response);
    server.Set("/next", ScriptedResponse::Ok("next"));
    QTemporaryDir spool;
    QPointer<HttpClient> client = new HttpClient;
    client->SetSpool(1000, spool.path());
    const auto deleteAt = [&](DeleteAt at) {
        if (c.at == at)
            delete client.data();
    };
    QObject::connect(client, &HttpClient::HeadersReceived, [&](int) { deleteAt(DeleteAt::Head); });
    QObject::connect(client, &HttpClient::ReceivingProgressed, [&](qint64, qint64) { deleteAt(DeleteAt::Progress); });
    client->Send(QStringLiteral("GET"), server.BaseUrl() + "/inflight", 10);
    deleteAt(DeleteAt::Send);
    ASSERT_TRUE(WaitFor([&] { return client.isNull(); }));
    RunFor(600);
    EXPECT_TRUE(WaitFor([&] { return FilesIn(spool.path()).isEmpty(); }, 3000))
        << FilesIn(spool.path()).join(',').toStdString();

    HttpClient next;
    Tally tally(next);
    next.Send(QStringLiteral("GET"), server.BaseUrl() + "/next", 10);
    ASSERT_TRUE(WaitFor([&] { return tally.Done(); }));
    EXPECT_EQ(tally.body, "next");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ConnClientDeletion,
    ::testing::Values(DeletionCase{"RightAfterSend", DeleteAt::Send, ScriptedResponse::Ok(QByteArray(5000, 'a'))},
                      DeletionCase{"AtItsHead", DeleteAt::Head,
                                   ScriptedResponse::Ok(QByteArray(300000, 'b'), "image/png")},
                      DeletionCase{"MidBody", DeleteAt::Progress,
                                   ScriptedResponse::Trickle(QByteArray(4000, 'c'), "image/png", 50, 200)}),
    [](const ::testing::TestParamInfo<DeletionCase>& info) { return std::string(info.param.name); });

// ---- A report already on its way ------------------------------------------

// A plain HTTP server on a thread of its own, so that it answers while the
// test's thread sleeps: answers every request with a body of size bytes.
class SleeplessServer : public QThread {
public:
    explicit SleeplessServer(int size) : m_body(size, 'p') {}
    ~SleeplessServer() override
    {
        m_stop = true;
        wait();
    }
    quint16 Port()
    {
        while (m_port == 0)
            QThread::msleep(1);
        return m_port;
    }
    int Answered() const { return m_answered; }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        while (!m_stop) {
            if (!server.waitForNewConnection(20))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            serve(*socket);
        }
    }

private:
    void serve(QTcpSocket& socket)
    {
        QByteArray head;
        while (!m_stop && socket.state() == QAbstractSocket::ConnectedState) {
            if (!socket.waitForReadyRead(20))
                continue;
            head += socket.readAll();
            qsizetype end = head.indexOf("\r\n\r\n");
            for (; end >= 0; end = head.indexOf("\r\n\r\n")) {
                head.remove(0, end + 4);
                socket.write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n"
                             + m_body);
                socket.waitForBytesWritten(1000);
                ++m_answered;
            }
        }
    }

    QByteArray m_body;
    std::atomic<quint16> m_port{0};
    std::atomic<int> m_answered{0};
    std::atomic<bool> m_stop{false};
};

struct PendingCase {
    const char* name;
    int size;       // the body; above the spool limit it goes to a file
    bool sendAgain; // dropped by a new request rather than by Disconnect
};

void PrintTo(const PendingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConnClientPendingReport : public ::testing::TestWithParam<PendingCase> {};

// The answer has been read and reported while the client's thread was busy;
// the request is dropped before that thread delivers it: the report is
// dropped on arrival (its spool file removed), a new request's is delivered.
TEST_P(ConnClientPendingReport, IsDroppedWithItsRequest)
{
    const PendingCase& c = GetParam();
    SleeplessServer server(c.size);
    server.start();
    const QString address = QStringLiteral("http://127.0.0.1:%1/page").arg(server.Port());
    QTemporaryDir spool;
    HttpClient client;
    client.SetSpool(1000, spool.path());
    Tally tally(client);
    QStringList delivered; // spool files at their delivery
    QObject::connect(&client, &HttpClient::ContentReceived, [&] { delivered << client.SpooledBodyFile(); });

    client.Send(QStringLiteral("GET"), address, 10);
    while (server.Answered() < 1)
        QThread::msleep(1); // busy: nothing is delivered meanwhile
    QThread::msleep(300);   // the network thread reads and reports the answer
    EXPECT_EQ(tally.events, 0);
    if (c.sendAgain)
        client.Send(QStringLiteral("GET"), address, 10);
    else
        client.Disconnect();
    RunFor(300);
    if (c.sendAgain) {
        ASSERT_TRUE(WaitFor([&] { return tally.Done(); }));
    }
    EXPECT_EQ(tally.contents, c.sendAgain ? 1 : 0);
    EXPECT_EQ(tally.error, 0);
    EXPECT_EQ(FilesIn(spool.path()).size(), c.sendAgain && c.size > 1000 ? 1 : 0);
    if (c.sendAgain) {
        ASSERT_EQ(delivered.size(), 1);
        EXPECT_EQ(delivered[0].isEmpty(), c.size <= 1000);
        EXPECT_EQ(tally.body.size(), c.size > 1000 ? 0 : c.size);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, ConnClientPendingReport,
    ::testing::Values(PendingCase{"InMemoryDisconnected", 500, false}, PendingCase{"InMemorySentAgain", 500, true},
                      PendingCase{"SpooledDisconnected", 5000, false}, PendingCase{"SpooledSentAgain", 5000, true}),
    [](const ::testing::TestParamInfo<PendingCase>& info) { return std::string(info.param.name); });

// ---- Credentials -----------------------------------------------------------

enum class Answer { Right, Refused, RightAfterANestedLoop, DropTheRequest };

struct CredentialsCase {
    const char* name;
    Answer answer;
    int contents; // 0: the request was dropped
    int status;
};

void PrintTo(const CredentialsCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConnClientCredentials : public ::testing::TestWithParam<CredentialsCase> {};

// The receiver is asked on its own thread, may take its time (a window
// asking the user runs an event loop), and may drop the request instead.
TEST_P(ConnClientCredentials, AreAskedOnTheClientsThread)
{
    const CredentialsCase& c = GetParam();
    TestHttpsServer server;
    server.Set("/private", ScriptedResponse::Ok("secret").WithCredentials("ann", "pw"));
    server.Set("/next", ScriptedResponse::Ok("next"));
    HttpClient client;
    Tally tally(client);
    QThread* askedOn = nullptr;
    client.AuthenticationRequested = [&](const QString&, QString& name, QString& password) {
        askedOn = QThread::currentThread();
        if (c.answer == Answer::RightAfterANestedLoop) {
            QEventLoop loop;
            QTimer::singleShot(200, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (c.answer == Answer::DropTheRequest)
            client.Disconnect();
        name = QStringLiteral("ann");
        password = QStringLiteral("pw");
        return c.answer != Answer::Refused;
    };
    client.Send(QStringLiteral("GET"), server.BaseUrl() + "/private", 10);
    ASSERT_TRUE(WaitFor([&] { return askedOn != nullptr; }));
    if (c.contents > 0) {
        ASSERT_TRUE(WaitFor([&] { return tally.Done(); }));
    }
    RunFor(300);
    EXPECT_EQ(askedOn, QThread::currentThread());
    EXPECT_EQ(tally.contents, c.contents);
    EXPECT_EQ(tally.error, 0);
    if (c.contents > 0) {
        EXPECT_EQ(tally.status, c.status);
    }

    client.Send(QStringLiteral("GET"), server.BaseUrl() + "/next", 10);
    ASSERT_TRUE(WaitFor([&] { return tally.body == "next"; }));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConnClientCredentials,
    ::testing::Values(CredentialsCase{"Right", Answer::Right, 1, 200},
                      CredentialsCase{"Refused", Answer::Refused, 1, 401},
                      CredentialsCase{"RightAfterANestedLoop", Answer::RightAfterANestedLoop, 1, 200},
                      CredentialsCase{"DropTheRequest", Answer::DropTheRequest, 0, 0}),
    [](const ::testing::TestParamInfo<CredentialsCase>& info) { return std::string(info.param.name); });

// While the receiver is asked, the answer that asked waits (held back past
// its first part): refused, that answer arrives whole, byte for byte; given,
// the request goes again with the credentials.
TEST(ConnClientCredentialsWait, ALargeRequestForCredentialsWaitsForTheAnswer)
{
    QByteArray refusal(1 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < refusal.size(); ++i)
        refusal[i] = char('a' + (i * 7 + i / 4096) % 26);
    const QByteArray expected = "Basic " + QByteArray("ann:pw").toBase64();
    TestHttpsServer server;
    server.SetHandler([&](const testsupport::RecordedRequest& request) {
        if (request.Header("Authorization") == expected)
            return ScriptedResponse::Ok("secret");
        return ScriptedResponse::Status(401, refusal).WithHeader("WWW-Authenticate", "Basic realm=\"Big\"");
    });
    for (const bool give : {false, true}) {
        SCOPED_TRACE(give);
        HttpClient client;
        Tally tally(client);
        client.AuthenticationRequested = [&](const QString&, QString& name, QString& password) {
            QEventLoop loop; // the person takes a moment; the answer keeps arriving meanwhile
            QTimer::singleShot(300, &loop, &QEventLoop::quit);
            loop.exec();
            name = QStringLiteral("ann");
            password = QStringLiteral("pw");
            return give;
        };
        client.Send(QStringLiteral("GET"), server.BaseUrl() + "/private", 10);
        ASSERT_TRUE(WaitFor([&] { return tally.Done(); }, 15000));
        EXPECT_EQ(tally.error, 0);
        EXPECT_EQ(tally.status, give ? 200 : 401);
        EXPECT_TRUE(tally.body == (give ? QByteArray("secret") : refusal)) << tally.body.size();
    }
}

// ---- The network thread ----------------------------------------------------

// The thread stops with the application object (as between test programs'
// application objects): a client with a request in flight then loses its
// engine without harm, and the next client starts the thread again.
TEST(ConnNetworkThread, StartsAgainAfterItStopped)
{
    TestHttpsServer server;
    server.Set("/slow", ScriptedResponse::Trickle("abcdef", "text/plain", 100, 1));
    server.Set("/a", ScriptedResponse::Ok("a"));
    auto stranded = std::make_unique<HttpClient>();
    Tally strandedTally(*stranded);
    stranded->Send(QStringLiteral("GET"), server.BaseUrl() + "/slow", 10);
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount("/slow") == 1; }));
    platform::NetworkThread::Stop();
    RunFor(200);
    EXPECT_EQ(strandedTally.contents, 0);
    stranded->Disconnect();
    stranded.reset();

    HttpClient client;
    Tally tally(client);
    client.Send(QStringLiteral("GET"), server.BaseUrl() + "/a", 10);
    ASSERT_TRUE(WaitFor([&] { return tally.Done(); }));
    EXPECT_EQ(tally.body, "a");
}

} // namespace
