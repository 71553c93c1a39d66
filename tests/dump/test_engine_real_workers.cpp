// A dump run by the program's own workers and pacing timer against an HTTPS
// server inside the test.

#include "engine_fixture.h"

#include "settings/SettingsStore.h"
#include "testkit/TestHttpsServer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The built-in file-type map, without an application object.
class MapHolder : public SettingsStore {
public:
    // Messages from the settings code are dropped here, so trouble while the map is built shows
    // only in what a dump then saves.
    void Log_Exception(const QString&, const QString&) override {}
};

// Everything the tests check after DumpSite returns. Its engine and its temporary folder are gone
// by then, so the result holds plain copies of counts and names.
struct SiteRun {
    bool finished = false;
    qint64 rows = 0;
    QStringList saved; // files under the site's folder, sorted
};

// A whole-site dump of startUrl with the given connections and depth
// setting, as the window's settings hand them over.
SiteRun DumpSite(const QString& startUrl, qint64 connections, qint64 depth)
{
    // Declared first, so destroyed last: the engine and its workers go before the folder they
    // write into is removed.
    QTemporaryDir downloads;
    MapHolder map;
    map.Map_Init();
    FakeDumpView view;
    view.pushStartCaption = QStringLiteral("Dump");
    DumpEngine engine(view);
    DumpSettings& settings = engine.Settings();
    // The setting holds one less than the number of connections: 6 connections are stored as 5,
    // and 1 as 0.
    settings.Prefs_Connections = connections - 1;
    settings.Prefs_DepthLevel = depth;
    settings.Prefs_Download_Path = downloads.path();
    settings.Prefs_LogTransactions = 0;
    settings.Prefs_TimeOut = 10;
    settings.Prefs_etx_map = map.etx_map;
    view.startText = startUrl;
    engine.Dump_Start();

    QElapsedTimer waited;
    waited.start();
    // Timers and sockets in this thread need a running event loop, so the wait runs one in slices
    // of 20 ms and looks at the engine after each. After 60 seconds the wait gives up, and a dump
    // that hangs comes back with finished false instead of blocking the tests.
    while (!engine.IsIdle() && waited.elapsed() < 60000) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    SiteRun run;
    run.finished = engine.IsIdle();
    run.rows = engine.Queue().Count();
    const QStringList sites = QDir(downloads.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // One dump of one host is expected to make exactly one folder. With none or several, saved
    // stays empty and the callers' comparisons fail.
    if (sites.size() == 1) {
        const QDir site(downloads.filePath(sites.first()));
        for (QDirIterator it(site.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            run.saved << site.relativeFilePath(it.next());
    }
    // A directory iterator promises no order, so the names are sorted; the tests sort their
    // expected lists the same way before comparing.
    run.saved.sort();
    return run;
}

} // namespace

// The last page lies 299 links from the start. The depth setting 500 stands for no limit, so the
// dump must end only because page 299 has no link.
TEST(EngineWithRealWorkers, AChainOfPagesIsFollowedToItsEndWithoutALimit)
{
    // Each page links only the next: the depth grows with every page.
    constexpr int kPages = 300;
    testsupport::TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    server.SetHandler([](const testsupport::RecordedRequest& request) {
        // For "/p12.html", mid(2) leaves "12.html" and the part before the dot gives 12. A path
        // without a number there becomes 0 and is answered like the first page.
        const int n = QString::fromLatin1(request.path).mid(2).section(QLatin1Char('.'), 0, 0).toInt();
        // Page 298 still links page 299, since 299 < 300; page 299 gets an empty link, which ends
        // the chain.
        const QByteArray next
            = n + 1 < kPages ? "<a href=\"p" + QByteArray::number(n + 1) + ".html\">next</a>" : QByteArray();
        return testsupport::ScriptedResponse::Ok("<html><body>" + next + "</body></html>");
    });
    const SiteRun run = DumpSite(server.BaseUrl() + QStringLiteral("/p0.html"), 6, 500);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.rows, kPages);
    EXPECT_EQ(run.saved.size(), kPages);
    // The counts alone would not tell which pages were saved; p299.html can be there only if the
    // chain was followed to its end.
    EXPECT_TRUE(run.saved.contains(QStringLiteral("p%1.html").arg(kPages - 1)));
}

// The set of saved files must depend on the shortest way to a page, not on which answer arrives
// first.
TEST(EngineWithRealWorkers, ADepthLimitSavesTheSamePagesWhateverTheConnections)
{
    // index links a, b (slow to answer) and enough leaves for every
    // connection to start. x is two links from index through b and three
    // through a; with the setting 3 its links are followed (y is saved, z,
    // four links away, is not), however fast a's branch is fetched.
    testsupport::TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    QByteArray index = "<html><a href=\"a.html\">a</a><a href=\"b.html\">b</a>";
    // The page z.html is left out on purpose: it is served and linked from y, so only the depth
    // limit keeps it from being saved.
    QStringList expected = {"index.html", "a.html", "b.html", "a2.html", "x.html", "y.html"};
    for (int i = 0; i < 20; ++i) {
        index += "<a href=\"leaf" + QByteArray::number(i) + ".html\">leaf</a>";
        server.Set(QStringLiteral("/leaf%1.html").arg(i), testsupport::ScriptedResponse::Ok("<html>leaf</html>"));
        expected << QStringLiteral("leaf%1.html").arg(i);
    }
    expected.sort();
    server.Set(QStringLiteral("/index.html"), testsupport::ScriptedResponse::Ok(index + "</html>"));
    server.Set(QStringLiteral("/a.html"), testsupport::ScriptedResponse::Ok("<html><a href=\"a2.html\">a2</a></html>"));
    server.Set(QStringLiteral("/a2.html"), testsupport::ScriptedResponse::Ok("<html><a href=\"x.html\">x</a></html>"));
    // The padding makes the slow answer longer, so with several connections x can be met first
    // through a2 at depth 3, where its links would not be followed. When b's link then shows x at
    // depth 2, x has to count again, or y would be missing.
    server.Set(QStringLiteral("/b.html"),
               testsupport::ScriptedResponse::Trickle(
                   "<html><a href=\"x.html\">x</a>" + QByteArray(400, ' ') + "</html>", "text/html", 40, 20));
    server.Set(QStringLiteral("/x.html"), testsupport::ScriptedResponse::Ok("<html><a href=\"y.html\">y</a></html>"));
    server.Set(QStringLiteral("/y.html"), testsupport::ScriptedResponse::Ok("<html><a href=\"z.html\">z</a></html>"));
    server.Set(QStringLiteral("/z.html"), testsupport::ScriptedResponse::Ok("<html>z</html>"));

    // One connection takes the rows one after another. Six are tried three times because the order
    // in which answers arrive can differ from run to run. Each run has a new engine and folder;
    // the server is shared.
    for (const qint64 connections : {1, 6, 6, 6}) {
        SCOPED_TRACE(testing::Message() << connections << " connections");
        const SiteRun run = DumpSite(server.BaseUrl() + QStringLiteral("/index.html"), connections, 3);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.saved, expected);
    }
}

