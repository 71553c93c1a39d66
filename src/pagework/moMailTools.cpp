#include "pagework/moMailTools.h"

#include <QStringList>

namespace moMailTools {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

// Refused in every part of an address.
bool InGroup1(char32_t c)
{
    switch (c) {
    case 0x7C: case 0x22: case 0xB7: case 0x28: case 0x29: case 0xBF: case 0xA1:
    case 0x5B: case 0x5D: case 0xA8: case 0x2C: case 0x3B: case 0x3A: case 0x2420:
    case 0x2A: case 0x3C: case 0x3E: case 0x5C: case 0x60: case 0x7E:
        return true;
    default:
        return false;
    }
}

// Refused in the domain part and the top-level part.
bool InGroup2(char32_t c)
{
    switch (c) {
    case 0x21: case 0x23: case 0x24: case 0x25: case 0x26: case 0x2B: case 0x2F: case 0x3D:
    case 0x3F: case 0x5E: case 0x5F: case 0x7B: case 0x7D: case 0x40: case 0x27:
        return true;
    default:
        return false;
    }
}

// Refused in the top-level part.
bool InGroup3(char32_t c)
{
    return c == 0x2D || c == 0x2E;
}

template <typename Refused>
bool AnyRefused(const QString& part, Refused refused)
{
    for (char32_t c : part.toUcs4())
        if (refused(c))
            return true;
    return false;
}

} // namespace

QString Mail_CleanText(const QString& text)
{
    static const QString kReplaced[] = {
        QStringLiteral("\""), QString(QChar(0x00CA)), QStringLiteral("From: "), QStringLiteral("To: "),
        QStringLiteral("Cc: "), QStringLiteral("=3D"), QStringLiteral("%20"), QStringLiteral("&gt</td>"),
        QStringLiteral("&gt;"), QStringLiteral("'>"), QStringLiteral("("), QStringLiteral(")"),
        QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(","), QStringLiteral(":"),
        QStringLiteral(";"), QStringLiteral("\\"), QStringLiteral("`"), QStringLiteral("|"),
        QString(QChar(0x00AC)), QStringLiteral("="),
    };
    QString t = text;
    for (const QString& what : kReplaced)
        t.replace(what, QStringLiteral(" "), CI);
    for (QChar& c : t)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return t.trimmed();
}

QString Mail_ExtractAddress(const QString& text)
{
    const QString t = Mail_CleanText(text);
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = t.indexOf(QLatin1Char('@'), from);
        if (at < 0)
            return result;
        const qsizetype blankBefore = t.lastIndexOf(QLatin1Char(' '), at);
        const qsizetype wordStart = blankBefore < 0 ? 0 : blankBefore + 1;
        const qsizetype blankAfter = t.indexOf(QLatin1Char(' '), at);
        const qsizetype wordEnd = blankAfter < 0 ? t.size() : blankAfter;
        result = t.mid(wordStart, wordEnd - wordStart).trimmed();
        if (result.contains(QLatin1Char('.')))
            return result;
        from = at + 1;
    }
}

bool Mail_IsValidAddress(const QString& a)
{
    if (!a.contains(QLatin1Char('@')) || !a.contains(QLatin1Char('.')))
        return false;
    if (a.contains(QLatin1StringView("@.")))
        return false;
    if (a.endsWith(QLatin1Char('.')) || a.startsWith(QLatin1Char('@')) || a.endsWith(QLatin1Char('@')))
        return false;
    const qsizetype at = a.indexOf(QLatin1Char('@'));
    const qsizetype secondAt = a.indexOf(QLatin1Char('@'), at + 1);
    const QString afterFirst = a.mid(at + 1, secondAt < 0 ? -1 : secondAt - at - 1);
    if (!afterFirst.contains(QLatin1Char('.')))
        return false;
    if (secondAt >= 0)
        return false;
    const QString local = a.left(at);
    const QString domain = a.mid(at + 1);
    if (AnyRefused(local, InGroup1))
        return false;
    if (AnyRefused(domain, [](char32_t c) { return InGroup1(c) || InGroup2(c); }))
        return false;
    const QString top = a.mid(a.lastIndexOf(QLatin1Char('.')) + 1);
    if (top.toUcs4().size() < 2)
        return false;
    if (AnyRefused(top, [](char32_t c) { return InGroup1(c) || InGroup2(c) || InGroup3(c); }))
        return false;
    return true;
}

} // namespace moMailTools
