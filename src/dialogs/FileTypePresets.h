#pragma once
// The file-type list of the preferences window apart from its controls:
// how the rows of a file-type map fall into folders by MIME group, which
// map rows a folder lists, and the ready-made selections that set many
// download flags at once.
//
// A map row's MIME group is the text of its MIME type (column 2) before the
// first "/": the whole text without one, empty for an empty type. Groups are
// compared without regard to letter case.

#include "common/StringTable.h"
#include "platform/Choosers.h"

#include <QString>

#include <optional>
#include <vector>

namespace FileTypePresets {

inline constexpr int kColumnDescription = 1;
inline constexpr int kColumnMimeType = 2;
inline constexpr int kColumnExtension = 3;
inline constexpr int kColumnDownload = 7;

QString MimeGroup(const QString& mimeType);
// The folder text of a group: "Movies", "Binary files", "Pictures",
// "Text/HTML", "Audio files"; every other group, the empty one too,
// "Miscellaneous".
QString FolderCaption(const QString& mimeGroup);

struct Folder {
    QString caption;
    QString group; // the group of the first map row that made the folder
    bool operator==(const Folder&) const = default;
};
// One folder per caption, in the order in which the map first reaches it.
std::vector<Folder> Folders(const StringTable& map);
// The map rows (from 1, in map order) listed under a folder: every row whose
// group has the folder's caption, so that every group outside the five
// named ones is listed under "Miscellaneous".
std::vector<int> RowsOfFolder(const StringTable& map, const Folder& folder);

// Whether a download flag shows a ticked box: its text reads as the number 1.
bool FlagShowsTicked(const QString& flag);

// The ready-made selections, in menu order.
enum class Preset { All, None, Pictures, Movies, Sounds, Html, Documents };
struct MenuEntry {
    std::optional<Preset> preset; // none for a separator
    QString caption;
};
std::vector<MenuEntry> MenuEntries();
std::vector<platform::PopupItem> PopupItems();
// The preset of a chosen menu row; none for a separator or no choice.
std::optional<Preset> PresetAt(int menuRow);

// Sets the download flags (column 7) of the map. All and None set every
// row. A type preset turns its group's rows on; the other rows are turned
// off, or keep their flag when `cumulative` (the command key is held).
void Apply(StringTable& map, Preset preset, bool cumulative);

} // namespace FileTypePresets
