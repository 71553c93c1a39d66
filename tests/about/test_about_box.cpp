// The About box: what it shows, its tools menu (licence agreement, factory
// settings) and File > Close.

#include "about/Dlg_About.h"
#include "about/Dlg_LicenseAgreement.h"
#include "app/App.h"
#include "platform/Pictures.h"
#include "platform/SecretStore.h"
#include "shell/Menu.h"
#include "shell/PaintCanvas.h"
#include "testkit/FakeChoosers.h"
#include "testkit/FakeMessageDialog.h"
#include "testkit/QtPrinters.h"
#include "testkit/SourceTree.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using platform::MessageBoxButton;

namespace {

// Gives each test an App with default settings, a temporary settings folder, an in-memory secret
// store and scripted popup choices. The menu, picture folder, secret store and server variable are
// shared by the whole process, so TearDown must undo what SetUp changes or one test would affect
// the next.
class AboutBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        Menu::ResetForTests();
        platform::SetPictureFolderOverride(SourcePath(QStringLiteral("resources/pictures")));
        // The store gets a pointer to a fixture member, so it has to be uninstalled before the
        // fixture is destroyed.
        platform::SecretStore::Install(&secrets);
        app = std::make_unique<App>();
        // Keeps saved preferences in the temporary folder, away from the real settings of whoever
        // runs the tests.
        app->Folder_Prefs = settingsFolder.path();
        app->Prefs_AppVersion = "3.4.6-US (14)";
        app->Prefs_SetDefaults();
        app->Map_Init();
        // Points the maker's server at the local machine, so a window that uses this setting does
        // not contact a public host.
        qputenv("QUARROW_MAKER_SERVER", "https://127.0.0.1:9");
    }
    void TearDown() override
    {
        // IsOpen() is asked first because Instance() would otherwise create a box just to close
        // it.
        if (Dlg_About::IsOpen())
            Dlg_About::Instance().close();
        // topLevelWidgets() returns its own list, so deleting windows does not disturb the loop's
        // iteration. Hidden licence windows are removed too, which LicenceWindows() would not
        // find.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<Dlg_LicenseAgreement*>(widget))
                delete widget;
        // Deletions put off with deleteLater() would otherwise wait for an event loop. They are
        // carried out here, while the App still exists.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("QUARROW_MAKER_SERVER");
        // The App goes before the secret store is uninstalled, so the store is still in place
        // during its destruction.
        app.reset();
        Menu::ResetForTests();
        platform::SecretStore::Install(nullptr);
        platform::SetPictureFolderOverride({});
    }

    QString PreferencesFile() const { return QDir(settingsFolder.path()).filePath("Preferences.ini"); }

    static QList<Dlg_LicenseAgreement*> LicenceWindows()
    {
        QList<Dlg_LicenseAgreement*> found;
        // Counts visible windows only, so one that was closed but not yet deleted does not add to
        // the result.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<Dlg_LicenseAgreement*>(widget); window && window->isVisible())
                found << window;
        return found;
    }

    QTemporaryDir settingsFolder;
    platform::MemorySecretStore secrets;
    std::unique_ptr<App> app;
    FakeChoosers choosers;
};

} // namespace

TEST_F(AboutBox, ShowsNameVersionAndNotice)
{
    Dlg_About& about = Dlg_About::Instance();
    // Repeated calls must return the same box, since the other tests call Instance() again instead
    // of keeping a pointer.
    EXPECT_EQ(&Dlg_About::Instance(), &about);
    EXPECT_EQ(about.windowTitle(), "Quarrow");
    EXPECT_EQ(about.size(), QSize(420, 233));
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(about.StaticText7->text(), "Quarrow");
    // The first part is the Prefs_AppVersion set by the fixture; the box adds the "64bit" ending.
    EXPECT_EQ(about.ST_Version->text(), "3.4.6-US (14) 64bit");
    EXPECT_EQ(about.StaticText1->text(), "Copyright \u00A9 2008-2026 Velmora - All rights reserved.");
    EXPECT_EQ(about.CV_Tools->geometry(), QRect(386, 11, 26, 18));
    EXPECT_EQ(about.Canvas1->geometry(), QRect(178, 16, 64, 64));
    EXPECT_EQ(about.Canvas4->geometry(), QRect(165, 147, 90, 20));
}

