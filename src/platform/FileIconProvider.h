#pragma once
// The desktop's icons for files and file types, from the MIME database and
// the icon theme (with the widget style's generic file icon as the last
// resort). Behind an interface so that tests can count the queries.

#include <QPixmap>
#include <QString>

namespace platform {

class FileIconProvider {
public:
    virtual ~FileIconProvider() = default;

    // The icon of an existing file, size pixels wide; null when there is none.
    virtual QPixmap IconForFile(const QString& path, int size) = 0;

    // The icon of a type of file: by MIME type when one is given and known,
    // otherwise by extension (without its dot; empty for a file without
    // one). Looks at no file and creates none. Null when there is none.
    virtual QPixmap IconForType(const QString& extension, const QString& mimeType, int size) = 0;

    static FileIconProvider& Current();
    // Installs a provider (nullptr restores the desktop one). Not owned.
    static void Install(FileIconProvider* provider);
};

class DesktopFileIconProvider : public FileIconProvider {
public:
    QPixmap IconForFile(const QString& path, int size) override;
    QPixmap IconForType(const QString& extension, const QString& mimeType, int size) override;
};

} // namespace platform
