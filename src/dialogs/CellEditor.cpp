/*
 * Opens the tree's own editor on a cell and remembers the cell's index, through which Commit finds
 * that editor again.
 */
#include "dialogs/CellEditor.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QTreeWidget>

void TreeCellEditor::Edit(int row, int column)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item || column < 0 || column >= m_list->columnCount())
        return;
    m_list->scrollToItem(item);
    m_list->editItem(item, column);
    m_editing = m_list->model()->index(row, column);
    if (auto* field = qobject_cast<QLineEdit*>(openEditor()))
        field->selectAll();
}

void TreeCellEditor::Commit()
{
    QWidget* editor = openEditor();
    if (!editor)
        return;
    // commitData makes the view write the editor's text into the model and leaves the editor open,
    // so typing can go on.
    if (QAbstractItemDelegate* delegate = m_list->itemDelegateForIndex(m_editing))
        Q_EMIT delegate->commitData(editor);
}

QWidget* TreeCellEditor::openEditor() const
{
    return m_editing.isValid() ? m_list->indexWidget(m_editing) : nullptr;
}
