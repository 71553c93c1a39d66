#include "pagework/LinkRules.h"

#include "pagework/LinkAddress.h"
#include "pagework/TextScan.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace links {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

// The text after the last "/" (all of it when it has none).
QStringView LastLevel(QStringView text)
{
    return text.sliced(FindLastIn(text, u'/') + 1);
}

// The last level of an address's path (before its query, a "/" in the
// query is no level), cut before ";".
QStringView NameOf(QStringView address)
{
    const qsizetype query = FindIn(address, u'?');
    const QStringView beforeQuery = LastLevel(query < 0 ? address : address.first(query));
    const qsizetype parameters = FindIn(beforeQuery, u';');
    return parameters < 0 ? beforeQuery : beforeQuery.first(parameters);
}

// Its last extension (the whole name when it has no dot).
QStringView ExtensionOf(QStringView address)
{
    const QStringView cut = NameOf(address);
    return cut.sliced(FindLastIn(cut, u'.') + 1);
}

// A link to a folder ("docs/") or to a page named like one ("about"): taken
// whatever the map says, as a page.
bool NamesFolderOrPage(QStringView address)
{
    return address.endsWith(u'/') || FindIn(NameOf(address), u'.') < 0;
}

bool Equal(const QString& a, const QString& b)
{
    return a.compare(b, CI) == 0;
}

} // namespace

bool TypeTest(const QString& address, const StringTable& map, SeekKind kind, bool* notPage)
{
    return TypeTest(address, FileTypeRows(map, false), kind, notPage);
}

bool TypeTest(QStringView address, const FileTypeRows& types, SeekKind kind, bool* notPage)
{
    if (notPage)
        *notPage = false;
    if (kind == SeekKind::Links && NamesFolderOrPage(address))
        return true;
    const QStringView extension = ExtensionOf(address);
    // The rows whose cell equals "." + extension, letter case ignored.
    QString dotted;
    dotted.reserve(extension.size() + 1);
    dotted.append(QLatin1Char('.')).append(extension);
    const StringTable& map = types.Map();
    for (const int row : types.OfExtension(dotted)) {
        const bool download = LeadingNumber(map.Cell(row, 7)) == 1;
        const bool page = LeadingNumber(map.Cell(row, 8)) == 1;
        if (download || (kind == SeekKind::Links && page)) {
            if (notPage && kind == SeekKind::Links)
                *notPage = LeadingNumber(map.Cell(row, 8)) == 0;
            return true;
        }
    }
    return false;
}

bool TypeTests::Test(QStringView address, SeekKind kind, bool* notPage)
{
    *notPage = false;
    if (kind == SeekKind::Links && NamesFolderOrPage(address))
        return true;
    const QStringView extension = ExtensionOf(address);
    const std::u16string_view key(extension.utf16(), static_cast<size_t>(extension.size()));
    // Addresses come in runs of one kind of file: the verdict of the last
    // one is tried first.
    if (m_last && m_last->first == key)
        return Answer(m_last->second, kind, notPage);
    auto known = m_verdicts.find(key);
    if (known == m_verdicts.end()) {
        // The test itself, once for each kind; a link to a folder or a
        // name without an extension never gets here, so the extension
        // alone decides.
        QString sample = QStringLiteral("x.");
        sample.append(extension);
        Verdict verdict;
        verdict.resource = TypeTest(sample, m_types, SeekKind::Resources, nullptr);
        verdict.link = TypeTest(sample, m_types, SeekKind::Links, &verdict.linkNotPage);
        known = m_verdicts.emplace(std::u16string(key), verdict).first;
    }
    m_last = &*known;
    return Answer(known->second, kind, notPage);
}

bool TypeTests::Answer(const Verdict& verdict, SeekKind kind, bool* notPage)
{
    if (kind == SeekKind::Resources)
        return verdict.resource;
    *notPage = verdict.linkNotPage;
    return verdict.link;
}

bool SchemeRefused(QStringView address)
{
    // Each of them holds a ":", which letter case leaves alone: the text
    // before and after every ":" tells.
    for (qsizetype colon = FindIn(address, u':'); colon >= 0; colon = FindIn(address, u':', colon + 1)) {
        // Their last letters ("e", "p", "o") match only themselves in either
        // case: any other character before the ":" rules out all three
        // (mostly the "s" of "https").
        const char16_t last = colon > 0 ? address[colon - 1].unicode() | 0x20 : 0;
        if (last != u'e' && last != u'p' && last != u'o')
            continue;
        auto before = [&](QStringView word) { return WordAt(address, colon - word.size(), word); };
        const bool slashes = colon + 2 < address.size() && address[colon + 1] == u'/' && address[colon + 2] == u'/';
        if ((slashes && (before(u"file") || before(u"ftp"))) || before(u"mailto"))
            return true;
    }
    return false;
}

QString HostWithPort(const QString& host, qint64 port)
{
    return port > 0 ? host + QLatin1Char(':') + QString::number(port) : host;
}

bool SkipRejects(const QString& full, const StringTable& rules)
{
    bool rejected = false;
    for (int row = 1; row <= rules.LastRow(); ++row) {
        if (LeadingNumber(rules.Cell(row, 3)) != 1)
            continue;
        const QString code = rules.Cell(row, 1).trimmed();
        const QString& text = rules.Cell(row, 2);
        if (code == QLatin1StringView("0"))
            rejected |= full.startsWith(text, CI);
        else if (code == QLatin1StringView("1"))
            rejected |= Equal(full.right(text.size()), text);
        else if (code == QLatin1StringView("2"))
            rejected |= full.contains(text, CI);
        else if (code == QLatin1StringView("3"))
            rejected |= !full.contains(text, CI);
        else if (code == QLatin1StringView("4"))
            rejected |= Equal(full, text);
        else if (code == QLatin1StringView("5"))
            rejected |= !Equal(full, text);
    }
    return rejected;
}

} // namespace links
