#include "crawler/PagePool.h"

#include <QThreadPool>

namespace {

QThreadPool& Threads()
{
    // One thread per core: the work is all computing and local writes.
    static QThreadPool* pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        threads->setExpiryTimeout(30000);
        return threads;
    }();
    return *pool;
}

} // namespace

void PageTicket::Close()
{
    QMutexLocker lock(&m_mutex);
    m_receiver = nullptr;
}

bool PageTicket::IsOpen()
{
    QMutexLocker lock(&m_mutex);
    return m_receiver != nullptr;
}

std::shared_ptr<PageTicket> PagePool::Run(QObject* receiver, std::function<pagework::PageResult()> work,
                                          std::function<void(pagework::PageResult)> done)
{
    auto ticket = std::make_shared<PageTicket>();
    ticket->m_receiver = receiver;
    Threads().start([ticket, work = std::move(work), done = std::move(done)]() mutable {
        pagework::PageResult result = work();
        QMutexLocker lock(&ticket->m_mutex);
        // While the ticket is open the receiver exists: it closes the ticket
        // before it goes, and an event posted to it goes with it.
        if (!ticket->m_receiver)
            return;
        QMetaObject::invokeMethod(
            ticket->m_receiver,
            [ticket, done = std::move(done), result = std::move(result)]() mutable {
                // Closed meanwhile (on this thread): the result is dropped.
                if (ticket->IsOpen())
                    done(std::move(result));
            },
            Qt::QueuedConnection);
    });
    return ticket;
}

void PagePool::WaitForDone()
{
    Threads().waitForDone();
}
