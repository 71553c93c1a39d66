#include "platform/NetworkThread.h"

#include <QCoreApplication>
#include <QThread>
#include <mutex>
#include <set>
#include <utility>

namespace platform {

namespace {

// Runs the event loop, then deletes, on the thread itself, the objects
// still adopted: their sockets belong to it.
class Runner : public QThread {
public:
    std::set<QObject*> adopted;  // under g_mutex

protected:
    void run() override;
};

std::mutex g_mutex;
Runner* g_runner = nullptr;  // the thread objects are adopted by now

void Runner::run()
{
    exec();
    for (;;) {
        QObject* object = nullptr;
        {
            std::lock_guard lock(g_mutex);
            if (adopted.empty())
                return;
            object = *adopted.begin();
            adopted.erase(adopted.begin());
        }
        delete object;
    }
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

void NetworkThread::Adopt(QObject* object)
{
    std::lock_guard lock(g_mutex);
    Runner* runner = StartedRunner();
    object->moveToThread(runner);
    runner->adopted.insert(object);
}

void NetworkThread::Release(QObject* object)
{
    std::lock_guard lock(g_mutex);
    if (auto* runner = dynamic_cast<Runner*>(object->thread()))
        runner->adopted.erase(object);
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
    // The thread last touched its list under the lock: taking it hands the
    // list over (the join happens inside Qt, out of ThreadSanitizer's sight).
    std::lock_guard lock(g_mutex);
    delete runner;
}

} // namespace platform
