// The tables and conversions between the settings and the preferences
// window's controls, and the user-agent rows.

#include "dialogs/PrefsConversions.h"
#include "dialogs/UserAgentPresets.h"
#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace PrefsConversions;

namespace {

// Checks the functions that turn stored settings into slider positions, popup rows, check boxes
// and text, and back again. They work on plain values with no window open, so inputs and expected
// results stand side by side in tables. No value as a result means that a setting matches no
// position of its control, or that a position stands for nothing that can be stored. The tests at
// the end cover the list of user agents and the text that follows from choosing a row.
struct BandwidthCase {
    qint64 periodMs;
    std::optional<int> position;
};

TEST(PrefsConversions, BandwidthPeriodsAndSliderPositionsMapBothWays)
{
    // Shorter periods lie further along the slider, in uneven steps, so this is a lookup and not a
    // formula. Only exact periods match: 750 lies between 1000 and 500 but is not rounded to
    // either.
    const BandwidthCase cases[] = {
        {60000, 0},
        {30000, 10},
        {20000, 20},
        {15000, 30},
        {10000, 40},
        {5000, 50},
        {2500, 60},
        {1500, 70},
        {1000, 80},
        {500, 90},
        {250, 100},
        // Periods the table does not hold leave the slider where it is.
        {750, std::nullopt},
        {0, std::nullopt},
        {-250, std::nullopt},
        {250000, std::nullopt},
    };
    for (const BandwidthCase& c : cases) {
        EXPECT_EQ(BandwidthPosition(c.periodMs), c.position) << c.periodMs;
        // The way back can be tried only where a position exists.
        if (c.position) {
            EXPECT_EQ(BandwidthPeriod(*c.position), c.periodMs) << *c.position;
        }
    }
    // A position off the grid of tens stores nothing.
    for (int position : {-10, 5, 44, 95, 101, 110})
        EXPECT_EQ(BandwidthPeriod(position), std::nullopt) << position;
}

TEST(PrefsConversions, BandwidthSliderSnapsToTheNearestTen)
{
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {6, 10}, {44, 40}, {46, 50}, {90, 90}, {96, 100}, {100, 100}};
    for (const auto& [value, snapped] : cases)
        EXPECT_EQ(SnapBandwidth(value), snapped) << value;
    // Halfway values go to one of their two neighbours.
    for (int value = 5; value < 100; value += 10) {
        const int snapped = SnapBandwidth(value);
        // Either neighbour is accepted, 0 or 10 for the value 5, so the direction in which halves
        // are rounded stays free.
        EXPECT_TRUE(snapped == value - 5 || snapped == value + 5) << value;
    }
}

TEST(PrefsConversions, TimeOutRowsAndSecondsMapBothWays)
{
    EXPECT_EQ(TimeOutRows(), QStringList({"10", "15", "20", "25", "30", "45", "60"}));
    // The steps change after 30 seconds (row 4 is 30, row 5 is 45), so a row cannot be worked out
    // from the seconds by division.
    const std::pair<qint64, int> known[] = {{10, 0}, {15, 1}, {20, 2}, {25, 3}, {30, 4}, {45, 5}, {60, 6}};
    for (const auto& [seconds, row] : known) {
        EXPECT_EQ(TimeOutRow(seconds), row) << seconds;
        EXPECT_EQ(TimeOutSeconds(row), seconds) << row;
    }
    // 12 and 35 lie between two rows and select neither of them.
    for (qint64 seconds : {0, 12, 35, 90, -10})
        EXPECT_EQ(TimeOutRow(seconds), std::nullopt) << seconds;
    // -1 is the index a Qt combo box reports when nothing is chosen.
    for (int row : {-1, 7, 20})
        EXPECT_EQ(TimeOutSeconds(row), std::nullopt) << row;
}

TEST(PrefsConversions, ConnectionRowIsTheCountLessOne)
{
    const QStringList rows = ConnectionRows();
    ASSERT_EQ(rows.size(), 15);
    EXPECT_EQ(rows.first(), "1");
    EXPECT_EQ(rows.last(), "15");
    // Six connections are row 5. The lowest qint64 is here because taking one from it would
    // overflow, so the range has to be checked before the subtraction.
    const std::pair<qint64, std::optional<int>> cases[] = {
        {1, 0},
        {6, 5},
        {15, 14},
        {0, std::nullopt},
        {16, std::nullopt},
        {-3, std::nullopt},
        {std::numeric_limits<qint64>::min(), std::nullopt},
    };
    for (const auto& [count, row] : cases)
        EXPECT_EQ(ConnectionsRow(count), row) << count;
}

TEST(PrefsConversions, CodesSelectTheirRowOnlyWhenThePopupHasIt)
{
    // The second argument is the number of rows, so codes run from 0 to one less: 5 fits a popup
    // of six, 6 does not.
    EXPECT_EQ(CodeRow(0, 6), 0);
    EXPECT_EQ(CodeRow(5, 6), 5);
    EXPECT_EQ(CodeRow(6, 6), std::nullopt);
    EXPECT_EQ(CodeRow(-1, 4), std::nullopt);
    EXPECT_EQ(CodeRow(3, 4), 3);
}

struct NumberCase {
    const char* text;
    qint64 stored;
};

