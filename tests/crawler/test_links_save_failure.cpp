// Why a save fails, as the dump needs to know it: a full disk and a folder
// that cannot be written stop the dump, other causes fail one file; a failed
// save leaves the file it would have replaced whole and no temporary file.

#include "pagework/LinkSaver.h"
#include "pagework/SaveFailure.h"
#include "testkit/ScopedTmpfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace links;

namespace {

const StringTable kMap = [] {
    StringTable map(9);
    map.AppendRow({"Page", "text/html", ".html", "html", "", "", "1", "1", "610"});
    map.AppendRow({"Picture", "image/png", ".png", "png", "", "", "1", "0", "600"});
    return map;
}();

SaveOutcome Save(const QString& folder, const QString& path, const QByteArray& content)
{
    SaveSettings settings;
    settings.downloadPath = folder;
    settings.map = &kMap;
    return SaveFile(path, content, QStringLiteral("image/png"), {}, true, settings);
}

QByteArray Read(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

TEST(SaveFailure, ErrorNumbersAndFoldersTellTheCause)
{
    QTemporaryDir dir;
    const struct {
        int errorNumber;
        SaveFailure cause;
    } cases[] = {
        {ENOSPC, SaveFailure::DiskFull},
        {EDQUOT, SaveFailure::DiskFull},
        {EROFS, SaveFailure::FolderReadOnly},
        {EACCES, SaveFailure::FolderReadOnly},
        {EPERM, SaveFailure::FolderReadOnly},
        {ENAMETOOLONG, SaveFailure::Other},
        {0, SaveFailure::Other}, // no number: a writable folder with room
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteFailureIn(dir.path(), c.errorNumber), c.cause) << c.errorNumber;
    EXPECT_TRUE(StopsTheDump(SaveFailure::DiskFull));
    EXPECT_TRUE(StopsTheDump(SaveFailure::FolderReadOnly));
    EXPECT_FALSE(StopsTheDump(SaveFailure::Other));
    EXPECT_FALSE(StopsTheDump(SaveFailure::None));
}

TEST(SaveFailure, AFileInTheWayFailsOneFileOnly)
{
    QTemporaryDir dir;
    Write(dir.filePath("site"), "a file where the site's folder goes");
    const SaveOutcome outcome = Save(dir.path(), QStringLiteral("site/pic.png"), "png");
    EXPECT_EQ(outcome.status, SaveOutcome::Status::Failed);
    EXPECT_EQ(outcome.failure, SaveFailure::Other);
    EXPECT_EQ(CheckDownloadFolder(dir.filePath("site")), SaveFailure::Other);
    EXPECT_EQ(CheckDownloadFolder(dir.filePath("new/downloads")), SaveFailure::None);
    EXPECT_TRUE(QDir(dir.filePath("new/downloads")).exists());
    EXPECT_EQ(QDir(dir.filePath("new/downloads")).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST(SaveFailure, AFullDiskKeepsTheOlderFileWhole)
{
    testkit::ScopedTmpfs disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    ASSERT_EQ(Save(disk.Path(), QStringLiteral("site/pic.png"), QByteArray(8 * 1024, 'o')).status,
              SaveOutcome::Status::Written);

    // A newer copy that does not fit: the older one stays as it was.
    const SaveOutcome outcome = Save(disk.Path(), QStringLiteral("site/pic.png"), QByteArray(128 * 1024, 'n'));
    EXPECT_EQ(outcome.status, SaveOutcome::Status::Failed);
    EXPECT_EQ(outcome.failure, SaveFailure::DiskFull);
    EXPECT_EQ(outcome.failedFolder, disk.Path() + "/site");
    EXPECT_EQ(Read(disk.Path() + "/site/pic.png"), QByteArray(8 * 1024, 'o'));
    EXPECT_EQ(QDir(disk.Path() + "/site").entryList(QDir::Files | QDir::Hidden), QStringList{"pic.png"});

    // Filled up: the check at a start finds it too.
    QFile filler(disk.Path() + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {}
    filler.close();
    EXPECT_EQ(CheckDownloadFolder(disk.Path()), SaveFailure::DiskFull);
}

TEST(SaveFailure, AReadOnlyFolderIsTold)
{
    testkit::ScopedTmpfs disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    ASSERT_EQ(Save(disk.Path(), QStringLiteral("site/pic.png"), "old").status, SaveOutcome::Status::Written);
    ASSERT_TRUE(disk.MakeReadOnly());

    // An existing file counts as read-only and is kept as it is (not
    // written, nothing said); a new file cannot be written.
    EXPECT_NE(Save(disk.Path(), QStringLiteral("site/pic.png"), "new").status, SaveOutcome::Status::Written);
    EXPECT_EQ(Read(disk.Path() + "/site/pic.png"), "old");
    const SaveOutcome added = Save(disk.Path(), QStringLiteral("site/other.png"), "new");
    EXPECT_EQ(added.status, SaveOutcome::Status::Failed);
    EXPECT_EQ(added.failure, SaveFailure::FolderReadOnly);
    EXPECT_EQ(added.failedFolder, disk.Path() + "/site");
    // A folder of the site that is still to be made.
    const SaveOutcome deeper = Save(disk.Path(), QStringLiteral("site/img/pic.png"), "new");
    EXPECT_EQ(deeper.failure, SaveFailure::FolderReadOnly);
    EXPECT_EQ(deeper.failedFolder, disk.Path() + "/site");
    EXPECT_EQ(CheckDownloadFolder(disk.Path()), SaveFailure::FolderReadOnly);
    EXPECT_EQ(CheckDownloadFolder(disk.Path() + "/not/yet"), SaveFailure::FolderReadOnly);
}
