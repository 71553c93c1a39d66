#pragma once
// Inline editing of one cell of a list, started by the program. Behind an
// interface so that tests "type" into cells without a keyboard; the
// desktop's editor is the list's own.

#include <QModelIndex>
#include <QPersistentModelIndex>

class QTreeWidget;

class CellEditor {
public:
    virtual ~CellEditor() = default;

    // Starts editing the cell with its whole text selected. What the person
    // types stays in the cell when the edit ends; Escape takes it back.
    virtual void Edit(int row, int column) = 0;
    // Puts what is being typed into the cell now, without ending the edit
    // (before the rows are read to be saved).
    virtual void Commit() = 0;
};

// The list's own cell editor.
class TreeCellEditor : public CellEditor {
public:
    explicit TreeCellEditor(QTreeWidget* list) : m_list(list) {}

    void Edit(int row, int column) override;
    void Commit() override;

private:
    QWidget* openEditor() const;

    QTreeWidget* m_list;
    QPersistentModelIndex m_editing;
};
