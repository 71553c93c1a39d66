#include "pagework/LinkAddress.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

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

// The decoding steps: for every "%" from the last to the first, the first
// two characters of its field (up to the next "%") name an escape, and the
// first occurrence of that escape anywhere in the text, letter case
// ignored, is replaced by its character. Done with an index instead of
// searches of the whole text, so that a long address made of odd escapes
// ("%%%4...") costs O(n log n), not O(n^2): the characters stay in their
// slots (a replaced escape keeps the slot of its "%"), a Fenwick tree counts
// the "%" signs for "the (k-1)-th %", and for each "%" its next one and two
// characters, case-folded, key heaps of slots for "the first occurrence"
// (a slot that left its key is dropped from the heap when it reaches the
// top, rather than searched for).
class StepDecoder {
public:
    explicit StepDecoder(const QString& text)
        : m_chars(text.utf16(), text.utf16() + text.size()), m_next(text.size()), m_prev(text.size()), m_alive(text.size(), true),
          m_tree(text.size() + 1, 0), m_key1(text.size(), -1), m_key2(text.size(), -1)
    {
        const int n = static_cast<int>(text.size());
        for (int i = 0; i < n; ++i) {
            m_next[i] = i + 1 < n ? i + 1 : -1;
            m_prev[i] = i - 1;
        }
        for (int i = 0; i < n; ++i)
            if (m_chars[i] == u'%') {
                Count(i, +1);
                ++m_percents;
            }
        for (int i = 0; i < n; ++i)
            if (m_chars[i] == u'%')
                Index(i);
    }

    QString Run()
    {
        for (int k = m_percents + 1; k >= 2; --k) {
            const int at = NthPercent(k - 1);
            if (at < 0)
                break;
            // The first two characters of field k.
            char16_t field[2];
            int length = 0;
            for (int i = m_next[at]; i >= 0 && length < 2 && m_chars[i] != u'%'; i = m_next[i])
                field[length++] = m_chars[i];
            const int first = FirstOccurrence(field, length);
            if (first >= 0)
                Replace(first, length);
        }
        QString out;
        out.reserve(static_cast<qsizetype>(m_chars.size()));
        for (int i = Head(); i >= 0; i = m_next[i])
            out.append(QChar(m_chars[i]));
        return out;
    }

private:
    static int Fold(char16_t c) { return QChar(c).toCaseFolded().unicode(); }
    static qint64 Pair(int a, int b) { return (static_cast<qint64>(a) << 16) | b; }

    void Count(int slot, int delta)
    {
        for (int i = slot + 1; i < static_cast<int>(m_tree.size()); i += i & -i)
            m_tree[i] += delta;
    }
    int NthPercent(int n) const
    {
        int position = 0;
        int step = 1;
        while (step * 2 < static_cast<int>(m_tree.size()))
            step *= 2;
        for (; step > 0; step /= 2) {
            if (position + step < static_cast<int>(m_tree.size()) && m_tree[position + step] < n) {
                position += step;
                n -= m_tree[position];
            }
        }
        return position < static_cast<int>(m_chars.size()) ? position : -1;
    }
    int Head() const
    {
        for (int i = 0; i < static_cast<int>(m_chars.size()); ++i)
            if (m_alive[i])
                return i;
        return -1;
    }

    // Files the "%" at slot under the keys of its next characters.
    void Index(int slot)
    {
        const int a = m_next[slot];
        if (a < 0)
            return;
        m_key1[slot] = Fold(m_chars[a]);
        Push(m_byKey1[m_key1[slot]], slot);
        const int b = m_next[a];
        if (b < 0)
            return;
        m_key2[slot] = Pair(m_key1[slot], Fold(m_chars[b]));
        Push(m_byKey2[m_key2[slot]], slot);
    }
    // The slot leaves its keys; its heap entries go when they reach the top.
    void Unindex(int slot)
    {
        m_key1[slot] = -1;
        m_key2[slot] = -1;
    }

