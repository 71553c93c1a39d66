/*
 * Fills the main toolbar in one pass of its constructor: the run controls first, then lists and
 * account, then the downloads folder, and last help and preferences. Each item is appended in turn
 * and its pointer kept in a public member, through which its owner can later change it. The first
 * argument of an item is the name that the window's handler compares, so a name changed here must
 * be changed there too.
 */
#include "shell/Toolbar_Main.h"

#include "common/NamedTexts.h"
#include "platform/Pictures.h"

using platform::Picture;
using platform::ToolbarItem;
using Style = platform::ToolbarStyle;

Toolbar_Main::Toolbar_Main(QObject* parent) : platform::Toolbar(parent)
{
    setObjectName(QStringLiteral("ToolbarMain"));
    // One caption serves all three spaces; their names tell them apart.
    const QString untitled = QStringLiteral("Untitled");
    // Appended before SetWidthCaptions is called, because that call goes through the pointer
    // stored here.
    DumpButton = Append(new ToolbarItem(QStringLiteral("DumpButton"), Multilingua::kDump(), Style::PushButton,
                                        Picture(QStringLiteral("Btn_Run_Blue"))));
    // The dump window shows "Resume" on this button while a dump is paused.
    DumpButton->SetWidthCaptions({kStandardButtons::kResumeBtn()});
    PauseButton = Append(new ToolbarItem(QStringLiteral("PauseButton"), kStandardButtons::kPauseBtn(),
                                         Style::PushButton, Picture(QStringLiteral("Btn_Pause_Orange"))));
    StopButton = Append(new ToolbarItem(QStringLiteral("StopButton"), kStandardButtons::kStopBtn(), Style::PushButton,
                                        Picture(QStringLiteral("Btn_Stop_Red"))));
    Separator1 = Append(new ToolbarItem(QStringLiteral("Separator1"), untitled, Style::FixedSpace));
    ListsButton = Append(new ToolbarItem(QStringLiteral("ListsButton"), GenericStrings::kLists(), Style::PushButton,
                                         Picture(QStringLiteral("Btn_Document_LightBlue"))));
    AuthenticationButton = Append(new ToolbarItem(QStringLiteral("AuthenticationButton"), Multilingua::kAccount(),
                                                  Style::PushButton, Picture(QStringLiteral("Btn_Contact_Brown"))));
    Separator2 = Append(new ToolbarItem(QStringLiteral("Separator2"), untitled, Style::FixedSpace));
    DownloadsButton = Append(new ToolbarItem(QStringLiteral("DownloadsButton"), Multilingua::kDownloadsFolder(),
                                             Style::PushButton, Picture(QStringLiteral("Btn_Download_Folder_Green"))));
    // Unlike the two separators, this space has the flexible style. Help and Preferences are
    // appended after it and so form the last group.
    FlexibleSpace = Append(new ToolbarItem(QStringLiteral("FlexibleSpace"), untitled, Style::FlexibleSpace));
    HelpButton = Append(new ToolbarItem(QStringLiteral("HelpButton"), kStandardButtons::kHelpBtn(), Style::PushButton,
                                        Picture(QStringLiteral("Btn_Support_Blue"))));
    PreferencesButton = Append(new ToolbarItem(QStringLiteral("PreferencesButton"), kStandardButtons::kPreferencesBtn(),
                                               Style::PushButton, Picture(QStringLiteral("Btn_Prefs"))));
}
