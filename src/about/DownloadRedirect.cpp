/*
 * Picks the next address of a redirected download, trying the header before the body.
 * RedirectTarget may return an http address; IsSecureDownloadAddress is the separate test that
 * turns it down.
 */
#include "about/DownloadRedirect.h"

#include "about/UpdateAddresses.h"
#include "common/TextHelpers.h"

#include <QUrl>

namespace {

// The address of the first <A HREF="..."> link within <BODY> ... </BODY>.
QString LinkInBody(const QByteArray& body)
{
    const QString text = QString::fromUtf8(body);
    QString part = NthField(text, QStringLiteral("<BODY>"), 2);
    part = NthField(part, QStringLiteral("</BODY>"), 1);
    part = NthField(part, QStringLiteral("<A HREF=\""), 2);
    return NthField(part, QStringLiteral("\">"), 1);
}

} // namespace

QString RedirectTarget(const QString& currentAddress, const QString& location, const QByteArray& body)
{
    QString header = location.trimmed();
    if (isValidURL(header))
        return header;
    // An empty header has to skip this step: resolving an empty reference gives the current
    // address back, which would be returned as the target without a look at the body.
    if (!header.isEmpty()) {
        const QUrl resolved = QUrl(currentAddress).resolved(QUrl(header));
        if (resolved.isValid() && isValidURL(resolved.toString()))
            return resolved.toString();
    }
    const QString link = LinkInBody(body);
    return isValidURL(link) ? link : QString();
}

bool IsSecureDownloadAddress(const QString& address)
{
    const QUrl url(address);
    return address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) && url.isValid() && !url.host().isEmpty();
}
