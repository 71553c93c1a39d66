// Step 3 of a row: the response arrives (its head, progress, its body) and,
// with the header phase on, its head is judged as soon as it is in (status,
// existing local file, size conditions). A file that is taken goes on
// arriving on the same response; one that is not is aborted.

#include "crawler/HTTP_Socket.h"

#include "common/NamedTexts.h"
#include "common/TextHelpers.h"
#include "crawler/HTTP_SocketShared.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/MainPageHost.h"
#include "crawler/QueueColumn.h"
#include "pagework/HTTP_ParseDate.h"
#include "platform/Faults.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <utility>

namespace {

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
bool sizePasses(qint64 rule, qint64 size, qint64 limit, QString& reason)
{
    switch (rule) {
    case 0:
        if (size < limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kTooBig() + QLatin1Char(']');
        return false;
    case 1:
        if (size <= limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kTooBig() + QLatin1Char(']');
        return false;
    case 2:
        if (size > limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kTooSmall() + QLatin1Char(']');
        return false;
    case 3:
        if (size >= limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kTooSmall() + QLatin1Char(']');
        return false;
    case 4:
        if (size == limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kSize() + QStringLiteral(" <>]");
        return false;
    case 5:
        if (size != limit)
            return true;
        reason = QLatin1Char('[') + Multilingua::kSize() + QStringLiteral(" =]");
        return false;
    default:
        return false;
    }
}

} // namespace

QByteArray HTTP_Socket::assembledHead(qint64 status)
{
    const QByteArray lineBreak = kLineBreak.toLatin1();
    // The client has undone the transfer and content codings: the body
    // below is the plain content, so the coding headers would mislead.
    const auto isCoding = [](const QByteArray& name) {
        return name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0
               || name.compare("Content-Encoding", Qt::CaseInsensitive) == 0;
    };
    qsizetype size = 32;
    for (const auto& line : ResponseHeaders())
        size += line.first.size() + line.second.size() + 2 + lineBreak.size();
    QByteArray text;
    text.reserve(size);
    text += "HTTP/1.1 ";
    text += QByteArray::number(status);
    text += lineBreak;
    for (const auto& line : ResponseHeaders()) {
        if (isCoding(line.first))
            continue;
        text += line.first;
        text += ": ";
        text += line.second;
        text += lineBreak;
    }
    text += lineBreak;
    return text;
}

// With the header phase on, the head is judged as soon as it arrives, so
// that a file that is not taken is never downloaded; otherwise the full
// reader waits for the whole response.
void HTTP_Socket::Event_HeadersReceived(qint64 status)
{
    if (!SameText(CurrentCommand, QStringLiteral("HEAD")))
        return;
    m_headAlone = true;
    const auto alone = qScopeGuard([this] { m_headAlone = false; });
    processReceived(assembledHead(status), QByteArray());
}

void HTTP_Socket::Event_ContentReceived(const QString&, qint64 status, const QByteArray& content)
{
    m_spooledBody = SpooledBodyFile();
    m_spooledSize = m_spooledBody.isEmpty() ? 0 : QFileInfo(m_spooledBody).size();
    // The head is still being judged: the body waits for the judgement.
    if (m_lookTicket) {
        m_heldBody = content;
        return;
    }
    // A file the header phase took: its head is in the buffer already
    // (counted and logged when it came), the body completes it.
    if (m_headTaken) {
        m_headTaken = false;
        processReceived(QByteArray(), content);
    } else {
        processReceived(assembledHead(status), content);
    }
}

void HTTP_Socket::Event_ReceivingProgressed(qint64 received, qint64 total)
{
    // Bytes are coming: the time-out starts again (unless it rests while
    // the local file is looked at).
    if (HTTPTimeOut && HTTPTimeOut->isActive())
        HTTPTimeOut->Reset();
    // A head still to be judged shows nothing yet: its file may be refused.
    if (SameText(CurrentCommand, QStringLiteral("HEAD")))
        return;
    try {
        const qint64 content = ContentBytesReceived();
        HTTP_InterfaceHandler& bridge = Bridge();
        if (content > m_bodyBytesCounted) {
            bridge.Send_UpdateTotalDownloaded(content - m_bodyBytesCounted);
            m_bodyBytesCounted = content;
        }
        UpdateProgressData();
        showProgress(received, total);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] DataAvailable (event)"), fault);
    }
}

// data joins the buffer; a body the client delivered whole stays apart from
// it (the buffer then ends with the body's head), so that a large body is
// never copied on its way to the page work.
void HTTP_Socket::processReceived(const QByteArray& data, const QByteArray& body)
{
    const QString place = QStringLiteral("HTTP_Socket.DataAvailable");
    trace(place, QStringLiteral("IN"));
    try {
        if (HTTPTimeOut)
            HTTPTimeOut->Reset();
        HTTP_Buffer += data;
        m_receivedBody = body;
        HTTP_SocketShared::Of(InterfaceHandler).ReceivedAnything = true;
        // What came while the body arrived was counted then.
        const qint64 fresh = data.size() + body.size() + m_spooledSize - std::exchange(m_bodyBytesCounted, 0);
        Bridge().Send_UpdateTotalDownloaded(qMax<qint64>(0, fresh));
        if (Prefs_LogAllContents == 1)
            HTTP_LogFullContents(body.isEmpty() ? data : data + body);
        UpdateProgressData();
        if (SameText(CurrentCommand, QStringLiteral("HEAD")))
            HTTP_ReadParseHeader();
        else
            HTTP_ReadParseFull();
        // Handed to the page work, or not wanted.
        m_receivedBody = QByteArray();
        // A head whose judgement waits for the look at the local file: this
        // read ends with the judgement (finishLook), so its lines keep their order.
        if (!m_lookTicket)
            trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        m_receivedBody = QByteArray();
        logFault(QStringLiteral("[HTTP_Socket] DataAvailable (event)"), fault);
    }
}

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
        HeadJudgement judgement;
        judgement.text = HTTP_Buffer;
        const ResponseHead head = readHead(judgement.text);
        if (head.headEnd < 0) {
            trace(place, QStringLiteral("OUT"));
            return;
        }

        judgement.ok = HTTP_HandleHTTPStatusCode(head.head);
        if (judgement.ok) {
            if (Prefs_LogTransactions == 1)
                HTTP_Log(HTTP_ShowStatus(HTTP_Status_Code));
            judgement.type = head.type;
            judgement.lastModified = head.lastModified;
            judgement.length = head.length;
            judgement.pass = true;
        }

        const bool looks = (Prefs_FileHandling == 1 || Prefs_FileHandling == 3) && Prefs_SaveFile;
        // A status that reported the row or queued a redirect is judged on
        // the spot, as the rest of its handling expects.
        if (looks && m_headAlone && judgement.ok && HTTP_Status_Code < 300) {
            lookAtLocalFile(std::move(judgement));
            return;
        }
        if (looks)
            lookAtLocalFileNow(judgement.type);
        judgeHead(judgement);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_ReadParseHeader (method)"), fault);
    }
}

void HTTP_Socket::lookAtLocalFileNow(const QString& contentType)
{
    takeLook(pagework::SaveReceived(LocalPath(), QByteArray(), QString(), contentType, QString(), false, Settings(),
                                    MainPageHost()));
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
    // Copied before the call: the order in which the two closures below are
    // made is the compiler's, and the second one moves the judgement away.
    QString type = judgement.type;
    m_lookTicket = PagePool::Run(
        this,
        [look, path = LocalPath(), type = std::move(type), settings = sharedSettings(), host = MainPageHost()] {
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
    takeLook(look);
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

// The worker's record of a look, on the window's thread (the look itself
// may have run on the page pool).
void HTTP_Socket::takeLook(const pagework::SaveResult& look)
{
    if (look.outcome.policyLooked) {
        File_Exists = look.outcome.fileExists;
        if (Prefs_FileHandling == 1)
            File_ModificationDate = look.outcome.fileModified;
    }
}

// The judgement of a head once the local file is known (File_Exists,
// File_ModificationDate): taken, the rest of the response follows; refused,
// the response is dropped and the next row claimed.
void HTTP_Socket::judgeHead(const HeadJudgement& judgement)
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_ReadParseHeader");
    try {
        bool pass = judgement.pass;
        QString reason = judgement.reason;
        if (Prefs_FileHandling == 1) {
            if (File_Exists && !judgement.lastModified.isEmpty()) {
                const std::optional<qint64> server = HTTP_ParseDateFields(judgement.lastModified).ToSecsSinceEpoch();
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

        const qint64 length = judgement.length;
        if (Prefs_FileSize1 == 1 && pass) {
            const qint64 first = sizeLimit(Prefs_FileSize1Size, Prefs_FileSize1Unit, 0);
            pass = sizePasses(Prefs_FileSize1Rule, length, first, reason);
            if (pass && Prefs_FileSize2 == 1)
                pass = sizePasses(Prefs_FileSize2Rule, length,
                                  sizeLimit(Prefs_FileSize2Size, Prefs_FileSize2Unit, first), reason);
        }

        const QByteArray& text = judgement.text;
        const bool isPage = judgement.type.startsWith(QLatin1String("text/html"), Qt::CaseInsensitive);
        if (judgement.ok && (pass || isPage)) {
            // The rest of this response follows; the head stays in the
            // buffer, where the full reader finds it in front of the body.
            CurrentCommand = QStringLiteral("GET");
            m_headTaken = true;
            announceRequest(CurrentCommand);
        } else {
            // Nothing more of this response is wanted.
            Disconnect();
            HTTP_Buffer.remove(0, qMin<qsizetype>(text.size(), HTTP_Buffer.startsWith(text) ? text.size() : 0));
            discardSpooledBody();
            HTTP_InterfaceHandler& bridge = Bridge();
            bridge.Send_UpdateRowOwner(QueueIndex, RowOwner::Done());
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
