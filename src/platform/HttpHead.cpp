/*
 * Turns the lines of a response head into a status, a header list and a body length, then answers
 * questions about them. Feed is a small state machine: a status line first, then header lines,
 * then the empty line, where the lengths are checked and the state leaves Reading. Refused is
 * final, but Complete can still become Refused when trailers pass the byte limit. The const
 * queries search the stored headers on each call, so their answers are settled only once Feed has
 * returned Complete.
 */
#include "platform/HttpHead.h"

namespace platform {

namespace {

bool IsDigits(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

QByteArrayView WithoutLineEnd(QByteArrayView line)
{
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    return line;
}

// Calls take for each item of a comma-separated header value, trimmed.
template <typename Take>
void ForEachItem(QByteArrayView value, Take take)
{
    qsizetype from = 0;
    // The <= lets a trailing comma give one last empty item: "5," yields "5" and "", and an empty
    // value yields one empty item.
    while (from <= value.size()) {
        qsizetype comma = value.indexOf(',', from);
        if (comma < 0)
            comma = value.size();
        take(value.sliced(from, comma - from).trimmed());
        from = comma + 1;
    }
}

} // namespace

HttpHead::State HttpHead::refuse()
{
    m_state = State::Refused;
    return m_state;
}

HttpHead::State HttpHead::Feed(QByteArrayView line)
{
    // Counted before any return and never reset, so interim heads and trailers use up the same
    // limit.
    m_bytes += line.size();
    if (m_state == State::Refused)
        return m_state;
    if (m_bytes > kMaxBytes)
        return refuse();
    if (m_state == State::Complete)
        return m_state; // a trailer: counted, not kept

    const QByteArrayView text = WithoutLineEnd(line);
    if (!m_statusSeen)
        return takeStatusLine(text) ? m_state : refuse();
    if (text.isEmpty()) {
        if (m_status < 200 && m_status != 101) {
            // An interim answer: the response's own head follows.
            m_statusSeen = false;
            m_headers.clear();
            return m_state;
        }
        // Checked only here because a folded line may still extend a value: "5" continued by "6"
        // becomes "5 6", which is no number.
        if (!readContentLength())
            return refuse();
        m_state = State::Complete;
        return m_state;
    }
    if (text.front() == ' ' || text.front() == '\t') {
        if (!m_headers.isEmpty()) { // a folded line continues the one before
            QByteArray& value = m_headers.last().second;
            value += ' ';
            value += text.trimmed();
        }
        return m_state;
    }
    const qsizetype colon = text.indexOf(':');
    if (colon > 0) // anything else is not a header line: passed over, as browsers do
        m_headers.append({text.first(colon).trimmed().toByteArray(), text.sliced(colon + 1).trimmed().toByteArray()});
    return m_state;
}

// "HTTP/1.1 200 OK", "HTTP/2 404".
bool HttpHead::takeStatusLine(QByteArrayView line)
{
    if (!line.startsWith("HTTP/"))
        return false;
    const qsizetype blank = line.indexOf(' ');
    // Three characters must follow the blank: "HTTP/2 404" has its blank at 6 and just reaches the
    // needed size of 10.
    if (blank < 0 || line.size() < blank + 4)
        return false;
    const QByteArrayView code = line.sliced(blank + 1, 3);
    if (!IsDigits(code) || (line.size() > blank + 4 && line[blank + 4] != ' '))
        return false;
    m_status = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    if (m_status < 100)
        return false;
    m_http1 = line.startsWith("HTTP/1.");
    m_statusSeen = true;
    return true;
}

// Every Content-Length item must be a plain number, and all the same.
bool HttpHead::readContentLength()
{
    bool readable = true;
    for (const auto& [name, value] : m_headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        ForEachItem(value, [&](QByteArrayView digits) {
            // Eighteen digits stay below 10^18, so the conversion to qint64 cannot overflow. An
            // empty item fails IsDigits and refuses the head too.
            if (!IsDigits(digits) || digits.size() > 18) {
                readable = false;
                return;
            }
            const qint64 length = digits.toLongLong();
            // The starting -1 lets the first length pass uncompared; after it "5, 5" is accepted
            // and "5, 6" is not.
            if (m_contentLength >= 0 && length != m_contentLength)
                readable = false;
            m_contentLength = length;
        });
    }
    return readable;
}

bool HttpHead::BodyRunsToTheEnd() const
{
    if (!m_http1 || m_status < 200 || m_status == 204 || m_status == 304 || m_contentLength >= 0)
        return false;
    // A view into m_headers, valid because nothing changes the list here. "gzip, chunked" ends as
    // chunked and gives false; "chunked, gzip" or no coding at all gives true.
    QByteArrayView lastCoding;
    for (const auto& [name, value] : m_headers)
        if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
            ForEachItem(value, [&](QByteArrayView coding) {
                if (!coding.isEmpty())
                    lastCoding = coding;
            });
    return lastCoding.compare("chunked", Qt::CaseInsensitive) != 0;
}

QByteArray HttpHead::Header(QByteArrayView name) const
{
    for (const auto& [key, value] : m_headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool HttpHead::AsksForBasicCredentials(QString& realm) const
{
    for (const auto& [name, value] : m_headers) {
        if (name.compare("WWW-Authenticate", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray challenge = value.trimmed();
        // The blank after the scheme keeps a longer word that starts with Basic from matching.
        if (challenge.left(5).compare("Basic", Qt::CaseInsensitive) != 0
            || (challenge.size() > 5 && challenge[5] != ' '))
            continue;
        realm.clear();
        // Lowered only for the search; the realm is cut from the original at the same offset and
        // keeps its case.
        const qsizetype at = challenge.toLower().indexOf("realm=");
        if (at >= 0) {
            QByteArrayView rest = QByteArrayView(challenge).sliced(at + 6).trimmed();
            if (rest.startsWith('"')) {
                rest = rest.sliced(1);
                const qsizetype quote = rest.indexOf('"');
                rest = quote < 0 ? rest : rest.first(quote);
            } else {
                const qsizetype comma = rest.indexOf(',');
                rest = comma < 0 ? rest : rest.first(comma);
            }
            realm = QString::fromUtf8(rest);
        }
        return true;
    }
    return false;
}

} // namespace platform
