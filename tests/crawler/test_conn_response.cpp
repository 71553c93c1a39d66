/*
 * Runs a real HTTP_Socket worker against a local test server and checks what a response leaves
 * behind: the cells of its queue row, the saved file, the cookie log and the byte total. The
 * fixture gives the worker row 0 and marks row 1 as done, so that one Receive handles one response
 * and then stops. A test that needs another fetch calls Hold first, which hands the worker a row
 * again. The head parsing cases build their own queue and worker in the same way, and the masking
 * test needs no server at all.
 */
#include "app/App.h"
#include "common/NamedTexts.h"
#include "conn_queue_fixture.h"
#include "conn_server_fixture.h"
#include "crawler/HTTP_Socket.h"
#include "platform/Localization.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using conntest::FakeQueue;

namespace {

using testsupport::ScriptedResponse;

// The file saved for an address ending in name, read whole (empty when none).
QByteArray SavedFile(const QString& folder, const QString& name)
{
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.fileName().endsWith(name) && file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}

// Every file of a folder, read whole, one after the other.
QByteArray ReadAll(const QString& folder)
{
    // Files come in the iterator's order, which is not sorted, so comparing the result with fixed
    // bytes relies on the folder holding a single file.
    QByteArray all;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

class ConnResponse : public ::testing::Test {
protected:
    // The worker's initializer uses site and queue, so both must be declared before it; they are
    // then also destroyed after it.
    conntest::RowServer site;
    FakeQueue queue;
    QTemporaryDir downloads;
    HTTP_Socket worker{site.Address(QStringLiteral("/dir/page.html")), 1, queue.Bridge};

    void SetUp() override
    {
        queue.Add(site.Address(QStringLiteral("/dir/page.html")));
        queue.Add(site.Address(QStringLiteral("/dir/next.html")));
        // The owner cell holds the number the worker was constructed with, which marks the row as
        // its own.
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        // Done already: the worker stops after its row.
        queue.Rows[1].cells[QueueColumn::Owner] = Multilingua::kDone();
        worker.QueueIndex = 0;
        worker.Prefs_Download_Path = downloads.path();
        worker.Prefs_LogTransactions = 0;
        worker.Prefs_FileHandling = 0;
        worker.Prefs_etx_map.AppendRow({"HTML", "text/html", ".htm", "html", "", "", "1", "1", ""});
        worker.Prefs_etx_map.AppendRow({"HTML", "text/html", ".html", "html", "", "", "1", "1", ""});
        worker.Init();
    }

    // The worker fetches its row, answered with response, and reports it.
    void Receive(const ScriptedResponse& response) { ASSERT_TRUE(site.Fetch(worker, response)); }

    // The worker's row becomes the server's path.
    void Hold(qint64 row, const QString& path)
    {
        // Address, owner, index and resolved link must all name the same row. Writing the owner
        // also replaces the done text left by SetUp or by an earlier fetch, so a finished row can
        // be fetched again.
        queue.Rows[static_cast<size_t>(row)].cells[QueueColumn::Address] = site.Address(path);
        queue.Rows[static_cast<size_t>(row)].cells[QueueColumn::Owner] = QStringLiteral("1");
        worker.QueueIndex = row;
        worker.Link_Resolve(site.Address(path));
    }
};

TEST_F(ConnResponse, APageWithCharsetIsTypedTextHtmlAndSaved)
{
    Receive(ScriptedResponse::Ok("<html>hello</html>\r\n", "text/html; charset=utf-8"));
    // The type cell gets the bare type, without the charset parameter.
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "text/html");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
    EXPECT_EQ(worker.QueueIndex, 1); // went on with the next row
    EXPECT_TRUE(worker.HTTP_Buffer.isEmpty());
    EXPECT_EQ(SavedFile(downloads.path(), QStringLiteral("/dir/page.html")), "<html>hello</html>\r\n");
}

TEST_F(ConnResponse, AFileWithoutLengthIsCompleteAtOnce)
{
    Receive(ScriptedResponse::LengthLess("%PDF-1.4 data", "application/pdf"));
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "application/pdf");
}

TEST_F(ConnResponse, AFileOnItsWayShowsItsShareReceived)
{
    // The share is a whole percentage: 3200 of 6000 is 53.3 and shows as 53, while 10 of 6000 is
    // below one percent and leaves the number out. Without a total there is no share, only the
    // processing text. Progress alone does not finish the row, so its owner stays 1.
    const struct {
        qint64 received, total;
        QString state;
    } cases[] = {
        {3200, 6000, QStringLiteral("53 %")},
        {10, 6000, QStringLiteral(" %")},
        {500, -1, Multilingua::kProcessing()}, // no length announced
    };
    for (const auto& c : cases) {
        worker.Event_ReceivingProgressed(c.received, c.total);
        EXPECT_EQ(queue.Cell(0, QueueColumn::State), c.state) << c.received;
        EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), "1");
    }
}

