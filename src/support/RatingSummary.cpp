/*
 * Turns a semicolon-separated reply into two display texts. Each field is read leniently as a
 * number, so an empty or garbled reply ends as a count of 0 and takes the no-review branch, where
 * the average goes unused.
 */
#include "support/RatingSummary.h"

#include "common/DumpFormat.h"
#include "common/NamedTexts.h"
#include "support/StarRating.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    const double value = match.captured(1).toDouble();
    // 1e999 matches the pattern but has no finite value, so it gives 0.
    return std::isfinite(value) ? value : 0.0;
}

QString StarsForAverage(double average)
{
    if (average < 1.5)
        return StarsText(1);
    if (average < 2.5)
        return StarsText(2);
    if (average < 3.5)
        return StarsText(3);
    // Unlike the limits above, this one is inclusive: 4.49 gives four stars, 4.495 gives five.
    if (average <= 4.49)
        return StarsText(4);
    return StarsText(5);
}

namespace {

qint64 wholePart(double value)
{
    // As a double the largest qint64 rounds up to 2^63, so values that reach it must be caught
    // before the cast, which is undefined out of range.
    constexpr double limit = double(std::numeric_limits<qint64>::max());
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

QString field(const QStringList& fields, int number)
{
    return number <= fields.size() ? fields[number - 1] : QString();
}

} // namespace

RatingSummaryTexts RatingSummaryFor(const QByteArray& body)
{
    const QStringList fields = QString::fromUtf8(body).split(QLatin1Char(';'));
    const double average = LeadingNumber(field(fields, 1));
    const qint64 count = wholePart(LeadingNumber(field(fields, 2)));

    RatingSummaryTexts texts;
    // "4.5" and "4.5;0.9" both come here: a missing count reads as 0 and 0.9 is cut to 0.
    if (count == 0) {
        texts.rating = StarsText(0);
        texts.count = GenericStrings::kNoReviews();
        return texts;
    }
    texts.rating = DumpFormat::OneDecimal(average) + QLatin1Char(' ') + StarsForAverage(average);
    if (count == 1) {
        texts.count = GenericStrings::kOneReview();
    } else {
        QString reviews = GenericStrings::kReviews();
        const qsizetype at = reviews.indexOf(QStringLiteral("%1"));
        if (at >= 0)
            reviews.replace(at, 2, DumpFormat::Grouped(count));
        texts.count = reviews;
    }
    return texts;
}
