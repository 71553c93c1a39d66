/*
 * Builds the list-name menu and interprets the choice made in it, and words the alerts for
 * deleting rows and for oversized files. ListNameMenu and ChoiceFromListNameMenu must be given the
 * same rename caption, because the rename entry is recognised by its text alone.
 */
#include "dialogs/URLListEditing.h"

#include "common/NamedTexts.h"
#include "common/TextHelpers.h"

std::vector<platform::PopupItem> ListNameMenu(const QStringList& rowNames, const QString& pressedName,
                                              const QString& renameCaption)
{
    std::vector<platform::PopupItem> items;
    QStringList seen;
    for (const QString& name : rowNames) {
        if (seen.contains(name, Qt::CaseInsensitive))
            continue;
        seen.append(name);
        platform::PopupItem item;
        item.caption = name;
        items.push_back(item);
    }
    items.push_back(platform::PopupItem::Separator());
    platform::PopupItem rename;
    rename.caption = renameCaption;
    items.push_back(rename);
    // Stops at the first match so that one entry at most is checked; list names come before the
    // rename entry and win over it.
    for (platform::PopupItem& item : items) {
        if (!item.separator && SameText(item.caption, pressedName)) {
            item.checked = true;
            break;
        }
    }
    return items;
}

ListNameChoice ChoiceFromListNameMenu(const std::vector<platform::PopupItem>& items, int chosen,
                                      const QString& renameCaption)
{
    // An index outside the menu, such as -1, or one on the separator changes nothing.
    if (chosen < 0 || chosen >= static_cast<int>(items.size()) || items[static_cast<size_t>(chosen)].separator)
        return {};
    const QString& caption = items[static_cast<size_t>(chosen)].caption;
    if (SameText(caption, renameCaption))
        return {ListNameChoice::Kind::Rename, QString()};
    return {ListNameChoice::Kind::Assign, caption};
}

DeleteQuestion DeleteQuestionFor(const QStringList& selectedAddresses)
{
    if (selectedAddresses.isEmpty())
        return {};
    QString joined;
    // One address that isn't blank is enough to ask: {"", " "} is removed at once, while {"", "a"}
    // gets the question for several rows, as the count includes blank ones.
    for (const QString& address : selectedAddresses)
        joined += address.trimmed();
    if (joined.isEmpty())
        return {DeleteQuestion::Kind::RemoveAtOnce, QString()};
    const QString text = selectedAddresses.size() == 1
                             ? FillFirst(kAlerts::kAlert_Remove(), QStringLiteral("%1"), selectedAddresses.first())
                             : kAlerts::kAlertDeleteSelectedItems();
    return {DeleteQuestion::Kind::Ask, text};
}

QString DroppedFileTooLargeText(const QString& fileName)
{
    return FillFirst(kAlerts::kAlert_DroppedFileTooLarge(), QStringLiteral("%1"), fileName);
}
