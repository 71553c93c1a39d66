#include "pagework/PageLinks.h"

#include "pagework/LinkRecords.h"
#include "pagework/LinkRelinker.h"

#include <QStringEncoder>

namespace pagework {

namespace {

links::RelinkSettings RelinkSettingsOf(const LinkContext& context)
{
    const DumpSettings& s = *context.settings;
    links::RelinkSettings settings;
    settings.relink = s.Prefs_Relink == 1;
    settings.host = context.page.host;
    settings.port = context.page.port;
    settings.rebuildHierarchy = s.Prefs_RebuildHierarchy == 1;
    settings.map = s.Prefs_etx_map;
    return settings;
}

// The work on bytes whose ASCII is ASCII.
LinkedText LinkAsciiText(QByteArrayView body, const links::PageCharset& charset, const LinkContext& context, bool styleSheet)
{
    const QUrl address = context.page.Address();
    const links::PageRecords records = styleSheet ? links::FindStyleSheetRecords(body, charset, address)
                                                  : links::FindPageRecords(body, charset, address);
    LinkedText linked;
    linked.addresses = FollowRecords(records, context);
    const std::vector<links::ValueEdit> edits = links::RelinkRecords(body, records, address, context.page.folder, RelinkSettingsOf(context));
    linked.saved = edits.empty() ? body.toByteArray() : links::ApplyEdits(body, edits);
    return linked;
}

} // namespace

LinkedText LinkText(QByteArrayView body, const links::PageCharset& charset, const LinkContext& context, bool styleSheet)
{
    if (charset.AsciiCompatible())
        return LinkAsciiText(body, charset, context, styleSheet);
    // UTF-16: worked on in UTF-8, saved in its own byte order again (its
    // byte-order mark is a character of the text and comes back with it).
    const bool big = charset.kind() == links::PageCharset::Kind::Utf16BE;
    QStringDecoder decoder(big ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE, QStringDecoder::Flag::ConvertInitialBom);
    const QByteArray utf8 = QString(decoder.decode(body)).toUtf8();
    LinkedText linked = LinkAsciiText(utf8, links::PageCharset(links::PageCharset::Kind::Utf8), context, styleSheet);
    QStringEncoder encoder(big ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE);
    linked.saved = encoder.encode(QString::fromUtf8(linked.saved));
    return linked;
}

} // namespace pagework
