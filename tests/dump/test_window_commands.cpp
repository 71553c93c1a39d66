// Toolbar and menu commands of the dump window, and which of them are
// available in each dump state.

#include "WindowTestFixture.h"

#include "common/NamedTexts.h"
#include "dump/QueueModel.h"
#include "dump/QueueView.h"
#include "shell/Toolbar_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

using windowtest::WindowTest;

namespace {

// Sends a left press and release straight to the widget with sendEvent, so its handlers have run
// when this returns and no event loop turn is needed. The position is in the widget's own
// coordinates, and a negative x, as in the default (-1, -1), picks the centre.
void click(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint at = QPoint(-1, -1))
{
    const QPointF pos = at.x() < 0 ? QPointF(widget->rect().center()) : QPointF(at);
    const QPointF global = widget->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &press);
    // Qt reports the buttons still held after the event: the press carries the left button there,
    // the release carries none.
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(widget, &release);
}

// Repeats the order Qt delivers for a real double click: press, release, double click, release.
// The leading click matters for item views, which take a double click on an index that was not
// pressed just before as a plain press.
void doubleClick(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers)
{
    click(widget, modifiers, at);
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &dbl);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(widget, &release);
}

// Delivers the key directly to the widget, so it needn't have the keyboard focus. The event
// carries no text, which is enough for keys such as Return but would type no letter.
void pressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// One row of expectations per dump state. The Account and Preferences buttons share one flag
// because they change together, while the Preferences menu item has its own. Whatever is the same
// in each state, such as the Help button, has no field and is asserted directly in Check.
struct Expected {
    const char* state;
    bool dump;
    const char* dumpCaption;
    bool pause, stop, authAndPrefs, authBox;
    const char* menuDump;
    const char* menuDumpKey;
    bool menuPause;
    const char* menuPauseKey;
    bool menuPrefs;
};

class CommandTest : public WindowTest {
protected:
    // Compares the toolbar, the authentication box and the menu with one row. The enabling pass
    // runs before anything is read, so the menu is judged by the window's present state and not by
    // that of an earlier call.
    void Check(Dlg_Quarrow* window, const Expected& e)
    {
        // Check runs several times in one test, and the trace puts the state's name into a failure
        // message.
        SCOPED_TRACE(e.state);
        Menu::Shared().RunEnablingPass();
        Toolbar_Main* bar = window->ToolbarMain;
        EXPECT_EQ(bar->DumpButton->Enabled(), e.dump);
        EXPECT_EQ(bar->DumpButton->Caption(), QString::fromLatin1(e.dumpCaption));
        EXPECT_EQ(bar->PauseButton->Enabled(), e.pause);
        EXPECT_EQ(bar->StopButton->Enabled(), e.stop);
        EXPECT_EQ(bar->AuthenticationButton->Enabled(), e.authAndPrefs);
        EXPECT_EQ(bar->PreferencesButton->Enabled(), e.authAndPrefs);
        EXPECT_TRUE(bar->ListsButton->Enabled());
        EXPECT_TRUE(bar->DownloadsButton->Enabled());
        EXPECT_TRUE(bar->HelpButton->Enabled());
        EXPECT_EQ(window->CK_Auth->isEnabled(), e.authBox);

        Menu& menu = Menu::Shared();
        // The Dump item stays enabled even while stopping, so its state shows only in its text and
        // shortcut.
        EXPECT_TRUE(menu.Item(QStringLiteral("DumpDump"))->Enabled());
        EXPECT_EQ(menu.Item(QStringLiteral("DumpDump"))->Text(), QString::fromLatin1(e.menuDump));
        EXPECT_EQ(menu.Item(QStringLiteral("DumpDump"))->Shortcut(), QString::fromLatin1(e.menuDumpKey));
        EXPECT_EQ(menu.Item(QStringLiteral("DumpPause"))->Enabled(), e.menuPause);
        EXPECT_EQ(menu.Item(QStringLiteral("DumpPause"))->Shortcut(), QString::fromLatin1(e.menuPauseKey));
        EXPECT_EQ(menu.Item(QStringLiteral("EditPreferences"))->Enabled(), e.menuPrefs);
        EXPECT_TRUE(menu.Item(QStringLiteral("DumpShowDownloadFolderMenu"))->Enabled());
        EXPECT_TRUE(menu.Item(QStringLiteral("FileClose"))->Enabled());
    }
};

