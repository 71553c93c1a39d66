/*
 * Declares a toolbar with public item pointers, which are null until the constructor has appended
 * the items they point to.
 */
#pragma once
// The toolbar of the URL lists window.

#include "platform/Toolbar.h"

class Toolbar_Lists : public platform::Toolbar {
    Q_OBJECT
public:
    explicit Toolbar_Lists(QObject* parent = nullptr);

    platform::ToolbarItem* NewButton = nullptr;
    platform::ToolbarItem* EditButton = nullptr;
    platform::ToolbarItem* DeleteButton = nullptr;
    platform::ToolbarItem* Separator1 = nullptr;
    platform::ToolbarItem* DuplicateButton = nullptr;
};
