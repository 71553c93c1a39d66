/*
 * Builds the shared menu bar and holds its single instance. The constructor runs five builders in
 * turn; each creates its menu with AddMenu first and then adds items under that same menu name, so
 * the order of the calls is the order in which menus and items are added. Every item built here
 * goes through Add, except the Window menu's base entry, which needs a class of its own. Item
 * names are fixed keys, while the captions come from the shared text tables.
 */
#include "shell/Menu.h"

#include "common/NamedTexts.h"
#include "shell/cWindowMenuItem.h"

#include <memory>

using platform::MenuItem;
using Kind = platform::MenuItem::Kind;

namespace {
// A function-local static is constructed on first use, so it is ready even for a call made during
// another file's static initialisation. Returning a reference lets ResetForTests empty the same
// pointer that Shared() fills.
std::unique_ptr<Menu>& Instance()
{
    static std::unique_ptr<Menu> instance;
    return instance;
}
} // namespace

Menu& Menu::Shared()
{
    auto& instance = Instance();
    // The pointer is tested on each call, so the first call after a reset builds a fresh bar.
    if (!instance)
        instance = std::make_unique<Menu>();
    return *instance;
}

void Menu::ResetForTests()
{
    // The bar is destroyed at once; a reference obtained from Shared() before this must not be
    // used afterwards.
    Instance().reset();
}

Menu::Menu()
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

// Finishes the item's settings before AddItem puts it into the menu, and returns what AddItem
// returns. The menu must already have been created under menuName by the calling builder.
MenuItem* Menu::Add(const QString& menuName, Kind kind, const QString& name, bool autoEnable, const QString& caption,
                    const QString& shortcut)
{
    auto* item = new MenuItem(kind, name, caption);
    item->SetAutoEnabled(autoEnable);
    item->SetVisible(true);
    // Separators skip this call whatever text was passed; other items without a shortcut pass {},
    // which arrives as a null string.
    if (kind != Kind::Separator)
        item->SetShortcut(shortcut);
    return AddItem(menuName, item);
}

void Menu::Untitled0()
{
    const QString menu = QStringLiteral("FileMenu");
    AddMenu(menu, StandardMenus::kFileMenu());
    Add(menu, Kind::Plain, QStringLiteral("FileNew"), false, StandardMenus::kFileNewMenu(), QStringLiteral("Ctrl+N"));
    Add(menu, Kind::Plain, QStringLiteral("FileClose"), false, StandardMenus::kFileCloseMenu(),
        QStringLiteral("Ctrl+W"));
    // Separators carry distinct names too. The numbers run down through the whole bar, from
    // UntitledMenu6 here to UntitledMenu0 in Help, so a new separator needs a number outside that
    // range.
    Add(menu, Kind::Separator, QStringLiteral("UntitledMenu6"), false, QStringLiteral("-"), {});
    Add(menu, Kind::Quit, QStringLiteral("FileQuit"), true, StandardMenus::kFileQuitMenu(), QStringLiteral("Ctrl+Q"));
}

void Menu::Untitled1()
{
    const QString menu = QStringLiteral("EditMenu");
    AddMenu(menu, StandardMenus::kEditMenu());
    Add(menu, Kind::Plain, QStringLiteral("EditUndo"), false, StandardMenus::kEditUndoMenu(), QStringLiteral("Ctrl+Z"));
    Add(menu, Kind::Separator, QStringLiteral("UntitledMenu5"), false, QStringLiteral("-"), {});
    Add(menu, Kind::Plain, QStringLiteral("EditCut"), false, StandardMenus::kEditCutMenu(), QStringLiteral("Ctrl+X"));
    Add(menu, Kind::Plain, QStringLiteral("EditCopy"), false, StandardMenus::kEditCopyMenu(), QStringLiteral("Ctrl+C"));
    Add(menu, Kind::Plain, QStringLiteral("EditPaste"), false, StandardMenus::kEditPasteMenu(),
        QStringLiteral("Ctrl+V"));
    Add(menu, Kind::Plain, QStringLiteral("EditClear"), false, StandardMenus::kEditClearMenu(), {});
    Add(menu, Kind::Separator, QStringLiteral("UntitledMenu4"), false, QStringLiteral("-"), {});
    Add(menu, Kind::Plain, QStringLiteral("EditSelectAllMenu"), false, StandardMenus::kEditSelectAllMenu(),
        QStringLiteral("Ctrl+A"));
    Add(menu, Kind::Separator, QStringLiteral("UntitledMenu3"), false, QStringLiteral("-"), {});
    Add(menu, Kind::Plain, QStringLiteral("EditPreferences"), false, StandardMenus::kEditPreferencesMenu(), {});
}

