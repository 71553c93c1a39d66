// Compressed answers: the client asks for every coding its library has and
// hands the body over decoded, byte for byte, in memory or in the spool
// file; a small body that unpacks to a huge one stays out of memory.

#include "conn_wait_fixture.h"
#include "platform/HttpClient.h"
#include "testkit/TestHttpsServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

#include <brotli/encode.h>
#include <curl/curl.h>
#include <zlib.h>

using conntest::WaitFor;
using platform::HttpClient;
using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

namespace {

enum class Coding { Gzip, Deflate, Brotli };

// Compresses in a single call. windowBits also picks the wrapper: plain MAX_WBITS gives the zlib
// format, and 16 more gives gzip.
QByteArray Zlib(const QByteArray& data, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    // deflateBound depends on the settings made by deflateInit2, so it comes after it. A buffer of
    // that size lets one deflate call with Z_FINISH complete the stream.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // total_out is the true length and belongs to the stream, so it is read before deflateEnd.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray Encode(const QByteArray& data, Coding coding)
{
    switch (coding) {
    case Coding::Gzip:
        return Zlib(data, 16 + MAX_WBITS);
    case Coding::Deflate:
        return Zlib(data, MAX_WBITS); // "deflate" is the zlib format
    case Coding::Brotli: {
        // Goes in as the room in the buffer and comes back as the length written.
        size_t size = BrotliEncoderMaxCompressedSize(size_t(data.size()));
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, size_t(data.size()),
                              reinterpret_cast<const uint8_t*>(data.constData()), &size,
                              reinterpret_cast<uint8_t*>(out.data()));
        out.resize(qsizetype(size));
        return out;
    }
    }
    return {};
}

// Brotli is optional in libcurl, so the loaded library is asked at run time; the other two codings
// are taken as present.
bool LibraryDecodes(Coding coding)
{
    return coding != Coding::Brotli || (curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_BROTLI) != 0;
}

// Text whose bytes differ along its length, so a lost or reordered piece shows.
QByteArray Text(int size)
{
    QByteArray text(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        text[i] = char('a' + (i * 7 + i / 1000) % 26);
    return text;
}

// The marker keeps a file that cannot be opened from passing as an empty body.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct Received {
    int contents = 0, error = 0;
    QByteArray body;
    QString spooled;
};

// Sends one GET and waits for its ending. The handlers write into a local, so both are
// disconnected before the return; otherwise the next request on this client would write into a
// dead object.
Received Fetch(HttpClient& client, const QString& url)
{
    Received r;
    const auto content
        = QObject::connect(&client, &HttpClient::ContentReceived, [&](const QString&, int, const QByteArray& body) {
              ++r.contents;
              r.body = body;
              r.spooled = client.SpooledBodyFile();
          });
    const auto error = QObject::connect(&client, &HttpClient::Error, [&](int number) { r.error = number; });
    client.Send(QStringLiteral("GET"), url, 10);
    // EXPECT and not ASSERT: a fatal assertion cannot be used in a function that returns a value,
    // and the disconnects below must still run.
    EXPECT_TRUE(WaitFor([&] { return r.contents > 0 || r.error != 0; }, 30000));
    QObject::disconnect(content);
    QObject::disconnect(error);
    return r;
}

struct CodingCase {
    const char* name;
    Coding coding;
    const char* header;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
void PrintTo(const CodingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConnClientCoding : public ::testing::TestWithParam<CodingCase> {};

TEST_P(ConnClientCoding, TheBodyArrivesDecodedByteForByteInMemoryOrSpooled)
{
    const CodingCase& c = GetParam();
    if (!LibraryDecodes(c.coding))
        GTEST_SKIP() << "the library has no " << c.header;
    TestHttpsServer server;
    QTemporaryDir spool;
    HttpClient client;
    client.SetSpool(100000, spool.path());
    for (const int size : {20000, 300000}) { // below and above the spool limit
        SCOPED_TRACE(size);
        const QByteArray text = Text(size);
        server.Set("/text",
                   ScriptedResponse::Ok(Encode(text, c.coding), "text/plain").WithHeader("Content-Encoding", c.header));
        const Received r = Fetch(client, server.BaseUrl() + "/text");
        ASSERT_EQ(r.error, 0);
        // An empty path means that the body stayed in memory.
        EXPECT_EQ(r.spooled.isEmpty() ? r.body : ReadFile(r.spooled), text);
        // The limit counts unpacked bytes: the repetitive 300,000 letters travel as far fewer than
        // 100,000 and must still be spooled.
        EXPECT_EQ(!r.spooled.isEmpty(), size > 100000);
        EXPECT_EQ(client.ResponseHeader("Content-Encoding"), c.header); // the head as the server sent it
        EXPECT_LE(client.BodyMemoryPeak(), 100000);
    }
}

INSTANTIATE_TEST_SUITE_P(Codings, ConnClientCoding,
                         ::testing::Values(CodingCase{"Gzip", Coding::Gzip, "gzip"},
                                           CodingCase{"Deflate", Coding::Deflate, "deflate"},
                                           CodingCase{"Brotli", Coding::Brotli, "br"}),
                         [](const ::testing::TestParamInfo<CodingCase>& info) { return std::string(info.param.name); });

// The process's peak resident memory in KB, from the moment it was last reset.
qint64 PeakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line looks like "VmHWM: 12345 kB"; what follows its six-character label is trimmed and
    // cut at the space. The result is -1 where the file or the line is missing.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

void ResetPeakResident()
{
    // On Linux, writing 5 here sets the peak back to the current resident size.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// 64 KB on the wire, 64 MB unpacked: the body goes to the spool file as it
// unpacks, and the process does not grow by anything like its size.
TEST(ConnClientBomb, ABodyThatUnpacksToGigabytesStaysOutOfMemory)
{
    constexpr qint64 unpacked = 64LL << 20;
    const QByteArray bomb = Encode(QByteArray(unpacked, '\0'), Coding::Gzip);
    // The compressed body is smaller than the spool limit set below, so only its unpacked size can
    // send it to the file.
    ASSERT_LT(bomb.size(), 1 << 20);
    TestHttpsServer server;
    server.Set("/bomb.html", ScriptedResponse::Ok(bomb, "text/html").WithHeader("Content-Encoding", "gzip"));
    QTemporaryDir spool;
    HttpClient client;
    client.SetSpool(1 << 20, spool.path());
    // Building the bomb held all 64 MB in this process. Without the reset after it, that old peak
    // would hide any growth during the transfer.
    ResetPeakResident();
    const qint64 before = PeakResidentKb();
    const Received r = Fetch(client, server.BaseUrl() + "/bomb.html");
    // Taken before the file is opened, so the checks below add nothing to it.
    const qint64 grown = PeakResidentKb() - before;
    ASSERT_EQ(r.error, 0);
    ASSERT_FALSE(r.spooled.isEmpty());
    QFile file(r.spooled);
    EXPECT_EQ(file.size(), unpacked);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The size and one block from the middle are checked, which avoids reading 64 MB back into
    // memory.
    ASSERT_TRUE(file.seek(unpacked / 2));
    EXPECT_EQ(file.read(4096), QByteArray(4096, '\0'));
    EXPECT_LE(client.BodyMemoryPeak(), 1 << 20);
    // Holding the whole body would add at least 64 MB; 24 MB leaves room for buffers and the
    // server's share.
    EXPECT_LT(grown, 24 * 1024) << grown << " KB more at the peak";
}

} // namespace
