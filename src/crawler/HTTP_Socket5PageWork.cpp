// Step 5 of a row: a complete response goes to the page work on the page
// pool (decoding, link finding, re-linking, e-mail harvesting, saving);
// back on the window's thread the worker queues the addresses it found
// through the window's seen-address test and lists the new e-mail
// addresses.

#include "crawler/HTTP_Socket.h"

#include "common/TextHelpers.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/MainPageHost.h"
#include "pagework/CrawlerLogs.h"
#include "pagework/SaveFailure.h"
#include "platform/Clock.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

#include <utility>

// A complete response goes to the page pool: decoded, searched, re-linked
// and saved there; the worker waits for the result (it has no request in
// flight, so its time-out rests meanwhile).
void HTTP_Socket::dispatchResponse(QByteArray text, const ResponseHead& head)
{
    QByteArray body = std::move(text);
    body.remove(0, head.bodyStart); // from the front, unshared: no copy
    if (body.isEmpty())
        body = std::exchange(m_receivedBody, QByteArray()); // the body the client delivered apart from its head
    else if (!m_receivedBody.isEmpty())
        body += std::exchange(m_receivedBody, QByteArray());
    pagework::PageInput input;
    const bool isPage = SameText(head.type, QStringLiteral("text/html"));
    // A style sheet: its type says so, or, without a type, its name.
    const bool isStyleSheet
        = SameText(head.type, QStringLiteral("text/css"))
          || (head.type.isEmpty()
              && CurrentPath.section(QLatin1Char('?'), 0, 0).endsWith(QLatin1String(".css"), Qt::CaseInsensitive));
    input.kind = isPage         ? pagework::PageInput::Kind::Page
                 : isStyleSheet ? pagework::PageInput::Kind::StyleSheet
                                : pagework::PageInput::Kind::File;
    // The client has undone any chunking (assembledHead drops its header).
    input.body = std::move(body);
    input.spoolFile = m_spooledBody;
    m_spooledBody.clear(); // the work moves it into place or removes it
    input.contentType = head.type;
    input.contentTypeValue = head.typeValue;
    input.lastModified = head.lastModified;
    input.context = Link_Context();
    input.lineBreak = kLineBreak;
    input.workerId = id;
    input.trace = tracing();

    if (HTTPTimeOut)
        HTTPTimeOut->stop();
    pagework::PageHost* host = MainPageHost();
    m_pageTicket = PagePool::Run(
        this, [input = std::move(input), host] { return pagework::ProcessPage(input, host); },
        [this, isPage](const pagework::PageResult& result) { finishResponse(result, isPage); });
}

// The result of the work on a page, back on the window's thread: the new
// addresses queued, the e-mail addresses tested and listed, the row
// reported, the next row claimed.
void HTTP_Socket::finishResponse(const pagework::PageResult& result, bool isPage)
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_ReadParseFull");
    m_pageTicket.reset();
    try {
        if (!result.savedFile.isEmpty() && Saved)
            Saved->Add(result.savedFile);
        if (isPage)
            CurrentPageTitle = result.title;
        Link_Apply(result.addresses);
        if (!result.emails.isEmpty())
            Mail_Apply(result.emails);
        if (result.saved) {
            AddResultToQueue();
        } else {
            // The row failed; a save is no retry, so the Retries counter
            // does not count it.
            HTTP_InterfaceHandler& bridge = Bridge();
            bridge.Send_FileDownloadError(QueueIndex, 0, result.saveError, 4);
            reportRowFinished();
            if (links::StopsTheDump(result.saveFailure)) {
                // Every later file would fail the same way: the dump stops,
                // and this worker, released with the others, goes no further.
                m_spooledSize = 0;
                m_handedSize = 0;
                bridge.Send_SaveStopped(result.saveFailure, result.failedFolder);
                trace(place, QStringLiteral("OUT"));
                return;
            }
        }
        m_spooledSize = 0;
        m_handedSize = 0;
        GotoNextURLinList();
        trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_ReadParseFull (method)"), fault);
    }
}

std::shared_ptr<const DumpSettings> HTTP_Socket::sharedSettings() const
{
    // The settings are fields anyone may set between two pages, so the copy
    // is checked against them; comparing shares nothing and allocates nothing.
    if (!m_sharedSettings || !(*m_sharedSettings == Settings()))
        m_sharedSettings = std::make_shared<const DumpSettings>(Settings());
    return m_sharedSettings;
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

void HTTP_Socket::Mail_Apply(const QStringList& addresses)
{
    try {
        for (const QString& address : addresses) {
            if (!InterfaceHandler)
                throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
            if (!InterfaceHandler->Send_isEmailValid(address, Session_URL, CurrentPageTitle, QueueIndex))
                continue;
            if (InterfaceHandler->Send_isEmailDuplicate(address, Session_URL, CurrentPageTitle))
                continue;
            Mail_AddToList(address);
        }
    } catch (const std::exception& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Mail_Extract (method)"), fault);
    }
}

void HTTP_Socket::Mail_AddToList(const QString& address)
{
    const QString place = QStringLiteral("[HTTP_Socket] Mail_AddToList (method)");
    if (!HasMain())
        return;
    const QString folder = Main().Folder_Emails;
    const QDate today = platform::Clock::Current().Now().date();
    if (folder.isEmpty() || !links::AppendToFile(folder, links::EmailListFileName(today), address.toUtf8(), true))
        Main().Log_Exception(place, QStringLiteral("Nil Object Exception"));
}
