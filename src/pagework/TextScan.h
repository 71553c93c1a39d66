#pragma once
// Character tests shared by the hand-written scanners of link finding and
// re-linking, which give exactly what the regular expressions they replace
// would match (case-insensitive, white space as \s reads it), in one
// left-to-right pass over the page.

#include <QString>
#include <QStringView>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace links {

// White space as the regular-expression engine reads \s.
inline bool IsBlank(char16_t c)
{
    return c == 0x20 || (c >= 0x09 && c <= 0x0D);
}

// A letter of a pattern against a character of the page, without regard
// to case, as the engine folds case ("s" also matches the long s, "k" the
// Kelvin sign).
inline bool SameLetter(char16_t text, char16_t pattern)
{
    if (text == pattern)
        return true;
    // A letter's other case differs in the 0x20 bit alone; no other
    // character of a pattern (digits, "@", "-", "_") comes to a letter so.
    const char16_t lower = pattern | 0x20;
    if (lower < 'a' || lower > 'z')
        return false;
    if ((text | 0x20) == lower)
        return true;
    return (lower == 's' && text == 0x017F) || (lower == 'k' && text == 0x212A);
}

// The characters of the page one letter of a pattern matches (SameLetter),
// worked out once for scanning every character.
class LetterMatch {
public:
    explicit LetterMatch(char16_t pattern) : m_lower(pattern), m_upper(pattern), m_other(pattern)
    {
        const char16_t lower = (pattern >= 'A' && pattern <= 'Z') ? static_cast<char16_t>(pattern - 'A' + 'a') : pattern;
        if (lower >= 'a' && lower <= 'z') {
            m_lower = lower;
            m_upper = static_cast<char16_t>(lower - 'a' + 'A');
            m_other = lower == 's' ? char16_t(0x017F) : lower == 'k' ? char16_t(0x212A) : lower;
        }
    }
    bool operator()(char16_t text) const { return text == m_lower || text == m_upper || text == m_other; }

private:
    char16_t m_lower, m_upper, m_other;
};

// Whether word (of ASCII letters, digits and marks) stands at at in text,
// letter case ignored as above.
inline bool WordAt(QStringView text, qsizetype at, QStringView word)
{
    if (at < 0 || at + word.size() > text.size())
        return false;
    const char16_t* t = text.utf16() + at;
    const char16_t* w = word.utf16();
    for (qsizetype i = 0; i < word.size(); ++i)
        if (!SameLetter(t[i], w[i]))
            return false;
    return true;
}

// WordAt for one word tried at many places of a text: four characters
// compared at once, a letter folded by its 0x20 bit (which makes its two
// cases one and no other ASCII character like them). Only where a word with
// an "s" or a "k" meets characters outside ASCII (the long s, the Kelvin
// sign) is the place tried as WordAt tries it.
class WordMatch {
public:
    // (The word's text is shared, not copied.)
    explicit WordMatch(const QString& word = QString()) : m_word(word)
    {
        m_blocks = static_cast<int>((word.size() + 3) / 4);
        if (m_blocks > kMostBlocks) {
            m_blocks = 0; // a long word is always tried as WordAt tries it
            return;
        }
        char16_t used[kMostBlocks * 4] = {}, fold[kMostBlocks * 4] = {}, lower[kMostBlocks * 4] = {};
        for (qsizetype i = 0; i < word.size(); ++i) {
            const char16_t c = word.at(i).unicode();
            const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
            m_special |= letter && ((c | 0x20) == 's' || (c | 0x20) == 'k');
            used[i] = 0xFFFF;
            fold[i] = letter ? 0x20 : 0;
            lower[i] = letter ? c | 0x20 : c;
        }
        // Laid out as the text's characters are, whatever the byte order.
        std::memcpy(m_used, used, sizeof m_used);
        std::memcpy(m_fold, fold, sizeof m_fold);
        std::memcpy(m_lower, lower, sizeof m_lower);
    }

    qsizetype size() const { return m_word.size(); }

