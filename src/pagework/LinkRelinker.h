#pragma once
// Re-linking a page or a style sheet for offline browsing: every address on
// the dumped site, however it is written (relative, root-relative, absolute
// on the page's own host and port), is rewritten so that the saved copy opens
// the saved file from the download folder: the file the saver writes for the
// address (LocalPath.h), linked relative to where the page itself is saved,
// the fragment kept. Addresses on other hosts, and of files whose type is
// not downloaded, stay absolute. A page's BASE element is put out of action.
//
// Works on the text, not on a parsed document: the values of attributes whose
// names end in SRC, BACKGROUND or HREF (any quoting), url(...) anywhere (style
// elements and attributes, style sheets) and @import "...". A value that
// already opens the right file is left as it was written.

#include "common/StringTable.h"

#include <QString>
#include <QtGlobal>

namespace links {

struct RelinkSettings {
    bool relink = true;          // false: only the line ends are normalised
    QString host;                // the page's host, without port
    qint64 port = 0;             // the port of the page's address, 0 when none
    QString lineEnd = DefaultLineEnd();
    // The page's base (the folder of its BASE HREF, as link seeking applies
    // it to relative addresses); empty when it has none.
    QString base;
    // The page's own file: the file part of its address (after the page
    // folder, query included; empty for the folder's own page) and its type.
    // Its links are made relative to where it is saved.
    QString pageFile;
    QString pageType = QStringLiteral("text/html");
    // true: the copy rebuilds the site's folders; false: every file of a
    // site lies in the site's folder.
    bool rebuildHierarchy = true;
    // The file-type map, for the names files get and whether they are
    // downloaded at all; without one, names are taken as written and every
    // file counts as downloaded.
    StringTable map{9};

    static QString DefaultLineEnd()
    {
#ifdef Q_OS_WIN
        return QStringLiteral("\r\n");
#else
        return QStringLiteral("\n");
#endif
    }
};

// The whole re-linking of a page whose folder (begins and ends with "/") is
// pageFolder: line ends, the BASE element, the page's own host, then every
// address in attributes, url(...) and @import.
QString RelinkPage(const QString& pageFolder, const QString& page, const RelinkSettings& settings);

// The re-linking of a style sheet in folder: the sheet's own host, then every
// address in url(...) and @import. Line ends are kept.
QString RelinkStyleSheet(const QString& folder, const QString& text, const RelinkSettings& settings);

// One address as written on a page of pageFolder, as the saved copy of that
// page must write it.
QString RelinkValue(const QString& pageFolder, const QString& value, const RelinkSettings& settings);
QString RelinkValue(const QString& pageFolder, const QString& value);

// Every CR LF and every lone LF becomes lineEnd; a lone CR stays.
QString NormaliseLineEnds(const QString& text, const QString& lineEnd);

// Removes every prefix + host (e.g. "http://site") where the host name ends
// there (not inside "site.example" when the host is "site"); the port of
// the page's address goes with it. A host written without a path becomes
// "/", its root folder.
QString RemoveOwnHost(const QString& text, const QString& prefix, const QString& host, qint64 port);

} // namespace links
