// Dump windows: numbering, titles, Window-menu entries, placement, dialogs
// over a window and the reopen request.

#include "AppTestSupport.h"

#include <QDialog>

namespace {

// Fixture for the tests below: Open goes through the application's own creation path, and
// WindowMenu turns the menu's present state into strings that can be compared in one go.
class Windows : public AppFixture {
protected:
    // Hands back the window QuarrowDlg points to once Document_Create has run, which is the newest
    // one. The pointer is raw, so it must not be used after the window is deleted.
    DocumentWindow* Open()
    {
        app->Document_Create();
        return app->QuarrowDlg.data();
    }
    // Gives one row per visible entry as text, shortcut and tag, such as "untitled|Ctrl+0|0".
    // Hidden entries are left out, so a closed window 0 shows up as a missing row. The
    // three-argument arg fills all places in one pass, so a percent sign in a title is not
    // expanded again.
    QStringList WindowMenu() const
    {
        QStringList rows;
        for (platform::MenuItem* item : Menu::Shared().Item("WindowMenu")->Children())
            if (item->Visible())
                rows << QStringLiteral("%1|%2|%3").arg(item->Text(), item->Shortcut(), item->Tag());
        return rows;
    }
};

} // namespace

TEST_F(Windows, NumbersTitlesShortcutsAndTags)
{
    // From -1 the first window gets number 0, and after ten more the counter stands at 10, the
    // last number given out.
    app->Window_Number = -1;
    DocumentWindow* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "untitled");
    EXPECT_EQ(first->WindowNumber, 0);
    EXPECT_EQ(app->WindowPtr(0), first);
    // Window 0 has no menu item of its own: it is shown by the base entry, which WindowEntryOf(0)
    // returns, while WindowMenuItem(0) stays null.
    EXPECT_EQ(app->WindowMenuItem(0), nullptr);
    EXPECT_EQ(WindowMenu(), QStringList({"untitled|Ctrl+0|0"}));
    EXPECT_EQ(app->WindowEntryOf(0), app->WindowMenuUntitled());
    EXPECT_TRUE(app->WindowMenuUntitled()->AutoEnabled());

    for (int i = 1; i <= 10; ++i)
        Open();
    EXPECT_EQ(app->Window_Number, 10);
    // Eleven windows carry the numbers 0 to 10, so the count is one more than the upper bound.
    EXPECT_EQ(app->MainWindowCount, 11);
    EXPECT_EQ(app->WindowArrayUbound(), 10);
    const QStringList menu = WindowMenu();
    ASSERT_EQ(menu.size(), 11);
    EXPECT_EQ(menu[1], "untitled 1|Ctrl+1|1");
    EXPECT_EQ(menu[9], "untitled 9|Ctrl+9|9");
    // Shortcuts stop at the digit 9. The tenth numbered window still has a tag but leaves the
    // shortcut field empty.
    EXPECT_EQ(menu[10], "untitled 10||10");
    EXPECT_EQ(app->WindowPtr(10)->windowTitle(), "untitled 10");
    EXPECT_EQ(app->WindowEntryOf(10), app->WindowMenuItem(10));
    // Lookups just past either end, 11 above the bound of 10 and -1 below zero, answer null.
    EXPECT_EQ(app->WindowPtr(11), nullptr);
    EXPECT_EQ(app->WindowMenuItem(-1), nullptr);
}

