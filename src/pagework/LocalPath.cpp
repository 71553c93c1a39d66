#include "pagework/LocalPath.h"

#include "platform/MimeNames.h"
#include "settings/BoundedCache.h"

#include <QCryptographicHash>
#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>
#include <array>
#include <string_view>

namespace links {

namespace {

// Names stay well below the 255 bytes a level may have, leaving room for a
// " #n" of the rename policy.
constexpr qsizetype kMaxNameBytes = 200;

// Hexadecimal digits of the SHA-1 a query or a long name is told apart by.
constexpr qsizetype kHashDigits = 12;

QString HashTag(const QString& text)
{
    return QLatin1Char('~')
           + QString::fromLatin1(
               QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(kHashDigits));
}

QString Shorten(const QString& name)
{
    // A UTF-16 unit is at most three bytes of UTF-8.
    if (name.size() * 3 <= kMaxNameBytes || name.toUtf8().size() <= kMaxNameBytes)
        return name;
    // Keep a short extension; a hash of the whole name keeps long names apart.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = (dot > 0 && name.size() - dot <= 16) ? name.mid(dot) : QString();
    const QString tag = HashTag(name);
    QString base = name.left(dot > 0 && !ext.isEmpty() ? dot : name.size());
    const qsizetype room = kMaxNameBytes - ext.toUtf8().size() - tag.toUtf8().size();
    while (!base.isEmpty() && base.toUtf8().size() > room)
        base.chop(base.size() > 64 ? base.size() / 8 : 1);
    if (!base.isEmpty() && base.back().isHighSurrogate())
        base.chop(1);
    return base + tag + ext;
}

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A level that decoding and SafeName leave as it is: printable ASCII
// without "%" or ":", not "." or "..", short enough not to be shortened.
// Most levels are; they cost no copy.
bool PlainLevel(QStringView level)
{
    static constexpr auto plain = [] {
        std::array<bool, 128> table{};
        for (char16_t u = 0x21; u < 0x7F; ++u)
            table[u] = u != u'%' && u != u':' && u != u'/';
        return table;
    }();
    if (level.isEmpty() || level.size() * 3 > kMaxNameBytes || level == u"." || level == u"..")
        return false;
    for (const QChar c : level)
        if (c.unicode() >= 128 || !plain[c.unicode()])
            return false;
    return true;
}

// A level or file name made safe for the disk: ":" removed, control
// characters made "_", long names shortened; empty when it must not be used.
QString SafeName(const QString& name)
{
    if (PlainLevel(name))
        return name;
    auto unsafe = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'/'; };
    QString safe = name;
    safe.remove(u':');
    // Written to only when a character must change (a write copies the name).
    if (std::any_of(safe.cbegin(), safe.cend(), unsafe))
        for (QChar& c : safe)
            if (unsafe(c))
                c = u'_';
    if (safe.isEmpty() || safe == u"." || safe == u"..")
        return QString();
    return Shorten(safe);
}

// One level of a path as the disk sees it: every escape one byte and the
// bytes read as UTF-8 when they form it (else one character per byte),
// except an escaped "/", which stays as it is written: it is part of the
// name, not a folder. An escape that is not one ("%zz") stays too.
QString DecodeLevel(QStringView level)
{
    const bool plain
        = std::all_of(level.cbegin(), level.cend(), [](QChar c) { return c.unicode() < 128 && c != u'%'; });
    if (plain)
        return level.toString();
    QByteArray bytes;
    bytes.reserve(level.size() * 3);
    for (qsizetype i = 0; i < level.size(); ++i) {
        const char16_t c = level[i].unicode();
        if (c == u'%' && i + 2 < level.size() && HexValue(level[i + 1].unicode()) >= 0
            && HexValue(level[i + 2].unicode()) >= 0) {
            const char byte
                = static_cast<char>(HexValue(level[i + 1].unicode()) * 16 + HexValue(level[i + 2].unicode()));
            if (byte == '/') {
                bytes += level.sliced(i, 3).toLatin1();
            } else {
                bytes += byte;
            }
            i += 2;
        } else if (c < 128) {
            bytes += static_cast<char>(c);
        } else {
            // A character beyond ASCII as its UTF-8 bytes (both halves of a
            // surrogate pair at once).
            const qsizetype units
                = QChar::isHighSurrogate(c) && i + 1 < level.size() && level[i + 1].isLowSurrogate() ? 2 : 1;
            bytes += level.sliced(i, units).toUtf8();
            i += units - 1;
        }
    }
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

// Whether name ends in "." and extension, letter case ignored.
bool EndsWithExtension(const QString& name, const QString& extension)
{
    return name.size() > extension.size() && FoldedEndsWith(name, extension)
           && name.at(name.size() - extension.size() - 1) == u'.';
}

bool IsPageType(const QString& contentType)
{
    return FoldedEquals(contentType, u"text/html");
}

// Of the rows of a type, the one whose extension the desktop prefers for it
// ("txt" for "text/plain", whose first row is ".js"); the first row when the
// desktop names none of them.
int PreferredRow(const std::vector<int>& rows, const QString& contentType, const StringTable& map)
{
    thread_local BoundedCache<QString, QString> preferred(256);
    const QString suffix = preferred.Get(contentType, [](const QString& type) {
        static const QMimeDatabase database;
        return database.mimeTypeForName(type).preferredSuffix();
    });
    if (!suffix.isEmpty()) {
        for (const int row : rows) {
            const QString& extension = map.Cell(row, 3);
            if (extension.size() == suffix.size() + 1 && FoldedEndsWith(extension, suffix))
                return row;
        }
    }
    return rows.front();
}

// The name a file of contentType gets on disk: the extension of its type
// appended when the name does not already end with one the map gives that
// type. A page ("text/html") not ending in ".htm" or ".html" gets ".htm",
// so that it opens as a page from disk. Any other name keeps an extension
// the map knows, whatever type the server sends: the links to a file are
// written before it arrives, from its name alone ("x.js" stays "x.js" served
// as "text/javascript", which the map gives ".mjs"). A name with an
// extension also keeps it when the type says nothing of the content (none,
// or "application/octet-stream").
QString NameForType(QString name, const QString& contentType, const FileTypeRows& types)
{
    const bool page = IsPageType(contentType);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (!page && dot >= 0 && types.FirstOfExtension(name.sliced(dot)) > 0)
        return name;
    const bool saysNothing
        = QStringView(contentType).trimmed().isEmpty() || FoldedEquals(contentType, u"application/octet-stream");
    if (saysNothing && dot >= 0)
        return name;
    const StringTable& map = types.Map();
    const std::vector<int>& rows = types.OfType(contentType);
    for (const int row : rows) {
        // Any extension of the type will do (".jpeg" for image/jpeg, ".txt"
        // for text/plain), but for a page only those of its first row.
        if (page && row != rows.front())
            break;
        if (EndsWithExtension(name, map.Cell(row, 4)) || FoldedEndsWith(name, map.Cell(row, 3)))
            return name;
    }
    if (!rows.empty())
        name += map.Cell(page ? rows.front() : PreferredRow(rows, contentType, map), 3);
    return name;
}

// The name with tag before the extension it ends with ("q.php.htm" gives
// "q.php<tag>.htm"); at its end when it has none.
QString WithTag(const QString& name, const QString& tag)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return name + tag;
    return name.first(dot) + tag + name.sliced(dot);
}

// The desktop's type for a file name, by its extension. The answer depends
// on the name alone, and a site names the same files on page after page, so
// each thread keeps the answers it gave (up to a bound).
QString KnownType(const QString& name)
{
    thread_local BoundedCache<QString, QString> known(4096);
    return known.Get(name, [](const QString& file) {
        static const QMimeDatabase database;
        return database.mimeTypeForFile(platform::MimeLookupName(file), QMimeDatabase::MatchExtension).name();
    });
}

// The last level of a path, decoded, ":" removed and trimmed, as saving
// names it; empty for a folder address.
QString LastName(QStringView path)
{
    const QStringView last = path.sliced(path.lastIndexOf(u'/') + 1);
    if (PlainLevel(last))
        return last.toString();
    QString name = DecodeLevel(last);
    name.remove(u':');
    return name.trimmed();
}

// The site's folder for a host and port; the last one asked for is kept
// (the addresses of a page are mostly on its own site).
QString SiteFolder(const QString& host, qint64 port)
{
    struct Known {
        QString host;
        qint64 port = -1;
        QString folder;
    };
    thread_local Known known;
    if (known.port != port || known.host != host) {
        QString site = host.toLower();
        if (port > 0)
            site += u'_' + QString::number(port);
        known = {host, port, SafeName(site)};
    }
    return known.folder;
}

// The name of a folder level on disk, appended to out after a "/" (none
// when out is empty); a level that may not be used is left out.
void AppendLevel(QString& out, QStringView level)
{
    if (PlainLevel(level)) {
        if (!out.isEmpty())
            out += u'/';
        out += level;
        return;
    }
    const QString name = SafeName(DecodeLevel(level));
    if (name.isEmpty())
        return;
    if (!out.isEmpty())
        out += u'/';
    out += name;
}

// Characters that percent-encoding leaves as they are: the unreserved ones
// and those a path level may hold.
bool KeptByEncoding(QChar c)
{
    static constexpr auto kept = [] {
        std::array<bool, 128> table{};
        for (char16_t u = 0; u < 128; ++u)
            table[u] = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        for (const char u : std::string_view("-._~!$&*+,;=@"))
            table[static_cast<unsigned char>(u)] = true;
        return table;
    }();
    const char16_t u = c.unicode();
    return u < 128 && kept[u];
}

void AppendEncoded(QString& out, QStringView level)
{
    if (std::all_of(level.cbegin(), level.cend(), KeptByEncoding))
        out += level;
    else
        out += QString::fromLatin1(QUrl::toPercentEncoding(level.toString(), "!$&*+,;=@~"));
}

} // namespace

