// One address re-linked (RelinkValue, which every address of a page goes
// through) against a plain rendering of the same rules built from the
// local-path functions (LocalPath, ExpectedType, RelativeLink), one QString
// per step: on random addresses, page folders, page files, bases, hosts and
// maps (white space of both kinds, escapes, ":" and control characters, "."
// and ".." levels, long names, letters that fold to ASCII).

#include "pagework/DownloadedTypes.h"
#include "pagework/LinkRelinker.h"
#include "pagework/LinkRules.h"
#include "pagework/LocalPath.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace links;

namespace {

constexpr auto CI = Qt::CaseInsensitive;

bool PlainHasScheme(const QString& value)
{
    auto letter = [](QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); };
    if (value.isEmpty() || !letter(value.at(0)))
        return false;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char(':'))
            return true;
        if (!letter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('+') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    }
    return false;
}

// Splits at the last colon and compares both halves with the settings. Without a colon the port
// stays 0, so "site" matches only when s.port is 0 and "site:8443" only when it is 8443. A port
// that is no number, as in "site:x" or "site:", belongs to no site, and an empty s.host matches
// nothing.
bool PlainOwnSite(const QString& hostPort, const RelinkSettings& s)
{
    QString h = hostPort;
    qint64 p = 0;
    const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        p = hostPort.mid(colon + 1).toLongLong(&ok);
        if (!ok)
            return false;
        h = hostPort.left(colon);
    }
    return !s.host.isEmpty() && h.compare(s.host, CI) == 0 && p == s.port;
}

// The levels of a path as a browser works them out: "." skipped, ".." going
// up one.
QStringList ResolvedLevels(const QString& path)
{
    // A ".." with nothing left to remove is dropped, so a path cannot climb above the root:
    // "/../a" gives [a], and "/a/../b/" gives [b]. Empty parts vanish in the split, which also
    // loses a trailing "/".
    QStringList stack;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1StringView("."))
            continue;
        if (part == QLatin1StringView("..")) {
            if (!stack.isEmpty())
                stack.removeLast();
            continue;
        }
        stack << part;
    }
    return stack;
}

// Works on a trimmed copy but returns the untouched value, white space included, wherever the
// address is to be left alone: nothing before the query or fragment, another scheme, another site,
// or no local name.
QString ValueAsWritten(const QString& pageFolder, const QString& value, const RelinkSettings& s)
{
    QString v = value.trimmed();
    QString fragment;
    // The fragment is cut before the query, so a "?" behind the "#" stays in the fragment:
    // "x.html#a?b" has the fragment "#a?b" and no query.
    if (v.contains(QLatin1Char('#'))) {
        fragment = v.mid(v.indexOf(QLatin1Char('#')));
        v = v.left(v.indexOf(QLatin1Char('#')));
    }
    QString query;
    if (v.contains(QLatin1Char('?'))) {
        query = v.mid(v.indexOf(QLatin1Char('?')));
        v = v.left(v.indexOf(QLatin1Char('?')));
    }
    if (v.trimmed().isEmpty())
        return value;
    // Kept from before the base is applied, because the last check compares the result with what
    // the page itself wrote.
    const QString written = v;
    const bool writtenRelative = !PlainHasScheme(v) && !v.startsWith(QLatin1Char('/'));
    if (writtenRelative && !s.base.isEmpty())
        v = ApplyBase(v, s.base);
    // Has to come before the test for a leading "/", or the host in "//site/a" would be taken for
    // the first level of a path.
    if (v.startsWith(QLatin1StringView("//")))
        v = QStringLiteral("https:") + v;
    QString path;
    if (PlainHasScheme(v)) {
        if (!v.startsWith(QLatin1StringView("http://"), CI) && !v.startsWith(QLatin1StringView("https://"), CI))
            return value;
        const QString rest = v.mid(v.indexOf(QLatin1StringView("://")) + 3);
        const QString hostPort = rest.section(QLatin1Char('/'), 0, 0);
        if (!PlainOwnSite(hostPort, s))
            return value;
        path = rest.contains(QLatin1Char('/')) ? rest.mid(rest.indexOf(QLatin1Char('/'))) : QStringLiteral("/");
    } else if (v.startsWith(QLatin1Char('/'))) {
        path = v;
    } else {
        path = pageFolder + v;
    }
    // Read from the raw path, because the resolved levels no longer show how it ended: "/a/b/.."
    // resolves to [a] and must become the folder "/a/", not a file named "a".
    const QString last = path.section(QLatin1Char('/'), -1);
    const bool isFolder = last.isEmpty() || last == QLatin1StringView(".") || last == QLatin1StringView("..");
    const QStringList levels = ResolvedLevels(path);
    SiteAddress target;
    target.host = s.host;
    target.port = s.port;
    // With no levels left the leading "/" is already the whole path, so no second one is added.
    target.path = QLatin1Char('/') + levels.join(QLatin1Char('/')) + (isFolder && !levels.isEmpty() ? QStringLiteral("/") : QString());
    target.query = query.mid(1);
    const FileTypeRows rows(s.map, false);
    const QString local = ExpectedLocalPath(target, rows, s.rebuildHierarchy);
    if (local.isEmpty())
        return value;
    // A type that is not downloaded has no saved file to point to, so the link goes back to the
    // site. It uses the path before its "." and ".." levels were resolved, with query and fragment
    // put back. A map without rows skips this step.
    if (s.map.LastRow() >= 1 && !IsDownloadedType(local.section(QLatin1Char('/'), -1), s.map))
        return QStringLiteral("https://") + HostWithPort(s.host, s.port) + path + query + fragment;
    SiteAddress page = SiteAddress::FromText(HostWithPort(s.host, s.port) + pageFolder + s.pageFile);
    // Host and port are set again from the settings, so that page and target agree whatever the
    // text was parsed into.
    page.host = s.host;
    page.port = s.port;
    const QString relative = RelativeLink(LocalPath(page, s.pageType, rows, s.rebuildHierarchy), local);
    // Written relative, without a base, naming the saved file once escapes
    // are decoded: kept as written.
    if (writtenRelative && s.base.isEmpty()
        && QUrl::fromPercentEncoding(relative.toUtf8()) == QUrl::fromPercentEncoding(written.toUtf8()))
        return value;
    // Only the fragment is added again; the query was already handed over in target when the local
    // name was worked out.
    return relative + fragment;
}

