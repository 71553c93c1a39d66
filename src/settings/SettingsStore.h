#pragma once
// The settings store: the preferences record together with the folders the
// program's files live in, the preferences file reader and writer, the
// file-type map and the migration of older files. The application object
// derives from it, so every setting is reached as Main().Prefs_...

#include "settings/Preferences.h"

#include <QIcon>
#include <QString>

class SettingsStore : public Preferences {
public:
    virtual ~SettingsStore() = default;

    // Folder locations; empty until Prefs_CreateFolders made them.
    QString Folder_Prefs;
    QString Folder_ConnectionLogs;
    QString Folder_Cookies;
    QString Folder_Contents;
    QString Folder_Links;
    QString Folder_Emails;
    QString Folder_TemporaryFiles;
    QString Folder_Icons;
    QString Folder_ErrorLogs;
    QString Folder_Trash;

    QString Prefs_GetAppSupportFolder() const;
    void Prefs_CreateFolders();
    void Prefs_CopyOldFiles();
    void Prefs_Load();
    void Prefs_Save();

    void Map_Init();
    void Map_SetEntry(const QString& description, const QString& mimeType, const QString& extension,
                      const QString& shortExtension, const QString& typeCode, const QString& creatorCode,
                      const QString& downloadFlag, const QString& pageFlag, qint64 iconNumber);
    QIcon Map_SetIcon(const QString& address, const QString& mimeType, qint64 a, qint64 b, qint64 c);

    // Reports a caught fault; the application object writes the error log.
    virtual void Log_Exception(const QString& place, const QString& fault) = 0;
};
