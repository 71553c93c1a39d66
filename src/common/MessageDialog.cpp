/*
 * Turns one call into a box shown by the platform's dialog service. The call's kind and texts are
 * packed into a content struct, the current service runs it, and the button it reports is mapped
 * back to the integer results that callers test. Both mappings have a fallback: no icon for an
 * unknown kind, Cancel when no button was pressed.
 */
#include "common/MessageDialog.h"

#include "platform/Beep.h"
#include "platform/MessageDialogService.h"

namespace {

platform::MessageBoxIcon iconForKind(qint64 kind)
{
    switch (kind) {
    case MessageDialogKind::Note:
        return platform::MessageBoxIcon::Note;
    case MessageDialogKind::Caution:
        return platform::MessageBoxIcon::Caution;
    case MessageDialogKind::Stop:
        return platform::MessageBoxIcon::Stop;
    case MessageDialogKind::Question:
        return platform::MessageBoxIcon::Question;
    default:
        return platform::MessageBoxIcon::None;
    }
}

int resultFor(platform::MessageBoxButton button)
{
    // There is no default, so a compiler can warn about a button left out here; such a value would
    // still end as Cancel.
    switch (button) {
    case platform::MessageBoxButton::Action:
        return MessageDialogResult::Action;
    case platform::MessageBoxButton::Alternate:
        return MessageDialogResult::Alternate;
    case platform::MessageBoxButton::Cancel:
    case platform::MessageBoxButton::None:
        break;
    }
    return MessageDialogResult::Cancel;
}

} // namespace

int ShowMessageDialog(qint64 kind, const QString& title, const QString& message, const QString& explanation,
                      const QString& actionCaption, const QString& cancelCaption, const QString& alternateCaption,
                      bool cancelVisible, bool alternateVisible, QWidget* /*parent*/, bool beep)
{
    platform::MessageBoxContent content;
    content.icon = iconForKind(kind);
    content.title = title;
    content.message = message;
    content.explanation = explanation;
    content.actionCaption = actionCaption;
    content.cancelCaption = cancelCaption;
    content.cancelVisible = cancelVisible;
    content.alternateVisible = alternateVisible;
    content.alternateCaption = alternateCaption;

    // The beep has to come first, since Run returns after the user's choice.
    if (beep)
        platform::Beep();
    return resultFor(platform::MessageDialogService::Current().Run(content));
}
