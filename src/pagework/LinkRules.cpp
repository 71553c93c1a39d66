#include "pagework/LinkRules.h"

#include "pagework/LinkAddress.h"
#include "pagework/TextScan.h"

#include <QStringList>

namespace links {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

// The text after the last "/" (all of it when it has none).
QStringView LastLevel(const QString& text)
{
    return QStringView(text).sliced(text.lastIndexOf(QLatin1Char('/')) + 1);
}

// Where "://" first stands at or after from (-1: nowhere): found through
// its ":", which is quicker than a search for the three characters.
qsizetype SchemeMark(QStringView text, qsizetype from = 0)
{
    for (qsizetype colon = text.indexOf(u':', from); colon >= 0; colon = text.indexOf(u':', colon + 1))
        if (text.mid(colon + 1, 2) == u"//")
            return colon;
    return -1;
}

// The text without all its leading "./" (RemoveStartingChars on a view).
QStringView WithoutLeadingDotSlashes(QStringView text)
{
    while (text.startsWith(u"./"))
        text = text.sliced(2);
    return text;
}

// A part of whole as a string of its own: whole itself (shared, not
// copied) when the part is all of it.
QString TextOf(const QString& whole, QStringView part)
{
    if (part.data() == whole.constData() && part.size() == whole.size())
        return whole;
    return part.toString();
}

// Every "//" made "/", left to right (a "///" becomes "//"); a text
// without one is left alone, not copied.
void CollapseSlashes(QString& text)
{
    // Looked for by its first "/", which is quicker than a search for two.
    const QStringView t(text);
    for (qsizetype slash = t.indexOf(u'/'); slash >= 0 && slash + 1 < t.size(); slash = t.indexOf(u'/', slash + 1)) {
        if (t.at(slash + 1) == u'/') {
            text.replace(QLatin1StringView("//"), QLatin1StringView("/"));
            return;
        }
    }
}

bool Equal(const QString& a, const QString& b)
{
    return a.compare(b, CI) == 0;
}

} // namespace

QString FolderForm(const QString& address)
{
    if (address.endsWith(QLatin1Char('/')))
        return address;
    bool folder = !LastLevel(address).contains(QLatin1Char('.'));
    const qsizetype markAt = folder ? -1 : SchemeMark(address);
    if (markAt >= 0) {
        // The field after the first "://", up to the next one.
        const qsizetype fieldAt = markAt + 3;
        const qsizetype next = SchemeMark(address, fieldAt);
        folder = !QStringView(address).mid(fieldAt, next < 0 ? -1 : next - fieldAt).contains(QLatin1Char('/'));
    }
    return folder ? address + QLatin1Char('/') : address;
}

QString ApplyBase(const QString& address, const QString& base)
{
    if (base.isEmpty() || SchemeMark(address) >= 0)
        return address;
    QStringView f(address);
    if (f.startsWith(QLatin1StringView("../")))
        f = f.sliced(3);
    if (f.startsWith(QLatin1StringView("./")))
        f = f.sliced(2);
    if (f.startsWith(QLatin1Char('/')))
        f = f.sliced(1);
    QString out;
    out.reserve(base.size() + f.size());
    return out.append(base).append(f);
}

bool TypeTest(const QString& address, const StringTable& map, SeekKind kind, bool* notPage)
{
    return TypeTest(address, FileTypeRows(map, false), kind, notPage);
}

bool TypeTest(const QString& address, const FileTypeRows& types, SeekKind kind, bool* notPage)
{
    if (notPage)
        *notPage = false;
    if (kind == SeekKind::Links && address.endsWith(QLatin1Char('/')))
        return true;
    // The last level, cut before "?" and then ";", and its last extension
    // (the whole name when it has no dot): read as views, not copied.
    QStringView name = QStringView(address).mid(address.lastIndexOf(QLatin1Char('/')) + 1);
    for (const QChar mark : {QLatin1Char('?'), QLatin1Char(';')}) {
        const qsizetype at = name.indexOf(mark);
        if (at >= 0)
            name.truncate(at);
    }
    const QStringView extension = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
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

bool SchemeRefused(const QString& address)
{
    // Each of them holds a ":", which letter case leaves alone: the text
    // before and after every ":" tells.
    const QStringView a(address);
    for (qsizetype colon = a.indexOf(QLatin1Char(':')); colon >= 0; colon = a.indexOf(QLatin1Char(':'), colon + 1)) {
        auto before = [&](QLatin1StringView word) {
            return colon >= word.size() && a.mid(colon - word.size(), word.size()).compare(word, CI) == 0;
        };
        const bool slashes = a.mid(colon + 1, 2) == u"//";
        if ((slashes && (before(QLatin1StringView("file")) || before(QLatin1StringView("ftp")))) || before(QLatin1StringView("mailto")))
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

// Read through views: the common addresses cost the one or two strings the
// result holds.
ResolvedAddress ResolveFoundOnHost(const QString& address, const QString& currentHost, const QString& currentFolder)
{
    ResolvedAddress r;
    // (Letter case ignored as Qt ignores it: the long s stands for "s".)
    const bool plain = WordAt(address, 0, u"http://");
    const bool secure = !plain && WordAt(address, 0, u"https://");
    if (plain || secure) {
        const QStringView rest = WithoutLeadingDotSlashes(QStringView(address).sliced(plain ? 7 : 8));
        r.full = rest.toString();
        CollapseSlashes(r.full);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (rest.left(slash < 0 ? rest.size() : slash).compare(currentHost, CI) == 0) {
            // The host is where the address begins.
            r.path = rest.sliced(currentHost.size()).toString();
            CollapseSlashes(r.path);
        } else {
            r.path = r.full;
            r.otherHost = true;
        }
        r.secure = secure ? 1 : 0;
        return r;
    }
    const QStringView f = WithoutLeadingDotSlashes(address);
    if (f.contains(QLatin1StringView("../"))) {
        const QStringList folderFields = currentFolder.split(QLatin1Char('/'));
        QString withoutUps = f.toString();
        const qsizetype k = folderFields.size() - withoutUps.split(QLatin1StringView("../")).size();
        QString w;
        for (qsizetype j = 0; j < k; ++j)
            w += folderFields.at(j) + QLatin1Char('/');
        withoutUps.remove(QLatin1StringView("../"));
        r.path = w + (w.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + withoutUps;
        r.full = currentHost + (currentHost.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + r.path;
    } else {
        r.path = TextOf(address, f);
        const QStringView folder = f.startsWith(QLatin1Char('/')) ? QStringView() : QStringView(currentFolder);
        r.full.reserve(currentHost.size() + folder.size() + f.size());
        r.full.append(currentHost).append(folder).append(f);
    }
    CollapseSlashes(r.full);
    CollapseSlashes(r.path);
    return r;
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
