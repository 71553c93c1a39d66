#include "platform/MessageDialogService.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

MessageDialogService* g_installed = nullptr;

QMessageBox::Icon boxIcon(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Note:
        return QMessageBox::Information;
    case MessageBoxIcon::Caution:
        return QMessageBox::Warning;
    case MessageBoxIcon::Stop:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Every label of the box shows its text as given: no markup, no links.
void makePlainText(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    const auto labels = box.findChildren<QLabel*>();
    for (QLabel* label : labels) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setOpenExternalLinks(false);
    }
}

} // namespace

MessageDialogService& MessageDialogService::Current()
{
    static QtMessageDialogService real;
    return g_installed ? *g_installed : real;
}

void MessageDialogService::Install(MessageDialogService* service)
{
    g_installed = service;
}

MessageDialogService* MessageDialogService::Installed()
{
    return g_installed;
}

MessageBoxButton QtMessageDialogService::Run(const MessageBoxContent& content)
{
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setIcon(boxIcon(content.icon));
    box.setWindowTitle(content.title);
    box.setText(content.message);
    box.setInformativeText(content.explanation);

    // Hidden buttons are not added at all, so that neither Escape nor the
    // title bar's close command can pick one of them. For a box that only
    // its buttons may end, no button has the reject role: QMessageBox then
    // finds no escape button and ignores Escape and the close command.
    const QMessageBox::ButtonRole cancelRole = content.buttonsOnly ? QMessageBox::ActionRole : QMessageBox::RejectRole;
    QPushButton* action = box.addButton(content.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = content.cancelVisible ? box.addButton(content.cancelCaption, cancelRole) : nullptr;
    QPushButton* alternate
        = content.alternateVisible ? box.addButton(content.alternateCaption, QMessageBox::DestructiveRole) : nullptr;
    box.setDefaultButton(action);
    if (cancel && !content.buttonsOnly)
        box.setEscapeButton(cancel);
    makePlainText(box);

    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    const QAbstractButton* pressed = box.clickedButton();
    if (pressed == nullptr)
        return MessageBoxButton::None;
    if (pressed == action)
        return MessageBoxButton::Action;
    if (cancel && pressed == cancel)
        return MessageBoxButton::Cancel;
    if (alternate && pressed == alternate)
        return MessageBoxButton::Alternate;
    return MessageBoxButton::None;
}

} // namespace platform
