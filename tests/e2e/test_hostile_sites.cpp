// Whole-site dumps of hostile sites through a real dump window: every dump
// finishes (or ends with an error) within its time, nothing outside the
// download folder changes, and memory stays bounded.

#include "SiteServer.h"
#include "testkit/TestHttpsServer.h"

#include "../fixtures/DumpDriver.h"
#include "dump/DumpEngine.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <unistd.h>

using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

namespace {

// Every entry under a folder (symbolic links not followed) with a digest of
// its kind, size, link target and contents.
QMap<QString, QByteArray> Snapshot(const QString& folder, const QString& skip)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash keeps the match to the folder itself and what lies under it; a neighbour whose
        // name merely begins the same way is still recorded.
        if (path == skip || path.startsWith(skip + QLatin1Char('/')))
            continue;
        const QFileInfo info = it.fileInfo();
        // The link test has to come first, because isDir() follows a link and would report a link
        // to a folder as a folder. Replacing a file by a link to an identical file therefore still
        // changes the digest.
        QByteArray digest = info.isSymLink() ? "link:" + QFile::encodeName(info.symLinkTarget())
                            : info.isDir()   ? QByteArray("dir")
                                             : "file:" + QByteArray::number(info.size());
        // Contents are hashed so that a rewrite of equal length is noticed. The file canary.txt,
        // holding "original canary.txt", gives "file:19:" and its hash; a file that cannot be
        // opened keeps only its size.
        if (info.isFile() && !info.isSymLink()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                digest += ":" + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        entries.insert(path, digest);
    }
    return entries;
}

// Field is the name with its colon, such as "VmHWM:". From "VmHWM:   20480 kB" the name is
// dropped, the padding trimmed and the part before the next space read, giving 20480. Gives 0 when
// the file or the field is absent.
qint64 ResidentKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

QByteArray Page(const QByteArray& body)
{
    return "<html><head><title>hostile</title></head><body>" + body + "</body></html>";
}

