#pragma once
// Reading values out of a response head (status line and header lines
// separated by a line break). Names are matched without regard to letter case.

#include <QString>
#include <QtGlobal>

namespace headtext {

// The text after the first occurrence of marker up to the next line break
// (to the end when none follows); empty when the marker is missing.
inline QString ValueAfter(const QString& text, const QString& marker, const QString& lineBreak)
{
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype from = at + marker.size();
    const qsizetype end = text.indexOf(lineBreak, from);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

inline bool Contains(const QString& text, const QString& marker)
{
    return text.contains(marker, Qt::CaseInsensitive);
}

// The number a text begins with (leading blanks skipped, an optional sign,
// a fraction dropped); 0 when it begins with none.
inline qint64 LeadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        value = value * 10 + text[i].digitValue();
    }
    return negative ? -value : value;
}

} // namespace headtext
