// Step 1 of a row: the worker claims the next free row of its window's
// queue (or, on a fresh start, the start address) and asks for it.

#include "crawler/HTTP_Socket.h"

#include "common/NamedTexts.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/QueueColumn.h"
#include "pagework/HeadText.h"
#include "pagework/LinkAddress.h"
#include "platform/Faults.h"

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
        if (QueueIndex > 0 && QueueIndex <= rows - 1 && bridge.Send_GetRowOwner(QueueIndex).IsFree())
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
        // Each row's owner is read once: the value read on stepping onto a
        // row is the one the next round tests.
        RowOwner owner = bridge.Send_GetRowOwner(QueueIndex);
        while (!owner.IsFree() && QueueIndex < rows - 1) {
            ++QueueIndex;
            owner = bridge.Send_GetRowOwner(QueueIndex);
            if (owner.IsClaimedBy(id)) {
                // A row this worker left claimed: take it again.
                bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Type, QString());
                bridge.Send_UpdateRowState(QueueIndex, RowState::None());
                bridge.Send_UpdateRowOwner(QueueIndex, RowOwner::Free());
                owner = bridge.Send_GetRowOwner(QueueIndex);
            }
        }
        if (QueueIndex > rows - 1 || owner.IsDone()) {
            HTTP_Close();
            trace(place, QStringLiteral("OUT"));
            return;
        }
        // The scan stops at a free row, where the lock takes, or at the last
        // row: held by another worker, that row is left to it and this
        // worker closes (one row, one fetch).
        if (!bridge.Send_SelectionLock(QueueIndex, id) && !bridge.Send_GetRowOwner(QueueIndex).IsClaimedBy(id)) {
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

void HTTP_Socket::HTTP_SetSecurity()
{
    // The secure flag of the row is read; nothing depends on it.
    (void)headtext::LeadingNumber(Bridge().Send_GetListData(QueueIndex, QueueColumn::Secure));
}
