// The preferences window's frame: the window, the page panel and its
// toolbar, the OK, Cancel and Factory Settings buttons, and the order in
// which the window is built, opened, loaded, stored and closed. The panels
// are built and loaded in Dlg_Prefs_<panel>.cpp.

#include "dialogs/Dlg_Prefs.h"

#include "common/ControlLayout.h"
#include "common/DialogHandlers.h"
#include "common/NamedTexts.h"
#include "dialogs/PrefsControls.h"
#include "shell/AppBase.h"
#include "shell/Menu.h"
#include "shell/Toolbar_Prefs.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace PrefsControls;

namespace {

QPointer<Dlg_Prefs>& openWindow()
{
    static QPointer<Dlg_Prefs> window;
    return window;
}

void moveUp(QWidget* control, int pixels)
{
    control->move(control->x(), control->y() - pixels);
}

void setHeight(QWidget* control, int height)
{
    control->resize(control->width(), height);
}

} // namespace

Dlg_Prefs* Dlg_Prefs::Instance()
{
    QPointer<Dlg_Prefs>& window = openWindow();
    if (!window)
        window = new Dlg_Prefs;
    return window;
}

Dlg_Prefs* Dlg_Prefs::Existing()
{
    return openWindow();
}

Dlg_Prefs::Dlg_Prefs(QWidget* parent) : QDialog(parent)
{
    CommandKeyDown = [] { return bool(QApplication::queryKeyboardModifiers() & Qt::ControlModifier); };
    Layout();
    CreateControls();
    AddMenuHandlers();
    OpenControls();
    Event_Opening();
}

QRect Dlg_Prefs::WindowRect(const QWidget* control) const
{
    return QRect(control->mapTo(m_content, QPoint(0, 0)), control->size());
}

void Dlg_Prefs::Layout()
{
    setObjectName(QStringLiteral("Dlg_Prefs"));
    setWindowTitle(kStandardButtons::kPreferencesBtn());
    // Movable and modal to the whole program; no close or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
}

void Dlg_Prefs::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("PrefsContent"));
    m_content->setFixedSize(kWidth, kHeight);
    layout->addWidget(m_content);

    TabPanel1 = new QStackedWidget(m_content);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setGeometry(11, 10, 435, 364);
    TabPanel1->setFrameShape(QFrame::NoFrame);
    CreateGeneralPanel();
    CreateFilesPanel();
    CreateDownloadPanel();
    CreateSkipPanel();
    CreateNetworkPanel();
    TabPanel1->setCurrentIndex(kGeneral);
    CreateFrameControls();
}

void Dlg_Prefs::CreateFrameControls()
{
    Push_Cancel = Button(m_content, QStringLiteral("Push_Cancel"), kStandardButtons::kCancelBtn(), {251, 386, 90, 20});
    connect(Push_Cancel, &QPushButton::clicked, this, [this] { Push_Cancel_Pressed(); });
    Push_Ok = Button(m_content, QStringLiteral("Push_Ok"), kStandardButtons::kOkBtn(), {350, 386, 90, 20});
    Push_Ok->setDefault(true);
    connect(Push_Ok, &QPushButton::clicked, this, [this] { Push_Ok_Pressed(); });
    Push_FactorSettings = Button(m_content, QStringLiteral("Push_FactorSettings"),
                                 kStandardButtons::kFactorySettingsBtn(), {22, 386, 145, 20});
    connect(Push_FactorSettings, &QPushButton::clicked, this, [this] { Push_FactorSettings_Pressed(); });

    Toolbar_Prefs1 = new Toolbar_Prefs(this);
    connect(Toolbar_Prefs1, &platform::Toolbar::Opening, this, [this] { Toolbar_Prefs1_Opening(); });
    connect(Toolbar_Prefs1, &platform::Toolbar::Pressed, this,
            [this](platform::ToolbarItem* item) { Toolbar_Prefs1_Pressed(item); });

    ToolbarSeparator = Separator(m_content, QStringLiteral("ToolbarSeparator"), {880, -35, 40, 21});
    ToolbarSeparator->hide();
}

