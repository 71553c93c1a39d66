/*
 * Turns calls on the client into orders for a transfer on another thread, and the transfer's
 * reports into signals. Both travel through a shared HttpExchange: Send and Disconnect put orders
 * in, takeReports takes reports out one by one and passes them to take. m_generation ties them
 * together: Send and abortCurrent raise it, and a report with an older number is discarded along
 * with its spooled file. SendSync wraps the same path in a local event loop. Set-up calls must
 * come before the Send they are meant to affect.
 */
#include "platform/HttpClient.h"

#include "platform/HttpExchange.h"
#include "platform/HttpTransfer.h"

#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <curl/curl.h>

namespace platform {

HttpClient::HttpClient(QObject* parent) : QObject(parent), m_exchange(std::make_shared<HttpExchange>())
{
    // Attached before Start hands the exchange to the transfer, so the receiver is in place before
    // anything can be reported.
    m_exchange->AttachClient(this, "takeReports()");
    HttpTransfer::Start(m_exchange);
}

// Reports nobody has taken yet are discarded here, so that bodies already spooled to files do not
// stay behind.
HttpClient::~HttpClient()
{
    // The transfer goes on its own thread, with the request.
    for (const HttpReport& report : m_exchange->DetachClient())
        Discard(report);
}

void HttpClient::SetRequestContent(const QByteArray& content, const QByteArray& contentType)
{
    m_requestContent = content;
    m_requestContentType = contentType;
}

void HttpClient::SetUserAgent(const QString& userAgent)
{
    m_userAgent = userAgent;
}

void HttpClient::SetProxy(const QNetworkProxy& proxy)
{
    // Goes out at once as an order of its own, whereas content, user agent and spool settings are
    // stored and copied into each Start order.
    HttpOrder order{HttpOrder::Kind::Proxy};
    order.proxy = proxy;
    m_exchange->Order(std::move(order));
}

void HttpClient::SetSpool(qint64 limit, const QString& folder)
{
    m_spoolLimit = limit;
    m_spoolFolder = folder;
}

QByteArray HttpClient::ResponseHeader(const QByteArray& name) const
{
    // The first match wins, so of repeated Set-Cookie lines only the first is returned;
    // ResponseHeaders has them all.
    for (const auto& line : m_responseHeaders)
        if (line.first.compare(name, Qt::CaseInsensitive) == 0)
            return line.second;
    return {};
}

void HttpClient::Send(const QString& method, const QString& url, int timeoutSeconds)
{
    ++m_generation; // what is still on its way for the request before is dropped
    m_inFlight = true;
    m_url = url;
    m_responseHeaders.clear();
    m_responseStatus = 0;
    m_spooledFile.clear();
    m_bodyMemoryPeak = 0;
    m_contentReceived = 0;
    HttpOrder order{HttpOrder::Kind::Start};
    HttpRequestOrder& request = order.request;
    request.generation = m_generation;
    request.method = method;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    request.content = m_requestContent;
    request.contentType = m_requestContentType;
    request.userAgent = m_userAgent;
    request.spoolLimit = m_spoolLimit;
    request.spoolFolder = m_spoolFolder;
    // Settled now: a callback assigned after Send does not change what this request was told.
    request.asksCredentials = bool(AuthenticationRequested);
    m_exchange->Order(std::move(order));
}

void HttpClient::Disconnect()
{
    abortCurrent();
}

void HttpClient::abortCurrent()
{
    // Raised before the check, so that reports already queued stop matching whether or not a
    // transfer is still running.
    ++m_generation;
    if (!m_inFlight)
        return; // its transfer is done with it too
    m_inFlight = false;
    m_exchange->Order(HttpOrder{HttpOrder::Kind::Abort});
}

// Delivers what the transfer reported, in its order. A report of a request
// dropped since is dropped; a receiver may drop the request, send another
// or delete the client from any handler.
void HttpClient::takeReports()
{
    // Turns null when a handler deletes the client, which ends the loop before any member is read
    // again.
    const QPointer<HttpClient> self(this);
    while (self) {
        std::optional<HttpReport> report = m_exchange->TakeReport();
        if (!report)
            return;
        // If request 5 is dropped by Disconnect, the generation becomes 6 and queued reports
        // numbered 5 no longer match.
        if (report->generation == m_generation)
            take(*report);
        else
            Discard(*report);
    }
}

void HttpClient::take(HttpReport& report)
{
    switch (report.kind) {
    case HttpReport::Kind::Sent:
        Q_EMIT SendingProgressed(m_requestContent.size(), 0);
        break;
    case HttpReport::Kind::Head:
        m_responseStatus = report.status;
        m_responseHeaders = std::move(report.headers);
        Q_EMIT HeadersReceived(m_responseStatus);
        break;
    case HttpReport::Kind::Progress:
        m_contentReceived = report.content;
        Q_EMIT ReceivingProgressed(report.received, report.total);
        break;
    case HttpReport::Kind::Content:
        // Cleared before the signal, because a handler may call Send, which sets it again;
        // clearing it afterwards would mark the new request as over.
        m_inFlight = false;
        m_responseStatus = report.status;
        m_responseHeaders = std::move(report.headers);
        m_spooledFile = report.spooledFile;
        m_bodyMemoryPeak = report.memoryPeak;
        Q_EMIT ContentReceived(m_url, m_responseStatus, report.body);
        break;
    case HttpReport::Kind::Error:
        m_inFlight = false;
        Q_EMIT Error(report.errorNumber);
        break;
    case HttpReport::Kind::CredentialsWanted:
        answerCredentials(report);
        break;
    }
}

// Asked here rather than on the network thread: the receiver may ask the
// user. The transfer waits for the answer.
void HttpClient::answerCredentials(const HttpReport& question)
{
    HttpOrder answer{HttpOrder::Kind::Credentials};
    answer.generation = question.generation;
    answer.name = question.name;
    answer.password = question.password;
    // The receiver edits copies that start with the name and password from the question; without a
    // callback, given keeps its default.
    if (AuthenticationRequested)
        answer.given = AuthenticationRequested(question.realm, answer.name, answer.password);
    if (question.generation == m_generation) // the receiver may have dropped the request meanwhile
        m_exchange->Order(std::move(answer));
}

// A body that went to a file and reaches nobody is not left behind.
void HttpClient::Discard(const HttpReport& report)
{
    if (!report.spooledFile.isEmpty())
        QFile::remove(report.spooledFile);
}

int HttpClient::ErrorNumberFor(int curlCode, bool answerBegun)
{
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
        return 0;
    case CURLE_COULDNT_RESOLVE_HOST:
        return kErrorHostNotFound;
    case CURLE_COULDNT_CONNECT:
        return kErrorConnectionRefused;
    case CURLE_OPERATION_TIMEDOUT:
        return kErrorTimeOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
        return kErrorSecureConnection;
    case CURLE_GOT_NOTHING:
        return kErrorConnectionClosed;
    // The connection broke: before the answer, it closed; within it, the
    // answer is cut short.
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2_STREAM:
        // A reset with no byte received gives 102; after the first byte the same code gives 71.
        return answerBegun ? kErrorProtocol : kErrorConnectionClosed;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_HTTP2:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_TOO_MANY_REDIRECTS:
        return kErrorProtocol;
    default:
        // Curl's write error, 23, becomes 1023 here, which is kErrorBodyNotKept.
        return kErrorNetworkBase + curlCode;
    }
}

