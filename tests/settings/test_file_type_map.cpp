// The file-type map: built-in rows, appending, and which type an address's
// icon stands for.

#include "SettingsFixture.h"

#include "platform/Pictures.h"
#include "settings/FileTypeMap.h"
#include "testkit/FakeFileIconProvider.h"

#include <QDirIterator>

using FileTypeMapTest = SettingsTest;

// Map_Init replaces the table instead of appending to it, which is why calling it twice leaves 132
// rows and not 264.
TEST_F(FileTypeMapTest, BuiltInRowsWithTheirExactCells)
{
    store.Map_Init();
    store.Map_Init(); // twice still gives 132 rows
    ASSERT_EQ(store.etx_map.LastRow(), 132);
    ASSERT_EQ(FileTypeMap::BuiltInRowCount(), 132);
    EXPECT_EQ(store.Prefs_FileTypeRevision, 2);
    // Rows and cells count from 1. Cell 2 is the MIME type, cell 3 the extension with its dot,
    // cell 4 the same without it, cell 7 the download flag, cell 8 the page flag and cell 9 the
    // icon number as text.
    EXPECT_EQ(store.etx_map.Row(1),
              QStringList({"Quicktime Movie File", "video/quicktime", ".mov", "mov", "MooV", "TVOD", "1", "0", "630"}));
    EXPECT_EQ(store.etx_map.Row(14),
              QStringList({"GIF Image", "image/gif", ".gif", "gif", "GIF ", "ogle", "1", "0", "600"}));
    EXPECT_EQ(store.etx_map.Row(29), QStringList({"HTML File", "text/html", ".html", "html", "", "", "1", "1", "610"}));
    EXPECT_EQ(store.etx_map.Row(49),
              QStringList({"Acrobat PDF File", "application/pdf", ".pdf", "pdf", "PDF ", "CARO", "1", "0", "660"}));
    EXPECT_EQ(store.etx_map.Row(55),
              QStringList({"Rich Text File", "text/rtf", ".rtf", "rtf", "TEXT", "R*ch", "1", "0", "670"}));
    // The comparison is exact, so the space at the end of the description counts, as do the
    // padding spaces in four-letter codes such as "GIF ".
    EXPECT_EQ(store.etx_map.Row(79), QStringList({"Sibelius Music/Score File ", "application/x-sibelius-score", ".sib",
                                                  "sib", "SIBL", "SIBE", "1", "0", "640"}));
    EXPECT_EQ(store.etx_map.Row(85),
              QStringList({"GZip Archive", "application/gzip", ".gz", "gz", "Gzip", "SITx", "1", "0", "680"}));
    EXPECT_EQ(store.etx_map.Row(101), QStringList({"Dynamic Link Library", "application/octet-stream", ".dll", "dll",
                                                   "", "", "1", "0", "640"}));
    // Today's types follow.
    EXPECT_EQ(store.etx_map.Row(102),
              QStringList({"SVG Image", "image/svg+xml", ".svg", "svg", "", "", "1", "0", "600"}));
    EXPECT_EQ(store.etx_map.Row(106),
              QStringList({"Web Font (WOFF2)", "font/woff2", ".woff2", "woff2", "", "", "1", "0", "640"}));
    EXPECT_EQ(store.etx_map.Row(110),
              QStringList({"JavaScript Module", "text/javascript", ".mjs", "mjs", "TEXT", "ttxt", "1", "1", "620"}));
    EXPECT_EQ(store.etx_map.Row(114),
              QStringList({"Python Source File", "text/x-python", ".py", "py", "TEXT", "ttxt", "1", "0", "620"}));
    EXPECT_EQ(store.etx_map.Row(132),
              QStringList({"BZip2 Archive", "application/x-bzip2", ".bz2", "bz2", "", "", "1", "0", "680"}));

    // Every row is downloaded, no two rows share an extension, and the page
    // flag is set on exactly the page and text types.
    QSet<QString> extensions;
    int pages = 0;
    for (int row = 1; row <= 132; ++row) {
        EXPECT_EQ(store.etx_map.Cell(row, 7), "1") << row;
        // A set drops duplicates, so 132 entries at the end prove that no extension came twice.
        // The comparison here is case-sensitive.
        extensions.insert(store.etx_map.Cell(row, 3));
        pages += store.etx_map.Cell(row, 8) == "1";
    }
    EXPECT_EQ(extensions.size(), 132);
    EXPECT_EQ(pages, 23);
    for (const char* extension : {".svg", ".webp", ".avif", ".woff", ".woff2", ".ttf", ".otf", ".json", ".mjs", ".webm",
                                  ".ogg", ".opus", ".py"})
        EXPECT_TRUE(extensions.contains(QString::fromLatin1(extension))) << extension;
}

