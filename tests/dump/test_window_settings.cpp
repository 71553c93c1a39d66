// The settings copy a dump window takes when it becomes active while idle.

#include "WindowTestFixture.h"

#include "common/NamedTexts.h"
#include "shell/Toolbar_Main.h"

#include <QComboBox>
#include <QTemporaryDir>

using windowtest::WindowTest;

namespace {

// Nearly every number is used for one setting only, so a copy taken from the wrong field fails
// with that other field's value. Prefs_FileSize1 and Prefs_FileHandling are chosen for their
// effect on Prefs_HeadBeforeGet instead.
void fillDistinctSettings(App& app)
{
    app.Prefs_Download_Path = QStringLiteral("/tmp/dl-folder");
    app.Prefs_LogTransactions = 1;
    app.Prefs_LogAllContents = 2;
    app.Prefs_LogURLs = 3;
    app.Prefs_LogCookies = 4;
    app.Prefs_LogEmails = 5;
    // Zero here together with file handling 2 gives Prefs_HeadBeforeGet 0 below. A nonzero value
    // would turn it to 1, as the case {1, 0, 2, 1} of the header phase test shows.
    app.Prefs_FileSize1 = 0;
    app.Prefs_FileSize1Rule = 6;
    app.Prefs_FileSize1Size = 7;
    app.Prefs_FileSize1Unit = 8;
    app.Prefs_FileSize2 = 9;
    app.Prefs_FileSize2Rule = 10;
    app.Prefs_FileSize2Size = 11;
    app.Prefs_FileSize2Unit = 12;
    app.Prefs_RebuildHierarchy = 13;
    app.Prefs_FileHandling = 2;
    app.Prefs_External_Links = 14;
    app.Prefs_Relink = 15;
    app.Prefs_UserID = QStringLiteral("site-user");
    app.Prefs_Password = QStringLiteral("site-secret");
    app.Prefs_DephLevel = 16;
    app.Prefs_OnlyDeeperURLs = 17;
    // The window stores one less, so 15 here is expected as 14 there.
    app.Prefs_Connections = 15;
    app.Prefs_UserAgent = QStringLiteral("Agent/1.0");
    app.Prefs_TimeOut = 45;
    app.Prefs_UseProxy = 18;
    app.Prefs_ProxyServer = QStringLiteral("proxy.example");
    app.Prefs_ProxyPort = 8080;
    app.Prefs_ProxyUserID = QStringLiteral("proxy-user");
    app.Prefs_ProxyPassword = QStringLiteral("proxy-secret");
    // Cleared first so that the two rows land at 1 and 2 whatever the table held before. Rows and
    // columns count from 1: Cell(1, 7) is "1" and Cell(2, 7) is "0", which the deep copy test
    // relies on.
    app.etx_map.Clear();
    app.etx_map.AppendRow({"HTML", "text/html", ".html", "html", "TEXT", "MOSS", "1", "1", "600"});
    app.etx_map.AppendRow({"JPEG", "image/jpeg", ".jpg", "jpg", "JPEG", "ogle", "0", "0", "610"});
    app.Prefs_URL_Skip.Clear();
    app.Prefs_URL_Skip.AppendRow({"2", "logout", "1"});
}

} // namespace

