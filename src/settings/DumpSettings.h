#pragma once
// The settings one dump runs with, as one value.
//
// The dump window holds one (its copy of the application's settings,
// refreshed each time it is activated while idle); the engine gives every
// worker its own copy with `=` when it builds the pool, so a later change of
// the window's or the application's settings never reaches a running worker.
// The tables are values too: a copy never shares its rows with the original
// (StringTable copies on write).
//
// The defaults are those a worker starts with before the hand-over, which
// are also the application's built-in settings (a 10-second time-out,
// "overwrite if newer", the classic user agent).

#include "common/StringTable.h"
#include "settings/Preferences.h"

#include <QString>
#include <QtGlobal>

struct DumpSettings {
    // The window's highest worker number: the application's connection
    // count minus 1 (the pool holds workers 0 to this). Workers ignore it.
    qint64 Prefs_Connections = 5;

    qint64 Prefs_TimeOut = 10;         // seconds
    qint64 Prefs_DepthLevel = 500;     // from the application's Prefs_DephLevel; 500 = no limit
    qint64 Prefs_AllowExternalURL = 0; // from Prefs_External_Links
    qint64 Prefs_ExtractLinks = 1;     // the window's dump-type selector
    qint64 Prefs_OnlyDeeperURLs = 0;
    qint64 Prefs_Relink = 1;
    qint64 Prefs_HeadBeforeGet = 0; // derived: size condition 1 or file handling 1 or 3
    qint64 Prefs_FileHandling = 1;  // 0 overwrite, 1 if newer, 2 rename, 3 skip
    bool Prefs_SaveFile = true;     // always true from the window
    QString Prefs_Download_Path;
    qint64 Prefs_RebuildHierarchy = 1;
    qint64 Prefs_UseProxy = 0;
    qint64 Prefs_FileSize1 = 0;
    qint64 Prefs_FileSize2 = 0;
    qint64 Prefs_FileSize1Unit = 1;
    qint64 Prefs_FileSize2Unit = 2;
    qint64 Prefs_FileSize1Size = 200;
    qint64 Prefs_FileSize2Size = 1;
    qint64 Prefs_FileSize1Rule = 3;
    qint64 Prefs_FileSize2Rule = 1;
    qint64 Prefs_LogTransactions = 1;
    qint64 Prefs_LogAllContents = 0;
    qint64 Prefs_LogCookies = 0;
    qint64 Prefs_LogEmails = 0;
    qint64 Prefs_LogLinks = 0; // from Prefs_LogURLs
    QString Prefs_ProxyServer;
    qint64 Prefs_ProxyPort = 0;
    QString Prefs_ProxyUserID;
    QString Prefs_ProxyPassword;
    QString Prefs_UserAgent = QStringLiteral("Mozilla/3.0 (Macintosh; I; PPC)");
    bool Prefs_Auth = false; // the site-authentication switch
    QString Prefs_UserID;
    QString Prefs_Password;
    StringTable Prefs_etx_map{Preferences::kFileTypeMapColumns}; // the file-type map
    StringTable Prefs_URL_Skip{Preferences::kSkipRuleColumns};   // the skip rules

    bool operator==(const DumpSettings& other) const = default;
};