// A preferences file of the first revision keeps its own rows, flags and
// order, and gains the rows of today's types it lacks, once: a row removed
// afterwards stays removed.
TEST_F(FileTypeMapTest, AnOlderFileGainsTodaysTypesOnce)
{
    // There is no FileTypeRevision line, which marks the file as one of the first revision. The
    // first row has its download flag turned off and the second spells its extension in capitals,
    // to show that neither is reset or taken for a missing type.
    WriteFile(PrefsFile(), "TimeOut=\t10\r\n"
                           "/Etx_Map_entry=\tGIF Image\timage/gif\t.gif\tgif\tGIF \togle\t0\t0\t600\r\n"
                           "/Etx_Map_entry=\tMy vectors\timage/svg\t.SVG\tsvg\t\t\t0\t0\t600\r\n"
                           "/Etx_Map_entry=\tMine\tx/y\t.xy\txy\t\t\t1\t0\t640\r\n");
    store.Prefs_Load();
    // Today's types are the built-in rows 102 to 132, which makes 31. The file already has ".SVG",
    // which matches ".svg" whatever its case, so 30 are added. Older built-in types the file
    // lacks, such as ".mov", are not brought back.
    ASSERT_EQ(store.etx_map.LastRow(), 3 + 30);
    EXPECT_EQ(store.etx_map.Row(1),
              QStringList({"GIF Image", "image/gif", ".gif", "gif", "GIF ", "ogle", "0", "0", "600"}));
    EXPECT_EQ(store.etx_map.Row(2), QStringList({"My vectors", "image/svg", ".SVG", "svg", "", "", "0", "0", "600"}));
    EXPECT_EQ(store.etx_map.Row(3), QStringList({"Mine", "x/y", ".xy", "xy", "", "", "1", "0", "640"}));
    EXPECT_EQ(store.etx_map.Row(4),
              QStringList({"WebP Image", "image/webp", ".webp", "webp", "", "", "1", "0", "600"}));
    // Row 33 is the last one added and matches built-in row 132, so the new rows go in after the
    // user's own.
    EXPECT_EQ(store.etx_map.Cell(33, 3), ".bz2");
    EXPECT_EQ(store.Prefs_FileTypeRevision, 2);

    // The user takes ".webp" out; saved and read again, it stays out.
    store.etx_map = [&] {
        // The table is rebuilt with the same nine columns by copying the rows that stay. The
        // finished table then replaces the one being read, so the loop never runs over a table
        // that is changing.
        StringTable without(9);
        for (int row = 1; row <= store.etx_map.LastRow(); ++row)
            if (store.etx_map.Cell(row, 3) != ".webp")
                without.AppendRow(store.etx_map.Row(row));
        return without;
    }();
    store.Prefs_Save();
    // The saved revision tells the next load that today's types were already offered. Without it
    // the file would count as an older one and ".webp" would return.
    EXPECT_TRUE(ReadFile(PrefsFile()).contains("\r\nFileTypeRevision=\t2\r\n"));
    TestStore reloaded;
    reloaded.Folder_Prefs = store.Folder_Prefs;
    reloaded.Prefs_Load();
    // 33 rows less the one taken out.
    EXPECT_EQ(reloaded.etx_map.LastRow(), 32);
    for (int row = 1; row <= reloaded.etx_map.LastRow(); ++row)
        EXPECT_NE(reloaded.etx_map.Cell(row, 3), ".webp");
}

