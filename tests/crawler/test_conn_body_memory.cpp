/*
 * Fetches one body per case from an in-process HTTPS server and checks both the bytes that arrive
 * and the peak memory the client reports. The cases cross three framings with a size on either
 * side of the spool limit. Below the limit the body comes with the signal; above it the signal
 * carries an empty array and the body is read from a file in the spool folder.
 */
#include "conn_wait_fixture.h"
#include "platform/HttpClient.h"
#include "testkit/TestHttpsServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using conntest::WaitFor;
using platform::HttpClient;
using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

namespace {

// A body whose bytes differ along its length, so a lost or reordered piece shows.
QByteArray Pattern(int size)
{
    // Steps of 7 visit all 26 letters before repeating, and i / 4096 shifts the sequence by one
    // more letter per 4096 bytes. Position 0 gives 'a' and position 4096 gives 'v' (28673 % 26 =
    // 21), so neighbouring chunks of the chunked case differ.
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        body[i] = char('a' + (i * 7 + i / 4096) % 26);
    return body;
}

// The field spooled must agree with size and the limit of 100000 in the test: 90000 stays in
// memory, 300000 goes to a file.
struct BodyCase {
    const char* name;
    ScriptedResponse::Kind kind;
    int size;
    bool spooled;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const BodyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConnBodyMemory : public ::testing::TestWithParam<BodyCase> {};

// Whatever way the server frames the body and whether it fits the limit, the
// body arrives whole, and the memory it takes on the way never exceeds the
// limit (a buffer grown by doubling would reach past it before spooling).
TEST_P(ConnBodyMemory, BodyArrivesWholeWithinTheMemoryLimit)
{
    const BodyCase& c = GetParam();
    constexpr qint64 limit = 100000;
    const QByteArray body = Pattern(c.size);
    TestHttpsServer server;
    ScriptedResponse response = ScriptedResponse::Ok(body, "application/octet-stream");
    if (c.kind == ScriptedResponse::Kind::Chunked)
        response = ScriptedResponse::Chunked(body, "application/octet-stream", 4096);
    else if (c.kind == ScriptedResponse::Kind::LengthLess)
        response = ScriptedResponse::LengthLess(body, "application/octet-stream");
    server.Set("/body", response);

    QTemporaryDir spool;
    HttpClient client;
    client.SetSpool(limit, spool.path());
    QByteArray content;
    QString spooledFile;
    int contents = 0, error = 0;
    QObject::connect(&client, &HttpClient::ContentReceived, [&](const QString&, int, const QByteArray& received) {
        ++contents;
        content = received;
        spooledFile = client.SpooledBodyFile();
    });
    QObject::connect(&client, &HttpClient::Error, [&](int number) { error = number; });
    client.Send(QStringLiteral("GET"), server.BaseUrl() + "/body", 10);
    // An error also ends the wait, so a failed request is reported by the next assertion at once
    // and not after 15 seconds.
    ASSERT_TRUE(WaitFor([&] { return contents > 0 || error != 0; }, 15000));
    ASSERT_EQ(error, 0);

    if (c.spooled) {
        EXPECT_TRUE(content.isEmpty());
        ASSERT_TRUE(spooledFile.startsWith(spool.path())) << spooledFile.toStdString();
        QFile file(spooledFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), body);
    } else {
        EXPECT_TRUE(spooledFile.isEmpty());
        EXPECT_EQ(content, body);
    }
    EXPECT_LE(client.BodyMemoryPeak(), limit);
    // The lower bound shows that the peak was really measured: a counter stuck at 0 would pass the
    // upper bound. A spooled body need not be in memory as a whole, so it has no such bound.
    if (!c.spooled) {
        EXPECT_GE(client.BodyMemoryPeak(), c.size);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Framings, ConnBodyMemory,
    ::testing::Values(BodyCase{"LengthBelowLimit", ScriptedResponse::Kind::Normal, 90000, false},
                      BodyCase{"LengthAboveLimit", ScriptedResponse::Kind::Normal, 300000, true},
                      BodyCase{"ChunkedBelowLimit", ScriptedResponse::Kind::Chunked, 90000, false},
                      BodyCase{"ChunkedAboveLimit", ScriptedResponse::Kind::Chunked, 300000, true},
                      BodyCase{"ClosedBelowLimit", ScriptedResponse::Kind::LengthLess, 90000, false},
                      BodyCase{"ClosedAboveLimit", ScriptedResponse::Kind::LengthLess, 300000, true}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

} // namespace
