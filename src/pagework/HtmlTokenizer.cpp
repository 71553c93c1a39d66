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
    Tokenizer(QByteArrayView page, TokenHandler& handler) : m_page(page.data()), m_size(page.size()), m_handler(handler)
    {
    }

    void Run()
    {
        qsizetype i = 0;
        while (i < m_size) {
            const void* lt = std::memchr(m_page + i, '<', std::size_t(m_size - i));
            if (!lt)
                return;
            i = AfterLessThan(static_cast<const char*>(lt) - m_page);
        }
    }

private:
    // The "<" at lessThan begins a tag, a comment... or is text; returns where
    // reading goes on.
    qsizetype AfterLessThan(qsizetype lessThan)
    {
        const qsizetype i = lessThan + 1;
        if (i >= m_size)
            return m_size;
        const char c = m_page[i];
        if (IsAsciiAlpha(c))
            return StartTagAt(lessThan);
        if (c == '/')
            return EndTagOpen(lessThan);
        if (c == '!')
            return MarkupDeclaration(i + 1);
        if (c == '?')
            return BogusComment(i);
        return i;
    }

    qsizetype StartTagAt(qsizetype lessThan)
    {
        bool complete = false;
        const qsizetype end = ReadTag(lessThan + 1, true, &complete);
        if (!complete)
            return m_size;
        m_handler.OnStartTag(StartTag{m_name, m_attributes, Range{lessThan, end}});
        switch (ContentOf(m_name)) {
        case Content::Markup:
            return end;
        case Content::PlainText:
            m_handler.OnRawText(m_name, Range{end, m_size});
            return m_size;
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

    qsizetype EndTagOpen(qsizetype lessThan)
    {
        const qsizetype i = lessThan + 2;
        if (i >= m_size)
            return m_size;
        if (IsAsciiAlpha(m_page[i])) {
            // Read like a start tag (a ">" inside a quoted attribute does not
            // end it), reported to no one.
            bool complete = false;
            const qsizetype end = ReadTag(i, false, &complete);
            return complete ? end : m_size;
        }
        if (m_page[i] == '>')
            return i + 1;
        return BogusComment(i);
    }

    // After "<!".
    qsizetype MarkupDeclaration(qsizetype i)
    {
        if (i + 1 < m_size && m_page[i] == '-' && m_page[i + 1] == '-')
            return Comment(i + 2);
        // A doctype, a CDATA section outside SVG and MathML and anything
        // else end at the first ">" alike.
        return BogusComment(i);
    }

    qsizetype BogusComment(qsizetype i)
    {
        const void* gt = i < m_size ? std::memchr(m_page + i, '>', std::size_t(m_size - i)) : nullptr;
        return gt ? static_cast<const char*>(gt) - m_page + 1 : m_size;
    }

    // After "<!--": up to "-->" or "--!>"; "<!-->" and "<!--->" end at once.
    qsizetype Comment(qsizetype i)
    {
        if (i < m_size && m_page[i] == '>')
            return i + 1;
        if (i + 1 < m_size && m_page[i] == '-' && m_page[i + 1] == '>')
            return i + 2;
        for (qsizetype dashes = i; dashes + 1 < m_size;) {
            const void* dash = std::memchr(m_page + dashes, '-', std::size_t(m_size - dashes));
            if (!dash)
                return m_size;
            dashes = static_cast<const char*>(dash) - m_page;
            if (dashes + 1 >= m_size)
                return m_size;
            if (m_page[dashes + 1] != '-') {
                dashes += 1;
                continue;
            }
            qsizetype pastDashes = dashes + 2;
            while (pastDashes < m_size && m_page[pastDashes] == '-')
                ++pastDashes;
            if (pastDashes < m_size && m_page[pastDashes] == '>')
                return pastDashes + 1;
            if (pastDashes + 1 < m_size && m_page[pastDashes] == '!' && m_page[pastDashes + 1] == '>')
                return pastDashes + 2;
            dashes = pastDashes;
        }
        return m_size;
    }

    // Whether "</" + name, ended by white space, "/" or ">", stands at at:
    // the end tag that closes a raw-text element or a script.
    bool EndTagOf(qsizetype at, std::string_view name) const
    {
        if (at + 2 >= m_size || m_page[at] != '<' || m_page[at + 1] != '/')
            return false;
        if (!WordAt(m_page, m_size, at + 2, name))
            return false;
        const qsizetype after = at + 2 + qsizetype(name.size());
        return after < m_size && (IsSpace(m_page[after]) || m_page[after] == '/' || m_page[after] == '>');
    }

    // Where the end tag of a raw-text element stands (the page's end when
    // it has none).
    qsizetype RawTextEnd(qsizetype from, std::string_view name) const
    {
        for (qsizetype i = from; i < m_size;) {
            const void* lt = std::memchr(m_page + i, '<', std::size_t(m_size - i));
            if (!lt)
                return m_size;
            i = static_cast<const char*>(lt) - m_page;
            if (EndTagOf(i, name))
                return i;
            ++i;
        }
        return m_size;
    }

    // The letters of a word starting at i, lower case, compared with
    // "script"; *end is where they stop.
    bool ScriptWordAt(qsizetype i, qsizetype* end) const
    {
        qsizetype j = i;
        while (j < m_size && IsAsciiAlpha(m_page[j]))
            ++j;
        *end = j;
        return j - i == 6 && WordAt(m_page, m_size, i, "script");
    }

    bool IsTagEnd(qsizetype at) const
    {
        return at < m_size && (IsSpace(m_page[at]) || m_page[at] == '/' || m_page[at] == '>');
    }

    // Where the script's end tag stands, through the standard's script data
    // states: inside "<!--" ... "-->" a "<script>" opens a part in which
    // "</script>" does not end the script.
    qsizetype ScriptEnd(qsizetype from) const
    {
        enum State { Data, Escaped, EscapedDash, EscapedDashDash, Double, DoubleDash, DoubleDashDash };
        State state = Data;
        const std::string_view script = "script";
        qsizetype i = from;
        while (i < m_size) {
            if (state == Data) {
                const void* lt = std::memchr(m_page + i, '<', std::size_t(m_size - i));
                if (!lt)
                    return m_size;
                i = static_cast<const char*>(lt) - m_page;
                if (EndTagOf(i, script))
                    return i;
                if (i + 3 < m_size && m_page[i + 1] == '!' && m_page[i + 2] == '-' && m_page[i + 3] == '-') {
                    i += 4;
                    state = EscapedDashDash;
                } else {
                    ++i;
                }
                continue;
            }
            const char c = m_page[i];
            const bool doubled = state == Double || state == DoubleDash || state == DoubleDashDash;
            if (c == '<') {
                if (!doubled) {
                    if (EndTagOf(i, script))
                        return i;
                    qsizetype end = i + 1;
                    if (i + 1 < m_size && IsAsciiAlpha(m_page[i + 1])) {
                        const bool word = ScriptWordAt(i + 1, &end);
                        if (word && IsTagEnd(end)) {
                            state = Double;
                            i = end + 1;
                            continue;
                        }
                        if (end < m_size && IsTagEnd(end))
                            end += 1; // the character that ended the word is read with it
                    } else if (i + 1 < m_size && m_page[i + 1] == '/') {
                        end = i + 2; // "</" not closing the script: text
                    }
                    state = Escaped;
                    i = end;
                    continue;
                }
                if (i + 1 < m_size && m_page[i + 1] == '/') {
                    qsizetype end = i + 2;
                    const bool word = ScriptWordAt(i + 2, &end);
                    if (word && IsTagEnd(end)) {
                        state = Escaped;
                        i = end + 1;
                        continue;
                    }
                    if (end < m_size && IsTagEnd(end))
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
        return m_size;
    }

    // A tag's name and attributes from its first name character; returns
    // where it ends (after ">"). *complete is false when the page ends
    // inside it. With keep, the name and attributes are kept for the
    // handler.
    qsizetype ReadTag(qsizetype i, bool keep, bool* complete)
    {
        *complete = false;
        const qsizetype nameStart = i;
        while (i < m_size && !IsSpace(m_page[i]) && m_page[i] != '/' && m_page[i] != '>')
            ++i;
        if (keep) {
            m_name.assign(m_page + nameStart, std::size_t(i - nameStart));
            for (char& c : m_name)
                c = Lower(c);
            m_attributes.clear();
        }
        for (;;) {
            while (i < m_size && IsSpace(m_page[i]))
                ++i;
            if (i >= m_size)
                return m_size;
            const char c = m_page[i];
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
            while (i < m_size && !IsSpace(m_page[i]) && m_page[i] != '/' && m_page[i] != '>' && m_page[i] != '=')
                ++i;
            attribute.name.end = i;
            while (i < m_size && IsSpace(m_page[i]))
                ++i;
            if (i < m_size && m_page[i] == '=') {
                ++i;
                while (i < m_size && IsSpace(m_page[i]))
                    ++i;
                if (i >= m_size)
                    return m_size;
                const char q = m_page[i];
                attribute.hasValue = true;
                if (q == '"' || q == '\'') {
                    const void* close = std::memchr(m_page + i + 1, q, std::size_t(m_size - i - 1));
                    if (!close)
                        return m_size;
                    const qsizetype end = static_cast<const char*>(close) - m_page;
                    attribute.quote = q;
                    attribute.value = {i + 1, end};
                    i = end + 1;
                } else if (q == '>') {
                    attribute.value = {i, i}; // no value: empty
                } else {
                    const qsizetype start = i;
                    while (i < m_size && !IsSpace(m_page[i]) && m_page[i] != '>')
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
        std::string name(m_page + attribute.name.begin, std::size_t(attribute.name.size()));
        for (char& c : name)
            c = Lower(c);
        if (m_attributes.size() < kLooked) {
            for (const Attribute& kept : m_attributes)
                if (kept.name.size() == attribute.name.size() && WordAt(m_page, m_size, kept.name.begin, name))
                    return;
        } else {
            if (m_attributes.size() == kLooked) {
                m_names.clear();
                for (const Attribute& kept : m_attributes) {
                    std::string keptName(m_page + kept.name.begin, std::size_t(kept.name.size()));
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

    const char* m_page;
    qsizetype m_size;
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
