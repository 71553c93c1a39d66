/*
 * Composes the message for a failed server request: status 0 selects the unreachable text, while
 * any other value, such as 503, is written into the error text in place of %2.
 */
#include "shell/ServerTrouble.h"

#include "common/NamedTexts.h"
#include "common/TextHelpers.h"
#include "shell/AppBase.h"

QString ServerTroubleText(const QString& whatFailed, int httpStatus)
{
    const QString why
        = httpStatus == 0
              ? FillFirst(kServerPages::kServerUnreachable(), QStringLiteral("%1"), AppBase::MakerName())
              : FillFirst(FillFirst(kServerPages::kServerAnsweredError(), QStringLiteral("%1"), AppBase::MakerName()),
                          QStringLiteral("%2"), QString::number(httpStatus));
    // An empty first sentence gives the reason alone, without a leading space.
    return whatFailed.isEmpty() ? why : whatFailed + QLatin1Char(' ') + why;
}
