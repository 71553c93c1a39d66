#include "app/App.h"

#include "about/Dlg_About.h"
#include "about/Dlg_Progress.h"
#include "about/Dlg_VersionHistory.h"
#include "about/cVersionChecker.h"
#include "app/LogFiles.h"
#include "common/CenteredWindow.h"
#include "common/NamedTexts.h"
#include "common/ScreenPlacement.h"
#include "common/TextHelpers.h"
#include "crawler/PagePool.h"
#include "dialogs/Dlg_AuthSettings.h"
#include "dialogs/Dlg_Lists.h"
#include "dialogs/Dlg_Prefs.h"
#include "platform/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/Faults.h"
#include "platform/MakerServer.h"
#include "platform/MessageDialogService.h"
#include "platform/Pictures.h"
#include "platform/Screens.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemLog.h"
#include "shell/DocumentWindow.h"
#include "shell/FaultGuard.h"
#include "shell/Menu.h"
#include "shell/cWindowMenuItem.h"
#include "support/Dlg_Tickets.h"
#include "support/ReviewPrompt.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QTextEdit>


namespace {
// Replaces the first "%1" only, as every caller of a named text does.
QString FillFirst(QString text, const QString& value)
{
    const qsizetype at = text.indexOf(QStringLiteral("%1"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

// The text-editing widget that holds the focus, if any.
QWidget* FocusedTextControl()
{
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    return nullptr;
}
} // namespace

App::App()
{
    StartVersionCheck = [](const QString& sku, const QString& appName, bool manual) {
        (new cVersionChecker)->Check(sku, appName, manual);
    };
    LanguageCode = [] { return Version::kLanguageCode(); };
    ShowReviewIfDue = [](DocumentWindow* window) { ::ShowReviewIfDue(window); };
    m_windowMenuItem.resize(1);
    m_windowPtr.resize(1);
}

App::~App()
{
    // Page work still running writes its faults through this object.
    PagePool::WaitForDone();
}

// ------------------------------------------------------------ Window arrays

cWindowMenuItem* App::WindowMenuItem(qint64 n) const
{
    if (n < 0 || n >= m_windowMenuItem.size())
        return nullptr;
    return m_windowMenuItem[n].data();
}

DocumentWindow* App::WindowPtr(qint64 n) const
{
    if (n < 0 || n >= m_windowPtr.size())
        return nullptr;
    return m_windowPtr[n].data();
}

cWindowMenuItem* App::WindowMenuUntitled() const
{
    return qobject_cast<cWindowMenuItem*>(Menu::Shared().Item(QStringLiteral("WindowMenuUntitled"), -1));
}

cWindowMenuItem* App::WindowEntryOf(qint64 windowNumber) const
{
    if (cWindowMenuItem* entry = WindowMenuItem(windowNumber))
        return entry;
    return WindowMenuUntitled();
}

// ------------------------------------------------------- Application events

bool App::Event_UnhandledException(const platform::RuntimeFault* fault)
{
    if (fault && IsCommonFault(*fault))
        Log_Exception(QStringLiteral("[Main] UnhandledException (event)"), fault->FaultText());
    return true;
}

void App::Event_Deactivated()
{
    Activated = false;
}

bool App::Event_AppleEventReceived(const QString& eventClass, const QString& eventID)
{
    CatchFaults(QStringLiteral("[Main] HandleAppleEvent (event)"), [&] {
        if (eventClass == QStringLiteral("aevt") && eventID == QStringLiteral("rapp") && !Startingup
            && MainWindowCount <= 0)
            Document_Create();
    });
    return false;
}

void App::Event_Activated()
{
    CatchFaults(QStringLiteral("[Main] Activate (event)"), [&] {
        Menu::Shared().RunEnablingPass();
        Activated = true;
    });
}

void App::Event_DocumentCreated()
{
    CatchFaults(QStringLiteral("[Main] NewDocument (event)"), [&] {
        Document_Create();
        Prefs_CheckForUpdates();
    });
}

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
            const bool readOnly = text->property("readOnly").toBool();
            for (const char* name : {"EditCut", "EditPaste", "EditClear"})
                if (auto* item = menu.Item(QLatin1String(name)))
                    item->SetEnabled(!readOnly);
            if (auto* copy = menu.Item(QStringLiteral("EditCopy")))
                copy->SetEnabled(true);
        }
    });
}

