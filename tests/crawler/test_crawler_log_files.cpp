// Log files stay open between entries, yet every entry is in the file as
// soon as it is written, and a file removed meanwhile is made again. A
// worker's lines take their time and their day's file from the installed
// clock.

#include "pagework/CrawlerLogs.h"

#include "app/App.h"
#include "crawler/HTTP_InterfaceHandler.h"
#include "crawler/HTTP_Socket.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>

using links::AppendToFile;

namespace {

// Checks that a log entry lands in the file its path leads to at that moment, even though files
// may still be open from earlier entries. Several tests write entries, then rename, remove,
// replace or relink something on the path, write again and compare whole file contents. The open
// files are state shared between calls, so CloseLogFiles ends each test, and each case of the
// table-driven ones, before the temporary folder goes away. The last test reaches the log files
// through a worker whose time comes from a scripted clock.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // The marker also serves as an expected value: a case that should leave nothing under the
    // second name expects "<missing>", which an empty file would not match.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Makes missing parent folders too, so the set-ups below can name a deep folder such as
// base/deep/x2 before base itself exists.
void makeFolder(const QString& path)
{
    QDir().mkpath(path);
}

// Time stands still until a test assigns now; the two counters stay at 0, so no time passes by
// them between entries.
class ScriptedClock : public platform::Clock {
public:
    QDateTime now;
    qint64 Ticks() const override { return 0; }
    qint64 Microseconds() const override { return 0; }
    QDateTime Now() const override { return now; }
};

} // namespace

TEST(CrawlerLogFiles, EachEntryIsInTheFileAsSoonAsItIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Links 2026-01-02.log"));
    QByteArray expected;
    for (int i = 0; i < 5; ++i) {
        // The line is passed without an ending; the CRLF that expected adds below has to come from
        // AppendToFile.
        const QByteArray line = "https://site/page" + QByteArray::number(i) + ".html";
        ASSERT_TRUE(AppendToFile(dir.path(), QStringLiteral("Links 2026-01-02.log"), line, true));
        expected += line + "\r\n";
        // Read through a second handle with no CloseLogFiles before it, so an entry still held in
        // a write buffer would be missed here. After i = 2 the file must hold exactly three lines.
        EXPECT_EQ(fileBytes(path), expected) << "after entry " << i;
    }
    links::CloseLogFiles();
}

TEST(CrawlerLogFiles, FileRemovedBetweenEntriesIsMadeAgain)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("Connection Log 2026-01-02.log");
    ASSERT_TRUE(AppendToFile(dir.path(), name, "first", true));
    // On a Unix system a removed file lives on without a name while a handle to it is open. A
    // write through the old handle would succeed and yet be lost, so the content under the name is
    // checked, not just the return value.
    ASSERT_TRUE(QFile::remove(dir.filePath(name)));
    ASSERT_TRUE(AppendToFile(dir.path(), name, "second", true));
    EXPECT_EQ(fileBytes(dir.filePath(name)), QByteArray("second\r\n"));

    // A folder removed and made again (log folder emptied) likewise.
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    // The new folder has the same path but is a different folder on disk, so a handle to the old
    // folder or its file leads nowhere a reader can reach.
    ASSERT_TRUE(QDir().mkpath(dir.path()));
    ASSERT_TRUE(AppendToFile(dir.path(), name, "third", true));
    EXPECT_EQ(fileBytes(dir.filePath(name)), QByteArray("third\r\n"));
    links::CloseLogFiles();
}

TEST(CrawlerLogFiles, ManyFilesInTurnKeepEveryEntryInOrder)
{
    // More files than are kept open, written in turn: files are closed and
    // opened again, never truncated, never mixed up.
    QTemporaryDir dir;
    const int files = 20;
    // Going round all 20 files before returning to the first makes each file wait through 19
    // others between its entries, long enough to be closed and opened again.
    for (int round = 0; round < 3; ++round) {
        for (int f = 0; f < files; ++f)
            ASSERT_TRUE(
                AppendToFile(dir.path(), QStringLiteral("Log %1.log").arg(f), "r" + QByteArray::number(round), true));
        // Closing everything after the second round makes the third start with no file open: the
        // logs must then be opened for adding, or r0 and r1 would be gone.
        if (round == 1)
            links::CloseLogFiles();
    }
    for (int f = 0; f < files; ++f)
        EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("Log %1.log").arg(f))), QByteArray("r0\r\nr1\r\nr2\r\n")) << f;
    links::CloseLogFiles();
}

