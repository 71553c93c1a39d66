#include "crawler/HTTP_SocketShared.h"

namespace {

QHash<const HTTP_InterfaceHandler*, HTTP_SocketShared>& registry()
{
    static QHash<const HTTP_InterfaceHandler*, HTTP_SocketShared> dumps;
    return dumps;
}

} // namespace

HTTP_SocketShared& HTTP_SocketShared::Of(const HTTP_InterfaceHandler* bridge)
{
    return registry()[bridge];
}

void HTTP_SocketShared::Forget(const HTTP_InterfaceHandler* bridge)
{
    registry().remove(bridge);
}
