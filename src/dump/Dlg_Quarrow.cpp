// The dump window's life cycle: construction, opening, activation,
// deactivation and closing, and the window events that lead to them.

#include "dump/Dlg_Quarrow.h"

#include "common/NamedTexts.h"
#include "dump/DumpEngine.h"
#include "dump/EdgeLocks.h"
#include "dump/QueueView.h"
#include "dump/RepaintPacer.h"
#include "dump/WindowPictures.h"
#include "platform/DesktopServices.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"
#include "shell/FaultGuard.h"
#include "shell/Menu.h"
#include "shell/Toolbar_Main.h"
#include "shell/cWindowMenuItem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace {

// Runs a handler, reporting the run-time faults it throws under the
// handler's place text; the steps done before the fault stay done.
template <typename Body>
void guarded(const char* place, Body&& body)
{
    CatchFaults(QString::fromLatin1(place), std::forward<Body>(body));
}

} // namespace

Dlg_Quarrow::Dlg_Quarrow(QWidget* parent) : DocumentWindow(parent)
{
    construct(DumpEngine::DefaultWorkerFactory(), DumpEngine::DefaultPacerFactory());
}

Dlg_Quarrow::Dlg_Quarrow(DumpWorkerFactory workers, DumpPacerFactory pacer, QWidget* parent) : DocumentWindow(parent)
{
    construct(std::move(workers), std::move(pacer));
}

void Dlg_Quarrow::construct(DumpWorkerFactory workers, DumpPacerFactory pacer)
{
    PopupMenu = [](QMenu& menu) {
        QAction* chosen = menu.exec(QCursor::pos());
        return chosen ? chosen->text() : QString();
    };

    // The engine first: the queue list shows its model.
    m_engine = std::make_unique<DumpEngine>(*this, std::move(workers), std::move(pacer));
    Layout();
    CreateControls();
    // Rows, labels and the progress bar change with every report; the
    // window paints them at most 20 times a second.
    auto* repaints = new RepaintPacer(this);
    repaints->SetBeforeRepaint([this] { showReported(); });
    m_reportedTimer = new QTimer(this);
    m_reportedTimer->setSingleShot(true);
    connect(m_reportedTimer, &QTimer::timeout, this, &Dlg_Quarrow::showReported);
    resize(kDesignWidth, kDesignHeight + (height() - m_panel->height()));
    Event_Opening();
}

Dlg_Quarrow::~Dlg_Quarrow()
{
    // Destroying a visible window hides it first (in the base classes'
    // destructors), which moves the focus and makes controls raise signals
    // and events; none of them may reach this window's handlers any more.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        QObject::disconnect(child, nullptr, this, nullptr);
    }
    Menu::Shared().UnbindAll(this);
    if (!m_closed)
        Event_Closing();
    // The dump ends before any control goes: no worker or timer may call
    // into a window that is being destroyed.
    if (m_engine)
        m_engine->Shutdown();
    m_engine.reset();
}

DumpSettings& Dlg_Quarrow::Settings()
{
    return m_engine->Settings();
}

int Dlg_Quarrow::Height() const
{
    return m_panel->height();
}

void Dlg_Quarrow::SetHeight(int height)
{
    // The window's size limits follow the panel's at once, not at the next
    // layout pass, so that a lowered minimum lets this resize through.
    if (layout())
        layout()->activate();
    const int chrome = this->height() - m_panel->height();
    resize(width(), height + chrome);
    // Where the window system has not resized the window yet (a hidden
    // window), the panel follows at once so that the resize handling runs.
    if (m_panel->height() != height && !isVisible())
        m_panel->resize(m_panel->width(), height);
}

int Dlg_Quarrow::CollapsedHeight() const
{
    return m_panel->GeometryFor(LB_Queue).top() - 1;
}

void Dlg_Quarrow::Event_Opening()
{
    guarded("[Dlg_Quarrow] Open (event)", [this] {
        if (HasMain())
            ++Main().MainWindowCount;
        m_panel->Move(CK_Auth, CK_Auth->geometry().translated(2, 0), LockTopLeft);
        m_panel->Move(ProgressBar1, ProgressBar1->geometry().translated(0, 2), LockTop | LockRight);
        ToolbarMain->PauseButton->SetEnabled(false);
        ToolbarMain->StopButton->SetEnabled(false);
        setAcceptDrops(true);
        ST_GeneralStatus->setText(kHelp::kHelp_Disclosure());
        Canvas1->setPixmap(WindowPictures::Pixmap(QStringLiteral("IconNote.png"), 16));
        m_engine->Status_isPaused = false;
        m_engine->Status_isCancelled = false;
        Push_Start->hide();
        FullHeight = kDesignHeight;
        URLHistory_Load();
        Settings().Prefs_ExtractLinks = HasMain() ? Main().Prefs_ExtractLinks : 0;
        Interface_SelectDumpType();
        // Typing goes to the address box first.
        CB_URL->setFocus(Qt::OtherFocusReason);
        m_opened = true;
    });
}

