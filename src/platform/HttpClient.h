#pragma once
// The asynchronous HTTP client the crawler and the maker's-server windows
// talk through: HTTP/1.1 over one connection (QSslSocket) per client, kept
// open between requests to the same server when the server allows it.
//
// What it guarantees:
// - a response is delivered once, complete: status code, header lines in the
//   order the server sent them (repeated Set-Cookie lines stay separate) and
//   the body. 4xx and 5xx answers are content, not failures. Redirects are
//   not followed and no cookie is stored or sent.
// - one request in flight: a new Send first aborts the previous request, and
//   nothing of the aborted request is delivered afterwards.
// - every event is delivered later from the event loop of the client's
//   thread, never inside Send. The connection work (reading, decrypting,
//   parsing, writing) runs on the network thread (NetworkThread), in the
//   client's engine (HttpEngine).
// - failures carry one of the error numbers below. A body that ends before
//   its framing says (connection closed mid-body, fewer or more bytes than
//   its Content-Length, an unreadable Content-Length) is a failure
//   (kErrorProtocol), never a response.
// - certificates are always checked against the system's authorities plus
//   those of QUARROW_CA_CERTS (see TrustedAuthorities).
// - a body larger than the spool limit is written to a temporary file instead
//   of memory; ContentReceived then carries an empty body and SpooledBodyFile()
//   names the file (the receiver moves it into place or deletes it).
// - memory stays bounded however fast the server sends: the engine reads one
//   response per request, its body straight to memory (up to the spool
//   limit) or the temporary file, and hands it over whole; while the network
//   thread is busy, at most kReadBufferSize waits in the socket and the server
//   is held back by the network itself.
// - server credentials (Basic) are asked for through AuthenticationRequested;
//   a proxy's come from the proxy's own user and password.

#include "platform/HttpHeaderLines.h"

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

class HttpExchange;
struct HttpReport;

class HttpClient : public QObject {
    Q_OBJECT
public:
    // Error numbers of the Error event.
    static constexpr int kErrorTimeOut = 22;            // no byte for the time-out period
    static constexpr int kErrorConnectionClosed = 102;  // the peer closed or reset the connection
    static constexpr int kErrorHostNotFound = 103;
    static constexpr int kErrorConnectionRefused = 104;
    static constexpr int kErrorSecureConnection = 60;   // TLS handshake or certificate refused
    static constexpr int kErrorProtocol = 71;           // the server's answer is not valid HTTP (also a body
                                                        // cut short or longer than its Content-Length)
    static constexpr int kErrorNetworkBase = 1000;      // 1000 + QNetworkReply::NetworkError for the rest

    static constexpr qint64 kDefaultSpoolLimit = 64LL * 1024 * 1024;
    // How much the socket may read ahead of us: when the event loop lags,
    // the connection waits instead of the body piling up in memory. The TLS
    // layer keeps buffers of this size too (the encrypted bytes taken from
    // the network and the decrypted ones), and keeps the largest it needed
    // for as long as the connection lives: a few records' worth reads as fast
    // and holds 4 MB less over six kept connections than 1 MB did.
    static constexpr qint64 kReadBufferSize = 64 * 1024;

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Request set-up (kept for the following requests).
    void SetRequestContent(const QByteArray& content, const QByteArray& contentType);
    void SetUserAgent(const QString& userAgent);
    // A proxy for every later request; QNetworkProxy::NoProxy for none.
    void SetProxy(const QNetworkProxy& proxy);
    // Bodies larger than limit go to a temporary file in folder (empty: the
    // system's temporary folder).
    void SetSpool(qint64 limit, const QString& folder);
    // Starts one request. timeoutSeconds: inactivity limit (no byte sent or
    // received for that long gives kErrorTimeOut); 0 = none.
    void Send(const QString& method, const QString& url, int timeoutSeconds);

    struct SyncResult {
        int errorNumber = 0;  // 0 when a response arrived
        int status = 0;
        HttpHeaderLines headers;
        QByteArray body;
    };
    // Sends and waits (running the event loop) for the answer or the time-out.
    // flags choose what the loop handles meanwhile: with
    // QEventLoop::ExcludeUserInputEvents the windows keep repainting while
    // clicks and keys wait until the answer is in.
    SyncResult SendSync(const QString& method, const QString& url, int timeoutSeconds,
                        QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

    // Drops the request in flight; nothing more is delivered for it. Its
    // connection is kept for the next request when the answer had been read
    // to its end (refused at its head with the body already in), otherwise closed.
    void Disconnect();
    bool IsBusy() const { return m_inFlight; }

    // The last response.
    QByteArray ResponseHeader(const QByteArray& name) const;
    const HttpHeaderLines& ResponseHeaders() const { return m_responseHeaders; }
    int ResponseStatus() const { return m_responseStatus; }
    // The file holding the last body when it went past the spool limit
    // (empty otherwise). The client forgets it at the next Send.
    QString SpooledBodyFile() const { return m_spooledFile; }
    // The most memory the last body held while it arrived (capacity in
    // bytes); it never exceeds the spool limit.
    qint64 BodyMemoryPeak() const { return m_bodyMemoryPeak; }

    // Answers a server's request for credentials: return true with name and
    // password filled to give them. Called from the event loop of the
    // client's thread; the request waits for the answer.
    std::function<bool(const QString& realm, QString& name, QString& password)> AuthenticationRequested;

    // Maps a Qt network error to the error number of the Error event.
    static int ErrorNumberFor(int networkError);
    // The same for an error of the connection (QAbstractSocket::SocketError).
    static int ErrorNumberForSocket(int socketError);
    // What an error number means, in a few words ("Connection refused");
    // fixed English texts, like the HTTP status phrases.
    static QString ErrorText(int errorNumber);

Q_SIGNALS:
    void ContentReceived(const QString& url, int status, const QByteArray& content);
    void Error(int errorNumber);
    void SendingProgressed(qint64 bytesSent, qint64 bytesLeft);
    // Bytes are arriving (before the response is complete).
    void ReceivingProgressed(qint64 bytesReceived, qint64 bytesTotal);
    // The response's head has arrived (once per request, before its body):
    // ResponseStatus() and ResponseHeaders() are filled. A receiver that
    // does not want the body calls Disconnect().
    void HeadersReceived(int status);

private:
    void abortCurrent();
    Q_INVOKABLE void takeReports();
    void take(HttpReport& report);
    void answerCredentials(const HttpReport& question);
    static void Discard(const HttpReport& report);

    std::shared_ptr<HttpExchange> m_exchange;
    quint64 m_generation = 0;
    QByteArray m_requestContent;
    QByteArray m_requestContentType;
    QString m_userAgent;
    qint64 m_spoolLimit = kDefaultSpoolLimit;
    QString m_spoolFolder;

    // The request in flight, as this thread sees it: over once its content
    // or failure is delivered, or when it is dropped.
    bool m_inFlight = false;
    QString m_url;

    qint64 m_bodyMemoryPeak = 0;
    HttpHeaderLines m_responseHeaders;
    int m_responseStatus = 0;
    QString m_spooledFile;
};

} // namespace platform
