/*
 * Takes web addresses apart and cleans their text, by string steps alone. The functions work on
 * their arguments and return new values, so there is no shared state and no order of calls to
 * keep. ResolveAddress relies on LeadingNumber for the port. Decode picks between a one-pass
 * decoder and a slower step-by-step one, which agree wherever the fast one is allowed.
 */
#include "crawler/LinkAddress.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace links {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

bool BeginsWith(const QString& text, QLatin1StringView prefix)
{
    return text.startsWith(prefix, CI);
}

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The code of the character an escape stands for: the value of the leading
// hexadecimal digits of its (up to two) characters, 0 when there are none.
char16_t EscapeCode(QStringView digits)
{
    int value = 0;
    for (QChar c : digits) {
        const int v = HexValue(c);
        if (v < 0)
            break;
        value = value * 16 + v;
    }
    return static_cast<char16_t>(value);
}

// The literal decoding steps: for every "%" from the last to the first, the
// first two characters of its field name the escape, and the first
// occurrence of that escape anywhere in the text is replaced.
QString DecodeBySteps(QString text)
{
    const qsizetype fieldCount = text.count(QLatin1Char('%')) + 1;
    // Going from the last "%" to the first lets an early one pick up characters decoded after it:
    // "%4%31" first becomes "%41", then "A".
    for (qsizetype k = fieldCount; k >= 2; --k) {
        // Field k: after the (k-1)-th "%" up to the next one.
        qsizetype seen = 0, start = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('%') && ++seen == k - 1) {
                start = i + 1;
                break;
            }
        }
        if (start < 0)
            break;
        qsizetype end = start;
        while (end < text.size() && end < start + 2 && text.at(end) != QLatin1Char('%'))
            ++end;
        const QString escape = QLatin1Char('%') + text.mid(start, end - start);
        // The first occurrence need not be the field just read. In "%41%" the last field is empty,
        // so the escape is a bare "%", found at the front: it turns into character 0 and "41"
        // stays as text.
        const qsizetype at = text.indexOf(escape, 0, CI);
        if (at >= 0)
            text.replace(at, escape.size(), QChar(EscapeCode(QStringView(text).mid(at + 1, escape.size() - 1))));
    }
    return text;
}

// When every "%" is followed by two characters that are not "%" and no
// escape stands for "%" itself, each replacement of the steps above lands on
// a "%" whose own two characters name the same code, so the result is the
// plain left-to-right decoding: computed here in one pass.
bool DecodesPlainly(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('%'))
            continue;
        if (i + 2 >= text.size() || text.at(i + 1) == QLatin1Char('%') || text.at(i + 2) == QLatin1Char('%'))
            return false;
        // A decoded "%" would be seen by the later steps: "%25%25" comes out of them as character
        // 0 and "%25", where one pass would give "%%".
        if (EscapeCode(QStringView(text).mid(i + 1, 2)) == u'%')
            return false;
        i += 2;
    }
    return true;
}

// Call it only after DecodesPlainly has accepted the text: it skips two characters after each "%"
// without checking that they are there.
QString DecodePlainly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('%')) {
            out.append(QChar(EscapeCode(QStringView(text).mid(i + 1, 2))));
            i += 2;
        } else {
            out.append(text.at(i));
        }
    }
    return out;
}

} // namespace

