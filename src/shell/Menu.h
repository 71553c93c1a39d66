#pragma once
// The program's one menu bar: File, Edit, Dump, Window and Help, shared by
// the application and every dump window (see platform/MenuBar.h for how
// items are found and answered by name).

#include "platform/MenuBar.h"

class Menu : public platform::MenuBar {
    Q_OBJECT
public:
    // The single instance, built on the first call.
    static Menu& Shared();
    // Drops the instance (at the end of the run, and between tests); the next
    // Shared() builds a new one.
    static void ResetForTests();

    Menu();

private:
    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // Dump
    void Untitled3(); // Window
    void Untitled4(); // Help

    platform::MenuItem* Add(const QString& menuName, platform::MenuItem::Kind kind, const QString& name,
                            bool autoEnable, const QString& caption, const QString& shortcut);
};
