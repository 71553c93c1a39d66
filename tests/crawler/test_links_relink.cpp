// Re-linking for offline browsing: the table of rewritten values, the page
// steps, and a comparison of the one-pass implementation with a direct,
// step-by-step rendering of the procedure on a corpus and on random pages.

#include "crawler/LinkRelinker.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace links;

namespace {

constexpr auto CI = Qt::CaseInsensitive;

QString NthField(const QString& text, const QString& separator, int n)
{
    const QStringList fields = text.split(separator, Qt::KeepEmptyParts, CI);
    return n <= fields.size() ? fields.at(n - 1) : QString();
}

// ---- Direct rendering of the steps, one turn at a time ----------------------

QString ValueByTheSteps(const QString& folder, const QString& v)
{
    QString l = v;
    if (l.startsWith(folder, CI))
        l.remove(l.indexOf(folder, 0, CI), folder.size());
    if (l.startsWith(QLatin1Char('/'))) {
        QStringList levels;
        QString level = folder;
        while (level.size() > 1) {
            levels << level;
            level = level.left(level.lastIndexOf(QLatin1Char('/'), level.size() - 2) + 1);
        }
        int up = 0;
        QString deepest;
        for (const QString& candidate : levels) {
            if (!l.startsWith(candidate, CI))
                ++up;
            else if (deepest.isEmpty())
                deepest = candidate;
        }
        l.remove(0, deepest.isEmpty() ? 1 : deepest.size());
        for (int i = 0; i < up; ++i)
            l.prepend(QStringLiteral("../"));
    }
    if (l.endsWith(QLatin1Char('/')))
        l += QStringLiteral("index.html");
    if (l.isEmpty() && !v.isEmpty())
        l = QStringLiteral("index.html");
    return l;
}

// ownPlace false: the value's first occurrence anywhere in the page is
// replaced, as the procedure is written; true: the occurrence that was read.
QString PassByTheSteps(const QString& folder, QString t, const QString& a, const QString& q, bool ownPlace)
{
    const qsizetype c = t.split(a, Qt::KeepEmptyParts, CI).size();
    for (qsizetype k = 2; k <= c; ++k) {
        const QString qField = NthField(t, a, static_cast<int>(k));
        const QString e1 = NthField(qField, QStringLiteral("="), 1);
        const QString e2 = NthField(qField, QStringLiteral("="), 2);
        QString v;
        if (!q.isEmpty()) {
            if (!e1.trimmed().isEmpty() || !e2.contains(q) || !e2.left(e2.indexOf(q)).trimmed().isEmpty())
                continue;
            v = NthField(e2, q, 2);
        } else {
            if (!e2.contains(QLatin1Char('>')) || e2.left(e2.indexOf(QLatin1Char('>'))).trimmed().isEmpty())
                continue;
            v = e2.left(e2.indexOf(QLatin1Char('>')));
        }
        if (v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\'')))
            continue;
        const QString l = ValueByTheSteps(folder, v);
        if (l == v)
            continue;
        if (!ownPlace) {
            const qsizetype at = t.indexOf(q + v + q, 0, CI);
            if (at >= 0)
                t.replace(at, v.size() + 2 * q.size(), q + l + q);
            continue;
        }
        // Where field k starts, and the value in it.
        qsizetype fieldStart = 0;
        for (qsizetype seen = 0; seen < k - 1; ++seen)
            fieldStart = t.indexOf(a, fieldStart, CI) + a.size();
        const qsizetype e2Start = fieldStart + qField.indexOf(QLatin1Char('=')) + 1;
        const qsizetype valueStart = q.isEmpty() ? e2Start : e2Start + e2.indexOf(q) + 1;
        if (!q.isEmpty() && QStringView(t).mid(valueStart + v.size(), 1) != q)
            continue;
        t.replace(valueStart, v.size(), l);
    }
    return t;
}

QString PageByTheSteps(const QString& folder, QString t, const RelinkSettings& s, bool ownPlace)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n"), s.lineEnd);
    if (!s.relink)
        return t;
    const qsizetype base = t.indexOf(QStringLiteral("BASE HREF"), 0, CI);
    if (base >= 0)
        t.replace(base, 9, QStringLiteral("A HREF"));
    for (const QString& scheme : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        QString pattern = QRegularExpression::escape(scheme + s.host);
        if (!s.host.isEmpty()) {
            pattern += QStringLiteral("(?:");
            if (s.port > 0)
                pattern += QStringLiteral(":%1(?!\\d)|").arg(s.port);
            pattern += QStringLiteral("(?![\\p{L}\\p{N}._:\\-]))");
        }
        const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        QString out;
        qsizetype last = 0;
        for (auto it = re.globalMatch(t); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += t.mid(last, m.capturedStart() - last);
            const qsizetype end = m.capturedEnd();
            if (!s.host.isEmpty() && (end == t.size() || QStringLiteral("\"'>").contains(t.at(end)) || t.at(end).isSpace()))
                out += QLatin1Char('/');
            last = end;
        }
        t = out + t.mid(last);
    }
    if (s.allowExternal > 0) {
        t.remove(QStringLiteral("http://"), CI);
        t.remove(QStringLiteral("https://"), CI);
    }
    if (folder.isEmpty())
        return t;
    for (const QString& q : {QStringLiteral("\""), QStringLiteral("'"), QString()})
        for (const QString& a : {QStringLiteral("SRC"), QStringLiteral("BACKGROUND"), QStringLiteral("HREF")})
            t = PassByTheSteps(folder, t, a, q, ownPlace);
    return t;
}

