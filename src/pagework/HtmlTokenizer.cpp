#include "pagework/HtmlTokenizer.h"

#include <cstring>
#include <unordered_set>

namespace html {

namespace {

// White space in a tag: tab, LF, FF, space, and CR (which the standard's
// input stream has already turned into LF).
inline bool IsSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
}

inline bool IsAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// Whether the page holds word (lower-case ASCII) at at, letter case ignored.
bool WordAt(const char* p, qsizetype n, qsizetype at, std::string_view word)
{
    if (at < 0 || at + qsizetype(word.size()) > n)
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(p[at + qsizetype(i)]) != word[i])
            return false;
    return true;
}

// How the text after a start tag is read (the tree builder's switch of the
// tokenizer for these elements). noscript is read as markup, as by a
// browser with scripting off: the pictures it holds are part of the page
// then.
enum class Content { Markup, RawText, Script, PlainText };

Content ContentOf(std::string_view name)
{
    if (name == "script")
        return Content::Script;
    if (name == "style" || name == "textarea" || name == "title" || name == "xmp" || name == "iframe"
        || name == "noembed" || name == "noframes")
        return Content::RawText;
    if (name == "plaintext")
        return Content::PlainText;
    return Content::Markup;
}

class Tokenizer {
public:
    Tokenizer(QByteArrayView page, TokenHandler& handler) : m_p(page.data()), m_n(page.size()), m_handler(handler) {}

    void Run()
    {
        qsizetype i = 0;
        while (i < m_n) {
            const void* lt = std::memchr(m_p + i, '<', std::size_t(m_n - i));
            if (!lt)
                return;
            i = AfterLessThan(static_cast<const char*>(lt) - m_p);
        }
    }

private:
    // The "<" at s begins a tag, a comment... or is text; returns where
    // reading goes on.
    qsizetype AfterLessThan(qsizetype s)
    {
        const qsizetype i = s + 1;
        if (i >= m_n)
            return m_n;
        const char c = m_p[i];
        if (IsAsciiAlpha(c))
            return StartTagAt(s);
        if (c == '/')
            return EndTagOpen(s);
        if (c == '!')
            return MarkupDeclaration(i + 1);
        if (c == '?')
            return BogusComment(i);
        return i;
    }

    qsizetype StartTagAt(qsizetype s)
    {
        bool complete = false;
        const qsizetype end = ReadTag(s + 1, true, &complete);
        if (!complete)
            return m_n;
        m_handler.OnStartTag(StartTag{m_name, m_attributes, Range{s, end}});
        switch (ContentOf(m_name)) {
        case Content::Markup:
            return end;
        case Content::PlainText:
            m_handler.OnRawText(m_name, Range{end, m_n});
            return m_n;
        case Content::RawText: {
            const qsizetype close = RawTextEnd(end, m_name);
            m_handler.OnRawText(m_name, Range{end, close});
            return close;
        }
        case Content::Script: {
            const qsizetype close = ScriptEnd(end);
            m_handler.OnRawText(m_name, Range{end, close});
            return close;
        }
        }
        return end;
    }

    qsizetype EndTagOpen(qsizetype s)
    {
        const qsizetype i = s + 2;
        if (i >= m_n)
            return m_n;
        if (IsAsciiAlpha(m_p[i])) {
            // Read like a start tag (a ">" inside a quoted attribute does not
            // end it), reported to no one.
            bool complete = false;
            const qsizetype end = ReadTag(i, false, &complete);
            return complete ? end : m_n;
        }
        if (m_p[i] == '>')
            return i + 1;
        return BogusComment(i);
    }

    // After "<!".
    qsizetype MarkupDeclaration(qsizetype i)
    {
        if (i + 1 < m_n && m_p[i] == '-' && m_p[i + 1] == '-')
            return Comment(i + 2);
        // A doctype, a CDATA section outside SVG and MathML and anything
        // else end at the first ">" alike.
        return BogusComment(i);
    }

    qsizetype BogusComment(qsizetype i)
    {
        const void* gt = i < m_n ? std::memchr(m_p + i, '>', std::size_t(m_n - i)) : nullptr;
        return gt ? static_cast<const char*>(gt) - m_p + 1 : m_n;
    }

