/*
 * Deletes the stored preferences file, then overwrites the preferences in memory with fresh
 * defaults and a few values carried over from the current ones.
 */
#include "about/FactoryReset.h"

#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void RestoreFactorySettings(SettingsStore& store)
{
    if (!store.Folder_Prefs.isEmpty()) {
        const QString file = QDir(store.Folder_Prefs).filePath(SettingsStore::PreferencesFileName());
        if (QFileInfo::exists(file))
            QFile::remove(file); // a failure leaves the file; nothing is reported
    }

    // Through this reference the assignment below replaces the Preferences part alone, not the
    // rest of the store.
    Preferences& settings = store;
    Preferences firstRun;
    firstRun.Prefs_SetDefaults();
    // These must be copied before that assignment, which would otherwise overwrite them.
    firstRun.Prefs_UserID = settings.Prefs_UserID;
    firstRun.Prefs_Password = settings.Prefs_Password;
    firstRun.Prefs_AppVersion = settings.Prefs_AppVersion;
    firstRun.LaunchCount = settings.LaunchCount;
    firstRun.Reviewed = settings.Reviewed;
    firstRun.Review_Title = settings.Review_Title;
    firstRun.Review_Text = settings.Review_Text;
    settings = firstRun;
    store.Map_Init(); // the built-in file-type map a first run starts with
}
