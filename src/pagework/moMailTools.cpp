#include "pagework/moMailTools.h"

#include "pagework/TextScan.h"

#include <QStringList>

#include <array>
#include <bit>
#include <string_view>

namespace moMailTools {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

// Refused in every part of an address.
bool InGroup1(char32_t c)
{
    switch (c) {
    case 0x7C:
    case 0x22:
    case 0xB7:
    case 0x28:
    case 0x29:
    case 0xBF:
    case 0xA1:
    case 0x5B:
    case 0x5D:
    case 0xA8:
    case 0x2C:
    case 0x3B:
    case 0x3A:
    case 0x2420:
    case 0x2A:
    case 0x3C:
    case 0x3E:
    case 0x5C:
    case 0x60:
    case 0x7E:
        return true;
    default:
        return false;
    }
}

// Refused in the domain part and the top-level part.
bool InGroup2(char32_t c)
{
    switch (c) {
    case 0x21:
    case 0x23:
    case 0x24:
    case 0x25:
    case 0x26:
    case 0x2B:
    case 0x2F:
    case 0x3D:
    case 0x3F:
    case 0x5E:
    case 0x5F:
    case 0x7B:
    case 0x7D:
    case 0x40:
    case 0x27:
        return true;
    default:
        return false;
    }
}

// Refused in the top-level part.
bool InGroup3(char32_t c)
{
    return c == 0x2D || c == 0x2E;
}

template <typename Refused>
bool AnyRefused(const QString& part, Refused refused)
{
    for (char32_t c : part.toUcs4())
        if (refused(c))
            return true;
    return false;
}

// Mail_CleanText seen from one character of the text: whether it ends up a
// blank there, without cleaning the text. The cleaned text keeps every
// character no replacement takes and puts blanks for the others, so its
// words are pieces of the text itself.

// The replaced texts of several characters that hold no blank: they do not
// overlap one another, nor themselves, nor the header words below, so every
// place where one stands is replaced whatever the order of the replacements.
constexpr std::u16string_view kLongerTexts[] = {u"=3D", u"%20", u"&gt</td>", u"&gt;", u"'>"};

// The header words, replaced in this order with the blank after them: a
// blank the replacements before them made counts, so "To:From: " goes
// whole, "From:To: " keeps its "From:".
constexpr std::u16string_view kHeaderWords[] = {u"From:", u"To:", u"Cc:"};

// Replaced on their own (so also wherever they stand in a longer text).
constexpr std::u16string_view kReplacedAlone = u"\"()<>,:;\\`|=";

// A place in a replaced text: which text (a longer text, else a header
// word) and how far into it. (The colon of a header word is a blank
// anyway.)
struct Place {
    bool header;
    int text;
    int offset;
};

template <typename Visit>
constexpr void ForEachPlace(Visit visit)
{
    for (int t = 0; t < static_cast<int>(std::size(kLongerTexts)); ++t)
        for (int i = 0; i < static_cast<int>(kLongerTexts[t].size()); ++i)
            visit(Place{false, t, i});
    for (int w = 0; w < static_cast<int>(std::size(kHeaderWords)); ++w)
        for (int i = 0; i + 1 < static_cast<int>(kHeaderWords[w].size()); ++i)
            visit(Place{true, w, i});
}

constexpr int kPlaceCount = [] {
    int count = 0;
    ForEachPlace([&count](Place) { ++count; });
    return count;
}();
static_assert(kPlaceCount <= 32, "the places of a character are bits of a 32-bit mask");

constexpr std::array<Place, kPlaceCount> kPlaces = [] {
    std::array<Place, kPlaceCount> places{};
    size_t next = 0;
    ForEachPlace([&](Place place) { places[next++] = place; });
    return places;
}();

// A character of the text against one of a replaced text, letter case
// ignored. (Beyond ASCII only the long s and the Kelvin sign fold to ASCII
// letters, and no replaced text holds an "s" or a "k".)
constexpr bool SameAscii(char16_t c, char16_t replaced)
{
    const bool letter = (replaced | 0x20) >= u'a' && (replaced | 0x20) <= u'z';
    return c == replaced || (letter && (c | 0x20) == (replaced | 0x20));
}

// For each ASCII character, the places (bits of kPlaces) it can stand in.
constexpr std::array<quint32, 128> kPlacesOf = [] {
    std::array<quint32, 128> masks{};
    for (char16_t c = 0; c < 128; ++c)
        for (int k = 0; k < kPlaceCount; ++k) {
            const Place& place = kPlaces[k];
            const std::u16string_view text = place.header ? kHeaderWords[place.text] : kLongerTexts[place.text];
            if (SameAscii(c, text[place.offset]))
                masks[c] |= quint32(1) << k;
        }
    return masks;
}();

// What a character can become: kept whatever stands around it, a blank
// whatever stands around it (control characters, the blank, what is
// replaced on its own), or either, as the replaced texts it can stand in
// tell.
enum class Fate : quint8 { Kept, Blank, Around };

constexpr std::array<Fate, 128> kAsciiFates = [] {
    std::array<Fate, 128> fates{};
    for (char16_t c = 0; c < 128; ++c)
        fates[c] = kPlacesOf[c] != 0 ? Fate::Around : Fate::Kept;
    for (char16_t c = 0; c <= u' '; ++c)
        fates[c] = Fate::Blank;
    for (const char16_t c : kReplacedAlone)
        fates[c] = Fate::Blank;
    return fates;
}();

Fate FateOf(char16_t c)
{
    if (c < 0x80)
        return kAsciiFates[c];
    // The capital E with circumflex goes with its small letter (the
    // replacement ignores case), the negation sign on its own.
    return c == 0x00CA || c == 0x00EA || c == 0x00AC ? Fate::Blank : Fate::Kept;
}

// The blanks the first replacements make (the quote, the E with
// circumflex), which the header words can take as theirs.
bool EarlyBlank(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return false;
    const char16_t c = text.at(at).unicode();
    return c == u' ' || c == u'"' || c == 0x00CA || c == 0x00EA;
}

// Whether header word `step` is replaced at `at`: it stands there, followed
// by a blank made before its turn (at most two header words deep).
bool HeaderWordAt(QStringView text, qsizetype at, int step)
{
    const QStringView word(kHeaderWords[step]);
    if (!links::WordAt(text, at, word))
        return false;
    const qsizetype next = at + word.size();
    if (EarlyBlank(text, next))
        return true;
    for (int earlier = 0; earlier < step; ++earlier)
        if (HeaderWordAt(text, next, earlier))
            return true;
    return false;
}

// Whether the character at `at` (of Fate::Around, so ASCII) is in a
// replaced text: only the places it can stand in are tried.
bool InReplacedText(QStringView text, qsizetype at)
{
    for (quint32 places = kPlacesOf[text.at(at).unicode()]; places != 0; places &= places - 1) {
        const Place& place = kPlaces[std::countr_zero(places)];
        const qsizetype start = at - place.offset;
        if (place.header ? HeaderWordAt(text, start, place.text)
                         : links::WordAt(text, start, QStringView(kLongerTexts[place.text])))
            return true;
    }
    return false;
}

// Whether the character at `at` is a blank of the cleaned text.
bool CleanedToBlank(QStringView text, qsizetype at)
{
    switch (FateOf(text.at(at).unicode())) {
    case Fate::Kept:
        return false;
    case Fate::Blank:
        return true;
    case Fate::Around:
        break;
    }
    return InReplacedText(text, at);
}

} // namespace

