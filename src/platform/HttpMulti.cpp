#include "platform/HttpMulti.h"

#include <QSocketNotifier>
#include <mutex>
#include <utility>

namespace platform {

namespace {

thread_local HttpMulti* t_multi = nullptr;

constexpr long kKeptConnections = 64;

// Disabled at once, deleted once the event that may be running it is over.
void Retire(std::unique_ptr<QSocketNotifier>& notifier)
{
    if (notifier) {
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
    }
}

} // namespace

HttpMulti::HttpMulti()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &HttpMulti::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &HttpMulti::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_PIPELINING, long(CURLPIPE_MULTIPLEX));
    // Kept connections stay while their clients work on what they received
    // (out of the multi handle then): by default the library keeps only
    // four for each transfer under way and would close the others.
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, kKeptConnections);
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    t_multi = this;
}

HttpMulti::~HttpMulti()
{
    t_multi = nullptr;
    curl_multi_cleanup(m_multi); // closes the kept connections (the socket callback may run)
    for (auto& [socket, watch] : m_watches) {
        Retire(watch.read);
        Retire(watch.write);
    }
}

HttpMulti& HttpMulti::Of()
{
    Q_ASSERT(t_multi);
    return *t_multi;
}

void HttpMulti::Add(CURL* handle)
{
    curl_multi_add_handle(m_multi, handle); // asks for a time-out at once: the timer starts it
}

void HttpMulti::Remove(CURL* handle)
{
    curl_multi_remove_handle(m_multi, handle);
}

int HttpMulti::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    static_cast<HttpMulti*>(self)->watch(socket, what);
    return 0;
}

int HttpMulti::onTimer(CURLM*, long milliseconds, void* self)
{
    QTimer& timer = static_cast<HttpMulti*>(self)->m_timer;
    if (milliseconds < 0)
        timer.stop();
    else
        timer.start(int(qMin<long>(milliseconds, 24L * 3600 * 1000)));
    return 0;
}

// The library says which way it waits on a socket; a socket it is done
// with may be closed and its number given to a new one at once.
void HttpMulti::watch(curl_socket_t socket, int what)
{
    if (what == CURL_POLL_REMOVE) {
        if (const auto found = m_watches.find(socket); found != m_watches.end()) {
            Retire(found->second.read);
            Retire(found->second.write);
            m_watches.erase(found);
        }
        return;
    }
    Watch& watch = m_watches[socket];
    setNotifier(watch.read, socket, true, what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    setNotifier(watch.write, socket, false, what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void HttpMulti::setNotifier(std::unique_ptr<QSocketNotifier>& notifier, curl_socket_t socket, bool forReading,
                            bool wanted)
{
    if (!notifier) {
        if (!wanted)
            return;
        notifier
            = std::make_unique<QSocketNotifier>(socket, forReading ? QSocketNotifier::Read : QSocketNotifier::Write);
        const int events = forReading ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
        connect(notifier.get(), &QSocketNotifier::activated, this, [this, socket, events] { act(socket, events); });
    }
    notifier->setEnabled(wanted);
}

void HttpMulti::act(curl_socket_t socket, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    takeDone();
}

void HttpMulti::takeDone()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The message is gone once its handle is removed: read it first.
        CURL* const handle = message->easy_handle;
        const CURLcode result = message->data.result;
        char* data = nullptr;
        curl_easy_getinfo(handle, CURLINFO_PRIVATE, &data);
        if (auto* member = reinterpret_cast<Member*>(data))
            member->TransferDone(result);
        else
            Remove(handle);
    }
}

} // namespace platform