// Every page links two more, so the tree has no end and only the depth limit can finish the dump.
// Setting 2 allows 1 + 2 + 4 = 7 pages, p0 to p6.
TEST(EngineWithRealWorkers, DepthTwoSavesTheStartPageItsLinksAndTheirLinks)
{
    testsupport::TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    // Page n links 2n+1 and 2n+2: a binary tree, depth d holds pages 2^d-1 to 2^(d+1)-2.
    server.SetHandler([](const testsupport::RecordedRequest& request) {
        // The number is cut from the path as in the chain test: "/p5.html" gives 5, and the answer
        // links p11 and p12.
        const int n = QString::fromLatin1(request.path).mid(2).section(QLatin1Char('.'), 0, 0).toInt();
        return testsupport::ScriptedResponse::Ok("<html><a href=\"p" + QByteArray::number(2 * n + 1)
                                                 + ".html\">l</a><a href=\"p" + QByteArray::number(2 * n + 2)
                                                 + ".html\">r</a></html>");
    });
    QStringList expected;
    for (int n = 0; n <= 6; ++n)
        expected << QStringLiteral("p%1.html").arg(n);
    expected.sort();
    for (const qint64 connections : {1, 6}) {
        const SiteRun run = DumpSite(server.BaseUrl() + QStringLiteral("/p0.html"), connections, 2);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.saved, expected) << connections;
    }
}

