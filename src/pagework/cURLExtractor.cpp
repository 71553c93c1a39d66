#include "pagework/cURLExtractor.h"

#include "pagework/TextScan.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const QString kTagMark = QStringLiteral("{-Tag-}");
const QString kAttributeMark = QStringLiteral("{-Attribute-}");

using links::IsBlank;

// Names the scanner can take literally: letters, digits and a few marks
// that mean nothing special in a pattern.
bool PlainName(const QString& name)
{
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '@' || u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

// Address characters of each template's group 2.
inline bool HtmlAddressChar(char16_t c)
{
    return !IsBlank(c) && c != '#' && c != '"' && c != '\'' && c != '>';
}
// Where the run of address characters from `from` ends: eight characters
// at a time where the processor allows.
qsizetype HtmlAddressEnd(const char16_t* t, qsizetype n, qsizetype from)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(' ');
    const __m128i hash = _mm_set1_epi16('#');
    const __m128i quote = _mm_set1_epi16('"');
    const __m128i apostrophe = _mm_set1_epi16('\'');
    const __m128i close = _mm_set1_epi16('>');
    const __m128i beforeTab = _mm_set1_epi16(0x08);
    const __m128i afterReturn = _mm_set1_epi16(0x0E);
    auto stops = [&](qsizetype at) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
        // (Characters at or above 0x8000 read as negative: not in 0x09-0x0D.)
        __m128i stop = _mm_and_si128(_mm_cmpgt_epi16(c, beforeTab), _mm_cmpgt_epi16(afterReturn, c));
        stop = _mm_or_si128(stop, _mm_cmpeq_epi16(c, space));
        stop = _mm_or_si128(stop, _mm_cmpeq_epi16(c, hash));
        stop = _mm_or_si128(stop, _mm_cmpeq_epi16(c, quote));
        stop = _mm_or_si128(stop, _mm_cmpeq_epi16(c, apostrophe));
        stop = _mm_or_si128(stop, _mm_cmpeq_epi16(c, close));
        return static_cast<unsigned>(_mm_movemask_epi8(stop));
    };
    for (; i + 8 <= n; i += 8)
        if (const unsigned mask = stops(i))
            return i + std::countr_zero(mask) / 2;
    // The last few characters: the last eight read again, those before i
    // left out.
    if (i < n && n >= 8) {
        const unsigned mask = stops(n - 8) & (0xFFFFu << (2 * (i - (n - 8))));
        return mask ? n - 8 + std::countr_zero(mask) / 2 : n;
    }
#endif
    while (i < n && HtmlAddressChar(t[i]))
        ++i;
    return i;
}

inline bool Css1AddressChar(char16_t c)
{
    return !IsBlank(c) && c != '#' && c != '"' && c != '\'';
}
inline bool Css2AddressChar(char16_t c)
{
    return !IsBlank(c) && c != '"' && c != '(' && c != ')';
}

// Past blanks, then double quotes, then single quotes: what stands between
// "=" and an address, and after an address, in both templates.
qsizetype PastBlanksAndQuotes(const QChar* t, qsizetype n, qsizetype e)
{
    while (e < n && IsBlank(t[e].unicode()))
        ++e;
    while (e < n && t[e] == QLatin1Char('"'))
        ++e;
    while (e < n && t[e] == QLatin1Char('\''))
        ++e;
    return e;
}

} // namespace

QString cURLExtractor::TemplateHTML()
{
    return QStringLiteral(R"re((<{-Tag-}[^>]+{-Attribute-}\s*=\s*"*\'*\s*)([^\s#"\'>]+)(\s*"*\'*>*))re");
}

QString cURLExtractor::TemplateCSS1()
{
    return QStringLiteral(R"re(({-Tag-}\s*{-Attribute-}\s*\("*'*\s*)([^\s#"']+)(\s*"*'*\)))re");
}

QString cURLExtractor::TemplateCSS2()
{
    return QStringLiteral(R"re(({-Tag-}\s*{-Attribute-}\s*"*)([^\s"\(\)]+)("))re");
}

