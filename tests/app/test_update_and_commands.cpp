// The once-a-day update question at launch and the application's own menu
// commands (updates, what's new, About, user guide, web pages).

#include "AppTestSupport.h"

#include "about/Dlg_About.h"
#include "about/Dlg_VersionHistory.h"
#include "about/UpdateAddresses.h"
#include "about/cVersionChecker.h"
#include "app/FileTypes.h"
#include "platform/DesktopServices.h"
#include "platform/MakerServer.h"
#include "platform/TrustedAuthorities.h"
#include "testkit/FakeMessageDialog.h"
#include "testkit/TestHttpsServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

using platform::MessageBoxButton;

namespace {

const QDateTime kToday(QDate(2024, 3, 5), QTime(10, 0, 0));
// The day as one number, year * 10000 + month * 100 + day: 20240000 + 300 + 5 = 20240305. It has
// to match kToday, since the rows compare it with the date the program works out from the clock.
constexpr qint64 kTodayNumber = 20240305;

// Adds nothing to AppFixture; it gives the launch tests a suite name of their own.
class UpdateAtLaunch : public AppFixture {};

} // namespace

TEST_F(UpdateAtLaunch, DecisionTable)
{
    // One launch: the stored setting and date going in, the answer the fake dialog gives if asked,
    // and what must come out. Where asks is false the answer is never used.
    struct Case {
        const char* what;
        qint64 setting;
        qint64 lastDate;
        MessageBoxButton answer;
        bool asks;
        qint64 settingAfter;
        qint64 dateAfter;
        QList<bool> checks; // manual flag of each check started
    };
    // A setting of 0 means off, 1 a silent check and -1 not decided yet; 2 shows that an unknown
    // value is treated like -1. "Check now" keeps the -1, so the question returns on another day.
    // With the clock set back, 20240310 lies after today but is still a different day, so the
    // check runs.
    const Case cases[] = {
        {"same day, not asked yet", -1, kTodayNumber, MessageBoxButton::Action, false, -1, kTodayNumber, {}},
        {"same day, silent", 1, kTodayNumber, MessageBoxButton::Action, false, 1, kTodayNumber, {}},
        {"off", 0, 20240304, MessageBoxButton::Action, false, 0, 20240304, {}},
        {"silent check", 1, 20240304, MessageBoxButton::Action, false, 1, kTodayNumber, {false}},
        {"first launch: activate", -1, 0, MessageBoxButton::Action, true, 1, kTodayNumber, {false}},
        {"deactivate", -1, 0, MessageBoxButton::Cancel, true, 0, kTodayNumber, {}},
        {"check now", -1, 0, MessageBoxButton::Alternate, true, -1, kTodayNumber, {true}},
        {"closed without a button", -1, 0, MessageBoxButton::None, true, -1, kTodayNumber, {}},
        {"unknown setting asks", 2, 0, MessageBoxButton::Cancel, true, 0, kTodayNumber, {}},
        {"clock set back", 1, 20240310, MessageBoxButton::Action, false, 1, kTodayNumber, {false}},
    };
    // Holds the program's clock at kToday for all rows, so the result does not depend on when the
    // test runs.
    SetClock clock(kToday);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list belongs to the fixture and would otherwise still hold the checks of earlier
        // rows.
        checks.clear();
        app->Prefs_CheckForUpdatesAtLaunch = c.setting;
        app->Prefs_LastUpdateCheckDate = c.lastDate;
        // Made anew for each row, so the number of recorded calls starts at zero.
        FakeMessageDialog dialogs(c.answer);
        QByteArray savedWhileAsking;
        // Takes a copy of the settings file at the moment the question appears. Reading it after
        // the call would not tell whether the date was saved before or after the answer.
        dialogs.OnShow = [&](const platform::MessageBoxContent&) { savedWhileAsking = SavedSettings(); };

        app->Prefs_CheckForUpdates();

        ASSERT_EQ(dialogs.Calls().size(), c.asks ? 1u : 0u);
        if (c.asks) {
            // Saved to the file before the question is shown.
            EXPECT_TRUE(savedWhileAsking.contains("LastUpdateCheckDate=\t20240305\r\n"));
        }
        EXPECT_EQ(app->Prefs_CheckForUpdatesAtLaunch, c.settingAfter);
        EXPECT_EQ(app->Prefs_LastUpdateCheckDate, c.dateAfter);
        QList<bool> manual;
        for (const CheckCall& call : checks) {
            EXPECT_EQ(call.sku, "5");
            EXPECT_EQ(call.appName, "Quarrow");
            manual << call.manual;
        }
        EXPECT_EQ(manual, c.checks);
        // The saved setting is required only where the date changed. The two same-day rows and the
        // "off" row leave the date alone and may not have written the file at all.
        EXPECT_TRUE(SavedSettings().contains("CheckForUpdatesAtLaunch=\t" + QByteArray::number(c.settingAfter) + "\r\n")
                    || c.dateAfter == c.lastDate);
    }
}

