// The Skip panel: the list of skip rules with a check box per rule, and the
// editor under it (condition pop-up, address field, Add, Replace, Delete).
// The editor works on the list alone; OK stores the list as the rules.

#include "dialogs/Dlg_Prefs.h"

#include "common/NamedTexts.h"
#include "dialogs/PrefsControls.h"
#include "dialogs/PrefsListBox.h"
#include "dialogs/SkipRuleEditor.h"
#include "shell/AppBase.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace PrefsControls;
using SkipRuleEditor::ListRow;

namespace {

// Lies beyond the two columns with headings. A tree item keeps text for a column the view does not
// show, so the rule's code travels with its row unseen.
constexpr int kColumnCode = 15;

// Writes everything of a rule except its enabled state. Replacing a rule in an existing row thus
// leaves the tick as the user set it, and newRuleRow adds the state for new rows.
void showRule(QTreeWidgetItem* item, const ListRow& rule)
{
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setText(0, rule.caption);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    item->setText(1, rule.text);
    item->setText(kColumnCode, rule.code);
}

// The caller owns the returned row until it is added to the list, which then takes it over.
QTreeWidgetItem* newRuleRow(const ListRow& rule)
{
    auto* item = new QTreeWidgetItem;
    showRule(item, rule);
    // The check box appears only once a state is set; the checkable flag alone does not draw one.
    item->setCheckState(0, rule.enabled ? Qt::Checked : Qt::Unchecked);
    return item;
}

QTreeWidgetItem* selectedRow(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

// The way back from showRule and newRuleRow: reads a whole rule out of its row, so the list itself
// holds the edited rules until StoreSkipList.
ListRow ruleOf(const QTreeWidgetItem* item)
{
    ListRow rule;
    rule.caption = item->text(0);
    rule.text = item->text(1);
    rule.enabled = item->checkState(0) == Qt::Checked;
    rule.code = item->text(kColumnCode);
    return rule;
}

} // namespace

QWidget* Dlg_Prefs::CreateSkipPanel()
{
    QWidget* panel = Panel(TabPanel1, QStringLiteral("SkipPanel"));

    LB_SkipList = ListBox(panel, QStringLiteral("LB_SkipList"), {22, 20, 418, 279});
    LB_SkipList->setRootIsDecorated(false);
    LB_SkipList->SetVisibleColumns({130, 1}, 1);
    LB_SkipList->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    LB_SkipList->header()->setSectionsMovable(false);
    LB_SkipList->TextLookOf = [](const QTreeWidgetItem* item, int column, bool selected) {
        const SkipRuleEditor::CellTextStyle style = SkipRuleEditor::TextStyle(column, selected, item->text(column));
        return PrefsListBox::TextLook{style.colour, style.underline};
    };
    connect(LB_SkipList, &QTreeWidget::itemSelectionChanged, this, [this] { LB_SkipList_SelectionChanged(); });

    ED_SkipURL = Field(panel, QStringLiteral("ED_SkipURL"), {191, 309, 249, 22});
    connect(ED_SkipURL, &QLineEdit::textChanged, this, [this] { ED_SkipURL_TextChanged(); });
    StaticText17 = Label(panel, QStringLiteral("StaticText17"), QStringLiteral("URL"), {25, 311, 26, 16});
    Popup_SkipCondition
        = Popup(panel, QStringLiteral("Popup_SkipCondition"), SkipRuleEditor::ConditionCaptions(), {55, 309, 130, 22});

    Push_SkipAdd = Button(panel, QStringLiteral("Push_SkipAdd"), kStandardButtons::kAddBtn(), {355, 341, 85, 20});
    Push_SkipEdit = Button(panel, QStringLiteral("Push_SkipEdit"), kStandardButtons::kReplaceBtn(), {258, 341, 85, 20});
    Push_SkipRemove
        = Button(panel, QStringLiteral("Push_SkipRemove"), kStandardButtons::kDeleteBtn(), {166, 341, 85, 20});
    // With an empty field and no row selected none of the three has anything to work on. The
    // handlers for the selection and the text enable them later.
    for (QPushButton* button : {Push_SkipAdd, Push_SkipEdit, Push_SkipRemove}) {
        button->setFont(SmallSystemFont());
        button->setEnabled(false);
    }
    connect(Push_SkipAdd, &QPushButton::clicked, this, [this] { Push_SkipAdd_Pressed(); });
    connect(Push_SkipEdit, &QPushButton::clicked, this, [this] { Push_SkipEdit_Pressed(); });
    connect(Push_SkipRemove, &QPushButton::clicked, this, [this] { Push_SkipRemove_Pressed(); });
    return panel;
}

void Dlg_Prefs::LB_SkipList_Opening()
{
    LB_SkipList->SetHeadings({Multilingua::kCondition(), QStringLiteral("URL")});
}

void Dlg_Prefs::LoadSkipList()
{
    // Deletes the old rows, so loading again replaces the rules instead of adding to them.
    LB_SkipList->clear();
    for (const ListRow& rule : SkipRuleEditor::RowsFromTable(Main().Prefs_URL_Skip))
        LB_SkipList->addTopLevelItem(newRuleRow(rule));
}

void Dlg_Prefs::StoreSkipList()
{
    std::vector<ListRow> rules;
    rules.reserve(static_cast<size_t>(LB_SkipList->topLevelItemCount()));
    for (int row = 0; row < LB_SkipList->topLevelItemCount(); ++row)
        rules.push_back(ruleOf(LB_SkipList->topLevelItem(row)));
    // Replaces the whole table, in list order. Text still in the address field that was not added
    // or put into a row is not stored.
    Main().Prefs_URL_Skip = SkipRuleEditor::TableFromRows(rules);
}

void Dlg_Prefs::LB_SkipList_SelectionChanged()
{
    const QTreeWidgetItem* row = selectedRow(LB_SkipList);
    if (!row) {
        Push_SkipRemove->setEnabled(false);
        Push_SkipEdit->setEnabled(false);
        Popup_SkipCondition->setCurrentIndex(0);
        ED_SkipURL->clear();
        // Clearing an already empty field raises no change signal, so the state of Add is settled
        // by a direct call.
        ED_SkipURL_TextChanged();
        return;
    }
    Push_SkipRemove->setEnabled(true);
    // Provisional: the call after the text is set turns Replace off again if the row's address
    // does not make a rule.
    Push_SkipEdit->setEnabled(true);
    Popup_SkipCondition->setCurrentIndex(SkipRuleEditor::ConditionRowForCode(row->text(kColumnCode)));
    ED_SkipURL->setText(row->text(1));
    // Add and Replace follow the text, also when it did not change.
    ED_SkipURL_TextChanged();
    // Typing straight away replaces the whole address.
    ED_SkipURL->setFocus();
    ED_SkipURL->selectAll();
}

// Add depends on the text alone, Replace on the text and a selected row. With a usable text and no
// selection Replace is left as it is, since the selection handler has already disabled it.
void Dlg_Prefs::ED_SkipURL_TextChanged()
{
    const bool makesRule = SkipRuleEditor::FieldMakesRule(ED_SkipURL->text());
    Push_SkipAdd->setEnabled(makesRule);
    if (!makesRule)
        Push_SkipEdit->setEnabled(false);
    else if (selectedRow(LB_SkipList))
        Push_SkipEdit->setEnabled(true);
}

void Dlg_Prefs::Push_SkipAdd_Pressed()
{
    // A new rule always goes last, enabled; the same rule may be there twice.
    QTreeWidgetItem* item
        = newRuleRow(SkipRuleEditor::NewRule(Popup_SkipCondition->currentIndex(), ED_SkipURL->text()));
    LB_SkipList->addTopLevelItem(item);
    // Selecting the new row runs LB_SkipList_SelectionChanged, which copies the rule back into the
    // editor. The pop-up and the field are therefore reset after this line; done before, they
    // would be filled again.
    LB_SkipList->setCurrentItem(item);
    Popup_SkipCondition->setCurrentIndex(0);
    ED_SkipURL->clear();
}

void Dlg_Prefs::Push_SkipEdit_Pressed()
{
    QTreeWidgetItem* item = selectedRow(LB_SkipList);
    if (!item)
        return;
    // Starts from the row's present rule, so whatever ReplaceRule leaves alone is kept.
    ListRow rule = ruleOf(item);
    SkipRuleEditor::ReplaceRule(rule, Popup_SkipCondition->currentIndex(), ED_SkipURL->text());
    showRule(item, rule);
    Popup_SkipCondition->setCurrentIndex(0);
    // The row stays selected, but the empty text disables Replace until something usable is typed.
    ED_SkipURL->clear();
}

void Dlg_Prefs::Push_SkipRemove_Pressed()
{
    QTreeWidgetItem* item = selectedRow(LB_SkipList);
    if (!item)
        return;
    // The row was looked up first, because after this nothing is selected to find it by. The
    // selection handler also runs while the row still exists.
    LB_SkipList->clearSelection();
    // Deleting a tree item also takes it out of its list.
    delete item;
    // No row is selected afterwards, whichever row became the current one.
    LB_SkipList->clearSelection();
    // Clearing an empty selection raises no signal, so the editor and buttons are reset by a
    // direct call.
    LB_SkipList_SelectionChanged();
}
