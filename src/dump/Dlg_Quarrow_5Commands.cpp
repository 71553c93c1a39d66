// The dump window's commands: toolbar items, the Dump, Edit and File menu
// items it handles with their enabling by dump state, the authentication
// check box and the download-folder command.

#include "dump/Dlg_Quarrow.h"

#include "common/MessageDialog.h"
#include "common/NamedTexts.h"
#include "dump/DumpEngine.h"
#include "platform/DesktopServices.h"
#include "platform/Faults.h"
#include "shell/AppBase.h"
#include "shell/FaultGuard.h"
#include "shell/Menu.h"
#include "shell/Toolbar_Main.h"
#include "shell/cWindowMenuItem.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

template <typename Body>
void guarded(const char* place, Body&& body)
{
    CatchFaults(QString::fromLatin1(place), std::forward<Body>(body));
}

// Shows a window of which one instance serves every dump window, in front.
void showInFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void Dlg_Quarrow::ToolbarMain_Pressed(const QString& itemName)
{
    if (itemName == QLatin1String("DumpButton")) {
        m_engine->Dump_Start();
    } else if (itemName == QLatin1String("PauseButton")) {
        m_engine->Dump_Pause();
    } else if (itemName == QLatin1String("StopButton")) {
        m_engine->Dump_Stop();
    } else if (itemName == QLatin1String("ListsButton")) {
        // A lists window made now refreshes this window's address box; one
        // already open keeps refreshing the window that made it.
        AppBase& app = Main();
        app.ParentWindow = this;
        showInFront(app.ListsWindow());
    } else if (itemName == QLatin1String("AuthenticationButton")) {
        CK_Auth->setChecked(true);
    } else if (itemName == QLatin1String("DownloadsButton")) {
        ShowDownloadFolder();
    } else if (itemName == QLatin1String("HelpButton")) {
        // Read before the window is fetched: a new window restores its place
        // into these settings.
        AppBase& app = Main();
        const bool placed = app.Prefs_KnowledgeBaseWindow_Left != 0 && app.Prefs_KnowledgeBaseWindow_Top != 0;
        QWidget* tickets = app.SupportWindow();
        app.ParentWindow = this;
        if (!placed) {
            // No saved place yet: centred over this window.
            app.ShowDialog(tickets, this, false);
            return;
        }
        showInFront(tickets);
    } else if (itemName == QLatin1String("PreferencesButton")) {
        showInFront(Main().PreferencesWindow());
    }
}

// Sets a menu item of the shared menu bar; a null text or shortcut leaves
// that part as it is, an empty shortcut removes it. Shortcut keys are
// given bare ("K") and combined with the command key.
void Dlg_Quarrow::setMenuItem(const QString& name, bool enabled, const QString& text, const QString& shortcut)
{
    platform::MenuItem* item = Menu::Shared().Item(name);
    if (!item)
        throw platform::NilObjectException(name);
    item->SetEnabled(enabled);
    if (!text.isNull())
        item->SetText(text);
    if (!shortcut.isNull())
        item->SetShortcut(shortcut.isEmpty() ? QString() : QStringLiteral("Ctrl+") + shortcut);
}

void Dlg_Quarrow::Event_MenuBarSelected()
{
    guarded("[Dlg_Quarrow] EnableMenuItems (event)", [this] {
        setMenuItem(QStringLiteral("DumpShowDownloadFolderMenu"), true);
        setMenuItem(QStringLiteral("DumpDump"), true);
        setMenuItem(QStringLiteral("FileClose"), true);
        if (FocusedControl) {
            const QString text = FocusedControl->currentText();
            setMenuItem(QStringLiteral("EditSelectAllMenu"), !text.isEmpty());
            setMenuItem(QStringLiteral("EditUndo"),
                        !Undo_Buffer.isEmpty() && Undo_Buffer.compare(text, Qt::CaseInsensitive) != 0);
        } else {
            setMenuItem(QStringLiteral("EditSelectAllMenu"), false);
            setMenuItem(QStringLiteral("EditUndo"), false);
        }
        if (m_engine->IsRunning()) {
            setMenuItem(QStringLiteral("DumpDump"), true, kStandardButtons::kCancelBtn(), QStringLiteral("."));
            setMenuItem(QStringLiteral("DumpPause"), true, QString(), QStringLiteral("P"));
            setMenuItem(QStringLiteral("EditPreferences"), false);
        } else if (m_engine->Status_isPaused) {
            setMenuItem(QStringLiteral("DumpDump"), true, kStandardButtons::kResumeBtn(), QStringLiteral("P"));
            setMenuItem(QStringLiteral("DumpPause"), false, QString(), QStringLiteral(""));
            setMenuItem(QStringLiteral("EditPreferences"), false);
        } else {
            setMenuItem(QStringLiteral("DumpDump"), true, Multilingua::kDump(), QStringLiteral("K"));
            setMenuItem(QStringLiteral("EditPreferences"), true);
            setMenuItem(QStringLiteral("DumpPause"), false, QString(), QStringLiteral("P"));
        }
    });
}

