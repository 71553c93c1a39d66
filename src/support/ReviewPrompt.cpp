/*
 * Decides from the launch count and the review-sent flag whether to show the review window.
 */
#include "support/ReviewPrompt.h"

#include "common/CenteredWindow.h"
#include "shell/AppBase.h"
#include "support/Dlg_Review.h"

namespace {
constexpr qint64 kFirstPromptLaunch = 15;
constexpr qint64 kPromptEveryLaunches = 25;
} // namespace

bool IsReviewDue(qint64 launchCount, bool reviewed)
{
    if (reviewed)
        return false;
    // The two conditions are independent: prompts fall at 15, 25, 50 and 75, and not at 40, 25
    // launches after the first.
    return launchCount == kFirstPromptLaunch || launchCount % kPromptEveryLaunches == 0;
}

void ShowReviewIfDue(QWidget* documentWindow)
{
    ShowReviewIfDue(documentWindow, Main().LaunchCount, Main().Reviewed);
}

void ShowReviewIfDue(QWidget* documentWindow, qint64 launchCount, bool reviewed)
{
    if (IsReviewDue(launchCount, reviewed))
        ShowCenteredOver(Dlg_Review::Instance(), documentWindow, true);
}