void App::Event_Opening()
{
    CatchFaults(QStringLiteral("[Main] Open (event)"), [&] {
        Startingup = true;
        isSandBoxed = false;
        Prefs_AppVersion = GetVersionString();
        Prefs_CreateFolders();
        Prefs_CopyOldFiles();
        Interface_InitIcons();
        Window_Number = -1;

        Menu& menu = Menu::Shared();
        if (cWindowMenuItem* base = WindowMenuUntitled())
            base->SetVisible(false);
        if (auto* item = menu.Item(QStringLiteral("AppleAboutMenu")))
            item->SetText(FillFirst(StandardMenus::kAppleAboutMenu(), ProductName()));
        if (auto* item = menu.Item(QStringLiteral("HelpAppMenu")))
            item->SetText(FillFirst(StandardMenus::kHelpAppHelpMenu(), ProductName()));
        if (auto* item = menu.Item(QStringLiteral("HelpHomePageMenu")))
            item->SetText(FillFirst(StandardMenus::kHelpHomePageMenu(), MakerName()));

        icon_Img = 600;
        icon_htm = 610;
        icon_txt = 620;
        icon_mov = 630;
        icon_div = 640;
        icon_sit = 650;
        icon_pdf = 660;
        icon_doc = 670;
        icon_zip = 680;

        Prefs_Load();
        ReportDamagedPreferences();
        LaunchCount = LaunchCount + 1;
    });
}

// Said once, when the file is found damaged: what is used instead and where
// the damaged file's bytes are.
void App::ReportDamagedPreferences()
{
    const PreferencesRepair& repair = Prefs_LoadRepair();
    if (repair.damage == PreferencesDamage::None)
        return;
    const bool unreadable = repair.damage == PreferencesDamage::Unreadable;
    const QString file = QDir::toNativeSeparators(QDir(Folder_Prefs).filePath(PreferencesFileName()));
    platform::MessageBoxContent alert;
    alert.icon = platform::MessageBoxIcon::Caution;
    alert.title = GenericStrings::kWarning();
    alert.message = unreadable ? kGenericAlerts::kAlert_PreferencesUnreadable()
                               : kGenericAlerts::kAlert_PreferencesIncomplete();
    alert.explanation = (unreadable ? kGenericAlerts::kAlert_PreferencesUnreadableComment()
                                    : kGenericAlerts::kAlert_PreferencesIncompleteComment())
                        + QLatin1Char(' ')
                        + (repair.keptAs.isEmpty()
                               ? FillFirst(kGenericAlerts::kAlert_PreferencesNotKept(), file)
                               : FillFirst(kGenericAlerts::kAlert_PreferencesKeptAs(),
                                           QDir::toNativeSeparators(repair.keptAs)));
    alert.actionCaption = kStandardButtons::kOkBtn();
    platform::MessageDialogService::Current().Run(alert);
}

void App::Event_DocumentOpened(const QString&)
{
    // No dump window is opened for a file handed to the program.
}

void App::Event_Closing()
{
    // Nothing to save: every dump window saves the settings when it closes.
}

// ------------------------------------------------------------ Menu commands

bool App::_FileNew_Action()
{
    Document_Create();
    return false;
}

bool App::_AppleAboutMenu_Action()
{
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
        menu.BindAction(nullptr, QLatin1String(name), [slot] {
            QWidget* text = FocusedTextControl();
            return text && QMetaObject::invokeMethod(text, slot);
        });
    };
    bindEdit("EditCut", "cut");
    bindEdit("EditCopy", "copy");
    bindEdit("EditPaste", "paste");
    menu.BindAction(nullptr, QStringLiteral("EditClear"), [] {
        if (auto* line = qobject_cast<QLineEdit*>(FocusedTextControl())) {
            line->del();
            return true;
        }
        if (auto* edit = qobject_cast<QTextEdit*>(FocusedTextControl())) {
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

void App::ConnectApplicationEvents()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && !Activated)
            Event_Activated();
        else if (state != Qt::ApplicationActive && Activated)
            Event_Deactivated();
    });
}

