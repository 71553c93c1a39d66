// The link search object: the templates, what they find on typical and
// tricky tags, and a comparison with QRegularExpression on the same
// patterns over a corpus and random pages.

#include "pagework/cURLExtractor.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// One search: the tag and attribute put into a template, and which template to use. The two CSS
// rows leave the attribute empty.
struct Row {
    const char* tag;
    const char* attribute;
    int templateNumber; // 0 tags, 1 url(), 2 @import
};

// The search table of link finding plus the base lookup.
const Row kRows[] = {
    {"IMG", "SRC", 0}, {"IMG", "LOWSRC", 0}, {"IMG", "DYNSRC", 0}, {"EMBED", "SRC", 0},
    {"INPUT", "SRC", 0}, {"XML", "SRC", 0}, {"BODY", "BACKGROUND", 0}, {"TABLE", "BACKGROUND", 0},
    {"TD", "BACKGROUND", 0}, {"SCRIPT", "SRC", 0}, {"APPLET", "CODEBASE", 0}, {"BGSOUND", "SRC", 0},
    {"URL", "", 1}, {"@IMPORT", "", 2}, {"A", "HREF", 0}, {"LINK", "HREF", 0}, {"META", "URL", 0},
    {"AREA", "HREF", 0}, {"FRAME", "SRC", 0}, {"IFRAME", "SRC", 0}, {"BASE", "HREF", 0},
};

QString Template(int number)
{
    // A number other than 1 or 2 gives the HTML template.
    switch (number) {
    case 1: return cURLExtractor::TemplateCSS1();
    case 2: return cURLExtractor::TemplateCSS2();
    default: return cURLExtractor::TemplateHTML();
    }
}

// Every match as the seekers walk them: group 2 start and text, then on from
// the end of group 2.
QStringList AllFinds(cURLExtractor& x, const QString& page)
{
    QStringList out;
    // Search begins a page; SearchContinue goes on from the position set just before it.
    bool found = x.Search(page);
    while (found) {
        // The call with three texts fills its three markers at once, so a text put in for one is
        // not searched for the next.
        out << QStringLiteral("%1:%2|%3|%4|%5").arg(x.GroupStart(2)).arg(x.Group(2), x.Group(1), x.Group(3)).arg(x.GroupStart(0));
        // The next search starts behind the address, not behind the whole match, so a closing
        // quote or ">" is seen again. In "<a href=1.html>" the address starts at 8 and is 6 long,
        // so the search goes on at 14, the ">".
        x.SetSearchStartPosition(x.GroupStart(2) + x.GroupLength(2));
        found = x.SearchContinue();
    }
    return out;
}

// The reference walk. It has to step exactly as AllFinds does and write the same line format, or
// the two lists would differ without any difference in the matches.
QStringList AllFindsByExpression(const QString& pattern, const QString& page)
{
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    qsizetype from = 0;
    for (;;) {
        // Matching with an offset keeps positions counted from the start of the page, which makes
        // them comparable with GroupStart.
        const QRegularExpressionMatch m = re.match(page, from);
        if (!m.hasMatch())
            break;
        out << QStringLiteral("%1:%2|%3|%4|%5").arg(m.capturedStart(2)).arg(m.captured(2), m.captured(1), m.captured(3)).arg(m.capturedStart(0));
        // In the HTML and url() patterns group 2 takes at least one character, so the position
        // moves forward with each match and the loop comes to an end.
        from = m.capturedStart(2) + m.capturedLength(2);
    }
    return out;
}

// Gives only the first address, from a fresh object. The marker text keeps "no match" apart from
// an address in the table of cases.
QString FirstFind(const char* tag, const char* attribute, int templateNumber, const QString& page)
{
    cURLExtractor x;
    x.SetPattern(QString::fromLatin1(tag), QString::fromLatin1(attribute), Template(templateNumber));
    return x.Search(page) ? x.Group(2) : QStringLiteral("<none>");
}

