// A dump run by the program's own workers and pacing timer against an HTTPS
// server inside the test.

#include "engine_fixture.h"

#include "settings/SettingsStore.h"
#include "testkit/TestHttpsServer.h"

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
    server.Set(QStringLiteral("/index.html"),
               testsupport::ScriptedResponse::Ok("<html><body><a href=\"a.html\">A</a> <a href=\"/b.html\">B</a>"
                                                 "</body></html>"));
    server.Set(QStringLiteral("/a.html"),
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
    settings.Prefs_Connections = 2;
    settings.Prefs_Download_Path = downloads.path();
    settings.Prefs_LogTransactions = 0;
    settings.Prefs_Relink = 0;
    settings.Prefs_TimeOut = 10;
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
    EXPECT_EQ(view.Text(DumpView::Label::GeneralStatus), QStringLiteral("Web site download complete. 7 file(s) dumped!"));
    ASSERT_EQ(engine.Queue().Count(), 7);
    for (qint64 row = 0; row < 7; ++row)
        EXPECT_EQ(engine.Queue().Cell(row, 15), QStringLiteral("Done")) << row;
    for (const char* path : {"/index.html", "/a.html", "/b.html", "/c.html", "/d.html", "/e.html", "/f.html"})
        EXPECT_EQ(server.RequestCount(QString::fromUtf8(path)), 1) << path;
    EXPECT_EQ(engine.TotalFilesDumped, 7);
    // Saved under the window's download folder, in the site's folder.
    for (const char* name : {"index.html", "a.html", "b.html", "c.html", "d.html", "e.html", "f.html"})
        EXPECT_TRUE(QFile::exists(downloads.filePath(QStringLiteral("127.0.0.1/") + QString::fromUtf8(name)))) << name;
}