// ------------------------------------------------------------- Dump windows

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

void App::Interface_UpdateWindowMenu(const QString& title)
{
    CatchFaults(QStringLiteral("[Main] NewQuarrowDocument (method)"), [&] {
        DocumentWindow* window = QuarrowDlg.data();
        if (!window)
            throw platform::NilObjectException(QStringLiteral("QuarrowDlg"));
        Window_Number = Window_Number + 1;
        const qint64 n = Window_Number;
        if (m_windowMenuItem.size() - 1 < n)
            m_windowMenuItem.resize(n + 1);
        if (m_windowPtr.size() - 1 < n)
            m_windowPtr.resize(n + 1);

        if (n <= 0) {
            if (title.isEmpty())
                window->setWindowTitle(GenericStrings::kUntitled());
            cWindowMenuItem* base = WindowMenuUntitled();
            if (!base)
                throw platform::NilObjectException(QStringLiteral("WindowMenuUntitled"));
            base->SetVisible(true);
            base->SetText(window->windowTitle());
            base->SetShortcut(QStringLiteral("Ctrl+0"));
            base->SetTag(QString::number(n));
            base->SetAutoEnabled(true);
            window->WindowNumber = n;
            if (n >= 0)
                m_windowPtr[n] = window;
            ForgetWindowOnDestroy(window, n);
        } else {
            if (title.isEmpty())
                window->setWindowTitle(GenericStrings::kUntitled() + QLatin1Char(' ') + QString::number(n));
            window->WindowNumber = n;
            auto* entry = new cWindowMenuItem(QString(), window->windowTitle());
            entry->SetAutoEnabled(true);
            m_windowMenuItem[n] = entry;
            Menu::Shared().AddItem(QStringLiteral("WindowMenu"), entry);
            if (n < 10)
                entry->SetShortcut(QStringLiteral("Ctrl+") + QString::number(n));
            entry->SetTag(QString::number(n));
            m_windowPtr[n] = window;
            ForgetWindowOnDestroy(window, n);
        }
        Menu::Shared().RunEnablingPass();
    });
}