    // After "<!--": up to "-->" or "--!>"; "<!-->" and "<!--->" end at once.
    qsizetype Comment(qsizetype i)
    {
        if (i < m_n && m_p[i] == '>')
            return i + 1;
        if (i + 1 < m_n && m_p[i] == '-' && m_p[i + 1] == '>')
            return i + 2;
        for (qsizetype q = i; q + 1 < m_n;) {
            const void* dash = std::memchr(m_p + q, '-', std::size_t(m_n - q));
            if (!dash)
                return m_n;
            q = static_cast<const char*>(dash) - m_p;
            if (q + 1 >= m_n)
                return m_n;
            if (m_p[q + 1] != '-') {
                q += 1;
                continue;
            }
            qsizetype r = q + 2;
            while (r < m_n && m_p[r] == '-')
                ++r;
            if (r < m_n && m_p[r] == '>')
                return r + 1;
            if (r + 1 < m_n && m_p[r] == '!' && m_p[r + 1] == '>')
                return r + 2;
            q = r;
        }
        return m_n;
    }

    // Whether "</" + name, ended by white space, "/" or ">", stands at at:
    // the end tag that closes a raw-text element or a script.
    bool EndTagOf(qsizetype at, std::string_view name) const
    {
        if (at + 2 >= m_n || m_p[at] != '<' || m_p[at + 1] != '/')
            return false;
        if (!WordAt(m_p, m_n, at + 2, name))
            return false;
        const qsizetype after = at + 2 + qsizetype(name.size());
        return after < m_n && (IsSpace(m_p[after]) || m_p[after] == '/' || m_p[after] == '>');
    }

    // Where the end tag of a raw-text element stands (the page's end when
    // it has none).
    qsizetype RawTextEnd(qsizetype from, std::string_view name) const
    {
        for (qsizetype i = from; i < m_n;) {
            const void* lt = std::memchr(m_p + i, '<', std::size_t(m_n - i));
            if (!lt)
                return m_n;
            i = static_cast<const char*>(lt) - m_p;
            if (EndTagOf(i, name))
                return i;
            ++i;
        }
        return m_n;
    }

    // The letters of a word starting at i, lower case, compared with
    // "script"; *end is where they stop.
    bool ScriptWordAt(qsizetype i, qsizetype* end) const
    {
        qsizetype j = i;
        while (j < m_n && IsAsciiAlpha(m_p[j]))
            ++j;
        *end = j;
        return j - i == 6 && WordAt(m_p, m_n, i, "script");
    }

    bool IsTagEnd(qsizetype at) const { return at < m_n && (IsSpace(m_p[at]) || m_p[at] == '/' || m_p[at] == '>'); }

    // Where the script's end tag stands, through the standard's script data
    // states: inside "<!--" ... "-->" a "<script>" opens a part in which
    // "</script>" does not end the script.
    qsizetype ScriptEnd(qsizetype from) const
    {
        enum State { Data, Escaped, EscapedDash, EscapedDashDash, Double, DoubleDash, DoubleDashDash };
        State state = Data;
        const std::string_view script = "script";
        qsizetype i = from;
        while (i < m_n) {
            if (state == Data) {
                const void* lt = std::memchr(m_p + i, '<', std::size_t(m_n - i));
                if (!lt)
                    return m_n;
                i = static_cast<const char*>(lt) - m_p;
                if (EndTagOf(i, script))
                    return i;
                if (i + 3 < m_n && m_p[i + 1] == '!' && m_p[i + 2] == '-' && m_p[i + 3] == '-') {
                    i += 4;
                    state = EscapedDashDash;
                } else {
                    ++i;
                }
                continue;
            }
            const char c = m_p[i];
            const bool doubled = state == Double || state == DoubleDash || state == DoubleDashDash;
            if (c == '<') {
                if (!doubled) {
                    if (EndTagOf(i, script))
                        return i;
                    qsizetype end = i + 1;
                    if (i + 1 < m_n && IsAsciiAlpha(m_p[i + 1])) {
                        const bool word = ScriptWordAt(i + 1, &end);
                        if (word && IsTagEnd(end)) {
                            state = Double;
                            i = end + 1;
                            continue;
                        }
                        if (end < m_n && IsTagEnd(end))
                            end += 1; // the character that ended the word is read with it
                    } else if (i + 1 < m_n && m_p[i + 1] == '/') {
                        end = i + 2; // "</" not closing the script: text
                    }
                    state = Escaped;
                    i = end;
                    continue;
                }
                if (i + 1 < m_n && m_p[i + 1] == '/') {
                    qsizetype end = i + 2;
                    const bool word = ScriptWordAt(i + 2, &end);
                    if (word && IsTagEnd(end)) {
                        state = Escaped;
                        i = end + 1;
                        continue;
                    }
                    if (end < m_n && IsTagEnd(end))
                        end += 1;
                    state = Double;
                    i = end;
                    continue;
                }
                state = Double;
                ++i;
                continue;
            }
            if (c == '-') {
                switch (state) {
                case Escaped:
                    state = EscapedDash;
                    break;
                case EscapedDash:
                    state = EscapedDashDash;
                    break;
                case Double:
                    state = DoubleDash;
                    break;
                case DoubleDash:
                    state = DoubleDashDash;
                    break;
                default:
                    break; // the dash-dash states stay
                }
            } else if (c == '>' && (state == EscapedDashDash || state == DoubleDashDash)) {
                state = Data;
            } else {
                state = doubled ? Double : Escaped;
            }
            ++i;
        }
        return m_n;
    }

