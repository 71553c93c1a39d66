#include "about/Dlg_About.h"

#include "app/App.h"
#include "app/Menu.h"
#include "common/TextHelpers.h"
#include "platform/Pictures.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
Dlg_About* g_about = nullptr;
}

Dlg_About& Dlg_About::Instance()
{
    if (!g_about)
        g_about = new Dlg_About;
    return *g_about;
}

bool Dlg_About::IsOpen()
{
    return g_about != nullptr;
}

Dlg_About::Dlg_About() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About ") + App::ProductName());

    auto* layout = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    QIcon appIcon = HasMain() ? Main().Prefs_AppIcon : QIcon();
    if (appIcon.isNull())
        appIcon = platform::Picture(QStringLiteral("Icon_App_Default"));
    icon->setPixmap(appIcon.pixmap(128, 128));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);

    auto* name = new QLabel(App::ProductName(), this);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.6);
    name->setFont(bold);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    const QString version = HasMain() && !Main().Prefs_AppVersion.isEmpty() ? Main().Prefs_AppVersion
                                                                             : GetVersionString();
    ST_Version = new QLabel(QStringLiteral("Version ") + version, this);
    ST_Version->setAlignment(Qt::AlignCenter);
    ST_Version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(ST_Version);

    auto* maker = new QLabel(QStringLiteral("\u00A9 ") + App::MakerName(), this);
    maker->setAlignment(Qt::AlignCenter);
    layout->addWidget(maker);
    layout->setContentsMargins(32, 24, 32, 24);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    Menu::Shared().BindAction(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
}

Dlg_About::~Dlg_About()
{
    if (g_about == this)
        g_about = nullptr;
}

bool Dlg_About::_FileClose_Action()
{
    close();
    return true;
}