RelinkSettings Settings(qint64 allowExternal = 0, const QString& lineEnd = QStringLiteral("\n"))
{
    RelinkSettings s;
    s.host = QStringLiteral("site");
    s.allowExternal = allowExternal;
    s.lineEnd = lineEnd;
    return s;
}

} // namespace

TEST(LinksRelink, ValuesAreWrittenBackAsTheTableSays)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/c.html", "c.html"}, {"/a/b/sub/", "sub/index.html"}, {"/a/c/z.html", "../c/z.html"},
        {"/a/", "../index.html"}, {"/x.html", "../../x.html"}, {"/", "../../index.html"},
        {"docs/", "docs/index.html"}, {"img/p.gif", "img/p.gif"}, {"../up.html", "../up.html"},
        {"#top", "#top"}, {"mailto:x@y.z", "mailto:x@y.z"}, {"other/x.html", "other/x.html"},
        {"http://other/dir/", "http://other/dir/index.html"}, {"/A/B/C.html", "C.html"},
        {"/a/b/", "index.html"},
    };
    for (const auto& [value, written] : cases)
        EXPECT_EQ(RelinkValue(QStringLiteral("/a/b/"), QString::fromUtf8(value)), QString::fromUtf8(written)) << value;
    EXPECT_EQ(RelinkValue(QStringLiteral("/"), QStringLiteral("/dir/x.html")), QStringLiteral("dir/x.html"));
    EXPECT_EQ(RelinkValue(QStringLiteral("/"), QStringLiteral("/dir/")), QStringLiteral("dir/index.html"));
    EXPECT_EQ(RelinkValue(QStringLiteral("/"), QStringLiteral("/")), QStringLiteral("index.html"));
}

TEST(LinksRelink, PageStepsAsDescribed)
{
    struct Case { const char* folder; const char* page; qint64 external; const char* result; };
    const Case cases[] = {
        {"/a/b/", "<a href=\"http://site/a/b/c.html\">", 0, "<a href=\"c.html\">"},
        {"/a/b/", "<a HREF='/x.html'><img Src=\"/a/p.gif\">", 0, "<a HREF='../../x.html'><img Src=\"../p.gif\">"},
        {"/a/b/", "<base href=\"http://site/a/\"><a href=x.html>", 0, "<A HREF=\"../index.html\"><a href=x.html>"},
        {"/a/b/", "<img data-src=\"/x.gif\" srcset=\"/y.gif 2x\">", 0, "<img data-src=\"../../x.gif\" srcset=\"/y.gif 2x\">"},
        {"/a/b/", "<img src=\"/q.php?a=1\">", 0, "<img src=\"/q.php?a=1\">"},
        {"/a/b/", "<img src=/a.gif width=5><a href=/x.html>", 0, "<img src=/a.gif width=5><a href=../../x.html>"},
        {"/a/b/", "<a href=\"/d/\">1</a><a href=\"/d/\">2</a>", 0, "<a href=\"../../d/index.html\">1</a><a href=\"../../d/index.html\">2</a>"},
        {"/a/b/", "<a href=\"http://other/dir/\">", 0, "<a href=\"http://other/dir/index.html\">"},
        {"/a/b/", "<a href=\"http://other/x.html\"> see http://other", 1, "<a href=\"other/x.html\"> see other"},
        {"/a/b/", "<a href=\"http://site.example.org/x.html\">", 0, "<a href=\"http://site.example.org/x.html\">"},
        {"/a/b/", "<a href=\"http://site\">home</a>", 0, "<a href=\"../../index.html\">home</a>"},
        {"/a/b/", "<p style=\"background:url(/img/x.png)\">", 0, "<p style=\"background:url(/img/x.png)\">"},
        {"/a/b/", "<applet codebase=\"/cls/\">", 0, "<applet codebase=\"/cls/\">"},
        {"/", "<a href=\"/\">home</a>", 0, "<a href=\"index.html\">home</a>"},
    };
    for (const Case& c : cases) {
        RelinkSettings s = Settings(c.external);
        EXPECT_EQ(RelinkPage(QString::fromUtf8(c.folder), QString::fromUtf8(c.page), s), QString::fromUtf8(c.result)) << c.page;
    }
}

