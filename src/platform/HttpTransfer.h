#pragma once
// The transfers of one HttpClient, on the network thread: each request the
// client orders is one libcurl transfer in the thread's multi handle
// (HttpMulti), with the client's settings. The library does the protocol
// work (TLS, HTTP/1.1 and HTTP/2, chunks, compression, kept connections,
// proxies); this class reads the head as it arrives (HttpHead), keeps the
// body in memory or the spool file (HttpBody), asks the client for a
// server's credentials and sends the request again with them, and reports
// back through their HttpExchange. It is made and deleted on the network
// thread, where everything it holds lives.

#include "platform/HttpExchange.h"
#include "platform/HttpMulti.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <memory>

#include <curl/curl.h>

namespace platform {

class HttpBody;
class HttpHead;
struct HttpTlsState;

class HttpTransfer : public QObject, public HttpMulti::Member {
    Q_OBJECT
public:
    // Makes the transfer of exchange's client on the network thread.
    static void Start(std::shared_ptr<HttpExchange> exchange);
    ~HttpTransfer() override;

    // A transfer slower than this (bytes a second) for longer than the
    // request's time-out has stalled and fails as timed out.
    static constexpr long kLowSpeedLimit = 100;
    // How often progress is reported while a body arrives.
    static constexpr qint64 kProgressIntervalMs = 250;
    // While the client is asked for credentials, this much of the request
    // for them is kept; beyond it the transfer waits for the answer.
    static constexpr qint64 kHeldWhileAsking = 64 * 1024;

private:
    explicit HttpTransfer(std::shared_ptr<HttpExchange> exchange);
    Q_INVOKABLE void takeOrders();
    void obey(HttpOrder& order);
    void start(HttpRequestOrder& request);
    void abortCurrent();
    bool report(HttpReport report);

    // The transfer of the request, set up anew for each try.
    void begin();
    void setShared();
    void setRequest();
    void setConnection();
    void stopTransfer();
    void TransferDone(CURLcode result) override;
    int errorNumber(CURLcode result) const;
    bool cutShort() const;

    // libcurl's calls, on the network thread while the multi handle runs.
    static size_t onHeaderLine(char* bytes, size_t size, size_t count, void* self);
    static size_t onBody(char* bytes, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t);
    static int onConnected(void* self, char*, char*, int, int);
    static CURLcode onTlsContext(CURL* handle, void* context, void* self);
    size_t takeHeaderLine(QByteArrayView line);
    size_t takeBody(QByteArrayView bytes);
    void takeProgress(qint64 received, qint64 total);
    void takeHead();

    // Credentials of a server that asks for them.
    bool askForCredentials();
    void answerCredentials(const HttpOrder& answer);
    bool credentialsGiven(const HttpOrder& answer);

    void reportSent();
    void reportHead();
    void fail(int errorNumber);
    void deliver();

    std::shared_ptr<HttpExchange> m_exchange;
    CURL* m_handle = nullptr;
    curl_slist* m_requestHeaders = nullptr;
    bool m_running = false; // the handle is in the multi handle
    QNetworkProxy m_proxy{QNetworkProxy::NoProxy};

    // The request in flight, as the client ordered it.
    HttpRequestOrder m_request;
    bool m_inFlight = false;
    QByteArray m_address; // as the library is given it: no user or fragment
    QByteArray m_method;
    QString m_authName, m_authPassword;
    bool m_authSent = false;      // the credentials above went with the request
    bool m_authAsked = false;     // the client is asked for credentials and has not answered
    bool m_answerAwaited = false; // the request for credentials is complete and waits for that answer
    bool m_paused = false;        // the body waits for that answer

    // The response of the current try.
    std::unique_ptr<HttpHead> m_head;
    std::unique_ptr<HttpBody> m_body;
    bool m_headReported = false;
    bool m_sentReported = false;
    std::shared_ptr<HttpTlsState> m_tls; // of the connection (none for plain HTTP)
    int m_failure = 0;                   // why a callback stopped the transfer (0: it did not)
    QElapsedTimer m_sinceProgress;
    qint64 m_progressReported = -1;
};

} // namespace platform
