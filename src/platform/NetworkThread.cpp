#include "platform/NetworkThread.h"

#include "platform/HttpMulti.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <deque>
#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex g_mutex;

// Lives on the network thread and holds what was made there: the objects
// still there when the thread stops go with it, on that thread.
class Maker : public QObject {
    Q_OBJECT
public:
    std::deque<std::function<QObject*()>>* pending = nullptr;

    Q_INVOKABLE void makePending();
};

// Runs the event loop around a Maker; what is to be made waits in pending
// until the Maker is there.
class Runner : public QThread {
public:
    std::deque<std::function<QObject*()>> pending; // under g_mutex
    Maker* maker = nullptr;                        // under g_mutex

protected:
    void run() override;
};

Runner* g_runner = nullptr; // under g_mutex

void Maker::makePending()
{
    for (;;) {
        std::function<QObject*()> make;
        {
            std::lock_guard lock(g_mutex);
            if (pending->empty())
                return;
            make = std::move(pending->front());
            pending->pop_front();
        }
        if (QObject* object = make())
            object->setParent(this);
    }
}

void Runner::run()
{
    // Made before the objects of the thread and deleted after them: their
    // transfers run in it.
    HttpMulti multi;
    Maker root;
    root.pending = &pending;
    {
        std::lock_guard lock(g_mutex);
        maker = &root;
    }
    root.makePending();
    exec();
    std::lock_guard lock(g_mutex);
    maker = nullptr;
    pending.clear();
}

// Without an application object to stop the thread, the process's exit does.
struct StopAtExit {
    ~StopAtExit() { NetworkThread::Stop(); }
};

Runner* StartedRunner()
{
    static StopAtExit stopAtExit;
    if (!g_runner) {
        g_runner = new Runner;
        g_runner->setObjectName(QStringLiteral("Network"));
        g_runner->start();
        qAddPostRoutine(&NetworkThread::Stop);
    }
    return g_runner;
}

} // namespace

void NetworkThread::Make(std::function<QObject*()> make)
{
    std::lock_guard lock(g_mutex);
    Runner* runner = StartedRunner();
    runner->pending.push_back(std::move(make));
    if (runner->maker && runner->pending.size() == 1)
        QMetaObject::invokeMethod(runner->maker, "makePending", Qt::QueuedConnection);
}

void NetworkThread::Stop()
{
    Runner* runner = nullptr;
    {
        std::lock_guard lock(g_mutex);
        runner = std::exchange(g_runner, nullptr);
    }
    if (!runner)
        return;
    runner->quit();
    runner->wait();
    // The thread last touched its lists under the lock: taking it hands them
    // over (the join happens inside Qt, out of ThreadSanitizer's sight).
    std::lock_guard lock(g_mutex);
    delete runner;
}

} // namespace platform

#include "NetworkThread.moc"
