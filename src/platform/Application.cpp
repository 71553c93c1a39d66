#include "platform/Application.h"

#include "platform/Faults.h"

#include <QKeyEvent>

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::DeliverGuarded(const std::function<bool()>& deliver,
                                 const std::function<bool(const RuntimeFault*)>& hook)
{
    try {
        return deliver();
    } catch (const RuntimeFault& fault) {
        if (hook)
            hook(&fault);
    } catch (const std::exception&) {
        // Not one of the program's fault kinds: the hook does not log it,
        // and the program goes on.
        if (hook)
            hook(nullptr);
    }
    return false;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && BeforeShortcut && event->spontaneous())
        BeforeShortcut();
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); }, UnhandledException);
}

} // namespace platform
