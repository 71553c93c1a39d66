// The preferences window as a whole: loading the settings into the controls,
// OK, Cancel, Factory Settings, the single instance, the toolbar, and the
// settings reaching the next dump.

#include "PrefsWindowFixture.h"

#include "dialogs/PrefsListBox.h"
#include "dump/WindowTestFixture.h"
#include "shell/Toolbar_Prefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolBar>

#include <functional>

namespace {

// Settings that differ from the defaults everywhere and that the window
// shows and stores unchanged.
void setDistinctSettings(App& app)
{
    app.Prefs_DephLevel = 7;
    app.Prefs_External_Links = 2;
    // Zero is off here while the factory value is 1, so a setting dropped on the way through the
    // window would show up in the comparisons.
    app.Prefs_Relink = 0;
    app.Prefs_OnlyDeeperURLs = 1;
    app.Prefs_Bandwidth = 1500;
    app.Prefs_Connections = 9;
    app.Prefs_TimeOut = 45;
    app.Prefs_UseProxy = 1;
    // The blanks at both ends are deliberate. The window stores this text, the user agent and the
    // download path untrimmed, so trimming any of them would break the round trip.
    app.Prefs_ProxyServer = QStringLiteral(" proxy.example ");
    app.Prefs_ProxyPort = 3128;
    app.Prefs_ProxyUserID = QStringLiteral("bob");
    app.Prefs_ProxyPassword = QStringLiteral("s3cret");
    app.Prefs_UserAgent = QStringLiteral("Agent/1.0 (test) ");
    app.Prefs_FileSize1 = 1;
    app.Prefs_FileSize1Rule = 4;
    app.Prefs_FileSize1Size = 77;
    app.Prefs_FileSize1Unit = 2;
    app.Prefs_FileSize2 = 1;
    app.Prefs_FileSize2Rule = 2;
    app.Prefs_FileSize2Size = 5;
    app.Prefs_FileSize2Unit = 0;
    app.Prefs_RebuildHierarchy = 0;
    app.Prefs_FileHandling = 3;
    app.Prefs_LogTransactions = 0;
    app.Prefs_LogURLs = 1;
    app.Prefs_LogCookies = 1;
    app.Prefs_LogEmails = 0;
    app.Prefs_LogAllContents = 1;
    app.Prefs_LogDebugInfo = 1;
    app.Prefs_CheckForUpdatesAtLaunch = 1;
    app.Prefs_Download_Path = QStringLiteral("/tmp/site copies ");
    app.Prefs_URL_Skip.Clear();
    app.Prefs_URL_Skip.AppendRow({"2", "logout", "1"});
    app.Prefs_URL_Skip.AppendRow({"7", "odd code", "0"});
    // Column 7 holds a row's on/off flag as the text "1" or "0"; the last test of this file reads
    // the same column.
    app.etx_map.Cell(3, 7) = QStringLiteral("0");
}

TEST_F(PrefsWindowTest, OkWithoutChangesWritesBackTheSameSettingsAndFile)
{
    setDistinctSettings(*app);
    app->Prefs_Save();
    const QByteArray fileBefore = SavedFile();
    // Without this check, two empty files would compare equal at the end and the test would prove
    // nothing.
    ASSERT_FALSE(fileBefore.isEmpty());
    const Preferences before = Settings();

    PressOk(Open());

    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(SavedFile(), fileBefore);
    EXPECT_EQ(Dlg_Prefs::Existing(), nullptr);
}

// One row of the table test below. "set" puts raw values into the settings before the window
// opens, "shows" checks the controls of the open window, and "stored" checks the settings once OK
// has written them back.
struct LoadCase {
    const char* name;
    std::function<void(App&)> set;
    std::function<void(const Dlg_Prefs&)> shows;
    std::function<void(const App&)> stored;
};

TEST_F(PrefsWindowTest, StoredValuesShowByTheirRulesAndOkNormalisesThem)
{
    const QString infinity(QChar(0x221E));
    // Some of these values match no position of their control, so merely opening the window and
    // pressing OK changes them. A bandwidth of 750 puts the slider at 100 and is stored as 250, a
    // time-out of 12 becomes 10, and external-link code 5 becomes 0.
    const LoadCase cases[] = {
        {"update check never asked", [](App& a) { a.Prefs_CheckForUpdatesAtLaunch = -1; },
         [](const Dlg_Prefs& w) { EXPECT_FALSE(w.CK_CheckUpdatesAtLaunch->isChecked()); },
         [](const App& a) { EXPECT_EQ(a.Prefs_CheckForUpdatesAtLaunch, 0); }},
        {"infinite depth", [](App& a) { a.Prefs_DephLevel = 500; },
         [&](const Dlg_Prefs& w) {
             // Depth 500 stands for "no limit". The check box and the label carry that meaning,
             // while the disabled slider merely rests at 1. OK must therefore store 500 from the
             // check box and not the slider's 1.
             EXPECT_TRUE(w.CK_DephLevel->isChecked());
             EXPECT_FALSE(w.Slider_Depth->isEnabled());
             EXPECT_EQ(w.Slider_Depth->value(), 1);
             EXPECT_EQ(w.ST_DephValue->text(), infinity);
         },
         [](const App& a) { EXPECT_EQ(a.Prefs_DephLevel, 500); }},
        {"depth 7", [](App& a) { a.Prefs_DephLevel = 7; },
         [](const Dlg_Prefs& w) {
             EXPECT_FALSE(w.CK_DephLevel->isChecked());
             EXPECT_TRUE(w.Slider_Depth->isEnabled());
             EXPECT_EQ(w.Slider_Depth->value(), 7);
             EXPECT_EQ(w.ST_DephValue->text(), "7");
         },
         [](const App& a) { EXPECT_EQ(a.Prefs_DephLevel, 7); }},
        {"depth 1 raises no slider change", [](App& a) { a.Prefs_DephLevel = 1; },
         [](const Dlg_Prefs& w) { EXPECT_EQ(w.ST_DephValue->text(), "1"); },
         [](const App& a) { EXPECT_EQ(a.Prefs_DephLevel, 1); }},
        {"first-run depth 0", [](App& a) { a.Prefs_DephLevel = 0; },
         [](const Dlg_Prefs& w) {
             // Zero has to lie within the slider's range, or it would come back as 1. In the case
             // before this one, a slider already standing at 1 emits no valueChanged, so the label
             // cannot rely on that signal alone.
             EXPECT_FALSE(w.CK_DephLevel->isChecked());
             EXPECT_EQ(w.Slider_Depth->value(), 0);
             EXPECT_EQ(w.ST_DephValue->text(), "0");
         },
         [](const App& a) { EXPECT_EQ(a.Prefs_DephLevel, 0); }},
        {"bandwidth not in the table", [](App& a) { a.Prefs_Bandwidth = 750; },
         [](const Dlg_Prefs& w) { EXPECT_EQ(w.Slider_Bandwidth->value(), 100); },
         [](const App& a) { EXPECT_EQ(a.Prefs_Bandwidth, 250); }},
        {"time-out not in the list", [](App& a) { a.Prefs_TimeOut = 12; },
         [](const Dlg_Prefs& w) { EXPECT_EQ(w.PopupTimeOut->currentText(), "10"); },
         [](const App& a) { EXPECT_EQ(a.Prefs_TimeOut, 10); }},
        {"unknown external-link code", [](App& a) { a.Prefs_External_Links = 5; },
         [](const Dlg_Prefs& w) { EXPECT_TRUE(w.Radio_NoExternal->isChecked()); },
         [](const App& a) { EXPECT_EQ(a.Prefs_External_Links, 0); }},
        {"re-link 2 and proxy 2",
         [](App& a) {
             // The same number is read in two ways: 2 counts as on for re-linking and is stored as
             // 1, but counts as off for the proxy and is stored as 0.
             a.Prefs_Relink = 2;
             a.Prefs_UseProxy = 2;
         },
         [](const Dlg_Prefs& w) {
             EXPECT_TRUE(w.CK_Relink->isChecked());
             EXPECT_FALSE(w.CK_UseProxy->isChecked());
             EXPECT_FALSE(w.ED_ProxyUrl->isEnabled());
         },
         [](const App& a) {
             EXPECT_EQ(a.Prefs_Relink, 1);
             EXPECT_EQ(a.Prefs_UseProxy, 0);
         }},
        {"first-run file handling", [](App& a) { a.Prefs_FileHandling = 1; },
         [](const Dlg_Prefs& w) { EXPECT_EQ(w.Popup_FileHandling->currentText(), "overwrite if newer"); },
         [](const App& a) { EXPECT_EQ(a.Prefs_FileHandling, 1); }},
        {"second size condition without the first",
         [](App& a) {
             a.Prefs_FileSize1 = 0;
             a.Prefs_FileSize2 = 1;
         },
         [](const Dlg_Prefs& w) {
             // The second condition depends on the first, so its controls are disabled, yet its
             // tick stays. OK stores the tick even while the box is disabled, which is why
             // Prefs_FileSize2 is still 1 afterwards.
             EXPECT_TRUE(w.CK_Size2->isChecked());
             EXPECT_FALSE(w.CK_Size2->isEnabled());
             EXPECT_FALSE(w.Popup_Size2->isEnabled());
             EXPECT_FALSE(w.ED_Size2->isEnabled());
         },
         [](const App& a) {
             EXPECT_EQ(a.Prefs_FileSize1, 0);
             EXPECT_EQ(a.Prefs_FileSize2, 1);
         }},
    };
    // The cases share one App, and what OK stored in one case is still there in the next. A new
    // case must therefore set each value that its own checks depend on.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*app);
        Dlg_Prefs* window = Open();
        // Loading has to be over, and this flag down again, by the time the window is handed to
        // the caller.
        EXPECT_FALSE(window->isOpening);
        c.shows(*window);
        PressOk(window);
        c.stored(*app);
    }
}

