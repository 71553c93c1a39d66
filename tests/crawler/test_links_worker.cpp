// Link processing inside a worker: what a page queues through the bridge
// under the follow rules, the depth counter, the logs and their switches,
// e-mail harvesting across workers, saving and its failures, and link-processing
// faults.

#include "app/App.h"
#include "common/NamedTexts.h"
#include "conn_queue_fixture.h"
#include "conn_server_fixture.h"
#include "crawler/HTTP_InterfaceHandler.h"
#include "crawler/HTTP_Socket.h"
#include "crawler/MainPageHost.h"
#include "pagework/PageWork.h"
#include "pagework/moMailTools.h"
#include "platform/Faults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ScriptedResponse;

namespace {

struct Queued {
    QString linkText, url, host, referer;
    qint64 secure;
    qint64 depth;
};

// A dump window as far as link processing asks it things.
struct FakeWindow {
    HTTP_InterfaceHandler bridge;
    QList<Queued> queued;
    QSet<QString> seen;
    QSet<QString> emails;
    int emailQueries = 0;

    FakeWindow()
    {
        bridge.NewURL = [this](auto&, const QString& text, const QString& url, const QString& host,
                               const QString& referer, qint64 secure, qint64 depth) {
            queued.append({text, url, host, referer, secure, depth});
        };
        // The window's record of addresses ignores letter case.
        bridge.isURLDuplicate = [this](auto&, const QString& url, qint64) {
            if (seen.contains(url.toLower()))
                return true;
            seen.insert(url.toLower());
            return false;
        };
        bridge.isEmailValid = [this](auto&, const QString& address, const QString&, const QString&, qint64) {
            ++emailQueries;
            return moMailTools::Mail_IsValidAddress(address);
        };
        bridge.isEmailDuplicate = [this](auto&, const QString& address, const QString&, const QString&) {
            const QString key = address.toLower();
            if (emails.contains(key))
                return true;
            emails.insert(key);
            return false;
        };
    }
    QStringList Urls() const
    {
        QStringList out;
        for (const Queued& q : queued)
            out << q.url;
        return out;
    }
};

StringTable TestMap()
{
    StringTable map(9);
    auto row = [&map](const char* mime, const char* ext, const char* shortExt, const char* download, const char* page) {
        map.AppendRow({QStringLiteral("x"), QString::fromUtf8(mime), QString::fromUtf8(ext),
                       QString::fromUtf8(shortExt), QString(), QString(), QString::fromUtf8(download),
                       QString::fromUtf8(page), QString()});
    };
    row("text/html", ".htm", "html", "1", "1");
    row("text/html", ".html", "html", "1", "1");
    row("image/gif", ".gif", "gif", "1", "0");
    row("image/png", ".png", "png", "1", "0");
    row("text/css", ".css", "css", "1", "0");
    row("application/pdf", ".pdf", "pdf", "1", "0");
    return map;
}

// A worker on a page of site in folder /a/b/, its settings handed over.
std::unique_ptr<HTTP_Socket> Worker(FakeWindow& window,
                                    const QString& page = QStringLiteral("http://site/a/b/page.html"), qint64 id = 1)
{
    auto worker = std::make_unique<HTTP_Socket>(QStringLiteral("http://site/"), id, window.bridge);
    worker->Prefs_etx_map = TestMap();
    worker->Prefs_LogTransactions = 0;
    worker->Link_Resolve(page);
    worker->LinkReferer = worker->CurrentProtocol + worker->CurrentHost + worker->CurrentURL + worker->CurrentPath;
    return worker;
}

// A page received by the worker, as its answer to a received page handles
// it: the page work on the worker's context (saved nowhere), then what it
// found queued and its e-mail addresses taken by the worker.
pagework::PageResult Parse(HTTP_Socket& worker, const QString& page)
{
    pagework::PageInput input;
    input.kind = pagework::PageInput::Kind::Page;
    input.body = page.toUtf8();
    input.contentType = QStringLiteral("text/html");
    input.context = worker.Link_Context();
    auto settings = std::make_shared<DumpSettings>(*input.context.settings);
    settings->Prefs_SaveFile = false;
    input.context.settings = settings;
    pagework::PageResult result = pagework::ProcessPage(input, MainPageHost());
    worker.Link_Apply(result.addresses);
    if (!result.emails.isEmpty())
        worker.Mail_Apply(result.emails);
    return result;
}

QByteArray ReadAll(const QString& folder)
{
    QByteArray all;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

class LinksWorker : public testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<App>();
        app->Folder_ConnectionLogs = Folder("Connection Logs");
        app->Folder_Contents = Folder("Contents");
        app->Folder_Links = Folder("Links");
        app->Folder_Cookies = Folder("Cookies");
        app->Folder_Emails = Folder("E-mail addresses");
        app->Folder_ErrorLogs = Folder("Error Logs");
    }
    QString Folder(const char* name)
    {
        QString path = data.filePath(QString::fromUtf8(name));
        QDir().mkpath(path);
        return path;
    }
    QTemporaryDir data;
    std::unique_ptr<App> app;
};

} // namespace

