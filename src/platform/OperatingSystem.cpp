/*
 * Turns the product name Qt reports into display text; blank names and any casing of "unknown",
 * Qt's own fallback, become "Unknown".
 */
#include "platform/OperatingSystem.h"

#include <QSysInfo>

namespace platform {

QString OperatingSystemDescriptionFrom(const QString& prettyName)
{
    QString name = prettyName.trimmed();
    if (name.isEmpty() || name.compare(QStringLiteral("unknown"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Unknown");
    return name;
}

QString OperatingSystemDescription()
{
    return OperatingSystemDescriptionFrom(QSysInfo::prettyProductName());
}

} // namespace platform
