#pragma once
// The panel selector of the preferences window: one toggle per panel,
// General pressed at first.

#include "platform/Toolbar.h"

class Toolbar_Prefs : public platform::Toolbar {
    Q_OBJECT
public:
    explicit Toolbar_Prefs(QObject* parent = nullptr);

    platform::ToolbarItem* GeneralButton = nullptr;
    platform::ToolbarItem* FilesButton = nullptr;
    platform::ToolbarItem* DownloadButton = nullptr;
    platform::ToolbarItem* SkipButton = nullptr;
    platform::ToolbarItem* NetworkButton = nullptr;
};
