/*
 * Fills a worker's settings record from the dump window's record. Scalars and texts are assigned
 * field by field, while the two tables are rebuilt row by row in new tables of the worker's own. A
 * setting that workers must know therefore needs a field in both structs and a line in
 * HandOverSettings.
 */
#include "dump/DumpSettings.h"

namespace {

// A table of the worker's own with the window's rows 1 to the last, every
// column copied.
StringTable copyTable(const StringTable& from, int columns)
{
    StringTable to(columns);
    // Rows and columns are numbered from 1 here, so the last index is included; a table without
    // rows gives an empty copy.
    for (int row = 1; row <= from.LastRow(); ++row) {
        QStringList cells;
        cells.reserve(columns);
        // The copy has exactly the requested width: a narrower source is padded with empty texts,
        // and columns beyond the width are dropped.
        for (int column = 1; column <= columns; ++column)
            cells.append(column <= from.Columns() ? QString(from.Cell(row, column)) : QString());
        to.AppendRow(std::move(cells));
    }
    return to;
}

} // namespace

// Overwrites the defaults of WorkerSettings, such as its timeout of 10. Prefs_Connections stays
// behind, as the worker record has no field for it.
void HandOverSettings(const DumpSettings& w, WorkerSettings& s)
{
    s.Prefs_TimeOut = w.Prefs_TimeOut;
    s.Prefs_DepthLevel = w.Prefs_DepthLevel;
    s.Prefs_AllowExternalURL = w.Prefs_AllowExternalURL;
    s.Prefs_ExtractLinks = w.Prefs_ExtractLinks;
    s.Prefs_OnlyDeeperURLs = w.Prefs_OnlyDeeperURLs;
    s.Prefs_Relink = w.Prefs_Relink;
    s.Prefs_HeadBeforeGet = w.Prefs_HeadBeforeGet;
    s.Prefs_FileHandling = w.Prefs_FileHandling;
    s.Prefs_SaveFile = w.Prefs_SaveFile;
    s.Prefs_Download_Path = w.Prefs_Download_Path;
    s.Prefs_RebuildHierarchy = w.Prefs_RebuildHierarchy;
    s.Prefs_UseProxy = w.Prefs_UseProxy;
    s.Prefs_FileSize1 = w.Prefs_FileSize1;
    s.Prefs_FileSize2 = w.Prefs_FileSize2;
    s.Prefs_FileSize1Unit = w.Prefs_FileSize1Unit;
    s.Prefs_FileSize2Unit = w.Prefs_FileSize2Unit;
    s.Prefs_FileSize1Size = w.Prefs_FileSize1Size;
    s.Prefs_FileSize2Size = w.Prefs_FileSize2Size;
    s.Prefs_FileSize1Rule = w.Prefs_FileSize1Rule;
    s.Prefs_FileSize2Rule = w.Prefs_FileSize2Rule;
    s.Prefs_LogTransactions = w.Prefs_LogTransactions;
    s.Prefs_LogAllContents = w.Prefs_LogAllContents;
    s.Prefs_LogCookies = w.Prefs_LogCookies;
    s.Prefs_LogEmails = w.Prefs_LogEmails;
    s.Prefs_LogLinks = w.Prefs_LogLinks;
    s.Prefs_ProxyServer = w.Prefs_ProxyServer;
    s.Prefs_ProxyPort = w.Prefs_ProxyPort;
    s.Prefs_ProxyUserID = w.Prefs_ProxyUserID;
    s.Prefs_ProxyPassword = w.Prefs_ProxyPassword;
    s.Prefs_UserAgent = w.Prefs_UserAgent;
    s.Prefs_Auth = w.Prefs_Auth;
    s.Prefs_UserID = w.Prefs_UserID;
    s.Prefs_Password = w.Prefs_Password;
    s.Prefs_etx_map = copyTable(w.etx_map, Preferences::kFileTypeMapColumns);
    s.Prefs_URL_Skip = copyTable(w.Prefs_URL_Skip, Preferences::kSkipRuleColumns);
}
