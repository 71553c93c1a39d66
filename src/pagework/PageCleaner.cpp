#include "pagework/PageCleaner.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace links {

namespace {

// A line break that cannot overlap itself (CR LF) makes every collapse
// below a single left-to-right pass.
bool SelfOverlapping(const QString& lineBreak)
{
    for (qsizetype k = 1; k < lineBreak.size(); ++k)
        if (QStringView(lineBreak).left(k) == QStringView(lineBreak).right(k))
            return true;
    return false;
}

void ReplaceUntilGone(QString& text, const QString& from, const QString& to)
{
    do {
        text.replace(from, to);
    } while (text.contains(from));
}

// The steps after the first are stages of one pipeline: each takes what the
// step before it puts out, a character or the line break as a whole, and
// hands its own output on. None of them ever puts out more than it took, so
// the last one writes over the text it is reading.

// Writes the result.
struct Writer {
    QChar* out;
    QStringView lineBreak;

    void Char(char16_t c) { *out++ = QChar(c); }
    void Break()
    {
        for (QChar c : lineBreak)
            *out++ = c;
    }
    void Finish() {}
};

// Every line break followed by one or more (filler, line break) becomes a
// single line break: lines holding only the filler character go. A filler
// right after a line break is held until what follows it decides.
template <class Next>
struct DropFillerLines {
    Next& next;
    char16_t filler;
    enum class State { Inside, AfterBreak, Holding } state = State::Inside;

    void Char(char16_t c)
    {
        if (state == State::AfterBreak && c == filler) {
            state = State::Holding;
            return;
        }
        if (state == State::Holding)
            next.Char(filler);
        state = State::Inside;
        next.Char(c);
    }
    void Break()
    {
        // A held filler and this break are the line that goes.
        if (state != State::Holding)
            next.Break();
        state = State::AfterBreak;
    }
    void Finish()
    {
        if (state == State::Holding)
            next.Char(filler);
        next.Finish();
    }
};

// Every run of blanks becomes one.
template <class Next>
struct CollapseBlanks {
    Next& next;
    bool afterBlank = false;

    void Char(char16_t c)
    {
        const bool blank = c == u' ';
        if (!(blank && afterBlank))
            next.Char(c);
        afterBlank = blank;
    }
    void Break()
    {
        afterBlank = false;
        next.Break();
    }
    void Finish() { next.Finish(); }
};

// The first position at or after from (the text's size when none) of a
// character a stage acts on: a tab, the line break's first character or a
// blank after a blank (afterBlank: the character before from was one).
// Eight characters are tested at a time where the processor allows.
qsizetype NextActedOn(const char16_t* chars, qsizetype from, qsizetype size, char16_t lineBreakFirst, bool afterBlank)
{
    qsizetype at = from;
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi16(u'\t');
    const __m128i first = _mm_set1_epi16(static_cast<short>(lineBreakFirst));
    const __m128i blank = _mm_set1_epi16(u' ');
    for (; at + 8 <= size; at += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at));
        const unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, blank)));
        const unsigned stops = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, tab), _mm_cmpeq_epi16(chunk, first))));
        // Two bits per character: the blanks one character on, the one
        // before this stretch in front.
        const unsigned afterBlanks = ((blanks << 2) | (afterBlank ? 3u : 0u)) & 0xFFFFu;
        if (const unsigned hit = stops | (blanks & afterBlanks))
            return at + std::countr_zero(hit) / 2;
        afterBlank = (blanks >> 14) != 0;
    }
#endif
    for (; at < size; ++at) {
        const char16_t c = chars[at];
        if (c == u'\t' || c == lineBreakFirst || (c == u' ' && afterBlank))
            return at;
        afterBlank = c == u' ';
    }
    return size;
}

} // namespace

QString CleanPageText(QString text, const QString& lineBreak)
{
    if (lineBreak.isEmpty() || SelfOverlapping(lineBreak) || lineBreak.contains(QLatin1Char(' '))
        || lineBreak.contains(QLatin1Char('\t'))) {
        ReplaceUntilGone(text, lineBreak + lineBreak, lineBreak);
        ReplaceUntilGone(text, QStringLiteral("  "), QStringLiteral(" "));
        ReplaceUntilGone(text, lineBreak + QLatin1Char(' ') + lineBreak, lineBreak);
        ReplaceUntilGone(text, lineBreak + QLatin1Char('\t') + lineBreak, lineBreak);
        return text;
    }
    const qsizetype size = text.size();
    if (size == 0)
        return text;
    QChar* data = text.data();
    const char16_t* chars = reinterpret_cast<const char16_t*>(data);
    const char16_t* lb = reinterpret_cast<const char16_t*>(lineBreak.constData());
    const qsizetype lbSize = lineBreak.size();

    Writer writer{data, lineBreak};
    DropFillerLines<Writer> tabs{writer, u'\t'};
    DropFillerLines<DropFillerLines<Writer>> blanks{tabs, u' '};
    CollapseBlanks<DropFillerLines<DropFillerLines<Writer>>> collapse{blanks};

    // First step: every run of line breaks becomes one. Inside a line, up
    // to the next character a stage acts on (NextActedOn), every stage
    // hands on what it takes as it is: that stretch is moved as a whole
    // (and not at all while nothing before it was taken out).
    bool afterBreak = false;
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = chars[i];
        if (c == lb[0] && i + lbSize <= size && std::equal(lb + 1, lb + lbSize, chars + i + 1)) {
            if (!afterBreak)
                collapse.Break();
            afterBreak = true;
            i += lbSize;
            continue;
        }
        afterBreak = false;
        collapse.Char(c);
        ++i;
        if (blanks.state != decltype(blanks)::State::Inside || tabs.state != decltype(tabs)::State::Inside)
            continue;
        const qsizetype end = NextActedOn(chars, i, size, lb[0], collapse.afterBlank);
        if (end == i)
            continue;
        collapse.afterBlank = chars[end - 1] == u' ';
        if (writer.out != data + i)
            std::memmove(static_cast<void*>(writer.out), chars + i, std::size_t(end - i) * sizeof(QChar));
        writer.out += end - i;
        i = end;
    }
    collapse.Finish();
    text.truncate(writer.out - data);
    return text;
}

} // namespace links
