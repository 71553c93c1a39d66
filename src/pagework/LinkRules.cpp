#include "pagework/LinkRules.h"

#include "pagework/LinkAddress.h"

#include <QStringList>

namespace links {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

QString LastField(const QString& text, QLatin1StringView separator)
{
    const qsizetype at = text.lastIndexOf(separator, -1, CI);
    return at < 0 ? text : text.mid(at + separator.size());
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
    bool folder = !LastField(address, QLatin1StringView("/")).contains(QLatin1Char('.'));
    if (!folder && address.contains(QLatin1StringView("://"))) {
        const QStringList fields = address.split(QLatin1StringView("://"), Qt::KeepEmptyParts, CI);
        folder = !fields.at(1).contains(QLatin1Char('/'));
    }
    return folder ? address + QLatin1Char('/') : address;
}

QString ApplyBase(const QString& address, const QString& base)
{
    if (base.isEmpty() || address.contains(QLatin1StringView("://")))
        return address;
    QString f = address;
    if (f.startsWith(QLatin1StringView("../")))
        f.remove(0, 3);
    if (f.startsWith(QLatin1StringView("./")))
        f.remove(0, 2);
    if (f.startsWith(QLatin1Char('/')))
        f.remove(0, 1);
    return base + f;
}

bool TypeTest(const QString& address, const StringTable& map, SeekKind kind, bool* notPage)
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
    // The map's cell equals "." + extension, letter case ignored.
    auto matches = [&extension](const QString& cell) {
        return cell.size() == extension.size() + 1 && cell.startsWith(QLatin1Char('.')) && QStringView(cell).mid(1).compare(extension, CI) == 0;
    };
    for (int row = 1; row <= map.LastRow(); ++row) {
        if (!matches(map.Cell(row, 3)))
            continue;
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
    const QString currentHost = HostWithPort(pageHost, currentPort);
    ResolvedAddress r;
    const bool plain = address.startsWith(QLatin1StringView("http://"), CI);
    const bool secure = !plain && address.startsWith(QLatin1StringView("https://"), CI);
    if (plain || secure) {
        const QString rest = RemoveStartingChars(address.mid(plain ? 7 : 8), QStringLiteral("./"));
        r.full = rest;
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (QStringView(rest).left(slash < 0 ? rest.size() : slash).compare(currentHost, CI) == 0) {
            r.path = rest;
            r.path.remove(r.path.indexOf(currentHost, 0, CI), currentHost.size());
        } else {
            r.path = rest;
            r.otherHost = true;
        }
        r.secure = secure ? 1 : 0;
    } else {
        const QString f = RemoveStartingChars(address, QStringLiteral("./"));
        if (f.contains(QLatin1StringView("../"))) {
            const QStringList folderFields = currentFolder.split(QLatin1Char('/'));
            const qsizetype k = folderFields.size() - f.split(QLatin1StringView("../")).size();
            QString w;
            for (qsizetype j = 0; j < k; ++j)
                w += folderFields.at(j) + QLatin1Char('/');
            QString withoutUps = f;
            withoutUps.remove(QLatin1StringView("../"));
            r.path = w + (w.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + withoutUps;
            r.full = currentHost + (currentHost.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + r.path;
        } else if (f.startsWith(QLatin1Char('/'))) {
            r.path = f;
            r.full = currentHost + f;
        } else {
            r.path = f;
            r.full = currentHost + currentFolder + f;
        }
    }
    r.full.replace(QLatin1StringView("//"), QLatin1StringView("/"));
    r.path.replace(QLatin1StringView("//"), QLatin1StringView("/"));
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
