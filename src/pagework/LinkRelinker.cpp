#include "pagework/LinkRelinker.h"

#include "pagework/FileTypeRows.h"
#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"
#include "pagework/LocalPath.h"
#include "pagework/ThreadFileTypes.h"
#include "pagework/TextScan.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string_view>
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
    // What each ASCII character can be in a scheme (most addresses stop at
    // their first or second character).
    enum : unsigned char { kOther, kLetter, kLater, kColon };
    static constexpr auto kinds = [] {
        std::array<unsigned char, 128> table{};
        for (char16_t c = 0; c < 128; ++c) {
            if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
                table[c] = kLetter;
            else if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'.' || c == u'-')
                table[c] = kLater;
        }
        table[u':'] = kColon;
        return table;
    }();
    auto kind = [](char16_t c) -> unsigned char { return c < 128 ? kinds[c] : static_cast<unsigned char>(kOther); };
    const char16_t* p = value.utf16();
    if (value.isEmpty() || kind(p[0]) != kLetter)
        return false;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const unsigned char k = kind(p[i]);
        if (k != kLetter && k != kLater)
            return k == kColon;
    }
    return false;
}

// Whether host[:port] as written in an address is the page's site.
bool IsOwnSite(QStringView hostPort, const QString& host, qint64 port)
{
    QStringView h = hostPort;
    qint64 p = 0;
    const qsizetype colon = FindLastIn(hostPort, u':');
    if (colon >= 0) {
        bool ok = false;
        p = hostPort.sliced(colon + 1).toLongLong(&ok);
        if (!ok)
            return false;
        h = hostPort.first(colon);
    }
    return !host.isEmpty() && FoldedEquals(h, host) && p == port;
}

// Whether two addresses name the same once percent escapes are decoded.
bool SameDecoded(QStringView a, QStringView b)
{
    auto plain = [](QStringView s) {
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
    for (qsizetype cr = FindIn(t, u'\r'); cr >= 0; cr = FindIn(t, u'\r', cr + 1))
        if (cr + 1 < t.size() && t.at(cr + 1) == QLatin1Char('\n'))
            return true;
    return false;
}

} // namespace

QString NormaliseLineEnds(const QString& text, const QString& lineEnd)
{
    const QStringView t(text);
    // Nothing to change: the text is shared, not copied.
    if (lineEnd == QLatin1StringView("\n") ? !HasCrLf(t) : FindIn(t, u'\n') < 0)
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
        if (FoldedStartsWith(text.sliced(at), needle))
            return at;
    }
    return -1;
}

#if defined(__SSE2__)
// Sixteen characters from p on packed into bytes: an ASCII character keeps
// its value, any other becomes 0xFF (up to 0x7FFF) or 0 (from 0x8000 on),
// which no character searched for below is.
inline __m128i PackedBlock(const char16_t* p)
{
    auto load = [](const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    return _mm_packus_epi16(load(p), load(p + 8));
}
#endif

// Where the first "://" at or after from stands (its ":"; -1: nowhere).
// Where the processor allows, the ":" are looked for sixteen places at a
// time, and only there are the next two read.
qsizetype FindSchemeMark(QStringView text, qsizetype from = 0)
{
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    auto markAt = [t, n](qsizetype at) { return at + 2 < n && t[at] == u':' && t[at + 1] == u'/' && t[at + 2] == u'/'; };
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i colon = _mm_set1_epi8(':');
    for (; i + 16 <= n; i += 16)
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(PackedBlock(t + i), colon))); mask != 0; mask &= mask - 1)
            if (markAt(i + std::countr_zero(mask)))
                return i + std::countr_zero(mask);
#endif
    for (; i < n; ++i)
        if (markAt(i))
            return i;
    return -1;
}