    // A tag's name and attributes from its first name character; returns
    // where it ends (after ">"). *complete is false when the page ends
    // inside it. With keep, the name and attributes are kept for the
    // handler.
    qsizetype ReadTag(qsizetype i, bool keep, bool* complete)
    {
        *complete = false;
        const qsizetype nameStart = i;
        while (i < m_n && !IsSpace(m_p[i]) && m_p[i] != '/' && m_p[i] != '>')
            ++i;
        if (keep) {
            m_name.assign(m_p + nameStart, std::size_t(i - nameStart));
            for (char& c : m_name)
                c = Lower(c);
            m_attributes.clear();
        }
        for (;;) {
            while (i < m_n && IsSpace(m_p[i]))
                ++i;
            if (i >= m_n)
                return m_n;
            const char c = m_p[i];
            if (c == '>') {
                *complete = true;
                return i + 1;
            }
            if (c == '/') {
                ++i;
                continue;
            }
            Attribute attribute;
            attribute.name.begin = i;
            ++i; // the first character belongs to the name, even a "="
            while (i < m_n && !IsSpace(m_p[i]) && m_p[i] != '/' && m_p[i] != '>' && m_p[i] != '=')
                ++i;
            attribute.name.end = i;
            while (i < m_n && IsSpace(m_p[i]))
                ++i;
            if (i < m_n && m_p[i] == '=') {
                ++i;
                while (i < m_n && IsSpace(m_p[i]))
                    ++i;
                if (i >= m_n)
                    return m_n;
                const char q = m_p[i];
                attribute.hasValue = true;
                if (q == '"' || q == '\'') {
                    const void* close = std::memchr(m_p + i + 1, q, std::size_t(m_n - i - 1));
                    if (!close)
                        return m_n;
                    const qsizetype end = static_cast<const char*>(close) - m_p;
                    attribute.quote = q;
                    attribute.value = {i + 1, end};
                    i = end + 1;
                } else if (q == '>') {
                    attribute.value = {i, i}; // no value: empty
                } else {
                    const qsizetype start = i;
                    while (i < m_n && !IsSpace(m_p[i]) && m_p[i] != '>')
                        ++i;
                    attribute.value = {start, i};
                }
            } else {
                attribute.value = {attribute.name.end, attribute.name.end};
            }
            if (keep)
                Keep(attribute);
        }
    }

    // Keeps an attribute unless one of its name is kept already. A tag
    // with many attributes has their names in a set, so that a page of one
    // endless tag is read in linear time.
    void Keep(const Attribute& attribute)
    {
        constexpr std::size_t kLooked = 16;
        std::string name(m_p + attribute.name.begin, std::size_t(attribute.name.size()));
        for (char& c : name)
            c = Lower(c);
        if (m_attributes.size() < kLooked) {
            for (const Attribute& kept : m_attributes)
                if (kept.name.size() == attribute.name.size() && WordAt(m_p, m_n, kept.name.begin, name))
                    return;
        } else {
            if (m_attributes.size() == kLooked) {
                m_names.clear();
                for (const Attribute& kept : m_attributes) {
                    std::string keptName(m_p + kept.name.begin, std::size_t(kept.name.size()));
                    for (char& c : keptName)
                        c = Lower(c);
                    m_names.insert(std::move(keptName));
                }
            }
            if (!m_names.insert(name).second)
                return;
        }
        m_attributes.push_back(attribute);
    }

    const char* m_p;
    qsizetype m_n;
    TokenHandler& m_handler;
    std::string m_name;
    std::vector<Attribute> m_attributes;
    std::unordered_set<std::string> m_names; // of m_attributes, once they are many
};

} // namespace

bool NameIs(QByteArrayView page, Range range, std::string_view name)
{
    return range.size() == qsizetype(name.size()) && WordAt(page.data(), page.size(), range.begin, name);
}

void Tokenize(QByteArrayView page, TokenHandler& handler)
{
    Tokenizer(page, handler).Run();
}

} // namespace html
