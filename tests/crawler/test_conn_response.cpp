#include "common/NamedTexts.h"
#include "conn_queue_fixture.h"
#include "crawler/HTTP_Socket.h"
#include "crawler/PagePool.h"
#include "platform/Localization.h"
#include "testkit/WaitFor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using conntest::FakeQueue;

namespace {

class ConnResponse : public ::testing::Test {
protected:
    FakeQueue queue;
    QTemporaryDir downloads;
    HTTP_Socket worker{QStringLiteral("http://site/dir/page.html"), 1, queue.Bridge};

    void SetUp() override
    {
        queue.Add(QStringLiteral("http://site/dir/page.html"));
        queue.Add(QStringLiteral("http://site/dir/next.html"));
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        worker.QueueIndex = 0;
        worker.Prefs_Download_Path = downloads.path();
        worker.Prefs_LogTransactions = 0;
        worker.CurrentCommand = QStringLiteral("GET");
    }

    // Hands text to the worker and waits until the work on a complete
    // response (done on the page threads) has come back, and until the page
    // threads are idle: the request the worker started for its next row may
    // fail meanwhile (there is no server) and drop the result, not the work.
    void Receive(const QByteArray& text)
    {
        worker.HTTP_ProcessData(text);
        ASSERT_TRUE(testsupport::WaitFor([this] { return !worker.PageWorkPending(); }));
        PagePool::WaitForDone();
    }
};

TEST_F(ConnResponse, APageWithCharsetIsTypedTextHtmlAndSaved)
{
    Receive(
        "HTTP/1.1 200\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 20\r\n\r\n<html>hello</html>\r\n");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "text/html");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
    EXPECT_EQ(worker.QueueIndex, 1); // claimed the next row
    EXPECT_TRUE(worker.HTTP_Buffer.isEmpty());
}

TEST_F(ConnResponse, AFileWithoutLengthIsCompleteAtOnce)
{
    Receive("HTTP/1.1 200\r\nContent-Type: application/pdf\r\n\r\n%PDF-1.4 data");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "application/pdf");
}

TEST_F(ConnResponse, APartialPageShowsItsPercentageAndWaits)
{
    QByteArray head = "HTTP/1.1 200\r\nContent-Type: text/html\r\nContent-Length: 6000\r\n";
    head += "X-Pad: " + QByteArray(200 - head.size() - 7 - 4, 'p') + "\r\n\r\n";
    ASSERT_EQ(head.size(), 200);
    Receive(head + QByteArray(3000, 'x'));
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), "53 %");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), "1");
    EXPECT_EQ(worker.HTTP_Buffer.size(), 3200);
}

TEST_F(ConnResponse, AClosingTagInLowerCaseCompletesAPage)
{
    Receive(
        "HTTP/1.1 200\r\nContent-Type: text/html\r\nContent-Length: 99999\r\n\r\n<html><body>x</body></html>\r\n   ");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
}

TEST_F(ConnResponse, AHeadWithoutTypeKeepsThePreviousType)
{
    worker.CurrentContentHeader = QStringLiteral("image/gif");
    Receive("HTTP/1.1 200\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "image/gif");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
}

TEST_F(ConnResponse, AFinishedRowKeepsItsStateText)
{
    queue.Rows[0].cells[QueueColumn::Owner] = Multilingua::kDone();
    queue.Rows[0].cells[QueueColumn::State] = QStringLiteral("kept");
    Receive("HTTP/1.1 200\r\nContent-Type: text/html\r\nContent-Length: 500\r\n\r\n<p>");
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), "kept");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "text/html");
}

TEST_F(ConnResponse, ANotFoundEmptiesTheBufferAndClaimsTheNextRow)
{
    Receive("HTTP/1.1 404\r\nContent-Type: text/html\r\n\r\n<html>no</html>");
    EXPECT_TRUE(worker.HTTP_Buffer.isEmpty());
    EXPECT_EQ(worker.QueueIndex, 1);
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), "[Error 404]");
}

