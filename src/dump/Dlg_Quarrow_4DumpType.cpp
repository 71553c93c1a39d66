// The dump-type selector beside the address box: whole web site or this
// page only.

#include "dump/Dlg_Quarrow.h"

#include "common/NamedTexts.h"
#include "dump/DumpEngine.h"
#include "dump/WindowPictures.h"
#include "shell/AppBase.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

// The dump type lives in one setting, Prefs_ExtractLinks: 1 stands for the whole site, 0 for this
// page only. A mouse press builds a menu with the current type checked and hands the chosen text
// to ChooseDumpType. That stores the type and redraws the picture and text from the setting.
void Dlg_Quarrow::Interface_SelectDumpType()
{
    if (Settings().Prefs_ExtractLinks == 1) {
        Canvas3->setPixmap(WindowPictures::Pixmap(QStringLiteral("Icon_Menu_Server.png"), 16));
        StaticText10->setText(Multilingua::kWebSite());
    } else {
        Canvas3->setPixmap(WindowPictures::Pixmap(QStringLiteral("Icon_Menu_WebPage.png"), 16));
        StaticText10->setText(Multilingua::kSinglePage());
    }
}

void Dlg_Quarrow::Canvas2_MouseDown()
{
    QMenu menu(this);
    QAction* site
        = menu.addAction(WindowPictures::Icon(QStringLiteral("Icon_Menu_Server.png")), Multilingua::kWebSite());
    site->setCheckable(true);
    site->setChecked(Settings().Prefs_ExtractLinks == 1);
    QAction* page
        = menu.addAction(WindowPictures::Icon(QStringLiteral("Icon_Menu_WebPage.png")), Multilingua::kSinglePage());
    page->setCheckable(true);
    page->setChecked(Settings().Prefs_ExtractLinks == 0);
    // Without a PopupMenu handler the text is empty, which ChooseDumpType takes as no choice.
    ChooseDumpType(PopupMenu ? PopupMenu(menu) : QString());
}

void Dlg_Quarrow::ChooseDumpType(const QString& itemText)
{
    if (itemText.isEmpty())
        return;
    // The item is recognised by its shown text, so the menu must be built from these same two
    // texts.
    if (itemText.compare(Multilingua::kWebSite(), Qt::CaseInsensitive) == 0)
        Settings().Prefs_ExtractLinks = 1;
    else if (itemText.compare(Multilingua::kSinglePage(), Qt::CaseInsensitive) == 0)
        Settings().Prefs_ExtractLinks = 0;
    else
        return;
    // A window opened next starts with the type chosen last, in any window.
    if (HasMain())
        Main().Prefs_ExtractLinks = Settings().Prefs_ExtractLinks;
    // Reached only after a recognised text; the early returns leave setting and display untouched.
    Interface_SelectDumpType();
}
