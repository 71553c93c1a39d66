#pragma once
// The toolbar of every dump window. The window creates its own, shows it
// with CreateWidget, and handles Pressed by the pressed item's name.

#include "platform/Toolbar.h"

class Toolbar_Main : public platform::Toolbar {
    Q_OBJECT
public:
    explicit Toolbar_Main(QObject* parent = nullptr);

    platform::ToolbarItem* DumpButton = nullptr;
    platform::ToolbarItem* PauseButton = nullptr;
    platform::ToolbarItem* StopButton = nullptr;
    platform::ToolbarItem* Separator1 = nullptr;
    platform::ToolbarItem* ListsButton = nullptr;
    platform::ToolbarItem* AuthenticationButton = nullptr;
    platform::ToolbarItem* Separator2 = nullptr;
    platform::ToolbarItem* DownloadsButton = nullptr;
    platform::ToolbarItem* FlexibleSpace = nullptr;
    platform::ToolbarItem* HelpButton = nullptr;
    platform::ToolbarItem* PreferencesButton = nullptr;
};