TEST_F(PrefsWindowTest, TypedTextsAreStoredByTheirRules)
{
    Dlg_Prefs* window = Open();
    window->CK_UseProxy->setChecked(true);
    window->ED_ProxyUrl->setText(QStringLiteral(" proxy.example "));
    // Number fields keep the leading digits and drop the rest, so "8080abc" is stored as 8080. In
    // the size fields below, "1.9" is cut to 1, not rounded to 2, and "lots", which has no digits,
    // gives 0.
    window->ED_ProxyPort->setText(QStringLiteral("8080abc"));
    // The user ID and the password lose blanks and tabs at their ends, but the blank inside " pass
    // word " stays. The proxy address and the user agent keep their outer blanks.
    window->ED_ProxyUserID->setText(QStringLiteral("  bob\t"));
    window->ED_ProxyPassword->setText(QStringLiteral(" pass word "));
    window->ED_UserAgent->setEditText(QStringLiteral(" My Agent "));
    window->CK_Size1->setChecked(true);
    window->ED_Size1->setText(QStringLiteral("1.9"));
    window->ED_Size2->setText(QStringLiteral("lots"));
    PressOk(window);

    EXPECT_EQ(app->Prefs_ProxyServer, " proxy.example ");
    EXPECT_EQ(app->Prefs_ProxyPort, 8080);
    EXPECT_EQ(app->Prefs_ProxyUserID, "bob");
    EXPECT_EQ(app->Prefs_ProxyPassword, "pass word");
    EXPECT_EQ(app->Prefs_UserAgent, " My Agent ");
    EXPECT_EQ(app->Prefs_FileSize1Size, 1);
    EXPECT_EQ(app->Prefs_FileSize2Size, 0);

    // OK has ended the first window, so the pointer must be fetched again before the empty port is
    // tried.
    window = Open();
    window->ED_ProxyPort->clear();
    PressOk(window);
    EXPECT_EQ(app->Prefs_ProxyPort, 0);
}

