#pragma once
// The key under which a dump registers an address as seen: the address as it
// is sent, without its scheme, with the letter case of its host folded. Host
// names do not tell letter case apart; paths and queries do ("Guide.html"
// and "guide.html" are two files of a site).

#include <QString>
#include <QStringView>

namespace links {

// For "https://Site:8443/Docs/a.html?q=B": "site:8443/Docs/a.html?q=B".
QString SeenAddressKey(const QString& address);

// Whether the key of an address (given without its scheme) is the address
// itself: its host has no letter to fold.
bool IsOwnSeenKey(QStringView address);

} // namespace links
