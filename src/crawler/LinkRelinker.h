#pragma once
// Re-linking a page for offline browsing: links on the page's own host
// become relative to the page's folder, folder links point at their
// "index.html", the BASE element is put out of action and, when other hosts
// are downloaded, schemes are taken away. Works on the page as text.
// Every search and comparison ignores letter case; each step is one pass
// over the text.

#include <QString>
#include <QtGlobal>

namespace links {

struct RelinkSettings {
    bool relink = true;          // false: only the line ends are normalised
    qint64 allowExternal = 0;    // > 0: every "http://" and "https://" goes
    QString host;                // the page's host, without port
    qint64 port = 0;             // the port of the page's address, 0 when none
    QString lineEnd = DefaultLineEnd();

    static QString DefaultLineEnd()
    {
#ifdef Q_OS_WIN
        return QStringLiteral("\r\n");
#else
        return QStringLiteral("\n");
#endif
    }
};

// The whole re-linking of one page whose folder (begins and ends with "/")
// is pageFolder: RelinkPrepare, then the nine attribute passes.
QString RelinkPage(const QString& pageFolder, const QString& page, const RelinkSettings& settings);

// The steps before the attribute passes: line ends, the BASE element, the
// page's own host and, when other hosts are downloaded, every scheme.
QString RelinkPrepare(const QString& page, const RelinkSettings& settings);

// The nine passes in their order: attribute names and quote characters.
struct RelinkPassSpec {
    QString attribute;
    QString quote;
};
const RelinkPassSpec* RelinkPasses(int* count);

// One pass over the values of attributes whose names end in attribute,
// written with the quote character quote (empty: unquoted values).
QString RelinkAttribute(const QString& pageFolder, const QString& page, const QString& attribute, const QString& quote);

// A value as the page in pageFolder refers to it offline.
QString RelinkValue(const QString& pageFolder, const QString& value);

// Every CR LF and every lone LF becomes lineEnd; a lone CR stays.
QString NormaliseLineEnds(const QString& text, const QString& lineEnd);

// Removes every prefix + host (e.g. "http://site") where the host name ends
// there (not inside "site.example" when the host is "site"); the port of
// the page's address goes with it. A host written without a path becomes
// "/", its root folder.
QString RemoveOwnHost(const QString& text, const QString& prefix, const QString& host, qint64 port);

} // namespace links