    using Heap = std::vector<int>; // the smallest slot on top
    static void Push(Heap& heap, int slot)
    {
        heap.push_back(slot);
        std::push_heap(heap.begin(), heap.end(), std::greater<>());
    }
    // The smallest slot of the heap still filed under key (-1: none).
    template <class Key>
    static int Smallest(Heap& heap, const std::vector<Key>& keys, Key key)
    {
        while (!heap.empty() && keys[heap.front()] != key) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            heap.pop_back();
        }
        return heap.empty() ? -1 : heap.front();
    }

    int FirstOccurrence(const char16_t* field, int length)
    {
        if (length == 0)
            return NthPercent(1);
        if (length == 1) {
            const int key = Fold(field[0]);
            const auto it = m_byKey1.find(key);
            return it == m_byKey1.end() ? -1 : Smallest(it->second, m_key1, key);
        }
        const qint64 key = Pair(Fold(field[0]), Fold(field[1]));
        const auto it = m_byKey2.find(key);
        return it == m_byKey2.end() ? -1 : Smallest(it->second, m_key2, key);
    }

    // The "%" at slot and the length characters after it become one character.
    void Replace(int slot, int length)
    {
        char16_t digits[2];
        int taken = 0;
        for (int i = m_next[slot]; i >= 0 && taken < length; i = m_next[i])
            digits[taken++] = m_chars[i];
        const char16_t code = EscapeCode(QStringView(digits, taken));

        Unindex(slot);
        Count(slot, -1);
        for (int removed = 0; removed < length; ++removed) {
            const int victim = m_next[slot];
            if (m_chars[victim] == u'%') { // cannot happen: fields hold no "%"
                Unindex(victim);
                Count(victim, -1);
            }
            m_alive[victim] = false;
            m_next[slot] = m_next[victim];
            if (m_next[victim] >= 0)
                m_prev[m_next[victim]] = slot;
        }
        m_chars[slot] = code;
        if (code == u'%') {
            Count(slot, +1);
            Index(slot);
        }
        // The "%" signs just before the slot now see other characters.
        for (int i = m_prev[slot], steps = 0; i >= 0 && steps < 2; i = m_prev[i], ++steps) {
            if (m_chars[i] == u'%') {
                Unindex(i);
                Index(i);
            }
        }
    }

    std::vector<char16_t> m_chars;
    std::vector<int> m_next, m_prev;
    std::vector<bool> m_alive;
    std::vector<int> m_tree;
    std::vector<int> m_key1;
    std::vector<qint64> m_key2;
    std::unordered_map<int, Heap> m_byKey1;
    std::unordered_map<qint64, Heap> m_byKey2;
    int m_percents = 0;
};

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
        if (EscapeCode(QStringView(text).mid(i + 1, 2)) == u'%')
            return false;
        i += 2;
    }
    return true;
}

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

qint64 LeadingNumber(const QString& text)
{
    // Plain digits (a flag of the file-type map, mostly): read directly,
    // exactly as the reading below reads them.
    if (!text.isEmpty() && text.size() <= 15
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; })) {
        qint64 value = 0;
        for (QChar c : text)
            value = value * 10 + (c.unicode() - '0');
        return value;
    }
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
    if (prefix.isEmpty() || !text.startsWith(prefix, CI))
        return text;
    qsizetype from = 0;
    while (QStringView(text).mid(from).startsWith(prefix, CI))
        from += prefix.size();
    return text.mid(from);
}

QString Decode(const QString& text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    // One byte per character: what Latin-1 cannot hold becomes "?".
    const QString bytes = QString::fromLatin1(text.toLatin1());
    if (DecodesPlainly(bytes))
        return DecodePlainly(bytes);
    return StepDecoder(bytes).Run();
}

QString Wash(const QString& text)
{
    QString t = text;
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
        return c == ':' ? text.first(i) : QStringView();
    }
    return {};
}

// "http" or "https" in any letter case.
bool IsWebScheme(QStringView scheme)
{
    if (scheme.size() != 4 && scheme.size() != 5)
        return false;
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
    text.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    const QString scheme = SchemeOf(text).toString();
    const bool web = IsWebScheme(scheme.isEmpty() ? base.scheme() : scheme);
    if (web) {
        // A browser reads a backslash as "/" in a web address's path.
        const qsizetype pathEnd = [&] {
            const qsizetype q = text.indexOf(QLatin1Char('?'));
            const qsizetype h = text.indexOf(QLatin1Char('#'));
            return q < 0 ? (h < 0 ? text.size() : h) : (h < 0 ? q : std::min(q, h));
        }();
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
    // An escape may be broken ("%%22"): QUrl keeps it as it was given, and
    // two addresses of one text could compare unequal. Read once more from
    // its text, they are equal.
    if (text.contains(QLatin1Char('%')))
        return QUrl(address.toString(QUrl::FullyEncoded), QUrl::TolerantMode);
    return address;
}

QString AddressKey(const QUrl& address)
{
    return address.toString(QUrl::RemoveScheme | QUrl::RemoveUserInfo | QUrl::RemoveFragment | QUrl::FullyEncoded).mid(2);
}

} // namespace links
