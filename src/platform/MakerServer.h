#pragma once
// The maker's web server (update check, help pages, support). Its address
// (scheme and host, e.g. "https://www.velmora.example") is a build setting
// that the environment variable QUARROW_MAKER_SERVER overrides at run time.

#include <QString>
#include <QUrl>

namespace platform {

// The server's base address without a trailing slash.
QString MakerServerBase();

// The base address followed by a path such as "/site/support/dashboard.php".
QUrl MakerServerUrl(const QString& pathAndQuery);

} // namespace platform
