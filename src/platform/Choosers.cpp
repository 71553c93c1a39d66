/*
 * Answers a window's questions through whichever chooser is current: the installed one, else a
 * shared desktop object made on first use. The desktop version runs Qt's dialogs and menu modally,
 * so a call returns only once the person has answered or cancelled.
 */
#include "platform/Choosers.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>

namespace platform {

namespace {
Choosers* g_installed = nullptr;
}

Choosers& Choosers::Current()
{
    static DesktopChoosers desktop;
    return g_installed ? *g_installed : desktop;
}

void Choosers::Install(Choosers* choosers)
{
    g_installed = choosers;
}

QString DesktopChoosers::ChooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parent, title, startFolder);
}

QString DesktopChoosers::ChooseSaveFile(QWidget* parent, const QString& title, const QString& startFolder,
                                        const QString& suggestedName)
{
    // Without a folder the bare name is passed; "/home/a" and "b.txt" give "/home/a/b.txt".
    const QString start = startFolder.isEmpty() ? suggestedName : QDir(startFolder).filePath(suggestedName);
    return QFileDialog::getSaveFileName(parent, title, start);
}

int DesktopChoosers::Popup(QWidget* parent, const std::vector<PopupItem>& items, const QPoint& globalPosition)
{
    QMenu menu(parent);
    std::vector<QAction*> actions;
    actions.reserve(items.size());
    for (const PopupItem& item : items) {
        if (item.separator) {
            // The separator's action is stored too, so that actions and items keep the same
            // indexes.
            actions.push_back(menu.addSeparator());
            continue;
        }
        QAction* action = menu.addAction(item.icon, item.caption);
        action->setEnabled(item.enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        actions.push_back(action);
    }
    QAction* chosen = menu.exec(globalPosition);
    // A dismissed menu gives a null action, which equals no stored one, so the loop ends without a
    // match.
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == chosen && !items[i].separator)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace platform
