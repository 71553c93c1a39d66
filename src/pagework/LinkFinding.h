#pragma once
// Link finding: the follow rules applied to the records of a page (or style
// sheet). Each web address of the records is fetched as it resolves
// (fragment dropped), tested by the file-type map, the scheme test and the
// skip rules, taken once per page, and, for links, judged by the rules for
// other hosts, depth and only deeper addresses. The window's register of
// seen addresses is asked by the caller.

#include "pagework/LinkRecords.h"
#include "settings/DumpSettings.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

namespace pagework {

// The page's own address, as the worker took it apart.
struct PageAddress {
    QString host;    // without the port
    qint64 port = 0; // 0 when the address names none
    QString folder;  // begins and ends with "/"
    QString file;    // after the last "/", query included

    // host(:port) + folder + file: what saving and the seen-address
    // register take.
    QString LocalPath() const;
    // The address the page was fetched from.
    QUrl Address() const;
};

// Where link finding stands: the page and the dump around it.
struct LinkContext {
    PageAddress page;
    QString startingHost; // host of the dump's start address
    qint64 depth = 0;     // the page's link depth
    std::shared_ptr<const DumpSettings> settings;
};

// An address found on a page that passed the type, scheme and skip tests.
struct FoundAddress {
    QString path; // as the window shows it (the link text of the row)
    QString url;  // the address to fetch, with its scheme
    QString full; // host and path without scheme: the seen-address key
    qint64 secure = 1;
    bool follow = true; // false: a link the follow rules refuse; it is still
                        // registered as seen (the window's test comes first)
};

// Whether a page of this context has its links searched at all (dump type,
// other hosts, depth).
bool FollowsLinks(const LinkContext& context);

// Every resource (and, when FollowsLinks, every link) of the records, in the
// order of the search table and, per row, of the page; each address once
// (the first time it is met: the window would refuse the later ones).
std::vector<FoundAddress> FollowRecords(const links::PageRecords& records, const LinkContext& context);

} // namespace pagework