TEST_F(ConnResponse, AHeadWithoutTypeKeepsThePreviousType)
{
    worker.CurrentContentHeader = QStringLiteral("image/gif");
    ScriptedResponse untyped;
    untyped.body = "abc";
    Receive(untyped);
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "image/gif");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
}

TEST_F(ConnResponse, AFinishedRowKeepsItsStateText)
{
    queue.Rows[0].cells[QueueColumn::Owner] = Multilingua::kDone();
    queue.Rows[0].cells[QueueColumn::State] = QStringLiteral("kept");
    worker.Event_ReceivingProgressed(3, 500);
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), "kept");
    // The done owner protects only the state text; the fetch still writes the type.
    Receive(ScriptedResponse::Ok("<p>"));
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), "kept");
    EXPECT_EQ(queue.Cell(0, QueueColumn::Type), "text/html");
}

TEST_F(ConnResponse, ANotFoundEmptiesTheBufferAndClaimsTheNextRow)
{
    Receive(ScriptedResponse::Status(404, "<html>no</html>"));
    EXPECT_TRUE(worker.HTTP_Buffer.isEmpty());
    EXPECT_EQ(worker.QueueIndex, 1);
    EXPECT_EQ(queue.Cell(0, QueueColumn::State), "[Error 404]");
}

// The cookie log gets each cookie text once per worker, with its host.
TEST_F(ConnResponse, CookiesAreLoggedOncePerText)
{
    App app;
    QTemporaryDir logs;
    app.Folder_Cookies = logs.path();
    worker.Prefs_LogCookies = 1;
    Receive(ScriptedResponse::Ok("", "image/png").WithHeader("Set-Cookie", "a=1").WithHeader("Set-Cookie", "b=2"));
    // SetUp marked row 1 as done; taking it over lets the same worker fetch a second time, and the
    // repeated a=1 must add no line.
    Hold(1, QStringLiteral("/dir/next.html"));
    Receive(ScriptedResponse::Ok("", "image/png").WithHeader("Set-Cookie", "a=1"));
    EXPECT_EQ(ReadAll(logs.path()), "127.0.0.1\ta=1\r\n127.0.0.1\tb=2\r\n");
}

TEST_F(ConnResponse, CookiesAreNotLoggedWithTheLogOff)
{
    App app;
    QTemporaryDir logs;
    app.Folder_Cookies = logs.path();
    // Prefs_LogCookies keeps its default here while the folder is set, so it is the setting that
    // keeps the log empty.
    Receive(ScriptedResponse::Ok("", "image/png").WithHeader("Set-Cookie", "a=1"));
    EXPECT_TRUE(ReadAll(logs.path()).isEmpty());
}

TEST_F(ConnResponse, EveryResponseCountsItsHeadAndBody)
{
    // The count to expect is 63: 60 bytes of head, including the blank line, and 3 of body.
    Receive(ScriptedResponse::Ok("<p>"));
    // The head as the client hands it over (no reason phrase), then the body.
    EXPECT_EQ(queue.TotalBytes,
              QByteArray("HTTP/1.1 200\r\nContent-Type: text/html\r\nContent-Length: 3\r\n\r\n<p>").size());
}

TEST_F(ConnResponse, PagesAreSavedInTheEncodingTheyCameIn)
{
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
        // A name of its own for each case keeps SavedFile from returning the page saved by the
        // case before.
        const QString name = QStringLiteral("/enc/p%1.html").arg(++n);
        Hold(0, name);
        Receive(ScriptedResponse::Ok(c.body, c.type));
        EXPECT_EQ(SavedFile(downloads.path(), name), c.body) << c.type.constData();
    }
}

// A page declared in a double-byte encoding is saved in it whatever the
// interface language: converted to UTF-8, it would no longer be what its
// own declaration says.
TEST_F(ConnResponse, PagesKeepTheirEncodingInEveryInterfaceLanguage)
{
    const QByteArray sjis = "<html><body>\x82\xa0</body></html>"; // Shift_JIS hiragana A
    for (const char* code : {"US", "jp"}) {
        // The lookup answers only the language code and gives the English text for every other
        // name, so nothing but the interface language differs between the two rounds.
        platform::InstallLocalizedStringLookup([code](const QString& name, const QString& english, const QString&) {
            return name == QLatin1String("Version.kLanguageCode") ? QString::fromLatin1(code) : english;
        });
        const QString name = QStringLiteral("/jp/%1.html").arg(QString::fromLatin1(code));
        Hold(0, name);
        Receive(ScriptedResponse::Ok(sjis, "text/html; charset=Shift_JIS"));
        // Removed before the check, so the lookup does not stay installed for later tests. A
        // failed ASSERT inside Receive returns from Receive only, so this line is reached even
        // then.
        platform::InstallLocalizedStringLookup({});
        EXPECT_EQ(SavedFile(downloads.path(), name), sjis) << code;
    }
}

