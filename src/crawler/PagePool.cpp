#include "crawler/PagePool.h"

#include <QThreadPool>
#include <deque>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Jobs and results cross threads through the two queues below, under one
// std::mutex, and never through anything our code makes for Qt on one
// thread and Qt hands to another: what one thread wrote is then visibly
// handed over to the other, also for ThreadSanitizer, which does not see the
// locks inside Qt's thread pool and event queue (Qt is not built with it).

namespace {

// The page threads make and free copies of whole pages (decoded, cleaned,
// re-linked), from a few kilobytes to megabytes. glibc raises its threshold
// for serving a block from the system (mmap) to the size of each such block
// freed, up to 32 MB; past the first large page every later copy then comes
// from the threads' heaps, where freed pages stay in the process and make
// memory grow far beyond what is in use. A fixed threshold keeps large page
// copies on their own mappings, which go back to the system when freed
// (measured on a documentation tree with pages up to 1.8 MB: peak memory
// 101 MB -> 75 MB; a lower threshold saves little more and costs more time
// in fresh pages).
void KeepLargeBlocksApart()
{
#ifdef __GLIBC__
    constexpr int kLargeBlock = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

QThreadPool& Threads()
{
    // One thread per two cores: the work is all computing and local writes,
    // and the window's thread and the connections need the other cores. Each
    // page thread keeps its own heap with what its largest pages needed, so
    // fewer threads also hold less memory (six connections on eight cores,
    // a documentation tree: 2 MB less at the peak than one thread per core,
    // and no slower).
    static QThreadPool* pool = [] {
        KeepLargeBlocksApart();
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
        threads->setExpiryTimeout(30000);
        return threads;
    }();
    return *pool;
}

struct Job {
    std::shared_ptr<PageTicket> ticket;
    std::function<pagework::PageResult()> work;
    std::function<void(pagework::PageResult)> done;
};

struct Delivery {
    std::shared_ptr<PageTicket> ticket;
    std::function<void(pagework::PageResult)> done;
    pagework::PageResult result;
};

std::mutex g_mutex;
std::deque<Job> g_jobs;            // handed over, not yet taken by a thread
std::deque<Delivery> g_deliveries; // results waiting for the window's thread

// On the window's thread: hands every waiting result to its worker. A result
// whose ticket was closed meanwhile is dropped.
void DeliverReady()
{
    for (;;) {
        Delivery next;
        {
            std::lock_guard lock(g_mutex);
            if (g_deliveries.empty())
                return;
            next = std::move(g_deliveries.front());
            g_deliveries.pop_front();
        }
        if (next.ticket->IsOpen())
            next.done(std::move(next.result));
    }
}

// Tells the window's thread that results wait. It is made there, with its
// queued connection, so a page thread only emits a signal and everything
// posted for it is made and freed inside Qt. A function handed to
// QMetaObject::invokeMethod instead is wrapped in an object made on the page
// thread and read on the window's thread after a hand-over inside Qt's event
// queue alone, which ThreadSanitizer does not see.
class Doorbell : public QObject {
    Q_OBJECT
public:
    Doorbell() { connect(this, &Doorbell::rung, this, &DeliverReady, Qt::QueuedConnection); }

Q_SIGNALS:
    void rung();
};

// Lives on the thread of the first page handed over: the window's, where
// every worker lives (PagePool::Run).
Doorbell& TheDoorbell()
{
    static auto* bell = new Doorbell;
    return *bell;
}

} // namespace

void PageTicket::Close()
{
    std::lock_guard lock(m_mutex);
    m_receiver = nullptr;
}

bool PageTicket::IsOpen()
{
    std::lock_guard lock(m_mutex);
    return m_receiver != nullptr;
}

std::shared_ptr<PageTicket> PagePool::Run(QObject* receiver, std::function<pagework::PageResult()> work,
                                          std::function<void(pagework::PageResult)> done)
{
    // Made here, on the window's thread, before a page thread could need it.
    [[maybe_unused]] const Doorbell& bell = TheDoorbell();
    Q_ASSERT(receiver->thread() == bell.thread());
    auto ticket = std::make_shared<PageTicket>();
    ticket->m_receiver = receiver;
    {
        std::lock_guard lock(g_mutex);
        g_jobs.push_back(Job{ticket, std::move(work), std::move(done)});
    }
    // One start per job: each run takes the oldest job waiting.
    Threads().start(&PagePool::runNext);
    return ticket;
}

void PagePool::runNext()
{
    Job job;
    {
        std::lock_guard lock(g_mutex);
        job = std::move(g_jobs.front());
        g_jobs.pop_front();
    }
    pagework::PageResult result = job.work();
    job.work = nullptr; // what the work held goes now, on this thread
    // A ticket closed after this test is caught by DeliverReady.
    if (!job.ticket->IsOpen())
        return;
    {
        std::lock_guard lock(g_mutex);
        g_deliveries.push_back(Delivery{job.ticket, std::move(job.done), std::move(result)});
    }
    Q_EMIT TheDoorbell().rung();
}

void PagePool::WaitForDone()
{
    Threads().waitForDone();
}

#include "PagePool.moc"
