#pragma once
// What the workers of one dump share besides their window: whether the dump
// has received anything yet (an unreachable host may end the dump only
// before that) and the length of the redirect chain that led to an address.
// Keyed by the dump's event bridge. Every worker attaches while it lives;
// the entry goes with the last one, and worker 0 of a new pool starts it
// afresh.

#include <QHash>
#include <QString>

class HTTP_InterfaceHandler;

class HTTP_SocketShared {
public:
    static HTTP_SocketShared& Of(const HTTP_InterfaceHandler* bridge);
    static void Attach(const HTTP_InterfaceHandler* bridge, bool newPool);
    static void Detach(const HTTP_InterfaceHandler* bridge);

    bool ReceivedAnything = false;
    // Redirect hops that led to an address (0 for one reached without redirect).
    QHash<QString, int> RedirectHops;

private:
    int m_workers = 0;
};
