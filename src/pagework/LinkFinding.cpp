#include "pagework/LinkFinding.h"

#include "pagework/LinkAddress.h"
#include "pagework/LinkRules.h"

#include <QSet>

#include <algorithm>

namespace pagework {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

// Every address is fetched over HTTPS, so it is queued with that scheme.
const QString kRequestScheme = QStringLiteral("https://");

// The records in the order of the table's rows (the rows stand in one
// array, in the table's order), each row's in the order of the page.
std::vector<const links::LinkRecord*> ByRow(const links::PageRecords& records)
{
    std::vector<const links::LinkRecord*> ordered;
    ordered.reserve(records.records.size());
    for (const links::LinkRecord& record : records.records)
        ordered.push_back(&record);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const links::LinkRecord* a, const links::LinkRecord* b) { return a->row < b->row; });
    return ordered;
}

} // namespace

QString PageAddress::LocalPath() const
{
    return links::HostWithPort(host, port) + folder + file;
}

QUrl PageAddress::Address() const
{
    return links::ResolveLink(QUrl(), QString(kRequestScheme + LocalPath()));
}

bool FollowsLinks(const LinkContext& context)
{
    const DumpSettings& s = *context.settings;
    const bool depthAllows = s.Prefs_DepthLevel >= kNoDepthLimit || context.depth < s.Prefs_DepthLevel;
    // The page's own depth decides, whichever worker fetched it.
    return s.Prefs_ExtractLinks == 1
           && (context.page.host.compare(context.startingHost, CI) == 0 || s.Prefs_AllowExternalURL == 2) && depthAllows
           && s.Prefs_DepthLevel > 0;
}

std::vector<FoundAddress> FollowRecords(const links::PageRecords& records, const LinkContext& context)
{
    const DumpSettings& s = *context.settings;
    const PageAddress& page = context.page;
    const QString session = links::HostWithPort(page.host, page.port) + page.folder + page.file;
    // The page's site as keys begin with it ("site:8443").
    const QStringView site
        = QStringView(records.pageKey).first(std::max<qsizetype>(0, records.pageKey.indexOf(QLatin1Char('/'))));
    const bool depthAllows = s.Prefs_DepthLevel >= kNoDepthLimit || context.depth < s.Prefs_DepthLevel;
    const bool links = FollowsLinks(context);

    std::vector<FoundAddress> found;
    found.reserve(records.targets.size());
    QSet<QString> seen;
    // Whether a record's address was taken as a resource, as a link: what
    // it gives then depends on nothing else, and a page names the same
    // address many times.
    std::vector<bool> taken(records.targets.size() * 2, false);
    links::TypeTests types(s.Prefs_etx_map);
    for (const links::LinkRecord* record : ByRow(records)) {
        const links::Seeker seeker = record->row->seeker;
        if (seeker == links::Seeker::Base || (seeker == links::Seeker::Links && !links))
            continue;
        const bool link = seeker == links::Seeker::Links;
        const std::size_t takenAt = std::size_t(record->target) * 2 + (link ? 1 : 0);
        if (taken[takenAt])
            continue;
        taken[takenAt] = true;
        // Not a web address (mailto:, javascript:, data:, no address at
        // all), or the page itself ("#top").
        const QString& key = records.TargetOf(*record).key;
        if (key.isEmpty() || key == records.pageKey)
            continue;
        // Fetched as sent: the key is the address (its host in lower case).
        const QString& full = key;
        const qsizetype pathAt = full.indexOf(QLatin1Char('/'));
        const qsizetype queryAt = full.indexOf(QLatin1Char('?'), pathAt);
        const QStringView path = QStringView(full).sliced(pathAt, (queryAt < 0 ? full.size() : queryAt) - pathAt);
        bool notPage = false;
        if (!types.Test(path, link ? links::SeekKind::Links : links::SeekKind::Resources, &notPage))
            continue;
        if (links::SchemeRefused(full) || links::SkipRejects(full, s.Prefs_URL_Skip))
            continue;
        // The window's register would refuse a second one (same depth).
        if (seen.contains(full))
            continue;
        seen.insert(full);
        const bool otherHost = QStringView(full).first(pathAt) != site;
        FoundAddress a;
        a.full = full;
        a.url = kRequestScheme + full;
        a.path = otherHost ? full : full.sliced(pathAt);
        if (link) {
            const bool deeper = full.startsWith(session, CI) || notPage;
            const bool hostAllowed = !otherHost || s.Prefs_AllowExternalURL >= 1;
            const bool deeperAllowed = s.Prefs_OnlyDeeperURLs == 0 || (s.Prefs_OnlyDeeperURLs == 1 && deeper)
                                       || s.Prefs_AllowExternalURL >= 1;
            a.follow = hostAllowed && depthAllows && deeperAllowed;
        }
        found.push_back(std::move(a));
    }
    return found;
}

} // namespace pagework
