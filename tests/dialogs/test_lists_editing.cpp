// Editing the rows of the lists window: the toolbar commands, the question
// before deleting, duplicating, the list-name menu, double-clicks and the
// toolbar's enabled states.

#include "ListsFixture.h"

#include "dialogs/URLListEditing.h"
#include "shell/Toolbar_Lists.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

using liststest::ListsTest;
using liststest::Row;
using platform::MessageBoxButton;

namespace {

// Passed both when the menu is built and when a choice is read, since the rename entry is
// recognised by this text.
const QString kRename = QStringLiteral("Edit...");

// The captions of a menu, a separator as "-", a checked entry with "*".
QStringList Captions(const std::vector<platform::PopupItem>& items)
{
    // An entry with an empty caption that is checked comes out as just "*".
    QStringList captions;
    for (const platform::PopupItem& item : items)
        captions << (item.separator ? QStringLiteral("-") : item.caption + (item.checked ? "*" : ""));
    return captions;
}

TEST(ListsEditingRules, TheListNameMenuHoldsEachNameOnceAndChecksThePressedOne)
{
    struct Case {
        QStringList names;
        QString pressed;
        QStringList menu;
    };
    // Names are the same if they differ only in case, and the first spelling and position win.
    // From "b", "a", "B" with "B" pressed come "b" and "a", with the check on "b"; nothing is
    // sorted. The separator and the rename entry follow the names.
    const Case cases[] = {
        {{"Default", "News", "default", "News"}, "default", {"Default*", "News", "-", "Edit..."}},
        {{"Default", "News", "default", "News"}, "News", {"Default", "News*", "-", "Edit..."}},
        {{"b", "a", "B"}, "B", {"b*", "a", "-", "Edit..."}},
        // An empty name is a name too; one named like the rename entry
        // stays an entry of its own.
        {{"", "Edit..."}, "", {"*", "Edit...", "-", "Edit..."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Captions(ListNameMenu(c.names, c.pressed, kRename)), c.menu) << c.names.join(',').toStdString();
}

TEST(ListsEditingRules, AChoiceIsToldApartByItsText)
{
    // The entries are News at 0, the list called "Edit..." at 1, the separator at 2 and the rename
    // entry at 3. A choice of -1 stands for a dismissed menu.
    const std::vector<platform::PopupItem> items = ListNameMenu({"News", "Edit..."}, "News", kRename);
    EXPECT_EQ(ChoiceFromListNameMenu(items, -1, kRename).kind, ListNameChoice::Kind::Nothing);
    EXPECT_EQ(ChoiceFromListNameMenu(items, 2, kRename).kind, ListNameChoice::Kind::Nothing); // the separator
    const ListNameChoice news = ChoiceFromListNameMenu(items, 0, kRename);
    EXPECT_EQ(news.kind, ListNameChoice::Kind::Assign);
    EXPECT_EQ(news.name, "News");
    // A list itself named "Edit..." starts editing instead of being given.
    EXPECT_EQ(ChoiceFromListNameMenu(items, 1, kRename).kind, ListNameChoice::Kind::Rename);
    EXPECT_EQ(ChoiceFromListNameMenu(items, 3, kRename).kind, ListNameChoice::Kind::Rename);
}

TEST(ListsEditingRules, TheDeleteQuestion)
{
    struct Case {
        QStringList selected;
        DeleteQuestion::Kind kind;
        QString text;
    };
    // A single address is quoted as stored, spaces included. With several rows, one that is not
    // blank is enough for the general question: "a" with "  " asks, while "", "   " and a tab are
    // removed at once. No selection gives no question and no removal.
    const Case cases[] = {
        {{}, DeleteQuestion::Kind::Nothing, ""},
        {{" https://a.example/ "}, DeleteQuestion::Kind::Ask, "Do you really want to remove \" https://a.example/ \"?"},
        {{"a", "  "}, DeleteQuestion::Kind::Ask, "Are you sure you want to remove selected items?"},
        {{"", "   ", "\t"}, DeleteQuestion::Kind::RemoveAtOnce, ""},
        {{"  "}, DeleteQuestion::Kind::RemoveAtOnce, ""},
    };
    for (const Case& c : cases) {
        const DeleteQuestion question = DeleteQuestionFor(c.selected);
        EXPECT_EQ(question.kind, c.kind) << c.selected.join(',').toStdString();
        EXPECT_EQ(question.text, c.text);
    }
}

TEST_F(ListsTest, NewAddsAnEnabledDefaultRowAtTheEndAndEditsItsAddress)
{
    OpenLists();
    AddRows({{"a", "A"}, {"b", "B"}, {"c", "C"}});
    // A row in the middle is selected so the test can tell that the new row goes to the end, not
    // below the selection, and that the selection stays where it was.
    Select({1});
    lists->ToolbarLists_Pressed(QStringLiteral("NewButton"));
    ASSERT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Rows()[3], (Row{"", "Default", true}));
    // Edits are recorded as row and column; column 0 is the address and column 1 the list name.
    EXPECT_EQ(editor->edits, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});

    // Left empty, it is not stored.
    lists->SaveList();
    // Four rows are on show but the stored list ends at 3, since the blank one was left out.
    EXPECT_EQ(app->Prefs_URL_List.LastRow(), 3);
}

TEST_F(ListsTest, EditDeleteAndDuplicateActOnTheSelectionOnly)
{
    OpenLists();
    AddRows({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}});
    // With nothing selected these commands must do nothing, and a button name the window does not
    // know is ignored in the same way.
    for (const char* item : {"EditButton", "DeleteButton", "DuplicateButton", "NoSuchButton"})
        lists->ToolbarLists_Pressed(QString::fromLatin1(item));
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_TRUE(editor->edits.empty());
    EXPECT_TRUE(dialogs.Calls().empty());

