#include "platform/HttpClient.h"

#include "platform/TrustedAuthorities.h"

#include <QAuthenticator>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSslSocket>
#include <QTemporaryFile>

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

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
{
    connect(&m_inactivity, &Countdown::Expired, this, &HttpClient::onInactivity);
}

HttpClient::~HttpClient()
{
    abortCurrent();
    dropConnection();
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
    m_proxy = proxy;
    if (!m_inFlight)
        dropConnection();  // the next request goes the new way
}

void HttpClient::SetSpool(qint64 limit, const QString& folder)
{
    m_spoolLimit = limit;
    m_spoolFolder = folder;
}

QByteArray HttpClient::ResponseHeader(const QByteArray& name) const
{
    for (const auto& line : m_responseHeaders)
        if (line.first.compare(name, Qt::CaseInsensitive) == 0)
            return line.second;
    return {};
}

void HttpClient::Send(const QString& method, const QString& url, int timeoutSeconds)
{
    start(method, url, timeoutSeconds);
}

void HttpClient::Disconnect()
{
    abortCurrent();
}

void HttpClient::abortCurrent()
{
    ++m_generation;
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
    m_spool.reset();
    m_body = QByteArray();
}

void HttpClient::start(const QString& method, const QString& url, int timeoutSeconds)
{
    abortCurrent();
    m_url = url;
    m_timeoutSeconds = timeoutSeconds;
    m_sentReported = false;
    m_sentDelivered = false;
    m_responseHeaders.clear();
    m_responseStatus = 0;
    m_spooledFile.clear();
    m_bodyMemoryPeak = 0;
    m_target = QUrl(url, QUrl::TolerantMode);
    m_targetKey = connectionKey();
    m_method = method.toLatin1();
    m_authorization.clear();
    m_authName = m_target.userName();
    m_authPassword = m_target.password();
    m_retried = false;
    m_inFlight = true;

    const QString scheme = m_target.scheme().toLower();
    if (!m_target.isValid() || m_target.host().isEmpty() || (scheme != u"http" && scheme != u"https")
        || !IsSafeHeaderText(m_method) || m_method.contains(' ')) {
        fail(ErrorNumberFor(QNetworkReply::ProtocolUnknownError));
        return;
    }
    sendRequest();
}

// ---- The connection --------------------------------------------------------

QString HttpClient::connectionKey() const
{
    return m_target.scheme().toLower() + QLatin1Char('|') + m_target.host().toLower() + QLatin1Char('|')
           + QString::number(m_target.port(m_target.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80));
}

// Plain HTTP through an HTTP proxy is asked of the proxy with the whole
// address; HTTPS goes through a tunnel (CONNECT) the socket opens itself.
bool HttpClient::viaHttpProxy() const
{
    return m_proxy.type() == QNetworkProxy::HttpProxy && m_target.scheme().compare(u"http", Qt::CaseInsensitive) == 0;
}

