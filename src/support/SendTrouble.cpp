/*
 * Asks whether to repeat a failed post. The explanation joins the server trouble text and the note
 * on kept text; a result other than Action counts as no, so callers resend only on true.
 */
#include "support/SendTrouble.h"

#include "common/MessageDialog.h"
#include "common/NamedTexts.h"
#include "shell/ServerTrouble.h"

bool AskToSendAgain(const QString& whatFailed, QWidget* parent)
{
    const QString explanation = ServerTroubleText(QString()) + QLatin1Char(' ') + kServerPages::kTypedTextKept();
    return ShowMessageDialog(MessageDialogKind::Caution, GenericStrings::kError(), whatFailed, explanation,
                             kStandardButtons::kTryAgainBtn(), kStandardButtons::kCancelBtn(), QString(), true, false,
                             parent, true)
           == MessageDialogResult::Action;
}
