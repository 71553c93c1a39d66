// Status codes, connection errors and credentials requests of a worker.

#include "crawler/HTTP_Socket.h"

#include "common/NamedTexts.h"
#include "crawler/HTTP_SocketShared.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/QueueColumn.h"
#include "crawler/SiteCredentials.h"
#include "pagework/HeadText.h"
#include "pagework/LinkAddress.h"
#include "platform/Beep.h"
#include "platform/Faults.h"

#include <QHash>

namespace {

bool startsWithText(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

const QString kAlertPicture = QStringLiteral("IconAlert");

} // namespace

QString HTTP_Socket::HTTP_ShowStatus(qint64 code)
{
    static const QHash<qint64, QString> reasons = {
        {0, QStringLiteral("Ok - Continue...")},
        {100, QStringLiteral("Ok - Continue...")},
        {101, QStringLiteral("Switching Protocols")},
        {200, QStringLiteral("Ok - Continue...")},
        {201, QStringLiteral("Created")},
        {202, QStringLiteral("Accepted")},
        {203, QStringLiteral("Non-Authoritative Information")},
        {204, QStringLiteral("No Content")},
        {205, QStringLiteral("Reset Content")},
        {206, QStringLiteral("Partial Content")},
        {300, QStringLiteral("Multiple Choices")},
        {301, QStringLiteral("Moved Permanently")},
        {302, QStringLiteral("Moved Temporarily")},
        {303, QStringLiteral("See Other")},
        {304, QStringLiteral("Not Modified")},
        {305, QStringLiteral("Use Proxy")},
        {400, QStringLiteral("Bad Request")},
        {401, QStringLiteral("Unauthorized")},
        {402, QStringLiteral("Payment Required")},
        {403, QStringLiteral("Forbidden")},
        {404, QStringLiteral("Not Found")},
        {405, QStringLiteral("Method Not Allowed")},
        {406, QStringLiteral("Not Acceptable")},
        {407, QStringLiteral("Proxy Authentication Required")},
        {408, QStringLiteral("Request Time-out")},
        {409, QStringLiteral("Conflict")},
        {410, QStringLiteral("Gone")},
        {411, QStringLiteral("Length Required")},
        {412, QStringLiteral("Precondition Failed")},
        {413, QStringLiteral("Request Entity Too Large")},
        {414, QStringLiteral("Request-URI Too Large")},
        {415, QStringLiteral("Unsupported Media Type")},
        {500, QStringLiteral("Internal Server Error")},
        {501, QStringLiteral("Not Implemented")},
        {502, QStringLiteral("Bad Gateway")},
        {503, QStringLiteral("Service Unavailable")},
        {504, QStringLiteral("Gateway Time-out")},
        {505, QStringLiteral("HTTP Version not supported")},
    };
    return reasons.value(code);
}

bool HTTP_Socket::HTTP_HandleHTTPStatusCode(const QString& head)
{
    try {
        // The second blank-separated field, read by its leading digits.
        const qsizetype blank = head.indexOf(QLatin1Char(' '));
        const qsizetype fieldEnd = blank < 0 ? -1 : head.indexOf(QLatin1Char(' '), blank + 1);
        const QStringView field
            = blank < 0 ? QStringView()
                        : QStringView(head).sliced(blank + 1, (fieldEnd < 0 ? head.size() : fieldEnd) - blank - 1);
        HTTP_Status_Code = !field.isEmpty() && field.at(0).isDigit() ? headtext::LeadingNumber(field.toString()) : 0;
        const qint64 code = HTTP_Status_Code;
        if (tracing())
            trace(QStringLiteral("HTTP_Socket.HTTP_HandleHTTPStatusCode"), QStringLiteral("IN (Code# %1)").arg(code));
        HTTP_InterfaceHandler& bridge = Bridge();

        if (code >= 300 && code <= 399)
            return handleRedirect(head, code);
        if (code >= 400) {
            bridge.Send_FileDownloadError(QueueIndex, code, HTTP_ShowStatus(code), 4);
            reportRowFinished();
            return false;
        }
        return true;
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_HandleHTTPStatusCode (Method)"), fault);
        return false;
    }
}

bool HTTP_Socket::handleRedirect(const QString& head, qint64 code)
{
    HTTP_InterfaceHandler& bridge = Bridge();
    const QString marker = QStringLiteral("Location: ");
    const bool hasTarget = head.contains(marker, Qt::CaseInsensitive);

    // A chain of redirects ends after kMaxRedirectHops, on this row, as an error.
    HTTP_SocketShared& shared = HTTP_SocketShared::Of(InterfaceHandler);
    const int hops = shared.RedirectHops.value(bridge.Send_GetListData(QueueIndex, QueueColumn::Address), 0) + 1;
    if (hasTarget && hops > kMaxRedirectHops) {
        bridge.Send_FileDownloadError(QueueIndex, code, QStringLiteral("Too many redirects"), 4);
        bridge.Send_IncrementErrorCount();
        reportRowFinished();
        return false;
    }

    AddResultToQueue();
    if (!hasTarget) {
        bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Type, CurrentContentHeader);
        return true;
    }
    bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Owner, Multilingua::kDone());
    bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Type, Multilingua::kHasMoved());
    bridge.Send_UpdateRowState(QueueIndex, RowState::Moved());

    // The target resolves against the address the request went to, as a
    // browser resolves it ("login.php" and "?page=2" next to it, "//cdn/x"
    // on another host), and is fetched as the server wrote it: its escapes
    // are part of it.
    const QString location = headtext::ValueAfter(head, marker, LineBreak).trimmed();
    const QUrl target = links::ResolveLink(QUrl(RequestAddress()), location);
    if (!links::IsWebAddress(target))
        return false; // no address to fetch
    const QString rest = links::AddressKey(target);
    // A target written whole becomes the worker's current address.
    if (startsWithText(location, QStringLiteral("http://")) || startsWithText(location, QStringLiteral("https://")))
        Link_Resolve(rest);
    // Queued with the scheme it will be fetched with, whatever the target says.
    const qint64 secure = 1;
    const QString address = kRequestScheme + rest;

    // A target seen before in this dump (a loop, or a page already queued)
    // is not queued again.
    if (!Link_isDuplicate(rest, CurrentDepthLevel)) {
        shared.RedirectHops.insert(address, hops);
        // The target takes the place of this row, at its depth.
        bridge.Send_NewURL(address, address, CurrentHost, LinkReferer, secure, CurrentDepthLevel);
        if (Prefs_LogLinks == 1)
            HTTP_LogLinks(address);
    }
    return false;
}