// The settings are filled before the activation, because the copy is a snapshot of that moment. No
// dump has been started, so the engine is idle and the activation takes the copy.
TEST_F(WindowTest, IdleActivationCopiesEverySettingUnderTheWindowsNames)
{
    fillDistinctSettings(*app);
    Dlg_Quarrow* window = NewWindow();
    window->Event_Activated();
    const DumpSettings& s = window->Settings();

    EXPECT_EQ(s.Prefs_Download_Path, "/tmp/dl-folder");
    EXPECT_EQ(s.Prefs_LogTransactions, 1);
    EXPECT_EQ(s.Prefs_LogAllContents, 2);
    EXPECT_EQ(s.Prefs_LogLinks, 3); // from Prefs_LogURLs
    EXPECT_EQ(s.Prefs_LogCookies, 4);
    EXPECT_EQ(s.Prefs_LogEmails, 5);
    EXPECT_EQ(s.Prefs_FileSize1, 0);
    EXPECT_EQ(s.Prefs_FileSize1Rule, 6);
    EXPECT_EQ(s.Prefs_FileSize1Size, 7);
    EXPECT_EQ(s.Prefs_FileSize1Unit, 8);
    EXPECT_EQ(s.Prefs_FileSize2, 9);
    EXPECT_EQ(s.Prefs_FileSize2Rule, 10);
    EXPECT_EQ(s.Prefs_FileSize2Size, 11);
    EXPECT_EQ(s.Prefs_FileSize2Unit, 12);
    EXPECT_EQ(s.Prefs_RebuildHierarchy, 13);
    EXPECT_EQ(s.Prefs_FileHandling, 2);
    EXPECT_EQ(s.Prefs_AllowExternalURL, 14); // from Prefs_External_Links
    EXPECT_EQ(s.Prefs_Relink, 15);
    EXPECT_EQ(s.Prefs_UserID, "site-user");
    EXPECT_EQ(s.Prefs_Password, "site-secret");
    EXPECT_EQ(s.Prefs_DepthLevel, 16); // from Prefs_DephLevel
    EXPECT_EQ(s.Prefs_OnlyDeeperURLs, 17);
    EXPECT_EQ(s.Prefs_Connections, 14); // the highest worker number
    EXPECT_EQ(s.Prefs_UserAgent, "Agent/1.0");
    EXPECT_EQ(s.Prefs_TimeOut, 45);
    EXPECT_EQ(s.Prefs_UseProxy, 18);
    EXPECT_EQ(s.Prefs_ProxyServer, "proxy.example");
    EXPECT_EQ(s.Prefs_ProxyPort, 8080);
    EXPECT_EQ(s.Prefs_ProxyUserID, "proxy-user");
    EXPECT_EQ(s.Prefs_ProxyPassword, "proxy-secret");
    // These two have no source of the same name in fillDistinctSettings: an idle activation turns
    // saving on and works out the header phase from the size rule and the file handling.
    EXPECT_TRUE(s.Prefs_SaveFile);
    EXPECT_EQ(s.Prefs_HeadBeforeGet, 0);
    // Compares whole tables, so a lost row or a changed cell in any column fails here.
    EXPECT_EQ(s.Prefs_etx_map, app->etx_map);
    EXPECT_EQ(s.Prefs_URL_Skip, app->Prefs_URL_Skip);
}

// One window is activated again and again while idle, so each round also shows that a new
// activation replaces the values of the round before.
TEST_F(WindowTest, ConnectionCountAndDepthCopies)
{
    Dlg_Quarrow* window = NewWindow();
    const struct {
        qint64 connections, workers;
    } counts[] = {{1, 0}, {6, 5}, {15, 14}};
    for (const auto& c : counts) {
        app->Prefs_Connections = c.connections;
        window->Event_Activated();
        EXPECT_EQ(window->Settings().Prefs_Connections, c.workers) << c.connections;
    }
    // Unlike the connection count, the depth is copied as it stands: 0 stays 0 and 500 is not cut
    // to a smaller limit.
    for (qint64 depth : {0, 1, 30, 500}) {
        app->Prefs_DephLevel = depth;
        window->Event_Activated();
        EXPECT_EQ(window->Settings().Prefs_DepthLevel, depth);
    }
}

// The expected value is 1 when the first size rule is on or the file handling is 1 or 3. The
// second size rule alone does not ask for it: {0, 1, 2, 0} stays 0. A change to the condition must
// keep all these combinations.
TEST_F(WindowTest, HeaderPhaseFollowsSizeRuleAndFileHandling)
{
    Dlg_Quarrow* window = NewWindow();
    const struct {
        qint64 size1, size2, handling, head;
    } cases[] = {
        {1, 0, 0, 1}, {1, 0, 2, 1}, {0, 0, 1, 1}, {0, 0, 3, 1}, {0, 0, 0, 0}, {0, 0, 2, 0}, {0, 1, 0, 0}, {0, 1, 2, 0},
    };
    for (const auto& c : cases) {
        app->Prefs_FileSize1 = c.size1;
        app->Prefs_FileSize2 = c.size2;
        app->Prefs_FileHandling = c.handling;
        window->Event_Activated();
        EXPECT_EQ(window->Settings().Prefs_HeadBeforeGet, c.head)
            << "size1 " << c.size1 << " size2 " << c.size2 << " handling " << c.handling;
    }
}

