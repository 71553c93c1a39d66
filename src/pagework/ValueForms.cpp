#include "pagework/ValueForms.h"

namespace html {

namespace {

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

qsizetype SkipSpace(QByteArrayView value, qsizetype i)
{
    while (i < value.size() && IsSpace(value[i]))
        ++i;
    return i;
}

// Past a candidate's descriptors ("2x", "100w"), up to the comma that ends
// it (a comma inside parentheses does not).
qsizetype PastDescriptors(QByteArrayView value, qsizetype i)
{
    bool inParens = false;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (inParens) {
            inParens = c != ')';
        } else if (c == '(') {
            inParens = true;
        } else if (c == ',') {
            return i + 1;
        }
    }
    return i;
}

} // namespace

void SourceSetAddresses(QByteArrayView value, std::vector<Range>& found)
{
    qsizetype i = 0;
    for (;;) {
        while (i < value.size() && (IsSpace(value[i]) || value[i] == ','))
            ++i;
        if (i >= value.size())
            return;
        const qsizetype start = i;
        while (i < value.size() && !IsSpace(value[i]))
            ++i;
        qsizetype end = i;
        if (value[end - 1] == ',') {
            // Commas ending the address end the candidate; no descriptors.
            while (end > start && value[end - 1] == ',')
                --end;
        } else {
            i = PastDescriptors(value, i);
        }
        if (end > start)
            found.push_back({start, end});
    }
}

std::optional<Range> RefreshAddress(QByteArrayView value)
{
    qsizetype i = SkipSpace(value, 0);
    // The time: digits, then digits and dots.
    const qsizetype timeStart = i;
    while (i < value.size() && ((value[i] >= '0' && value[i] <= '9') || value[i] == '.'))
        ++i;
    if (i == timeStart)
        return std::nullopt;
    if (i >= value.size())
        return std::nullopt; // the page itself, after a while
    if (value[i] != ';' && value[i] != ',' && !IsSpace(value[i]))
        return std::nullopt;
    i = SkipSpace(value, i);
    if (i < value.size() && (value[i] == ';' || value[i] == ','))
        ++i;
    i = SkipSpace(value, i);
    if (i >= value.size())
        return std::nullopt;
    // "url =" before the address, quotes around it: each may be missing.
    qsizetype address = i;
    auto is = [&](qsizetype at, char letter) { return at < value.size() && (value[at] | 0x20) == letter; };
    bool skipQuotes = !is(i, 'u');
    if (!skipQuotes && is(i + 1, 'r') && is(i + 2, 'l')) {
        qsizetype j = SkipSpace(value, i + 3);
        if (j < value.size() && value[j] == '=') {
            address = SkipSpace(value, j + 1);
            skipQuotes = true;
        }
    }
    qsizetype end = value.size();
    if (skipQuotes && address < value.size() && (value[address] == '"' || value[address] == '\'')) {
        const char quote = value[address];
        ++address;
        const qsizetype close = value.indexOf(quote, address);
        if (close >= 0)
            end = close;
    }
    // White space around the address is no part of it.
    while (address < end && IsSpace(value[address]))
        ++address;
    while (end > address && IsSpace(value[end - 1]))
        --end;
    if (end == address)
        return std::nullopt;
    return Range{address, end};
}

} // namespace html
