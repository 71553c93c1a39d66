// Pages as real sites write them, each a small page fetched from
// https://site/docs/page.html: the addresses link finding takes from it (in
// the order of the search table, a link the follow rules refuse marked
// "stays") and the page as it is saved, the received bytes with only the
// link values rewritten.

#include "pagework/PageCharset.h"
#include "pagework/PageLinks.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One page and what is expected of it, held as plain C strings so that a new case is one more row
// of the table. The members are filled by position, so their order here is the order in which a
// row is written.
struct Case {
    const char* name;
    const char* page;
    // Compared whole with what Fetched() builds, so an address ends in a line feed, the last one
    // too, and the order counts. The empty string expects that no address is taken, as for a page
    // with nothing but data: and mailto: addresses.
    const char* fetched; // one address a line
    // Text is given here only when a link value changes. With nullptr the page itself is the
    // expectation, so not one byte of blanks, line ends or badly formed tags may differ.
    const char* saved;   // nullptr: saved as received
    // The content type the page is said to come with. It stands last and has a default, so that
    // only the Latin-1 row has to name another charset.
    const char* contentType = "text/html; charset=utf-8";
};

// The expected links are written as seen from /docs/page.html: /b.png lies one folder up and
// becomes ../b.png, and /docs/up.html lies beside the page and becomes up.html. Under a base the
// names are written from the page's folder as well, because the saved page has its base emptied. A
// value that already has the right form stays as it was written, references included. Files the
// type map does not download, such as arch.zip, are linked by their whole address. A \x escape
// takes in every hex digit after it, hence the split string in the row with the host name beyond
// ASCII.
const Case kCases[] = {
    {"preformatted text and a CR LF page keep every blank and line",
     "<html>\r\n<body>\r\n\r\n<pre>\r\n    indented  code\r\n\r\n\tx = 1\r\n</pre>\r\n \r\n<textarea>  a\r\n\r\n  b</textarea>\r\n</body>\r\n</html>\r\n",
     "", nullptr},
    {"a base is honoured, then emptied in the saved page",
     "<head><base href=\"https://site/docs/guide/\"></head><a href=\"a.html\">a</a><img src=\"p.gif\">",
     "https://site/docs/guide/p.gif\nhttps://site/docs/guide/a.html\n",
     "<head><base href=\"\"></head><a href=\"guide/a.html\">a</a><img src=\"guide/p.gif\">"},
    {"a relative base resolves against the page, and only the first counts",
     "<base href=../other/><base href=\"/third/\"><a href=\"x.html\">x</a>", "https://site/other/x.html\n",
     "<base href=\"\"><base href=\"/third/\"><a href=\"../other/x.html\">x</a>"},
    {"comments are not searched", "<!-- <a href=\"old.html\"> --><!--><img src=\"a.gif\"><!-- x --!><p>text</p>",
     "https://site/docs/a.gif\n", nullptr},
    {"script text is not searched",
     "<script>var s = \"<a href='x.html'>\"; if (a<b) {}</script><a href=\"y.html\">y</a>",
     "https://site/docs/y.html\n", nullptr},
    {"a script's escaped part ends the script only where a browser ends it",
     "<script><!-- document.write(\"<script>x</script>\"); --></script><img src=\"after.gif\">",
     "https://site/docs/after.gif\n", nullptr},
    {"style text: url() with any quoting and @import, not in comments",
     "<style>/* <img src=\"no.gif\"> url(no.png) */ body { background: url( 'bg.png' ) } @import 'b.css'; @import \"c.css\";"
     " p { content: \"url(text.png)\" }</style>",
     "https://site/docs/bg.png\nhttps://site/docs/b.css\nhttps://site/docs/c.css\n", nullptr},
    {"style attributes",
     "<div style=\"background:url('a.jpg')\"></div><p style='background-image: url(&quot;/b.png&quot;)'>",
     "https://site/docs/a.jpg\nhttps://site/b.png\n",
     "<div style=\"background:url('a.jpg')\"></div><p style='background-image: url(&quot;../b.png&quot;)'>"},
    {"character references are decoded before resolving",
     "<a href=\"list.html?a=1&amp;b=2\">l</a><img src=\"a&amp;b.jpg\"><img src=\"&#97;&#x62;.gif\">",
     "https://site/docs/a&b.jpg\nhttps://site/docs/ab.gif\nhttps://site/docs/list.html?a=1&b=2\n",
     "<a href=\"list~d53cf64e768f.html\">l</a><img src=\"a&amp;b.jpg\"><img src=\"&#97;&#x62;.gif\">"},
    {"a name followed by = is no reference in an address", "<a href=\"x.html?a=1&copy=2\">x</a>",
     "https://site/docs/x.html?a=1&copy=2\n", "<a href=\"x~7b41fb5f5d1a.html\">x</a>"},
    {"an address beginning with // is of another host", "<script src=\"//cdn.example.com/lib.js\"></script>",
     "https://cdn.example.com/lib.js\n", "<script src=\"https://cdn.example.com/lib.js\"></script>"},
    {"dot segments resolve by RFC 3986, the same for fetching and saving",
     "<a href=\"sub/../other.html\">o</a><a href=\"./nested/./leaf.html\">l</a><a href=\"../../../top.html\">t</a>",
     "https://site/docs/other.html\nhttps://site/docs/nested/leaf.html\nhttps://site/top.html\n",
     "<a href=\"other.html\">o</a><a href=\"nested/leaf.html\">l</a><a href=\"../top.html\">t</a>"},
    {"percent escapes are UTF-8", "<a href=\"caf%C3%A9.html\">c</a><a href=\"thé.html\">t</a>",
     "https://site/docs/caf%C3%A9.html\nhttps://site/docs/th%C3%A9.html\n", nullptr},
    {"a Latin-1 page's address is fetched in UTF-8 and saved in Latin-1", "<a href=\"caf\xE9.html\">caf\xE9</a>",
     "https://site/docs/caf%C3%A9.html\n", nullptr, "text/html; charset=iso-8859-1"},
    {"attribute names match whole names",
     "<a data-href=\"x.html\" href=\"y.html\">y</a><img data-src=\"lazy.gif\" src=\"p.gif\"><img srcx=\"no.gif\">",
     "https://site/docs/p.gif\nhttps://site/docs/y.html\n", nullptr},
    {"tag names match whole names", "<abbr href=\"no.html\">a</abbr><table><tdx background=\"no.gif\"></table>", "",
     nullptr},
    {"of two attributes of one name the first counts", "<a href=\"first.html\" HREF=\"second.html\">a</a>",
     "https://site/docs/first.html\n", nullptr},
    {"upper-case tags and unquoted values", "<IMG SRC=pic.gif><A HREF=/docs/up.html>u</A><img src=a.gif width=5>",
     "https://site/docs/pic.gif\nhttps://site/docs/a.gif\nhttps://site/docs/up.html\n",
     "<IMG SRC=pic.gif><A HREF=up.html>u</A><img src=a.gif width=5>"},
    {"attributes over several lines", "<img\r\n  alt=\"x\"\r\n  src =\r\n \"/tall.gif\"\r\n>",
     "https://site/tall.gif\n", "<img\r\n  alt=\"x\"\r\n  src =\r\n \"../tall.gif\"\r\n>"},
    {"every srcset candidate is fetched and re-linked",
     "<img src=\"a.jpg\" srcset=\"/img/c.jpg 3x, b.jpg 2x,/img/d.jpg\">",
     "https://site/docs/a.jpg\nhttps://site/img/c.jpg\nhttps://site/docs/b.jpg\nhttps://site/img/d.jpg\n",
     "<img src=\"a.jpg\" srcset=\"../img/c.jpg 3x, b.jpg 2x,../img/d.jpg\">"},
    {"picture sources",
     "<picture><source srcset=\"/w.webp 1x,/w2.webp 2x\" type=\"image/webp\"><img src=\"/f.jpg\"></picture>",
     "https://site/f.jpg\nhttps://site/w.webp\nhttps://site/w2.webp\n",
     "<picture><source srcset=\"../w.webp 1x,../w2.webp 2x\" type=\"image/webp\"><img src=\"../f.jpg\"></picture>"},
    {"video, its poster, audio and their sources",
     "<video src=\"/v/clip.mp4\" poster=\"poster.jpg\"><source src=\"clip.webm\"></video><audio src=\"a.mp3\"><source src=\"s.mp3\"></audio>",
     "https://site/docs/clip.webm\nhttps://site/docs/s.mp3\nhttps://site/v/clip.mp4\nhttps://site/docs/poster.jpg\nhttps://site/docs/a.mp3\n",
     "<video src=\"../v/clip.mp4\" poster=\"poster.jpg\"><source src=\"clip.webm\"></video><audio src=\"a.mp3\"><source src=\"s.mp3\"></audio>"},
    {"object data", "<object data=\"/doc.pdf\" type=\"application/pdf\"></object>", "https://site/doc.pdf\n",
     "<object data=\"../doc.pdf\" type=\"application/pdf\"></object>"},
    {"a refresh's address",
     "<meta http-equiv=refresh content=\"0; url=/docs/next.html\"><meta name=x content=\"0; url=no.html\">",
     "https://site/docs/next.html\n",
     "<meta http-equiv=refresh content=\"0; url=next.html\"><meta name=x content=\"0; url=no.html\">"},
    {"a refresh's quoted address", "<meta http-equiv=\"Refresh\" content=\"5;URL='/new.html'\">",
     "https://site/new.html\n", "<meta http-equiv=\"Refresh\" content=\"5;URL='../new.html'\">"},
    {"image maps and frames",
     "<map><area href=\"/a1.html\"></map><frameset><frame src=\"f.html\"></frameset><iframe src=\"i.html\"><a href=\"no.html\"></iframe>",
     "https://site/a1.html\nhttps://site/docs/f.html\nhttps://site/docs/i.html\n",
     "<map><area href=\"../a1.html\"></map><frameset><frame src=\"f.html\"></frameset><iframe src=\"i.html\"><a href=\"no.html\"></iframe>"},
    {"data:, javascript: and mailto: addresses are left alone",
     "<img src=\"data:image/gif;base64,R0lGOD\"><a href=\"javascript:go()\">g</a><a href=\"mailto:me@site\">m</a>", "",
     nullptr},
    {"fragments", "<a href=\"#top\">t</a><a href=\"other.html#sec\">o</a><a href=\"/docs/third.html#x\">3</a>",
     "https://site/docs/other.html\nhttps://site/docs/third.html\n",
     "<a href=\"#top\">t</a><a href=\"other.html#sec\">o</a><a href=\"third.html#x\">3</a>"},
    {"a page whose links are all on other sites",
     "<a href=\"https://other.example/\">o</a><a href=\"http://third.example/x.html\">t</a>",
     "https://other.example/ stays\nhttps://third.example/x.html stays\n", nullptr},
    {"the page's own site written whole",
     "<a href=\"https://site/docs/a.html\">a</a><img src=\"http://SITE/img/p.gif\">",
     "https://site/img/p.gif\nhttps://site/docs/a.html\n", "<a href=\"a.html\">a</a><img src=\"../img/p.gif\">"},
    {"a file the copy does not hold is reached on the site", "<a href=\"arch.zip\">z</a>", "",
     "<a href=\"https://site/docs/arch.zip\">z</a>"},
    {"a backslash is a slash", "<img src=\"img\\p.gif\">", "https://site/docs/img/p.gif\n", "<img src=\"img/p.gif\">"},
    {"white space around an address is no part of it", "<a href=\"  x.html\n\">x</a>", "https://site/docs/x.html\n",
     nullptr},
    {"a tag the page ends inside is no tag", "<p>a</p><img src=\"cut.gif\"", "", nullptr},
    {"the text of title and textarea is not markup",
     "<title><a href=\"t.html\"></title><textarea><img src=\"t.gif\"></textarea>", "", nullptr},
    {"noscript is read as markup", "<noscript><img src=\"ns.gif\"></noscript>", "https://site/docs/ns.gif\n", nullptr},
    {"doctype, processing instructions and other declarations are not tags",
     "<!DOCTYPE html><?xml version=\"1.0\"?><! <img src=\"no.gif\"> ><img src=\"yes.gif\">",
     "https://site/docs/yes.gif\n", nullptr},
    {"a host name beyond ASCII",
     "<img src=\"https://b\xC3\xBC"
     "cher.example/p.gif\">",
     "https://xn--bcher-kva.example/p.gif\n", nullptr},
    {"an empty address and a lone fragment name the page itself", "<a href=\"\">e</a><a href=\"#\">f</a><img src=\"\">",
     "", nullptr},
    {"an address that ends in a reference to # keeps its fragment", "<a href=\"/docs/x.html&#35;part\">x</a>",
     "https://site/docs/x.html\n", "<a href=\"x.html#part\">x</a>"},
    {"extensions match whole suffixes",
     "<script src=\"app.js\"></script><script src=\"x.json\"></script><img src=\"a.jsp\">",
     "https://site/docs/app.js\n",
     "<script src=\"app.js\"></script><script src=\"https://site/docs/x.json\"></script><img src=\"https://site/docs/a.jsp\">"},
    {"a body background, a table cell's and a script",
     "<body background=\"bg.gif\"><table background=/t.gif><tr><td background=\"c.gif\">x</td></tr></table><script src=\"/s.js\"></script>",
     "https://site/docs/bg.gif\nhttps://site/t.gif\nhttps://site/docs/c.gif\nhttps://site/s.js\n",
     "<body background=\"bg.gif\"><table background=../t.gif><tr><td background=\"c.gif\">x</td></tr></table><script src=\"../s.js\"></script>"},
};

