// The file-type list: folders by MIME group, the entries beneath them as
// check boxes of the working copy, and the ready-made selections with and
// without the command key.

#include "PrefsWindowFixture.h"

#include "dialogs/FileTypePresets.h"
#include "dialogs/PrefsListBox.h"

#include <QSet>

namespace {

using FileTypePresets::Preset;

// Builds a small map for a test, one row per pair, in the order given. Rows count from 1, so the
// first pair becomes row 1. Column 1 is a made-up type name such as "Type .jpg", column 2 the MIME
// type, column 3 the extension with its dot, and column 7 the on/off flag that the presets and the
// check boxes work on.
StringTable mapOf(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    // (extension, MIME type); every flag on.
    StringTable map(Preferences::kFileTypeMapColumns);
    for (const auto& [extension, mime] : rows)
        map.AppendRow({QStringLiteral("Type ") + extension, mime, extension, "", "", "", "1", "0", "0"});
    return map;
}

// The groups whose rows are switched on.
QSet<QString> groupsOn(const StringTable& map)
{
    // A set forgets how many rows a group has, so one switched-on row is enough to bring its group
    // in. A row without a MIME type adds the empty text as a group of its own.
    QSet<QString> groups;
    for (int row = 1; row <= map.LastRow(); ++row)
        if (map.Cell(row, 7) == "1")
            groups << FileTypePresets::MimeGroup(map.Cell(row, 2));
    return groups;
}

TEST(FileTypePresets, GroupsAreTheTextBeforeTheFirstSlash)
{
    EXPECT_EQ(FileTypePresets::MimeGroup("image/svg+xml"), "image");
    // The first slash decides: "application/x-a/b" gives "application", not "application/x-a". A
    // text without a slash is its own group, and an empty one stays empty.
    EXPECT_EQ(FileTypePresets::MimeGroup("application/x-a/b"), "application");
    EXPECT_EQ(FileTypePresets::MimeGroup("chemical"), "chemical");
    EXPECT_EQ(FileTypePresets::MimeGroup(""), "");
    // Captions are looked up without regard to case, and a group that has no caption of its own
    // falls back to Miscellaneous.
    EXPECT_EQ(FileTypePresets::FolderCaption("IMAGE"), "Pictures");
    EXPECT_EQ(FileTypePresets::FolderCaption(""), "Miscellaneous");
}

TEST_F(PrefsWindowTest, BuiltInMapGivesSixFoldersInOrderWithRamUnderMiscellaneous)
{
    const std::vector<FileTypePresets::Folder> folders = FileTypePresets::Folders(builtInMap);
    QStringList captions;
    for (const FileTypePresets::Folder& folder : folders)
        captions << folder.caption;
    EXPECT_EQ(captions,
              QStringList({"Movies", "Binary files", "Pictures", "Text/HTML", "Audio files", "Miscellaneous"}));

    // Map rows start at 1, so 0 can stand for "not found". The assertion below ends the test in
    // that case, before row 0 is searched for in the folder.
    int ram = 0;
    for (int row = 1; row <= builtInMap.LastRow(); ++row)
        if (builtInMap.Cell(row, 3) == ".ram")
            ram = row;
    ASSERT_GT(ram, 0);
    // The last folder is the Miscellaneous one, as the caption list above has just checked, so a
    // change in the folder order would also move what is looked at here.
    const std::vector<int> misc = FileTypePresets::RowsOfFolder(builtInMap, folders.back());
    EXPECT_NE(std::find(misc.begin(), misc.end(), ram), misc.end());

    // Every map row is listed under exactly one folder.
    size_t listed = 0;
    for (const FileTypePresets::Folder& folder : folders)
        listed += FileTypePresets::RowsOfFolder(builtInMap, folder).size();
    EXPECT_EQ(listed, static_cast<size_t>(builtInMap.LastRow()));

    // Today's types are offered where a user looks for them.
    auto extensionsIn = [&](const QString& caption) {
        QStringList extensions;
        for (const FileTypePresets::Folder& folder : folders)
            if (folder.caption == caption)
                for (const int row : FileTypePresets::RowsOfFolder(builtInMap, folder))
                    extensions << builtInMap.Cell(row, 3);
        return extensions;
    };
    const std::pair<const char*, QStringList> offered[] = {
        {"Pictures", {".svg", ".webp", ".avif"}},
        {"Movies", {".webm", ".ogv"}},
        {"Audio files", {".ogg", ".opus", ".flac"}},
        {"Text/HTML", {".mjs", ".py", ".md"}},
        {"Binary files", {".json", ".wasm", ".docx", ".7z"}},
        {"Miscellaneous", {".woff", ".woff2", ".ttf", ".otf"}},
    };
    for (const auto& [caption, extensions] : offered)
        for (const QString& extension : extensions)
            EXPECT_TRUE(extensionsIn(QString::fromUtf8(caption)).contains(extension))
                << caption << " " << extension.toStdString();
}

TEST(FileTypePresets, EveryGroupOutsideTheNamedOnesIsListedUnderMiscellaneous)
{
    // Rows 1, 3 and 4 have the groups "chemical", "model" and the empty one, none of which has a
    // named folder. Rows 2 and 5 differ only in the case of "image".
    const StringTable map
        = mapOf({{".a", "chemical/x-pdb"}, {".b", "image/png"}, {".c", "model/vrml"}, {".d", ""}, {".e", "Image/GIF"}});
    const std::vector<FileTypePresets::Folder> folders = FileTypePresets::Folders(map);
    // This has to stop the test when it fails, because the lines below index both folders.
    ASSERT_EQ(folders.size(), 2u);
    // Miscellaneous comes first here because row 1 belongs to it, ahead of the first picture in
    // row 2. The folder carries "chemical", the group of that first row, yet also lists the rows
    // of "model" and of the empty group.
    EXPECT_EQ(folders[0], (FileTypePresets::Folder{"Miscellaneous", "chemical"}));
    EXPECT_EQ(FileTypePresets::RowsOfFolder(map, folders[0]), std::vector<int>({1, 3, 4}));
    // "Image/GIF" in row 5 joins "image/png" in row 2, so groups are matched without regard to
    // case.
    EXPECT_EQ(FileTypePresets::RowsOfFolder(map, folders[1]), std::vector<int>({2, 5}));
}

TEST(FileTypePresets, TypePresetsReplaceTheChoiceOrAddToItWithTheCommandKey)
{
    // One row for each group the presets deal with, plus .ram without a MIME type. That row shows
    // which presets reach Miscellaneous: All does, None clears it, and the named ones leave it
    // out.
    const StringTable start = mapOf({{".mov", "video/quicktime"},
                                     {".zip", "application/zip"},
                                     {".jpg", "image/jpeg"},
                                     {".htm", "text/html"},
                                     {".mp3", "audio/mpeg"},
                                     {".ram", ""}});
    struct Step {
        Preset preset;
        bool commandKey;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        QSet<QString> on;
    };
    // The steps of a case run one after another on the same map. Pictures without the key leaves
    // {image}; Movies with the key then adds to it and gives {image, video}. After All, Sounds
    // without the key leaves {audio}, while with the key nothing is lost and all six groups stay
    // on.
    const Case cases[] = {
        {"None then Pictures", {{Preset::None, false}, {Preset::Pictures, false}}, {"image"}},
        {"Pictures then Movies with the key", {{Preset::Pictures, false}, {Preset::Movies, true}}, {"image", "video"}},
        {"All then Sounds", {{Preset::All, false}, {Preset::Sounds, false}}, {"audio"}},
        {"All then Sounds with the key",
         {{Preset::All, false}, {Preset::Sounds, true}},
         {"video", "application", "image", "text", "audio", ""}},
        {"None ignores the key", {{Preset::None, true}}, {}},
        {"HTML and Documents", {{Preset::Html, false}, {Preset::Documents, true}}, {"text", "application"}},
    };
    for (const Case& c : cases) {
        // Each case works on a fresh copy, so no case inherits the flags of the one before it.
        StringTable map = start;
        for (const Step& step : c.steps)
            FileTypePresets::Apply(map, step.preset, step.commandKey);
        EXPECT_EQ(groupsOn(map), c.on) << c.name;
        for (int row = 1; row <= map.LastRow(); ++row)
            for (int column : {1, 2, 3, 8, 9})
                EXPECT_EQ(map.Cell(row, column), start.Cell(row, column)) << c.name;
    }
}

TEST(FileTypePresets, EveryPresetWithAndWithoutTheCommandKey)
{
    StringTable start = mapOf({{".mov", "video/quicktime"},
                               {".zip", "application/zip"},
                               {".jpg", "image/jpeg"},
                               {".htm", "text/html"},
                               {".mp3", "audio/mpeg"},
                               {".ram", ""}});
    // Switches off the .zip, .htm and .mp3 rows. Starting from a mixed choice lets the two columns
    // of the table below differ: without the key the old choice disappears, with it the old choice
    // is kept.
    for (int row : {2, 4, 5})
        start.Cell(row, 7) = "0";
    const QSet<QString> kept{"video", "image", ""}; // on before the preset
    const QSet<QString> every{"video", "application", "image", "text", "audio", ""};
    struct Case {
        Preset preset;
        QSet<QString> withoutKey;
        QSet<QString> withKey;
    };
    // With the key the result is the old choice plus the preset's group. Pictures and Movies were
    // on already, so they add nothing to the three kept groups, whereas Sounds makes four: video,
    // image, the empty group and audio. All and None give the same result either way.
    const Case cases[] = {
        {Preset::All, every, every},
        {Preset::None, {}, {}},
        {Preset::Pictures, {"image"}, kept},
        {Preset::Movies, {"video"}, kept},
        {Preset::Sounds, {"audio"}, kept + QSet<QString>{"audio"}},
        {Preset::Html, {"text"}, kept + QSet<QString>{"text"}},
        {Preset::Documents, {"application"}, kept + QSet<QString>{"application"}},
    };
    for (const Case& c : cases) {
        StringTable map = start;
        FileTypePresets::Apply(map, c.preset, false);
        EXPECT_EQ(groupsOn(map), c.withoutKey) << static_cast<int>(c.preset);
        // The map has to be reset between the two runs. Otherwise Sounds with the key would start
        // from {audio}, the result of the run without it, and the kept groups would be missing.
        map = start;
        FileTypePresets::Apply(map, c.preset, true);
        EXPECT_EQ(groupsOn(map), c.withKey) << static_cast<int>(c.preset) << " with the key";
    }
}

TEST(FileTypePresets, MenuHasTheSelectionsInOrderWithTwoSeparators)
{
    const std::vector<platform::PopupItem> items = FileTypePresets::PopupItems();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].caption, "All");
    EXPECT_EQ(items[1].caption, "None");
    // Separators take up positions of their own. That puts Pictures at 3 and Movies at 4, the
    // numbers the window tests below use as menu choices.
    EXPECT_TRUE(items[2].separator);
    EXPECT_EQ(items[3].caption, "Pictures (GIF,JPG,...)");
    EXPECT_EQ(items[4].caption, "Movies (MOV, MPG,...)");
    EXPECT_EQ(items[5].caption, "Sounds (MP3, MID, WAV...)");
    EXPECT_TRUE(items[6].separator);
    EXPECT_EQ(items[7].caption, "HTML (HTML,HTM,TXT...)");
    EXPECT_EQ(items[8].caption, "Documents (PDF,DOC,SIT,ZIP...)");
    // Positions count from 0. A separator or a position outside the menu gives no preset, so
    // callers must handle the empty result.
    EXPECT_EQ(FileTypePresets::PresetAt(2), std::nullopt);
    EXPECT_EQ(FileTypePresets::PresetAt(-1), std::nullopt);
    EXPECT_EQ(FileTypePresets::PresetAt(8), Preset::Documents);
}

