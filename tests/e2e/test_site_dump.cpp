// A whole site served by nginx over HTTPS, dumped through the dump window
// with six connections as a user would: every file the pages name is saved
// (today's types too), every address its own file, every local link of the
// saved pages opens a saved file, the e-mail list
// holds the site's addresses and the crawler logs are written.

#include "SiteServer.h"

#include "../fixtures/DumpDriver.h"

#include <QDirIterator>
#include <QSet>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The host folder of the dump: the one folder under the download folder.
QString HostFolder(const QString& downloadFolder)
{
    const QStringList folders = QDir(downloadFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return folders.size() == 1 ? downloadFolder + QLatin1Char('/') + folders.first() : QString();
}

// Every e-mail address written in the files of a folder, sorted, once each.
QStringList EmailsInLists(const QString& folder)
{
    QSet<QString> found;
    static const QRegularExpression address(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]+"));
    for (const QString& path : FilesUnder(folder)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto it = address.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext())
            found.insert(it.next().captured(0).toLower());
    }
    QStringList sorted(found.begin(), found.end());
    sorted.sort();
    return sorted;
}

} // namespace

TEST(SiteDump, ThreeHundredPagesWithSixConnections)
{
    // A worker follows the links of a limited number of pages between two
    // connections (its link depth counter is cleared only when it connects),
    // so which deep pages a long dump reaches depends on how the pages fall
    // to the workers. The root page's site map queues every page at once,
    // which makes the result the same on every run.
    qputenv("SITE_SERVER_GZIP", "1"); // text compressed, as web servers send it
    SiteServer server(300, /*sitemap=*/true);
    qunsetenv("SITE_SERVER_GZIP");
    ASSERT_TRUE(server.ok()) << qPrintable(server.error());
    qputenv("QUARROW_CA_CERTS", server.caFile().toLocal8Bit());

    App app;
    dumpdriver::StartApplication(app);
    dumpdriver::Options options;
    options.url = server.origin() + QLatin1Char('/');
    options.folder = server.scratch() + QStringLiteral("/download");
    options.connections = 6;
    QDir().mkpath(options.folder);
    dumpdriver::ApplyOptions(app, options);

    auto window = std::make_unique<Dlg_Quarrow>();
    const dumpdriver::Result result = dumpdriver::RunDump(*window, options.url, options.wholeSite, 240);
    ASSERT_TRUE(result.started) << "the dump did not start; status: " << qPrintable(result.status);
    ASSERT_TRUE(result.finished) << "the dump did not finish in time; status: " << qPrintable(result.status);

    const QString host = HostFolder(options.folder);
    ASSERT_FALSE(host.isEmpty()) << "expected one host folder in " << qPrintable(options.folder);
    QString details;
    const QString check = server.check(host, &details);
    ASSERT_FALSE(check.isEmpty()) << qPrintable(details);
    // Every generated file is saved, also those only style sheets name, and
    // every local reference of every saved page and style sheet opens a
    // saved file from the copy.
    EXPECT_EQ(CheckValue(check, QStringLiteral("missing")), 0) << qPrintable(check) << "\n" << qPrintable(details);
    EXPECT_EQ(CheckValue(check, QStringLiteral("broken")), 0) << qPrintable(check) << "\n" << qPrintable(details);
    // Every saved page keeps its text: only link values change.
    EXPECT_EQ(CheckValue(check, QStringLiteral("text_changed")), 0) << qPrintable(check) << "\n" << qPrintable(details);
    // Every address of the site's shapes has a file of its own: the queries
    // of one page, names that differ in letter case only, an escaped "/".
    EXPECT_EQ(CheckValue(check, QStringLiteral("shapes_missing")), 0) << qPrintable(check) << "\n"
                                                                      << qPrintable(details);
    EXPECT_GT(CheckValue(check, QStringLiteral("sheets")), 0) << qPrintable(check);
    EXPECT_GT(CheckValue(check, QStringLiteral("links")), 1000) << qPrintable(check);

    // The e-mail list holds every address of the site, and nothing else.
    QStringList expected = server.expectedEmails();
    expected.sort();
    const QStringList found = EmailsInLists(app.Folder_Emails);
    EXPECT_EQ(found.size(), expected.size());
    EXPECT_EQ(found.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());

    // Over HTTP/2 the six connections' requests shared one connection to the server.
    QFile log(server.accessLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QSet<QByteArray> connections;
    int answers = 0;
    for (const QByteArray& line : log.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        ++answers;
        EXPECT_TRUE(line.contains(" HTTP/2.0\" ")) << line.constData();
        connections.insert(line.split(' ').last());
    }
    EXPECT_GT(answers, 300);
    EXPECT_EQ(connections.size(), 1);

    // The crawler logs were written.
    for (const QString& folder : {app.Folder_ConnectionLogs, app.Folder_Links})
        EXPECT_FALSE(FilesUnder(folder).isEmpty()) << "no log in " << qPrintable(folder);
    dumpdriver::CloseWindow(window);
}
