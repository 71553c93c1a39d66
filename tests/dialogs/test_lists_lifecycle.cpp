// The lists window's life with the dump windows: which window it refreshes,
// saving when it loses the focus or closes, its menu items and keys, the
// list editor's own behaviour, and a list made here dumped from the
// address box.

#include "ListsFixture.h"

#include "dump/QueueModel.h"
#include "dump/WindowTestFixture.h"
#include "shell/Menu.h"
#include "shell/Toolbar_Lists.h"
#include "shell/Toolbar_Main.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using liststest::ListsTest;
using liststest::Row;

namespace {

// Runs the lists window together with dump windows, pressing toolbar buttons and menu items and
// then reading the stored table and the address boxes. A test makes its dump windows with
// NewDumpWindow and opens the lists window through one of them with ListsFrom, and the first one
// used becomes its ParentWindow. Edits reach app->Prefs_URL_List when Event_Deactivated is called
// or the window closes. A test that closes the lists window itself has to clear lists afterwards.
class ListsLifeTest : public ListsTest {
protected:
    // The lists window goes first, because closing it saves and may still refresh its dump window.
    // The menu is shared by the whole process, so it must drop its front window before the next
    // test.
    void TearDown() override
    {
        CloseLists();
        dumpWindows.clear();
        Menu::Shared().SetFrontWindow(nullptr);
        ListsTest::TearDown();
    }
    // The caller gets a plain pointer that stays good until dumpWindows is cleared.
    Dlg_Quarrow* NewDumpWindow()
    {
        app->Prefs_Download_Path = folder.filePath(QStringLiteral("downloads")); // a dump starts only with one
        auto* window = new Dlg_Quarrow(windowtest::IdleWorkers(), windowtest::IdlePacers());
        // The unique_ptr in dumpWindows deletes the window, so Qt must not delete it on closing as
        // well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->Event_Activated();
        dumpWindows.emplace_back(window);
        return window;
    }
    // The lists window as the dump window's Lists button shows it.
    Dlg_Lists* ListsFrom(Dlg_Quarrow* window)
    {
        window->ToolbarMain->Press(QStringLiteral("ListsButton"));
        // The first press makes a window that lists does not point at yet, so OpenLists has to set
        // it. A later press finds the same instance and skips this.
        if (Dlg_Lists::Instance() != lists) {
            lists = nullptr;
            OpenLists();
        }
        return lists;
    }
    static QStringList BoxRows(const Dlg_Quarrow* window)
    {
        QStringList rows;
        for (int i = 0; i < window->CB_URL->count(); ++i)
            rows << window->CB_URL->itemText(i);
        return rows;
    }

    // Owns the dump windows. Clearing it destroys them at once, which is how a test closes one
    // behind the lists window's back.
    std::vector<std::unique_ptr<Dlg_Quarrow>> dumpWindows;
};

TEST_F(ListsLifeTest, LeavingTheWindowRefreshesTheDumpWindowThatMadeItOnly)
{
    Dlg_Quarrow* a = NewDumpWindow();
    Dlg_Quarrow* b = NewDumpWindow();
    ListsFrom(a);
    EXPECT_EQ(lists->ParentWindow.data(), a);
    EXPECT_EQ(ListsFrom(b), lists); // only brought to the front
    EXPECT_EQ(lists->ParentWindow.data(), a);

    // Switching away without a change writes the file all the same.
    lists->Event_Deactivated();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Preferences.ini"))));

    // "Work" has one enabled row, which is enough to bring the name into the box although "work"
    // is switched off.
    AddRows(
        {{"https://a.example/", "Work"}, {"https://b.example/", "work", false}, {"https://c.example/", "Off", false}});
    lists->Event_Deactivated();
    EXPECT_TRUE(BoxRows(a).contains(QStringLiteral("Work")));
    EXPECT_FALSE(BoxRows(a).contains(QStringLiteral("Off")));  // no enabled entry
    EXPECT_FALSE(BoxRows(b).contains(QStringLiteral("Work"))); // refilled only at its own next load
}

TEST_F(ListsLifeTest, ADumpWindowClosedMeanwhileIsNotRefreshedButTheListsAreSaved)
{
    Dlg_Quarrow* a = NewDumpWindow();
    ListsFrom(a);
    // Destroying the dump window makes ParentWindow null by itself, so leaving the lists window
    // has nothing to refresh but must still get as far as saving.
    dumpWindows.clear();
    EXPECT_TRUE(lists->ParentWindow.isNull());
    AddRows({{"https://a.example/", "Work"}});
    lists->Event_Deactivated();
    EXPECT_EQ(app->Prefs_URL_List.LastRow(), 1);
}

TEST_F(ListsLifeTest, ClosingSavesAndTheNextOpeningIsAFreshWindow)
{
    OpenLists();
    AddRows({{"https://a.example/", "Work"}});
    // A row is selected before closing so that the empty selection after reopening proves
    // something.
    Select({0});
    EXPECT_EQ(Dlg_Lists::Instance(), lists);
    lists->close();
    EXPECT_EQ(app->Prefs_URL_List.LastRow(), 1);
    // Kept only to compare the two pointers; the closed window is not used through it.
    Dlg_Lists* closed = lists;
    lists = nullptr;
    OpenLists();
    EXPECT_NE(lists, closed);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"https://a.example/", "Work"}}));
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_FALSE(lists->ToolbarLists->EditButton->Enabled());
}

