#include "pagework/CssScanner.h"

#include <cstring>

namespace css {

namespace {

inline bool IsNewline(char c)
{
    return c == '\n' || c == '\r' || c == '\f';
}

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || IsNewline(c);
}

inline bool IsHex(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A character an identifier goes on with (a "url" right after one is part
// of a longer name, not a url()).
inline bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
           || static_cast<unsigned char>(c) >= 0x80;
}

inline char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

bool WordAt(QByteArrayView sheet, qsizetype at, std::string_view word)
{
    if (at + qsizetype(word.size()) > sheet.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(sheet[at + qsizetype(i)]) != word[i])
            return false;
    return true;
}

// Past an escape whose "\" stands at at (a hexadecimal one takes up to six
// digits and one white space after them).
qsizetype PastEscape(QByteArrayView sheet, qsizetype at)
{
    qsizetype i = at + 1;
    if (i >= sheet.size())
        return i;
    if (!IsHex(char32_t(static_cast<unsigned char>(sheet[i]))))
        return i + 1;
    const qsizetype digitsEnd = std::min(sheet.size(), i + 6);
    while (i < digitsEnd && IsHex(char32_t(static_cast<unsigned char>(sheet[i]))))
        ++i;
    if (i < sheet.size() && sheet[i] == '\r' && i + 1 < sheet.size() && sheet[i + 1] == '\n')
        return i + 2;
    if (i < sheet.size() && IsSpace(sheet[i]))
        ++i;
    return i;
}

struct Quoted {
    qsizetype end = 0;   // where reading goes on
    bool closed = false; // ended by its own quote (not a line end or the text's end)
};

// The string whose quote stands at at.
Quoted SkipString(QByteArrayView sheet, qsizetype at)
{
    const char quote = sheet[at];
    for (qsizetype i = at + 1; i < sheet.size();) {
        const char c = sheet[i];
        if (c == quote)
            return {i + 1, true};
        if (IsNewline(c))
            return {i, false}; // a bad string: the line end is read after it
        i = c == '\\' ? i + 2 : i + 1;
    }
    return {sheet.size(), false};
}

qsizetype SkipComment(QByteArrayView sheet, qsizetype at)
{
    const qsizetype close = sheet.indexOf("*/", at + 2);
    return close < 0 ? sheet.size() : close + 2;
}

qsizetype SkipSpaceAndComments(QByteArrayView sheet, qsizetype i)
{
    for (;;) {
        while (i < sheet.size() && IsSpace(sheet[i]))
            ++i;
        if (i + 1 < sheet.size() && sheet[i] == '/' && sheet[i + 1] == '*')
            i = SkipComment(sheet, i);
        else
            return i;
    }
}

// A bad url(): read past, up to its ")" (escapes skipped).
qsizetype PastBadUrl(QByteArrayView sheet, qsizetype i)
{
    while (i < sheet.size()) {
        if (sheet[i] == ')')
            return i + 1;
        i = sheet[i] == '\\' ? PastEscape(sheet, i) : i + 1;
    }
    return i;
}

// Characters an unquoted url() may not hold.
inline bool BreaksUrl(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return c == '"' || c == '\'' || c == '(' || u <= 0x08 || u == 0x0B || (u >= 0x0E && u <= 0x1F) || u == 0x7F;
}

// "url(" at at; returns where reading goes on.
qsizetype ReadUrl(QByteArrayView sheet, qsizetype at, std::vector<StyleAddress>& found)
{
    qsizetype i = at + 4;
    while (i < sheet.size() && IsSpace(sheet[i]))
        ++i;
    if (i < sheet.size() && (sheet[i] == '"' || sheet[i] == '\'')) {
        const Quoted string = SkipString(sheet, i);
        if (string.closed && string.end - 1 > i + 1)
            found.push_back({StyleAddress::Form::Url, {i + 1, string.end - 1}, sheet[i]});
        return string.end;
    }
    const qsizetype start = i;
    while (i < sheet.size()) {
        const char c = sheet[i];
        if (c == ')')
            break;
        if (IsSpace(c)) {
            const qsizetype end = i;
            while (i < sheet.size() && IsSpace(sheet[i]))
                ++i;
            if (i < sheet.size() && sheet[i] != ')')
                return PastBadUrl(sheet, i);
            if (end > start)
                found.push_back({StyleAddress::Form::Url, {start, end}, 0});
            return i < sheet.size() ? i + 1 : i;
        }
        if (BreaksUrl(c))
            return PastBadUrl(sheet, i);
        if (c == '\\') {
            if (i + 1 < sheet.size() && IsNewline(sheet[i + 1]))
                return PastBadUrl(sheet, i);
            i = PastEscape(sheet, i);
            continue;
        }
        ++i;
    }
    // Ended by ")" or by the end of the text (which closes it too).
    if (i > start)
        found.push_back({StyleAddress::Form::Url, {start, std::min(i, sheet.size())}, 0});
    return i < sheet.size() ? i + 1 : i;
}

// "@import" at at, the "@" included; returns where reading goes on.
qsizetype ReadImport(QByteArrayView sheet, qsizetype at, std::vector<StyleAddress>& found)
{
    const qsizetype i = SkipSpaceAndComments(sheet, at + 7);
    if (i < sheet.size() && (sheet[i] == '"' || sheet[i] == '\'')) {
        const Quoted string = SkipString(sheet, i);
        if (string.closed && string.end - 1 > i + 1)
            found.push_back({StyleAddress::Form::Import, {i + 1, string.end - 1}, sheet[i]});
        return string.end;
    }
    return i; // url(...) or something else: read on from there
}

void AppendPoint(QString& out, char32_t point)
{
    if (point == 0 || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        point = 0xFFFD;
    const char32_t one[1] = {point};
    out += QString::fromUcs4(one, 1);
}

} // namespace

void FindStyleAddresses(QByteArrayView sheet, std::vector<StyleAddress>& found)
{
    const qsizetype n = sheet.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = sheet[i];
        switch (c) {
        case '/':
            i = (i + 1 < n && sheet[i + 1] == '*') ? SkipComment(sheet, i) : i + 1;
            break;
        case '"':
        case '\'':
            i = SkipString(sheet, i).end;
            break;
        case '\\':
            i = PastEscape(sheet, i);
            break;
        case '@':
            if (WordAt(sheet, i + 1, "import") && !(i + 7 < n && (IsNameChar(sheet[i + 7]) || sheet[i + 7] == '\\'))) {
                i = ReadImport(sheet, i, found);
            } else {
                // Another at-rule's name (even "@url").
                ++i;
                while (i < n && IsNameChar(sheet[i]))
                    ++i;
            }
            break;
        case 'u':
        case 'U':
            if (WordAt(sheet, i, "url(") && (i == 0 || !IsNameChar(sheet[i - 1])))
                i = ReadUrl(sheet, i, found);
            else
                ++i;
            break;
        default:
            if (IsNameChar(c)) {
                // A name is read whole: a "url(" inside one is not a url().
                ++i;
                while (i < n && IsNameChar(sheet[i]))
                    ++i;
            } else {
                ++i;
            }
            break;
        }
    }
}

QString DecodeEscapes(QStringView written)
{
    if (written.indexOf(u'\\') < 0)
        return written.toString();
    QString out;
    out.reserve(written.size());
    const qsizetype n = written.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = written[i].unicode();
        if (c != u'\\') {
            out += QChar(c);
            ++i;
            continue;
        }
        ++i;
        if (i >= n)
            break; // a "\" at the end stands for nothing
        const char16_t e = written[i].unicode();
        if (IsHex(e)) {
            char32_t point = 0;
            const qsizetype digitsEnd = std::min(n, i + 6);
            while (i < digitsEnd && IsHex(written[i].unicode())) {
                const char16_t d = written[i].unicode();
                point = point * 16 + char32_t(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
                ++i;
            }
            if (i + 1 < n && written[i] == u'\r' && written[i + 1] == u'\n')
                i += 2;
            else if (i < n
                     && (written[i] == u' ' || written[i] == u'\t' || written[i] == u'\n' || written[i] == u'\r'
                         || written[i] == u'\f'))
                ++i;
            AppendPoint(out, point);
            continue;
        }
        if (e == u'\n' || e == u'\r' || e == u'\f') {
            // An escaped line end continues a string and stands for nothing.
            i += (e == u'\r' && i + 1 < n && written[i + 1] == u'\n') ? 2 : 1;
            continue;
        }
        // Any other character stands for itself (a surrogate pair whole).
        out += QChar(e);
        ++i;
    }
    return out;
}

} // namespace css
