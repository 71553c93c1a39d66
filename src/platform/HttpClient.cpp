#include "platform/HttpClient.h"

#include "platform/TrustedAuthorities.h"

#include <QAuthenticator>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>

namespace platform {

namespace {

// A jar that keeps nothing: no cookie is stored, so none is ever sent.
class NoCookies : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
};

} // namespace

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    m_manager->setCookieJar(new NoCookies(m_manager));
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    m_inactivity.setSingleShot(true);
    connect(&m_inactivity, &QTimer::timeout, this, &HttpClient::onInactivity);

    connect(m_manager, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                if (reply != m_reply || !AuthenticationRequested)
                    return;
                QString name = authenticator->user();
                QString password = authenticator->password();
                if (AuthenticationRequested(authenticator->realm(), name, password)) {
                    authenticator->setUser(name);
                    authenticator->setPassword(password);
                }
            });
    connect(m_manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
                authenticator->setUser(proxy.user());
                authenticator->setPassword(proxy.password());
            });
}

HttpClient::~HttpClient()
{
    abortCurrent();
}

void HttpClient::ClearRequestHeaders()
{
    m_requestHeaders.clear();
}

void HttpClient::SetRequestHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& line : m_requestHeaders) {
        if (line.first.compare(name, Qt::CaseInsensitive) == 0) {
            line.second = value;
            return;
        }
    }
    m_requestHeaders.append({name, value});
}

QByteArray HttpClient::RequestHeader(const QByteArray& name) const
{
    for (const auto& line : m_requestHeaders)
        if (line.first.compare(name, Qt::CaseInsensitive) == 0)
            return line.second;
    return {};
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
    m_manager->setProxy(proxy);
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
    start(method, url, timeoutSeconds, QString());
}

void HttpClient::SendToFile(const QString& method, const QString& url, const QString& path, int timeoutSeconds)
{
    start(method, url, timeoutSeconds, path);
}

void HttpClient::Disconnect()
{
    abortCurrent();
}

void HttpClient::abortCurrent()
{
    ++m_generation;
    m_inactivity.stop();
    if (QNetworkReply* reply = m_reply.data()) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_spool.reset();
    m_body = QByteArray();
}