void Dlg_Quarrow::Event_Activated()
{
    guarded("[Dlg_Quarrow] Activate (event)", [this] {
        setWindowMenuCheckMark(true);
        if (!IsIdle())
            return;
        ToolbarMain->DumpButton->SetEnabled(true);
        ToolbarMain->PauseButton->SetEnabled(false);
        ToolbarMain->StopButton->SetEnabled(false);
        ToolbarMain->AuthenticationButton->SetEnabled(true);
        ToolbarMain->PreferencesButton->SetEnabled(true);
        CopySettingsFromMain();
    });
}

void Dlg_Quarrow::Event_Deactivated()
{
    guarded("[Dlg_Quarrow] Deactivate (event)", [this] { setWindowMenuCheckMark(false); });
}

void Dlg_Quarrow::Event_Closing()
{
    if (m_closed)
        return;
    m_closed = true;
    if (HasMain()) {
        AppBase& app = Main();
        --app.MainWindowCount;
        const QRect bounds = OuterBounds();
        app.Prefs_Window_Left = bounds.left();
        app.Prefs_Window_Top = bounds.top();
        app.Prefs_Window_Height = bounds.height();
        app.Prefs_Window_Width = bounds.width();
        app.Prefs_ExtractLinks = Settings().Prefs_ExtractLinks;
        app.Prefs_Save();
        if (cWindowMenuItem* entry = app.WindowMenuItem(WindowNumber))
            entry->Close();
        else if (cWindowMenuItem* base = app.WindowMenuUntitled())
            base->SetVisible(false);
        app.QuarrowDlg = nullptr;
    }
    Q_EMIT Closed(this);
}

void Dlg_Quarrow::setWindowMenuCheckMark(bool on)
{
    if (!HasMain())
        return;
    if (cWindowMenuItem* entry = Main().WindowEntryOf(WindowNumber))
        entry->SetHasCheckMark(on);
}

void Dlg_Quarrow::changeEvent(QEvent* event)
{
    DocumentWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Event_Activated();
        else
            Event_Deactivated();
    }
}

void Dlg_Quarrow::closeEvent(QCloseEvent* event)
{
    // A dump in progress is cancelled and its workers released before the
    // window goes.
    m_engine->Shutdown();
    Event_Closing();
    DocumentWindow::closeEvent(event);
}

bool Dlg_Quarrow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CK_Auth) {
        // The box is only ever ticked by a click: the press is swallowed so
        // that the box does not toggle itself, the release ticks it.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && CK_Auth->rect().contains(mouse->position().toPoint()))
                CK_Auth_Pressed();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space) {
                if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
                    CK_Auth_Pressed();
                return true;
            }
        }
        return false;
    }
    if (watched == Canvas2 || watched == Canvas3 || watched == StaticText10) {
        if (event->type() == QEvent::MouseButtonPress) {
            Canvas2_MouseDown();
            return true;
        }
        return false;
    }
    if (CB_URL && (watched == CB_URL || watched == CB_URL->lineEdit())) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (FocusedControl != CB_URL) {
                FocusedControl = CB_URL;
                Undo_Buffer = CB_URL->currentText();
                RefreshMenus();
            }
            break;
        case QEvent::FocusOut:
            if (!CB_URL->hasFocus() && !CB_URL->lineEdit()->hasFocus()) {
                FocusedControl = nullptr;
                RefreshMenus();
            }
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                CB_URL_KeyDown(key->key() == Qt::Key_Enter ? QString(QChar(3)) : QString(QChar(13)));
                return true; // the box itself would only add the text as a row
            }
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (static_cast<QDropEvent*>(event)->mimeData()->hasText()) {
                static_cast<QDropEvent*>(event)->acceptProposedAction();
                return true;
            }
            break;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData()->hasText()) {
                DropText(drop->mimeData()->text());
                drop->acceptProposedAction();
            }
            return true;
        }
        default:
            break;
        }
    }
    return DocumentWindow::eventFilter(watched, event);
}

void Dlg_Quarrow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void Dlg_Quarrow::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasText()) {
        DropText(event->mimeData()->text());
        event->acceptProposedAction();
    }
}
