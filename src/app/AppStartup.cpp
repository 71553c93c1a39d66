// Start-up: folders, older files, icons, menu texts, the preferences and the
// word about a damaged preferences file.

#include "app/App.h"

#include "common/NamedTexts.h"
#include "common/TextHelpers.h"
#include "platform/MessageDialogService.h"
#include "platform/Pictures.h"
#include "shell/FaultGuard.h"
#include "shell/Menu.h"
#include "shell/cWindowMenuItem.h"

#include <QDir>
#include <QGuiApplication>

// Brings the program to its starting state: folders and older files, then icons and menu texts,
// then the preferences and a warning if their file was damaged. Event_Opening runs all of it in
// one CatchFaults block, so a fault in one step skips every step after it, the launch count
// included. The order matters at the end, where ReportDamagedPreferences reads the repair record
// that belongs to the load just before it.
void App::Event_Opening()
{
    CatchFaults(QStringLiteral("[Main] Open (event)"), [&] {
        // While this is set, the reopen event in App.cpp makes no window; nothing in this method
        // clears it.
        Startingup = true;
        isSandBoxed = false;
        Prefs_AppVersion = GetVersionString();
        Prefs_CreateFolders();
        Prefs_CopyOldFiles();
        Interface_InitIcons();
        // Lies below the first index, 0, so the window lookups give null for it.
        Window_Number = -1;

        Menu& menu = Menu::Shared();
        if (cWindowMenuItem* base = WindowMenuUntitled())
            base->SetVisible(false);
        // Menu items are looked up by name and skipped when absent; the product's name replaces
        // the %1 in the text.
        if (auto* item = menu.Item(QStringLiteral("AppleAboutMenu")))
            item->SetText(FillFirst(StandardMenus::kAppleAboutMenu(), QStringLiteral("%1"), ProductName()));
        if (auto* item = menu.Item(QStringLiteral("HelpAppMenu")))
            item->SetText(FillFirst(StandardMenus::kHelpAppHelpMenu(), QStringLiteral("%1"), ProductName()));
        if (auto* item = menu.Item(QStringLiteral("HelpHomePageMenu")))
            item->SetText(FillFirst(StandardMenus::kHelpHomePageMenu(), QStringLiteral("%1"), MakerName()));

        icon_Img = 600;
        icon_htm = 610;
        icon_txt = 620;
        icon_mov = 630;
        icon_div = 640;
        icon_sit = 650;
        icon_pdf = 660;
        icon_doc = 670;
        icon_zip = 680;

        Prefs_Load();
        ReportDamagedPreferences();
        // Raised after Prefs_Load, so a count set by the load cannot undo the increase.
        LaunchCount = LaunchCount + 1;
    });
}

// Said once, when the file is found damaged: what is used instead and where
// the damaged file's bytes are.
void App::ReportDamagedPreferences()
{
    const PreferencesRepair& repair = Prefs_LoadRepair();
    if (repair.damage == PreferencesDamage::None)
        return;
    // Any damage other than Unreadable gets the incomplete wording, and so would a kind added
    // later.
    const bool unreadable = repair.damage == PreferencesDamage::Unreadable;
    const QString file = QDir::toNativeSeparators(QDir(Folder_Prefs).filePath(PreferencesFileName()));
    platform::MessageBoxContent alert;
    alert.icon = platform::MessageBoxIcon::Caution;
    alert.title = GenericStrings::kWarning();
    alert.message
        = unreadable ? kGenericAlerts::kAlert_PreferencesUnreadable() : kGenericAlerts::kAlert_PreferencesIncomplete();
    // Two sentences joined by a blank: what is used instead, then the fate of the damaged file.
    // With keptAs empty the second names the preferences file itself; otherwise it names the kept
    // copy.
    alert.explanation = (unreadable ? kGenericAlerts::kAlert_PreferencesUnreadableComment()
                                    : kGenericAlerts::kAlert_PreferencesIncompleteComment())
                        + QLatin1Char(' ')
                        + (repair.keptAs.isEmpty()
                               ? FillFirst(kGenericAlerts::kAlert_PreferencesNotKept(), QStringLiteral("%1"), file)
                               : FillFirst(kGenericAlerts::kAlert_PreferencesKeptAs(), QStringLiteral("%1"),
                                           QDir::toNativeSeparators(repair.keptAs)));
    alert.actionCaption = kStandardButtons::kOkBtn();
    platform::MessageDialogService::Current().Run(alert);
}

void App::Interface_InitIcons()
{
    // Loaded once. If the picture cannot be found the icon stays null, no window icon is set, and
    // a later call tries again.
    if (Prefs_AppIcon.isNull()) {
        Prefs_AppIcon = platform::Picture(QStringLiteral("Icon_App_128x128"));
        // Every window of the program shows it in its title bar and task bar.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && !Prefs_AppIcon.isNull())
            QGuiApplication::setWindowIcon(Prefs_AppIcon);
    }
}
