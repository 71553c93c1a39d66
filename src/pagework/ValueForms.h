#pragma once
// Where the addresses stand inside attribute values that hold more than an
// address: the candidates of a srcset ("a.jpg 1x, b.jpg 2x") and the address
// of a refresh ("5; url=next.html"), read as the HTML standard reads them.
// Offsets in the bytes given.

#include "pagework/HtmlTokenizer.h"

#include <QByteArrayView>

#include <optional>
#include <vector>

namespace html {

// Appends the address of every candidate of a srcset value to found.
void SourceSetAddresses(QByteArrayView value, std::vector<Range>& found);

// The address of a refresh's content value (none when it names none: a
// refresh of the page itself, or a content that is not a refresh).
std::optional<Range> RefreshAddress(QByteArrayView content);

} // namespace html
