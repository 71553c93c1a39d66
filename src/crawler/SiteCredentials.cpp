#include "crawler/SiteCredentials.h"

#include <QUrl>

namespace {
constexpr int kHttpsPort = 443;
}

bool SiteCredentialsAllowed(const QString& requestAddress, const QString& startHost, qint64 startPort)
{
    const QUrl requested(requestAddress, QUrl::StrictMode);
    if (!requested.isValid() || requested.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return false;
    // The start host parsed the same way as the request's, so that letter
    // case and bracketed IPv6 forms compare alike.
    const QUrl start(QStringLiteral("https://") + startHost, QUrl::StrictMode);
    if (!start.isValid() || start.host().isEmpty())
        return false;
    const int wantedPort = startPort > 0 ? static_cast<int>(startPort) : kHttpsPort;
    return requested.host().compare(start.host(), Qt::CaseInsensitive) == 0 && requested.port(kHttpsPort) == wantedPort;
}