// Where the page's BASE element stands: the first "BASE HREF", letter case
// ignored as WordAt ignores it (-1: nowhere). Where the processor allows,
// sixteen places are tried at a time for its "BA" (which match only
// themselves in either case), and WordAt reads on only where they stand.
qsizetype FindBaseElement(QStringView text)
{
    static constexpr QStringView word = u"BASE HREF";
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i b = _mm_set1_epi8('b');
    const __m128i a = _mm_set1_epi8('a');
    for (; i + 17 <= n; i += 16) {
        const __m128i pairs = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(PackedBlock(t + i), caseBit), b),
                                            _mm_cmpeq_epi8(_mm_or_si128(PackedBlock(t + i + 1), caseBit), a));
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(pairs)); mask != 0; mask &= mask - 1)
            if (WordAt(text, i + std::countr_zero(mask), word))
                return i + std::countr_zero(mask);
    }
#endif
    return IndexOfWord(text, word, i);
}

// Where each "://" of a text stands (its ":"), in order.
std::vector<qsizetype> SchemeMarks(QStringView text)
{
    std::vector<qsizetype> marks;
    for (qsizetype colon = FindSchemeMark(text); colon >= 0; colon = FindSchemeMark(text, colon + 1))
        marks.push_back(colon);
    return marks;
}

// NextOccurrence for rising starting points, through the "://" of the text
// found once (marks) when the prefix ends with one; else by searching.
class Occurrences {
public:
    Occurrences(QStringView text, QStringView needle, qsizetype anchor, const std::vector<qsizetype>* marks)
        : m_text(text), m_needle(needle), m_anchor(anchor), m_marks(anchor >= 0 ? marks : nullptr)
    {
    }

    qsizetype Next(qsizetype from)
    {
        if (!m_marks)
            return NextOccurrence(m_text, m_needle, m_anchor, from);
        for (; m_next < m_marks->size(); ++m_next) {
            const qsizetype colon = (*m_marks)[m_next];
            if (colon < from + m_anchor)
                continue;
            const qsizetype at = colon - m_anchor;
            if (FoldedStartsWith(m_text.sliced(at), m_needle))
                return at;
        }
        return -1;
    }

private:
    QStringView m_text;
    QStringView m_needle;
    qsizetype m_anchor;
    const std::vector<qsizetype>* m_marks;
    std::size_t m_next = 0;
};

// RemoveOwnHost from source into *dest, given the "://" of the source when
// they are known; false (and *dest untouched) when the host is not named.
// With inPlace, source is *dest itself (detached): every removal takes out
// more than it puts in (at most a "/" for the whole prefix and host), so
// what is written never overtakes what is still to be read.
bool RemoveOwnHostInto(QStringView source, QString* dest, bool inPlace, const QString& prefix, const QString& host, qint64 port,
                       const std::vector<qsizetype>* marks)
{
    const QString needle = prefix + host;
    const qsizetype anchor = prefix.endsWith(QLatin1StringView("://")) ? prefix.size() - 3 : -1;
    const QStringView t = source;
    const QString portText = port > 0 ? QLatin1Char(':') + QString::number(port) : QString();
    QChar* out = nullptr;
    qsizetype written = 0;
    auto copy = [&](qsizetype from, qsizetype to) {
        if (to > from && (!inPlace || written != from))
            std::memmove(static_cast<void*>(out + written), t.utf16() + from, std::size_t(to - from) * sizeof(QChar));
        written += to - from;
    };
    qsizetype last = 0;
    Occurrences occurrences(t, needle, anchor, marks);
    for (qsizetype at = occurrences.Next(0); at >= 0; at = occurrences.Next(at)) {
        qsizetype end = at + needle.size();
        if (!portText.isEmpty() && t.mid(end).startsWith(portText) && !(end + portText.size() < t.size() && t.at(end + portText.size()).isDigit()))
            end += portText.size();
        else if (end < t.size() && (IsHostChar(t.at(end)) || t.at(end) == u':')) {
            at = at + 1; // a longer host name, or another port: left as written
            continue;
        }
        if (!out) {
            if (!inPlace)
                dest->resize(t.size());
            out = dest->data();
        }
        copy(last, at);
        // An address of the host without a path names its root folder.
        if (end == t.size() || t.at(end) == u'"' || t.at(end) == u'\'' || t.at(end) == u'>' || t.at(end).isSpace())
            out[written++] = QLatin1Char('/');
        last = end;
        at = end;
    }
    if (!out)
        return false;
    copy(last, t.size());
    dest->truncate(written);
    return true;
}

} // namespace

