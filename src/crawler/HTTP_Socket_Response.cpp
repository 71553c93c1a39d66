// A worker's responses: assembling them into one text, counting and
// dispatching them, and reading a full response through to the saved file.

#include "crawler/HTTP_Socket.h"

#include "common/NamedTexts.h"
#include "common/TextHelpers.h"
#include "crawler/HTTP_SocketShared.h"
#include "crawler/HTTP_TimeOut.h"
#include "crawler/HeadText.h"
#include "platform/Faults.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

namespace {

const QByteArray kHeadEnd("\r\n\r\n");

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The text before the first blank, then before the first ";".
QString firstWord(const QString& value)
{
    QString word = value.section(QLatin1Char(' '), 0, 0);
    return word.section(QLatin1Char(';'), 0, 0);
}

QString transferEncoding(const QString& value)
{
    QString te;
    for (const char* gap : {" ", "  ", "   "}) {
        const qsizetype at = value.indexOf(QLatin1String(gap));
        te = (at < 0 ? value : value.left(at)).trimmed();
        if (!te.isEmpty())
            break;
    }
    return te.section(QLatin1Char(';'), 0, 0);
}

} // namespace

void HTTP_Socket::Event_ContentReceived(const QString&, qint64 status, const QByteArray& content)
{
    LineBreak = crlf;
    const QByteArray lineBreak = LineBreak.toLatin1();
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + lineBreak;
    for (const auto& line : ResponseHeaders()) {
        // The client has already undone the transfer coding: the body below
        // is the plain content, so the coding header would mislead.
        if (line.first.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
            continue;
        text += line.first + ": " + line.second + lineBreak;
    }
    text += lineBreak;
    text += content;
    m_spooledBody = SpooledBodyFile();
    m_spooledSize = m_spooledBody.isEmpty() ? 0 : QFileInfo(m_spooledBody).size();
    m_deliveredWhole = true;
    HTTP_ProcessData(text);
}

void HTTP_Socket::HTTP_ProcessData(const QByteArray& data)
{
    const QString place = QStringLiteral("HTTP_Socket.DataAvailable");
    trace(place, QStringLiteral("IN"));
    try {
        if (HTTPTimeOut)
            HTTPTimeOut->Reset();
        HTTP_NewData = data;
        HTTP_Buffer += data;
        HTTP_SocketShared::Of(InterfaceHandler).ReceivedAnything = true;
        Bridge().Send_UpdateTotalDownloaded(data.size() + m_spooledSize);
        if (Prefs_LogAllContents == 1)
            HTTP_LogFullContents(data);
        UpdateProgressData();
        LineBreak = crlf;
        if (sameText(CurrentCommand, QStringLiteral("HEAD")))
            HTTP_ReadParseHeader();
        else
            HTTP_ReadParseFull();
        trace(place, QStringLiteral("OUT"));
    } catch (const platform::RuntimeFault& fault) {
        logFault(QStringLiteral("[HTTP_Socket] DataAvailable (event)"), fault);
    }
}

// Removes the handled text from the front of the buffer; text appended
// meanwhile stays.
static void removeHandled(QByteArray& buffer, const QByteArray& handled)
{
    if (buffer.startsWith(handled))
        buffer.remove(0, handled.size());
}

QString HTTP_Socket::pageText(const QByteArray& body, const QString& head) const
{
    const QString contentType = headtext::ValueAfter(head, QStringLiteral("Content-Type: "), LineBreak);
    static const QRegularExpression charsetPattern(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9_.:-]+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QString charset = charsetPattern.match(contentType).captured(1);
    const QString language = Version::kLanguageCode();
    const bool doubleByteLanguage = sameText(language, QStringLiteral("SCH")) || sameText(language, QStringLiteral("TCH"))
                                    || sameText(language, QStringLiteral("JP")) || sameText(language, QStringLiteral("KR"));
    auto& self = const_cast<HTTP_Socket&>(*this);
    if (doubleByteLanguage) {
        // Converted to UTF-8 from the encoding the page declares.
        QStringDecoder decoder = charset.isEmpty() ? QStringDecoder::decoderForHtml(body)
                                                   : QStringDecoder(charset.toLatin1().constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        self.PageIsUtf8 = true;
        return decoder.decode(body);
    }
    // Otherwise the page keeps its encoding: a UTF-8 page is read as UTF-8
    // and saved as such, any other byte for byte.
    if (charset.isEmpty() || sameText(charset, QStringLiteral("utf-8")) || sameText(charset, QStringLiteral("utf8"))) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(body);
        if (!utf8.hasError()) {
            self.PageIsUtf8 = true;
            return text;
        }
    }
    self.PageIsUtf8 = false;
    return QString::fromLatin1(body);
}

void HTTP_Socket::HTTP_ReadParseFull()
{
    const QString place = QStringLiteral("HTTP_Socket.HTTP_ReadParseFull");
    try {
        const QByteArray T = HTTP_Buffer;
        const qsizetype headEnd = T.indexOf(kHeadEnd);
        const QString H = QString::fromLatin1(headEnd < 0 ? T : T.left(headEnd));
        trace(place, QStringLiteral("IN (Code# ") + MaskSecrets(H) + QLatin1Char(')'));

        if (!HTTP_HandleHTTPStatusCode(H)) {
            removeHandled(HTTP_Buffer, T);
            discardSpooledBody();
            GotoNextURLinList();
            trace(place, QStringLiteral("OUT"));
            return;
        }

        QString type, te, lm;
        qint64 len = 0;
        if (headEnd >= 0) {
            if (headtext::Contains(H, QStringLiteral("Content-Type:"))) {
                type = firstWord(headtext::ValueAfter(H, QStringLiteral("Content-Type: "), LineBreak));
                CurrentContentHeader = type;
            }
            if (headtext::Contains(H, QStringLiteral("Transfer-Encoding:")))
                te = transferEncoding(headtext::ValueAfter(H, QStringLiteral("Transfer-Encoding: "), LineBreak));
            if (headtext::Contains(H, QStringLiteral("Content-Length:")))
                len = headtext::LeadingNumber(headtext::ValueAfter(H, QStringLiteral("Content-Length: "), LineBreak));
            if (headtext::Contains(H, QStringLiteral("Last-Modified:")))
                lm = headtext::ValueAfter(H, QStringLiteral("Last-Modified:"), LineBreak).trimmed();
            if (Prefs_LogCookies == 1 && H.contains(QLatin1String("Set-Cookie: "), Qt::CaseInsensitive)) {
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
        }

        HTTP_InterfaceHandler& bridge = Bridge();
        const qint64 total = T.size() + m_spooledSize;
        if (!sameText(bridge.Send_GetListData(QueueIndex, 15), Multilingua::kDone())) {
            if (len < 1) {
                bridge.Send_UpdateListRow(QueueIndex, 4, Multilingua::kProcessing());
            } else {
                const qint64 percent = static_cast<qint64>(std::floor(static_cast<double>(total) / len * 100.0));
                bridge.Send_UpdateListRow(QueueIndex, 4, (percent == 0 ? QString() : QString::number(percent)) + QStringLiteral(" %"));
            }
        }
        bridge.Send_UpdateListRow(QueueIndex, 3, CurrentContentHeader);

        bool chunkEnd = false;
        if (sameText(te, QStringLiteral("chunked"))) {
            chunkEnd = T.contains("\n0\r\n") || T.contains("\r00000000\r") || T.contains("\n00000000\n")
                       || T.contains("\r\n00000000\r\n");
        }
        const QByteArray B = headEnd >= 0 ? T.mid(headEnd + kHeadEnd.size()) : T.mid(3);
        const bool isPage = sameText(type, QStringLiteral("text/html"));
        const qint64 bodySize = B.size() + m_spooledSize;
        bool complete = (len >= 1 && bodySize >= len) || (len == 0 && !isPage) || chunkEnd;
        if (!complete && isPage) {
            const QString tail = QString::fromLatin1(T);
            complete = TrimChars(tail, LineBreak).trimmed().endsWith(QLatin1String("</HTML>"), Qt::CaseInsensitive);
        }
        // The client hands over a response only once it is whole, whatever
        // its head says about length (chunked, HTTP/2, closed connection).
        complete = complete || m_deliveredWhole;
        if (!complete) {
            trace(place, QStringLiteral("OUT"));
            return;
        }

        if (Prefs_LogTransactions == 1)
            HTTP_Log(HTTP_ShowStatus(HTTP_Status_Code));
        trace(place, QStringLiteral("ContentHeader=") + type);
        QByteArray D = B;
        if (sameText(te, QStringLiteral("chunked")))
            D = HTTP_CleanChunkedData(B);

        const QString path = LocalPath();
        // A style sheet: its type says so, or, without a type, its name.
        const bool isStyleSheet = sameText(type, QStringLiteral("text/css"))
            || (type.isEmpty() && CurrentPath.section(QLatin1Char('?'), 0, 0).endsWith(QLatin1String(".css"), Qt::CaseInsensitive));
        bool saved = true;
        if (!m_spooledBody.isEmpty()) {
            // Too large for memory: saved as received, never searched.
            if (Prefs_SaveFile)
                saved = Link_SaveSpooled(path, m_spooledBody, type, lm);
            m_spooledBody.clear();
        } else if (isStyleSheet) {
            const QString sheet = pageText(D, H);
            Link_ParseStyleSheet(sheet);
            const QString R = Link_RelinkStyleSheet(CurrentURL, sheet);
            if (Prefs_SaveFile)
                saved = Link_Save(path, R == sheet ? D : (PageIsUtf8 ? R.toUtf8() : R.toLatin1()), type, lm, true);
        } else if (!isPage) {
            if (Prefs_SaveFile)
                saved = Link_Save(path, D, type, lm, true);
        } else {
            const QString P = HTTP_CleanHTML(pageText(D, H));
            CurrentPageTitle = GetHTMLTitle(P);
            Link_Parse(P);
            const QString R = Link_Relink(CurrentURL, P);
            if (Prefs_SaveFile)
                saved = Link_Save(path, PageIsUtf8 ? R.toUtf8() : R.toLatin1(), type, lm, true);
        }
        if (saved) {
            AddResultToQueue();
        } else {
            bridge.Send_FileDownloadError(QueueIndex, 0, Link_SaveError, 4);
            bridge.Send_IncrementErrorCount();
            reportRowFinished();
        }
        m_spooledSize = 0;
        removeHandled(HTTP_Buffer, T);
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

QByteArray HTTP_Socket::HTTP_CleanChunkedData(const QByteArray& body)
{
    QByteArray separator;
    if (body.contains("\r\n"))
        separator = "\r\n";
    else if (body.contains('\r'))
        separator = "\r";
    else if (body.contains('\n'))
        separator = "\n";

    QByteArray result;
    qsizetype pos = 0;
    const qsizetype size = body.size();
    while (pos < size) {
        const qsizetype at = separator.isEmpty() ? -1 : body.indexOf(separator, pos);
        if (at < 0) {
            result += body.mid(pos);
            break;
        }
        const QByteArray sizeText = body.mid(pos, at - pos).trimmed().split(';').first();
        if (sizeText.isEmpty()) {
            result += body.mid(pos, at - pos);
            pos = at + separator.size();
            continue;
        }
        qint64 chunk = 0;
        for (char c : sizeText) {
            const int digit = QChar::fromLatin1(c).isDigit() ? c - '0'
                              : (c >= 'a' && c <= 'f')    ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F')    ? c - 'A' + 10
                                                          : -1;
            if (digit < 0)
                break;
            if (chunk > (std::numeric_limits<qint64>::max() >> 4))
                break;
            chunk = chunk * 16 + digit;
        }
        if (chunk == 0)
            break;
        const qsizetype dataStart = at + separator.size();
        result += body.mid(dataStart, chunk);
        pos = dataStart + qMin<qint64>(chunk, size - dataStart) + separator.size();
    }
    return result;
}

QString HTTP_Socket::MaskSecrets(const QString& head)
{
    static const QRegularExpression secret(QStringLiteral("^((?:Set-Cookie|Cookie|Authorization|Proxy-Authorization):[ \\t]*)([^\\r\\n]*)"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QString masked = head;
    masked.replace(secret, QStringLiteral("\\1***"));
    return masked;
}