TEST_F(PrefsWindowTest, ProxyTextsAreStoredWhileTheProxyIsOffAndThePasswordStaysOutOfTheFile)
{
    Dlg_Prefs* window = Open();
    EXPECT_EQ(window->ED_ProxyPassword->echoMode(), QLineEdit::Password);
    window->ED_ProxyUrl->setText(QStringLiteral("proxy.example"));
    window->ED_ProxyPassword->setText(QStringLiteral("hunter2-secret"));
    // The proxy must really be off here; otherwise the test would not show that its texts are
    // stored independently of the check box.
    ASSERT_FALSE(window->CK_UseProxy->isChecked());
    PressOk(window);

    EXPECT_EQ(app->Prefs_UseProxy, 0);
    EXPECT_EQ(app->Prefs_ProxyServer, "proxy.example");
    EXPECT_EQ(app->Prefs_ProxyPassword, "hunter2-secret");
    const QByteArray file = SavedFile();
    // Finding the server name proves that the proxy settings were written at all, so the missing
    // password below is not just the result of an empty or older file.
    EXPECT_TRUE(file.contains("proxy.example"));
    EXPECT_FALSE(file.contains("hunter2-secret"));
    EXPECT_FALSE(file.contains("uryyb")); // not even rotated
}

// Changes a person could make on every panel.
void editEverything(Dlg_Prefs& window, FakeChoosers& choosers)
{
    // Infinity has to be unticked, because while it is ticked the stored depth is 500 whatever the
    // slider says.
    window.CK_DephLevel->setChecked(false);
    window.Slider_Depth->setValue(12);
    window.Radio_ExternalProcess->setChecked(true);
    // Inverting the current state guarantees a change whichever value the test started from.
    window.CK_DeeperOnly->setChecked(!window.CK_DeeperOnly->isChecked());
    window.Slider_Bandwidth->setValue(30);
    window.Popup_Connections->setCurrentIndex(2);
    window.CK_UseProxy->setChecked(true);
    window.ED_ProxyUrl->setText(QStringLiteral("changed.example"));
    window.ED_UserAgent->setEditText(QStringLiteral("Changed/1.0"));
    window.CK_Size1->setChecked(true);
    window.ED_Size1->setText(QStringLiteral("999"));
    window.CK_LogDebugInfo->setChecked(true);
    // The answer is queued before the button is pressed, since the chooser asks during the call.
    // With nothing queued it behaves as if cancelled and the path would stay unchanged.
    choosers.folders << QStringLiteral("/tmp/chosen-folder");
    window.PB_DownloadFolder_Pressed();
    // Add takes its text from this field, so the field is filled first.
    window.ED_SkipURL->setText(QStringLiteral("banner"));
    window.Push_SkipAdd_Pressed();
    choosers.popupChoices << 1; // None
    window.Interface_CM_Selector(QPoint());
}

