#pragma once
// The header lines of an HTTP response, in the order the server sent them.

#include <QByteArray>
#include <QList>
#include <QPair>

namespace platform {

using HttpHeaderLines = QList<QPair<QByteArray, QByteArray>>;

} // namespace platform
