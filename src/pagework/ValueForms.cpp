#include "pagework/ValueForms.h"

namespace html {

namespace {

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

qsizetype SkipSpace(QByteArrayView t, qsizetype i)
{
    while (i < t.size() && IsSpace(t[i]))
        ++i;
    return i;
}

// Past a candidate's descriptors ("2x", "100w"), up to the comma that ends
// it (a comma inside parentheses does not).
qsizetype PastDescriptors(QByteArrayView t, qsizetype i)
{
    bool inParens = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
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

void SourceSetAddresses(QByteArrayView t, std::vector<Range>& found)
{
    qsizetype i = 0;
    for (;;) {
        while (i < t.size() && (IsSpace(t[i]) || t[i] == ','))
            ++i;
        if (i >= t.size())
            return;
        const qsizetype start = i;
        while (i < t.size() && !IsSpace(t[i]))
            ++i;
        qsizetype end = i;
        if (t[end - 1] == ',') {
            // Commas ending the address end the candidate; no descriptors.
            while (end > start && t[end - 1] == ',')
                --end;
        } else {
            i = PastDescriptors(t, i);
        }
        if (end > start)
            found.push_back({start, end});
    }
}

std::optional<Range> RefreshAddress(QByteArrayView t)
{
    qsizetype i = SkipSpace(t, 0);
    // The time: digits, then digits and dots.
    const qsizetype timeStart = i;
    while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.'))
        ++i;
    if (i == timeStart)
        return std::nullopt;
    if (i >= t.size())
        return std::nullopt; // the page itself, after a while
    if (t[i] != ';' && t[i] != ',' && !IsSpace(t[i]))
        return std::nullopt;
    i = SkipSpace(t, i);
    if (i < t.size() && (t[i] == ';' || t[i] == ','))
        ++i;
    i = SkipSpace(t, i);
    if (i >= t.size())
        return std::nullopt;
    // "url =" before the address, quotes around it: each may be missing.
    qsizetype address = i;
    auto is = [&](qsizetype at, char letter) { return at < t.size() && (t[at] | 0x20) == letter; };
    bool skipQuotes = !is(i, 'u');
    if (!skipQuotes && is(i + 1, 'r') && is(i + 2, 'l')) {
        qsizetype j = SkipSpace(t, i + 3);
        if (j < t.size() && t[j] == '=') {
            address = SkipSpace(t, j + 1);
            skipQuotes = true;
        }
    }
    qsizetype end = t.size();
    if (skipQuotes && address < t.size() && (t[address] == '"' || t[address] == '\'')) {
        const char quote = t[address];
        ++address;
        const qsizetype close = t.indexOf(quote, address);
        if (close >= 0)
            end = close;
    }
    // White space around the address is no part of it.
    while (address < end && IsSpace(t[address]))
        ++address;
    while (end > address && IsSpace(t[end - 1]))
        --end;
    if (end == address)
        return std::nullopt;
    return Range{address, end};
}

} // namespace html
