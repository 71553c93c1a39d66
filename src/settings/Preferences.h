#pragma once
// The preferences record: every persistent setting of the user, held by the
// application object, plus the few values kept for the run only. The file
// format that stores it is written by the settings store.

#include "common/StringTable.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The depth setting that means "no limit": a page's links are followed only
// while its link depth is below the setting, unless the setting is this.
// It is also the factory depth, so that a whole-site dump copies the site.
constexpr qint64 kNoDepthLimit = 500;

struct Preferences {
    // Columns of the list-like tables.
    static constexpr int kFileTypeMapColumns = 9; // FileTypeMapRow
    static constexpr int kSkipRuleColumns = 3;    // SkipRule
    static constexpr int kURLListColumns = 5;     // URLListEntry (1 to 3 stored)

    // Module-level values stored in the file.
    qint64 LaunchCount = 0;
    bool Reviewed = false;
    QString Review_Title;
    QString Review_Text;

    // Scalar settings, in file order. The initial values are the built-in
    // defaults (the loader gives them again before it reads the file); the
    // default download folder is "Downloads" in the home folder, set by the
    // loader.
    qint64 Prefs_FileVersion = 1;
    // The revision of the built-in file-type rows the map has been given:
    // 1 for a file written before today's types were built in (the value
    // when the file names none), 2 since.
    qint64 Prefs_FileTypeRevision = 1;
    qint64 Prefs_CheckForUpdatesAtLaunch = -1;
    qint64 Prefs_LastUpdateCheckDate = 0;
    qint64 Prefs_Window_Left = 0;
    qint64 Prefs_Window_Top = 0;
    qint64 Prefs_Window_Height = 0;
    qint64 Prefs_Window_Width = 0;
    qint64 Prefs_KnowledgeBaseWindow_Top = 0;
    qint64 Prefs_KnowledgeBaseWindow_Left = 0;
    qint64 Prefs_KnowledgeBaseWindow_Width = 0;
    qint64 Prefs_KnowledgeBaseWindow_Height = 0;
    qint64 Prefs_KnowledgeBaseWindow_Splitter_Top = 0;
    qint64 Prefs_ListWindow_Left = 0;
    qint64 Prefs_ListWindow_Top = 0;
    qint64 Prefs_ListWindow_Height = 0;
    qint64 Prefs_ListWindow_Width = 0;
    QString Prefs_ListWindow_ListColumnWidths;
    qint64 Prefs_ListWindow_ListSortColumn = 0;
    qint64 Prefs_ListWindow_ListSortDirection = 0;
    qint64 Prefs_DephLevel = kNoDepthLimit;
    QString Prefs_Download_Path;
    qint64 Prefs_ExtractLinks = 0;
    qint64 Prefs_External_Links = 0;
    qint64 Prefs_Relink = 1;
    qint64 Prefs_Bandwidth = 250;
    qint64 Prefs_OnlyDeeperURLs = 0;
    qint64 Prefs_Connections = 6;
    QString Prefs_UserAgent = QStringLiteral("Mozilla/3.0 (Macintosh; I; PPC)");
    qint64 Prefs_TimeOut = 10;
    qint64 Prefs_UseProxy = 0;
    QString Prefs_ProxyServer;
    qint64 Prefs_ProxyPort = 0;
    QString Prefs_ProxyUserID;
    QString Prefs_ProxyPassword; // never in the file: kept in the credential storage
    qint64 Prefs_FileSize1 = 0;
    qint64 Prefs_FileSize1Rule = 3;
    qint64 Prefs_FileSize1Size = 200;
    qint64 Prefs_FileSize1Unit = 1;
    qint64 Prefs_FileSize2 = 0;
    qint64 Prefs_FileSize2Rule = 1;
    qint64 Prefs_FileSize2Size = 1;
    qint64 Prefs_FileSize2Unit = 2;
    qint64 Prefs_RebuildHierarchy = 1;
    qint64 Prefs_FileHandling = 1;
    qint64 Prefs_LogTransactions = 1;
    qint64 Prefs_LogURLs = 0;
    qint64 Prefs_LogCookies = 0;
    qint64 Prefs_LogEmails = 0;
    qint64 Prefs_LogAllContents = 0;
    qint64 Prefs_LogDebugInfo = 0;

    // Tables. Url_History holds entry 1 at index 0, the most recent first.
    StringTable etx_map{kFileTypeMapColumns};
    QStringList Url_History;
    StringTable Prefs_URL_Skip{kSkipRuleColumns};
    StringTable Prefs_URL_List{kURLListColumns};

    // Not stored in the file.
    static constexpr int Prefs_HistoryMaximun = 25;
    QString Prefs_UserID; // credentials of the dumped site, for the run only
    QString Prefs_Password;
    QString Prefs_AppVersion;

    // Gives every setting that has a built-in default that default (window
    // positions, the launch counter and the review values keep theirs) and
    // empties the skip rules.
    void Prefs_SetDefaults();
    // Native path of the folder "Downloads" in the user's home folder.
    static QString DefaultDownloadPath();

    bool operator==(const Preferences& other) const = default;
};
