#pragma once
// The settings store: the preferences record together with the folders the
// program's files live in, the preferences file reader and writer, the
// file-type map and the migration of older files. The application object
// derives from it, so every setting is reached as Main().Prefs_...

#include "settings/Preferences.h"
#include "settings/PreferencesDamage.h"

#include <QIcon>
#include <QString>

class ProgressDisplay;

class SettingsStore : public Preferences {
public:
    virtual ~SettingsStore() = default;

    // Folder locations; empty until Prefs_CreateFolders made them. Each is
    // set only once its folder exists.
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

    // Icon numbers of the built-in file-type rows (stored with each row).
    qint64 icon_Img = 600;
    qint64 icon_htm = 610;
    qint64 icon_txt = 620;
    qint64 icon_mov = 630;
    qint64 icon_div = 640;
    qint64 icon_sit = 650;
    qint64 icon_pdf = 660;
    qint64 icon_doc = 670;
    qint64 icon_zip = 680;

    // Where the proxy password is kept in the secret store: service
    // "Quarrow", key "ProxyPassword".
    static QString SecretService() { return QStringLiteral("Quarrow"); }
    static QString SecretKeyProxyPassword() { return QStringLiteral("ProxyPassword"); }

    // Data folders: the user's documents folder is their base.
    QString Prefs_GetAppSupportFolder() const;
    // Makes the settings folder and the nine data folders (start-up).
    void Prefs_CreateFolders();
    // Carries the settings file and log folders of older versions over.
    void Prefs_CopyOldFiles();
    // Reads "Preferences.ini" (writing the first-run file when missing) and
    // takes the proxy password from the secret store. A damaged file is
    // kept aside and replaced by what could be read, with the built-in
    // file types when it held none (see Prefs_LoadRepair).
    void Prefs_Load();
    // What the last Prefs_Load found wrong with the file and did about it.
    const PreferencesRepair& Prefs_LoadRepair() const { return m_loadRepair; }
    // Rewrites "Preferences.ini" whole and atomically; the proxy password
    // goes to the secret store, never into the file. Does nothing while a
    // damaged file could not be kept aside.
    void Prefs_Save();

    // The file-type map.
    void Map_Init();
    // Brings a map read from an older file up to the built-in rows of the
    // current revision (Prefs_FileTypeRevision); run by Prefs_Load.
    void Map_AddNewBuiltInRows();
    void Map_SetEntry(const QString& description, const QString& mimeType, const QString& extension,
                      const QString& shortExtension, const QString& typeCode, const QString& creatorCode,
                      const QString& downloadFlag, const QString& pageFlag, qint64 iconNumber);
    // The icon for a file type: state 2 gives the check mark of a finished
    // row, any other state the icon of the type that the address (or file
    // name) or, failing an extension, the MIME type maps to. The sizes are
    // unused.
    QIcon Map_SetIcon(const QString& mimeType, const QString& address, qint64 state, qint64 size1 = 16,
                      qint64 size2 = 32);

    // Reports a caught fault; the application object writes the error log.
    virtual void Log_Exception(const QString& place, const QString& fault) = 0;

    static QString PreferencesFileName() { return QStringLiteral("Preferences.ini"); }
    static QString OlderPreferencesFileName() { return QStringLiteral("Quarrow.ini"); }

protected:
    // Where older versions kept their log folders: beside the program.
    virtual QString OldLogsFolder() const;
    // Where older versions kept their settings file: the user's
    // preferences folder (the parent of "Velmora").
    virtual QString OldPreferencesFolder() const;
    // The progress window the migration shows: the application object
    // gives its progress window, tests a fake. A store without one (a tool,
    // a benchmark) migrates without showing progress.
    virtual ProgressDisplay& ProgressWindow();
    virtual void CloseProgressWindow() {}
    // The secret-store service the proxy password is kept under (tests
    // that share one keyring use names of their own).
    virtual QString ProxyPasswordService() const { return SecretService(); }

private:
    void RenameOlderPreferencesFile();
    bool WriteFirstRunFile(const QString& path);
    void ReadPreferencesFile(const QString& path);
    // bytes: what was read of the file (none when it could not be read).
    void RepairPreferencesFile(const QString& path, PreferencesDamage damage, const QByteArray* bytes);
    void LoadProxyPassword();
    void StoreProxyPassword();
    void ReportSecretStoreUnavailable(const QString& place, const QString& why);

    // What the secret store holds for the proxy password, as far as this run
    // knows; a save writes the store only when the password differs.
    QString m_storedProxyPassword;
    bool m_storedProxyPasswordKnown = false;
    bool m_secretStoreReported = false;
    PreferencesRepair m_loadRepair;
    // A damaged file that could not be kept aside is never written over.
    bool m_keepDamagedFile = false;
};
