// The settings folder and the data folders.

#include "SettingsFixture.h"

#include <QFileInfo>

namespace {

// Points the preferences and documents folders at a private home.
class DataFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Both values are read before either is overwritten, so that TearDown can put them back.
        // Otherwise later tests in the same process would look for their folders in a home that
        // has been removed.
        saved = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME")};
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    }
    void TearDown() override
    {
        qputenv("HOME", saved.first);
        qputenv("XDG_CONFIG_HOME", saved.second);
    }
    QString DataRoot() const { return home.path() + "/Documents/Velmora/Quarrow"; }

    // Removed when the fixture is destroyed, which GoogleTest does after TearDown, so the
    // environment no longer points here by then.
    QTemporaryDir home;
    std::pair<QByteArray, QByteArray> saved;
    TestStore store;
};

// Paired by index with DataFolderProperties: entry 6, "Icons", is checked against Folder_Icons. A
// name added or moved here needs the same change there, and the loop bound of 9 has to follow.
const char* const kDataFolders[] = {"Connection Logs", "Cookies", "Contents",   "Links",    "E-mail addresses",
                                    "Temporary Files", "Icons",   "Error Logs", "Old files"};

QStringList DataFolderProperties(const TestStore& s)
{
    return {s.Folder_ConnectionLogs, s.Folder_Cookies, s.Folder_Contents,  s.Folder_Links, s.Folder_Emails,
            s.Folder_TemporaryFiles, s.Folder_Icons,   s.Folder_ErrorLogs, s.Folder_Trash};
}

} // namespace

// The tenth folder is the settings folder, which lies under XDG_CONFIG_HOME; the nine others lie
// under Documents in HOME.
TEST_F(DataFoldersTest, FreshProfileGetsAllTenFolders)
{
    store.Prefs_CreateFolders();
    EXPECT_EQ(store.Folder_Prefs, home.path() + "/config/Velmora/Quarrow");
    EXPECT_TRUE(QFileInfo(store.Folder_Prefs).isDir());
    const QStringList properties = DataFolderProperties(store);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(properties[i], DataRoot() + "/" + kDataFolders[i]);
        EXPECT_TRUE(QFileInfo(properties[i]).isDir()) << kDataFolders[i];
    }
    EXPECT_TRUE(store.log.isEmpty());

    // A second start finds them all and changes nothing.
    TestStore again;
    again.Prefs_CreateFolders();
    EXPECT_EQ(DataFolderProperties(again), properties);
    EXPECT_EQ(again.Folder_Prefs, store.Folder_Prefs);
}

TEST_F(DataFoldersTest, ReadOnlyFolderIsMadeWritableAgain)
{
    store.Prefs_CreateFolders();
    // The owner keeps read and enter rights but loses write. The check below reads the permission
    // bits instead of trying a write, so it means the same when the tests run as root.
    QFile::setPermissions(store.Folder_Cookies, QFile::ReadOwner | QFile::ExeOwner);
    TestStore again;
    again.Prefs_CreateFolders();
    EXPECT_TRUE(QFileInfo(again.Folder_Cookies).permissions() & QFile::WriteOwner);
}

TEST_F(DataFoldersTest, APlainFileInTheWayIsLeftAloneAndTheFolderStaysUnset)
{
    QDir().mkpath(DataRoot());
    QFile blocker(DataRoot() + "/Icons");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();

    store.Prefs_CreateFolders();
    EXPECT_TRUE(store.Folder_Icons.isEmpty());
    EXPECT_TRUE(QFileInfo(DataRoot() + "/Icons").isFile());
    // One blocked folder does not keep the others from being set.
    EXPECT_FALSE(store.Folder_ErrorLogs.isEmpty());
    EXPECT_FALSE(store.Folder_Trash.isEmpty());
}

TEST_F(DataFoldersTest, SettingsFolderThatCannotBeMadeLeavesNoPropertyOnAParent)
{
    // A plain file named like the product folder blocks the settings folder.
    QDir().mkpath(home.path() + "/config/Velmora");
    QFile blocker(home.path() + "/config/Velmora/Quarrow");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    store.Prefs_CreateFolders();
    EXPECT_TRUE(store.Folder_Prefs.isEmpty());
    // The data folders hang from HOME, not from the blocked settings path, so they are still made.
    EXPECT_FALSE(store.Folder_ConnectionLogs.isEmpty());
}
