/*
 * Reads character references in attribute values, both from UTF-16 text and from raw page bytes.
 * One template does the reading for both, and the two ReadReference overloads only tell it how to
 * fetch a character; a length of 0 means that the "&" is plain text. DecodeReferences builds the
 * final string from the results, while StructureBytes builds a byte form with a table of page
 * offsets beside it.
 */
#include "pagework/CharacterReferences.h"

#include "pagework/NamedCharacterReferences.h"

#include <algorithm>
#include <string>

namespace html {

namespace {

// The longest name of the table: 32 characters with its ";".
constexpr qsizetype kLongestName = 32;

// Limiting names to ASCII is also what makes the narrowing to char in Read lossless.
inline bool IsAsciiAlnum(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

inline int HexValue(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

// What a numeric reference to a C1 control stands for: the character the
// Windows code page puts there (the standard's table).
char32_t NumericReplacement(char32_t c)
{
    static constexpr char32_t kC1[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178,
    };
    // Zero has to be replaced as well, because a point of 0 means "none" in a Reference and would
    // be dropped by AppendPoint.
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0xFFFD;
    // "&#150;" is index 22 and gives 0x2013, the en dash.
    if (c >= 0x80 && c <= 0x9F)
        return kC1[c - 0x80];
    return c;
}

// The binary search needs the table in ascending byte order of its names. A name with ";" and the
// same name without it are separate keys. The result points into the table and is not the caller's
// to free.
const NamedReference* FindName(std::string_view name)
{
    const std::span<const NamedReference> table = NamedReferences();
    const auto it = std::lower_bound(table.begin(), table.end(), name,
                                     [](const NamedReference& row, std::string_view key) { return row.name < key; });
    return it != table.end() && it->name == name ? &*it : nullptr;
}

// The reading of both kinds of text; at(i) gives the character at i.
template <class At>
Reference Read(At at, qsizetype size, qsizetype amp, char32_t after)
{
    // Past the end stands the character the caller says comes next, so a piece cut from a longer
    // value is read as it would be in place.
    auto charAt = [&](qsizetype i) -> char32_t { return i < size ? at(i) : after; };
    Reference none;
    qsizetype i = amp + 1;
    if (i >= size)
        return none;
    if (at(i) == '#') {
        ++i;
        const bool hex = i < size && (at(i) == 'x' || at(i) == 'X');
        if (hex)
            ++i;
        char32_t value = 0;
        const qsizetype digitsFrom = i;
        // Any number of digits is taken: with the value held at 0x110000 at most, the largest
        // step, 0x110000 * 16 + 15, still fits in 32 bits.
        for (; i < size; ++i) {
            const int digit = hex ? HexValue(at(i)) : (at(i) >= '0' && at(i) <= '9' ? int(at(i) - '0') : -1);
            if (digit < 0)
                break;
            // Past the last character the value stays out of range.
            value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
        }
        if (i == digitsFrom)
            return none;
        // The ";" is optional but counted when present: "&#38;" has length 5, "&#38a" has length
        // 4.
        if (i < size && at(i) == ';')
            ++i;
        return Reference{{NumericReplacement(value), 0}, i - amp};
    }
    // The letters and digits after "&" and a ";" after them, as far as the
    // longest name reaches.
    std::string name;
    while (i < size && qsizetype(name.size()) < kLongestName && IsAsciiAlnum(at(i)))
        name.push_back(char(at(i++)));
    if (name.empty())
        return none;
    // The form with ";" is tried first and needs no look at what follows, so "&copy;=1" is
    // decoded.
    if (i < size && at(i) == ';' && qsizetype(name.size()) < kLongestName) {
        name.push_back(';');
        if (const NamedReference* found = FindName(name))
            return Reference{{found->points[0], found->points[1]}, qsizetype(name.size()) + 1};
        name.pop_back();
    }
    // Drops letters from the right until a name fits. A name found that way is followed by a
    // letter or digit just dropped, so it ends as text: "&notit" finds "not", sees "i" and gives
    // none.
    for (; !name.empty(); name.pop_back()) {
        const NamedReference* found = FindName(name);
        if (!found)
            continue;
        // An older name without ";" right before "=" or a letter or digit
        // is text in an attribute value.
        const char32_t next = charAt(amp + 1 + qsizetype(name.size()));
        if (next == '=' || IsAsciiAlnum(next))
            return none;
        return Reference{{found->points[0], found->points[1]}, qsizetype(name.size()) + 1};
    }
    return none;
}

void AppendPoint(QString& out, char32_t point)
{
    if (point == 0)
        return;
    const char32_t one[1] = {point};
    // Going through UCS-4 yields a surrogate pair for a point above U+FFFF.
    out += QString::fromUcs4(one, 1);
}

} // namespace

Reference ReadReference(QStringView text, qsizetype at, char32_t after)
{
    return Read([text](qsizetype i) { return char32_t(text[i].unicode()); }, text.size(), at, after);
}

Reference ReadReference(QByteArrayView text, qsizetype at, char32_t after)
{
    // Without the unsigned char, a byte from 0x80 up would become a huge char32_t where char is
    // signed.
    return Read([text](qsizetype i) { return char32_t(static_cast<unsigned char>(text[i])); }, text.size(), at, after);
}

QString DecodeReferences(QStringView text, char32_t after)
{
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0)
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (; amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
        if (amp < copied)
            continue;
        const Reference reference = ReadReference(text, amp, after);
        // A refused "&" needs no copying here; it lies in the stretch that the next append takes
        // over.
        if (reference.length == 0)
            continue;
        // Decoded text is not read again, since the search stays in the source: "&amp;lt;" gives
        // "&lt;".
        out += text.sliced(copied, amp - copied);
        AppendPoint(out, reference.points[0]);
        AppendPoint(out, reference.points[1]);
        copied = amp + reference.length;
    }
    out += text.sliced(copied);
    return out;
}

StructureBytes::StructureBytes(QByteArrayView raw, qsizetype pageOffset, bool references)
    : m_raw(raw),
      m_pageOffset(pageOffset)
{
    // In this case Bytes() hands out the caller's own bytes, which this object does not own, so
    // they have to outlive it.
    if (!references || raw.indexOf('&') < 0)
        return;
    m_decoded = true;
    m_bytes.reserve(raw.size());
    m_offsets.reserve(std::size_t(raw.size()) + 1);
    for (qsizetype i = 0; i < raw.size();) {
        const Reference reference = raw[i] == '&' ? ReadReference(raw, i) : Reference{};
        if (reference.length == 0) {
            m_bytes.append(raw[i]);
            m_offsets.push_back(pageOffset + i);
            ++i;
            continue;
        }
        // Each byte made from a reference maps to its "&". "a&amp;b" at page offset 10 gives "a&b"
        // with the offsets 10, 11 and 16, then 17 for the end.
        for (const char32_t point : reference.points) {
            if (point == 0)
                continue;
            // One byte per point, whatever its length in UTF-8: this form serves to find
            // delimiters, not to read the text back.
            m_bytes.append(point < 0x80 ? char(point) : '\x80');
            m_offsets.push_back(pageOffset + i);
        }
        i += reference.length;
    }
    // The extra entry makes PageOffset valid at Bytes().size(); without it that call would index
    // past the vector.
    m_offsets.push_back(pageOffset + raw.size());
}

} // namespace html