void HTTP_Socket::markRowFailed(qint64 number)
{
    HTTP_InterfaceHandler& bridge = Bridge();
    bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Owner, Multilingua::kDone());
    bridge.Send_SetListRowPicture(QueueIndex, kAlertPicture);
    bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Type, QStringLiteral("--"));
    bridge.Send_UpdateRowState(QueueIndex, RowState::Failed(number));
}

void HTTP_Socket::failRow(qint64 number)
{
    markRowFailed(number);
    Bridge().Send_IncrementErrorCount();
    HTTP_Buffer.clear();
    reportRowFinished();
    GotoNextURLinList();
}

void HTTP_Socket::giveUpRow(qint64 number)
{
    // The row failed like any other: marked so, not left looking as if a
    // worker were still waiting for it (each retry was counted already).
    markRowFailed(number);
    HTTP_Buffer.clear();
    reportRowFinished();
    GotoNextURLinList();
}

void HTTP_Socket::Event_Error(qint64 number)
{
    const QString place = QStringLiteral("HTTP_Socket.Error");
    try {
        CurrentError = number;
        LastErrorCode = number;
        trace(place, QStringLiteral("IN (Error# %1)").arg(number));
        HTTP_InterfaceHandler& bridge = Bridge();
        // The response failed: a head still being judged is judged no more.
        dropLook();
        discardSpooledBody();

        if (isCancelled || bridge.Send_isPaused()) {
            HTTP_Close();
        } else if (number > 1000) {
            if (++ErrorRetryCount <= kMaxErrorRetries) {
                Disconnect();
                isConnected = false;
                bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Owner, QString());
                HTTP_Buffer.clear();
                Connect();
            } else if (!HTTP_SocketShared::Of(InterfaceHandler).ReceivedAnything) {
                // Nothing has come in for this dump at all: the address is unusable.
                platform::Beep();
                bridge.Send_CancelDump();
                bridge.Send_Finish(QStringLiteral("A fatal error ocurred. Check URL and retry."), kAlertPicture);
            } else {
                // The dump works; only this row keeps failing.
                failRow(number);
            }
        } else if (number == 102) {
            if (++ErrorRetryCount <= kMaxErrorRetries)
                Connect();
            else
                failRow(number);
        } else if (number == platform::HttpClient::kErrorTimeOut) {
            // No connection, or a transfer stalled, for the time-out
            // setting's period: the row's time-out, as when the worker's own
            // countdown runs out (three retries, then the row is given up).
            if (HTTPTimeOut)
                HTTPTimeOut->Event_Action();
        } else if (number == 103 || number == 104) {
            bridge.Send_IncrementErrorCount();
            if (++ErrorRetryCount <= kMaxErrorRetries) {
                HTTP_Buffer.clear();
                bridge.Send_UpdateRowState(QueueIndex, RowState::Retrying(ErrorRetryCount));
                bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Owner, QString());
                Disconnect();
                isConnected = false;
                Connect();
            } else {
                giveUpRow(number);
            }
        } else {
            failRow(number);
        }
        trace(place, QStringLiteral("OUT (Error# %1)").arg(number));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Error (event)"), fault);
    }
}

bool HTTP_Socket::Event_AuthenticationRequested(const QString&, QString& name, QString& password)
{
    // The site's credentials answer its own start host and port only.
    if (Prefs_Auth && SiteCredentialsAllowed(RequestAddress(), StartingHost, StartingPort)) {
        name = Prefs_UserID;
        password = Prefs_Password;
        return true;
    }
    return false;
}
