/*
 * Finds icons for files and file types by asking the desktop's icon provider, and remembers the
 * answers by extension and size. Both public functions reduce their input to a lower-case ".ext"
 * part and share cachedIcon, which calls the provider only when the cache has no answer. The cache
 * has no lock and holds QPixmap objects, so calls belong on the GUI thread.
 */
#include "common/FileIcons.h"

#include "common/TextHelpers.h"
#include "platform/FileIconProvider.h"

#include <QFileInfo>
#include <QHash>

namespace {

constexpr int kMaximumExtensionLength = 10;

// Lives for the whole run; one entry per extension and size.
QHash<QString, QPixmap>& iconCache()
{
    static QHash<QString, QPixmap> cache;
    return cache;
}

bool isUsableExtension(const QString& extension)
{
    // Short ASCII extensions only; others give an empty part, which makes cachedIcon ask the
    // provider each time.
    if (extension.isEmpty() || extension.size() > kMaximumExtensionLength)
        return false;
    for (const QChar c : extension) {
        const char16_t u = c.unicode();
        const bool asciiLetterOrDigit = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!asciiLetterOrDigit)
            return false;
    }
    return true;
}

QString partOfExtension(const QString& extension)
{
    return isUsableExtension(extension) ? QStringLiteral(".") + extension.toLower() : QString();
}

// Answers from the cache when the key is cacheable, else asks and stores.
template <typename Ask>
QPixmap cachedIcon(const QString& extensionPart, int size, Ask ask)
{
    // "PDF" and "pdf" at size 16 both give ".pdf_16", so they share one entry.
    const QString key = extensionPart + QLatin1Char('_') + QString::number(size);
    if (!extensionPart.isEmpty()) {
        const auto found = iconCache().constFind(key);
        if (found != iconCache().constEnd())
            return *found;
    }
    QPixmap icon = ask();
    // A failed answer is not stored, so the next call asks again.
    if (icon.isNull())
        return {};
    iconCache().insert(key, icon);
    return icon;
}

} // namespace

QString FileIconExtensionPart(const QString& fileName)
{
    return partOfExtension(GetFileExtension(fileName));
}

QPixmap GetFileIcon(const QString& fileName, int size, int /*systemFlags*/)
{
    if (fileName.isEmpty())
        return {};
    // The folder is cut off first, so a dot in a folder's name cannot pass for an extension.
    const QString extensionPart = FileIconExtensionPart(QFileInfo(fileName).fileName());
    return cachedIcon(extensionPart, size, [&] {
        // The disk is looked at only when the desktop must be asked.
        auto& provider = platform::FileIconProvider::Current();
        if (QFileInfo(fileName).isFile())
            return provider.IconForFile(fileName, size);
        return provider.IconForType(extensionPart.mid(1), QString(), size);
    });
}

QPixmap GetFileTypeIcon(const QString& extension, const QString& mimeType, int size)
{
    const QString bare = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    const QString extensionPart = partOfExtension(bare);
    return cachedIcon(extensionPart, size, [&] {
        // mid(1) drops the dot. With no usable extension it yields an empty string, leaving the
        // MIME type to identify the icon.
        return platform::FileIconProvider::Current().IconForType(extensionPart.mid(1), mimeType, size);
    });
}
