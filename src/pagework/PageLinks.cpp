/*
 * Turns the bytes of a page or style sheet into the addresses found in it and the bytes to save.
 * Both come from one set of link records, so fetching and rewriting work from the same reading.
 * Text in an ASCII-compatible charset is searched and edited directly. UTF-16 text is first turned
 * into UTF-8 with a table of source offsets; the edits found there are then moved back to the
 * body's offsets and byte order before being applied.
 */
#include "pagework/PageLinks.h"

#include "pagework/LinkRecords.h"
#include "pagework/LinkRelinker.h"

namespace pagework {

namespace {

links::RelinkSettings RelinkSettingsOf(const LinkContext& context, const QString& type)
{
    const DumpSettings& s = *context.settings;
    links::RelinkSettings settings;
    settings.relink = s.Prefs_Relink == 1;
    settings.host = context.page.host;
    settings.port = context.page.port;
    settings.pageFile = context.page.file;
    settings.pageType = type;
    settings.rebuildHierarchy = s.Prefs_RebuildHierarchy == 1;
    settings.map = s.Prefs_etx_map;
    return settings;
}

// The addresses of bytes whose ASCII is ASCII, and the changes that
// re-link them.
std::vector<links::ValueEdit> Work(QByteArrayView body, const links::PageCharset& charset, const LinkContext& context,
                                   const TextKind& kind, std::vector<FoundAddress>* found)
{
    const QUrl address = context.page.Address();
    const links::PageRecords records = kind.styleSheet ? links::FindStyleSheetRecords(body, charset, address)
                                                       : links::FindPageRecords(body, charset, address);
    *found = FollowRecords(records, context);
    return links::RelinkRecords(body, records, context.page.folder, RelinkSettingsOf(context, kind.type));
}

// A UTF-16 body read as UTF-8, with where each UTF-8 byte comes from.
struct Utf16Reading {
    QByteArray utf8;
    std::vector<qsizetype> from; // per byte of utf8, and its end: offsets in the body
};

Utf16Reading ReadUtf16(QByteArrayView body, bool bigEndian)
{
    Utf16Reading reading;
    reading.utf8.reserve(body.size() / 2 + 16);
    reading.from.reserve(std::size_t(body.size()) / 2 + 16);
    // Reads two bytes, so callers must check that at + 1 lies inside the body.
    auto unit = [&](qsizetype at) -> char16_t {
        const auto first = static_cast<unsigned char>(body[at]);
        const auto second = static_cast<unsigned char>(body[at + 1]);
        return bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    };
    qsizetype at = 0;
    while (at < body.size()) {
        char32_t point = 0xFFFD;
        // An odd last byte gives length 1 and stays U+FFFD, which still moves the loop to the end.
        qsizetype length = body.size() - at < 2 ? body.size() - at : 2;
        if (length == 2) {
            const char16_t u = unit(at);
            point = u;
            // A pair takes four bytes: D83D DE00 becomes U+1F600. A surrogate without its partner
            // becomes U+FFFD and uses up two bytes only, so the unit after it is read on its own.
            if (QChar::isHighSurrogate(u) && at + 3 < body.size() && QChar::isLowSurrogate(unit(at + 2))) {
                point = QChar::surrogateToUcs4(u, unit(at + 2));
                length = 4;
            } else if (QChar::isSurrogate(u)) {
                point = 0xFFFD;
            }
        }
        const QByteArray bytes = QString::fromUcs4(&point, 1).toUtf8();
        reading.utf8 += bytes;
        // Each UTF-8 byte of a character maps to that character's start: U+00E9 at offset 6 gives
        // two bytes, both mapped to 6.
        reading.from.insert(reading.from.end(), std::size_t(bytes.size()), at);
        at += length;
    }
    // A range's end may equal the UTF-8 size, so the table needs this one extra entry.
    reading.from.push_back(body.size());
    return reading;
}

} // namespace

LinkedText LinkText(QByteArrayView body, const links::PageCharset& charset, const LinkContext& context,
                    const TextKind& kind)
{
    LinkedText linked;
    if (charset.AsciiCompatible()) {
        const std::vector<links::ValueEdit> edits = Work(body, charset, context, kind, &linked.addresses);
        linked.saved = edits.empty() ? body.toByteArray() : links::ApplyEdits(body, edits);
        return linked;
    }
    // UTF-16: read through UTF-8; each change is made in the body itself,
    // in its byte order, so that every other byte stays as it came.
    const bool big = charset.kind() == links::PageCharset::Kind::Utf16BE;
    const Utf16Reading reading = ReadUtf16(body, big);
    // The ranges returned here count bytes of reading.utf8, not of the body, and must be mapped
    // before ApplyEdits.
    std::vector<links::ValueEdit> edits
        = Work(reading.utf8, links::PageCharset(links::PageCharset::Kind::Utf8), context, kind, &linked.addresses);
    for (links::ValueEdit& edit : edits) {
        edit.range = {reading.from[std::size_t(edit.range.begin)], reading.from[std::size_t(edit.range.end)]};
        const QString text = QString::fromUtf8(edit.text);
        QByteArray wide;
        wide.reserve(text.size() * 2);
        // Goes by UTF-16 units, so surrogate pairs pass through whole; U+00E9 is written 00 E9 in
        // big-endian order, E9 00 in little-endian.
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            wide += big ? high : low;
            wide += big ? low : high;
        }
        edit.text = wide;
    }
    linked.saved = edits.empty() ? body.toByteArray() : links::ApplyEdits(body, edits);
    return linked;
}

} // namespace pagework
