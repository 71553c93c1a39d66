#pragma once
// The head of one response as libcurl hands it over, a line at a time: the
// status line, the header lines, the empty line that ends them. Interim
// answers (100 Continue and the like) start over; what comes after the
// head (the trailers of a chunked body) is only counted.
//
// Besides the library's own checks, a head is refused when it could make a
// copy keep a wrong file or hold on without end: a Content-Length that is
// not a plain number (a negative one included) or several that disagree,
// and more than kMaxBytes of head and trailers together.

#include "platform/HttpHeaderLines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

class HttpHead {
public:
    enum class State {
        Reading,  // the final head has not ended yet
        Complete, // Status() and Headers() hold the response's head
        Refused,  // not a head to be trusted: the transfer is to fail
    };

    // The largest head accepted, trailers counted in.
    static constexpr qsizetype kMaxBytes = 256 * 1024;

    // line: one line with its line end, as the library delivers it.
    State Feed(QByteArrayView line);
    State Current() const { return m_state; }
    // Any line of an answer arrived (a connection that ends before that
    // ended before the server answered).
    bool Begun() const { return m_bytes > 0; }

    int Status() const { return m_status; }
    const HttpHeaderLines& Headers() const { return m_headers; }
    // The first value of the header, in any letter case (empty when none).
    QByteArray Header(QByteArrayView name) const;
    // The announced length of the body; -1 when there is none.
    qint64 ContentLength() const { return m_contentLength; }
    // Whether the body (if the request asked for one) is framed by nothing
    // but the end of the connection: an HTTP/1 answer that may have a body,
    // with neither a length nor chunks.
    bool BodyRunsToTheEnd() const;
    // Whether the head asks for Basic credentials (WWW-Authenticate); realm
    // then holds the realm it names (empty when it names none).
    bool AsksForBasicCredentials(QString& realm) const;

private:
    State refuse();
    bool takeStatusLine(QByteArrayView line);
    bool readContentLength();

    State m_state = State::Reading;
    qsizetype m_bytes = 0;
    bool m_statusSeen = false;
    bool m_http1 = false;
    int m_status = 0;
    HttpHeaderLines m_headers;
    qint64 m_contentLength = -1;
};

} // namespace platform