TEST_F(LinksWorker, ResourcesAndLinksAreQueuedByTheRules)
{
    FakeWindow window;
    auto w = Worker(window, QStringLiteral("https://site/a/b/page.html"));
    const QString page = QStringLiteral(
        "<img src=\"https://cdn.example/p.png\"><img src=\"rel.gif\"><a href=\"news\">n</a><a href=\"page2.html\">p</a>"
        "<a href=\"mailto:x@y.z\">m</a><a href=\"go.php?u=ftp://x\">f</a><a href=\"javascript:go()\">j</a>"
        "<a href=\"http://other.example\">o</a><a href=\"doc.pdf#p2\">d</a><a href=\"HTTP://SITE/a/b/page2.html\">again</a>");
    Parse(*w, page);
    EXPECT_EQ(window.Urls(), (QStringList{
                                 "https://cdn.example/p.png",   // resources whatever their host
                                 "https://site/a/b/rel.gif",    // every address is queued as it is fetched: over HTTPS
                                 "https://site/a/b/news",       // a name without a dot, as written (a page)
                                 "https://site/a/b/page2.html", // (javascript: is no address to fetch)
                                 "https://site/a/b/doc.pdf",
                             }))
        << window.Urls().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(window.queued.at(0).secure, 1);
    EXPECT_EQ(window.queued.at(0).linkText, QStringLiteral("cdn.example/p.png"));
    EXPECT_EQ(window.queued.at(3).secure, 1);
    EXPECT_EQ(window.queued.at(3).host, QStringLiteral("site"));
    EXPECT_EQ(window.queued.at(3).referer, QStringLiteral("https://site/a/b/page.html"));
    // Refused by the other-host rule, yet registered as seen.
    EXPECT_TRUE(window.seen.contains(QStringLiteral("other.example/")));
}

TEST_F(LinksWorker, APageOnAnotherPortQueuesAddressesOnThatPort)
{
    FakeWindow window;
    auto w = Worker(window, QStringLiteral("https://127.0.0.1:8443/a/index.html"));
    w->StartingHost = QStringLiteral("127.0.0.1");
    Parse(*w, QStringLiteral(
                  "<img src=\"/logo.png\"><a href=\"b.html\">b</a><a href=\"https://127.0.0.1:8443/a/c.html\">c</a>"));
    EXPECT_EQ(window.Urls(), (QStringList{"https://127.0.0.1:8443/logo.png", "https://127.0.0.1:8443/a/b.html",
                                          "https://127.0.0.1:8443/a/c.html"}))
        << window.Urls().join(QLatin1Char(' ')).toStdString();
}

