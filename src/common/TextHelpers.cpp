#include "common/TextHelpers.h"

#include "common/NamedTexts.h"
#include "platform/Faults.h"

#include <QStringList>

#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isLineWhiteSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Removes spaces, tabs and line breaks from both ends.
QString trimWhiteSpace(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isLineWhiteSpace(text.at(first)))
        ++first;
    while (last > first && isLineWhiteSpace(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

QString stageLetter(int stage)
{
    switch (stage) {
    case platform::ApplicationVersion::Development:
        return QStringLiteral("d");
    case platform::ApplicationVersion::Alpha:
        return QStringLiteral("a");
    case platform::ApplicationVersion::Beta:
        return QStringLiteral("b");
    default:
        return {};
    }
}

// The value of a <META name="title" content="..."> tag, or nothing when the
// tag is not a title tag.
std::optional<QString> metaTitle(const QString& piece)
{
    static const QString nameTitle = QStringLiteral("name=\"title\"");
    const QString tag = trimWhiteSpace(NthField(piece, QStringLiteral(">"), 1));
    QString packed = tag;
    packed.remove(QLatin1Char(' '));
    if (!packed.startsWith(nameTitle, Qt::CaseInsensitive))
        return std::nullopt;
    QString value = trimWhiteSpace(NthField(tag, nameTitle, 2));
    value = NthField(value, QStringLiteral("content"), 2);
    value = NthField(value, QStringLiteral("="), 2);
    value = NthField(value, QStringLiteral("\""), 2);
    return trimWhiteSpace(value);
}

// The index-th piece of the text between markers (see NthField), as a view
// into the text: a page's head is found without copying the page.
QStringView nthFieldView(QStringView text, QStringView marker, int index)
{
    if (index < 1)
        return {};
    if (marker.isEmpty())
        return index == 1 ? text : QStringView();
    qsizetype start = 0;
    for (int field = 1;; ++field) {
        const qsizetype end = text.indexOf(marker, start, Qt::CaseInsensitive);
        if (field == index)
            return end < 0 ? text.sliced(start) : text.sliced(start, end - start);
        if (end < 0)
            return {};
        start = end + marker.size();
    }
}

// The text between the first "<HEAD>" and the first "</HEAD>" after it, or a
// second "<HEAD>" when that comes first (the fields of the page cut at
// "<HEAD>" and then at "</HEAD>"). The second "<HEAD>" is looked for only
// before the "</HEAD>": the search does not go on through the page's body.
QStringView headText(QStringView page)
{
    static constexpr QStringView open = u"<HEAD>";
    static constexpr QStringView close = u"</HEAD>";
    const qsizetype at = page.indexOf(open, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    QStringView head = page.sliced(at + open.size());
    if (const qsizetype end = head.indexOf(close, 0, Qt::CaseInsensitive); end >= 0)
        head.truncate(end);
    // "</HEAD>" holds no "<" after its first character, so a second "<HEAD>"
    // never starts inside it.
    if (const qsizetype again = head.indexOf(open, 0, Qt::CaseInsensitive); again >= 0)
        head.truncate(again);
    return head;
}

} // namespace

QString NthField(const QString& text, const QString& marker, int index)
{
    const QStringView field = nthFieldView(text, marker, index);
    // The whole text is handed back shared rather than copied.
    return field.size() == text.size() ? text : field.toString();
}

// ASCII without capitals; eight characters at a time where the processor
// allows (every address of a page is tested).
bool FoldsToItself(QStringView text)
{
    const char16_t* t = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i beforeA = _mm_set1_epi16('A' - 1);
    const __m128i afterZ = _mm_set1_epi16('Z' + 1);
    auto plain = [&](qsizetype at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(chunk, high), _mm_setzero_si128());
        // (A character at or above 0x8000 reads as negative here; it is
        // not ASCII anyway.)
        const __m128i capital = _mm_and_si128(_mm_cmpgt_epi16(chunk, beforeA), _mm_cmpgt_epi16(afterZ, chunk));
        return _mm_movemask_epi8(_mm_andnot_si128(capital, ascii)) == 0xFFFF;
    };
    for (; i + 8 <= n; i += 8)
        if (!plain(i))
            return false;
    // The last few characters: the last eight read again.
    if (i < n && n >= 8)
        return plain(n - 8);
#endif
    for (; i < n; ++i)
        if (t[i] >= 0x80 || (t[i] >= u'A' && t[i] <= u'Z'))
            return false;
    return true;
}

QString GetVersionString()
{
    return GetVersionString(platform::CurrentApplicationVersion(), Version::kLanguageCode());
}

QString GetVersionString(const platform::ApplicationVersion& version, const QString& languageCode)
{
    QString text = QString::number(version.Major) + QLatin1Char('.') + QString::number(version.Minor);
    if (version.Bug > 0)
        text += QLatin1Char('.') + QString::number(version.Bug);
    text += stageLetter(version.Stage);
    if (!languageCode.isEmpty())
        text += QLatin1Char('-') + languageCode;
    if (version.NonRelease > 0)
        text += QStringLiteral(" (") + QString::number(version.NonRelease) + QLatin1Char(')');
    return text;
}

qint64 DateToNumber(const QDate& date)
{
    if (!date.isValid())
        throw platform::NilObjectException(QStringLiteral("DateToNumber"));
    return qint64(date.year()) * 10000 + date.month() * 100 + date.day();
}

QString GetHTMLTitle(const QString& page)
{
    const QString head = headText(page).toString();
    if (head.contains(QStringLiteral("<title>"), Qt::CaseInsensitive))
        return NthField(NthField(head, QStringLiteral("<title>"), 2), QStringLiteral("</title>"), 1);

    // The pieces after each "<META " in the order the tags stand.
    const QStringList pieces = head.split(QStringLiteral("<META "), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (const auto title = metaTitle(pieces.at(i)))
            return *title;
    }
    return {};
}

QString TrimChars(const QString& text, const QString& characters)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && characters.contains(text.at(first), Qt::CaseInsensitive))
        ++first;
    while (last > first && characters.contains(text.at(last - 1), Qt::CaseInsensitive))
        --last;
    return text.mid(first, last - first);
}

QString GetFileExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    return fileName.mid(dot + 1).toLower();
}

QString Rot13(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            c = QChar(char16_t('A' + (u - 'A' + 13) % 26));
        else if (u >= 'a' && u <= 'z')
            c = QChar(char16_t('a' + (u - 'a' + 13) % 26));
    }
    return result;
}

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString FillFirst(QString text, const QString& placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
    return text;
}