TEST_F(FileTypeMapTest, IconNumbersComeFromTheCurrentIconProperties)
{
    // This has to be set before Map_Init, which writes the number into the rows as it builds them.
    // Row 14, the GIF row, then holds "1" where it otherwise holds "600".
    store.icon_Img = 1;
    store.Map_Init();
    EXPECT_EQ(store.etx_map.Cell(14, 9), "1");
}

TEST_F(FileTypeMapTest, SetEntryAppendsAfterTheLastRow)
{
    store.Map_SetEntry("A", "", ".a", "a", "", "", "0", "0", 7);
    EXPECT_EQ(store.etx_map.LastRow(), 1);
    // Map_Init discards row "A", so the next append lands on 133. Had "A" survived, it would be
    // 134.
    store.Map_Init();
    store.Map_SetEntry("B", "b/b", ".b", "b", "", "", "1", "0", 8);
    EXPECT_EQ(store.etx_map.LastRow(), 133);
    EXPECT_EQ(store.etx_map.Row(133), QStringList({"B", "b/b", ".b", "b", "", "", "1", "0", "8"}));
}

// The extension in the address wins over the MIME type, and the MIME type is used when the address
// gives none. If neither helps, the sample is index.html.
TEST_F(FileTypeMapTest, SampleForAnAddressOrFileName)
{
    store.Map_Init();
    using Kind = FileTypeMap::Sample::Kind;
    // The name is what follows the last slash, even one inside the query: "?q=a/b.png" gives
    // "b.png" and so png. A name without a dot is its own extension, so README beats image/png,
    // while "name." has an empty extension and falls back to the MIME type. Where rows share a
    // MIME type one of them is picked: text/html gives htm although row 29 holds ".html".
    // "{Folder}" is recognised in either case, before the MIME type is looked at.
    const struct {
        const char* mime;
        const char* address;
        Kind kind;
        const char* name;
    } cases[] = {
        {"text/html", "https://host/photo.JPG?size=2", Kind::File, "tempfile.jpg"},
        {"", "https://host/dir/photo.JPG?size=2", Kind::File, "tempfile.jpg"},
        {"text/html", "https://host/dir/", Kind::File, "tempfile.htm"},
        {"TEXT/HTML", "https://host/dir/", Kind::File, "tempfile.htm"},
        {"application/zip", "https://host/", Kind::File, "tempfile.epub"},
        {"text/plain", "https://host/", Kind::File, "tempfile.js"},
        {"application/octet-stream", "https://host/", Kind::File, "tempfile.exe"},
        {"", "https://host/", Kind::File, "index.html"},
        {"no/such-type", "https://host/", Kind::File, "index.html"},
        {"image/png", "https://host/name.", Kind::File, "tempfile.png"},
        {"image/png", "https://host/README", Kind::File, "tempfile.readme"},
        {"", "page.PHP", Kind::File, "tempfile.php"},
        {"", "https://host/a.b/c.tar.gz", Kind::File, "tempfile.gz"},
        {"", "https://host/?q=a/b.png", Kind::File, "tempfile.png"},
        {"", "{Folder}", Kind::Folder, ""},
        {"text/html", "{folder}", Kind::Folder, ""},
    };
    for (const auto& c : cases) {
        const FileTypeMap::Sample sample = FileTypeMap::SampleFor(store.etx_map, c.mime, c.address);
        EXPECT_EQ(sample.kind, c.kind) << c.address;
        EXPECT_EQ(sample.name, QString::fromUtf8(c.name)) << c.address << " " << c.mime;
    }
}