const Expected kIdle{"idle", true, "Dump", false, false, true, true, "Dump", "Ctrl+K", false, "Ctrl+P", true};
// While running, the toolbar button is greyed but keeps the caption "Dump"; only the menu item
// turns into "Cancel".
const Expected kRunning{"running", false, "Dump", true, true, false, false, "Cancel", "Ctrl+.", true, "Ctrl+P", false};
// Ctrl+P moves from the Pause item to the Dump item here, and Pause is left without a shortcut, so
// the two never claim the same key.
const Expected kPaused{"paused", true, "Resume", false, true, false, false, "Resume", "Ctrl+P", false, "", false};
// The menu already reads as in the idle state, preferences included, while the toolbar buttons
// that depend on the state are all off.
const Expected kStopping{"stopping", false,  "Dump",   false, false,    false,
                         false,      "Dump", "Ctrl+K", false, "Ctrl+P", true};

} // namespace

TEST_F(CommandTest, CommandsFollowTheDumpState)
{
    Dlg_Quarrow* window = OpenIdleWindow();
    Check(window, kIdle);

    // No answer from this address is needed: the states are read right after each command.
    window->CB_URL->setEditText(QStringLiteral("https://127.0.0.1:9/"));
    window->ToolbarMain->Press(QStringLiteral("DumpButton"));
    // The button's text tells whether the state was reached. ASSERT stops the test if not, since
    // the table compared next would then be the wrong one.
    ASSERT_EQ(window->Push_Start->text(), "Cancel");
    Check(window, kRunning);

    Menu::Shared().Choose(QStringLiteral("DumpPause"));
    ASSERT_EQ(window->Push_Start->text(), "Resume");
    Check(window, kPaused);

    // The same shortcut resumes: the Dump item reads "Resume" with Ctrl+P.
    Menu::Shared().Choose(QStringLiteral("DumpDump"));
    ASSERT_EQ(window->Push_Start->text(), "Cancel");
    Check(window, kRunning);

    // Cancelling through the engine leaves the window in the stopping state, where it can be
    // examined. The Dump item and the Stop button go straight on to "Dump", as the next test
    // shows.
    window->Engine().Dump_Cancel();
    ASSERT_EQ(window->Push_Start->text(), "Cancelling...");
    Check(window, kStopping);
    // While stopping, the Dump item starts nothing.
    Menu::Shared().Choose(QStringLiteral("DumpDump"));
    EXPECT_EQ(window->Push_Start->text(), "Cancelling...");

    // The stopping state is ended by hand with the final status and picture, and the window is
    // activated before the idle row is compared.
    window->Engine().Dump_Finish(kErrors::kStatus_DownloadCanceledByUser(),
                                 DumpPicture::Named(DumpPictures::IconStop()));
    window->Event_Activated();
    Check(window, kIdle);
}

TEST_F(CommandTest, DumpMenuCancelsARunningDumpLikeStop)
{
    Dlg_Quarrow* window = OpenIdleWindow();
    window->CB_URL->setEditText(QStringLiteral("https://127.0.0.1:9/"));
    // The same item is chosen twice: when idle it starts the dump, when running it cancels it.
    Menu::Shared().Choose(QStringLiteral("DumpDump"));
    ASSERT_EQ(window->Push_Start->text(), "Cancel");
    Menu::Shared().Choose(QStringLiteral("DumpDump"));
    EXPECT_EQ(window->Push_Start->text(), "Dump");
    EXPECT_EQ(window->ST_GeneralStatus->text(), "Download canceled by user.");
    EXPECT_FALSE(window->Canvas1->pixmap().isNull());

    // The toolbar's Stop from a paused dump does the same.
    window->ToolbarMain->Press(QStringLiteral("DumpButton"));
    window->ToolbarMain->Press(QStringLiteral("PauseButton"));
    ASSERT_EQ(window->Push_Start->text(), "Resume");
    window->ToolbarMain->Press(QStringLiteral("StopButton"));
    EXPECT_EQ(window->Push_Start->text(), "Dump");
    EXPECT_EQ(window->ST_GeneralStatus->text(), "Download canceled by user.");
}