// Reads the number at the start of the text and cuts it toward zero: "12px" gives 12, "-2.9" gives
// -2, "1e3" gives 1000. Text that does not start with a number gives 0.
qint64 LeadingNumber(const QString& text)
{
    // Sign, digits, fraction and exponent, as a decimal number is read.
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    const qsizetype digitsFrom = i;
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
        ++i;
    bool anyDigit = i > digitsFrom;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        qsizetype j = i + 1;
        while (j < t.size() && t.at(j).unicode() >= '0' && t.at(j).unicode() <= '9')
            ++j;
        anyDigit = anyDigit || j > i + 1;
        i = j;
    }
    if (!anyDigit)
        return 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < t.size() && (t.at(j) == QLatin1Char('-') || t.at(j) == QLatin1Char('+')))
            ++j;
        const qsizetype expFrom = j;
        while (j < t.size() && t.at(j).unicode() >= '0' && t.at(j).unicode() <= '9')
            ++j;
        if (j > expFrom)
            i = j;
    }
    bool ok = false;
    const double value = t.left(i).toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    // As a double the largest qint64 rounds up to 2^63, so >= also catches that value, whose
    // conversion back would be undefined.
    if (value >= static_cast<double>(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (value <= static_cast<double>(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

AddressParts ResolveAddress(const QString& address)
{
    AddressParts parts;
    QString rest;
    if (BeginsWith(address, QLatin1StringView("http://"))) {
        parts.protocol = QStringLiteral("http://");
        rest = address.mid(7);
    } else if (BeginsWith(address, QLatin1StringView("https://"))) {
        parts.protocol = QStringLiteral("https://");
        rest = address.mid(8);
    } else {
        parts.protocol = QStringLiteral("http://");
        rest = address;
    }

    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'), colon + 1);
        const QString portText = rest.mid(colon + 1, slash < 0 ? -1 : slash - colon - 1);
        parts.port = LeadingNumber(portText);
        // Port text that does not read as a positive number stays where it is: "host:abc/x" keeps
        // "host:abc" as its host.
        if (parts.port > 0) {
            const QString written = QLatin1Char(':') + portText;
            rest.remove(rest.indexOf(written, 0, CI), written.size());
        }
    }

    if (rest.contains(QLatin1Char('/'))) {
        const QStringList fields = rest.split(QLatin1Char('/'));
        parts.host = fields.first();
        parts.folder = QStringLiteral("/");
        for (qsizetype i = 1; i + 1 < fields.size(); ++i)
            parts.folder += fields.at(i) + QLatin1Char('/');
        parts.file = fields.last();
    } else {
        parts.host = rest;
        parts.folder = QStringLiteral("/");
    }
    parts.session = parts.host + parts.folder + parts.file;
    return parts;
}

QString GetBaseHref(const QString& value)
{
    QString scheme;
    QString rest = value;
    const qsizetype mark = value.indexOf(QLatin1StringView("://"));
    if (mark >= 0) {
        scheme = value.left(mark);
        const qsizetype next = value.indexOf(QLatin1StringView("://"), mark + 3);
        rest = value.mid(mark + 3, next < 0 ? -1 : next - mark - 3);
    }
    const QStringList fields = rest.split(QLatin1Char('/'));
    // More than one field is required so that the dot in a bare host name is not taken for that of
    // a file.
    if (fields.size() > 1 && fields.last().contains(QLatin1Char('.'))) {
        QString base;
        if (!scheme.isEmpty())
            base = scheme + QLatin1StringView("://");
        for (qsizetype i = 0; i + 1 < fields.size(); ++i)
            base += fields.at(i) + QLatin1Char('/');
        return base;
    }
    return value;
}

QString RemoveStartingChars(const QString& text, const QString& prefix)
{
    // An empty prefix would match without moving on, and the loop below would never end.
    if (prefix.isEmpty() || !text.contains(prefix, CI))
        return text;
    qsizetype from = 0;
    while (QStringView(text).mid(from).startsWith(prefix, CI))
        from += prefix.size();
    return text.mid(from);
}

// The bytes are not joined as UTF-8: "%C3%A9" becomes two characters, not one. Text without "%"
// comes back untouched, even beyond Latin-1.
QString Decode(const QString& text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    // One byte per character: what Latin-1 cannot hold becomes "?".
    const QString bytes = QString::fromLatin1(text.toLatin1());
    if (DecodesPlainly(bytes))
        return DecodePlainly(bytes);
    return DecodeBySteps(bytes);
}

QString Wash(const QString& text)
{
    QString t = text;
    // Each cut works on what the one before it left, so the text ends before the earliest of the
    // three: "a.htm#x)" gives "a.htm".
    for (QChar stop : {QLatin1Char('>'), QLatin1Char(')'), QLatin1Char('#')}) {
        const qsizetype at = t.indexOf(stop);
        if (at >= 0)
            t.truncate(at);
    }
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    t.remove(QLatin1Char('\''));
    t.remove(QLatin1Char('{'));
    t.remove(QLatin1Char('}'));
    t.remove(QLatin1Char('"'));
    t.remove(QLatin1Char('\n'));
    return t;
}

// A "%" is left alone, so escapes already present survive. "é b" gives "%E9%20b"; Latin-1 codes
// from 128 up take exactly two hexadecimal digits.
QString Encode(const QString& text)
{
    const QString latin = QString::fromLatin1(text.toLatin1());
    QString out;
    out.reserve(latin.size());
    for (QChar c : latin) {
        if (c == QLatin1Char(' '))
            out += QLatin1StringView("%20");
        else if (c.unicode() >= 128)
            out += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper();
        else
            out += c;
    }
    return out;
}

} // namespace links
