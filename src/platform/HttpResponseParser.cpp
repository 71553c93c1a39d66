#include "platform/HttpResponseParser.h"

namespace platform {

namespace {

constexpr qsizetype kMaxLine = 4096;  // a chunk-size or trailer line

bool IsDigits(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

QByteArray WithoutCarriageReturn(const QByteArray& line)
{
    return line.endsWith('\r') ? line.left(line.size() - 1) : line;
}

// Calls each(item) for every item of a comma-separated header value, with
// its blanks trimmed; an empty value is one empty item.
template <typename Each>
void ForEachListItem(QByteArrayView value, Each each)
{
    for (;;) {
        const qsizetype comma = value.indexOf(',');
        each((comma < 0 ? value : value.first(comma)).trimmed());
        if (comma < 0)
            return;
        value = value.sliced(comma + 1);
    }
}

} // namespace

void HttpResponseParser::Reset(bool headRequest)
{
    *this = HttpResponseParser();
    m_headRequest = headRequest;
}

HttpResponseParser::State HttpResponseParser::fail()
{
    m_state = State::Failed;
    m_buffer.clear();
    return m_state;
}

HttpResponseParser::State HttpResponseParser::Feed(QByteArrayView bytes, const BodySink& sink)
{
    if (bytes.isEmpty() || m_state == State::Failed)
        return m_state;
    m_anyByte = true;
    if (m_state == State::Done)
        return fail();  // more bytes than the response announced

    QByteArray afterHead;  // keeps the body bytes that came with the head alive
    m_input = bytes;
    while (m_state == State::Head) {
        // A head that arrives whole is read where it lies: the body bytes
        // behind it are not copied.
        qsizetype end = -1, next = -1;
        if (m_buffer.isEmpty() && FindHeadEnd(m_input, end, next)) {
            if (end > kMaxHeadSize || !takeHead(m_input.first(end))) {
                fail();
                return m_state;
            }
            m_input = m_input.sliced(next);
        } else {
            m_buffer.append(m_input);
            m_input = {};
            if (!readHead())
                return m_state;
            afterHead = m_buffer;  // what followed the head
            m_buffer.clear();
            m_input = afterHead;
        }
        if (m_state == State::Head && m_input.isEmpty())
            return m_state;  // an interim answer, the real head still to come
    }
    if (m_state == State::Body && !readBody(sink))
        return fail();
    if (m_state == State::Done && !m_input.isEmpty())
        return fail();  // more bytes than the response announced
    return m_state;
}

HttpResponseParser::State HttpResponseParser::BodyReadDirectly(qint64 count)
{
    if (count <= 0 || count > BodyBytesLeft())
        return fail();
    m_anyByte = true;
    m_bodyBytes += count;
    m_remaining -= count;
    if (m_remaining == 0)
        m_state = State::Done;
    return m_state;
}

HttpResponseParser::State HttpResponseParser::End()
{
    if (m_state == State::Body && m_framing == Framing::UntilClose)
        m_state = State::Done;
    else if (m_state != State::Done)
        fail();
    return m_state;
}

// Where the head ends in text: at the line feed (end) that an empty line
// follows; next is where the body begins. False when the head goes on.
bool HttpResponseParser::FindHeadEnd(QByteArrayView text, qsizetype& end, qsizetype& next)
{
    for (qsizetype i = text.indexOf('\n'); i >= 0; i = text.indexOf('\n', i + 1)) {
        if (i + 1 < text.size() && text[i + 1] == '\n') {
            end = i;
            next = i + 2;
            return true;
        }
        if (i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') {
            end = i;
            next = i + 3;
            return true;
        }
    }
    return false;
}

// Looks for the end of the head in m_buffer; on finding it reads the head
// and leaves in m_buffer only the bytes after it. False while the head is
// incomplete or when it failed.
bool HttpResponseParser::readHead()
{
    qsizetype end = -1, next = -1;
    if (!FindHeadEnd(m_buffer, end, next)) {
        if (m_buffer.size() > kMaxHeadSize)
            fail();
        return false;
    }
    if (end > kMaxHeadSize) {
        fail();
        return false;
    }
    const QByteArray head = m_buffer.left(end);
    m_buffer.remove(0, next);
    if (!takeHead(head)) {
        fail();
        return false;
    }
    return true;
}

bool HttpResponseParser::takeHead(QByteArrayView head)
{
    // One line at a time, read where it lies.
    qsizetype at = 0;
    const auto nextLine = [&head, &at]() {
        const qsizetype feed = head.indexOf('\n', at);
        const qsizetype end = feed < 0 ? head.size() : feed;
        const QByteArrayView line = head.sliced(at, end - at);
        at = feed < 0 ? head.size() + 1 : feed + 1;
        return line.endsWith('\r') ? line.chopped(1) : line;
    };
    const QByteArrayView statusLine = nextLine();
    // "HTTP/1.x NNN reason"
    if (!statusLine.startsWith("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ')
        return false;
    const QByteArrayView code = statusLine.sliced(9, 3);
    if (!IsDigits(code) || (statusLine.size() > 12 && statusLine[12] != ' '))
        return false;
    const int status = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    if (status < 100)
        return false;
    m_minorVersion = statusLine[7] - '0';

    m_headers.clear();
    while (at <= head.size()) {
        const QByteArrayView line = nextLine();
        if (line.isEmpty())
            continue;
        if ((line[0] == ' ' || line[0] == '\t') && !m_headers.isEmpty()) {
            QByteArray& value = m_headers.last().second;  // a folded line continues the one before
            value += ' ';
            value += line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;  // not a header line: ignored, as browsers do
        m_headers.append({line.first(colon).trimmed().toByteArray(), line.sliced(colon + 1).trimmed().toByteArray()});
    }

    if (status >= 100 && status < 200 && status != 101) {
        m_headers.clear();  // an interim answer: the response's own head follows
        return true;
    }
    m_status = status;
    m_state = State::Body;
    return chooseFraming();
}

bool HttpResponseParser::chooseFraming()
{
    // The header lines are read where they lie: Connection tokens, the last
    // transfer coding named and every Content-Length item (they must agree).
    bool close = false, keepAlive = false;
    bool coded = false;
    QByteArrayView lastCoding;
    bool lengthGiven = false, lengthBroken = false;
    qint64 length = -1;
    for (const auto& [name, value] : m_headers) {
        if (name.compare("Connection", Qt::CaseInsensitive) == 0) {
            ForEachListItem(value, [&](QByteArrayView token) {
                close = close || token.compare("close", Qt::CaseInsensitive) == 0;
                keepAlive = keepAlive || token.compare("keep-alive", Qt::CaseInsensitive) == 0;
            });
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            coded = true;
            ForEachListItem(value, [&](QByteArrayView coding) {
                if (!coding.isEmpty())
                    lastCoding = coding;
            });
        } else if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            lengthGiven = true;
            ForEachListItem(value, [&](QByteArrayView digits) {
                if (!IsDigits(digits) || digits.size() > 18) {
                    lengthBroken = true;
                    return;
                }
                const qint64 number = digits.toLongLong();
                if (length >= 0 && number != length)
                    lengthBroken = true;
                length = number;
            });
        }
    }
    m_keepAlive = m_minorVersion >= 1 ? !close : keepAlive;

    if (m_headRequest || m_status == 204 || m_status == 304 || m_status == 101) {
        m_framing = Framing::None;
        m_keepAlive = m_keepAlive && m_status != 101;
        m_state = State::Done;
        return true;
    }
    if (coded) {
        // The last coding says how the body ends; a body with a length as
        // well is read by its chunks, and the connection is not used again.
        m_framing = lastCoding.compare("chunked", Qt::CaseInsensitive) == 0 ? Framing::Chunked : Framing::UntilClose;
        m_keepAlive = m_keepAlive && !lengthGiven;
        m_chunkPhase = ChunkPhase::Size;
        return true;
    }
    if (lengthGiven) {
        // Repeated lengths (or one line listing several) must all agree.
        if (lengthBroken)
            return false;
        m_framing = Framing::Length;
        m_remaining = length;
        if (length == 0)
            m_state = State::Done;
        return true;
    }
    m_framing = Framing::UntilClose;
    return true;
}

bool HttpResponseParser::deliver(QByteArrayView bytes, const BodySink& sink)
{
    if (bytes.isEmpty())
        return true;
    m_bodyBytes += bytes.size();
    return sink(bytes);
}

// Takes from the input as much as is left of the body or the chunk.
QByteArrayView HttpResponseParser::takeRemaining()
{
    const qint64 take = qMin<qint64>(m_remaining, m_input.size());
    const QByteArrayView part = m_input.first(take);
    m_input = m_input.sliced(take);
    m_remaining -= take;
    return part;
}

bool HttpResponseParser::readBody(const BodySink& sink)
{
    switch (m_framing) {
    case Framing::Length: {
        const QByteArrayView part = takeRemaining();
        if (m_remaining == 0)
            m_state = State::Done;
        return deliver(part, sink);
    }
    case Framing::UntilClose: {
        const QByteArrayView part = m_input;
        m_input = {};
        return deliver(part, sink);
    }
    case Framing::Chunked:
        return readChunked(sink);
    case Framing::None:
        break;
    }
    return true;
}

bool HttpResponseParser::readChunked(const BodySink& sink)
{
    QByteArray line;
    while (m_state == State::Body && !m_input.isEmpty()) {
        switch (m_chunkPhase) {
        case ChunkPhase::Size:
            if (!takeLine(line))
                break;
            if (!parseChunkSize(line, m_remaining))
                return false;
            m_chunkPhase = m_remaining == 0 ? ChunkPhase::Trailer : ChunkPhase::Data;
            break;
        case ChunkPhase::Data: {
            const QByteArrayView part = takeRemaining();
            if (m_remaining == 0)
                m_chunkPhase = ChunkPhase::DataEnd;
            if (!deliver(part, sink))
                return false;
            break;
        }
        case ChunkPhase::DataEnd:
            if (!takeLine(line))
                break;
            if (!WithoutCarriageReturn(line).isEmpty())
                return false;  // the chunk is longer than its size said
            m_chunkPhase = ChunkPhase::Size;
            break;
        case ChunkPhase::Trailer:
            if (!takeLine(line))
                break;
            if (WithoutCarriageReturn(line).isEmpty())
                m_state = State::Done;
            break;
        }
        if (m_state == State::Failed)
            return false;
    }
    return true;
}

// Takes one line (up to its line feed) from the input into line; false
// while the line is incomplete (its start is kept) or too long (fails).
bool HttpResponseParser::takeLine(QByteArray& line)
{
    const qsizetype feed = m_input.indexOf('\n');
    if (feed < 0) {
        m_buffer.append(m_input);
        m_input = {};
        if (m_buffer.size() > kMaxLine)
            fail();
        return false;
    }
    line = m_buffer + m_input.first(feed).toByteArray();
    m_buffer.clear();
    m_input = m_input.sliced(feed + 1);
    if (line.size() > kMaxLine) {
        fail();
        return false;
    }
    return true;
}

// "1a2b" or "1a2b;name=value": hexadecimal digits only, no sign, no prefix,
// at most kMaxChunkSizeDigits of them.
bool HttpResponseParser::parseChunkSize(const QByteArray& line, qint64& size)
{
    QByteArray digits = WithoutCarriageReturn(line);
    const qsizetype extension = digits.indexOf(';');
    if (extension >= 0)
        digits.truncate(extension);
    while (digits.endsWith(' ') || digits.endsWith('\t'))
        digits.chop(1);
    if (digits.isEmpty() || digits.size() > kMaxChunkSizeDigits)
        return false;
    for (char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    bool ok = false;
    size = digits.toLongLong(&ok, 16);
    return ok;
}

} // namespace platform
