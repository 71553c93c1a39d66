#pragma once
// What the application object needs of a dump window: a main window that
// carries its window number and shows the shared menu bar. Dlg_Quarrow
// derives from it; tests make plain DocumentWindows.

#include <QMainWindow>
#include <QRect>

class DocumentWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget* parent = nullptr);
    ~DocumentWindow() override;

    // The window's number, set once by App::Interface_UpdateWindowMenu.
    qint64 WindowNumber = 0;

    // Outer bounds as the settings keep them: the frame's top-left corner
    // and the window's size. SetOuterBounds applies them in one step.
    QRect OuterBounds() const;
    void SetOuterBounds(const QRect& bounds);

    // Renders the program's shared menu bar into this window.
    void UseSharedMenuBar();
};
