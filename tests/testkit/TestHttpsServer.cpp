/*
 * Runs a local HTTPS server whose answers a test scripts. The first server in a program has
 * openssl make an authority and a certificate signed by it, which later servers share. Bytes from
 * a connection collect in m_pending until a request is complete; it is then recorded, matched to a
 * ScriptedResponse and answered according to that response's kind, from a normal reply to a reset
 * or a slow trickle. Everything runs on signals, so the event loop must run for anything to be
 * served.
 */
#include "testkit/TestHttpsServer.h"

#include "platform/TrustedAuthorities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

#include <sys/socket.h>

namespace testsupport {

namespace {

// The test authority and server certificate, made once per test program.
struct Certificates {
    // The files are deleted with this object, so it has to live as long as anything may still read
    // caFile.
    QTemporaryDir folder;
    QString caFile;
    QSslCertificate server;
    QSslKey key;
};

// Runs openssl in the given folder, so the arguments can use bare file names. Any failure throws
// with openssl's own error text.
void runOpenssl(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    // waitForFinished() is also false when the program could not be started, so a machine without
    // openssl ends up here too.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(("openssl failed: " + process.readAllStandardError()).toStdString());
}

// The static is filled on the first call and then shared. Should a step throw, it stays
// uninitialised and the next call tries again from the start, in a new folder.
Certificates& certificates()
{
    static Certificates made = [] {
        Certificates fresh;
        const QString dir = fresh.folder.path();
        // Both keys are made with these options. Without -nodes openssl would ask for a passphrase
        // to encrypt the key file.
        const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // The authority signs itself. CA:TRUE and keyCertSign are what allow it to vouch for the
        // server certificate made below.
        runOpenssl(
            dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                     + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                   QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("3"),
                                   QStringLiteral("-subj"), QStringLiteral("/CN=Quarrow Test Authority"),
                                   QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                   QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
        // This makes only the server's key and a signing request; the certificate follows once the
        // extensions are written.
        runOpenssl(dir, QStringList{QStringLiteral("req")} + ecKey
                            + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                          QStringLiteral("-out"), QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                          QStringLiteral("/CN=localhost")});
        QFile extensions(dir + QStringLiteral("/server.ext"));
        if (!extensions.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write server.ext");
        extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                         "basicConstraints=CA:FALSE\n"
                         "keyUsage=critical,digitalSignature,keyEncipherment\n"
                         "extendedKeyUsage=serverAuth\n");
        // Closing writes out the buffered text, which openssl reads in the next step.
        extensions.close();
        // The fresh folder has no serial number file yet, so -CAcreateserial makes one.
        runOpenssl(dir, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                         QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                         QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                         QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                         QStringLiteral("3"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});
        fresh.caFile = dir + QStringLiteral("/ca.pem");
        const auto servers = QSslCertificate::fromPath(dir + QStringLiteral("/server.pem"));
        if (servers.isEmpty())
            throw std::runtime_error("no server certificate");
        fresh.server = servers.first();
        QFile keyFile(dir + QStringLiteral("/server.key"));
        if (!keyFile.open(QIODevice::ReadOnly))
            throw std::runtime_error("no server key");
        // The algorithm has to match the elliptic curve key requested above, or the key would be
        // null.
        fresh.key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
        return fresh;
    }();
    return made;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    // The phrase is free text to an HTTP client, so other codes get a placeholder.
    default:
        return "Status";
    }
}

// Ends after the last header line. Callers add the blank line that closes the head, which lets
// them append the body in the same write.
QByteArray head(int status, const HeaderLines& headers)
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto& line : headers)
        text += line.first + ": " + line.second + "\r\n";
    return text;
}

} // namespace

// ---- ScriptedResponse ------------------------------------------------------

ScriptedResponse ScriptedResponse::Ok(const QByteArray& body, const QByteArray& contentType)
{
    return Status(200, body, contentType);
}

