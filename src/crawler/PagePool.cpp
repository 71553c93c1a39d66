#include "crawler/PagePool.h"

#include <QThreadPool>
#include <deque>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Jobs and results cross threads through the two queues below, under one
// std::mutex, and never inside the functions handed to Qt (those capture
// nothing): what one thread wrote is then visibly handed over to the other,
// also for ThreadSanitizer, which does not see the locks inside Qt's thread
// pool and event queue.

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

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
std::deque<Job> g_jobs;              // handed over, not yet taken by a thread
std::deque<Delivery> g_deliveries;   // results waiting for the window's thread

// Holds g_mutex. Under ThreadSanitizer it also tells it that what was
// written under the lock is handed over: it did not record the window
// thread's lock of g_mutex (taken from inside Qt's event dispatch) and
// reported every page handed over as a race.
class QueueLock {
public:
    QueueLock() : m_lock(g_mutex)
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_acquire(&g_mutex);
#endif
    }
    ~QueueLock()
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_release(&g_mutex);
#endif
    }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;

private:
    std::lock_guard<std::mutex> m_lock;
};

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
    auto ticket = std::make_shared<PageTicket>();
    ticket->m_receiver = receiver;
    {
        QueueLock lock;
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
        QueueLock lock;
        job = std::move(g_jobs.front());
        g_jobs.pop_front();
    }
    pagework::PageResult result = job.work();
    job.work = nullptr;  // what the work held goes now, on this thread
    std::lock_guard lock(job.ticket->m_mutex);
    // While the ticket is open the receiver exists: it closes the ticket
    // before it goes, and an event posted to it goes with it.
    if (!job.ticket->m_receiver)
        return;
    {
        QueueLock queue;
        g_deliveries.push_back(Delivery{job.ticket, std::move(job.done), std::move(result)});
    }
    QMetaObject::invokeMethod(job.ticket->m_receiver, &PagePool::deliverReady, Qt::QueuedConnection);
}

// On the window's thread: hands every waiting result to its worker. A result
// whose ticket was closed meanwhile is dropped.
void PagePool::deliverReady()
{
    for (;;) {
        Delivery next;
        {
            QueueLock lock;
            if (g_deliveries.empty())
                return;
            next = std::move(g_deliveries.front());
            g_deliveries.pop_front();
        }
        if (next.ticket->IsOpen())
            next.done(std::move(next.result));
    }
}

void PagePool::WaitForDone()
{
    Threads().waitForDone();
}
