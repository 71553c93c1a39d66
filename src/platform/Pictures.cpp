/*
 * Finds image and document files by trying folders in order and taking the first match. Icons
 * combine the normal-size file with any larger ones and stay in a cache, while pixmaps are looked
 * up afresh on each call. The override folder is searched first for pictures but not for
 * documents, and changing it empties the icon cache.
 */
#include "platform/Pictures.h"

#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace platform {

namespace {
QString& Override()
{
    static QString folder;
    return folder;
}

QHash<QString, QIcon>& IconCache()
{
    static QHash<QString, QIcon> cache;
    return cache;
}

QStringList ResourceRoots()
{
    const QDir app(ApplicationFolder());
    return {app.absolutePath(), app.absoluteFilePath(QStringLiteral("../share/quarrow"))};
}
} // namespace

QStringList PictureFolders()
{
    QStringList folders;
    if (!Override().isEmpty())
        folders << Override();
    for (const QString& root : ResourceRoots())
        folders << QDir(root).absoluteFilePath(QStringLiteral("pictures"));
    return folders;
}

void SetPictureFolderOverride(const QString& folder)
{
    Override() = folder;
    IconCache().clear();
}

QString PictureFile(const QString& fileName)
{
    for (const QString& folder : PictureFolders()) {
        QString path = QDir(folder).absoluteFilePath(fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QIcon Picture(const QString& name)
{
    auto& cache = IconCache();
    // A missing picture is cached too, as a null icon, so a file added later stays unseen until
    // the override is set again.
    if (auto it = cache.constFind(name); it != cache.constEnd())
        return it.value();
    QIcon icon;
    const QString normal = PictureFile(name + QStringLiteral(".png"));
    if (!normal.isEmpty()) {
        icon.addFile(normal);
        for (const char* suffix : {"@2x.png", "@3x.png"}) {
            const QString larger = PictureFile(name + QLatin1String(suffix));
            if (!larger.isEmpty())
                icon.addFile(larger);
        }
    }
    cache.insert(name, icon);
    return icon;
}

QPixmap PicturePixmap(const QString& name, qreal devicePixelRatio)
{
    const QString normal = PictureFile(name + QStringLiteral(".png"));
    if (normal.isEmpty())
        return {};
    QPixmap base(normal);
    QString best = normal;
    qreal bestRatio = 1.0;
    if (devicePixelRatio > 1.0) {
        const QString x2 = PictureFile(name + QStringLiteral("@2x.png"));
        const QString x3 = PictureFile(name + QStringLiteral("@3x.png"));
        // At ratio 1.5 or 2.0 the @2x file is taken; at 2.5 the @3x file, or @2x when there is no
        // @3x.
        if (devicePixelRatio > 2.0 && !x3.isEmpty()) {
            best = x3;
            bestRatio = 3.0;
        } else if (!x2.isEmpty()) {
            best = x2;
            bestRatio = 2.0;
        }
    }
    if (bestRatio == 1.0)
        return base;
    QPixmap pixmap(best);
    // Without the ratio, a 64-pixel @2x file would be drawn 64 points wide instead of 32.
    pixmap.setDevicePixelRatio(bestRatio);
    return pixmap;
}

QString DocumentFile(const QString& fileName)
{
    for (const QString& root : ResourceRoots()) {
        QString path = QDir(root).absoluteFilePath(QStringLiteral("doc/") + fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    // When no root holds the file, the path under the program's own folder is returned, so a
    // result doesn't prove the file exists.
    return QDir(ResourceRoots().constFirst()).absoluteFilePath(QStringLiteral("doc/") + fileName);
}

} // namespace platform
