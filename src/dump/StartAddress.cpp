/*
 * Judges a start address by its syntax alone, with no network lookup. The numeric ranges are first
 * reduced to their first number, then the scheme is taken off and the text is cut at its path,
 * query or fragment. What remains is split into host and port for the two helper checks. A bare
 * host has to pass one more test, because nothing else marks it as an address.
 */
#include "dump/StartAddress.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A host name: labels of letters, digits, "-" and "_" joined by dots (a
// final dot allowed); letters of any script, as in internationalised names.
bool IsHostName(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    QStringList labels = host.split(QLatin1Char('.'));
    // One empty last label is the final dot of "example.com."; in "example.com.." an empty label
    // remains and the name is refused.
    if (labels.size() > 1 && labels.last().isEmpty())
        labels.removeLast();
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63)
            return false;
        for (QChar c : label)
            if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
                return false;
    }
    return true;
}

bool IsPort(const QString& text)
{
    // Five digits at most keep toInt from overflowing; "70000" still passes here and fails the
    // range test.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return false;
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

} // namespace

bool IsFetchableStartAddress(const QString& address)
{
    static const QRegularExpression range(QStringLiteral("\\[([0-9]+)-[0-9]+\\]"));
    QString text = address.trimmed();
    text.replace(range, QStringLiteral("\\1"));

    static const QRegularExpression schemePart(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    const QRegularExpressionMatch scheme = schemePart.match(text);
    const bool hasScheme = scheme.hasMatch();
    if (hasScheme) {
        if (scheme.captured(1).compare(QStringLiteral("http"), Qt::CaseInsensitive) != 0
            && scheme.captured(1).compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0)
            return false;
        text = text.mid(scheme.capturedLength());
    }

    static const QRegularExpression authorityEnd(QStringLiteral("[/?#]"));
    const qsizetype end = text.indexOf(authorityEnd);
    const QString authority = end < 0 ? text : text.left(end);
    QString host = authority;
    bool hasPort = false;
    if (const qsizetype colon = authority.indexOf(QLatin1Char(':')); colon >= 0) {
        // All text after the first colon has to be a port, so "site:" and a bracketed IPv6 address
        // are refused.
        if (!IsPort(authority.mid(colon + 1)))
            return false;
        host = authority.left(colon);
        hasPort = true;
    }
    if (!IsHostName(host))
        return false;
    // "https//site" arrives here as the bare host "https" and is refused.
    return hasScheme || hasPort || host.contains(QLatin1Char('.'))
           || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0;
}