TEST(CrawlerLogFiles, EntriesFollowTheNameWhenTheFileIsMovedOrReplaced)
{
    // Whatever happened to the file under the name between two entries, the
    // next entry goes to the file that the name leads to then, as a reader
    // opening the name expects; a file moved away keeps what it held.
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can't capture anything: both paths come in as
        // arguments.
        void (*change)(const QString& path, const QString& elsewhere);
        QByteArray atName;    // the name's file after the second entry
        QByteArray elsewhere; // the other file after the second entry
    };
    const Case cases[] = {
        {"renamed", [](const QString& path, const QString& elsewhere) { QFile::rename(path, elsewhere); }, "second\r\n",
         "first\r\n"},
        {"replaced by another file",
         [](const QString& path, const QString& elsewhere) {
             QFile other(elsewhere);
             if (other.open(QIODevice::WriteOnly))
                 other.write("kept\n");
             // Closed before the rename so that "kept" is on disk when the file takes over the
             // log's name.
             other.close();
             // QFile::rename does not overwrite an existing file, so the log has to be removed
             // first.
             QFile::remove(path);
             QFile::rename(elsewhere, path);
         },
         "kept\nsecond\r\n", "<missing>"},
        {"copied aside, then removed",
         [](const QString& path, const QString& elsewhere) {
             // The copy is a separate file, so unlike in the renamed case the file written first
             // ends up with no name at all.
             QFile::copy(path, elsewhere);
             QFile::remove(path);
         },
         "second\r\n", "first\r\n"},
        {"left alone", [](const QString&, const QString&) {}, "first\r\nsecond\r\n", "<missing>"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString name = QStringLiteral("Cookies 2026-01-02.log");
        const QString path = dir.filePath(name);
        const QString elsewhere = dir.filePath(QStringLiteral("moved.log"));
        ASSERT_TRUE(AppendToFile(dir.path(), name, "first", true)) << c.what;
        c.change(path, elsewhere);
        ASSERT_TRUE(AppendToFile(dir.path(), name, "second", true)) << c.what;
        EXPECT_EQ(fileBytes(path), c.atName) << c.what;
        EXPECT_EQ(fileBytes(elsewhere), c.elsewhere) << c.what;
        // The next case uses the same log name in a new folder and should start with no file left
        // open from this one.
        links::CloseLogFiles();
    }
}

