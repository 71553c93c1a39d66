// The three toolbars: items, captions, styles, shared pictures, and how a
// window sees them rendered and pressed.

#include "platform/Pictures.h"
#include "shell/Toolbar_Lists.h"
#include "shell/Toolbar_Main.h"
#include "shell/Toolbar_Prefs.h"
#include "testkit/SourceTree.h"

#include <QAction>
#include <QMainWindow>
#include <QStringList>
#include <QToolBar>

#include <gtest/gtest.h>

using platform::ToolbarItem;
using platform::ToolbarStyle;

namespace {

// Points the picture lookup at the source tree for the length of one test, so the tests need no
// installed program. The override is global to the process, which is why TearDown clears it.
class PicturesFromSource : public ::testing::Test {
protected:
    void SetUp() override { platform::SetPictureFolderOverride(SourcePath(QStringLiteral("resources/pictures"))); }
    void TearDown() override { platform::SetPictureFolderOverride({}); }
};

// Turns each item into one line of name, caption, style number and whether it has an icon, such as
// "DumpButton|Dump|0|icon". A whole toolbar can then be compared at once, and a failure shows
// every difference in content or order. The style is the enum's numeric value, so renumbering the
// enum changes the expected rows: buttons show 0, toggles 2, separators 5 and the flexible space
// 6.
QStringList Describe(const platform::Toolbar& toolbar)
{
    QStringList rows;
    for (ToolbarItem* item : toolbar.Items())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(item->Name(), item->Caption())
                    .arg(int(item->Style()))
                    .arg(item->Icon().isNull() ? "-" : "icon");
    return rows;
}

} // namespace

using Toolbars = PicturesFromSource;

TEST_F(Toolbars, MainToolbarItemsInOrder)
{
    Toolbar_Main toolbar;
    // The order of the rows is part of the check. "Untitled" is simply the caption of the items
    // that were given none, and those rows have no icon either.
    EXPECT_EQ(Describe(toolbar), QStringList({
                                     "DumpButton|Dump|0|icon",
                                     "PauseButton|Pause|0|icon",
                                     "StopButton|Stop|0|icon",
                                     "Separator1|Untitled|5|-",
                                     "ListsButton|Lists|0|icon",
                                     "AuthenticationButton|Account|0|icon",
                                     "Separator2|Untitled|5|-",
                                     "DownloadsButton|Downloads|0|icon",
                                     "FlexibleSpace|Untitled|6|-",
                                     "HelpButton|Help|0|icon",
                                     "PreferencesButton|Preferences|0|icon",
                                 }));
    // These are the states of a new toolbar, before any window has adjusted it.
    for (ToolbarItem* item : toolbar.Items()) {
        EXPECT_TRUE(item->Enabled());
        EXPECT_FALSE(item->Pressed());
    }
    // No item has a tooltip of its own: a button's tooltip is its caption.
    QMainWindow window;
    // Tooltips belong to the actions, so a widget has to be made before they can be read.
    // Separators and actions without a text are left out below, which leaves the eight real
    // buttons.
    QToolBar* bar = toolbar.CreateWidget(&window);
    QStringList tips;
    for (QAction* action : bar->actions())
        if (!action->isSeparator() && !action->text().isEmpty())
            tips << action->toolTip();
    EXPECT_EQ(tips, QStringList({"Dump", "Pause", "Stop", "Lists", "Account", "Downloads", "Help", "Preferences"}));
    // Every button carries both resolutions.
    const QList<QSize> sizes = toolbar.DumpButton->Icon().availableSizes();
    // The small size is the normal picture and the large one its double for high-resolution
    // screens, 32 * 2 = 64. DumpButton stands in for the other buttons here.
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(64, 64)));
}

