#pragma once
// The character encoding of a received page or style sheet, and the reading
// of its bytes as text. A byte-order mark decides first, then the charset of
// the Content-Type header, then the document's own declaration (a page's
// <meta charset> or http-equiv Content-Type, a style sheet's @charset), else
// UTF-8 when the bytes are valid UTF-8, else Latin-1 (one character per
// byte). The interface language plays no part. The saved bytes are never
// converted: this only reads them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

namespace links {

class PageCharset {
public:
    enum class Kind {
        Utf8,
        Latin1,
        Other,   // another encoding that writes ASCII as ASCII (Shift_JIS, windows-1252...)
        Utf16LE, // the two that do not: their bytes are read through UTF-8
        Utf16BE,
    };

    // html: the body is a page (its <meta> is looked at), else a style sheet.
    static PageCharset Detect(QByteArrayView body, QStringView contentTypeValue, bool html);
    explicit PageCharset(Kind kind = Kind::Utf8, const QByteArray& name = QByteArray());

    Kind kind() const { return m_kind; }
    // The encoding's name as declared ("UTF-8" when none was).
    const QByteArray& name() const { return m_name; }
    // Whether its bytes are read as they are (else through UTF-8).
    bool AsciiCompatible() const { return m_kind != Kind::Utf16LE && m_kind != Kind::Utf16BE; }

    // Some bytes of the body as text.
    QString Decode(QByteArrayView bytes) const;

private:
    Kind m_kind;
    QByteArray m_name;
    mutable QStringDecoder m_decoder;
};

// The charset parameter of a Content-Type value ("text/html; charset=utf-8").
QString CharsetParameter(QStringView contentTypeValue);

} // namespace links
