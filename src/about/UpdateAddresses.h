#pragma once
// The addresses of the requests to the maker's server: the version query,
// the download-link request and the two pages (what's new, licence). Every
// one goes over https, whatever scheme the configured server address has;
// the values put into a query are percent-encoded, because some of them (the
// version reply in toversion=) are text the server sent.

#include <QString>

// True when the text begins with "http://" or "https://" (any letter case).
bool isValidURL(const QString& url);

// The address made to use https: a leading "http://" becomes "https://", an
// address without either scheme gets "https://" put in front; an https
// address stays as it is.
QString ForceHttps(const QString& address);

// base + "/pads/getversion.php?sku=<sku>&os=win".
QString VersionQueryAddress(const QString& base, const QString& sku);
// base + "/pads/download.php?sku=<sku>&lang=<language>&os=win".
QString DownloadLinkAddress(const QString& base, const QString& sku, const QString& languageCode);
// base + "/store/getnews.php?sku=..&fromversion=..&toversion=..&output=html";
// an empty value leaves nothing between its "=" and the next "&".
QString WhatsNewPageAddress(const QString& base, const QString& sku, const QString& fromVersion,
                            const QString& toVersion);
// base + "/site/support/us/common/license_agreement.php?sku=<sku>&output=html".
QString LicenseAgreementPageAddress(const QString& base, const QString& sku);
