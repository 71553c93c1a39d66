// Saving under the download folder: local names, the folder tree, the
// existing-file policies, the server's date, and hostile addresses that must
// not change anything outside the download folder.

#include "pagework/LinkSaver.h"
#include "pagework/LocalPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace links;

namespace {

// The rows of the built-in map that these cases meet, in their order: the
// first "text/html" row is ".htm"/"html", and the first row with an empty
// MIME type is ".mod".
StringTable TestMap(bool gifDownloaded = true)
{
    StringTable map(9);
    // Fills the nine columns in order. Cell() counts from 1, so the extension is column 3 and the
    // download flag column 7, which the tests that change a map rely on.
    auto row = [&map](const char* mime, const char* ext, const char* shortExt, const char* download) {
        map.AppendRow({QStringLiteral("x"), QString::fromUtf8(mime), QString::fromUtf8(ext),
                       QString::fromUtf8(shortExt), QString(), QString(), QString::fromUtf8(download),
                       QStringLiteral("0"), QString()});
    };
    // Must stay the first row: the test of a changed map edits it as row 1.
    row("image/gif", ".gif", "gif", gifDownloaded ? "1" : "0");
    row("image/png", ".png", "png", "1");
    row("text/html", ".htm", "html", "1");
    row("text/html", ".html", "html", "1");
    row("text/html", ".php", "html", "1");
    row("", ".mod", "mod", "1");
    row("", ".ram", "ram", "1");
    row("application/pdf", ".pdf", "pdf", "1");
    row("text/plain", ".txt", "txt", "1");
    row("application/octet-stream", ".bin", "bin", "1");
    row("image/jpeg", ".jpg", "jpg", "1");
    row("image/jpeg", ".jpeg", "jpg", "1");
    return map;
}

// Settings() stores only a pointer to this table, so it has to outlive every save made with those
// settings.
const StringTable kTestMap = TestMap();

// By default the folder tree is kept and an existing file is overwritten. Tests that need another
// map replace s.map afterwards and keep that map alive themselves.
SaveSettings Settings(const QString& folder, qint64 tree = 1, qint64 policy = 0)
{
    SaveSettings s;
    s.downloadPath = folder;
    s.rebuildHierarchy = tree;
    s.fileHandling = policy;
    s.map = &kTestMap;
    return s;
}

// The marker for a file that cannot be opened keeps a missing file apart from an empty one when a
// comparison fails.
QByteArray Read(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry below a folder with its kind, size, date and contents.
std::map<QString, QString> Snapshot(const QString& root)
{
    // Keyed by path, so two snapshots compare equal whatever order the iterator returns the
    // entries in.
    std::map<QString, QString> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Contents are read only from plain files, not through links, and written as hex so that
        // any bytes fit into the text. A file added, removed, touched or rewritten changes the
        // result.
        out[path]
            = QStringLiteral("%1|%2|%3|%4")
                  .arg(info.isSymLink())
                  .arg(info.size())
                  .arg(info.lastModified().toMSecsSinceEpoch())
                  .arg(QString::fromLatin1(info.isFile() && !info.isSymLink() ? Read(path).toHex() : QByteArray()));
    }
    return out;
}

} // namespace

TEST(LinksSave, ASiteWithAPortHasAFolderOfItsOwn)
{
    QTemporaryDir dir;
    for (qint64 tree : {1, 0}) {
        const SaveSettings s = Settings(dir.path(), tree);
        // The arguments are address, body, type, server date, whether to write, and settings. With
        // false in the fifth place the call is a probe, which only reports where the file would go
        // and what is there.
        ASSERT_EQ(
            SaveFile(QStringLiteral("127.0.0.1:8443/a/p.html"), "A", QStringLiteral("text/html"), {}, true, s).status,
            SaveOutcome::Status::Written);
        ASSERT_EQ(
            SaveFile(QStringLiteral("127.0.0.1:9443/a/p.html"), "B", QStringLiteral("text/html"), {}, true, s).status,
            SaveOutcome::Status::Written);
        ASSERT_EQ(SaveFile(QStringLiteral("127.0.0.1/a/p.html"), "C", QStringLiteral("text/html"), {}, true, s).status,
                  SaveOutcome::Status::Written);
        const QString a = tree == 1 ? QStringLiteral("/a/p.html") : QStringLiteral("/p.html");
        EXPECT_EQ(Read(dir.path() + "/127.0.0.1_8443" + a), "A");
        EXPECT_EQ(Read(dir.path() + "/127.0.0.1_9443" + a), "B");
        EXPECT_EQ(Read(dir.path() + "/127.0.0.1" + a), "C");
    }
}

