#pragma once
// The seen-address register's keys. Host names do not tell letter case
// apart; paths and queries do ("Guide.html" and "guide.html" are two files
// of a site).

#include <QString>
#include <QStringView>

namespace links {

// The key under which a dump registers an address as seen: the address as
// it is given, with the letter case of its scheme and host folded. For
// "Site:8443/Docs/a.html?q=B": "site:8443/Docs/a.html?q=B".
QString SeenAddressKey(const QString& address);

// Whether an address is its own key: its scheme and host have no letter to
// fold.
bool IsOwnSeenKey(QStringView address);

// The address without the "http://" or "https://" it begins with.
QString WithoutScheme(const QString& address);

} // namespace links