// The settings are filled in directly here rather than through DumpSite, because the view, the
// queue and the counters are checked after the dump as well as the files.
TEST(EngineWithRealWorkers, DumpsASmallSite)
{
    testsupport::TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    // The links come in different forms: relative to the page here and in b.html, from the root of
    // the host for b.html, and a full address in a.html.
    server.Set(QStringLiteral("/index.html"),
               testsupport::ScriptedResponse::Ok("<html><body><a href=\"a.html\">A</a> <a href=\"/b.html\">B</a>"
                                                 "</body></html>"));
    // The full address is built from BaseUrl, so the server must already be listening when this
    // page is set up.
    server.Set(
        QStringLiteral("/a.html"),
        testsupport::ScriptedResponse::Ok("<html><a href=\"" + server.BaseUrl().toUtf8() + "/c.html\">C</a></html>"));
    server.Set(QStringLiteral("/b.html"),
               testsupport::ScriptedResponse::Ok("<html><a href=\"d.html\">D</a><a href=\"e.html\">E</a>"
                                                 "<a href=\"f.html\">F</a></html>"));
    // Enough rows for the pacing timer to start the other two workers.
    for (const char* page : {"/c.html", "/d.html", "/e.html", "/f.html"})
        server.Set(QString::fromUtf8(page), testsupport::ScriptedResponse::Ok("<html>leaf</html>"));

    QTemporaryDir downloads;
    ASSERT_TRUE(downloads.isValid());
    MapHolder map;
    map.Map_Init();

    FakeDumpView view;
    view.pushStartCaption = QStringLiteral("Dump");
    DumpEngine engine(view);
    DumpSettings& settings = engine.Settings();
    // Two stands for three workers, numbered 0 to 2.
    settings.Prefs_Connections = 2;
    settings.Prefs_Download_Path = downloads.path();
    settings.Prefs_LogTransactions = 0;
    settings.Prefs_Relink = 0;
    settings.Prefs_TimeOut = 10;
    settings.Prefs_etx_map = map.etx_map;

    view.startText = server.BaseUrl() + QStringLiteral("/index.html");
    engine.Dump_Start();
    // A refused start would leave the engine idle, and the wait below would end at once without a
    // dump having run.
    ASSERT_TRUE(engine.IsRunning());

    QElapsedTimer waited;
    waited.start();
    while (!engine.IsIdle() && waited.elapsed() < 30000) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ASSERT_TRUE(engine.IsIdle()) << view.Text(DumpView::Label::ConnectionStatus).toStdString();
    const QStringList sites = QDir(downloads.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(sites.size(), 1);
    EXPECT_EQ(view.Text(DumpView::Label::GeneralStatus),
              QStringLiteral("Web site download complete. 7 file(s) dumped! Saved in ") + downloads.filePath(sites[0]));
    ASSERT_EQ(engine.Queue().Count(), 7);
    // A failed row also has the owner "Done", so this shows only that every row came to an end.
    // The finish text above and the file checks below show that the pages were really saved.
    for (qint64 row = 0; row < 7; ++row)
        EXPECT_EQ(engine.Queue().Cell(row, QueueColumn::Owner), QStringLiteral("Done")) << row;
    // Exactly one request for each page: no address was fetched by two workers, and none was tried
    // again.
    for (const char* path : {"/index.html", "/a.html", "/b.html", "/c.html", "/d.html", "/e.html", "/f.html"})
        EXPECT_EQ(server.RequestCount(QString::fromUtf8(path)), 1) << path;
    EXPECT_EQ(engine.TotalFilesDumped, 7);
    // Saved under the window's download folder, in the site's folder (named
    // with the port).
    for (const char* name : {"index.html", "a.html", "b.html", "c.html", "d.html", "e.html", "f.html"})
        EXPECT_TRUE(QFile::exists(
            downloads.filePath(QStringLiteral("127.0.0.1_%1/").arg(server.Port()) + QString::fromUtf8(name))))
            << name;
}