// Opens the window on a six-row map that has what the list must cope with: two rows with the same
// extension, a switched-off row, a group without a named folder and a row without a MIME type. The
// map has to be in place before Open, since the list shows it as it stood then.
class FileListTest : public PrefsWindowTest {
protected:
    void SetUp() override
    {
        PrefsWindowTest::SetUp();
        app->etx_map = mapOf({{".jpg", "image/jpeg"},
                              {".mov", "video/quicktime"},
                              {".png", "image/png"},
                              {".xyz", "chemical/x-xyz"},
                              {".ram", ""},
                              {".jpg", "image/pjpeg"}});
        app->etx_map.Cell(3, 7) = "0";
        app->etx_map.Cell(5, 7) = "1.0"; // reads as 1 without being "1"
        window = Open();
        list = window->LB_Map;
    }

    // Finds a top-level row by its caption, or gives nullptr. The item belongs to the tree, and
    // collapsing a folder takes its entries out, so fetch entries again after that instead of
    // keeping pointers to them.
    QTreeWidgetItem* Folder(const QString& caption) const
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == caption)
                return list->topLevelItem(i);
        return nullptr;
    }
    // "extension:on" or "extension:off" for each entry under a folder.
    QStringList Entries(const QString& caption) const
    {
        QStringList entries;
        const QTreeWidgetItem* folder = Folder(caption);
        // A missing folder ends the loop at once and gives an empty list, the same result as a
        // collapsed folder.
        for (int i = 0; folder && i < folder->childCount(); ++i) {
            const QTreeWidgetItem* entry = folder->child(i);
            entries << entry->text(0) + (entry->checkState(0) == Qt::Checked ? ":on" : ":off");
        }
        return entries;
    }

    Dlg_Prefs* window = nullptr;
    // Points into the window opened by SetUp. A test that assigns window again must not go on
    // using this pointer for the new window.
    PrefsListBox* list = nullptr;
};

