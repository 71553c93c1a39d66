#pragma once
// The alert box behind ShowMessageDialog. The program asks the current
// service to show a box and learns which button ended it; the real service
// is a QMessageBox, tests install a scripted one that answers at once.

#include <QString>

namespace platform {

enum class MessageBoxIcon { None, Note, Caution, Stop, Question };

// Which of the box's buttons ended it; None when the box was closed without one.
enum class MessageBoxButton { None, Action, Cancel, Alternate };

struct MessageBoxContent {
    MessageBoxIcon icon = MessageBoxIcon::None;
    QString title;
    QString message;
    QString explanation;   // secondary text; empty for none
    QString actionCaption; // the action button is always shown
    QString cancelCaption;
    QString alternateCaption;
    bool cancelVisible = false;
    bool alternateVisible = false;
    // Only a button can end the box: Escape and the title bar's close do
    // nothing (for questions where no answer must not count as Cancel).
    bool buttonsOnly = false;
};

class MessageDialogService {
public:
    virtual ~MessageDialogService() = default;

    // Shows the box application-modal and waits until it is dismissed.
    virtual MessageBoxButton Run(const MessageBoxContent& content) = 0;

    static MessageDialogService& Current();
    // Installs a service (nullptr restores the QMessageBox one). Not owned.
    static void Install(MessageDialogService* service);
    // The installed service, or nullptr when the QMessageBox one is in use.
    static MessageDialogService* Installed();
};

// The real box: a fresh QMessageBox per call, plain text only (its texts
// may carry what a web site sent), modal to the whole application.
class QtMessageDialogService : public MessageDialogService {
public:
    MessageBoxButton Run(const MessageBoxContent& content) override;
};

} // namespace platform
