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

// The length of the "http://" or "https://" an address begins with (any
// letter case); 0 without one.
qsizetype SchemeLength(QStringView address)
{
    for (const QStringView scheme : {QStringView(u"http://"), QStringView(u"https://")})
        if (address.startsWith(scheme, Qt::CaseInsensitive))
            return scheme.size();
    return 0;
}

} // namespace

QString SeenAddressKey(const QString& address)
{
    const qsizetype scheme = SchemeLength(address);
    const qsizetype hostEnd = scheme + HostEnd(QStringView(address).sliced(scheme));
    const QStringView head(QStringView(address).first(hostEnd));
    if (FoldsToItself(head))
        return address; // shared, not copied
    QString key = head.toString().toCaseFolded();
    key += QStringView(address).sliced(hostEnd);
    return key;
}

QString WithoutScheme(const QString& address)
{
    return address.sliced(SchemeLength(address));
}

} // namespace links
