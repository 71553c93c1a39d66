#pragma once
// The network thread's one libcurl multi handle, driven by the thread's Qt
// event loop: a socket notifier for each socket the library watches, one
// timer for its time-outs. Every transfer of the thread runs in it, so the
// connections it keeps are shared: requests to one server go out on a kept
// connection, and over HTTP/2 the requests of every client to that server
// share one connection.
//
// Made and deleted on the network thread (NetworkThread), before and after
// the transfers; Of() is the one of the calling thread.

#include <QObject>
#include <QTimer>
#include <memory>
#include <unordered_map>

#include <curl/curl.h>

class QSocketNotifier;

namespace platform {

class HttpMulti : public QObject {
    Q_OBJECT
public:
    // What takes part in the multi handle, as its easy handle's private
    // pointer: told when its transfer is done. The handle is still in the
    // multi handle then; the member removes it (and may add it again).
    class Member {
    public:
        virtual void TransferDone(CURLcode result) = 0;

    protected:
        ~Member() = default;
    };

    HttpMulti();
    ~HttpMulti() override;
    static HttpMulti& Of();

    // handle's CURLOPT_PRIVATE is its Member.
    void Add(CURL* handle);
    void Remove(CURL* handle);

private:
    struct Watch {
        std::unique_ptr<QSocketNotifier> read, write;
    };
    static int onSocket(CURL* handle, curl_socket_t socket, int what, void* self, void* socketData);
    static int onTimer(CURLM* multi, long milliseconds, void* self);
    void watch(curl_socket_t socket, int what);
    void setNotifier(std::unique_ptr<QSocketNotifier>& notifier, curl_socket_t socket, bool forReading, bool wanted);
    void act(curl_socket_t socket, int events);
    void takeDone();

    CURLM* m_multi = nullptr;
    QTimer m_timer;
    std::unordered_map<curl_socket_t, Watch> m_watches;
};

} // namespace platform
