#include "platform/Application.h"

#include "platform/Faults.h"

#include <QKeyEvent>

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::ReportEscaped(const std::function<bool(const RuntimeFault*)>& hook, const RuntimeFault* fault)
{
    if (!hook)
        return true;
    return hook(fault);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && BeforeShortcut && event->spontaneous())
        BeforeShortcut();
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeFault& fault) {
        ReportEscaped(UnhandledException, &fault);
    } catch (const std::exception&) {
        // Not one of the program's fault kinds: not logged, the program goes on.
        ReportEscaped(UnhandledException, nullptr);
    }
    return false;
}

} // namespace platform
