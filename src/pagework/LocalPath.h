#pragma once
// Where the saved copy of a site's address lies, relative to the download
// folder: the one function that turns an address into its local path. The
// saver calls it for the file it writes, the header phase for the file it
// looks at before the body comes, and re-linking for the file a link must
// open, so that the three always agree. Also the relative link from one
// saved file to another.
//
// The address as it is sent is its identity: the path and the query count
// with their letter case and as they are written, the host's letter case
// does not. The rules:
// - The site's folder is its host in lower case, with the port after an "_"
//   when the address names one ("127.0.0.1_8443").
// - With the folder tree on, one folder per level of the path, each level
//   percent-decoded on its own: an escaped "/" ("%2F") stays in the name as
//   written and never makes a folder. With it off, every file lies directly
//   in the site's folder.
// - A folder address ("/docs/") is saved as "index.html". A page whose
//   address names no extension ("/about") is saved as "about/index.html"
//   with the tree on, where the server's usual redirect to "/about/" saves
//   it too, and as "about.htm" with it off.
// - A name gets the extension of its type when it does not end with one the
//   file-type map gives that type: "item.php" served as a page becomes
//   "item.php.htm", "logo" served as a PNG picture "logo.png".
// - An address with a query gets "~" and the first 12 hexadecimal digits of
//   the SHA-1 of its query (as sent) before the extension it ends with:
//   "q.php?id=1" becomes "q.php~<hash>.htm", "style.css?ver=6.4"
//   "style~<hash>.css". Every distinct address has a file of its own, and a
//   browser opening it from disk still knows its type.
// - Every level is made safe for the disk: ":" removed, control characters
//   made "_", "." and ".." never used, names over 200 bytes shortened (a
//   hash of the whole name keeps them apart).

#include "common/StringTable.h"
#include "pagework/FileTypeRows.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace links {

// An address of a site, taken apart as it is sent.
struct SiteAddress {
    QString host;                       // without the port
    qint64 port = 0;                    // 0 when the address names none
    QString path = QStringLiteral("/"); // from the first "/" on, escapes as written
    QString query;                      // after the first "?", as written; empty: none

    // Reads "host[:port]/path?query#fragment", with or without "http://" or
    // "https://" in front; the fragment is dropped.
    static SiteAddress FromText(QStringView address);
};

// The local path of an address served as contentType (the type without
// parameters, "text/html"; empty when the server sent none), relative to
// the download folder: "127.0.0.1_8443/docs/guide.html". Empty when the
// address names no file that may be saved (a last level "." or "..").
QString LocalPath(const SiteAddress& address, const QString& contentType, const FileTypeRows& types, bool folderTree);
QString LocalPath(const SiteAddress& address, const QString& contentType, const StringTable& map, bool folderTree);

// The local path of an address before it is fetched (what re-linking
// names): LocalPath for the type a server most likely sends, judged from
// the address's name: a page for a folder or a name without an extension,
// and for a name the map takes for a page whose type the desktop knows only
// as a program source (".php", ".asp"...); otherwise the desktop's type for
// the name's extension.
QString ExpectedLocalPath(const SiteAddress& address, const FileTypeRows& types, bool folderTree);

// The link that opens the saved file `to` from the saved file `from` (both
// local paths as LocalPath gives them), each level percent-encoded as an
// address must write it: "../img/a%20b.png".
QString RelativeLink(QStringView from, QStringView to);

} // namespace links
