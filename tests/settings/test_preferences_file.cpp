// The preferences file: the first-run file, the saved file, reading back.

#include "SettingsFixture.h"

#include "settings/PreferencesFile.h"

#include <QDir>
#include <QFileInfo>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The home folder differs from machine to machine, so the expected path is worked out at run time
// instead of being part of the fixed text. It is returned as UTF-8 bytes so that it can be joined
// to the raw file bytes in the comparison.
QByteArray DownloadsPath()
{
    return QDir::toNativeSeparators(QDir::home().filePath(QStringLiteral("Downloads"))).toUtf8();
}

// Splits at the line feed only, so the carriage return stays at the end of each item and the
// callers can check it. "a\r\nb\r\n" gives "a\r" and "b\r".
QList<QByteArray> Lines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // Text that ends in a line feed leaves one empty item after the last split, which would make
    // the line count one too high. Empty input also splits into a single empty item, so an empty
    // file counts as zero lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

using PreferencesFileTest = SettingsTest;

// Covers both halves of a first start in one go: the exact bytes of the file that the load
// creates, then the state of the store after reading that same file.
TEST_F(PreferencesFileTest, FirstStartWritesTheDefaultFileAndReadsItBack)
{
    // The folder has no preferences file yet, so this one call has to write the first-run file and
    // then load it.
    store.Prefs_Load();

    // These 46 lines are fewer than the 55 of a normal save: LaunchCount, Reviewed, the two
    // Review_ lines and the five KnowledgeBaseWindow lines are absent. Download_Path also has no
    // tab after its value here, while a normal save adds one.
    const QByteArray expectedScalars = "FileVersion=\t1\r\n"
                                       "CheckForUpdatesAtLaunch=\t-1\r\n"
                                       "LastUpdateCheckDate=\t0\r\n"
                                       "WindowLeft=\t0\r\n"
                                       "WindowTop=\t0\r\n"
                                       "WindowHeight=\t0\r\n"
                                       "WindowWidth=\t0\r\n"
                                       "ListWindowLeft=\t0\r\n"
                                       "ListWindowTop=\t0\r\n"
                                       "ListWindowHeight=\t0\r\n"
                                       "ListWindowWidth=\t0\r\n"
                                       "ListWindowListColumnWidths=\t\r\n"
                                       "ListWindowListSortColumn=\t0\r\n"
                                       "ListWindowListSortDirection=\t0\r\n"
                                       "Deph_Level=\t500\r\n"
                                       "Download_Path=\t"
                                       + DownloadsPath()
                                       + "\r\n"
                                         "ExtractLinks=\t0\r\n"
                                         "External_Links=\t0\r\n"
                                         "Re-link=\t1\r\n"
                                         "Bandwidth=\t250\r\n"
                                         "Deeper_URLs_Only=\t0\r\n"
                                         "Connections=\t6\r\n"
                                         "UserAgent=\tMozilla/3.0 (Macintosh; I; PPC)\r\n"
                                         "TimeOut=\t10\r\n"
                                         "UseProxy=\t0\r\n"
                                         "ProxyServer=\t\r\n"
                                         "ProxyPort=\t0\r\n"
                                         "ProxyUserID=\t\r\n"
                                         "ProxyPassword=\t\r\n"
                                         "FileSize1=\t0\r\n"
                                         "FileSize1Rule=\t3\r\n"
                                         "FileSize1Size=\t200\r\n"
                                         "FileSize1Unit=\t1\r\n"
                                         "FileSize2=\t0\r\n"
                                         "FileSize2Rule=\t1\r\n"
                                         "FileSize2Size=\t1\r\n"
                                         "FileSize2Unit=\t2\r\n"
                                         "RebuildHierarchy=\t1\r\n"
                                         "FileHandling=\t1\r\n"
                                         "LogTransactions=\t1\r\n"
                                         "LogURLs=\t0\r\n"
                                         "LogCookies=\t0\r\n"
                                         "LogEmails=\t0\r\n"
                                         "LogAllContents=\t0\r\n"
                                         "LogDebugInfo=\t0\r\n"
                                         "FileTypeRevision=\t2\r\n";
    const QByteArray file = ReadFile(PrefsFile());
    // Stops the test on a mismatch, since the indexes below rely on the scalar lines having the
    // expected length. Only the first 2000 bytes are printed, to keep the message readable.
    ASSERT_TRUE(file.startsWith(expectedScalars)) << file.left(2000).toStdString();

    const QList<QByteArray> lines = Lines(file);
    // 46 scalar lines are followed by 132 map rows, so the map row n is at index 46 + n - 1. The
    // check must be fatal because the lines below index the list directly.
    ASSERT_EQ(lines.size(), 46 + 132);
    // A line ended by a bare line feed would still be split correctly, so the carriage return
    // needs a check of its own.
    for (const QByteArray& line : lines)
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
    // Rows are spot-checked across the map. The nine cells after the key are separated by tabs,
    // and an empty cell still takes its place: the GIF row at 46 + 13 has both four-character
    // codes, while the HTML row at 46 + 27 leaves both empty.
    EXPECT_EQ(lines[46], "/Etx_Map_entry=\tQuicktime Movie File\tvideo/quicktime\t.mov\tmov\tMooV\tTVOD\t1\t0\t630\r");
    EXPECT_EQ(lines[46 + 13], "/Etx_Map_entry=\tGIF Image\timage/gif\t.gif\tgif\tGIF \togle\t1\t0\t600\r");
    EXPECT_EQ(lines[46 + 27], "/Etx_Map_entry=\tHTML File\ttext/html\t.htm\thtml\t\t\t1\t1\t610\r");
    EXPECT_EQ(lines[46 + 65], "/Etx_Map_entry=\tAmiga Soundtracker Music File\t\t.mod\tmod\tSTrk\tSCPL\t1\t0\t630\r");
    EXPECT_EQ(lines[46 + 100],
              "/Etx_Map_entry=\tDynamic Link Library\tapplication/octet-stream\t.dll\tdll\t\t\t1\t0\t640\r");
    // Index 46 + 101 is row 102. From here to row 132 there are 31 rows, the same number that a
    // file without a FileTypeRevision line gains in the test of the older file name.
    EXPECT_EQ(lines[46 + 101], "/Etx_Map_entry=\tSVG Image\timage/svg+xml\t.svg\tsvg\t\t\t1\t0\t600\r");
    // The file is UTF-8 but must not start with a byte order mark, although the reader accepts
    // one.
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF"));

    // Read back: the built-in map, no history, skip rules or lists.
    EXPECT_EQ(store.etx_map.LastRow(), 132);
    // Row 66 is the line checked above at index 46 + 65, whose second cell is empty. An empty cell
    // must come back as empty and must not shift the cells after it.
    EXPECT_EQ(store.etx_map.Cell(66, 2), QString());
    EXPECT_TRUE(store.Url_History.isEmpty());
    EXPECT_TRUE(store.Prefs_URL_Skip.IsEmpty());
    EXPECT_TRUE(store.Prefs_URL_List.IsEmpty());
    // The first-run file has no line for LaunchCount or Reviewed, so these values show what the
    // store holds when a key is absent.
    EXPECT_EQ(store.LaunchCount, 0);
    EXPECT_FALSE(store.Reviewed);
    EXPECT_EQ(store.Prefs_Download_Path.toUtf8(), DownloadsPath());
    EXPECT_TRUE(store.log.isEmpty()) << store.log.join('\n').toStdString();
}

