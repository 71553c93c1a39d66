/*
 * Sorts the rows of a file-type table into captioned folders and switches their download flags in
 * bulk. MimeGroup cuts the group out of a MIME type and FolderCaption turns it into a caption;
 * Folders and RowsOfFolder both go through this pair, so they agree on where a row belongs. A row
 * chosen in the menu built by PopupItems goes to PresetAt, and the preset found there to Apply,
 * which writes into the caller's table. Nothing is kept between calls, and table rows count from
 * 1.
 */
#include "dialogs/FileTypePresets.h"

#include "common/NamedTexts.h"
#include "dialogs/PrefsConversions.h"

namespace FileTypePresets {

namespace {

bool sameGroup(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The group a type preset turns on.
QString presetGroup(Preset preset)
{
    switch (preset) {
    case Preset::Pictures:
        return QStringLiteral("image");
    case Preset::Movies:
        return QStringLiteral("video");
    case Preset::Sounds:
        return QStringLiteral("audio");
    case Preset::Html:
        return QStringLiteral("text");
    case Preset::Documents:
        return QStringLiteral("application");
    // These two have no group of their own. Apply decides them before it compares groups, because
    // the empty text returned here would match rows with an empty MIME type.
    case Preset::All:
    case Preset::None:
        break;
    }
    return QString();
}

} // namespace

QString MimeGroup(const QString& mimeType)
{
    const qsizetype slash = mimeType.indexOf(QLatin1Char('/'));
    // "image/png" gives "image", and "image" without a slash stays "image".
    return slash < 0 ? mimeType : mimeType.left(slash);
}

QString FolderCaption(const QString& mimeGroup)
{
    if (sameGroup(mimeGroup, QStringLiteral("video")))
        return Multilingua::kFileType_Video();
    if (sameGroup(mimeGroup, QStringLiteral("application")))
        return Multilingua::kFileType_Application();
    if (sameGroup(mimeGroup, QStringLiteral("image")))
        return Multilingua::kFileType_Image();
    if (sameGroup(mimeGroup, QStringLiteral("text")))
        return Multilingua::kFileType_Text();
    if (sameGroup(mimeGroup, QStringLiteral("audio")))
        return Multilingua::kFileType_Audio();
    return Multilingua::kFileType_Misc();
}

std::vector<Folder> Folders(const StringTable& map)
{
    std::vector<Folder> folders;
    for (int row = 1; row <= map.LastRow(); ++row) {
        const QString group = MimeGroup(map.Cell(row, kColumnMimeType));
        const QString caption = FolderCaption(group);
        bool known = false;
        // Folders are matched by caption, not by group: "font/woff" and "model/obj" both fall
        // under the miscellaneous caption and make one folder, whose group is "font" if that row
        // comes first.
        for (const Folder& folder : folders)
            known = known || folder.caption == caption;
        if (!known)
            folders.push_back({caption, group});
    }
    return folders;
}

std::vector<int> RowsOfFolder(const StringTable& map, const Folder& folder)
{
    std::vector<int> rows;
    for (int row = 1; row <= map.LastRow(); ++row)
        if (FolderCaption(MimeGroup(map.Cell(row, kColumnMimeType))) == folder.caption)
            rows.push_back(row);
    return rows;
}

bool FlagShowsTicked(const QString& flag)
{
    // A flag that reads as 2 shows an empty box, just like 0.
    return PrefsConversions::NumericValue(flag) == 1.0;
}

std::vector<MenuEntry> MenuEntries()
{
    // The position of an entry is its menu row number, separators included: rows 2 and 6 are
    // separators, so Pictures is row 3 and Documents row 8. PopupItems and PresetAt both build on
    // this list and stay in step.
    return {
        {Preset::All, GenericStrings::kAll()},
        {Preset::None, Multilingua::kNone()},
        {std::nullopt, QString()},
        {Preset::Pictures, GenericStrings::kPictures() + QStringLiteral(" (GIF,JPG,...)")},
        {Preset::Movies, Multilingua::kMovies() + QStringLiteral(" (MOV, MPG,...)")},
        {Preset::Sounds, Multilingua::kSounds() + QStringLiteral(" (MP3, MID, WAV...)")},
        {std::nullopt, QString()},
        {Preset::Html, QStringLiteral("HTML (HTML,HTM,TXT...)")},
        {Preset::Documents, GenericStrings::kDocuments() + QStringLiteral(" (PDF,DOC,SIT,ZIP...)")},
    };
}

std::vector<platform::PopupItem> PopupItems()
{
    std::vector<platform::PopupItem> items;
    for (const MenuEntry& entry : MenuEntries()) {
        if (!entry.preset) {
            items.push_back(platform::PopupItem::Separator());
            continue;
        }
        platform::PopupItem item;
        item.caption = entry.caption;
        items.push_back(item);
    }
    return items;
}

std::optional<Preset> PresetAt(int menuRow)
{
    const std::vector<MenuEntry> entries = MenuEntries();
    if (menuRow < 0 || menuRow >= static_cast<int>(entries.size()))
        return std::nullopt;
    return entries[static_cast<size_t>(menuRow)].preset;
}

void Apply(StringTable& map, Preset preset, bool cumulative)
{
    const QString on = QStringLiteral("1");
    const QString off = QStringLiteral("0");
    const QString group = presetGroup(preset);
    for (int row = 1; row <= map.LastRow(); ++row) {
        // A reference into the table, so the assignments below change the caller's map directly.
        QString& flag = map.Cell(row, kColumnDownload);
        const bool chosen = preset == Preset::All
                            || (preset != Preset::None && sameGroup(MimeGroup(map.Cell(row, kColumnMimeType)), group));
        // Take an image row at 0 and a video row at 1. Pictures sets the first to 1 and the second
        // to 0, or leaves the second at 1 when cumulative. None clears both even when cumulative.
        if (chosen)
            flag = on;
        else if (preset == Preset::None || !cumulative)
            flag = off;
    }
}

} // namespace FileTypePresets