TEST(LinksRelink, LineEndsAndTheSwitch)
{
    RelinkSettings s = Settings(0, QStringLiteral("\r\n"));
    EXPECT_EQ(RelinkPage(QStringLiteral("/"), QStringLiteral("a\r\nb\nc\rd"), s), QStringLiteral("a\r\nb\r\nc\rd"));
    s.relink = false;
    EXPECT_EQ(RelinkPage(QStringLiteral("/a/"), QStringLiteral("<a href=\"/x.html\">\n"), s), QStringLiteral("<a href=\"/x.html\">\r\n"));
    s.lineEnd = QStringLiteral("\n");
    EXPECT_EQ(RelinkPage(QStringLiteral("/a/"), QStringLiteral("x\r\ny"), s), QStringLiteral("x\ny"));
}

TEST(LinksRelink, TheOwnHostIsRemovedOnlyWhereItsNameEnds)
{
    EXPECT_EQ(RemoveOwnHost(QStringLiteral("http://site/a http://site.example.org/b HTTP://SITE"), QStringLiteral("http://"), QStringLiteral("site"), 0),
              QStringLiteral("/a http://site.example.org/b /"));
    EXPECT_EQ(RemoveOwnHost(QStringLiteral("https://127.0.0.1:8443/a https://127.0.0.1:84430/b https://127.0.0.1:99/c"), QStringLiteral("https://"), QStringLiteral("127.0.0.1"), 8443),
              QStringLiteral("/a https://127.0.0.1:84430/b https://127.0.0.1:99/c"));
}

TEST(LinksRelink, AValueIsRewrittenWhereItWasRead)
{
    // As written, the procedure replaces the first occurrence of the quoted
    // value anywhere in the page: here the visible text, leaving the link
    // broken. The value is rewritten where it stands instead.
    const QString page = QStringLiteral("<p>\"/x.html\"</p><a href=\"/x.html\">");
    EXPECT_EQ(RelinkPage(QStringLiteral("/a/"), page, Settings()), QStringLiteral("<p>\"/x.html\"</p><a href=\"../x.html\">"));
    EXPECT_EQ(PageByTheSteps(QStringLiteral("/a/"), page, Settings(), false), QStringLiteral("<p>\"../x.html\"</p><a href=\"/x.html\">"));
}

TEST(LinksRelink, SameOutputAsTheStepsOnOrdinaryPages)
{
    const char* pages[] = {
        "<html><head><base href=\"http://site/docs/\"><link rel=stylesheet href=\"/css/s.css\"></head>\r\n"
        "<body background='/img/bg.gif'><a href=\"/docs/guide/p2.html\">next</a> <a href=\"/\">home</a>\r\n"
        "<a href=\"http://site/docs/\">docs</a><img src=\"/img/logo.png\" alt=\"logo\"><a href=sub/>sub</a>\r\n"
        "<a href=\"mailto:me@site\">mail</a><a href=\"#top\">top</a><a href='http://other.example/x'>x</a></body></html>",
        "<table background=\"/t.gif\"><tr><td background=/a/td.gif>x</td></tr></table><script src=\"/js/a.js\"></script>",
        "<frameset><frame src=\"/a/b/left.html\"><frame src=\"/a/right/\"></frameset><iframe src=\"/ads/\"></iframe>",
    };
    for (const char* page : pages) {
        for (const char* folder : {"/", "/docs/", "/docs/guide/", "/a/b/"}) {
            for (qint64 external : {0, 1}) {
                const QString p = QString::fromUtf8(page);
                const RelinkSettings s = Settings(external);
                EXPECT_EQ(RelinkPage(QString::fromUtf8(folder), p, s), PageByTheSteps(QString::fromUtf8(folder), p, s, false)) << page << " in " << folder;
            }
        }
    }
}

TEST(LinksRelink, SameOutputAsTheStepsOnRandomPages)
{
    const QStringList pieces = {
        "src", "SRC", "href", "Href", "background", "data-src", "srcset", "=", "=", "\"", "\"", "'", ">", "<a ", "<img ",
        " ", "  ", "\t", "\r\n", "\n", "\r", "/a/b/", "/a/", "/x.html", "/", "dir/", "c.html", "http://site", "https://site",
        "http://site.org", ":8080", "http://other/", "base href", "BASE HREF", "#top", "?q=1", "../", "index.html", "é",
    };
    QRandomGenerator random(7);
    for (int round = 0; round < 4000; ++round) {
        QString page;
        const int count = 1 + static_cast<int>(random.bounded(30));
        for (int i = 0; i < count; ++i)
            page += pieces.at(random.bounded(pieces.size()));
        const QString folder = QStringList{"/", "/a/", "/a/b/", "/x.html/"}.at(random.bounded(4));
        RelinkSettings s = Settings(random.bounded(2), random.bounded(2) ? QStringLiteral("\n") : QStringLiteral("\r\n"));
        s.port = random.bounded(2) ? 8080 : 0;
        ASSERT_EQ(RelinkPage(folder, page, s), PageByTheSteps(folder, page, s, true)) << page.toStdString() << " in " << folder.toStdString();
    }
}