TEST_F(PrefsWindowTest, CancelAfterChangesLeavesSettingsFileAndMapAsTheyWere)
{
    setDistinctSettings(*app);
    // A map with fewer rows than the built-in one.
    app->etx_map.RemoveRow(1);
    app->etx_map.RemoveRow(1);
    app->Prefs_Save();
    const QByteArray fileBefore = SavedFile();
    // The snapshot is taken after the rows are removed and before the window opens, so it holds
    // the shortened map that Cancel has to bring back.
    const Preferences before = Settings();

    Dlg_Prefs* window = Open();
    editEverything(*window, choosers);
    // This swaps the shortened map for the longer built-in one while the window is still open.
    // Cancel then has to restore the number of rows as well as the cell values.
    window->Push_FactorSettings_Pressed();
    ASSERT_EQ(app->etx_map, builtInMap); // Factory Settings replaced it at once
    PressCancel(window);

    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(SavedFile(), fileBefore);
    EXPECT_EQ(Dlg_Prefs::Existing(), nullptr);
}

TEST_F(PrefsWindowTest, EscapeAndTheWindowManagersCloseActAsCancel)
{
    app->etx_map.RemoveRow(5);
    const StringTable mapBefore = app->etx_map;
    // This snapshot serves both halves of the test. The second half opens the window on whatever
    // the first one left, so a poor restore after Escape would also show in the final comparison.
    const Preferences before = Settings();

    Dlg_Prefs* window = Open();
    window->Push_FactorSettings_Pressed();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key at once and straight to the window, so the test does not depend
    // on which control has the focus.
    QCoreApplication::sendEvent(window, &escape);
    // These exits bypass PressCancel, so the test has to carry out pending deletions itself before
    // it asks whether a window still exists.
    FlushDeletes();
    EXPECT_EQ(Dlg_Prefs::Existing(), nullptr);
    EXPECT_EQ(app->etx_map, mapBefore);

    window = Open();
    window->Push_FactorSettings_Pressed();
    window->CK_Relink->setChecked(!window->CK_Relink->isChecked());
    // close() sends the same kind of close event as a window manager does, so this path runs
    // without the Cancel button being pressed.
    window->close();
    FlushDeletes();
    EXPECT_EQ(Dlg_Prefs::Existing(), nullptr);
    EXPECT_EQ(Settings(), before);
}

