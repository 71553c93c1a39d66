#include "pagework/MailHarvest.h"

#include "pagework/TextScan.h"

#include <bit>
#include <string_view>

namespace links {

namespace {

QStringList Copied(const QList<QStringView>& views)
{
    QStringList texts;
    texts.reserve(views.size());
    for (const QStringView view : views)
        texts << view.toString();
    return texts;
}

bool IsLineEnd(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// Where the line that holds `at` starts: after the last CR or LF before
// it, at `from` at the earliest. Eight characters at a time where the
// processor allows, back from `at`.
qsizetype LineStart(const char16_t* text, qsizetype from, qsizetype at)
{
    qsizetype i = at;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i - 8 >= from; i -= 8)
        if (const unsigned mask = EqualLanes(text + i - 8, cr) | EqualLanes(text + i - 8, lf))
            return i - 8 + (31 - std::countl_zero(mask)) / 2 + 1;
#endif
    while (i > from && !IsLineEnd(text[i - 1]))
        --i;
    return i;
}

} // namespace

bool Mail_ValidLine(QStringView line)
{
    static constexpr std::u16string_view kAtStart[] = {
        u"Delivered-To:", u"Message-id:", u"Received:", u"In-reply-to:", u"X-Sender:", u"References:",
    };
    for (std::u16string_view text : kAtStart)
        if (WordAt(line, 0, QStringView(text)))
            return false;
    // Both relay marks end in " <", rare enough on a line (a tag's "<"
    // follows no blank as a rule) to try each one.
    static constexpr std::u16string_view kRelayA = u"with ESMTPA id <";
    static constexpr std::u16string_view kRelay = u"with ESMTP id <";
    for (qsizetype end = FindIn(line, u'<', 1); end >= 0; end = FindIn(line, u'<', end + 1)) {
        if (line.at(end - 1) == u' '
            && (WordAt(line, end + 1 - static_cast<qsizetype>(kRelayA.size()), QStringView(kRelayA))
                || WordAt(line, end + 1 - static_cast<qsizetype>(kRelay.size()), QStringView(kRelay))))
            return false;
    }
    return true;
}

QStringList MailLines(const QString& page)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = page.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = page.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << page.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && page.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines << page.mid(start);
    return lines;
}

QList<QStringView> MailLinesWithAt(QStringView page)
{
    static const AnyOf kLineEnds({u'\r', u'\n'});
    QList<QStringView> lines;
    const char16_t* text = page.utf16();
    const qsizetype n = page.size();
    qsizetype from = 0;
    for (qsizetype at = FindIn(page, u'@'); at >= 0;) {
        // Back to the line's start, no further than the end of the line
        // before it: every character is passed once.
        const qsizetype start = LineStart(text, from, at);
        const qsizetype end = kLineEnds.Next(text, n, at);
        lines << page.sliced(start, end - start);
        from = end + 1;
        at = end < n ? FindIn(page, u'@', from) : -1;
    }
    return lines;
}

QStringList MailCandidates(const QString& line)
{
    return Copied(MailCandidateViews(line));
}

QList<QStringView> MailCandidateViews(QStringView line)
{
    QList<QStringView> candidates;
    qsizetype fieldStart = 0;
    for (qsizetype at = FindIn(line, u'@'); at >= 0;) {
        const qsizetype next = FindIn(line, u'@', at + 1);
        const qsizetype fieldEnd = next < 0 ? line.size() : next;
        candidates << line.sliced(fieldStart, fieldEnd - fieldStart);
        fieldStart = at + 1;
        at = next;
    }
    return candidates;
}

} // namespace links
