// The shared menu bar: items by name, dispatch order, the enabling pass,
// one set of items shown in every window, and the program's five menus.

#include "AppTestSupport.h"

#include "platform/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

using platform::MenuBar;
using platform::MenuItem;
using Kind = platform::MenuItem::Kind;

namespace {

// Two menus with one item for each enabling rule: fresh and close are plain, help is plain with
// auto-enabling switched on, and quit is of the quit kind. The pointers are the ones AddItem
// returned, so a test can change or read an item without looking it up by name.
struct SmallBar {
    MenuBar bar;
    MenuItem* close = nullptr;
    MenuItem* fresh = nullptr;
    MenuItem* help = nullptr;
    MenuItem* quit = nullptr;
    SmallBar()
    {
        bar.AddMenu("FileMenu", "File");
        fresh = bar.AddItem("FileMenu", new MenuItem(Kind::Plain, "FileNew", "New"));
        close = bar.AddItem("FileMenu", new MenuItem(Kind::Plain, "FileClose", "Close"));
        quit = bar.AddItem("FileMenu", new MenuItem(Kind::Quit, "FileQuit", "Exit"));
        bar.AddMenu("HelpMenu", "Help");
        help = bar.AddItem("HelpMenu", new MenuItem(Kind::Plain, "HelpAppMenu", "Help"));
        help->SetAutoEnabled(true);
    }
};

// Reads a menu the way the window holds it: finds the top-level action whose menu carries menuName
// as its object name, then collects the texts of the visible items in order. The texts are raw
// action texts, so a literal ampersand comes back doubled. An unknown name gives an empty list,
// and two empty lists compare equal, so a comparison between windows needs a second check that an
// expected entry is there.
QStringList MenuTexts(QMenuBar* bar, const QString& menuName)
{
    QStringList texts;
    for (QAction* action : bar->actions())
        if (action->menu() && action->menu()->objectName() == menuName)
            for (QAction* item : action->menu()->actions())
                if (item->isVisible())
                    texts << item->text();
    return texts;
}

} // namespace

TEST(MenuBarModel, FrontWindowAnswersFirstThenTheApplication)
{
    SmallBar small;
    QWidget window;
    QStringList calls;
    // Captured by reference, so the bound handler can change its answer later without being bound
    // again.
    bool windowHandles = true;
    small.bar.BindAction(&window, "FileClose", [&] {
        calls << "window";
        return windowHandles;
    });
    // A null owner binds the handler to the application, which is asked after the front window.
    small.bar.BindAction(nullptr, "FileClose", [&] {
        calls << "app";
        return true;
    });

    small.bar.SetFrontWindow(&window);
    EXPECT_TRUE(small.bar.Choose("FileClose"));
    // The application's handler is missing from the list because the window returned true, and
    // that ends the dispatch.
    EXPECT_EQ(calls, QStringList({"window"}));

    // A window handler that does not finish the command passes it on.
    calls.clear();
    windowHandles = false;
    // The lower-case spelling is deliberate: a command is found whatever the case of its name.
    EXPECT_TRUE(small.bar.Choose("fileclose"));
    EXPECT_EQ(calls, QStringList({"window", "app"}));

    // Another window in front, without a handler: only the application.
    QWidget other;
    // The first window's binding still exists at this point; it is passed over only because that
    // window is no longer in front.
    small.bar.SetFrontWindow(&other);
    calls.clear();
    small.bar.Choose("FileClose");
    EXPECT_EQ(calls, QStringList({"app"}));
}

TEST(MenuBarModel, WindowBindingsGoAwayWithTheWindow)
{
    SmallBar small;
    // Allocated on the heap because the window has to die while the bar lives on.
    auto* window = new QWidget;
    int windowCalls = 0;
    // Counts the call and returns true in one expression, since the first increment already gives
    // 1.
    small.bar.BindAction(window, "FileClose", [&] { return ++windowCalls > 0; });
    small.bar.SetFrontWindow(window);
    delete window;
    // From here on window is a stale address. It may be handed over as the key of a binding, but
    // the test must not dereference it.
    EXPECT_FALSE(small.bar.HasHandler(window, "FileClose"));
    // The deleted window was the front one and the application has no handler for this name, so
    // nobody is left to finish the command and Choose returns false.
    EXPECT_FALSE(small.bar.Choose("FileClose"));
    EXPECT_EQ(windowCalls, 0);
}

