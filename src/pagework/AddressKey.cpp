#include "pagework/AddressKey.h"

#include "common/TextHelpers.h"

namespace links {

namespace {

// The host[:port] an address without scheme begins with: up to its first
// "/", "?" or "#".
qsizetype HostEnd(QStringView address)
{
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address[i];
        if (c == u'/' || c == u'?' || c == u'#')
            return i;
    }
    return address.size();
}

QStringView WithoutScheme(QStringView address)
{
    for (const QStringView scheme : {QStringView(u"http://"), QStringView(u"https://")})
        if (address.startsWith(scheme, Qt::CaseInsensitive))
            return address.sliced(scheme.size());
    return address;
}

} // namespace

bool IsOwnSeenKey(QStringView address)
{
    return FoldsToItself(address.first(HostEnd(address)));
}

QString SeenAddressKey(const QString& address)
{
    const QStringView rest = WithoutScheme(address);
    const qsizetype hostEnd = HostEnd(rest);
    const QStringView host = rest.first(hostEnd);
    if (rest.size() == address.size() && FoldsToItself(host))
        return address;  // shared, not copied
    QString key = host.toString().toCaseFolded();
    key += rest.sliced(hostEnd);
    return key;
}

} // namespace links