// CR LF counts as one break, not two. Two breaks in a row give two separators with nothing between
// them, hence the double space in the fourth case.
TEST(AboutNotice, EveryLineBreakBecomesOneSeparator)
{
    const struct {
        const char* notice;
        const char* line;
    } cases[] = {
        {"A\r\nB", "A - B"}, {"A\rB", "A - B"}, {"A\nB", "A - B"}, {"A\r\n\r\nB", "A -  - B"}, {"A", "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoticeOnOneLine(c.notice), c.line) << c.notice;
}

TEST_F(AboutBox, ToolsMenuDismissedDoesNothing)
{
    // The file must exist beforehand, or the last check, that it is still there, would prove
    // nothing.
    app->Prefs_Save();
    FakeMessageDialog dialogs;
    Dlg_About& about = Dlg_About::Instance();
    // No entry is queued in popupChoices, so the popup is dismissed and the handler returns false.
    EXPECT_FALSE(about.CV_Tools_MouseDown(3, 4));
    ASSERT_EQ(choosers.popups.size(), 1);
    const auto& items = choosers.popups[0];
    // The separator takes up index 1, which is why the reset tests queue choice 2 and the licence
    // test choice 0.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].caption, "License Agreement");
    EXPECT_FALSE(items[0].icon.isNull());
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].caption, "Restore Factory Settings");
    EXPECT_FALSE(items[2].icon.isNull());
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_TRUE(LicenceWindows().isEmpty());
    EXPECT_TRUE(QFile::exists(PreferencesFile()));
}

TEST_F(AboutBox, LicenceAgreementOpensANewWindowEachTime)
{
    Dlg_About& about = Dlg_About::Instance();
    about.show();
    // One choice for each of the two calls below; both pick the License Agreement item.
    choosers.popupChoices << 0 << 0;
    about.CV_Tools_MouseDown(0, 0);
    about.CV_Tools_MouseDown(0, 0);
    const QList<Dlg_LicenseAgreement*> windows = LicenceWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->windowTitle(), "License Agreement");
    EXPECT_EQ(windows[0]->mSKU, "5");
    EXPECT_TRUE(about.isVisible()); // the About box stays
}

TEST_F(AboutBox, FactoryResetAsksFirstAndCancelKeepsEverything)
{
    // 12 differs from the factory value of 6, so a reset despite Cancel would show at the end of
    // the test.
    app->Prefs_Connections = 12;
    app->Prefs_Save();
    FakeMessageDialog dialogs(MessageBoxButton::Cancel);
    choosers.popupChoices << 2;
    Dlg_About::Instance().CV_Tools_MouseDown(0, 0);

    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const platform::MessageBoxContent& box = dialogs.LastCall().content;
    EXPECT_EQ(box.icon, platform::MessageBoxIcon::Caution);
    EXPECT_EQ(box.title, "Warning");
    EXPECT_EQ(box.message, "Do you really want to reset the Quarrow preferences to the factory default settings?");
    // It says what goes besides the settings.
    EXPECT_EQ(box.explanation, "If you click on the OK button, all your settings go back to their factory values, and "
                               "your URL lists, address history, skip rules and proxy password are removed. Click on "
                               "the Cancel button to keep your current settings.");
    EXPECT_EQ(box.actionCaption, "OK");
    EXPECT_EQ(box.cancelCaption, "Cancel");
    EXPECT_TRUE(box.cancelVisible);
    EXPECT_FALSE(box.alternateVisible);
    // One beep has to sound before the box appears.
    EXPECT_EQ(dialogs.LastCall().beepsBefore, 1);
    EXPECT_TRUE(QFile::exists(PreferencesFile()));
    EXPECT_EQ(app->Prefs_Connections, 12);
}