// Sends the request on the kept connection when it leads to the same
// server, otherwise on a new one.
void HttpClient::sendRequest()
{
    m_parser.Reset(m_method == "HEAD");
    m_headTaken = false;
    m_headReported = false;
    m_authRetry = false;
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

void HttpClient::openConnection()
{
    auto* socket = new QSslSocket(this);
    m_socket = socket;
    m_socketKey = m_targetKey;
    m_socketIdle = false;
    m_socketReused = false;
    socket->setReadBufferSize(kReadBufferSize);
    socket->setSslConfiguration(TrustedAuthorities::Configuration());
    socket->setProxy(viaHttpProxy() ? QNetworkProxy(QNetworkProxy::NoProxy) : m_proxy);

    const bool secure = m_target.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    // Requests are small and each waits for its answer: send them at once
    // rather than letting the kernel hold them back to gather more.
    connect(socket, &QSslSocket::connected, socket,
            [socket] { socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    connect(socket, secure ? &QSslSocket::encrypted : &QSslSocket::connected, this, &HttpClient::writeRequest);
    connect(socket, &QSslSocket::readyRead, this, &HttpClient::onReadyRead);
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

void HttpClient::dropConnection()
{
    if (QSslSocket* socket = m_socket.data()) {
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_socketIdle = false;
}

QByteArray HttpClient::requestBytes() const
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

    const QByteArray userAgent = m_userAgent.toUtf8();
    QByteArray request;
    request.reserve(m_method.size() + path.size() + host.size() + userAgent.size() + m_authorization.size()
                    + m_requestContentType.size() + m_requestContent.size() + 160);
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
    if (!m_requestContentType.isEmpty())
        line("Content-Type", m_requestContentType);
    if (!m_requestContent.isEmpty() || m_method == "POST" || m_method == "PUT")
        line("Content-Length", QByteArray::number(m_requestContent.size()));
    request += "\r\n";
    request += m_requestContent;
    return request;
}

void HttpClient::writeRequest()
{
    if (!m_inFlight || !m_socket)
        return;
    m_socket->write(requestBytes());
    // Out now rather than at the socket's own flush one turn of the event
    // loop later: the answer is waited for anyway.
    m_socket->flush();
    reportSent();
}

void HttpClient::onReadyRead()
{
    if (!m_inFlight) {
        dropConnection();  // bytes nobody asked for: the connection is not clean
        return;
    }
    const quint64 generation = m_generation;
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
            if (!m_authRetry)
                Q_EMIT HeadersReceived(m_responseStatus);
            if (generation != m_generation)
                return;  // the receiver refused the body
        }
        if (state == HttpResponseParser::State::Failed) {
            fail(brokenBodyError());
            return;
        }
        if (state == HttpResponseParser::State::Done) {
            complete();
            return;
        }
        if (m_parser.HeadComplete() && !m_authRetry) {
            Q_EMIT ReceivingProgressed(m_parser.BodyBytes(), m_parser.ContentLength());
            if (generation != m_generation)
                return;
        }
    }
}

// A body of known length that is kept in memory is read straight into the
// memory reserved for it (one copy less than through the parser). Bytes
// the server sends past the body's end still reach the parser, which
// refuses them. False when the bytes waiting are not such body bytes.
bool HttpClient::readBodyInPlace(HttpResponseParser::State& state)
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
void HttpClient::onConnectionEnded(int socketError)
{
    if (!m_inFlight || !m_socket) {
        dropConnection();  // a kept connection closed while idle
        return;
    }
    const quint64 generation = m_generation;
    onReadyRead();  // what arrived before the end
    if (generation != m_generation || !m_inFlight)
        return;
    if (retryOnFreshConnection())
        return;
    if (socketError != QAbstractSocket::RemoteHostClosedError) {
        fail(ErrorNumberForSocket(socketError));
        return;
    }
    if (!m_parser.AnyByteRead()) {
        fail(kErrorConnectionClosed);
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
int HttpClient::brokenBodyError() const
{
    return m_bodyFailed ? kErrorNetworkBase + QNetworkReply::UnknownContentError : kErrorProtocol;
}

// A kept connection may have been closed by the server just as the request
// went out: the request is sent once more on a new connection.
bool HttpClient::retryOnFreshConnection()
{
    if (!m_socketReused || m_retried || m_parser.AnyByteRead())
        return false;
    m_retried = true;
    dropConnection();
    sendRequest();
    return true;
}

// ---- The response ----------------------------------------------------------

bool HttpClient::takeBody(QByteArrayView bytes)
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

// The head has been read: its status and lines become the response's, a
// request for credentials we can answer is marked for a second try, and
// the body's memory is prepared.
void HttpClient::takeHead()
{
    if (m_headTaken)
        return;
    m_headTaken = true;
    m_responseHeaders = m_parser.Headers();
    m_responseStatus = m_parser.Status();
    m_authRetry = retryWithCredentials();
    if (!m_authRetry)
        prepareBody();
}

bool HttpClient::retryWithCredentials()
{
    QString realm;
    if (m_responseStatus != 401 || !AuthenticationRequested || !BasicRealm(m_responseHeaders, realm))
        return false;
    QString name = m_authName, password = m_authPassword;
    if (!AuthenticationRequested(realm, name, password) || (name.isEmpty() && password.isEmpty()))
        return false;
    const QByteArray authorization = "Basic " + (name + QLatin1Char(':') + password).toUtf8().toBase64();
    if (authorization == m_authorization)
        return false;  // these were refused already: the refusal is the answer
    m_authName = name;
    m_authPassword = password;
    m_authorization = authorization;
    return true;
}

void HttpClient::complete()
{
    m_inactivity.Stop();
    if (m_parser.KeepAlive() && m_socket)
        m_socketIdle = true;
    else
        dropConnection();
    if (m_authRetry) {
        sendRequest();  // the same request, with the credentials
        return;
    }
    m_inFlight = false;
    deliver();
}

void HttpClient::fail(int errorNumber)
{
    m_inactivity.Stop();
    m_inFlight = false;
    dropConnection();
    m_spool.reset();
    m_body = QByteArray();
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(this, [this, generation, errorNumber] {
        if (generation == m_generation)
            Q_EMIT Error(errorNumber);
    }, Qt::QueuedConnection);
}

void HttpClient::deliver()
{
    reportSent();  // queued before the content
    const quint64 generation = m_generation;
    QByteArray content;
    if (m_spool) {
        m_spool->flush();
        m_spooledFile = m_spool->fileName();
        m_spool->setAutoRemove(false);
        m_spool.reset();
    } else {
        content = std::move(m_body);
        m_body = QByteArray();
    }
    const QString url = m_url;
    const int status = m_responseStatus;
    const QString spooled = m_spooledFile;
    // Here the event loop is reading the socket (never inside Send): once
    // the send report is out, the content goes to the receiver at once
    // instead of one more turn of the loop later; its order stays.
    if (m_deliverAtOnce && m_sentDelivered) {
        Q_EMIT ContentReceived(url, status, content);
        return;
    }
    QMetaObject::invokeMethod(this, [this, generation, url, status, content, spooled] {
        if (generation == m_generation)
            Q_EMIT ContentReceived(url, status, content);
        else if (!spooled.isEmpty())
            QFile::remove(spooled);  // the request was dropped before its delivery
    }, Qt::QueuedConnection);
}

void HttpClient::reportSent()
{
    restartInactivity();
    if (m_sentReported)
        return;
    m_sentReported = true;
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(this, [this, generation] {
        if (generation == m_generation) {
            m_sentDelivered = true;
            Q_EMIT SendingProgressed(m_requestContent.size(), 0);
        }
    }, Qt::QueuedConnection);
}

void HttpClient::restartInactivity()
{
    if (m_timeoutSeconds > 0 && m_inFlight)
        m_inactivity.Restart(m_timeoutSeconds * 1000);
}

void HttpClient::onInactivity()
{
    if (m_inFlight)
        fail(kErrorTimeOut);
}

void HttpClient::prepareBody()
{
    // With the length known, memory is taken once: a body that fits is
    // reserved whole, a larger one goes to the temporary file from its first byte.
    const qint64 size = m_parser.ContentLength();
    if (m_spool || !m_body.isEmpty() || size < 0)
        return;
    if (size > m_spoolLimit)
        m_bodyFailed = m_bodyFailed || !writeBody(QByteArrayView(), true);
    else if (size > 0) {
        m_body.reserve(size);
        m_bodyMemoryPeak = qMax(m_bodyMemoryPeak, qint64(m_body.capacity()));
    }
}

bool HttpClient::writeBody(QByteArrayView data, bool toFile)
{
    if (toFile || m_spool || m_body.size() + data.size() > m_spoolLimit) {
        if (!m_spool) {
            const QString folder = m_spoolFolder.isEmpty() ? QDir::tempPath() : m_spoolFolder;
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

void HttpClient::keepInMemory(QByteArrayView data)
{
    // A body of unknown length grows geometrically, but never past the spool
    // limit: what would not fit goes to the temporary file instead, so the
    // buffer never holds more than the limit (doubling alone could reach twice it).
    const qint64 needed = qint64(m_body.size()) + data.size();
    if (needed > m_body.capacity())
        m_body.reserve(qMin(qMax(needed, 2 * qint64(m_body.capacity())), qMax(needed, m_spoolLimit)));
    m_body.append(data);
    m_bodyMemoryPeak = qMax(m_bodyMemoryPeak, qint64(m_body.capacity()));
}

int HttpClient::ErrorNumberFor(int networkError)
{
    switch (static_cast<QNetworkReply::NetworkError>(networkError)) {
    case QNetworkReply::NoError:
        return 0;
    case QNetworkReply::ConnectionRefusedError:
        return kErrorConnectionRefused;
    case QNetworkReply::RemoteHostClosedError:
        return kErrorConnectionClosed;
    case QNetworkReply::HostNotFoundError:
        return kErrorHostNotFound;
    case QNetworkReply::TimeoutError:
        return kErrorTimeOut;
    case QNetworkReply::SslHandshakeFailedError:
        return kErrorSecureConnection;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return kErrorProtocol;
    default:
        return kErrorNetworkBase + networkError;
    }
}

QString HttpClient::ErrorText(int errorNumber)
{
    switch (errorNumber) {
    case kErrorTimeOut:
        return QStringLiteral("Timed out");
    case kErrorConnectionClosed:
        return QStringLiteral("Connection closed by the server");
    case kErrorHostNotFound:
        return QStringLiteral("Host not found");
    case kErrorConnectionRefused:
        return QStringLiteral("Connection refused");
    case kErrorSecureConnection:
        return QStringLiteral("Secure connection refused (certificate not trusted or TLS failure)");
    case kErrorProtocol:
        return QStringLiteral("Not a valid HTTP answer");
    default:
        return errorNumber > kErrorNetworkBase ? QStringLiteral("Network error") : QString();
    }
}

int HttpClient::ErrorNumberForSocket(int socketError)
{
    // Each error of the connection, as the network error it is.
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    switch (static_cast<QAbstractSocket::SocketError>(socketError)) {
    case QAbstractSocket::ConnectionRefusedError: error = QNetworkReply::ConnectionRefusedError; break;
    case QAbstractSocket::RemoteHostClosedError: error = QNetworkReply::RemoteHostClosedError; break;
    case QAbstractSocket::HostNotFoundError: error = QNetworkReply::HostNotFoundError; break;
    case QAbstractSocket::SocketTimeoutError: error = QNetworkReply::TimeoutError; break;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: error = QNetworkReply::SslHandshakeFailedError; break;
    case QAbstractSocket::ProxyAuthenticationRequiredError: error = QNetworkReply::ProxyAuthenticationRequiredError; break;
    case QAbstractSocket::ProxyConnectionRefusedError: error = QNetworkReply::ProxyConnectionRefusedError; break;
    case QAbstractSocket::ProxyConnectionClosedError: error = QNetworkReply::ProxyConnectionClosedError; break;
    case QAbstractSocket::ProxyConnectionTimeoutError: error = QNetworkReply::ProxyTimeoutError; break;
    case QAbstractSocket::ProxyNotFoundError: error = QNetworkReply::ProxyNotFoundError; break;
    case QAbstractSocket::ProxyProtocolError: error = QNetworkReply::UnknownProxyError; break;
    default: break;
    }
    return ErrorNumberFor(error);
}

HttpClient::SyncResult HttpClient::SendSync(const QString& method, const QString& url, int timeoutSeconds,
                                             QEventLoop::ProcessEventsFlags flags)
{
    SyncResult result;
    QEventLoop loop;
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
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        result.errorNumber = kErrorTimeOut;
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