void cURLExtractor::SetPattern(const QString& tag, const QString& attribute, const QString& templateText)
{
    QString pattern = templateText;
    const qsizetype tagAt = pattern.indexOf(kTagMark);
    if (tagAt >= 0)
        pattern.replace(tagAt, kTagMark.size(), tag);
    const qsizetype attributeAt = pattern.indexOf(kAttributeMark);
    if (attributeAt >= 0)
        pattern.replace(attributeAt, kAttributeMark.size(), attribute);
    m_pattern = pattern;
    m_tag = tag;
    m_attribute = attribute;
    m_tagWord = links::WordMatch(m_tag);
    m_attributeWord = links::WordMatch(m_attribute);

    const bool plain = PlainName(tag) && PlainName(attribute) && !tag.isEmpty();
    if (plain && templateText == TemplateHTML() && !attribute.isEmpty())
        m_kind = Kind::Html;
    else if (plain && templateText == TemplateCSS1())
        m_kind = Kind::Css1;
    else if (plain && templateText == TemplateCSS2())
        m_kind = Kind::Css2;
    else
        m_kind = Kind::Expression;
    m_expression = QRegularExpression(m_pattern, QRegularExpression::CaseInsensitiveOption);
    m_found = false;
    ResetCaches();
}

void cURLExtractor::ResetCaches()
{
    m_regionEnd = -1;
    m_regionLowest = -1;
    m_regionAttribute = -1;
    m_regionValue = -1;
    m_runStart = m_runEnd = m_runLastParen = -1;
    m_closes = Closes();
}

bool cURLExtractor::SearchFrom(const QString& text, qsizetype start)
{
    return SearchFrom(text, start, true);
}

bool cURLExtractor::SearchFrom(const QString& text, qsizetype start, bool newText)
{
    if (newText) {
        m_text = text;
        ResetCaches();
    }
    m_found = false;
    if (start < 0)
        start = 0;
    if (start > m_text.size())
        return false;
    switch (m_kind) {
    case Kind::Html:
        m_found = ScanHtml(start);
        break;
    case Kind::Css1:
    case Kind::Css2:
        m_found = ScanCss(start);
        break;
    case Kind::Expression:
        m_found = SearchExpression(start);
        break;
    }
    if (m_found)
        m_searchStart = m_start[0] + m_length[0];
    return m_found;
}

bool cURLExtractor::SearchExpression(qsizetype from)
{
    if (!m_expression.isValid())
        return false;
    const QRegularExpressionMatch match = m_expression.match(m_text, from);
    if (!match.hasMatch())
        return false;
    for (int g = 0; g < 4; ++g) {
        m_start[g] = g <= m_expression.captureCount() ? match.capturedStart(g) : -1;
        m_length[g] = g <= m_expression.captureCount() ? match.capturedLength(g) : 0;
    }
    return true;
}

qsizetype cURLExtractor::NextClose(qsizetype from, Closes& closes) const
{
    if (closes.from < 0 || from < closes.from || from > closes.at) {
        const qsizetype at = links::FindIn(m_text, u'>', from);
        closes.from = from;
        closes.at = at < 0 ? m_text.size() : at;
    }
    return closes.at;
}

// Where the address begins when the attribute stands at attributeAt:
// blanks, "=", blanks, double quotes, single quotes, blanks, then an address
// character; -1 when the text there does not read so. Each run is taken
// whole: giving any of it back would put one of its own characters, never an
// address character, in front of the address.
qsizetype cURLExtractor::HtmlValueStart(qsizetype attributeAt) const
{
    const qsizetype n = m_text.size();
    const QChar* t = m_text.constData();
    qsizetype i = attributeAt + m_attribute.size();
    while (i < n && IsBlank(t[i].unicode()))
        ++i;
    if (i >= n || t[i] != QLatin1Char('='))
        return -1;
    i = PastBlanksAndQuotes(t, n, i + 1);
    while (i < n && IsBlank(t[i].unicode()))
        ++i;
    return (i < n && HtmlAddressChar(t[i].unicode())) ? i : -1;
}

