/*
 * Sets a damaged preferences file aside under a free name, as a scrubbed copy when its bytes are
 * at hand, otherwise by renaming it.
 */
#include "settings/PreferencesDamage.h"

#include "settings/FileWriting.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The first name of "<file>.damaged", "<file>.damaged-2", ... that is free.
QString FreeDamagedName(const QString& path)
{
    const QString first = path + QStringLiteral(".damaged");
    // Tries ".damaged", then "-2" up to "-999"; a dangling link counts as taken.
    for (int n = 1; n < 1000; ++n) {
        QString candidate = n == 1 ? first : first + QLatin1Char('-') + QString::number(n);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
    return QString();
}

QByteArray WithoutProxyPassword(QByteArray bytes)
{
    static const QRegularExpression line(QStringLiteral("^(ProxyPassword=\\t)[^\\r\\n]*"),
                                         QRegularExpression::MultilineOption
                                             | QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character and back, so bytes outside the password value
    // survive even when they are not valid UTF-8.
    const QString text = QString::fromLatin1(bytes);
    if (!line.match(text).hasMatch())
        return bytes;
    return QString(text).replace(line, QStringLiteral("\\1")).toLatin1();
}

} // namespace

QString KeepDamagedFile(const QString& path, const QByteArray* bytes)
{
    const QString kept = FreeDamagedName(path);
    if (kept.isEmpty())
        return QString();
    // The original stays at path here; the caller then writes the repaired file over it.
    if (bytes)
        return FileWriting::WriteWholeFile(kept, WithoutProxyPassword(*bytes)) ? kept : QString();
    if (!QFileInfo::exists(path))
        return QString();
    // QFile::rename never replaces an existing file.
    return QFile::rename(path, kept) ? kept : QString();
}
