#include "dialogs/Dlg_AuthSettings.h"

#include "app/App.h"
#include "common/NamedTexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

Dlg_AuthSettings* Dlg_AuthSettings::Instance()
{
    static QPointer<Dlg_AuthSettings> instance;
    if (!instance)
        instance = new Dlg_AuthSettings;
    return instance;
}

std::function<void(Dlg_AuthSettings&)>& Dlg_AuthSettings::ModalRunner()
{
    static std::function<void(Dlg_AuthSettings&)> runner = [](Dlg_AuthSettings& dialog) { dialog.exec(); };
    return runner;
}

Dlg_AuthSettings::Dlg_AuthSettings(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Multilingua::kAuthentication());
    setModal(true);
    auto* form = new QFormLayout;
    ED_UserID = new QLineEdit(this);
    ED_UserID->setObjectName(QStringLiteral("ED_UserID"));
    ED_Password = new QLineEdit(this);
    ED_Password->setObjectName(QStringLiteral("ED_Password"));
    ED_Password->setEchoMode(QLineEdit::Password);
    form->addRow(Multilingua::kUserAccountID(), ED_UserID);
    form->addRow(GenericStrings::kPasswordLabel(), ED_Password);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(kStandardButtons::kOkBtn(), QDialogButtonBox::AcceptRole);
    buttons->addButton(kStandardButtons::kCancelBtn(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Push_Ok_Pressed(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Push_Cancel_Pressed(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(360, sizeHint().height());
}

void Dlg_AuthSettings::RunModal()
{
    if (HasMain()) {
        ED_UserID->setText(Main().Prefs_UserID);
        ED_Password->setText(Main().Prefs_Password);
    }
    ModalRunner()(*this);
}

void Dlg_AuthSettings::Push_Ok_Pressed()
{
    if (HasMain()) {
        Main().Prefs_UserID = ED_UserID->text();
        Main().Prefs_Password = ED_Password->text();
    }
    accept();
}

void Dlg_AuthSettings::Push_Cancel_Pressed()
{
    reject();
}
