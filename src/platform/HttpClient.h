#pragma once
// The asynchronous HTTP client the crawler and the maker's-server windows
// talk through. Its transfers run in libcurl on the network thread
// (HttpTransfer, NetworkThread): HTTP/1.1, or HTTP/2 where the server offers
// it (the requests of every client to one server then share a connection);
// bodies come compressed when the server can (every coding the library has)
// and are handed over decoded; connections are kept between requests.
//
// What it guarantees:
// - a response is delivered once, complete: status code, header lines in the
//   order the server sent them (repeated Set-Cookie lines stay separate) and
//   the body. 4xx and 5xx answers are content, not failures. Redirects are
//   not followed and no cookie is stored or sent.
// - one request in flight: a new Send first aborts the previous request, and
//   nothing of the aborted request is delivered afterwards.
// - every event is delivered later from the event loop of the client's
//   thread, never inside Send.
// - failures carry one of the error numbers below. A body cut short (the
//   connection ended before its length or last chunk, or, for a body that
//   runs to the end of the connection, ended without TLS's closing notice)
//   is a failure, never a response. Bytes past an announced length are
//   not part of the body.
// - a request that is not GET or HEAD goes out once, on a new connection:
//   it is never sent again, whatever becomes of the connection.
// - certificates are always checked against the system's authorities plus
//   those of QUARROW_CA_CERTS (see TrustedAuthorities); TLS 1.2 at least.
// - a body larger than the spool limit is written to a temporary file instead
//   of memory; ContentReceived then carries an empty body and SpooledBodyFile()
//   names the file (the receiver moves it into place or deletes it).
// - memory stays bounded whatever the server sends (a compressed body that
//   unpacks to gigabytes too): the body goes to memory only up to the spool
//   limit, and the library reads at most a buffer's worth at a time.
// - a transfer slower than 100 bytes a second (HttpTransfer::kLowSpeedLimit)
//   for the time-out given to Send fails as timed out (kErrorTimeOut), like
//   one that does not connect within it.
// - server credentials (Basic) are asked for through AuthenticationRequested
//   and sent only when the server asks (the answer that asks waits, held back
//   past its first 64 KB, until they are given or refused); a proxy's come
//   from the proxy's own user and password and go with the first request.

#include "platform/HttpHeaderLines.h"

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkProxy>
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
    static constexpr int kErrorTimeOut = 22;           // no connection, or a stalled transfer, for the time-out period
    static constexpr int kErrorConnectionClosed = 102; // the peer closed or reset the connection before answering
    static constexpr int kErrorHostNotFound = 103;
    static constexpr int kErrorConnectionRefused = 104;
    static constexpr int kErrorSecureConnection = 60; // TLS handshake or certificate refused
    static constexpr int kErrorNotHttps = 61; // the server answered the TLS handshake with something else (plain HTTP)
    static constexpr int kErrorProtocol = 71; // the server's answer is not valid HTTP (also a body cut short)
    static constexpr int kErrorNetworkBase = 1000; // 1000 + libcurl's error code for the rest
    static constexpr int kErrorBodyNotKept
        = kErrorNetworkBase + 23; // the body could not be written (CURLE_WRITE_ERROR)

    static constexpr qint64 kDefaultSpoolLimit = 64LL * 1024 * 1024;

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Request set-up (kept for the following requests). The content and
    // its type go with the requests that carry a body (not GET or HEAD).
    void SetRequestContent(const QByteArray& content, const QByteArray& contentType);
    void SetUserAgent(const QString& userAgent);
    // An HTTP proxy for every later request; any other type (NoProxy) for
    // none, also when the environment names one.
    void SetProxy(const QNetworkProxy& proxy);
    // Bodies larger than limit go to a temporary file in folder (empty: the
    // system's temporary folder).
    void SetSpool(qint64 limit, const QString& folder);
    // Starts one request. timeoutSeconds: the limit for connecting and for
    // a stalled transfer (kErrorTimeOut); 0 = none.
    void Send(const QString& method, const QString& url, int timeoutSeconds);

    struct SyncResult {
        int errorNumber = 0; // 0 when a response arrived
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
    // to its end (refused at its head with the body already in) or is
    // shared (HTTP/2), otherwise closed.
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
    // The body's bytes (decoded) received so far, as of the last
    // ReceivingProgressed.
    qint64 ContentBytesReceived() const { return m_contentReceived; }

    // Answers a server's request for credentials: return true with name and
    // password filled to give them. Called from the event loop of the
    // client's thread; the request waits for the answer.
    std::function<bool(const QString& realm, QString& name, QString& password)> AuthenticationRequested;

    // The error number of the Error event for a libcurl error code;
    // answerBegun: a byte of the server's answer had arrived.
    static int ErrorNumberFor(int curlCode, bool answerBegun);

Q_SIGNALS:
    void ContentReceived(const QString& url, int status, const QByteArray& content);
    void Error(int errorNumber);
    void SendingProgressed(qint64 bytesSent, qint64 bytesLeft);
    // Bytes of the body are arriving (a few times a second, before the
    // response is complete; not for a body that is in sooner): received of
    // total bytes as they travel (before decoding; total -1: not announced).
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
    qint64 m_contentReceived = 0;
    HttpHeaderLines m_responseHeaders;
    int m_responseStatus = 0;
    QString m_spooledFile;
};

} // namespace platform
