#pragma once
// Fills a named text's first "%1" only, as every caller of a named text does.

#include <QString>

inline QString FillFirst(QString text, const QString& value)
{
    const qsizetype at = text.indexOf(QStringLiteral("%1"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}
