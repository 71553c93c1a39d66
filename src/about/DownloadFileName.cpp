/*
 * Turns a download link into a file name: the link is cut apart while still encoded, and only its
 * last segment is decoded and cleaned.
 */
#include "about/DownloadFileName.h"

#include <QUrl>

namespace {

bool AllowedInFileName(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() >= 0x20 && c.unicode() != 0x7F && !forbidden.contains(c);
}

} // namespace

QString SuggestedFileName(const QString& link, const QString& fallback)
{
    QString path = link;
    const qsizetype fragment = path.indexOf(QLatin1Char('#'));
    if (fragment >= 0)
        path.truncate(fragment);
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query >= 0)
        path.truncate(query);

    // Decoding after the split keeps an escaped slash inside the name, where the loop below
    // replaces it: "a%2Fb.exe" ends as "a_b.exe".
    QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
    for (QChar& c : name)
        if (!AllowedInFileName(c))
            c = QLatin1Char('_');
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return fallback;
    return name;
}