// What follows the last dot passes if it is one to ten plain letters or digits; otherwise the
// result is empty.
TEST(FileTypeMapIcons, OnlyPlainShortExtensionsReachTheIconTheme)
{
    using Sample = FileTypeMap::Sample;
    // The limit is tested on both sides: "abcdefghij" has ten letters and passes, while
    // "abcdefghijk" has eleven and gives an empty result. In "tempfile.../../etc" the part after
    // the last dot is "/etc", and its slash rules it out.
    const struct {
        Sample sample;
        const char* extension;
    } cases[] = {
        {{Sample::Kind::File, "tempfile.jpg"}, "jpg"},      {{Sample::Kind::File, "index.html"}, "html"},
        {{Sample::Kind::File, "tempfile.mp3"}, "mp3"},      {{Sample::Kind::File, "tempfile.abcdefghij"}, "abcdefghij"},
        {{Sample::Kind::File, "tempfile.abcdefghijk"}, ""}, {{Sample::Kind::File, "tempfile."}, ""},
        {{Sample::Kind::File, "tempfile.x-y"}, ""},         {{Sample::Kind::File, "tempfile.../../etc"}, ""},
        {{Sample::Kind::File, "tempfile.é"}, ""},           {{Sample::Kind::Folder, ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTypeMap::IconExtension(c.sample), QString::fromUtf8(c.extension)) << c.sample.name.toStdString();
}

TEST_F(FileTypeMapTest, IconLookupMakesNoFiles)
{
    store.Map_Init();
    store.Folder_Icons = Path("Icons");
    QDir().mkpath(store.Folder_Icons);
    // State 2 is the check mark of a finished row, whatever the rest says.
    const QIcon mark = store.Map_SetIcon("text/html", "https://host/photo.jpg", 2, 0, 16);
    EXPECT_FALSE(mark.isNull());
    const QIcon picture = platform::Picture(QStringLiteral("IconOK"));
    // The picture may not be available in a test run, so the two are compared only when it was
    // found. Equal cache keys mean that both are the same icon, not just lookalikes.
    EXPECT_TRUE(picture.isNull() || mark.cacheKey() == picture.cacheKey());
    EXPECT_FALSE(store.Map_SetIcon("", "https://host/photo.jpg", 0).isNull());
    EXPECT_FALSE(store.Map_SetIcon("text/html", "https://host/", 1, 16, 32).isNull());
    EXPECT_FALSE(store.Map_SetIcon("", "https://host/..%2F..%2Fevil", 1).isNull());
    EXPECT_FALSE(store.Map_SetIcon("", "{Folder}", 0).isNull());
    EXPECT_TRUE(QDir(store.Folder_Icons).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // The whole private folder is searched, so a file written outside Icons would be found too.
    // Folders are not matched, which keeps the Icons folder itself from counting.
    QDirIterator everything(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // The message is built only when the check fails, so next() is not called on an iterator that
    // has nothing left.
    EXPECT_FALSE(everything.hasNext()) << everything.next().toStdString();
    EXPECT_TRUE(store.log.isEmpty());
}

// Only extensions the desktop knows reach the icon cache (which keeps each
// for the whole run); a name that is its own unknown extension, as in
// /item/12345, gets the generic icon without a query of its own.
TEST_F(FileTypeMapTest, UnknownExtensionsGetTheGenericIconWithoutAQueryEach)
{
    // Stands in before the first look-up, so that the queries made below are recorded.
    FakeFileIconProvider icons;
    store.Map_Init();
    // Twenty different names, zq0x to zq19x, each of which would be an extension of its own by the
    // rule for names without a dot.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(store.Map_SetIcon("", QStringLiteral("https://host/item/zq%1x").arg(i), 1).isNull());
    for (const auto& query : icons.Queries())
        EXPECT_FALSE(query.extension.startsWith("zq")) << query.extension.toStdString();

    // A name without a dot that is a known extension shows that type.
    store.Map_SetIcon("", "https://host/media/flac", 1);
    store.Map_SetIcon("", "https://host/other/song.FLAC", 1);
    // Counted whatever the case, because the two addresses spell the extension differently. If
    // "FLAC" and "flac" were cached apart, the second look-up would add queries and the count
    // would pass 2.
    int flacQueries = 0;
    for (const auto& query : icons.Queries())
        flacQueries += query.extension.compare("flac", Qt::CaseInsensitive) == 0;
    EXPECT_EQ(flacQueries, 2); // once per size, then from the cache
}
