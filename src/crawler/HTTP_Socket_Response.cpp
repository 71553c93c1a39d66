// A worker's responses: assembling them into one text, counting and
// dispatching them, and reading a full response through to the saved file.

#include "crawler/HTTP_Socket.h"

#include "common/NamedTexts.h"
#include "common/TextHelpers.h"
#include "crawler/HTTP_SocketShared.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/MainPageHost.h"
#include "crawler/QueueColumn.h"
#include "pagework/HeadText.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace {

const QByteArray kHeadEnd("\r\n\r\n");

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The text before the first blank, then before the first ";".
QString firstWord(const QString& value)
{
    qsizetype end = value.indexOf(QLatin1Char(' '));
    if (end < 0)
        end = value.size();
    const qsizetype semicolon = QStringView(value).first(end).indexOf(QLatin1Char(';'));
    return value.left(semicolon < 0 ? end : semicolon);
}

// A header name looked for in a response head: lower case, with its colon.
// first is where it first occurs in the head in any letter case (-1: it does
// not), taken where a blank follows it when withBlank (-1: nowhere).
struct HeadName {
    QByteArrayView name;
    bool withBlank;
    qsizetype first = -1;
    qsizetype taken = -1;
};

// Finds where each name occurs in head, in one pass: every occurrence ends
// at a colon, so the names are compared only where a colon stands, the
// head's letters lowered as they are compared (ASCII: no other Latin-1
// letter lowers to an ASCII one).
void findHeadNames(QByteArrayView head, std::span<HeadName> names)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // memchr: a head has a dozen colons, and a general search costs more to
    // set up than to run over a few dozen bytes.
    const char* const bytes = head.data();
    const char* const stop = bytes + head.size();
    for (const char* at = bytes; at < stop;) {
        const auto* colonAt = static_cast<const char*>(std::memchr(at, ':', size_t(stop - at)));
        if (!colonAt)
            break;
        at = colonAt + 1;
        const qsizetype end = at - bytes;
        for (HeadName& wanted : names) {
            const qsizetype size = wanted.name.size();
            if (end < size || (wanted.first >= 0 && (!wanted.withBlank || wanted.taken >= 0)))
                continue;
            const qsizetype from = end - size;
            qsizetype i = 0;
            while (i < size - 1 && lower(head[from + i]) == wanted.name[i])
                ++i;
            if (i < size - 1)
                continue;
            if (wanted.first < 0)
                wanted.first = from;
            if (wanted.withBlank && wanted.taken < 0 && end < head.size() && head[end] == ' ')
                wanted.taken = from;
        }
    }
}

// Whether the name was found; value gets the text after the occurrence
// taken (after its blank when withBlank) up to the line break (empty when
// there is no such occurrence).
bool headerValue(const HeadName& found, const QString& head, const QString& lineBreak, QString& value)
{
    value.clear();
    if (found.first < 0)
        return false;
    const qsizetype at = found.withBlank ? found.taken : found.first;
    if (at < 0)
        return true;
    const qsizetype from = at + found.name.size() + (found.withBlank ? 1 : 0);
    const qsizetype end = head.indexOf(lineBreak, from);
    value = end < 0 ? head.mid(from) : head.mid(from, end - from);
    return true;
}

} // namespace

QByteArray HTTP_Socket::assembledHead(qint64 status)
{
    LineBreak = crlf;
    const QByteArray lineBreak = LineBreak.toLatin1();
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
    if (!sameText(CurrentCommand, QStringLiteral("HEAD")))
        return;
    m_headAlone = true;
    const auto alone = qScopeGuard([this] { m_headAlone = false; });
    HTTP_ProcessData(assembledHead(status));
}

