#include "pagework/LinkRelinker.h"

#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"
#include "pagework/LinkSaver.h"
#include "pagework/TextScan.h"

#include <QHash>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <vector>

namespace links {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

bool IsHostChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('_');
}

// "mailto:", "javascript:", "http:"... (a scheme name, then ":"): an ASCII
// letter, then ASCII letters, digits, "+", "." and "-".
bool HasScheme(QStringView value)
{
    auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (value.isEmpty() || !letter(value.at(0).unicode()))
        return false;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const char16_t c = value.at(i).unicode();
        if (c == u':')
            return true;
        if (!letter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'.' && c != u'-')
            return false;
    }
    return false;
}

// Whether host[:port] as written in an address is the page's site.
bool IsOwnSite(const QString& hostPort, const QString& host, qint64 port)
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
    return !host.isEmpty() && h.compare(host, CI) == 0 && p == port;
}

// A path's folder levels, "." and ".." worked out; isFolder tells whether
// the path names a folder (it ends in "/", ".", "..").
QStringList Levels(const QString& path, bool* isFolder)
{
    const QStringView p(path);
    const QStringView last = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
    *isFolder = last.isEmpty() || last == QLatin1StringView(".") || last == QLatin1StringView("..");
    QStringList stack;
    for (const QStringView part : p.tokenize(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1StringView("."))
            continue;
        if (part == QLatin1StringView("..")) {
            if (!stack.isEmpty())
                stack.removeLast();
            continue;
        }
        stack << part.toString();
    }
    return stack;
}

// The folder names the saver gives the levels of an address.
QStringList LocalLevels(const QStringList& levels)
{
    QStringList out;
    for (const QString& level : levels) {
        const QString name = SafeName(LocalPathText(level));
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

// Characters that percent-encoding leaves as they are: the unreserved ones
// and those a path level may hold.
bool KeptByEncoding(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || (u < 128 && std::strchr("-._~!$&*+,;=@", u) && u != 0);
}

QString EncodeLevel(const QString& level)
{
    if (std::all_of(level.cbegin(), level.cend(), KeptByEncoding))
        return level;
    return QString::fromLatin1(QUrl::toPercentEncoding(level, "!$&*+,;=@~"));
}

// Whether two addresses name the same once percent escapes are decoded.
bool SameDecoded(const QString& a, const QString& b)
{
    auto plain = [](const QString& s) {
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 128 && c != QLatin1Char('%'); });
    };
    if (plain(a) && plain(b))
        return a == b; // nothing to decode
    return QUrl::fromPercentEncoding(a.toUtf8()) == QUrl::fromPercentEncoding(b.toUtf8());
}

} // namespace

namespace {

bool HasCrLf(QStringView t)
{
    for (qsizetype cr = t.indexOf(QLatin1Char('\r')); cr >= 0; cr = t.indexOf(QLatin1Char('\r'), cr + 1))
        if (cr + 1 < t.size() && t.at(cr + 1) == QLatin1Char('\n'))
            return true;
    return false;
}

} // namespace

QString NormaliseLineEnds(const QString& text, const QString& lineEnd)
{
    const QStringView t(text);
    // Nothing to change: the text is shared, not copied.
    if (lineEnd == QLatin1StringView("\n") ? !HasCrLf(t) : !t.contains(QLatin1Char('\n')))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 32);
    qsizetype copied = 0;
    for (qsizetype lf = t.indexOf(QLatin1Char('\n')); lf >= 0; lf = t.indexOf(QLatin1Char('\n'), copied)) {
        // A CR right before the LF is always its pair: a CR pairs only with
        // the character after it.
        const qsizetype end = lf > copied && t.at(lf - 1) == u'\r' ? lf - 1 : lf;
        out += t.mid(copied, end - copied);
        out += lineEnd;
        copied = lf + 1;
    }
    out += t.mid(copied);
    return out;
}

namespace {

// The first occurrence of prefix + host at or after from, letter case
// ignored. A prefix ending in "://" (the usual one) is found through its
// ":", which letter case leaves alone, instead of comparing at every
// position.
qsizetype NextOccurrence(QStringView text, QStringView needle, qsizetype anchor, qsizetype from)
{
    if (anchor < 0)
        return text.indexOf(needle, from, CI);
    for (qsizetype colon = text.indexOf(QLatin1Char(':'), from + anchor); colon >= 0; colon = text.indexOf(QLatin1Char(':'), colon + 1)) {
        // The "//" after the ":" (which fold to nothing else) first: most
        // ":" of a page are not followed by them.
        if (text.mid(colon + 1, 2) != u"//")
            continue;
        const qsizetype at = colon - anchor;
        if (text.mid(at).startsWith(needle, CI))
            return at;
    }
    return -1;
}

} // namespace