TEST_F(FileListTest, FoldersOpenWithTheirEntriesInMapOrder)
{
    // The folders follow the first row of each: .jpg in row 1 opens Pictures, .mov in row 2 Movies
    // and .xyz in row 4 Miscellaneous.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Pictures");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "Movies");
    EXPECT_EQ(list->topLevelItem(2)->text(0), "Miscellaneous");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(list->topLevelItem(i)->isExpanded()) << i;
    // The same extension twice: one entry each, each tied to its own map row.
    EXPECT_EQ(Entries("Pictures"), QStringList({".jpg:on", ".png:off", ".jpg:on"}));
    // The flag of .ram is "1.0", which the list reads as a number when it opens, so the box is
    // ticked.
    EXPECT_EQ(Entries("Miscellaneous"), QStringList({".xyz:on", ".ram:on"}));
    const QTreeWidgetItem* png = Folder("Pictures")->child(1);
    EXPECT_EQ(png->text(1), "Type .png");
    // The third column holds the map row as text. This number tells the two .jpg entries apart, as
    // their extensions cannot.
    EXPECT_EQ(png->text(2), "3");
    EXPECT_FALSE(png->icon(0).isNull());
    // Column 15 of a folder row holds its group, while the caption in column 0 is what the user
    // reads.
    EXPECT_EQ(list->topLevelItem(0)->text(15), "image");
}

