#include "dialogs/Dlg_Prefs.h"

#include "app/App.h"
#include "common/NamedTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const int kTimeOuts[] = {10, 15, 20, 25, 30, 45, 60};
constexpr qint64 kInfiniteDepth = 500;
}

Dlg_Prefs* Dlg_Prefs::Instance()
{
    static QPointer<Dlg_Prefs> instance;
    if (!instance)
        instance = new Dlg_Prefs;
    return instance;
}

Dlg_Prefs::Dlg_Prefs(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(kStandardButtons::kPreferencesBtn());
    setWindowModality(Qt::ApplicationModal);

    ED_DownloadFolderPath = new QLineEdit(this);
    auto* choose = new QPushButton(kStandardButtons::kSelectAsBtn(), this);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, Multilingua::kDownloadFolder(), ED_DownloadFolderPath->text());
        if (!folder.isEmpty())
            ED_DownloadFolderPath->setText(folder);
    });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(ED_DownloadFolderPath, 1);
    folderRow->addWidget(choose);

    Slider_Depth = new QSpinBox(this);
    Slider_Depth->setRange(0, 30);
    CK_DephLevel = new QCheckBox(Multilingua::kInfinite(), this);
    connect(CK_DephLevel, &QCheckBox::toggled, Slider_Depth, &QWidget::setDisabled);
    auto* depthRow = new QHBoxLayout;
    depthRow->addWidget(Slider_Depth);
    depthRow->addWidget(CK_DephLevel);
    depthRow->addStretch();

    Popup_External = new QComboBox(this);
    Popup_External->addItems({Multilingua::kDoNotAllow(), Multilingua::kAllowNoProcess(), Multilingua::kAllowProcess()});

    CK_RebuildHierarchy = new QCheckBox(Multilingua::kRebuildDirectoryStructure(), this);
    Popup_FileHandling = new QComboBox(this);
    Popup_FileHandling->addItems({Multilingua::kAlwaysOverwrite(), Multilingua::kOverwriteIfNewer(),
                                  Multilingua::kRetrieveAndRename(), Multilingua::kJustSkipIt()});

    Popup_Connections = new QComboBox(this);
    for (int n = 1; n <= 15; ++n)
        Popup_Connections->addItem(QString::number(n));
    PopupTimeOut = new QComboBox(this);
    for (int seconds : kTimeOuts)
        PopupTimeOut->addItem(QString::number(seconds));

    auto* form = new QFormLayout;
    form->addRow(Multilingua::kDownloadFolder(), folderRow);
    form->addRow(Multilingua::kDepthLevel(), depthRow);
    form->addRow(Multilingua::kExternalLinks(), Popup_External);
    form->addRow(QString(), CK_RebuildHierarchy);
    form->addRow(Multilingua::kFileAlreadyExists(), Popup_FileHandling);
    form->addRow(Multilingua::kSimultaneousConnectionsTitle(), Popup_Connections);
    form->addRow(QStringLiteral("Timeout"), PopupTimeOut);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(kStandardButtons::kOkBtn(), QDialogButtonBox::AcceptRole);
    buttons->addButton(kStandardButtons::kCancelBtn(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Push_Ok_Pressed(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Push_Cancel_Pressed(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(560, sizeHint().height());
}

void Dlg_Prefs::showEvent(QShowEvent* event)
{
    LoadSettings();
    QDialog::showEvent(event);
}

void Dlg_Prefs::LoadSettings()
{
    if (!HasMain())
        return;
    const App& app = Main();
    ED_DownloadFolderPath->setText(app.Prefs_Download_Path);
    CK_DephLevel->setChecked(app.Prefs_DephLevel == kInfiniteDepth);
    if (app.Prefs_DephLevel != kInfiniteDepth)
        Slider_Depth->setValue(static_cast<int>(app.Prefs_DephLevel));
    if (app.Prefs_External_Links >= 0 && app.Prefs_External_Links <= 2)
        Popup_External->setCurrentIndex(static_cast<int>(app.Prefs_External_Links));
    CK_RebuildHierarchy->setChecked(app.Prefs_RebuildHierarchy == 1);
    if (app.Prefs_FileHandling >= 0 && app.Prefs_FileHandling <= 3)
        Popup_FileHandling->setCurrentIndex(static_cast<int>(app.Prefs_FileHandling));
    if (app.Prefs_Connections >= 1 && app.Prefs_Connections <= 15)
        Popup_Connections->setCurrentIndex(static_cast<int>(app.Prefs_Connections - 1));
    PopupTimeOut->setCurrentIndex(0);
    for (int i = 0; i < int(std::size(kTimeOuts)); ++i)
        if (kTimeOuts[i] == app.Prefs_TimeOut)
            PopupTimeOut->setCurrentIndex(i);
}

void Dlg_Prefs::Push_Ok_Pressed()
{
    if (HasMain()) {
        App& app = Main();
        app.Prefs_Download_Path = ED_DownloadFolderPath->text();
        app.Prefs_DephLevel = CK_DephLevel->isChecked() ? kInfiniteDepth : Slider_Depth->value();
        app.Prefs_External_Links = Popup_External->currentIndex();
        app.Prefs_RebuildHierarchy = CK_RebuildHierarchy->isChecked() ? 1 : 0;
        app.Prefs_FileHandling = Popup_FileHandling->currentIndex();
        app.Prefs_Connections = Popup_Connections->currentText().toLongLong();
        if (PopupTimeOut->currentIndex() >= 0)
            app.Prefs_TimeOut = kTimeOuts[PopupTimeOut->currentIndex()];
        app.Prefs_Save();
    }
    accept();
}

void Dlg_Prefs::Push_Cancel_Pressed()
{
    reject();
}