TEST_F(PrefsWindowTest, FactorySettingsThenOkStoresTheFactoryValuesAndKeepsProxyTextsAndSkipRules)
{
    setDistinctSettings(*app);
    app->etx_map.RemoveRow(1);
    Dlg_Prefs* window = Open();
    window->Push_FactorSettings_Pressed();
    // A second press gives the same state as one.
    window->Push_FactorSettings_Pressed();
    PressOk(window);

    const App& prefs = *app;
    // 500 is the stored form of unlimited depth, as in the table test above.
    EXPECT_EQ(prefs.Prefs_DephLevel, 500);
    EXPECT_EQ(prefs.Prefs_External_Links, 0);
    EXPECT_EQ(prefs.Prefs_Relink, 1);
    EXPECT_EQ(prefs.Prefs_OnlyDeeperURLs, 0);
    EXPECT_EQ(prefs.Prefs_Bandwidth, 250);
    EXPECT_EQ(prefs.Prefs_Connections, 6);
    EXPECT_EQ(prefs.Prefs_TimeOut, 10);
    EXPECT_EQ(prefs.Prefs_UseProxy, 0);
    EXPECT_EQ(prefs.Prefs_UserAgent, "Mozilla/3.0 (Macintosh; I; PPC)");
    EXPECT_EQ(prefs.Prefs_FileSize1, 0);
    // Rule, size and unit go back to their factory values even though both conditions end up
    // switched off.
    EXPECT_EQ(prefs.Prefs_FileSize1Rule, 3);
    EXPECT_EQ(prefs.Prefs_FileSize1Size, 200);
    EXPECT_EQ(prefs.Prefs_FileSize1Unit, 1);
    EXPECT_EQ(prefs.Prefs_FileSize2, 0);
    EXPECT_EQ(prefs.Prefs_FileSize2Rule, 1);
    EXPECT_EQ(prefs.Prefs_FileSize2Size, 1);
    EXPECT_EQ(prefs.Prefs_FileSize2Unit, 2);
    EXPECT_EQ(prefs.Prefs_RebuildHierarchy, 1);
    EXPECT_EQ(prefs.Prefs_FileHandling, 0);
    EXPECT_EQ(prefs.Prefs_LogTransactions, 1);
    EXPECT_EQ(prefs.Prefs_LogURLs, 0);
    EXPECT_EQ(prefs.Prefs_LogCookies, 0);
    EXPECT_EQ(prefs.Prefs_LogEmails, 0);
    EXPECT_EQ(prefs.Prefs_LogAllContents, 0);
    EXPECT_EQ(prefs.Prefs_LogDebugInfo, 0);
    EXPECT_EQ(prefs.Prefs_CheckForUpdatesAtLaunch, 1);
    EXPECT_EQ(prefs.Prefs_Download_Path, Preferences::DefaultDownloadPath());
    EXPECT_EQ(prefs.etx_map, builtInMap);
    // Kept: the proxy texts and the skip rules.
    EXPECT_EQ(prefs.Prefs_ProxyServer, " proxy.example ");
    EXPECT_EQ(prefs.Prefs_ProxyPort, 3128);
    EXPECT_EQ(prefs.Prefs_ProxyUserID, "bob");
    EXPECT_EQ(prefs.Prefs_ProxyPassword, "s3cret");
    // The row count is asserted first, because the two reads below need rows 1 and 2 to exist.
    // Rows are counted from 1.
    ASSERT_EQ(prefs.Prefs_URL_Skip.LastRow(), 2);
    EXPECT_EQ(prefs.Prefs_URL_Skip.Row(1), QStringList({"2", "logout", "1"}));
    EXPECT_EQ(prefs.Prefs_URL_Skip.Row(2), QStringList({"7", "odd code", "0"}));
}