StringTable Map()
{
    StringTable map(9);
    // extension, download flag, page flag
    for (const char* row : {".html|1|1", ".htm|1|1", ".gif|1|0", ".jpg|1|0", ".png|1|0", ".webp|1|0", ".css|1|0",
                            ".js|1|0", ".mp4|1|0", ".webm|1|0", ".mp3|1|0", ".pdf|1|0", ".zip|0|0"}) {
        // A row such as .gif|1|0 splits into .gif, 1 and 0. The flags stay text, as the cells of
        // the table are strings.
        const QStringList cells = QString::fromLatin1(row).split(QLatin1Char('|'));
        // The place of a cell gives it its meaning: the extension goes to index 2 with its dot and
        // to index 3 without it, the download flag to 6 and the page flag to 7. For .gif that
        // makes .gif, gif, 1 and 0. The first two cells are fillers, and the empty ones keep the
        // later cells at their index, so none may be dropped.
        map.AppendRow({QStringLiteral("x"), QStringLiteral("x/x"), cells[0], cells[0].mid(1), QString(), QString(),
                       cells[1], cells[2], QString()});
    }
    return map;
}

// Turns the found addresses into the text form of Case::fetched. Their order is kept and
// duplicates are not merged, so a wrong order or an address reported twice fails the comparison.
std::string Fetched(const std::vector<pagework::FoundAddress>& found)
{
    std::string out;
    // A refused address is in the list too, with follow unset. Marking it instead of leaving it
    // out lets a case tell a link that was found and refused from one that was never found.
    for (const pagework::FoundAddress& a : found)
        out += a.url.toStdString() + (a.follow ? "\n" : " stays\n");
    return out;
}

} // namespace