    // Edit takes the topmost selected row's address.
    Select({3, 1, 2});
    lists->ToolbarLists_Pressed(QStringLiteral("EditButton"));
    EXPECT_EQ(editor->edits, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(ListsTest, DeletingAsksWithTheExactTextsAndOnlyOkRemoves)
{
    OpenLists();
    AddRows({{" https://a.example/ ", "A"}, {"https://b.example/", "B"}, {"https://c.example/", "C"}});

    Select({0});
    // The answer has to be given before the press, because the question is put and answered while
    // the command runs.
    dialogs.Answer(MessageBoxButton::Cancel);
    lists->ToolbarLists_Pressed(QStringLiteral("DeleteButton"));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    // Refers to the recorded call, so all checks on it come before the next press adds another
    // one.
    const platform::MessageBoxContent& asked = dialogs.LastCall().content;
    EXPECT_EQ(asked.message, "Do you really want to remove \" https://a.example/ \"?");
    EXPECT_EQ(asked.title, "Warning");
    EXPECT_EQ(asked.icon, platform::MessageBoxIcon::Caution);
    EXPECT_EQ(asked.actionCaption, "OK");
    EXPECT_EQ(asked.cancelCaption, "Cancel");
    EXPECT_TRUE(asked.cancelVisible);
    EXPECT_EQ(Rows().size(), 3u); // Cancel keeps the row

    // Once row 0 is gone, the third address moves up from row 2 to row 1, so a removal that went
    // on using the old row numbers would miss it.
    Select({0, 2});
    dialogs.Answer(MessageBoxButton::Action);
    lists->ToolbarLists_Pressed(QStringLiteral("DeleteButton"));
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.LastCall().content.message, "Are you sure you want to remove selected items?");
    EXPECT_EQ(Rows(), (std::vector<Row>{{"https://b.example/", "B"}}));
}

TEST_F(ListsTest, BlankRowsAreDeletedWithoutAQuestion)
{
    OpenLists();
    AddRows({{"", "Default"}, {"keep", "A"}, {"   ", "Default"}});
    // Both an empty address and one made of spaces count as blank, and the row between them that
    // was not selected has to survive.
    Select({0, 2});
    lists->ToolbarLists_Pressed(QStringLiteral("DeleteButton"));
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_EQ(Rows(), (std::vector<Row>{{"keep", "A"}}));
}

TEST_F(ListsTest, DuplicateAppendsCopiesBottomMostFirstAndKeepsTheSelection)
{
    OpenLists();
    AddRows({{"A", "one", true}, {"B", "two", true}, {"C", "three", false}});
    Select({0, 2});
    lists->ToolbarLists_Pressed(QStringLiteral("DuplicateButton"));
    // Copies are added from the lowest selected row upwards, so C comes before A at the end. Each
    // copy takes over the list name and the enabled state, as the switched-off C shows.
    EXPECT_EQ(
        Rows(),
        (std::vector<Row>{
            {"A", "one", true}, {"B", "two", true}, {"C", "three", false}, {"C", "three", false}, {"A", "one", true}}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2}));
}

TEST_F(ListsTest, ThePictureOfAListNameCellOpensTheMenuAndChangesThePressedRowOnly)
{
    OpenLists();
    AddRows({{"a", "Default"}, {"b", "News"}, {"c", "default"}, {"d", "News"}, {"e", "Default"}});
    // Every row is selected so that a change applied to the selection, instead of to the pressed
    // row, would be seen.
    Select({0, 1, 2, 3, 4});

    // The number counts menu entries, not rows: "Default" and "default" share entry 0, which
    // leaves "News" at 1.
    choosers.popupChoices << 1; // "News"
    // The arguments are row, column, and the x and y of the press within the cell. True means the
    // press was used up by the menu, so the list does not handle it as well.
    EXPECT_TRUE(lists->LB_Addresses_CellPressed(2, 1, 4, 10));
    ASSERT_EQ(choosers.popups.size(), 1);
    EXPECT_EQ(Captions(choosers.popups[0]), (QStringList{"Default*", "News", "-", "Edit..."}));
    EXPECT_EQ(Rows()[2].listName, "News");
    EXPECT_EQ(Rows()[0].listName, "Default"); // rows with the old name keep it
    EXPECT_EQ(Rows()[4].listName, "Default");
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(lists->Status_Column, 1);

    // Dismissed: nothing changes. The rename entry: the name is edited.
    EXPECT_TRUE(lists->LB_Addresses_CellPressed(0, 1, 0, 0));
    EXPECT_EQ(Rows()[0].listName, "Default");
    // The menu is now Default, News, separator, rename, so 3 is the rename entry. The fake editor
    // then enters the text set in typed.
    choosers.popupChoices << 3;
    editor->typed = QStringLiteral("Work");
    // Position 14, 20 still lies on the picture; the next test shows 15 across and 21 down to be
    // just outside it.
    EXPECT_TRUE(lists->LB_Addresses_CellPressed(4, 1, 14, 20));
    EXPECT_EQ(editor->edits, (std::vector<std::pair<int, int>>{{4, 1}}));
    EXPECT_EQ(Rows()[4].listName, "Work");
    EXPECT_EQ(choosers.popups.size(), 3);
}