TEST(CrawlerLogFiles, EntriesKeepFollowingTheNameThroughChangesOnItsWay)
{
    // The log folder given as base/logs (a link in one case), two entries
    // written before the change, one after it.
    struct Case {
        const char* what;
        bool linked;
        // The lambdas can't capture name, so the log's file name is written out inside them and
        // has to stay equal to name below; otherwise a change would miss the log.
        void (*change)(const QString& base);
        // A case that leaves this out expects a new file holding the last entry alone; the cases
        // where the name still leads to a file with content give their own value.
        QByteArray atName = "third\r\n"; // the name's file at the end
    };
    const QString name = QStringLiteral("Links 2026-01-02.log");
    const Case cases[] = {
        {"left alone", false, [](const QString&) {}, "first\r\nsecond\r\nthird\r\n"},
        {"log file renamed", false,
         [](const QString& base) { QFile::rename(base + "/logs/Links 2026-01-02.log", base + "/logs/moved.log"); }},
        {"log file replaced", false,
         [](const QString& base) {
             QFile other(base + "/logs/other.log");
             if (other.open(QIODevice::WriteOnly))
                 other.write("kept\n");
             other.close();
             // std::rename puts the new file over the old one in a single step, so the name is
             // never missing, unlike remove and rename in the test above. A check that only asks
             // whether the name exists would notice nothing.
             std::rename(QFile::encodeName(other.fileName()).constData(),
                         QFile::encodeName(base + "/logs/Links 2026-01-02.log").constData());
         },
         "kept\nthird\r\n"},
        {"log folder renamed, made again", false,
         [](const QString& base) {
             // The log file itself is not touched: it keeps its name inside old-logs, and only the
             // folder above it changes.
             QDir().rename(base + "/logs", base + "/old-logs");
             QDir().mkpath(base + "/logs");
         }},
        {"parent folder renamed, made again", false,
         [](const QString& base) {
             // The change is two levels above the file. Neither the log nor its folder is renamed,
             // so looking only at those two would miss it.
             QDir().rename(base, base + "-old");
             QDir().mkpath(base + "/logs");
         }},
        {"link to the log folder pointed elsewhere", true,
         [](const QString& base) {
             // Removes the link, not the folder it points to: base/first stays, with the first two
             // entries in it.
             QFile::remove(base + "/logs");
             QDir().mkpath(base + "/other");
             QFile::link(base + "/other", base + "/logs");
         }},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("data"));
        const QString folder = base + QStringLiteral("/logs");
        if (c.linked) {
            ASSERT_TRUE(QDir().mkpath(base + "/first"));
            ASSERT_TRUE(QFile::link(base + "/first", folder));
        } else {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        ASSERT_TRUE(AppendToFile(folder, name, "first", true)) << c.what;
        // The second entry can go through the file the first one left open, so the change meets a
        // log already in use and not one just opened.
        ASSERT_TRUE(AppendToFile(folder, name, "second", true)) << c.what;
        c.change(base);
        ASSERT_TRUE(AppendToFile(folder, name, "third", true)) << c.what;
        EXPECT_EQ(fileBytes(folder + QLatin1Char('/') + name), c.atName) << c.what;
        links::CloseLogFiles();
        QDir(base + "-old").removeRecursively();
    }
}

TEST(CrawlerLogFiles, EntriesFollowTheNameThroughLinksOnItsWay)
{
    // The log folder reached through links (chains, relative targets with
    // "..", a link as the log file), with many entries written before the
    // change on the way and one after it: the last entry is in the file the
    // name leads to then, the entries before it in the file it led to.
    struct Case {
        const char* what;
        void (*setUp)(const QString& base); // makes base/logs
        void (*change)(const QString& base);
        // Left empty where the log should go on unbroken; the expected content is then all 50
        // earlier entries and the last one.
        QByteArray atName; // the name's file at the end
    };
    const Case cases[] = {
        {"link to a link in another folder, the second link pointed elsewhere",
         [](const QString& base) {
             makeFolder(base + "/b/real");
             makeFolder(base + "/b/other");
             makeFolder(base + "/a");
             // The way becomes base/logs, then base/a/mid, then base/b/real. The change replaces
             // only the middle link, so base/logs itself still reads the same afterwards.
             QFile::link(base + "/b/real", base + "/a/mid");
             QFile::link(base + "/a/mid", base + "/logs");
         },
         [](const QString& base) {
             QFile::remove(base + "/a/mid");
             QFile::link(base + "/b/other", base + "/a/mid");
         },
         "third\r\n"},
        {"relative link through a link and \"..\", the folder it reaches renamed",
         [](const QString& base) {
             makeFolder(base + "/deep/x2");
             makeFolder(base + "/deep/y");
             // The next link holds "x/../y". The system follows x to base/deep/x2 first, so ".."
             // is base/deep and the log folder is base/deep/y. Shortening the text to "y" would
             // give base/y, which doesn't exist. QFile::link is not used for it because the
             // target's exact text matters.
             QFile::link(base + "/deep/x2", base + "/x");
             ::symlink("x/../y", QFile::encodeName(base + "/logs").constData());
         },
         [](const QString& base) {
             // The folder renamed here appears nowhere in the path given to AppendToFile; it is
             // found only by following both links and the "..".
             QDir().rename(base + "/deep/y", base + "/deep/y-old");
             makeFolder(base + "/deep/y");
         },
         "third\r\n"},
        {"folder of the link's target renamed, made again",
         [](const QString& base) {
             makeFolder(base + "/elsewhere/real");
             QFile::link(base + "/elsewhere/real", base + "/logs");
         },
         [](const QString& base) {
             // The link keeps its text and leads to the new, empty base/elsewhere/real, while the
             // earlier entries move away with elsewhere-old.
             QDir().rename(base + "/elsewhere", base + "/elsewhere-old");
             makeFolder(base + "/elsewhere/real");
         },
         "third\r\n"},
        {"log file a link, its target moved away",
         [](const QString& base) {
             makeFolder(base + "/logs");
             makeFolder(base + "/target");
             // The target doesn't exist yet, so the first entry has to create base/target/file.log
             // through the link. Once that file is renamed the link leads nowhere again, and the
             // last entry creates the target anew.
             QFile::link(base + "/target/file.log", base + "/logs/Links 2026-01-02.log");
         },
         [](const QString& base) { QFile::rename(base + "/target/file.log", base + "/target/moved.log"); },
         "third\r\n"},
        {"other names made and removed on the way, the log left alone",
         [](const QString& base) {
             makeFolder(base + "/real");
             QFile::link(base + "/real", base + "/logs");
         },
         [](const QString& base) {
             // Both folders on the way get unrelated changes: base, which holds the link, and
             // base/real, which holds the log. They must not cost an entry or start the file
             // again.
             for (const QString& folder : {base, base + "/real"}) {
                 makeFolder(folder + "/new");
                 QDir().rename(folder + "/new", folder + "/renamed");
                 QDir(folder + "/renamed").removeRecursively();
             }
         },
         QByteArray()},
    };
    const QString name = QStringLiteral("Links 2026-01-02.log");
    QByteArray before;
    for (int i = 0; i < 50; ++i)
        before += "entry " + QByteArray::number(i) + "\r\n";
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("data"));
        c.setUp(base);
        const QString folder = base + QStringLiteral("/logs");
        // These lines repeat the ones built into before, so the two loops have to keep the same
        // count and text.
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(AppendToFile(folder, name, "entry " + QByteArray::number(i), true)) << c.what;
        c.change(base);
        ASSERT_TRUE(AppendToFile(folder, name, "third", true)) << c.what;
        const QByteArray expected = c.atName.isEmpty() ? before + "third\r\n" : c.atName;
        EXPECT_EQ(fileBytes(folder + QLatin1Char('/') + name), expected) << c.what;
        links::CloseLogFiles();
    }
}