TEST_F(FileListTest, TickingWritesOnlyTheWorkingCopyAndSurvivesCollapsing)
{
    QTreeWidgetItem* png = Folder("Pictures")->child(1);
    png->setCheckState(0, Qt::Checked);
    EXPECT_EQ(window->etx_map.Cell(3, 7), "1");
    EXPECT_EQ(app->etx_map.Cell(3, 7), "0");
    // The third entry under Pictures is map row 6, the second .jpg. Finding the row by its
    // extension would have changed row 1 instead.
    Folder("Pictures")->child(2)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(window->etx_map.Cell(6, 7), "0");
    EXPECT_EQ(window->etx_map.Cell(1, 7), "1"); // the other .jpg keeps its flag

    // Collapsing removes the entries and expanding creates them again. The ticks can survive only
    // because each one was written to the working copy at once.
    Folder("Pictures")->setExpanded(false);
    EXPECT_EQ(Folder("Pictures")->childCount(), 0);
    Folder("Pictures")->setExpanded(true);
    EXPECT_EQ(Entries("Pictures"), QStringList({".jpg:on", ".png:on", ".jpg:off"}));

    // Text changes of a row and folder rows change no flag.
    Folder("Movies")->setText(0, "Movies");
    Folder("Pictures")->child(0)->setText(1, "Renamed");
    EXPECT_EQ(window->etx_map.Cell(1, 7), "1");

    PressOk(window);
    EXPECT_EQ(app->etx_map.Cell(3, 7), "1");
    EXPECT_EQ(app->etx_map.Cell(6, 7), "0");
}