TEST_F(Toolbars, PrefsAndListsToolbars)
{
    Toolbar_Prefs prefs;
    EXPECT_EQ(Describe(prefs), QStringList({
                                   "GeneralButton|General|2|icon",
                                   "FilesButton|Files|2|icon",
                                   "DownloadButton|Download|2|icon",
                                   "SkipButton|Skip|2|icon",
                                   "NetworkButton|Network|2|icon",
                               }));
    // The General pane is the one selected at first, so exactly this toggle starts pressed.
    EXPECT_TRUE(prefs.GeneralButton->Pressed());
    EXPECT_FALSE(prefs.FilesButton->Pressed());

    Toolbar_Lists lists;
    EXPECT_EQ(Describe(lists), QStringList({
                                   "NewButton|New|0|icon",
                                   "EditButton|Edit|0|icon",
                                   "DeleteButton|Delete|0|icon",
                                   "Separator1|Untitled|5|-",
                                   "DuplicateButton|Duplicate|0|icon",
                               }));

    // Pictures are loaded once and shared between items and toolbars.
    Toolbar_Main main;
    // Icons with the same cache key share their data. Two separate loads of the same picture would
    // give different keys, so equality here proves the sharing and not just the likeness.
    EXPECT_EQ(main.PreferencesButton->Icon().cacheKey(), prefs.GeneralButton->Icon().cacheKey());
    EXPECT_EQ(prefs.FilesButton->Icon().cacheKey(), lists.DuplicateButton->Icon().cacheKey());
}

TEST_F(Toolbars, WindowRestylesOnOpeningAndHandlesPressedByName)
{
    QMainWindow window;
    auto* toolbar = new Toolbar_Main(&window);
    QStringList pressed;
    // Has to be connected before CreateWidget: the handler changes styles, and the widget read
    // below already shows them changed.
    QObject::connect(toolbar, &platform::Toolbar::Opening, &window, [toolbar] {
        // The flexible space is restyled as well, so the finished bar shows three separators where
        // the toolbar as built has two separators and a space.
        for (ToolbarItem* item : {toolbar->Separator1, toolbar->Separator2, toolbar->FlexibleSpace})
            item->SetStyle(ToolbarStyle::Separator);
    });
    QObject::connect(toolbar, &platform::Toolbar::Pressed, &window,
                     [&pressed](ToolbarItem* item) { pressed << item->Name(); });
    QToolBar* bar = toolbar->CreateWidget(&window);
    window.addToolBar(bar);

    // Separators have no text to compare, so a bar sign marks their places.
    QStringList shown;
    for (QAction* action : bar->actions())
        shown << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(shown, QStringList({"Dump", "Pause", "Stop", "|", "Lists", "Account", "|", "Downloads", "|", "Help",
                                  "Preferences"}));

    // Changed after the widget was made, so the new state has to reach the existing action.
    toolbar->PauseButton->SetEnabled(false);
    // The action carries the item's name as its object name, which is how it is found
    // independently of its caption.
    QAction* pause = bar->findChild<QAction*>("PauseButton");
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isEnabled());
    // Tries both ways to press a disabled button: Qt ignores trigger() on a disabled action, and
    // Press by name must refuse too.
    pause->trigger();
    toolbar->Press("PauseButton");
    EXPECT_TRUE(pressed.isEmpty());

    QAction* dump = bar->findChild<QAction*>("DumpButton");
    ASSERT_NE(dump, nullptr);
    dump->trigger();
    // Only the caption changes. The window tells buttons apart by name, so a button that reads
    // "Resume" is still reported as "DumpButton".
    toolbar->DumpButton->SetCaption("Resume");
    EXPECT_EQ(dump->text(), "Resume");
    // The whole list is compared, so a late report from the pause button would show up here as
    // well.
    EXPECT_EQ(pressed, QStringList({"DumpButton"}));
}

TEST_F(Toolbars, PrefsTogglesActAsOneGroup)
{
    QMainWindow window;
    auto* toolbar = new Toolbar_Prefs(&window);
    QToolBar* bar = toolbar->CreateWidget(&window);
    QAction* network = bar->findChild<QAction*>("NetworkButton");
    ASSERT_NE(network, nullptr);
    EXPECT_TRUE(bar->findChild<QAction*>("GeneralButton")->isChecked());
    // Pressing one toggle has to release the other in two places: in the toolbar's items, which
    // the program reads, and in the widget's actions, which the user sees.
    network->trigger();
    EXPECT_TRUE(toolbar->NetworkButton->Pressed());
    EXPECT_FALSE(toolbar->GeneralButton->Pressed());
    EXPECT_FALSE(bar->findChild<QAction*>("GeneralButton")->isChecked());
}

