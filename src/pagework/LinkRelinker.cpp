#include "pagework/LinkRelinker.h"

#include "pagework/LinkRules.h"
#include "pagework/LinkSaver.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace links {

namespace {

constexpr auto CI = Qt::CaseInsensitive;

bool IsHostChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('_');
}

// "mailto:", "javascript:", "http:"... (a scheme name, then ":").
bool HasScheme(const QString& value)
{
    thread_local const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
    return scheme.match(value).hasMatch();
}

// Whether host[:port] as written in an address is the page's site.
bool IsOwnSite(const QString& hostPort, const QString& host, qint64 port)
{
    QString h = hostPort;
    qint64 p = 0;
    const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        p = hostPort.mid(colon + 1).toLongLong(&ok);
        if (!ok)
            return false;
        h = hostPort.left(colon);
    }
    return !host.isEmpty() && h.compare(host, CI) == 0 && p == port;
}

// A path's folder levels, "." and ".." worked out; isFolder tells whether
// the path names a folder (it ends in "/", ".", "..").
QStringList Levels(const QString& path, bool* isFolder)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    const QString& last = parts.last();
    *isFolder = last.isEmpty() || last == QLatin1StringView(".") || last == QLatin1StringView("..");
    QStringList stack;
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1StringView("."))
            continue;
        if (part == QLatin1StringView("..")) {
            if (!stack.isEmpty())
                stack.removeLast();
            continue;
        }
        stack << part;
    }
    return stack;
}

// The folder names the saver gives the levels of an address.
QStringList LocalLevels(const QStringList& levels)
{
    QStringList out;
    for (const QString& level : levels) {
        const QString name = SafeName(LocalPathText(level));
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

QString EncodeLevel(const QString& level)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(level, "!$&*+,;=@~"));
}

} // namespace