TEST(LinksSave, FolderTreeOnAndOff)
{
    for (qint64 tree : {1, 0}) {
        // A new folder for each pass: "docs" made with the tree on would otherwise still be there
        // when the pass with the tree off checks that it is missing.
        QTemporaryDir dir;
        const SaveSettings s = Settings(dir.path(), tree);
        // An address that ends in "/" has no file name and is saved as "index.html".
        ASSERT_EQ(SaveFile(QStringLiteral("site/docs/"), "D", QStringLiteral("text/html"), {}, true, s).status,
                  SaveOutcome::Status::Written);
        ASSERT_EQ(
            SaveFile(QStringLiteral("site/docs/guide.html"), "G", QStringLiteral("text/html"), {}, true, s).status,
            SaveOutcome::Status::Written);
        // The last level has no extension, so the name gets one from the type: "logo" becomes
        // "logo.png".
        ASSERT_EQ(SaveFile(QStringLiteral("site/img/logo"), "L", QStringLiteral("image/png"), {}, true, s).status,
                  SaveOutcome::Status::Written);
        // A ":" inside a level is dropped, in folder and file names alike: "a:b/c:d.txt" becomes
        // "ab/cd.txt".
        ASSERT_EQ(SaveFile(QStringLiteral("site/a:b/c:d.txt"), "C", QStringLiteral("text/plain"), {}, true, s).status,
                  SaveOutcome::Status::Written);
        const QString root = dir.path() + QStringLiteral("/site/");
        if (tree == 1) {
            EXPECT_EQ(Read(root + "docs/index.html"), "D");
            EXPECT_EQ(Read(root + "docs/guide.html"), "G");
            EXPECT_EQ(Read(root + "img/logo.png"), "L");
            EXPECT_EQ(Read(root + "ab/cd.txt"), "C");
        } else {
            EXPECT_EQ(Read(root + "index.html"), "D");
            EXPECT_EQ(Read(root + "guide.html"), "G");
            EXPECT_EQ(Read(root + "logo.png"), "L");
            EXPECT_EQ(Read(root + "cd.txt"), "C");
            EXPECT_FALSE(QFileInfo::exists(root + "docs"));
        }
        // Nothing but the files themselves: no temporary file is left over.
        QDirIterator it(dir.path(), {QStringLiteral("*.part")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        EXPECT_FALSE(it.hasNext());
    }
}

TEST(LinksSave, TypesNotDownloadedAreNotSavedAndMakeNoFolder)
{
    QTemporaryDir dir;
    SaveSettings s = Settings(dir.path());
    const StringTable gifNotDownloaded = TestMap(false);
    s.map = &gifNotDownloaded;
    EXPECT_EQ(SaveFile(QStringLiteral("site/img/a.gif"), "x", QStringLiteral("image/gif"), {}, true, s).status,
              SaveOutcome::Status::Skipped);
    s.map = nullptr; // no map: no type is downloaded
    EXPECT_EQ(SaveFile(QStringLiteral("site/a.html"), "x", QStringLiteral("text/html"), {}, true, s).status,
              SaveOutcome::Status::Skipped);
    // A skipped type must be turned down before any folder is made, or sites with nothing to save
    // would leave empty host folders behind.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/site"));
}

// The saver reads the map's rows once for many files: a map changed between
// two files (in place, or another one at the same place) names and takes the
// next file by its new rows.
TEST(LinksSave, AChangedMapIsReadAgain)
{
    QTemporaryDir dir;
    StringTable map = TestMap();
    SaveSettings s = Settings(dir.path());
    // The pointer stays the same for the whole test while the table behind it changes, so an
    // unchanged address must not be taken to mean unchanged rows.
    s.map = &map;
    auto save = [&s](const char* path, const char* type) {
        return SaveFile(QString::fromUtf8(path), "x", QString::fromUtf8(type), {}, true, s);
    };
    EXPECT_EQ(save("site/a.gif", "image/gif").status, SaveOutcome::Status::Written);
    map.Cell(1, 7) = QStringLiteral("0"); // ".gif" no longer downloaded
    EXPECT_EQ(save("site/b.gif", "image/gif").status, SaveOutcome::Status::Skipped);
    map.Cell(1, 7) = QStringLiteral("1");
    map.Cell(1, 3) = QStringLiteral(".giff"); // image/gif now named ".giff"
    // The address has no extension, so the name shows which row was used: ".giff" here and ".gif"
    // again once the whole table is replaced.
    EXPECT_EQ(save("site/c", "image/gif").localFile, dir.path() + "/site/c.giff");
    map = TestMap();
    EXPECT_EQ(save("site/d", "image/gif").localFile, dir.path() + "/site/d.gif");
    map = StringTable(9); // no rows: nothing downloaded
    EXPECT_EQ(save("site/e.gif", "image/gif").status, SaveOutcome::Status::Skipped);
}

// One file goes through the policies in turn, and each step builds on what the one before left:
// its text, its date and the numbered copies. Moving a step changes what the later ones expect.
TEST(LinksSave, ExistingFilePolicies)
{
    QTemporaryDir dir;
    const QString guide = dir.path() + QStringLiteral("/site/guide.html");
    ASSERT_EQ(
        SaveFile(QStringLiteral("site/guide.html"), "old", QStringLiteral("text/html"), {}, true, Settings(dir.path()))
            .status,
        SaveOutcome::Status::Written);
    // Far in the past, so it cannot be mistaken for the time of a write made during the test.
    const QDateTime oldDate(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        QFile f(guide);
        // ReadWrite opens the file without emptying it, which WriteOnly would do. The block closes
        // the file before the saver looks at it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(oldDate, QFileDevice::FileModificationTime));
    }

    // 0: overwrite.
    EXPECT_EQ(SaveFile(QStringLiteral("site/guide.html"), "v0", QStringLiteral("text/html"), {}, true,
                       Settings(dir.path(), 1, 0))
                  .status,
              SaveOutcome::Status::Written);
    EXPECT_EQ(Read(guide), "v0");

    // 1: a probe reports the file and its date, and writes nothing.
    {
        // The overwrite above gave the file a new date, so the old one is set again for the probe
        // to report.
        QFile f(guide);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(oldDate, QFileDevice::FileModificationTime));
    }
    SaveOutcome probe = SaveFile(QStringLiteral("site/guide.html"), {}, QStringLiteral("text/html"), {}, false,
                                 Settings(dir.path(), 1, 1));
    EXPECT_TRUE(probe.policyLooked);
    EXPECT_TRUE(probe.fileExists);
    EXPECT_EQ(probe.fileModified, oldDate);
    EXPECT_EQ(Read(guide), "v0");
    // A file that is not there yet is no failure: the probe only says that nothing exists.
    probe = SaveFile(QStringLiteral("site/new/other.html"), {}, QStringLiteral("text/html"), {}, false,
                     Settings(dir.path(), 1, 1));
    EXPECT_FALSE(probe.fileExists);
    EXPECT_TRUE(QFileInfo(dir.path() + "/site/new").isDir()); // folders of the path are made by a probe
    // Writing under policy 1 gives the file the server's date.
    const QDateTime serverDate(QDate(1994, 11, 6), QTime(8, 49, 37));
    EXPECT_EQ(SaveFile(QStringLiteral("site/guide.html"), "v1", QStringLiteral("text/html"), serverDate, true,
                       Settings(dir.path(), 1, 1))
                  .status,
              SaveOutcome::Status::Written);
    EXPECT_EQ(Read(guide), "v1");
    // The date comes from the server and not from the moment of writing, so that a later probe can
    // be compared with the server's date.
    EXPECT_EQ(QFileInfo(guide).lastModified(), serverDate);

    // 2: retrieve and rename.
    const SaveSettings rename = Settings(dir.path(), 1, 2);
    // The plain name is taken, so the first free number is put before the extension.
    EXPECT_EQ(
        SaveFile(QStringLiteral("site/guide.html"), "r1", QStringLiteral("text/html"), {}, true, rename).localFile,
        dir.path() + "/site/guide #1.html");
    // The address ends in ".HTML", yet it meets the same names as ".html": "guide.html" and "guide
    // #1.html" exist, so the next copy is "#2".
    EXPECT_EQ(
        SaveFile(QStringLiteral("site/guide.HTML"), "r2", QStringLiteral("text/html"), {}, true, rename).localFile,
        dir.path() + "/site/guide #2.html");
    EXPECT_EQ(Read(guide), "v1");
    EXPECT_EQ(Read(dir.path() + "/site/guide #1.html"), "r1");

    // 3: just skip it (the header phase decides from the probe).
    probe = SaveFile(QStringLiteral("site/guide.html"), {}, QStringLiteral("text/html"), {}, false,
                     Settings(dir.path(), 1, 3));
    EXPECT_TRUE(probe.fileExists);
    // Policy 3 needs only to know that the file exists, so no date is reported, unlike under
    // policy 1.
    EXPECT_FALSE(probe.fileModified.isValid());

    // A read-only file is kept as it is, under every overwriting policy.
    ASSERT_TRUE(QFile::setPermissions(guide, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    if (!QFileInfo(guide).isWritable()) { // not when the tests run with every right
        // The outcome of these calls is not checked, only that the contents stay the same.
        for (qint64 policy : {0, 1, 3})
            SaveFile(QStringLiteral("site/guide.html"), "changed", QStringLiteral("text/html"), {}, true,
                     Settings(dir.path(), 1, policy));
        EXPECT_EQ(Read(guide), "v1");
    }
}

// The file a probe names, against its local path worked out for that file
// alone, on random paths of awkward levels (empty, ".", "..",
// over-long, a port, ":" and control characters), with the tree on and off,
// the same paths met again in another order and under a second download
// folder (the saver keeps the folders it worked out).
TEST(LinksSave, FolderNamesAsTheLevelsSplitOneByOne)
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QStringList pieces = {"",    ".",   "..",     "a",   "b",  "host:8443", "h:0",
                                "a:b", "%00", "%2e%2e", " x ", "\t", "é",         QString(90, QLatin1Char('d'))};
    // An address without a local path must give an empty file name, not the bare download folder.
    // The root is cleaned because the saver's result is compared as text.
    auto expected = [](const QString& root, const QString& path, bool tree) {
        const QString local = LocalPath(SiteAddress::FromText(path), QStringLiteral("text/html"), kTestMap, tree);
        return local.isEmpty() ? QString() : QDir::cleanPath(root) + QLatin1Char('/') + local;
    };
    QRandomGenerator random(1217);
    QStringList paths;
    for (int n = 0; n < 150; ++n) {
        QStringList levels;
        // Counts down from 0 to 4 inclusive, so a path has one to five levels.
        for (int level = static_cast<int>(random.bounded(5)); level >= 0; --level)
            levels << pieces.at(random.bounded(pieces.size()));
        // Each set of levels is used twice: once as folders above "p.html", and once alone, where
        // the last level itself is the file name or, when empty, marks a folder.
        paths << levels.join(QLatin1Char('/')) + QStringLiteral("/p.html");
        paths << levels.join(QLatin1Char('/'));
    }
    for (int round = 0; round < 2; ++round) {
        for (const QString& path : std::as_const(paths)) {
            for (const bool tree : {true, false}) {
                // The root is drawn anew for each probe, so a folder remembered for one download
                // folder and wrongly used for the other would show in the file name.
                const QString& root = random.bounded(2) ? first.path() : second.path();
                const SaveOutcome probe
                    = SaveFile(path, {}, QStringLiteral("text/html"), {}, false, Settings(root, tree ? 1 : 0));
                // A probe writes nothing, so its normal outcome is Skipped, even for an address
                // that has no local path.
                ASSERT_EQ(probe.status, SaveOutcome::Status::Skipped) << path.toStdString();
                ASSERT_EQ(probe.localFile, expected(root, path, tree)) << path.toStdString() << " tree " << tree;
            }
        }
        // The second round meets the same 300 paths in another order. The seed is the round
        // number, so that order is the same on every run.
        std::shuffle(paths.begin(), paths.end(), std::mt19937(round));
    }
}

// With the tree off, "a/x.html" and "b/x.html" share one local name. Overwriting keeps the later
// body, and only the renaming policy keeps both.
TEST(LinksSave, SameNamesFromDifferentFoldersMeetInTheHostFolder)
{
    QTemporaryDir dir;
    SaveFile(QStringLiteral("site/a/x.html"), "a", QStringLiteral("text/html"), {}, true, Settings(dir.path(), 0, 0));
    SaveFile(QStringLiteral("site/b/x.html"), "b", QStringLiteral("text/html"), {}, true, Settings(dir.path(), 0, 0));
    EXPECT_EQ(Read(dir.path() + "/site/x.html"), "b");
    SaveFile(QStringLiteral("site/c/x.html"), "c", QStringLiteral("text/html"), {}, true, Settings(dir.path(), 0, 2));
    EXPECT_EQ(Read(dir.path() + "/site/x #1.html"), "c");
}

TEST(LinksSave, HostileAddressesChangeNothingOutsideTheDownloadFolder)
{
    QTemporaryDir sandbox;
    // Placed beside the download folder, so that an address climbing one level too far, such as
    // "../outside/escape.html", would reach a real folder.
    const QString outside = sandbox.path() + QStringLiteral("/outside");
    const QString download = sandbox.path() + QStringLiteral("/download");
    ASSERT_TRUE(QDir().mkpath(outside + "/etc"));
    ASSERT_TRUE(QDir().mkpath(download));
    // These files bear names the addresses below aim at or come close to, so an escape would
    // overwrite one of them and change the snapshot.
    for (const char* name : {"/victim.html", "/etc/passwd", "/escape.html", "/x.gif"}) {
        QFile f(outside + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    // Links planted in the download folder: a host folder and a file that
    // point outside, and a dangling one.
    ASSERT_TRUE(QDir().mkpath(download + "/planted"));
    ASSERT_TRUE(QFile::link(outside, download + "/evil"));
    ASSERT_TRUE(QFile::link(outside + "/victim.html", download + "/planted/page.html"));
    // Writing through this link would create "nothing.html" outside, which the snapshot would show
    // as a new entry.
    ASSERT_TRUE(QFile::link(outside + "/nothing.html", download + "/planted/dangling.html"));
    const auto before = Snapshot(outside);

    // 300 characters are more than the 255 bytes checked for each name below.
    const QString longLevel = QString(300, QLatin1Char('d'));
    const QString longName = QString(300, QLatin1Char('n')) + QStringLiteral(".html");
    struct Case {
        QString path;
        const char* type;
    };
    const Case cases[] = {
        {QStringLiteral("site/../../outside/escape.html"), "text/html"},
        {QStringLiteral("site/a/%2e%2e/%2e%2e/%2E%2E/outside/x.gif"), "image/gif"},
        {QStringLiteral("site/..%2F..%2F..%2Foutside%2Fescape.html"), "text/html"},
        {QStringLiteral("../outside/escape.html"), "text/html"},
        {QStringLiteral("%2e%2e/outside/etc/passwd.html"), "text/html"},
        {QStringLiteral("/etc/passwd.html"), "text/html"},
        {QStringLiteral("site/%2Fetc%2Fpasswd.html"), "text/html"},
        {QStringLiteral("site/a%00b.html"), "text/html"},
        {QStringLiteral("site/a.html%00.gif"), "image/gif"},
        {QStringLiteral("site/%0d%0a%09ctl.html"), "text/html"},
        {QStringLiteral("site/") + longLevel + QLatin1Char('/') + longName, "text/html"},
        {QStringLiteral("evil/victim.html"), "text/html"},
        {QStringLiteral("planted/page.html"), "text/html"},
        {QStringLiteral("planted/dangling.html"), "text/html"},
        {QStringLiteral("site/.."), "text/html"},
        {QString(), "text/html"},
    };
    for (qint64 tree : {1, 0}) {
        // Overwriting runs before renaming, so the plain names checked at the end exist already
        // and the second policy adds numbered copies beside them.
        for (qint64 policy : {0, 2}) {
            for (const Case& c : cases) {
                const SaveOutcome o = SaveFile(c.path, "hostile", QString::fromUtf8(c.type), {}, true,
                                               Settings(download, tree, policy));
                // An address may be refused with no file name at all. When there is one, it must
                // lie under the download folder; the "/" in the prefix keeps a sibling such as
                // "download2" from passing.
                if (!o.localFile.isEmpty()) {
                    EXPECT_TRUE(o.localFile.startsWith(download + QLatin1Char('/'))) << o.localFile.toStdString();
                }
            }
        }
    }
    EXPECT_EQ(Snapshot(outside), before);

    // The planted file link was replaced by a file of its own.
    EXPECT_FALSE(QFileInfo(download + "/planted/page.html").isSymLink());
    EXPECT_EQ(Read(download + "/planted/page.html"), "hostile");
    EXPECT_EQ(Read(outside + "/victim.html"), "precious");
    // ".." levels were skipped: the files stayed under the host folder.
    EXPECT_EQ(Read(download + "/site/a/outside/x.gif"), "hostile");
    // "%00" neither cuts a name nor meets another file's name.
    EXPECT_EQ(Read(download + "/site/a_b.html"), "hostile");
    EXPECT_TRUE(QFileInfo::exists(download + "/site/a.html_.gif"));
    // Another case makes "site/a" a folder, so the check is that it is no file, not that it is
    // missing. A file would mean that "a%00b.html" had been cut at the zero character.
    EXPECT_FALSE(QFileInfo(download + "/site/a").isFile());
    // Over-long names were shortened below the file system's limit.
    QDirIterator it(download + "/site", QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // Without this flag the length check would also pass if the over-long name had not been saved
    // at all.
    bool sawLong = false;
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        // Measured in UTF-8 bytes, since a name with accented letters takes more bytes than it has
        // characters.
        EXPECT_LE(name.toUtf8().size(), 255) << name.toStdString();
        sawLong = sawLong || name.startsWith(QStringLiteral("nnnnnnnn"));
    }
    EXPECT_TRUE(sawLong);
}

// A plain file already has the name "docs", so the folder for "a.html" cannot be made. This must
// be reported as Failed with a text, not as Skipped, which is also the normal result of a probe.
TEST(LinksSave, AFileInTheWayOfAFolderIsAFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/site"));
    QFile blocker(dir.path() + "/site/docs");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const SaveOutcome o = SaveFile(QStringLiteral("site/docs/a.html"), "x", QStringLiteral("text/html"), {}, true,
                                   Settings(dir.path()));
    EXPECT_EQ(o.status, SaveOutcome::Status::Failed);
    EXPECT_FALSE(o.error.isEmpty());
}

TEST(LinksSave, AProbeSeesLinksAndDatesAsTheWriteDoes)
{
    QTemporaryDir dir;
    const QString outside = dir.path() + QStringLiteral("/outside");
    const QString download = dir.path() + QStringLiteral("/download");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(download + "/site"));
    const QDateTime date(QDate(2003, 4, 5), QTime(6, 7, 8, 912)); // milliseconds kept
    {
        QFile f(outside + "/real.html");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QFile::link(outside, download + "/site/linked"));
    ASSERT_TRUE(QFile::link(outside + "/real.html", download + "/site/file-link.html"));
    // The file it names does not exist, so a probe must report a free name and not a failure.
    ASSERT_TRUE(QFile::link(outside + "/none.html", download + "/site/dangling.html"));

    struct Case {
        const char* path;
        bool failed;
        bool exists;
        // Left empty, it is an invalid date, which is what a probe must report when there is no
        // file to date.
        QDateTime modified;
    };
    const Case cases[] = {
        {"site/linked/real.html", true, false, {}}, // a linked folder is in the way
        {"site/file-link.html", false, true, date}, // a linked file is judged by the file it names
        {"site/dangling.html", false, false, {}},
    };
    for (const Case& c : cases) {
        // Policy 1 is used because it is the one under which a probe also reports the date.
        const SaveOutcome o
            = SaveFile(QString::fromUtf8(c.path), {}, QStringLiteral("text/html"), {}, false, Settings(download, 1, 1));
        EXPECT_EQ(o.status == SaveOutcome::Status::Failed, c.failed) << c.path;
        EXPECT_EQ(o.fileExists, c.exists) << c.path;
        EXPECT_EQ(o.fileModified, c.modified) << c.path;
    }
}

TEST(LinksSave, FoldersChangedBetweenFilesAreSeenByTheNextFile)
{
    // Each file finds the folders as they are at its own turn, whatever the
    // files before it found: a folder removed is made again, a link or a
    // file put in its place is in the way, and nothing outside is read or
    // changed.
    QTemporaryDir dir;
    const QString outside = dir.path() + QStringLiteral("/outside");
    const QString download = dir.path() + QStringLiteral("/download");
    const QDateTime date(QDate(2003, 4, 5), QTime(6, 7, 8));
    // Laid out like the folder below "site/a": once that is a link to outside, "site/a/b/y.html"
    // leads to this file. A probe that followed the link would report it with its date, and a
    // write would destroy its contents.
    ASSERT_TRUE(QDir().mkpath(outside + "/b"));
    {
        QFile f(outside + "/b/y.html");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
        ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
    }
    const auto before = Snapshot(outside);

    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table capture nothing and get both
        // folders as arguments.
        void (*change)(const QString& download, const QString& outside);
        bool failed;
    };
    const Case cases[] = {
        {"left alone", [](const QString&, const QString&) {}, false},
        {"folder removed", [](const QString& d, const QString&) { QDir(d + "/site/a").removeRecursively(); }, false},
        {"download folder removed", [](const QString& d, const QString&) { QDir(d).removeRecursively(); }, false},
        {"folder replaced by a link",
         [](const QString& d, const QString& o) {
             QDir(d + "/site/a").removeRecursively();
             QFile::link(o, d + "/site/a");
         },
         true},
        {"folder replaced by a file",
         [](const QString& d, const QString&) {
             QDir(d + "/site/a").removeRecursively();
             QFile f(d + "/site/a");
             if (f.open(QIODevice::WriteOnly))
                 f.write("x");
         },
         true},
    };
    for (const Case& c : cases) {
        QDir(download).removeRecursively();
        // Both policies look for an existing file, but only policy 1 reports its date, which the
        // last check of the loop tells apart.
        for (qint64 policy : {1, 3}) {
            const SaveSettings s = Settings(download, 1, policy);
            // Known folders first: a probe and a write of one file.
            ASSERT_FALSE(
                SaveFile(QStringLiteral("site/a/b/x.html"), {}, QStringLiteral("text/html"), {}, false, s).fileExists)
                << c.what;
            ASSERT_EQ(SaveFile(QStringLiteral("site/a/b/x.html"), "x", QStringLiteral("text/html"), {}, true, s).status,
                      SaveOutcome::Status::Written)
                << c.what;
            c.change(download, outside);

            // Asks for a different file in the same folder, so anything remembered about
            // "site/a/b" from the first file would be used here if it were not looked up again.
            const SaveOutcome probe
                = SaveFile(QStringLiteral("site/a/b/y.html"), {}, QStringLiteral("text/html"), {}, false, s);
            EXPECT_EQ(probe.status == SaveOutcome::Status::Failed, c.failed) << c.what;
            EXPECT_FALSE(probe.fileExists) << c.what;
            EXPECT_FALSE(probe.fileModified.isValid()) << c.what;
            const SaveOutcome written
                = SaveFile(QStringLiteral("site/a/b/y.html"), "y", QStringLiteral("text/html"), {}, true, s);
            EXPECT_EQ(written.status, c.failed ? SaveOutcome::Status::Failed : SaveOutcome::Status::Written) << c.what;
            // The link has to be ruled out separately: through it, "site/a/b" is a folder too,
            // namely the one outside.
            EXPECT_EQ(QFileInfo(download + "/site/a/b").isDir() && !QFileInfo(download + "/site/a").isSymLink(),
                      !c.failed)
                << c.what;
            if (!c.failed) {
                EXPECT_EQ(Read(download + "/site/a/b/y.html"), "y") << c.what;
            }
            // The file just written is seen, with its date, by the next look.
            const SaveOutcome again
                = SaveFile(QStringLiteral("site/a/b/y.html"), {}, QStringLiteral("text/html"), {}, false, s);
            EXPECT_EQ(again.fileExists, !c.failed) << c.what;
            EXPECT_EQ(again.fileModified.isValid(), !c.failed && policy == 1) << c.what;
            // Removing a folder this way deletes a link inside it without entering the folder it
            // names, so clearing up leaves the outside files alone.
            QDir(download).removeRecursively();
        }
    }
    EXPECT_EQ(Snapshot(outside), before);
}

TEST(LinksSave, ADownloadFolderReachedThroughALinkIsUsedAsBefore)
{
    // The user's own download folder may be (or lie under) a link: files go
    // to the folder it names and are seen there.
    QTemporaryDir dir;
    const QString real = dir.path() + QStringLiteral("/real");
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, dir.path() + "/linked"));
    // "copy" does not exist yet, so the saver has to make it through the link. Links above or at
    // the download folder are followed; those below it are in the way.
    const SaveSettings s = Settings(dir.path() + "/linked/copy", 1, 1);
    EXPECT_FALSE(SaveFile(QStringLiteral("site/a/p.html"), {}, QStringLiteral("text/html"), {}, false, s).fileExists);
    const QDateTime date(QDate(2004, 5, 6), QTime(7, 8, 9));
    ASSERT_EQ(SaveFile(QStringLiteral("site/a/p.html"), "p", QStringLiteral("text/html"), date, true, s).status,
              SaveOutcome::Status::Written);
    // Read by the real path, to show that the file went through the link and that the link was not
    // replaced by a folder.
    EXPECT_EQ(Read(real + "/copy/site/a/p.html"), "p");
    const SaveOutcome probe = SaveFile(QStringLiteral("site/a/p.html"), {}, QStringLiteral("text/html"), {}, false, s);
    EXPECT_TRUE(probe.fileExists);
    EXPECT_EQ(probe.fileModified, date);
}

// A body too big to hold in memory can be handed over as a file: the body argument stays empty and
// the last argument names the spool file.
TEST(LinksSave, ASpooledBodyIsMovedIntoPlace)
{
    QTemporaryDir dir;
    const QString spool = dir.path() + "/spool.tmp";
    {
        QFile f(spool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("big body");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner); // as a temporary file is made
    }
    const SaveOutcome o = SaveFile(QStringLiteral("site/big.pdf"), {}, QStringLiteral("application/pdf"), {}, true,
                                   Settings(dir.path()), spool);
    EXPECT_EQ(o.status, SaveOutcome::Status::Written);
    EXPECT_EQ(Read(dir.path() + "/site/big.pdf"), "big body");
    // The spool file could be read by its owner only. The saved file must not keep those rights,
    // or other users could not open it.
    EXPECT_TRUE(QFileInfo(dir.path() + "/site/big.pdf").permissions() & QFileDevice::ReadOther);
    // The spool file is used up by a successful save, so the caller has nothing left to delete.
    EXPECT_FALSE(QFileInfo::exists(spool));
}
