// Fuzzes re-linking for offline browsing with arbitrary pages, page folders
// and hosts: no crash, no undefined behaviour, no slow input; re-linking
// switched off only normalises the line ends.
// Input: flags byte, page folder 0xFF host 0xFF page.

#include "FuzzSupport.h"

#include "pagework/LinkRelinker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const QList<QByteArray> parts = fuzz::Split(data + 1, size - 1, 3);
    QString folder = fuzz::Text(parts[0]);
    if (!folder.startsWith(QLatin1Char('/')))
        folder.prepend(QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    const QString page = fuzz::Text(parts[2]);

    links::RelinkSettings settings;
    settings.host = fuzz::Text(parts[1]);
    settings.port = (flags & 4) ? 8443 : 0;
    settings.rebuildHierarchy = flags & 1;
    settings.lineEnd = (flags & 8) ? QStringLiteral("\r\n") : QStringLiteral("\n");

    settings.relink = false;
    const QString plain = links::RelinkPage(folder, page, settings);
    if (plain != links::NormaliseLineEnds(page, settings.lineEnd))
        __builtin_trap();

    settings.relink = true;
    (void)links::RelinkPage(folder, page, settings);
    (void)links::RelinkValue(folder, settings.host);
    return 0;
}