TEST_F(ConnResponse, CookiesAreCollectedOncePerText)
{
    worker.Prefs_LogCookies = 1;
    worker.CurrentHost = QStringLiteral("one");
    Receive("HTTP/1.1 200\r\nContent-Type: image/png\r\nSet-Cookie: a=1\r\nSet-Cookie: b=2\r\n\r\n");
    queue.Rows[1].cells[QueueColumn::Owner] = QStringLiteral("1");
    worker.QueueIndex = 1;
    worker.CurrentHost = QStringLiteral("two");
    Receive("HTTP/1.1 200\r\nContent-Type: image/png\r\nSet-Cookie: a=1\r\n\r\n");
    EXPECT_EQ(worker.Cookies, (QStringList{"one\ta=1", "one\tb=2"}));
}

TEST_F(ConnResponse, CookiesAreNotCollectedWithTheLogOff)
{
    Receive("HTTP/1.1 200\r\nContent-Type: image/png\r\nSet-Cookie: a=1\r\n\r\n");
    EXPECT_TRUE(worker.Cookies.isEmpty());
}

TEST_F(ConnResponse, EveryDeliveryCountsItsBytes)
{
    const QByteArray piece = "HTTP/1.1 200\r\nContent-Type: text/html\r\nContent-Length: 500\r\n\r\n<p>";
    Receive(piece);
    EXPECT_EQ(queue.TotalBytes, piece.size());
}

TEST_F(ConnResponse, PagesAreSavedInTheEncodingTheyCameIn)
{
    worker.Prefs_etx_map.AppendRow({"HTML", "text/html", ".htm", "html", "", "", "1", "1", ""});
    worker.Prefs_etx_map.AppendRow({"HTML", "text/html", ".html", "html", "", "", "1", "1", ""});
    worker.Prefs_FileHandling = 0;
    const struct {
        QByteArray type;
        QByteArray body;
    } cases[] = {
        {"text/html; charset=iso-8859-1", "<html><body>caf\xe9 \xff</body></html>"},
        {"text/html; charset=utf-8", "<html><body>caf\xc3\xa9 \xe2\x82\xac</body></html>"},
        {"text/html", "<html><body>no charset \xe9</body></html>"}, // not UTF-8: byte for byte
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("p%1.html").arg(++n);
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        worker.QueueIndex = 0;
        worker.CurrentHost = QStringLiteral("site");
        worker.CurrentURL = QStringLiteral("/enc/");
        worker.CurrentPath = name;
        Receive("HTTP/1.1 200\r\nContent-Type: " + c.type + "\r\nContent-Length: " + QByteArray::number(c.body.size())
                + "\r\n\r\n" + c.body);
        QFile saved(downloads.path() + QStringLiteral("/site/enc/") + name);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.type.constData();
        EXPECT_EQ(saved.readAll(), c.body) << c.type.constData();
    }
}

// A page declared in a double-byte encoding is saved in it whatever the
// interface language: converted to UTF-8, it would no longer be what its
// own declaration says.
TEST_F(ConnResponse, PagesKeepTheirEncodingInEveryInterfaceLanguage)
{
    worker.Prefs_etx_map.AppendRow({"HTML", "text/html", ".htm", "html", "", "", "1", "1", ""});
    worker.Prefs_etx_map.AppendRow({"HTML", "text/html", ".html", "html", "", "", "1", "1", ""});
    worker.Prefs_FileHandling = 0;
    const QByteArray sjis = "<html><body>\x82\xa0</body></html>"; // Shift_JIS hiragana A
    for (const char* code : {"US", "jp"}) {
        platform::InstallLocalizedStringLookup([code](const QString& name, const QString& english, const QString&) {
            return name == QLatin1String("Version.kLanguageCode") ? QString::fromLatin1(code) : english;
        });
        const QString name = QStringLiteral("%1.html").arg(QString::fromLatin1(code));
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        worker.QueueIndex = 0;
        worker.CurrentHost = QStringLiteral("site");
        worker.CurrentURL = QStringLiteral("/jp/");
        worker.CurrentPath = name;
        Receive("HTTP/1.1 200\r\nContent-Type: text/html; charset=Shift_JIS\r\nContent-Length: "
                + QByteArray::number(sjis.size()) + "\r\n\r\n" + sjis);
        platform::InstallLocalizedStringLookup({});
        QFile saved(downloads.path() + QStringLiteral("/site/jp/") + name);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << code;
        EXPECT_EQ(saved.readAll(), sjis) << code;
    }
}