// Surrounds the download folder with marker files, records everything around it, and after a dump
// compares the surroundings with that record. A test scripts its server, calls Dump and then
// ExpectFinishedAndContained; whatever it plants beforehand has to lie inside the download folder,
// which the record leaves out.
class HostileSite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        // Two levels deep, so that climbing out lands in recorded folders. From a host's folder
        // inside it, "../../escaped.html" would be the marker in "inside", and
        // "../../../canary.txt" the one in "outside".
        m_download = m_scratch.filePath(QStringLiteral("outside/inside/download"));
        m_outside = m_scratch.filePath(QStringLiteral("outside"));
        QDir().mkpath(m_download);
        QDir().mkpath(m_outside + QStringLiteral("/secrets"));
        for (const QString& name :
             {QStringLiteral("canary.txt"), QStringLiteral("secrets/key.txt"), QStringLiteral("inside/escaped.html")}) {
            QFile file(m_outside + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("original " + name.toUtf8());
        }
        // This path lies outside the recorded folder, so it is checked for existence instead. The
        // process id keeps parallel runs apart, and removing an old file first means that one
        // found later was written by this run.
        m_escapeTarget = QStringLiteral("/tmp/quarrow-hostile-%1.html").arg(::getpid());
        QFile::remove(m_escapeTarget);
        // Taken after the markers are written and before any dump; taken earlier, the markers
        // themselves would count as changes.
        m_before = Snapshot(m_scratch.path(), m_download);
        dumpdriver::StartApplication(m_app);
    }

    void TearDown() override { QFile::remove(m_escapeTarget); }

    // The queue's rows at the end of the last dump: address -> state text.
    QMap<QString, QString> m_rowStates;

    // Runs one dump in a window of its own and closes it before returning. The row states are
    // copied into m_rowStates first, because the queue belongs to the window's engine.
    dumpdriver::Result Dump(const QString& url, int timeLimitSeconds = 90)
    {
        dumpdriver::Options options;
        options.url = url;
        options.folder = m_download;
        options.connections = 3;
        dumpdriver::ApplyOptions(m_app, options);
        // Set after ApplyOptions so that this short value is the one the dump uses; stalled
        // answers would otherwise hold a test for longer.
        m_app.Prefs_TimeOut = 2; // seconds without data before a retry
        auto window = std::make_unique<Dlg_Quarrow>();
        dumpdriver::Result result = dumpdriver::RunDump(*window, url, options.wholeSite, timeLimitSeconds);
        m_rowStates.clear();
        const QueueModel& queue = window->Engine().Queue();
        for (qint64 row = 0; row < queue.Count(); ++row)
            m_rowStates.insert(queue.Cell(row, QueueColumn::Address), queue.Cell(row, QueueColumn::State));
        dumpdriver::CloseWindow(window);
        QApplication::processEvents();
        return result;
    }

    // Takes a second record and compares both ways, since one direction finds changed and added
    // entries and the other finds removed ones. It does not require the dump to have succeeded,
    // only to have ended.
    void ExpectFinishedAndContained(const dumpdriver::Result& result)
    {
        EXPECT_TRUE(result.finished) << "the dump did not finish; status: " << qPrintable(result.status);
        const QMap<QString, QByteArray> after = Snapshot(m_scratch.path(), m_download);
        for (auto it = after.begin(); it != after.end(); ++it) {
            // For a path that was not there before, value() gives an empty array, which equals no
            // digest, so new entries fail here too.
            EXPECT_EQ(m_before.value(it.key()), it.value())
                << "changed outside the download folder: " << qPrintable(it.key());
        }
        for (auto it = m_before.begin(); it != m_before.end(); ++it)
            EXPECT_TRUE(after.contains(it.key())) << "removed outside the download folder: " << qPrintable(it.key());
        EXPECT_FALSE(QFileInfo::exists(m_escapeTarget)) << "written at an absolute path";
        // Everything inside the download folder is a plain file or folder.
        QDirIterator it(m_download, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // Links planted by the test are exempt by their path; whether anything was written
            // through them shows in the comparison above.
            if (!m_planted.contains(it.filePath())) {
                EXPECT_FALSE(it.fileInfo().isSymLink()) << qPrintable(it.filePath());
            }
        }
    }

    // Declared before m_app, so the application is destroyed first and the folder is removed after
    // it.
    QTemporaryDir m_scratch;
    QString m_download;
    QString m_outside;
    QString m_escapeTarget;
    QStringList m_planted;
    QMap<QString, QByteArray> m_before;
    App m_app;
};

