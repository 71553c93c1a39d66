/*
 * Builds the addresses of the server requests. Each builder passes the base through ForceHttps,
 * appends a fixed path and joins in the caller's values through QueryValue. The base is joined as
 * it stands, and the path brings its own leading slash.
 */
#include "about/UpdateAddresses.h"

#include <QUrl>

namespace {

const QLatin1String kHttp("http://");
const QLatin1String kHttps("https://");

QString QueryValue(const QString& value)
{
    // The encoding covers "&" and "=" too, so a value cannot end its parameter or add another:
    // "3.5&os=x" becomes "3.5%26os%3Dx".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

bool isValidURL(const QString& url)
{
    return url.startsWith(kHttp, Qt::CaseInsensitive) || url.startsWith(kHttps, Qt::CaseInsensitive);
}

QString ForceHttps(const QString& address)
{
    if (address.startsWith(kHttp, Qt::CaseInsensitive))
        return kHttps + address.mid(kHttp.size());
    if (!isValidURL(address))
        return kHttps + address;
    return address;
}

QString VersionQueryAddress(const QString& base, const QString& sku)
{
    return ForceHttps(base) + QStringLiteral("/pads/getversion.php?sku=") + QueryValue(sku) + QStringLiteral("&os=win");
}

QString DownloadLinkAddress(const QString& base, const QString& sku, const QString& languageCode)
{
    return ForceHttps(base) + QStringLiteral("/pads/download.php?sku=") + QueryValue(sku) + QStringLiteral("&lang=")
           + QueryValue(languageCode) + QStringLiteral("&os=win");
}

QString WhatsNewPageAddress(const QString& base, const QString& sku, const QString& fromVersion,
                            const QString& toVersion)
{
    return ForceHttps(base) + QStringLiteral("/store/getnews.php?sku=") + QueryValue(sku)
           + QStringLiteral("&fromversion=") + QueryValue(fromVersion) + QStringLiteral("&toversion=")
           + QueryValue(toVersion) + QStringLiteral("&output=html");
}

QString LicenseAgreementPageAddress(const QString& base, const QString& sku)
{
    return ForceHttps(base) + QStringLiteral("/site/support/us/common/license_agreement.php?sku=") + QueryValue(sku)
           + QStringLiteral("&output=html");
}