QString RemoveOwnHost(const QString& text, const QString& prefix, const QString& host, qint64 port)
{
    const QString needle = prefix + host;
    if (host.isEmpty())
        return QString(text).remove(needle, CI);
    const qsizetype anchor = prefix.endsWith(QLatin1StringView("://")) ? prefix.size() - 3 : -1;
    const QStringView t(text);
    const QString portText = port > 0 ? QLatin1Char(':') + QString::number(port) : QString();
    QString out;
    qsizetype last = 0;
    for (qsizetype at = NextOccurrence(t, needle, anchor, 0); at >= 0; at = NextOccurrence(t, needle, anchor, at)) {
        qsizetype end = at + needle.size();
        if (!portText.isEmpty() && t.mid(end).startsWith(portText) && !(end + portText.size() < t.size() && t.at(end + portText.size()).isDigit()))
            end += portText.size();
        else if (end < t.size() && (IsHostChar(t.at(end)) || t.at(end) == u':')) {
            at = at + 1; // a longer host name, or another port: left as written
            continue;
        }
        if (out.isNull())
            out.reserve(text.size());
        out += t.mid(last, at - last);
        // An address of the host without a path names its root folder.
        if (end == t.size() || t.at(end) == u'"' || t.at(end) == u'\'' || t.at(end) == u'>' || t.at(end).isSpace())
            out += QLatin1Char('/');
        last = end;
        at = end;
    }
    if (last == 0)
        return text; // the host is not named: the text is shared, not copied
    out += t.mid(last);
    return out;
}

QString RelinkValue(const QString& pageFolder, const QString& value)
{
    return RelinkValue(pageFolder, value, RelinkSettings{});
}

namespace {

// The folder names the saver gives the folder of the page.
QStringList FolderLevels(const QString& pageFolder)
{
    bool pageIsFolder = false;
    return LocalLevels(Levels(pageFolder, &pageIsFolder));
}

// IsDownloadedType with the map's rows read once per page: the extensions of
// the downloaded types, those beginning with "." tested only where the name
// has a "." (a case-insensitive search per row and address was the costliest
// step of re-linking). A map too narrow for the flag is left to
// IsDownloadedType, which reports it.
class DownloadedTypes {
public:
    explicit DownloadedTypes(const StringTable& map) : m_map(map), m_read(map.Columns() >= 7)
    {
        if (!m_read)
            return;
        for (int row = 1; row <= map.LastRow(); ++row) {
            const QString& extension = map.Cell(row, 3);
            if (LeadingNumber(map.Cell(row, 7)) != 1)
                continue;
            (extension.startsWith(QLatin1Char('.')) ? m_dotted : m_other).push_back(extension);
        }
    }

    bool Contains(const QString& name) const
    {
        if (!m_read)
            return IsDownloadedType(name, m_map);
        for (const QString& extension : m_other)
            if (name.contains(extension, CI))
                return true;
        if (m_dotted.empty())
            return false;
        const QStringView n(name);
        // Only a "." folds to "."; so a match of a dotted extension starts at one.
        for (qsizetype dot = n.indexOf(QLatin1Char('.')); dot >= 0; dot = n.indexOf(QLatin1Char('.'), dot + 1)) {
            const QStringView rest = n.sliced(dot);
            for (const QString& extension : m_dotted)
                if (rest.startsWith(extension, CI))
                    return true;
        }
        return false;
    }

private:
    const StringTable& m_map;
    bool m_read;
    std::vector<QString> m_dotted;
    std::vector<QString> m_other;
};

// The folder names the saver gives the levels of a path (LocalLevels of its
// Levels), remembered per page: the addresses of a page lie in a few folders.
class FolderNames {
public:
    const QStringList& Of(const QString& path)
    {
        auto found = m_names.constFind(path);
        if (found == m_names.cend()) {
            bool isFolder = false;
            found = m_names.insert(path, LocalLevels(Levels(path, &isFolder)));
        }
        return *found;
    }

private:
    QHash<QString, QStringList> m_names;
};

// RelinkValue with the page folder's levels (here), the downloaded types and
// the folders' names worked out once per page.
QString RelinkFrom(const QString& pageFolder, const QStringList& here, const DownloadedTypes& downloaded, const FileTypeRows& types,
                   FolderNames& folders, const QString& value, const RelinkSettings& settings)
{
    // White space around an address is no part of it.
    QString v = value.trimmed();
    QString fragment;
    const qsizetype hash = v.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        fragment = v.mid(hash);
        v.truncate(hash);
    }
    const qsizetype question = v.indexOf(QLatin1Char('?'));
    const bool hasQuery = question >= 0;
    const QString query = hasQuery ? v.mid(question) : QString();
    if (hasQuery)
        v.truncate(question);
    if (v.trimmed().isEmpty())
        return value; // the page itself ("#top", "?page=2")
    const QString written = v;

