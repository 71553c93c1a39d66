/*
 * Drives the HTTP response parser with literal responses and checks where it ends the body, when
 * it gives up and whether the connection may be used again. Read() does the common work: it resets
 * a parser, feeds it the bytes in pieces, collects the body through a sink and reports the
 * outcome. Table-driven tests go through it, while tests that need the headers, a refusing sink or
 * body bytes read outside the parser call the parser directly. A parser has to be Reset() before a
 * response is fed, and End() tells it that the connection has closed.
 */
#include "platform/HttpResponseParser.h"

#include <gtest/gtest.h>

using platform::HttpResponseParser;
using State = HttpResponseParser::State;

namespace {

// What one response led to. The defaults describe a parser that has seen nothing, so an empty
// response that is not closed leaves the state at Head.
struct Outcome {
    State state = State::Head;
    QByteArray body;
    int status = 0;
    bool keepAlive = false;
};

// Feeds the response in pieces of `step` bytes (0: all at once), then,
// when closed, ends the connection.
Outcome Read(const QByteArray& response, int step, bool closed, bool headRequest = false)
{
    HttpResponseParser parser;
    parser.Reset(headRequest);
    Outcome outcome;
    // Returning true tells the parser that the bytes were taken. The sink may be called several
    // times for one body, so it appends.
    const auto sink = [&outcome](QByteArrayView bytes) {
        outcome.body += bytes.toByteArray();
        return true;
    };
    const qsizetype size = step > 0 ? step : qMax<qsizetype>(1, response.size());
    // The loop goes on after Done or Failed, so a final state is tested against further bytes too.
    // With "bytes past the length" read byte by byte, the body is complete after "he" and the next
    // "l" has to turn the result into Failed. The last piece may be short: the 43 bytes of the
    // "length" case in steps of 7 make six full pieces and one of a single byte.
    for (qsizetype at = 0; at < response.size(); at += size)
        outcome.state = parser.Feed(QByteArrayView(response).sliced(at, qMin(size, response.size() - at)), sink);
    // The state from End() replaces that of the last piece: the end of the connection completes a
    // body without framing, but breaks one that is still short of its length.
    if (closed)
        outcome.state = parser.End();
    // Asked only now, so that both answers take the end of the connection into account.
    outcome.status = parser.Status();
    outcome.keepAlive = parser.KeepAlive();
    return outcome;
}

// Only the status line: a case adds its own header lines and the blank line that ends the head.
const QByteArray kOk = "HTTP/1.1 200 OK\r\n";
// Has the blank line already, so what a case appends is body. It is built from kOk, which must
// stay defined above it.
const QByteArray kChunked = kOk + "Transfer-Encoding: chunked\r\n\r\n";

struct Case {
    const char* what;
    QByteArray response;
    bool closed;     // the connection ends after the bytes
    State state;     // what the parser reaches
    QByteArray body; // when Done
};

class HttpResponseFraming : public ::testing::TestWithParam<int> {};

// Every case is read whole, in pieces of 7 bytes and byte by byte: where
// the reads fall must never change the outcome.
TEST_P(HttpResponseFraming, BodiesEndExactlyWhereTheirFramingSays)
{
    // Some rows turn on small details. In "6;name=value" the size is the 6 before the semicolon
    // and covers " world" with its leading space; "A" is hexadecimal for ten bytes. When chunked
    // is not the last coding, the chunk lines are not decoded, so "2\r\nok" is itself the body.
    // The absurd sizes do not fit in 64 bits, whereas 7fffffffffffffff is the largest signed
    // 64-bit value: it can be parsed, but adding to it would overflow.
    const Case cases[] = {
        {"length", kOk + "Content-Length: 5\r\n\r\nhello", false, State::Done, "hello"},
        {"zero length", kOk + "Content-Length: 0\r\n\r\n", false, State::Done, ""},
        {"repeated equal lengths", kOk + "Content-Length: 5\r\nContent-Length: 5, 5\r\n\r\nhello", false, State::Done, "hello"},
        {"lone line feeds", "HTTP/1.1 200 OK\nContent-Length: 5\n\nhello", false, State::Done, "hello"},
        {"chunks", kChunked + "5\r\nhello\r\n6;name=value\r\n world\r\n0\r\n\r\n", false, State::Done, "hello world"},
        {"chunked as the last of several codings", kOk + "Transfer-Encoding: gzip\r\nTransfer-Encoding: x, Chunked ,\r\n\r\n2\r\nok\r\n0\r\n\r\n",
         false, State::Done, "ok"},
        {"a coding after chunked reads to the end", kOk + "Transfer-Encoding: chunked, gzip\r\n\r\n2\r\nok", true, State::Done, "2\r\nok"},
        {"upper-case size and trailer", kChunked + "A\r\n0123456789\r\n0\r\nX-Sum: 1\r\n\r\n", false, State::Done, "0123456789"},
        {"until closed", kOk + "\r\nhello", true, State::Done, "hello"},
        {"interim answer skipped", "HTTP/1.1 100 Continue\r\n\r\n" + kOk + "Content-Length: 2\r\n\r\nok", false, State::Done, "ok"},
        {"no body for 204", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n", false, State::Done, ""},
        {"length not yet reached", kOk + "Content-Length: 10\r\n\r\nhello", false, State::Body, ""},
        // Broken framing: never a response.
        {"length cut short by the end", kOk + "Content-Length: 1000\r\n\r\nhello", true, State::Failed, ""},
        {"bytes past the length", kOk + "Content-Length: 2\r\n\r\nhello", false, State::Failed, ""},
        {"negative length", kOk + "Content-Length: -5\r\n\r\nhello", false, State::Failed, ""},
        {"length with a sign", kOk + "Content-Length: +5\r\n\r\nhello", false, State::Failed, ""},
        {"lengths that disagree", kOk + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello", false, State::Failed, ""},
        {"lengths that disagree on one line", kOk + "Content-Length: 5, 6\r\n\r\nhello", false, State::Failed, ""},
        {"an empty length", kOk + "Content-Length: \r\n\r\nhello", false, State::Failed, ""},
        {"a length list with an empty item", kOk + "Content-Length: 5,\r\n\r\nhello", false, State::Failed, ""},
        {"absurd length", kOk + "Content-Length: 99999999999999999999\r\n\r\nhello", false, State::Failed, ""},
        {"chunk size not a number", kChunked + "zz\r\nhello\r\n0\r\n\r\n", false, State::Failed, ""},
        {"negative chunk size", kChunked + "-5\r\nhello\r\n0\r\n\r\n", false, State::Failed, ""},
        {"chunk size with a prefix", kChunked + "0x5\r\nhello\r\n0\r\n\r\n", false, State::Failed, ""},
        {"empty chunk size", kChunked + "\r\nhello\r\n0\r\n\r\n", false, State::Failed, ""},
        {"absurd chunk size", kChunked + "ffffffffffffffffffffffff\r\nhello", false, State::Failed, ""},
        {"huge chunk cut by the end", kChunked + "7fffffffffffffff\r\nhello", true, State::Failed, ""},
        {"chunk longer than its size", kChunked + "3\r\nhello\r\n0\r\n\r\n", false, State::Failed, ""},
        {"chunk cut by the end", kChunked + "100\r\nhello", true, State::Failed, ""},
        {"no last chunk", kChunked + "5\r\nhello\r\n", true, State::Failed, ""},
        {"head cut by the end", kOk + "Content-Len", true, State::Failed, ""},
        {"not http", "this is not http\r\n\r\n", false, State::Failed, ""},
        {"status not a number", "HTTP/1.1 2x0 OK\r\nContent-Length: 0\r\n\r\n", false, State::Failed, ""},
    };
    const int step = GetParam();
    for (const Case& c : cases) {
        // Names the row in a failure message, since the checks below share the same lines for the
        // whole table.
        SCOPED_TRACE(c.what);
        const Outcome outcome = Read(c.response, step, c.closed);
        EXPECT_EQ(outcome.state, c.state);
        // Before a failure the sink may already have received part of the body, and how much can
        // depend on the piece size. The empty body in rows with another state is therefore a
        // filler and is not compared.
        if (c.state == State::Done) {
            EXPECT_EQ(outcome.body, c.body);
        }
    }
}

// Pieces of 7 cut inside tokens and line ends: the first three start "HTTP/1.", "1 200 O" and
// "K\r\n". Single bytes also separate each carriage return from its line feed.
INSTANTIATE_TEST_SUITE_P(Pieces, HttpResponseFraming, ::testing::Values(0, 7, 1));

TEST(HttpResponseParser, TheConnectionIsKeptOnlyAfterAWellFramedAnswerThatAllowsIt)
{
    // HTTP/1.1 keeps the connection unless told to close, HTTP/1.0 closes it unless asked to keep
    // it. Connection values are compared as whole tokens without regard to case, so "x , CLOSE"
    // closes and "closed" does not. A response with both chunks and a length is still read, but
    // its connection is not used again.
    const struct {
        const char* what;
        QByteArray response;
        bool closed;
        bool keepAlive;
    } cases[] = {
        {"length", kOk + "Content-Length: 2\r\n\r\nok", false, true},
        {"chunks", kChunked + "2\r\nok\r\n0\r\n\r\n", false, true},
        {"server closes", kOk + "Connection: close\r\nContent-Length: 2\r\n\r\nok", false, false},
        {"until closed", kOk + "\r\nok", true, false},
        {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", false, false},
        {"HTTP/1.0 asking to keep it", "HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 2\r\n\r\nok", false, true},
        {"close among other tokens", kOk + "Connection: upgrade\r\nconnection: x , CLOSE\r\nContent-Length: 2\r\n\r\nok", false, false},
        {"a token that only contains close", kOk + "Connection: closed\r\nContent-Length: 2\r\n\r\nok", false, true},
        {"chunks and a length", kOk + "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n2\r\nok\r\n0\r\n\r\n", false, false},
        {"unfinished", kOk + "Content-Length: 5\r\n\r\nok", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.response, 0, c.closed).keepAlive, c.keepAlive);
    }
}

TEST(HttpResponseParser, AHeadRequestsAnswerHasNoBodyWhateverItsLength)
{
    // Done must be reached from the head alone: no body byte follows and the connection stays
    // open. Waiting for the announced 500 bytes would hang a real client.
    const Outcome outcome = Read(kOk + "Content-Length: 500\r\n\r\n", 0, false, true);
    EXPECT_EQ(outcome.state, State::Done);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_TRUE(outcome.keepAlive);
}

TEST(HttpResponseParser, HeadLinesKeepTheirOrderAndAnEndlessHeadFails)
{
    HttpResponseParser parser;
    parser.Reset(false);
    const auto sink = [](QByteArrayView) { return true; };
    // The line starting with a space continues X-Folded, and the fold becomes one space: "one
    // two". The two Set-Cookie lines must stay separate entries in their original places, so the
    // headers are compared as a list and not as a map.
    parser.Feed(kOk + "Set-Cookie: a=1\r\nX-Folded: one\r\n two\r\nSet-Cookie: b=2\r\nContent-Length: 0\r\n\r\n", sink);
    ASSERT_EQ(parser.CurrentState(), State::Done);
    const QList<QPair<QByteArray, QByteArray>> expected = {
        {"Set-Cookie", "a=1"}, {"X-Folded", "one two"}, {"Set-Cookie", "b=2"}, {"Content-Length", "0"}};
    EXPECT_EQ(parser.Headers(), expected);

    // The same parser is used again: Reset() has to take it from Done back to an empty head.
    parser.Reset(false);
    // 10 + 1000 + 2 = 1012 bytes a line, so 400 of them come to 404,800 bytes. The parser has to
    // give up on the head before that.
    const QByteArray line = "X-Filler: " + QByteArray(1000, 'x') + "\r\n";
    State state = parser.Feed(kOk, sink);
    // No blank line is ever sent, so only the parser's own limit can end the head. The count keeps
    // the test finite if there is none.
    for (int i = 0; i < 400 && state == State::Head; ++i)
        state = parser.Feed(line, sink);
    EXPECT_EQ(state, State::Failed);
}

TEST(HttpResponseParser, ASinkThatRefusesBytesFailsTheResponse)
{
    HttpResponseParser parser;
    parser.Reset(false);
    // The framing is correct and complete here, so the refusal alone causes the failure.
    EXPECT_EQ(parser.Feed(kOk + "Content-Length: 5\r\n\r\nhello", [](QByteArrayView) { return false; }), State::Failed);
}

// A reader that puts the body's bytes in place itself: the parser counts
// them, ends the body at its length and still refuses bytes past it.
TEST(HttpResponseParser, BodyBytesReadInPlaceAreCountedAndBoundedByTheLength)
{
    const auto sink = [](QByteArrayView) { return true; };
    // BodyBytesLeft() is the room for direct reads. With a length of 10, counts of 4 and 6 take it
    // from 10 to 6 to 0 and end the body; "abc" arriving with the head leaves 7. For chunked and
    // unframed bodies it is 0, so even one byte reported as read in place fails the response.
    const struct {
        const char* what;
        QByteArray head;
        QList<qint64> direct;  // counts reported read in place, in turn
        QByteArray after;      // then fed through the parser
        qint64 leftFirst;      // BodyBytesLeft() before the first direct count
        State state;
    } cases[] = {
        {"whole body in place", kOk + "Content-Length: 10\r\n\r\n", {4, 6}, "", 10, State::Done},
        {"part with the head", kOk + "Content-Length: 10\r\n\r\nabc", {7}, "", 7, State::Done},
        {"in place then the rest", kOk + "Content-Length: 10\r\n\r\n", {3}, "defghij", 10, State::Done},
        {"bytes past the end", kOk + "Content-Length: 10\r\n\r\n", {10}, "x", 10, State::Failed},
        {"more than is left", kOk + "Content-Length: 10\r\n\r\n", {11}, "", 10, State::Failed},
        {"chunked: never in place", kChunked, {1}, "", 0, State::Failed},
        {"until closed: never in place", kOk + "\r\n", {1}, "", 0, State::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpResponseParser parser;
        parser.Reset(false);
        State state = parser.Feed(c.head, sink);
        EXPECT_EQ(parser.BodyBytesLeft(), c.leftFirst);
        for (const qint64 count : c.direct)
            state = parser.BodyReadDirectly(count);
        // Rows without further bytes are judged by the state that the last direct count returned.
        if (!c.after.isEmpty())
            state = parser.Feed(c.after, sink);
        EXPECT_EQ(state, c.state);
        if (state == State::Done) {
            // The successful rows all carry ten bytes, and the total includes both those read in
            // place and those fed: 3 + 7 in "in place then the rest".
            EXPECT_EQ(parser.BodyBytes(), 10);
            EXPECT_EQ(parser.BodyBytesLeft(), 0);
        }
    }
}

} // namespace
