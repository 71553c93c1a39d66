// Address resolution: RFC 3986's own examples (section 5.4), then what a
// browser does besides: white space dropped, a backslash read as "/", UTF-8
// percent-coding, host names in their ASCII form, a web address's default
// port and empty path written one way.

#include "pagework/LinkAddress.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* written;
    const char* resolved; // "" when it names no address
};

// An invalid result becomes an empty string, which is how the tables write "no address". The fully
// encoded form is compared because a more readable one could show an escaped and a plain character
// alike.
std::string Resolved(const char* base, const char* written)
{
    const QUrl url = links::ResolveLink(QUrl(QString::fromUtf8(base)), QString::fromUtf8(written));
    return url.isValid() ? url.toString(QUrl::FullyEncoded).toStdString() : std::string();
}

} // namespace

TEST(ResolveLink, TheExamplesOfRfc3986)
{
    const Case cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g/"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"g;x", "http://a/b/c/g;x"},
        {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"g#s/./x", "http://a/b/c/g#s/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        // As a browser reads it (RFC 3986 keeps "http:g" absolute).
        {"http:g", "http://a/b/c/g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(Resolved("http://a/b/c/d;p?q", c.written), c.resolved);
    }
}

TEST(ResolveLink, AsABrowserReadsAddresses)
{
    // Empty and all-blank texts name no address here, although a plain RFC 3986 reading of an
    // empty reference would give the base itself. A backslash turns into "/" in the path but is
    // escaped as %5C in the query. Port 443 disappears from an https address, while 8443 stays.
    // "%2f" is only put in capitals, since decoding it would split one path segment into two.
    const Case cases[] = {
        {"", ""},
        {"  \t", ""},
        {"  x.html\r\n", "https://site/docs/x.html"},
        {"a\tb\n.html", "https://site/docs/ab.html"},
        {"img\\p.gif?a\\b", "https://site/docs/img/p.gif?a%5Cb"},
        {"HTTPS://Site:443/A.html", "https://site/A.html"},
        {"http://site:80", "http://site/"},
        {"https://site:8443/x", "https://site:8443/x"},
        {"http://m\xC3\xBCnchen.example/", "http://xn--mnchen-3ya.example/"},
        {"caf%C3%A9.html", "https://site/docs/caf%C3%A9.html"},
        {"caf\xC3\xA9.html", "https://site/docs/caf%C3%A9.html"},
        {"a b.html", "https://site/docs/a%20b.html"},
        {"a%2fb.html", "https://site/docs/a%2Fb.html"},
        {"list.html?a=1&b=2", "https://site/docs/list.html?a=1&b=2"},
        {"//cdn.example.com/lib.js", "https://cdn.example.com/lib.js"},
        {"?page=2", "https://site/docs/page.html?page=2"},
        {"login.php", "https://site/docs/login.php"},
        {"mailto:me@site", "mailto:me@site"},
        {"javascript:go()", "javascript:go()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(Resolved("https://site/docs/page.html", c.written), c.resolved);
    }
}

// The key drops the scheme, user name, password and fragment but keeps the query and a port that
// isn't the default. The host is put in lower case, while the path and query keep their capitals,
// as servers may tell them apart. These addresses are absolute, so an empty base is enough.
TEST(ResolveLink, AnAddressKeyIsTheAddressAsSentWithoutScheme)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://site/docs/a.html#part", "site/docs/a.html"},
        {"https://Site:8443/Docs/a.html?q=B", "site:8443/Docs/a.html?q=B"},
        {"http://user:pw@site/x", "site/x"},
        // An escaped "/" stays; an escaped letter is the letter (RFC 3986, 6.2.2.2).
        {"https://site/a%2fb?x=%41", "site/a%2Fb?x=A"},
    };
    for (const auto& [address, key] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(links::AddressKey(links::ResolveLink(QUrl(), QString::fromUtf8(address))).toStdString(), key);
    }
}

// An address reads back as itself from its own text, also where QUrl keeps
// a part as it was written: a broken escape, a "#" inside the fragment.
TEST(ResolveLink, AnAddressReadsBackAsItself)
{
    // Only "x.html#a#b#c" needs the base for its first reading. Its text is then a full address,
    // so it must read back the same with a base and without one.
    for (const char* written :
         {"https://site/a%%22b.html", "https://site/a.html#one#two", "x.html#a#b#c", "https://site/p#%zz"}) {
        SCOPED_TRACE(written);
        const QUrl base(QStringLiteral("https://site/docs/page.html"));
        const QUrl address = links::ResolveLink(base, QString::fromUtf8(written));
        // Two empty addresses compare equal, so without this check a text that failed to resolve
        // could pass the comparisons below.
        ASSERT_TRUE(links::IsWebAddress(address));
        const QString text = address.toString(QUrl::FullyEncoded);
        EXPECT_EQ(links::ResolveLink(QUrl(), text), address) << text.toStdString();
        EXPECT_EQ(links::ResolveLink(base, text), address) << text.toStdString();
    }
}
