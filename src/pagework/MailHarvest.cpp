#include "pagework/MailHarvest.h"

namespace links {

bool Mail_ValidLine(const QString& line)
{
    static const QLatin1StringView kAtStart[] = {
        QLatin1StringView("Delivered-To:"), QLatin1StringView("Message-id:"), QLatin1StringView("Received:"),
        QLatin1StringView("In-reply-to:"), QLatin1StringView("X-Sender:"), QLatin1StringView("References:"),
    };
    for (QLatin1StringView text : kAtStart)
        if (line.startsWith(text, Qt::CaseInsensitive))
            return false;
    return !line.contains(QLatin1StringView("with ESMTPA id <"), Qt::CaseInsensitive)
        && !line.contains(QLatin1StringView("with ESMTP id <"), Qt::CaseInsensitive);
}

QStringList MailLines(const QString& page)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = page.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = page.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << page.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && page.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines << page.mid(start);
    return lines;
}

QStringList MailCandidates(const QString& line)
{
    QStringList candidates;
    if (!line.contains(QLatin1Char('@')))
        return candidates;
    const QStringList fields = line.split(QLatin1Char('@'));
    for (qsizetype j = 0; j + 1 < fields.size(); ++j)
        candidates << fields.at(j) + QLatin1Char('@') + fields.at(j + 1);
    return candidates;
}

} // namespace links