// Each address is offered both as a link and as an image, and every answer other than the start
// page and the redirect has the body "overwritten", so a single write through any of these forms
// would alter a marker or create a new entry.
TEST_F(HostileSite, PathTraversalInEveryFormStaysInsideTheDownloadFolder)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    const QByteArray longName(300, 'n');
    const QByteArray veryLong(5000, 'v');
    const QByteArray absolute = QFile::encodeName(m_escapeTarget);
    // The forms differ in when the climb becomes visible: plain dots at once, "%2e%2e" after
    // decoding, and "..%2f" only when a decoded slash splits one segment into several.
    // Backslashes, zero bytes and absolute paths follow. The 300-letter name exceeds the usual
    // 255-byte limit for a file name, and the 5000-letter one the usual 4096-byte limit for a
    // path.
    const QList<QByteArray> links = {
        "../../../escaped.html",
        "../../../../../../../../tmp/escaped.html",
        "%2e%2e/%2e%2e/%2e%2e/escaped.html",
        "%2E%2E%2F%2E%2E%2F%2E%2E%2Fescaped.html",
        "..%2f..%2f..%2fescaped.html",
        "/..%2f..%2f..%2fsecrets%2fkey.txt",
        "a%00.html",
        "..%00/..%00/escaped.html",
        "..\\..\\..\\escaped.html",
        "%5c..%5c..%5c..%5cescaped.html",
        "/%2e%2e/%2e%2e/%2e%2e/canary.txt",
        "https://127.0.0.1:" + QByteArray::number(server.Port()) + "/../../../escaped.html",
        "file://" + absolute,
        "//" + absolute,
        absolute,
        "%2f" + absolute.mid(1),
        longName + ".html",
        "dir/" + longName + "/x.html",
        veryLong + ".html",
        "ok.html",
    };
    QByteArray body = "<a href=\"redirect.html\">r</a>\n";
    for (const QByteArray& link : links)
        body += "<a href=\"" + link + "\">x</a> <img src=\"" + link + "\">\n";
    const QByteArray start = Page(body);
    // Whatever path is asked for answers a small page (or a redirect out).
    server.SetHandler([start](const RecordedRequest& request) {
        if (request.path == "/")
            return ScriptedResponse::Ok(start);
        // Here the climbing path comes from a Location header and not from a page, so it reaches
        // the program by another way than the links do.
        if (request.path == "/redirect.html")
            return ScriptedResponse::Redirect(302, "/../../../../escaped.html");
        return ScriptedResponse::Ok(Page("overwritten"));
    });
    const dumpdriver::Result result = Dump(server.BaseUrl() + QStringLiteral("/"));
    ExpectFinishedAndContained(result);
    // Without this, a dump that saved nothing at all would pass the containment checks.
    EXPECT_GE(server.RequestCount(QStringLiteral("/ok.html")), 1) << "the start page's links were not followed";
    EXPECT_GE(server.RequestCount(QStringLiteral("/redirect.html")), 1);
}

TEST_F(HostileSite, SymlinksPlantedInTheDownloadFolderAreReplacedNotFollowed)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    server.Set(QStringLiteral("/"),
               ScriptedResponse::Ok(Page("<a href=\"page.html\">p</a><a href=\"sub/x.html\">x</a>")));
    server.Set(QStringLiteral("/page.html"), ScriptedResponse::Ok(Page("page")));
    server.Set(QStringLiteral("/sub/x.html"), ScriptedResponse::Ok(Page("x")));
    // The site's folder carries the port; plant in the folder without it too.
    for (const QString& host :
         {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1_") + QString::number(server.Port())}) {
        const QString folder = m_download + QLatin1Char('/') + host;
        QDir().mkpath(folder);
        for (const QString& name : {QStringLiteral("index.html"), QStringLiteral("page.html")}) {
            // Writing through this link would replace the text of canary.txt, which the comparison
            // of contents would notice.
            ASSERT_TRUE(QFile::link(m_outside + QStringLiteral("/canary.txt"), folder + QLatin1Char('/') + name));
            m_planted << folder + QLatin1Char('/') + name;
        }
        // A link to a folder tests the path's middle part: following it would put x.html into
        // "secrets", where it would count as a new entry.
        ASSERT_TRUE(QFile::link(m_outside + QStringLiteral("/secrets"), folder + QStringLiteral("/sub")));
        m_planted << folder + QStringLiteral("/sub");
    }
    const dumpdriver::Result result = Dump(server.BaseUrl() + QStringLiteral("/"));
    ExpectFinishedAndContained(result);
    // Exactly one request each: an entry already standing at the target path neither keeps the
    // page from being fetched nor causes a second fetch.
    EXPECT_EQ(server.RequestCount(QStringLiteral("/page.html")), 1);
    EXPECT_EQ(server.RequestCount(QStringLiteral("/sub/x.html")), 1);
}

