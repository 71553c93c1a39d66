#pragma once
// The connection and protocol work of one HttpClient, on the network thread:
// the connection (QSslSocket, kept between requests to the same server, a
// proxy), the response parser, the body in memory or in the spool file, the
// inactivity time-out, the second try of a request on a fresh connection and
// with a server's credentials. It takes its orders from the client and
// reports back through their HttpExchange, and is made and deleted on the
// network thread, where everything it holds lives.
//
// It reads one response per request: bytes that come when no request waits
// close the connection. A body is handed over as it is (shared, not copied).

#include "platform/Countdown.h"
#include "platform/HttpExchange.h"
#include "platform/HttpResponseParser.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QSslSocket;
class QTemporaryFile;

namespace platform {

class HttpEngine : public QObject {
    Q_OBJECT
public:
    // Makes the engine of exchange's client on the network thread.
    static void Start(std::shared_ptr<HttpExchange> exchange);
    ~HttpEngine() override;

private:
    explicit HttpEngine(std::shared_ptr<HttpExchange> exchange);
    Q_INVOKABLE void takeOrders();
    void obey(HttpOrder& order);
    void start(HttpRequestOrder& request);
    void abortCurrent();
    void setProxy(const QNetworkProxy& proxy);
    bool report(HttpReport report);
    void reportError(int errorNumber);
    // Connection
    QString connectionKey() const;
    bool viaHttpProxy() const;
    void sendRequest();
    void openConnection();
    void dropConnection();
    QByteArray requestBytes() const;
    void writeRequest();
    void onReadyRead();
    bool readBodyInPlace(HttpResponseParser::State& state);
    void onConnectionEnded(int socketError);
    bool retryOnFreshConnection();
    int brokenBodyError() const;
    // Response
    bool takeBody(QByteArrayView bytes);
    void takeHead();
    bool askForCredentials();
    void answerCredentials(const HttpOrder& answer);
    bool credentialsGiven(const HttpOrder& answer);
    void reportHead();
    void complete();
    void finish();
    void fail(int errorNumber);
    void deliver();
    void onInactivity();
    void restartInactivity();
    void reportSent();
    bool writeBody(QByteArrayView data, bool toFile = false);
    void keepInMemory(QByteArrayView data);
    void prepareBody();

    std::shared_ptr<HttpExchange> m_exchange;
    QNetworkProxy m_proxy{QNetworkProxy::NoProxy};

    // The request in flight, as the client ordered it.
    HttpRequestOrder m_request;
    bool m_inFlight = false;
    QUrl m_target;
    QByteArray m_method;
    QByteArray m_authorization;  // the Authorization value sent, empty for none
    QString m_authName, m_authPassword;
    bool m_authRetry = false;    // the answer asks for credentials we have: ask again with them
    bool m_authAsked = false;    // the client is asked for credentials and has not answered
    bool m_answerAwaited = false;  // the response is complete and waits for that answer
    bool m_retried = false;      // sent again after a kept connection had closed

    // The connection, kept between requests to the same server.
    QPointer<QSslSocket> m_socket;
    QString m_socketKey;
    QString m_targetKey;  // connectionKey() of m_target, taken when it is set
    bool m_socketIdle = false;
    bool m_socketReused = false;
    HttpResponseParser m_parser;

    Countdown m_inactivity;
    bool m_sentReported = false;
    bool m_headTaken = false;
    bool m_headReported = false;

    std::unique_ptr<QTemporaryFile> m_spool;
    bool m_bodyFailed = false;
    QByteArray m_body;
    qint64 m_bodyMemoryPeak = 0;
};

} // namespace platform