// Compares the whole file byte for byte, so a change in the order of keys, the spacing or the line
// ends fails here even when the reader would still accept the result.
TEST_F(PreferencesFileTest, SavedFileHasTheExactBytes)
{
    // Sets the scalar defaults without filling the map, so the only map row in the file is the one
    // added below. FileTypeRevision is written as 1 in this state, not as the 2 of the first-run
    // file.
    store.Prefs_SetDefaults();
    store.Prefs_Download_Path = QStringLiteral("/data/sites");
    store.LaunchCount = 12;
    store.Reviewed = true;
    // The review title and text are written as Base64 of their UTF-8 bytes. That keeps the line
    // break in the text from splitting its line: "Line one\nLine two" becomes
    // TGluZSBvbmUKTGluZSB0d28=.
    store.Review_Title = QStringLiteral("Größe ✓ Ünïcödé");
    store.Review_Text = QStringLiteral("Line one\nLine two");
    store.Prefs_Window_Left = -20;
    store.Prefs_UserAgent = QStringLiteral("Agent/1.0 (a=b)");
    // The password must not show up in the expected bytes: its line is written with an empty
    // value.
    store.Prefs_ProxyPassword = QStringLiteral("s3cret");
    store.Map_SetEntry("GIF Image", "image/gif", ".gif", "gif", "GIF ", "ogle", "1", "0", 600);
    store.Url_History = {QStringLiteral("https://example.com/?q=1"), QStringLiteral("example.org")};
    store.Prefs_URL_Skip.AppendRow({"2", "ads", "1"});
    // Only the three cells given here are written, although the reader pads a row of this table to
    // five cells.
    store.Prefs_URL_List.AppendRow({"https://a.example/", "Default", "0"});

    store.Prefs_Save();

    const QByteArray expected = "FileVersion=\t1\r\n"
                                "LaunchCount=\t12\r\n"
                                "Reviewed=\t1\r\n"
                                "Review_Title=\tR3LDtsOfZSDinJMgw5xuw69jw7Zkw6k=\r\n"
                                "Review_Text=\tTGluZSBvbmUKTGluZSB0d28=\r\n"
                                "CheckForUpdatesAtLaunch=\t-1\r\n"
                                "LastUpdateCheckDate=\t0\r\n"
                                "WindowLeft=\t-20\r\n"
                                "WindowTop=\t0\r\n"
                                "WindowHeight=\t0\r\n"
                                "WindowWidth=\t0\r\n"
                                "KnowledgeBaseWindow_Top=\t0\r\n"
                                "KnowledgeBaseWindow_Left=\t0\r\n"
                                "KnowledgeBaseWindow_Width=\t0\r\n"
                                "KnowledgeBaseWindow_Height=\t0\r\n"
                                "KnowledgeBaseWindow_Splitter_Top=\t0\r\n"
                                "ListWindowLeft=\t0\r\n"
                                "ListWindowTop=\t0\r\n"
                                "ListWindowHeight=\t0\r\n"
                                "ListWindowWidth=\t0\r\n"
                                "ListWindowListColumnWidths=\t\r\n"
                                "ListWindowListSortColumn=\t0\r\n"
                                "ListWindowListSortDirection=\t0\r\n"
                                "Deph_Level=\t500\r\n"
                                "Download_Path=\t/data/sites\t\r\n"
                                "ExtractLinks=\t0\r\n"
                                "External_Links=\t0\r\n"
                                "Re-link=\t1\r\n"
                                "Bandwidth=\t250\r\n"
                                "Deeper_URLs_Only=\t0\r\n"
                                "Connections=\t6\r\n"
                                "UserAgent=\tAgent/1.0 (a=b)\r\n"
                                "TimeOut=\t10\r\n"
                                "UseProxy=\t0\r\n"
                                "ProxyServer=\t\r\n"
                                "ProxyPort=\t0\r\n"
                                "ProxyUserID=\t\r\n"
                                "ProxyPassword=\t\r\n"
                                "FileSize1=\t0\r\n"
                                "FileSize1Rule=\t3\r\n"
                                "FileSize1Size=\t200\r\n"
                                "FileSize1Unit=\t1\r\n"
                                "FileSize2=\t0\r\n"
                                "FileSize2Rule=\t1\r\n"
                                "FileSize2Size=\t1\r\n"
                                "FileSize2Unit=\t2\r\n"
                                "RebuildHierarchy=\t1\r\n"
                                "FileHandling=\t1\r\n"
                                "LogTransactions=\t1\r\n"
                                "LogURLs=\t0\r\n"
                                "LogCookies=\t0\r\n"
                                "LogEmails=\t0\r\n"
                                "LogAllContents=\t0\r\n"
                                "LogDebugInfo=\t0\r\n"
                                "FileTypeRevision=\t1\r\n"
                                "/Etx_Map_entry=\tGIF Image\timage/gif\t.gif\tgif\tGIF \togle\t1\t0\t600\r\n"
                                "/URLHistory=\thttps://example.com/?q=1\r\n"
                                "/URLHistory=\texample.org\r\n"
                                "/URLSkip=\t2\tads\t1\r\n"
                                "/URLList=\thttps://a.example/\tDefault\t0\r\n";
    EXPECT_EQ(ReadFile(PrefsFile()), expected);
    EXPECT_TRUE(store.log.isEmpty()) << store.log.join('\n').toStdString();
}

