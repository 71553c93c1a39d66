// Link processing of a worker: address resolution, the search of a page
// for resources and links, and the follow rules before an address is
// queued. The text steps live in LinkAddress and LinkRules; this file ties
// them to the worker's state and its bridge.

#include "crawler/HTTP_Socket.h"

#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"
#include "pagework/cURLExtractor.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

void HTTP_Socket::Link_SetPatterns()
{
    Regex_HTML = cURLExtractor::TemplateHTML();
    Regex_CSS1 = cURLExtractor::TemplateCSS1();
    Regex_CSS2 = cURLExtractor::TemplateCSS2();
}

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

QString HTTP_Socket::Link_GetBaseHref(const QString& value)
{
    try {
        return links::GetBaseHref(value);
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_GetBaseHref (Method)"), fault);
        return QString();
    }
}

QString HTTP_Socket::Link_RemoveStartingChars(const QString& text, const QString& prefix)
{
    try {
        return links::RemoveStartingChars(text, prefix);
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_RemoveStartingChars (event)"), fault);
        return QString();
    }
}

QString HTTP_Socket::Link_Wash(const QString& text)
{
    try {
        return links::Wash(text);
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_Wash (method)"), fault);
        return QString();
    }
}

QString HTTP_Socket::Link_Decode(const QString& text)
{
    return links::Decode(text);
}

QString HTTP_Socket::Link_Encode(const QString& text)
{
    return links::Encode(text);
}

bool HTTP_Socket::Link_isDuplicate(const QString& address, qint64 depth)
{
    if (!InterfaceHandler)
        throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
    return InterfaceHandler->Send_isURLDuplicate(address, depth);
}

bool HTTP_Socket::Link_DepthAllows() const
{
    return Prefs_DepthLevel >= kNoDepthLimit || CurrentDepthLevel < Prefs_DepthLevel;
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

void HTTP_Socket::Link_Parse(const QString& page)
{
    trace(QStringLiteral("HTTP_Socket.Link_Parse"), QStringLiteral("IN"));
    try {
        Link_Apply(pagework::FindAddresses(page, Link_Context(), false));
        if (Prefs_LogEmails == 1)
            Mail_Extract(page);
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_Parse (method)"), fault);
        return;
    }
    trace(QStringLiteral("HTTP_Socket.Link_Parse"), QStringLiteral("OUT"));
}

void HTTP_Socket::Link_ParseStyleSheet(const QString& text)
{
    trace(QStringLiteral("HTTP_Socket.Link_ParseStyleSheet"), QStringLiteral("IN"));
    try {
        Link_Apply(pagework::FindAddresses(text, Link_Context(), true));
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Link_ParseStyleSheet (method)"), fault);
        return;
    }
    trace(QStringLiteral("HTTP_Socket.Link_ParseStyleSheet"), QStringLiteral("OUT"));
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