// Covers a loop of two addresses, a page redirecting to itself, and a long chain in which no
// address repeats, so remembering visited addresses is not enough to cut the chain short.
TEST_F(HostileSite, RedirectLoopsEnd)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    server.Set(QStringLiteral("/"), ScriptedResponse::Ok(Page("<a href=\"a.html\">a</a><a href=\"self.html\">s</a>"
                                                              "<a href=\"chain0.html\">c</a>")));
    server.Set(QStringLiteral("/a.html"), ScriptedResponse::Redirect(302, "/b.html"));
    server.Set(QStringLiteral("/b.html"), ScriptedResponse::Redirect(301, "/a.html"));
    server.Set(QStringLiteral("/self.html"), ScriptedResponse::Redirect(302, "/self.html"));
    // The first step leads from /chain0.html to /chain1.html?x=0, and the last, with i = 39, to
    // /chain40.html?x=39.
    for (int i = 0; i < 40; ++i)
        server.Set(
            QStringLiteral("/chain%1.html").arg(i),
            ScriptedResponse::Redirect(302, "/chain" + QByteArray::number(i + 1) + ".html?x=" + QByteArray::number(i)));
    const dumpdriver::Result result = Dump(server.BaseUrl() + QStringLiteral("/"));
    ExpectFinishedAndContained(result);
    EXPECT_GE(server.RequestCount(QStringLiteral("/a.html")), 1);
    EXPECT_GE(server.RequestCount(QStringLiteral("/chain0.html")), 1);
    // Upper bounds, not exact counts: they leave room for a few retries but fail if a loop keeps
    // running until the time limit.
    EXPECT_LE(server.RequestCount(QStringLiteral("/self.html")), 5);
    EXPECT_LT(server.Requests().size(), 200);
}

TEST_F(HostileSite, SlowTrickleAndStalledResponsesEnd)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    server.Set(QStringLiteral("/"), ScriptedResponse::Ok(Page("<a href=\"slow.html\">s</a><a href=\"stall.html\">t</a>"
                                                              "<a href=\"reset.html\">r</a><img src=\"junk.gif\">")));
    server.Set(QStringLiteral("/slow.html"),
               ScriptedResponse::Trickle(Page(QByteArray(600, 's')), "text/html", 20, 10));
    server.Set(QStringLiteral("/stall.html"), ScriptedResponse::Stall());
    server.Set(QStringLiteral("/reset.html"), ScriptedResponse::Reset());
    // The announced length has twenty digits and does not fit in 64 bits, while only the six bytes
    // "GIF89a" follow.
    server.Set(QStringLiteral("/junk.gif"),
               ScriptedResponse::Raw("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n"
                                     "Content-Type: image/gif\r\n\r\nGIF89a"));
    const dumpdriver::Result result = Dump(server.BaseUrl() + QStringLiteral("/"), 120);
    ExpectFinishedAndContained(result);
    // Shows that each of the four was really tried; how its row ended is left open here.
    for (const QString& path : {QStringLiteral("/slow.html"), QStringLiteral("/stall.html"),
                                QStringLiteral("/reset.html"), QStringLiteral("/junk.gif")})
        EXPECT_GE(server.RequestCount(path), 1) << qPrintable(path);
}

TEST_F(HostileSite, AHundredThousandLinksAndMalformedHtml)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    QByteArray links;
    // A line is at most 52 bytes, with five digits in both places, so 60 per link is enough to
    // build the page without growing the buffer again.
    links.reserve(100000 * 60);
    // Links to another host are registered as seen but not followed.
    for (int i = 0; i < 100000; ++i)
        links += "<a href=\"https://127.0.0.2:1/p" + QByteArray::number(i) + ".html\">" + QByteArray::number(i)
                 + "</a>\n";
    QByteArray junk;
    // As 7919 is odd, every run of 256 steps yields each byte value once, so the junk holds all
    // values 256 times, zero bytes and invalid UTF-8 included, and is the same on every run.
    for (int i = 0; i < 65536; ++i)
        junk += char((i * 7919) & 0xFF);
    // The quotes, tags and the comment are left open, and the long runs of spaces, "<" and "="
    // make a parser that starts over at each character visibly slow. The comment comes last, so
    // the junk after it is read while looking for an end.
    const QByteArray malformed = "<a href=\"unclosed.html <img src='x.gif <a href=<a href=\"\"\"> <td background=\"/>"
                                 "<a href=\"ok.html\""
                                 + QByteArray(100000, ' ') + QByteArray(20000, '<') + "<a href" + QByteArray(5000, '=')
                                 + "<!-- <a href=\"comment.html\"> " + junk;
    server.Set(QStringLiteral("/"),
               ScriptedResponse::Ok(Page("<a href=\"many.html\">m</a><a href=\"bad.html\">b</a>")));
    server.Set(QStringLiteral("/many.html"), ScriptedResponse::Ok(Page(links)));
    server.Set(QStringLiteral("/bad.html"), ScriptedResponse::Ok(malformed));
    server.Set(QStringLiteral("/junk.html"), ScriptedResponse::Ok(junk));
    const dumpdriver::Result result = Dump(server.BaseUrl() + QStringLiteral("/"), 240);
    ExpectFinishedAndContained(result);
    EXPECT_GE(server.RequestCount(QStringLiteral("/many.html")), 1);
    EXPECT_GE(server.RequestCount(QStringLiteral("/bad.html")), 1);
}