SiteAddress SiteAddress::FromText(QStringView text)
{
    for (const QStringView scheme : {QStringView(u"http://"), QStringView(u"https://")}) {
        if (text.startsWith(scheme, Qt::CaseInsensitive)) {
            text = text.sliced(scheme.size());
            break;
        }
    }
    const qsizetype hash = text.indexOf(u'#');
    if (hash >= 0)
        text.truncate(hash);
    SiteAddress address;
    const qsizetype question = text.indexOf(u'?');
    if (question >= 0) {
        address.query = text.sliced(question + 1).toString();
        text.truncate(question);
    }
    const qsizetype slash = text.indexOf(u'/');
    const QStringView hostPort = slash < 0 ? text : text.first(slash);
    address.path = slash < 0 ? QStringLiteral("/") : text.sliced(slash).toString();
    // Only digits after the last ":" make a port; anything else stays in the host.
    const qsizetype colon = hostPort.lastIndexOf(u':');
    const QStringView port = colon < 0 ? QStringView() : hostPort.sliced(colon + 1);
    const bool digits
        = !port.isEmpty() && std::all_of(port.cbegin(), port.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool fits = false;
    const qint64 number = digits ? port.toLongLong(&fits) : 0;
    if (fits && number > 0) {
        address.host = hostPort.first(colon).toString();
        address.port = number;
    } else {
        address.host = hostPort.toString();
    }
    return address;
}

QString LocalPath(const SiteAddress& address, const QString& contentType, const StringTable& map, bool folderTree)
{
    return LocalPath(address, contentType, FileTypeRows(map, false), folderTree);
}

namespace {

// The type a server most likely sends for a file of the (last) name given.
QString ExpectedTypeOf(const QString& name, const FileTypeRows& types)
{
    if (name.isEmpty() || !name.contains(u'.'))
        return QStringLiteral("text/html");
    QString known = KnownType(name);
    const bool programSource = known.startsWith(QLatin1StringView("application/x-"))
                               || known.startsWith(QLatin1StringView("text/x-"))
                               || known == QLatin1StringView("application/octet-stream");
    if (programSource) {
        const int row = types.FirstOfExtension(name.sliced(name.lastIndexOf(u'.')));
        if (row > 0 && IsPageType(types.Map().Cell(row, 2)))
            return QStringLiteral("text/html");
    }
    return known;
}

// LocalPath with the address's last name (LastName) worked out already.
QString LocalPathNamed(const SiteAddress& address, QString name, const QString& contentType, const FileTypeRows& types,
                       bool folderTree)
{
    const QStringView path(address.path);
    const qsizetype lastSlash = path.lastIndexOf(u'/');
    if (name == u"." || name == u"..")
        return {};
    // The folder levels: all before the last "/" (the file's own level
    // after it), and for a page named like a folder that level too.
    QStringView folders = path.first(std::max<qsizetype>(lastSlash, 0));
    if (name.isEmpty()) {
        name = QStringLiteral("index.html");
    } else if (!name.contains(u'.') && IsPageType(contentType) && folderTree) {
        // A page named like a folder is saved where that folder's page goes.
        folders = path;
        name = QStringLiteral("index.html");
    } else {
        name = NameForType(std::move(name), contentType, types);
    }
    if (!address.query.isEmpty())
        name = WithTag(name, HashTag(address.query));
    const QString file = SafeName(name);
    if (file.isEmpty())
        return {};

    QString local = SiteFolder(address.host, address.port);
    local.reserve(local.size() + path.size() + file.size() + 2);
    if (folderTree)
        for (const QStringView level : folders.tokenize(u'/', Qt::SkipEmptyParts))
            AppendLevel(local, level);
    if (!local.isEmpty())
        local += u'/';
    local += file;
    return local;
}

// The last name of an address, empty for a folder address.
QString AddressName(const SiteAddress& address)
{
    const QStringView path(address.path);
    return path.isEmpty() || path.endsWith(u'/') ? QString() : LastName(path);
}

} // namespace

QString LocalPath(const SiteAddress& address, const QString& contentType, const FileTypeRows& types, bool folderTree)
{
    return LocalPathNamed(address, AddressName(address), contentType, types, folderTree);
}

QString ExpectedLocalPath(const SiteAddress& address, const FileTypeRows& types, bool folderTree)
{
    QString name = AddressName(address);
    const QString type = ExpectedTypeOf(name, types);
    return LocalPathNamed(address, std::move(name), type, types, folderTree);
}

QString RelativeLink(QStringView from, QStringView to)
{
    // The folder levels both paths begin with are passed over; then each
    // level left of from's folder is a "../", and the rest of to follows.
    const QStringView here = from.first(std::max<qsizetype>(from.lastIndexOf(u'/'), 0));
    qsizetype hereAt = 0;
    qsizetype toAt = 0;
    while (hereAt < here.size()) {
        const qsizetype toEnd = to.indexOf(u'/', toAt);
        if (toEnd < 0)
            break; // to's own file level is no folder
        qsizetype hereEnd = here.indexOf(u'/', hereAt);
        if (hereEnd < 0)
            hereEnd = here.size();
        if (here.sliced(hereAt, hereEnd - hereAt) != to.sliced(toAt, toEnd - toAt))
            break;
        hereAt = hereEnd + 1;
        toAt = toEnd + 1;
    }
    const qsizetype ups = hereAt < here.size() ? here.sliced(hereAt).count(u'/') + 1 : 0;
    const QStringView rest = to.sliced(toAt);
    QString link;
    link.reserve(ups * 3 + rest.size());
    for (qsizetype up = 0; up < ups; ++up)
        link.append(u"../");
    if (std::all_of(rest.cbegin(), rest.cend(), [](QChar c) { return c == u'/' || KeptByEncoding(c); })) {
        link += rest;
        return link;
    }
    bool first = true;
    for (const QStringView level : rest.tokenize(u'/')) {
        if (!first)
            link += u'/';
        first = false;
        AppendEncoded(link, level);
    }
    return link;
}

} // namespace links