TEST_F(LinksWorker, BaseHrefSkipRulesAndOnlyDeeper)
{
    FakeWindow window;
    auto w = Worker(window);
    w->Prefs_URL_Skip.AppendRow({QStringLiteral("0"), QStringLiteral("site/base/private"), QStringLiteral("1")});
    w->Prefs_URL_Skip.AppendRow({QStringLiteral("2"), QStringLiteral("never"), QStringLiteral("0")});
    // The base resolves addresses as a browser resolves them (RFC 3986).
    Parse(*w,
          QStringLiteral("<base href=\"http://site/base/index.html\"><img src=\"/img/p.gif\"><img src=\"../../q.gif\">"
                         "<a href=\"private/x.html\">s</a><a href=\"never.html\">n</a>"));
    EXPECT_EQ(window.Urls(),
              (QStringList{"https://site/img/p.gif", "https://site/q.gif", "https://site/base/never.html"}));

    FakeWindow deeper;
    auto d = Worker(deeper, QStringLiteral("http://site/a/"));
    d->Prefs_OnlyDeeperURLs = 1;
    Parse(
        *d,
        QStringLiteral(
            "<a href=\"/b/x.html\">up</a><a href=\"sub/y.html\">down</a><a href=\"/top.pdf\">file</a><a href=\"/dir/\">f</a>"));
    EXPECT_EQ(deeper.Urls(), (QStringList{"https://site/a/sub/y.html", "https://site/top.pdf"}));
}

TEST_F(LinksWorker, APageOfItsRowsDepthFollowsLinksBelowTheSetting)
{
    const QString page = QStringLiteral(
        "<a href=\"a.html\"><link href=\"l.css\"><meta http-equiv=refresh content=\"0; url=m.html\">"
        "<area href=\"r.html\"><frame src=\"f.html\"><img src=\"p.gif\"><iframe src=\"i.html\"></iframe>");
    const QStringList all
        = {"https://site/a/b/p.gif",  "https://site/a/b/a.html", "https://site/a/b/l.css", "https://site/a/b/m.html",
           "https://site/a/b/r.html", "https://site/a/b/f.html", "https://site/a/b/i.html"};
    struct Case {
        qint64 setting, depth;
        bool linksFollowed;
    };
    const Case cases[] = {{3, 0, true},  {3, 2, true},   {3, 3, false},    {3, 7, false},      {1, 0, true},
                          {0, 0, false}, {500, 0, true}, {500, 499, true}, {500, 100000, true}};
    for (const Case& c : cases) {
        FakeWindow window;
        auto w = Worker(window);
        w->Prefs_DepthLevel = c.setting;
        w->CurrentDepthLevel = c.depth;
        Parse(*w, page);
        // Every link pass of the page runs; resources are queued whatever the depth.
        EXPECT_EQ(window.Urls(), c.linksFollowed ? all : QStringList{all.first()}) << c.setting << " " << c.depth;
        // Whatever the page names is one level deeper; the page keeps its depth.
        for (const Queued& q : window.queued)
            EXPECT_EQ(q.depth, c.depth + 1) << q.url.toStdString();
        EXPECT_EQ(w->CurrentDepthLevel, c.depth);
    }
}

TEST_F(LinksWorker, FollowConditionAndOtherHosts)
{
    FakeWindow window;
    auto w = Worker(window, QStringLiteral("http://SITE/a/b/page.html"));
    Parse(*w, QStringLiteral("<a href=\"x.html\">"));
    EXPECT_EQ(window.Urls(), (QStringList{"https://site/a/b/x.html"})); // the same host in other letter case

    FakeWindow other;
    auto o = Worker(other, QStringLiteral("http://other/p.html"));
    o->Prefs_AllowExternalURL = 1;
    Parse(*o, QStringLiteral("<img src=\"i.gif\"><a href=\"x.html\">"));
    EXPECT_EQ(other.Urls(), (QStringList{"https://other/i.gif"})); // fetched, but leads no further
    o->Prefs_AllowExternalURL = 2;
    Parse(*o, QStringLiteral("<a href=\"x.html\">"));
    EXPECT_EQ(other.Urls().last(), QStringLiteral("https://other/x.html"));

    FakeWindow single;
    auto s = Worker(single);
    s->Prefs_ExtractLinks = 0;
    Parse(*s, QStringLiteral("<a href=\"x.html\"><img src=\"i.gif\">"));
    EXPECT_EQ(single.Urls(), (QStringList{"https://site/a/b/i.gif"}));
}

