// A dump run by the program's own workers and pacing timer against an HTTPS
// server inside the test.

#include "engine_fixture.h"

#include "settings/SettingsStore.h"
#include "support/TestHttpsServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The built-in file-type map, without an application object.
class MapHolder : public SettingsStore {
public:
    void Log_Exception(const QString&, const QString&) override {}
};

} // namespace

TEST(EngineWithRealWorkers, DumpsASmallSite)
{
    testsupport::TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    const QByteArray base = server.BaseUrl().toUtf8();
    server.Set(QStringLiteral("/index.html"),
               testsupport::ScriptedResponse::Ok("<html><body><a href=\"" + base + "/a.html\">A</a> <a href=\"" + base
                                                 + "/b.html\">B</a></body></html>"));
    server.Set(QStringLiteral("/a.html"),
               testsupport::ScriptedResponse::Ok("<html><a href=\"" + base + "/c.html\">C</a></html>"));
    server.Set(QStringLiteral("/b.html"), testsupport::ScriptedResponse::Ok("<html>B</html>"));
    server.Set(QStringLiteral("/c.html"), testsupport::ScriptedResponse::Ok("<html>C</html>"));

    QTemporaryDir downloads;
    ASSERT_TRUE(downloads.isValid());
    MapHolder map;
    map.Map_Init();

    FakeDumpView view;
    view.pushStartCaption = QStringLiteral("Dump");
    DumpEngine engine(view);
    DumpSettings& settings = engine.Settings();
    settings.Prefs_Connections = 2;
    settings.Prefs_Download_Path = downloads.path();
    settings.Prefs_LogTransactions = 0;
    settings.Prefs_Relink = 0;
    settings.Prefs_TimeOut = 10;
    // The server's address carries a port, which the link rules count as
    // part of the host: allow other hosts so that the absolute links count.
    settings.Prefs_AllowExternalURL = 2;
    settings.etx_map = map.etx_map;

    view.startText = server.BaseUrl() + QStringLiteral("/index.html");
    engine.Dump_Start();
    ASSERT_TRUE(engine.IsRunning());

    QElapsedTimer waited;
    waited.start();
    while (!engine.IsIdle() && waited.elapsed() < 30000) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ASSERT_TRUE(engine.IsIdle()) << view.Text(DumpView::Label::ConnectionStatus).toStdString();
    EXPECT_EQ(view.Text(DumpView::Label::GeneralStatus), QStringLiteral("Web site download complete. 4 file(s) dumped!"));
    ASSERT_EQ(engine.Queue().Count(), 4);
    for (qint64 row = 0; row < 4; ++row)
        EXPECT_EQ(engine.Queue().Cell(row, 15), QStringLiteral("Done")) << row;
    for (const char* path : {"/index.html", "/a.html", "/b.html", "/c.html"})
        EXPECT_EQ(server.RequestCount(QString::fromUtf8(path)), 1) << path;
    EXPECT_EQ(engine.TotalFilesDumped, 4);
}
