// Offline browsing: a small site (pages in nested folders; relative,
// root-relative and absolute links; images; a style sheet and a url() in
// style text; a link to another host) is dumped from a local HTTPS server
// through a dump window with re-linking on. Every local link of every saved
// page must then open a saved file.

#include "app/App.h"
#include "common/NamedTexts.h"
#include "dump/Dlg_Quarrow.h"
#include "dump/DumpEngine.h"
#include "platform/SecretStore.h"
#include "testkit/SourceTree.h"
#include "testkit/TestHttpsServer.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace dumpdriver { // local to this file
namespace {

// A dump as a user runs it: settings written into the application's
// settings, a dump window activated, the address typed and Return pressed,
// then the event loop until the window is idle again.
struct Options {
    QString url;
    QString folder;
    qint64 connections = 3;
    bool logEmails = true;
    bool logAll = true;
};

struct Result {
    bool started = false;
    bool finished = false;
    QString status;
};

void StartApplication(App& app)
{
    static platform::MemorySecretStore secrets;
    platform::SecretStore::Install(&secrets);
    app.Prefs_CreateFolders();
    app.Prefs_Load();
}

void ApplyOptions(App& app, const Options& options)
{
    app.Prefs_Download_Path = options.folder;
    app.Prefs_Connections = options.connections;
    app.Prefs_ExtractLinks = 1;
    app.Prefs_DephLevel = 500; // no limit
    app.Prefs_External_Links = 0;
    app.Prefs_FileHandling = 0;
    app.Prefs_OnlyDeeperURLs = 0;
    app.Prefs_LogEmails = options.logEmails ? 1 : 0;
    const qint64 logs = options.logAll ? 1 : 0;
    app.Prefs_LogTransactions = logs;
    app.Prefs_LogURLs = logs;
    app.Prefs_LogCookies = logs;
}

Result RunDump(Dlg_Quarrow& window, const QString& url, int timeLimitSeconds)
{
    Result result;
    window.show();
    window.Event_Activated();
    QApplication::processEvents();
    window.ChooseDumpType(Multilingua::kWebSite());
    window.CB_URL->setFocus();
    window.CB_URL->setEditText(url);
    QWidget* target = window.CB_URL->lineEdit() ? static_cast<QWidget*>(window.CB_URL->lineEdit())
                                                : static_cast<QWidget*>(window.CB_URL);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &release);

    const QDeadlineTimer deadline(qint64(timeLimitSeconds) * 1000);
    QDeadlineTimer grace(2000);
    bool seenBusy = !window.IsIdle();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!window.IsIdle())
            seenBusy = true;
        else if (seenBusy || grace.hasExpired())
            loop.quit();
        if (deadline.hasExpired())
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    result.started = seenBusy;
    result.finished = seenBusy && window.IsIdle();
    if (window.ST_GeneralStatus)
        result.status = window.ST_GeneralStatus->text();
    return result;
}

} // namespace
} // namespace dumpdriver

namespace {

QString FixtureFolder()
{
    return SourcePath(QStringLiteral("tests/crawler/fixtures/offline_site"));
}

QByteArray ContentType(const QString& file)
{
    if (file.endsWith(QLatin1StringView(".html")))
        return "text/html";
    if (file.endsWith(QLatin1StringView(".css")))
        return "text/css";
    if (file.endsWith(QLatin1StringView(".png")))
        return "image/png";
    return "image/gif";
}

// Serves the fixture with its {ORIGIN} marks made the server's address;
// folder addresses answer with their index.html.
void ServeFixture(testsupport::TestHttpsServer& server)
{
    const QDir root(FixtureFolder());
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray body = f.readAll();
        body.replace("{ORIGIN}", server.BaseUrl().toUtf8());
        const QString path = QLatin1Char('/') + root.relativeFilePath(file);
        // Every page sets the same cookie: one line in the cookies log.
        testsupport::ScriptedResponse response = testsupport::ScriptedResponse::Ok(body, ContentType(file));
        if (file.endsWith(QLatin1StringView(".html")))
            response = response.WithHeader("Set-Cookie", "visit=1; Path=/");
        server.Set(path, response);
        if (path.endsWith(QLatin1StringView("/index.html")))
            server.Set(path.chopped(10), response);
    }
}