QString Mail_CleanText(const QString& text)
{
    static const QString kReplaced[] = {
        QStringLiteral("\""),   QString(QChar(0x00CA)), QStringLiteral("From: "), QStringLiteral("To: "),
        QStringLiteral("Cc: "), QStringLiteral("=3D"),  QStringLiteral("%20"),    QStringLiteral("&gt</td>"),
        QStringLiteral("&gt;"), QStringLiteral("'>"),   QStringLiteral("("),      QStringLiteral(")"),
        QStringLiteral("<"),    QStringLiteral(">"),    QStringLiteral(","),      QStringLiteral(":"),
        QStringLiteral(";"),    QStringLiteral("\\"),   QStringLiteral("`"),      QStringLiteral("|"),
        QString(QChar(0x00AC)), QStringLiteral("="),
    };
    QString cleaned = text;
    for (const QString& what : kReplaced)
        cleaned.replace(what, QStringLiteral(" "), CI);
    for (QChar& c : cleaned)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return cleaned.trimmed();
}

QString Mail_ExtractAddress(QStringView text)
{
    // The words of the cleaned text, found in the text itself: from each
    // "@" out to the blanks the cleaning would make. Every "@" of a word
    // gives that word, so the search goes on after it.
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = links::FindIn(text, u'@', from);
        if (at < 0)
            return result;
        qsizetype wordStart = at;
        while (wordStart > 0 && !CleanedToBlank(text, wordStart - 1))
            --wordStart;
        qsizetype wordEnd = at + 1;
        while (wordEnd < text.size() && !CleanedToBlank(text, wordEnd))
            ++wordEnd;
        const QStringView word = text.sliced(wordStart, wordEnd - wordStart).trimmed();
        result = word.toString();
        if (links::FindIn(word, u'.') >= 0)
            return result;
        from = wordEnd;
    }
}

bool Mail_IsValidAddress(const QString& address)
{
    if (!address.contains(QLatin1Char('@')) || !address.contains(QLatin1Char('.')))
        return false;
    if (address.contains(QLatin1StringView("@.")))
        return false;
    if (address.endsWith(QLatin1Char('.')) || address.startsWith(QLatin1Char('@'))
        || address.endsWith(QLatin1Char('@')))
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    const qsizetype secondAt = address.indexOf(QLatin1Char('@'), at + 1);
    const QString afterFirst = address.mid(at + 1, secondAt < 0 ? -1 : secondAt - at - 1);
    if (!afterFirst.contains(QLatin1Char('.')))
        return false;
    if (secondAt >= 0)
        return false;
    const QString local = address.left(at);
    const QString domain = address.mid(at + 1);
    if (AnyRefused(local, InGroup1))
        return false;
    if (AnyRefused(domain, [](char32_t c) { return InGroup1(c) || InGroup2(c); }))
        return false;
    const QString top = address.mid(address.lastIndexOf(QLatin1Char('.')) + 1);
    if (top.toUcs4().size() < 2)
        return false;
    if (AnyRefused(top, [](char32_t c) { return InGroup1(c) || InGroup2(c) || InGroup3(c); }))
        return false;
    return true;
}

} // namespace moMailTools