    const bool writtenRelative = !HasScheme(v) && !v.startsWith(QLatin1Char('/'));
    if (writtenRelative && !settings.base.isEmpty())
        v = ApplyBase(v, settings.base);
    if (v.startsWith(QLatin1StringView("//")))
        v.prepend(QStringLiteral("https:"));

    // The address's path on the page's site.
    QString path;
    if (HasScheme(v)) {
        const bool web = v.startsWith(QLatin1StringView("http://"), CI) || v.startsWith(QLatin1StringView("https://"), CI);
        if (!web)
            return value;
        const QString rest = v.mid(v.indexOf(QLatin1StringView("://")) + 3);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (!IsOwnSite(slash < 0 ? rest : rest.left(slash), settings.host, settings.port))
            return value; // another site: stays absolute
        path = slash < 0 ? QStringLiteral("/") : rest.mid(slash);
    } else if (v.startsWith(QLatin1Char('/'))) {
        path = v;
    } else {
        path = pageFolder + v;
    }

    // The last level is the file's name, unless it names a folder ("",
    // ".", "..") or has no dot: a name without a dot is taken for a folder,
    // as link seeking takes it. The folders are the levels before it.
    const qsizetype lastSlash = path.lastIndexOf(QLatin1Char('/'));
    const QStringView last = QStringView(path).sliced(lastSlash + 1);
    const bool isFolder = last.isEmpty() || last == QLatin1StringView(".") || last == QLatin1StringView("..");
    const bool named = !isFolder && last.contains(QLatin1Char('.'));
    const QString name = named ? last.toString() : QString();
    const bool hasMap = settings.map.LastRow() >= 1;
    const QString decodedName = LocalPathText(name);
    const QString fileName = hasMap ? SafeName(ExpectedFileName(decodedName, hasQuery && !name.isEmpty(), types))
                                    : (decodedName.isEmpty() ? QStringLiteral("index.html") : decodedName);
    if (fileName.isEmpty())
        return value;
    if (hasMap && !downloaded.Contains(fileName)) {
        // Not part of the copy: the link goes on to the site.
        return QStringLiteral("https://") + HostWithPort(settings.host, settings.port) + path + query + fragment;
    }

    const QStringList& target = folders.Of(named ? path.left(lastSlash + 1) : path);

    QString relative;
    if (settings.rebuildHierarchy) {
        qsizetype common = 0;
        while (common < here.size() && common < target.size() && here.at(common) == target.at(common))
            ++common;
        relative = QStringLiteral("../").repeated(here.size() - common);
        for (qsizetype i = common; i < target.size(); ++i)
            relative += EncodeLevel(target.at(i)) + QLatin1Char('/');
    }
    relative += EncodeLevel(fileName);
    // Written relative, without a base, and already naming the saved file:
    // kept as it was written (a query then does no harm).
    if (writtenRelative && settings.base.isEmpty()
        && SameDecoded(relative, written))
        return value;
    return relative + fragment;
}

} // namespace

QString RelinkValue(const QString& pageFolder, const QString& value, const RelinkSettings& settings)
{
    FolderNames folders;
    return RelinkFrom(pageFolder, FolderLevels(pageFolder), DownloadedTypes(settings.map), FileTypeRows(settings.map, false), folders, value,
                      settings);
}

namespace {

// Where one address stands in the text.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
};

// What opens an address: an attribute ("src =", "background=", "href="),
// "url(" or "@import", each with the white space after it.
enum class Mark { None, Attribute, Url, Import };

// Reads the values after the marks of one text, left to right. The searches
// a value needs (its closing quote, the end of an unquoted value, the first
// character such a value may not hold) remember what they found, so that
// marks which fail one after another over the same stretch of text do not
// search it again: the pass stays linear in the text's length.
class ValueReader {
public:
    explicit ValueReader(QStringView text) : m_text(text) {}

