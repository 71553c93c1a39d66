#pragma once
// Rules of the lists window's row commands that need no window: the
// list-name pop-up menu of a row, the question asked before rows are
// deleted and the notice for a dropped file too large to read.

#include "platform/Choosers.h"

#include <QString>
#include <QStringList>
#include <vector>

// The list-name pop-up of one row, built from the list names of every row
// top to bottom: each distinct name once, in the order of its first
// appearance (a name that differs from an earlier one only in letter case
// is left out), then a separator and the rename entry. The first name
// equal to the pressed row's name, ignoring case, carries the check mark.
std::vector<platform::PopupItem> ListNameMenu(const QStringList& rowNames, const QString& pressedName,
                                              const QString& renameCaption);

// What a choice in that menu does to the pressed row.
struct ListNameChoice {
    enum class Kind { Nothing, Rename, Assign };
    Kind kind = Kind::Nothing;
    QString name; // the name to give the row (Assign)
};
// The chosen entry is told apart by its text: the rename entry's caption
// (any case) starts editing, even when a list carries that very name.
ListNameChoice ChoiceFromListNameMenu(const std::vector<platform::PopupItem>& items, int chosen,
                                      const QString& renameCaption);

// The question before the selected rows are removed, given their address
// cells top to bottom.
struct DeleteQuestion {
    enum class Kind {
        Nothing,      // no row selected
        RemoveAtOnce, // every selected address is blank: nothing to lose
        Ask,
    };
    Kind kind = Kind::Nothing;
    QString text; // for Ask: the one address quoted as it stands, or the question for several rows
};
DeleteQuestion DeleteQuestionFor(const QStringList& selectedAddresses);

// The notice that a dropped file was not read because it is too large.
QString DroppedFileTooLargeText(const QString& fileName);
