/*
 * Turns the window's geometry into one rectangle and back: pos() includes the window frame and
 * size() leaves it out, and move() and resize() take the same two measures.
 */
#include "shell/DocumentWindow.h"

#include "shell/Menu.h"

DocumentWindow::DocumentWindow(QWidget* parent) : QMainWindow(parent) {}

DocumentWindow::~DocumentWindow() = default;

QRect DocumentWindow::OuterBounds() const
{
    return QRect(pos(), size());
}

void DocumentWindow::SetOuterBounds(const QRect& bounds)
{
    move(bounds.topLeft());
    resize(bounds.size());
}

void DocumentWindow::UseSharedMenuBar()
{
    Menu::Shared().Attach(this);
}