void HttpClient::start(const QString& method, const QString& url, int timeoutSeconds, const QString& toFile)
{
    abortCurrent();
    m_url = url;
    m_toFile = toFile;
    m_timeoutSeconds = timeoutSeconds;
    m_timedOut = false;
    m_bodyFailed = false;
    m_sentReported = false;
    m_headReported = false;
    m_responseHeaders.clear();
    m_responseStatus = 0;
    m_spooledFile.clear();
    m_bodyBytes = 0;
    m_bodyMemoryPeak = 0;

    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Accept-Encoding", "identity");
    if (!m_userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    for (const auto& line : m_requestHeaders)
        request.setRawHeader(line.first, line.second);
    if (!m_requestContentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, m_requestContentType);
    TrustedAuthorities::Apply(request);

    QNetworkReply* reply = m_manager->sendCustomRequest(request, method.toLatin1(),
                                                        m_requestContent.isEmpty() ? QByteArray() : m_requestContent);
    m_reply = reply;
    reply->setReadBufferSize(kReadBufferSize);
    connect(reply, &QNetworkReply::readyRead, this, &HttpClient::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpClient::onFinished);
    // The request counts as sent at the first sign of it: Qt reports
    // requestSent, upload progress or the answer's head, whichever comes first.
    connect(reply, &QNetworkReply::requestSent, this, [this] { reportSent(); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        reportSent();
        prepareBody();
        reportHead();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        restartInactivity();
        Q_EMIT ReceivingProgressed(received, total);
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64, qint64) { reportSent(); });
    restartInactivity();
}

void HttpClient::reportSent()
{
    restartInactivity();
    if (m_sentReported)
        return;
    m_sentReported = true;
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(this, [this, generation] {
        if (generation == m_generation)
            Q_EMIT SendingProgressed(m_requestContent.size(), 0);
    }, Qt::QueuedConnection);
}

void HttpClient::reportHead()
{
    const QVariant status = m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    if (m_headReported || !status.isValid())
        return;
    m_headReported = true;
    collectHeaders();
    m_responseStatus = status.toInt();
    Q_EMIT HeadersReceived(m_responseStatus);
}

void HttpClient::restartInactivity()
{
    if (m_timeoutSeconds > 0)
        m_inactivity.start(m_timeoutSeconds * 1000);
}

void HttpClient::onInactivity()
{
    if (!m_reply)
        return;
    m_timedOut = true;
    m_reply->abort();  // finished follows; onFinished reports the time-out
}

void HttpClient::prepareBody()
{
    // With the length known, memory is taken once: a body that fits is
    // reserved whole, a larger one goes to the temporary file from its first byte.
    if (!m_reply || m_spool || !m_body.isEmpty())
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return;
    const qint64 size = length.toLongLong();
    if (size > m_spoolLimit)
        m_bodyFailed = m_bodyFailed || !writeBody(QByteArray(), true);
    else if (size > 0) {
        m_body.reserve(size);
        m_bodyMemoryPeak = qMax(m_bodyMemoryPeak, qint64(m_body.capacity()));
    }
}

bool HttpClient::writeBody(const QByteArray& data)
{
    return writeBody(data, false);
}

bool HttpClient::writeBody(const QByteArray& data, bool toFile)
{
    m_bodyBytes += data.size();
    if (toFile || !m_toFile.isEmpty() || m_spool || m_body.size() + data.size() > m_spoolLimit) {
        if (!m_spool) {
            const QString folder = !m_toFile.isEmpty() ? QFileInfo(m_toFile).absolutePath()
                                   : m_spoolFolder.isEmpty() ? QDir::tempPath() : m_spoolFolder;
            QDir().mkpath(folder);
            m_spool = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.quarrow-XXXXXX.part"));
            if (!m_spool->open())
                return false;
            if (m_spool->write(m_body) != m_body.size())
                return false;
            m_body = QByteArray();  // give the memory back, not just the length
        }
        return m_spool->write(data) == data.size();
    }
    keepInMemory(data);
    return true;
}

void HttpClient::keepInMemory(const QByteArray& data)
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

void HttpClient::onReadyRead()
{
    if (!m_reply)
        return;
    const QByteArray data = m_reply->readAll();
    if (!m_bodyFailed && !writeBody(data)) {
        m_bodyFailed = true;
        m_reply->abort();
    }
}

void HttpClient::collectHeaders()
{
    m_responseHeaders.clear();
    for (const auto& pair : m_reply->rawHeaderPairs()) {
        // Qt joins repeated Set-Cookie lines with a line feed: split them again.
        if (pair.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0) {
            for (const QByteArray& value : pair.second.split('\n'))
                m_responseHeaders.append({pair.first, value});
        } else {
            m_responseHeaders.append(pair);
        }
    }
}

int HttpClient::framingError(QNetworkReply* reply, QNetworkReply::NetworkError error) const
{
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return 0;  // no head yet: not a matter of the body's framing
    // The head arrived, then the connection ended before the body did.
    if (error == QNetworkReply::RemoteHostClosedError)
        return kErrorProtocol;
    if (error != QNetworkReply::NoError)
        return 0;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool noBody = reply->operation() == QNetworkAccessManager::HeadOperation || status == 204 || status == 304
                        || (status >= 100 && status < 200);
    if (noBody || reply->hasRawHeader("Transfer-Encoding") || !reply->hasRawHeader("Content-Length"))
        return 0;
    // Repeated Content-Length lines arrive joined by ", ": all must agree.
    qint64 length = -1;
    for (const QByteArray& value : reply->rawHeader("Content-Length").split(',')) {
        const QByteArray digits = value.trimmed();
        bool ok = !digits.isEmpty();
        for (char c : digits)
            ok = ok && c >= '0' && c <= '9';
        const qint64 number = ok ? digits.toLongLong(&ok) : -1;
        if (!ok || (length >= 0 && number != length))
            return kErrorProtocol;
        length = number;
    }
    return m_bodyBytes == length ? 0 : kErrorProtocol;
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

void HttpClient::onFinished()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply || sender() != reply)
        return;
    m_inactivity.stop();
    if (!m_bodyFailed && reply->bytesAvailable() > 0 && !writeBody(reply->readAll()))
        m_bodyFailed = true;

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // Errors Qt derives from the HTTP status (4xx, 5xx) are content here.
    const bool statusError = error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownServerError
                             && error != QNetworkReply::ProxyAuthenticationRequiredError;
    int errorNumber = 0;
    if (m_timedOut)
        errorNumber = kErrorTimeOut;
    else if (m_bodyFailed)
        errorNumber = kErrorNetworkBase + QNetworkReply::UnknownContentError;
    else if (const int framing = framingError(reply, error))
        errorNumber = framing;
    else if (error != QNetworkReply::NoError && !(statusError && statusAttribute.isValid()))
        errorNumber = ErrorNumberFor(error);
    else if (!statusAttribute.isValid())
        errorNumber = kErrorProtocol;

    m_reply = nullptr;
    reply->deleteLater();
    const quint64 generation = m_generation;

    if (errorNumber != 0) {
        m_spool.reset();
        m_body = QByteArray();
        QMetaObject::invokeMethod(this, [this, generation, errorNumber] {
            if (generation == m_generation)
                Q_EMIT Error(errorNumber);
        }, Qt::QueuedConnection);
        return;
    }

    reportSent();     // queued before the content
    m_reply = reply;  // for collectHeaders only
    collectHeaders();
    m_reply = nullptr;
    m_responseStatus = statusAttribute.toInt();
    QByteArray content;
    if (m_spool) {
        m_spool->flush();
        if (!m_toFile.isEmpty()) {
            QFile::remove(m_toFile);
            m_spool->rename(m_toFile);
        } else {
            m_spooledFile = m_spool->fileName();
        }
        m_spool->setAutoRemove(false);
        m_spool.reset();
    } else {
        content = std::move(m_body);
        m_body = QByteArray();
        if (!m_toFile.isEmpty()) {
            QSaveFile file(m_toFile);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(content);
                file.commit();
            }
            content.clear();
        }
    }
    const QString url = m_url;
    const int status = m_responseStatus;
    const QString spooled = m_spooledFile;
    QMetaObject::invokeMethod(this, [this, generation, url, status, content, spooled] {
        if (generation == m_generation)
            Q_EMIT ContentReceived(url, status, content);
        else if (!spooled.isEmpty())
            QFile::remove(spooled);  // the request was dropped before its delivery
    }, Qt::QueuedConnection);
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