TEST_F(Windows, ClosedWindowsLeaveNoEntryAndNumbersAreNotReused)
{
    Open();
    DocumentWindow* second = Open();
    EXPECT_EQ(app->MainWindowCount, 2);

    // Window 0 closes: the base entry is hidden and stays hidden.
    app->WindowPtr(0)->close();
    delete app->WindowPtr(0); // a closed window is deleted (deferred in the event loop)
    EXPECT_EQ(app->WindowPtr(0), nullptr);
    EXPECT_EQ(WindowMenu(), QStringList({"untitled 1|Ctrl+1|1"}));

    DocumentWindow* third = Open();
    // Only one window is open at this point, yet the new one gets 2: the number comes from the
    // running counter, not from the count of open windows.
    EXPECT_EQ(third->WindowNumber, 2);
    EXPECT_EQ(WindowMenu(), QStringList({"untitled 1|Ctrl+1|1", "untitled 2|Ctrl+2|2"}));

    // Window 1 goes; choosing its old number later finds nothing, no crash.
    QPointer<cWindowMenuItem> oldEntry = app->WindowMenuItem(1);
    delete second;
    EXPECT_EQ(app->WindowMenuItem(1), nullptr);
    EXPECT_EQ(WindowMenu(), QStringList({"untitled 2|Ctrl+2|2"}));
    // An item outside the menu with just a tag is enough to run the handler, since the tag tells
    // it which window to look for. Both 1 and 0 belong to windows that are gone.
    cWindowMenuItem probe;
    probe.SetTag("1");
    EXPECT_FALSE(probe.Event_MenuItemSelected());
    probe.SetTag("0");
    EXPECT_FALSE(probe.Event_MenuItemSelected());
    EXPECT_EQ(app->MainWindowCount, 1);
}

