// The skip-rule editor: the rules as list rows and back, the colours of
// the address column, and Add, Replace and Delete in the window with the
// enabled states of their buttons.

#include "PrefsWindowFixture.h"

#include "dialogs/PrefsListBox.h"
#include "dialogs/SkipRuleEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using SkipRuleEditor::ListRow;

// Builds a rule table from rows of condition code, address text and enabled flag, the order in
// which the rules are stored.
StringTable rulesOf(std::initializer_list<QStringList> rows)
{
    StringTable table(Preferences::kSkipRuleColumns);
    for (const QStringList& row : rows)
        table.AppendRow(row);
    return table;
}

TEST(SkipRuleEditor, StoredRulesBecomeRowsAndGoBackUnchanged)
{
    const StringTable stored = rulesOf({
        {"0", "http://ads.example/", "1"},
        {"5", "index.html", "0"},
        {"7", "unknown code", "1"}, // no caption, code kept
        {" 2", "padded code", "1"}, // not exactly a code: no caption either
        {"2", "same", "1"},
        {"2", "same", "1"}, // duplicates stay
    });
    // A list row holds the caption, the text, the switch and the stored code. Keeping the code
    // apart from the caption lets "7" and " 2" survive, although neither has a caption to
    // translate back.
    const std::vector<ListRow> rows = SkipRuleEditor::RowsFromTable(stored);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (ListRow{"starts with", "http://ads.example/", true, "0"}));
    EXPECT_EQ(rows[1], (ListRow{"is not equal to", "index.html", false, "5"}));
    EXPECT_EQ(rows[2], (ListRow{"", "unknown code", true, "7"}));
    EXPECT_EQ(rows[3].caption, "");
    // The whole table is compared, so order, duplicates and the blank in " 2" all have to come
    // back exactly.
    EXPECT_EQ(SkipRuleEditor::TableFromRows(rows), stored);
}

TEST(SkipRuleEditor, EnabledFlagsReadAsTheNumberOne)
{
    // Only the first flag has the numeric value 1. A different number, an empty cell and a word
    // all read as off.
    const StringTable stored = rulesOf({{"1", "a", "1.0"}, {"1", "b", "2"}, {"1", "c", ""}, {"1", "d", "yes"}});
    const std::vector<ListRow> rows = SkipRuleEditor::RowsFromTable(stored);
    EXPECT_TRUE(rows[0].enabled);
    EXPECT_FALSE(rows[1].enabled);
    EXPECT_FALSE(rows[2].enabled);
    EXPECT_FALSE(rows[3].enabled);
    // Stored back as "1" or "0".
    EXPECT_EQ(SkipRuleEditor::TableFromRows(rows).Cell(1, 3), "1");
    EXPECT_EQ(SkipRuleEditor::TableFromRows(rows).Cell(2, 3), "0");
}

TEST(SkipRuleEditor, NewAndReplacedRulesTakeTheTrimmedTextAndTheConditionsCode)
{
    // The condition is given by its row in the pop-up, and the code is that row number as text:
    // row 3 gives "3". A new rule starts switched on.
    const ListRow added = SkipRuleEditor::NewRule(3, "  tracking  ");
    EXPECT_EQ(added, (ListRow{"doesn't contain", "tracking", true, "3"}));

    // Replacing rewrites caption, text and code but leaves the switch alone, so a rule that was
    // off stays off.
    ListRow switchedOff{"", "old", false, "7"};
    SkipRuleEditor::ReplaceRule(switchedOff, 4, " new ");
    EXPECT_EQ(switchedOff, (ListRow{"is equal to", "new", false, "4"}));

    EXPECT_FALSE(SkipRuleEditor::FieldMakesRule("  \t "));
    EXPECT_TRUE(SkipRuleEditor::FieldMakesRule(" x "));
    EXPECT_EQ(SkipRuleEditor::ConditionRowForCode("5"), 5);
    // A code without a row of its own selects the first condition. Replacing such a rule without
    // choosing another condition therefore stores "0" instead of "7".
    EXPECT_EQ(SkipRuleEditor::ConditionRowForCode("7"), 0);
}

