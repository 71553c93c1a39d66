#include "pagework/PageCleaner.h"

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

// Every run of line breaks becomes one.
QString CollapseBreaks(const QString& text, const QString& lb)
{
    QString out;
    out.reserve(text.size());
    const QStringView t(text);
    qsizetype i = 0;
    while (i < t.size()) {
        if (t.mid(i).startsWith(lb)) {
            out += lb;
            i += lb.size();
            while (t.mid(i).startsWith(lb))
                i += lb.size();
        } else {
            out += t.at(i++);
        }
    }
    return out;
}

// Every run of blanks becomes one.
QString CollapseBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text.at(i) == QLatin1Char(' ') && !out.isEmpty() && out.back() == QLatin1Char(' ')))
            out += text.at(i);
    return out;
}

// Every line break followed by one or more (filler, line break) becomes a
// single line break: lines holding only the filler character go.
QString DropFillerLines(const QString& text, const QString& lb, QChar filler)
{
    QString out;
    out.reserve(text.size());
    const QStringView t(text);
    qsizetype i = 0;
    while (i < t.size()) {
        if (t.mid(i).startsWith(lb)) {
            out += lb;
            i += lb.size();
            while (i < t.size() && t.at(i) == filler && t.mid(i + 1).startsWith(lb))
                i += 1 + lb.size();
        } else {
            out += t.at(i++);
        }
    }
    return out;
}

} // namespace

QString CleanPageText(const QString& text, const QString& lineBreak)
{
    if (lineBreak.isEmpty() || SelfOverlapping(lineBreak) || lineBreak.contains(QLatin1Char(' ')) || lineBreak.contains(QLatin1Char('\t'))) {
        QString t = text;
        ReplaceUntilGone(t, lineBreak + lineBreak, lineBreak);
        ReplaceUntilGone(t, QStringLiteral("  "), QStringLiteral(" "));
        ReplaceUntilGone(t, lineBreak + QLatin1Char(' ') + lineBreak, lineBreak);
        ReplaceUntilGone(t, lineBreak + QLatin1Char('\t') + lineBreak, lineBreak);
        return t;
    }
    QString t = CollapseBreaks(text, lineBreak);
    t = CollapseBlanks(t);
    t = DropFillerLines(t, lineBreak, QLatin1Char(' '));
    t = DropFillerLines(t, lineBreak, QLatin1Char('\t'));
    return t;
}

} // namespace links