TEST_F(UpdateAtLaunch, TheQuestionsTexts)
{
    SetClock clock(kToday);
    FakeMessageDialog dialogs(MessageBoxButton::None);
    // Not decided yet, which is what brings the question up. The stored date must also differ from
    // kToday, or the same-day rule would end the call before it.
    app->Prefs_CheckForUpdatesAtLaunch = -1;
    app->Prefs_CheckForUpdates();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const platform::MessageBoxContent& box = dialogs.LastCall().content;
    EXPECT_EQ(box.icon, platform::MessageBoxIcon::Question);
    EXPECT_EQ(box.title, "Software Update");
    EXPECT_EQ(box.message, "Quarrow can inform you when new versions are available.");
    EXPECT_TRUE(box.explanation.startsWith("This helps make sure"));
    EXPECT_EQ(box.actionCaption, "Activate");
    EXPECT_EQ(box.cancelCaption, "Deactivate");
    EXPECT_EQ(box.alternateCaption, "Check Now");
    EXPECT_TRUE(box.cancelVisible);
    EXPECT_TRUE(box.alternateVisible);
    // The box can be left only through one of its three buttons.
    EXPECT_TRUE(box.buttonsOnly);
}

TEST_F(AppFixture, CheckForUpdatesCommandLeavesTheSettingsAlone)
{
    // Automatic checks are off and the date is long past, so any trace of the launch rules would
    // show: the command must still check, and must change neither value.
    app->Prefs_CheckForUpdatesAtLaunch = 0;
    app->Prefs_LastUpdateCheckDate = 20200101;
    Menu::Shared().RunEnablingPass();
    EXPECT_TRUE(Menu::Shared().Choose("AppleCheckForUpdatesMenu"));
    ASSERT_EQ(checks.size(), 1);
    EXPECT_TRUE(checks[0].manual);
    EXPECT_EQ(app->Prefs_CheckForUpdatesAtLaunch, 0);
    EXPECT_EQ(app->Prefs_LastUpdateCheckDate, 20200101);
}