struct LinkCheck {
    int checked = 0;
    int sheets = 0;
    QStringList broken;
};

// Every address in src, href and background attributes (any quoting) and
// in url() of every saved page, and in url() and @import of every saved style
// sheet, resolved against the file's folder. A root-relative address is
// broken: from disk it names the root of the file system.
LinkCheck CheckSavedPages(const QString& hostFolder)
{
    static const QRegularExpression attribute(
        QStringLiteral("(?:src|href|background)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression styleUrl(QStringLiteral("url\\(\\s*['\"]?([^'\")\\s]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression import(QStringLiteral("@import\\s*[\"']([^\"']+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    LinkCheck check;
    QDirIterator it(hostFolder, {QStringLiteral("*.html"), QStringLiteral("*.css")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString page = it.next();
        QFile f(page);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        QStringList values;
        if (page.endsWith(QLatin1StringView(".html"))) {
            for (auto m = attribute.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                values << match.captured(1) + match.captured(2) + match.captured(3);
            }
        } else {
            ++check.sheets;
        }
        for (auto m = styleUrl.globalMatch(text); m.hasNext();)
            values << m.next().captured(1);
        for (auto m = import.globalMatch(text); m.hasNext();)
            values << m.next().captured(1);
        for (QString value : values) {
            if (value.isEmpty() || value.startsWith(QLatin1Char('#')) || value.startsWith(QLatin1StringView("mailto:")))
                continue;
            if (value.contains(QLatin1StringView("://"))) {
                // Only addresses of other hosts may stay absolute.
                if (value.contains(QLatin1StringView("127.0.0.1")))
                    check.broken << page + QStringLiteral(": ") + value;
                continue;
            }
            value = value.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
            ++check.checked;
            const QString target = QDir::cleanPath(QFileInfo(page).absolutePath() + QLatin1Char('/') + value);
            if (value.startsWith(QLatin1Char('/')) || !target.startsWith(hostFolder + QLatin1Char('/'))
                || !QFileInfo(target).isFile())
                check.broken << page + QStringLiteral(": ") + value;
        }
    }
    return check;
}

} // namespace

TEST(LinksOffline, ADumpedSiteBrowsesOffline)
{
    testsupport::TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    ServeFixture(server);
    QTemporaryDir scratch;

    App app;
    dumpdriver::StartApplication(app);
    dumpdriver::Options options;
    options.url = server.BaseUrl() + QLatin1Char('/');
    options.folder = scratch.filePath(QStringLiteral("download"));
    options.connections = 3;
    QDir().mkpath(options.folder);
    dumpdriver::ApplyOptions(app, options);
    ASSERT_EQ(app.Prefs_Relink, 1);

    auto window = std::make_unique<Dlg_Quarrow>();
    const dumpdriver::Result result = dumpdriver::RunDump(*window, options.url, 120);
    ASSERT_TRUE(result.started) << qPrintable(result.status);
    ASSERT_TRUE(result.finished) << qPrintable(result.status);

    const QString host = options.folder + QStringLiteral("/127.0.0.1_%1").arg(server.Port());
    for (const char* file : {"index.html", "about.html", "docs/index.html", "docs/guide.html", "docs/sub/index.html",
                             "docs/sub/deep.html", "img/logo.png", "img/bg.png", "img/photo.gif", "css/site.css",
                             // named only by a style sheet the page's style sheet imports
                             "css/theme/colours.css", "art/paper.png", "art/rule.gif"})
        EXPECT_TRUE(QFileInfo(host + QLatin1Char('/') + QString::fromLatin1(file)).isFile()) << file;
    EXPECT_FALSE(QFileInfo::exists(options.folder + QStringLiteral("/other.example")));

    const LinkCheck check = CheckSavedPages(host);
    EXPECT_GE(check.checked, 30);
    EXPECT_EQ(check.sheets, 2);
    EXPECT_TRUE(check.broken.isEmpty()) << qPrintable(check.broken.join(QLatin1Char('\n')));
    window.reset();
}

namespace {

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files);
}

void EmptyFolder(const QString& folder)
{
    for (const QString& name : FilesIn(folder))
        QFile::remove(QDir(folder).filePath(name));
}

} // namespace

TEST(LinksOffline, LogsFollowTheirSwitchesAndFailedSavesAreErrors)
{
    testsupport::TestHttpsServer server;
    ASSERT_TRUE(server.IsListening());
    ServeFixture(server);
    QTemporaryDir scratch;

    App app;
    dumpdriver::StartApplication(app);
    const QStringList logFolders
        = {app.Folder_ConnectionLogs, app.Folder_Contents, app.Folder_Links, app.Folder_Cookies, app.Folder_Emails};
    for (const QString& folder : logFolders) {
        ASSERT_FALSE(folder.isEmpty());
        EmptyFolder(folder);
    }

    // Every log off: nothing is written.
    dumpdriver::Options options;
    options.url = server.BaseUrl() + QLatin1Char('/');
    options.folder = scratch.filePath(QStringLiteral("quiet"));
    options.connections = 2;
    options.logAll = false;
    options.logEmails = false;
    QDir().mkpath(options.folder);
    dumpdriver::ApplyOptions(app, options);
    app.Prefs_LogAllContents = 0;
    {
        auto window = std::make_unique<Dlg_Quarrow>();
        ASSERT_TRUE(dumpdriver::RunDump(*window, options.url, 120).finished);
    }
    for (const QString& folder : logFolders)
        EXPECT_TRUE(FilesIn(folder).isEmpty()) << qPrintable(folder);

    // Every log on, and a file planted where a folder of the site belongs:
    // the pages of that folder cannot be saved and count as errors.
    options.folder = scratch.filePath(QStringLiteral("loud"));
    options.logAll = true;
    options.logEmails = true;
    QDir().mkpath(options.folder + QStringLiteral("/127.0.0.1_%1").arg(server.Port()));
    QFile blocker(options.folder + QStringLiteral("/127.0.0.1_%1/docs").arg(server.Port()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dumpdriver::ApplyOptions(app, options);
    app.Prefs_LogAllContents = 1;
    auto window = std::make_unique<Dlg_Quarrow>();
    ASSERT_TRUE(dumpdriver::RunDump(*window, options.url, 120).finished);
    // docs/, docs/guide.html, docs/sub/... fail; a save is no retry.
    qint64 failed = 0;
    for (qint64 row = 0; row < window->Engine().Queue().Count(); ++row)
        failed += window->Engine().RowFailed(row) ? 1 : 0;
    EXPECT_GE(failed, 3);
    EXPECT_EQ(window->Engine().HTTP_Errors, 0);

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(FilesIn(app.Folder_ConnectionLogs), QStringList{QStringLiteral("Connection Log %1.log").arg(today)});
    EXPECT_EQ(FilesIn(app.Folder_Contents), QStringList{QStringLiteral("Contents %1.log").arg(today)});
    EXPECT_EQ(FilesIn(app.Folder_Links), QStringList{QStringLiteral("Links %1.log").arg(today)});
    QFile links(QDir(app.Folder_Links).filePath(QStringLiteral("Links %1.log").arg(today)));
    ASSERT_TRUE(links.open(QIODevice::ReadOnly));
    EXPECT_TRUE(links.readAll().contains(("https://" + server.HostPort() + "/img/logo.png\r\n").toUtf8()));
    QFile cookies(QDir(app.Folder_Cookies).filePath(QStringLiteral("Cookies %1.log").arg(today)));
    ASSERT_TRUE(cookies.open(QIODevice::ReadOnly));
    // One line per worker that met the cookie, however many pages set it.
    const QList<QByteArray> cookieLines = cookies.readAll().split('\n');
    EXPECT_TRUE(cookieLines.size() >= 2 && cookieLines.size() <= 1 + options.connections) << cookieLines.size();
    for (qsizetype i = 0; i + 1 < cookieLines.size(); ++i)
        EXPECT_EQ(cookieLines.at(i), "127.0.0.1\tvisit=1; Path=/\r");
    const QStringList lists = FilesIn(app.Folder_Emails);
    ASSERT_EQ(lists.size(), 1);
    QFile list(QDir(app.Folder_Emails).filePath(lists.first()));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), "webmaster@site.example\r\n");
    window.reset();
}
