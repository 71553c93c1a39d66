// The update check at launch (at most once a day, asking first until the
// user decides) and the What's New window.

#include "app/App.h"

#include "about/Dlg_VersionHistory.h"
#include "common/NamedTexts.h"
#include "common/TextHelpers.h"
#include "platform/Clock.h"
#include "platform/MessageDialogService.h"

void App::Prefs_CheckForUpdates()
{
    const qint64 today = DateToNumber(platform::Clock::Current().Now().date());
    if (today == Prefs_LastUpdateCheckDate)
        return;
    if (Prefs_CheckForUpdatesAtLaunch == 0)
        return;
    Prefs_LastUpdateCheckDate = today;
    Prefs_Save();

    if (Prefs_CheckForUpdatesAtLaunch == 1) {
        StartVersionCheck(ProductSKU(), ProductName(), false);
        return;
    }

    platform::MessageBoxContent question;
    question.icon = platform::MessageBoxIcon::Question;
    question.title = kCheckForUpdates::kSoftwareUpdate();
    question.message
        = FillFirst(kCheckForUpdates::kCheckforUpdatesatLaunchMessage(), QStringLiteral("%1"), ProductName());
    question.explanation
        = FillFirst(kCheckForUpdates::kCheckforUpdatesatLaunchComment(), QStringLiteral("%1"), ProductName());
    question.actionCaption = kStandardButtons::kActivateBtn();
    question.cancelCaption = kStandardButtons::kDeactivateBtn();
    question.alternateCaption = kCheckForUpdates::kCheckNowBtn();
    question.cancelVisible = true;
    question.alternateVisible = true;
    // Only a button answers: Escape and the close box do nothing, and a box
    // that ends without a button decides nothing.
    question.buttonsOnly = true;
    switch (platform::MessageDialogService::Current().Run(question)) {
    case platform::MessageBoxButton::Action:
        Prefs_CheckForUpdatesAtLaunch = 1;
        Prefs_Save();
        StartVersionCheck(ProductSKU(), ProductName(), false);
        break;
    case platform::MessageBoxButton::Cancel:
        Prefs_CheckForUpdatesAtLaunch = 0;
        Prefs_Save();
        break;
    case platform::MessageBoxButton::Alternate:
        StartVersionCheck(ProductSKU(), ProductName(), true);
        break;
    case platform::MessageBoxButton::None:
        break;
    }
}

void App::ShowWhatsNew()
{
    auto* window = new Dlg_VersionHistory(kStandardButtons::kWhatsNewBtn(), ProductSKU(), QString(), VersionText());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Show();
}