TEST(MenuBarModel, EnablingPassFollowsAutoEnableAndEnablers)
{
    SmallBar small;
    QWidget window;
    small.bar.SetFrontWindow(&window);

    // Nothing bound: plain items disabled, auto-enabled item without a
    // handler disabled, the quit item always enabled.
    small.close->SetEnabled(true);
    // close was switched on by hand just before, so finding it off afterwards shows that the pass
    // works out each state anew and does not keep an old one.
    small.bar.RunEnablingPass();
    EXPECT_FALSE(small.close->Enabled());
    EXPECT_FALSE(small.fresh->Enabled());
    EXPECT_FALSE(small.help->Enabled());
    EXPECT_TRUE(small.quit->Enabled());

    // An auto-enabled item is enabled by a handler of the application or of
    // the front window; a plain item only by an enabler.
    small.bar.BindAction(nullptr, "HelpAppMenu", [] { return true; });
    small.bar.BindAction(&window, "FileClose", [] { return true; });
    small.bar.RunEnablingPass();
    EXPECT_TRUE(small.help->Enabled());
    // A handler alone is not enough here: close is not auto-enabled, and no enabler has been bound
    // for it yet.
    EXPECT_FALSE(small.close->Enabled());

    // An enabler with a null owner belongs to the application and runs whichever window is in
    // front; the one bound to window below runs only while that window is in front.
    small.bar.BindEnabler(nullptr, [&] { small.fresh->SetEnabled(true); });
    small.bar.BindEnabler(&window, [&] { small.close->SetEnabled(true); });
    small.bar.RunEnablingPass();
    EXPECT_TRUE(small.fresh->Enabled());
    EXPECT_TRUE(small.close->Enabled());

    // The enabler of a window that is not in front does not run.
    QWidget other;
    small.bar.SetFrontWindow(&other);
    small.bar.RunEnablingPass();
    EXPECT_TRUE(small.fresh->Enabled());
    // close was on after the previous pass. It goes off because the pass resets it and the enabler
    // that would set it again belongs to a window now behind.
    EXPECT_FALSE(small.close->Enabled());
}

TEST(MenuBarModel, TwoWindowsShowTheSameEntriesAndShareTheirActions)
{
    SmallBar small;
    QMainWindow first;
    QMainWindow second;
    // Both windows are attached before the new entry is added, so the entry has to reach menus
    // that already exist.
    small.bar.Attach(&first);
    small.bar.Attach(&second);

    // The entry has no name to look it up by, so the returned pointer is the way to reach it
    // later.
    auto* entry = small.bar.AddItem("FileMenu", new MenuItem(Kind::Plain, QString(), "untitled 1"));
    EXPECT_EQ(MenuTexts(first.menuBar(), "FileMenu"), MenuTexts(second.menuBar(), "FileMenu"));
    EXPECT_TRUE(MenuTexts(second.menuBar(), "FileMenu").contains("untitled 1"));

    // Qt reads a single ampersand in a menu text as a mnemonic mark. The bar therefore doubles it
    // for display, a&b becoming a&&b, while Text() gives back what was set.
    entry->SetText("https://example.org/a&b");
    EXPECT_TRUE(MenuTexts(first.menuBar(), "FileMenu").contains("https://example.org/a&&b"));
    EXPECT_EQ(entry->Text(), "https://example.org/a&b");

    // Close takes the entry out of the menus of both windows; the pointer is not used again after
    // this.
    entry->Close();
    EXPECT_FALSE(MenuTexts(first.menuBar(), "FileMenu").contains("untitled 1"));
    EXPECT_FALSE(MenuTexts(second.menuBar(), "FileMenu").contains("https://example.org/a&&b"));

    // Triggering the shared action from either window runs the command.
    int chosen = 0;
    small.bar.BindAction(nullptr, "FileNew", [&] { return ++chosen > 0; });
    // Qt ignores trigger() on a disabled action, so without this line the handler would not be
    // reached.
    small.fresh->SetEnabled(true);
    small.fresh->Action()->trigger();
    // One trigger must give one call, although two windows show the action.
    EXPECT_EQ(chosen, 1);
}