// Makes 0 to 15 rows that may repeat or contradict each other. About one row in four has "0" in
// the download column.
StringTable RandomMap(QRandomGenerator& random)
{
    const QStringList types = {"text/html", "TEXT/HTML", "image/gif", "text/plain", "application/octet-stream", "application/pdf"};
    const QStringList extensions = {".htm", ".html", ".HTML", ".gif", ".GIF", ".txt", ".php", ".css", ".c\u017Fs", ".png", ".tar.gz", "tar",
                                    ".", ".pdf", ".\u212Ab", ".mk", "htm", ".é", ".jpg", ".js"};
    StringTable map(9);
    const int rows = static_cast<int>(random.bounded(16));
    for (int row = 0; row < rows; ++row) {
        const QString extension = extensions.at(random.bounded(extensions.size()));
        // Drops the first character whether or not it is a dot, so "htm" gets the short form "tm".
        map.AppendRow({QStringLiteral("x"), types.at(random.bounded(types.size())), extension, extension.mid(1).toLower(), QString(), QString(),
                       QString::number(random.bounded(4) == 0 ? 0 : 1), QStringLiteral("1"), QString()});
    }
    return map;
}

} // namespace

TEST(LinksRelinkValue, SameAddressAsTheRulesStepByStep)
{
    const QStringList pieces = {
        " ", "\t", "\u3000", "\u00a0", "#", "?", "#x", "?q=1", "/", "/", "//", "./", "../", ".", "..", "a", "B", "dir", "dir/", "x.html",
        "Y.HTM", "p.php", "z.gif", "index", ".css", "f.tar.gz", "%20", "%2F", "%3A", "%C3%A9", "%e9", "%00", "%", "%%", "é", "😀", ":",
        "http://", "https://", "HTTP://", "hTtps://", "mailto:", "site", "SITE", "site.example", "other", ":8443", ":84430", ":x", "\u017F",
        "\u212A", "\x01", "\x7f", "~", "+", "a:b", "data:", "@", "!", "=", "&amp;", "\\", "'", QString(70, QLatin1Char('n')),
        QString(30, QChar(0x00e9)), "\U0001F600.png",
    };
    const QStringList folders = {"/", "/", "/a/", "/a/b/", "/docs/guide/", "/a b/c%20d/", "/é/", "/x.html/", "/a/../b/", "/a//b/", "/./c/",
                                 "/site/", "/%3A/", "/ſ/K/"};
    const QStringList bases = {"", "", "https://site/docs/", "/docs/", "https://other/x/", "docs/", "http://SITE:8443/a/b/"};
    const QStringList hosts = {"site", "SITE", "", "site.example", "\u017Fite"};
    const QStringList pageFiles = {"", "", "page.html", "about", "q.php?id=7", "s.css?v=1", "a%2Fb.html"};
    // A fixed seed gives the same addresses on every run, so a failure can be repeated.
    QRandomGenerator random(20261217);
    // Each of the 400 rounds keeps one set of settings for 60 addresses, 24,000 comparisons in
    // all.
    for (int round = 0; round < 400; ++round) {
        RelinkSettings s;
        s.host = hosts.at(random.bounded(hosts.size()));
        s.port = random.bounded(2) ? 8443 : 0;
        s.rebuildHierarchy = random.bounded(4) != 0;
        s.base = bases.at(random.bounded(bases.size()));
        // One round in three, on average, has a map without any rows.
        s.map = random.bounded(3) ? RandomMap(random) : StringTable(9);
        s.pageFile = pageFiles.at(random.bounded(pageFiles.size()));
        for (int address = 0; address < 60; ++address) {
            QString value;
            const int count = 1 + static_cast<int>(random.bounded(8));
            for (int i = 0; i < count; ++i)
                value += pieces.at(random.bounded(pieces.size()));
            const QString folder = folders.at(random.bounded(folders.size()));
            ASSERT_EQ(RelinkValue(folder, value, s).toStdString(), ValueAsWritten(folder, value, s).toStdString())
                << "value [" << value.toStdString() << "] folder " << folder.toStdString() << " base " << s.base.toStdString() << " host "
                << s.host.toStdString();
        }
    }
}
