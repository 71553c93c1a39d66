#include "pagework/LinkRules.h"

#include "pagework/JoinInto.h"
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

// Where "://" first stands at or after from (-1: nowhere): found through
// its ":", which is quicker than a search for the three characters.
qsizetype SchemeMark(QStringView text, qsizetype from = 0)
{
    for (qsizetype colon = FindIn(text, u':', from); colon >= 0; colon = FindIn(text, u':', colon + 1))
        if (colon + 2 < text.size() && text[colon + 1] == u'/' && text[colon + 2] == u'/')
            return colon;
    return -1;
}

// The text without all its leading "./" (RemoveStartingChars on a view).
QStringView WithoutLeadingDotSlashes(QStringView text)
{
    while (text.size() >= 2 && text[0] == u'.' && text[1] == u'/')
        text = text.sliced(2);
    return text;
}

// Whether "../" stands in text.
bool HoldsUpLevel(QStringView text)
{
    for (qsizetype dot = FindIn(text, u'.'); dot >= 0 && dot + 2 < text.size(); dot = FindIn(text, u'.', dot + 1))
        if (text[dot + 1] == u'.' && text[dot + 2] == u'/')
            return true;
    return false;
}

// Every "//" before the query made "/", left to right, in place: the query
// is sent as it is written.
void CollapseSlashes(QString& text)
{
    const qsizetype slash = FindDoubled(text, u'/');
    if (slash < 0)
        return;
    const qsizetype query = FindIn(text, u'?');
    if (query >= 0 && query < slash)
        return;
    char16_t* t = reinterpret_cast<char16_t*>(text.data());
    const qsizetype n = query < 0 ? text.size() : query;
    qsizetype out = slash;
    for (qsizetype i = slash; i < n;) {
        if (t[i] == u'/' && i + 1 < n && t[i + 1] == u'/') {
            t[out++] = u'/';
            i += 2;
        } else {
            t[out++] = t[i++];
        }
    }
    if (n < text.size())
        std::copy(t + n, t + text.size(), t + out);
    text.truncate(out + (text.size() - n));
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

bool TakesFolderSlash(QStringView address)
{
    const qsizetype markAt = address.endsWith(u'/') ? -1 : SchemeMark(address);
    if (markAt < 0)
        return false;
    // The field after the first "://", up to the next one.
    const qsizetype fieldAt = markAt + 3;
    const qsizetype next = SchemeMark(address, fieldAt);
    return FindIn(address.mid(fieldAt, next < 0 ? -1 : next - fieldAt), u'/') < 0;
}

QString FolderForm(const QString& address)
{
    return TakesFolderSlash(address) ? address + QLatin1Char('/') : address;
}

bool TakesBase(QStringView address, const QString& base)
{
    return !base.isEmpty() && SchemeMark(address) < 0;
}

QStringView AfterBase(QStringView address)
{
    if (Begins(address, u"../"))
        address = address.sliced(3);
    if (Begins(address, u"./"))
        address = address.sliced(2);
    if (Begins(address, u"/"))
        address = address.sliced(1);
    return address;
}

QString ApplyBase(const QString& address, const QString& base)
{
    if (!TakesBase(address, base))
        return address;
    const QStringView f = AfterBase(address);
    QString out;
    out.reserve(base.size() + f.size());
    return out.append(base).append(f);
}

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

bool SchemeRefused(QStringView a)
{
    // Each of them holds a ":", which letter case leaves alone: the text
    // before and after every ":" tells.
    for (qsizetype colon = FindIn(a, u':'); colon >= 0; colon = FindIn(a, u':', colon + 1)) {
        // Their last letters ("e", "p", "o") match only themselves in either
        // case: any other character before the ":" rules out all three
        // (mostly the "s" of "https").
        const char16_t last = colon > 0 ? a[colon - 1].unicode() | 0x20 : 0;
        if (last != u'e' && last != u'p' && last != u'o')
            continue;
        auto before = [&](QStringView word) { return WordAt(a, colon - word.size(), word); };
        const bool slashes = colon + 2 < a.size() && a[colon + 1] == u'/' && a[colon + 2] == u'/';
        if ((slashes && (before(u"file") || before(u"ftp"))) || before(u"mailto"))
            return true;
    }
    return false;
}

QString HostWithPort(const QString& host, qint64 port)
{
    return port > 0 ? host + QLatin1Char(':') + QString::number(port) : host;
}

ResolvedAddress ResolveFound(const QString& address, const QString& pageHost, const QString& currentFolder, qint64 currentPort)
{
    return ResolveFoundOnHost(address, HostWithPort(pageHost, currentPort), currentFolder);
}

ResolvedAddress ResolveFoundOnHost(QStringView address, const QString& currentHost, const QString& currentFolder)
{
    ResolvedAddress r;
    ResolveFoundOnHost(address, currentHost, currentFolder, r);
    return r;
}

// Read through views: the common addresses are written into the room r's
// strings already have.
void ResolveFoundOnHost(QStringView address, const QString& currentHost, const QString& currentFolder, ResolvedAddress& r)
{
    static const WordMatch kPlain(QStringLiteral("http://"));
    static const WordMatch kSecure(QStringLiteral("https://"));
    r.secure = 0;
    r.otherHost = false;
    // (Letter case ignored as Qt ignores it: the long s stands for "s".)
    const bool plain = kPlain(address.utf16(), address.size(), 0);
    const bool secure = !plain && kSecure(address.utf16(), address.size(), 0);
    if (plain || secure) {
        const QStringView rest = WithoutLeadingDotSlashes(address.sliced(plain ? 7 : 8));
        JoinInto(r.full, {rest});
        CollapseSlashes(r.full);
        const qsizetype slash = FindIn(rest, u'/');
        if (SameIgnoringCase(rest.left(slash < 0 ? rest.size() : slash), currentHost)) {
            // The host is where the address begins; it holds no "/", so
            // the rest of the address collapsed is the rest of full.
            JoinInto(r.path, {QStringView(r.full).sliced(currentHost.size())});
        } else {
            JoinInto(r.path, {r.full});
            r.otherHost = true;
        }
        r.secure = secure ? 1 : 0;
        return;
    }
    const QStringView f = WithoutLeadingDotSlashes(address);
    if (HoldsUpLevel(f)) {
        const QStringList folderFields = currentFolder.split(QLatin1Char('/'));
        QString withoutUps = f.toString();
        const qsizetype k = folderFields.size() - withoutUps.split(QLatin1StringView("../")).size();
        QString w;
        for (qsizetype j = 0; j < k; ++j)
            w += folderFields.at(j) + QLatin1Char('/');
        withoutUps.remove(QLatin1StringView("../"));
        r.path = w + (w.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + withoutUps;
        r.full = currentHost + (currentHost.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + r.path;
        CollapseSlashes(r.path);
    } else {
        JoinInto(r.path, {f});
        CollapseSlashes(r.path);
        const QStringView folder = f.startsWith(u'/') ? QStringView() : QStringView(currentFolder);
        JoinInto(r.full, {currentHost, folder, f});
    }
    CollapseSlashes(r.full);
}

bool SameIgnoringCase(QStringView a, QStringView b)
{
    // Qt folds one UTF-16 unit for one: texts of other lengths differ.
    if (a.size() != b.size())
        return false;
    // Mostly written alike, and then compared quickly (as bytes: Qt's
    // comparison costs more in its call than in its work on short texts).
    if (a.isEmpty() || std::memcmp(a.utf16(), b.utf16(), static_cast<size_t>(a.size()) * sizeof(char16_t)) == 0)
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, CI) == 0;
        const char16_t lowerX = x >= 'A' && x <= 'Z' ? x + 0x20 : x;
        const char16_t lowerY = y >= 'A' && y <= 'Z' ? y + 0x20 : y;
        if (lowerX != lowerY)
            return false;
    }
    return true;
}

bool StartsIgnoringCase(QStringView text, QStringView prefix)
{
    if (text.isNull())
        return prefix.isNull();
    if (text.isEmpty())
        return prefix.isEmpty();
    return prefix.size() <= text.size() && SameIgnoringCase(text.left(prefix.size()), prefix);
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
