// How a worker reads a response head: its type, length and date, as the
// header phase and the full reader both take them.

#include "crawler/HTTP_Socket.h"

#include "pagework/HeadText.h"

#include <cstring>
#include <span>

namespace {

const QByteArray kHeadEnd("\r\n\r\n");

// The text before the first blank, then before the first ";".
QString firstWord(const QString& value)
{
    qsizetype end = value.indexOf(QLatin1Char(' '));
    if (end < 0)
        end = value.size();
    const qsizetype semicolon = QStringView(value).first(end).indexOf(QLatin1Char(';'));
    return value.left(semicolon < 0 ? end : semicolon);
}

// A header name looked for in a response head: lower case, with its colon.
// first is where it first occurs in the head in any letter case (-1: it does
// not), taken where a blank follows it when withBlank (-1: nowhere).
struct HeadName {
    QByteArrayView name;
    bool withBlank;
    qsizetype first = -1;
    qsizetype taken = -1;
};

// Finds where each name occurs in head, in one pass: every occurrence ends
// at a colon, so the names are compared only where a colon stands, the
// head's letters lowered as they are compared (ASCII: no other Latin-1
// letter lowers to an ASCII one).
void findHeadNames(QByteArrayView head, std::span<HeadName> names)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // memchr: a head has a dozen colons, and a general search costs more to
    // set up than to run over a few dozen bytes.
    const char* const bytes = head.data();
    const char* const stop = bytes + head.size();
    for (const char* at = bytes; at < stop;) {
        const auto* colonAt = static_cast<const char*>(std::memchr(at, ':', size_t(stop - at)));
        if (!colonAt)
            break;
        at = colonAt + 1;
        const qsizetype end = at - bytes;
        for (HeadName& wanted : names) {
            const qsizetype size = wanted.name.size();
            if (end < size || (wanted.first >= 0 && (!wanted.withBlank || wanted.taken >= 0)))
                continue;
            const qsizetype from = end - size;
            qsizetype i = 0;
            while (i < size - 1 && lower(head[from + i]) == wanted.name[i])
                ++i;
            if (i < size - 1)
                continue;
            if (wanted.first < 0)
                wanted.first = from;
            if (wanted.withBlank && wanted.taken < 0 && end < head.size() && head[end] == ' ')
                wanted.taken = from;
        }
    }
}

// Whether the name was found; value gets the text after the occurrence
// taken (after its blank when withBlank) up to the line break (empty when
// there is no such occurrence).
bool headerValue(const HeadName& found, const QString& head, const QString& lineBreak, QString& value)
{
    value.clear();
    if (found.first < 0)
        return false;
    const qsizetype at = found.withBlank ? found.taken : found.first;
    if (at < 0)
        return true;
    const qsizetype from = at + found.name.size() + (found.withBlank ? 1 : 0);
    const qsizetype end = head.indexOf(lineBreak, from);
    value = end < 0 ? head.mid(from) : head.mid(from, end - from);
    return true;
}

} // namespace

HTTP_Socket::ResponseHead HTTP_Socket::readHead(const QByteArray& text) const
{
    ResponseHead read;
    read.headEnd = text.indexOf(kHeadEnd);
    const QByteArrayView bytes = read.headEnd < 0 ? QByteArrayView(text) : QByteArrayView(text).first(read.headEnd);
    read.head = QString::fromLatin1(bytes);
    if (read.headEnd < 0)
        return read;
    read.bodyStart = read.headEnd + kHeadEnd.size();
    HeadName names[] = {
        {"content-type:", true},
        {"content-length:", true},
        {"last-modified:", false},
    };
    findHeadNames(bytes, names);
    QString value;
    read.hasType = headerValue(names[0], read.head, kLineBreak, value);
    if (read.hasType) {
        read.typeValue = value;
        read.type = firstWord(read.typeValue);
    }
    if (headerValue(names[1], read.head, kLineBreak, value))
        read.length = headtext::LeadingNumber(value);
    if (headerValue(names[2], read.head, kLineBreak, value))
        read.lastModified = value.trimmed();
    return read;
}
