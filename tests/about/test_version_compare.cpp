// Reading the version reply and deciding whether it offers an update.

#include "about/VersionCompare.h"

#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
const VersionFields kRunning{3, 4, 6};
}

TEST(VersionCompare, RepliesAgainstRunning346)
{
    const struct {
        const char* reply;
        bool update;
    } cases[] = {
        {"3.4.6", false},          {"3.4.5", false},  {"2.9.9", false},  {"0.9.9", false},
        {"x.y.z", false},          {"3.4.10", true},  {"3.5", true},     {"4", true},
        {"3.4.7", true},           {"3.10.0", true},  {"3.3.99", false}, {"10.0.0", true},
        {" 4.0.0", true},          {"4.0.0\n", true}, {"4beta", true},   {"-1.0.0", false},
        {"<html>4</html>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUpdateOffered(kRunning, ReadVersionFields(c.reply)), c.update) << c.reply;
}

TEST(VersionCompare, FieldsAreTheLeadingNumbersOfTheFirstThreeParts)
{
    const struct {
        const char* reply;
        VersionFields fields;
    } cases[] = {
        {"3.4.10", {3, 4, 10}}, {"3.5", {3, 5, 0}},      {"4", {4, 0, 0}},
        {"x.y.z", {0, 0, 0}},   {"3.4.6.9", {3, 4, 6}},  {"3a.4b.6c", {3, 4, 6}},
        {"", {0, 0, 0}},        {"+3.-4.6", {3, -4, 6}}, {"99999999999.1.1", {2147483647, 1, 1}},
    };
    for (const auto& c : cases) {
        const VersionFields read = ReadVersionFields(c.reply);
        EXPECT_EQ(read.major, c.fields.major) << c.reply;
        EXPECT_EQ(read.minor, c.fields.minor) << c.reply;
        EXPECT_EQ(read.bug, c.fields.bug) << c.reply;
    }
}

TEST(VersionCompare, FailedReplies)
{
    const struct {
        const char* reply;
        int status;
        bool failed;
    } cases[] = {
        {"error", 200, true},     {"ERROR", 200, true},  {"Error", 200, true},   {"", 200, true},
        {"   \r\n\t", 200, true}, {"3.5.0", 404, true},  {"3.5.0", 500, true},   {"3.5.0", 400, true},
        {"3.5.0", 200, false},    {"3.5.0", 399, false}, {" ERROR", 200, false}, {"ERRORS", 200, false},
        {"x.y.z", 200, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFailedReply(c.reply, c.status), c.failed) << c.reply << " " << c.status;
}

TEST(VersionCompare, ARunningMajorOfZeroNeverUpdates)
{
    EXPECT_FALSE(IsUpdateOffered({0, 9, 0}, {1, 0, 0}));
    EXPECT_TRUE(IsUpdateOffered({1, 9, 0}, {2, 0, 0}));
}

TEST(VersionCompare, VersionTextWritesEveryField)
{
    EXPECT_EQ(VersionText({3, 4, 0}), "3.4.0");
    EXPECT_EQ(VersionText({3, 4, 6}), "3.4.6");
}
