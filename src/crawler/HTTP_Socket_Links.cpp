// Link processing of a worker: the current address taken apart, what link
// finding needs of the worker (its context), and the queueing of what it
// found through the window's seen-address test. Finding itself runs with
// the rest of the page work (PageWork.h); this file ties it to the worker's
// state and its bridge.

#include "crawler/HTTP_Socket.h"

#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

void HTTP_Socket::Link_Resolve(const QString& address)
{
    try {
        const links::AddressParts parts = links::ResolveAddress(address);
        // Every address is fetched over HTTPS, whatever scheme it is written
        // with: the worker shows, logs and passes on the scheme it uses.
        CurrentProtocol = kRequestScheme;
        CurrentHost = parts.host;
        CurrentPort = parts.port;
        CurrentURL = parts.folder;
        CurrentPath = parts.file;
        Session_URL = parts.session;
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_Resolve (method)"), fault);
    }
}

bool HTTP_Socket::Link_isDuplicate(const QString& address, qint64 depth)
{
    if (!InterfaceHandler)
        throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
    return InterfaceHandler->Send_isURLDuplicate(address, depth);
}

pagework::LinkContext HTTP_Socket::Link_Context() const
{
    pagework::LinkContext context;
    context.page = {CurrentHost, CurrentPort, CurrentURL, CurrentPath};
    context.startingHost = StartingHost;
    context.depth = CurrentDepthLevel;
    context.settings = sharedSettings();
    return context;
}

std::shared_ptr<const DumpSettings> HTTP_Socket::sharedSettings() const
{
    // The settings are fields anyone may set between two pages, so the copy
    // is checked against them; comparing shares nothing and allocates nothing.
    if (!m_sharedSettings || !(*m_sharedSettings == Settings()))
        m_sharedSettings = std::make_shared<const DumpSettings>(Settings());
    return m_sharedSettings;
}

void HTTP_Socket::Link_Apply(const std::vector<pagework::FoundAddress>& addresses)
{
    if (!InterfaceHandler)
        throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
    // Everything a page names is one level deeper than the page.
    const qint64 depth = CurrentDepthLevel + 1;
    QStringList logged;
    for (const pagework::FoundAddress& address : addresses) {
        // The dump is being cancelled: nothing more is queued.
        if (isCancelled)
            break;
        // Asking registers the address as seen, also when a rule refuses it.
        if (Link_isDuplicate(address.full, depth) || !address.follow)
            continue;
        InterfaceHandler->Send_NewURL(address.path, address.url, CurrentHost, LinkReferer, address.secure, depth);
        if (Prefs_LogLinks == 1)
            logged << address.url;
    }
    if (!logged.isEmpty())
        HTTP_LogLinks(logged);
}