TEST_F(ListsTest, PressesAwayFromThePictureGetTheListsOwnHandling)
{
    OpenLists();
    AddRows({{"a", "Default"}});
    struct Press {
        int column, x, y;
    };
    // The address column has no picture, and in the name column x 15, x 40 and y 21 all miss it.
    // False leaves the press to the list. The column is noted even so, because a double-click that
    // follows relies on it.
    for (const Press& press : {Press{0, 2, 5}, Press{1, 15, 5}, Press{1, 40, 5}, Press{1, 3, 21}}) {
        EXPECT_FALSE(lists->LB_Addresses_CellPressed(0, press.column, press.x, press.y))
            << press.column << " " << press.x << " " << press.y;
        EXPECT_EQ(lists->Status_Column, press.column);
    }
    EXPECT_TRUE(choosers.popups.isEmpty());
}

TEST_F(ListsTest, ADoubleClickEditsTheFirstSelectedRowInThePressedColumn)
{
    OpenLists();
    AddRows({{"a", "A"}, {"b", "B"}, {"c", "C"}});
    lists->LB_Addresses_DoublePressed(); // nothing selected
    EXPECT_TRUE(editor->edits.empty());

    // The row comes from the selection, topmost first, and the column from the last press.
    // Pressing at x 30 misses the picture, so these calls just record the column and open no menu.
    Select({2, 1});
    lists->LB_Addresses_CellPressed(1, 1, 30, 5);
    lists->LB_Addresses_DoublePressed();
    lists->LB_Addresses_CellPressed(1, 0, 30, 5);
    lists->LB_Addresses_DoublePressed();
    EXPECT_EQ(editor->edits, (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}}));
}

TEST_F(ListsTest, EditDeleteAndDuplicateFollowTheSelection)
{
    OpenLists();
    AddRows({{"a", "A"}, {"b", "B"}});
    Toolbar_Lists& toolbar = *lists->ToolbarLists;
    // Reads the buttons anew on each call, so the same helper can be used before and after the
    // selection changes. NewButton stays enabled throughout, as adding a row needs no selection.
    const auto states = [&] {
        return std::vector<bool>{toolbar.NewButton->Enabled(), toolbar.EditButton->Enabled(),
                                 toolbar.DeleteButton->Enabled(), toolbar.DuplicateButton->Enabled()};
    };
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false})); // at opening
    Select({1});
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true}));
    lists->LB_Addresses->clearSelection();
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false}));
}

} // namespace

namespace {

// Sends a press and its release to the viewport, which is where an item view receives its mouse
// events. Both are handled before the function returns, so the results can be checked right away.
void PressAt(QWidget* viewport, const QPoint& at, QEvent::Type type = QEvent::MouseButtonPress)
{
    QMouseEvent press(type, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    // By the time of a release the button is no longer held, so the state of the buttons is
    // NoButton while the button that caused the event is still the left one.
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

TEST_F(ListsTest, AClickOnThePictureLeavesTheSelectionAndAClickBesideItSelects)
{
    OpenLists();
    AddRows({{"a", "A"}, {"b", "B"}, {"c", "C"}});
    // The list has to be shown before its rows and columns are measured, so that the rectangles
    // below reflect a real layout.
    lists->show();
    Select({0, 2});
    ListsAddressList* list = lists->LB_Addresses;
    // The item's rectangle spans the whole row, so it is cut down to the section of column 1. The
    // 100000 is merely taller than the row, which leaves the row's own height in force. Header
    // positions match viewport positions as long as the list is not scrolled sideways.
    const QRect nameCell
        = list->visualItemRect(list->topLevelItem(1))
              .intersected(QRect(list->header()->sectionPosition(1), 0, list->header()->sectionSize(1), 100000));

    // Five pixels into the cell lies on the picture: the menu opens, and rows 0 and 2 stay
    // selected although row 1 was pressed.
    PressAt(list->viewport(), nameCell.topLeft() + QPoint(5, 8));
    EXPECT_EQ(choosers.popups.size(), 1);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2}));

    // Forty pixels in is beside the picture, so no second menu opens and the list treats it as a
    // plain click, which replaces the selection with row 1.
    PressAt(list->viewport(), nameCell.topLeft() + QPoint(40, 8));
    EXPECT_EQ(choosers.popups.size(), 1);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
}

} // namespace
