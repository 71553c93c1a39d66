/*
 * Asks Qt for the folders at each call, keeping no answer and creating no folder.
 */
#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {

QString PreferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString DocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::home().filePath(QStringLiteral("Documents"));
    return folder;
}

QString ApplicationFolder()
{
    // Qt can tell the program's folder only once the application object exists; before that, the
    // current folder is given.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString TemporaryFolder()
{
    return QDir::tempPath();
}

} // namespace platform
