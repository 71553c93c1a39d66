// The link record pass on pages written to trip a tokenizer up: where each
// address is written (the bytes it takes in the page) and what it means
// (references, escapes and white space read as a browser reads them), in the
// order of the page. Also the readings it is made of: character references,
// CSS escapes, srcset candidates and refresh addresses.

#include "pagework/CharacterReferences.h"
#include "pagework/CssScanner.h"
#include "pagework/LinkRecords.h"
#include "pagework/LinkRelinker.h"
#include "pagework/ValueForms.h"

#include <gtest/gtest.h>

namespace {

// "tag attribute [written] value" a line ("url(" and "@import" for style
// text, whose tag is empty).
std::string Records(const char* page)
{
    // The ranges in the records count bytes of this array, not characters, so the written text
    // must be cut from the same array that was searched.
    const QByteArray body(page);
    // The charset is set to UTF-8 instead of being detected, so a case depends on its text alone.
    // The page's address serves for resolving, and the resolved form is not printed here.
    const links::PageRecords found = links::FindPageRecords(body, links::PageCharset(links::PageCharset::Kind::Utf8),
                                                            QUrl(QStringLiteral("https://site/p.html")));
    std::string out;
    // Prints the written and the meant text side by side, the first cut from the page by its byte
    // range, the second decoded. A range that is off by one byte thus fails even when the value is
    // right. For style text the tag is empty and the blank after it is left out too.
    for (const links::LinkRecord& r : found.records)
        out += std::string(r.row->tag) + (r.row->tag.empty() ? "" : " ") + std::string(r.row->attribute) + " ["
               + body.mid(r.written.begin, r.written.size()).toStdString() + "] "
               + found.TargetOf(r).value.toStdString() + "\n";
    return out;
}

// A page and the lines Records() must print for it, in page order. An empty string expects no
// record at all, as for the comment that never ends.
struct RecordCase {
    const char* name;
    const char* page;
    const char* records;
};

// Near misses stand beside true matches. A src without a value gives no record, while href= gives
// an empty one. In a srcset a comma at the end of an address ends the candidate, one inside it is
// part of it, and one in parentheses belongs to the descriptor. A refresh must begin with a
// number, so "x; url=no.html" gives nothing. The reference to 1114112, one past 10FFFF, becomes
// U+FFFD, and that to x80 becomes the euro sign. A blank inside an unquoted url() spoils it, so
// "no good.png" is not taken.
const RecordCase kRecordCases[] = {
    {"a > in a quoted value does not end the tag", "<a title=\"a>b\" href='x.html'>", "a href [x.html] x.html\n"},
    {"an unquoted value takes a slash", "<a href=x/>", "a href [x/] x/\n"},
    {"a slash between attributes", "<a/href=x.html><img src=\"a.gif\"/>",
     "a href [x.html] x.html\nimg src [a.gif] a.gif\n"},
    {"no white space after a quoted value", "<img alt=\"\"src=\"b.gif\">", "img src [b.gif] b.gif\n"},
    {"of two attributes of one name the first counts, among many",
     "<img a1 a2 a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 a13 a14 a15 a16 a17 src=\"x.gif\" a18 SRC=\"y.gif\" a19>",
     "img src [x.gif] x.gif\n"},
    {"an attribute without a value is no address", "<img src><a href=>", "a href [] \n"},
    {"a name beginning with = ", "<a =href=\"x.html\" href=\"y.html\">", "a href [y.html] y.html\n"},
    {"a script ends at its end tag in any case, with attributes",
     "<script>a = \"</scrip>\";</SCRIPT foo=\">\"><img src=\"i.gif\">", "img src [i.gif] i.gif\n"},
    {"a script's double-escaped part",
     "<script><!--<script></script><img src=\"no.gif\">--></script><img src=\"yes.gif\">",
     "img src [yes.gif] yes.gif\n"},
    {"a script's escaped part ends at -->", "<script><!-- x --></script><img src=\"yes.gif\">",
     "img src [yes.gif] yes.gif\n"},
    {"a style ends at its own end tag only", "<style>a{}</styles><img src=x.gif></style><img src=y.gif>",
     "img src [y.gif] y.gif\n"},
    {"short comments", "<!--><img src=a.gif><!---><img src=b.gif><!----><img src=c.gif>",
     "img src [a.gif] a.gif\nimg src [b.gif] b.gif\nimg src [c.gif] c.gif\n"},
    {"a comment closed by --!>", "<!-- <img src=no.gif> --!><img src=yes.gif>", "img src [yes.gif] yes.gif\n"},
    {"a comment that never ends", "<!-- <img src=no.gif>", ""},
    {"an end tag's attributes are no addresses", "</a href=\"no.html\"><a href=\"yes.html\">",
     "a href [yes.html] yes.html\n"},
    {"references in an address", "<a href=\"?a=1&amp;b=2&lt;&#x3E;&copy;&notit;\">",
     "a href [?a=1&amp;b=2&lt;&#x3E;&copy;&notit;] ?a=1&b=2<>©&notit;\n"},
    {"the older names without ; in an address", "<a href=\"?x&amp&lang=en&copy\">",
     "a href [?x&amp&lang=en&copy] ?x&&lang=en©\n"},
    // (The "#" of "&#;", no reference, begins the fragment.)
    {"numeric references out of range", "<a href=\"&#0;&#x80;&#xD800;&#1114112;&#;&#x;\">",
     "a href [&#0;&#x80;&#xD800;&#1114112;&#;&#x;] \xEF\xBF\xBD\xE2\x82\xAC\xEF\xBF\xBD\xEF\xBF\xBD&\n"},
    {"srcset candidates with descriptors and commas", "<img srcset=\" a.jpg 1x,b.jpg, c,d.jpg (x, y) 2x ,,e.jpg\">",
     "img srcset [a.jpg] a.jpg\nimg srcset [b.jpg] b.jpg\nimg srcset [c,d.jpg] c,d.jpg\nimg srcset [e.jpg] e.jpg\n"},
    {"a srcset written with references", "<img srcset=\"a.jpg&#32;1x&#44;b&amp;c.jpg 2x\">",
     "img srcset [a.jpg] a.jpg\nimg srcset [b&amp;c.jpg] b&c.jpg\n"},
    {"refresh addresses",
     "<meta http-equiv=refresh content=\"3\"><meta http-equiv=refresh content=\"0;URL = 'a.html' x\">"
     "<meta http-equiv=refresh content=\"1, b.html\"><meta http-equiv=refresh content=\"0; url c.html\">"
     "<meta http-equiv=refresh content=\"x; url=no.html\">",
     "meta content [a.html] a.html\nmeta content [b.html] b.html\nmeta content [url c.html] url c.html\n"},
    {"style text forms",
     "<style>@import url(u.css); @IMPORT 'i.css'; @importer \"no.css\"; a { b: myurl(no.png); c: url(a\\)b.png); "
     "d: url(no good.png); e: url(\"q\\\"q.png\") } /* url(no.png) */</style>",
     "url( [u.css] u.css\n@import [i.css] i.css\nurl( [a\\)b.png] a)b.png\nurl( [q\\\"q.png] q\"q.png\n"},
    {"style text in an attribute, references decoded first",
     "<p style=\"background: url(&quot;a b.png&quot;) , url(c&amp;d.png)\">",
     "url( [a b.png] a b.png\nurl( [c&amp;d.png] c&d.png\n"},
    {"a url() the text ends inside", "<style>a { background: url(end.png", "url( [end.png] end.png\n"},
    {"CSS escapes", "<style>a { b: url(\\61\\62 c.png); c: url('\\31 23.png') }</style>",
     "url( [\\61\\62 c.png] abc.png\nurl( [\\31 23.png] 123.png\n"},
};

} // namespace