TEST_F(AppFixture, WebPagesAndUserGuideGoToTheSystem)
{
    platform::RecordingDesktopServices desktop;
    platform::DesktopServices::Install(&desktop);
    // The closing slash is there on purpose: the base address has to come back without it, since
    // the page paths begin with their own.
    qputenv("QUARROW_MAKER_SERVER", "https://127.0.0.1:8443/");
    EXPECT_EQ(platform::MakerServerBase(), "https://127.0.0.1:8443");

    Menu::Shared().Choose("HelpHomePageMenu");
    Menu::Shared().Choose("HelpSupportMenu");
    ASSERT_EQ(desktop.urls.size(), 2);
    EXPECT_EQ(desktop.urls[0].toString(), "https://127.0.0.1:8443/");
    EXPECT_EQ(desktop.urls[1].toString(), "https://127.0.0.1:8443/site/support/dashboard.php");
    qunsetenv("QUARROW_MAKER_SERVER");
    // With the variable gone, the built-in address applies again; only its scheme is checked.
    EXPECT_TRUE(platform::MakerServerBase().startsWith("https://"));

    // Only JP gets the PDF guide; the other three codes open the RTF one, KR included.
    for (const char* code : {"US", "JP", "KR", "FR"}) {
        app->LanguageCode = [code] { return QString(code); };
        Menu::Shared().Choose("HelpAppMenu");
    }
    ASSERT_EQ(desktop.files.size(), 4);
    EXPECT_TRUE(desktop.files[0].endsWith("/UserGuide.rtf"));
    EXPECT_TRUE(desktop.files[1].endsWith("/UserGuide.pdf"));
    EXPECT_TRUE(desktop.files[2].endsWith("/UserGuide.rtf"));
    EXPECT_TRUE(desktop.files[3].endsWith("/UserGuide.rtf"));
    // desktop is local to the test, so it is taken out before it goes out of scope.
    platform::DesktopServices::Install(nullptr);
}

// A desktop where no program opens the guide (none for its type, or the
// file is missing) answers the command with an alert that names the file.
TEST_F(AppFixture, UserGuideThatNothingOpensIsSaidWithItsPlace)
{
    platform::RecordingDesktopServices desktop;
    // The request is still recorded, but the desktop answers that nothing could open the file.
    desktop.filesOpen = false;
    platform::DesktopServices::Install(&desktop);
    FakeMessageDialog dialogs;
    app->LanguageCode = [] { return QStringLiteral("US"); };
    Menu::Shared().Choose("HelpAppMenu");
    platform::DesktopServices::Install(nullptr);

    ASSERT_EQ(desktop.files.size(), 1);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const platform::MessageBoxContent& alert = dialogs.LastCall().content;
    EXPECT_EQ(alert.icon, platform::MessageBoxIcon::Caution);
    EXPECT_EQ(alert.message, "The user guide could not be opened.");
    EXPECT_EQ(alert.explanation, "No program could open \"" + desktop.files.first()
                                     + "\". A word processor such as LibreOffice Writer opens it.");

    // A desktop that opens it says nothing more.
    desktop.filesOpen = true;
    platform::DesktopServices::Install(&desktop);
    Menu::Shared().Choose("HelpAppMenu");
    platform::DesktopServices::Install(nullptr);
    // Still the one alert from the first attempt, so the second added none.
    EXPECT_EQ(dialogs.Calls().size(), 1u);
}

TEST_F(AppFixture, AboutBoxIsOneWindowAndWhatsNewIsNewEachTime)
{
    Menu::Shared().Choose("AppleAboutMenu");
    ASSERT_TRUE(Dlg_About::IsOpen());
    // The address is kept to tell one shared window from a second one that merely looks the same.
    Dlg_About* first = &Dlg_About::Instance();
    EXPECT_TRUE(first->isVisible());
    Menu::Shared().Choose("AppleAboutMenu");
    EXPECT_EQ(&Dlg_About::Instance(), first);

    // File > Close with the About box in front closes it.
    Menu::Shared().SetFrontWindow(first);
    // The About box answers the general Close command itself once it is the front window.
    EXPECT_TRUE(Menu::Shared().Choose("FileClose"));
    // The closed box is deleted through the event queue, so IsOpen can turn false only after this
    // has run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Dlg_About::IsOpen());
    Menu::Shared().SetFrontWindow(nullptr);

    // Collects the visible version windows among all top-level widgets; other windows and hidden
    // ones are passed over.
    const auto whatsNew = [] {
        QList<Dlg_VersionHistory*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<Dlg_VersionHistory*>(w); v && v->isVisible())
                found << v;
        return found;
    };
    // A local address, so that the pages are not requested from the maker's real server.
    qputenv("QUARROW_MAKER_SERVER", "https://127.0.0.1:9");
    Menu::Shared().Choose("HelpWhatsNewMenu");
    Menu::Shared().Choose("HelpWhatsNewMenu");
    const QList<Dlg_VersionHistory*> windows = whatsNew();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->windowTitle(), "What's new?");
    // fromversion stays empty, and toversion is the bare number 3.4.6, without the language and
    // build that Prefs_AppVersion carries.
    EXPECT_EQ(windows[0]->PageAddress(),
              "https://127.0.0.1:9/store/getnews.php?sku=5&fromversion=&toversion=3.4.6&output=html");
    for (Dlg_VersionHistory* window : windows)
        delete window;
    qunsetenv("QUARROW_MAKER_SERVER");
}

