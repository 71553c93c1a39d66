/*
 * Feeds HTTP response heads line by line to the parser and checks what it keeps, when it completes
 * and what it refuses. A helper cuts the text into lines and returns the state after the last one;
 * the tests then ask the same head for its headers, length, body end or login realm. The parser
 * gathers state across lines, so each table case starts with a new head.
 */
#include "platform/HttpHead.h"

#include <gtest/gtest.h>

namespace {

using platform::HttpHead;
using State = HttpHead::State;

// Feeds the lines of text (each with its line end) as the library hands
// them over.
State Feed(HttpHead& head, const QByteArray& text)
{
    // Feeding goes on after a refusal, since the loop does not look at the state. The caller sees
    // the state after the last line, so a refusal on an early line must hold through the blank
    // line that follows.
    State state = head.Current();
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype feed = text.indexOf('\n', from);
        // The line feed belongs to its line, and a last piece without one runs to the end of the
        // text: "A\r\nB" is fed as "A\r\n" and "B".
        const qsizetype end = feed < 0 ? text.size() : feed + 1;
        state = head.Feed(QByteArrayView(text).sliced(from, end - from));
        from = end;
    }
    return state;
}

const QByteArray kOk = "HTTP/1.1 200 OK\r\n";

TEST(HttpHead, LinesKeepTheirOrderFoldedLinesJoinAndInterimAnswersStartOver)
{
    HttpHead head;
    EXPECT_FALSE(head.Begun());
    // The blank line ends the interim head, yet the state stays Reading because the real answer is
    // still to come.
    EXPECT_EQ(Feed(head, "HTTP/1.1 100 Continue\r\nX-Interim: yes\r\n\r\n"), State::Reading);
    EXPECT_TRUE(head.Begun());
    EXPECT_EQ(Feed(head, kOk + "Set-Cookie: a=1\r\nX-Folded: one\r\n two\r\nnot a header line\r\nSet-Cookie: b=2\r\n"
                             + "Content-Length: 5, 5\r\n\r\n"),
              State::Complete);
    // Repeated names stay separate entries in order of arrival, the folded line joins with one
    // space, and the line without a colon is dropped without refusing the head.
    const platform::HttpHeaderLines expected
        = {{"Set-Cookie", "a=1"}, {"X-Folded", "one two"}, {"Set-Cookie", "b=2"}, {"Content-Length", "5, 5"}};
    EXPECT_EQ(head.Headers(), expected);
    EXPECT_EQ(head.Status(), 200);
    // Equal items in a list count as one length, while Header gives the text as received.
    EXPECT_EQ(head.ContentLength(), 5);
    EXPECT_EQ(head.Header("content-length"), "5, 5");
    EXPECT_TRUE(head.Header("X-Interim").isEmpty());
}

