#include "pagework/MailHarvest.h"

#include "pagework/TextScan.h"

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

} // namespace

bool Mail_ValidLine(QStringView line)
{
    static constexpr std::u16string_view kAtStart[] = {
        u"Delivered-To:", u"Message-id:", u"Received:", u"In-reply-to:", u"X-Sender:", u"References:",
    };
    for (std::u16string_view text : kAtStart)
        if (WordAt(line, 0, QStringView(text)))
            return false;
    // Both relay marks end in "<", rare enough on a line to try each one.
    static constexpr std::u16string_view kRelayA = u"with ESMTPA id <";
    static constexpr std::u16string_view kRelay = u"with ESMTP id <";
    for (qsizetype end = FindIn(line, u'<'); end >= 0; end = FindIn(line, u'<', end + 1)) {
        if (WordAt(line, end + 1 - static_cast<qsizetype>(kRelayA.size()), QStringView(kRelayA))
            || WordAt(line, end + 1 - static_cast<qsizetype>(kRelay.size()), QStringView(kRelay)))
            return false;
    }
    return true;
}

QStringList MailLines(const QString& page)
{
    return Copied(MailLineViews(page));
}

QList<QStringView> MailLineViews(QStringView page)
{
    static const AnyOf kLineEnds({u'\r', u'\n'});
    QList<QStringView> lines;
    const char16_t* text = page.utf16();
    const qsizetype n = page.size();
    qsizetype start = 0;
    for (qsizetype i = kLineEnds.Next(text, n, 0); i < n; i = kLineEnds.Next(text, n, i + 1)) {
        lines << page.sliced(start, i - start);
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines << page.sliced(start);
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
