// What the dump window says when a dump ends, through the real window and
// the program's own workers against a local HTTPS server: the number of
// files saved (never more than are on disk), the failed addresses, the
// site's folder, and a failure as a failure.

#include "common/NamedTexts.h"
#include "dump/Dlg_Quarrow.h"
#include "dump/DumpEngine.h"
#include "dump/QueueModel.h"
#include "fixtures/DumpDriver.h"
#include "platform/DesktopServices.h"
#include "platform/TrustedAuthorities.h"
#include "testkit/FakeMessageDialog.h"
#include "testkit/PlainHttpServer.h"
#include "testkit/TestHttpsServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

namespace {

// The number a status line claims as "N file(s) dumped", -1 when it claims none.
qint64 claimedFiles(const QString& status)
{
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("([\\d,]+) file\\(s\\) dumped")).match(status);
    return match.hasMatch() ? match.captured(1).remove(QLatin1Char(',')).toLongLong() : -1;
}

// While alive, the program trusts only the system's authorities, not the
// test server's.
class UntrustedServer {
public:
    UntrustedServer()
    {
        qunsetenv("QUARROW_CA_CERTS");
        platform::TrustedAuthorities::Reload();
    }
    ~UntrustedServer()
    {
        qputenv("QUARROW_CA_CERTS", QFile::encodeName(TestHttpsServer::CaFile()));
        platform::TrustedAuthorities::Reload();
    }
};

// The site: a start page with a page and a picture; a page that links the
// page, the start page and two addresses that fail; a page that never answers.
void makeSite(TestHttpsServer& server)
{
    server.Set(QStringLiteral("/"),
               ScriptedResponse::Ok("<html><body><a href=\"/a.html\">A</a> <img src=\"/logo.png\"></body></html>"));
    server.Set(QStringLiteral("/a.html"), ScriptedResponse::Ok("<html><body><a href=\"/\">Home</a></body></html>"));
    server.Set(QStringLiteral("/logo.png"), ScriptedResponse::Ok(QByteArray("\x89PNG\r\n\x1a\n0000", 12), "image/png"));
    server.Set(QStringLiteral("/mixed.html"),
               ScriptedResponse::Ok("<html><body><a href=\"/a.html\">A</a> <a href=\"/missing.html\">M</a>"
                                    " <a href=\"/gone.html\">G</a></body></html>"));
    server.Set(QStringLiteral("/gone.html"), ScriptedResponse::Status(410));
    server.Set(QStringLiteral("/slow.html"), ScriptedResponse::Stall());
}

// Who answers at the start address.
enum class Answerer {
    Site,      // the site
    Nobody,    // an address where nothing listens
    Untrusted, // a copy of the site whose certificate is not trusted
    PlainHttp, // a server that speaks plain HTTP only
};

struct EndCase {
    const char* name;
    QString path; // the start address below the server's base
    Answerer answerer = Answerer::Site;
    bool cancel = false; // the person presses Stop while it runs
    // Expected; "{base}" stands for the start address's origin, "{site}" for
    // the site's folder.
    QString status;
    QString picture;
    const char* count; // rows finished "/" rows
    qint64 filesOnDisk;
};

class EndOfDumpTest : public ::testing::Test {
protected:
    void SetUp() override { platform::DesktopServices::Install(&desktop); }
    void TearDown() override { platform::DesktopServices::Install(nullptr); }

    platform::RecordingDesktopServices desktop;
    FakeMessageDialog dialogs;
};

