#pragma once
// The settings a dump runs with.
//
// DumpSettings is the dump window's own copy of the application's settings,
// refreshed by the window each time it is activated while idle; the engine
// reads it when it builds the worker pool and never writes it except for the
// e-mail switch of a start made with the command key held.
//
// WorkerSettings is the record every worker holds: its own copy, handed over
// once when the pool is built (HandOverSettings) and never shared, so a later
// change of the window's or the application's settings cannot reach a
// running worker.

#include "common/StringTable.h"
#include "settings/Preferences.h"

#include <QString>
#include <QtGlobal>

// The depth setting that means "no limit": a page's links are followed only
// while its link depth is below the setting, unless the setting is this.
constexpr qint64 kNoDepthLimit = 500;

struct DumpSettings {
    // Highest worker number: the application's connection count minus 1.
    qint64 Prefs_Connections = 5;

    // Handed to every worker, in this order.
    qint64 Prefs_TimeOut = 30;
    qint64 Prefs_DepthLevel = 500;        // copy of the application's Prefs_DephLevel
    qint64 Prefs_AllowExternalURL = 0;    // copy of Prefs_External_Links
    qint64 Prefs_ExtractLinks = 1;        // set by the window's dump-type selector
    qint64 Prefs_OnlyDeeperURLs = 0;
    qint64 Prefs_Relink = 1;
    qint64 Prefs_HeadBeforeGet = 0;       // derived: size condition 1 or file handling 1 or 3
    qint64 Prefs_FileHandling = 0;
    bool Prefs_SaveFile = true;           // always true from the window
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
    qint64 Prefs_LogLinks = 0;            // copy of Prefs_LogURLs
    QString Prefs_ProxyServer;
    qint64 Prefs_ProxyPort = 0;
    QString Prefs_ProxyUserID;
    QString Prefs_ProxyPassword;
    QString Prefs_UserAgent;
    bool Prefs_Auth = false;              // set by the site-authentication switch
    QString Prefs_UserID;
    QString Prefs_Password;
    StringTable etx_map{Preferences::kFileTypeMapColumns};
    StringTable Prefs_URL_Skip{Preferences::kSkipRuleColumns};
};

struct WorkerSettings {
    qint64 Prefs_TimeOut = 10;
    qint64 Prefs_DepthLevel = 500;
    qint64 Prefs_AllowExternalURL = 0;
    qint64 Prefs_ExtractLinks = 1;
    qint64 Prefs_OnlyDeeperURLs = 0;
    qint64 Prefs_Relink = 1;
    qint64 Prefs_HeadBeforeGet = 0;
    qint64 Prefs_FileHandling = 1;
    bool Prefs_SaveFile = true;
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
    qint64 Prefs_LogLinks = 0;
    QString Prefs_ProxyServer;
    qint64 Prefs_ProxyPort = 0;
    QString Prefs_ProxyUserID;
    QString Prefs_ProxyPassword;
    QString Prefs_UserAgent = QStringLiteral("Mozilla/3.0 (Macintosh; I; PPC)");
    bool Prefs_Auth = false;
    QString Prefs_UserID;
    QString Prefs_Password;
    StringTable Prefs_etx_map{Preferences::kFileTypeMapColumns};
    StringTable Prefs_URL_Skip{Preferences::kSkipRuleColumns};
};

// Copies every dump setting of the window into a worker's own record, the
// two tables cell by cell into tables of the worker's own.
void HandOverSettings(const DumpSettings& window, WorkerSettings& worker);