// The expression is built from the object's own SearchPattern, so both sides work from the same
// pattern text. A failed ASSERT leaves only this function; a caller that loops has to ask for the
// failure itself.
void ExpectSameAsExpression(const QString& page)
{
    for (const Row& row : kRows) {
        cURLExtractor x;
        x.SetPattern(QString::fromLatin1(row.tag), QString::fromLatin1(row.attribute), Template(row.templateNumber));
        ASSERT_EQ(AllFinds(x, page), AllFindsByExpression(x.SearchPattern(), page))
            << row.tag << "/" << row.attribute << " on: " << page.toStdString();
    }
}

} // namespace

TEST(LinksExtractor, TemplatesAreTheKnownTexts)
{
    // The lengths catch a changed template even where the assembled patterns below do not cover
    // it, as with the @import one.
    EXPECT_EQ(cURLExtractor::TemplateHTML().size(), 68);
    EXPECT_EQ(cURLExtractor::TemplateCSS1().size(), 59);
    EXPECT_EQ(cURLExtractor::TemplateCSS2().size(), 46);
    cURLExtractor x;
    x.SetPattern(QStringLiteral("IMG"), QStringLiteral("SRC"), cURLExtractor::TemplateHTML());
    EXPECT_EQ(x.SearchPattern(), QStringLiteral(R"re((<IMG[^>]+SRC\s*=\s*"*\'*\s*)([^\s#"\'>]+)(\s*"*\'*>*))re"));
    // An empty attribute leaves its place in the template empty, which is why "\s*" stands twice
    // in the expected pattern.
    x.SetPattern(QStringLiteral("URL"), QString(), cURLExtractor::TemplateCSS1());
    EXPECT_EQ(x.SearchPattern(), QStringLiteral(R"re((URL\s*\s*\("*'*\s*)([^\s#"']+)(\s*"*'*\)))re"));
}

TEST(LinksExtractor, FindsWhatTheTableOfCasesSays)
{
    struct Case { const char* tag; const char* attribute; int templ; const char* page; const char* found; };
    // The expected values follow from the pattern. "#" is barred from the address, so
    // "page.html#top" ends at "page.html" and "#top" alone has nothing to take. "[^>]+" is greedy,
    // so the last fitting attribute of a tag wins, and LOWSRC fits SRC because it ends in it. "<"
    // must stand directly before the tag name, so FRAME does not find "<iframe", while the end of
    // the name is open and A finds "<AREA". The long s matches S when case is ignored.
    const Case cases[] = {
        {"A", "HREF", 0, "<a href=\"page.html#top\">x</a>", "page.html"},
        {"A", "HREF", 0, "<a href=\"#top\">x</a>", "<none>"},
        {"IMG", "SRC", 0, "<img SRC=pic.gif>", "pic.gif"},
        {"A", "HREF", 0, "<AREA shape=rect href=\"map.html\">", "map.html"},            // A is a prefix of AREA
        {"TD", "BACKGROUND", 0, "<tdx background=\"b.gif\">", "b.gif"},
        {"FRAME", "SRC", 0, "<iframe src=\"f.html\">", "<none>"},
        {"IFRAME", "SRC", 0, "<iframe src=\"f.html\">", "f.html"},
        {"IMG", "SRC", 0, "<img src=\"a.gif\" lowsrc=\"b.gif\">", "b.gif"},               // last attribute wins
        {"IMG", "LOWSRC", 0, "<img src=\"a.gif\" lowsrc=\"b.gif\">", "b.gif"},
        {"META", "URL", 0, "<meta http-equiv=\"refresh\" content=\"5; URL=next.html\">", "next.html"},
        {"URL", "", 1, "body { background: url(a.png) }", "a.png"},
        {"URL", "", 1, "x{background:url(\"a.png\")}", "a.png"},
        {"URL", "", 1, "x{background:url('a.png')}", "a.png"},
        {"@IMPORT", "", 2, "@import \"s.css\";", "s.css"},
        {"@IMPORT", "", 2, "@import 's.css';", "<none>"},
        {"URL", "", 1, "@import url(u.css);", "u.css"},
        {"A", "HREF", 0, "<!-- <a href=\"hidden.html\"> -->", "hidden.html"},
        {"SCRIPT", "SRC", 0, "<ſcript ſrc=\"long-s.js\">", "long-s.js"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstFind(c.tag, c.attribute, c.templ, QString::fromUtf8(c.page)), QString::fromUtf8(c.found)) << c.page;
}

TEST(LinksExtractor, SameMatchesAsTheExpressionOnACorpus)
{
    // Pages with blanks and line ends around "=", mixed, doubled and missing quotes, empty values,
    // tags that are never closed and several attributes in one tag. No results are written down;
    // the expression engine supplies them.
    const char* corpus[] = {
        "<html><head><base href=\"http://site/dir/page.html\"><link rel=stylesheet href='s.css'></head>",
        "<body background=\"bg.gif\"><table background=t.gif><td background = ' c.gif ' >x</td></table>",
        "<img src=\"a.gif\" lowsrc=\"b.gif\" dynsrc=c.avi><img\nsrc=\n\"d.gif\"\n>",
        "<a href=\"x.html\"><a href='y.html'><a href=z.html><a name=q><a href=\"\">e</a><a href=\"  \"\">",
        "<a\thref=\"a b.html\">, <A HREF=\"UP.HTML\">, <a href=\"'\"q.html\">, <a href==\"eq.html\">",
        "style=\"background:url( 'p.png' )\" url(a)b) url(x\"y) url( ) url(\"\") URL (u.gif) url((v.gif))",
        "@import \"a.css\"; @import   \"b.css\" ; @IMPORT\"c(d).css\"; @import \"e f.css\"; @import\"\"g.css\"",
        "<meta http-equiv=refresh content=\"0;url=http://other/x\"><area href=m.html><frame src=f.html>",
        "<a href=x <a href=y <a href=z> <a <a <a > <img src src=p.gif> <img =src=q.gif>",
        "<a href=\"x\" href=\"y\"><a href=\"1\" title=\"href=2\"><a title=\"x>\" href=\"3\">",
        "<a href=\"#\"><a href=#frag><a href=\"#a\" href=\"b\"><embed src=\"m.swf\"><bgsound src=s.wav>",
        "<applet codebase=\"cls/\"><input type=image src=\"btn.png\"><xml src=\"d.xml\"><script src=\"j.js\"></script>",
        "url(\t\"a.png\"\t) url('x'\") url(\"y'z\") url(\"\"\"k\")",
        "<a href='x'y'><a href=\"\"x\"\"><a href= 'k' ><a href =\"l\"/>",
    };
    for (const char* page : corpus)
        ExpectSameAsExpression(QString::fromUtf8(page));
    // Tags with more "=" signs than the scanner lists for a tag, the
    // attribute among them at the top, the bottom and nowhere.
    const QString many = QStringLiteral(" x=1").repeated(40);
    // Each block adds 40 "=" signs. The first page has the wanted attribute before them, the
    // second after them. In the third the A tag has no HREF at all, and the TD tag behind it has
    // its attribute last.
    for (const QString& page : {QStringLiteral("<a href=top.html") + many + QStringLiteral(">"),
                                QStringLiteral("<img") + many + QStringLiteral(" src=low.gif lowsrc = \"l.gif\">"),
                                QStringLiteral("<a <a") + many + QStringLiteral("> <td") + many + QStringLiteral(" background=b.gif")})
        ExpectSameAsExpression(page);
}

TEST(LinksExtractor, SameMatchesAsTheExpressionOnRandomPages)
{
    // Pieces that make tags, attributes, values and the characters the
    // patterns treat specially, mixed at random.
    const QStringList pieces = {
        "<", ">", "<a", "<A ", "<img", "<area", "<iframe", "<frame", "<td", "<base", " ", "  ", "\t", "\n", "\r\n",
        "\x0b", "\x0c", "=", "\"", "'", "#", "(", ")", "href", "HREF", "src", "SRC", "lowsrc", "background", "url",
        "URL", "@import", "@IMPORT", "x", "a.gif", "p.html", "/d/", "http://h/", "?q=1", ";", "ſ", "K", "k", "ı",
        "İ", "\u00a0", "\u0085", "\u2028", "é", "😀", "codebase", "meta", "script", "input", "embed",
    };
    QRandomGenerator random(20261216);
    for (int round = 0; round < 3000; ++round) {
        QString page;
        // 1 to 40 pieces, so no round is spent on an empty page.
        const int count = 1 + static_cast<int>(random.bounded(40));
        for (int i = 0; i < count; ++i)
            page += pieces.at(random.bounded(pieces.size()));
        // Each page is searched with all 21 rows of the table, so the 3000 rounds make 63000
        // comparisons.
        ExpectSameAsExpression(page);
        // The ASSERT in the helper returns only from the helper. Without this test the loop would
        // go on and report further pages after the first mismatch.
        if (testing::Test::HasFatalFailure())
            return;
    }
}

TEST(LinksExtractor, ContinuesFromAGivenPositionAndKeepsNoPatternAcrossCalls)
{
    cURLExtractor x;
    x.SetPattern(QStringLiteral("A"), QStringLiteral("HREF"), cURLExtractor::TemplateHTML());
    const QString page = QStringLiteral("<a href=1.html>one</a> <a href=2.html>two</a>");
    ASSERT_TRUE(x.Search(page));
    EXPECT_EQ(x.Group(2), QStringLiteral("1.html"));
    // The object does not move on by itself here: the caller sets the position behind the address,
    // then continues.
    x.SetSearchStartPosition(x.GroupStart(2) + x.GroupLength(2));
    ASSERT_TRUE(x.SearchContinue());
    EXPECT_EQ(x.Group(2), QStringLiteral("2.html"));
    x.SetSearchStartPosition(x.GroupStart(2) + x.GroupLength(2));
    // Behind "2.html" no further tag follows, so the search ends with false rather than starting
    // over.
    EXPECT_FALSE(x.SearchContinue());

    // Another pattern on the same object searches afresh.
    x.SetPattern(QStringLiteral("IMG"), QStringLiteral("SRC"), cURLExtractor::TemplateHTML());
    // The page has no IMG tag. A hit here would mean that the A pattern, or the position of the
    // earlier search, was still in use.
    EXPECT_FALSE(x.Search(page));
}

TEST(LinksExtractor, OtherPatternsFallBackToTheExpressionEngine)
{
    cURLExtractor x;
    // Put into the template, the bar splits group 1 in two: either "<a" alone, or "b" up to the
    // attribute and its opening quote. On the page below the second branch matches from the "b" at
    // position 1, and group 2 takes x.html.
    x.SetPattern(QStringLiteral("a|b"), QStringLiteral("HREF"), cURLExtractor::TemplateHTML());
    const QString page = QStringLiteral("<b href=\"x.html\">");
    ASSERT_TRUE(x.Search(page));
    EXPECT_EQ(x.Group(2), QStringLiteral("x.html"));
}

namespace {

// Every pattern of the table searched in one pass gives, per pattern, what
// the pattern's own searches give one after another (start of group 1, start
// and length of the address).
void ExpectOnePassSameAsEachPattern(const QString& page)
{
    // One place more than the table has rows: 21 rows and, in the last place, the pattern with the
    // bar.
    std::vector<cURLExtractor> patterns(std::size(kRows) + 1);
    for (size_t k = 0; k < std::size(kRows); ++k)
        patterns[k].SetPattern(QString::fromLatin1(kRows[k].tag), QString::fromLatin1(kRows[k].attribute), Template(kRows[k].templateNumber));
    // A pattern the scanner does not take, searched by the expression engine.
    patterns.back().SetPattern(QStringLiteral("a|b"), QStringLiteral("HREF"), cURLExtractor::TemplateHTML());
    // The result is ordered like the patterns: entry k holds the finds of pattern k, which the
    // comparison below relies on.
    const std::vector<std::vector<cURLExtractor::Found>> found = cURLExtractor::SearchEach(page, patterns);
    // Has to stop the function on a mismatch, because the loop indexes both vectors with the same
    // k.
    ASSERT_EQ(found.size(), patterns.size());
    for (size_t k = 0; k < patterns.size(); ++k) {
        // A separate object for the expected side, so nothing that SearchEach may have left in the
        // patterns can influence it.
        cURLExtractor alone;
        alone.SetPattern(k < std::size(kRows) ? QString::fromLatin1(kRows[k].tag) : QStringLiteral("a|b"),
                         k < std::size(kRows) ? QString::fromLatin1(kRows[k].attribute) : QStringLiteral("HREF"),
                         k < std::size(kRows) ? Template(kRows[k].templateNumber) : cURLExtractor::TemplateHTML());
        QStringList expected, got;
        // The body must set the start position before the loop header continues the search. The
        // order is the same as in AllFinds, only spread over the header and the body.
        for (bool match = alone.Search(page); match; match = alone.SearchContinue()) {
            expected << QStringLiteral("%1:%2+%3").arg(alone.GroupStart(1)).arg(alone.GroupStart(2)).arg(alone.GroupLength(2));
            alone.SetSearchStartPosition(alone.GroupStart(2) + alone.GroupLength(2));
        }
        // The address in a find is a position in the page, not a text; with the length it marks
        // the same stretch as group 2.
        for (const cURLExtractor::Found& f : found[k])
            got << QStringLiteral("%1:%2+%3").arg(f.start).arg(f.address).arg(f.length);
        ASSERT_EQ(got, expected) << "pattern " << k << " on: " << page.toStdString();
    }
}

} // namespace

TEST(LinksExtractor, OnePassForAllPatternsFindsWhatEachPatternFinds)
{
    // The empty page still has to give one list per pattern, each of them empty.
    ExpectOnePassSameAsEachPattern(QString());
    // Several patterns claim the same tag here: A also fits "<area" and "<applet", and the barred
    // pattern takes "<b". Tags left open run into the next ones, so the finds of different
    // patterns overlap.
    ExpectOnePassSameAsEachPattern(QStringLiteral("<a href=x <a href=y <area href=z> <a <a <img src=p.gif> <applet codebase=c>"
                                                  " url(a) URL (b) @import \"c\" <ſcript ſrc=s.js> <td background=t.gif><b href=q>"));
    const QStringList pieces = {
        "<", ">", "<a", "<A ", "<img", "<area", "<applet", "<iframe", "<frame", "<td", "<table", "<base", "<b", " ", "\t", "\n",
        "=", "\"", "'", "#", "(", ")", "href", "HREF", "src", "lowsrc", "background", "codebase", "url", "URL", "u", "@", "@import",
        "x", "a.gif", "/d/", "http://h/", "ſ", "K", "\u212A", "é", "😀", "meta", "script", "link", "embed",
    };
    QRandomGenerator random(20261217);
    for (int round = 0; round < 3000; ++round) {
        QString page;
        const int count = 1 + static_cast<int>(random.bounded(60));
        for (int i = 0; i < count; ++i)
            page += pieces.at(random.bounded(pieces.size()));
        ExpectOnePassSameAsEachPattern(page);
        // As in the random test above, the helper's ASSERT ends only the helper, so the loop has
        // to be left here.
        if (testing::Test::HasFatalFailure())
            return;
    }
}
