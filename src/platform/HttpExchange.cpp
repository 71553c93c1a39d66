#include "platform/HttpExchange.h"

#include <QMetaObject>
#include <utility>

namespace platform {

namespace {

QMetaMethod WakeMethod(const QObject* object, const char* name)
{
    const QMetaObject* type = object->metaObject();
    return type->method(type->indexOfMethod(name));
}

} // namespace

void HttpExchange::AttachClient(QObject* client, const char* wake)
{
    std::lock_guard lock(m_mutex);
    m_client.object = client;
    m_client.wake = WakeMethod(client, wake);
}

bool HttpExchange::AttachTransfer(QObject* transfer, const char* wake)
{
    std::lock_guard lock(m_mutex);
    if (m_client.gone)
        return false;
    m_transfer.object = transfer;
    m_transfer.wake = WakeMethod(transfer, wake);
    if (!m_orders.empty())
        Wake(m_transfer);
    return true;
}

void HttpExchange::Wake(Side& reader)
{
    if (reader.object && !reader.woken) {
        reader.woken = true;
        reader.wake.invoke(reader.object, Qt::QueuedConnection);
    }
}

// The reader is woken when nothing is on its way to it yet; every read
// clears that, so that something written while the reader handles what it
// took (even in a nested event loop) wakes it again. What is written for a
// reader not attached yet waits for it.
template <typename T>
bool HttpExchange::Push(std::deque<T>& queue, T item, Side& reader)
{
    if (reader.gone)
        return false;
    queue.push_back(std::move(item));
    Wake(reader);
    return true;
}

template <typename T>
std::optional<T> HttpExchange::Pop(std::deque<T>& queue, Side& reader)
{
    reader.woken = false;
    if (queue.empty())
        return std::nullopt;
    std::optional<T> item(std::move(queue.front()));
    queue.pop_front();
    return item;
}

void HttpExchange::Order(HttpOrder order)
{
    std::lock_guard lock(m_mutex);
    Push(m_orders, std::move(order), m_transfer);
}

std::optional<HttpReport> HttpExchange::TakeReport()
{
    std::lock_guard lock(m_mutex);
    return Pop(m_reports, m_client);
}

std::deque<HttpReport> HttpExchange::DetachClient()
{
    std::lock_guard lock(m_mutex);
    m_client.object = nullptr;
    m_client.gone = true;
    if (m_transfer.object)
        m_transfer.object->deleteLater();
    m_orders.clear();
    return std::exchange(m_reports, {});
}

bool HttpExchange::Report(HttpReport report)
{
    std::lock_guard lock(m_mutex);
    // Progress not yet read is brought up to date rather than queued again:
    // however long the client's thread is busy, the queue stays short.
    if (report.kind == HttpReport::Kind::Progress && !m_reports.empty()) {
        HttpReport& last = m_reports.back();
        if (last.kind == HttpReport::Kind::Progress && last.generation == report.generation) {
            last.received = report.received;
            last.total = report.total;
            last.content = report.content;
            return true;
        }
    }
    return Push(m_reports, std::move(report), m_client);
}

std::optional<HttpOrder> HttpExchange::TakeOrder()
{
    std::lock_guard lock(m_mutex);
    return Pop(m_orders, m_transfer);
}

void HttpExchange::DetachTransfer()
{
    std::lock_guard lock(m_mutex);
    m_transfer.object = nullptr;
    m_transfer.gone = true;
    m_orders.clear();
}

} // namespace platform
