#include "about/TextPlaceholders.h"

#include <algorithm>
#include <vector>

QString FillPlaceholders(const QString& text, const QStringList& values)
{
    // Every placeholder is found in the original text first, so nothing put
    // in is searched again.
    struct Spot {
        qsizetype at;
        qsizetype length;
        QString value;
    };
    std::vector<Spot> spots;
    for (qsizetype n = 0; n < values.size(); ++n) {
        const QString mark = QLatin1Char('%') + QString::number(n + 1);
        qsizetype at = text.indexOf(mark);
        // "%1" must not be taken from the front of "%10".
        while (at >= 0 && at + mark.size() < text.size() && text.at(at + mark.size()).isDigit())
            at = text.indexOf(mark, at + 1);
        if (at >= 0)
            spots.push_back({at, mark.size(), values.at(n)});
    }
    std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.at < b.at; });

    QString filled;
    qsizetype from = 0;
    for (const Spot& spot : spots) {
        filled += QStringView(text).mid(from, spot.at - from);
        filled += spot.value;
        from = spot.at + spot.length;
    }
    filled += QStringView(text).mid(from);
    return filled;
}