// An attribute with its value is followed by blanks and "=": the "=" signs
// are looked for from the top down, and the attribute is read back from
// each, before its blanks (its own last character is not a blank). Both
// move down together, so the first found is the last in the text. The
// first "=" to look at is the one after the blanks that follow top.
qsizetype cURLExtractor::LastAttribute(qsizetype lowest, qsizetype top, qsizetype* value) const
{
    const qsizetype n = m_text.size();
    const char16_t* t = reinterpret_cast<const char16_t*>(m_text.constData());
    const qsizetype size = m_attribute.size();
    if (top < lowest)
        return -1;
    qsizetype q = top + size;
    while (q < n && IsBlank(t[q]))
        ++q;
    const qsizetype bottom = lowest + size;
    for (q = std::min(q, n - 1); q >= bottom; --q) {
        q = links::FindLastIn(QStringView(t + bottom, q + 1 - bottom), u'=');
        if (q < 0)
            break;
        q += bottom;
        qsizetype b = q;
        while (b > lowest + size && IsBlank(t[b - 1]))
            --b;
        const qsizetype p = b - size;
        if (p < lowest)
            break;
        if (m_attributeWord(t, n, p) && (*value = HtmlValueStart(p)) >= 0)
            return p;
        q = b;
    }
    return -1;
}

// "<" and the tag, at least one character other than ">", the attribute and
// its value. The greedy run before the attribute makes the last attribute
// of the tag (before its first ">") win, so each tag region is searched once
// from its end for that last attribute, and every tag start in the region
// shares the answer.
bool cURLExtractor::ScanHtml(qsizetype from)
{
    // A page without the tag (most pages have no BASE) is one quick walk
    // over its "<": the tag is tried in place, before anything else.
    const qsizetype n = m_text.size();
    const char16_t* t = reinterpret_cast<const char16_t*>(m_text.constData());
    const QStringView text(t, n);
    qsizetype pos = from;
    for (qsizetype s = links::FindIn(text, u'<', from); s >= 0; s = links::FindIn(text, u'<', std::max(s + 1, pos)))
        if (s >= pos && m_tagWord(t, n, s + 1) && HtmlAfterTag(s, &pos, m_closes))
            return true;
    return false;
}

bool cURLExtractor::HtmlAt(qsizetype s, qsizetype* pos, Closes& closes)
{
    return m_tagWord(reinterpret_cast<const char16_t*>(m_text.constData()), m_text.size(), s + 1) && HtmlAfterTag(s, pos, closes);
}

bool cURLExtractor::HtmlAfterTag(qsizetype s, qsizetype* pos, Closes& closes)
{
    const qsizetype n = m_text.size();
    const QChar* t = m_text.constData();
    const qsizetype afterTag = s + 1 + m_tag.size();
    const qsizetype end = NextClose(afterTag, closes);
    const qsizetype lowest = afterTag + 1;
    // The last attribute of the region at or above lowest; what an earlier
    // scan of the region found (or ruled out above its own lowest) stays.
    const bool known = end == m_regionEnd && (m_regionAttribute >= 0 || lowest >= m_regionLowest);
    if (!known) {
        const qsizetype top = std::min(end == m_regionEnd ? m_regionLowest - 1 : end, end - m_attribute.size());
        m_regionEnd = end;
        m_regionLowest = lowest;
        m_regionAttribute = LastAttribute(lowest, top, &m_regionValue);
    }
    if (m_regionAttribute < lowest) {
        // No later tag start of this region can match either.
        *pos = end;
        return false;
    }
    const qsizetype g2 = m_regionValue;
    const qsizetype g3 = HtmlAddressEnd(reinterpret_cast<const char16_t*>(t), n, g2);
    qsizetype e = PastBlanksAndQuotes(t, n, g3);
    while (e < n && t[e] == QLatin1Char('>'))
        ++e;
    SetGroups(s, g2, g3, e);
    return true;
}

// The tag, blanks, the attribute, blanks, then for the url form "(",
// quotes and blanks, the address and ")" after optional blanks and quotes;
// for the import form double quotes, the address and a double quote.
bool cURLExtractor::ScanCss(qsizetype from)
{
    const qsizetype n = m_text.size();
    const QChar* t = m_text.constData();
    const links::LetterMatch first(m_tag.at(0).unicode());
    for (qsizetype s = from; s + m_tag.size() <= n; ++s)
        if (first(t[s].unicode()) && CssAt(s))
            return true;
    return false;
}