TEST(CrawlerLogFiles, FolderGivenRelativeFollowsTheNameToo)
{
    // A way that is not watched (a folder named from the working folder)
    // is looked up for every entry.
    QTemporaryDir dir;
    // The working folder belongs to the whole process, so it is kept here to be put back at the
    // end.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("logs")));
    const QString name = QStringLiteral("Links 2026-01-02.log");
    ASSERT_TRUE(AppendToFile(QStringLiteral("logs"), name, "first", true));
    // The text "logs" stays the same but now names a new folder; the file with "first" moved to
    // old-logs and must not receive "second".
    QDir().rename(QStringLiteral("logs"), QStringLiteral("old-logs"));
    QDir().mkpath(QStringLiteral("logs"));
    ASSERT_TRUE(AppendToFile(QStringLiteral("logs"), name, "second", true));
    EXPECT_EQ(fileBytes(QStringLiteral("logs/") + name), QByteArray("second\r\n"));
    EXPECT_EQ(fileBytes(QStringLiteral("old-logs/") + name), QByteArray("first\r\n"));
    links::CloseLogFiles();
    // Put back before dir is destroyed, so that the process isn't left in a deleted folder and
    // later tests start where this one did.
    QDir::setCurrent(saved);
}

TEST(CrawlerLogFiles, SameNameInAnotherFolderIsAnotherFile)
{
    // The day's names repeat in every log folder and in folders set up anew.
    QTemporaryDir one, two;
    const QString name = QStringLiteral("Connection Log 2026-01-02.log");
    ASSERT_TRUE(AppendToFile(one.path(), name, "a", true));
    ASSERT_TRUE(AppendToFile(two.path(), name, "b", true));
    // Going back to the first folder shows that both files are kept apart: were they told apart by
    // file name alone, "b" would land between "a" and "c" in one file.
    ASSERT_TRUE(AppendToFile(one.path(), name, "c", true));
    EXPECT_EQ(fileBytes(QDir(one.path()).filePath(name)), QByteArray("a\r\nc\r\n"));
    EXPECT_EQ(fileBytes(QDir(two.path()).filePath(name)), QByteArray("b\r\n"));
    links::CloseLogFiles();
}

