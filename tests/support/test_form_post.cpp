// Posting a form to the (fake) maker's server: what goes over the wire, and
// how every kind of answer, or none, ends the post.

#include "SupportFixture.h"

#include "platform/HttpClient.h"
#include "platform/TrustedAuthorities.h"
#include "support/FormPost.h"
#include "support/ReviewForm.h"
#include "testkit/QtPrinters.h"

#include <QSet>
#include <QTimer>

using namespace supporttest;

namespace {

// Posts a small form to the fixture's local server and compares both ends: the outcome the caller
// gets and the request the server recorded. A test scripts the answer for a path first, because
// the post waits for its outcome before it returns. The server's address comes from an environment
// variable that the fixture sets, and the last test changes it to reach a closed port. The field
// values hold umlauts, quotes and a CR LF, so a body that escaped or re-encoded them would not
// match.
const FormFields kFields = {{QStringLiteral("sku"), QStringLiteral("5")},
                            {QStringLiteral("title"), QStringLiteral("Gr\u00fc\u00dfe \"quoted\"\r\nline")}};

// Gives the text after the fixed prefix, or an empty array when the header is missing or starts
// otherwise. The length check in the test then fails and shows the header.
QByteArray BoundaryOf(const RecordedRequest& request)
{
    const QByteArray type = request.Header("Content-Type");
    const QByteArray prefix = "multipart/form-data; boundary=";
    return type.startsWith(prefix) ? type.mid(prefix.size()) : QByteArray();
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class FormPostTest : public SupportTest {};

} // namespace

TEST_F(FormPostTest, SendsTheMultipartBodyWithItsContentTypeAndNothingElseOfItsOwn)
{
    server.Set(QStringLiteral("/store/add_rating_and_review.php"), ScriptedResponse::Ok("1", "text/plain"));
    platform::HttpClient client;
    ASSERT_TRUE(PostForm(client, QStringLiteral("/store/add_rating_and_review.php"), kFields).accepted);
    ASSERT_TRUE(PostForm(client, QStringLiteral("/store/add_rating_and_review.php"), kFields).accepted);

    const QList<RecordedRequest> posts = RequestsFor("/store/add_rating_and_review.php");
    ASSERT_EQ(posts.size(), 2);
    QSet<QByteArray> boundaries;
    for (const RecordedRequest& post : posts) {
        EXPECT_EQ(post.method, "POST");
        const QByteArray boundary = BoundaryOf(post);
        // 38 is the 16 characters of "----FormBoundary" and 22 that vary. The assertion ends the
        // test before a body is compared using a wrong boundary.
        ASSERT_EQ(boundary.size(), 38) << post.Header("Content-Type").constData();
        // The boundary differs from post to post, so the expected body is built with the one just
        // received.
        EXPECT_EQ(post.body, MultipartForm(QString::fromLatin1(boundary), kFields));
        boundaries.insert(boundary);
        // Only what any HTTP request carries besides our content type: no
        // cookies, no credentials, no headers of the program's own.
        const QSet<QByteArray> allowed = {
            "host", "content-type", "content-length", "connection", "accept-encoding", "accept-language", "user-agent"};
        // HTTP header names ignore case, so they are lowered before the lookup in the set.
        for (const auto& header : post.headers)
            EXPECT_TRUE(allowed.contains(header.first.toLower())) << header.first.constData();
    }
    EXPECT_EQ(boundaries.size(), 2); // a fresh boundary per post
}

TEST_F(FormPostTest, OnlyABodyOfExactlyOneIsAnAcceptance)
{
    // answered tells whether an HTTP reply came at all, accepted whether its body was exactly "1".
    // The status plays no part: 500 with the body "1" is accepted, while 200 with "1" and a line
    // end is not.
    const struct {
        const char* about;
        ScriptedResponse response;
        bool answered;
        bool accepted;
    } cases[] = {
        {"1", ScriptedResponse::Ok("1", "text/plain"), true, true},
        {"1 with status 500", ScriptedResponse::Status(500, "1", "text/plain"), true, true},
        {"1 and a line end", ScriptedResponse::Ok("1\n", "text/plain"), true, false},
        {"0", ScriptedResponse::Ok("0", "text/plain"), true, false},
        {"empty body", ScriptedResponse::Ok("", "text/plain"), true, false},
        {"error page", ScriptedResponse::Status(500, "<html>Internal Server Error</html>"), true, false},
        {"chunked 1", ScriptedResponse::Chunked("1", "text/plain", 1), true, true},
        {"dropped connection", ScriptedResponse::Reset(), false, false},
        {"garbage", ScriptedResponse::Raw("not http at all\r\n\r\n"), false, false},
    };
    for (const auto& c : cases) {
        server.Set(QStringLiteral("/post"), c.response);
        platform::HttpClient client;
        const PostOutcome outcome = PostForm(client, QStringLiteral("/post"), kFields);
        EXPECT_EQ(outcome.answered, c.answered) << c.about;
        EXPECT_EQ(outcome.accepted, c.accepted) << c.about;
        // The error number is for posts without a reply. An error page with status 500 is still a
        // reply and leaves it at 0.
        EXPECT_EQ(outcome.errorNumber != 0, !c.answered) << c.about;
    }
}

TEST_F(FormPostTest, AServerThatHangsEndsThePostAtItsTimeOutWhileTheProgramKeepsTurning)
{
    server.Set(QStringLiteral("/post"), ScriptedResponse::Stall());
    int ticks = 0;
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, [&] { ++ticks; });
    // At 50 ms a wait of one second has room for about 20 ticks. Asking for 5 leaves slack for a
    // busy machine, yet still fails if the post blocks the event loop.
    repaint.start(50);
    platform::HttpClient client;
    QElapsedTimer clock;
    clock.start();
    // The last argument is the time-out in seconds.
    const PostOutcome outcome = PostForm(client, QStringLiteral("/post"), kFields, 1);
    EXPECT_FALSE(outcome.answered);
    EXPECT_EQ(outcome.errorNumber, platform::HttpClient::kErrorTimeOut);
    // Slightly less than the full second, so that timer rounding does not fail the test.
    EXPECT_GE(clock.elapsed(), 900);
    // Timers (and with them repaints) ran while the post waited.
    EXPECT_GE(ticks, 5);
}