    bool operator()(const char16_t* text, qsizetype size, qsizetype at) const
    {
        if (at < 0 || at + m_word.size() > size)
            return false;
        // The blocks read up to three characters past the word: near the
        // end of the text, and for long words, the characters one by one.
        if (m_blocks == 0 || at + 4 * m_blocks > size)
            return WordAt(QStringView(text, size), at, m_word);
        for (int b = 0; b < m_blocks; ++b) {
            quint64 chars;
            std::memcpy(&chars, text + at + 4 * b, sizeof chars);
            // A block of ASCII characters that differs differs for WordAt too.
            if (((chars | m_fold[b]) & m_used[b]) != m_lower[b])
                return m_special && (chars & m_used[b] & kBeyondAscii) != 0 && WordAt(QStringView(text, size), at, m_word);
        }
        return true;
    }

private:
    static constexpr quint64 kBeyondAscii = 0xFF80FF80FF80FF80;

    static constexpr int kMostBlocks = 4;
    QString m_word;
    int m_blocks = 0;
    bool m_special = false;
    quint64 m_used[kMostBlocks] = {};
    quint64 m_fold[kMostBlocks] = {};
    quint64 m_lower[kMostBlocks] = {};
};

// Whether text begins with start (a short literal), compared as it stands.
inline bool Begins(QStringView text, std::u16string_view start)
{
    return text.size() >= static_cast<qsizetype>(start.size()) && std::equal(start.begin(), start.end(), text.utf16());
}
// The same for a literal: its length known when compiled, its few
// characters compared in place (the view of it was measured and compared by
// library calls at every address).
template <size_t N>
inline bool Begins(QStringView text, const char16_t (&start)[N])
{
    constexpr qsizetype size = N - 1;
    if (text.size() < size)
        return false;
    for (qsizetype i = 0; i < size; ++i)
        if (text.utf16()[i] != start[i])
            return false;
    return true;
}

// Searches of short texts (addresses), eight characters at a time where
// the processor allows: Qt's searches cost more in their set-up than in
// their scan on a few dozen characters.
#if defined(__SSE2__)
inline unsigned EqualLanes(const char16_t* at, __m128i wanted)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), wanted)));
}
#endif

// The first c at or after from (-1: none).
inline qsizetype FindIn(QStringView text, char16_t c, qsizetype from = 0)
{
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = std::max<qsizetype>(from, 0);
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    for (; i + 8 <= n; i += 8)
        if (const unsigned mask = EqualLanes(t + i, wanted))
            return i + std::countr_zero(mask) / 2;
    // The last few characters: the last eight read again, those before
    // i left out.
    if (i < n && n >= 8) {
        const unsigned mask = EqualLanes(t + n - 8, wanted) & (0xFFFFu << (2 * (i - (n - 8))));
        return mask ? n - 8 + std::countr_zero(mask) / 2 : -1;
    }
#endif
    for (; i < n; ++i)
        if (t[i] == c)
            return i;
    return -1;
}

// The last c (-1: none).
inline qsizetype FindLastIn(QStringView text, char16_t c)
{
    const char16_t* t = text.utf16();
    qsizetype i = text.size();
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    for (; i >= 8; i -= 8)
        if (const unsigned mask = EqualLanes(t + i - 8, wanted))
            return i - 8 + (31 - std::countl_zero(mask)) / 2;
    // The first few characters: the first eight read again, those from i
    // on left out.
    if (i > 0 && text.size() >= 8) {
        const unsigned mask = EqualLanes(t, wanted) & ((1u << (2 * i)) - 1);
        return mask ? (31 - std::countl_zero(mask)) / 2 : -1;
    }
#endif
    while (--i >= 0)
        if (t[i] == c)
            return i;
    return -1;
}