ScriptedResponse ScriptedResponse::Status(int status, const QByteArray& body, const QByteArray& contentType)
{
    ScriptedResponse r;
    r.status = status;
    r.body = body;
    // An empty type leaves the header out altogether.
    if (!contentType.isEmpty())
        r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(contentType)));
    return r;
}

ScriptedResponse ScriptedResponse::Redirect(int status, const QByteArray& location)
{
    ScriptedResponse r = Status(status, "moved", "text/plain");
    r.headers.append(qMakePair(QByteArray("Location"), QByteArray(location)));
    return r;
}

ScriptedResponse ScriptedResponse::Chunked(const QByteArray& body, const QByteArray& contentType, int chunkSize)
{
    ScriptedResponse r = Ok(body, contentType);
    r.kind = Kind::Chunked;
    // A size below 1 would keep the loop that cuts the chunks from ever advancing.
    r.chunkSize = qMax(1, chunkSize);
    return r;
}

ScriptedResponse ScriptedResponse::LengthLess(const QByteArray& body, const QByteArray& contentType)
{
    ScriptedResponse r = Ok(body, contentType);
    r.kind = Kind::LengthLess;
    return r;
}

ScriptedResponse ScriptedResponse::CutOff(const QByteArray& body, const QByteArray& contentType, bool reset)
{
    // Announces no length, like LengthLess, but answer() then ends the connection without a proper
    // TLS close.
    ScriptedResponse r = LengthLess(body, contentType);
    r.kind = reset ? Kind::CutOffReset : Kind::CutOff;
    return r;
}

ScriptedResponse ScriptedResponse::Trickle(const QByteArray& body, const QByteArray& contentType, int intervalMs,
                                           int bytesPerStep)
{
    ScriptedResponse r = Ok(body, contentType);
    r.kind = Kind::Trickle;
    r.trickleIntervalMs = intervalMs;
    // At least one byte per step, or the trickle would never reach its end.
    r.trickleBytes = qMax(1, bytesPerStep);
    return r;
}

ScriptedResponse ScriptedResponse::Stall()
{
    ScriptedResponse r;
    r.kind = Kind::Stall;
    return r;
}

ScriptedResponse ScriptedResponse::Reset()
{
    ScriptedResponse r;
    r.kind = Kind::Reset;
    return r;
}

ScriptedResponse ScriptedResponse::RawThenTrickle(const QByteArray& bytes, const QByteArray& drip, int intervalMs,
                                                  int bytesPerStep)
{
    // The bytes go out at once and as they are, so they must bring their own status line and
    // headers; the drip follows piece by piece.
    ScriptedResponse r = Raw(bytes);
    r.kind = Kind::RawTrickle;
    r.drip = drip;
    r.trickleIntervalMs = intervalMs;
    r.trickleBytes = qMax(1, bytesPerStep);
    return r;
}

ScriptedResponse ScriptedResponse::Raw(const QByteArray& bytes)
{
    ScriptedResponse r;
    r.kind = Kind::Raw;
    r.body = bytes;
    return r;
}

ScriptedResponse ScriptedResponse::File(const QString& path, const QByteArray& contentType)
{
    // For this kind the body holds the encoded path, not the content; streamFile() decodes it and
    // opens the file when the request comes.
    ScriptedResponse r = Ok(QFile::encodeName(path), contentType);
    r.kind = Kind::File;
    return r;
}

ScriptedResponse ScriptedResponse::WithCredentials(const QString& userName, const QString& secret) const
{
    // Works on a copy, so the calls can be chained and the original response used again.
    ScriptedResponse r = *this;
    r.user = userName;
    r.password = secret;
    return r;
}

ScriptedResponse ScriptedResponse::WithHeader(const QByteArray& name, const QByteArray& value) const
{
    ScriptedResponse r = *this;
    r.headers.append({name, value});
    return r;
}

QByteArray RecordedRequest::Header(const QByteArray& name) const
{
    // Names are compared without regard to case and the first match wins. A missing header gives
    // the same empty result as one without a value.
    for (const auto& line : headers)
        if (line.first.compare(name, Qt::CaseInsensitive) == 0)
            return line.second;
    return {};
}

