#pragma once
// Where the download of a new version goes next when the server answers with
// a redirect, and which addresses the download may use at all.

#include <QByteArray>
#include <QString>

// At most this many redirects are followed for one download.
constexpr int kMaxDownloadRedirects = 10;

// The next address: the "Location" header (trimmed; a relative one is
// resolved against the address that answered), else the first link written
// <A HREF="address"> inside the body's <BODY> element (markers in any letter
// case). Empty when neither gives an http or https address.
QString RedirectTarget(const QString& currentAddress, const QString& location, const QByteArray& body);

// The installer is fetched over https only: the download link and every
// redirect target must be an https address with a host.
bool IsSecureDownloadAddress(const QString& address);
