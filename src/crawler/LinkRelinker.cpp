/*
 * Rewrites a page's links as plain text, without parsing the markup. RelinkPage first lets
 * RelinkPrepare reduce addresses on the page's own host to paths that start with "/", then runs
 * the attribute passes one after another, each on the text the last one left. A pass cuts the page
 * at the occurrences of an attribute name, RelinkField finds the value in each piece and
 * RelinkValue computes its new form. The preparation has to come first, because RelinkValue knows
 * a link to the own host by its leading slash. Nothing is kept between calls.
 */
#include "crawler/LinkRelinker.h"

#include <QStringList>
#include <QVarLengthArray>

#include <iterator>

namespace links {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

bool IsBlankText(QStringView text)
{
    return text.trimmed().isEmpty();
}

bool IsHostChar(QChar c)
{
    // Dot and hyphen count as well, so for the host "site" both "site.example" and "site-2" read
    // as longer names.
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('_');
}

// Q: the text between one occurrence of the attribute name and the next.
// Returns Q with its value rewritten, or Q itself.
QString RelinkField(const QString& pageFolder, QStringView q, const QString& quote)
{
    const qsizetype firstEq = q.indexOf(QLatin1Char('='));
    if (firstEq < 0)
        return q.toString();
    const QStringView e1 = q.left(firstEq);
    const qsizetype secondEq = q.indexOf(QLatin1Char('='), firstEq + 1);
    const qsizetype e2Start = firstEq + 1;
    // The value is looked for only up to the second equals sign. One that holds an equals sign
    // itself, such as "/a?id=3", has no end in this stretch and stays as written.
    const QStringView e2 = q.mid(e2Start, (secondEq < 0 ? q.size() : secondEq) - e2Start);

    qsizetype valueStart = 0;
    qsizetype valueLength = 0;
    if (!quote.isEmpty()) {
        // Text before the equals sign means a longer name: for HREF, "HREFLANG=" leaves "LANG"
        // here.
        if (!IsBlankText(e1))
            return q.toString();
        const qsizetype open = e2.indexOf(quote);
        if (open < 0 || !IsBlankText(e2.left(open)))
            return q.toString();
        const qsizetype close = e2.indexOf(quote, open + 1);
        if (close < 0)
            return q.toString(); // the value is not closed where it was read
        valueStart = e2Start + open + 1;
        valueLength = close - open - 1;
    } else {
        const qsizetype gt = e2.indexOf(QLatin1Char('>'));
        if (gt < 0 || IsBlankText(e2.left(gt)))
            return q.toString();
        valueStart = e2Start;
        valueLength = gt;
    }
    const QStringView value = q.mid(valueStart, valueLength);
    // In the unquoted pass this leaves quoted values to their own passes: HREF="/a/"> yields a
    // value that still has its quotes.
    if (value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\'')))
        return q.toString();
    const QString rewritten = RelinkValue(pageFolder, value.toString());
    if (rewritten == value)
        return q.toString();
    return q.left(valueStart).toString() + rewritten + q.mid(valueStart + valueLength).toString();
}

} // namespace

