/*
 * Finds the desktop's icon for a file or a type of file and renders it as a pixmap. Both lookups
 * settle on a MIME type, try the icon theme, then fall back to the widget style's plain file icon,
 * and end in pixmapOf. Current hands out the installed provider, or a static desktop one while
 * none is installed.
 */
#include "platform/FileIconProvider.h"

#include "platform/MimeNames.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace platform {

namespace {

FileIconProvider* g_installed = nullptr;

QIcon themeIcon(const QMimeType& type)
{
    if (!type.isValid())
        return {};
    // The exact icon comes first, then the broader one: for image/png, image-png and then
    // image-x-generic.
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon;
}

// The widget style's plain file icon, when there is a widget application.
QIcon genericFileIcon()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    return QFileIconProvider().icon(QFileIconProvider::File);
}

QPixmap pixmapOf(const QIcon& icon, int size)
{
    if (icon.isNull() || size <= 0)
        return {};
    return icon.pixmap(size, size);
}

} // namespace

FileIconProvider& FileIconProvider::Current()
{
    static DesktopFileIconProvider desktop;
    return g_installed ? *g_installed : desktop;
}

void FileIconProvider::Install(FileIconProvider* provider)
{
    g_installed = provider;
}

QPixmap DesktopFileIconProvider::IconForFile(const QString& path, int size)
{
    const QFileInfo info(path);
    QIcon icon = themeIcon(QMimeDatabase().mimeTypeForFile(info));
    // The widget style needs a QApplication; without one this step and the generic icon are
    // skipped, and the result can be a null pixmap.
    if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        icon = QFileIconProvider().icon(info);
    if (icon.isNull())
        icon = genericFileIcon();
    return pixmapOf(icon, size);
}

QPixmap DesktopFileIconProvider::IconForType(const QString& extension, const QString& mimeType, int size)
{
    const QMimeDatabase database;
    QMimeType type;
    if (!mimeType.isEmpty())
        type = database.mimeTypeForName(mimeType);
    // An unknown MIME type falls through to here. MatchExtension judges by the name alone, so a
    // made-up name such as file.pdf needs no file on disk.
    if (!type.isValid() && !extension.isEmpty())
        type = database.mimeTypeForFile(MimeLookupName(QStringLiteral("file.") + extension),
                                        QMimeDatabase::MatchExtension);
    QIcon icon = themeIcon(type);
    if (icon.isNull())
        icon = genericFileIcon();
    return pixmapOf(icon, size);
}

} // namespace platform
