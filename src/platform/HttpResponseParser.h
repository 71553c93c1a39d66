#pragma once
// Reads one HTTP/1.1 response from the bytes of a connection, as they
// arrive, and says exactly where its body ends.
//
// The framing is read strictly, because a copy of a site must never keep a
// truncated file as if it were whole: a chunk size that is not a plain
// hexadecimal number (or is too large to be real), a Content-Length that is
// not a plain number (or several that disagree), a body cut short by the end
// of the connection or followed by more bytes than its head announced are
// all failures. Interim answers (100 Continue and the like) are skipped.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <functional>

namespace platform {

class HttpResponseParser {
public:
    enum class State {
        Head,    // reading the status line and header lines
        Body,    // reading the body
        Done,    // the response is complete
        Failed,  // the bytes are not a well-framed HTTP response
    };

    // Receives body bytes as they are read; returns false to stop (the
    // parser then fails).
    using BodySink = std::function<bool(QByteArrayView)>;

    // Starts over for the response to a request; a HEAD request's response
    // has no body whatever its head says.
    void Reset(bool headRequest);

    // Reads the bytes of the connection that follow those given before.
    // Returns the state reached.
    State Feed(QByteArrayView bytes, const BodySink& sink);
    // Bytes of a body of known length still to come (0 for any other body
    // or state). A reader may put up to that many body bytes where they
    // belong itself, past the sink, and tell the parser with BodyReadDirectly.
    qint64 BodyBytesLeft() const { return m_state == State::Body && m_framing == Framing::Length ? m_remaining : 0; }
    State BodyReadDirectly(qint64 count);
    // The connection has ended: a body that runs to the end of the connection
    // is complete, anything else still unfinished fails.
    State End();

    State CurrentState() const { return m_state; }
    bool HeadComplete() const { return m_state != State::Head && m_status != 0; }
    int Status() const { return m_status; }
    const QList<QPair<QByteArray, QByteArray>>& Headers() const { return m_headers; }
    // The body's length from the head; -1 when not known in advance.
    qint64 ContentLength() const { return m_framing == Framing::Length ? m_remaining + m_bodyBytes : -1; }
    qint64 BodyBytes() const { return m_bodyBytes; }
    // Whether the connection can carry another request after this response.
    bool KeepAlive() const { return m_state == State::Done && m_keepAlive && m_framing != Framing::UntilClose; }
    // Any byte of a response was read (a connection that ends before that
    // ended before the server answered).
    bool AnyByteRead() const { return m_anyByte; }

    // The largest head accepted (status line and header lines together).
    static constexpr qsizetype kMaxHeadSize = 256 * 1024;
    // The largest chunk size accepted: 15 hexadecimal digits (about 1 EB).
    static constexpr int kMaxChunkSizeDigits = 15;

private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkPhase { Size, Data, DataEnd, Trailer };

    State fail();
    bool readHead();
    static bool FindHeadEnd(QByteArrayView text, qsizetype& end, qsizetype& next);
    bool takeHead(QByteArrayView head);
    bool chooseFraming();
    bool readBody(const BodySink& sink);
    bool readChunked(const BodySink& sink);
    QByteArrayView takeRemaining();
    bool takeLine(QByteArray& line);
    static bool parseChunkSize(const QByteArray& line, qint64& size);
    bool deliver(QByteArrayView bytes, const BodySink& sink);

    State m_state = State::Head;
    bool m_headRequest = false;
    bool m_anyByte = false;
    QByteArray m_buffer;  // bytes of the head or of a chunk's framing line not yet read
    QByteArrayView m_input;
    int m_status = 0;
    int m_minorVersion = 1;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    Framing m_framing = Framing::None;
    ChunkPhase m_chunkPhase = ChunkPhase::Size;
    qint64 m_remaining = 0;  // bytes left of the body (Length) or of the chunk (Chunked)
    qint64 m_bodyBytes = 0;
    bool m_keepAlive = true;
};

} // namespace platform
