#pragma once
// The threads that do the work on received pages, shared by every worker of
// every dump window: a worker hands a page over and goes on when the result
// comes back to it on its own (the window's) thread.
//
// A result is delivered only while its ticket is open: a worker that is
// released, or that drops the request the page belongs to, closes its ticket
// first and hears nothing more of it (the work itself runs to its end).

#include "pagework/PageWork.h"

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>

class PageTicket {
public:
    // No result is delivered after this returns.
    void Close();
    bool IsOpen();

private:
    friend class PagePool;
    std::mutex m_mutex;
    QObject* m_receiver = nullptr;
};

class PagePool {
public:
    // Runs work on a pool thread; then done(result) on receiver's thread,
    // unless the ticket was closed by then. Called on the receiver's thread;
    // every receiver lives on one thread, the window's.
    static std::shared_ptr<PageTicket> Run(QObject* receiver, std::function<pagework::PageResult()> work,
                                           std::function<void(pagework::PageResult)> done);
    // Waits until no work is running (at the end of the program, before what
    // the work writes through goes away).
    static void WaitForDone();

private:
    static void runNext();
};
