#pragma once
// The HTML standard's tokenizer as far as link finding needs it: start tags
// with their attributes (where each name and value stands in the page), and
// the text of the elements whose content is not markup (script, style,
// textarea, title...). Comments, doctypes, end tags and character data are
// read past as the standard reads them, so that nothing inside a comment or
// a script is taken for a tag.
//
// Works on the page's bytes as received, in any encoding that writes ASCII
// as ASCII (UTF-8, the ISO-8859 and Windows code pages, Shift_JIS, EUC,
// GBK, Big5): every character the tokenizer looks at is ASCII, and every
// position it gives is a byte offset in the page.

#include <QByteArrayView>
#include <QtGlobal>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace html {

// Bytes [begin, end) of the page.
struct Range {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype size() const { return end - begin; }
    bool empty() const { return end == begin; }
};

struct Attribute {
    Range name;            // as written
    Range value;           // as written, between its quotes; empty when none
    char quote = 0;        // '"' or '\'' around the value, 0 when unquoted or none
    bool hasValue = false; // "=" and a value (possibly empty) follow the name
};

struct StartTag {
    // ASCII letters in lower case, every other byte as written.
    std::string_view name;
    // In the order written; a second attribute of the same name is dropped
    // (the standard keeps the first).
    std::span<const Attribute> attributes;
    Range range; // "<" to ">" included
};

// Whether the bytes of range are name, ASCII letters compared without
// regard to case (name is lower case).
bool NameIs(QByteArrayView page, Range range, std::string_view name);

class TokenHandler {
public:
    virtual ~TokenHandler() = default;
    virtual void OnStartTag(const StartTag& tag) = 0;
    // The content of an element whose text is not markup (script, style,
    // textarea, title, xmp, iframe, noembed, noframes), between its start
    // tag and its end tag (or the end of the page).
    virtual void OnRawText(std::string_view tagName, Range text) = 0;
};

// Reads the whole page, calling handler in the order of the page. A tag the
// page ends inside (no ">") is not reported, as a browser drops it.
void Tokenize(QByteArrayView page, TokenHandler& handler);

} // namespace html