TEST(MenuBarModel, OwnSelectionEventRunsBeforeHandlersAndKeepsCheckMark)
{
    SmallBar small;
    auto* entry = small.bar.AddItem("HelpMenu", new MenuItem(Kind::Plain, "Entry", "x"));
    QStringList calls;
    // Returning false leaves the command unfinished, so it goes on to the bound handlers. With
    // true, the list would be expected to end at "own".
    entry->Selected = [&] {
        calls << "own";
        return false;
    };
    // The handler receives the item's index as its argument; -1 is set below to show that a
    // negative index arrives unchanged.
    small.bar.BindIndexedAction(nullptr, "Entry", [&](int index) {
        calls << QString::number(index);
        return false;
    });
    entry->SetIndex(-1);
    // Qt flips a checkable action when it is triggered. The last check of the test makes sure that
    // choosing the item leaves the mark as the program set it.
    entry->SetHasCheckMark(true);
    // The indexed handler bound above is what turns an auto-enabled item on in the pass. If the
    // item stayed off, trigger() would do nothing and the order could not be tested.
    entry->SetAutoEnabled(true);
    small.bar.RunEnablingPass();
    ASSERT_TRUE(entry->Enabled());
    entry->Action()->trigger();
    EXPECT_EQ(calls, QStringList({"own", "-1"}));
    EXPECT_TRUE(entry->HasCheckMark());
}

