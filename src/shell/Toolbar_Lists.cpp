/*
 * Builds a toolbar of four push buttons and one gap, all in its constructor. Each item passes
 * through Append, and the result is kept in a public pointer, so the owner can reach an item
 * without looking it up by name.
 */
#include "shell/Toolbar_Lists.h"

#include "common/NamedTexts.h"
#include "platform/Pictures.h"

using platform::Picture;
using platform::ToolbarItem;
using Style = platform::ToolbarStyle;

Toolbar_Lists::Toolbar_Lists(QObject* parent) : platform::Toolbar(parent)
{
    setObjectName(QStringLiteral("ToolbarLists"));
    NewButton = Append(new ToolbarItem(QStringLiteral("NewButton"), kStandardButtons::kNewBtn(), Style::PushButton,
                                       Picture(QStringLiteral("Btn_Add_Blue"))));
    EditButton = Append(new ToolbarItem(QStringLiteral("EditButton"), kStandardButtons::kEditBtn(), Style::PushButton,
                                        Picture(QStringLiteral("Btn_Composing_Orange"))));
    DeleteButton = Append(new ToolbarItem(QStringLiteral("DeleteButton"), kStandardButtons::kDeleteBtn(),
                                          Style::PushButton, Picture(QStringLiteral("Btn_Delete_Red"))));
    // The gap sets Duplicate apart from the three buttons before it. It takes a caption argument
    // as they do, but no picture.
    Separator1 = Append(new ToolbarItem(QStringLiteral("Separator1"), QStringLiteral("Untitled"), Style::FixedSpace));
    DuplicateButton = Append(new ToolbarItem(QStringLiteral("DuplicateButton"), kStandardButtons::kDuplicateBtn(),
                                             Style::PushButton, Picture(QStringLiteral("Btn_Duplicate_lightblue"))));
}
