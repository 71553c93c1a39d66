#pragma once
// An HTTPS server inside the test process, on 127.0.0.1 and a free port,
// with a test authority and server certificate made at start-up with the
// openssl command. Creating one sets QUARROW_CA_CERTS to the authority's
// file, so every client of the program trusts it (and nothing else changes:
// certificates are still checked).
//
// Answers are scripted per path (the path with its query, as requested):
//
//   TestHttpsServer server;
//   server.Set("/index.html", ScriptedResponse::Ok("<html>...</html>"));
//   server.Set("/old", ScriptedResponse::Redirect(301, "/new"));
//   server.Set("/slow", ScriptedResponse::Trickle(body, "text/plain", 200, 10));
//   server.ServeDirectory(fixtureFolder);   // files for unscripted paths
//   QString base = server.BaseUrl();        // "https://127.0.0.1:PORT"
//
// Unscripted paths with no file give 404. Every request is recorded.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QSslServer;
class QTcpSocket;

namespace testsupport {

using HeaderLines = QList<QPair<QByteArray, QByteArray>>;

struct ScriptedResponse {
    enum class Kind {
        Normal,      // status, headers, Content-Length, body
        Chunked,     // Transfer-Encoding: chunked, body in chunks of chunkSize
        LengthLess,  // no Content-Length, body ended by closing the connection (TLS's close notice first)
        CutOff,      // no Content-Length, body then the connection ends without TLS's close notice
        CutOffReset, // no Content-Length, body then the connection is reset
        Trickle,     // Content-Length given, body sent trickleBytes every trickleIntervalMs
        Stall,       // the request is read and never answered
        Reset,       // the connection is dropped without an answer
        Raw,         // raw bytes written as they are, then the connection closes
        RawTrickle,  // raw bytes written as they are, then `drip` sent trickleBytes every trickleIntervalMs
        File,        // Content-Length given, the file at `body` (a path) read and sent as the client takes it
    };
    Kind kind = Kind::Normal;
    int status = 200;
    HeaderLines headers;
    QByteArray body;
    QByteArray drip; // RawTrickle: what follows body, slowly
    int chunkSize = 16;
    int trickleIntervalMs = 100;
    int trickleBytes = 1;
    // When set, the answer is given only to a request carrying these Basic
    // credentials; any other gets 401 with WWW-Authenticate (realm "Test").
    QString user;
    QString password;

    static ScriptedResponse Ok(const QByteArray& body, const QByteArray& contentType = "text/html");
    static ScriptedResponse Status(int status, const QByteArray& body = {},
                                   const QByteArray& contentType = "text/html");
    static ScriptedResponse Redirect(int status, const QByteArray& location);
    static ScriptedResponse Chunked(const QByteArray& body, const QByteArray& contentType = "text/html",
                                    int chunkSize = 16);
    static ScriptedResponse LengthLess(const QByteArray& body, const QByteArray& contentType = "text/html");
    // A body without a length whose connection breaks off after it: closed
    // without TLS's close notice, or reset.
    static ScriptedResponse CutOff(const QByteArray& body, const QByteArray& contentType, bool reset);
    static ScriptedResponse Trickle(const QByteArray& body, const QByteArray& contentType, int intervalMs,
                                    int bytesPerStep);
    static ScriptedResponse Stall();
    static ScriptedResponse Reset();
    static ScriptedResponse Raw(const QByteArray& bytes);
    // Raw bytes at once, then drip a few bytes at a time (the connection
    // stays open when all are sent).
    static ScriptedResponse RawThenTrickle(const QByteArray& bytes, const QByteArray& drip, int intervalMs,
                                           int bytesPerStep);
    // A file of any size, never held in memory whole (body holds its path).
    static ScriptedResponse File(const QString& path, const QByteArray& contentType);
    // This answer, behind Basic authentication.
    ScriptedResponse WithCredentials(const QString& user, const QString& password) const;
    ScriptedResponse WithHeader(const QByteArray& name, const QByteArray& value) const;
};

struct RecordedRequest {
    QByteArray method;
    QByteArray path; // with the query
    HeaderLines headers;
    QByteArray body;
    QByteArray Header(const QByteArray& name) const; // first value, any letter case
};

class TestHttpsServer : public QObject {
    Q_OBJECT
public:
    TestHttpsServer();
    ~TestHttpsServer() override;

    bool IsListening() const;
    quint16 Port() const;
    QString BaseUrl() const;  // "https://127.0.0.1:PORT"
    QString HostPort() const; // "127.0.0.1:PORT"
    // The PEM file of the test authority (also in QUARROW_CA_CERTS).
    static QString CaFile();

    void Set(const QString& path, const ScriptedResponse& response);
    // Answers computed per request (takes precedence over Set).
    void SetHandler(std::function<ScriptedResponse(const RecordedRequest&)> handler);
    // Files of the folder answer the paths not scripted (content type from
    // the file name; files larger than a few megabytes are streamed).
    void ServeDirectory(const QString& folder);

    QList<RecordedRequest> Requests() const { return m_requests; }
    int RequestCount(const QString& path) const;
    void ClearRequests() { m_requests.clear(); }
    int ConnectionCount() const { return m_connections; }

    // A local port where nothing listens (connections are refused).
    static quint16 RefusedPort();

private:
    void onConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const RecordedRequest& request);
    ScriptedResponse responseFor(const RecordedRequest& request) const;
    void streamFile(QTcpSocket* socket, const ScriptedResponse& response, bool headOnly);
    static void trickle(QTcpSocket* socket, const QByteArray& bytes, int intervalMs, int bytesPerStep);

    std::unique_ptr<QSslServer> m_server;
    QHash<QString, ScriptedResponse> m_scripted;
    std::function<ScriptedResponse(const RecordedRequest&)> m_handler;
    QString m_folder;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket*, QByteArray> m_pending;
    int m_connections = 0;
};

} // namespace testsupport