TEST_F(FormPostTest, NoServerOrAnUntrustedOneIsNoAnswer)
{
    server.Set(QStringLiteral("/post"), ScriptedResponse::Ok("1", "text/plain"));
    platform::HttpClient client;

    // The address is read again at each post: the same client goes to the closed port here and to
    // the real server further down.
    qputenv("QUARROW_MAKER_SERVER",
            QStringLiteral("https://127.0.0.1:%1").arg(TestHttpsServer::RefusedPort()).toUtf8());
    PostOutcome outcome = PostForm(client, QStringLiteral("/post"), kFields);
    EXPECT_FALSE(outcome.answered);
    EXPECT_EQ(outcome.errorNumber, platform::HttpClient::kErrorConnectionRefused);

    qputenv("QUARROW_MAKER_SERVER", server.BaseUrl().toUtf8());
    // The server's certificate is vouched for only by the test authority named in this variable.
    // Without it, and after a reload, the secure connection cannot be set up.
    qunsetenv("QUARROW_CA_CERTS");
    platform::TrustedAuthorities::Reload();
    outcome = PostForm(client, QStringLiteral("/post"), kFields);
    // The variable and the loaded authorities belong to the whole process, so both are put back
    // right after the post; later tests would otherwise fail to connect.
    qputenv("QUARROW_CA_CERTS", QFile::encodeName(TestHttpsServer::CaFile()));
    platform::TrustedAuthorities::Reload();
    EXPECT_FALSE(outcome.answered);
    EXPECT_EQ(outcome.errorNumber, platform::HttpClient::kErrorSecureConnection);
    // The connection ends during the TLS handshake, before any HTTP request is sent, so the server
    // has nothing to record.
    EXPECT_TRUE(RequestsFor("/post").isEmpty()); // nothing reached the server
}
