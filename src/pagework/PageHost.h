#pragma once
// What the work on a page needs of the program around it: where its faults
// and traces are written (the error and debug logs). The application object
// implements it; the members are called from the pool's threads at any time,
// so an implementation locks what it shares.

#include <QString>
#include <QtGlobal>

namespace pagework {

class PageHost {
public:
    virtual ~PageHost() = default;

    // The error log: a fault with the place it happened.
    virtual void LogFault(const QString& place, const QString& fault) = 0;
    // The debug log (written only while the debug-log setting is on).
    virtual void LogTrace(qint64 worker, const QString& place, const QString& text) = 0;
};

} // namespace pagework
