/*
 * Handles pending events for about ten milliseconds; without an application, does nothing.
 */
#include "platform/EventLoop.h"

#include <QCoreApplication>

namespace platform {

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace platform
