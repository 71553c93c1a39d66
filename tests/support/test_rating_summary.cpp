// The rating summary the review form shows from the maker's server's reply.

#include "support/RatingSummary.h"
#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

// Turns a reply of the form "average;count" into the two texts of the summary. Each field is read
// by its leading number, so trailing letters or spaces do no harm, and a count that is missing,
// zero or unreadable gives five empty stars and "No Reviews". The average is rounded to one
// decimal for the text, but the stars are chosen from the unrounded value: 4.49 reads "4.5" with
// four stars, while 4.5 gets five. One star is the least a rated product shows, even for an
// average of 0.
TEST(RatingSummary, RepliesAsTheFormShowsThem)
{
    const struct {
        QByteArray body;
        const char16_t* rating;
        const char16_t* count;
    } cases[] = {
        {"4.46;1234", u"4.5 ★★★★☆", u"1,234 reviews"},
        {"3;1", u"3.0 ★★★☆☆", u"1 review"},
        {"1.5;7", u"1.5 ★★☆☆☆", u"7 reviews"},
        {"1.49;7", u"1.5 ★☆☆☆☆", u"7 reviews"}, // bands use the average as received
        {"2.49;7", u"2.5 ★★☆☆☆", u"7 reviews"},
        {"3.5;7", u"3.5 ★★★★☆", u"7 reviews"},
        {"4.49;7", u"4.5 ★★★★☆", u"7 reviews"},
        {"4.5;7", u"4.5 ★★★★★", u"7 reviews"},
        {"5;1000000", u"5.0 ★★★★★", u"1,000,000 reviews"},
        {"4.7;2.9", u"4.7 ★★★★★", u"2 reviews"}, // the count's whole part
        {"4.7;1;99", u"4.7 ★★★★★", u"1 review"}, // later fields ignored
        {"0;5", u"0.0 ★☆☆☆☆", u"5 reviews"},
        {"4.2;-3", u"4.2 ★★★★☆", u"-3 reviews"}, // neither 0 nor 1
        {" 4.2;12\n", u"4.2 ★★★★☆", u"12 reviews"},
        {"4.2x;3abc", u"4.2 ★★★★☆", u"3 reviews"}, // the number a field begins with
        {"4.7;0", u"☆☆☆☆☆", u"No Reviews"},
        {"4.7", u"☆☆☆☆☆", u"No Reviews"},
        {"abc", u"☆☆☆☆☆", u"No Reviews"},
        {"4.7;abc", u"☆☆☆☆☆", u"No Reviews"},
        {"", u"☆☆☆☆☆", u"No Reviews"},
        {"<html><body>Internal Server Error</body></html>", u"☆☆☆☆☆", u"No Reviews"},
    };
    for (const auto& c : cases) {
        const RatingSummaryTexts texts = RatingSummaryFor(c.body);
        EXPECT_EQ(texts.rating, QString::fromUtf16(c.rating)) << c.body.constData();
        EXPECT_EQ(texts.count, QString::fromUtf16(c.count)) << c.body.constData();
    }
}

TEST(RatingSummary, LeadingNumberReadsWhatATextBeginsWith)
{
    // Leading spaces and a sign are accepted, and reading stops at the first character that does
    // not fit. An exponent counts only when digits follow, so "2e" is 2. Text without a number
    // gives 0, and so does one too large for a double, such as "1e999".
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"4.46", 4.46}, {"  7", 7}, {"-2.5x", -2.5}, {"+3", 3}, {".5", 0.5}, {"5.", 5},    {"1e3", 1000},
        {"2e", 2},      {"x5", 0},  {"", 0},         {"-", 0},  {".", 0},    {"1e999", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}