TEST_F(PrefsWindowTest, FactorySettingsUpdatesTheDependentControls)
{
    // These values enable the dependent controls at the start, so finding them disabled later can
    // only come from the Factory Settings button.
    app->Prefs_DephLevel = 12;
    app->Prefs_UseProxy = 1;
    app->Prefs_FileSize1 = 1;
    app->Prefs_FileSize2 = 1;
    Dlg_Prefs* window = Open();
    ASSERT_TRUE(window->ED_ProxyUrl->isEnabled());
    ASSERT_TRUE(window->ED_Size2->isEnabled());
    window->Push_FactorSettings_Pressed();

    EXPECT_EQ(window->ST_DephValue->text(), QString(QChar(0x221E)));
    EXPECT_FALSE(window->Slider_Depth->isEnabled());
    // The slider goes to 0 here, while loading a stored 500 leaves it at 1. The difference has no
    // effect on the result, since OK stores 500 in both cases.
    EXPECT_EQ(window->Slider_Depth->value(), 0);
    // The element type is spelled out because the list mixes line edits with a check box, and the
    // compiler could not deduce a common pointer type from them.
    for (QWidget* control : std::initializer_list<QWidget*>{window->ED_ProxyUrl, window->ED_ProxyPassword,
                                                            window->CK_Size2, window->ED_Size1, window->ED_Size2})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(window->ED_UserAgent->currentText(), "Mozilla/3.0 (Macintosh; I; PPC)");
}

TEST_F(PrefsWindowTest, OneWindowAtATimeOpeningAfreshOnTheGeneralPanel)
{
    Dlg_Prefs* window = Open();
    // A second request returns the window that is already open instead of making another one.
    EXPECT_EQ(Open(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->Push_Ok->isDefault());
    EXPECT_EQ(window->Content()->size(), QSize(466, 426));
    EXPECT_EQ(window->windowTitle(), "Preferences");
    // The window is left on another panel with a box unticked, so anything carried over from a
    // cancelled window would be visible in the next one.
    window->TabPanel1->setCurrentIndex(Dlg_Prefs::kSkip);
    window->CK_Relink->setChecked(false);
    PressCancel(window);

    Dlg_Prefs* again = Open();
    EXPECT_EQ(again->TabPanel1->currentIndex(), Dlg_Prefs::kGeneral);
    EXPECT_TRUE(again->CK_Relink->isChecked());
}

TEST_F(PrefsWindowTest, ToolbarItemsBringTheirPanelsToTheFront)
{
    Dlg_Prefs* window = Open();
    QToolBar* bar = window->findChild<QToolBar*>(QStringLiteral("Toolbar_Prefs1"));
    ASSERT_NE(bar, nullptr);
    // The order differs from the panels' own, so each step really switches: from 0 on opening to
    // 3, 1, 4, 2 and back to 0. Plain numbers are used so that reordering the panels would be
    // noticed.
    const std::pair<const char*, int> items[]
        = {{"SkipButton", 3}, {"FilesButton", 1}, {"NetworkButton", 4}, {"DownloadButton", 2}, {"GeneralButton", 0}};
    for (const auto& [name, panel] : items) {
        QAction* action = bar->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isCheckable()) << name;
        // trigger() flips a checkable action before its handler runs, so the check below also
        // confirms that the handler leaves the button of the shown panel checked.
        action->trigger();
        EXPECT_EQ(window->TabPanel1->currentIndex(), panel) << name;
        EXPECT_TRUE(action->isChecked()) << name;
    }
    // The starting panel is not the first one, so an unknown item name that fell back to panel 0
    // would be caught.
    window->TabPanel1->setCurrentIndex(Dlg_Prefs::kFiles);
    platform::ToolbarItem stranger(QStringLiteral("OtherButton"), QStringLiteral("Other"),
                                   platform::ToolbarStyle::PushButton);
    window->Toolbar_Prefs1_Pressed(&stranger);
    EXPECT_EQ(window->TabPanel1->currentIndex(), Dlg_Prefs::kFiles);
}

