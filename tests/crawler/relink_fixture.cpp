/*
 * Runs a page text through pagework::LinkText with settings built from an Options and returns the
 * saved form. The helper for a single address wraps the value in an anchor, sends it the same way
 * and cuts the address back out, so both see the same re-linking.
 */
#include "relink_fixture.h"

#include "pagework/CharacterReferences.h"
#include "pagework/PageCharset.h"
#include "pagework/PageLinks.h"

#include <memory>

namespace relinktest {

QByteArray Saved(const PageAt& page, const QByteArray& text, const Options& options)
{
    auto settings = std::make_shared<DumpSettings>();
    settings->Prefs_etx_map = options.map;
    settings->Prefs_RebuildHierarchy = options.folderTree ? 1 : 0;
    settings->Prefs_Relink = options.relink ? 1 : 0;
    pagework::LinkContext context;
    context.page = {page.host, page.port, page.folder, page.file};
    context.startingHost = page.host;
    context.settings = settings;
    const pagework::TextKind kind{options.styleSheet,
                                  options.styleSheet ? QStringLiteral("text/css") : QStringLiteral("text/html")};
    return pagework::LinkText(text, links::PageCharset(), context, kind).saved;
}

QString RelinkedValue(const PageAt& page, const QString& value, const Options& options)
{
    const QByteArray open = "<a href=\"";
    const QByteArray close = "\">x</a>";
    // The ampersand is escaped before the quote; in the other order the & of a fresh &quot; would
    // be escaped again.
    const QByteArray saved
        = Saved(page, open + value.toUtf8().replace("&", "&amp;").replace("\"", "&quot;") + close, options);
    // The address is cut out by the lengths of open and close, which holds only while both survive
    // unchanged. Otherwise the whole output comes back in a marker text, so a failed comparison
    // shows it.
    if (!saved.startsWith(open) || !saved.endsWith(close))
        return QStringLiteral("<not an anchor: %1>").arg(QString::fromUtf8(saved));
    return html::DecodeReferences(QString::fromUtf8(saved.mid(open.size(), saved.size() - open.size() - close.size())));
}

} // namespace relinktest