TEST_F(FileListTest, PresetsSetTheFlagsAndTheBoxesWithAndWithoutTheCommandKey)
{
    bool commandKey = false;
    // The lambda refers to the local variable, so setting it to true further down changes what the
    // window sees without installing a new function.
    window->CommandKeyDown = [&] { return commandKey; };

    // Choices are menu positions with the separators counted. Without the key this leaves row 2 on
    // and switches off the other five.
    choosers.popupChoices << 4; // Movies only
    window->Interface_CM_Selector(QPoint(10, 10));
    ASSERT_EQ(choosers.popups.size(), 1);
    EXPECT_EQ(choosers.popups.first().size(), 9u);
    EXPECT_EQ(Entries("Pictures"), QStringList({".jpg:off", ".png:off", ".jpg:off"}));
    EXPECT_EQ(Entries("Movies"), QStringList({".mov:on"}));
    EXPECT_EQ(Entries("Miscellaneous"), QStringList({".xyz:off", ".ram:off"}));

    // With the key held Pictures is added; a collapsed folder shows the new
    // flags once it is expanded again.
    Folder("Pictures")->setExpanded(false);
    commandKey = true;
    choosers.popupChoices << 3;
    window->Interface_CM_Selector(QPoint());
    Folder("Pictures")->setExpanded(true);
    EXPECT_EQ(Entries("Pictures"), QStringList({".jpg:on", ".png:on", ".jpg:on"}));
    EXPECT_EQ(Entries("Movies"), QStringList({".mov:on"}));
    EXPECT_EQ(app->etx_map.Cell(2, 7), "1"); // the application's map waits for OK

    // A dismissed menu changes nothing.
    const StringTable before = window->etx_map;
    window->Interface_CM_Selector(QPoint());
    EXPECT_EQ(window->etx_map, before);
}

TEST_F(FileListTest, AFlagThatReadsAsOneShowsTickedUntilAPresetWithTheKeyLeavesItAlone)
{
    EXPECT_EQ(Entries("Miscellaneous"), QStringList({".xyz:on", ".ram:on"}));
    window->CommandKeyDown = [] { return true; };
    choosers.popupChoices << 3; // Pictures, added to the choice
    window->Interface_CM_Selector(QPoint());
    // Adding Pictures leaves row 5 exactly as it was, so its text is still "1.0". Its box
    // nevertheless shows unticked afterwards, while .xyz, whose flag is exactly "1", stays ticked.
    EXPECT_EQ(window->etx_map.Cell(5, 7), "1.0");
    EXPECT_EQ(Entries("Miscellaneous"), QStringList({".xyz:on", ".ram:off"}));
}

TEST_F(FileListTest, PresetThenCancelLeavesTheApplicationsMapAndOkStoresIt)
{
    const StringTable before = app->etx_map;
    choosers.popupChoices << 1; // None
    window->Interface_CM_Selector(QPoint());
    PressCancel(window);
    EXPECT_EQ(app->etx_map, before);

    // The cancelled window is done with, so the second half needs a new one. It starts from the
    // application's unchanged map.
    window = Open();
    choosers.popupChoices << 1;
    window->Interface_CM_Selector(QPoint());
    PressOk(window);
    // Row 5 held "1.0" before, so this also shows that None writes "0" to rows whose flag was not
    // a plain "1".
    for (int row = 1; row <= app->etx_map.LastRow(); ++row)
        EXPECT_EQ(app->etx_map.Cell(row, 7), "0") << row;
    EXPECT_TRUE(SavedFile().contains("\t.xyz\t"));
}

TEST_F(FileListTest, FactorySettingsRebuildsTheListFromTheBuiltInMap)
{
    window->Push_FactorSettings_Pressed();
    EXPECT_EQ(window->etx_map, builtInMap);
    EXPECT_EQ(list->topLevelItemCount(), 6);
    int entries = 0;
    // A collapsed folder has no children, so the sum reaches the number of map rows only if the
    // rebuilt folders are open.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        entries += list->topLevelItem(i)->childCount();
    EXPECT_EQ(entries, builtInMap.LastRow());
}

} // namespace