// Takes every row through the same steps: the charset is detected, then LinkText() gives the
// addresses and the saved page from one call. Checking both shows that a link is resolved alike
// for the two uses: ../../../top.html goes above the root, is fetched as /top.html and is saved as
// ../top.html.
TEST(LinkCases, FetchedAddressesAndSavedPage)
{
    // Filled once before the loop and shared by the rows, so a case that needs other settings
    // cannot be a row of the table and needs a test of its own.
    auto settings = std::make_shared<DumpSettings>();
    settings->Prefs_etx_map = Map();
    settings->Prefs_ExtractLinks = 1;
    // With no limit on depth, a link marked as staying is refused for its host and not for how
    // deep it lies.
    settings->Prefs_DepthLevel = kNoDepthLimit;
    // Keeps links to pages of other hosts from being followed, but not the files a page is built
    // from: the script on another host is expected without the mark, while the links to other
    // sites are expected with it.
    settings->Prefs_AllowExternalURL = 0;
    // With this and the next setting on, the saved links follow the folders of the site, as in
    // ../img/c.jpg for /img/c.jpg.
    settings->Prefs_Relink = 1;
    settings->Prefs_RebuildHierarchy = 1;
    pagework::LinkContext context;
    // Host, port, folder and file name of the page. Port 0 stands for an address without a port.
    // The folder has its slash at both ends, so x.html in it is /docs/x.html.
    context.page = {QStringLiteral("site"), 0, QStringLiteral("/docs/"), QStringLiteral("page.html")};
    // The page's own host, so links within the site are followed. The row that writes the site
    // with http and in capitals shows that neither scheme nor case makes it another site.
    context.startingHost = QStringLiteral("site");
    context.settings = settings;
    for (const Case& c : kCases) {
        // Puts the name of the row into the message of a failure, since the checks below stand on
        // the same lines for every row.
        SCOPED_TRACE(c.name);
        // Made from a C string, so a page ends at its first NUL and no row can contain one. The
        // bytes are taken undecoded, which lets the Latin-1 row hold the single byte E9.
        const QByteArray body(c.page);
        // The charset settles how the bytes of an address are read: E9 in the Latin-1 page and C3
        // A9 in a UTF-8 page are both fetched as %C3%A9, while the saved page keeps the bytes it
        // came with.
        const links::PageCharset charset = links::PageCharset::Detect(body, QString::fromLatin1(c.contentType), true);
        const pagework::LinkedText linked = pagework::LinkText(body, charset, context, {});
        EXPECT_EQ(Fetched(linked.addresses), c.fetched);
        // Compared as bytes, without decoding, so the Latin-1 row can be checked like the others.
        EXPECT_EQ(linked.saved.toStdString(), c.saved ? c.saved : c.page);
    }
}