TEST_F(LinksWorker, LinksLogFollowsItsSwitch)
{
    FakeWindow window;
    auto w = Worker(window, QStringLiteral("https://site/a/b/page.html"));
    Parse(*w, QStringLiteral("<img src=\"off.gif\">"));
    EXPECT_TRUE(ReadAll(app->Folder_Links).isEmpty());
    w->Prefs_LogLinks = 1;
    Parse(*w, QStringLiteral("<img src=\"on.gif\">"));
    EXPECT_EQ(ReadAll(app->Folder_Links), "https://site/a/b/on.gif\r\n");
}

TEST_F(LinksWorker, ConnectionContentsAndCookieLogs)
{
    FakeWindow window;
    auto w = Worker(window, QStringLiteral("http://site:8080/a/"), 3);
    w->HTTP_Log(QStringLiteral("200 OK"));
    w->HTTP_Log(QString());
    const QByteArray log = ReadAll(app->Folder_ConnectionLogs);
    EXPECT_TRUE(log.startsWith("[03] ")) << log.constData();
    EXPECT_TRUE(log.contains(" [site:8080] 200 OK\r\n\r\n")) << log.constData();
    const QString name = QDir(app->Folder_ConnectionLogs).entryList(QDir::Files).value(0);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Connection Log ")) && name.endsWith(QStringLiteral(".log")))
        << name.toStdString();

    w->HTTP_LogFullContents("chunk one");
    w->HTTP_LogFullContents(QByteArray("\0two", 4));
    EXPECT_EQ(ReadAll(app->Folder_Contents), QByteArray("chunk one\0two", 13));

    EXPECT_TRUE(w->Cookie_Remember(QStringLiteral("a=1")));
    EXPECT_FALSE(w->Cookie_Remember(QStringLiteral("a=1")));
    EXPECT_TRUE(w->Cookie_Remember(QStringLiteral("b=2")));
    w->HTTP_LogCookies(QStringLiteral("site\ta=1"));
    EXPECT_EQ(ReadAll(app->Folder_Cookies), "site\ta=1\r\n");

    // A log whose folder is not set drops its entries silently.
    app->Folder_Links.clear();
    w->HTTP_LogLinks(QStringLiteral("http://x/"));
    EXPECT_TRUE(ReadAll(app->Folder_ErrorLogs).isEmpty());
}

TEST_F(LinksWorker, EmailsAreHarvestedOnceAcrossWorkers)
{
    FakeWindow window;
    auto one = Worker(window, QStringLiteral("http://site/a.html"), 0);
    auto two = Worker(window, QStringLiteral("http://site/b.html"), 1);
    one->Prefs_LogEmails = 1;
    two->Prefs_LogEmails = 1;
    one->Prefs_ExtractLinks = 0;
    Parse(*one, QStringLiteral("Write to <a href=\"mailto:Info@Example.com\">us</a> or info@example.com.\r\n"
                               "Received: from spam@example.com\nroot@localhost\rbad@host.t"));
    Parse(*two, QStringLiteral("<p>INFO@example.com and sales@example.org</p>"));
    const QString list = QString::fromUtf8(ReadAll(app->Folder_Emails));
    // One address from each page, in the order the pages came.
    EXPECT_EQ(list, QStringLiteral("Info@Example.com\r\nsales@example.org\r\n"));
    // Refused addresses are not recorded as seen.
    EXPECT_FALSE(window.emails.contains(QStringLiteral("root@localhost")));
    EXPECT_FALSE(window.emails.contains(QStringLiteral("spam@example.com")));

    // Harvesting off: no question is asked.
    FakeWindow quiet;
    auto q = Worker(quiet);
    Parse(*q, QStringLiteral("a@b.cc"));
    EXPECT_EQ(quiet.emailQueries, 0);
}

