// Construction of a worker, its claim of queue rows and its request cycle.

#include "crawler/HTTP_Socket.h"

#include "common/NamedTexts.h"
#include "crawler/HTTP_SocketShared.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/QueueColumn.h"
#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"
#include "platform/Clock.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

#include <QNetworkProxy>
#include <QUrl>

namespace {

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool HTTP_Socket::tracing()
{
    return HasMain() && Main().Prefs_LogDebugInfo == 1;
}

void HTTP_Socket::trace(const QString& place, const QString& text) const
{
    if (tracing())
        Main().Log_DebugInfo(place, text, id);
}

void HTTP_Socket::logFault(const QString& place, const std::exception& fault) const
{
    if (!HasMain())
        return;
    const auto* known = dynamic_cast<const platform::RuntimeFault*>(&fault);
    Main().Log_Exception(place, known ? known->FaultText() : QString::fromLocal8Bit(fault.what()));
}

QString HTTP_Socket::TwoDigits(qint64 number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

const QString& HTTP_Socket::statusLabel() const
{
    if (m_labelId != id) {
        m_statusLabel = QLatin1Char('[') + TwoDigits(id) + QStringLiteral("] ");
        m_rowLabel = QLatin1Char('[') + QString::number(id) + QStringLiteral("] ");
        m_labelId = id;
    }
    return m_statusLabel;
}

const QString& HTTP_Socket::rowLabel() const
{
    statusLabel();
    return m_rowLabel;
}

HTTP_Socket::HTTP_Socket(const QString& startURL, qint64 number, HTTP_InterfaceHandler& handler)
{
    trace(QStringLiteral("HTTP_Socket.Constructor"), QStringLiteral("IN"));
    try {
        isConnected = false;
        isLocked = false;
        isCancelled = false;
        id = number;
        QueueIndex = 0;
        InterfaceHandler = &handler;
        StartingURL = startURL;
        Prefs_Download_Path = Multilingua::kDownloadsFolder();

        Link_Resolve(StartingURL);
        StartingHost = CurrentHost;
        StartingPort = CurrentPort;
        CurrentReferer = CurrentProtocol + CurrentHost + CurrentURL + CurrentPath;
        LinkReferer = CurrentReferer;

        HTTPTimeOut = std::make_unique<HTTP_TimeOut>(this);
        crlf = QStringLiteral("\r\n");
        File_ModificationDate = QDateTime::currentDateTime();
        Status_EmailSaved = 0;

        // A new pool starts a new dump: worker 0 clears what the dump shares.
        HTTP_SocketShared::Attach(&handler, id == 0);
        m_sharedAttached = true;

        connect(this, &HttpClient::HeadersReceived, this, [this](int status) { Event_HeadersReceived(status); });
        connect(this, &HttpClient::ContentReceived, this,
                [this](const QString& url, int status, const QByteArray& content) {
                    Event_ContentReceived(url, status, content);
                });
        connect(this, &HttpClient::Error, this, [this](int number) { Event_Error(number); });
        connect(this, &HttpClient::SendingProgressed, this,
                [this](qint64 sent, qint64 left) { Event_SendingProgressed(sent, left); });
        connect(this, &HttpClient::ReceivingProgressed, this,
                [this](qint64 received, qint64 total) { Event_ReceivingProgressed(received, total); });
        AuthenticationRequested = [this](const QString& realm, QString& name, QString& password) {
            return Event_AuthenticationRequested(realm, name, password);
        };

        Init();
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_Socket (Method)"), fault);
        return;
    }
    trace(QStringLiteral("HTTP_Socket.Constructor"), QStringLiteral("OUT"));
}

HTTP_Socket::~HTTP_Socket()
{
    trace(QStringLiteral("HTTP_Socket.Destructor"), QStringLiteral("IN"));
    if (HTTPTimeOut)
        HTTPTimeOut->stop();
    isConnected = false;
    isLocked = false;
    Disconnect();
    if (m_sharedAttached)
        HTTP_SocketShared::Detach(InterfaceHandler);
    trace(QStringLiteral("HTTP_Socket.Destructor"), QStringLiteral("OUT"));
}

void HTTP_Socket::Disconnect()
{
    if (m_pageTicket) {
        m_pageTicket->Close();
        m_pageTicket.reset();
    }
    dropLook();
    m_headTaken = false;
    cHTTPSocket::Disconnect();
}

void HTTP_Socket::StopTimeOut()
{
    if (HTTPTimeOut)
        HTTPTimeOut->stop();
}

void HTTP_Socket::Init()
{
    CurrentCommand = Prefs_HeadBeforeGet == 1 ? QStringLiteral("HEAD") : QStringLiteral("GET");
}

HTTP_InterfaceHandler& HTTP_Socket::Bridge() const
{
    if (!InterfaceHandler)
        throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
    return *InterfaceHandler;
}

QString HTTP_Socket::RequestAddress() const
{
    QString address = kRequestScheme + CurrentHost;
    if (CurrentPort > 0)
        address += QLatin1Char(':') + QString::number(CurrentPort);
    return address + CurrentURL + CurrentPath;
}

QString HTTP_Socket::LocalPath() const
{
    return links::HostWithPort(CurrentHost, CurrentPort) + CurrentURL + CurrentPath;
}

QString HTTP_Socket::SeenKey() const
{
    QString key = CurrentHost;
    if (CurrentPort > 0)
        key += QLatin1Char(':') + QString::number(CurrentPort);
    key += CurrentURL + CurrentPath;
    key.replace(QLatin1String("//"), QLatin1String("/"));
    return key;
}

void HTTP_Socket::reportRowFinished()
{
    isConnected = false;
    ErrorRetryCount = 0;
}

void HTTP_Socket::Event_Connected()
{
    const QString place = QStringLiteral("HTTP_Socket.Connected");
    trace(place, QStringLiteral("IN"));
    try {
        if (HTTPTimeOut)
            HTTPTimeOut->Reset();
        if (isConnected) {
            // A reconnect: one request for the row the worker holds.
            HTTP_Retrieve();
            trace(place, QStringLiteral("OUT"));
            return;
        }
        HTTP_Buffer.clear();
        HTTP_InterfaceHandler& bridge = Bridge();
        const qint64 rows = bridge.Send_GetListCount();
        if (QueueIndex > 0 && QueueIndex <= rows - 1
            && bridge.Send_GetListData(QueueIndex, QueueColumn::Owner).isEmpty())
            bridge.Send_UpdateRowState(QueueIndex, RowState::Connected(id));

        if (FetchStartAddress) {
            // A fresh dump: the start address is row 0, already locked for
            // this worker by the engine.
            FetchStartAddress = false;
            QueueIndex = 0;
            CurrentDepthLevel = 0;
            // Recorded as seen, so that a page linking back to it does not
            // queue the start address a second time.
            Link_isDuplicate(SeenKey(), 0);
            HTTP_Retrieve();
        } else {
            GotoNextURLinList();
        }

        const QString text = QStringLiteral("[%1] ").arg(TwoDigits(id)) + Multilingua::kConnectedToHost()
                             + QStringLiteral(" \"") + CurrentProtocol + CurrentHost + QLatin1Char('"');
        bridge.Send_UpdateProgress(text);
        if (Prefs_LogTransactions == 1)
            HTTP_Log(text);
        trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] Connected (event)"), fault);
    }
}

void HTTP_Socket::GotoNextURLinList()
{
    const QString place = QStringLiteral("HTTP_Socket.GotoNextURLinList");
    trace(place, QStringLiteral("IN"));
    try {
        if (isCancelled) {
            HTTP_Close();
            trace(place, QStringLiteral("OUT"));
            return;
        }
        HTTP_InterfaceHandler& bridge = Bridge();
        QueueIndex = qMax<qint64>(0, bridge.Send_GetLastIndex() - 25);
        const qint64 rows = bridge.Send_GetListCount();
        const QString own = QString::number(id);
        // Each row's owner is read once: the value read on stepping onto a
        // row is the one the next round tests.
        QString owner = bridge.Send_GetListData(QueueIndex, QueueColumn::Owner);
        while (!owner.isEmpty() && QueueIndex < rows - 1) {
            ++QueueIndex;
            owner = bridge.Send_GetListData(QueueIndex, QueueColumn::Owner);
            if (owner == own) {
                // A row this worker left claimed: take it again.
                bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Type, QString());
                bridge.Send_UpdateRowState(QueueIndex, RowState::None());
                bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Owner, QString());
                owner = bridge.Send_GetListData(QueueIndex, QueueColumn::Owner);
            }
        }
        if (QueueIndex > rows - 1 || sameText(owner, Multilingua::kDone())) {
            HTTP_Close();
            trace(place, QStringLiteral("OUT"));
            return;
        }
        // The scan stops at a free row, where the lock takes, or at the last
        // row: held by another worker, that row is left to it and this
        // worker closes (one row, one fetch).
        if (!bridge.Send_SelectionLock(QueueIndex, id)
            && bridge.Send_GetListData(QueueIndex, QueueColumn::Owner) != own) {
            HTTP_Close();
            trace(place, QStringLiteral("OUT"));
            return;
        }
        CurrentReferer = bridge.Send_GetListData(QueueIndex, QueueColumn::Referer);
        CurrentDepthLevel = links::LeadingNumber(bridge.Send_GetListData(QueueIndex, QueueColumn::Depth));
        HTTP_SetSecurity();
        Link_Resolve(bridge.Send_GetListData(QueueIndex, QueueColumn::Address));
        LinkReferer = CurrentProtocol + CurrentHost + CurrentURL + CurrentPath;
        CurrentCommand = Prefs_HeadBeforeGet == 1 ? QStringLiteral("HEAD") : QStringLiteral("GET");
        if (LastErrorCode == 0) {
            HTTP_Retrieve();
        } else {
            // After a connection error: drop whatever is left of the old
            // connection and fetch the claimed row once through Connect.
            Disconnect();
            isConnected = true;
            Connect();
        }
        trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] GotoNextURLinList (method)"), fault);
    }
}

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
        m_deliveredWhole = false;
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
        if (sameText(CurrentCommand, QStringLiteral("GET")) || Prefs_HeadBeforeGet == 0)
            bridge.Send_UpdateProgress(statusLabel() + Multilingua::kWaitingForReply());
        if (!sameText(bridge.Send_GetListData(QueueIndex, QueueColumn::Owner), Multilingua::kDone()))
            bridge.Send_UpdateRowState(QueueIndex, RowState::Waiting(id));
        ImgStartChrono = platform::Ticks();
        if (HTTPTimeOut)
            HTTPTimeOut->Reset();
        trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] SendComplete (event)"), fault);
    }
}