// ---- TestHttpsServer -------------------------------------------------------

TestHttpsServer::TestHttpsServer() : m_server(std::make_unique<QSslServer>())
{
    Certificates& shared = certificates();
    // The variable has to be in place before Reload() is called. It stays set after the server is
    // gone.
    qputenv("QUARROW_CA_CERTS", QFile::encodeName(shared.caFile));
    platform::TrustedAuthorities::Reload();

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(shared.server);
    configuration.setPrivateKey(shared.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients send no certificate
    m_server->setSslConfiguration(configuration);
    // With QSslServer this signal comes once the TLS handshake is done, whereas newConnection
    // already comes with the bare TCP connection.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &TestHttpsServer::onConnection);
    // Port 0 asks the system for a free port, so several servers can run side by side.
    m_server->listen(QHostAddress::LocalHost, 0);
}

TestHttpsServer::~TestHttpsServer()
{
    m_server->close();
}

bool TestHttpsServer::IsListening() const
{
    return m_server->isListening();
}
quint16 TestHttpsServer::Port() const
{
    return m_server->serverPort();
}
QString TestHttpsServer::HostPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(Port());
}
QString TestHttpsServer::BaseUrl() const
{
    return QStringLiteral("https://") + HostPort();
}
// Works without a server: the certificates are made here if no one has needed them yet.
QString TestHttpsServer::CaFile()
{
    return certificates().caFile;
}

void TestHttpsServer::Set(const QString& path, const ScriptedResponse& response)
{
    // A second response for the same path replaces the first. The path is matched as the client
    // sent it, query included.
    m_scripted.insert(path, response);
}

void TestHttpsServer::SetHandler(std::function<ScriptedResponse(const RecordedRequest&)> handler)
{
    // While a handler is set it decides every answer; scripted paths and the folder are not
    // consulted. An empty function brings them back.
    m_handler = std::move(handler);
}

void TestHttpsServer::ServeDirectory(const QString& folder)
{
    m_folder = folder;
}

int TestHttpsServer::RequestCount(const QString& path) const
{
    int count = 0;
    for (const auto& request : m_requests)
        count += QString::fromLatin1(request.path) == path ? 1 : 0;
    return count;
}

// Lets the system choose a free port and closes it again, so a connection to it is refused as long
// as nothing else takes the port.
quint16 TestHttpsServer::RefusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void TestHttpsServer::onConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        // An entry here marks the connection as live; onReadyRead() relies on that after each
        // answer.
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

// Adds the new bytes to what the connection has sent so far and answers every request that is
// complete. An incomplete one stays in the buffer until more arrives.
void TestHttpsServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    while (true) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes below.
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        // value() yields an empty text where a malformed request line has too few parts, instead
        // of reading past the list.
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = lines[i].left(colon).trimmed();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // The 4 is the blank line after the head. With the head ending at 100 and a Content-Length
        // of 5, the request is complete at 109 bytes.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        // Taken out before answering, so that a request sent right behind this one starts at the
        // front of the buffer.
        buffer.remove(0, headEnd + 4 + length);
        // Recorded before it is answered, so requests that are stalled or reset are counted as
        // well.
        m_requests.append(request);
        answer(socket, request);
        // Answering may have ended the connection and removed its entry, and `buffer` refers into
        // that entry; it must not be touched again in that case.
        if (!m_pending.contains(socket))
            return;
    }
}

