#pragma once
// A received page's or style sheet's links, found and re-linked from one
// reading of its bytes: the records give the addresses to fetch (through the
// follow rules) and the values to rewrite; the saved bytes are the received
// bytes with those values rewritten, every other byte as it came.

#include "pagework/LinkFinding.h"
#include "pagework/PageCharset.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace pagework {

// What the text is: a page or a style sheet, and the content type it was
// served as (which names its saved file, and so the links relative to it).
struct TextKind {
    bool styleSheet = false;
    QString type = QStringLiteral("text/html");
};

struct LinkedText {
    std::vector<FoundAddress> addresses; // see FollowRecords
    QByteArray saved;                    // the bytes to save
};

LinkedText LinkText(QByteArrayView body, const links::PageCharset& charset, const LinkContext& context,
                    const TextKind& kind);

} // namespace pagework
