// The header phase: a response judged by its head (status, existing local
// file, size conditions) as soon as the head has arrived. A file that is
// taken goes on arriving on the same response; one that is not is aborted.

#include "crawler/HTTP_Socket.h"

#include "common/NamedTexts.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/MainPageHost.h"
#include "crawler/QueueColumn.h"
#include "pagework/HTTP_ParseDate.h"
#include "pagework/HeadText.h"
#include "platform/Faults.h"

#include <utility>

namespace {

// Every CR is followed by LF and every LF follows a CR.
bool OnlyCrLf(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

// The text with every line end (CR LF, a lone CR, a lone LF) made lineBreak.
QByteArray WithLineBreaks(const QByteArray& bytes, const QString& lineBreak)
{
    if (lineBreak == QLatin1StringView("\r\n") && OnlyCrLf(bytes))
        return bytes; // nothing to change: no copy
    QString text = QString::fromLatin1(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1String("\n"), lineBreak);
    return text.toLatin1();
}

qint64 sizeLimit(qint64 size, qint64 unit, qint64 previous)
{
    switch (unit) {
    case 0:
        return size;
    case 1:
        return size << 10;
    case 2:
        return size << 20;
    default:
        return previous;
    }
}

// Applies one size rule; on a refusal sets the reason (empty for an unknown rule).
bool sizePasses(qint64 rule, qint64 v, qint64 limit, QString& reason)
{
    switch (rule) {
    case 0:
        if (v < limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kTooBig() + QLatin1Char(']');
        return false;
    case 1:
        if (v <= limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kTooBig() + QLatin1Char(']');
        return false;
    case 2:
        if (v > limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kTooSmall() + QLatin1Char(']');
        return false;
    case 3:
        if (v >= limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kTooSmall() + QLatin1Char(']');
        return false;
    case 4:
        if (v == limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kSize() + QStringLiteral(" <>]");
        return false;
    case 5:
        if (v != limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kSize() + QStringLiteral(" =]");
        return false;
    default:
        return false;
    }
}

} // namespace

// What the header phase read from a head, carried to its judgement.
struct HTTP_Socket::HeadJudgement {
    QByteArray text; // the buffer as it was read: the head, perhaps more
    bool ok = false; // the status lets the file be fetched
    bool pass = false;
    QString type, lastModified, reason;
    qint64 length = 0; // Content-Length (0 when none)
};

void HTTP_Socket::HTTP_ReadParseHeader()
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_ReadParseHeader");
    trace(place, QStringLiteral("IN"));
    try {
        HeadJudgement j;
        j.text = HTTP_Buffer;
        // Read as the full reader reads a head, once its line ends are LineBreak.
        const ResponseHead head = readHead(WithLineBreaks(j.text, LineBreak));
        if (head.headEnd < 0) {
            trace(place, QStringLiteral("OUT"));
            return;
        }

        j.ok = HTTP_HandleHTTPStatusCode(head.head);
        if (j.ok) {
            if (Prefs_LogTransactions == 1)
                HTTP_Log(HTTP_ShowStatus(HTTP_Status_Code));
            j.type = head.type;
            j.lastModified = head.lastModified;
            j.length = head.length;
            j.pass = true;
        }

        const bool looks = (Prefs_FileHandling == 1 || Prefs_FileHandling == 3) && Prefs_SaveFile;
        // A status that reported the row or queued a redirect is judged on
        // the spot, as the rest of its handling expects.
        if (looks && m_headAlone && j.ok && HTTP_Status_Code < 300) {
            lookAtLocalFile(std::move(j));
            return;
        }
        if (looks)
            Link_Save(LocalPath(), QByteArray(), j.type, QString(), false);
        judgeHead(j);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_ReadParseHeader (method)"), fault);
    }
}

// The look at the local file (name, folders, date) goes to the page pool;
// the head is judged when it is back. The time-out rests meanwhile, as it
// does while a page is worked on: the disk is not the server.
void HTTP_Socket::lookAtLocalFile(HeadJudgement judgement)
{
    if (HTTPTimeOut)
        HTTPTimeOut->stop();
    // Written by the work, read by the answer: the pool hands one to the
    // other under its lock.
    auto look = std::make_shared<pagework::SaveResult>();
    m_lookTicket = PagePool::Run(
        this,
        [look, path = LocalPath(), type = judgement.type, settings = sharedSettings(), host = MainPageHost()] {
            *look = pagework::SaveReceived(path, QByteArray(), QString(), type, QString(), false, *settings, host);
            return pagework::PageResult();
        },
        [this, look, judgement = std::move(judgement)](const pagework::PageResult&) { finishLook(*look, judgement); });
}

void HTTP_Socket::finishLook(const pagework::SaveResult& look, const HeadJudgement& judgement)
{
    m_lookTicket.reset();
    if (HTTPTimeOut)
        HTTPTimeOut->Reset();
    applySaveResult(look);
    judgeHead(judgement);
    // The read that brought the head ends here (see processReceived).
    trace(QStringLiteral("HTTP_Socket.DataAvailable"), QStringLiteral("OUT"));
    // A body that came during the look: a refused one went with Disconnect;
    // a taken one completes the head as if it had come now.
    if (std::optional<QByteArray> body = std::exchange(m_heldBody, std::nullopt); body && m_headTaken) {
        m_headTaken = false;
        processReceived(QByteArray(), *body);
    }
}

void HTTP_Socket::dropLook()
{
    if (m_lookTicket) {
        m_lookTicket->Close();
        m_lookTicket.reset();
    }
    if (m_heldBody) {
        m_heldBody.reset();
        discardSpooledBody();
    }
}

// The judgement of a head once the local file is known (File_Exists,
// File_ModificationDate): taken, the rest of the response follows; refused,
// the response is dropped and the next row claimed.
void HTTP_Socket::judgeHead(const HeadJudgement& j)
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_ReadParseHeader");
    try {
        bool pass = j.pass;
        QString reason = j.reason;
        if (Prefs_FileHandling == 1) {
            if (File_Exists && !j.lastModified.isEmpty()) {
                const std::optional<qint64> server = HTTP_ParseDateFields(j.lastModified).ToSecsSinceEpoch();
                // A date the calendar does not know cannot be compared: as
                // with no date at all, the file is taken.
                if (server && File_ModificationDate.isValid()) {
                    if (*server > File_ModificationDate.toSecsSinceEpoch()) {
                        pass = true;
                    } else {
                        pass = false;
                        reason = QLatin1Char('[') + Multilingua::kOlder() + QLatin1Char(']');
                    }
                }
            }
        } else if (Prefs_FileHandling == 3) {
            if (File_Exists) {
                pass = false;
                reason = QLatin1Char('[') + Multilingua::kExists() + QLatin1Char(']');
            }
        }

        const qint64 v = j.length;
        if (Prefs_FileSize1 == 1 && pass) {
            const qint64 first = sizeLimit(Prefs_FileSize1Size, Prefs_FileSize1Unit, 0);
            pass = sizePasses(Prefs_FileSize1Rule, v, first, reason);
            if (pass && Prefs_FileSize2 == 1)
                pass = sizePasses(Prefs_FileSize2Rule, v, sizeLimit(Prefs_FileSize2Size, Prefs_FileSize2Unit, first),
                                  reason);
        }

        const QByteArray& T = j.text;
        const bool isPage = j.type.startsWith(QLatin1String("text/html"), Qt::CaseInsensitive);
        if (j.ok && (pass || isPage)) {
            // The rest of this response follows; the head stays in the
            // buffer, where the full reader finds it in front of the body.
            CurrentCommand = QStringLiteral("GET");
            m_headTaken = true;
            announceRequest(CurrentCommand);
        } else {
            // Nothing more of this response is wanted.
            Disconnect();
            HTTP_Buffer.remove(0, qMin<qsizetype>(T.size(), HTTP_Buffer.startsWith(T) ? T.size() : 0));
            discardSpooledBody();
            HTTP_InterfaceHandler& bridge = Bridge();
            bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Owner, Multilingua::kDone());
            if (!reason.isEmpty()) {
                bridge.Send_UpdateListRow(QueueIndex, QueueColumn::Type, reason);
                bridge.Send_UpdateRowState(QueueIndex, RowState::Skipped());
            }
            CurrentCommand = QStringLiteral("HEAD");
            reportRowFinished();
            GotoNextURLinList();
        }
        trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_ReadParseHeader (method)"), fault);
    }
}

void HTTP_Socket::HTTP_SetSecurity()
{
    // The secure flag of the row is read; nothing depends on it.
    (void)headtext::LeadingNumber(Bridge().Send_GetListData(QueueIndex, QueueColumn::Secure));
}