void App::ForgetWindowOnDestroy(DocumentWindow* window, qint64 n)
{
    // The window's closing handler removes its entry; should a window go
    // without it, its entry goes too, so no entry points at nothing.
    connect(window, &QObject::destroyed, this, [this, n] {
        if (cWindowMenuItem* entry = WindowMenuItem(n)) {
            entry->Close();
            m_windowMenuItem[n] = nullptr;
        } else if (n == 0) {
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
    const std::size_t index = std::size_t(GetScreenIndexAt(left, top));
    if (index < screens.size()) {
        const QRect& available = screens[index].available;
        if (available.height() < height)
            height = minHeight;
        if (available.width() < width)
            width = minWidth;
    }

    window->SetOuterBounds(QRect(int(left), int(top), int(width), int(height)));

    Prefs_Window_Left = left;
    Prefs_Window_Top = top;
    Prefs_Window_Height = height;
    Prefs_Window_Width = width;
}

void App::ShowDialog(QWidget* dialog, QWidget* parent, bool modal)
{
    CatchFaults(QStringLiteral("[Main] ShowDialog (method)"), [&] {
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

// -------------------------------------------------------- Update at launch

void App::Prefs_CheckForUpdates()
{
    const qint64 today = DateToNumber(platform::Clock::Current().Now().date());
    if (today == Prefs_LastUpdateCheckDate)
        return;
    if (Prefs_CheckForUpdatesAtLaunch == 0)
        return;
    Prefs_LastUpdateCheckDate = today;
    Prefs_Save();

    if (Prefs_CheckForUpdatesAtLaunch == 1) {
        StartVersionCheck(ProductSKU(), ProductName(), false);
        return;
    }

    platform::MessageBoxContent question;
    question.icon = platform::MessageBoxIcon::Question;
    question.title = kCheckForUpdates::kSoftwareUpdate();
    question.message = FillFirst(kCheckForUpdates::kCheckforUpdatesatLaunchMessage(), ProductName());
    question.explanation = FillFirst(kCheckForUpdates::kCheckforUpdatesatLaunchComment(), ProductName());
    question.actionCaption = kStandardButtons::kActivateBtn();
    question.cancelCaption = kStandardButtons::kDeactivateBtn();
    question.alternateCaption = kCheckForUpdates::kCheckNowBtn();
    question.cancelVisible = true;
    question.alternateVisible = true;
    // Only a button answers: Escape and the close box do nothing, and a box
    // that ends without a button decides nothing.
    question.buttonsOnly = true;
    switch (platform::MessageDialogService::Current().Run(question)) {
    case platform::MessageBoxButton::Action:
        Prefs_CheckForUpdatesAtLaunch = 1;
        Prefs_Save();
        StartVersionCheck(ProductSKU(), ProductName(), false);
        break;
    case platform::MessageBoxButton::Cancel:
        Prefs_CheckForUpdatesAtLaunch = 0;
        Prefs_Save();
        break;
    case platform::MessageBoxButton::Alternate:
        StartVersionCheck(ProductSKU(), ProductName(), true);
        break;
    case platform::MessageBoxButton::None:
        break;
    }
}

void App::ShowWhatsNew()
{
    auto* window = new Dlg_VersionHistory(kStandardButtons::kWhatsNewBtn(), ProductSKU(), QString(), VersionText());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Show();
}

// --------------------------------------------------------------- User guide

void App::Help_Show()
{
    CatchFaults(QStringLiteral("[Main] Help_Show (method)"), [&] {
        const QString code = LanguageCode();
        const QString file = code == QStringLiteral("JP") ? QStringLiteral("UserGuide.pdf")
                                                          : QStringLiteral("UserGuide.rtf");
        const QString path = platform::DocumentFile(file);
        if (path.isEmpty())
            return;
        // Nothing may open it (no program for the type on this desktop, or
        // the file is missing): then the user is told, and where it is.
        platform::DesktopServices::Current().OpenFileThen(path, [path](bool opened) {
            if (opened)
                return;
            platform::MessageBoxContent alert;
            alert.icon = platform::MessageBoxIcon::Caution;
            alert.title = GenericStrings::kWarning();
            alert.message = kHelp::kError_GuideNotOpened();
            alert.explanation = FillFirst(kHelp::kError_GuideNotOpenedComment(), QDir::toNativeSeparators(path));
            alert.actionCaption = kStandardButtons::kOkBtn();
            platform::MessageDialogService::Current().Run(alert);
        });
    });
}

// --------------------------------------------------------------------- Logs

namespace {
// The logs are written from the page-work threads too.
QMutex& LogLock()
{
    static QMutex lock;
    return lock;
}
} // namespace

void App::Log_Exception(const QString& place, const QString& fault)
{
    QMutexLocker locker(&LogLock());
    const QDateTime now = platform::Clock::Current().Now();
    const QString line = LogFiles::ErrorLine(now, place, fault);
    if (Folder_ErrorLogs.isEmpty())
        return;
    LogFiles::AppendLine(QDir(Folder_ErrorLogs).filePath(LogFiles::ErrorLogName(now)), line);
}

void App::Log_DebugInfo(qint64 id, const QString& where, const QString& text)
{
    if (Prefs_LogDebugInfo != 1)
        return;
    QMutexLocker locker(&LogLock());
    const QDateTime now = platform::Clock::Current().Now();
    const QString shown = LogFiles::HideSecrets(text);
    const QString place = LogFiles::HideSecrets(where);
    if (!Folder_ErrorLogs.isEmpty())
        LogFiles::AppendLine(QDir(Folder_ErrorLogs).filePath(LogFiles::DebugLogName(now)),
                             LogFiles::DebugLine(now, id, place, shown));
    platform::SystemLog(QStringLiteral("*** DEBUG INFO: ") + place + QStringLiteral(" - ") + shown);
}

// ------------------------------------------------------------------ Others

void App::RemoveBOM(QObject*) {}

void App::Interface_InitIcons()
{
    if (Prefs_AppIcon.isNull()) {
        Prefs_AppIcon = platform::Picture(QStringLiteral("Icon_App_128x128"));
        // Every window of the program shows it in its title bar and task bar.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && !Prefs_AppIcon.isNull())
            QGuiApplication::setWindowIcon(Prefs_AppIcon);
    }
}