QString RemoveOwnHost(const QString& text, const QString& prefix, const QString& host, qint64 port)
{
    if (host.isEmpty())
        return QString(text).remove(prefix, CI);
    QString out;
    return RemoveOwnHostInto(text, &out, false, prefix, host, port, nullptr) ? out : text;
}

QString RelinkValue(const QString& pageFolder, const QString& value)
{
    return RelinkValue(pageFolder, value, RelinkSettings{});
}

namespace {

// Whether text begins with the lower-case ASCII word, letter case ignored.
bool AsciiStartsWith(QStringView text, std::string_view word)
{
    if (text.size() < qsizetype(word.size()))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != char16_t(word[i]) && !(c >= 'A' && c <= 'Z' && char16_t(c | 0x20) == char16_t(word[i])))
            return false;
    }
    return true;
}


// An address built piece by piece, in a buffer kept for every address of a
// page: a few short pieces each, which a QString's out-of-line append
// costs more to add than to copy.
class AddressText {
public:
    void Clear() { m_chars.clear(); }
    AddressText& operator<<(QStringView piece)
    {
        m_chars.append(piece.utf16(), piece.size());
        return *this;
    }
    AddressText& operator<<(char16_t c)
    {
        m_chars.append(c);
        return *this;
    }
    QStringView View() const { return QStringView(m_chars.constData(), m_chars.size()); }

private:
    QVarLengthArray<char16_t, 256> m_chars;
};

// The levels of path pushed onto stack, as a browser works them out: "."
// skipped, ".." going up one (never above the first).
void PushLevels(std::vector<QStringView>& stack, QStringView path)
{
    const char16_t* p = path.utf16();
    const qsizetype n = path.size();
    for (qsizetype from = 0, to = 0; from < n; from = to + 1) {
        to = from;
        while (to < n && p[to] != u'/')
            ++to;
        if (to == from)
            continue;
        const QStringView part(p + from, to - from);
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!stack.empty())
                stack.pop_back();
            continue;
        }
        stack.push_back(part);
    }
}

// Re-links the addresses of one page (or style sheet) in pageFolder: what
// every address shares (the page folder's levels, where the page itself is
// saved, the downloaded types, the map's rows) is worked out once (the
// map's, by the page's thread once for many pages). Every target's saved
// file is named by LocalPath, as saving names it, and the link written is
// the relative link from the page's own saved file to it.
class PageRelinker {
public:
    // downloaded and types: of settings.map.
    PageRelinker(const QString& pageFolder, const RelinkSettings& settings, const DownloadedTypes& downloaded, const FileTypeRows& types)
        : m_pageFolder(pageFolder), m_settings(settings), m_hasMap(settings.map.LastRow() >= 1), m_downloaded(downloaded), m_types(types),
          m_hostWithPort(HostWithPort(settings.host, settings.port))
    {
        PushLevels(m_pageLevels, pageFolder);
        m_address.host = settings.host;
        m_address.port = settings.port;
        SiteAddress page = SiteAddress::FromText(m_hostWithPort + pageFolder + settings.pageFile);
        page.host = settings.host;
        page.port = settings.port;
        m_here = LocalPath(page, settings.pageType, types, settings.rebuildHierarchy);
    }

    // The address written as value, as the saved copy writes it (then in
    // Rewritten()); false when it stays as it is written.
    bool Relink(QStringView value);
    // Valid up to the next Relink.
    QStringView Rewritten() const { return m_out.View(); }

private:
    const QString& m_pageFolder;
    const RelinkSettings& m_settings;
    const bool m_hasMap;
    const DownloadedTypes& m_downloaded;
    const FileTypeRows& m_types;
    const QString m_hostWithPort;
    std::vector<QStringView> m_pageLevels; // the page folder's levels as written
    QString m_here;                        // where the page itself is saved
    // Reused for every address.
    SiteAddress m_address;
    std::vector<QStringView> m_levels;
    AddressText m_based, m_joined, m_path, m_out;
};