TEST_F(Windows, ChoosingAnEntryBringsItsWindowForward)
{
    DocumentWindow* first = Open();
    DocumentWindow* second = Open();
    first->hide();
    Menu::Shared().RunEnablingPass();
    cWindowMenuItem* base = app->WindowMenuUntitled();
    ASSERT_TRUE(base->Enabled());
    EXPECT_FALSE(Menu::Shared().Choose(base)); // the application's base-entry handler returns false
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(Windows, FirstRunPlacesTheWindowAtTheScreensCornerWithItsMinimumSize)
{
    app->Startingup = true;
    DocumentWindow* window = Open();
    // Opening the first window ends the start-up state, so a test that needs launch placement
    // twice must set the flag again.
    EXPECT_FALSE(app->Startingup);
    EXPECT_EQ(window->OuterBounds(), QRect(0, 25, 540, 400));
    // The bounds actually used are written back to the preferences, and further windows are placed
    // from there.
    EXPECT_EQ(app->Prefs_Window_Left, 0);
    EXPECT_EQ(app->Prefs_Window_Top, 25);
    EXPECT_EQ(app->Prefs_Window_Width, 540);
    EXPECT_EQ(app->Prefs_Window_Height, 400);
}

TEST_F(Windows, SavedSizesOutsideTheLimitsFallBackToTheMinimum)
{
    struct Case {
        qint64 width, height;
        QSize expected;
    };
    // Width and height are judged separately: 300 x 700 loses only its width and becomes 540 x
    // 700. A height of 2000 drops to the minimum of 400 and is not cut to the screen's height.
    const Case cases[] = {
        {300, 700, QSize(540, 700)},    // too narrow
        {1000, 2000, QSize(1000, 400)}, // taller than the screen's available height
        {2500, 700, QSize(540, 700)},   // wider than the screen
        {1000, 700, QSize(1000, 700)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        app->Startingup = true;
        app->Prefs_Window_Left = 100;
        app->Prefs_Window_Top = 100;
        app->Prefs_Window_Width = c.width;
        app->Prefs_Window_Height = c.height;
        DocumentWindow* window = Open();
        EXPECT_EQ(window->OuterBounds(), QRect(QPoint(100, 100), c.expected));
        delete window;
    }
}

TEST_F(Windows, FurtherWindowsStepDownAndRightButNotTheLaunchWindow)
{
    app->Prefs_Window_Left = 200;
    app->Prefs_Window_Top = 150;
    app->Prefs_Window_Width = 800;
    app->Prefs_Window_Height = 600;
    app->Startingup = true;
    EXPECT_EQ(Open()->OuterBounds().topLeft(), QPoint(200, 150));
    // Each step adds 25 to both coordinates of the saved corner: 200,150 becomes 225,175 and then
    // 250,200. The preferences follow the newest window.
    EXPECT_EQ(Open()->OuterBounds().topLeft(), QPoint(225, 175));
    EXPECT_EQ(Open()->OuterBounds().topLeft(), QPoint(250, 200));
    EXPECT_EQ(app->Prefs_Window_Left, 250);
    EXPECT_EQ(app->Prefs_Window_Top, 200);
}

TEST_F(Windows, SavedPointOffEveryScreenKeepsTheDesignedBounds)
{
    for (const QPoint saved : {QPoint(2500, 100), QPoint(100, 1050)}) {
        app->Prefs_Window_Left = saved.x();
        app->Prefs_Window_Top = saved.y();
        app->Prefs_Window_Width = 800;
        app->Prefs_Window_Height = 600;
        // The factory gives the window bounds that differ from the saved 800 x 600, so the result
        // tells which of the two was used.
        app->DocumentFactory = [] {
            auto* window = new PlainDumpWindow;
            window->SetOuterBounds(QRect(40, 50, 700, 500));
            return window;
        };
        DocumentWindow* window = Open();
        EXPECT_EQ(window->OuterBounds(), QRect(40, 50, 700, 500));
        // When the saved point is refused, the saved width is kept and not overwritten with the
        // window's 700.
        EXPECT_EQ(app->Prefs_Window_Width, 800);
        delete window;
    }
    // A point left of the screen is pulled onto it.
    app->Prefs_Window_Left = -50;
    app->Prefs_Window_Top = 30;
    EXPECT_EQ(Open()->OuterBounds().topLeft(), QPoint(0, 30));
}

TEST_F(Windows, ShowDialogCentresOverTheParent)
{
    QWidget parent;
    parent.move(100, 100);
    parent.resize(800, 601);
    QDialog dialog;
    dialog.resize(400, 300);
    dialog.move(5, 6);
    app->ShowDialog(&dialog, &parent, false);
    // Across, 100 + (800 - 400) / 2 is 300. Down, (601 - 300) / 2 is 150.5, so the odd parent
    // height shows that the half pixel is dropped: 100 + 150 is 250.
    EXPECT_EQ(dialog.geometry().topLeft(), QPoint(300, 250));
    EXPECT_EQ(app->ParentWindow, &parent);
    EXPECT_TRUE(dialog.isVisible());

    dialog.hide();
    dialog.setGeometry(QRect(7, 8, 400, 300));
    // Without a parent the dialog stays where it was put, and the parent remembered from the call
    // before is cleared.
    app->ShowDialog(&dialog, nullptr, false);
    EXPECT_EQ(dialog.geometry().topLeft(), QPoint(7, 8));
    EXPECT_EQ(app->ParentWindow, nullptr);
}

TEST_F(Windows, ReopenRequestOpensAWindowOnlyWhenNoneIsOpenAfterStartUp)
{
    app->Startingup = true;
    EXPECT_FALSE(app->Event_AppleEventReceived("aevt", "rapp"));
    EXPECT_EQ(app->MainWindowCount, 0);
    app->Startingup = false;
    // Of the two events only "rapp" opens a window, and only with start-up over and the window
    // count at zero.
    app->Event_AppleEventReceived("aevt", "odoc");
    EXPECT_EQ(app->MainWindowCount, 0);
    app->Event_AppleEventReceived("aevt", "rapp");
    EXPECT_EQ(app->MainWindowCount, 1);
    app->Event_AppleEventReceived("aevt", "rapp");
    EXPECT_EQ(app->MainWindowCount, 1);
    EXPECT_TRUE(checks.isEmpty());
}

TEST_F(Windows, FileNewOpensAWindowWithoutTheLaunchSteps)
{
    int reviews = 0;
    app->ShowReviewIfDue = [&](DocumentWindow*) { ++reviews; };
    app->Startingup = true;
    app->Prefs_CheckForUpdatesAtLaunch = 1;
    app->Event_DocumentCreated();
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(checks.size(), 1);

    // With the date back at 0, a recent check cannot be what keeps the count at 1 after File New.
    app->Prefs_LastUpdateCheckDate = 0;
    EXPECT_FALSE(Menu::Shared().Choose("FileNew"));
    EXPECT_EQ(app->MainWindowCount, 2);
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(checks.size(), 1);
}