// Fixes the smallest file a normal save can produce. Empty tables add no line at all, while an
// empty scalar still gets its line.
TEST_F(PreferencesFileTest, EmptyTablesAndEmptyPathGiveOnlyTheScalarLines)
{
    store.Prefs_Download_Path.clear();
    store.Prefs_Save();
    const QByteArray file = ReadFile(PrefsFile());
    // The 46 scalar lines of the first-run file plus nine more: LaunchCount, Reviewed, two for the
    // review and five for the KnowledgeBaseWindow.
    EXPECT_EQ(Lines(file).size(), 55);
    // The path line carries a tab after its value even when the value is empty, hence two tabs in
    // a row.
    EXPECT_TRUE(file.contains("\r\nDownload_Path=\t\t\r\n"));
    EXPECT_TRUE(file.contains("\r\nReview_Title=\t\r\n"));
}

// A round trip through a second store. A setting that is added to the class but left out of either
// the writer or the reader shows up here once it is given a value other than its default.
TEST_F(PreferencesFileTest, EverySettingSurvivesSaveAndLoad)
{
    // Loading first fills the map with its 132 built-in rows, which the edits below and the final
    // row count build on.
    store.Prefs_Load();
    // Change every kind of setting and every table.
    store.LaunchCount = 41;
    store.Reviewed = true;
    store.Review_Title = QStringLiteral("Très bien — 星");
    store.Review_Text = QStringLiteral("Two\nlines, a\ttab and = signs");
    store.Prefs_CheckForUpdatesAtLaunch = 1;
    store.Prefs_LastUpdateCheckDate = 20261216;
    store.Prefs_Window_Left = -1200;
    store.Prefs_Window_Top = 44;
    store.Prefs_Window_Height = 700;
    store.Prefs_Window_Width = 1000;
    store.Prefs_KnowledgeBaseWindow_Top = 1;
    store.Prefs_KnowledgeBaseWindow_Left = 2;
    store.Prefs_KnowledgeBaseWindow_Width = 3;
    store.Prefs_KnowledgeBaseWindow_Height = 4;
    store.Prefs_KnowledgeBaseWindow_Splitter_Top = 5;
    store.Prefs_ListWindow_Left = 6;
    store.Prefs_ListWindow_Top = 7;
    store.Prefs_ListWindow_Height = 8;
    store.Prefs_ListWindow_Width = 9;
    store.Prefs_ListWindow_ListColumnWidths = QStringLiteral("30,*,60");
    store.Prefs_ListWindow_ListSortColumn = 2;
    store.Prefs_ListWindow_ListSortDirection = -1;
    store.Prefs_DephLevel = 500;
    store.Prefs_Download_Path = QStringLiteral("/home/user/Sites à moi");
    store.Prefs_ExtractLinks = 1;
    store.Prefs_External_Links = 2;
    store.Prefs_Relink = 0;
    store.Prefs_Bandwidth = 1000;
    store.Prefs_OnlyDeeperURLs = 1;
    store.Prefs_Connections = 12;
    store.Prefs_UserAgent = QStringLiteral("Quarrow/3.4.6 (X11; Linux) q=1");
    store.Prefs_TimeOut = 99;
    store.Prefs_UseProxy = 1;
    // The blank at the end is deliberate: a reader that trimmed its values would lose it.
    store.Prefs_ProxyServer = QStringLiteral("proxy.example ");
    store.Prefs_ProxyPort = 3128;
    store.Prefs_ProxyUserID = QStringLiteral("me");
    store.Prefs_ProxyPassword = QStringLiteral("pässword");
    store.Prefs_FileSize1 = 1;
    store.Prefs_FileSize1Rule = 5;
    // This value does not fit in 32 bits, so it fails if the size passes through an int on its way
    // out or back.
    store.Prefs_FileSize1Size = 123456789012;
    store.Prefs_FileSize1Unit = 0;
    store.Prefs_FileSize2 = 1;
    store.Prefs_FileSize2Rule = 4;
    store.Prefs_FileSize2Size = 7;
    store.Prefs_FileSize2Unit = 1;
    store.Prefs_RebuildHierarchy = 0;
    store.Prefs_FileHandling = 3;
    store.Prefs_LogTransactions = 0;
    store.Prefs_LogURLs = 1;
    store.Prefs_LogCookies = 1;
    store.Prefs_LogEmails = 1;
    store.Prefs_LogAllContents = 1;
    store.Prefs_LogDebugInfo = 1;
    // Row 14 is the GIF row, and cell 7 changes from "1" to "0". This shows that an edit to a
    // built-in row is kept and not replaced by the built-in value on the next load.
    store.etx_map.Cell(14, 7) = QStringLiteral("0");
    // An extension that the map does not have yet adds a row, taking the map from 132 to 133 rows.
    store.Map_SetEntry("Web font", "", ".woff2", "woff2", "", "", "1", "0", 640);
    store.Url_History = {QStringLiteral("https://example.com/a?b=c"), QStringLiteral("Ünïcode.example")};
    store.Prefs_URL_Skip.AppendRow({"0", "https://ads.", "1"});
    // The empty middle cell must keep its place, or the "0" after it would be read as the second
    // cell.
    store.Prefs_URL_Skip.AppendRow({"3", "", "0"});
    store.Prefs_URL_List.AppendRow({"https://one.example/", "Mine", "1"});
    store.Prefs_URL_List.AppendRow({"https://two.example/", "Default", "0"});
    store.Prefs_Save();
    const QByteArray first = ReadFile(PrefsFile());
    // Saving must not change the state it saves. A second save with nothing changed in between has
    // to give the same bytes.
    store.Prefs_Save();
    EXPECT_EQ(ReadFile(PrefsFile()), first) << "two saves in a row differ";
    EXPECT_FALSE(first.contains("pässword"));
    // The rotated form is checked too, because the reader still accepts passwords written that way
    // in a file.
    EXPECT_FALSE(first.contains(PreferencesFile::Rot13(QStringLiteral("pässword")).toUtf8()));

    // A new store on the same folder starts without the values set above, so whatever it holds
    // afterwards was read back. The password line in the file is empty, so the password has to
    // come from the secret store.
    TestStore reloaded;
    reloaded.Folder_Prefs = store.Folder_Prefs;
    reloaded.Prefs_Load();
    EXPECT_TRUE(reloaded.log.isEmpty()) << reloaded.log.join('\n').toStdString();
    // The casts make the comparison use the settings in the Preferences base and not the test
    // store around them.
    EXPECT_TRUE(static_cast<const Preferences&>(reloaded) == static_cast<const Preferences&>(store));
    EXPECT_EQ(reloaded.Review_Text, QStringLiteral("Two\nlines, a\ttab and = signs")); // Base64 keeps them
    EXPECT_EQ(reloaded.Prefs_ProxyServer, QStringLiteral("proxy.example "));
    EXPECT_EQ(reloaded.Prefs_ProxyPassword, QStringLiteral("pässword"));
    EXPECT_EQ(reloaded.etx_map.LastRow(), 133);
}

