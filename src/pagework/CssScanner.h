#pragma once
// The addresses of style text (a style sheet, a <style> element, a style
// attribute): url(...) with any quoting or none, and @import with a quoted
// address, read as the CSS syntax reads its tokens, so that text in comments
// and in strings ("url(x)" as a content text) is not taken for an address.
// Works on bytes in any encoding that writes ASCII as ASCII.

#include "pagework/HtmlTokenizer.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace css {

struct StyleAddress {
    enum class Form { Url, Import };
    Form form = Form::Url;
    // The address as written: between its quotes, or between the
    // parentheses without the white space around it. Offsets in the text.
    html::Range written;
    // The quote around it ('"' or '\''); 0 in an unquoted url().
    char quote = 0;
};

// Appends every address of text to found, in the order of the text.
void FindStyleAddresses(QByteArrayView text, std::vector<StyleAddress>& found);

// An address as written with its CSS escapes ("\28", "\)") decoded.
QString DecodeEscapes(QStringView written);

} // namespace css
