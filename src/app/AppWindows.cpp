// The dump windows the application opens, their size and place, and the
// other windows it shows for the layers below.

#include "app/App.h"

#include "about/Dlg_Progress.h"
#include "common/CenteredWindow.h"
#include "common/NamedTexts.h"
#include "common/ScreenPlacement.h"
#include "dialogs/Dlg_AuthSettings.h"
#include "dialogs/Dlg_Lists.h"
#include "dialogs/Dlg_Prefs.h"
#include "platform/Faults.h"
#include "platform/Screens.h"
#include "shell/DocumentWindow.h"
#include "shell/FaultGuard.h"
#include "shell/Menu.h"
#include "shell/cWindowMenuItem.h"
#include "support/Dlg_Tickets.h"

// Opens a dump window through DocumentFactory, numbers it, lists it in the Window menu, sizes it
// and shows it, while the later methods hand out or show the program's other windows. The menu and
// sizing steps both take their window from QuarrowDlg, so that must be set before they run.
// Window_Number links a window to its menu item, and the Prefs_Window_ fields carry the bounds
// from one window to the next. Startingup is cleared only at the end of a successful run, so the
// first window is placed without the cascade shift.
void App::Document_Create()
{
    DocumentWindow* window = DocumentFactory ? DocumentFactory() : nullptr;
    if (!window)
        throw platform::NilObjectException(QStringLiteral("DocumentFactory"));
    // A closed dump window is deleted, so no array keeps a dangling window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QuarrowDlg = window;
    Interface_UpdateWindowMenu(QString());
    Document_SetSize();
    window->show();
    if (Startingup) {
        if (QuarrowDlg && ShowReviewIfDue)
            ShowReviewIfDue(QuarrowDlg.data());
        Startingup = false;
    }
}

// An empty title gives the window an untitled name; with any other, the window keeps the title it
// already has. The menu entry copies windowTitle(), so the title has to be settled before the
// entry is made.
void App::Interface_UpdateWindowMenu(const QString& title)
{
    CatchFaults(QStringLiteral("[Main] NewQuarrowDocument (method)"), [&] {
        DocumentWindow* window = QuarrowDlg.data();
        if (!window)
            throw platform::NilObjectException(QStringLiteral("QuarrowDlg"));
        Window_Number = Window_Number + 1;
        const qint64 number = Window_Number;
        // The number is used directly as an index, so both arrays grow to number + 1 places:
        // number 3 with three places (0 to 2) gives 2 < 3 and a resize to 4.
        if (m_windowMenuItem.size() - 1 < number)
            m_windowMenuItem.resize(number + 1);
        if (m_windowPtr.size() - 1 < number)
            m_windowPtr.resize(number + 1);

        // Number 0 reuses the standing untitled item instead of adding one; higher numbers each
        // get a new item in the Window menu.
        if (number <= 0) {
            if (title.isEmpty())
                window->setWindowTitle(GenericStrings::kUntitled());
            cWindowMenuItem* base = WindowMenuUntitled();
            if (!base)
                throw platform::NilObjectException(QStringLiteral("WindowMenuUntitled"));
            base->SetVisible(true);
            base->SetText(window->windowTitle());
            base->SetShortcut(QStringLiteral("Ctrl+0"));
            base->SetTag(QString::number(number));
            base->SetAutoEnabled(true);
            window->WindowNumber = number;
            if (number >= 0)
                m_windowPtr[number] = window;
            ForgetWindowOnDestroy(window, number);
        } else {
            if (title.isEmpty())
                window->setWindowTitle(GenericStrings::kUntitled() + QLatin1Char(' ') + QString::number(number));
            window->WindowNumber = number;
            auto* entry = new cWindowMenuItem(QString(), window->windowTitle());
            entry->SetAutoEnabled(true);
            m_windowMenuItem[number] = entry;
            Menu::Shared().AddItem(QStringLiteral("WindowMenu"), entry);
            // Only 1 to 9 get a shortcut, since a two-digit number is not a single key.
            if (number < 10)
                entry->SetShortcut(QStringLiteral("Ctrl+") + QString::number(number));
            entry->SetTag(QString::number(number));
            m_windowPtr[number] = window;
            ForgetWindowOnDestroy(window, number);
        }
        Menu::Shared().RunEnablingPass();
    });
}

