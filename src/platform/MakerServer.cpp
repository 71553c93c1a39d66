/*
 * Builds the maker server's addresses from an environment variable or the build's default, read
 * anew on each call.
 */
#include "platform/MakerServer.h"

#ifndef QUARROW_DEFAULT_MAKER_SERVER
#define QUARROW_DEFAULT_MAKER_SERVER "https://www.velmora.example"
#endif

namespace platform {

QString MakerServerBase()
{
    QString base = qEnvironmentVariable("QUARROW_MAKER_SERVER").trimmed();
    if (base.isEmpty())
        base = QStringLiteral(QUARROW_DEFAULT_MAKER_SERVER);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QUrl MakerServerUrl(const QString& pathAndQuery)
{
    QString path = pathAndQuery;
    // The base has lost its trailing slashes, so "help" and "/help" give the same address.
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return QUrl(MakerServerBase() + path);
}

} // namespace platform