TEST_F(EndOfDumpTest, TheStatusTellsWhatTheDumpLeft)
{
    TestHttpsServer server;
    makeSite(server);
    const EndCase cases[] = {
        {"every file saved", QStringLiteral("/"), Answerer::Site, false,
         QStringLiteral("Web site download complete. 3 file(s) dumped! Saved in {site}"), QStringLiteral("IconNote"),
         "3/3", 3},
        {"some addresses failed", QStringLiteral("/mixed.html"), Answerer::Site, false,
         QStringLiteral("Web site download complete. 4 file(s) dumped! 2 address(es) failed. Saved in {site}"),
         QStringLiteral("IconAlert"), "6/6", 4},
        {"start page not found", QStringLiteral("/nothing.html"), Answerer::Site, false,
         QStringLiteral("[Error 404] Not Found: {base}/nothing.html"), QStringLiteral("IconStop"), "1/1", 0},
        {"untrusted certificate", QStringLiteral("/"), Answerer::Untrusted, false,
         QStringLiteral("[Error 60] Secure connection refused (certificate not trusted or TLS failure): {base}/"),
         QStringLiteral("IconStop"), "1/1", 0},
        {"nothing listens", QStringLiteral("/"), Answerer::Nobody, false,
         QStringLiteral("[Error 104] Connection refused: {base}/"), QStringLiteral("IconStop"), "1/1", 0},
        {"a plain-HTTP site", QStringLiteral("/"), Answerer::PlainHttp, false,
         QStringLiteral("[Error 61] this site does not offer HTTPS: {base}/"), QStringLiteral("IconStop"), "1/1", 0},
        {"cancelled", QStringLiteral("/slow.html"), Answerer::Site, true, QStringLiteral("Download canceled by user."),
         QStringLiteral("IconStop"), "0/1", 0},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir downloads;
        App app;
        dumpdriver::StartApplication(app);
        dumpdriver::Options options;
        options.folder = downloads.path();
        options.connections = 3;
        options.logAll = false;
        options.logEmails = false;
        dumpdriver::ApplyOptions(app, options);
        std::unique_ptr<Dlg_Quarrow> window(new Dlg_Quarrow);
        window->setAttribute(Qt::WA_DeleteOnClose, false);

        // The untrusted copy is a server of its own: a connection to the
        // site, once trusted, is kept for the next dump.
        std::optional<TestHttpsServer> copy;
        testsupport::PlainHttpServer plain;
        QString base = server.BaseUrl();
        if (c.answerer == Answerer::Nobody)
            base = QStringLiteral("https://127.0.0.1:%1").arg(TestHttpsServer::RefusedPort());
        else if (c.answerer == Answerer::PlainHttp)
            base = plain.BaseUrl();
        else if (c.answerer == Answerer::Untrusted)
            base = copy.emplace().BaseUrl();
        std::optional<UntrustedServer> untrusted;
        if (c.answerer == Answerer::Untrusted)
            untrusted.emplace();
        if (c.cancel) {
            dumpdriver::StartDump(*window, base + c.path, true);
            const QDeadlineTimer deadline(20000);
            while (server.RequestCount(c.path) == 0 && !deadline.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            ASSERT_TRUE(window->Engine().IsRunning());
            window->ToolbarMain_Pressed(QStringLiteral("StopButton"));
        } else {
            const dumpdriver::Result result = dumpdriver::RunDump(*window, base + c.path, true, 30);
            ASSERT_TRUE(result.finished) << result.status.toStdString();
        }
        untrusted.reset();
        ASSERT_TRUE(window->IsIdle());

        const qint64 onDisk = dumpdriver::CountFiles(downloads.path()).files;
        const QStringList sites = QDir(downloads.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const QString site = sites.size() == 1 ? downloads.filePath(sites[0]) : QString();
        QString expected = c.status;
        expected.replace(QLatin1String("{base}"), base).replace(QLatin1String("{site}"), site);
        const QString status = window->ST_GeneralStatus->text();
        EXPECT_EQ(status, expected);
        EXPECT_EQ(window->CanvasPicture(DumpView::Canvas::StatusIcon), DumpPicture::Named(c.picture));
        EXPECT_EQ(window->ST_DownloadCount->text(), QString::fromLatin1(c.count));
        EXPECT_EQ(onDisk, c.filesOnDisk);
        EXPECT_LE(claimedFiles(status), onDisk);
        EXPECT_EQ(window->Engine().Saved().Count(), onDisk);

        // The Downloads button opens the site's folder once files were saved,
        // the download folder otherwise.
        desktop.files.clear();
        window->ToolbarMain_Pressed(QStringLiteral("DownloadsButton"));
        ASSERT_EQ(desktop.files.size(), 1);
        EXPECT_EQ(desktop.files.first(), onDisk > 0 ? site : QDir::cleanPath(downloads.path()));
        EXPECT_TRUE(dialogs.Calls().empty());
    }
}

// A desktop without a file manager: nothing can open a folder.
class NoFileManager : public platform::DesktopServices {
public:
    bool OpenUrl(const QUrl&) override { return false; }
    bool OpenFile(const QString& path) override
    {
        asked.append(path);
        return false;
    }
    void OpenFileThen(const QString& path, std::function<void(bool)> done) override { done(OpenFile(path)); }
    QStringList asked;
};

TEST(DownloadsButton, WithoutAFileManagerSaysWhereTheFilesAre)
{
    NoFileManager desktop;
    platform::DesktopServices::Install(&desktop);
    FakeMessageDialog dialogs;
    QTemporaryDir downloads;
    App app;
    app.Prefs_Download_Path = downloads.path();
    {
        Dlg_Quarrow window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.Event_Activated();
        window.ToolbarMain_Pressed(QStringLiteral("DownloadsButton"));
    }
    platform::DesktopServices::Install(nullptr);
    ASSERT_EQ(desktop.asked, QStringList{QDir::cleanPath(downloads.path())});
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const platform::MessageBoxContent& box = dialogs.LastCall().content;
    EXPECT_EQ(box.message, kErrors::kError_NoFileManager());
    EXPECT_EQ(box.explanation,
              QStringLiteral("The files are in ") + QDir::toNativeSeparators(QDir::cleanPath(downloads.path())));
}

} // namespace