TEST(SkipRuleEditor, AddressColumnIsBlueAndUnderlinedOnlyForHttpAddresses)
{
    using Style = SkipRuleEditor::CellTextStyle;
    const Style web{SkipRuleEditor::kWebAddress, true};
    const Style plain{SkipRuleEditor::kPlainAddress, false};
    struct Case {
        int column;
        bool selected;
        const char* text;
        Style style;
    };
    const Case cases[] = {
        {1, false, "http://example.com/", web},
        {1, false, "HTTP://EXAMPLE.COM/", web},
        {1, true, "http://example.com/", web}, // also on the selection colour
        {1, false, "https://example.com/", plain},
        {1, false, "example.com/logout", plain},
        {1, true, " http://leading-blank", plain},
        {0, false, "starts with", Style{QColor(0, 0, 0), false}},
        {0, true, "starts with", Style{QColor(255, 255, 255), false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkipRuleEditor::TextStyle(c.column, c.selected, QString::fromUtf8(c.text)), c.style) << c.text;
}

class SkipEditorTest : public PrefsWindowTest {
protected:
    void SetUp() override
    {
        PrefsWindowTest::SetUp();
        // One rule with a known code, switched on, and one with an unknown code, switched off.
        // They have to be stored before Open, because the window fills its list from them.
        app->Prefs_URL_Skip = rulesOf({{"0", "http://ads.example/", "1"}, {"7", "odd", "0"}});
        window = Open();
        window->TabPanel1->setCurrentIndex(Dlg_Prefs::kSkip);
    }

    struct Buttons {
        bool add;
        bool replace;
        bool remove;
        // The defaulted comparison lets a test check all three buttons in one expectation.
        bool operator==(const Buttons&) const = default;
    };
    Buttons ButtonStates() const
    {
        return {window->Push_SkipAdd->isEnabled(), window->Push_SkipEdit->isEnabled(),
                window->Push_SkipRemove->isEnabled()};
    }
    // Making a row current also selects it, which loads the rule into the editor just as a click
    // would. Rows count from 0 here, unlike in the tables.
    void Select(int row) { window->LB_SkipList->setCurrentItem(window->LB_SkipList->topLevelItem(row)); }
    // Gives caption, address, switch and the code from column 15. The row must exist, as the item
    // is used without a check.
    QStringList RowTexts(int row) const
    {
        const QTreeWidgetItem* item = window->LB_SkipList->topLevelItem(row);
        return {item->text(0), item->text(1), item->checkState(0) == Qt::Checked ? "on" : "off", item->text(15)};
    }

    Dlg_Prefs* window = nullptr;
};

TEST_F(SkipEditorTest, OpensWithTheStoredRulesAndNothingToPress)
{
    ASSERT_EQ(window->LB_SkipList->topLevelItemCount(), 2);
    EXPECT_EQ(RowTexts(0), QStringList({"starts with", "http://ads.example/", "on", "0"}));
    EXPECT_EQ(RowTexts(1), QStringList({"", "odd", "off", "7"}));
    EXPECT_TRUE(window->LB_SkipList->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(ButtonStates(), (Buttons{false, false, false}));
    EXPECT_EQ(window->Popup_SkipCondition->currentText(), "starts with");
    EXPECT_EQ(window->Popup_SkipCondition->count(), 6);
}

TEST_F(SkipEditorTest, TypingEnablesAddAndReplaceOnlyForARealText)
{
    window->ED_SkipURL->setText(QStringLiteral("   "));
    EXPECT_EQ(ButtonStates(), (Buttons{false, false, false}));
    window->ED_SkipURL->setText(QStringLiteral("logout"));
    // Add needs a text, Delete needs a selected rule, and Replace needs both. The states below
    // follow from that.
    EXPECT_EQ(ButtonStates(), (Buttons{true, false, false}));

    Select(0);
    // Selecting a rule replaces "logout" with its address and marks the whole text, so typing
    // overwrites it.
    EXPECT_EQ(window->ED_SkipURL->text(), "http://ads.example/");
    EXPECT_EQ(window->ED_SkipURL->selectedText(), "http://ads.example/");
    EXPECT_EQ(ButtonStates(), (Buttons{true, true, true}));
    window->ED_SkipURL->setText(QStringLiteral(" "));
    EXPECT_EQ(ButtonStates(), (Buttons{false, false, true}));
}

TEST_F(SkipEditorTest, AddAppendsAnEnabledRuleEvenWhenItIsThereAlready)
{
    Select(1);
    // Both fields are set again in each round, because adding a rule empties the editor and puts
    // the condition back to the first row.
    for (int round = 0; round < 2; ++round) {
        window->Popup_SkipCondition->setCurrentIndex(2);
        window->ED_SkipURL->setText(QStringLiteral("  banner  "));
        window->Push_SkipAdd_Pressed();
    }
    ASSERT_EQ(window->LB_SkipList->topLevelItemCount(), 4);
    EXPECT_EQ(RowTexts(1), QStringList({"", "odd", "off", "7"})); // the selected rule is untouched
    EXPECT_EQ(RowTexts(2), QStringList({"contains", "banner", "on", "2"}));
    EXPECT_EQ(RowTexts(3), RowTexts(2));
    // The new rule is selected and the editor emptied.
    EXPECT_EQ(window->LB_SkipList->currentItem(), window->LB_SkipList->topLevelItem(3));
    EXPECT_TRUE(window->LB_SkipList->topLevelItem(3)->isSelected());
    EXPECT_EQ(window->ED_SkipURL->text(), "");
    EXPECT_EQ(window->Popup_SkipCondition->currentIndex(), 0);
    // The new rule is selected, but its address is not loaded into the editor. With the field
    // empty, only Delete can be pressed.
    EXPECT_EQ(ButtonStates(), (Buttons{false, false, true}));
}

TEST_F(SkipEditorTest, ReplaceRewritesTheSelectedRuleAndKeepsItsSwitch)
{
    Select(1);
    EXPECT_EQ(window->Popup_SkipCondition->currentIndex(), 0); // code 7 has no row of its own
    window->Popup_SkipCondition->setCurrentIndex(1);
    window->ED_SkipURL->setText(QStringLiteral(" .zip "));
    window->Push_SkipEdit_Pressed();
    EXPECT_EQ(RowTexts(1), QStringList({"ends with", ".zip", "off", "1"}));
    EXPECT_TRUE(window->LB_SkipList->topLevelItem(1)->isSelected());
    EXPECT_EQ(window->ED_SkipURL->text(), "");
    EXPECT_EQ(ButtonStates(), (Buttons{false, false, true}));

    // Clearing the selection leaves the current item in place, so Replace has to go by what is
    // selected. The handler is called directly here and cannot rely on its button being disabled.
    window->LB_SkipList->clearSelection();
    window->ED_SkipURL->setText(QStringLiteral("ignored"));
    window->Push_SkipEdit_Pressed(); // no rule selected: nothing happens
    EXPECT_EQ(RowTexts(0), QStringList({"starts with", "http://ads.example/", "on", "0"}));
}

TEST_F(SkipEditorTest, DeleteRemovesTheSelectedRuleAndLeavesNothingSelected)
{
    Select(0);
    window->Push_SkipRemove_Pressed();
    ASSERT_EQ(window->LB_SkipList->topLevelItemCount(), 1);
    EXPECT_EQ(RowTexts(0), QStringList({"", "odd", "off", "7"}));
    EXPECT_TRUE(window->LB_SkipList->selectedItems().isEmpty());
    // Row 0 is now the rule "odd", which moved up when the first one was removed.
    Select(0);
    window->Push_SkipRemove_Pressed();
    EXPECT_EQ(window->LB_SkipList->topLevelItemCount(), 0);
    EXPECT_EQ(ButtonStates(), (Buttons{false, false, false}));
    EXPECT_EQ(window->ED_SkipURL->text(), "");
    EXPECT_EQ(window->Popup_SkipCondition->currentIndex(), 0);
    PressOk(window);
    // An empty list is a valid result: OK stores a table without rows and does not keep the old
    // rules.
    EXPECT_EQ(app->Prefs_URL_Skip.LastRow(), 0);
}

TEST_F(SkipEditorTest, OkStoresTheListAsShownAndCancelDropsIt)
{
    window->LB_SkipList->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    window->ED_SkipURL->setText(QStringLiteral("cart"));
    window->Popup_SkipCondition->setCurrentIndex(5);
    window->Push_SkipAdd_Pressed();
    const StringTable before = app->Prefs_URL_Skip;
    PressCancel(window);
    EXPECT_EQ(app->Prefs_URL_Skip, before);

    // The cancelled edits are made once more in a new window. It opens with two rules, so the
    // added "cart" was not kept.
    window = Open();
    ASSERT_EQ(window->LB_SkipList->topLevelItemCount(), 2);
    window->LB_SkipList->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    window->ED_SkipURL->setText(QStringLiteral("cart"));
    window->Popup_SkipCondition->setCurrentIndex(5);
    window->Push_SkipAdd_Pressed();
    PressOk(window);
    EXPECT_EQ(app->Prefs_URL_Skip, rulesOf({{"0", "http://ads.example/", "0"}, {"7", "odd", "0"}, {"5", "cart", "1"}}));
    // In the saved file a rule is a line with code, address and flag separated by tabs; the
    // unknown code 7 is written as it was.
    EXPECT_TRUE(SavedFile().contains("/URLSkip=\t7\todd\t0"));
}

TEST_F(SkipEditorTest, AddressCellsArePaintedInTheirColours)
{
    // Model rows and columns count from 0, so (0, 1) is the address cell of the http rule and (1,
    // 1) that of "odd". This checks that the list passes the editor's styles on to its painting.
    const PrefsListBox::TextLook look = window->LB_SkipList->LookOf(window->LB_SkipList->model()->index(0, 1), false);
    EXPECT_EQ(look.colour, SkipRuleEditor::kWebAddress);
    EXPECT_TRUE(look.underline);
    const PrefsListBox::TextLook other = window->LB_SkipList->LookOf(window->LB_SkipList->model()->index(1, 1), true);
    EXPECT_EQ(other.colour, SkipRuleEditor::kPlainAddress);
    EXPECT_FALSE(other.underline);
}

} // namespace
