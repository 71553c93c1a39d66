#include "settings/PreferencesDamage.h"

#include <QFile>
#include <QFileInfo>

QString KeepDamagedFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QString();
    const QString first = path + QStringLiteral(".damaged");
    // A damaged file of an earlier start keeps its name.
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? first : first + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink())
            continue;
        // QFile::rename never replaces an existing file.
        return QFile::rename(path, candidate) ? candidate : QString();
    }
    return QString();
}
