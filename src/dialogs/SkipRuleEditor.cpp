/*
 * Converts skip rules between the stored table, the list rows and the editor's fields. A
 * condition's code is its position in ConditionCaptions, so the order of that list decides what
 * stored rules mean. Each row carries its code beside the caption, and only the code is written
 * back, so an unknown code survives loading and saving.
 */
#include "dialogs/SkipRuleEditor.h"

#include "common/NamedTexts.h"
#include "dialogs/PrefsConversions.h"
#include "settings/Preferences.h"

namespace SkipRuleEditor {

namespace {

constexpr int kColumnCode = 1;
constexpr int kColumnText = 2;
constexpr int kColumnEnabled = 3;

const QColor kBlack{0x00, 0x00, 0x00};
const QColor kWhite{0xFF, 0xFF, 0xFF};

} // namespace

QStringList ConditionCaptions()
{
    return {kisnotequalto::kstartswith(),     kisnotequalto::kendswith(),  kisnotequalto::kcontains(),
            kisnotequalto::kdoesnotcontain(), kisnotequalto::kisequalto(), kisnotequalto::kisnotequalto()};
}

QString CaptionForCode(const QString& code)
{
    const QStringList captions = ConditionCaptions();
    // Compared as text: "3" finds a caption, "03" does not, though ConditionRowForCode reads both
    // as row 3.
    for (int row = 0; row < captions.size(); ++row)
        if (code == QString::number(row))
            return captions.at(row);
    return QString();
}

int ConditionRowForCode(const QString& code)
{
    const qint64 row = PrefsConversions::LeadingInteger(code);
    return (row >= 0 && row < ConditionCaptions().size()) ? static_cast<int>(row) : 0;
}

std::vector<ListRow> RowsFromTable(const StringTable& rules)
{
    std::vector<ListRow> rows;
    for (int r = 1; r <= rules.LastRow(); ++r) {
        ListRow row;
        row.code = rules.Cell(r, kColumnCode);
        row.caption = CaptionForCode(row.code);
        row.text = rules.Cell(r, kColumnText);
        // Read as a number, so "1.0" enables a rule as well; "2" or an empty cell does not.
        row.enabled = PrefsConversions::NumericValue(rules.Cell(r, kColumnEnabled)) == 1.0;
        rows.push_back(std::move(row));
    }
    return rows;
}

StringTable TableFromRows(const std::vector<ListRow>& rows)
{
    StringTable rules(Preferences::kSkipRuleColumns);
    // The order of these cells must match the kColumn constants that RowsFromTable reads by.
    for (const ListRow& row : rows)
        rules.AppendRow({row.code, row.text, row.enabled ? QStringLiteral("1") : QStringLiteral("0")});
    return rules;
}

ListRow NewRule(int conditionRow, const QString& fieldText)
{
    ListRow row;
    ReplaceRule(row, conditionRow, fieldText);
    row.enabled = true;
    return row;
}

void ReplaceRule(ListRow& row, int conditionRow, const QString& fieldText)
{
    const QStringList captions = ConditionCaptions();
    row.caption = (conditionRow >= 0 && conditionRow < captions.size()) ? captions.at(conditionRow) : QString();
    row.text = fieldText.trimmed();
    // Written even for a row outside the captions: -1 leaves an empty caption and the code "-1".
    row.code = QString::number(conditionRow);
}

bool FieldMakesRule(const QString& fieldText)
{
    return !fieldText.trimmed().isEmpty();
}

CellTextStyle TextStyle(int column, bool selected, const QString& text)
{
    // Counts list columns, where 1 is the address, not the table's columns, where 1 is the code.
    if (column != 1)
        return {selected ? kWhite : kBlack, false};
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return {kWebAddress, true};
    return {kPlainAddress, false};
}

} // namespace SkipRuleEditor
