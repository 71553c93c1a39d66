// Numeric ranges in start addresses and URL-list seeding.

#include "engine_fixture.h"

#include "dump/RangeExpansion.h"

namespace {

// One row of the table below. An empty expected list means the address stands for nothing;
// otherwise the whole list is compared, so order and count matter as much as the texts.
struct RangeCase {
    const char* address;
    QStringList expected;
};

// Takes the numbers as text so that leading zeros survive: "01" put into the pattern gives
// img01.jpg, where an integer would give img1.jpg.
QStringList numbered(const QString& pattern, const QStringList& numbers)
{
    QStringList out;
    for (const QString& n : numbers)
        out.append(pattern.arg(n));
    return out;
}

} // namespace

TEST(RangeExpansion, TableOfRanges)
{
    const QString img = QStringLiteral("http://site.example/img%1.jpg");
    // The first number sets the width: [001-3] pads to three digits, while [8-12] starts at one
    // digit and simply grows at 10. Padding stops at ten digits, so the twelve-digit start comes
    // out as 0000000001. Spaces around the numbers are ignored, and in [1-3-7] the third number
    // has no effect.
    const std::vector<RangeCase> cases = {
        {"http://site.example/img[01-12].jpg",
         numbered(img, {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"})},
        {"http://site.example/img[1-12].jpg",
         numbered(img, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"})},
        {"http://site.example/img[001-3].jpg", numbered(img, {"001", "002", "003"})},
        {"http://site.example/img[8-12].jpg", numbered(img, {"8", "9", "10", "11", "12"})},
        {"http://site.example/img[ 2 - 4 ].jpg", numbered(img, {"2", "3", "4"})},
        {"http://site.example/img[1-3-7].jpg", numbered(img, {"1", "2", "3"})},
        {"http://site.example/img[000000000001-2].jpg", numbered(img, {"0000000001", "0000000002"})},
        // Unusable ranges stand for nothing.
        {"http://site.example/img[0-5].jpg", {}},
        {"http://site.example/img[5-3].jpg", {}},
        {"http://site.example/img[a-3].jpg", {}},
        {"http://site.example/img[3-].jpg", {}},
        {"http://site.example/img[3].jpg", {}},
        // An unclosed "[" before the next one: no range, and no endless expansion.
        {"http://site.example/a[1-3/b[x]", {}},
        {"http://site.example/a]b[1-3", {}},
    };
    for (const RangeCase& c : cases) {
        // Starts as true so that the check below proves the call itself clears the flag. An
        // unusable range must give an empty list with the flag false, which tells it apart from an
        // expansion refused for its size.
        bool tooMany = true;
        EXPECT_EQ(ExpandStartAddress(QString::fromUtf8(c.address), 100000, &tooMany), c.expected) << c.address;
        EXPECT_FALSE(tooMany) << c.address;
    }
}

TEST(RangeExpansion, TwoRangesExpandOuterFirst)
{
    // The left range changes slowest: 2 pages times 3 numbers give six addresses, with all of
    // folder 1 before folder 2.
    EXPECT_EQ(ExpandStartAddress(QStringLiteral("http://site.example/[1-2]/p[1-3].html"), 100000),
              (QStringList{"http://site.example/1/p1.html", "http://site.example/1/p2.html",
                           "http://site.example/1/p3.html", "http://site.example/2/p1.html",
                           "http://site.example/2/p2.html", "http://site.example/2/p3.html"}));
    // The same token twice: the first occurrence is replaced first.
    EXPECT_EQ(ExpandStartAddress(QStringLiteral("http://site.example/[1-2]/[1-2]"), 100000),
              (QStringList{"http://site.example/1/1", "http://site.example/1/2", "http://site.example/2/1",
                           "http://site.example/2/2"}));
    // A hyphen in the host before the ranges: only fully built addresses.
    EXPECT_EQ(ExpandStartAddress(QStringLiteral("http://my-site.example/[1-2]/[1-2]"), 100000),
              (QStringList{"http://my-site.example/1/1", "http://my-site.example/1/2", "http://my-site.example/2/1",
                           "http://my-site.example/2/2"}));
}

TEST(RangeExpansion, CapRefusesLargerExpansions)
{
    bool tooMany = false;
    // The limit is inclusive: exactly 100000 addresses pass. One more gives an empty list with the
    // flag set, not a list cut off at the limit.
    EXPECT_EQ(ExpandStartAddress(QStringLiteral("http://s.example/[1-100000]"), 100000, &tooMany).size(), 100000);
    EXPECT_FALSE(tooMany);
    EXPECT_TRUE(ExpandStartAddress(QStringLiteral("http://s.example/[1-100001]"), 100000, &tooMany).isEmpty());
    EXPECT_TRUE(tooMany);
    // Each range is small, the combination is not.
    EXPECT_TRUE(ExpandStartAddress(QStringLiteral("http://s.example/[1-1000]/[1-1000]"), 100000, &tooMany).isEmpty());
    // 1000 times 1000 is a million addresses, ten times the limit, though either range alone would
    // fit.
    EXPECT_TRUE(tooMany);
    // Huge numbers and nested ranges that give nothing end quickly too.
    EXPECT_TRUE(
        ExpandStartAddress(QStringLiteral("http://s.example/[1-99999999999999999999]"), 100000, &tooMany).isEmpty());
    // The end number has 20 digits and does not fit in 64 bits, so it has to count as too many and
    // not wrap round to a small or negative range.
    EXPECT_TRUE(tooMany);
    EXPECT_TRUE(
        ExpandStartAddress(QStringLiteral("http://s.example/[1-50000]/[1-50000]/[5-3]"), 100000, &tooMany).isEmpty());
    // The first two ranges alone make 2.5 billion combinations. The size is what gets reported,
    // even though the last range, [5-3], would leave no address at all.
    EXPECT_TRUE(tooMany);
}

TEST_F(EngineTest, SingleAddressWithoutRangeIsQueuedByThePoolStart)
{
    engine->ProcessURL(QStringLiteral("http://site.example/"));
    // ProcessURL adds rows for ranges; a plain address leaves the queue empty and the pause flag
    // unset.
    EXPECT_EQ(Queue().Count(), 0);
    EXPECT_FALSE(engine->Status_isPaused);
}

TEST_F(EngineTest, RangeRowsAndStartAddress)
{
    engine->Status_StartURL = QStringLiteral("https://site.example/p[1-3].html");
    engine->ProcessURL(engine->Status_StartURL);
    // Ends the test here if the count is wrong, since the loop below reads rows 0 to 2.
    ASSERT_EQ(Queue().Count(), 3);
    EXPECT_TRUE(engine->Status_isPaused);
    // The start address no longer holds the range: it becomes the first address built from it.
    EXPECT_EQ(engine->Status_StartURL, QStringLiteral("https://site.example/p1.html"));
    for (qint64 row = 0; row < 3; ++row) {
        // Rows count from 0 and the range from 1, so row 0 holds p1.html.
        const QString address = QStringLiteral("https://site.example/p%1.html").arg(row + 1);
        EXPECT_EQ(Cell(row, QueueColumn::Address), address);
        EXPECT_EQ(Cell(row, QueueColumn::Shown), address);
        EXPECT_EQ(Cell(row, QueueColumn::State), QStringLiteral("Queued..."));
        EXPECT_EQ(Cell(row, QueueColumn::Secure), QStringLiteral("1"));
        // A row made from a range has its own address as referer, as no page linked to it.
        EXPECT_EQ(Cell(row, QueueColumn::Referer), address);
        // An empty owner means the row is free for a worker to claim.
        EXPECT_EQ(Cell(row, QueueColumn::Owner), QString());
        EXPECT_EQ(Queue().Picture(row), DumpPicture::FileType(QString(), address, 1));
    }
}

TEST_F(EngineTest, ListDumpQueuesEachAddressOnce)
{
    // The columns used are address, list name and an enabled mark, where "0" switches the entry
    // off.
    lists.AppendRow({"http://a.example/", "Sites", "1"});
    lists.AppendRow({"http://b.example/x[1-2]", "Sites", "1"});
    lists.AppendRow({"http://other.example/", "Other", "1"});
    lists.AppendRow({"https://c.example/", "sites", "1"});
    lists.AppendRow({"http://disabled.example/", "Sites", "0"});
    engine->Status_List = QStringLiteral("Sites");
    engine->List_AddAll(QStringLiteral("SITES"));
    // One plain address, two from the range and one from "sites" make four: list names match
    // whatever their letter case, while the other list and the disabled entry add nothing.
    ASSERT_EQ(Queue().Count(), 4);
    EXPECT_EQ(Cell(0, QueueColumn::Address), QStringLiteral("http://a.example/"));
    EXPECT_EQ(Cell(1, QueueColumn::Address), QStringLiteral("http://b.example/x1"));
    EXPECT_EQ(Cell(2, QueueColumn::Address), QStringLiteral("http://b.example/x2"));
    EXPECT_EQ(Cell(3, QueueColumn::Address), QStringLiteral("https://c.example/"));
    // Shown as fetched: every address is fetched over HTTPS.
    EXPECT_EQ(Cell(0, QueueColumn::Shown), QStringLiteral("https://a.example/"));
    EXPECT_EQ(Cell(2, QueueColumn::Shown), QStringLiteral("https://b.example/x2"));
    EXPECT_EQ(Cell(3, QueueColumn::Shown), QStringLiteral("https://c.example/"));
    // The secure mark follows the address as it was listed, so it stays 0 here although the shown
    // address begins with https.
    EXPECT_EQ(Cell(0, QueueColumn::Secure), QStringLiteral("0"));
    EXPECT_EQ(Cell(3, QueueColumn::Secure), QStringLiteral("1"));
    EXPECT_TRUE(engine->Status_isPaused);
}

TEST_F(EngineTest, ListLookups)
{
    // The leading space makes this a different list from "Default": lookups ignore letter case but
    // not spaces.
    lists.AppendRow({"http://a.example/", " Default", "1"});
    lists.AppendRow({"http://b.example/", "Default", "0"});
    lists.AppendRow({"http://c.example/", "Mine", "1"});
    lists.AppendRow({"http://d.example/", "Default", "1"});
    EXPECT_TRUE(engine->List_IsValid(QStringLiteral("default")));
    EXPECT_FALSE(engine->List_IsValid(QStringLiteral("Nope")));
    // The entry for b is disabled and is passed over, so the first usable address is d.
    EXPECT_EQ(engine->List_GetFirstURL(QStringLiteral("DEFAULT")), QStringLiteral("http://d.example/"));
    EXPECT_EQ(engine->List_GetFirstURL(QStringLiteral(" default")), QStringLiteral("http://a.example/"));
    lists.AppendRow({"http://e.example/", "Off", "0"});
    // A list with nothing but disabled entries still counts as valid, yet it has no first address,
    // so callers must handle an empty result.
    EXPECT_TRUE(engine->List_IsValid(QStringLiteral("off")));
    EXPECT_EQ(engine->List_GetFirstURL(QStringLiteral("off")), QString());
}

TEST(URLSecure, OnlyAnHttpsPrefix)
{
    EXPECT_TRUE(DumpEngine::URL_isSecure(QStringLiteral("HTTPS://site.example/")));
    EXPECT_TRUE(DumpEngine::URL_isSecure(QStringLiteral("https://")));
    EXPECT_FALSE(DumpEngine::URL_isSecure(QStringLiteral("http://site.example/")));
    EXPECT_FALSE(DumpEngine::URL_isSecure(QStringLiteral("https:/x/site")));
    EXPECT_FALSE(DumpEngine::URL_isSecure(QStringLiteral(" https://site.example/")));
    EXPECT_FALSE(DumpEngine::URL_isSecure(QString()));
}
