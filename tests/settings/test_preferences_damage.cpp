// A damaged preferences file: its bytes are kept beside it, the settings it
// held (if any) are kept with the built-in file types where it lacks them,
// and a repaired file takes its place, so that later dumps still save files.

#include "SettingsFixture.h"

#include "pagework/DownloadedTypes.h"
#include "testkit/ScopedTmpfs.h"

#include <QStringConverter>

using PreferencesDamageTest = SettingsTest;

namespace {

// A saved file of a user who changed a few things: 3 connections, a custom
// download folder, two history entries and a URL list (after the 132 map rows).
QByteArray SavedFileOfAUser(TestStore& store)
{
    store.Prefs_SetDefaults();
    store.Map_Init();
    store.Prefs_Connections = 3;
    store.Prefs_Download_Path = QStringLiteral("/data/sites");
    store.Url_History = {QStringLiteral("https://one.example/"), QStringLiteral("https://two.example/")};
    store.Prefs_URL_List.AppendRow({"https://a.example/", "Mine", "1"});
    store.Prefs_Save();
    QFile file(QDir(store.Folder_Prefs).filePath("Preferences.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Utf16WithByteOrderMark(const QByteArray& utf8)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

} // namespace

TEST_F(PreferencesDamageTest, DamagedFilesAreKeptAndDumpsStillSave)
{
    const QByteArray saved = SavedFileOfAUser(store);
    ASSERT_GT(saved.size(), 1000);
    // Both cuts fall inside a line: the second map row, the second address.
    const qsizetype inTheMap = saved.indexOf("/Etx_Map_entry=", saved.indexOf("/Etx_Map_entry=") + 1) + 10;
    const qsizetype inTheHistory = saved.indexOf("/URLHistory=\thttps://two") + 20;

    const struct {
        const char* name;
        QByteArray bytes;
        PreferencesDamage damage;
        qint64 connections; // read, or the factory 6
        int historyEntries; // what was read of the history
        int listRows;
    } cases[] = {
        {"empty", QByteArray(), PreferencesDamage::Unreadable, 6, 0, 0},
        {"UTF-16", Utf16WithByteOrderMark(saved), PreferencesDamage::Unreadable, 6, 0, 0},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\0\x01", 20), PreferencesDamage::Unreadable, 6, 0,
         0},
        {"cut in the file types", saved.left(inTheMap), PreferencesDamage::Incomplete, 3, 0, 0},
        {"cut in the history", saved.left(inTheHistory), PreferencesDamage::Incomplete, 3, 1, 0},
        {"no file types", "Connections=\t3\r\n/URLList=\thttps://a.example/\tMine\t1\r\n",
         PreferencesDamage::Incomplete, 3, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        TestStore fresh;
        fresh.Folder_Prefs = folder.path();
        const QString file = folder.filePath("Preferences.ini");
        WriteFile(file, c.bytes);

        fresh.Prefs_Load();

        EXPECT_EQ(fresh.Prefs_LoadRepair().damage, c.damage);
        // The damaged bytes are kept, byte for byte, beside the new file.
        EXPECT_EQ(fresh.Prefs_LoadRepair().keptAs, file + ".damaged");
        EXPECT_EQ(ReadFile(file + ".damaged"), c.bytes);
        EXPECT_EQ(fresh.Prefs_Connections, c.connections);
        EXPECT_EQ(fresh.Url_History.size(), c.historyEntries);
        EXPECT_EQ(fresh.Prefs_URL_List.LastRow(), c.listRows);
        // The built-in file types: pages and pictures are saved again.
        EXPECT_EQ(fresh.etx_map.LastRow(), 132);
        EXPECT_TRUE(links::IsDownloadedType(QStringLiteral("index.html"), fresh.etx_map));
        EXPECT_TRUE(links::IsDownloadedType(QStringLiteral("logo.png"), fresh.etx_map));

        // The repaired file reads back whole: no damage, nothing more kept.
        TestStore next;
        next.Folder_Prefs = folder.path();
        next.Prefs_Load();
        EXPECT_EQ(next.Prefs_LoadRepair().damage, PreferencesDamage::None);
        EXPECT_EQ(next.Prefs_Connections, c.connections);
        EXPECT_EQ(next.etx_map.LastRow(), 132);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    }
}

TEST_F(PreferencesDamageTest, AFileCutInItsLastLineDropsThatLine)
{
    // The last value may be cut short: "/data/si" is not the folder saved.
    QByteArray text = SavedFileOfAUser(store);
    const qsizetype path = text.indexOf("Download_Path=\t");
    text = text.left(path) + "Download_Path=\t/data/si";
    WriteFile(PrefsFile(), text);
    store.Prefs_Load();
    EXPECT_EQ(store.Prefs_LoadRepair().damage, PreferencesDamage::Incomplete);
    EXPECT_EQ(store.Prefs_Download_Path, Preferences::DefaultDownloadPath());
    EXPECT_EQ(store.Prefs_Connections, 6); // its line came after
}

TEST_F(PreferencesDamageTest, AnEarlierDamagedFileIsNeverReplaced)
{
    WriteFile(PrefsFile() + ".damaged", "first damage");
    WriteFile(PrefsFile(), "second damage");
    store.Prefs_Load();
    EXPECT_EQ(store.Prefs_LoadRepair().keptAs, PrefsFile() + ".damaged-2");
    EXPECT_EQ(ReadFile(PrefsFile() + ".damaged"), "first damage");
    EXPECT_EQ(ReadFile(PrefsFile() + ".damaged-2"), "second damage");
}

TEST_F(PreferencesDamageTest, AFileThatCannotBeMovedAsideIsNeverWrittenOver)
{
    testkit::ScopedTmpfs disk(256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QString file = disk.Path() + "/Preferences.ini";
    const QByteArray damaged("\0\0\0 not settings", 17);
    WriteFile(file, damaged);
    ASSERT_TRUE(disk.MakeReadOnly());

    store.Folder_Prefs = disk.Path();
    store.Prefs_Load();
    EXPECT_EQ(store.Prefs_LoadRepair().damage, PreferencesDamage::Unreadable);
    EXPECT_TRUE(store.Prefs_LoadRepair().keptAs.isEmpty());
    EXPECT_EQ(store.etx_map.LastRow(), 132); // this run still saves files
    store.Prefs_Save();
    EXPECT_EQ(ReadFile(file), damaged);
}

TEST_F(PreferencesDamageTest, TheKeptCopyHoldsNoProxyPassword)
{
    // An older file kept the proxy password rotated; the copy kept aside
    // leaves it out, the password itself reaches the secret store.
    WriteFile(PrefsFile(), "ProxyUserID=\tme\r\nProxyPassword=\tbyq-cnff\r\nTimeOut=\t12\r\n");
    store.Prefs_Load();
    EXPECT_EQ(store.Prefs_LoadRepair().damage, PreferencesDamage::Incomplete);
    EXPECT_EQ(ReadFile(PrefsFile() + ".damaged"), "ProxyUserID=\tme\r\nProxyPassword=\t\r\nTimeOut=\t12\r\n");
    EXPECT_FALSE(ReadFile(PrefsFile()).contains("byq-cnff"));
    EXPECT_EQ(store.Prefs_ProxyPassword, "old-pass");
    store.Prefs_Save();
    EXPECT_EQ(secrets.entries.value(QStringLiteral("Quarrow/ProxyPassword")), "old-pass");
}
