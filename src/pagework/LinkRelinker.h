#pragma once
// Re-linking a page or a style sheet for offline browsing, from its link
// records: every address on the dumped site, however it is written
// (relative, root-relative, absolute on the page's own host and port),
// becomes the link from the page's own saved file to the file the saver
// writes for the address (LocalPath.h), its fragment kept as written; an
// address of another site, or of a file whose type is not downloaded,
// reaches the site (written whole); the page's <base href> is emptied. Only
// the bytes of the values change: the rest of the page is saved as it came.

#include "common/StringTable.h"
#include "pagework/HtmlTokenizer.h"
#include "pagework/LinkRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace links {

struct RelinkSettings {
    bool relink = true; // false: nothing is re-linked
    QString host;       // the page's host, without port
    qint64 port = 0;    // the port of the page's address, 0 when none
    // The page's own file: the file part of its address (after the page
    // folder, query included; empty for the folder's own page) and its type.
    // Its links are made relative to where it is saved.
    QString pageFile;
    QString pageType = QStringLiteral("text/html");
    // true: the copy rebuilds the site's folders; false: every file of a
    // site lies in the site's folder.
    bool rebuildHierarchy = true;
    // The file-type map, for the names files get and whether they are
    // downloaded at all; without one, every file counts as downloaded.
    StringTable map{9};
};

// One change to a page: the bytes of range replaced by text.
struct ValueEdit {
    html::Range range;
    QByteArray text;
};

// The changes that make a page's (or style sheet's) saved copy open the
// saved files, in the order of the page. A value that already opens its
// file is left as written. pageFolder: the page's folder as the worker took
// its address apart (begins and ends with "/").
std::vector<ValueEdit> RelinkRecords(QByteArrayView page, const PageRecords& records, const QString& pageFolder,
                                     const RelinkSettings& settings);

// The page with the edits made, every other byte as it was.
QByteArray ApplyEdits(QByteArrayView page, const std::vector<ValueEdit>& edits);

// A new address as a record's place in the page must write it: escaped
// for the style text and the attribute it stands in.
QByteArray WrittenFor(const LinkRecord& record, const QString& address);

} // namespace links