TEST(CrawlerLogFiles, LinesFollowTheClockIntoEachDaysFile)
{
    // A scripted clock moving past midnight moves the lines into the next
    // day's file, each line stamped with its own second.
    QTemporaryDir data;
    App app;
    app.Folder_ConnectionLogs = data.filePath(QStringLiteral("Connection Logs"));
    app.Folder_Links = data.filePath(QStringLiteral("Links"));
    ASSERT_TRUE(QDir().mkpath(app.Folder_ConnectionLogs));
    ASSERT_TRUE(QDir().mkpath(app.Folder_Links));
    HTTP_InterfaceHandler bridge;
    HTTP_Socket worker(QStringLiteral("http://site/"), 4, bridge);
    worker.Link_Resolve(QStringLiteral("http://site/a.html"));
    ScriptedClock clock;
    // The clock is kept by pointer, so the loop only has to change clock.now for the worker to see
    // a new time.
    platform::Clock::Install(&clock);

    struct Step {
        QDateTime at;
        const char* text;
    };
    const Step steps[] = {
        {QDateTime(QDate(2026, 12, 30), QTime(23, 59, 58, 700)), "one"},
        {QDateTime(QDate(2026, 12, 30), QTime(23, 59, 59, 0)), "two"},
        {QDateTime(QDate(2026, 12, 30), QTime(23, 59, 59, 999)), "three"},
        {QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0, 0)), "four"}, // next day
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 10)), "five"},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1, 0)), "six"},          // next year
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 500)), "seven"}, // clock set back
    };
    for (const Step& step : steps) {
        clock.now = step.at;
        worker.HTTP_Log(QString::fromLatin1(step.text));
        worker.HTTP_LogLinks(QStringLiteral("http://site/") + QString::fromLatin1(step.text));
    }
    // Has to happen while clock still exists; it is destroyed before the worker, the bridge and
    // app, which were declared earlier.
    platform::Clock::Install(nullptr);
    links::CloseLogFiles();

    const QDir logs(app.Folder_ConnectionLogs);
    // QDir lists by name by default, and year-first dates sort by name in date order. The exact
    // list also shows that going back a day made no fourth file.
    EXPECT_EQ(logs.entryList(QDir::Files), (QStringList{QStringLiteral("Connection Log 2026-12-30.log"),
                                                        QStringLiteral("Connection Log 2026-12-31.log"),
                                                        QStringLiteral("Connection Log 2027-01-01.log")}));
    // "two" at .000 and "three" at .999 get the same stamp: the milliseconds are dropped, and the
    // last one isn't rounded up into the next day.
    EXPECT_EQ(fileBytes(logs.filePath(QStringLiteral("Connection Log 2026-12-30.log"))),
              QByteArray("[04] 12/30 23:59:58 [site] one\r\n"
                         "[04] 12/30 23:59:59 [site] two\r\n"
                         "[04] 12/30 23:59:59 [site] three\r\n"));
    // Lines stand in the order written: "seven" follows "five" although "six" went to the 2027
    // file in between, so the older day's file is added to again, not started over.
    EXPECT_EQ(fileBytes(logs.filePath(QStringLiteral("Connection Log 2026-12-31.log"))),
              QByteArray("[04] 12/31 00:00:00 [site] four\r\n"
                         "[04] 12/31 23:59:59 [site] five\r\n"
                         "[04] 12/31 23:59:59 [site] seven\r\n"));
    EXPECT_EQ(fileBytes(logs.filePath(QStringLiteral("Connection Log 2027-01-01.log"))),
              QByteArray("[04] 1/1 00:00:01 [site] six\r\n"));

    // Another log of the same days names its files by the same dates.
    const QDir links(app.Folder_Links);
    // Link lines carry no stamp or worker tag, so the file they are in is the only sign of their
    // day.
    EXPECT_EQ(fileBytes(links.filePath(QStringLiteral("Links 2026-12-31.log"))),
              QByteArray("http://site/four\r\nhttp://site/five\r\nhttp://site/seven\r\n"));
    EXPECT_EQ(fileBytes(links.filePath(QStringLiteral("Links 2027-01-01.log"))), QByteArray("http://site/six\r\n"));
}