// The first place where c stands twice in a row (-1: none).
inline qsizetype FindDoubled(QStringView text, char16_t c)
{
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    for (; i + 9 <= n; i += 8)
        if (const unsigned mask = EqualLanes(t + i, wanted) & EqualLanes(t + i + 1, wanted))
            return i + std::countr_zero(mask) / 2;
    // The last pairs: the last nine characters read again, the pairs
    // before i left out.
    if (i + 1 < n && n >= 9) {
        const unsigned mask = EqualLanes(t + n - 9, wanted) & EqualLanes(t + n - 8, wanted) & (0xFFFFu << (2 * (i - (n - 9))));
        return mask ? n - 9 + std::countr_zero(mask) / 2 : -1;
    }
#endif
    for (; i + 1 < n; ++i)
        if (t[i] == c && t[i + 1] == c)
            return i;
    return -1;
}

// The first position at or after from where word (beginning with an ASCII
// letter) stands in text, letter case ignored as WordAt ignores it; -1 when
// it stands nowhere. Blocks of text without the word's first letter are
// passed over a block at a time.
inline qsizetype IndexOfWord(QStringView text, QStringView word, qsizetype from = 0)
{
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    const char16_t lower = word.at(0).unicode() | 0x20;
    // Two signs outside ASCII also stand for "s" and "k".
    const bool skipBlocks = lower != u's' && lower != u'k';
    constexpr qsizetype kBlock = 16;
    for (qsizetype at = std::max<qsizetype>(from, 0); at + word.size() <= n;) {
        if (skipBlocks && at + kBlock <= n) {
            bool any = false;
            for (qsizetype i = 0; i < kBlock; ++i)
                any |= (t[at + i] | 0x20) == lower;
            if (!any) {
                at += kBlock;
                continue;
            }
        }
        const qsizetype stop = std::min(at + kBlock, n);
        for (; at < stop; ++at)
            if (WordAt(text, at, word))
                return at;
    }
    return -1;
}

// The first place at or after a position that holds one of a few
// characters, for passing over the long stretches of a page where nothing
// can begin: where the processor allows, eight characters are tested at a
// time against up to eight wanted ones.
class AnyOf {
public:
    explicit AnyOf(const std::vector<char16_t>& wanted) : m_wanted(wanted)
    {
        std::sort(m_wanted.begin(), m_wanted.end());
        m_wanted.erase(std::unique(m_wanted.begin(), m_wanted.end()), m_wanted.end());
#if defined(__SSE2__)
        m_wide = !m_wanted.empty() && m_wanted.size() <= kWide;
        // The lanes after the wanted characters repeat the first, so that
        // a fixed number of them is compared.
        for (size_t k = 0; k < kWide && m_wide; ++k)
            m_lanes[k] = _mm_set1_epi16(static_cast<short>(m_wanted[k < m_wanted.size() ? k : 0]));
#endif
    }

    // The text's size when none is left.
    qsizetype Next(const char16_t* text, qsizetype size, qsizetype from) const
    {
        qsizetype i = from;
#if defined(__SSE2__)
        if (m_wide) {
            const qsizetype at = m_wanted.size() <= 4 ? NextWide<4>(text, size, i) : NextWide<kWide>(text, size, i);
            if (at >= 0)
                return at;
        }
#endif
        for (; i < size; ++i)
            if (std::binary_search(m_wanted.begin(), m_wanted.end(), text[i]))
                return i;
        return size;
    }

private:
#if defined(__SSE2__)
    static constexpr size_t kWide = 8;

    // Eight characters at a time against the first lanes: the place found
    // (-1: none in the blocks read; i is then where they end).
    template <size_t lanes>
    qsizetype NextWide(const char16_t* text, qsizetype size, qsizetype& i) const
    {
        for (; i + 8 <= size; i += 8) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            __m128i hit = _mm_cmpeq_epi16(chunk, m_lanes[0]);
            for (size_t k = 1; k < lanes; ++k)
                hit = _mm_or_si128(hit, _mm_cmpeq_epi16(chunk, m_lanes[k]));
            if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit)))
                return i + std::countr_zero(mask) / 2;
        }
        return -1;
    }
#endif

    std::vector<char16_t> m_wanted;
#if defined(__SSE2__)
    bool m_wide = false;
    __m128i m_lanes[kWide];
#endif
};

} // namespace links