TEST_F(PreferencesFileTest, TabsAndLineBreaksInValuesBecomeBlanks)
{
    store.Prefs_UserAgent = QStringLiteral("a\tb\r\nc");
    store.Url_History = {QStringLiteral("x\ny")};
    store.Prefs_URL_Skip.AppendRow({"2", "p\tq", "1"});
    store.Prefs_Save();
    const QByteArray file = ReadFile(PrefsFile());
    // Each character is replaced by one blank, and runs are not joined: the tab gives one blank,
    // the carriage return and line feed give two, so "a\tb\r\nc" becomes "a b  c".
    EXPECT_TRUE(file.contains("\r\nUserAgent=\ta b  c\r\n"));
    EXPECT_TRUE(file.contains("\r\n/URLHistory=\tx y\r\n"));
    EXPECT_TRUE(file.contains("\r\n/URLSkip=\t2\tp q\t1\r\n"));
    // One history line and one skip rule on top of the 55 scalar lines. A line break that got
    // through would raise this count.
    EXPECT_EQ(Lines(file).size(), 55 + 2);
}

TEST_F(PreferencesFileTest, AFailedSaveLeavesTheOldFileIntact)
{
    store.Prefs_Save();
    const QByteArray before = ReadFile(PrefsFile());
    ASSERT_FALSE(before.isEmpty());

    // A full disk: writes past a small size limit fail.
    store.Prefs_UserAgent = QString(4000, QLatin1Char('x'));
    // The old limit is kept because it applies to the whole process and has to be put back after
    // the save.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error instead, as the save would see on a full disk.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, since a process without privileges cannot raise its hard
    // limit again. The 4000 characters of the user agent alone go past 1024 bytes, so the save
    // cannot succeed.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    store.Prefs_Save();
    // Restored before any check, so that other files written by this process are not cut short.
    // The signal handler comes back only after the limit is gone.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ReadFile(PrefsFile()), before);
    ASSERT_EQ(store.log.size(), 1);
    EXPECT_TRUE(store.log[0].startsWith("[Main] SaveSettings (method) - Could not save the preferences file"));
    // A failed save must not leave a partly written file beside the real one. Hidden files are
    // listed as well, so that one with a leading dot would be seen.
    EXPECT_EQ(QDir(store.Folder_Prefs).entryList(QDir::Files | QDir::Hidden), QStringList{"Preferences.ini"});
}