void Dlg_Prefs::OpenControls()
{
    CK_DephLevel_Opening();
    ST_DephValue_Opening();
    LB_Map_Opening();
    CK_Size1_Opening();
    CK_Size2_Opening();
    StaticText18_Opening();
    LB_SkipList_Opening();
    StaticText11_Opening();
    CK_UseProxy_ValueChanged();
    ED_UserAgent_Opening();
    Push_FactorSettings_Opening();
    // The toolbar opens as it is put into the window.
    QToolBar* bar = Toolbar_Prefs1->CreateWidget(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
}

void Dlg_Prefs::AddMenuHandlers()
{
    Menu& menu = Menu::Shared();
    menu.BindAction(this, QStringLiteral("EditSelectAllMenu"), [this] { return _EditSelectAllMenu_Action(); });
    menu.BindEnabler(this, [this] { ::Event_MenuBarSelected(this); });
}

bool Dlg_Prefs::_EditSelectAllMenu_Action()
{
    return EditSelectAllMenu_Action(this);
}

void Dlg_Prefs::Push_FactorSettings_Opening()
{
    const QFont font = Push_FactorSettings->font();
    const int width = GetTextWidth(Push_FactorSettings->text(), font.family(), font.pointSize(), false) + 40;
    Push_FactorSettings->resize(width, Push_FactorSettings->height());
}

void Dlg_Prefs::Toolbar_Prefs1_Opening()
{
    // A thin rule along the top of the content area, under the toolbar.
    Place(ToolbarSeparator, QRect(-1, -1, kWidth + 1, 2));
    ToolbarSeparator->show();
}

void Dlg_Prefs::Toolbar_Prefs1_Pressed(const platform::ToolbarItem* item)
{
    static const QStringList panels{QStringLiteral("GeneralButton"), QStringLiteral("FilesButton"),
                                    QStringLiteral("DownloadButton"), QStringLiteral("SkipButton"),
                                    QStringLiteral("NetworkButton")};
    const int panel = item ? panels.indexOf(item->Name()) : -1;
    if (panel >= 0)
        TabPanel1->setCurrentIndex(panel);
}

void Dlg_Prefs::Event_Opening()
{
    isOpening = true;
    // OK stands left of Cancel once the window shows.
    SwapControlsLeft(Push_Cancel, Push_Ok);
    for (QWidget* button : {static_cast<QWidget*>(PB_DownloadFolder), static_cast<QWidget*>(Push_SkipRemove),
                            static_cast<QWidget*>(Push_SkipEdit), static_cast<QWidget*>(Push_SkipAdd)})
        setHeight(button, 22);
    moveUp(Popup_FileHandling, 2);
    moveUp(Popup_Connections, 2);
    moveUp(PopupTimeOut, 2);
    moveUp(StaticText13, 1);

    const AppBase& app = Main();
    Back_up = app.etx_map;
    LoadMap();
    ED_DownloadFolderPath->setText(app.Prefs_Download_Path);
    LoadSkipList();
    LoadGeneral();
    LoadNetwork();
    LoadDownload();
    setVisible(true);
    isOpening = false;
}

void Dlg_Prefs::Push_Ok_Pressed()
{
    AppBase& app = Main();
    app.etx_map = etx_map;
    StoreSkipList();
    StoreGeneral();
    StoreDownload();
    StoreNetwork();
    app.Prefs_Save();
    CloseWindow(QDialog::Accepted);
}

void Dlg_Prefs::Push_Cancel_Pressed()
{
    // Only the file-type map can have changed (Factory Settings replaces it
    // at once); every other setting is stored by OK alone.
    Main().etx_map = Back_up;
    CloseWindow(QDialog::Rejected);
}

void Dlg_Prefs::reject()
{
    if (!m_closing)
        Push_Cancel_Pressed();
}

void Dlg_Prefs::Push_FactorSettings_Pressed()
{
    // The controls take the factory values (their change handlers keep the
    // dependent controls in step); the settings change only on OK. The
    // proxy texts and the skip rules stay as they are.
    FactoryGeneral();
    FactoryNetwork();
    FactoryDownload();
    ED_DownloadFolderPath->setText(Preferences::DefaultDownloadPath());
    Main().Map_Init();
    LoadMap();
}

void Dlg_Prefs::CloseWindow(int result)
{
    if (m_closing)
        return;
    m_closing = true;
    if (openWindow() == this)
        openWindow() = nullptr;
    QDialog::done(result);
    deleteLater();
}
