#include "dump/DumpPicture.h"

#include "app/App.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

QIcon ResolveDumpPicture(const DumpPicture& picture)
{
    switch (picture.kind) {
    case DumpPicture::Kind::None:
        return {};
    case DumpPicture::Kind::Named: {
        static QHash<QString, QIcon> cache;
        auto found = cache.constFind(picture.name);
        if (found != cache.constEnd())
            return *found;
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/") + picture.name
                             + QStringLiteral(".png");
        QIcon icon;
        if (QFileInfo::exists(path))
            icon = QIcon(path);
        cache.insert(picture.name, icon);
        return icon;
    }
    case DumpPicture::Kind::FileType:
        if (!HasMain())
            return {};
        return Main().Map_SetIcon(picture.mimeType, picture.address, picture.state, 16, 32);
    }
    return {};
}
