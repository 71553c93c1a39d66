// The dump window's controls: each created in a fixed order, placed at its
// design position (window coordinates at 640 x 437, below the toolbar) with
// the edges it keeps its distance to, given its text, font and colour, and
// bound to its handler.

#include "dump/Dlg_Quarrow.h"

#include "common/NamedTexts.h"
#include "dump/DumpEngine.h"
#include "dump/EdgeLocks.h"
#include "dump/ElidedLabel.h"
#include "dump/QueueView.h"
#include "dump/WindowPictures.h"
#include "shell/Menu.h"
#include "shell/Toolbar_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

const QColor kStatusGrey(0x4C, 0x4C, 0x4C);
const QColor kErrorRed(0xC8, 0x34, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

// The statistics row's font ("Geneva" 10 where it exists, else the
// platform's default family at the same size).
QFont statisticsFont()
{
    QFont font;
    if (QFontDatabase::families().contains(QStringLiteral("Geneva")))
        font.setFamily(QStringLiteral("Geneva"));
    // The size is set in pixels, not points, so the text keeps fitting the 12-pixel-high boxes of
    // the statistics row whatever the screen's resolution.
    font.setPixelSize(10);
    return font;
}

// The platform's default family at 11 pixels, for the status lines and the file count, whose boxes
// are 16 pixels high.
QFont smallSystemFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

// Builds one text label. The template parameter lets the same set-up serve ElidedLabel as well, so
// a type used here needs a (text, parent) constructor and QLabel's setters.
template <typename Label = QLabel>
Label* makeLabel(QWidget* parent, const QString& name, const QString& text, Qt::Alignment align, const QFont& font,
                 const QColor& colour)
{
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    // Callers pass only the horizontal side; vertical centring is added here, so labels sharing a
    // line agree even where their boxes differ in height.
    label->setAlignment(align | Qt::AlignVCenter);
    label->setFont(font);
    // The palette is copied, changed in one role and set back, which leaves the label's other
    // colours as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(false);
    return label;
}

// A canvas: a transparent picture holder that takes no focus.
QLabel* makeCanvas(QWidget* parent, const QString& name)
{
    auto* canvas = new QLabel(parent);
    canvas->setObjectName(name);
    canvas->setAttribute(Qt::WA_TranslucentBackground);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setAlignment(Qt::AlignCenter);
    return canvas;
}

// The edges a control keeps its distance to when the panel is resized. Two opposite edges stretch
// it, one edge moves it. With kLeftTopRight a control 447 wide in the 640-wide design becomes 547
// wide at 740; with kTopRight it keeps its width and moves right by 100.
constexpr unsigned kLeftBottom = LockLeft | LockBottom;
constexpr unsigned kLeftTopRight = LockLeft | LockTop | LockRight;
constexpr unsigned kTopRight = LockTop | LockRight;
constexpr unsigned kAll = LockLeft | LockTop | LockRight | LockBottom;

} // namespace

// Sets up the window itself, apart from its controls. The title given here lasts until the address
// box changes, when CB_URL_TextChanged puts the address in its place.
void Dlg_Quarrow::Layout()
{
    setWindowTitle(GenericStrings::kUntitled());
    // Set before the window is shown, because Qt hides a visible window when its flags change.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMaximumSize(32000, 32000);
    // An accepted close deletes the window, so a plain pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    UseSharedMenuBar();
    AddMenuHandlers();
}

