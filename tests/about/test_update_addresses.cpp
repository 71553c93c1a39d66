// The addresses of the requests to the maker's server.

#include "about/UpdateAddresses.h"

#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

// Compares the addresses built for the version query, the download link and the two pages with
// their full expected text. Each builder joins a base address, a fixed path and encoded values,
// and the order of the keys counts because whole strings are compared. The last test covers
// isValidURL, a separate check of how an address begins.
TEST(UpdateAddresses, ExactPathsAndQueryOrder)
{
    const QString base = "https://maker.example";
    EXPECT_EQ(VersionQueryAddress(base, "5"), "https://maker.example/pads/getversion.php?sku=5&os=win");
    EXPECT_EQ(DownloadLinkAddress(base, "5", "US"), "https://maker.example/pads/download.php?sku=5&lang=US&os=win");
    // An empty version keeps its key with nothing after the equals sign.
    EXPECT_EQ(WhatsNewPageAddress(base, "5", "", "3.4.6"),
              "https://maker.example/store/getnews.php?sku=5&fromversion=&toversion=3.4.6&output=html");
    EXPECT_EQ(WhatsNewPageAddress(base, "5", "3.4.0", "3.5"),
              "https://maker.example/store/getnews.php?sku=5&fromversion=3.4.0&toversion=3.5&output=html");
    EXPECT_EQ(LicenseAgreementPageAddress(base, "5"),
              "https://maker.example/site/support/us/common/license_agreement.php?sku=5&output=html");
}

// A leading http is replaced whatever its case, a missing scheme is added, and a port such as 8443
// is kept.
TEST(UpdateAddresses, EveryRequestGoesOverHttps)
{
    const struct {
        const char* base;
        const char* expected;
    } cases[] = {
        {"http://maker.example", "https://maker.example/pads/getversion.php?sku=5&os=win"},
        {"HTTP://maker.example", "https://maker.example/pads/getversion.php?sku=5&os=win"},
        {"maker.example", "https://maker.example/pads/getversion.php?sku=5&os=win"},
        {"https://127.0.0.1:8443", "https://127.0.0.1:8443/pads/getversion.php?sku=5&os=win"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionQueryAddress(c.base, "5"), c.expected) << c.base;
    EXPECT_TRUE(LicenseAgreementPageAddress("http://m.example", "5").startsWith("https://m.example/"));
    EXPECT_TRUE(WhatsNewPageAddress("http://m.example", "5", "", "").startsWith("https://m.example/"));
}

// The version reply is server text: it cannot add or change query keys.
TEST(UpdateAddresses, ValuesArePercentEncoded)
{
    // Left as they are, "&sku=9" would add a second sku and "#" would cut off the rest of the
    // query; encoded, they stay inside toversion.
    EXPECT_EQ(
        WhatsNewPageAddress("https://m.example", "5", "3.4.6", "4.0&sku=9#x y"),
        "https://m.example/store/getnews.php?sku=5&fromversion=3.4.6&toversion=4.0%26sku%3D9%23x%20y&output=html");
    EXPECT_EQ(VersionQueryAddress("https://m.example", "5&os=mac"),
              "https://m.example/pads/getversion.php?sku=5%26os%3Dmac&os=win");
}

TEST(UpdateAddresses, ValidAddressTest)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"http://x", true},    {"https://x", true}, {"HTTPS://X", true}, {"ftp://x", false},
        {" https://x", false}, {"https:/x", false}, {"", false},         {"www.x.example", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidURL(c.text), c.valid) << c.text;
}
