#pragma once
// Which requests of a dump may carry the site's user ID and password: only
// those to the host and port of the dump's start address, and only over
// HTTPS. A link or redirect to any other host or port never sees them.

#include <QString>
#include <QtGlobal>

// Whether the credentials may answer an authentication request for
// `requestAddress` (the full address being fetched). The start is given by
// its host and port as a worker keeps them (port 0 when the address named
// none, that is HTTPS's 443). Host names are compared ignoring case.
bool SiteCredentialsAllowed(const QString& requestAddress, const QString& startHost, qint64 startPort);
