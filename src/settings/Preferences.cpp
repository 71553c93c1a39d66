/*
 * Fills the preferences record with its built-in defaults, which the loader does before it reads
 * the file, so that a setting missing there keeps its default.
 */
#include "settings/Preferences.h"

#include <QDir>

QString Preferences::DefaultDownloadPath()
{
    return QDir::toNativeSeparators(QDir::home().filePath(QStringLiteral("Downloads")));
}

// These values repeat the member initializers in the struct, so a changed default must be changed
// in both places.
void Preferences::Prefs_SetDefaults()
{
    Prefs_FileVersion = 1;
    Prefs_FileTypeRevision = 1;
    Prefs_CheckForUpdatesAtLaunch = -1;
    Prefs_LastUpdateCheckDate = 0;
    Prefs_DephLevel = kNoDepthLimit;
    // The struct's initializer leaves this path empty.
    Prefs_Download_Path = DefaultDownloadPath();
    Prefs_ExtractLinks = 0;
    Prefs_External_Links = 0;
    Prefs_Relink = 1;
    Prefs_Bandwidth = 250;
    Prefs_OnlyDeeperURLs = 0;
    Prefs_Connections = 6;
    Prefs_UserAgent = QStringLiteral("Mozilla/3.0 (Macintosh; I; PPC)");
    Prefs_TimeOut = 10;
    Prefs_UseProxy = 0;
    Prefs_ProxyServer.clear();
    Prefs_ProxyPort = 0;
    Prefs_ProxyUserID.clear();
    Prefs_ProxyPassword.clear();
    Prefs_FileSize1 = 0;
    Prefs_FileSize1Rule = 3;
    Prefs_FileSize1Size = 200;
    Prefs_FileSize1Unit = 1;
    Prefs_FileSize2 = 0;
    Prefs_FileSize2Rule = 1;
    Prefs_FileSize2Size = 1;
    Prefs_FileSize2Unit = 2;
    Prefs_RebuildHierarchy = 1;
    Prefs_FileHandling = 1;
    Prefs_LogTransactions = 1;
    Prefs_LogURLs = 0;
    Prefs_LogCookies = 0;
    Prefs_LogEmails = 0;
    Prefs_LogAllContents = 0;
    Prefs_LogDebugInfo = 0;
    // The other tables (file types, history, URL lists) keep their rows.
    Prefs_URL_Skip.Clear();
}
