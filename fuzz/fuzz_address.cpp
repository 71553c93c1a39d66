// Fuzzes address resolution: any text against any base. A web address that
// comes out reads back as itself (resolved once more, against anything),
// its key holds no fragment, and taking the worker's address apart still
// gives a folder that begins and ends with "/".
// Input: written address 0xFF base.

#include "FuzzSupport.h"

#include "pagework/LinkAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Setup();
    const QList<QByteArray> parts = fuzz::Split(data, size, 2);
    const QString written = fuzz::Text(parts[0]);
    const QUrl base = links::ResolveLink(QUrl(), fuzz::Text(parts[1]));

    const QUrl address = links::ResolveLink(base, written);
    if (links::IsWebAddress(address)) {
        const QString text = address.toString(QUrl::FullyEncoded);
        if (links::ResolveLink(base, text) != address || links::ResolveLink(QUrl(), text) != address)
            __builtin_trap();
        if (links::AddressKey(address).contains(QLatin1Char('#')) || !address.path().startsWith(QLatin1Char('/')))
            __builtin_trap();
    }
    const links::AddressParts split = links::ResolveAddress(written);
    if (!split.folder.startsWith(QLatin1Char('/')) || !split.folder.endsWith(QLatin1Char('/')))
        __builtin_trap(); // every page folder begins and ends with "/"
    return 0;
}
