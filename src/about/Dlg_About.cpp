/*
 * Builds and runs a single modeless box whose one instance is held in g_about. Instance() makes it
 * on demand, the constructor creates the controls, fills in the texts and binds File > Close, and
 * the destructor clears g_about so that a later call makes a fresh box. The tools canvas opens a
 * popup menu that leads to the licence window or, after a confirmation, to the factory reset.
 * Whatever is read from the main object is guarded by HasMain(), so the box also opens without
 * one.
 */
#include "about/Dlg_About.h"

#include "about/Dlg_LicenseAgreement.h"
#include "about/FactoryReset.h"
#include "about/FixedLabel.h"
#include "about/TextPlaceholders.h"
#include "common/MessageDialog.h"
#include "common/NamedTexts.h"
#include "platform/Choosers.h"
#include "platform/Pictures.h"
#include "shell/AppBase.h"
#include "shell/HeaderIcon.h"
#include "shell/Menu.h"
#include "shell/PaintCanvas.h"

#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QShortcut>

namespace {

Dlg_About* g_about = nullptr;

QFrame* MakeSeparator(QWidget* parent, const QRect& bounds)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(bounds);
    return line;
}

// Dark appearance: the window's own background is dark.
bool IsDarkAppearance(const QWidget* widget)
{
    // Lightness runs from 0 to 255, so 128 splits the range in half.
    return widget->palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

QString NoticeOnOneLine(const QString& notice)
{
    // The CR LF pair comes first in the alternation, so it is taken as one break; with "\r" tried
    // first, "a\r\nb" would give "a -  - b".
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return QString(notice).replace(lineBreak, QStringLiteral(" - "));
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

// A plain titled window with a close and a minimise box, of fixed size.
Dlg_About::Dlg_About()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint)
{
    // Closing deletes the box, and its destructor then clears g_about; callers must not keep the
    // reference from Instance() beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(420, 233);
    // The controls come first, because the two opening methods below write into labels that are
    // null until then.
    _CreateControls0();
    ST_Version_Opening();
    StaticText1_Opening();
    AddMenuHandlers();
    Event_Opening();
}

Dlg_About::~Dlg_About()
{
    if (g_about == this)
        g_about = nullptr;
}

void Dlg_About::_CreateControls0()
{
    CV_Tools = new PaintCanvas(this);
    CV_Tools->setGeometry(386, 11, 26, 18);
    // The picture is requested for the screen's pixel ratio and then scaled to fill the canvas, so
    // the canvas size decides how large the button looks.
    CV_Tools->Paint = [this](QPainter& painter) {
        const QPixmap face = platform::PicturePixmap(QStringLiteral("Btn_small_others"), devicePixelRatioF());
        painter.drawPixmap(QRect(QPoint(0, 0), CV_Tools->size()), face);
    };
    CV_Tools->MouseDown = [this](const QPoint& at) { CV_Tools_MouseDown(at.x(), at.y()); };

    Canvas1 = new PaintCanvas(this);
    Canvas1->setGeometry(178, 16, 64, 64);
    Canvas1->Paint = [this](QPainter& painter) {
        // The icon is read on every paint, so a repaint picks up a changed one; without a main
        // object an empty icon is passed.
        Canvas1_Paint(painter, Canvas1->size(), HasMain() ? Main().Prefs_AppIcon : QIcon());
    };

    QFont title = font();
    title.setPointSize(18);
    title.setBold(true);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    StaticText7 = MakeFixedLabel(this, QRect(0, 81, 420, 25), AppBase::ProductName(), title, kNameColour, centred);

    QFont versionFont = font();
    versionFont.setPointSize(10);
    // The dash only holds the place until ST_Version_Opening sets the real text, later in the
    // constructor.
    ST_Version
        = MakeFixedLabel(this, QRect(0, 106, 420, 20), QStringLiteral("-"), versionFont, kVersionColour, centred);

    Separator2 = MakeSeparator(this, QRect(8, 135, 405, 4));

    Canvas4 = new PaintCanvas(this);
    Canvas4->setGeometry(165, 147, 90, 20);
    Canvas4->Paint = [this](QPainter& painter) { Canvas4_Paint(painter); };

    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    StaticText1
        = MakeFixedLabel(this, QRect(8, 171, 405, 20), Version::kAppCopyright(), small, kVersionColour, centred);
    StaticText1->setWordWrap(true);

    Separator1 = MakeSeparator(this, QRect(8, 191, 405, 4));
}

void Dlg_About::AddMenuHandlers()
{
    Menu& menu = Menu::Shared();
    menu.BindAction(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    // The box has no menu bar of its own, so the key of File > Close is
    // taken here.
    if (platform::MenuItem* item = menu.Item(QStringLiteral("FileClose"))) {
        auto* key = new QShortcut(QKeySequence(item->Shortcut()), this);
        connect(key, &QShortcut::activated, this, [this] { _FileClose_Action(); });
    }
}

void Dlg_About::Event_Opening()
{
    setWindowTitle(AppBase::ProductName());
}

void Dlg_About::ST_Version_Opening()
{
    // Without a main object the label reads just " 64bit".
    ST_Version->setText((HasMain() ? Main().Prefs_AppVersion : QString()) + QStringLiteral(" 64bit"));
}

void Dlg_About::StaticText1_Opening()
{
    StaticText1->setText(NoticeOnOneLine(Version::kAppCopyright()));
}

// The maker's logo at its own size, the inverted one in dark appearance
// (looked at on every paint).
void Dlg_About::Canvas4_Paint(QPainter& painter)
{
    const QString name
        = IsDarkAppearance(this) ? QStringLiteral("LogoVelmora_Inverted") : QStringLiteral("LogoVelmora");
    painter.drawPixmap(QPoint(0, 0), platform::PicturePixmap(name, devicePixelRatioF()));
}

bool Dlg_About::CV_Tools_MouseDown(int, int)
{
    // The menu has three rows, with the separator at index 1, and Popup's result is used as an
    // index into this list.
    std::vector<platform::PopupItem> items(3);
    items[0].caption = GenericStrings::kLicenseAgreement();
    items[0].icon = platform::Picture(QStringLiteral("Icon_Menu_License_Show"));
    items[1] = platform::PopupItem::Separator();
    items[2].caption = kStandardButtons::kRestoreFactorySettingsBtn();
    items[2].icon = platform::Picture(QStringLiteral("Icon_Menu_License_ResetPrefs"));

    const int chosen = platform::Choosers::Current().Popup(this, items, QCursor::pos());
    // An index outside the list means that nothing was chosen.
    if (chosen < 0 || chosen >= int(items.size()))
        return false;
    // The choice is recognised by its caption rather than its position, so rows can be reordered
    // freely, but the two captions must differ in every language.
    const QString caption = items[size_t(chosen)].caption;
    if (caption == GenericStrings::kLicenseAgreement())
        ShowLicenseAgreement();
    else if (caption == kStandardButtons::kRestoreFactorySettingsBtn())
        ResetPreferences();
    return false;
}

// A new licence window each time; the About box stays open.
void Dlg_About::ShowLicenseAgreement()
{
    auto* window = new Dlg_LicenseAgreement(GenericStrings::kLicenseAgreement(), AppBase::ProductSKU());
    window->Show();
}

void Dlg_About::ResetPreferences()
{
    const int answer = ShowMessageDialog(
        MessageDialogKind::Caution, GenericStrings::kWarning(),
        FillPlaceholders(kGenericAlerts::kAlert_ResetPreferencesToFactoryDefault(), {AppBase::ProductName()}),
        kGenericAlerts::kAlert_ResetPreferencesToFactoryDefaultComment(), kStandardButtons::kOkBtn(),
        kStandardButtons::kCancelBtn(), QString(), true, false, nullptr, true);
    // Any answer but the action button leaves the settings alone. HasMain() is tested before
    // Main() is used on the next line.
    if (answer != MessageDialogResult::Action || !HasMain())
        return;
    RestoreFactorySettings(Main());
}

bool Dlg_About::_FileClose_Action()
{
    // Both the menu action and the box's own shortcut end here; WA_DeleteOnClose turns this close
    // into deletion.
    close();
    return true;
}