TEST_F(PrefsWindowTest, SelectAllOfTheEditMenuSelectsTheFocusedText)
{
    Dlg_Prefs* window = Open();
    // A field on a hidden page of a stacked widget cannot take the keyboard focus, so its panel
    // comes to the front first.
    window->TabPanel1->setCurrentIndex(Dlg_Prefs::kNetwork);
    window->ED_UserAgent->setEditText(QStringLiteral("Agent/2.0"));
    window->ED_UserAgent->setFocus();
    ASSERT_EQ(window->focusWidget(), window->ED_UserAgent);
    // The menu command is aimed at the window registered as front, so this has to precede Choose.
    Menu::Shared().SetFrontWindow(window);
    EXPECT_TRUE(Menu::Shared().Choose(QStringLiteral("EditSelectAllMenu")));
    EXPECT_EQ(window->ED_UserAgent->lineEdit()->selectedText(), "Agent/2.0");
}

TEST_F(PrefsWindowTest, ChoosingAnEmptyUserAgentRowGivesTheFirstPreset)
{
    Dlg_Prefs* window = Open();
    ASSERT_EQ(window->ED_UserAgent->count(), 20);
    EXPECT_EQ(window->ED_UserAgent->currentText(), app->Prefs_UserAgent);
    window->ED_UserAgent->setCurrentIndex(4);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it itself. Row 4 is empty and gives way to the first preset; row 6 holds a
    // preset and keeps its text.
    Q_EMIT window->ED_UserAgent->activated(4);
    EXPECT_EQ(window->ED_UserAgent->currentText(), "Mozilla/4.0 (compatible; MSIE 5.5; Windows 95)");
    window->ED_UserAgent->setCurrentIndex(6);
    Q_EMIT window->ED_UserAgent->activated(6);
    EXPECT_EQ(window->ED_UserAgent->currentText(), "eCatch/3.0");
}

TEST_F(PrefsWindowTest, TheDownloadFolderChooserWritesOnlyThePathField)
{
    Dlg_Prefs* window = Open();
    window->PB_DownloadFolder_Pressed(); // cancelled: nothing answered
    EXPECT_EQ(window->ED_DownloadFolderPath->text(), "/tmp/quarrow-prefs-before");
    choosers.folders << QStringLiteral("/tmp/new-place");
    window->PB_DownloadFolder_Pressed();
    // The cancelled question counts too, which makes two. The assertion also guards the indexed
    // read that follows.
    ASSERT_EQ(choosers.folderQuestions.size(), 2);
    // The chooser opens at the download folder the field shows.
    EXPECT_EQ(choosers.folderQuestions.at(1).startFolder, "/tmp/quarrow-prefs-before");
    EXPECT_EQ(window->ED_DownloadFolderPath->text(), "/tmp/new-place");
    // No answer is queued for this third press, so it counts as cancelled. It only shows that the
    // chooser starts from the newly chosen folder although OK has not been pressed yet.
    window->PB_DownloadFolder_Pressed();
    EXPECT_EQ(choosers.folderQuestions.at(2).startFolder, "/tmp/new-place");
    EXPECT_TRUE(window->ED_DownloadFolderPath->isReadOnly());
    EXPECT_EQ(app->Prefs_Download_Path, "/tmp/quarrow-prefs-before");
    PressOk(window);
    EXPECT_EQ(app->Prefs_Download_Path, "/tmp/new-place");
}

