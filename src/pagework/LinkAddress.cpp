/*
 * Two separate readings of an address live here, and they share no state. One cuts a string at its
 * slashes and first colon into the parts a worker keeps, adding an http or https prefix where
 * needed. The other passes a link and its base through QUrl and evens out spellings, so that equal
 * addresses give equal text. ResolveLink comes first on that path, and AddressKey then reduces its
 * result to the text used for lookups.
 */
#include "pagework/LinkAddress.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace links {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

bool BeginsWith(const QString& text, QLatin1StringView prefix)
{
    return text.startsWith(prefix, CI);
}

} // namespace

qint64 LeadingNumber(const QString& text)
{
    // Plain digits (a flag of the file-type map, mostly): read directly,
    // exactly as the reading below reads them.
    if (!text.isEmpty() && text.size() <= 15
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; })) {
        // Fifteen digits stay below both the qint64 limit and 2^53, so this loop cannot overflow
        // and gives what the route through double would give.
        qint64 value = 0;
        for (QChar c : text)
            value = value * 10 + (c.unicode() - '0');
        return value;
    }
    // Sign, digits, fraction and exponent, as a decimal number is read.
    const QString number = text.trimmed();
    qsizetype i = 0;
    if (i < number.size() && (number.at(i) == QLatin1Char('-') || number.at(i) == QLatin1Char('+')))
        ++i;
    const qsizetype digitsFrom = i;
    while (i < number.size() && number.at(i).isDigit() && number.at(i).unicode() < 128)
        ++i;
    // Digits on either side of the point are enough: ".5" is a number and gives 0 after the cut,
    // while "-" or "." alone stops at the check below.
    bool anyDigit = i > digitsFrom;
    if (i < number.size() && number.at(i) == QLatin1Char('.')) {
        qsizetype j = i + 1;
        while (j < number.size() && number.at(j).unicode() >= '0' && number.at(j).unicode() <= '9')
            ++j;
        anyDigit = anyDigit || j > i + 1;
        i = j;
    }
    if (!anyDigit)
        return 0;
    if (i < number.size() && (number.at(i) == QLatin1Char('e') || number.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < number.size() && (number.at(j) == QLatin1Char('-') || number.at(j) == QLatin1Char('+')))
            ++j;
        // An exponent counts only when a digit follows it: "1.5e3x" is read as "1.5e3" and gives
        // 1500, while "5em" is read as "5".
        const qsizetype expFrom = j;
        while (j < number.size() && number.at(j).unicode() >= '0' && number.at(j).unicode() <= '9')
            ++j;
        if (j > expFrom)
            i = j;
    }
    bool ok = false;
    const double value = number.left(i).toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    // The largest qint64 rounds up to 2^63 as a double, hence ">=" here. Casting a value outside
    // the range is undefined, so "1e30" must be clamped before the cast.
    if (value >= static_cast<double>(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (value <= static_cast<double>(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

QString AsFetched(const QString& address)
{
    if (BeginsWith(address, QLatin1StringView("http://")))
        return QStringLiteral("https://") + address.mid(7);
    if (BeginsWith(address, QLatin1StringView("https://")))
        return QStringLiteral("https://") + address.mid(8);
    return QStringLiteral("https://") + address;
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
        // A length of -1 makes mid() take everything to the end, for an address with no slash
        // after the colon.
        const QString portText = rest.mid(colon + 1, slash < 0 ? -1 : slash - colon - 1);
        parts.port = LeadingNumber(portText);
        if (parts.port > 0) {
            const QString written = QLatin1Char(':') + portText;
            rest.remove(rest.indexOf(written, 0, CI), written.size());
        }
    }

    if (rest.contains(QLatin1Char('/'))) {
        const QStringList fields = rest.split(QLatin1Char('/'));
        parts.host = fields.first();
        parts.folder = QStringLiteral("/");
        // The first field is the host and the last the file, so only those between make up the
        // folder. "host/" splits into "host" and an empty file, leaving the folder "/".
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

namespace {

bool IsAsciiLetter(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The scheme a written address begins with ("mailto" of "mailto:x"), empty
// when it begins with none.
QStringView SchemeOf(QStringView text)
{
    if (text.isEmpty() || !IsAsciiLetter(text[0].unicode()))
        return {};
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-')
            continue;
        // The first character that cannot belong to a scheme decides: "a/b:c" stops at the slash
        // and has none.
        return c == ':' ? text.first(i) : QStringView();
    }
    return {};
}

// "http" or "https" in any letter case.
bool IsWebScheme(QStringView scheme)
{
    if (scheme.size() != 4 && scheme.size() != 5)
        return false;
    // Both words are checked against this one, since "http" is its first four letters. Setting bit
    // 0x20 turns an ASCII capital into its small letter.
    static constexpr char16_t kWord[] = u"https";
    for (qsizetype i = 0; i < scheme.size(); ++i)
        if ((scheme[i].unicode() | 0x20) != kWord[i])
            return false;
    return true;
}

} // namespace

bool IsWebAddress(const QUrl& address)
{
    return IsWebScheme(address.scheme()) && address.isValid() && !address.host(QUrl::FullyEncoded).isEmpty();
}

QUrl ResolveLink(const QUrl& base, QStringView written)
{
    qsizetype begin = 0;
    qsizetype end = written.size();
    while (begin < end && written[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && written[end - 1].unicode() <= 0x20)
        --end;
    QString text = written.sliced(begin, end - begin).toString();
    if (text.isEmpty())
        return {};
    // This has to precede the scheme test, because a line break inside "ht\ntp:" would hide the
    // scheme.
    text.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // Copied out of text, which is edited further down while the scheme is still needed.
    const QString scheme = SchemeOf(text).toString();
    // A link without a scheme takes the base's, so the base decides whether backslashes are
    // converted.
    const bool web = IsWebScheme(scheme.isEmpty() ? base.scheme() : scheme);
    if (web) {
        // A browser reads a backslash as "/" in a web address's path.
        const qsizetype pathEnd = [&] {
            const qsizetype query = text.indexOf(QLatin1Char('?'));
            const qsizetype fragment = text.indexOf(QLatin1Char('#'));
            if (query < 0)
                return fragment < 0 ? text.size() : fragment;
            return fragment < 0 ? query : std::min(query, fragment);
        }();
        // Backslashes from the first "?" or "#" on are kept: "a\b?c\d" becomes "a/b?c\d".
        for (qsizetype i = 0; i < pathEnd; ++i)
            if (text[i] == QLatin1Char('\\'))
                text[i] = QLatin1Char('/');
        // "http:x.html" on an http page names x.html there, as "x.html".
        if (!scheme.isEmpty() && scheme.compare(base.scheme(), Qt::CaseInsensitive) == 0
            && !QStringView(text).sliced(scheme.size() + 1).startsWith(u"//"))
            text.remove(0, scheme.size() + 1);
    }
    const QUrl reference(text, QUrl::TolerantMode);
    if (!reference.isValid())
        return {};
    // A reference with its own scheme, such as "mailto:x", ignores the base.
    QUrl address = reference.isRelative() ? base.resolved(reference) : reference;
    if (!address.isValid())
        return {};
    if (IsWebScheme(address.scheme())) {
        if (address.path().isEmpty())
            address.setPath(QStringLiteral("/"));
        const int defaultPort = address.scheme() == QLatin1StringView("https") ? 443 : 80;
        if (address.port() == defaultPort)
            address.setPort(-1);
    }
    // An escape may be broken ("%%22"), a fragment may hold a "#": QUrl
    // keeps them as they were given, and two addresses of one text could
    // compare unequal. Read once more from its text, they are equal.
    if (text.contains(QLatin1Char('%')) || text.indexOf(QLatin1Char('#')) != text.lastIndexOf(QLatin1Char('#')))
        return QUrl(address.toString(QUrl::FullyEncoded), QUrl::TolerantMode);
    return address;
}

QString AddressKey(const QUrl& address)
{
    return address.toString(QUrl::RemoveScheme | QUrl::RemoveUserInfo | QUrl::RemoveFragment | QUrl::FullyEncoded)
        .mid(2);
}

} // namespace links
