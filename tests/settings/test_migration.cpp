// Carrying over the files of older versions.

#include "SettingsFixture.h"

#include "settings/LegacyText.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

// "Größe café" and "Señor Ñandú" in Mac OS Roman.
const QByteArray kLegacyGreeting = "Gr\x9A\xA7"
                                   "e caf\x8E";
// The literal is split because a hex escape takes in all the hex digits that follow it: "\x84a"
// would be read as one number too large for a char.
const QByteArray kLegacySenor = "Se\x96or \x84"
                                "and\x9C";

// Old settings lie in "config" and old logs in "program"; the current folders lie under "data".
// The data folders are made by hand here, so a test can clear or redirect one of them before it
// runs the migration.
class MigrationTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        store.oldPreferencesFolder = Path("config");
        store.oldLogsFolder = Path("program");
        for (const char* folder :
             {"config", "program", "data/Connection Logs", "data/Contents", "data/Error Logs", "data/Old files"})
            QDir().mkpath(Path(folder));
        store.Folder_ConnectionLogs = Path("data/Connection Logs");
        store.Folder_Contents = Path("data/Contents");
        store.Folder_ErrorLogs = Path("data/Error Logs");
        store.Folder_Trash = Path("data/Old files");
    }
    // System is needed for pipes to be listed and Hidden for dot files, so an entry left behind or
    // copied by mistake cannot go unnoticed. Sorting by name makes the lists comparable.
    QStringList Entries(const QString& folder) const
    {
        return QDir(Path(folder))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace

TEST(LegacyTextTest, MacRomanLettersBecomeUnicode)
{
    EXPECT_EQ(LegacyText::Decode(kLegacyGreeting), QStringLiteral("Größe café"));
    EXPECT_EQ(LegacyText::Decode(kLegacySenor), QStringLiteral("Señor Ñandú"));
    EXPECT_EQ(LegacyText::DecodeWithIconv(kLegacySenor + "\r\n"), QStringLiteral("Señor Ñandú\r\n"));
    EXPECT_EQ(LegacyText::DecodeWithIconv(QByteArray()), QString());
    // 0xE9 opens a three-byte sequence in UTF-8, and nothing follows it. The broken sequence
    // becomes one replacement character instead of an error or an empty text.
    EXPECT_EQ(LegacyText::DecodeWithIconv("\xE9", "UTF-8"), QStringLiteral("\uFFFD"));
}

TEST_F(MigrationTest, NothingOldMeansNothingChangesAndNoWindow)
{
    store.Prefs_CopyOldFiles();
    EXPECT_TRUE(store.progress.calls.isEmpty());
    EXPECT_TRUE(Entries("data/Old files").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(PrefsFile()));
    EXPECT_TRUE(store.log.isEmpty());
}

TEST_F(MigrationTest, OldSettingsFileBecomesTheSettingsFileInUtf8)
{
    // The map row makes this a whole file. Without one, Prefs_Load further down would take it for
    // an incomplete file and repair it.
    const QByteArray old
        = "TimeOut=\t15\r\nProxyServer=\t" + kLegacyGreeting + "\r\nProxyPassword=\tfrperg\r\n" + kOneMapRow;
    WriteFile(Path("config/Quarrow Preferences"), old);

    store.Prefs_CopyOldFiles();

    // The text is converted to UTF-8, but the password is carried over in its stored form; turning
    // it into "secret" is left to Prefs_Load.
    EXPECT_EQ(ReadFile(PrefsFile()), QByteArray("TimeOut=\t15\r\nProxyServer=\tGr\xC3\xB6\xC3\x9F"
                                                "e caf\xC3\xA9\r\nProxyPassword=\tfrperg\r\n")
                                         + kOneMapRow);
    EXPECT_FALSE(QFileInfo::exists(Path("config/Quarrow Preferences")));
    // The copy kept aside no longer holds the password.
    EXPECT_EQ(ReadFile(Path("data/Old files/Quarrow Preferences")),
              "TimeOut=\t15\r\nProxyServer=\t" + kLegacyGreeting + "\r\nProxyPassword=\t\r\n" + kOneMapRow);
    // The steps are numbered settings 0, connection logs 1, contents logs 2 and error logs 3. The
    // bar starts at the first step that has something to do and moves one on when it is done, here
    // from 0 to 1.
    EXPECT_EQ(store.progress.calls,
              QStringList({"show", "status Updating Preferences...", "value 0", "max 4", "value 1", "close"}));

    // The same start then loads it.
    store.Prefs_Load();
    EXPECT_EQ(store.Prefs_TimeOut, 15);
    EXPECT_EQ(store.Prefs_ProxyServer, QStringLiteral("Größe café"));
    EXPECT_EQ(store.Prefs_ProxyPassword, "secret");
    EXPECT_TRUE(store.log.isEmpty()) << store.log.join('\n').toStdString();
}

// A current settings file wins: the old one is neither merged nor moved aside, and no progress
// window opens.
TEST_F(MigrationTest, ExistingSettingsFileIsUntouchedAndTheOldOneStays)
{
    WriteFile(PrefsFile(), "TimeOut=\t20\r\n");
    WriteFile(Path("config/Quarrow Preferences"), "TimeOut=\t15\r\n");
    store.Prefs_CopyOldFiles();
    EXPECT_EQ(ReadFile(PrefsFile()), "TimeOut=\t20\r\n");
    EXPECT_TRUE(QFileInfo::exists(Path("config/Quarrow Preferences")));
    EXPECT_TRUE(store.progress.calls.isEmpty());
}

TEST_F(MigrationTest, OnlyErrorLogsStartsTheBarAtThree)
{
    QDir().mkpath(Path("program/Error Logs"));
    WriteFile(Path("program/Error Logs/Error Log 2009-01-02.log"), "1/2 10:00:00 [Main] x - " + kLegacySenor + "\r");

    store.Prefs_CopyOldFiles();

    EXPECT_EQ(store.progress.calls,
              QStringList({"show", "status Updating Preferences...", "value 3", "max 4", "value 4", "close"}));
    // The letters are converted, but the lone carriage return that ends the line stays as it was.
    EXPECT_EQ(ReadFile(Path("data/Error Logs/Error Log 2009-01-02.log")),
              QStringLiteral("1/2 10:00:00 [Main] x - Señor Ñandú\r").toUtf8());
    EXPECT_EQ(Entries("data/Old files"), QStringList({"Error Logs"}));
    EXPECT_FALSE(QFileInfo::exists(Path("program/Error Logs")));
}

TEST_F(MigrationTest, LogFoldersAreCopiedWithoutOverwritingAndMovedAside)
{
    QDir().mkpath(Path("program/Connection Logs/sub"));
    QDir().mkpath(Path("program/Contents Logs"));
    WriteFile(Path("program/Connection Logs/a.log"), kLegacyGreeting);
    WriteFile(Path("program/Connection Logs/exists.log"), "old text");
    WriteFile(Path("program/Connection Logs/.hidden"), "hidden");
    WriteFile(Path("program/Connection Logs/sub/inner.log"), "inner");
    WriteFile(Path("program/Contents Logs/c.txt"), kLegacySenor);
    WriteFile(Path("data/Connection Logs/exists.log"), "current text");
    // Opening a pipe that has no writer blocks the reader, so a migration that tried to copy this
    // one would hang the test.
    ASSERT_EQ(mkfifo(Path("program/Contents Logs/pipe").toLocal8Bit().constData(), 0600), 0);

    store.Prefs_CopyOldFiles();

    // Plain visible files directly in the old folder are copied. ".hidden" and "sub" are not,
    // although they move aside with the folder.
    EXPECT_EQ(Entries("data/Connection Logs"), QStringList({"a.log", "exists.log"}));
    EXPECT_EQ(ReadFile(Path("data/Connection Logs/a.log")), QStringLiteral("Größe café").toUtf8());
    // A name already in the current folder keeps its current text; the old text survives in Old
    // files only.
    EXPECT_EQ(ReadFile(Path("data/Connection Logs/exists.log")), "current text");
    EXPECT_EQ(ReadFile(Path("data/Contents/c.txt")), QStringLiteral("Señor Ñandú").toUtf8());
    // Everything moves with its folder, under the old names.
    EXPECT_EQ(Entries("data/Old files"), QStringList({"Connection Logs", "Contents Logs"}));
    EXPECT_EQ(Entries("data/Old files/Connection Logs"), QStringList({".hidden", "a.log", "exists.log", "sub"}));
    EXPECT_EQ(Entries("data/Old files/Contents Logs"), QStringList({"c.txt", "pipe"})); // never read
    EXPECT_TRUE(QFileInfo::exists(Path("data/Old files/Connection Logs/sub/inner.log")));
    // Two folders were found, so the bar goes from 1 through 2 to 3 and closes without reaching 4.
    EXPECT_EQ(store.progress.calls, QStringList({"show", "status Updating Preferences...", "value 1", "max 4",
                                                 "value 2", "value 3", "close"}));
    EXPECT_TRUE(store.log.isEmpty()) << store.log.join('\n').toStdString();
}

TEST_F(MigrationTest, ANameTakenInOldFilesGetsANumber)
{
    QDir().mkpath(Path("data/Old files/Error Logs"));
    QDir().mkpath(Path("program/Error Logs"));
    WriteFile(Path("program/Error Logs/x.log"), "x");
    store.Prefs_CopyOldFiles();
    // The folder already there is not merged into or replaced; the newcomer gets " (2)" after its
    // name.
    EXPECT_EQ(Entries("data/Old files"), QStringList({"Error Logs", "Error Logs (2)"}));
    EXPECT_FALSE(QFileInfo::exists(Path("program/Error Logs")));

    // Run again: nothing is met any more.
    store.progress.calls.clear();
    store.Prefs_CopyOldFiles();
    EXPECT_TRUE(store.progress.calls.isEmpty());
}

TEST_F(MigrationTest, MissingOldFilesFolderEndsTheRunAfterTheCopy)
{
    store.Folder_Trash.clear();
    QDir().mkpath(Path("program/Error Logs"));
    WriteFile(Path("program/Error Logs/x.log"), "x");
    store.Prefs_CopyOldFiles();
    EXPECT_EQ(ReadFile(Path("data/Error Logs/x.log")), "x");
    // The copy comes before the move, so a failed move leaves the log in both places and loses
    // nothing.
    EXPECT_TRUE(QFileInfo::exists(Path("program/Error Logs/x.log")));
    EXPECT_EQ(store.log, QStringList({"[Main] Prefs_CopyOldFiles (method) - Nil Object Exception"}));
    // The window is closed even though the run ended early.
    EXPECT_FALSE(store.progress.open);

    // At a later start with the folder in place it is carried over again,
    // without duplicating what was copied.
    store.Folder_Trash = Path("data/Old files");
    store.Prefs_CopyOldFiles();
    // The copied x.log is already there and is skipped, not stored under a second name. The move
    // now succeeds, so the old folder is not found again.
    EXPECT_EQ(Entries("data/Error Logs"), QStringList({"x.log"}));
    EXPECT_EQ(Entries("data/Old files"), QStringList({"Error Logs"}));
}

TEST_F(MigrationTest, AnOldSettingsFileThatCannotBeMovedKeepsNoPassword)
{
    WriteFile(Path("config/Quarrow Preferences"), "ProxyUserID=\tme\r\nProxyPassword=\tfrperg\r\n");
    WriteFile(Path("not a folder"), "x");
    // A plain file stands where the folder should be. Unlike an unset folder, this failure leaves
    // no line in the log.
    store.Folder_Trash = Path("not a folder"); // every move into it fails

    store.Prefs_CopyOldFiles();

    EXPECT_EQ(ReadFile(PrefsFile()), "ProxyUserID=\tme\r\nProxyPassword=\tfrperg\r\n");
    // The password is emptied in the old file where it lies, since no move took it away. The new
    // settings file above still carries it, so it is not lost.
    EXPECT_EQ(ReadFile(Path("config/Quarrow Preferences")), "ProxyUserID=\tme\r\nProxyPassword=\t\r\n");
    EXPECT_TRUE(store.log.isEmpty()) << store.log.join('\n').toStdString();
}