bool Dlg_Quarrow::_DumpDump_Action()
{
    if (m_engine->IsRunning()) {
        ToolbarMain_Pressed(QStringLiteral("StopButton"));
    } else {
        // Starts from idle, resumes when paused, starts nothing while stopping.
        m_engine->Dump_Start();
    }
    return false;
}

bool Dlg_Quarrow::_DumpPause_Action()
{
    m_engine->Dump_Pause();
    return false;
}

bool Dlg_Quarrow::_DumpShowDownloadFolderMenu_Action()
{
    ShowDownloadFolder();
    return false;
}

bool Dlg_Quarrow::_EditUndo_Action()
{
    if (FocusedControl)
        FocusedControl->setEditText(Undo_Buffer);
    return false;
}

bool Dlg_Quarrow::_EditSelectAllMenu_Action()
{
    if (FocusedControl && FocusedControl->lineEdit())
        FocusedControl->lineEdit()->selectAll();
    return false;
}

bool Dlg_Quarrow::_EditPreferences_Action()
{
    ToolbarMain_Pressed(QStringLiteral("PreferencesButton"));
    return false;
}

bool Dlg_Quarrow::_FileClose_Action()
{
    close();
    return false;
}

void Dlg_Quarrow::CK_Auth_Pressed()
{
    if (CK_Auth->isEnabled())
        CK_Auth->setChecked(true);
}

void Dlg_Quarrow::CK_Auth_ValueChanged()
{
    DumpSettings& settings = Settings();
    settings.Prefs_Auth = CK_Auth->isChecked();
    if (!settings.Prefs_Auth)
        return;
    Main().AskAccount();
    if (Main().Prefs_UserID.isEmpty() || Main().Prefs_Password.isEmpty()) {
        CK_Auth->setChecked(false);
        settings.Prefs_Auth = false;
        return;
    }
    // The next dump hands these to its workers, also when the window was
    // not deactivated by the dialog (which would copy every setting anew).
    settings.Prefs_UserID = Main().Prefs_UserID;
    settings.Prefs_Password = Main().Prefs_Password;
}

// Opens the folder of the site the window's dump saved (once it has saved a
// file), otherwise the download folder, in the system's file manager.
void Dlg_Quarrow::ShowDownloadFolder()
{
    guarded("[Dlg_Quarrow] ShowDownloadFolder (method)", [this] {
        QString folder = m_engine->SiteFolder();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            const QString path = Settings().Prefs_Download_Path.trimmed();
            if (path.isEmpty() || !QDir::isAbsolutePath(path))
                return;
            folder = QDir::cleanPath(path);
            if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
                return;
        }
        if (platform::DesktopServices::Current().OpenFile(folder))
            return;
        // No file manager to open it with: at least say where the files are.
        ShowMessageDialog(MessageDialogKind::Caution, QString(), kErrors::kError_NoFileManager(),
                          kErrors::kError_NoFileManagerComment().arg(QDir::toNativeSeparators(folder)),
                          kStandardButtons::kOkBtn(), QString(), QString(), false, false, this, false);
    });
}

void Dlg_Quarrow::updateWindowMenuText()
{
    if (!HasMain())
        return;
    AppBase& app = Main();
    cWindowMenuItem* entry = WindowNumber > 0 ? app.WindowMenuItem(WindowNumber) : app.WindowMenuUntitled();
    if (entry)
        entry->SetText(windowTitle());
}
