// The application's menu commands (File, Edit, Window, Help and the About
// and update items) and their enabling.

#include "app/App.h"

#include "about/Dlg_About.h"
#include "common/NamedTexts.h"
#include "common/TextHelpers.h"
#include "platform/DesktopServices.h"
#include "platform/MakerServer.h"
#include "platform/MessageDialogService.h"
#include "platform/Pictures.h"
#include "shell/FaultGuard.h"
#include "shell/Menu.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// The text-editing widget that holds the focus, if any.
QWidget* FocusedTextControl()
{
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget each cast gives null, and so does the function.
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    return nullptr;
}
} // namespace

void App::Event_MenuBarSelected()
{
    CatchFaults(QStringLiteral("[Main] EnableMenuItems (event)"), [&] {
        Menu& menu = Menu::Shared();
        if (auto* about = menu.Item(QStringLiteral("AppleAboutMenu")))
            about->SetEnabled(true);
        if (auto* fileNew = menu.Item(QStringLiteral("FileNew")))
            fileNew->SetEnabled(true);
        // The text controls' own editing commands.
        if (QWidget* text = FocusedTextControl()) {
            // Read by property name because the three text classes share no base class with a
            // read-only getter. A read-only field loses Cut, Paste and Clear but keeps Copy,
            // whether or not text is selected. Without a focused text control this pass leaves the
            // editing items as it found them.
            const bool readOnly = text->property("readOnly").toBool();
            for (const char* name : {"EditCut", "EditPaste", "EditClear"})
                if (auto* item = menu.Item(QLatin1String(name)))
                    item->SetEnabled(!readOnly);
            if (auto* copy = menu.Item(QStringLiteral("EditCopy")))
                copy->SetEnabled(true);
        }
    });
}

bool App::_FileNew_Action()
{
    Document_Create();
    // By the convention in App.h this means not finished, although the window has been asked for;
    // most other commands here answer true.
    return false;
}

bool App::_AppleAboutMenu_Action()
{
    // One shared window serves every call. It may already be open behind others, where show alone
    // changes nothing, so it is also raised and activated.
    Dlg_About& about = Dlg_About::Instance();
    about.show();
    about.raise();
    about.activateWindow();
    return true;
}

bool App::_WindowMenuUntitled_Action(int)
{
    return false;
}

bool App::_HelpAppMenu_Action()
{
    Help_Show();
    return true;
}

bool App::_HelpHomePageMenu_Action()
{
    platform::DesktopServices::Current().OpenUrl(platform::MakerServerUrl(QStringLiteral("/")));
    return true;
}

bool App::_HelpSupportMenu_Action()
{
    platform::DesktopServices::Current().OpenUrl(
        platform::MakerServerUrl(QStringLiteral("/site/support/dashboard.php")));
    return true;
}

bool App::_AppleCheckForUpdatesMenu_Action()
{
    // The last argument marks a check the user asked for, so its progress and every outcome are
    // shown, even when there is nothing newer. The call returns at once and the checker deletes
    // itself, so nothing is kept here.
    StartVersionCheck(ProductSKU(), ProductName(), true);
    return true;
}

bool App::_HelpWhatsNewMenu_Action()
{
    ShowWhatsNew();
    return true;
}

void App::BindMenuHandlers()
{
    // The handlers capture this object and nothing here unbinds them, so it must outlive any use
    // of the menu.
    Menu& menu = Menu::Shared();
    menu.BindAction(nullptr, QStringLiteral("FileNew"), [this] { return _FileNew_Action(); });
    menu.BindAction(nullptr, QStringLiteral("AppleAboutMenu"), [this] { return _AppleAboutMenu_Action(); });
    menu.BindIndexedAction(nullptr, QStringLiteral("WindowMenuUntitled"),
                           [this](int index) { return _WindowMenuUntitled_Action(index); });
    menu.BindAction(nullptr, QStringLiteral("HelpAppMenu"), [this] { return _HelpAppMenu_Action(); });
    menu.BindAction(nullptr, QStringLiteral("HelpHomePageMenu"), [this] { return _HelpHomePageMenu_Action(); });
    menu.BindAction(nullptr, QStringLiteral("HelpSupportMenu"), [this] { return _HelpSupportMenu_Action(); });
    menu.BindAction(nullptr, QStringLiteral("AppleCheckForUpdatesMenu"),
                    [this] { return _AppleCheckForUpdatesMenu_Action(); });
    menu.BindAction(nullptr, QStringLiteral("HelpWhatsNewMenu"), [this] { return _HelpWhatsNewMenu_Action(); });
    menu.BindEnabler(nullptr, [this] { Event_MenuBarSelected(); });

    // The editing commands of the focused text control.
    const auto bindEdit = [&menu](const char* name, const char* slot) {
        // The slot name is captured as a bare pointer, which holds because the callers pass string
        // literals. The focused control is looked up when the command is chosen, not when it is
        // bound.
        menu.BindAction(nullptr, QLatin1String(name), [slot] {
            QWidget* text = FocusedTextControl();
            // True means the control has a slot of that name and it was called, not that any text
            // was cut, copied or pasted.
            return text && QMetaObject::invokeMethod(text, slot);
        });
    };
    bindEdit("EditCut", "cut");
    bindEdit("EditCopy", "copy");
    bindEdit("EditPaste", "paste");
    // Not bound through bindEdit, because the clear slot of these controls would empty the whole
    // field instead of removing the selection.
    menu.BindAction(nullptr, QStringLiteral("EditClear"), [] {
        if (auto* line = qobject_cast<QLineEdit*>(FocusedTextControl())) {
            // Without a selection this deletes the character to the right of the cursor, while the
            // two cases below then remove nothing.
            line->del();
            return true;
        }
        if (auto* edit = qobject_cast<QTextEdit*>(FocusedTextControl())) {
            // textCursor returns a copy, but the copy edits the same document, so it need not be
            // set back.
            edit->textCursor().removeSelectedText();
            return true;
        }
        if (auto* plain = qobject_cast<QPlainTextEdit*>(FocusedTextControl())) {
            plain->textCursor().removeSelectedText();
            return true;
        }
        return false;
    });
}

// --------------------------------------------------------------- User guide

void App::Help_Show()
{
    CatchFaults(QStringLiteral("[Main] Help_Show (method)"), [&] {
        const QString code = LanguageCode();
        // Only the code JP selects the PDF; any other code, an empty one included, gets the RTF
        // guide.
        const QString file
            = code == QStringLiteral("JP") ? QStringLiteral("UserGuide.pdf") : QStringLiteral("UserGuide.rtf");
        const QString path = platform::DocumentFile(file);
        if (path.isEmpty())
            return;
        // Nothing may open it (no program for the type on this desktop, or
        // the file is missing): then the user is told, and where it is.
        platform::DesktopServices::Current().OpenFileThen(path, [path](bool opened) {
            // The answer may come after Help_Show has returned, which is why the path is captured
            // by value.
            if (opened)
                return;
            platform::MessageBoxContent alert;
            alert.icon = platform::MessageBoxIcon::Caution;
            alert.title = GenericStrings::kWarning();
            alert.message = kHelp::kError_GuideNotOpened();
            alert.explanation = FillFirst(kHelp::kError_GuideNotOpenedComment(), QStringLiteral("%1"),
                                          QDir::toNativeSeparators(path));
            alert.actionCaption = kStandardButtons::kOkBtn();
            platform::MessageDialogService::Current().Run(alert);
        });
    });
}