QString NormaliseLineEnds(const QString& text, const QString& lineEnd)
{
    QString out;
    out.reserve(text.size() + text.size() / 32);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) {
            out += lineEnd;
            ++i;
        } else if (c == QLatin1Char('\n')) {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

QString RemoveOwnHost(const QString& text, const QString& prefix, const QString& host, qint64 port)
{
    const QString needle = prefix + host;
    if (host.isEmpty())
        return QString(text).remove(needle, CI);
    const QString portText = port > 0 ? QLatin1Char(':') + QString::number(port) : QString();
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    for (qsizetype at = text.indexOf(needle, 0, CI); at >= 0; at = text.indexOf(needle, at, CI)) {
        qsizetype end = at + needle.size();
        if (!portText.isEmpty() && QStringView(text).mid(end).startsWith(portText)
            && !(end + portText.size() < text.size() && text.at(end + portText.size()).isDigit()))
            end += portText.size();
        else if (end < text.size() && (IsHostChar(text.at(end)) || text.at(end) == QLatin1Char(':'))) {
            at = at + 1; // a longer host name, or another port: left as written
            continue;
        }
        out += QStringView(text).mid(last, at - last);
        // An address of the host without a path names its root folder.
        if (end == text.size() || text.at(end) == QLatin1Char('"') || text.at(end) == QLatin1Char('\'')
            || text.at(end) == QLatin1Char('>') || text.at(end).isSpace())
            out += QLatin1Char('/');
        last = end;
        at = end;
    }
    out += QStringView(text).mid(last);
    return out;
}

QString RelinkValue(const QString& pageFolder, const QString& value)
{
    return RelinkValue(pageFolder, value, RelinkSettings{});
}

QString RelinkValue(const QString& pageFolder, const QString& value, const RelinkSettings& settings)
{
    // White space around an address is no part of it.
    QString v = value.trimmed();
    QString fragment;
    const qsizetype hash = v.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        fragment = v.mid(hash);
        v.truncate(hash);
    }
    const qsizetype question = v.indexOf(QLatin1Char('?'));
    const bool hasQuery = question >= 0;
    const QString query = hasQuery ? v.mid(question) : QString();
    if (hasQuery)
        v.truncate(question);
    if (v.trimmed().isEmpty())
        return value; // the page itself ("#top", "?page=2")
    const QString written = v;

    const bool writtenRelative = !HasScheme(v) && !v.startsWith(QLatin1Char('/'));
    if (writtenRelative && !settings.base.isEmpty())
        v = ApplyBase(v, settings.base);
    if (v.startsWith(QLatin1StringView("//")))
        v.prepend(QStringLiteral("https:"));

    // The address's path on the page's site.
    QString path;
    if (HasScheme(v)) {
        const bool web = v.startsWith(QLatin1StringView("http://"), CI) || v.startsWith(QLatin1StringView("https://"), CI);
        if (!web)
            return value;
        const QString rest = v.mid(v.indexOf(QLatin1StringView("://")) + 3);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (!IsOwnSite(slash < 0 ? rest : rest.left(slash), settings.host, settings.port))
            return value; // another site: stays absolute
        path = slash < 0 ? QStringLiteral("/") : rest.mid(slash);
    } else if (v.startsWith(QLatin1Char('/'))) {
        path = v;
    } else {
        path = pageFolder + v;
    }

    bool isFolder = false;
    QStringList levels = Levels(path, &isFolder);
    QString name;
    if (!isFolder && !levels.isEmpty()) {
        name = levels.takeLast();
        // A name without a dot is taken for a folder, as link seeking takes it.
        if (!name.contains(QLatin1Char('.'))) {
            levels << name;
            name.clear();
        }
    }
    const bool hasMap = settings.map.LastRow() >= 1;
    const QString decodedName = LocalPathText(name);
    const QString fileName = hasMap ? SafeName(ExpectedFileName(decodedName, hasQuery && !name.isEmpty(), settings.map))
                                    : (decodedName.isEmpty() ? QStringLiteral("index.html") : decodedName);
    if (fileName.isEmpty())
        return value;
    if (hasMap && !IsDownloadedType(fileName, settings.map)) {
        // Not part of the copy: the link goes on to the site.
        return QStringLiteral("https://") + HostWithPort(settings.host, settings.port) + path + query + fragment;
    }

    const QStringList target = LocalLevels(levels);
    bool pageIsFolder = false;
    const QStringList here = LocalLevels(Levels(pageFolder, &pageIsFolder));

    QString relative;
    if (settings.rebuildHierarchy) {
        qsizetype common = 0;
        while (common < here.size() && common < target.size() && here.at(common) == target.at(common))
            ++common;
        relative = QStringLiteral("../").repeated(here.size() - common);
        for (qsizetype i = common; i < target.size(); ++i)
            relative += EncodeLevel(target.at(i)) + QLatin1Char('/');
    }
    relative += EncodeLevel(fileName);
    // Written relative, without a base, and already naming the saved file:
    // kept as it was written (a query then does no harm).
    if (writtenRelative && settings.base.isEmpty()
        && QUrl::fromPercentEncoding(relative.toUtf8()) == QUrl::fromPercentEncoding(written.toUtf8()))
        return value;
    return relative + fragment;
}

namespace {

// Where one address stands in the text.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The value after "name =": quoted with " or ' (up to the closing quote),
// or unquoted (up to white space or ">"). A value holding a quote is left
// alone (script text).
bool AttributeValue(const QString& text, qsizetype from, Span* value, qsizetype* next)
{
    if (from >= text.size())
        return false;
    const QChar open = text.at(from);
    if (open == QLatin1Char('"') || open == QLatin1Char('\'')) {
        const qsizetype close = text.indexOf(open, from + 1);
        if (close < 0)
            return false;
        *value = {from + 1, close - from - 1};
        *next = close + 1;
        const QStringView v = QStringView(text).mid(value->start, value->length);
        return !v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char('\''));
    }
    qsizetype end = from;
    while (end < text.size() && !text.at(end).isSpace() && text.at(end) != QLatin1Char('>'))
        ++end;
    if (end == text.size())
        return false; // the tag never ends
    *value = {from, end - from};
    *next = end;
    // What HTML allows in an unquoted value: no quote, "=", "<" or "`".
    const QStringView v = QStringView(text).mid(value->start, value->length);
    for (const QChar c : v)
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('`'))
            return false;
    return !v.isEmpty();
}