bool cURLExtractor::CssAt(qsizetype s)
{
    const qsizetype n = m_text.size();
    const QChar* t = m_text.constData();
    const bool css1 = m_kind == Kind::Css1;
    const char16_t* u = reinterpret_cast<const char16_t*>(t);
    if (!m_tagWord(u, n, s))
        return false;
    qsizetype i = s + m_tag.size();
    while (i < n && IsBlank(t[i].unicode()))
        ++i;
    if (!m_attributeWord(u, n, i))
        return false;
    i += m_attribute.size();
    while (i < n && IsBlank(t[i].unicode()))
        ++i;
    if (css1) {
        if (i >= n || t[i] != QLatin1Char('('))
            return false;
        ++i;
    }
    while (i < n && t[i] == QLatin1Char('"'))
        ++i;
    if (css1) {
        while (i < n && t[i] == QLatin1Char('\''))
            ++i;
        while (i < n && IsBlank(t[i].unicode()))
            ++i;
    }
    const qsizetype g2 = i;
    if (g2 >= n || !(css1 ? Css1AddressChar(t[g2].unicode()) : Css2AddressChar(t[g2].unicode())))
        return false;
    // The run of address characters holding g2, measured once.
    if (!(g2 >= m_runStart && g2 < m_runEnd)) {
        m_runStart = g2;
        m_runEnd = g2;
        m_runLastParen = -1;
        while (m_runEnd < n && (css1 ? Css1AddressChar(t[m_runEnd].unicode()) : Css2AddressChar(t[m_runEnd].unicode()))) {
            if (t[m_runEnd] == QLatin1Char(')'))
                m_runLastParen = m_runEnd;
            ++m_runEnd;
        }
    }
    if (!css1) {
        if (m_runEnd < n && t[m_runEnd] == QLatin1Char('"')) {
            SetGroups(s, g2, m_runEnd, m_runEnd + 1);
            return true;
        }
        return false;
    }
    const qsizetype e = PastBlanksAndQuotes(t, n, m_runEnd);
    if (e < n && t[e] == QLatin1Char(')')) {
        SetGroups(s, g2, m_runEnd, e + 1);
        return true;
    }
    // Giving characters back: the address then ends right before the
    // last ")" of its run.
    if (m_runLastParen > g2) {
        SetGroups(s, g2, m_runLastParen, m_runLastParen + 1);
        return true;
    }
    return false;
}