bool PageRelinker::Relink(QStringView value)
{
    // White space around an address is no part of it (an address that
    // begins and ends with printable ASCII has none).
    auto plain = [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; };
    QStringView v = !value.isEmpty() && plain(value.front()) && plain(value.back()) ? value : value.trimmed();
    QStringView fragment;
    const qsizetype hash = FindIn(v, u'#');
    if (hash >= 0) {
        fragment = v.sliced(hash);
        v.truncate(hash);
    }
    QStringView query;
    const qsizetype question = FindIn(v, u'?');
    if (question >= 0) {
        query = v.sliced(question);
        v.truncate(question);
    }
    // (What is left begins where the trimmed value begins: with no blank.)
    if (v.isEmpty())
        return false; // the page itself ("#top", "?page=2")
    const QStringView written = v;

    const bool schemeWritten = HasScheme(v);
    const bool writtenRelative = !schemeWritten && !v.startsWith(u'/');
    // The folder of the page's BASE in front of it, as link seeking put it
    // (an address holding "://" anywhere is left alone).
    bool based = false;
    if (writtenRelative && !m_settings.base.isEmpty() && FindSchemeMark(v) < 0) {
        QStringView f = v;
        if (Begins(f, u"../"))
            f = f.sliced(3);
        if (Begins(f, u"./"))
            f = f.sliced(2);
        if (f.startsWith(u'/'))
            f = f.sliced(1);
        m_based.Clear();
        m_based << m_settings.base << f;
        v = m_based.View();
        based = true;
    }
    const bool hasScheme = based ? HasScheme(v) : schemeWritten;

    // The address's path on the page's site: head + tail, head being the
    // page's folder for a relative address.
    QStringView head;
    QStringView tail;
    const bool noScheme = Begins(v, u"//"); // "https:" taken for granted
    if (noScheme || hasScheme) {
        // Up to its ":" a scheme is ASCII, which folds as ASCII.
        const bool web = noScheme || AsciiStartsWith(v, "http://") || AsciiStartsWith(v, "https://");
        if (!web)
            return false;
        const QStringView rest = v.sliced(noScheme ? 2 : FindSchemeMark(v) + 3);
        const qsizetype slash = FindIn(rest, u'/');
        if (!IsOwnSite(slash < 0 ? rest : rest.first(slash), m_settings.host, m_settings.port))
            return false; // another site: stays absolute
        tail = slash < 0 ? QStringView(u"/") : rest.sliced(slash);
    } else if (v.startsWith(u'/')) {
        tail = v;
    } else if (m_pageFolder.isEmpty() || m_pageFolder.endsWith(u'/')) {
        head = m_pageFolder;
        tail = v;
    } else {
        m_joined.Clear();
        m_joined << m_pageFolder << v;
        tail = m_joined.View();
    }

    // The path as a browser resolves it ("." and ".." worked out); a last
    // level "", "." or ".." names a folder.
    const QStringView last = tail.sliced(FindLastIn(tail, u'/') + 1);
    const bool isFolder = last.isEmpty() || last == u"." || last == u"..";
    m_levels.clear();
    if (!head.isEmpty())
        m_levels = m_pageLevels;
    PushLevels(m_levels, tail);
    m_path.Clear();
    for (const QStringView level : m_levels)
        m_path << u'/' << level;
    if (isFolder || m_levels.empty())
        m_path << u'/';
    m_address.path = m_path.View().toString();
    m_address.query = query.isEmpty() ? QString() : query.sliced(1).toString();
    const QString local = ExpectedLocalPath(m_address, m_types, m_settings.rebuildHierarchy);
    if (local.isEmpty())
        return false;
    if (m_hasMap && !m_downloaded.Contains(QStringView(local).sliced(local.lastIndexOf(u'/') + 1))) {
        // Not part of the copy: the link goes on to the site.
        m_out.Clear();
        m_out << u"https://" << m_hostWithPort << head << tail << query << fragment;
        return true;
    }

    m_out.Clear();
    m_out << RelativeLink(m_here, local);
    // Written relative, without a base, and already naming the saved file:
    // kept as it was written.
    if (writtenRelative && m_settings.base.isEmpty() && SameDecoded(m_out.View(), written))
        return false;
    m_out << fragment;
    return true;
}

} // namespace