// The address inside url( ... ): quoted, or up to ")" or white space.
bool StyleUrlValue(const QString& text, qsizetype from, Span* value, qsizetype* next)
{
    if (from >= text.size())
        return false;
    const QChar open = text.at(from);
    if (open == QLatin1Char('"') || open == QLatin1Char('\'')) {
        const qsizetype close = text.indexOf(open, from + 1);
        if (close < 0)
            return false;
        *value = {from + 1, close - from - 1};
        *next = close + 1;
        return value->length > 0;
    }
    qsizetype end = from;
    while (end < text.size() && !text.at(end).isSpace() && text.at(end) != QLatin1Char(')'))
        ++end;
    *value = {from, end - from};
    *next = end;
    return value->length > 0;
}

// @import "x.css" or @import 'x.css' (@import url(...) is a url()).
bool ImportValue(const QString& text, qsizetype from, Span* value, qsizetype* next)
{
    if (from >= text.size() || (text.at(from) != QLatin1Char('"') && text.at(from) != QLatin1Char('\'')))
        return false;
    return StyleUrlValue(text, from, value, next);
}

// Rewrites every address in attributes (pages only), url() and @import,
// left to right, each where it stands.
QString RelinkAddresses(const QString& folder, const QString& text, const RelinkSettings& settings, bool attributes)
{
    thread_local const QRegularExpression pageMarks(
        QStringLiteral("(src|background|href)\\s*=\\s*|(url)\\(\\s*|(@import)\\s*"), QRegularExpression::CaseInsensitiveOption);
    thread_local const QRegularExpression styleMarks(QStringLiteral("(url)\\(\\s*|(@import)\\s*"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression& marks = attributes ? pageMarks : styleMarks;
    const int urlGroup = attributes ? 2 : 1;
    const int importGroup = attributes ? 3 : 2;

    // The text is checked once here, not at every match (that made a page of
    // many links cost the square of its length).
    const QRegularExpression::MatchOptions matchOptions = text.isValidUtf16()
        ? QRegularExpression::DontCheckSubjectStringMatchOption : QRegularExpression::NoMatchOption;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype copied = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const QRegularExpressionMatch m = marks.match(text, at, QRegularExpression::NormalMatch, matchOptions);
        if (!m.hasMatch())
            break;
        Span value;
        qsizetype next = m.capturedEnd();
        bool found = false;
        if (m.capturedLength(urlGroup) > 0)
            found = StyleUrlValue(text, m.capturedEnd(), &value, &next);
        else if (m.capturedLength(importGroup) > 0)
            found = ImportValue(text, m.capturedEnd(), &value, &next);
        else
            found = AttributeValue(text, m.capturedEnd(), &value, &next);
        if (found) {
            const QString written = text.mid(value.start, value.length);
            const QString rewritten = RelinkValue(folder, written, settings);
            if (rewritten != written) {
                out += QStringView(text).mid(copied, value.start - copied);
                out += rewritten;
                copied = value.start + value.length;
            }
        }
        // Past a value that was read; after a mark without one, from the mark on.
        at = found ? std::max(next, m.capturedEnd()) : m.capturedEnd();
    }
    out += QStringView(text).mid(copied);
    return out;
}

QString WithoutOwnHost(const QString& text, const RelinkSettings& settings)
{
    const QString t = RemoveOwnHost(text, QStringLiteral("http://"), settings.host, settings.port);
    return RemoveOwnHost(t, QStringLiteral("https://"), settings.host, settings.port);
}

} // namespace

QString RelinkPage(const QString& pageFolder, const QString& page, const RelinkSettings& settings)
{
    QString t = NormaliseLineEnds(page, settings.lineEnd);
    if (!settings.relink)
        return t;
    const qsizetype base = t.indexOf(QLatin1StringView("BASE HREF"), 0, CI);
    if (base >= 0)
        t.replace(base, 9, QStringLiteral("A HREF"));
    t = WithoutOwnHost(t, settings);
    if (pageFolder.isEmpty())
        return t;
    return RelinkAddresses(pageFolder, t, settings, true);
}

QString RelinkStyleSheet(const QString& folder, const QString& text, const RelinkSettings& settings)
{
    if (!settings.relink || folder.isEmpty())
        return text;
    RelinkSettings sheet = settings;
    sheet.base.clear();
    return RelinkAddresses(folder, WithoutOwnHost(text, sheet), sheet, false);
}

} // namespace links
