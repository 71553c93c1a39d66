#pragma once
// The program's QApplication. It delivers every event inside a guard: a
// run-time fault that escapes an event handler goes to the unhandled-fault
// hook, which logs it, and the program goes on. Before a key press can match
// a menu shortcut it runs the menu-enabling hook, so shortcuts see the same
// enabled items as an opened menu.

#include <QApplication>

#include <functional>

namespace platform {

class RuntimeFault;

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Called with each fault that escaped an event handler; returns whether
    // the fault counts as handled.
    std::function<bool(const RuntimeFault* fault)> UnhandledException;
    // Called before a key press is tried as a shortcut.
    std::function<void()> BeforeShortcut;

    // Runs one delivery; a fault that escapes it goes to the hook (nullptr
    // for an exception that is not one of the program's fault kinds) and the
    // delivery counts as not handled. notify() delivers every event this way.
    static bool DeliverGuarded(const std::function<bool()>& deliver,
                               const std::function<bool(const RuntimeFault* fault)>& hook);
};

} // namespace platform