TEST(PrefsConversions, TypedNumbersAreReadFromTheirLeadingDigits)
{
    // Reading skips leading blanks and stops at the first character that cannot belong to a
    // number, so "12 34" gives 12. Fractions are cut toward zero, -1.9 to -1, and an exponent
    // counts, 1e3 being 1000. Text without a leading number gives 0, and a number too large is
    // held at the highest qint64.
    const NumberCase cases[] = {
        {"8080abc", 8080},
        {"", 0},
        {"1.9", 1},
        {"-1.9", -1},
        {"  42", 42},
        {"abc", 0},
        {"x12", 0},
        {"+7", 7},
        {".5", 0},
        {"1e3", 1000},
        {"12 34", 12},
        {"-0", 0},
        {"99999999999999999999999", std::numeric_limits<qint64>::max()},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(LeadingInteger(QString::fromUtf8(c.text)), c.stored) << c.text;
    EXPECT_EQ(NumberText(-12), "-12");
    // No thousands separators are put in, whatever the size.
    EXPECT_EQ(NumberText(1234567), "1234567");
}

TEST(PrefsConversions, FlagsReadAsNumbers)
{
    // The same lenient reading, but the fraction is kept: "1.5" stays 1.5, and " 01x" is 1 after
    // the blank, the zero and the trailing letter.
    EXPECT_EQ(NumericValue("1"), 1.0);
    EXPECT_EQ(NumericValue("1.0"), 1.0);
    EXPECT_EQ(NumericValue(" 01x"), 1.0);
    EXPECT_EQ(NumericValue("1.5"), 1.5);
    EXPECT_EQ(NumericValue("yes"), 0.0);
}

TEST(PrefsConversions, CheckBoxesLoadByTheirRuleAndStoreOneOrZero)
{
    struct Case {
        qint64 value;
        bool exactlyOne;
        bool nonZero;
    };
    // 2 and -1 tell the two rules apart: they check a box that asks for non-zero but not one that
    // asks for exactly 1.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, false, true}, {-1, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(CheckedWhenExactlyOne(c.value), c.exactlyOne) << c.value;
        EXPECT_EQ(CheckedWhenNonZero(c.value), c.nonZero) << c.value;
    }
    // Storing knows only 1 and 0, so a 2 that loaded as checked would be stored as 1.
    EXPECT_EQ(SwitchValue(true), 1);
    EXPECT_EQ(SwitchValue(false), 0);
}

TEST(PrefsConversions, DepthFiveHundredIsInfinite)
{
    EXPECT_TRUE(DepthIsInfinite(500));
    for (qint64 depth : {0, 1, 30, 499, 501})
        EXPECT_FALSE(DepthIsInfinite(depth)) << depth;
    // The infinite box wins over the typed depth: 12 is ignored and 500 stored. With the box off
    // the number is stored as it is, 0 included.
    EXPECT_EQ(DepthFromControls(true, 12), 500);
    EXPECT_EQ(DepthFromControls(false, 12), 12);
    EXPECT_EQ(DepthFromControls(false, 0), 0);
}

TEST(PrefsConversions, ExternalLinkCodesPickTheirButton)
{
    // Codes 0 to 2 are the button's own index; with another code no button is picked.
    EXPECT_EQ(ExternalLinksButton(0), 0);
    EXPECT_EQ(ExternalLinksButton(1), 1);
    EXPECT_EQ(ExternalLinksButton(2), 2);
    for (qint64 code : {-1, 3, 5})
        EXPECT_EQ(ExternalLinksButton(code), std::nullopt) << code;
}

TEST(PrefsConversions, ProxyCredentialsLoseOnlyTheirSurroundingBlanks)
{
    EXPECT_EQ(TrimmedCredential("  bob \t"), "bob");
    // The blank inside stays, while the newline at the end goes just as spaces and tabs do.
    EXPECT_EQ(TrimmedCredential(" pass word\n"), "pass word");
    EXPECT_EQ(TrimmedCredential("   "), "");
}

TEST(UserAgentPresets, TwentyRowsInFourGroupsAndTheFactoryAgent)
{
    const QStringList rows = UserAgentPresets::Rows();
    ASSERT_EQ(rows.size(), 20);
    // These blank rows divide the list into groups of four, five, four and four agents. They still
    // count as rows, so the indexes below include them.
    for (int blank : {4, 10, 15})
        EXPECT_TRUE(rows.at(blank).isEmpty()) << blank;
    EXPECT_EQ(rows.at(0), "Mozilla/4.0 (compatible; MSIE 5.5; Windows 95)");
    EXPECT_EQ(rows.at(5), "Wget/1.7");
    EXPECT_EQ(rows.at(19), "Lynx/2.8 (Macintosh; I; PPC)");
    // The factory agent must match a row exactly; it is the first one of the last group.
    EXPECT_EQ(rows.at(16), UserAgentPresets::FactoryAgent());
    EXPECT_EQ(UserAgentPresets::FactoryAgent(), "Mozilla/3.0 (Macintosh; I; PPC)");
}

TEST(UserAgentPresets, ChoosingAnEmptyRowGivesTheFirstPreset)
{
    // Row 4 is a blank divider, so choosing it puts in the text of row 0 instead of leaving the
    // field empty.
    EXPECT_EQ(UserAgentPresets::TextAfterChoice("", 4), "Mozilla/4.0 (compatible; MSIE 5.5; Windows 95)");
    EXPECT_EQ(UserAgentPresets::TextAfterChoice("Wget/1.7", 5), "Wget/1.7");
    // No row chosen: the text stays, even when empty.
    EXPECT_EQ(UserAgentPresets::TextAfterChoice("", -1), "");
}

} // namespace
