#include "platform/HttpEngine.h"

#include "platform/HttpClient.h"
#include "platform/NetworkThread.h"
#include "platform/TrustedAuthorities.h"

#include <QAuthenticator>
#include <QDir>
#include <QFile>
#include <QSslSocket>
#include <QTemporaryFile>
#include <utility>

namespace platform {

namespace {

// How much is taken from the socket at a time.
constexpr qint64 kReadChunk = 256 * 1024;

bool IsSafeHeaderText(const QByteArray& text)
{
    return !text.contains('\r') && !text.contains('\n');
}

// The realm of a Basic challenge ("Basic realm=\"Site\""); false when the
// header offers no Basic authentication.
bool BasicRealm(const HttpHeaderLines& headers, QString& realm)
{
    for (const auto& [name, value] : headers) {
        if (name.compare("WWW-Authenticate", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray challenge = value.trimmed();
        if (challenge.left(5).compare("Basic", Qt::CaseInsensitive) != 0 || (challenge.size() > 5 && challenge[5] != ' '))
            continue;
        const qsizetype at = challenge.toLower().indexOf("realm=");
        realm.clear();
        if (at >= 0) {
            QByteArray rest = challenge.mid(at + 6).trimmed();
            if (rest.startsWith('"'))
                rest = rest.mid(1, rest.indexOf('"', 1) > 0 ? rest.indexOf('"', 1) - 1 : -1);
            else
                rest = rest.left(rest.indexOf(',') >= 0 ? rest.indexOf(',') : rest.size());
            realm = QString::fromUtf8(rest);
        }
        return true;
    }
    return false;
}

} // namespace

void HttpEngine::Start(std::shared_ptr<HttpExchange> exchange)
{
    NetworkThread::Make([exchange = std::move(exchange)]() -> QObject* {
        auto* engine = new HttpEngine(exchange);
        if (exchange->AttachEngine(engine, "takeOrders()"))
            return engine;
        delete engine;  // its client has gone already
        return nullptr;
    });
}

HttpEngine::HttpEngine(std::shared_ptr<HttpExchange> exchange)
    : m_exchange(std::move(exchange))
{
    connect(&m_inactivity, &Countdown::Expired, this, &HttpEngine::onInactivity);
}

HttpEngine::~HttpEngine()
{
    m_exchange->DetachEngine();  // first: nothing is reported from here on
    abortCurrent();
    dropConnection();
}

void HttpEngine::takeOrders()
{
    while (std::optional<HttpOrder> order = m_exchange->TakeOrder())
        obey(*order);
}

void HttpEngine::obey(HttpOrder& order)
{
    switch (order.kind) {
    case HttpOrder::Kind::Start:
        start(order.request);
        break;
    case HttpOrder::Kind::Abort:
        abortCurrent();
        break;
    case HttpOrder::Kind::Proxy:
        setProxy(order.proxy);
        break;
    case HttpOrder::Kind::Credentials:
        answerCredentials(order);
        break;
    }
}

bool HttpEngine::report(HttpReport report)
{
    report.generation = m_request.generation;
    return m_exchange->Report(std::move(report));
}

void HttpEngine::reportError(int errorNumber)
{
    HttpReport error{HttpReport::Kind::Error};
    error.errorNumber = errorNumber;
    report(std::move(error));
}

void HttpEngine::setProxy(const QNetworkProxy& proxy)
{
    m_proxy = proxy;
    if (!m_inFlight)
        dropConnection();  // the next request goes the new way
}

void HttpEngine::abortCurrent()
{
    m_inactivity.Stop();
    if (m_inFlight) {
        // An answer already read to its end leaves the connection clean for
        // the next request; otherwise the rest of it would still arrive there.
        if (m_parser.KeepAlive() && m_socket && m_socket->bytesAvailable() == 0)
            m_socketIdle = true;
        else
            dropConnection();
    }
    m_inFlight = false;
    m_authAsked = false;
    m_answerAwaited = false;
    m_spool.reset();
    m_body = QByteArray();
}

void HttpEngine::start(HttpRequestOrder& request)
{
    abortCurrent();
    m_request = std::move(request);
    m_sentReported = false;
    m_bodyMemoryPeak = 0;
    m_target = QUrl(m_request.url, QUrl::TolerantMode);
    m_targetKey = connectionKey();
    m_method = m_request.method.toLatin1();
    m_authorization.clear();
    m_authName = m_target.userName();
    m_authPassword = m_target.password();
    m_retried = false;
    m_inFlight = true;

    const QString scheme = m_target.scheme().toLower();
    if (!m_target.isValid() || m_target.host().isEmpty() || (scheme != u"http" && scheme != u"https")
        || !IsSafeHeaderText(m_method) || m_method.contains(' ')) {
        fail(HttpClient::ErrorNumberFor(QNetworkReply::ProtocolUnknownError));
        return;
    }
    sendRequest();
}

// ---- The connection --------------------------------------------------------

QString HttpEngine::connectionKey() const
{
    return m_target.scheme().toLower() + QLatin1Char('|') + m_target.host().toLower() + QLatin1Char('|')
           + QString::number(m_target.port(m_target.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80));
}

// Plain HTTP through an HTTP proxy is asked of the proxy with the whole
// address; HTTPS goes through a tunnel (CONNECT) the socket opens itself.
bool HttpEngine::viaHttpProxy() const
{
    return m_proxy.type() == QNetworkProxy::HttpProxy && m_target.scheme().compare(u"http", Qt::CaseInsensitive) == 0;
}

// Sends the request on the kept connection when it leads to the same
// server, otherwise on a new one.
void HttpEngine::sendRequest()
{
    m_parser.Reset(m_method == "HEAD");
    m_headTaken = false;
    m_headReported = false;
    m_authRetry = false;
    m_authAsked = false;
    m_answerAwaited = false;
    m_bodyFailed = false;
    m_spool.reset();
    m_body = QByteArray();
    restartInactivity();
    if (m_socket && m_socketIdle && m_socketKey == m_targetKey
        && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socketIdle = false;
        m_socketReused = true;
        writeRequest();
        return;
    }
    dropConnection();
    openConnection();
}

void HttpEngine::openConnection()
{
    auto* socket = new QSslSocket(this);
    m_socket = socket;
    m_socketKey = m_targetKey;
    m_socketIdle = false;
    m_socketReused = false;
    socket->setReadBufferSize(HttpClient::kReadBufferSize);
    socket->setSslConfiguration(TrustedAuthorities::Configuration());
    socket->setProxy(viaHttpProxy() ? QNetworkProxy(QNetworkProxy::NoProxy) : m_proxy);

    const bool secure = m_target.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    // Requests are small and each waits for its answer: send them at once
    // rather than letting the kernel hold them back to gather more.
    connect(socket, &QSslSocket::connected, socket,
            [socket] { socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    connect(socket, secure ? &QSslSocket::encrypted : &QSslSocket::connected, this, &HttpEngine::writeRequest);
    connect(socket, &QSslSocket::readyRead, this, &HttpEngine::onReadyRead);
    connect(socket, &QSslSocket::bytesWritten, this, [this] { restartInactivity(); });
    connect(socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) { onConnectionEnded(error); });
    connect(socket, &QSslSocket::disconnected, this,
            [this] { onConnectionEnded(QAbstractSocket::RemoteHostClosedError); });
    connect(socket, &QSslSocket::proxyAuthenticationRequired, this,
            [](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
                authenticator->setUser(proxy.user());
                authenticator->setPassword(proxy.password());
            });

    const quint16 port = static_cast<quint16>(m_target.port(secure ? 443 : 80));
    if (viaHttpProxy())
        socket->connectToHost(m_proxy.hostName(), m_proxy.port());
    else if (secure)
        socket->connectToHostEncrypted(m_target.host(), port);
    else
        socket->connectToHost(m_target.host(), port);
}

void HttpEngine::dropConnection()
{
    if (QSslSocket* socket = m_socket.data()) {
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_socketIdle = false;
}

QByteArray HttpEngine::requestBytes() const
{
    const QUrl::FormattingOptions target = viaHttpProxy()
        ? QUrl::FormattingOptions(QUrl::RemoveUserInfo | QUrl::RemoveFragment)
        : QUrl::FormattingOptions(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    QByteArray path = m_target.toEncoded(target);
    if (path.isEmpty())
        path = "/";
    QByteArray host = m_target.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort = m_target.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80;
    if (m_target.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(m_target.port());

    const QByteArray userAgent = m_request.userAgent.toUtf8();
    QByteArray request;
    request.reserve(m_method.size() + path.size() + host.size() + userAgent.size() + m_authorization.size()
                    + m_request.contentType.size() + m_request.content.size() + 160);
    request += m_method;
    request += ' ';
    request += path;
    request += " HTTP/1.1\r\n";
    // A value that would break the request's lines is left out with its name.
    const auto line = [&request](QByteArrayView name, QByteArrayView value) {
        if (!value.contains('\r') && !value.contains('\n')) {
            request += name;
            request += ": ";
            request += value;
            request += "\r\n";
        }
    };
    line("Host", host);
    if (!userAgent.isEmpty())
        line("User-Agent", userAgent);
    line("Accept-Encoding", "identity");
    if (!m_authorization.isEmpty())
        line("Authorization", m_authorization);
    if (viaHttpProxy() && !m_proxy.user().isEmpty())
        line("Proxy-Authorization", "Basic " + (m_proxy.user() + QLatin1Char(':') + m_proxy.password()).toUtf8().toBase64());
    if (!m_request.contentType.isEmpty())
        line("Content-Type", m_request.contentType);
    if (!m_request.content.isEmpty() || m_method == "POST" || m_method == "PUT")
        line("Content-Length", QByteArray::number(m_request.content.size()));
    request += "\r\n";
    request += m_request.content;
    return request;
}

void HttpEngine::writeRequest()
{
    if (!m_inFlight || !m_socket)
        return;
    m_socket->write(requestBytes());
    // Out now rather than at the socket's own flush one turn of the event
    // loop later: the answer is waited for anyway.
    m_socket->flush();
    reportSent();
}

void HttpEngine::onReadyRead()
{
    if (!m_inFlight || m_answerAwaited) {
        dropConnection();  // bytes nobody asked for: the connection is not clean
        return;
    }
    const auto sink = [this](QByteArrayView bytes) { return takeBody(bytes); };
    while (m_socket && m_socket->bytesAvailable() > 0) {
        HttpResponseParser::State state;
        if (!readBodyInPlace(state)) {
            const QByteArray data = m_socket->read(qMin(kReadChunk, m_socket->bytesAvailable()));
            state = m_parser.Feed(data, sink);
        }
        restartInactivity();
        if (m_parser.HeadComplete() && !m_headReported) {
            takeHead();
            m_headReported = true;
            if (!m_authRetry && !m_authAsked)
                reportHead();
        }
        if (state == HttpResponseParser::State::Failed) {
            fail(brokenBodyError());
            return;
        }
        if (state == HttpResponseParser::State::Done) {
            complete();
            return;
        }
        if (m_parser.HeadComplete() && !m_authRetry && !m_authAsked) {
            HttpReport progress{HttpReport::Kind::Progress};
            progress.received = m_parser.BodyBytes();
            progress.total = m_parser.ContentLength();
            report(std::move(progress));
        }
    }
}

// A body of known length that is kept in memory is read straight into the
// memory reserved for it (one copy less than through the parser). Bytes
// the server sends past the body's end still reach the parser, which
// refuses them. False when the bytes waiting are not such body bytes.
bool HttpEngine::readBodyInPlace(HttpResponseParser::State& state)
{
    const qint64 left = m_parser.BodyBytesLeft();
    if (left <= 0 || !m_headTaken || m_authRetry || m_spool || m_bodyFailed)
        return false;
    const qint64 size = m_body.size();
    const qint64 wanted = qMin(left, m_socket->bytesAvailable());
    if (size + wanted > m_body.capacity())
        return false;  // not reserved (the length came with the head): the usual way
    m_body.resize(size + wanted);
    const qint64 got = m_socket->read(m_body.data() + size, wanted);
    m_body.resize(size + qMax<qint64>(got, 0));
    if (got <= 0)
        return false;
    state = m_parser.BodyReadDirectly(got);
    if (state == HttpResponseParser::State::Done && m_socket->bytesAvailable() > 0)
        state = m_parser.Feed(m_socket->read(qMin(kReadChunk, m_socket->bytesAvailable())), {});
    return true;
}

// The connection ended or failed (each is reported once; whichever comes
// second finds nothing left to do).
void HttpEngine::onConnectionEnded(int socketError)
{
    if (!m_inFlight || !m_socket || m_answerAwaited) {
        dropConnection();  // a kept connection closed while idle
        return;
    }
    onReadyRead();  // what arrived before the end
    if (!m_inFlight || m_answerAwaited)
        return;
    if (retryOnFreshConnection())
        return;
    if (socketError != QAbstractSocket::RemoteHostClosedError) {
        fail(HttpClient::ErrorNumberForSocket(socketError));
        return;
    }
    if (!m_parser.AnyByteRead()) {
        fail(HttpClient::kErrorConnectionClosed);
        return;
    }
    // The head, if any, was announced while reading: the end completes a
    // body that runs to it, and breaks any other.
    if (m_parser.End() == HttpResponseParser::State::Done)
        complete();
    else
        fail(brokenBodyError());
}

// A body the parser gave up on: the disk refused it, or its framing broke.
int HttpEngine::brokenBodyError() const
{
    return m_bodyFailed ? HttpClient::kErrorNetworkBase + QNetworkReply::UnknownContentError : HttpClient::kErrorProtocol;
}

// A kept connection may have been closed by the server just as the request
// went out: the request is sent once more on a new connection.
bool HttpEngine::retryOnFreshConnection()
{
    if (!m_socketReused || m_retried || m_parser.AnyByteRead())
        return false;
    m_retried = true;
    dropConnection();
    sendRequest();
    return true;
}

// ---- The response ----------------------------------------------------------

bool HttpEngine::takeBody(QByteArrayView bytes)
{
    if (!m_headTaken)
        takeHead();
    if (m_authRetry)
        return true;  // the body of a request for credentials: not kept
    if (!writeBody(bytes)) {
        m_bodyFailed = true;
        return false;
    }
    return true;
}

// The head has been read: the body's memory is prepared, and for a request
// for credentials the client is asked (its answer decides whether the body
// is the response or the request goes again with them).
void HttpEngine::takeHead()
{
    if (m_headTaken)
        return;
    m_headTaken = true;
    m_authAsked = askForCredentials();
    prepareBody();
}

bool HttpEngine::askForCredentials()
{
    QString realm;
    if (m_parser.Status() != 401 || !m_request.asksCredentials || !BasicRealm(m_parser.Headers(), realm))
        return false;
    HttpReport question{HttpReport::Kind::CredentialsWanted};
    question.realm = realm;
    question.name = m_authName;
    question.password = m_authPassword;
    report(std::move(question));
    return true;
}

// The client's answer: credentials not tried yet send the request again
// with them, and the body read so far goes; otherwise the request for
// credentials is the response.
void HttpEngine::answerCredentials(const HttpOrder& answer)
{
    if (!m_inFlight || !m_authAsked || answer.generation != m_request.generation)
        return;
    m_authAsked = false;
    m_authRetry = credentialsGiven(answer);
    if (m_authRetry) {
        m_spool.reset();
        m_body = QByteArray();
        m_bodyMemoryPeak = 0;
    } else {
        reportHead();
    }
    if (std::exchange(m_answerAwaited, false))
        finish();
}

bool HttpEngine::credentialsGiven(const HttpOrder& answer)
{
    if (!answer.given || (answer.name.isEmpty() && answer.password.isEmpty()))
        return false;
    const QByteArray authorization = "Basic " + (answer.name + QLatin1Char(':') + answer.password).toUtf8().toBase64();
    if (authorization == m_authorization)
        return false;  // these were refused already: the refusal is the answer
    m_authName = answer.name;
    m_authPassword = answer.password;
    m_authorization = authorization;
    return true;
}

void HttpEngine::reportHead()
{
    HttpReport head{HttpReport::Kind::Head};
    head.status = m_parser.Status();
    head.headers = m_parser.Headers();
    report(std::move(head));
}

// The response has been read whole.
void HttpEngine::complete()
{
    m_inactivity.Stop();
    if (m_parser.KeepAlive() && m_socket)
        m_socketIdle = true;
    else
        dropConnection();
    if (m_authAsked)
        m_answerAwaited = true;
    else
        finish();
}

void HttpEngine::finish()
{
    if (m_authRetry) {
        sendRequest();  // the same request, with the credentials
        return;
    }
    m_inFlight = false;
    deliver();
}

void HttpEngine::fail(int errorNumber)
{
    m_inactivity.Stop();
    m_inFlight = false;
    dropConnection();
    m_spool.reset();
    m_body = QByteArray();
    reportError(errorNumber);
}

void HttpEngine::deliver()
{
    reportSent();  // before the content
    HttpReport content{HttpReport::Kind::Content};
    if (m_spool) {
        m_spool->flush();
        content.spooledFile = m_spool->fileName();
        m_spool->setAutoRemove(false);
        m_spool.reset();
    } else {
        content.body = std::exchange(m_body, QByteArray());
    }
    content.status = m_parser.Status();
    content.headers = m_parser.Headers();
    content.memoryPeak = m_bodyMemoryPeak;
    const QString spooled = content.spooledFile;
    if (!report(std::move(content)) && !spooled.isEmpty())
        QFile::remove(spooled);  // its client has gone
}

void HttpEngine::reportSent()
{
    restartInactivity();
    if (m_sentReported)
        return;
    m_sentReported = true;
    report(HttpReport{HttpReport::Kind::Sent});
}

void HttpEngine::restartInactivity()
{
    if (m_request.timeoutSeconds > 0 && m_inFlight)
        m_inactivity.Restart(m_request.timeoutSeconds * 1000);
}

void HttpEngine::onInactivity()
{
    if (m_inFlight)
        fail(HttpClient::kErrorTimeOut);
}

void HttpEngine::prepareBody()
{
    // With the length known, memory is taken once: a body that fits is
    // reserved whole, a larger one goes to the temporary file from its first byte.
    const qint64 size = m_parser.ContentLength();
    if (m_spool || !m_body.isEmpty() || size < 0)
        return;
    if (size > m_request.spoolLimit)
        m_bodyFailed = m_bodyFailed || !writeBody(QByteArrayView(), true);
    else if (size > 0) {
        m_body.reserve(size);
        m_bodyMemoryPeak = qMax(m_bodyMemoryPeak, qint64(m_body.capacity()));
    }
}

bool HttpEngine::writeBody(QByteArrayView data, bool toFile)
{
    if (toFile || m_spool || m_body.size() + data.size() > m_request.spoolLimit) {
        if (!m_spool) {
            const QString folder = m_request.spoolFolder.isEmpty() ? QDir::tempPath() : m_request.spoolFolder;
            QDir().mkpath(folder);
            m_spool = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.quarrow-XXXXXX.part"));
            if (!m_spool->open())
                return false;
            if (m_spool->write(m_body) != m_body.size())
                return false;
            m_body = QByteArray();  // give the memory back, not just the length
        }
        return m_spool->write(data.data(), data.size()) == data.size();
    }
    keepInMemory(data);
    return true;
}

void HttpEngine::keepInMemory(QByteArrayView data)
{
    // A body of unknown length grows geometrically, but never past the spool
    // limit: what would not fit goes to the temporary file instead, so the
    // buffer never holds more than the limit (doubling alone could reach twice it).
    const qint64 needed = qint64(m_body.size()) + data.size();
    if (needed > m_body.capacity())
        m_body.reserve(qMin(qMax(needed, 2 * qint64(m_body.capacity())), qMax(needed, m_request.spoolLimit)));
    m_body.append(data);
    m_bodyMemoryPeak = qMax(m_bodyMemoryPeak, qint64(m_body.capacity()));
}

} // namespace platform
