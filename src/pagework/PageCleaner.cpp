#include "pagework/PageCleaner.h"

#include <algorithm>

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

} // namespace

QString CleanPageText(QString text, const QString& lineBreak)
{
    if (lineBreak.isEmpty() || SelfOverlapping(lineBreak) || lineBreak.contains(QLatin1Char(' ')) || lineBreak.contains(QLatin1Char('\t'))) {
        ReplaceUntilGone(text, lineBreak + lineBreak, lineBreak);
        ReplaceUntilGone(text, QStringLiteral("  "), QStringLiteral(" "));
        ReplaceUntilGone(text, lineBreak + QLatin1Char(' ') + lineBreak, lineBreak);
        ReplaceUntilGone(text, lineBreak + QLatin1Char('\t') + lineBreak, lineBreak);
        return text;
    }
    const qsizetype n = text.size();
    if (n == 0)
        return text;
    QChar* data = text.data();
    const char16_t* t = reinterpret_cast<const char16_t*>(data);
    const char16_t* lb = reinterpret_cast<const char16_t*>(lineBreak.constData());
    const qsizetype lbSize = lineBreak.size();

    Writer writer{data, lineBreak};
    DropFillerLines<Writer> tabs{writer, u'\t'};
    DropFillerLines<DropFillerLines<Writer>> blanks{tabs, u' '};
    CollapseBlanks<DropFillerLines<DropFillerLines<Writer>>> collapse{blanks};

    // First step: every run of line breaks becomes one.
    bool afterBreak = false;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = t[i];
        if (c == lb[0] && i + lbSize <= n && std::equal(lb + 1, lb + lbSize, t + i + 1)) {
            if (!afterBreak)
                collapse.Break();
            afterBreak = true;
            i += lbSize;
            continue;
        }
        afterBreak = false;
        collapse.Char(c);
        ++i;
    }
    collapse.Finish();
    text.truncate(writer.out - data);
    return text;
}

} // namespace links
