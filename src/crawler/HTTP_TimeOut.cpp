/*
 * Turns silence on a worker's connection into a retry or the giving up of its queue row. Reset
 * arms the countdown with the worker's current setting; its expiry runs the time-out step, which
 * the worker also calls itself when its HTTP client reports a time-out. Both ways in count in the
 * row's Retries column, so they share one limit.
 */
#include "crawler/HTTP_TimeOut.h"

#include "common/NamedTexts.h"
#include "crawler/HTTP_Socket.h"
#include "crawler/QueueColumn.h"
#include "pagework/HeadText.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

HTTP_TimeOut::HTTP_TimeOut(HTTP_Socket* target) : Target(target)
{
    m_period = periodFromSetting();
    connect(&m_countdown, &platform::Countdown::Expired, this, &HTTP_TimeOut::Event_Action);
}

// Zero and negative settings become 1. The upper bound of 86400 keeps the later conversion to
// milliseconds (86,400,000) within an int.
int HTTP_TimeOut::Seconds(qint64 setting)
{
    return static_cast<int>(std::clamp<qint64>(setting, 1, 24LL * 3600));
}

// The worker's Prefs_TimeOut seconds, in milliseconds.
int HTTP_TimeOut::periodFromSetting() const
{
    return Target ? Seconds(Target->Prefs_TimeOut) * 1000 : m_period;
}

void HTTP_TimeOut::Reset()
{
    // The period follows the worker's setting as the engine handed it over.
    m_period = periodFromSetting();
    m_countdown.Restart(m_period);
}

void HTTP_TimeOut::stop()
{
    m_countdown.Stop();
}

void HTTP_TimeOut::Event_Action()
{
    HTTP_Socket* worker = Target;
    if (!worker)
        return;
    try {
        if (!worker->InterfaceHandler)
            throw platform::NilObjectException(QStringLiteral("InterfaceHandler"));
        HTTP_InterfaceHandler& bridge = *worker->InterfaceHandler;
        if (worker->Prefs_LogTransactions == 1)
            worker->HTTP_Log(QStringLiteral("+++ Socket #%1 has timed out.").arg(worker->id));
        const qint64 row = worker->QueueIndex;
        // The count is kept in the row, not in the timer, so it survives the reconnects. A stored
        // 2 gives 3 and one more retry; a stored 3 gives 4 and the row is given up. A negative
        // number counts as 0.
        const qint64 count
            = qMax<qint64>(0, headtext::LeadingNumber(bridge.Send_GetListData(row, QueueColumn::Retries))) + 1;
        bridge.Send_SetListRowPicture(row, QStringLiteral("IconAlert"));
        bridge.Send_UpdateListRow(row, QueueColumn::Retries, QString::number(count));
        // A row already marked as error or done keeps its type and state at this step; only its
        // picture and retry count have changed.
        if (bridge.Send_GetListData(row, QueueColumn::ErrorMark).compare(GenericStrings::kError(), Qt::CaseInsensitive)
                != 0
            && bridge.Send_GetListData(row, QueueColumn::Owner).compare(Multilingua::kDone(), Qt::CaseInsensitive)
                   != 0) {
            bridge.Send_UpdateListRow(row, QueueColumn::Type, QStringLiteral("Timeout"));
            bridge.Send_UpdateRowState(row, RowState::TimedOut());
        }
        // The request of the timed-out row is dropped either way: a reply
        // arriving late must not be taken for the next row's.
        worker->Disconnect();
        worker->HTTP_Buffer.clear();
        if (count <= 3) {
            bridge.Send_UpdateRowState(row, RowState::Retrying(count));
            bridge.Send_UpdateListRow(row, QueueColumn::Owner, QString());
            worker->isConnected = false;
            worker->Connect();
        } else {
            bridge.Send_UpdateProgress(QStringLiteral("Timeout"));
            bridge.Send_IncrementErrorCount();
            bridge.Send_UpdateListRow(row, QueueColumn::Owner, Multilingua::kDone());
            worker->isConnected = false;
            // The error retries spent on this row must not count against the next one.
            worker->ErrorRetryCount = 0;
            worker->GotoNextURLinList();
        }
    } catch (const platform::RuntimeFault& fault) {
        if (HasMain())
            Main().Log_Exception(QStringLiteral("[HTTP_Timeout] Action (event)"), fault.FaultText());
    }
}
