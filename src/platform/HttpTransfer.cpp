#include "platform/HttpTransfer.h"

#include "platform/HttpBody.h"
#include "platform/HttpClient.h"
#include "platform/HttpHead.h"
#include "platform/HttpTls.h"
#include "platform/NetworkThread.h"
#include "platform/TrustedAuthorities.h"

#include <QFile>
#include <QUrl>
#include <utility>

#include <openssl/ssl.h>

namespace platform {

namespace {

// The library reads at most this much at a time (its buffer per transfer).
constexpr long kReadBufferSize = 64 * 1024;

bool IsMethod(const QByteArray& method)
{
    if (method.isEmpty())
        return false;
    for (char c : method)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

bool IsSafeHeaderText(QByteArrayView text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

} // namespace

void HttpTransfer::Start(std::shared_ptr<HttpExchange> exchange)
{
    NetworkThread::Make([exchange = std::move(exchange)]() -> QObject* {
        auto* transfer = new HttpTransfer(exchange);
        if (exchange->AttachTransfer(transfer, "takeOrders()"))
            return transfer;
        delete transfer; // its client has gone already
        return nullptr;
    });
}

HttpTransfer::HttpTransfer(std::shared_ptr<HttpExchange> exchange)
    : m_exchange(std::move(exchange)),
      m_handle(curl_easy_init())
{
}

HttpTransfer::~HttpTransfer()
{
    m_exchange->DetachTransfer(); // first: nothing is reported from here on
    abortCurrent();
    curl_easy_cleanup(m_handle);
}

void HttpTransfer::takeOrders()
{
    while (std::optional<HttpOrder> order = m_exchange->TakeOrder())
        obey(*order);
}

void HttpTransfer::obey(HttpOrder& order)
{
    switch (order.kind) {
    case HttpOrder::Kind::Start:
        start(order.request);
        break;
    case HttpOrder::Kind::Abort:
        abortCurrent();
        break;
    case HttpOrder::Kind::Proxy:
        m_proxy = order.proxy; // for the requests that follow
        break;
    case HttpOrder::Kind::Credentials:
        answerCredentials(order);
        break;
    }
}

bool HttpTransfer::report(HttpReport report)
{
    report.generation = m_request.generation;
    return m_exchange->Report(std::move(report));
}

void HttpTransfer::start(HttpRequestOrder& request)
{
    abortCurrent();
    m_request = std::move(request);
    m_inFlight = true;
    m_sentReported = false;
    m_method = m_request.method.toLatin1();
    const QUrl target(m_request.url, QUrl::TolerantMode);
    // Credentials written in the address are offered when the server asks,
    // never sent unasked.
    m_authName = target.userName();
    m_authPassword = target.password();
    m_authSent = false;
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || target.host().isEmpty() || (scheme != u"http" && scheme != u"https")
        || !IsMethod(m_method)) {
        fail(HttpClient::kErrorProtocol);
        return;
    }
    m_address = target.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    begin();
}

void HttpTransfer::abortCurrent()
{
    stopTransfer();
    m_inFlight = false;
    m_authAsked = false;
    m_answerAwaited = false;
    m_paused = false;
    m_body.reset(); // a spool file goes with it
}

// ---- The transfer ----------------------------------------------------------

void HttpTransfer::begin()
{
    m_head = std::make_unique<HttpHead>();
    m_body = std::make_unique<HttpBody>(m_request.spoolLimit, m_request.spoolFolder);
    m_headReported = false;
    m_authAsked = false;
    m_answerAwaited = false;
    m_paused = false;
    m_tls.reset();
    m_failure = 0;
    m_progressReported = -1;
    // Each try starts from a clean handle: the library keeps state of
    // earlier transfers in it otherwise (among it a count of retries on kept
    // connections found closed, which would fail a later request at once).
    curl_easy_reset(m_handle);
    setShared();
    setRequest();
    setConnection();
    HttpMulti::Of().Add(m_handle);
    m_running = true;
}

// What every request of this client shares.
void HttpTransfer::setShared()
{
    curl_easy_setopt(m_handle, CURLOPT_PRIVATE, static_cast<HttpMulti::Member*>(this));
    curl_easy_setopt(m_handle, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeaderLine);
    curl_easy_setopt(m_handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onProgress);
    curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_handle, CURLOPT_PREREQFUNCTION, &HttpTransfer::onConnected);
    curl_easy_setopt(m_handle, CURLOPT_PREREQDATA, this);

    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_handle, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
    // Requests to a server whose connection is being opened wait to share
    // it (over HTTP/2) rather than open one each.
    curl_easy_setopt(m_handle, CURLOPT_PIPEWAIT, 1L);
    curl_easy_setopt(m_handle, CURLOPT_BUFFERSIZE, kReadBufferSize);
    curl_easy_setopt(m_handle, CURLOPT_ACCEPT_ENCODING, ""); // every coding the library has
    curl_easy_setopt(m_handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_handle, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(m_handle, CURLOPT_CAPATH, QFile::encodeName(TrustedAuthorities::SystemFolder()).constData());
    curl_easy_setopt(m_handle, CURLOPT_SSL_CTX_FUNCTION, &HttpTransfer::onTlsContext);
    curl_easy_setopt(m_handle, CURLOPT_SSL_CTX_DATA, this);
    curl_easy_setopt(m_handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
}

void HttpTransfer::setRequest()
{
    curl_easy_setopt(m_handle, CURLOPT_URL, m_address.constData());
    // A GET or HEAD carries no body, whatever content was set for others.
    const bool reads = m_method == "GET" || m_method == "HEAD";
    curl_easy_setopt(m_handle, CURLOPT_HTTPGET, 1L); // back to GET after any other method
    curl_easy_setopt(m_handle, CURLOPT_NOBODY, m_method == "HEAD" ? 1L : 0L);
    if (!reads) {
        curl_easy_setopt(m_handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_request.content.size()));
        curl_easy_setopt(m_handle, CURLOPT_COPYPOSTFIELDS, m_request.content.constData());
    }
    curl_easy_setopt(m_handle, CURLOPT_CUSTOMREQUEST, reads || m_method == "POST" ? nullptr : m_method.constData());
    // A request that changes something is never sent twice: not on a kept
    // connection, which the library would try again on a new one should it
    // turn out closed.
    curl_easy_setopt(m_handle, CURLOPT_FRESH_CONNECT, reads ? 0L : 1L);

    // Nothing of the library's own besides what HTTP needs: no "Accept",
    // and no wait for "100 Continue" before a body.
    curl_slist* headers = curl_slist_append(nullptr, "Accept:");
    headers = curl_slist_append(headers, "Expect:");
    if (!reads && !m_request.contentType.isEmpty() && IsSafeHeaderText(m_request.contentType))
        headers = curl_slist_append(headers, ("Content-Type: " + m_request.contentType).constData());
    m_requestHeaders = headers;
    curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, m_requestHeaders);
    const QByteArray userAgent = m_request.userAgent.toUtf8();
    curl_easy_setopt(m_handle, CURLOPT_USERAGENT,
                     !userAgent.isEmpty() && IsSafeHeaderText(userAgent) ? userAgent.constData() : nullptr);
    curl_easy_setopt(m_handle, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(m_handle, CURLOPT_USERNAME, m_authSent ? m_authName.toUtf8().constData() : nullptr);
    curl_easy_setopt(m_handle, CURLOPT_PASSWORD, m_authSent ? m_authPassword.toUtf8().constData() : nullptr);
}

void HttpTransfer::setConnection()
{
    const long limit = m_request.timeoutSeconds > 0 ? long(m_request.timeoutSeconds) : 0L;
    curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT, limit);
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_LIMIT, limit > 0 ? kLowSpeedLimit : 0L);
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_TIME, limit);

    if (m_proxy.type() != QNetworkProxy::HttpProxy) {
        curl_easy_setopt(m_handle, CURLOPT_PROXY, ""); // none, whatever the environment says
        return;
    }
    // Plain HTTP is asked of the proxy with the whole address, HTTPS goes
    // through a tunnel (CONNECT).
    curl_easy_setopt(m_handle, CURLOPT_PROXY, m_proxy.hostName().toUtf8().constData());
    curl_easy_setopt(m_handle, CURLOPT_PROXYPORT, long(m_proxy.port()));
    curl_easy_setopt(m_handle, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    // Basic alone: the credentials go with the first request.
    const bool credentials = !m_proxy.user().isEmpty();
    curl_easy_setopt(m_handle, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(m_handle, CURLOPT_PROXYUSERNAME, credentials ? m_proxy.user().toUtf8().constData() : nullptr);
    curl_easy_setopt(m_handle, CURLOPT_PROXYPASSWORD, credentials ? m_proxy.password().toUtf8().constData() : nullptr);
}

void HttpTransfer::stopTransfer()
{
    if (m_running) {
        HttpMulti::Of().Remove(m_handle); // a transfer not done closes its connection (HTTP/1.1)
        m_running = false;
    }
    curl_slist_free_all(std::exchange(m_requestHeaders, nullptr));
}

void HttpTransfer::TransferDone(CURLcode result)
{
    stopTransfer();
    if (!m_inFlight)
        return;
    if (m_failure != 0)
        fail(m_failure);
    else if (result != CURLE_OK)
        fail(errorNumber(result));
    else if (m_head->Current() != HttpHead::State::Complete || cutShort())
        fail(HttpClient::kErrorProtocol);
    else if (m_authAsked)
        m_answerAwaited = true;
    else
        deliver();
}

int HttpTransfer::errorNumber(CURLcode result) const
{
    if (result == CURLE_SSL_CONNECT_ERROR && m_tls && m_tls->notTls)
        return HttpClient::kErrorNotHttps;
    return HttpClient::ErrorNumberFor(result, m_head && m_head->Begun());
}

// A body that runs to the end of a TLS connection is whole only when the
// server ended it with its close notice: an end without one (or a reset,
// which the library takes for an end as well) may have cut it short.
bool HttpTransfer::cutShort() const
{
    return m_method != "HEAD" && m_head->BodyRunsToTheEnd() && m_tls && !m_tls->closeNotified;
}

// ---- The library's calls ---------------------------------------------------

size_t HttpTransfer::onHeaderLine(char* bytes, size_t size, size_t count, void* self)
{
    return static_cast<HttpTransfer*>(self)->takeHeaderLine(QByteArrayView(bytes, qsizetype(size * count)));
}

size_t HttpTransfer::onBody(char* bytes, size_t size, size_t count, void* self)
{
    return static_cast<HttpTransfer*>(self)->takeBody(QByteArrayView(bytes, qsizetype(size * count)));
}

int HttpTransfer::onProgress(void* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    static_cast<HttpTransfer*>(self)->takeProgress(received, total);
    return 0;
}

int HttpTransfer::onConnected(void* self, char*, char*, int, int)
{
    static_cast<HttpTransfer*>(self)->reportSent(); // it goes out now
    return CURL_PREREQFUNC_OK;
}

CURLcode HttpTransfer::onTlsContext(CURL*, void* context, void* self)
{
    auto* tls = static_cast<SSL_CTX*>(context);
    TrustedAuthorities::AddTo(SSL_CTX_get_cert_store(tls));
    static_cast<HttpTransfer*>(self)->m_tls = HttpTls::Watch(tls);
    return CURLE_OK;
}

size_t HttpTransfer::takeHeaderLine(QByteArrayView line)
{
    if (m_failure != 0)
        return 0;
    const HttpHead::State before = m_head->Current();
    const HttpHead::State state = m_head->Feed(line);
    if (state == HttpHead::State::Refused)
        m_failure = HttpClient::kErrorProtocol;
    else if (before == HttpHead::State::Reading && state == HttpHead::State::Complete)
        takeHead();
    return m_failure != 0 ? 0 : line.size();
}

// The head is in: the body's memory is prepared, and for a request for
// credentials the client is asked (its answer decides whether the body is
// the response or the request goes again with them).
void HttpTransfer::takeHead()
{
    if (!m_tls)
        m_tls = HttpTls::Of(m_handle); // a kept connection
    const int status = m_head->Status();
    if (m_method != "HEAD" && status != 204 && status != 304 && !m_body->Expect(m_head->ContentLength())) {
        m_failure = HttpClient::kErrorBodyNotKept;
        return;
    }
    m_authAsked = askForCredentials();
    if (!m_authAsked)
        reportHead();
    m_sinceProgress.start();
}

size_t HttpTransfer::takeBody(QByteArrayView bytes)
{
    if (m_failure != 0)
        return 0;
    if (m_authAsked && m_body->Size() + bytes.size() > kHeldWhileAsking) {
        m_paused = true;
        return CURL_WRITEFUNC_PAUSE; // the bytes come again when the answer is in
    }
    if (!m_body->Write(bytes)) {
        m_failure = HttpClient::kErrorBodyNotKept;
        return 0;
    }
    return bytes.size();
}

// A few times a second while a body arrives (none for a body that is in
// sooner): the body's bytes as they travel, of the announced length, and
// the bytes kept (decoded).
void HttpTransfer::takeProgress(qint64 received, qint64)
{
    if (!m_headReported || m_authAsked || received == m_progressReported
        || m_sinceProgress.elapsed() < kProgressIntervalMs)
        return;
    m_sinceProgress.restart();
    m_progressReported = received;
    HttpReport progress{HttpReport::Kind::Progress};
    progress.received = received;
    progress.total = m_head->ContentLength();
    progress.content = m_body->Size();
    report(std::move(progress));
}

// ---- Credentials ------------------------------------------------------------

bool HttpTransfer::askForCredentials()
{
    QString realm;
    if (m_head->Status() != 401 || !m_request.asksCredentials || !m_head->AsksForBasicCredentials(realm))
        return false;
    HttpReport question{HttpReport::Kind::CredentialsWanted};
    question.realm = realm;
    question.name = m_authName;
    question.password = m_authPassword;
    report(std::move(question));
    return true;
}

// The client's answer: credentials not tried yet send the request again
// with them (what is left of the request for them is dropped); otherwise
// the request for credentials is the response.
void HttpTransfer::answerCredentials(const HttpOrder& answer)
{
    if (!m_inFlight || !m_authAsked || answer.generation != m_request.generation)
        return;
    m_authAsked = false;
    if (credentialsGiven(answer)) {
        stopTransfer();
        begin();
        return;
    }
    reportHead();
    if (std::exchange(m_answerAwaited, false))
        deliver();
    else if (std::exchange(m_paused, false))
        curl_easy_pause(m_handle, CURLPAUSE_CONT); // may hand over the held bytes at once
}

bool HttpTransfer::credentialsGiven(const HttpOrder& answer)
{
    if (!answer.given || (answer.name.isEmpty() && answer.password.isEmpty()))
        return false;
    if (m_authSent && answer.name == m_authName && answer.password == m_authPassword)
        return false; // these were refused already: the refusal is the answer
    m_authName = answer.name;
    m_authPassword = answer.password;
    m_authSent = true;
    return true;
}

// ---- Reports ---------------------------------------------------------------

void HttpTransfer::reportSent()
{
    if (std::exchange(m_sentReported, true))
        return;
    report(HttpReport{HttpReport::Kind::Sent});
}

void HttpTransfer::reportHead()
{
    m_headReported = true;
    HttpReport head{HttpReport::Kind::Head};
    head.status = m_head->Status();
    head.headers = m_head->Headers();
    report(std::move(head));
}

void HttpTransfer::fail(int errorNumber)
{
    stopTransfer();
    m_inFlight = false;
    m_body.reset();
    HttpReport error{HttpReport::Kind::Error};
    error.errorNumber = errorNumber;
    report(std::move(error));
}

void HttpTransfer::deliver()
{
    m_inFlight = false;
    reportSent(); // before the content
    HttpReport content{HttpReport::Kind::Content};
    content.status = m_head->Status();
    content.headers = m_head->Headers();
    content.memoryPeak = m_body->MemoryPeak();
    if (m_body->Spooled())
        content.spooledFile = m_body->TakeFile();
    else
        content.body = m_body->TakeBytes();
    m_body.reset();
    const QString spooled = content.spooledFile;
    if (!report(std::move(content)) && !spooled.isEmpty())
        QFile::remove(spooled); // its client has gone
}

} // namespace platform
