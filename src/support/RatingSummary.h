#pragma once
// The product's rating summary as the maker's server reports it:
// "<average>;<number of reviews>", turned into the two texts the review
// form shows at its top right.

#include <QByteArray>
#include <QString>

inline constexpr char kRatingSummaryPath[] = "/store/get_rating_and_review_data.php?sku=";

// The number a text begins with (leading blanks, a sign, digits, a decimal
// point and an exponent are read); 0 when it begins with none.
double LeadingNumber(const QString& text);

// The star text for an average: one star up to 1.49, two from 1.5, three
// from 2.5, four from 3.5 and five above 4.49 (averages in the gaps
// between bands go to the lower one).
QString StarsForAverage(double average);

struct RatingSummaryTexts {
    QString rating; // "4.5 ★★★★☆", or five white stars when there is no review
    QString count;  // "1,234 reviews", "1 review", "No Reviews"
};

// Field 1 is the average and field 2 the number of reviews (its whole
// part); missing or unreadable fields count as 0, later fields are ignored.
RatingSummaryTexts RatingSummaryFor(const QByteArray& body);
