/*
 * Checks the Select All command from both ends: whether the menu item is enabled for a control,
 * and what is selected when the command runs. Most tests pass the control in directly; the menu
 * handler test goes through a window, its focused control and a menu item found by object name.
 * Enabling depends on the kind of control and on whether it has content, so the item has to be
 * updated again when focus or text changes. A last test covers the handler that closes the window
 * a button belongs to.
 */
#include "common/DialogHandlers.h"
#include "common/SelectAll.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The list belongs to parent, which deletes it; callers must not. With rows = 0 the list stays
// empty, which the enabling table needs.
QListWidget* listWith(QWidget* parent, int rows, QAbstractItemView::SelectionMode mode)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(mode);
    for (int i = 0; i < rows; ++i)
        list->addItem(QStringLiteral("row %1").arg(i));
    return list;
}

// Counts rows through the selection model. The lists here have one column, so a selected item is a
// selected row.
int selectedRows(QListWidget* list)
{
    return int(list->selectionModel()->selectedRows().size());
}

} // namespace

TEST(SelectAll, EnablingFollowsTheFocusedControlKind)
{
    // Never shown and never given focus: the enabling rule works from the control passed in, not
    // from what is on screen. The window owns the controls created below.
    QWidget window;
    auto* emptyField = new QLineEdit(&window);
    auto* field = new QLineEdit(QStringLiteral("x"), &window);
    auto* emptyArea = new QTextEdit(&window);
    auto* area = new QTextEdit(QStringLiteral("text"), &window);
    auto* plainArea = new QPlainTextEdit(QStringLiteral("text"), &window);
    auto* combo = new QComboBox(&window);
    // An editable combo box counts as a text field, so its text decides. The pop-up below is not
    // editable and stays disabled although it has an item.
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("abc"));
    auto* emptyCombo = new QComboBox(&window);
    emptyCombo->setEditable(true);
    auto* popup = new QComboBox(&window);
    popup->addItem(QStringLiteral("item"));
    auto* several = listWith(&window, 5, QAbstractItemView::ExtendedSelection);
    auto* severalEmpty = listWith(&window, 0, QAbstractItemView::MultiSelection);
    auto* single = listWith(&window, 5, QAbstractItemView::SingleSelection);
    auto* button = new QPushButton(QStringLiteral("b"), &window);
    auto* check = new QCheckBox(QStringLiteral("c"), &window);

    // Enabled needs both content and a control that can select more than one thing: text fields
    // and areas with text, and multi-row lists with rows. A single-selection list is refused even
    // with five rows.
    const struct {
        const char* name;
        QWidget* control;
        bool enabled;
    } cases[] = {
        {"none", nullptr, false},
        {"empty text field", emptyField, false},
        {"text field", field, true},
        {"empty text area", emptyArea, false},
        {"text area", area, true},
        {"plain text area", plainArea, true},
        {"combo box", combo, true},
        {"empty combo box", emptyCombo, false},
        {"pop-up menu", popup, false},
        {"list of several rows", several, true},
        {"empty list of several rows", severalEmpty, false},
        {"single-row list", single, false},
        {"button", button, false},
        {"check box", check, false},
    };
    QAction item(QStringLiteral("Select All"));
    for (const auto& c : cases) {
        item.setEnabled(!c.enabled); // the item is always set, never left
        EnableSelectAllMenu(c.control, &item);
        EXPECT_EQ(item.isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(SelectAllEnabledFor(c.control), c.enabled) << c.name;
    }
}

TEST(SelectAll, SelectsTheWholeContent)
{
    QWidget window;
    auto* field = new QLineEdit(QStringLiteral("hello"), &window);
    // Puts the cursor in the middle, so selecting from the cursor onward would give "llo" and
    // fail.
    field->setCursorPosition(2);
    SelectAllInControl(field);
    EXPECT_EQ(field->selectedText(), QStringLiteral("hello"));

    auto* area = new QTextEdit(QStringLiteral("line one\nline two"), &window);
    SelectAllInControl(area);
    // Lengths are compared because QTextCursor::selectedText() gives a paragraph separator where
    // toPlainText() has a line feed. Both count 8 + 1 + 8 = 17 characters, but the texts are not
    // equal.
    EXPECT_EQ(area->textCursor().selectedText().size(), area->toPlainText().size());

    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("abc"));
    SelectAllInControl(combo);
    // Start 0 with length 3 means the whole of "abc" is selected.
    EXPECT_EQ(combo->lineEdit()->selectionStart(), 0);
    EXPECT_EQ(combo->lineEdit()->selectedText().size(), 3);

    auto* several = listWith(&window, 5, QAbstractItemView::ExtendedSelection);
    // One row is selected beforehand, so the result must grow from 1 to 5.
    several->item(2)->setSelected(true);
    SelectAllInControl(several);
    EXPECT_EQ(selectedRows(several), 5);

    auto* single = listWith(&window, 5, QAbstractItemView::SingleSelection);
    // In a single-selection list the command must not add rows; the count stays 1.
    single->item(1)->setSelected(true);
    SelectAllInControl(single);
    EXPECT_EQ(selectedRows(single), 1);

    SelectAllInControl(nullptr); // nothing to do, no fault
}

TEST(SelectAll, MenuHandlersUseTheWindowsFocusedControl)
{
    QMainWindow window;
    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("Edit"));
    QAction* item = edit->addAction(QStringLiteral("Select All"));
    // The handlers receive only the window, so the item must carry this object name to be found;
    // its caption is not enough.
    item->setObjectName(QString::fromLatin1(kSelectAllMenuItemName));
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* field = new QLineEdit(central);
    auto* button = new QPushButton(central);
    window.show();

    // Qt remembers the focus widget of a window even while that window is not the active one.
    field->setFocus();
    Event_MenuBarSelected(&window);
    EXPECT_FALSE(item->isEnabled());
    field->setText(QStringLiteral("a"));
    // The text has changed since the last call, so the handler is run again, as when the menu is
    // opened anew.
    Event_MenuBarSelected(&window);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(EditSelectAllMenu_Action(&window));
    EXPECT_EQ(field->selectedText(), QStringLiteral("a"));

    button->setFocus();
    Event_MenuBarSelected(&window);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(EditSelectAllMenu_Action(&window)); // handled even when nothing was selected
}

TEST(SelectAll, FindsTheItemSharedBySeveralMenuBars)
{
    // One action, not owned by any window, shown in the menus of two windows.
    QAction shared(QStringLiteral("Select All"));
    // The action is declared before both windows and is therefore destroyed after them. addAction
    // does not take ownership of it.
    shared.setObjectName(QString::fromLatin1(kSelectAllMenuItemName));
    QMainWindow first;
    QMainWindow second;
    first.menuBar()->addMenu(QStringLiteral("Edit"))->addAction(&shared);
    second.menuBar()->addMenu(QStringLiteral("Edit"))->addAction(&shared);
    QLineEdit field(QStringLiteral("text"));
    // No item is passed here, unlike in the table test, so the function has to find the shared
    // action itself.
    EnableSelectAllMenu(&field);
    EXPECT_TRUE(shared.isEnabled());
    EnableSelectAllMenu(nullptr);
    EXPECT_FALSE(shared.isEnabled());
}

TEST(DialogHandlers, CloseButtonClosesOnlyItsWindow)
{
    QWidget first;
    QWidget second;
    auto* close = new QPushButton(&first);
    first.show();
    second.show();
    // The handler is given the button and works out the window from it. The second window shows
    // that other top-level windows stay open.
    CloseWindowOf(close);
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
}
