/*
 * Carries out Select All for the focused widget and keeps the matching menu items enabled or
 * disabled. SelectAllInControl and SelectAllEnabledFor walk the same kinds of control in the same
 * order, so a new kind has to be added to both. The menu functions take their answer from
 * SelectAllEnabledFor and never touch the selection.
 */
#include "common/SelectAll.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelection>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>

namespace {

// Non-editable boxes are turned away here because their lineEdit() is null, and SelectAllInControl
// uses that pointer unchecked.
QComboBox* editableComboBox(QWidget* control)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    return combo && combo->isEditable() ? combo : nullptr;
}

// A list box that lets several rows be selected at once.
QAbstractItemView* multipleSelectionList(QWidget* control)
{
    auto* list = qobject_cast<QAbstractItemView*>(control);
    if (!list || !list->model())
        return nullptr;
    const auto mode = list->selectionMode();
    const bool several = mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection
                         || mode == QAbstractItemView::ContiguousSelection;
    return several ? list : nullptr;
}

int rowCount(const QAbstractItemView* list)
{
    // Counts below the view's root index, so a view showing one branch of a tree counts that
    // branch's direct children. The callers have already made sure of a model.
    return list->model()->rowCount(list->rootIndex());
}

void selectEveryRow(QAbstractItemView* list)
{
    const int rows = rowCount(list);
    // Without rows the last index would be row -1, which is invalid.
    if (rows == 0 || !list->selectionModel())
        return;
    const QAbstractItemModel* model = list->model();
    const QItemSelection everyRow(model->index(0, 0, list->rootIndex()), model->index(rows - 1, 0, list->rootIndex()));
    // The range covers column 0 alone, for example rows 0 to 4 of 5; the Rows flag widens it to
    // every column. Select adds to the selection without clearing it.
    list->selectionModel()->select(everyRow, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

void SelectAllInControl(QWidget* focused)
{
    if (!focused)
        return;
    if (auto* field = qobject_cast<QLineEdit*>(focused)) {
        field->selectAll();
    } else if (auto* area = qobject_cast<QTextEdit*>(focused)) {
        area->selectAll();
    } else if (auto* plainArea = qobject_cast<QPlainTextEdit*>(focused)) {
        plainArea->selectAll();
    } else if (QComboBox* combo = editableComboBox(focused)) {
        combo->lineEdit()->setSelection(0, int(combo->currentText().size()));
    } else if (QAbstractItemView* list = multipleSelectionList(focused)) {
        selectEveryRow(list);
    }
}

bool SelectAllEnabledFor(QWidget* focused)
{
    if (!focused)
        return false;
    if (auto* field = qobject_cast<QLineEdit*>(focused))
        return !field->text().isEmpty();
    if (auto* area = qobject_cast<QTextEdit*>(focused))
        return !area->document()->isEmpty();
    if (auto* plainArea = qobject_cast<QPlainTextEdit*>(focused))
        return !plainArea->document()->isEmpty();
    if (QComboBox* combo = editableComboBox(focused))
        return !combo->currentText().isEmpty();
    if (QAbstractItemView* list = multipleSelectionList(focused))
        return rowCount(list) > 0;
    return false;
}

void EnableSelectAllMenu(QWidget* focused, QAction* selectAllItem)
{
    if (selectAllItem)
        selectAllItem->setEnabled(SelectAllEnabledFor(focused));
}

void EnableSelectAllMenu(QWidget* focused)
{
    const bool enabled = SelectAllEnabledFor(focused);
    const QString name = QString::fromLatin1(kSelectAllMenuItemName);
    // The item may be shared by the menu bars of several windows, so it is
    // looked for among the actions every menu shows as well as among the
    // windows' own objects.
    QSet<QAction*> items;
    const auto widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)) {
            const auto actions = widget->actions();
            for (QAction* action : actions) {
                if (action->objectName() == name)
                    items.insert(action);
            }
        }
        // findChildren searches the whole object tree below a window, so asking other widgets too
        // would only repeat work.
        if (widget->isWindow()) {
            const auto owned = widget->findChildren<QAction*>(name);
            for (QAction* action : owned)
                items.insert(action);
        }
    }
    for (QAction* item : std::as_const(items))
        item->setEnabled(enabled);
}
