// Start-up against a private home folder: folders, migration, captions,
// settings, launch counter.

#include "AppTestSupport.h"

#include "platform/Pictures.h"
#include "platform/SecretStore.h"
#include "testkit/FakeMessageDialog.h"
#include "testkit/SourceTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Gives each test a temporary home folder of its own, so that settings are neither read from nor
// written to the account running the tests.
class StartUp : public AppFixture {
protected:
    // The order matters. The environment is redirected before the base class sets up, so whatever
    // asks for a folder from then on gets the temporary one. Folder_Prefs can be cleared only
    // afterwards, when app exists; start-up then has to find the folder itself.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
        QDir().mkpath(home.path() + "/.config");
        platform::SetPictureFolderOverride(SourcePath(QStringLiteral("resources/pictures")));
        AppFixture::SetUp();
        app->Folder_Prefs.clear();
    }
    // The base class goes first, while the environment still points at the temporary home, so that
    // nothing done there touches the real one.
    void TearDown() override
    {
        AppFixture::TearDown();
        platform::SetPictureFolderOverride({});
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }
    QString PrefsFile() const { return home.path() + "/.config/Velmora/Quarrow/Preferences.ini"; }
    // Gives an empty array when the file cannot be opened. A check that a text is absent would
    // then pass too, so make sure first that the file exists.
    QByteArray ReadPrefs() const
    {
        QFile file(PrefsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir home;
    QByteArray savedHome;
    QByteArray savedConfig;
};

} // namespace

TEST_F(StartUp, FirstRunMakesFoldersLoadsDefaultsAndCountsInMemory)
{
    app->Event_Opening();

    EXPECT_TRUE(app->Startingup);
    EXPECT_EQ(app->Prefs_AppVersion, "3.4.6-US (14)");
    EXPECT_FALSE(app->Prefs_AppIcon.isNull());
    // Equal cache keys mean that both icons share the same data, not merely that they look alike.
    EXPECT_EQ(QGuiApplication::windowIcon().cacheKey(), app->Prefs_AppIcon.cacheKey());
    EXPECT_EQ(app->Window_Number, -1);
    EXPECT_EQ(app->Folder_ErrorLogs, home.path() + "/Documents/Velmora/Quarrow/Error Logs");
    for (const QString& folder :
         {app->Folder_Prefs, app->Folder_ErrorLogs, app->Folder_TemporaryFiles, app->Folder_Trash, app->Folder_Icons})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();

    // Captions with the product's and the maker's names; base entry hidden.
    Menu& menu = Menu::Shared();
    EXPECT_EQ(menu.Item("AppleAboutMenu")->Text(), "About Quarrow...");
    EXPECT_EQ(menu.Item("HelpAppMenu")->Text(), "Quarrow Help");
    EXPECT_EQ(menu.Item("HelpHomePageMenu")->Text(), "Velmora Home Page");
    EXPECT_EQ(menu.Item("HelpSupportMenu")->Text(), "Contact Support");
    EXPECT_FALSE(app->WindowMenuUntitled()->Visible());

    // A whole-site dump copies the site: the factory depth is Infinite.
    EXPECT_EQ(app->Prefs_DephLevel, 500);
    EXPECT_TRUE(ReadPrefs().contains("Deph_Level=\t500\r\n"));

    // The default file exists; the raised counter is in memory only.
    EXPECT_EQ(app->LaunchCount, 1);
    // Guards the next check, which would also succeed if there were no file.
    ASSERT_TRUE(QFile::exists(PrefsFile()));
    EXPECT_FALSE(ReadPrefs().contains("LaunchCount=\t1"));
    // The map's rows took the icon numbers set before the settings were read.
    ASSERT_EQ(app->etx_map.LastRow(), 132);
    const QStringList icons{"600", "610", "620", "630", "640", "650", "660", "670", "680"};
    // Rows count from 1 and LastRow is itself a row, hence the <=. Column 9 holds the icon number.
    for (int row = 1; row <= app->etx_map.LastRow(); ++row)
        EXPECT_TRUE(icons.contains(app->etx_map.Cell(row, 9))) << row;

    app->Prefs_Save();
    EXPECT_TRUE(ReadPrefs().contains("LaunchCount=\t1\r\n"));

    // The next start counts on from the saved value.
    app.reset();
    // Imitates a new process: the old App goes first, then the menu it used, and only then is a
    // new App made. Folder_Prefs is not cleared this time, and must still come out under the
    // private home.
    Menu::ResetForTests();
    app = std::make_unique<App>();
    app->Event_Opening();
    EXPECT_EQ(app->LaunchCount, 2);
    EXPECT_EQ(app->Folder_Prefs, home.path() + "/.config/Velmora/Quarrow");
}