    // The value after "name =": quoted with " or ' (up to the closing quote),
    // or unquoted (up to white space or ">"). A value holding a quote is left
    // alone (script text).
    bool Attribute(qsizetype from, Span* value, qsizetype* next)
    {
        bool quoted = false;
        if (!Read(from, u'>', value, next, &quoted))
            return false;
        if (quoted)
            return !m_text.mid(value->start, value->length).contains(m_text.at(from) == u'"' ? u'\'' : u'"');
        if (*next == m_text.size())
            return false; // the tag never ends
        // What HTML allows in an unquoted value: no quote, "=", "<" or "`".
        return value->length > 0 && NotUnquoted(from) >= *next;
    }

    // The address inside url( ... ): quoted, or up to ")" or white space.
    bool Url(qsizetype from, Span* value, qsizetype* next)
    {
        bool quoted = false;
        return Read(from, u')', value, next, &quoted) && value->length > 0;
    }

    // @import "x.css" or @import 'x.css' (@import url(...) is a url()).
    bool Import(qsizetype from, Span* value, qsizetype* next)
    {
        if (from >= m_text.size() || (m_text.at(from) != u'"' && m_text.at(from) != u'\''))
            return false;
        return Url(from, value, next);
    }

private:
    // A remembered search: from `from` on, the first hit is at `at` (-1: none).
    struct Found {
        qsizetype from = -1;
        qsizetype at = -1;
    };

    // The value at from: quoted with " or ' (up to the closing quote; false
    // when none follows), else up to white space, `stop` or the end.
    bool Read(qsizetype from, char16_t stop, Span* value, qsizetype* next, bool* quoted)
    {
        if (from >= m_text.size())
            return false;
        const char16_t open = m_text.at(from).unicode();
        *quoted = open == u'"' || open == u'\'';
        if (*quoted) {
            const qsizetype close = Next(open == u'"' ? m_doubleQuote : m_singleQuote, from + 1,
                                         [open](char16_t c) { return c == open; });
            if (close < 0)
                return false;
            *value = {from + 1, close - from - 1};
            *next = close + 1;
            return true;
        }
        Found& ends = stop == u'>' ? m_tagValueEnd : m_urlValueEnd;
        qsizetype end = Next(ends, from, [stop](char16_t c) { return c == stop || QChar::isSpace(c); });
        if (end < 0)
            end = m_text.size();
        *value = {from, end - from};
        *next = end;
        return true;
    }

    // Where the first character an unquoted attribute value may not hold
    // stands at or after from (the text's size when none).
    qsizetype NotUnquoted(qsizetype from)
    {
        const qsizetype at = Next(m_notUnquoted, from, [](char16_t c) {
            return c == u'"' || c == u'\'' || c == u'=' || c == u'<' || c == u'`';
        });
        return at < 0 ? m_text.size() : at;
    }

    // The first position at or after from whose character hits; a search
    // that started no later and found nothing before from is reused.
    template <class Hit>
    qsizetype Next(Found& found, qsizetype from, Hit hit)
    {
        if (found.from >= 0 && found.from <= from && (found.at < 0 || found.at >= from))
            return found.at;
        const char16_t* t = m_text.utf16();
        qsizetype i = from;
        while (i < m_text.size() && !hit(t[i]))
            ++i;
        found = {from, i < m_text.size() ? i : -1};
        return found.at;
    }

    QStringView m_text;
    Found m_doubleQuote, m_singleQuote, m_tagValueEnd, m_urlValueEnd, m_notUnquoted;
};

// White space as \s reads it, from at on.
qsizetype SkipBlanks(QStringView text, qsizetype at)
{
    while (at < text.size() && IsBlank(text.at(at).unicode()))
        ++at;
    return at;
}

// The mark that begins at at, if any, and where it ends (its white space
// included): the alternatives
// "(src|background|href)\s*=\s*", "url\(\s*" and "@import\s*", letter case
// ignored, of which at most one can begin at a position.
Mark MarkAt(QStringView text, qsizetype at, bool attributes, qsizetype* end)
{
    const char16_t c = text.at(at).unicode();
    QStringView word;
    Mark mark = Mark::None;
    switch (c) {
    case u's': case u'S': case 0x017F: word = u"src"; mark = Mark::Attribute; break;
    case u'b': case u'B': word = u"background"; mark = Mark::Attribute; break;
    case u'h': case u'H': word = u"href"; mark = Mark::Attribute; break;
    case u'u': case u'U': word = u"url("; mark = Mark::Url; break;
    case u'@': word = u"@import"; mark = Mark::Import; break;
    default: return Mark::None;
    }
    if ((mark == Mark::Attribute && !attributes) || !WordAt(text, at, word))
        return Mark::None;
    qsizetype i = at + word.size();
    if (mark == Mark::Attribute) {
        i = SkipBlanks(text, i);
        if (i >= text.size() || text.at(i) != u'=')
            return Mark::None;
        ++i;
    }
    *end = SkipBlanks(text, i);
    return mark;
}