// The head's lines are found in any letter case at their first
// occurrence, also inside another line, and a value is read only where a
// blank follows the colon.
TEST(ConnResponseHead, LinesAreFoundInAnyCaseAtTheirFirstOccurrence)
{
    const struct {
        const char* what;
        QByteArray lines;
        const char* type; // the row's type cell
        bool done;        // complete (else waiting for more of the body)
    } cases[] = {
        {"lower case", "content-type: text/css\r\ncontent-length: 3\r\n", "text/css", true},
        {"upper case", "CONTENT-TYPE: image/png\r\nCONTENT-LENGTH: 3\r\n", "image/png", true},
        {"a length not reached yet", "Content-Type: image/png\r\ncOnTeNt-LeNgTh: 10\r\n", "image/png", false},
        {"a type without a blank", "Content-Type:image/png\r\nContent-Length: 3\r\n", "", true},
        {"first occurrence inside another line",
         "X-Content-Type: image/gif\r\nContent-Type: text/css\r\nContent-Length: 3\r\n", "image/gif", true},
        {"an occurrence without a blank is passed over",
         "X-Content-Type:image/gif\r\nContent-Type: text/css\r\nContent-Length: 10\r\n", "text/css", false},
        {"a length without a blank counts as none", "Content-Type: image/png\r\nContent-Length:10\r\n", "image/png",
         true},
        {"Latin-1 letters before", "X-Note: \xC0\xB5\xDF\xE9\r\nContent-Type: image/gif\r\nContent-Length: 10\r\n",
         "image/gif", false},
        {"no type line keeps the previous type", "Content-Length: 3\r\n", "previous/type", true},
        {"a type with a parameter joined to it", "Content-Type: image/png;q=1 x\r\nContent-Length: 3\r\n", "image/png",
         true},
        {"a head ending at a type's colon", "Content-Length: 3\r\nContent-Type:\r\n", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeQueue queue;
        QTemporaryDir downloads;
        queue.Add(QStringLiteral("http://site/dir/file"));
        queue.Add(QStringLiteral("http://site/dir/next"));
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        HTTP_Socket worker{QStringLiteral("http://site/dir/file"), 1, queue.Bridge};
        worker.QueueIndex = 0;
        worker.Prefs_Download_Path = downloads.path();
        worker.Prefs_LogTransactions = 0;
        worker.CurrentCommand = QStringLiteral("GET");
        worker.CurrentContentHeader = QStringLiteral("previous/type");
        worker.HTTP_ProcessData("HTTP/1.1 200\r\n" + c.lines + "\r\nabc");
        ASSERT_TRUE(testsupport::WaitFor([&worker] { return !worker.PageWorkPending(); }));
        PagePool::WaitForDone();
        EXPECT_EQ(queue.Cell(0, QueueColumn::Type), QString::fromLatin1(c.type));
        EXPECT_EQ(queue.Cell(0, QueueColumn::Owner) == Multilingua::kDone(), c.done)
            << queue.Cell(0, QueueColumn::Owner).toStdString();
    }
}

TEST(ConnMasking, CookiesAndCredentialsAreMaskedInDebugLines)
{
    const QString head = QStringLiteral("HTTP/1.1 200\r\nSet-Cookie: sid=secret; Path=/\r\nContent-Type: text/html\r\n"
                                        "cookie: a=b\r\nAuthorization: Basic QWxhZGRpbjpvcGVu\r\nX-Cookie-Note: shown");
    const QString masked = HTTP_Socket::MaskSecrets(head);
    EXPECT_FALSE(masked.contains(QLatin1String("secret")));
    EXPECT_FALSE(masked.contains(QLatin1String("a=b")));
    EXPECT_FALSE(masked.contains(QLatin1String("QWxhZGRpbjpvcGVu")));
    EXPECT_TRUE(masked.contains(QLatin1String("Set-Cookie: ***\r\nContent-Type: text/html\r\n")));
    EXPECT_TRUE(masked.contains(QLatin1String("X-Cookie-Note: shown")));
}

} // namespace
