/*
 * Builds five toggle buttons in its constructor, one for each preferences panel, and keeps their
 * pointers in public members. It sets just the starting state and connects no signal, so nothing
 * in this constructor reacts to a press.
 */
#include "shell/Toolbar_Prefs.h"

#include "common/NamedTexts.h"
#include "platform/Pictures.h"

using platform::Picture;
using platform::ToolbarItem;
using Style = platform::ToolbarStyle;

Toolbar_Prefs::Toolbar_Prefs(QObject* parent) : platform::Toolbar(parent)
{
    // The object name ends in 1, unlike the class name, so a search by object name needs this
    // exact spelling.
    setObjectName(QStringLiteral("Toolbar_Prefs1"));
    GeneralButton = Append(new ToolbarItem(QStringLiteral("GeneralButton"), GenericStrings::kPrefPanel_General(),
                                           Style::ToggleButton, Picture(QStringLiteral("Btn_Prefs"))));
    // Has to follow the line above, which stores the pointer used here.
    GeneralButton->SetPressed(true);
    FilesButton = Append(new ToolbarItem(QStringLiteral("FilesButton"), Multilingua::kPMap(), Style::ToggleButton,
                                         Picture(QStringLiteral("Btn_Duplicate_lightblue"))));
    DownloadButton = Append(new ToolbarItem(QStringLiteral("DownloadButton"), Multilingua::kPDow(), Style::ToggleButton,
                                            Picture(QStringLiteral("Btn_Import_Green"))));
    SkipButton = Append(new ToolbarItem(QStringLiteral("SkipButton"), Multilingua::kSkip(), Style::ToggleButton,
                                        Picture(QStringLiteral("Btn_Skip_Orange"))));
    NetworkButton = Append(new ToolbarItem(QStringLiteral("NetworkButton"), GenericStrings::kPrefPanel_Network(),
                                           Style::ToggleButton, Picture(QStringLiteral("Btn_Server_Blue"))));
}
