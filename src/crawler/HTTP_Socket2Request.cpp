// Step 2 of a row: the request for the current address, with the
// connection settings, and the texts that show it under way.

#include "crawler/HTTP_Socket.h"

#include "common/NamedTexts.h"
#include "common/TextHelpers.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/QueueColumn.h"
#include "platform/Faults.h"

#include <QNetworkProxy>

void HTTP_Socket::HTTP_Retrieve()
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_Retrieve");
    trace(place, QStringLiteral("IN"));
    try {
        HTTP_Buffer.clear();
        if (Prefs_HeadBeforeGet == 1) {
            HTTP_Get(CurrentCommand);
        } else {
            CurrentCommand = QStringLiteral("GET");
            HTTP_Get(QStringLiteral("GET"));
        }
        trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_Retrieve (method)"), fault);
    }
}

void HTTP_Socket::applyConnectionSettings()
{
    SetUserAgent(Prefs_UserAgent);
    QNetworkProxy proxy(QNetworkProxy::NoProxy);
    if (Prefs_UseProxy == 1 && !Prefs_ProxyServer.isEmpty())
        proxy = QNetworkProxy(QNetworkProxy::HttpProxy, Prefs_ProxyServer, static_cast<quint16>(Prefs_ProxyPort),
                              Prefs_ProxyUserID, Prefs_ProxyPassword);
    // Set only when it changes: a new proxy drops the open connections.
    if (!m_proxyApplied || proxy != m_proxy) {
        SetProxy(proxy);
        m_proxy = proxy;
        m_proxyApplied = true;
    }
    // Bodies too large for memory go to a temporary file in the download folder.
    SetSpool(SpoolLimit, Prefs_Download_Path);
}

void HTTP_Socket::HTTP_Get(const QString& command)
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_Get");
    trace(place, QStringLiteral("IN"));
    try {
        announceRequest(command);
        Bridge().Send_UpdateProgress(statusLabel() + QStringLiteral("Connect: ") + CurrentHost + CurrentURL
                                     + CurrentPath);

        applyConnectionSettings();
        m_spooledBody.clear();
        m_spooledSize = 0;
        m_handedSize = 0;
        m_bodyBytesCounted = 0;
        m_headTaken = false;
        isConnected = true;
        // The header phase also asks with GET: it judges the head as it
        // arrives and reads the rest of the same answer when it takes the
        // file. The time-out setting is the client's limit for connecting
        // and for a stalled transfer too: a stall is the row's time-out.
        Send(QStringLiteral("GET"), RequestAddress(), HTTP_TimeOut::Seconds(Prefs_TimeOut));
        trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_Get (method)"), fault);
    }
}

// The status texts of a request for the current row: command and file, and
// the row's document icon.
void HTTP_Socket::announceRequest(const QString& command)
{
    HTTP_InterfaceHandler& bridge = Bridge();
    const qint64 rows = bridge.Send_GetListCount();
    bridge.Send_UpdateProgress(QLatin1Char('[') + QString::number(QueueIndex) + QLatin1Char('/') + QString::number(rows)
                               + QStringLiteral("]  ") + command + QLatin1Char(' ')
                               + (CurrentPath.isEmpty() ? CurrentURL : CurrentPath));
    bridge.Send_UpdateDocumentIcon(CurrentContentHeader, CurrentPath);
}

void HTTP_Socket::Event_SendingProgressed(qint64, qint64)
{
    const QString place = QStringLiteral("HTTP_Socket.SendComplete");
    trace(place, QStringLiteral("IN"));
    try {
        HTTP_InterfaceHandler& bridge = Bridge();
        if (SameText(CurrentCommand, QStringLiteral("GET")) || Prefs_HeadBeforeGet == 0)
            bridge.Send_UpdateProgress(statusLabel() + Multilingua::kWaitingForReply());
        if (!bridge.Send_GetRowOwner(QueueIndex).IsDone())
            bridge.Send_UpdateRowState(QueueIndex, RowState::Waiting(id));
        if (HTTPTimeOut)
            HTTPTimeOut->Reset();
        trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] SendComplete (event)"), fault);
    }
}