// After the reset the file is gone and the settings in memory are those of a
// first run, so the next save writes defaults, not the old settings.
TEST_F(AboutBox, FactoryResetDeletesTheFileAndResetsTheSettingsInMemory)
{
    // The preferences below are moved away from their factory values, so each later check fails if
    // the reset misses its setting. The user ID and launch count are set for the opposite reason:
    // they must come through unchanged.
    app->Prefs_Connections = 12;
    app->Prefs_UserAgent = "My Agent";
    app->Prefs_Download_Path = "/somewhere/else";
    app->Prefs_CheckForUpdatesAtLaunch = 1;
    app->Prefs_Window_Left = 300;
    app->Prefs_DephLevel = 3;
    app->Url_History = QStringList{"https://old.example/"};
    app->Prefs_URL_Skip.AppendRow({"0", "https://skip.example", "1"});
    app->Prefs_URL_List.AppendRow({"https://list.example", "Mine", "1", "", ""});
    // An emptied map shows that the reset rebuilds the built-in entries and does not merely leave
    // the map alone.
    app->etx_map.Clear();
    app->Prefs_UserID = "site user"; // credentials of this run stay
    app->LaunchCount = 7;
    app->Prefs_Save();
    // Confirms the save wrote a file, so its absence after the reset is the reset's doing.
    ASSERT_TRUE(QFile::exists(PreferencesFile()));

    FakeMessageDialog dialogs(MessageBoxButton::Action);
    choosers.popupChoices << 2;
    Dlg_About::Instance().CV_Tools_MouseDown(0, 0);
    EXPECT_FALSE(QFile::exists(PreferencesFile()));

    // A separate Preferences object supplies the expected values, so these comparisons follow a
    // change of the defaults without an edit here.
    Preferences firstRun;
    firstRun.Prefs_SetDefaults();
    EXPECT_EQ(app->Prefs_Connections, firstRun.Prefs_Connections);
    EXPECT_EQ(app->Prefs_UserAgent, firstRun.Prefs_UserAgent);
    EXPECT_EQ(app->Prefs_Download_Path, firstRun.Prefs_Download_Path);
    EXPECT_EQ(app->Prefs_CheckForUpdatesAtLaunch, -1);
    EXPECT_EQ(app->Prefs_Window_Left, 0);
    // The factory depth is Infinite, as a first run's and the preferences
    // window's Factory Settings give: a whole-site dump copies the site.
    EXPECT_EQ(app->Prefs_DephLevel, 500);
    EXPECT_TRUE(app->Url_History.isEmpty());
    EXPECT_EQ(app->Prefs_URL_Skip.LastRow(), 0);
    EXPECT_EQ(app->Prefs_URL_List.LastRow(), 0);
    EXPECT_EQ(app->etx_map.LastRow(), 132); // the built-in file-type map
    EXPECT_EQ(app->Prefs_UserID, "site user");
    EXPECT_EQ(app->LaunchCount, 7);

    app->Prefs_Save(); // what a dump window does as it closes
    QFile saved(PreferencesFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // Searching the whole text finds an old value under whatever key it might have been written.
    EXPECT_FALSE(text.contains("My Agent"));
    EXPECT_FALSE(text.contains("old.example"));
    EXPECT_FALSE(text.contains("skip.example"));
    // The tab after the equals sign and the CR LF belong to the expected text, so a change in the
    // file's format also fails here.
    EXPECT_TRUE(text.contains("Connections=\t6\r\n"));
    EXPECT_TRUE(text.contains("Deph_Level=\t500\r\n"));
}

// A missing file must neither stop the reset in memory nor bring up a second message box.
TEST_F(AboutBox, FactoryResetWithoutAFileStillResetsMemory)
{
    app->Prefs_Connections = 12;
    ASSERT_FALSE(QFile::exists(PreferencesFile()));
    FakeMessageDialog dialogs(MessageBoxButton::Action);
    choosers.popupChoices << 2;
    Dlg_About::Instance().CV_Tools_MouseDown(0, 0);
    EXPECT_EQ(dialogs.Calls().size(), 1u); // the question only
    EXPECT_FALSE(QFile::exists(PreferencesFile()));
    EXPECT_EQ(app->Prefs_Connections, 6);
}

TEST_F(AboutBox, FileCloseClosesTheBox)
{
    Dlg_About& about = Dlg_About::Instance();
    about.show();
    // The menu command is meant for the front window, so the box has to be registered as such
    // before FileClose is chosen.
    Menu::Shared().SetFrontWindow(&about);
    EXPECT_TRUE(Menu::Shared().Choose("FileClose"));
    // The box may be deleted only through a deferred event, so that event is delivered before
    // IsOpen() is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Dlg_About::IsOpen());
    // Leaves the shared menu without a pointer to the box that has just been closed.
    Menu::Shared().SetFrontWindow(nullptr);
}
