// Fuzzes re-linking for offline browsing with arbitrary pages: a saved page
// differs from the received one only where its records stand, and keeps
// them; re-linking a saved page again changes nothing (every link already
// opens its file: with no link changed, the page comes back byte for byte);
// with re-linking off, the page is saved as received.
// Input: flags byte (bit 0 the folder tree, bit 1 re-linking off, bit 2
// links to other hosts followed, bit 3 a style sheet), then the page.

#include "FuzzSupport.h"

#include "pagework/LinkRecords.h"
#include "pagework/PageLinks.h"

#include <memory>

namespace {

StringTable Map()
{
    StringTable map(9);
    for (const char* row : {".html|1|1", ".gif|1|0", ".css|1|0", ".php|0|1", ".zip|0|0"}) {
        const QStringList cells = QString::fromLatin1(row).split(QLatin1Char('|'));
        map.AppendRow({QStringLiteral("x"), QStringLiteral("x/x"), cells[0], cells[0].mid(1), QString(), QString(),
                       cells[1], cells[2], QString()});
    }
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    static const StringTable map = Map();
    auto settings = std::make_shared<DumpSettings>();
    settings->Prefs_etx_map = map;
    settings->Prefs_ExtractLinks = 1;
    settings->Prefs_DepthLevel = kNoDepthLimit;
    settings->Prefs_RebuildHierarchy = (flags & 1) ? 1 : 0;
    settings->Prefs_Relink = (flags & 2) ? 0 : 1;
    settings->Prefs_AllowExternalURL = (flags & 4) ? 2 : 0;
    const bool styleSheet = flags & 8;
    const pagework::TextKind kind{styleSheet, styleSheet ? QStringLiteral("text/css") : QStringLiteral("text/html")};
    pagework::LinkContext context;
    context.page = {QStringLiteral("site"), 8443, QStringLiteral("/docs/a/"), QStringLiteral("page.html")};
    context.startingHost = QStringLiteral("site");
    context.settings = settings;

    const QByteArray page(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const links::PageCharset charset
        = links::PageCharset::Detect(page, QStringLiteral("text/html; charset=utf-8"), !styleSheet);
    const pagework::LinkedText first = pagework::LinkText(page, charset, context, kind);
    if (settings->Prefs_Relink != 1) {
        if (first.saved != page)
            __builtin_trap();
        return 0;
    }
    const pagework::LinkedText second = pagework::LinkText(first.saved, charset, context, kind);
    if (second.saved != first.saved)
        __builtin_trap();

    // The bytes outside the records' places are the page's own.
    auto records = [&](const QByteArray& text) {
        const QUrl address = context.page.Address();
        return styleSheet ? links::FindStyleSheetRecords(text, charset, address)
                          : links::FindPageRecords(text, charset, address);
    };
    const links::PageRecords before = records(page);
    const links::PageRecords after = records(first.saved);
    if (before.records.size() != after.records.size())
        __builtin_trap();
    // (An unquoted value emptied gains its quotes.)
    auto quoted = [&](std::size_t i) {
        return i < before.records.size() && before.records[i].wholeUnquotedValue
               && after.records[i].attributeQuote != 0;
    };
    qsizetype from = 0, savedFrom = 0;
    for (std::size_t i = 0; i <= before.records.size(); ++i) {
        const qsizetype to = i < before.records.size() ? before.records[i].written.begin : page.size();
        const qsizetype savedTo
            = i < after.records.size() ? after.records[i].written.begin - (quoted(i) ? 1 : 0) : first.saved.size();
        if (QByteArrayView(page).sliced(from, to - from)
            != QByteArrayView(first.saved).sliced(savedFrom, savedTo - savedFrom))
            __builtin_trap();
        if (i < before.records.size()) {
            from = before.records[i].written.end;
            savedFrom = after.records[i].written.end + (quoted(i) ? 1 : 0);
        }
    }
    return 0;
}