// Whether a mark (see MarkAt) can begin at at: a quick test of its first
// two characters, for the positions of the page where none can. The second
// letter of every mark ("r", "a", "r", "r", "i") matches only itself in
// either case.
inline bool MayBeginMark(const char16_t* t, qsizetype at, qsizetype n)
{
    const char16_t c = t[at];
    const char16_t lower = c | 0x20;
    if (!(lower == u's' || lower == u'b' || lower == u'h' || lower == u'u' || c == u'@' || c == 0x017F) || at + 1 >= n)
        return false;
    const char16_t second = t[at + 1] | 0x20;
    return second == u'r' || second == u'a' || second == u'i';
}

// Rewrites every address in attributes (pages only), url() and @import,
// left to right, each where it stands.
QString RelinkAddresses(const QString& folder, const QString& text, const RelinkSettings& settings, bool attributes)
{
    const QStringView t(text);
    const QStringList here = FolderLevels(folder);
    const DownloadedTypes downloaded(settings.map);
    const FileTypeRows types(settings.map);
    FolderNames folders;
    // A page names the same address many times: each is worked out once
    // (kept by a view of its first place in the text, not a copy).
    QHash<QStringView, QString> rewrites;
    ValueReader reader(t);
    QString out;
    bool rewrote = false;
    qsizetype copied = 0;
    qsizetype at = 0;
    const qsizetype n = t.size();
    while (at < n) {
        qsizetype markEnd = 0;
        Mark mark = Mark::None;
        const char16_t* chars = t.utf16();
        while (at < n && (!MayBeginMark(chars, at, n) || (mark = MarkAt(t, at, attributes, &markEnd)) == Mark::None))
            ++at;
        if (mark == Mark::None)
            break;
        Span value;
        qsizetype next = markEnd;
        bool found = false;
        switch (mark) {
        case Mark::Url: found = reader.Url(markEnd, &value, &next); break;
        case Mark::Import: found = reader.Import(markEnd, &value, &next); break;
        default: found = reader.Attribute(markEnd, &value, &next); break;
        }
        if (found) {
            const QStringView written = t.mid(value.start, value.length);
            auto known = rewrites.constFind(written);
            if (known == rewrites.cend())
                known = rewrites.insert(written, RelinkFrom(folder, here, downloaded, types, folders, written.toString(), settings));
            const QString& rewritten = *known;
            if (rewritten != written) {
                if (!rewrote)
                    out.reserve(n + n / 16);
                rewrote = true;
                out += t.mid(copied, value.start - copied);
                out += rewritten;
                copied = value.start + value.length;
            }
        }
        // Past a value that was read; after a mark without one, from the mark on.
        at = found ? std::max(next, markEnd) : markEnd;
    }
    if (!rewrote)
        return text; // the text is shared, not copied
    out += t.mid(copied);
    return out;
}

QString WithoutOwnHost(const QString& text, const RelinkSettings& settings)
{
    const QString t = RemoveOwnHost(text, QStringLiteral("http://"), settings.host, settings.port);
    return RemoveOwnHost(t, QStringLiteral("https://"), settings.host, settings.port);
}

} // namespace

QString RelinkPage(const QString& pageFolder, const QString& page, const RelinkSettings& settings)
{
    QString t = NormaliseLineEnds(page, settings.lineEnd);
    if (!settings.relink)
        return t;
    const qsizetype base = IndexOfWord(t, u"BASE HREF");
    if (base >= 0)
        t.replace(base, 9, QStringLiteral("A HREF"));
    t = WithoutOwnHost(t, settings);
    if (pageFolder.isEmpty())
        return t;
    return RelinkAddresses(pageFolder, t, settings, true);
}

QString RelinkStyleSheet(const QString& folder, const QString& text, const RelinkSettings& settings)
{
    if (!settings.relink || folder.isEmpty())
        return text;
    RelinkSettings sheet = settings;
    sheet.base.clear();
    return RelinkAddresses(folder, WithoutOwnHost(text, sheet), sheet, false);
}

} // namespace links
