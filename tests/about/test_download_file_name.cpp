// The name offered in the save dialog for the new version.

#include "about/DownloadFileName.h"

#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

// Runs SuggestedFileName over a table of links and compares each result with the expected name.
// The query and fragment are dropped and the last segment is split off before percent-decoding, so
// a decoded %2F turns into an underscore inside the name and can't start another segment.
// Characters such as a colon, a quote or a control code become underscores too, one for one.
TEST(DownloadFileName, LastPathSegmentMadeSafe)
{
    const QString fallback = "Quarrow Update";
    const struct {
        const char* link;
        const char* expected;
    } cases[] = {
        {"https://dl.example/files/Quarrow-3.5.exe", "Quarrow-3.5.exe"},
        {"https://dl.example/files/Quarrow-3.5.exe?token=a/b&x=1", "Quarrow-3.5.exe"},
        {"https://dl.example/files/Quarrow.exe#part/2", "Quarrow.exe"},
        {"https://dl.example/files/Quarrow%20Setup.exe", "Quarrow Setup.exe"},
        {"https://dl.example/files/..%2F..%2Fetc%2Fpasswd", ".._.._etc_passwd"},
        {"https://dl.example/files/a%5Cb:c*d%3F%22e%3C%3E%7C.exe", "a_b_c_d__e___.exe"},
        {"https://dl.example/files/bad%0Aname%00.exe", "bad_name_.exe"},
        {"https://dl.example/files/", "Quarrow Update"},
        {"https://dl.example/files/.", "Quarrow Update"},
        {"https://dl.example/files/..", "Quarrow Update"},
        {"https://dl.example/files/%2E%2E", "Quarrow Update"},
        {"https://dl.example/?file=x.exe", "Quarrow Update"},
        {"https://dl.example/files/%20%20", "Quarrow Update"},
        {"Quarrow.exe", "Quarrow.exe"},
    };
    // An empty or blank segment, "." and ".." give the fallback, even when written as %2E%2E.
    for (const auto& c : cases)
        EXPECT_EQ(SuggestedFileName(c.link, fallback), c.expected) << c.link;
}