// Builds the panel and everything on it. The engine must exist already, because the queue list
// takes its model from it. Order matters: Qt stacks later children above earlier ones and takes
// the initial tab order from creation.
void Dlg_Quarrow::CreateControls()
{
    m_panel = new LockedPanel(QSize(kDesignWidth, kDesignHeight), this);
    m_panel->setObjectName(QStringLiteral("DumpPanel"));
    // The smallest width is 100 pixels under the design width, but the smallest height equals the
    // design height, so with this minimum the panel can only grow downwards.
    m_panel->setMinimumSize(kMinimumWidth, kMinimumHeight);
    setCentralWidget(m_panel);
    const QFont stats = statisticsFont();
    const QFont small = smallSystemFont();
    // A default-constructed font is the application's own, used for the address caption and the
    // dump-type text.
    const QFont system;

    ProgressBar1 = new QProgressBar(m_panel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // Hidden until the engine asks for it through SetProgressVisible.
    ProgressBar1->hide();
    m_panel->Place(ProgressBar1, QRect(480, 4, 135, 10), kTopRight);

    // The statistics row starts here: boxes at y 423, 12 high, ending 2 pixels above the panel's
    // lower edge and locked to it. Each figure is right-aligned between its caption and its unit
    // where it has one: the current rate has its caption at 302 to 349, its value at 354 to 399
    // and its unit from 405.
    StaticCurrentRate = makeLabel(m_panel, QStringLiteral("StaticCurrentRate"), QStringLiteral("0"), Qt::AlignRight,
                                  stats, kStatusGrey);
    m_panel->Place(StaticCurrentRate, QRect(354, 423, 45, 12), kLeftBottom);
    StaticTiempo
        = makeLabel(m_panel, QStringLiteral("StaticTiempo"), QStringLiteral("0"), Qt::AlignRight, stats, kStatusGrey);
    m_panel->Place(StaticTiempo, QRect(53, 423, 47, 12), kLeftBottom);
    StaticRate
        = makeLabel(m_panel, QStringLiteral("StaticRate"), QStringLiteral("0"), Qt::AlignRight, stats, kStatusGrey);
    m_panel->Place(StaticRate, QRect(211, 423, 45, 12), kLeftBottom);
    ST_ConnectionStatus = makeLabel<ElidedLabel>(m_panel, QStringLiteral("ST_ConnectionStatus"),
                                                 GenericStatus::kStatus_Idle(), Qt::AlignLeft, small, kStatusGrey);
    m_panel->Place(ST_ConnectionStatus, QRect(31, 2, 447, 16), kLeftTopRight);
    StaticText6 = makeLabel(m_panel, QStringLiteral("StaticText6"), Multilingua::kKBytesSecond(), Qt::AlignLeft, stats,
                            kStatusGrey);
    m_panel->Place(StaticText6, QRect(263, 423, 31, 12), kLeftBottom);
    StaticText8 = makeLabel(m_panel, QStringLiteral("StaticText8"), Multilingua::kTimeTitle(), Qt::AlignRight, stats,
                            kStatusGrey);
    m_panel->Place(StaticText8, QRect(0, 423, 50, 12), kLeftBottom);
    StaticText4 = makeLabel(m_panel, QStringLiteral("StaticText4"), Multilingua::kRateTitle(), Qt::AlignRight, stats,
                            kStatusGrey);
    m_panel->Place(StaticText4, QRect(156, 423, 52, 12), kLeftBottom);
    StaticText9
        = makeLabel(m_panel, QStringLiteral("StaticText9"), Dates::kDate_Seconds(), Qt::AlignLeft, stats, kStatusGrey);
    m_panel->Place(StaticText9, QRect(105, 423, 60, 12), kLeftBottom);
    StaticText5 = makeLabel(m_panel, QStringLiteral("StaticText5"), GenericStrings::kBytes(), Qt::AlignLeft, stats,
                            kStatusGrey);
    m_panel->Place(StaticText5, QRect(405, 423, 36, 12), kLeftBottom);

    // The hidden start button: beyond the right edge at every width, never
    // seen or clicked; its caption shows the engine's dump state.
    Push_Start = new QPushButton(Multilingua::kDump(), m_panel);
    Push_Start->setObjectName(QStringLiteral("Push_Start"));
    Push_Start->setDefault(true);
    Push_Start->setFocusPolicy(Qt::NoFocus);
    // Being locked to the right edge keeps the button 130 pixels beyond it (770 less 640). With a
    // lock to the left instead, a window wider than 770 would uncover it.
    m_panel->Place(Push_Start, QRect(770, 125, 92, 20), kTopRight);

    ST_GeneralStatus = makeLabel<ElidedLabel>(m_panel, QStringLiteral("ST_GeneralStatus"), QString(), Qt::AlignLeft,
                                              small, kStatusGrey);
    // This box reaches x 593, while the file count's box begins at 534. The two overlap by 59
    // pixels on purpose of layout, and KeepClearOf at the end of this method keeps the text out of
    // the shared part.
    m_panel->Place(ST_GeneralStatus, QRect(47, 92, 546, 16), kLeftTopRight);
    StaticText1 = makeLabel(m_panel, QStringLiteral("StaticText1"), Multilingua::kCurrentTitle(), Qt::AlignRight, stats,
                            kStatusGrey);
    m_panel->Place(StaticText1, QRect(302, 423, 47, 12), kLeftBottom);
    Canvas1 = makeCanvas(m_panel, QStringLiteral("Canvas1"));
    m_panel->Place(Canvas1, QRect(27, 92, 16, 16));
    ED_Errors = makeLabel(m_panel, QStringLiteral("ED_Errors"), QStringLiteral("0"), Qt::AlignLeft, stats, kErrorRed);
    m_panel->Place(ED_Errors, QRect(506, 423, 20, 12), kLeftBottom);

    LB_Queue = new QueueView(m_panel);
    LB_Queue->setObjectName(QStringLiteral("LB_Queue"));
    LB_Queue->SetColumnWidths(QStringLiteral("50,0,*,90,90,0,0,0,0,0,0,0,0,0,0,0"));
    // Tells the queue how to turn a picture description into a drawable one: named pictures come
    // from the window's icons, the other kinds from ResolveDumpPicture. The function captures
    // nothing, so it does not depend on this window's lifetime.
    m_engine->Queue().SetPictureResolver([](const DumpPicture& picture) {
        return picture.kind == DumpPicture::Kind::Named ? WindowPictures::Icon(picture.name)
                                                        : ResolveDumpPicture(picture);
    });
    // A view does not own its model; the queue still belongs to the engine.
    LB_Queue->setModel(&m_engine->Queue());
    // One pixel wider than the design on either side, which puts the left and right borders
    // outside the panel. The list ends at 423, exactly where the statistics row begins, and takes
    // up whatever the window gains in both directions.
    m_panel->Place(LB_Queue, QRect(-1, 115, 642, 308), kAll);
    // Qt reports the Command key as ControlModifier on macOS, so this one test covers Command
    // there and Ctrl elsewhere.
    connect(LB_Queue, &QueueView::DoublePressed, this,
            [this](Qt::KeyboardModifiers modifiers) { LB_Queue_DoublePressed(modifiers & Qt::ControlModifier); });

    StaticText2
        = makeLabel(m_panel, QStringLiteral("StaticText2"), Multilingua::kURLLabel(), Qt::AlignRight, system, kBlack);
    m_panel->Place(StaticText2, QRect(3, 36, 47, 20));

    DisclosureTriangle1 = new QToolButton(m_panel);
    DisclosureTriangle1->setObjectName(QStringLiteral("DisclosureTriangle1"));
    DisclosureTriangle1->setCheckable(true);
    DisclosureTriangle1->setAutoRaise(true);
    DisclosureTriangle1->setFocusPolicy(Qt::NoFocus);
    DisclosureTriangle1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Checked stands for the open queue. The state is set before the signal is connected, so
    // building the window does not run DisclosureTriangle1_ValueChanged.
    DisclosureTriangle1->setChecked(true);
    DisclosureTriangle1->setArrowType(Qt::DownArrow);
    // A bare triangle, not a pressed-in button, in either state.
    DisclosureTriangle1->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_panel->Place(DisclosureTriangle1, QRect(6, 90, 20, 20));
    connect(DisclosureTriangle1, &QToolButton::toggled, this, [this](bool) { DisclosureTriangle1_ValueChanged(); });

    StaticText3 = makeLabel(m_panel, QStringLiteral("StaticText3"), GenericStrings::kRetriesLabel(), Qt::AlignRight,
                            stats, kStatusGrey);
    m_panel->Place(StaticText3, QRect(444, 423, 60, 12), kLeftBottom);

    CK_Auth = new QCheckBox(Multilingua::kAuthenticationOptional(), m_panel);
    CK_Auth->setObjectName(QStringLiteral("CK_Auth"));
    CK_Auth->setChecked(false);
    m_panel->Place(CK_Auth, QRect(51, 62, 256, 20));
    // A click only ever ticks the box: the press is taken before the box
    // toggles itself, and the release ticks it.
    CK_Auth->installEventFilter(this);
    // The toggled signal also reports changes made by code, so CK_Auth_ValueChanged runs for those
    // as well as for clicks.
    connect(CK_Auth, &QCheckBox::toggled, this, [this](bool) { CK_Auth_ValueChanged(); });

    CV_ConnectionStatus = makeCanvas(m_panel, QStringLiteral("CV_ConnectionStatus"));
    m_panel->Place(CV_ConnectionStatus, QRect(6, 5, 22, 11));

    Timer_DoEvents = new QTimer(this);
    Timer_DoEvents->setObjectName(QStringLiteral("Timer_DoEvents"));
    // One second between ticks. Only the interval is set here; the timer is not started.
    Timer_DoEvents->setInterval(1000);

    ST_DownloadCount = makeLabel(m_panel, QStringLiteral("ST_DownloadCount"), QStringLiteral("-/-"), Qt::AlignRight,
                                 small, kStatusGrey);
    m_panel->Place(ST_DownloadCount, QRect(534, 92, 100, 16), kTopRight);

    CB_URL = new QComboBox(m_panel);
    CB_URL->setObjectName(QStringLiteral("CB_URL"));
    CB_URL->setEditable(true);
    // Return must not add the typed text as a row, because the rows are built by URLHistory_Load
    // alone.
    CB_URL->setInsertPolicy(QComboBox::NoInsert);
    CB_URL->setMaxVisibleItems(30);
    // The completer exists only once the box is editable, so setEditable has to come before this
    // line.
    CB_URL->completer()->setCompletionMode(QCompleter::InlineCompletion);
    CB_URL->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    CB_URL->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_panel->Place(CB_URL, QRect(53, 35, 452, 22), kLeftTopRight);
    CB_URL->installEventFilter(this);
    // Typing reaches the inner line edit, not the combo box around it, so the window has to watch
    // both.
    CB_URL->lineEdit()->installEventFilter(this);
    CB_URL->setAcceptDrops(true);
    CB_URL->lineEdit()->setAcceptDrops(false); // drops go through the window's own handler
    // The two signals differ: editTextChanged fires for typing and for text set by code, while
    // textActivated fires only when the user chooses a row. URLHistory_Load can therefore rebuild
    // the rows without being taken for a choice.
    connect(CB_URL, &QComboBox::editTextChanged, this, [this](const QString&) { CB_URL_TextChanged(); });
    connect(CB_URL, &QComboBox::textActivated, this, [this](const QString&) { CB_URL_SelectionChanged(); });

    ToolbarSeparator = new QFrame(m_panel);
    ToolbarSeparator->setObjectName(QStringLiteral("ToolbarSeparator"));
    ToolbarSeparator->setFrameShape(QFrame::HLine);
    ToolbarSeparator->setFrameShadow(QFrame::Sunken);
    ToolbarSeparator->hide();
    // A place outside the design width, held only until ToolbarMain_Opening moves the line to the
    // top and shows it.
    m_panel->Place(ToolbarSeparator, QRect(1097, -20, 40, 21));
    // The toolbar is created here, after its separator line exists, because
    // its opening places that line.
    createToolbar();

    Canvas2 = makeCanvas(m_panel, QStringLiteral("Canvas2"));
    Canvas2->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so this canvas, the next one and the text beside them report
    // the mouse through the window's event filter.
    Canvas2->installEventFilter(this);
    m_panel->Place(Canvas2, QRect(512, 40, 12, 14), kTopRight);
    Canvas3 = makeCanvas(m_panel, QStringLiteral("Canvas3"));
    Canvas3->installEventFilter(this);
    m_panel->Place(Canvas3, QRect(523, 39, 16, 16), kTopRight);
    StaticText10
        = makeLabel(m_panel, QStringLiteral("StaticText10"), QStringLiteral("-"), Qt::AlignLeft, system, kBlack);
    StaticText10->installEventFilter(this);
    m_panel->Place(StaticText10, QRect(542, 36, 99, 20), kTopRight);
    CV_Secure = makeCanvas(m_panel, QStringLiteral("CV_Secure"));
    m_panel->Place(CV_Secure, QRect(621, 2, 16, 16), kTopRight);

    // Connected after the last control is created, so Event_Resized is not called through this
    // signal while control pointers are still null.
    connect(m_panel, &LockedPanel::Resized, this, [this] { Event_Resized(); });

    // Long status texts end before what shares their line.
    ST_ConnectionStatus->KeepClearOf(ProgressBar1);
    ST_GeneralStatus->KeepClearOf(ST_DownloadCount);

    // Opening handlers of the controls, once every control exists.
    LB_Queue->horizontalHeader()->setStretchLastSection(false);
    // The picture is fitted into the 22 by 11 canvas without distortion: a square one of 22 by 22
    // would end as 11 by 11.
    CV_ConnectionStatus->setPixmap(WindowPictures::Pixmap(QStringLiteral("IconUnplugged.png"), 22)
                                       .scaled(22, 11, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Canvas2->setPixmap(WindowPictures::Pixmap(QStringLiteral("Icon_DoubleArrow.png"), 12));
}

// Both signals are connected before CreateWidget, so an Opening sent while the widget is being
// built still reaches ToolbarMain_Opening.
void Dlg_Quarrow::createToolbar()
{
    ToolbarMain = new Toolbar_Main(this);
    connect(ToolbarMain, &platform::Toolbar::Opening, this, [this] { ToolbarMain_Opening(); });
    connect(ToolbarMain, &platform::Toolbar::Pressed, this,
            [this](platform::ToolbarItem* item) { ToolbarMain_Pressed(item->Name()); });
    QToolBar* bar = ToolbarMain->CreateWidget(this);
    bar->setObjectName(QStringLiteral("ToolbarMain"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // Without this, a right click would bring up the main window's own menu, which can hide the
    // toolbar.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, bar);
}

void Dlg_Quarrow::ToolbarMain_Opening()
{
    // The line under the toolbar, across the window's whole width.
    if (ToolbarSeparator) {
        // The current panel width is used, not the design width. For a panel 640 wide the line
        // runs from -1 for 641 pixels and ends exactly at the right edge; of its two rows of
        // pixels the upper lies above the panel.
        m_panel->Move(ToolbarSeparator, QRect(-1, -1, m_panel->width() + 1, 2), LockLeft | LockTop | LockRight);
        ToolbarSeparator->show();
    }
    for (platform::ToolbarItem* item : {ToolbarMain->Separator1, ToolbarMain->Separator2, ToolbarMain->FlexibleSpace})
        if (item)
            item->SetStyle(platform::ToolbarStyle::Separator);
}

platform::ToolbarItem* Dlg_Quarrow::ToolbarItem(const QString& name) const
{
    // The result is also null before createToolbar has run, so callers must test it.
    return ToolbarMain ? ToolbarMain->Item(name) : nullptr;
}

// The menu object is shared, so each binding is made with this window as its first argument. The
// handlers capture the window and may run only while it exists.
void Dlg_Quarrow::AddMenuHandlers()
{
    Menu& menu = Menu::Shared();
    menu.BindAction(this, QStringLiteral("DumpDump"), [this] { return _DumpDump_Action(); });
    menu.BindAction(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    menu.BindAction(this, QStringLiteral("EditSelectAllMenu"), [this] { return _EditSelectAllMenu_Action(); });
    menu.BindAction(this, QStringLiteral("EditUndo"), [this] { return _EditUndo_Action(); });
    menu.BindAction(this, QStringLiteral("EditPreferences"), [this] { return _EditPreferences_Action(); });
    menu.BindAction(this, QStringLiteral("DumpPause"), [this] { return _DumpPause_Action(); });
    menu.BindAction(this, QStringLiteral("DumpShowDownloadFolderMenu"),
                    [this] { return _DumpShowDownloadFolderMenu_Action(); });
    menu.BindEnabler(this, [this] { Event_MenuBarSelected(); });
}
