#include "shell/ServerTrouble.h"

#include "common/NamedTexts.h"
#include "shell/AppBase.h"

namespace {

// Replaces the first occurrence of a placeholder only; a value is never
// filled in turn.
QString fill(QString text, const QString& placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

QString ServerTroubleText(const QString& whatFailed, int httpStatus)
{
    const QString why
        = httpStatus == 0 ? fill(kServerPages::kServerUnreachable(), QStringLiteral("%1"), AppBase::MakerName())
                          : fill(fill(kServerPages::kServerAnsweredError(), QStringLiteral("%1"), AppBase::MakerName()),
                                 QStringLiteral("%2"), QString::number(httpStatus));
    return whatFailed.isEmpty() ? why : whatFailed + QLatin1Char(' ') + why;
}