TEST_F(CommandTest, ReturnInTheAddressBoxStartsTheDump)
{
    Dlg_Quarrow* window = OpenIdleWindow();
    window->show();
    window->CB_URL->setEditText(QStringLiteral("https://127.0.0.1:9/start"));
    // The key goes to the line edit inside the editable combo box, because that is the widget that
    // takes the typing.
    pressKey(window->CB_URL->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(window->Push_Start->text(), "Cancel");
    EXPECT_EQ(app->Url_History.value(0), "https://127.0.0.1:9/start");
    EXPECT_EQ(window->CB_URL->currentText(), "https://127.0.0.1:9/start");
}

TEST_F(CommandTest, UndoAndSelectAllFollowTheAddressBox)
{
    Dlg_Quarrow* window = OpenIdleWindow();
    Menu& menu = Menu::Shared();
    menu.RunEnablingPass();
    // With no focused control recorded, neither item is available.
    EXPECT_FALSE(menu.Item(QStringLiteral("EditSelectAllMenu"))->Enabled());
    EXPECT_FALSE(menu.Item(QStringLiteral("EditUndo"))->Enabled());

    window->CB_URL->setEditText(QStringLiteral("https://a.example/"));
    window->FocusedControl = window->CB_URL; // as when the box receives the focus
    // Undo goes back to this buffer. It equals the current text now, so there is nothing to undo
    // yet.
    window->Undo_Buffer = window->CB_URL->currentText();
    menu.RunEnablingPass();
    EXPECT_TRUE(menu.Item(QStringLiteral("EditSelectAllMenu"))->Enabled());
    EXPECT_FALSE(menu.Item(QStringLiteral("EditUndo"))->Enabled());

    window->CB_URL->setEditText(QStringLiteral("HTTPS://A.EXAMPLE/")); // a change of case only
    menu.RunEnablingPass();
    EXPECT_FALSE(menu.Item(QStringLiteral("EditUndo"))->Enabled());

    window->CB_URL->setEditText(QStringLiteral("https://b.example/"));
    menu.RunEnablingPass();
    EXPECT_TRUE(menu.Item(QStringLiteral("EditUndo"))->Enabled());
    menu.Choose(QStringLiteral("EditUndo"));
    EXPECT_EQ(window->CB_URL->currentText(), "https://a.example/");

    menu.Choose(QStringLiteral("EditSelectAllMenu"));
    EXPECT_EQ(window->CB_URL->lineEdit()->selectedText(), "https://a.example/");

    // The box is still the focused control, but without text there is nothing to select.
    window->CB_URL->setEditText(QString());
    menu.RunEnablingPass();
    EXPECT_FALSE(menu.Item(QStringLiteral("EditSelectAllMenu"))->Enabled());
}

TEST_F(CommandTest, AuthenticationBoxOnlyTicksAndNeedsBothCredentials)
{
    Dlg_Quarrow* window = OpenIdleWindow();
    int shown = 0;
    QString user, password;
    // Answers each authentication dialog with the current values of user and password and presses
    // OK. They are captured by reference, so changing them below changes the next answer, and a
    // dialog may open only while this test body runs.
    AnswerAuthentication = [&](Dlg_AuthSettings& dialog) {
        ++shown;
        dialog.ED_UserID->setText(user);
        dialog.ED_Password->setText(password);
        dialog.Push_OK_Pressed();
    };

    user = QStringLiteral("me");
    password = QString(); // an empty password clears the box again
    window->ToolbarMain->Press(QStringLiteral("AuthenticationButton"));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(window->CK_Auth->isChecked());
    EXPECT_FALSE(window->Settings().Prefs_Auth);

    password = QStringLiteral(" secret ");
    window->show();
    // The count rises from 1 to 2: ticking the box opens the same dialog as the Account button.
    click(window->CK_Auth);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(window->CK_Auth->isChecked());
    EXPECT_TRUE(window->Settings().Prefs_Auth);
    EXPECT_EQ(app->Prefs_Password, " secret "); // stored as typed

    // A click on the ticked box and the Account button change nothing.
    click(window->CK_Auth);
    window->ToolbarMain->Press(QStringLiteral("AuthenticationButton"));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(window->CK_Auth->isChecked());

    // The credentials reach the settings copy at the next idle activation.
    window->Event_Activated();
    // The password was in the application's preferences right after OK, but the window's own copy
    // takes over the credentials only on activation.
    EXPECT_EQ(window->Settings().Prefs_UserID, "me");
    EXPECT_EQ(window->Settings().Prefs_Password, " secret ");
}

TEST_F(CommandTest, ShowDownloadFolderCreatesAMissingFolder)
{
    QTemporaryDir root;
    // Neither "downloads" nor "site" exists yet, so the command has to create both levels.
    const QString folder = root.filePath(QStringLiteral("downloads/site"));
    // Set before the window opens; the later changes of the path are each followed by an
    // activation instead.
    app->Prefs_Download_Path = folder;
    Dlg_Quarrow* window = OpenIdleWindow();
    Menu::Shared().Choose(QStringLiteral("DumpShowDownloadFolderMenu"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Must hold before first() is called, which needs a list that isn't empty.
    ASSERT_EQ(desktop.files.size(), 1);
    EXPECT_EQ(desktop.files.first(), folder);

    // An empty or relative path opens nothing.
    for (const QString& path : {QString(), QStringLiteral("relative/folder")}) {
        app->Prefs_Download_Path = path;
        window->Event_Activated();
        window->ToolbarMain->Press(QStringLiteral("DownloadsButton"));
    }
    EXPECT_EQ(desktop.files.size(), 1);
}

TEST_F(CommandTest, DoubleClickOpensOnlyWebAddresses)
{
    Dlg_Quarrow* window = OpenIdleWindow();
    QueueModel& queue = window->Engine().Queue();
    const QStringList addresses
        = {"https://a.example/page", "javascript:alert(1)", "file:///etc/passwd", "http://b.example/"};
    for (const QString& address : addresses) {
        const qint64 row = queue.AppendRow();
        queue.SetCell(row, QueueColumn::Address, address);
        queue.SetCell(row, QueueColumn::Shown, address);
    }
    for (int row = 0; row < addresses.size(); ++row) {
        static_cast<DumpView&>(*window).SelectQueueRow(row);
        window->LB_Queue_DoublePressed();
    }
    // Comparing the whole list checks the order too, and that the javascript and file addresses
    // were dropped: four rows give two URLs.
    EXPECT_EQ(desktop.urls, QList<QUrl>({QUrl("https://a.example/page"), QUrl("http://b.example/")}));

    // No selected row: nothing happens.
    window->LB_Queue->clearSelection();
    window->LB_Queue_DoublePressed();
    EXPECT_EQ(desktop.urls.size(), 2);
}

TEST_F(CommandTest, CtrlDoubleClickShowsRetriesAndOwner)
{
    Dlg_Quarrow* window = OpenIdleWindow();
    QueueModel& queue = window->Engine().Queue();
    const qint64 row = queue.AppendRow();
    queue.SetCell(row, QueueColumn::Address, QStringLiteral("https://a.example/"));
    queue.SetCell(row, QueueColumn::Retries, QStringLiteral("2"));
    queue.SetCell(row, QueueColumn::Owner, QStringLiteral("3"));
    window->show();
    // Lets the shown window finish its layout, so that visualRect gives the cell's real place.
    QApplication::processEvents();
    static_cast<DumpView&>(*window).SelectQueueRow(row);
    const QRect cell = window->LB_Queue->visualRect(queue.index(0, QueueColumn::Shown));
    // Item views receive the mouse on their viewport, and visualRect is in viewport coordinates,
    // so the cell's centre fits without conversion.
    doubleClick(window->LB_Queue->viewport(), cell.center(), Qt::ControlModifier);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    // The number after "Status=" is the Owner cell's text.
    EXPECT_EQ(dialogs.LastCall().content.message, "Retries=2\nStatus=3");
    // With Ctrl held the web address isn't opened, though a plain double press on such a row would
    // open it.
    EXPECT_TRUE(desktop.urls.isEmpty());
}
