#include "settings/LegacyText.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace LegacyText {

QString Decode(const QByteArray& bytes)
{
    QStringDecoder decoder(kEncodingName);
    if (decoder.isValid())
        return decoder.decode(bytes);
    return DecodeWithIconv(bytes);
}

QString DecodeWithIconv(const QByteArray& bytes, const char* encoding)
{
    iconv_t converter = iconv_open("UTF-8", encoding);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open reports failure as (iconv_t)-1
    if (converter == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes); // no converter at all: keep the bytes as letters

    QByteArray out;
    out.reserve(bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off byte: mark it and go on after it.
            out.append("\xEF\xBF\xBD");
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return QString::fromUtf8(out);
}

} // namespace LegacyText