// The head's lines are found in any letter case at their first
// occurrence, also inside another line, and a value is read only where a
// blank follows the colon.
TEST(ConnResponseHead, LinesAreFoundInAnyCaseAtTheirFirstOccurrence)
{
    // X-Content-Type: image/gif contains Content-Type: with a blank after it and comes first, so
    // the row gets image/gif and not the text/css of the later line. In the X-Note case no blank
    // follows the inner colon, and the search goes on to text/css. The Latin-1 case includes a
    // sharp s, which becomes two letters in upper case: positions found in an upper-cased copy
    // would no longer fit the head.
    const struct {
        const char* what;
        QByteArray lines;
        const char* type; // the row's type cell
    } cases[] = {
        {"lower case", "content-type: text/css\r\n", "text/css"},
        {"upper case", "CONTENT-TYPE: image/png\r\n", "image/png"},
        // The client hands over each line's name and value: the head is read
        // with one blank after every colon.
        {"a type sent without a blank", "Content-Type:image/png\r\n", "image/png"},
        {"first occurrence inside another line", "X-Content-Type: image/gif\r\nContent-Type: text/css\r\n",
         "image/gif"},
        {"an occurrence without a blank is passed over", "X-Note: content-type:image/gif\r\nContent-Type: text/css\r\n",
         "text/css"},
        {"Latin-1 letters before", "X-Note: \xC0\xB5\xDF\xE9\r\nContent-Type: image/gif\r\n", "image/gif"},
        {"no type line keeps the previous type", "", "previous/type"},
        {"a type with a parameter joined to it", "Content-Type: image/png;q=1 x\r\n", "image/png"},
        {"a head ending at an empty type", "Content-Type:\r\n", ""},
    };
    conntest::RowServer site;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Queue, folder and worker are new for each case, so no type or row state carries over;
        // only the server is shared.
        FakeQueue queue;
        QTemporaryDir downloads;
        queue.Add(site.Address(QStringLiteral("/dir/file")));
        queue.Add(site.Address(QStringLiteral("/dir/next")));
        queue.Rows[0].cells[QueueColumn::Owner] = QStringLiteral("1");
        queue.Rows[1].cells[QueueColumn::Owner] = Multilingua::kDone();
        HTTP_Socket worker{site.Address(QStringLiteral("/dir/file")), 1, queue.Bridge};
        worker.QueueIndex = 0;
        worker.Prefs_Download_Path = downloads.path();
        worker.Prefs_LogTransactions = 0;
        worker.Init();
        // A marker no response sends: it stays in the type cell when no type line is found, which
        // tells that case from a line found with an empty value.
        worker.CurrentContentHeader = QStringLiteral("previous/type");
        // The case's lines bring their own line ends, so the CRLF after them closes the head; the
        // body abc matches the announced length of 3.
        ASSERT_TRUE(site.Fetch(
            worker, ScriptedResponse::Raw("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n" + c.lines + "\r\nabc")));
        EXPECT_EQ(queue.Cell(0, QueueColumn::Type), QString::fromLatin1(c.type));
        EXPECT_EQ(queue.Cell(0, QueueColumn::Owner), Multilingua::kDone());
    }
}

TEST(ConnMasking, CookiesAndCredentialsAreMaskedInDebugLines)
{
    // Names are matched in any letter case, as the lower-case cookie line shows. X-Cookie-Note
    // merely contains such a name and must stay readable.
    const QString head = QStringLiteral("HTTP/1.1 200\r\nSet-Cookie: sid=secret; Path=/\r\nContent-Type: text/html\r\n"
                                        "cookie: a=b\r\nAuthorization: Basic QWxhZGRpbjpvcGVu\r\nX-Cookie-Note: shown");
    const QString masked = HTTP_Socket::MaskSecrets(head);
    EXPECT_FALSE(masked.contains(QLatin1String("secret")));
    EXPECT_FALSE(masked.contains(QLatin1String("a=b")));
    EXPECT_FALSE(masked.contains(QLatin1String("QWxhZGRpbjpvcGVu")));
    // The whole value is replaced up to the line end, the Path attribute included, while the line
    // break and the next line stay as they were.
    EXPECT_TRUE(masked.contains(QLatin1String("Set-Cookie: ***\r\nContent-Type: text/html\r\n")));
    EXPECT_TRUE(masked.contains(QLatin1String("X-Cookie-Note: shown")));
}

} // namespace