// A page of a site on a port of its own: its addresses keep the port; the
// same host on another port is another site.
TEST(LinkCases, APageOnAPortKeepsItForItsAddresses)
{
    // Only three settings are given. The others keep their defaults, under which the expectations
    // below still have links rewritten and a link to another site refused.
    auto settings = std::make_shared<DumpSettings>();
    settings->Prefs_etx_map = Map();
    settings->Prefs_ExtractLinks = 1;
    settings->Prefs_DepthLevel = kNoDepthLimit;
    pagework::LinkContext context;
    // The port is held apart from the host. Unlike the 0 of the first test, 8443 has to come back
    // in the addresses of this site.
    context.page = {QStringLiteral("127.0.0.1"), 8443, QStringLiteral("/a/"), QStringLiteral("page.html")};
    context.startingHost = QStringLiteral("127.0.0.1");
    context.settings = settings;
    // Five ways to write a link: from the root, from the page's folder, one folder up, whole with
    // the page's port and whole without a port. Only the last names another site, since https
    // without a port means 443.
    const QByteArray page("<img src=\"/img/p.gif\"><a href=\"x.html\">x</a><a href=\"../y.html\">y</a>"
                          "<a href=\"https://127.0.0.1:8443/z.html\">z</a><a href=\"https://127.0.0.1/w.html\">w</a>");
    // The page is plain ASCII, so a charset left at its default will do.
    const pagework::LinkedText linked = pagework::LinkText(page, links::PageCharset(), context, {});
    std::string found;
    // Shows both forms of an address. On the page's own site the path begins with a slash and the
    // full form puts host and port before it; for the other site the two are the same text.
    for (const pagework::FoundAddress& a : linked.addresses)
        found += a.path.toStdString() + " | " + a.full.toStdString() + (a.follow ? "\n" : " | stays\n");
    EXPECT_EQ(found, "/img/p.gif | 127.0.0.1:8443/img/p.gif\n"
                     "/a/x.html | 127.0.0.1:8443/a/x.html\n"
                     "/y.html | 127.0.0.1:8443/y.html\n"
                     "/z.html | 127.0.0.1:8443/z.html\n"
                     "127.0.0.1/w.html | 127.0.0.1/w.html | stays\n");
    // Seen from /a/, files under the root are one folder up, so /img/p.gif becomes ../img/p.gif
    // and the whole address of z.html becomes ../z.html. The link ../y.html has that form already
    // and does not change. The link to w.html is not followed, so it keeps its whole address and
    // still leads somewhere from the saved page.
    EXPECT_EQ(linked.saved.toStdString(),
              "<img src=\"../img/p.gif\"><a href=\"x.html\">x</a><a href=\"../y.html\">y</a>"
              "<a href=\"../z.html\">z</a><a href=\"https://127.0.0.1/w.html\">w</a>");
}