void HTTP_Socket::Event_ContentReceived(const QString&, qint64 status, const QByteArray& content)
{
    m_spooledBody = SpooledBodyFile();
    m_spooledSize = m_spooledBody.isEmpty() ? 0 : QFileInfo(m_spooledBody).size();
    m_deliveredWhole = true;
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

void HTTP_Socket::HTTP_ProcessData(const QByteArray& data)
{
    processReceived(data, QByteArray());
}

void HTTP_Socket::Event_ReceivingProgressed(qint64 received, qint64 total)
{
    // Bytes are coming: the time-out starts again (unless it rests while
    // the local file is looked at).
    if (HTTPTimeOut && HTTPTimeOut->isActive())
        HTTPTimeOut->Reset();
    // A head still to be judged shows nothing yet: its file may be refused.
    if (sameText(CurrentCommand, QStringLiteral("HEAD")))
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
        LineBreak = crlf;
        if (sameText(CurrentCommand, QStringLiteral("HEAD")))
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

// Removes the handled text from the front of the buffer; text appended
// meanwhile stays.
static void removeHandled(QByteArray& buffer, const QByteArray& handled)
{
    if (buffer.size() == handled.size() && buffer.constData() == handled.constData())
        buffer.clear(); // all of it (the usual case): no copy of a shared buffer
    else if (buffer.startsWith(handled))
        buffer.remove(0, handled.size());
}

HTTP_Socket::ResponseHead HTTP_Socket::readHead(const QByteArray& text) const
{
    ResponseHead r;
    r.headEnd = text.indexOf(kHeadEnd);
    const QByteArrayView bytes = r.headEnd < 0 ? QByteArrayView(text) : QByteArrayView(text).first(r.headEnd);
    r.head = QString::fromLatin1(bytes);
    if (r.headEnd < 0)
        return r;
    const QString& H = r.head;
    HeadName names[] = {
        {"content-type:", true},
        {"content-length:", true},
        {"last-modified:", false},
    };
    findHeadNames(bytes, names);
    QString value;
    r.hasType = headerValue(names[0], H, LineBreak, value);
    if (r.hasType) {
        r.typeValue = value;
        r.type = firstWord(r.typeValue);
    }
    if (headerValue(names[1], H, LineBreak, value))
        r.length = headtext::LeadingNumber(value);
    if (headerValue(names[2], H, LineBreak, value))
        r.lastModified = value.trimmed();
    return r;
}

void HTTP_Socket::collectCookies(const QString& H)
{
    if (Prefs_LogCookies != 1 || !H.contains(QLatin1String("Set-Cookie: "), Qt::CaseInsensitive))
        return;
    const QString marker = QStringLiteral("Set-Cookie: ");
    for (qsizetype at = H.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0;
         at = H.indexOf(marker, at + marker.size(), Qt::CaseInsensitive)) {
        const qsizetype from = at + marker.size();
        const qsizetype end = H.indexOf(LineBreak, from);
        const QString cookie = end < 0 ? H.mid(from) : H.mid(from, end - from);
        if (Cookie_Remember(cookie)) {
            const QString entry = CurrentHost + QLatin1Char('\t') + cookie;
            HTTP_LogCookies(entry);
            Cookies.append(entry);
        }
    }
}

// A finished row keeps its state text.
void HTTP_Socket::showProgress(qint64 received, qint64 length)
{
    HTTP_InterfaceHandler& bridge = Bridge();
    if (sameText(bridge.Send_GetListData(QueueIndex, QueueColumn::Owner), Multilingua::kDone()))
        return;
    if (length < 1) {
        bridge.Send_UpdateRowState(QueueIndex, RowState::Processing());
    } else {
        const qint64 percent = static_cast<qint64>(std::floor(static_cast<double>(received) / length * 100.0));
        bridge.Send_UpdateRowState(QueueIndex, RowState::Receiving(percent));
    }
}

bool HTTP_Socket::isComplete(const QByteArray& T, const ResponseHead& r) const
{
    // The client hands over a response only once it is whole, whatever its
    // head says about length (chunked, HTTP/2, closed connection).
    if (m_deliveredWhole)
        return true;
    const qint64 bodySize = (r.headEnd >= 0 ? T.size() - r.headEnd - kHeadEnd.size() : T.size() - 3)
                            + m_receivedBody.size() + m_spooledSize;
    const bool isPage = sameText(r.type, QStringLiteral("text/html"));
    if ((r.length >= 1 && bodySize >= r.length) || (r.length == 0 && !isPage))
        return true;
    return isPage
           && TrimChars(QString::fromLatin1(T), LineBreak)
                  .trimmed()
                  .endsWith(QLatin1String("</HTML>"), Qt::CaseInsensitive);
}

void HTTP_Socket::HTTP_ReadParseFull()
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_ReadParseFull");
    try {
        // The page is being worked on: nothing more is read for it.
        if (m_pageTicket)
            return;
        QByteArray T = HTTP_Buffer;
        ResponseHead head = readHead(T);
        if (tracing())
            trace(place, QStringLiteral("IN (Code# ") + MaskSecrets(head.head) + QLatin1Char(')'));

        if (!HTTP_HandleHTTPStatusCode(head.head)) {
            removeHandled(HTTP_Buffer, T);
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
        showProgress(T.size() + m_receivedBody.size() + m_spooledSize, head.length);
        Bridge().Send_UpdateListRow(QueueIndex, QueueColumn::Type, CurrentContentHeader);
        if (!isComplete(T, head)) {
            trace(place, QStringLiteral("OUT"));
            return;
        }
        if (Prefs_LogTransactions == 1)
            HTTP_Log(HTTP_ShowStatus(HTTP_Status_Code));
        if (tracing())
            trace(place, QStringLiteral("ContentHeader=") + head.type);
        // The response leaves the buffer now; the page work holds the only
        // copy, so the body is taken from it without copying.
        m_handedSize = T.size() + m_receivedBody.size();
        removeHandled(HTTP_Buffer, T);
        dispatchResponse(std::move(T), head);
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] HTTP_ReadParseFull (method)"), fault);
    }
}

// A complete response goes to the page pool: decoded, searched, re-linked
// and saved there; the worker waits for the result (it has no request in
// flight, so its time-out rests meanwhile).
void HTTP_Socket::dispatchResponse(QByteArray text, const ResponseHead& head)
{
    QByteArray body = std::move(text);
    body.remove(0, head.headEnd >= 0 ? head.headEnd + kHeadEnd.size() : 3); // from the front, unshared: no copy
    if (body.isEmpty())
        body = std::exchange(m_receivedBody, QByteArray()); // the body the client delivered apart from its head
    else if (!m_receivedBody.isEmpty())
        body += std::exchange(m_receivedBody, QByteArray());
    pagework::PageInput input;
    const bool isPage = sameText(head.type, QStringLiteral("text/html"));
    // A style sheet: its type says so, or, without a type, its name.
    const bool isStyleSheet
        = sameText(head.type, QStringLiteral("text/css"))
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
    input.lineBreak = LineBreak.isEmpty() ? crlf : LineBreak;
    input.workerId = id;
    input.trace = tracing();

    if (HTTPTimeOut)
        HTTPTimeOut->stop();
    pagework::PageHost* host = MainPageHost();
    m_pageTicket = PagePool::Run(
        this, [input = std::move(input), host] { return pagework::ProcessPage(input, host); },
        [this, isPage](pagework::PageResult result) { finishResponse(std::move(result), isPage); });
}

// The result of the work on a page, back on the window's thread: the new
// addresses queued, the e-mail addresses tested and listed, the row
// reported, the next row claimed.
void HTTP_Socket::finishResponse(pagework::PageResult result, bool isPage)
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

void HTTP_Socket::discardSpooledBody()
{
    if (!m_spooledBody.isEmpty())
        QFile::remove(m_spooledBody);
    m_spooledBody.clear();
    m_spooledSize = 0;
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