HttpClient::SyncResult HttpClient::SendSync(const QString& method, const QString& url, int timeoutSeconds,
                                            QEventLoop::ProcessEventsFlags flags)
{
    SyncResult result;
    QEventLoop loop;
    // Connected before Send, with the loop as context. The lambdas write to locals of this call,
    // which is why both connections are undone before returning.
    const auto gotContent = connect(this, &HttpClient::ContentReceived, &loop,
                                    [&](const QString&, int status, const QByteArray& content) {
                                        result.status = status;
                                        result.headers = m_responseHeaders;
                                        result.body = content;
                                        loop.quit();
                                    });
    const auto gotError = connect(this, &HttpClient::Error, &loop, [&](int number) {
        result.errorNumber = number;
        loop.quit();
    });
    // Limits the whole exchange, unlike the time-out inside Send, which covers connecting and
    // stalls: with 30, even a steady download ends after 30000 ms.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        result.errorNumber = kErrorTimeOut;
        // Raises the generation, so that an answer arriving after the deadline is dropped rather
        // than delivered to other receivers.
        abortCurrent();
        loop.quit();
    });
    if (timeoutSeconds > 0)
        deadline.start(timeoutSeconds * 1000);
    Send(method, url, timeoutSeconds);
    loop.exec(flags);
    disconnect(gotContent);
    disconnect(gotError);
    return result;
}

} // namespace platform
