// The settings copy: each time the window becomes active while idle it takes
// a fresh copy of the application's dump settings, partly under its own
// names; the dump it starts uses that copy from start to finish.

#include "dump/Dlg_Quarrow.h"

#include "dump/DumpEngine.h"
#include "shell/AppBase.h"

namespace {

// A table of its own with the source's rows, cell by cell.
void deepCopy(const StringTable& from, StringTable& to, int columns)
{
    StringTable copy(columns);
    for (int row = 1; row <= from.LastRow(); ++row) {
        QStringList cells;
        cells.reserve(columns);
        for (int column = 1; column <= columns; ++column)
            cells.append(column <= from.Columns() ? QString(from.Cell(row, column)) : QString());
        copy.AppendRow(std::move(cells));
    }
    to = std::move(copy);
}

} // namespace

void Dlg_Quarrow::CopySettingsFromMain()
{
    const AppBase& app = Main();
    DumpSettings& s = Settings();
    s.Prefs_Download_Path = app.Prefs_Download_Path;
    deepCopy(app.etx_map, s.Prefs_etx_map, 9);
    deepCopy(app.Prefs_URL_Skip, s.Prefs_URL_Skip, 3);
    // The header is read first when a size rule or an existing-file rule
    // that depends on the server's answer is on.
    s.Prefs_HeadBeforeGet
        = (app.Prefs_FileSize1 == 1 || app.Prefs_FileHandling == 1 || app.Prefs_FileHandling == 3) ? 1 : 0;
    s.Prefs_LogTransactions = app.Prefs_LogTransactions;
    s.Prefs_LogAllContents = app.Prefs_LogAllContents;
    s.Prefs_LogLinks = app.Prefs_LogURLs;
    s.Prefs_LogCookies = app.Prefs_LogCookies;
    s.Prefs_LogEmails = app.Prefs_LogEmails;
    s.Prefs_FileSize1 = app.Prefs_FileSize1;
    s.Prefs_FileSize1Rule = app.Prefs_FileSize1Rule;
    s.Prefs_FileSize1Size = app.Prefs_FileSize1Size;
    s.Prefs_FileSize1Unit = app.Prefs_FileSize1Unit;
    s.Prefs_FileSize2 = app.Prefs_FileSize2;
    s.Prefs_FileSize2Rule = app.Prefs_FileSize2Rule;
    s.Prefs_FileSize2Size = app.Prefs_FileSize2Size;
    s.Prefs_FileSize2Unit = app.Prefs_FileSize2Unit;
    s.Prefs_RebuildHierarchy = app.Prefs_RebuildHierarchy;
    s.Prefs_FileHandling = app.Prefs_FileHandling;
    s.Prefs_SaveFile = true;
    s.Prefs_AllowExternalURL = app.Prefs_External_Links;
    s.Prefs_Relink = app.Prefs_Relink;
    s.Prefs_UserID = app.Prefs_UserID;
    s.Prefs_Password = app.Prefs_Password;
    s.Prefs_DepthLevel = app.Prefs_DephLevel;
    s.Prefs_OnlyDeeperURLs = app.Prefs_OnlyDeeperURLs;
    s.Prefs_Connections = app.Prefs_Connections - 1;
    s.Prefs_UserAgent = app.Prefs_UserAgent;
    s.Prefs_TimeOut = app.Prefs_TimeOut;
    s.Prefs_UseProxy = app.Prefs_UseProxy;
    s.Prefs_ProxyServer = app.Prefs_ProxyServer;
    s.Prefs_ProxyPort = app.Prefs_ProxyPort;
    s.Prefs_ProxyUserID = app.Prefs_ProxyUserID;
    s.Prefs_ProxyPassword = app.Prefs_ProxyPassword;
}