TEST_F(ListsLifeTest, CloseIsAlwaysOnAndSelectAllNeedsARow)
{
    OpenLists();
    lists->show();
    lists->LB_Addresses->setFocus();
    Menu& menu = Menu::Shared();
    menu.SetFrontWindow(lists);
    menu.RunEnablingPass();
    EXPECT_TRUE(menu.Item(QStringLiteral("FileClose"))->Enabled());
    EXPECT_FALSE(menu.Item(QStringLiteral("EditSelectAllMenu"))->Enabled());

    AddRows({{"a", "A"}, {"b", "B"}});
    // Rows were added since the last pass, so the items' states have to be worked out again before
    // they are read.
    menu.RunEnablingPass();
    EXPECT_TRUE(menu.Item(QStringLiteral("EditSelectAllMenu"))->Enabled());
    EXPECT_TRUE(menu.Choose(QStringLiteral("EditSelectAllMenu")));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1}));

    // File > Close (Ctrl+W) closes the window, saving it.
    menu.Choose(QStringLiteral("FileClose"));
    EXPECT_FALSE(lists->isVisible());
    EXPECT_EQ(app->Prefs_URL_List.LastRow(), 2);
    lists = nullptr;
}

TEST_F(ListsLifeTest, TheListsOwnEditorTakesTypingAndEscapeEndsAnEditOnly)
{
    OpenLists();
    AddRows({{"https://a.example/", "Work"}});
    lists->show();
    // Without an active window QApplication::focusWidget() returns null, and the cell editor below
    // could not be found.
    QApplication::setActiveWindow(lists);
    TreeCellEditor cells(lists->LB_Addresses);

    cells.Edit(0, 0);
    // The open cell editor is reached through the keyboard focus. A null result means that no edit
    // started, and the ASSERT stops before field is used.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->selectedText(), "https://a.example/"); // the whole text selected
    field->setText(QStringLiteral("https://typed.example/"));
    cells.Commit(); // the window saves before the editor loses the focus
    EXPECT_EQ(lists->LB_Addresses->CellText(0, 0), "https://typed.example/");

    cells.Edit(0, 1);
    // Looked up again, since the editor of the first cell may be gone after the commit.
    field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("Other"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape drops "Other", so the cell keeps "Work", and the key must not travel on and close the
    // window.
    QApplication::sendEvent(field, &escape);
    EXPECT_EQ(lists->LB_Addresses->CellText(0, 1), "Work");
    EXPECT_TRUE(lists->isVisible());

    // Escape in the list itself leaves the window open.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(lists->LB_Addresses, &again);
    EXPECT_TRUE(lists->isVisible());
}

TEST_F(ListsLifeTest, AListMadeHereIsDumpedFromTheAddressBox)
{
    Dlg_Quarrow* window = NewDumpWindow();
    ListsFrom(window);
    // The text has to be in place before NewButton is pressed, because the press starts the edit
    // that takes it as the new row's address.
    editor->typed = QStringLiteral("https://one.example/");
    lists->ToolbarLists_Pressed(QStringLiteral("NewButton"));
    editor->typed = QStringLiteral("https://two.example/");
    lists->ToolbarLists_Pressed(QStringLiteral("NewButton"));
    editor->typed = QStringLiteral("https://off.example/");
    lists->ToolbarLists_Pressed(QStringLiteral("NewButton"));
    // Row 2 gets the same list name as the others but is unchecked, so only two of the three
    // addresses may reach the queue.
    lists->LB_Addresses->SetChecked(2, false);
    editor->typed = QStringLiteral("Sites");
    for (int row = 0; row < 3; ++row)
        lists->LB_Addresses->SetCellText(row, 1, QStringLiteral("Sites"));
    // Saves the rows and refills the dump window's address box. Without it findText below would
    // not find the new list.
    lists->Event_Deactivated();

    const int entry = window->CB_URL->findText(QStringLiteral("Sites"));
    // findText returns -1 for a missing name; the message then shows what the box does hold.
    ASSERT_GE(entry, 0) << BoxRows(window).join(',').toStdString();
    window->CB_URL->setCurrentIndex(entry);
    window->ToolbarMain->Press(QStringLiteral("DumpButton"));
    const QueueModel& queue = window->Engine().Queue();
    QStringList queued;
    for (qint64 row = 0; row < queue.Count(); ++row)
        queued << queue.Cell(row, QueueColumn::Address);
    EXPECT_EQ(queued, (QStringList{"https://one.example/", "https://two.example/"}));
    // Ends the dump before TearDown destroys its window.
    window->ToolbarMain->Press(QStringLiteral("StopButton"));
}

} // namespace
