// Start-up against a private home folder: folders, migration, captions,
// settings, launch counter.

#include "AppTestSupport.h"

#include "platform/Pictures.h"
#include "platform/SecretStore.h"
#include "testkit/SourceTree.h"

#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

class StartUp : public AppFixture {
protected:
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
    void TearDown() override
    {
        AppFixture::TearDown();
        platform::SetPictureFolderOverride({});
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }
    QString PrefsFile() const { return home.path() + "/.config/Velmora/Quarrow/Preferences.ini"; }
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
    EXPECT_EQ(QGuiApplication::windowIcon().cacheKey(), app->Prefs_AppIcon.cacheKey());
    EXPECT_EQ(app->Window_Number, -1);
    EXPECT_EQ(app->Folder_ErrorLogs, home.path() + "/Documents/Velmora/Quarrow/Error Logs");
    for (const QString& folder : {app->Folder_Prefs, app->Folder_ErrorLogs, app->Folder_TemporaryFiles,
                                  app->Folder_Trash, app->Folder_Icons})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();

    // Captions with the product's and the maker's names; base entry hidden.
    Menu& menu = Menu::Shared();
    EXPECT_EQ(menu.Item("AppleAboutMenu")->Text(), "About Quarrow...");
    EXPECT_EQ(menu.Item("HelpAppMenu")->Text(), "Quarrow Help");
    EXPECT_EQ(menu.Item("HelpHomePageMenu")->Text(), "Velmora Home Page");
    EXPECT_EQ(menu.Item("HelpSupportMenu")->Text(), "Contact Support");
    EXPECT_FALSE(app->WindowMenuUntitled()->Visible());

    // The default file exists; the raised counter is in memory only.
    EXPECT_EQ(app->LaunchCount, 1);
    ASSERT_TRUE(QFile::exists(PrefsFile()));
    EXPECT_FALSE(ReadPrefs().contains("LaunchCount=\t1"));
    // The map's rows took the icon numbers set before the settings were read.
    ASSERT_EQ(app->etx_map.LastRow(), 101);
    const QStringList icons{"600", "610", "620", "630", "640", "650", "660", "670", "680"};
    for (int row = 1; row <= app->etx_map.LastRow(); ++row)
        EXPECT_TRUE(icons.contains(app->etx_map.Cell(row, 9))) << row;

    app->Prefs_Save();
    EXPECT_TRUE(ReadPrefs().contains("LaunchCount=\t1\r\n"));

    // The next start counts on from the saved value.
    app.reset();
    Menu::ResetForTests();
    app = std::make_unique<App>();
    app->Event_Opening();
    EXPECT_EQ(app->LaunchCount, 2);
    EXPECT_EQ(app->Folder_Prefs, home.path() + "/.config/Velmora/Quarrow");
}

TEST_F(StartUp, OlderSettingsAreCarriedOverBeforeTheyAreRead)
{
    QFile old(home.path() + "/.config/Quarrow Preferences");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("LaunchCount=\t7\r\nCheckForUpdatesAtLaunch=\t1\r\n");
    old.close();

    app->Event_Opening();
    EXPECT_EQ(app->LaunchCount, 8);
    EXPECT_EQ(app->Prefs_CheckForUpdatesAtLaunch, 1);
}

TEST_F(StartUp, LaunchWindowThenUpdateQuestionAndNothingForAFile)
{
    app->Event_Opening();
    app->Prefs_CheckForUpdatesAtLaunch = 1;
    app->Event_DocumentOpened("/tmp/x.kobl");
    EXPECT_EQ(app->MainWindowCount, 0);
    EXPECT_TRUE(checks.isEmpty());

    app->Event_DocumentCreated();
    EXPECT_EQ(app->MainWindowCount, 1);
    EXPECT_FALSE(app->Startingup);
    ASSERT_EQ(checks.size(), 1);
    EXPECT_FALSE(checks[0].manual);
    // The date of the check reached the file before the check started.
    EXPECT_TRUE(ReadPrefs().contains("LastUpdateCheckDate=\t" + QByteArray::number(app->Prefs_LastUpdateCheckDate)));
    EXPECT_EQ(app->WindowPtr(0)->windowTitle(), "untitled");
}
