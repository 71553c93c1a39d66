#pragma once
// Character references in attribute values ("&amp;", "&#38;", "&#x26;",
// "&eacute;"), read as the HTML standard reads them there: a numeric
// reference needs a digit, a named one must be a name of the standard's
// table (the longest that fits), and a named reference written without ";"
// right before "=", a letter or a digit is text ("?a=1&copy=2" keeps its
// "&copy"), as a browser leaves it in an address.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace html {

struct Reference {
    char32_t points[2] = {0, 0}; // what it stands for (0: no second)
    qsizetype length = 0;        // characters it takes as written; 0: the "&" is text
};

// The reference whose "&" stands at at in text. after: the character that
// follows text (0 at the end of the value).
Reference ReadReference(QStringView text, qsizetype at, char32_t after = 0);
Reference ReadReference(QByteArrayView text, qsizetype at, char32_t after = 0);

// text with every reference decoded.
QString DecodeReferences(QStringView text, char32_t after = 0);

// An attribute value's bytes with their references decoded as far as the
// value's structure goes (the candidates of a srcset, the address of a
// refresh, the quotes and parentheses of style text): a reference to an
// ASCII character becomes that character, any other a byte beyond ASCII.
// Each byte maps back to where it stands in the page.
class StructureBytes {
public:
    // raw: the value as written, found at pageOffset in the page. Without
    // references (the text of a <style>), the bytes are raw themselves.
    StructureBytes(QByteArrayView raw, qsizetype pageOffset, bool references = true);

    QByteArrayView Bytes() const { return m_decoded ? QByteArrayView(m_bytes) : m_raw; }
    // Where byte i begins in the page; at Bytes().size(), the value's end.
    qsizetype PageOffset(qsizetype i) const { return m_decoded ? m_offsets[std::size_t(i)] : m_pageOffset + i; }

private:
    QByteArrayView m_raw;
    qsizetype m_pageOffset;
    bool m_decoded = false;
    QByteArray m_bytes;
    std::vector<qsizetype> m_offsets;
};

} // namespace html
