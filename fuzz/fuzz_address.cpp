// Fuzzes address resolution: taking an address apart, decoding and
// encoding, the base prefix, the folder form and the resolution of a found
// address against a page's host and folder.
// Input: address 0xFF page host 0xFF page folder 0xFF base.

#include "FuzzSupport.h"

#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    const QList<QByteArray> parts = fuzz::Split(data, size, 4);
    const QString address = fuzz::Text(parts[0]);
    const QString host = fuzz::Text(parts[1]);
    const QString folder = fuzz::Text(parts[2]);
    const QString base = fuzz::Text(parts[3]);

    const links::AddressParts split = links::ResolveAddress(address);
    if (!split.folder.startsWith(QLatin1Char('/')) || !split.folder.endsWith(QLatin1Char('/')))
        __builtin_trap();  // every page folder begins and ends with "/"

    const QString decoded = links::Decode(address);
    (void)links::Encode(decoded);
    (void)links::Wash(address);
    (void)links::GetBaseHref(base);
    (void)links::RemoveStartingChars(address, QStringLiteral("./"));
    (void)links::LeadingNumber(address);

    const QString folderForm = links::FolderForm(decoded);
    const QString withBase = links::ApplyBase(folderForm, base);
    (void)links::SchemeRefused(withBase);
    (void)links::ResolveFound(withBase, host, folder);
    (void)links::ResolveFound(withBase, split.host, split.folder);
    return 0;
}