// Looks in a fixed order: the handler, the scripted paths, the folder, and finally 404.
ScriptedResponse TestHttpsServer::responseFor(const RecordedRequest& request) const
{
    if (m_handler)
        return m_handler(request);
    const QString path = QString::fromLatin1(request.path);
    if (m_scripted.contains(path))
        return m_scripted.value(path);
    if (!m_folder.isEmpty()) {
        // The query is cut off before decoding, so an encoded question mark remains part of the
        // file name.
        QString local = QUrl::fromPercentEncoding(request.path.split('?').first());
        if (local.endsWith(QLatin1Char('/')))
            local += QStringLiteral("index.html");
        const QString file = QDir::cleanPath(m_folder + QLatin1Char('/') + local);
        // cleanPath() has resolved any "..", so a path leading out of the folder fails this test
        // and gets 404. The added slash matters: without it, /tmp/site would also match
        // /tmp/site2.
        if (file.startsWith(QDir::cleanPath(m_folder) + QLatin1Char('/'))) {
            QFile content(file);
            if (content.open(QIODevice::ReadOnly)) {
                const QByteArray type
                    = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toLatin1();
                // Files above 4 MiB are streamed from disk; smaller ones are read whole into the
                // response.
                constexpr qint64 kStreamFrom = 4 << 20;
                if (content.size() > kStreamFrom)
                    return ScriptedResponse::File(file, type);
                return ScriptedResponse::Ok(content.readAll(), type);
            }
        }
    }
    return ScriptedResponse::Status(404, "<html><body>Not found</body></html>");
}

// Checks the credentials, then sends the answer in the way its kind asks for. Some kinds end the
// connection, and Reset and the two cut-off kinds also drop its m_pending entry.
void TestHttpsServer::answer(QTcpSocket* socket, const RecordedRequest& request)
{
    ScriptedResponse response = responseFor(request);
    if (!response.user.isEmpty() || !response.password.isEmpty()) {
        // For user "a" and password "b" the header must read "Basic YTpi", the Base64 form of
        // "a:b".
        const QByteArray expected
            = "Basic " + (response.user + QLatin1Char(':') + response.password).toUtf8().toBase64();
        if (request.Header("Authorization") != expected) {
            // Replaces the whole response, its kind included: a scripted stall with credentials
            // answers a wrong login at once.
            response = ScriptedResponse::Status(401, "<html>denied</html>")
                           .WithHeader("WWW-Authenticate", "Basic realm=\"Test\"");
        }
    }
    const bool isHead = request.method == "HEAD";
    const QByteArray body = isHead ? QByteArray() : response.body;
    switch (response.kind) {
    case ScriptedResponse::Kind::Stall:
        // Says nothing and leaves the connection open, so it is up to the client to give up.
        return;
    case ScriptedResponse::Kind::Reset:
        // Removed before the abort, so onReadyRead() sees that this connection is finished.
        m_pending.remove(socket);
        socket->abort();
        socket->deleteLater();
        return;
    case ScriptedResponse::Kind::Raw:
        socket->write(response.body);
        socket->disconnectFromHost();
        return;
    case ScriptedResponse::Kind::RawTrickle:
        socket->write(response.body);
        trickle(socket, response.drip, response.trickleIntervalMs, response.trickleBytes);
        return;
    case ScriptedResponse::Kind::Normal: {
        HeaderLines headers = response.headers;
        // Uses the response's body rather than the local one, so a HEAD request is told the length
        // a GET would have.
        headers.append(qMakePair(QByteArray("Content-Length"), QByteArray(QByteArray::number(response.body.size()))));
        socket->write(head(response.status, headers) + "\r\n" + body);
        return;
    }
    case ScriptedResponse::Kind::File:
        streamFile(socket, response, isHead);
        return;
    case ScriptedResponse::Kind::LengthLess:
    case ScriptedResponse::Kind::CutOff:
    case ScriptedResponse::Kind::CutOffReset: {
        HeaderLines headers = response.headers;
        // Without a length the client can only take the end of the connection as the end of the
        // body.
        headers.append(qMakePair(QByteArray("Connection"), QByteArray("close")));
        socket->write(head(response.status, headers) + "\r\n" + body);
        if (response.kind == ScriptedResponse::Kind::LengthLess) {
            // Sends what is still queued and then closes TLS properly; the client sees a complete
            // answer.
            socket->disconnectFromHost();
            return;
        }
        // The bytes go out, then the connection ends under TLS: no close
        // notice, and for a reset no orderly end of the connection either.
        socket->flush();
        if (response.kind == ScriptedResponse::Kind::CutOffReset) {
            // Lingering switched on with a time of zero makes closing the socket send a TCP reset
            // instead of the usual end.
            const linger abrupt{1, 0};
            ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
        }
        m_pending.remove(socket);
        socket->abort();
        socket->deleteLater();
        return;
    }
    case ScriptedResponse::Kind::Chunked: {
        HeaderLines headers = response.headers;
        headers.append(qMakePair(QByteArray("Transfer-Encoding"), QByteArray("chunked")));
        QByteArray text = head(response.status, headers) + "\r\n";
        for (qsizetype at = 0; at < body.size(); at += response.chunkSize) {
            const QByteArray chunk = body.mid(at, response.chunkSize);
            // Chunk sizes are written in hexadecimal: 20 bytes with a chunkSize of 16 go out as
            // chunks marked 10 and 4, followed by the closing 0.
            text += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
        }
        text += "0\r\n\r\n";
        socket->write(text);
        return;
    }
    case ScriptedResponse::Kind::Trickle: {
        HeaderLines headers = response.headers;
        // The full length is promised up front, so the client keeps waiting while the body
        // trickles in.
        headers.append(qMakePair(QByteArray("Content-Length"), QByteArray(QByteArray::number(response.body.size()))));
        socket->write(head(response.status, headers) + "\r\n");
        trickle(socket, body, response.trickleIntervalMs, response.trickleBytes);
        return;
    }
    }
}

