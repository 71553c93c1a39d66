#pragma once
// A dump window started as a user starts one: the address typed into its
// address box and Return pressed.

#include "dump/Dlg_Quarrow.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

namespace conntest {

inline std::unique_ptr<Dlg_Quarrow> StartDumpWindow(const QString& address)
{
    auto window = std::make_unique<Dlg_Quarrow>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    window->Event_Activated();
    window->CB_URL->setFocus();
    window->CB_URL->setEditText(address);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(window->CB_URL->lineEdit(), &press);
    return window;
}

} // namespace conntest
