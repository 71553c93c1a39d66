#pragma once
// What passes between an HttpClient, on the thread of the code that uses it,
// and its HttpTransfer, on the network thread: orders one way, reports the
// other, each side reading its queue in the order it was written.
//
// Both queues sit under one std::mutex, and a queued call tells the other
// side that something waits (one call for what piles up meanwhile). Values
// cross threads only through the queues: what one thread wrote is then
// handed over visibly, also for ThreadSanitizer, which does not see the locks
// inside Qt's event queue (Qt is not built with it).
//
// The client attaches first; its transfer is made on the network thread and
// attaches there (orders wait for it). Either side may go first: the client
// detaches when it is deleted, the transfer when it is deleted (by its
// client, or with the network thread at exit). After that nothing reaches
// the side that went.

#include "platform/HttpHeaderLines.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <deque>
#include <mutex>
#include <optional>

namespace platform {

// One request as the client asks for it, with the settings it had then.
struct HttpRequestOrder {
    quint64 generation = 0;
    QString method;
    QString url;
    int timeoutSeconds = 0;
    QByteArray content;
    QByteArray contentType;
    QString userAgent;
    qint64 spoolLimit = 0;
    QString spoolFolder;
    bool asksCredentials = false; // the client has someone to ask for a server's credentials
};

// From the client to its transfer.
struct HttpOrder {
    enum class Kind {
        Start,       // request: drops the request before it, then sends this one
        Abort,       // drops the request in flight
        Proxy,       // proxy: for the requests that follow
        Credentials, // the answer to a CredentialsWanted report of request generation
    };
    explicit HttpOrder(Kind kind) : kind(kind) {}

    Kind kind;
    HttpRequestOrder request;
    QNetworkProxy proxy;
    quint64 generation = 0;
    bool given = false;
    QString name, password;
};

// From the transfer to its client; generation names the request it belongs to.
struct HttpReport {
    enum class Kind {
        Sent,              // the request went out
        Head,              // status and headers
        Progress,          // received of total body bytes as sent (total -1: not known), content: decoded
        Content,           // status, headers, body or spooledFile, memoryPeak
        Error,             // errorNumber
        CredentialsWanted, // realm, with the name and password of the address
    };
    explicit HttpReport(Kind kind) : kind(kind) {}

    Kind kind;
    quint64 generation = 0;
    int status = 0;
    HttpHeaderLines headers;
    qint64 received = 0, total = 0, content = 0;
    QByteArray body;
    QString spooledFile;
    qint64 memoryPeak = 0;
    int errorNumber = 0;
    QString realm, name, password;
};

class HttpExchange {
public:
    // wake names the method (without arguments) called, from the side's
    // event loop, when something waits for it.
    void AttachClient(QObject* client, const char* wake);
    // False when the client has gone already (the transfer is not needed).
    bool AttachTransfer(QObject* transfer, const char* wake);

    // The client's side.
    void Order(HttpOrder order);
    std::optional<HttpReport> TakeReport();
    // The client is going: its transfer is deleted on its own thread. Returns
    // the reports nobody will read (their files are the client's to remove).
    std::deque<HttpReport> DetachClient();

    // The transfer's side. False when the client has gone (the report, with
    // any file it names, is the transfer's to drop).
    bool Report(HttpReport report);
    std::optional<HttpOrder> TakeOrder();
    void DetachTransfer();

private:
    struct Side {
        QObject* object = nullptr;
        QMetaMethod wake;
        bool woken = false; // a wake call is on its way and has not started
        bool gone = false;  // detached: nothing more for it
    };
    static void Wake(Side& reader);
    template <typename T>
    static bool Push(std::deque<T>& queue, T item, Side& reader);
    template <typename T>
    static std::optional<T> Pop(std::deque<T>& queue, Side& reader);

    std::mutex m_mutex;
    Side m_client, m_transfer;
    std::deque<HttpOrder> m_orders;
    std::deque<HttpReport> m_reports;
};

} // namespace platform
