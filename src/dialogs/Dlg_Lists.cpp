// The lists window's layout, its toolbar commands and everything the person
// does to the rows: new, edit, delete, duplicate, the list-name menu and
// drops of text or files.

#include "dialogs/Dlg_Lists.h"

#include "common/MessageDialog.h"
#include "common/NamedTexts.h"
#include "dialogs/CellEditor.h"
#include "dialogs/ListsAddressList.h"
#include "dialogs/ListsRowDelegate.h"
#include "dialogs/URLListDrop.h"
#include "dialogs/URLListEditing.h"
#include "platform/Choosers.h"
#include "shell/Toolbar_Lists.h"

#include <QCursor>
#include <QFileInfo>
#include <QFrame>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kAddress = ListsAddressList::kAddressColumn;
constexpr int kListName = ListsAddressList::kListNameColumn;
// The double-arrow picture takes the first 15 pixels of a list-name cell.
constexpr int kPictureWidth = 15;
} // namespace

Dlg_Lists::Dlg_Lists() : QMainWindow(nullptr)
{
    // close() deletes the window, so it has to be created with new and not used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Dlg_Lists"));
    setWindowTitle(GenericStrings::kLists());
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(32000, 32000);
    createControls();
    // The editor keeps the list's pointer, so the list must exist first. Event_Opening comes last
    // because it uses the toolbar buttons and fills the list.
    m_editor = std::make_unique<TreeCellEditor>(LB_Addresses);
    AddMenuHandlers();
    Event_Opening();
}

void Dlg_Lists::createControls()
{
    ToolbarLists = new Toolbar_Lists(this);
    // Connected before CreateWidget is called below, so an Opening raised while the widget is
    // being built is received too.
    connect(ToolbarLists, &platform::Toolbar::Opening, this, [this] { ToolbarLists_Opening(); });
    connect(ToolbarLists, &platform::Toolbar::Pressed, this,
            [this](platform::ToolbarItem* item) { ToolbarLists_Pressed(item->Name()); });

    auto* content = new QWidget(this);
    ToolbarSeparator = new QFrame(content);
    ToolbarSeparator->setObjectName(QStringLiteral("ToolbarSeparator"));
    ToolbarSeparator->setFrameShape(QFrame::HLine);
    ToolbarSeparator->setFrameShadow(QFrame::Sunken);
    ToolbarSeparator->setFixedHeight(2);
    // Stays hidden until the toolbar reports Opening.
    ToolbarSeparator->hide();

    LB_Addresses = new ListsAddressList(content);
    LB_Addresses->setObjectName(QStringLiteral("LB_Addresses"));
    LB_Addresses_Opening();

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolbarSeparator);
    layout->addWidget(LB_Addresses, 1);
    setCentralWidget(content);
    addToolBar(Qt::TopToolBarArea, ToolbarLists->CreateWidget(this));
}

void Dlg_Lists::ToolbarLists_Opening()
{
    // A rule under the toolbar that spans the window's width.
    ToolbarSeparator->show();
}

void Dlg_Lists::LB_Addresses_Opening()
{
    LB_Addresses->setHeaderLabels({QStringLiteral("URL"), Multilingua::kListName()});
    LB_Addresses->SetEmptyHint(kHelp::kHelp_URLLists());
    // A callback instead of a signal, because the list needs the answer: true means that the press
    // has been dealt with here.
    LB_Addresses->CellPressed
        = [this](int row, int column, int x, int y) { return LB_Addresses_CellPressed(row, column, x, y); };
    LB_Addresses->DoublePressed = [this] { LB_Addresses_DoublePressed(); };
    LB_Addresses->DropObject = [this](const QMimeData& data) { LB_Addresses_DropObject(data); };
    connect(LB_Addresses, &QTreeWidget::itemSelectionChanged, this, [this] { LB_Addresses_SelectionChanged(); });
}

void Dlg_Lists::SetCellEditor(std::unique_ptr<CellEditor> editor)
{
    // Takes ownership and destroys the former editor. The new one must not be null, as the edit
    // commands and SaveList call it without a test.
    m_editor = std::move(editor);
}

void Dlg_Lists::AddURL(const QString& url, const QString& listName, bool enabled)
{
    LB_Addresses->AppendRow(url, listName, enabled);
}

void Dlg_Lists::ToolbarLists_Pressed(const QString& itemName)
{
    // Edit works on this first selected row only, while Delete and Duplicate go through the whole
    // selection. A value below 0 means that nothing is selected, and then those three commands do
    // nothing.
    const int selected = LB_Addresses->FirstSelectedRow();
    if (itemName == QLatin1String("NewButton")) {
        AddURL(QString(), GenericStrings::kDefault(), true);
        // The new row is the last one: with three rows before, RowCount() is now 4 and the row to
        // edit is 3. It is edited without being selected.
        m_editor->Edit(LB_Addresses->RowCount() - 1, kAddress);
    } else if (itemName == QLatin1String("EditButton")) {
        if (selected >= 0)
            m_editor->Edit(selected, kAddress);
    } else if (itemName == QLatin1String("DeleteButton")) {
        if (selected >= 0)
            DeleteSelection();
    } else if (itemName == QLatin1String("DuplicateButton")) {
        if (selected >= 0)
            Duplicate();
    }
}