// The new file cannot even be created: no file descriptor is left (works
// for the superuser too), and, for other users, a read-only file.
TEST_F(PreferencesFileTest, ASaveThatCannotCreateItsFileLeavesTheOldFileIntact)
{
    store.Prefs_Save();
    const QByteArray before = ReadFile(PrefsFile());
    // A changed setting makes the new content differ from the old, so a save that did get through
    // could not pass as an untouched file.
    store.Prefs_Connections = 3;

    // The failed save below logs through the store, for the first time in
    // this process. UndefinedBehaviorSanitizer checks an object's dynamic
    // type the first time it meets the type, by reading the object through
    // a pipe, and with no descriptor left that read fails and it reports a
    // sound object as a wrong one. One log line beforehand lets it check
    // the type while descriptors are free.
    store.Log_Exception(QStringLiteral("test"), QStringLiteral("before the descriptors run out"));
    store.log.clear();

    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    // dup returns the lowest free descriptor number, and only that number is needed, so the copy
    // is closed at once. Descriptor 0 has to be open for this to work.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    struct rlimit none = old;
    // The limit is one more than the highest number that may be opened. If 0 to 6 are in use, the
    // lowest free number is 7, and a limit of 7 leaves nothing to open. Descriptors that are
    // already open stay usable.
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    store.Prefs_Save();
    // Must come before the checks, because reading the file back needs a descriptor itself.
    setrlimit(RLIMIT_NOFILE, &old);

    EXPECT_EQ(ReadFile(PrefsFile()), before);
    ASSERT_EQ(store.log.size(), 1);
    EXPECT_TRUE(store.log[0].startsWith("[Main] SaveSettings (method) - Could not save the preferences file"));

    if (geteuid() != 0) { // the superuser may write read-only files
        // Only the file is made read-only, not its folder. The save has to respect that and report
        // a second failure instead of putting a new file in its place.
        QFile::setPermissions(PrefsFile(), QFile::ReadOwner);
        store.Prefs_Save();
        QFile::setPermissions(PrefsFile(), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(ReadFile(PrefsFile()), before);
        EXPECT_EQ(store.log.size(), 2);
    }
}

TEST_F(PreferencesFileTest, OlderFileNameIsTakenOverButNeverReplacesTheCurrentFile)
{
    const QString older = QDir(store.Folder_Prefs).filePath("Quarrow.ini");
    // The text has no FileTypeRevision line, which is why the load adds the newer file types to
    // its one map row.
    WriteFile(older, "TimeOut=\t33\r\n" + kOneMapRow);
    store.Prefs_Load();
    EXPECT_EQ(store.Prefs_TimeOut, 33);
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_EQ(ReadFile(PrefsFile()), "TimeOut=\t33\r\n" + kOneMapRow); // no first-run file written over it
    EXPECT_EQ(store.etx_map.LastRow(), 32);                            // its own row and the 31 rows of today's types

    // Both present: the current file stays as it is, the older one is left alone.
    WriteFile(older, "TimeOut=\t44\r\n");
    // The value 44 exists only in the older file, so it would show up in the second store below if
    // the older file were taken over or read while the current one exists.
    store.Prefs_Save();
    EXPECT_TRUE(QFileInfo::exists(older));
    EXPECT_EQ(ReadFile(older), "TimeOut=\t44\r\n");
    TestStore reloaded;
    reloaded.Folder_Prefs = store.Folder_Prefs;
    reloaded.Prefs_Load();
    EXPECT_EQ(reloaded.Prefs_TimeOut, 33);

    // Only the older file: one save leaves only the current one.
    QFile::remove(PrefsFile());
    // The save writes the 33 held in memory. The 44 of the older file must not come back, even
    // though that file was the only one on disk before this call.
    store.Prefs_Save();
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_TRUE(ReadFile(PrefsFile()).contains("TimeOut=\t33\r\n"));
}

TEST_F(PreferencesFileTest, FirstRunFileThatCannotBeWrittenKeepsTheBuiltInMapForTheRun)
{
    store.Folder_Prefs = Path("gone"); // the folder does not exist
    store.Prefs_Load();
    // With no file to read back, the map and the defaults still have to be in place, so the run
    // can go on with the same 132 rows and a TimeOut of 10.
    EXPECT_EQ(store.etx_map.LastRow(), 132);
    EXPECT_EQ(store.Prefs_TimeOut, 10);
    ASSERT_EQ(store.log.size(), 1);
    EXPECT_TRUE(store.log[0].startsWith("[Main] LoadSettings (method) - Could not create the preferences file"));
}

TEST_F(PreferencesFileTest, WithoutSettingsFolderNothingIsReadOrWritten)
{
    store.Folder_Prefs.clear();
    // A value that is not the default of 10, so that a load which set defaults before giving up
    // would be noticed.
    store.Prefs_TimeOut = 77;
    store.Prefs_Load();
    store.Prefs_Save();
    EXPECT_EQ(store.Prefs_TimeOut, 77); // no default given either
    // Each call logs its own line and returns normally; the list comparison also rules out further
    // lines.
    EXPECT_EQ(store.log, QStringList({"[Main] LoadSettings (method) - Nil Object Exception",
                                      "[Main] SaveSettings (method) - Nil Object Exception"}));
}
