#include "pagework/cURLExtractor.h"

#include "pagework/TextScan.h"

#include <algorithm>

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
inline bool Css1AddressChar(char16_t c)
{
    return !IsBlank(c) && c != '#' && c != '"' && c != '\'';
}
inline bool Css2AddressChar(char16_t c)
{
    return !IsBlank(c) && c != '"' && c != '(' && c != ')';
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
    m_runStart = m_runEnd = m_runLastParen = -1;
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

bool cURLExtractor::WordAt(qsizetype at, const QString& word) const
{
    return links::WordAt(m_text, at, word);
}

const std::vector<quint32>& cURLExtractor::Opens()
{
    // The text is shared, never changed in place: the same characters at
    // the same address are the same text. (Positions fit 32 bits: a page
    // searched in memory is far below 4 G characters, larger bodies go to
    // disk unsearched.)
    if (m_opensOf == m_text.constData() && m_opensSize == m_text.size())
        return m_opens;
    m_opens.clear();
    const QStringView t(m_text);
    for (qsizetype at = t.indexOf(QLatin1Char('<')); at >= 0; at = t.indexOf(QLatin1Char('<'), at + 1))
        m_opens.push_back(static_cast<quint32>(at));
    m_opensOf = m_text.constData();
    m_opensSize = m_text.size();
    return m_opens;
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
    ++i;
    while (i < n && IsBlank(t[i].unicode()))
        ++i;
    while (i < n && t[i] == QLatin1Char('"'))
        ++i;
    while (i < n && t[i] == QLatin1Char('\''))
        ++i;
    while (i < n && IsBlank(t[i].unicode()))
        ++i;
    return (i < n && HtmlAddressChar(t[i].unicode())) ? i : -1;
}

// "<" and the tag, at least one character other than ">", the attribute and
// its value. The greedy run before the attribute makes the last attribute
// of the tag (before its first ">") win, so each tag region is searched once
// from its end for that last attribute, and every tag start in the region
// shares the answer.
bool cURLExtractor::ScanHtml(qsizetype from)
{
    const qsizetype n = m_text.size();
    const QChar* t = m_text.constData();
    const std::vector<quint32>& opens = Opens();
    const links::LetterMatch tagFirst(m_tag.at(0).unicode());
    qsizetype pos = from;
    for (auto next = std::lower_bound(opens.cbegin(), opens.cend(), static_cast<quint32>(std::min<qsizetype>(from, n)));
         next != opens.cend(); ++next) {
        const qsizetype s = *next;
        if (s < pos)
            continue; // inside a region already ruled out
        if (s + 1 >= n || !tagFirst(t[s + 1].unicode()) || !WordAt(s + 1, m_tag))
            continue;
        const qsizetype afterTag = s + 1 + m_tag.size();
        qsizetype end = m_text.indexOf(QLatin1Char('>'), afterTag);
        if (end < 0)
            end = n;
        const qsizetype lowest = afterTag + 1;
        // The last attribute of the region at or above lowest; what an earlier
        // scan of the region found (or ruled out above its own lowest) stays.
        const bool known = end == m_regionEnd && (m_regionAttribute >= 0 || lowest >= m_regionLowest);
        if (!known) {
            const qsizetype top = std::min(end == m_regionEnd ? m_regionLowest - 1 : end, end - m_attribute.size());
            m_regionEnd = end;
            m_regionLowest = lowest;
            m_regionAttribute = -1;
            const links::LetterMatch first(m_attribute.at(0).unicode());
            for (qsizetype p = top; p >= lowest; --p) {
                if (first(t[p].unicode()) && WordAt(p, m_attribute) && HtmlValueStart(p) >= 0) {
                    m_regionAttribute = p;
                    break;
                }
            }
        }
        if (m_regionAttribute < lowest) {
            // No later tag start of this region can match either.
            pos = end;
            continue;
        }
        const qsizetype g2 = HtmlValueStart(m_regionAttribute);
        qsizetype g3 = g2;
        while (g3 < n && HtmlAddressChar(t[g3].unicode()))
            ++g3;
        qsizetype e = g3;
        while (e < n && IsBlank(t[e].unicode()))
            ++e;
        while (e < n && t[e] == QLatin1Char('"'))
            ++e;
        while (e < n && t[e] == QLatin1Char('\''))
            ++e;
        while (e < n && t[e] == QLatin1Char('>'))
            ++e;
        SetGroups(s, g2, g3, e);
        return true;
    }
    return false;
}

// The tag, blanks, the attribute, blanks, then for the url form "(",
// quotes and blanks, the address and ")" after optional blanks and quotes;
// for the import form double quotes, the address and a double quote.
bool cURLExtractor::ScanCss(qsizetype from)
{
    const qsizetype n = m_text.size();
    const QChar* t = m_text.constData();
    const bool css1 = m_kind == Kind::Css1;
    const links::LetterMatch first(m_tag.at(0).unicode());
    for (qsizetype s = from; s + m_tag.size() <= n; ++s) {
        if (!first(t[s].unicode()) || !WordAt(s, m_tag))
            continue;
        qsizetype i = s + m_tag.size();
        while (i < n && IsBlank(t[i].unicode()))
            ++i;
        if (!WordAt(i, m_attribute))
            continue;
        i += m_attribute.size();
        while (i < n && IsBlank(t[i].unicode()))
            ++i;
        if (css1) {
            if (i >= n || t[i] != QLatin1Char('('))
                continue;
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
            continue;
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
            continue;
        }
        qsizetype e = m_runEnd;
        while (e < n && IsBlank(t[e].unicode()))
            ++e;
        while (e < n && t[e] == QLatin1Char('"'))
            ++e;
        while (e < n && t[e] == QLatin1Char('\''))
            ++e;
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
    }
    return false;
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