QString RelinkValue(const QString& pageFolder, const QString& value, const RelinkSettings& settings)
{
    const DownloadedTypes downloaded(settings.map);
    const FileTypeRows types(settings.map, false);
    PageRelinker page(pageFolder, settings, downloaded, types);
    return page.Relink(value) ? page.Rewritten().toString() : value;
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
            return FindIn(m_text.mid(value->start, value->length), m_text.at(from) == u'"' ? u'\'' : u'"') < 0;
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
            const qsizetype close = NextOf(open == u'"' ? m_doubleQuote : m_singleQuote, from + 1, open);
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
        if (Reusable(found, from))
            return found.at;
        const char16_t* t = m_text.utf16();
        qsizetype i = from;
        while (i < m_text.size() && !hit(t[i]))
            ++i;
        found = {from, i < m_text.size() ? i : -1};
        return found.at;
    }

    // The same for one character, searched eight at a time.
    qsizetype NextOf(Found& found, qsizetype from, char16_t c)
    {
        if (!Reusable(found, from))
            found = {from, FindIn(m_text, c, from)};
        return found.at;
    }

    static bool Reusable(const Found& found, qsizetype from)
    {
        return found.from >= 0 && found.from <= from && (found.at < 0 || found.at >= from);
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

// What a character can be in a mark's first two, looked up: most of a page
// is neither.
enum : unsigned char { kMarkFirst = 1, kMarkSecond = 2 };
constexpr auto kMarkCharacters = [] {
    std::array<unsigned char, 128> table{};
    for (const char c : std::string_view("sSbBhHuU@"))
        table[static_cast<unsigned char>(c)] = kMarkFirst;
    for (const char c : std::string_view("rRaAiI"))
        table[static_cast<unsigned char>(c)] = kMarkSecond;
    return table;
}();

inline unsigned char MarkCharacter(char16_t c)
{
    return c < 128 ? kMarkCharacters[c] : (c == 0x017F ? kMarkFirst : 0);
}

// Whether a mark (see MarkAt) can begin at at: a quick test of its first
// two characters, for the positions of the page where none can. The second
// letter of every mark ("r", "a", "r", "r", "i") matches only itself in
// either case.
inline bool MayBeginMark(const char16_t* t, qsizetype at, qsizetype n)
{
    if (MarkCharacter(t[at]) != kMarkFirst || at + 1 >= n)
        return false;
    const char16_t second = t[at + 1] | 0x20;
    return second == u'r' || second == u'a' || second == u'i';
}

#if defined(__SSE2__)
// Of the sixteen places from p on, those where the first two characters of
// a mark may stand (bit i: p + i): "sr" ("ſr"), "ba", "hr", "ur" or "@i",
// letter case ignored, which is all MarkAt lets through at its first two
// (each letter there matches only itself in either case, the long s only
// "s"). The characters are packed into bytes, sixteen to a block: an ASCII
// one keeps its value, one beyond ASCII becomes 0xFF (up to 0x7FFF, the
// long s among them, which is then tried as a possible "s") or 0 (from
// 0x8000 on; neither is a letter of a mark). Reads p to p + 16.
inline unsigned MarkPairs(const char16_t* p)
{
    auto load = [](const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const __m128i first = _mm_packus_epi16(load(p), load(p + 8));
    const __m128i second = _mm_packus_epi16(load(p + 1), load(p + 9));
    // An ASCII letter and its capital differ in this bit alone.
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i f = _mm_or_si128(first, caseBit);
    const __m128i s = _mm_or_si128(second, caseBit);
    auto is = [](__m128i lanes, char c) { return _mm_cmpeq_epi8(lanes, _mm_set1_epi8(c)); };
    const __m128i beforeR = _mm_or_si128(_mm_or_si128(is(f, 's'), is(first, '\xFF')), _mm_or_si128(is(f, 'h'), is(f, 'u')));
    __m128i pairs = _mm_and_si128(beforeR, is(s, 'r'));
    pairs = _mm_or_si128(pairs, _mm_and_si128(is(f, 'b'), is(s, 'a')));
    pairs = _mm_or_si128(pairs, _mm_and_si128(is(first, '@'), is(s, 'i')));
    return static_cast<unsigned>(_mm_movemask_epi8(pairs));
}
#endif

// The first position at or after at where a mark begins (the text's size
// when none; *mark and *end as MarkAt sets them). Where the processor
// allows, sixteen places are tried at a time for the first two characters of
// a mark, and MarkAt reads on only where they stand. Otherwise (and for
// the last places) the text is read two characters at a
// time: of a mark's first two characters, one stands an even number of
// places after at. A possible second character there sends the test to the
// place before it, a possible first character to its own place, so the
// places are still tried in their order.
qsizetype NextMark(QStringView text, qsizetype at, bool attributes, qsizetype* end, Mark* mark)
{
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
#if defined(__SSE2__)
    for (; at + 17 <= n; at += 16) {
        for (unsigned pairs = MarkPairs(t + at); pairs != 0; pairs &= pairs - 1) {
            const int place = std::countr_zero(pairs);
            if ((*mark = MarkAt(text, at + place, attributes, end)) != Mark::None)
                return at + place;
        }
    }
#endif
    for (qsizetype p = at; p < n; p += 2) {
        const unsigned char kind = MarkCharacter(t[p]);
        if (kind == 0)
            continue;
        const qsizetype from = kind == kMarkSecond ? p - 1 : p;
        if (from >= at && MayBeginMark(t, from, n) && (*mark = MarkAt(text, from, attributes, end)) != Mark::None)
            return from;
    }
    return n;
}

// Rewrites every address in attributes (pages only), url() and @import,
// left to right, each where it stands.
QString RelinkAddresses(const QString& folder, const QString& text, const RelinkSettings& settings, bool attributes)
{
    const QStringView t(text);
    const FileTypeReading types = ThreadFileTypes(settings.map);
    PageRelinker page(folder, settings, types.downloaded, types.rows);
    // A page names the same address many times: each is worked out once
    // (kept by a view of its first place in the text, not a copy).
    // The rewritten addresses lie one after another in one text (no string
    // per address).
    struct Rewrite {
        bool worked = false; // false: just added, not yet worked out
        bool changed = false;
        qsizetype start = 0; // in rewrittenTexts
        qsizetype length = 0;
    };
    QHash<QStringView, Rewrite> rewrites;
    rewrites.reserve(std::min<qsizetype>(t.size() / 64, 4096));
    QVarLengthArray<char16_t, 2048> rewrittenTexts;
    // The values to replace, in the order of the text; the page is written
    // once they are known, at its final size.
    struct Edit {
        Span value;
        qsizetype start = 0; // of the new text in rewrittenTexts
        qsizetype length = 0;
    };
    std::vector<Edit> edits;
    qsizetype grown = 0; // what the edits add to the text's size
    ValueReader reader(t);
    qsizetype at = 0;
    const qsizetype n = t.size();
    while (at < n) {
        qsizetype markEnd = 0;
        Mark mark = Mark::None;
        at = NextMark(t, at, attributes, &markEnd, &mark);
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
            // One look-up: an address met for the first time is added unworked.
            Rewrite& known = rewrites[written];
            if (!known.worked) {
                known.worked = true;
                known.changed = page.Relink(written) && page.Rewritten() != written;
                if (known.changed) {
                    const QStringView rewritten = page.Rewritten();
                    known.start = rewrittenTexts.size();
                    known.length = rewritten.size();
                    rewrittenTexts.append(rewritten.utf16(), rewritten.size());
                }
            }
            if (known.changed) {
                edits.push_back({value, known.start, known.length});
                grown += known.length - value.length;
            }
        }
        // Past a value that was read; after a mark without one, from the mark on.
        at = found ? std::max(next, markEnd) : markEnd;
    }
    if (edits.empty())
        return text; // the text is shared, not copied
    QString out(n + grown, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const char16_t* from = t.utf16();
    qsizetype copied = 0;
    for (const Edit& edit : edits) {
        o = std::copy_n(from + copied, edit.value.start - copied, o);
        o = std::copy_n(rewrittenTexts.constData() + edit.start, edit.length, o);
        copied = edit.value.start + edit.value.length;
    }
    std::copy_n(from + copied, n - copied, o);
    return out;
}

// The text the address pass reads: the BASE element put out of action and
// the page's own host removed under both schemes, built in one buffer that
// each thread keeps from page to page (made anew per page, the two or three
// whole-page copies in a row were fresh blocks each time, and the heap
// handed them back to the system and took them again page after page). A
// text none of this changes is read where it is.
class PreparedText {
public:
    explicit PreparedText(const QString& text) : m_text(text) {}
    PreparedText(const PreparedText&) = delete;
    PreparedText& operator=(const PreparedText&) = delete;

    ~PreparedText()
    {
        // A buffer past this size (a rare, large page) is not kept.
        constexpr qsizetype kKept = 256 * 1024;
        if (Buffer().capacity() > kKept)
            Buffer() = QString();
    }

    const QString& Text() const { return m_inBuffer ? Buffer() : m_text; }

    // "BASE HREF" at base becomes "A HREF" (the first step: the text is
    // still the one given).
    void PutBaseOutOfAction(qsizetype base)
    {
        const QStringView t(m_text);
        QString& buffer = Buffer();
        buffer.resize(0);
        buffer.reserve(t.size());
        buffer.append(t.first(base)).append(u"A HREF").append(t.sliced(base + 9));
        m_inBuffer = true;
    }

    // Both schemes' own host removed, the "://" of the text found once: a
    // text without any names no host, and when the first removal changed
    // nothing the second goes through the same marks.
    void RemoveOwnHost(const RelinkSettings& settings)
    {
        if (settings.host.isEmpty()) {
            QString& buffer = Buffer();
            buffer = links::RemoveOwnHost(links::RemoveOwnHost(Text(), QStringLiteral("http://"), settings.host, settings.port),
                                          QStringLiteral("https://"), settings.host, settings.port);
            m_inBuffer = true;
            return;
        }
        const std::vector<qsizetype> marks = SchemeMarks(Text());
        if (marks.empty())
            return;
        const bool changed = Remove(QStringLiteral("http://"), settings, &marks);
        Remove(QStringLiteral("https://"), settings, changed ? nullptr : &marks);
    }

private:
    static QString& Buffer()
    {
        thread_local QString buffer;
        return buffer;
    }

    bool Remove(const QString& prefix, const RelinkSettings& settings, const std::vector<qsizetype>* marks)
    {
        QString& buffer = Buffer();
        if (!RemoveOwnHostInto(Text(), &buffer, m_inBuffer, prefix, settings.host, settings.port, marks))
            return false;
        m_inBuffer = true;
        return true;
    }

    const QString& m_text;
    bool m_inBuffer = false;
};

} // namespace

QString RelinkPage(const QString& pageFolder, const QString& page, const RelinkSettings& settings)
{
    const QString t = NormaliseLineEnds(page, settings.lineEnd);
    if (!settings.relink)
        return t;
    PreparedText prepared(t);
    const qsizetype base = FindBaseElement(t);
    if (base >= 0)
        prepared.PutBaseOutOfAction(base);
    prepared.RemoveOwnHost(settings);
    if (pageFolder.isEmpty())
        return prepared.Text();
    return RelinkAddresses(pageFolder, prepared.Text(), settings, true);
}

QString RelinkStyleSheet(const QString& folder, const QString& text, const RelinkSettings& settings)
{
    if (!settings.relink || folder.isEmpty())
        return text;
    RelinkSettings sheet = settings;
    sheet.base.clear();
    PreparedText prepared(text);
    prepared.RemoveOwnHost(sheet);
    return RelinkAddresses(folder, prepared.Text(), sheet, false);
}

} // namespace links
