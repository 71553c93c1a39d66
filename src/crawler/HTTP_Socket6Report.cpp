// Step 6 of a row: what the worker reports to its window. Progress while
// the row arrives, the row done, and the end of its work when no row is
// left.

#include "crawler/HTTP_Socket.h"

#include "common/NamedTexts.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/QueueColumn.h"
#include "platform/Faults.h"

#include <cmath>

// A finished row keeps its state text.
void HTTP_Socket::showProgress(qint64 received, qint64 length)
{
    HTTP_InterfaceHandler& bridge = Bridge();
    if (bridge.Send_GetRowOwner(QueueIndex).IsDone())
        return;
    if (length < 1) {
        bridge.Send_UpdateRowState(QueueIndex, RowState::Processing());
    } else {
        const qint64 percent = static_cast<qint64>(std::floor(static_cast<double>(received) / length * 100.0));
        bridge.Send_UpdateRowState(QueueIndex, RowState::Receiving(percent));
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

void HTTP_Socket::reportRowFinished()
{
    isConnected = false;
    ErrorRetryCount = 0;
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