TEST(VersionChecker, QueryAddress)
{
    EXPECT_EQ(VersionQueryAddress("https://maker.example", "5"),
              "https://maker.example/pads/getversion.php?sku=5&os=win");
}

TEST(DocumentFileType, DeclaredTypes)
{
    // The group joins the names of both types with a semicolon, and can be asked for before
    // Declare has run.
    EXPECT_EQ(FileTypes::Group(), "Document;special/any");
    FileTypes::Declare();
    // Called twice on purpose: the second call must not add the types again, so the count below
    // stays at 2.
    FileTypes::Declare();
    ASSERT_EQ(FileTypes::All().size(), 2u);
    const FileType* document = FileTypes::Document();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Name, "Document");
    EXPECT_EQ(document->Extensions, QStringList({".kobl"}));
    EXPECT_EQ(document->MacType, "Kobl");
    EXPECT_EQ(document->MacCreator, "KOBL");
    EXPECT_FALSE(document->Imported);
    EXPECT_EQ(FileTypes::SpecialAny()->Name, "special/any");
    EXPECT_TRUE(FileTypes::SpecialAny()->Imported);
    // The extension belongs to no declared document type; the file is accepted all the same, as
    // special/any stands beside Document.
    EXPECT_TRUE(FileTypes::Accepts("anything.bin"));
}

TEST(VersionChecker, ManualCheckReportsAnUnreachableServerAndASilentOneDoesNot)
{
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual);
        testsupport::TestHttpsServer server;
        ASSERT_TRUE(server.IsListening());
        platform::TrustedAuthorities::Reload();
        // The server is reached but answers with an error status, so the check ends without usable
        // version data.
        server.Set("/pads/getversion.php?sku=5&os=win", testsupport::ScriptedResponse::Status(500));
        qputenv("QUARROW_MAKER_SERVER", server.BaseUrl().toUtf8());
        FakeMessageDialog dialogs;

        // The checker deletes itself when it is done. A QPointer turns null at that moment, where
        // a plain pointer would be left dangling.
        QPointer<cVersionChecker> checker = new cVersionChecker;
        bool finished = false;
        // Connected before Check, so the signal cannot be missed however soon the check ends.
        QObject::connect(checker, &cVersionChecker::Finished, [&] { finished = true; });
        checker->Check("5", "Quarrow", manual);
        EXPECT_EQ(checker->mSKU(), "5");
        QElapsedTimer waited;
        waited.start();
        // The answer comes through the event loop, so events are processed in slices of up to 50
        // ms, for 20 seconds at most. The limit keeps a lost answer from hanging the test.
        while (!finished && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(finished);
        // Exactly one request: an error answer is not tried again.
        EXPECT_EQ(server.RequestCount("/pads/getversion.php?sku=5&os=win"), 1);
        // Both rounds fail in the same way; only the check the user asked for may show an alert.
        ASSERT_EQ(dialogs.Calls().size(), manual ? 1u : 0u);
        if (manual) {
            EXPECT_EQ(dialogs.LastCall().content.message, "Could not retrieve version Data. Corrupt data.");
        }
        // processEvents alone does not carry out this deletion outside a running event loop, so it
        // is done here before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(checker.isNull()); // the object goes once its check is over
        qunsetenv("QUARROW_MAKER_SERVER");
    }
}