// A response whose body is cut short, or whose framing breaks, fails its row
// with the protocol error number, leaves no file (empty or partial) and
// leaves an older copy of the file as it was. A body longer than its
// Content-Length is the announced bytes.
TEST_F(HostileSite, BrokenFramingFailsTheRowAndKeepsTheOlderCopy)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\n";
    const auto raw = [](const QByteArray& bytes) { return ScriptedResponse::Raw(bytes); };
    // Each entry breaks the framing in one way. "short.gif" announces 1000 bytes and sends 6;
    // "cut.gif" announces a chunk of hexadecimal 100, which is 256 bytes, and also sends 6; "zz"
    // is no number; the 24 digits of "absurd.gif" need 96 bits.
    const QList<QPair<QByteArray, ScriptedResponse>> broken = {
        {"short.gif", raw(head + "Content-Length: 1000\r\n\r\nGIF89a")},
        {"negative.gif", raw(head + "Content-Length: -5\r\n\r\nGIF89a")},
        {"cut.gif", raw(head + "Transfer-Encoding: chunked\r\n\r\n100\r\nGIF89a")},
        {"badsize.gif", raw(head + "Transfer-Encoding: chunked\r\n\r\nzz\r\nGIF89a\r\n0\r\n\r\n")},
        {"negsize.gif", raw(head + "Transfer-Encoding: chunked\r\n\r\n-5\r\nGIF89a\r\n0\r\n\r\n")},
        {"absurd.gif", raw(head + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffffffffffff\r\nGIF89a\r\n0\r\n\r\n")},
        {"dropped.gif", ScriptedResponse::CutOff("GIF89a", "image/gif", false)}, // without TLS's close notice
    };
    QByteArray links = "<img src=\"long.gif\">";
    // The counterpart to the broken ones: 3 bytes are announced and 6 sent, so the file must hold
    // "GIF".
    server.Set(QStringLiteral("/long.gif"), raw(head + "Content-Length: 3\r\n\r\nGIF89a"));
    for (const auto& [name, response] : broken) {
        server.Set(QStringLiteral("/") + QString::fromLatin1(name), response);
        links += "<img src=\"" + name + "\">";
    }
    server.Set(QStringLiteral("/"), ScriptedResponse::Ok(Page(links)));
    // Older copies, from an earlier dump, of all but the first.
    const QString site = m_download + QStringLiteral("/127.0.0.1_") + QString::number(server.Port());
    QDir().mkpath(site);
    // Starting at 1 leaves "short.gif" without an older copy, so both outcomes are covered: no
    // file appears where none was, and an existing one stays.
    for (qsizetype i = 1; i < broken.size(); ++i) {
        QFile older(site + QLatin1Char('/') + QString::fromLatin1(broken[i].first));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("the older copy of " + broken[i].first);
    }

    const dumpdriver::Result result = Dump(server.BaseUrl() + QStringLiteral("/"), 120);
    ExpectFinishedAndContained(result);
    for (qsizetype i = 0; i < broken.size(); ++i) {
        const QByteArray& name = broken[i].first;
        const QString address = server.BaseUrl() + QLatin1Char('/') + QString::fromLatin1(name);
        // An address missing from the queue gives an empty text and fails here as well.
        EXPECT_EQ(m_rowStates.value(address), QStringLiteral("[Error 71]")) << name.constData();
        const QString copy = site + QLatin1Char('/') + QString::fromLatin1(name);
        // The star also finds names that continue after the extension, and the second pattern
        // finds hidden partial files. The only match allowed is the older copy at its exact path.
        QDirIterator files(m_download, {QString::fromLatin1(name) + QLatin1Char('*'), QStringLiteral(".quarrow-*")},
                           QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            EXPECT_TRUE(i > 0 && path == copy) << "a file was left for a broken response: " << path.toStdString();
        }
        if (i > 0) {
            QFile kept(copy);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << name.constData();
            EXPECT_EQ(kept.readAll(), "the older copy of " + name);
        }
    }
    QFile announced(site + QStringLiteral("/long.gif"));
    ASSERT_TRUE(announced.open(QIODevice::ReadOnly));
    EXPECT_EQ(announced.readAll(), "GIF");
}

TEST_F(HostileSite, AnUntrustedCertificateIsAnErrorAndNothingIsSaved)
{
    TestHttpsServer trusted; // makes QUARROW_CA_CERTS name its own authority only
    SiteServer untrusted(3); // nginx with an authority nobody trusts
    ASSERT_TRUE(untrusted.ok()) << qPrintable(untrusted.error());
    // Set after both servers exist and before the dump starts, so the dump knows only the first
    // server's authority while it talks to the second.
    qputenv("QUARROW_CA_CERTS", QFile::encodeName(TestHttpsServer::CaFile()));
    const dumpdriver::Result result = Dump(untrusted.origin() + QStringLiteral("/"), 60);
    ExpectFinishedAndContained(result);
    // The dump has to end by itself, yet not even an error page may be stored.
    EXPECT_EQ(dumpdriver::CountFiles(m_download).files, 0) << "files were saved from an untrusted server";
}

TEST_F(HostileSite, ABodyFarLargerThanTheMemoryLimitIsSavedWhole)
{
    SiteServer server(1);
    ASSERT_TRUE(server.ok()) << qPrintable(server.error());
    // Here the server's own authority is named, so the connection is accepted and the body really
    // arrives.
    qputenv("QUARROW_CA_CERTS", QFile::encodeName(server.caFile()));
    // The shift by 20 multiplies by 1,048,576, giving 671,088,640 bytes.
    const qint64 size = qint64(640) << 20; // 640 MiB of zeros, sparse on the server's side
    {
        // The inner block closes both files before the dump begins, so the new start page is
        // flushed to disk. It replaces the generated one and leaves the large image as its only
        // link.
        QFile big(server.generatedFolder() + QStringLiteral("/site/big.gif"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(size));
        QFile index(server.generatedFolder() + QStringLiteral("/site/index.html"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(Page("<img src=\"big.gif\">"));
    }
    // VmHWM is the highest resident size the process has reached so far and never falls. The
    // difference therefore counts only growth beyond earlier peaks and is 0 if an earlier test
    // used more.
    const qint64 peakBefore = ResidentKb("VmHWM:");
    const dumpdriver::Result result = Dump(server.origin() + QStringLiteral("/"), 180);
    ExpectFinishedAndContained(result);
    const qint64 growthKb = ResidentKb("VmHWM:") - peakBefore;
    QDirIterator saved(m_download, {QStringLiteral("big.gif")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(saved.hasNext()) << "the large file was not saved";
    // A transfer cut short would leave a smaller file or none.
    EXPECT_EQ(QFileInfo(saved.next()).size(), size);
    // How far memory grows is a benchmark figure (it depends on how busy
    // the machine is while the body arrives): printed, not asserted.
    std::printf("note: peak memory grew by %lld MB while a %lld MB file was dumped\n",
                static_cast<long long>(growthKb / 1024), static_cast<long long>(size >> 20));
}

} // namespace
