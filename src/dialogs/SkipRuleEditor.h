#pragma once
// The rules of the skip-rule editor, apart from its controls: how stored
// skip rules become list rows and back, what Add and Replace make of the
// editor's fields, which buttons are enabled, and how an address cell is
// coloured.
//
// A skip rule is one row of the settings' skip table: column 1 the
// condition code ("0" starts with, "1" ends with, "2" contains, "3" doesn't
// contain, "4" is equal to, "5" is not equal to), column 2 the text it
// compares with, column 3 "1" when the rule is in force, "0" when it is kept
// but ignored.

#include "common/StringTable.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace SkipRuleEditor {

// The captions of the six conditions, in code order (the pop-up's rows).
QStringList ConditionCaptions();
// The caption of a stored code: only the exact texts "0" to "5" have one.
QString CaptionForCode(const QString& code);
// The pop-up row that shows a stored code: its number when it is 0 to 5,
// else row 0 (the rule keeps its own code until it is replaced).
int ConditionRowForCode(const QString& code);

// One row of the rule list.
struct ListRow {
    QString caption;     // column 0, drawn bold beside the check box
    QString text;        // column 1
    bool enabled = true; // the check box of column 0
    QString code;        // hidden column 15: the code as stored or entered

    bool operator==(const ListRow&) const = default;
};

std::vector<ListRow> RowsFromTable(const StringTable& rules);
StringTable TableFromRows(const std::vector<ListRow>& rows);

// Add: a new enabled rule from the pop-up's row and the field's text
// (without surrounding blanks).
ListRow NewRule(int conditionRow, const QString& fieldText);
// Replace: the row takes the condition and text; its check box stays.
void ReplaceRule(ListRow& row, int conditionRow, const QString& fieldText);

// Whether the field's text makes a rule (not empty once trimmed): Add is
// enabled, and Replace too while a rule is selected.
bool FieldMakesRule(const QString& fieldText);

// The look of a cell's text. The address column shows addresses that
// begin with "http://" (any letter case) blue and underlined, everything
// else orange, also on a selected row; the other columns are black, or
// white on a selected row.
struct CellTextStyle {
    QColor colour;
    bool underline = false;
    bool operator==(const CellTextStyle&) const = default;
};
inline const QColor kPlainAddress{0xC8, 0x34, 0x00};
inline const QColor kWebAddress{0x00, 0x3D, 0xB8};
CellTextStyle TextStyle(int column, bool selected, const QString& text);

} // namespace SkipRuleEditor
