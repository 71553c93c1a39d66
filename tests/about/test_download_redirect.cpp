// Where a redirect answer sends the download, and which addresses it may use.

#include "about/DownloadRedirect.h"

#include "testkit/QtPrinters.h"

#include <gtest/gtest.h>

// Checks the two steps of following a redirect: RedirectTarget works out the next address from the
// answer, and IsSecureDownloadAddress decides whether an address may be fetched. Neither test
// needs a server, since both functions work on plain strings. An empty result from RedirectTarget
// means that the answer named no usable target.
TEST(DownloadRedirect, TargetFromLocationElseFromTheBodyLink)
{
    // Relative targets are resolved against this address: "/files/q-3.5.exe" keeps its scheme and
    // host, while "//mirror.example/q.exe" takes over the scheme alone.
    const QString current = "https://dl.example/files/latest";
    const QByteArray link = "<HTML><BODY>Moved <A HREF=\"https://mirror.example/q.exe\">here</A></BODY></HTML>";
    const struct {
        const char* what;
        const char* location;
        QByteArray body;
        const char* expected;
    } cases[] = {
        {"absolute Location", "https://mirror.example/q.exe", "", "https://mirror.example/q.exe"},
        {"Location with blanks", "  https://mirror.example/q.exe \r", "", "https://mirror.example/q.exe"},
        {"relative Location", "/files/q-3.5.exe", "", "https://dl.example/files/q-3.5.exe"},
        {"scheme-relative Location", "//mirror.example/q.exe", "", "https://mirror.example/q.exe"},
        {"Location wins over the body", "https://a.example/1.exe", link, "https://a.example/1.exe"},
        {"no Location: body link", "", link, "https://mirror.example/q.exe"},
        {"body markers in lower case", "", "<body><a href=\"https://m.example/l.exe\">x</a></body>",
         "https://m.example/l.exe"},
        {"first link only", "",
         "<BODY><A HREF=\"https://one.example/1\">1</A><A HREF=\"https://two.example/2\">2</A></BODY>",
         "https://one.example/1"},
        {"link outside BODY", "", "<A HREF=\"https://m.example/q.exe\">x</A>", ""},
        {"link without an address", "", "<BODY><A HREF=\"q.exe\">x</A></BODY>", ""},
        {"other scheme in Location, no body", "ftp://m.example/q.exe", "", ""},
        {"nothing at all", "", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RedirectTarget(current, c.location, c.body), c.expected) << c.what;
}

TEST(DownloadRedirect, OnlyHttpsAddressesAreFetched)
{
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://dl.example/q.exe", true},
        {"HTTPS://dl.example/q.exe", true},
        {"http://dl.example/q.exe", false},
        {"ftp://dl.example/q.exe", false},
        {"https://", false},
        {"https:///q.exe", false},
        {"", false},
        {" https://dl.example/q.exe", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSecureDownloadAddress(c.address), c.allowed) << c.address;
}
