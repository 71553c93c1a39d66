// Reading the preferences file: conversions, keys, records, damaged lines.

#include "SettingsFixture.h"

#include "settings/PreferencesFile.h"

#include <functional>
#include <limits>

using PreferencesReaderTest = SettingsTest;

namespace {

// Loads a file with the given text into a fresh store.
void LoadText(TestStore& store, const QString& folder, const QByteArray& text)
{
    // Truncating matters because callers load several texts into the same folder, and the rest of
    // a longer earlier text must not remain. A failed assertion here leaves only this helper, not
    // the test that called it.
    QFile file(QDir(folder).filePath("Preferences.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    // Closing writes out the buffered bytes. Without it, the load below could read an empty or
    // partial file.
    file.close();
    store.Folder_Prefs = folder;
    store.Prefs_Load();
}

} // namespace

TEST(PreferencesNumbers, LeadingDecimalNumberCutTowardZero)
{
    // The number is an optional sign and the digits that follow directly, up to the first other
    // character. So "1e3" gives 1 and "3,5" gives 3, while " 5" and ".5" give 0 because no digit
    // comes first. Values too large for 64 bits stop at the limit instead of wrapping round.
    const struct {
        const char* text;
        qint64 expected;
    } cases[] = {
        {"15", 15},
        {"12.9", 12},
        {"-3.7", -3},
        {"-1", -1},
        {"+7", 7},
        {"8080abc", 8080},
        {"abc", 0},
        {"", 0},
        {" 5", 0},
        {"-", 0},
        {".5", 0},
        {"007", 7},
        {"1e3", 1},
        {"-0.9", 0},
        {"3,5", 3},
        {"99999999999999999999", std::numeric_limits<qint64>::max()},
        {"-99999999999999999999", std::numeric_limits<qint64>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreferencesFile::NumberFromText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST_F(PreferencesReaderTest, OneLineFileKeepsEveryOtherDefault)
{
    LoadText(store, store.Folder_Prefs, "TimeOut=\t15\r\n");
    // A file without file types takes the built-in ones (a dump would save
    // nothing without them).
    TestStore defaults;
    // The expected state is built without a file: scalar defaults, the built-in map, and the one
    // changed value. Comparing all the settings shows that a missing key keeps its default and is
    // not set to zero.
    defaults.Prefs_SetDefaults();
    defaults.Map_Init();
    defaults.Prefs_TimeOut = 15;
    EXPECT_TRUE(static_cast<const Preferences&>(store) == static_cast<const Preferences&>(defaults));
    EXPECT_EQ(store.etx_map.LastRow(), 132);
}

TEST_F(PreferencesReaderTest, ValuesConvertAsTheirKindSays)
{
    // Keys match in any letter case, but a blank before the key or a missing tab before a value
    // makes the line unknown, so TimeOut stays 10. A known key with nothing after "=" does count
    // and empties the setting: Connections becomes 0, not its default of 6. A Bandwidth of 1 is
    // read as 250, and 1.5 is cut to 1 first, so it gives 250 as well.
    const struct {
        const char* line;
        std::function<bool(const TestStore&)> check;
    } cases[] = {
        {"Bandwidth=\t1", [](const TestStore& s) { return s.Prefs_Bandwidth == 250; }},
        {"Bandwidth=\t0", [](const TestStore& s) { return s.Prefs_Bandwidth == 0; }},
        {"Bandwidth=\t1.5", [](const TestStore& s) { return s.Prefs_Bandwidth == 250; }},
        {"Bandwidth=\t-1", [](const TestStore& s) { return s.Prefs_Bandwidth == -1; }},
        {"FileVersion=\t7", [](const TestStore& s) { return s.Prefs_FileVersion == 1; }},
        {"timeout=\t15", [](const TestStore& s) { return s.Prefs_TimeOut == 15; }},
        {"TIMEOUT=\t16", [](const TestStore& s) { return s.Prefs_TimeOut == 16; }},
        {" TimeOut=\t15", [](const TestStore& s) { return s.Prefs_TimeOut == 10; }},
        {"TimeOut=15", [](const TestStore& s) { return s.Prefs_TimeOut == 10; }},
        {"TimeOut= \t15", [](const TestStore& s) { return s.Prefs_TimeOut == 10; }},
        {"Connections=", [](const TestStore& s) { return s.Prefs_Connections == 0; }},
        {"UserAgent=", [](const TestStore& s) { return s.Prefs_UserAgent.isEmpty(); }},
        {"CheckForUpdatesAtLaunch=\t-1", [](const TestStore& s) { return s.Prefs_CheckForUpdatesAtLaunch == -1; }},
        {"ProxyPort=\t8080abc", [](const TestStore& s) { return s.Prefs_ProxyPort == 8080; }},
        {"Deph_Level=\t12.9", [](const TestStore& s) { return s.Prefs_DephLevel == 12; }},
        {"WindowLeft=\t-3.7", [](const TestStore& s) { return s.Prefs_Window_Left == -3; }},
        {"Reviewed=\t1", [](const TestStore& s) { return s.Reviewed; }},
        {"Reviewed=\t0", [](const TestStore& s) { return !s.Reviewed; }},
        {"Reviewed=\ttrue", [](const TestStore& s) { return !s.Reviewed; }},
        {"Reviewed=", [](const TestStore& s) { return !s.Reviewed; }},
        {"Review_Title=\tR3LDtsOfZSDinJMgw5xuw69jw7Zkw6k=",
         [](const TestStore& s) { return s.Review_Title == QStringLiteral("Größe ✓ Ünïcödé"); }},
        {"ProxyServer=\tproxy.example ", [](const TestStore& s) { return s.Prefs_ProxyServer == "proxy.example "; }},
        {"Download_Path=\t/a/b\t/ignored", [](const TestStore& s) { return s.Prefs_Download_Path == "/a/b"; }},
        {"Download_Path=\t/a/b", [](const TestStore& s) { return s.Prefs_Download_Path == "/a/b"; }},
        {"UserAgent=\tX=1; y=2", [](const TestStore& s) { return s.Prefs_UserAgent == "X=1; y=2"; }},
        {"ProxyPassword=\tFrperg-123 Nm", [](const TestStore& s) { return s.Prefs_ProxyPassword == "Secret-123 Az"; }},
        {"LaunchCount=\t41", [](const TestStore& s) { return s.LaunchCount == 41; }},
    };
    for (const auto& c : cases) {
        // A new store for each case, so that a value set by one line cannot make a later case
        // pass.
        TestStore fresh;
        LoadText(fresh, store.Folder_Prefs, QByteArray(c.line) + "\r\n");
        EXPECT_TRUE(c.check(fresh)) << c.line;
    }
}

TEST_F(PreferencesReaderTest, LineEndsRepeatedKeysAndUnknownLines)
{
    // Mixes all three line ends, including a lone carriage return, after a byte order mark that
    // must not become part of the first key. The unknown and empty lines are skipped without a log
    // entry. The \xBF escape ends at the T because T is not a hex digit.
    LoadText(
        store, store.Folder_Prefs,
        "\xEF\xBB\xBFTimeOut=\t11\nConnections=\t3\rgarbage\r\n\r\nNoSuchKey=\t5\nConnections=\t4\r\n"
        "/URLHistory=\tfirst\n/urlhistory=\tsecond\n/Etx_Map_entry=\tWeb page\ttext/html\t.html\thtml\t\t\t1\t1\t610\r");
    EXPECT_EQ(store.Prefs_TimeOut, 11);
    EXPECT_EQ(store.Prefs_Connections, 4); // the last line wins
    // Record lines add up where scalar lines replace each other, and their keys ignore letter case
    // too.
    EXPECT_EQ(store.Url_History, QStringList({"first", "second"}));
    EXPECT_TRUE(store.log.isEmpty());
}

TEST_F(PreferencesReaderTest, RecordLinesAppendRowsInFileOrder)
{
    QByteArray text;
    // Five more than the history keeps. The first 25 in the file stay and the later ones are
    // dropped, so site25 is the last.
    for (int i = 1; i <= 30; ++i)
        text += "/URLHistory=\thttps://site" + QByteArray::number(i) + ".example/\r\n";
    text += "/URLSkip=\t2\tads\t1\r\n";
    // A record with too few cells is still taken, and the missing ones are filled with empty text.
    text += "/URLSkip=\t4\r\n";
    text += "/URLSkip=\t2\tads\t1\r\n"; // duplicates stay
    text += "/URLList=\thttps://a.example/\tMine\t1\r\n";
    // The ninth cell of a map row is stored as a whole number: missing or "abc" becomes "0", and
    // "-12.5" becomes "-12".
    text += "/Etx_Map_entry=\tWeb font\t\t.woff\twoff\t\t\t1\t0\r\n";
    text += "/Etx_Map_entry=\tOther\tx/y\t.xy\txy\tTYPE\tCRE8\t0\t1\tabc\r\n";
    text += "/Etx_Map_entry=\tThird\tx/z\t.xz\txz\t\t\t1\t0\t-12.5\r\n";
    text += "FileTypeRevision=\t2\r\n"; // a current file: its map is taken as it is
    LoadText(store, store.Folder_Prefs, text);

    ASSERT_EQ(store.Url_History.size(), 25);
    EXPECT_EQ(store.Url_History.first(), "https://site1.example/");
    EXPECT_EQ(store.Url_History.last(), "https://site25.example/");

    ASSERT_EQ(store.Prefs_URL_Skip.LastRow(), 3);
    EXPECT_EQ(store.Prefs_URL_Skip.Row(1), QStringList({"2", "ads", "1"}));
    EXPECT_EQ(store.Prefs_URL_Skip.Row(2), QStringList({"4", "", ""}));
    EXPECT_EQ(store.Prefs_URL_Skip.Row(3), store.Prefs_URL_Skip.Row(1));

    ASSERT_EQ(store.Prefs_URL_List.LastRow(), 1);
    // The line has three cells, and the table pads the row to five.
    EXPECT_EQ(store.Prefs_URL_List.Row(1), QStringList({"https://a.example/", "Mine", "1", "", ""}));

    // Exactly the three rows of the file. The revision line keeps the newer types from being
    // added, even though it comes after the map rows.
    ASSERT_EQ(store.etx_map.LastRow(), 3);
    EXPECT_EQ(store.etx_map.Row(1), QStringList({"Web font", "", ".woff", "woff", "", "", "1", "0", "0"}));
    EXPECT_EQ(store.etx_map.Cell(2, 9), "0");
    EXPECT_EQ(store.etx_map.Cell(3, 9), "-12");
}

TEST_F(PreferencesReaderTest, SkipRulesAreEmptiedButOtherTablesAreKept)
{
    // Both tables are filled before the load to show the difference: skip rules are cleared even
    // when the file has none, while the history is added to. A second load into the same store
    // therefore does not start from an empty history.
    store.Prefs_URL_Skip.AppendRow({"1", "old", "1"});
    store.Url_History = {QStringLiteral("kept")};
    LoadText(store, store.Folder_Prefs, "/URLHistory=\tread\r\n");
    EXPECT_TRUE(store.Prefs_URL_Skip.IsEmpty());
    EXPECT_EQ(store.Url_History, QStringList({"kept", "read"}));
}
