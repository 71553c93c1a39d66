/*
 * Attach and Detach count workers per bridge in one process-wide hash that Of reads.
 */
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
    // A missing bridge gets a fresh entry with count 0; later inserts may invalidate the
    // reference.
    return registry()[bridge];
}

void HTTP_SocketShared::Attach(const HTTP_InterfaceHandler* bridge, bool newPool)
{
    HTTP_SocketShared& shared = registry()[bridge];
    if (newPool) {
        shared.ReceivedAnything = false;
        shared.RedirectHops.clear();
    }
    ++shared.m_workers;
}

void HTTP_SocketShared::Detach(const HTTP_InterfaceHandler* bridge)
{
    auto it = registry().find(bridge);
    // Count 2 drops to 1 and stays; 1 drops to 0 and goes.
    if (it != registry().end() && --it->m_workers <= 0)
        registry().erase(it);
}