void Dlg_Lists::DeleteSelection()
{
    QStringList addresses;
    for (int row = 0; row < LB_Addresses->RowCount(); ++row)
        if (LB_Addresses->IsSelected(row))
            addresses << LB_Addresses->CellText(row, kAddress);
    // The question depends on the selected addresses alone. Nothing ends the command, Ask needs a
    // confirmation, and any other kind goes straight on to the removal.
    const DeleteQuestion question = DeleteQuestionFor(addresses);
    if (question.kind == DeleteQuestion::Kind::Nothing)
        return;
    if (question.kind == DeleteQuestion::Kind::Ask) {
        const int answer = ShowMessageDialog(MessageDialogKind::Caution, GenericStrings::kWarning(), question.text,
                                             QString(), kStandardButtons::kOkBtn(), kStandardButtons::kCancelBtn(),
                                             QString(), true, false, this, false);
        // Any answer but the action button keeps the rows.
        if (answer != MessageDialogResult::Action)
            return;
    }
    // Removed from the bottom so that the rows still to be visited keep their numbers. With rows 1
    // and 2 selected, removing 1 first would turn row 2 into row 1, and a walk going down would
    // step over it.
    for (int row = LB_Addresses->RowCount() - 1; row >= 0; --row)
        if (LB_Addresses->IsSelected(row))
            LB_Addresses->RemoveRow(row);
}

void Dlg_Lists::Duplicate()
{
    // Walked from the bottom; the copies land below the rows walked.
    for (int row = LB_Addresses->RowCount() - 1; row >= 0; --row) {
        // With rows A, B, C and A and C selected, C is copied to row 3 and then A to row 4, giving
        // A, B, C, C, A. The loop takes its start from the row count before the first copy, so
        // copies are not copied again.
        if (LB_Addresses->IsSelected(row))
            AddURL(LB_Addresses->CellText(row, kAddress), LB_Addresses->CellText(row, kListName),
                   LB_Addresses->IsChecked(row));
    }
}

bool Dlg_Lists::LB_Addresses_CellPressed(int row, int column, int x, int y)
{
    // Noted before the picture test, so a press anywhere in a row tells a following double press
    // which column to edit.
    Status_Column = column;
    // x runs from the cell's left edge: 14 is still on the picture, 15 is not.
    const bool onPicture = column == kListName && x < kPictureWidth && y <= ListsRowDelegate::kRowHeight;
    if (!onPicture)
        return false;

    // The names come from the rows as they are now, not from the settings, so a name typed since
    // the last save is offered too. Repeated names are passed on as they stand.
    QStringList names;
    for (int r = 0; r < LB_Addresses->RowCount(); ++r)
        names << LB_Addresses->CellText(r, kListName);
    const QString rename = kStandardButtons::kEditAsBtn();
    const std::vector<platform::PopupItem> items = ListNameMenu(names, LB_Addresses->CellText(row, kListName), rename);
    const int chosen = platform::Choosers::Current().Popup(this, items, QCursor::pos());
    // Gets the same items and rename text the menu was built from, as it has to tell the rename
    // entry from the list names. A choice that is neither Assign nor Rename leaves the row alone.
    const ListNameChoice choice = ChoiceFromListNameMenu(items, chosen, rename);
    if (choice.kind == ListNameChoice::Kind::Assign)
        LB_Addresses->SetCellText(row, kListName, choice.name);
    else if (choice.kind == ListNameChoice::Kind::Rename)
        m_editor->Edit(row, kListName);
    // Handled: the press changes neither the selection nor a check box.
    return true;
}

void Dlg_Lists::LB_Addresses_DoublePressed()
{
    // The row comes from the selection and the column from the last press, so the press has to be
    // handled before this runs.
    const int row = LB_Addresses->FirstSelectedRow();
    if (row >= 0)
        m_editor->Edit(row, Status_Column);
}

void Dlg_Lists::LB_Addresses_SelectionChanged()
{
    // One selected row is enough to enable all three buttons, which matches the test in
    // ToolbarLists_Pressed.
    const bool any = LB_Addresses->FirstSelectedRow() >= 0;
    ToolbarLists->EditButton->SetEnabled(any);
    ToolbarLists->DeleteButton->SetEnabled(any);
    ToolbarLists->DuplicateButton->SetEnabled(any);
}

void Dlg_Lists::LB_Addresses_DropObject(const QMimeData& data)
{
    QStringList files;
    // Only local files count here. A link dragged from a browser leaves the list empty, and the
    // drop is then taken as text.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    if (!files.isEmpty()) {
        bool stop = false;
        for (const QString& path : files) {
            addDroppedFile(path, &stop);
            if (stop)
                break;
        }
        // Files win over text: a drag that carries both must not also add its text as rows.
        return;
    }
    if (data.hasText()) {
        // Each piece becomes an enabled row in the default list.
        for (const QString& piece : PiecesOfDroppedText(data.text()))
            AddURL(piece, GenericStrings::kDefault(), true);
    }
}

void Dlg_Lists::addDroppedFile(const QString& path, bool* stop)
{
    // Lines adds one row per line. Skipped adds nothing and says nothing, and the drop goes on
    // with the next file.
    const DroppedFile file = ReadDroppedFile(path);
    switch (file.kind) {
    case DroppedFile::Kind::Lines:
        for (const QString& line : file.lines)
            AddURL(line, GenericStrings::kDefault(), true);
        break;
    case DroppedFile::Kind::Skipped:
        break;
    case DroppedFile::Kind::TooLarge:
        // The warning names the file without its folder. The stop flag is left alone, so the files
        // after this one are still read once the message is closed.
        ShowMessageDialog(MessageDialogKind::Caution, GenericStrings::kWarning(),
                          DroppedFileTooLargeText(QFileInfo(path).fileName()), QString(), kStandardButtons::kOkBtn(),
                          QString(), QString(), false, false, this, false);
        break;
    case DroppedFile::Kind::Unreadable:
        // A file that cannot be read ends the drop there; what earlier
        // files added stays.
        *stop = true;
        break;
    }
}
