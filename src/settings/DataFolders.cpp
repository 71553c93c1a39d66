#include "settings/SettingsStore.h"

#include "platform/Faults.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The settings folder and the nine data folders, made at every start.

namespace {

const QString kMakerFolder = QStringLiteral("Velmora");
const QString kProductFolder = QStringLiteral("Quarrow");

// Makes sure of a folder: creates it (with any missing parent) when it is
// missing and clears a read-only mark the owner left on it. Returns its
// path when it is a folder afterwards, else an empty text.
QString EnsureFolder(const QString& parent, const QString& name)
{
    if (parent.isEmpty())
        return {};
    QString path = QDir(parent).filePath(name);
    QFileInfo info(path);
    if (!info.exists())
        QDir().mkpath(path);
    info.refresh();
    if (!info.isDir())
        return {};
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if ((info.permissions() & owner) != owner)
        QFile::setPermissions(path, info.permissions() | owner);
    return path;
}

} // namespace

QString SettingsStore::Prefs_GetAppSupportFolder() const
{
    return platform::DocumentsFolder();
}

// Each Folder_ property is set only once its folder exists, so a failure on
// the way never leaves one naming a parent or a plain file.
void SettingsStore::Prefs_CreateFolders()
{
    try {
        const QString preferencesFolder = platform::PreferencesFolder();
        if (preferencesFolder.isEmpty())
            throw platform::NilObjectException(QStringLiteral("preferences folder"));
        const QString settings = EnsureFolder(EnsureFolder(preferencesFolder, kMakerFolder), kProductFolder);
        if (!settings.isEmpty())
            Folder_Prefs = settings;

        const QString base = Prefs_GetAppSupportFolder();
        if (base.isEmpty())
            throw platform::NilObjectException(QStringLiteral("documents folder"));
        const QString root = EnsureFolder(EnsureFolder(base, kMakerFolder), kProductFolder);

        const struct {
            QString SettingsStore::*property;
            const char* name;
        } dataFolders[] = {
            {&SettingsStore::Folder_ConnectionLogs, "Connection Logs"},
            {&SettingsStore::Folder_Cookies, "Cookies"},
            {&SettingsStore::Folder_Contents, "Contents"},
            {&SettingsStore::Folder_Links, "Links"},
            {&SettingsStore::Folder_Emails, "E-mail addresses"},
            {&SettingsStore::Folder_TemporaryFiles, "Temporary Files"},
            {&SettingsStore::Folder_Icons, "Icons"},
            {&SettingsStore::Folder_ErrorLogs, "Error Logs"},
            {&SettingsStore::Folder_Trash, "Old files"},
        };
        for (const auto& folder : dataFolders) {
            const QString path = EnsureFolder(root, QString::fromLatin1(folder.name));
            if (!path.isEmpty())
                this->*folder.property = path;
        }
    } catch (const platform::RuntimeFault& fault) {
        Log_Exception(QStringLiteral("[Main] Prefs_CreateFolders (method)"), fault.FaultText());
    }
}
