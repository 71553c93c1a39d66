#include "dump/DumpPicture.h"

#include "platform/Pictures.h"
#include "settings/FileTypeMap.h"
#include "shell/AppBase.h"

#include <QCache>
#include <QPointer>

namespace {

// The file-type icon depends only on what the file-type map makes of the
// address (a file with some extension, or the icons folder), so rows that
// share an extension share one icon. Building it decodes theme pictures,
// far too slow to repeat on every paint of every row.
QString FileTypeKey(const AppBase& app, const DumpPicture& picture)
{
    if (picture.state == 2)
        return QStringLiteral("check");
    const FileTypeMap::Sample sample = FileTypeMap::SampleFor(app.etx_map, picture.mimeType, picture.address);
    if (sample.kind == FileTypeMap::Sample::Kind::Folder)
        return QStringLiteral("folder|") + app.Folder_Icons;
    return QStringLiteral("file|") + FileTypeMap::IconExtension(sample);
}

struct FileTypeIconCache {
    QPointer<AppBase> owner;
    QCache<QString, QIcon> icons{64};
};

FileTypeIconCache& IconCache()
{
    static FileTypeIconCache cache;
    return cache;
}

QIcon CachedFileTypeIcon(const DumpPicture& picture)
{
    // Icons belong to one application object: another one (tests make one
    // per case) may have another map or icons folder, and none outlives it.
    FileTypeIconCache& cache = IconCache();
    AppBase& app = Main();
    if (cache.owner != &app) {
        cache.icons.clear();
        cache.owner = &app;
        QObject::connect(&app, &QObject::destroyed, [] { IconCache().icons.clear(); });
    }
    const QString key = FileTypeKey(app, picture);
    if (const QIcon* icon = cache.icons.object(key))
        return *icon;
    QIcon icon = app.Map_SetIcon(picture.mimeType, picture.address, picture.state, 16, 32);
    cache.icons.insert(key, new QIcon(icon));
    return icon;
}

} // namespace

QIcon ResolveDumpPicture(const DumpPicture& picture)
{
    switch (picture.kind) {
    case DumpPicture::Kind::None:
        return {};
    case DumpPicture::Kind::Named:
        return platform::Picture(picture.name);
    case DumpPicture::Kind::FileType:
        if (!HasMain())
            return {};
        return CachedFileTypeIcon(picture);
    }
    return {};
}
