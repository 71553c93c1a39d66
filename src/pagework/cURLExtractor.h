#pragma once
// The search object of link finding. A pattern is made from one of the
// three templates by filling in a tag and an attribute; searches then find
// its matches, greedily and without regard to letter case, with three
// groups of which group 2 is the address.
//
// The three templates are recognised and searched by a scanner of their own
// that gives exactly the matches of the regular expression while taking
// time linear in the page size (the expression backtracks quadratically on
// pages with many unclosed tags). Any other pattern is searched with
// QRegularExpression.

#include "pagework/TextScan.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

class cURLExtractor {
public:
    // The pattern templates; "{-Tag-}" and "{-Attribute-}" are filled in.
    static QString TemplateHTML();
    static QString TemplateCSS1();
    static QString TemplateCSS2();

    cURLExtractor() = default;

    // The pattern becomes the template with its first "{-Tag-}" replaced by
    // tag, then its first "{-Attribute-}" replaced by attribute.
    void SetPattern(const QString& tag, const QString& attribute, const QString& templateText);
    const QString& SearchPattern() const { return m_pattern; }

    // Searches text from its start (Search) or from a position (0-based).
    bool Search(const QString& text) { return SearchFrom(text, 0); }
    bool SearchFrom(const QString& text, qsizetype start);
    // Searches on in the text of the last search from SearchStartPosition.
    bool SearchContinue() { return SearchFrom(m_text, m_searchStart, false); }
    void SetSearchStartPosition(qsizetype position) { m_searchStart = position; }
    qsizetype SearchStartPosition() const { return m_searchStart; }

    // One match of SearchEach: group 1 starts at start, group 2 (the
    // address) at address.
    struct Found {
        qsizetype start = 0;
        qsizetype address = 0;
        qsizetype length = 0;
    };
    // Every match of each pattern (set with SetPattern) in text, per pattern
    // in the order Search and then SearchContinue from the end of each
    // address give them, found in one left-to-right pass over the text for
    // all of them.
    static std::vector<std::vector<Found>> SearchEach(const QString& text, std::vector<cURLExtractor>& patterns);

    // The last match: groups 0 (whole match) to 3; start is 0-based.
    qsizetype GroupStart(int group) const { return m_start[group]; }
    qsizetype GroupLength(int group) const { return m_length[group]; }
    QString Group(int group) const { return m_found ? m_text.mid(m_start[group], m_length[group]) : QString(); }

private:
    enum class Kind { Html, Css1, Css2, Expression };

    bool SearchFrom(const QString& text, qsizetype start, bool newText);
    bool ScanHtml(qsizetype from);
    bool ScanCss(qsizetype from);
    // The last search for ">": from `from` on, the first is at `at`. Tag
    // regions that share their end find it once: a page of tags that never
    // close is searched once, not once per tag.
    struct Closes {
        qsizetype from = -1;
        qsizetype at = -1;
    };
    // Whether the tag pattern matches from the "<" at s; when the tag region
    // of s holds no match, *pos moves to its end (no later "<" before it
    // can match either). The patterns of one pass share closes.
    bool HtmlAt(qsizetype s, qsizetype* pos, Closes& closes);
    // The same once the tag is known to stand after the "<" at s.
    bool HtmlAfterTag(qsizetype s, qsizetype* pos, Closes& closes);
    // Whether the style-sheet pattern matches at s.
    bool CssAt(qsizetype s);
    // The first ">" at or after from (the text's size when none).
    qsizetype NextClose(qsizetype from, Closes& closes) const;
    // The last place at or above lowest and at most top where the attribute
    // and a value stand (-1: none); *value is where the value begins.
    qsizetype LastAttribute(qsizetype lowest, qsizetype top, qsizetype* value) const;
    bool SearchExpression(qsizetype from);
    qsizetype HtmlValueStart(qsizetype attributeAt) const;
    void SetGroups(qsizetype g1, qsizetype g2, qsizetype g3, qsizetype end);
    void ResetCaches();

    QString m_pattern;
    QString m_tag;
    QString m_attribute;
    // The tag and the attribute as they are looked for in the text.
    links::WordMatch m_tagWord;
    links::WordMatch m_attributeWord;
    Kind m_kind = Kind::Expression;
    QRegularExpression m_expression;

    QString m_text;
    qsizetype m_searchStart = 0;
    bool m_found = false;
    qsizetype m_start[4] = {0, 0, 0, 0};
    qsizetype m_length[4] = {0, 0, 0, 0};

    // Tag region cache (templates for tags): the region ending at
    // m_regionEnd has its last attribute match at m_regionAttribute (-1: none).
    qsizetype m_regionEnd = -1;
    qsizetype m_regionLowest = -1;
    qsizetype m_regionAttribute = -1;
    qsizetype m_regionValue = -1; // where the value of that attribute begins
    Closes m_closes;
    // Address run cache (style-sheet templates).
    qsizetype m_runStart = -1;
    qsizetype m_runEnd = -1;
    qsizetype m_runLastParen = -1;
};