// The whole printed list is compared, so an extra record, a missing one or a wrong order fails
// just as a wrong range does.
TEST(LinkRecords, WhereEachAddressIsWrittenAndWhatItMeans)
{
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Records(c.page), c.records);
    }
}

// A base counts when it is the first <base href> and names a web address;
// the addresses before it resolve against it too, as a browser resolves
// them once the page is read.
TEST(LinkRecords, TheFirstBaseResolvesEveryAddress)
{
    // The link stands before any base, the first base element has only a target, and two more have
    // an href. This tells apart the first base element, the first one with an href and the last
    // one.
    const QByteArray page(
        "<a href=\"before.html\"><base target=_top><base href=\"/b/\"><base href=\"/c/\"><img src=\"x.gif\">");
    // The page lies in /docs/, so an address that missed the base would show that folder in its
    // result.
    const links::PageRecords found
        = links::FindPageRecords(page, links::PageCharset(), QUrl(QStringLiteral("https://site/docs/p.html")));
    // The three are the link, the base with /b/ and the image; the base without an href and the
    // one with /c/ leave no record. ASSERT ends the test on another count, before the list is
    // indexed.
    ASSERT_EQ(found.records.size(), 3u);
    EXPECT_TRUE(found.hasBaseElement);
    EXPECT_EQ(found.base.toString().toStdString(), "https://site/b/");
    // The link was read before the base, so its address can be resolved only once the base is
    // known; otherwise it would come out as /docs/before.html.
    EXPECT_EQ(found.TargetOf(found.records[0]).resolved.toString().toStdString(), "https://site/b/before.html");
    // The base has a record of its own at its place in the page, and the seeker of its row tells
    // it from an address to fetch.
    EXPECT_EQ(found.records[1].row->seeker, links::Seeker::Base);
    EXPECT_EQ(found.TargetOf(found.records[2]).resolved.toString().toStdString(), "https://site/b/x.gif");

    // A base that is no web address does not count, so the page's own address serves in its place.
    const QByteArray mailBase("<base href=\"mailto:x@site\"><img src=\"x.gif\">");
    const links::PageRecords notWeb
        = links::FindPageRecords(mailBase, links::PageCharset(), QUrl(QStringLiteral("https://site/docs/p.html")));
    EXPECT_FALSE(notWeb.hasBaseElement);
    // Takes the last record, the image, so the check holds whether or not the refused base leaves
    // a record.
    EXPECT_EQ(notWeb.TargetOf(notWeb.records.back()).resolved.toString().toStdString(), "https://site/docs/x.gif");
}