QString NormaliseLineEnds(const QString& text, const QString& lineEnd)
{
    QString out;
    out.reserve(text.size() + text.size() / 32);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) {
            out += lineEnd;
            // The LF of the pair is skipped; read again, it would add a second line end.
            ++i;
        } else if (c == QLatin1Char('\n')) {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

QString RemoveOwnHost(const QString& text, const QString& prefix, const QString& host, qint64 port)
{
    const QString needle = prefix + host;
    // Without a host the needle is the bare scheme, which is cut out everywhere, and no "/" is put
    // in its place.
    if (host.isEmpty())
        return QString(text).remove(needle, CI);
    const QString portText = port > 0 ? QLatin1Char(':') + QString::number(port) : QString();
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    for (qsizetype at = text.indexOf(needle, 0, CI); at >= 0; at = text.indexOf(needle, at, CI)) {
        qsizetype end = at + needle.size();
        // The digit test keeps port 80 from matching the start of ":8080"; that address falls to
        // the next branch and stays.
        if (!portText.isEmpty() && QStringView(text).mid(end).startsWith(portText)
            && !(end + portText.size() < text.size() && text.at(end + portText.size()).isDigit()))
            end += portText.size();
        else if (end < text.size() && (IsHostChar(text.at(end)) || text.at(end) == QLatin1Char(':'))) {
            // The variable last does not move, so the skipped address is copied along with the
            // next piece.
            at = at + 1; // a longer host name, or another port: left as written
            continue;
        }
        out += QStringView(text).mid(last, at - last);
        // An address of the host without a path names its root folder.
        if (end == text.size() || text.at(end) == QLatin1Char('"') || text.at(end) == QLatin1Char('\'')
            || text.at(end) == QLatin1Char('>') || text.at(end).isSpace())
            out += QLatin1Char('/');
        last = end;
        at = end;
    }
    out += QStringView(text).mid(last);
    return out;
}

QString RelinkValue(const QString& pageFolder, const QString& value)
{
    QString l = value;
    if (!pageFolder.isEmpty() && l.startsWith(pageFolder, CI))
        l.remove(0, pageFolder.size());
    if (l.startsWith(QLatin1Char('/'))) {
        // The page's levels, deepest first: /a/b/ gives /a/b/ and /a/.
        const QStringList names = pageFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        int up = 0;
        qsizetype deepest = -1;
        QString level = QStringLiteral("/");
        QStringList levels;
        for (const QString& name : names) {
            level += name + QLatin1Char('/');
            levels.prepend(level);
        }
        // Each level the link does not share costs one "../", and the first match is the longest
        // shared folder. From "/a/b/", the link "/a/c/x.html" misses "/a/b/" (up is 1) and matches
        // "/a/" (3 characters), which gives "../c/x.html". "/x.html" matches neither, loses just
        // its slash and becomes "../../x.html".
        for (const QString& candidate : levels) {
            if (l.startsWith(candidate, CI)) {
                if (deepest < 0)
                    deepest = candidate.size();
            } else {
                ++up;
            }
        }
        l.remove(0, deepest < 0 ? 1 : deepest);
        l.prepend(QStringLiteral("../").repeated(up));
    }
    // Comes after the climb: "/a/" seen from "/a/b/" is "../" by now and becomes "../index.html".
    if (l.endsWith(QLatin1Char('/')))
        l += QStringLiteral("index.html");
    // The folder's own page, or the root page from the root folder.
    if (l.isEmpty() && !value.isEmpty())
        l = QStringLiteral("index.html");
    return l;
}

QString RelinkAttribute(const QString& pageFolder, const QString& page, const QString& attribute, const QString& quote)
{
    QVarLengthArray<qsizetype, 64> occurrences;
    for (qsizetype at = page.indexOf(attribute, 0, CI); at >= 0; at = page.indexOf(attribute, at + attribute.size(), CI))
        occurrences.append(at);
    if (occurrences.isEmpty())
        return page;
    QString out;
    out.reserve(page.size() + page.size() / 16);
    out += QStringView(page).left(occurrences.first() + attribute.size());
    for (qsizetype i = 0; i < occurrences.size(); ++i) {
        const qsizetype from = occurrences[i] + attribute.size();
        // A field ends where the next name starts, so fields do not overlap and each gets at most
        // one value rewritten.
        const qsizetype to = i + 1 < occurrences.size() ? occurrences[i + 1] : page.size();
        out += RelinkField(pageFolder, QStringView(page).mid(from, to - from), quote);
        if (i + 1 < occurrences.size())
            out += QStringView(page).mid(to, attribute.size());
    }
    return out;
}

QString RelinkPrepare(const QString& page, const RelinkSettings& settings)
{
    QString t = NormaliseLineEnds(page, settings.lineEnd);
    if (!settings.relink)
        return t;
    // A browser resolves relative links against the BASE address, which would lead the rewritten
    // links away from the local copy. Only the first match is replaced; 9 is the length of "BASE
    // HREF".
    const qsizetype base = t.indexOf(QLatin1StringView("BASE HREF"), 0, CI);
    if (base >= 0)
        t.replace(base, 9, QStringLiteral("A HREF"));
    // Has to run before the schemes are removed below: the host is found by scheme and name
    // together, and would otherwise stay in the link.
    t = RemoveOwnHost(t, QStringLiteral("http://"), settings.host, settings.port);
    t = RemoveOwnHost(t, QStringLiteral("https://"), settings.host, settings.port);
    if (settings.allowExternal > 0) {
        t.remove(QStringLiteral("http://"), CI);
        t.remove(QStringLiteral("https://"), CI);
    }
    return t;
}

const RelinkPassSpec* RelinkPasses(int* count)
{
    // The table lives until the program ends, so callers keep the pointer without owning it. An
    // empty quote selects the unquoted form.
    static const RelinkPassSpec passes[] = {
        {QStringLiteral("SRC"), QStringLiteral("\"")}, {QStringLiteral("BACKGROUND"), QStringLiteral("\"")},
        {QStringLiteral("HREF"), QStringLiteral("\"")}, {QStringLiteral("SRC"), QStringLiteral("'")},
        {QStringLiteral("BACKGROUND"), QStringLiteral("'")}, {QStringLiteral("HREF"), QStringLiteral("'")},
        {QStringLiteral("SRC"), QString()}, {QStringLiteral("BACKGROUND"), QString()}, {QStringLiteral("HREF"), QString()},
    };
    *count = static_cast<int>(std::size(passes));
    return passes;
}

QString RelinkPage(const QString& pageFolder, const QString& page, const RelinkSettings& settings)
{
    QString t = RelinkPrepare(page, settings);
    // Without a folder there is nothing to be relative to, so the prepared text is the result.
    if (!settings.relink || pageFolder.isEmpty())
        return t;
    int count = 0;
    const RelinkPassSpec* passes = RelinkPasses(&count);
    for (int i = 0; i < count; ++i)
        t = RelinkAttribute(pageFolder, t, passes[i].attribute, passes[i].quote);
    return t;
}

} // namespace links