TEST(ProgramMenu, BuildsFiveMenusWithTheirItems)
{
    // The menu is shared by the whole process, and other tests change its captions. Resetting it
    // first gives the captions as built, with %1 still unfilled; the reset at the end does the
    // same for the next test.
    Menu::ResetForTests();
    Menu& menu = Menu::Shared();
    EXPECT_EQ(&menu, &Menu::Shared());

    QStringList menus;
    for (MenuItem* m : menu.Menus())
        menus << m->Name() + "=" + m->Text();
    EXPECT_EQ(menus,
              QStringList({"FileMenu=File", "EditMenu=Edit", "DumpMenu=Dump", "WindowMenu=Window", "HelpMenu=Help"}));

    struct Row {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool autoEnable;
    };
    // A caption with %1 is a pattern that start-up fills in, "About %1..." becoming "About
    // Quarrow...". The last column tells which items a handler alone can enable; the others wait
    // for an enabler.
    const Row rows[] = {
        {"FileNew", "New", "Ctrl+N", false},
        {"FileClose", "Close", "Ctrl+W", false},
        {"FileQuit", "Exit", "Ctrl+Q", true},
        {"EditUndo", "Undo", "Ctrl+Z", false},
        {"EditCut", "Cut", "Ctrl+X", false},
        {"EditCopy", "Copy", "Ctrl+C", false},
        {"EditPaste", "Paste", "Ctrl+V", false},
        {"EditClear", "Clear", "", false},
        {"EditSelectAllMenu", "Select All", "Ctrl+A", false},
        {"EditPreferences", "Preferences...", "", false},
        {"DumpShowDownloadFolderMenu", "Show Download Folder", "Ctrl+Shift+D", true},
        {"DumpPause", "Pause", "Ctrl+P", false},
        {"DumpDump", "Dump", "Ctrl+K", false},
        {"WindowMenuUntitled", "untitled", "", false},
        {"HelpAppMenu", "%1 Help", "Ctrl+?", true},
        {"HelpWhatsNewMenu", "What's new?", "", true},
        {"HelpHomePageMenu", "%1 Home Page", "", true},
        {"HelpSupportMenu", "Contact Support", "", true},
        {"AppleAboutMenu", "About %1...", "", false},
        {"AppleCheckForUpdatesMenu", "Check for Updates...", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MenuItem* item = menu.Item(row.name);
        // Has to be an ASSERT, since the lines after it dereference item.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Text(), row.caption);
        EXPECT_EQ(item->Shortcut(), row.shortcut);
        EXPECT_EQ(item->AutoEnabled(), row.autoEnable);
    }

    // Order within the Dump menu, separators included.
    QStringList dump;
    for (MenuItem* item : menu.Item("DumpMenu")->Children())
        dump << item->Name();
    EXPECT_EQ(dump, QStringList({"DumpShowDownloadFolderMenu", "UntitledMenu2", "DumpPause", "DumpDump"}));
    EXPECT_EQ(menu.Item("UntitledMenu2")->Shortcut(), "");
    // The second argument looks for an item with that index as well as that name: the base entry
    // answers to -1 and not to 0.
    EXPECT_NE(menu.Item("WindowMenuUntitled", -1), nullptr);
    EXPECT_EQ(menu.Item("WindowMenuUntitled", 0), nullptr);
    Menu::ResetForTests();
}

TEST_F(AppFixture, ApplicationEnablesAboutAndNewAndAnswersWithoutAWindow)
{
    Menu& menu = Menu::Shared();
    // Without a front window only the application's own handlers and enablers can switch items on,
    // which separates the two groups checked below.
    menu.SetFrontWindow(nullptr);
    menu.RunEnablingPass();
    EXPECT_TRUE(menu.Item("AppleAboutMenu")->Enabled());
    EXPECT_TRUE(menu.Item("FileNew")->Enabled());
    EXPECT_TRUE(menu.Item("HelpAppMenu")->Enabled());
    EXPECT_TRUE(menu.Item("FileQuit")->Enabled());
    EXPECT_FALSE(menu.Item("FileClose")->Enabled());
    EXPECT_FALSE(menu.Item("DumpDump")->Enabled());
    EXPECT_FALSE(menu.Item("DumpShowDownloadFolderMenu")->Enabled());

    // A window that binds its commands enables them while it is in front.
    PlainDumpWindow window;
    // This item is auto-enabled, so a handler suffices. DumpDump is not, and needs the enabler
    // bound on the next line.
    menu.BindAction(&window, "DumpShowDownloadFolderMenu", [] { return true; });
    menu.BindEnabler(&window, [&] { menu.Item("DumpDump")->SetEnabled(true); });
    menu.SetFrontWindow(&window);
    menu.RunEnablingPass();
    EXPECT_TRUE(menu.Item("DumpShowDownloadFolderMenu")->Enabled());
    EXPECT_TRUE(menu.Item("DumpDump")->Enabled());
    EXPECT_TRUE(menu.Item("AppleAboutMenu")->Enabled());
}

TEST_F(AppFixture, EditCommandsServeTheFocusedTextField)
{
    Menu& menu = Menu::Shared();
    QMainWindow window;
    auto* field = new QLineEdit("dump me", &window);
    window.setCentralWidget(field);
    window.show();
    window.activateWindow();
    field->setFocus();
    // Focus arrives through the event queue, so events are processed for up to 20 rounds. A
    // platform without window activation may never give it, and the test is then skipped, not
    // failed.
    for (int i = 0; i < 20 && QApplication::focusWidget() != field; ++i)
        QApplication::processEvents();
    if (QApplication::focusWidget() != field)
        GTEST_SKIP() << "the platform gives no keyboard focus";

    menu.SetFrontWindow(&window);
    menu.RunEnablingPass();
    EXPECT_TRUE(menu.Item("EditCopy")->Enabled());
    EXPECT_TRUE(menu.Item("EditPaste")->Enabled());
    // Cutting works on the selection, so without this there would be nothing to cut.
    field->selectAll();
    EXPECT_TRUE(menu.Choose("EditCut"));
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(menu.Choose("EditPaste"));
    // The text can only have come back through the clipboard, as the field was empty after the
    // cut.
    EXPECT_EQ(field->text(), "dump me");

    field->setReadOnly(true);
    menu.RunEnablingPass();
    // The paste left nothing selected, so Copy does not depend on a selection. Being read-only
    // takes away Cut because Cut would change the text.
    EXPECT_TRUE(menu.Item("EditCopy")->Enabled());
    EXPECT_FALSE(menu.Item("EditCut")->Enabled());
    // window is local and about to be destroyed, while the menu outlives it.
    menu.SetFrontWindow(nullptr);
}

TEST_F(AppFixture, QuitClosesEveryWindowSoEachCanSaveItsSettings)
{
    // Counts the close requests and answers them itself without calling the base class, so nothing
    // PlainDumpWindow might do on closing affects the count.
    struct Refusing : PlainDumpWindow {
        bool refuse = true;
        int closeRequests = 0;
        void closeEvent(QCloseEvent* event) override
        {
            ++closeRequests;
            if (refuse)
                event->ignore();
            else
                event->accept();
        }
    };
    auto* ordinary = new PlainDumpWindow;
    // On closing, Qt schedules the deletion of a window with this attribute, which suits only a
    // window on the heap; refusing lives on the stack and must not have it.
    ordinary->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PlainDumpWindow> gone(ordinary);
    Refusing refusing;
    ordinary->show();
    refusing.show();

    Menu::Shared().Item("FileQuit")->Action()->trigger();
    // No event loop is running in which the scheduled deletion would take place, so it is carried
    // out here before gone is looked at.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(refusing.closeRequests, 1);
    EXPECT_TRUE(refusing.isVisible()); // a window that refuses keeps the program running
}
