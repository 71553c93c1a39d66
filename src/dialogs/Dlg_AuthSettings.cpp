/*
 * Runs the modal dialog that edits the user ID and password held in the application object. The
 * constructor creates the controls, binds the menu items and lets Event_Opening fill the fields
 * and lay everything out. RunModal hands the dialog to the runner and schedules its deletion
 * afterwards, so a pointer from Instance() must not be kept past that call. OK copies both fields
 * back before accepting, while Cancel and Escape write nothing.
 */
#include "dialogs/Dlg_AuthSettings.h"

#include "common/ControlLayout.h"
#include "common/DialogHandlers.h"
#include "common/NamedTexts.h"
#include "common/SelectAll.h"
#include "dialogs/AuthDialogLayout.h"
#include "shell/AppBase.h"
#include "shell/Menu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
Dlg_AuthSettings* g_auth = nullptr;

int labelTextWidth(const QLabel* label)
{
    const QFont& font = label->font();
    // The label's own font is measured, since that is what gets drawn. The size is passed in whole
    // points, so 9.75 becomes 9.
    return GetTextWidth(label->text(), font.family(), static_cast<int>(font.pointSizeF()), false);
}
} // namespace

Dlg_AuthSettings* Dlg_AuthSettings::Instance()
{
    if (!g_auth)
        g_auth = new Dlg_AuthSettings;
    return g_auth;
}

std::function<void(Dlg_AuthSettings&)>& Dlg_AuthSettings::ModalRunner()
{
    // The static is returned by reference, so a caller can assign another function, and that one
    // stays in force for later dialogs.
    static std::function<void(Dlg_AuthSettings&)> runner = [](Dlg_AuthSettings& dialog) { dialog.exec(); };
    return runner;
}

Dlg_AuthSettings::Dlg_AuthSettings()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("Dlg_AuthSettings"));
    setWindowTitle(Multilingua::kAuthentication());
    // Modal to the whole program: its opener waits for it.
    setWindowModality(Qt::ApplicationModal);
    // This size and the positions set in createControls hold only until Event_Opening, called at
    // the end of this constructor, computes the real ones.
    setFixedSize(373, 131);
    createControls();
    AddMenuHandlers();
    Event_Opening();
}

Dlg_AuthSettings::~Dlg_AuthSettings()
{
    // Deletion is delayed, so the pointer may already belong to a newer dialog, which this one
    // must not clear.
    if (g_auth == this)
        g_auth = nullptr;
}

void Dlg_AuthSettings::createControls()
{
    // Created in tab order: OK, Cancel, user ID, password.
    Push_OK = new QPushButton(kStandardButtons::kOkBtn(), this);
    Push_OK->setObjectName(QStringLiteral("Push_OK"));
    Push_OK->setDefault(true);
    Push_Cancel = new QPushButton(kStandardButtons::kCancelBtn(), this);
    Push_Cancel->setObjectName(QStringLiteral("Push_Cancel"));
    // Buttons in a QDialog are auto-default unless told otherwise. With that off, Enter presses OK
    // even while Cancel has the focus.
    Push_Cancel->setAutoDefault(false);
    Push_OK->setGeometry(263, 91, 90, 20);
    Push_Cancel->setGeometry(165, 91, 90, 20);

    ED_UserID = new QLineEdit(this);
    ED_UserID->setObjectName(QStringLiteral("ED_UserID"));
    ED_UserID->setGeometry(153, 18, 200, 22);
    ED_Password = new QLineEdit(this);
    ED_Password->setObjectName(QStringLiteral("ED_Password"));
    ED_Password->setGeometry(153, 54, 200, 22);
    // Nothing typed here is shown, nor can it be copied out.
    ED_Password->setEchoMode(QLineEdit::Password);

    ST_Name = new QLabel(Multilingua::kUserAccountID(), this);
    ST_Name->setObjectName(QStringLiteral("ST_Name"));
    ST_Name->setGeometry(20, 18, 127, 22);
    ST_Password = new QLabel(GenericStrings::kPasswordLabel(), this);
    ST_Password->setObjectName(QStringLiteral("ST_Password"));
    ST_Password->setGeometry(20, 54, 127, 22);
    for (QLabel* label : {ST_Name, ST_Password}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    ST_Name->setBuddy(ED_UserID);
    ST_Password->setBuddy(ED_Password);

    setTabOrder(Push_OK, Push_Cancel);
    setTabOrder(Push_Cancel, ED_UserID);
    setTabOrder(ED_UserID, ED_Password);

    connect(Push_OK, &QPushButton::clicked, this, [this] { Push_OK_Pressed(); });
    connect(Push_Cancel, &QPushButton::clicked, this, [this] { Push_Cancel_Pressed(); });
}

void Dlg_AuthSettings::AddMenuHandlers()
{
    Menu& menu = Menu::Shared();
    menu.BindAction(this, QStringLiteral("EditSelectAllMenu"), [this] { return _EditSelectAllMenu_Action(); });
    menu.BindEnabler(this, [this] { Event_MenuBarSelected(); });
}

void Dlg_AuthSettings::Event_Opening()
{
    // Without an application object the fields stay empty and the dialog still opens.
    if (HasMain()) {
        ED_UserID->setText(Main().Prefs_UserID);
        ED_Password->setText(Main().Prefs_Password);
    }
    // The whole ID is selected, so the first key typed replaces it.
    ED_UserID->setSelection(0, static_cast<int>(ED_UserID->text().size()));

    // Needs the label texts and fonts in place, so it can run only after createControls.
    const AuthDialogLayout layout = LayOutAuthDialog(labelTextWidth(ST_Name), labelTextWidth(ST_Password));
    ST_Name->setGeometry(layout.nameLabel);
    ST_Password->setGeometry(layout.passwordLabel);
    ED_UserID->setGeometry(layout.userIDField);
    ED_Password->setGeometry(layout.passwordField);
    setFixedSize(layout.window);
    Push_OK->setGeometry(layout.okButton);
    Push_Cancel->setGeometry(layout.cancelButton);
    // Typing goes to the user ID first, as with the buttons left out of
    // keyboard focus; Tab still runs OK, Cancel, user ID, password.
    ED_UserID->setFocus();
}

void Dlg_AuthSettings::RunModal()
{
    ModalRunner()(*this);
    // Closed: the next opening builds a fresh dialog.
    if (g_auth == this)
        g_auth = nullptr;
    // Deleted from the event loop, not here, because this method is still running on the object.
    deleteLater();
}

void Dlg_AuthSettings::Push_OK_Pressed()
{
    // Both values are stored exactly as typed, so an emptied field clears the stored one.
    if (HasMain()) {
        Main().Prefs_UserID = ED_UserID->text();
        Main().Prefs_Password = ED_Password->text();
    }
    QDialog::accept();
}

void Dlg_AuthSettings::Push_Cancel_Pressed()
{
    // The class name matters: a plain reject() would call the override, which calls this method
    // again without end.
    QDialog::reject();
}

void Dlg_AuthSettings::reject()
{
    Push_Cancel_Pressed();
}

void Dlg_AuthSettings::Event_MenuBarSelected()
{
    if (platform::MenuItem* selectAll = Menu::Shared().Item(QString::fromLatin1(kSelectAllMenuItemName)))
        selectAll->SetEnabled(SelectAllEnabledFor(focusWidget()));
}

bool Dlg_AuthSettings::_EditSelectAllMenu_Action()
{
    return EditSelectAllMenu_Action(this);
}