// The lambda captures the number and not the window, because the DocumentWindow part is already
// destroyed when QObject sends destroyed. With this as the context object, the connection ends
// with the App too.
void App::ForgetWindowOnDestroy(DocumentWindow* window, qint64 number)
{
    // The window's closing handler removes its entry; should a window go
    // without it, its entry goes too, so no entry points at nothing.
    connect(window, &QObject::destroyed, this, [this, number] {
        if (cWindowMenuItem* entry = WindowMenuItem(number)) {
            entry->Close();
            m_windowMenuItem[number] = nullptr;
        } else if (number == 0) {
            // The item for number 0 is shared, so it is hidden and not closed, and only while its
            // tag still says it stands for window 0.
            if (cWindowMenuItem* base = WindowMenuUntitled(); base && base->Tag() == QStringLiteral("0"))
                base->SetVisible(false);
        }
    });
}

void App::Document_SetSize()
{
    DocumentWindow* window = QuarrowDlg.data();
    if (!window)
        throw platform::NilObjectException(QStringLiteral("QuarrowDlg"));

    // Pull the saved point onto its screen; a point off every screen leaves
    // the window where it was designed.
    if (!EnsureOnScreen(Prefs_Window_Left, Prefs_Window_Top))
        return;

    // Each further window steps down and right of the last. The shifted point is kept in the
    // fields, so a saved 100, 80 opens at 125, 105 and the next one at 150, 130.
    if (!Startingup && MainWindowCount > 1) {
        Prefs_Window_Left = Prefs_Window_Left + 25;
        Prefs_Window_Top = Prefs_Window_Top + 25;
    }

    const qint64 left = Prefs_Window_Left;
    const qint64 top = Prefs_Window_Top;
    const qint64 minWidth = window->minimumWidth();
    const qint64 minHeight = window->minimumHeight();
    qint64 width = Prefs_Window_Width < minWidth ? minWidth : Prefs_Window_Width;
    qint64 height = Prefs_Window_Height < minHeight ? minHeight : Prefs_Window_Height;

    const std::vector<platform::ScreenArea> screens = platform::Screens::Current().List();
    // A negative index turns into a huge std::size_t, so the bounds check below also covers a
    // point on no screen; the size then stays as worked out above.
    const std::size_t index = std::size_t(GetScreenIndexAt(left, top));
    if (index < screens.size()) {
        const QRect& available = screens[index].available;
        // A window too tall for the screen drops to its minimum height, not to the screen's: a
        // saved 1200 with minimum 500 and 1040 available gives 500. The width is judged separately
        // in the same way.
        if (available.height() < height)
            height = minHeight;
        if (available.width() < width)
            width = minWidth;
    }

    window->SetOuterBounds(QRect(int(left), int(top), int(width), int(height)));

    // The bounds really used replace the saved ones, including a size raised to the minimum or cut
    // for the screen. Only the fields change here; nothing is written out by this method.
    Prefs_Window_Left = left;
    Prefs_Window_Top = top;
    Prefs_Window_Height = height;
    Prefs_Window_Width = width;
}

void App::ShowDialog(QWidget* dialog, QWidget* parent, bool modal)
{
    CatchFaults(QStringLiteral("[Main] ShowDialog (method)"), [&] {
        // The parent is recorded before the dialog is checked, so it changes even when the dialog
        // is null.
        ParentWindow = parent;
        if (!dialog)
            throw platform::NilObjectException(QStringLiteral("dialog"));
        ShowCenteredOver(dialog, parent, modal);
    });
}

QWidget* App::ListsWindow()
{
    return Dlg_Lists::Instance();
}

QWidget* App::SupportWindow()
{
    return Dlg_Tickets::Instance();
}

QWidget* App::PreferencesWindow()
{
    return Dlg_Prefs::Instance();
}

void App::AskAccount()
{
    Dlg_AuthSettings::Instance()->RunModal();
}

ProgressDisplay& App::ProgressWindow()
{
    return Dlg_Progress::Instance();
}

void App::CloseProgressWindow()
{
    Dlg_Progress::CloseIfOpen();
}