// The settings a person changes reach the workers of the next dump.
TEST_F(PrefsWindowTest, SettingsConfirmedWithOkReachTheNextDumpsWorkers)
{
    // This local object is installed by address, so it must be taken out again at the end of the
    // test, before it goes out of scope.
    platform::RecordingDesktopServices desktop;
    platform::DesktopServices::Install(&desktop);
    Dlg_Prefs* window = Open();
    window->CK_DephLevel->setChecked(false);
    window->Slider_Depth->setValue(4);
    window->Radio_ExternalNoProcess->setChecked(true);
    // Several choices are converted on their way to the dump: slider position 50 becomes a pacing
    // period of 5000, connection entry 2 becomes three sockets, and time-out entry 5 becomes 45.
    window->Slider_Bandwidth->setValue(50);
    window->Popup_Connections->setCurrentIndex(2);
    window->PopupTimeOut->setCurrentIndex(5);
    window->ED_UserAgent->setEditText(QStringLiteral("Dumper/9"));
    window->Popup_FileHandling->setCurrentIndex(2);
    window->CK_LogCookies->setChecked(true);
    window->ED_SkipURL->setText(QStringLiteral("logout"));
    window->Popup_SkipCondition->setCurrentIndex(2);
    window->Push_SkipAdd_Pressed();
    choosers.popupChoices << 3; // Pictures only
    window->Interface_CM_Selector(QPoint());
    PressOk(window);

    // -1 is no real period, so it would remain visible if the pacer factory were never called. The
    // factory captures this variable by reference, so it must outlive the dump window.
    qint64 pacingPeriod = -1;
    auto dump = std::make_unique<Dlg_Quarrow>(windowtest::IdleWorkers(), [&](DumpEngine&, qint64 periodMs, int mode) {
        pacingPeriod = periodMs;
        auto pacer = std::make_unique<windowtest::IdlePacer>();
        pacer->SetMode(mode);
        return pacer;
    });
    // The unique_ptr owns the window; if closing deleted it as well, it would be destroyed twice.
    dump->setAttribute(Qt::WA_DeleteOnClose, false);
    // Activation is where the window takes its copy of the settings, so it has to come after OK
    // and before Dump_Start.
    dump->Event_Activated();
    dump->CB_URL->setEditText(QStringLiteral("https://127.0.0.1:9/"));
    dump->Engine().Dump_Start();

    ASSERT_EQ(dump->Engine().HTTPSocket.size(), 3u);
    // The reference points into the engine and is valid only until the dump window is reset below.
    const DumpWorker& worker = *dump->Engine().HTTPSocket.at(0);
    EXPECT_EQ(worker.Prefs_DepthLevel, 4);
    EXPECT_EQ(worker.Prefs_AllowExternalURL, 1);
    EXPECT_EQ(worker.Prefs_TimeOut, 45);
    EXPECT_EQ(worker.Prefs_UserAgent, "Dumper/9");
    EXPECT_EQ(worker.Prefs_FileHandling, 2);
    EXPECT_EQ(worker.Prefs_LogCookies, 1);
    EXPECT_EQ(pacingPeriod, 5000);
    ASSERT_EQ(worker.Prefs_URL_Skip.LastRow(), 1);
    EXPECT_EQ(worker.Prefs_URL_Skip.Row(1), QStringList({"2", "logout", "1"}));
    ASSERT_EQ(worker.Prefs_etx_map.LastRow(), builtInMap.LastRow());
    // "Pictures only" must work in both directions: image rows are switched on and all other rows
    // off. Comparing the two conditions checks both for each row.
    for (int row = 1; row <= worker.Prefs_etx_map.LastRow(); ++row)
        EXPECT_EQ(worker.Prefs_etx_map.Cell(row, 7) == "1", worker.Prefs_etx_map.Cell(row, 2).startsWith("image/"))
            << row;

    // The dump is stopped and its window destroyed while the recording services are still
    // installed, so nothing they do on the way out reaches the real desktop.
    dump->Engine().Dump_Stop();
    dump.reset();
    FlushDeletes();
    platform::DesktopServices::Install(nullptr);
}

} // namespace