// Decodes by the rules for attribute values: a name without its semicolon counts only if no
// letter, digit or = follows, so &amp alone is decoded and &ampx is not. A number needs no
// semicolon, so &#38 gives &. The longest name wins: &notin; is one sign, not the shorter name
// &not with "in;" behind it. A single name can give two code points, as &NotEqualTilde; does.
TEST(LinkRecords, ReferencesEndWhereTheStandardEndsThem)
{
    struct Case {
        const char* text;
        // The character that follows the text, or 0 at the end of the value. It is needed when a
        // piece is decoded apart from what comes after it: &amp gives & before nothing but stays
        // as written before =.
        char32_t after;
        const char* decoded;
    };
    // 99999999999 does not fit in 32 bits, so its row also checks that a long number cannot wrap
    // round to a valid character. The reference to x9F gives U+0178, as HTML reads the numbers 80
    // to 9F by Windows-1252.
    const Case cases[] = {
        {"&amp;", 0, "&"},
        {"&amp", 0, "&"},
        {"&ampx", 0, "&ampx"},
        {"&amp", '=', "&amp"},
        {"&notin;", 0, "\xE2\x88\x89"},
        {"&NotEqualTilde;", 0, "\xE2\x89\x82\xCC\xB8"},
        {"&#38", 0, "&"},
        {"&#x26;x", 0, "&x"},
        {"& amp;", 0, "& amp;"},
        {"&unknown;", 0, "&unknown;"},
        {"&#99999999999;", 0, "\xEF\xBF\xBD"},
        {"&#x9F;", 0, "\xC5\xB8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(html::DecodeReferences(QString::fromUtf8(c.text), c.after).toStdString(), c.decoded);
    }
}

// Hex digits after a backslash name a code point, and one blank after them belongs to the escape:
// in "\31 23" the 31 is the digit 1, the blank goes, and 123 is left. A backslash joins two lines
// before a line feed, is dropped at the end of the text, and otherwise yields the character behind
// it. Zero and 110000, which is past 10FFFF, become U+FFFD; six digits are the most an escape
// takes.
TEST(LinkRecords, StyleEscapes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a\\28 b", "a(b"},
        {"\\)", ")"},
        {"\\31 23", "123"},
        {"a\\\nb", "ab"},
        {"\\0", "\xEF\xBF\xBD"},
        {"end\\", "end"},
        {"\\110000x", "\xEF\xBF\xBDx"},
        {"plain", "plain"},
    };
    for (const auto& [written, decoded] : cases) {
        SCOPED_TRACE(written);
        EXPECT_EQ(css::DecodeEscapes(QString::fromUtf8(written)).toStdString(), decoded);
    }
}

// A new address written where a record stands: escaped for the style text
// and the attribute around it, so that the page reads it back as it is.
TEST(LinkRecords, ANewAddressIsWrittenForItsPlace)
{
    // Finds the first row of the search table with the wanted form, since a record gets its form
    // from its row. The pointer is used after the loop, so the table must stay in place, and a
    // form tested below must have a row.
    auto row = [](links::ValueForm form) {
        for (const links::SearchRow& r : links::SearchTable())
            if (r.form == form)
                return &r;
        // Given its type because both returns of the lambda must have the same one; a bare nullptr
        // would not compile.
        return static_cast<const links::SearchRow*>(nullptr);
    };
    struct Case {
        const char* name;
        links::ValueForm form;
        bool inAttribute;
        // The quote around the attribute's value, 0 for none. It is separate from styleQuote,
        // since an address in a style attribute can stand inside both.
        char attributeQuote;
        char styleQuote;
        // Set when the address is the whole of a value without quotes. An empty address is then
        // written as two quotes, because after a bare = the next text in the tag would be read as
        // the value.
        bool wholeUnquoted;
        const char* address;
        const char* written;
    };
    // In a plain address only the quote that would end the value is escaped, and without quotes
    // both are. A comma in a srcset becomes %2C and not a reference, because the list is split
    // after references are decoded. In the last row two layers apply, style text first: the quote
    // gets a backslash, then the attribute turns the quote into a reference. Reading undoes them
    // in the opposite order.
    const Case cases[] = {
        {"double quotes", links::ValueForm::Address, true, '"', 0, false, "x.html?a=1&b='2'\"",
         "x.html?a=1&amp;b='2'&quot;"},
        {"single quotes", links::ValueForm::Address, true, '\'', 0, false, "x.html?b='2'\"", "x.html?b=&#39;2&#39;\""},
        {"unquoted", links::ValueForm::Address, true, 0, 0, true, "a'b\"c", "a&#39;b&quot;c"},
        {"unquoted and empty", links::ValueForm::Address, true, 0, 0, true, "", "\"\""},
        {"unquoted, with what would end it", links::ValueForm::Address, true, 0, 0, true, "a>b c\td", "a%3Eb%20c%09d"},
        {"beyond ASCII", links::ValueForm::Address, true, '"', 0, false, "caf\xC3\xA9.html", "caf%C3%A9.html"},
        {"a srcset candidate", links::ValueForm::SourceSet, true, '"', 0, false, "a,b.jpg", "a%2Cb.jpg"},
        {"a refresh", links::ValueForm::Refresh, true, '"', 0, false, "x.html?q='1'", "x.html?q=%271%27"},
        {"an unquoted url()", links::ValueForm::Style, false, 0, 0, false, "a(1) b'.png", "a\\(1\\)%20b\\'.png"},
        {"a quoted url()", links::ValueForm::Style, false, 0, '\'', false, "a(1)'\\.png", "a(1)\\'\\\\.png"},
        {"a url() in an attribute", links::ValueForm::Style, true, '"', '"', false, "a\"&.png", "a\\&quot;&amp;.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand, without a page to search. A new record for each case keeps the quotes of
        // one case from reaching the next.
        links::LinkRecord record;
        record.row = row(c.form);
        record.inAttribute = c.inAttribute;
        record.attributeQuote = c.attributeQuote;
        record.styleQuote = c.styleQuote;
        record.wholeUnquotedValue = c.wholeUnquoted;
        EXPECT_EQ(links::WrittenFor(record, QString::fromUtf8(c.address)).toStdString(), c.written);
    }
}
