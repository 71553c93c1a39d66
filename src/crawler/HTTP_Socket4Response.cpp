// Step 4 of a row: the whole response judged. Its status code (content,
// redirect, error), its cookies; connection errors, time-outs and
// retries; the site's request for credentials.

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
#include <QRegularExpression>
#include <QUrl>

namespace {

bool startsWithText(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

const QString kAlertPicture = QStringLiteral("IconAlert");

} // namespace

// Removes the handled text from the front of the buffer; text appended
// meanwhile stays.
static void removeHandled(QByteArray& buffer, const QByteArray& handled)
{
    if (buffer.size() == handled.size() && buffer.constData() == handled.constData())
        buffer.clear(); // all of it (the usual case): no copy of a shared buffer
    else if (buffer.startsWith(handled))
        buffer.remove(0, handled.size());
}

void HTTP_Socket::HTTP_ReadParseFull()
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_ReadParseFull");
    try {
        // The page is being worked on: nothing more is read for it.
        if (m_pageTicket)
            return;
        QByteArray text = HTTP_Buffer;
        ResponseHead head = readHead(text);
        if (tracing())
            trace(place, QStringLiteral("IN (Code# ") + MaskSecrets(head.head) + QLatin1Char(')'));

        if (!HTTP_HandleHTTPStatusCode(head.head)) {
            removeHandled(HTTP_Buffer, text);
            discardSpooledBody();
            GotoNextURLinList();
            trace(place, QStringLiteral("OUT"));
            return;
        }
        if (head.headEnd >= 0) {
            // A head without a type keeps the previous response's.
            if (head.hasType)
                CurrentContentHeader = head.type;
            collectCookies(head.head);
        }
        showProgress(text.size() + m_receivedBody.size() + m_spooledSize, head.length);
        Bridge().Send_UpdateListRow(QueueIndex, QueueColumn::Type, CurrentContentHeader);
        if (Prefs_LogTransactions == 1)
            HTTP_Log(HTTP_ShowStatus(HTTP_Status_Code));
        if (tracing())
            trace(place, QStringLiteral("ContentHeader=") + head.type);
        // The response leaves the buffer now; the page work holds the only
        // copy, so the body is taken from it without copying.
        m_handedSize = text.size() + m_receivedBody.size();
        removeHandled(HTTP_Buffer, text);
        dispatchResponse(std::move(text), head);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_ReadParseFull (method)"), fault);
    }
}

void HTTP_Socket::collectCookies(const QString& head)
{
    if (Prefs_LogCookies != 1 || !head.contains(QLatin1String("Set-Cookie: "), Qt::CaseInsensitive))
        return;
    const QString marker = QStringLiteral("Set-Cookie: ");
    for (qsizetype at = head.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0;
         at = head.indexOf(marker, at + marker.size(), Qt::CaseInsensitive)) {
        const qsizetype from = at + marker.size();
        const qsizetype end = head.indexOf(kLineBreak, from);
        const QString cookie = end < 0 ? head.mid(from) : head.mid(from, end - from);
        if (Cookie_Remember(cookie))
            HTTP_LogCookies(CurrentHost + QLatin1Char('\t') + cookie);
    }
}

QString HTTP_Socket::MaskSecrets(const QString& head)
{
    static const QRegularExpression secret(
        QStringLiteral("^((?:Set-Cookie|Cookie|Authorization|Proxy-Authorization):[ \\t]*)([^\\r\\n]*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QString masked = head;
    masked.replace(secret, QStringLiteral("\\1***"));
    return masked;
}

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
    bridge.Send_UpdateRowOwner(QueueIndex, RowOwner::Done());
    bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Type, Multilingua::kHasMoved());
    bridge.Send_UpdateRowState(QueueIndex, RowState::Moved());

    // The target resolves against the address the request went to, as a
    // browser resolves it ("login.php" and "?page=2" next to it, "//cdn/x"
    // on another host), and is fetched as the server wrote it: its escapes
    // are part of it.
    const QString location = headtext::ValueAfter(head, marker, kLineBreak).trimmed();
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
    bridge.Send_UpdateRowOwner(QueueIndex, RowOwner::Done());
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
                bridge.Send_UpdateRowOwner(QueueIndex, RowOwner::Free());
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
            timedOut();
        } else if (number == 103 || number == 104) {
            bridge.Send_IncrementErrorCount();
            if (++ErrorRetryCount <= kMaxErrorRetries) {
                HTTP_Buffer.clear();
                bridge.Send_UpdateRowState(QueueIndex, RowState::Retrying(ErrorRetryCount));
                bridge.Send_UpdateRowOwner(QueueIndex, RowOwner::Free());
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

// The row's time-out: the timer ran out, or the client reported a stalled
// transfer. The row is retried three times, then given up.
void HTTP_Socket::timedOut()
{
    try {
        HTTP_InterfaceHandler& bridge = Bridge();
        if (Prefs_LogTransactions == 1)
            HTTP_Log(QStringLiteral("+++ Socket #%1 has timed out.").arg(id));
        const qint64 row = QueueIndex;
        const qint64 count
            = qMax<qint64>(0, headtext::LeadingNumber(bridge.Send_GetListData(row, QueueColumn::Retries))) + 1;
        bridge.Send_SetListRowPicture(row, QStringLiteral("IconAlert"));
        bridge.Send_UpdateListRow(row, QueueColumn::Retries, QString::number(count));
        if (bridge.Send_GetListData(row, QueueColumn::ErrorMark).compare(GenericStrings::kError(), Qt::CaseInsensitive)
                != 0
            && !bridge.Send_GetRowOwner(row).IsDone()) {
            bridge.Send_UpdateListRow(row, QueueColumn::Type, QStringLiteral("Timeout"));
            bridge.Send_UpdateRowState(row, RowState::TimedOut());
        }
        // The request of the timed-out row is dropped either way: a reply
        // arriving late must not be taken for the next row's.
        Disconnect();
        HTTP_Buffer.clear();
        if (count <= 3) {
            bridge.Send_UpdateRowState(row, RowState::Retrying(count));
            bridge.Send_UpdateRowOwner(row, RowOwner::Free());
            isConnected = false;
            Connect();
        } else {
            bridge.Send_UpdateProgress(QStringLiteral("Timeout"));
            bridge.Send_IncrementErrorCount();
            bridge.Send_UpdateRowOwner(row, RowOwner::Done());
            isConnected = false;
            ErrorRetryCount = 0;
            GotoNextURLinList();
        }
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Timeout] Action (event)"), fault);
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
