// Typed start addresses: what is fetched and what is refused as "not valid".

#include "dump/StartAddress.h"

#include <QString>
#include <gtest/gtest.h>

TEST(StartAddress, TableOfTypedAddresses)
{
    const struct {
        const char* typed;
        bool fetchable;
    } cases[] = {
        // Mistyped schemes are no hosts.
        {"htps//not a url", false},
        {"https//example.com", false},
        {"http:/example.com", false},
        {"htps://example.com/", false},
        {"ftp://example.com/", false},
        {"mailto:someone@example.com", false},
        {"javascript:alert(1)", false},
        // No host, or a host with blanks, or a port that is none.
        {"https://", false},
        {"https:///docs/", false},
        {"https://exa mple.com/", false},
        {"not a url", false},
        {"https://example.com:99999/", false},
        {"https://example.com:0/", false},
        {"example.com:web/", false},
        {"https://a..b.example/", false},
        // Addresses.
        {"https://example.com/", true},
        {"HTTP://Example.COM", true},
        {"  https://example.com/  ", true},
        {"example.com", true},
        {"www.example.com/docs/index.html", true},
        {"example.com.", true},
        {"localhost:8080/", true},
        {"LOCALHOST", true},
        {"127.0.0.1", true},
        {"https://127.0.0.1:8443/a?b=c#d", true},
        {"https://intranet/", true}, // with a scheme, a plain name is a host
        {"https://my_host.example/", true},
        {"bücher.example/", true},
        {"https://example.com/my page.html", true},
        {"example.com/go?to=https://other.example/", true},
        {"https://site[1-3].example/", true}, // a range counts as its first number
        {"https://site.example/img[01-12].jpg", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFetchableStartAddress(QString::fromUtf8(c.typed)), c.fetchable) << c.typed;
}