// Sends one piece per timer tick, the first after a full interval. Ten bytes at 4 per step go out
// as 4, 4 and 2; the count then stands at 12, which is past the end, and the timer stops.
void TestHttpsServer::trickle(QTcpSocket* socket, const QByteArray& bytes, int intervalMs, int bytesPerStep)
{
    // As a child of the socket the timer is deleted along with it.
    auto* timer = new QTimer(socket);
    // Shared, because the count must outlive this call and be changed from one tick to the next.
    auto sent = std::make_shared<qsizetype>(0);
    QPointer<QTcpSocket> guard(socket);
    connect(timer, &QTimer::timeout, socket, [guard, timer, sent, bytes, bytesPerStep] {
        // The client may leave halfway; writing stops then.
        if (!guard || guard->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        guard->write(bytes.mid(*sent, bytesPerStep));
        *sent += bytesPerStep;
        if (*sent >= bytes.size())
            timer->stop();
    });
    timer->start(intervalMs);
}

// Sends the file a piece at a time, each piece when the client has taken
// the last one, so a file of gigabytes costs the server little memory.
void TestHttpsServer::streamFile(QTcpSocket* socket, const ScriptedResponse& response, bool headOnly)
{
    // The lambda below holds a share of the file, which keeps it open for as long as the
    // connection to the socket's signal exists.
    auto file = std::make_shared<QFile>(QFile::decodeName(response.body));
    if (!file->open(QIODevice::ReadOnly)) {
        socket->write(head(404, {{"Content-Length", "0"}}) + "\r\n");
        return;
    }
    HeaderLines headers = response.headers;
    headers.append(qMakePair(QByteArray("Content-Length"), QByteArray::number(file->size())));
    socket->write(head(response.status, headers) + "\r\n");
    if (headOnly)
        return;
    constexpr qint64 kPiece = 256 * 1024;
    auto* ssl = qobject_cast<QSslSocket*>(socket);
    auto sendMore = [socket, ssl, file] {
        // Tops up while less than one piece is waiting. Under TLS both queues count: bytes not yet
        // encrypted and encrypted bytes not yet sent. Fewer than 256 KiB plus one more piece are
        // therefore queued at a time.
        while (!file->atEnd() && socket->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0) < kPiece)
            socket->write(file->read(kPiece));
    };
    // On a TLS socket bytesWritten only tells that data was encrypted; encryptedBytesWritten tells
    // that it went out to the network, which is what should set the pace.
    if (ssl)
        connect(ssl, &QSslSocket::encryptedBytesWritten, socket, sendMore);
    else
        connect(socket, &QTcpSocket::bytesWritten, socket, sendMore);
    // Queues the first piece right away; the signal brings the following ones.
    sendMore();
}

} // namespace testsupport
