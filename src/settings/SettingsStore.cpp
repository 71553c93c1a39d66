#include "settings/SettingsStore.h"

#include "platform/SpecialFolders.h"

// First cut: the store keeps its settings in memory only. The preferences
// file, the folders, the file-type map and the migration follow.

QString SettingsStore::Prefs_GetAppSupportFolder() const
{
    return platform::DocumentsFolder();
}

void SettingsStore::Prefs_CreateFolders() {}
void SettingsStore::Prefs_CopyOldFiles() {}
void SettingsStore::Prefs_Load() {}
void SettingsStore::Prefs_Save() {}
void SettingsStore::Map_Init() { etx_map.Clear(); }

void SettingsStore::Map_SetEntry(const QString& description, const QString& mimeType, const QString& extension,
                                 const QString& shortExtension, const QString& typeCode,
                                 const QString& creatorCode, const QString& downloadFlag,
                                 const QString& pageFlag, qint64 iconNumber)
{
    etx_map.AppendRow({description, mimeType, extension, shortExtension, typeCode, creatorCode, downloadFlag,
                       pageFlag, QString::number(iconNumber)});
}

QIcon SettingsStore::Map_SetIcon(const QString&, const QString&, qint64, qint64, qint64)
{
    return {};
}
