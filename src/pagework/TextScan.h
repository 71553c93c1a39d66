#pragma once
// Character tests and searches of short texts shared by the per-address
// rules of link finding and the e-mail harvest: words found without regard
// to case as Qt folds it, single characters found eight at a time.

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

// A letter of a word against a character of a text, without regard to
// case as Qt folds it ("s" also matches the long s, "k" the Kelvin sign).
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

// Searches of short texts (addresses), eight characters at a time where
// the processor allows: Qt's searches cost more in their set-up than in
// their scan on a few dozen characters.
#if defined(__SSE2__)
inline unsigned EqualLanes(const char16_t* at, __m128i wanted)
{
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), wanted)));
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