TEST_F(StartUp, OlderSettingsAreCarriedOverBeforeTheyAreRead)
{
    // The older settings are a single file directly in the configuration folder, not in the
    // maker's and product's folders below it.
    QFile old(home.path() + "/.config/Quarrow Preferences");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("LaunchCount=\t7\r\nCheckForUpdatesAtLaunch=\t1\r\n"
              "/Etx_Map_entry=\tWeb page\ttext/html\t.html\thtml\t\t\t1\t1\t610\r\n");
    old.close();

    FakeMessageDialog dialogs;
    app->Event_Opening();
    // 7 from the old file plus this launch gives 8. A count of 1 would mean that the settings were
    // read before they were carried over.
    EXPECT_EQ(app->LaunchCount, 8);
    EXPECT_EQ(app->Prefs_CheckForUpdatesAtLaunch, 1);
    EXPECT_TRUE(dialogs.Calls().empty()); // a whole file: nothing to say
}

TEST_F(StartUp, ADamagedPreferencesFileIsToldOnceAndKept)
{
    QDir().mkpath(QFileInfo(PrefsFile()).path());
    QFile damaged(PrefsFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The length is given because the bytes contain zeros: two high bytes, two zeros and six
    // letters make 10. Without it the array would end after the second byte.
    damaged.write(QByteArray("\xff\xfe\0\0binary", 10));
    damaged.close();

    // Has to exist before start-up runs, so that the alert is recorded instead of shown.
    FakeMessageDialog dialogs;
    app->Event_Opening();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const platform::MessageBoxContent& alert = dialogs.LastCall().content;
    EXPECT_EQ(alert.icon, platform::MessageBoxIcon::Caution);
    EXPECT_EQ(alert.message, "The preferences file could not be read.");
    EXPECT_EQ(alert.explanation,
              "The factory settings are used instead. The damaged file was kept as \"" + PrefsFile() + ".damaged\".");
    EXPECT_EQ(alert.actionCaption, "OK");
    EXPECT_FALSE(alert.cancelVisible);
    // As on a first run, the factory table has 132 rows and the counter starts at 1.
    EXPECT_EQ(app->etx_map.LastRow(), 132);
    EXPECT_EQ(app->LaunchCount, 1);

    // The repaired file reads whole at the next start: nothing more to say.
    app.reset();
    Menu::ResetForTests();
    app = std::make_unique<App>();
    app->Event_Opening();
    // The same recorder covers both starts, so a size of 1 means that the second start added no
    // alert.
    EXPECT_EQ(dialogs.Calls().size(), 1u);
}

TEST_F(StartUp, LaunchWindowThenUpdateQuestionAndNothingForAFile)
{
    app->Event_Opening();
    app->Prefs_CheckForUpdatesAtLaunch = 1;
    // Opening a document during start-up neither makes a main window nor starts a check, even
    // though silent checks are switched on.
    app->Event_DocumentOpened("/tmp/x.kobl");
    EXPECT_EQ(app->MainWindowCount, 0);
    EXPECT_TRUE(checks.isEmpty());

    // This event makes the launch window, ends the start-up phase and then starts the update
    // check.
    app->Event_DocumentCreated();
    EXPECT_EQ(app->MainWindowCount, 1);
    EXPECT_FALSE(app->Startingup);
    ASSERT_EQ(checks.size(), 1);
    EXPECT_FALSE(checks[0].manual);
    // The date of the check reached the file before the check started.
    EXPECT_TRUE(ReadPrefs().contains("LastUpdateCheckDate=\t" + QByteArray::number(app->Prefs_LastUpdateCheckDate)));
    EXPECT_EQ(app->WindowPtr(0)->windowTitle(), "untitled");
}
