// Numeric ranges in a start address: "[1-12]" stands for 1, 2 ... 12, each
// number written with as many digits as the first number as typed.

#include "dump/RangeExpansion.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// The framework's text-to-number conversion: the number the text begins
// with, 0 when it begins with none.
double leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

// Whether a built address still holds a range: its first "[" stands before
// its first "-", which stands before its first "]" (a missing character
// counts as position 0).
bool stillHoldsRange(const QString& built)
{
    const qsizetype p1 = built.indexOf(QLatin1Char('[')) + 1;
    const qsizetype p2 = built.indexOf(QLatin1Char('-')) + 1;
    const qsizetype p3 = built.indexOf(QLatin1Char(']')) + 1;
    return p1 < p2 && p2 < p3;
}

struct Range {
    bool usable = false;
    QString token; // "[" + range text + "]"
    qint64 first = 0;
    qint64 last = 0;
    int width = 0; // digits of the first number as typed, at most 10
};

// The first range of an address: the text after its first "[" up to the
// next "[" (or the end), cut before its first "]". A range without its "]"
// there, without "-", or with a number below 1 is not usable.
Range firstRange(const QString& url)
{
    Range range;
    const qsizetype open = url.indexOf(QLatin1Char('['));
    if (open < 0)
        return range;
    QString text = url.mid(open + 1);
    const qsizetype nextOpen = text.indexOf(QLatin1Char('['));
    if (nextOpen >= 0)
        text.truncate(nextOpen);
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (close < 0)
        return range; // unclosed: no token to replace
    text.truncate(close);
    if (!text.contains(QLatin1Char('-')))
        return range;
    const QStringList fields = text.split(QLatin1Char('-'));
    const QString firstField = fields.value(0).trimmed();
    const QString lastField = fields.value(1).trimmed();
    const double first = std::trunc(leadingNumber(firstField));
    const double last = std::trunc(leadingNumber(lastField));
    if (first < 1 || last < 1)
        return range;
    range.token = QLatin1Char('[') + text + QLatin1Char(']');
    range.first = first > 9e17 ? qint64(9e17) : static_cast<qint64>(first);
    range.last = last > 9e17 ? qint64(9e17) : static_cast<qint64>(last);
    range.width = static_cast<int>(std::min<qsizetype>(firstField.size(), 10));
    range.usable = true;
    return range;
}

struct TooMany {};

// Every address an address with ranges stands for, in order: the first range
// is the outer one. `passes` bounds the work of nested ranges that give
// nothing, so no address can keep the start busy for ever.
void expand(const QString& url, qint64 cap, qint64& passes, QStringList& rows)
{
    const Range range = firstRange(url);
    if (!range.usable || range.first > range.last)
        return;
    if (range.last - range.first + 1 > cap)
        throw TooMany{};
    const qsizetype at = url.indexOf(range.token);
    for (qint64 n = range.first; n <= range.last; ++n) {
        if (--passes < 0)
            throw TooMany{};
        const QString number = QStringLiteral("%1").arg(n, range.width, 10, QLatin1Char('0'));
        QString built = url;
        built.replace(at, range.token.size(), number);
        const qsizetype before = rows.size();
        if (HoldsRangeBrackets(built))
            expand(built, cap, passes, rows);
        else
            rows.append(built);
        if (rows.size() == before && !stillHoldsRange(built))
            rows.append(built); // its next range is unusable: queued as built
        if (rows.size() > cap)
            throw TooMany{};
    }
}

} // namespace

bool HoldsRangeBrackets(const QString& url)
{
    return url.contains(QLatin1Char('[')) && url.contains(QLatin1Char(']'));
}

QStringList ExpandStartAddress(const QString& url, qint64 cap, bool* tooMany)
{
    if (tooMany)
        *tooMany = false;
    QStringList rows;
    if (!HoldsRangeBrackets(url))
        return rows;
    qint64 passes = 10 * std::max<qint64>(cap, 1);
    try {
        expand(url, cap, passes, rows);
    } catch (const TooMany&) {
        if (tooMany)
            *tooMany = true;
        return {};
    }
    return rows;
}