TEST(HttpHead, HeadsThatCouldKeepAWrongFileAreRefused)
{
    // A length of -1 in a Complete row means that none was given, which differs from the 0 of the
    // HTTP/2 row. In Refused rows it is only a filler that is not compared. The absurd length does
    // not fit in a qint64, whose largest value is 9223372036854775807.
    const struct {
        const char* what;
        QByteArray text;
        State state;
        qint64 length;
    } cases[] = {
        {"a length", kOk + "Content-Length: 12\r\n\r\n", State::Complete, 12},
        {"no length", kOk + "Content-Type: text/html\r\n\r\n", State::Complete, -1},
        {"HTTP/2", "HTTP/2 404 \r\ncontent-length: 0\r\n\r\n", State::Complete, 0},
        {"a negative length", kOk + "Content-Length: -5\r\n\r\n", State::Refused, -1},
        {"a length with a sign", kOk + "Content-Length: +5\r\n\r\n", State::Refused, -1},
        {"an empty length", kOk + "Content-Length: \r\n\r\n", State::Refused, -1},
        {"a list with an empty item", kOk + "Content-Length: 5,\r\n\r\n", State::Refused, -1},
        {"lengths that disagree", kOk + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n", State::Refused, -1},
        {"lengths that disagree on one line", kOk + "Content-Length: 5, 6\r\n\r\n", State::Refused, -1},
        {"an absurd length", kOk + "Content-Length: 99999999999999999999\r\n\r\n", State::Refused, -1},
        {"not HTTP", "this is not http\r\n\r\n", State::Refused, -1},
        {"a status that is not a number", "HTTP/1.1 2x0 OK\r\n\r\n", State::Refused, -1},
        {"a status below 100", "HTTP/1.1 099 Odd\r\n\r\n", State::Refused, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpHead head;
        EXPECT_EQ(Feed(head, c.text), c.state);
        if (c.state == State::Complete) {
            EXPECT_EQ(head.ContentLength(), c.length);
        }
    }
}

// Whatever comes after the head (the trailers of a chunked body) is not
// kept, and an endless head or trailer is refused.
TEST(HttpHead, AnEndlessHeadOrTrailerIsRefused)
{
    // 1012 bytes with the name and line end, so the cap of 1000 lines below stops the loop after
    // about a million bytes if no refusal comes.
    const QByteArray line = "X-Filler: " + QByteArray(1000, 'x') + "\r\n";
    for (const bool trailer : {false, true}) {
        SCOPED_TRACE(trailer ? "trailer" : "head");
        HttpHead head;
        // In the trailer round the head is already complete before the filler starts, so its lines
        // arrive after the blank line.
        State state = Feed(head, trailer ? kOk + "Transfer-Encoding: chunked\r\n\r\n" : kOk);
        qsizetype fed = 0;
        for (; fed < 1000 && state != State::Refused; ++fed)
            state = head.Feed(line);
        EXPECT_EQ(state, State::Refused);
        // The count includes the line that was refused, so the total may pass the limit by at most
        // that one line.
        EXPECT_LE(fed * line.size(), HttpHead::kMaxBytes + line.size());
        if (trailer) {
            EXPECT_EQ(head.Headers().size(), 1); // the trailers were not kept
        }
    }
}

TEST(HttpHead, ABodyRunsToTheEndOnlyWithoutLengthOrChunksOverHttp1)
{
    // The last coding decides: "x, Chunked ," still ends in chunks, whatever the letter case and
    // despite the empty item, while "chunked, gzip" does not and so runs to the end. Statuses 204
    // and 304 have no body, and HTTP/2 marks the end of a body in its own framing.
    const struct {
        const char* what;
        QByteArray text;
        bool runs;
    } cases[] = {
        {"no length", kOk + "Content-Type: text/html\r\n\r\n", true},
        {"HTTP/1.0", "HTTP/1.0 200 OK\r\n\r\n", true},
        {"a length", kOk + "Content-Length: 5\r\n\r\n", false},
        {"chunks", kOk + "Transfer-Encoding: chunked\r\n\r\n", false},
        {"chunks last of several codings", kOk + "Transfer-Encoding: gzip\r\nTransfer-Encoding: x, Chunked ,\r\n\r\n",
         false},
        {"a coding after chunks", kOk + "Transfer-Encoding: chunked, gzip\r\n\r\n", true},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false},
        {"not modified", "HTTP/1.1 304 Not Modified\r\n\r\n", false},
        {"HTTP/2", "HTTP/2 200 \r\n\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpHead head;
        ASSERT_EQ(Feed(head, c.text), State::Complete);
        EXPECT_EQ(head.BodyRunsToTheEnd(), c.runs);
    }
}

TEST(HttpHead, BasicChallengesAndTheirRealm)
{
    // The scheme must match as a whole word in any letter case, so "Basicx" is not Basic. A quoted
    // realm keeps its spaces, an unquoted one stops at the comma, and one without a closing quote
    // runs to the end.
    const struct {
        QByteArray challenge;
        bool basic;
        QString realm;
    } cases[] = {
        {"Basic realm=\"Site\"", true, QStringLiteral("Site")},
        {"basic REALM=\"Two words\", charset=\"UTF-8\"", true, QStringLiteral("Two words")},
        {"Basic realm=plain, other=1", true, QStringLiteral("plain")},
        {"Basic realm=\"unclosed", true, QStringLiteral("unclosed")},
        {"Basic", true, QString()},
        {"Digest realm=\"Site\"", false, QString()},
        {"Basicx realm=\"Site\"", false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.challenge.constData());
        HttpHead head;
        ASSERT_EQ(Feed(head, "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: " + c.challenge + "\r\n\r\n"),
                  State::Complete);
        // Preset so that the bare "Basic" case proves the realm is emptied, not just left as it
        // was.
        QString realm = QStringLiteral("before");
        EXPECT_EQ(head.AsksForBasicCredentials(realm), c.basic);
        if (c.basic) {
            EXPECT_EQ(realm, c.realm);
        }
    }
}

} // namespace
