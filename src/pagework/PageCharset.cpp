#include "pagework/PageCharset.h"

#include <optional>

namespace links {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

// How far the document's own declaration is looked for (the HTML standard's
// prescan reads as far).
constexpr qsizetype kDeclarationWindow = 1024;

bool IsUtf8Name(QByteArrayView name)
{
    return name.compare("utf-8", CI) == 0 || name.compare("utf8", CI) == 0
           || name.compare("unicode-1-1-utf-8", CI) == 0;
}

bool IsUtf16Name(const QByteArray& name)
{
    const QByteArray lower = name.toLower();
    return lower.startsWith("utf-16") || lower == "utf16" || lower == "unicode";
}

std::optional<PageCharset> ByBom(QByteArrayView body)
{
    if (body.startsWith("\xEF\xBB\xBF"))
        return PageCharset(PageCharset::Kind::Utf8, "UTF-8");
    if (body.startsWith("\xFF\xFE"))
        return PageCharset(PageCharset::Kind::Utf16LE, "UTF-16LE");
    if (body.startsWith("\xFE\xFF"))
        return PageCharset(PageCharset::Kind::Utf16BE, "UTF-16BE");
    return std::nullopt;
}

// A declared name as a charset; none when Qt does not know it. A document
// that declares UTF-16 in ASCII bytes is not UTF-16: it is read as UTF-8.
std::optional<PageCharset> ByName(QByteArray name, QByteArrayView body, bool declaredInDocument)
{
    name = name.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    if (IsUtf16Name(name)) {
        if (declaredInDocument)
            name = "UTF-8";
        else
            return PageCharset(name.toLower().endsWith("be") ? PageCharset::Kind::Utf16BE : PageCharset::Kind::Utf16LE,
                               name);
    }
    if (IsUtf8Name(name)) {
        // A page declared UTF-8 that is not (a stray byte of another
        // encoding) keeps every byte distinct, read one to a character.
        return body.isValidUtf8() ? PageCharset(PageCharset::Kind::Utf8, name)
                                  : PageCharset(PageCharset::Kind::Latin1, name);
    }
    const QStringDecoder probe(name.constData());
    if (!probe.isValid())
        return std::nullopt;
    if (probe.name() && QByteArrayView(probe.name()).compare("ISO-8859-1", CI) == 0)
        return PageCharset(PageCharset::Kind::Latin1, name);
    return PageCharset(PageCharset::Kind::Other, name);
}

// A style sheet's own declaration: @charset "name"; at its very start.
QByteArray StyleSheetDeclaration(QByteArrayView body)
{
    static constexpr QByteArrayView kOpen = "@charset \"";
    if (!body.startsWith(kOpen))
        return {};
    const qsizetype close = body.indexOf("\";", kOpen.size());
    if (close < 0 || close - kOpen.size() > 64)
        return {};
    return body.sliced(kOpen.size(), close - kOpen.size()).toByteArray();
}

// A page's own declaration, found by Qt's reading of <meta charset> and
// <meta http-equiv="Content-Type">: empty when it declares none (or
// UTF-8, which Qt also gives when it finds none).
QByteArray PageDeclaration(QByteArrayView body)
{
    const QByteArrayView window = body.first(std::min(body.size(), kDeclarationWindow));
    const QStringDecoder decoder = QStringDecoder::decoderForHtml(window);
    if (!decoder.isValid() || !decoder.name())
        return {};
    const QByteArray name(decoder.name());
    return IsUtf8Name(name) ? QByteArray() : name;
}

} // namespace

QString CharsetParameter(QStringView value)
{
    const qsizetype at = value.indexOf(QLatin1StringView("charset"), 0, CI);
    if (at < 0)
        return {};
    qsizetype i = at + 7;
    const qsizetype n = value.size();
    while (i < n && value.at(i).isSpace())
        ++i;
    if (i >= n || value.at(i) != QLatin1Char('='))
        return {};
    ++i;
    while (i < n && value.at(i).isSpace())
        ++i;
    if (i < n && (value.at(i) == QLatin1Char('"') || value.at(i) == QLatin1Char('\'')))
        ++i;
    const qsizetype from = i;
    while (i < n) {
        const char16_t c = value.at(i).unicode();
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                        || c == '.' || c == ':' || c == '-';
        if (!ok)
            break;
        ++i;
    }
    return value.sliced(from, i - from).toString();
}

PageCharset::PageCharset(Kind kind, const QByteArray& name)
    : m_kind(kind),
      m_name(name.isEmpty() ? QByteArray("UTF-8") : name)
{
    if (m_kind == Kind::Other)
        m_decoder = QStringDecoder(m_name.constData(), QStringDecoder::Flag::Stateless);
}

PageCharset PageCharset::Detect(QByteArrayView body, QStringView contentTypeValue, bool html)
{
    if (std::optional<PageCharset> bom = ByBom(body))
        return std::move(*bom);
    if (std::optional<PageCharset> header = ByName(CharsetParameter(contentTypeValue).toLatin1(), body, false))
        return std::move(*header);
    const QByteArray declared = html ? PageDeclaration(body) : StyleSheetDeclaration(body);
    if (std::optional<PageCharset> own = ByName(declared, body, true))
        return std::move(*own);
    return body.isValidUtf8() ? PageCharset(Kind::Utf8, "UTF-8") : PageCharset(Kind::Latin1, "ISO-8859-1");
}

QString PageCharset::Decode(QByteArrayView bytes) const
{
    switch (m_kind) {
    case Kind::Latin1:
        return QString::fromLatin1(bytes);
    case Kind::Other:
        return m_decoder.isValid() ? m_decoder.decode(bytes) : QString::fromLatin1(bytes);
    case Kind::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
    case Kind::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes);
    case Kind::Utf8:
        break;
    }
    return QString::fromUtf8(bytes);
}

} // namespace links