void HTTP_Socket::UpdateProgressData()
{
    const QString receiving = kErrors::kStatus_ReceivingData();
    QString text;
    text.reserve(statusLabel().size() + receiving.size() + CurrentHost.size() + CurrentURL.size() + CurrentPath.size()
                 + 24);
    text += statusLabel();
    text += receiving;
    text += QStringLiteral(": ");
    text += CurrentHost;
    if (CurrentPort != 0) {
        text += QLatin1Char(':');
        text += QString::number(CurrentPort);
    }
    text += CurrentURL;
    text += CurrentPath;
    Bridge().Send_UpdateProgress(text);
}

void HTTP_Socket::AddResultToQueue()
{
    // The whole response as received: its head and body, wherever they are now.
    const qint64 bytes = HTTP_Buffer.size() + m_receivedBody.size() + m_handedSize + m_spooledSize;
    Bridge().Send_FileDownloadDone(QueueIndex, CurrentContentHeader, CurrentPath, bytes);
    reportRowFinished();
}

void HTTP_Socket::HTTP_Close()
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_Close");
    trace(place, QStringLiteral("IN"));
    try {
        HTTP_Buffer.clear();
        HTTP_InterfaceHandler& bridge = Bridge();
        bridge.Send_SelectionRelease(id, QueueIndex);
        if (HTTPTimeOut)
            HTTPTimeOut->stop();
        isConnected = false;
        isLocked = false;
        Disconnect();
        bridge.Send_Finish(kErrors::kStatus_DownloadComplete(), QStringLiteral("IconNote"));
        trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_Close (method)"), fault);
    }
}