// Saving goes with the page work of a fetched row: the file takes the
// server's date; a file that cannot be written fails its row, logged; a
// type that is not downloaded, or saving switched off, is no failure.
TEST_F(LinksWorker, FetchedFilesAreSavedOrTheirRowFailsLogged)
{
    conntest::RowServer site;
    conntest::FakeQueue queue;
    QTemporaryDir download;
    HTTP_Socket worker(site.Address(QStringLiteral("/a/ok.html")), 1, queue.Bridge);
    worker.Prefs_etx_map = TestMap();
    worker.Prefs_LogTransactions = 0;
    worker.Prefs_Download_Path = download.path();
    worker.Prefs_FileHandling = 0;
    // The worker's only row is the path, answered with response.
    const auto fetch = [&](const char* path, const ScriptedResponse& response) {
        queue.Rows.clear();
        queue.Add(site.Address(QString::fromLatin1(path)));
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        worker.QueueIndex = 0;
        worker.Link_Resolve(site.Address(QString::fromLatin1(path)));
        EXPECT_TRUE(site.Fetch(worker, response)) << path;
        return queue.Rows[0];
    };

    const conntest::QueueRow ok = fetch(
        "/a/ok.html", ScriptedResponse::Ok("fine").WithHeader("Last-Modified", "Sun, 06 Nov 1994 08:49:37 GMT"));
    EXPECT_EQ(ok.cells[QueueColumn::Type], "text/html");
    QDirIterator saved(download.path(), {QStringLiteral("ok.html")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(saved.hasNext());
    const QFileInfo okFile(saved.next());
    EXPECT_EQ(okFile.lastModified(), QDateTime(QDate(1994, 11, 6), QTime(8, 49, 37)));

    // A file where the folder "blocked" would go.
    QFile blocker(okFile.dir().filePath(QStringLiteral("../blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const conntest::QueueRow lost = fetch("/blocked/x.html", ScriptedResponse::Ok("lost"));
    EXPECT_EQ(lost.picture, "IconAlert");
    EXPECT_EQ(lost.cells[QueueColumn::State], "[Error 0]");
    EXPECT_FALSE(lost.cells[QueueColumn::Type].isEmpty()); // why it failed
    EXPECT_TRUE(ReadAll(app->Folder_ErrorLogs).contains("Link_Save")) << ReadAll(app->Folder_ErrorLogs).constData();

    // Saving off, or a type that is not downloaded: nothing to report.
    const conntest::QueueRow other = fetch("/a/x.exe", ScriptedResponse::Ok("x", "application/x-other"));
    EXPECT_TRUE(other.picture.isEmpty());
    EXPECT_EQ(other.cells[QueueColumn::Type], "application/x-other");
    worker.Prefs_SaveFile = false;
    const conntest::QueueRow unsaved = fetch("/blocked/x.html", ScriptedResponse::Ok("x"));
    EXPECT_TRUE(unsaved.picture.isEmpty());
    EXPECT_EQ(unsaved.cells[QueueColumn::Type], "text/html");
}

// A fault in link processing (here a table of skip rules too narrow for
// their switch) is logged, and the page is saved as it came, with nothing
// queued from it.
TEST_F(LinksWorker, AFaultInLinkProcessingKeepsThePageAsReceived)
{
    FakeWindow window;
    auto w = Worker(window, QStringLiteral("http://site/a/page.html"));
    QTemporaryDir download;
    w->Prefs_Download_Path = download.path();
    w->Prefs_FileHandling = 0;
    w->Prefs_etx_map = TestMap();
    StringTable narrow(2);
    narrow.AppendRow({QStringLiteral("0"), QStringLiteral("site/private")});
    pagework::PageInput input;
    input.kind = pagework::PageInput::Kind::Page;
    input.body = "<a href=\"/x.html\">x</a>";
    input.contentType = QStringLiteral("text/html");
    input.context = w->Link_Context();
    auto settings = std::make_shared<DumpSettings>(*input.context.settings);
    settings->Prefs_URL_Skip = narrow;
    input.context.settings = settings;
    const pagework::PageResult result = pagework::ProcessPage(input, MainPageHost());
    EXPECT_TRUE(result.addresses.empty());
    EXPECT_TRUE(ReadAll(app->Folder_ErrorLogs).contains("Link_Relink"));
    ASSERT_FALSE(result.savedFile.isEmpty());
    QFile saved(result.savedFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), input.body);

    // With the worker's own rules, the same page is searched.
    Parse(*w, QString::fromUtf8(input.body));
    EXPECT_EQ(window.Urls(), (QStringList{"https://site/x.html"}));
}