TEST_F(Toolbars, MissingPictureGivesNoIcon)
{
    EXPECT_TRUE(platform::Picture("NoSuchPicture").isNull());
    EXPECT_TRUE(platform::PicturePixmap("NoSuchPicture").isNull());
    // Asks for the double-resolution picture of a 16 by 16 icon. It has 32 by 32 pixels and a
    // ratio of 2.0, so its size on the screen is 32 / 2.0 = 16, the same as the normal one; it is
    // sharper, not larger.
    const QPixmap sharp = platform::PicturePixmap("IconOK", 2.0);
    ASSERT_FALSE(sharp.isNull());
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.deviceIndependentSize(), platform::PicturePixmap("IconOK").deviceIndependentSize());
}

TEST_F(Toolbars, EveryPictureTheProgramOpensShipsInItsSizes)
{
    // size is the pixel size of the normal picture. triple marks the pictures that must also exist
    // at three times that size; for the others that size is not checked at all.
    struct Row {
        const char* name;
        QSize size;
        bool triple;
    };
    const Row rows[] = {
        {"Btn_Run_Blue", {32, 32}, false},
        {"Btn_Pause_Orange", {32, 32}, false},
        {"Btn_Stop_Red", {32, 32}, false},
        {"Btn_Document_LightBlue", {32, 32}, false},
        {"Btn_Contact_Brown", {32, 32}, false},
        {"Btn_Download_Folder_Green", {32, 32}, false},
        {"Btn_Support_Blue", {32, 32}, false},
        {"Btn_Prefs", {32, 32}, false},
        {"Btn_Duplicate_lightblue", {32, 32}, false},
        {"Btn_Import_Green", {32, 32}, false},
        {"Btn_Skip_Orange", {32, 32}, false},
        {"Btn_Server_Blue", {32, 32}, false},
        {"Btn_Add_Blue", {32, 32}, false},
        {"Btn_Composing_Orange", {32, 32}, false},
        {"Btn_Delete_Red", {32, 32}, false},
        {"IconOK", {16, 16}, false},
        {"IconAlert", {16, 16}, false},
        {"IconNote", {16, 16}, false},
        {"IconStop", {16, 16}, false},
        {"IconPlugged", {22, 11}, false},
        {"IconUnplugged", {22, 11}, false},
        {"Icon_Server", {16, 16}, false},
        {"Icon_Locked_Grey", {16, 16}, false},
        {"Icon_DoubleArrow", {12, 12}, false},
        {"Icon_Menu_Server", {16, 16}, false},
        {"Icon_Menu_WebPage", {16, 16}, false},
        {"Icon_Doc_Grey", {16, 16}, false},
        {"Icon_Screenshot", {16, 16}, true},
        {"Icon_YouTube", {16, 16}, true},
        {"Icon_Menu_License_Show", {16, 16}, false},
        {"Icon_Menu_License_ResetPrefs", {16, 16}, false},
        {"Icon_Star_Rating_on", {23, 23}, true},
        {"Icon_Star_Rating_off", {23, 23}, true},
        {"Icon_Star_Rating_blue", {23, 23}, true},
        {"Btn_small_others", {26, 18}, false},
        {"Icon_App_128x128", {128, 128}, true},
        {"Icon_App_Default", {128, 128}, true},
        {"LogoVelmora", {90, 20}, true},
        {"LogoVelmora_Inverted", {90, 20}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QPixmap normal = platform::PicturePixmap(row.name);
        // Leaves the whole test, not just this row, so the rows after a missing picture go
        // unchecked until it is there.
        ASSERT_FALSE(normal.isNull());
        EXPECT_EQ(normal.size(), row.size);
        const QPixmap twice = platform::PicturePixmap(row.name, 2.0);
        // QPixmap::size() counts real pixels and takes no account of the pixel ratio, so a 22 by
        // 11 picture has to give 44 by 22 here.
        EXPECT_EQ(twice.size(), row.size * 2);
        if (row.triple) {
            // For a 23 by 23 star this asks for 69 by 69.
            EXPECT_EQ(platform::PicturePixmap(row.name, 3.0).size(), row.size * 3);
        }
    }
}