void Menu::Untitled2()
{
    const QString menu = QStringLiteral("DumpMenu");
    // The menu title and the DumpDump item below share this caption, so changing the text changes
    // both; only their names tell them apart.
    AddMenu(menu, Multilingua::kDumpMenu());
    Add(menu, Kind::Plain, QStringLiteral("DumpShowDownloadFolderMenu"), true, Multilingua::kShowDownloadFolderMenu(),
        QStringLiteral("Ctrl+Shift+D"));
    Add(menu, Kind::Separator, QStringLiteral("UntitledMenu2"), true, QStringLiteral("-"), {});
    // Each shortcut text in the bar occurs once. Keep it so when adding items, because Qt treats a
    // key sequence shared by two active actions as ambiguous and triggers neither.
    Add(menu, Kind::Plain, QStringLiteral("DumpPause"), false, Multilingua::kPauseMenu(), QStringLiteral("Ctrl+P"));
    Add(menu, Kind::Plain, QStringLiteral("DumpDump"), false, Multilingua::kDumpMenu(), QStringLiteral("Ctrl+K"));
}

void Menu::Untitled3()
{
    const QString menu = QStringLiteral("WindowMenu");
    AddMenu(menu, StandardMenus::kWindowMenu());
    // Add creates plain platform::MenuItem objects only, so this entry repeats its steps by hand
    // and sets an index as well.
    auto* base = new cWindowMenuItem(QStringLiteral("WindowMenuUntitled"));
    base->SetAutoEnabled(false);
    // No slot of the window array has index -1; this entry stands outside the array and serves
    // window 0.
    base->SetIndex(-1);
    base->SetText(GenericStrings::kUntitled());
    base->SetVisible(true);
    base->SetShortcut({});
    AddItem(menu, base);
}

void Menu::Untitled4()
{
    const QString menu = QStringLiteral("HelpMenu");
    AddMenu(menu, StandardMenus::kHelpMenu());
    Add(menu, Kind::Plain, QStringLiteral("HelpAppMenu"), true, StandardMenus::kHelpAppHelpMenu(),
        QStringLiteral("Ctrl+?"));
    // The caption is borrowed from the button texts, so a change there also renames this menu
    // item.
    Add(menu, Kind::Plain, QStringLiteral("HelpWhatsNewMenu"), true, kStandardButtons::kWhatsNewBtn(), {});
    Add(menu, Kind::Separator, QStringLiteral("UntitledMenu1"), true, QStringLiteral("-"), {});
    Add(menu, Kind::Plain, QStringLiteral("HelpHomePageMenu"), true, StandardMenus::kHelpHomePageMenu(), {});
    Add(menu, Kind::Plain, QStringLiteral("HelpSupportMenu"), true, StandardMenus::kHelpSupportMenu(), {});
    Add(menu, Kind::Separator, QStringLiteral("UntitledMenu0"), true, QStringLiteral("-"), {});
    Add(menu, Kind::Application, QStringLiteral("AppleAboutMenu"), false, StandardMenus::kAppleAboutMenu(), {});
    Add(menu, Kind::Application, QStringLiteral("AppleCheckForUpdatesMenu"), true,
        kCheckForUpdates::kCheckForUpdatesMenu(), {});
}
