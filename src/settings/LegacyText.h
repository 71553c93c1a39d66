#pragma once
// Text of files written by older versions of the program: Mac OS Roman, the
// one legacy encoding they used. Converted to Unicode through Qt when Qt
// knows the encoding, else through the C library's iconv.

#include <QByteArray>
#include <QString>

namespace LegacyText {

inline constexpr char kEncodingName[] = "macintosh";

// Decodes bytes of the legacy encoding. Never fails: bytes that cannot be
// converted become U+FFFD.
QString Decode(const QByteArray& bytes);

// The iconv path on its own, so that it can be checked where Qt would
// otherwise answer.
QString DecodeWithIconv(const QByteArray& bytes, const char* encoding = kEncodingName);

} // namespace LegacyText