std::vector<std::vector<cURLExtractor::Found>> cURLExtractor::SearchEach(const QString& text, std::vector<cURLExtractor>& patterns)
{
    std::vector<std::vector<Found>> found(patterns.size());
    // Where each pattern searches on from: the end of its last address, or
    // of a tag region that cannot match.
    std::vector<qsizetype> from(patterns.size(), 0);
    // The tag patterns in groups of one tag (the three attributes of IMG):
    // the tag is looked for once after a "<" for the whole group.
    struct TagGroup {
        size_t begin = 0, end = 0; // in byGroup
    };
    std::vector<size_t> tags, styles, byGroup;
    std::vector<TagGroup> groups;
    // The characters at which a style pattern's look begins: the first
    // letter of its tag (any case, and the two signs that fold to "s" and
    // "k"). The tag patterns look at every "<". The patterns do not depend
    // on one another, so the two kinds each make a pass of their own.
    std::vector<char16_t> begins;
    for (size_t k = 0; k < patterns.size(); ++k) {
        cURLExtractor& p = patterns[k];
        p.m_text = text;
        p.ResetCaches();
        p.m_found = false;
        if (p.m_kind == Kind::Expression) {
            for (bool match = p.Search(text); match; match = p.SearchContinue()) {
                found[k].push_back({p.m_start[1], p.m_start[2], p.m_length[2]});
                p.m_searchStart = p.m_start[2] + p.m_length[2];
            }
            continue;
        }
        if (p.m_kind == Kind::Html) {
            tags.push_back(k);
            continue;
        }
        styles.push_back(k);
        const char16_t letter = p.m_tag.at(0).unicode();
        begins.push_back(letter);
        const char16_t lower = QChar::toLower(letter);
        if (lower < 128 && QChar::isLower(lower)) {
            begins.push_back(lower);
            begins.push_back(QChar::toUpper(lower));
            if (lower == u's')
                begins.push_back(0x017F); // the long s
            if (lower == u'k')
                begins.push_back(0x212A); // the Kelvin sign
        }
    }
    byGroup.reserve(tags.size());
    for (size_t i = 0; i < tags.size(); ++i) {
        const QString& tag = patterns[tags[i]].m_tag;
        if (std::any_of(byGroup.begin(), byGroup.end(), [&](size_t k) { return k == tags[i]; }))
            continue;
        TagGroup group{byGroup.size(), 0};
        for (size_t j = i; j < tags.size(); ++j)
            if (patterns[tags[j]].m_tag.size() == tag.size() && patterns[tags[j]].m_tag.compare(tag, Qt::CaseInsensitive) == 0)
                byGroup.push_back(tags[j]);
        group.end = byGroup.size();
        groups.push_back(group);
    }
    // The groups by the ASCII character after "<" their tag can begin with
    // (after any other character, every group is tried): those of c are
    // byLetter[letterStart[c]] up to byLetter[letterStart[c + 1]].
    // (Only the few characters some tag begins with are looked at.)
    bool tagBegins[128] = {};
    for (const TagGroup& group : groups) {
        const char16_t first = patterns[byGroup[group.begin]].m_tag.at(0).unicode();
        for (const char16_t c : {first, static_cast<char16_t>(first ^ 0x20)})
            if (c < 128)
                tagBegins[c] = true;
    }
    std::vector<size_t> byLetter;
    qsizetype letterStart[129];
    for (char16_t c = 0; c < 128; ++c) {
        letterStart[c] = static_cast<qsizetype>(byLetter.size());
        for (size_t g = 0; g < groups.size() && tagBegins[c]; ++g)
            if (links::SameLetter(c, patterns[byGroup[groups[g].begin]].m_tag.at(0).unicode()))
                byLetter.push_back(g);
    }
    letterStart[128] = static_cast<qsizetype>(byLetter.size());
    // The patterns of one pass share their searches for ">".
    Closes closes;

    const qsizetype n = text.size();
    const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
    auto add = [&](size_t k) {
        const cURLExtractor& p = patterns[k];
        found[k].push_back({p.m_start[1], p.m_start[2], p.m_length[2]});
        from[k] = p.m_start[2] + p.m_length[2];
    };
    auto tryGroup = [&](qsizetype s, const TagGroup& group) {
        bool open = false;
        for (size_t i = group.begin; i < group.end; ++i)
            open |= s >= from[byGroup[i]];
        if (!open || !patterns[byGroup[group.begin]].m_tagWord(t, n, s + 1))
            return;
        for (size_t i = group.begin; i < group.end; ++i) {
            const size_t k = byGroup[i];
            if (s >= from[k] && patterns[k].HtmlAfterTag(s, &from[k], closes))
                add(k);
        }
    };
    if (!groups.empty()) {
        for (qsizetype s = links::FindIn(QStringView(t, n), u'<'); s >= 0 && s + 1 < n; s = links::FindIn(QStringView(t, n), u'<', s + 1)) {
            const char16_t next = t[s + 1];
            if (next < 128) {
                for (qsizetype i = letterStart[next]; i < letterStart[next + 1]; ++i)
                    tryGroup(s, groups[byLetter[i]]);
            } else {
                for (const TagGroup& group : groups)
                    tryGroup(s, group);
            }
        }
    }
    if (!styles.empty()) {
        const links::AnyOf beginning(begins);
        for (qsizetype s = beginning.Next(t, n, 0); s < n; s = beginning.Next(t, n, s + 1)) {
            const char16_t c = t[s];
            for (size_t k : styles)
                if (s >= from[k] && s + patterns[k].m_tag.size() <= n && links::SameLetter(c, patterns[k].m_tag.at(0).unicode())
                    && patterns[k].CssAt(s))
                    add(k);
        }
    }
    for (cURLExtractor& p : patterns)
        p.m_found = false;
    return found;
}

void cURLExtractor::SetGroups(qsizetype g1, qsizetype g2, qsizetype g3, qsizetype end)
{
    m_start[0] = g1;
    m_length[0] = end - g1;
    m_start[1] = g1;
    m_length[1] = g2 - g1;
    m_start[2] = g2;
    m_length[2] = g3 - g2;
    m_start[3] = g3;
    m_length[3] = end - g3;
}