TEST_F(WindowTest, TablesAreDeepCopiesCutToTheCurrentLength)
{
    fillDistinctSettings(*app);
    app->Prefs_URL_Skip.AppendRow({"0", "https://a.example", "1"});
    Dlg_Quarrow* window = NewWindow();
    window->Event_Activated();
    // One row from fillDistinctSettings plus the one appended above.
    ASSERT_EQ(window->Settings().Prefs_URL_Skip.LastRow(), 2);

    // Changing the window's copies leaves the application's tables alone...
    window->Settings().Prefs_etx_map.Cell(1, 7) = QStringLiteral("0");
    window->Settings().Prefs_URL_Skip.Cell(1, 2) = QStringLiteral("changed");
    EXPECT_EQ(app->etx_map.Cell(1, 7), "1");
    EXPECT_EQ(app->Prefs_URL_Skip.Cell(1, 2), "logout");

    // ...and the application's changes reach the window only at the next idle activation.
    app->Prefs_URL_Skip.RemoveRow(2);
    // The second row's column 7 was copied as "0", so the next check tells a separate copy from a
    // shared one.
    app->etx_map.Cell(2, 7) = QStringLiteral("1");
    EXPECT_EQ(window->Settings().Prefs_etx_map.Cell(2, 7), "0");
    window->Event_Activated();
    // The window's table held two rows and must shrink to one; a copy that only overwrote the rows
    // present in the source would keep the removed row.
    EXPECT_EQ(window->Settings().Prefs_URL_Skip.LastRow(), 1);
    EXPECT_EQ(window->Settings().Prefs_URL_Skip.Cell(1, 2), "logout");
    EXPECT_EQ(window->Settings().Prefs_etx_map.Cell(2, 7), "1");

    // Empty tables give empty copies with the right column counts.
    app->etx_map.Clear();
    app->Prefs_URL_Skip.Clear();
    window->Event_Activated();
    // The column counts are those of the rows appended at the start, nine and three, and must
    // survive a copy that has no row to take them from.
    EXPECT_EQ(window->Settings().Prefs_etx_map.LastRow(), 0);
    EXPECT_EQ(window->Settings().Prefs_etx_map.Columns(), 9);
    EXPECT_EQ(window->Settings().Prefs_URL_Skip.LastRow(), 0);
    EXPECT_EQ(window->Settings().Prefs_URL_Skip.Columns(), 3);
}

// Walks one window through running, paused, stopping and back to idle. The order matters: each
// state is reached from the one before, and the last part needs the changes made by expectCopyKept
// to be still waiting in the application.
TEST_F(WindowTest, ActivationOutsideIdleKeepsTheCopyAndDumpTypeAndAuth)
{
    fillDistinctSettings(*app);
    QTemporaryDir downloads;
    ASSERT_TRUE(downloads.isValid());
    app->Prefs_Download_Path = downloads.path();
    Dlg_Quarrow* window = NewWindow();
    window->Event_Activated();

    // The dump runs on the copy taken while idle; what the application
    // changes meanwhile waits for the next idle activation.
    const auto expectCopyKept = [&](const char* state) {
        // The copy was taken with a timeout of 45, so 60 would show that it was refreshed.
        // Prefs_SaveFile has to be false before this is called: an idle activation sets it to
        // true, so staying false proves that nothing was reset.
        app->Prefs_TimeOut = 60;
        app->Prefs_Download_Path = QStringLiteral("/elsewhere");
        window->Event_Activated();
        EXPECT_EQ(window->Settings().Prefs_TimeOut, 45) << state;
        EXPECT_EQ(window->Settings().Prefs_Download_Path, downloads.path()) << state;
        EXPECT_FALSE(window->Settings().Prefs_SaveFile) << state;
    };

    window->CB_URL->setEditText(QStringLiteral("https://127.0.0.1:9/"));
    window->ToolbarMain->Press(QStringLiteral("DumpButton"));
    ASSERT_EQ(window->Engine().State(), DumpState::Running);
    // Set only once the dump is running, as values a dump may have changed in the window's own
    // settings. The checks after the dump expect the first two to outlive the next idle activation
    // and the third not to.
    window->Settings().Prefs_ExtractLinks = 1;
    window->Settings().Prefs_Auth = true;
    window->Settings().Prefs_SaveFile = false;
    expectCopyKept("running");

    window->ToolbarMain->Press(QStringLiteral("PauseButton"));
    ASSERT_EQ(window->Engine().State(), DumpState::Paused);
    expectCopyKept("paused");

    window->ToolbarMain->Press(QStringLiteral("DumpButton"));
    window->Engine().Dump_Cancel();
    ASSERT_EQ(window->Engine().State(), DumpState::Stopping);
    expectCopyKept("stopping");

    // Called directly to bring the engine from stopping to idle, without waiting for the workers.
    window->Engine().Dump_Finish(kErrors::kStatus_DownloadCanceledByUser(),
                                 DumpPicture::Named(DumpPictures::IconStop()));
    ASSERT_EQ(window->Engine().State(), DumpState::Idle);
    // Differs from the 1 held by the window, so copying this setting on activation would show up
    // below.
    app->Prefs_ExtractLinks = 0;
    window->Event_Activated();
    EXPECT_EQ(window->Settings().Prefs_TimeOut, 60);
    EXPECT_TRUE(window->Settings().Prefs_SaveFile);
    EXPECT_EQ(window->Settings().Prefs_ExtractLinks, 1);
    EXPECT_TRUE(window->Settings().Prefs_Auth);
}
