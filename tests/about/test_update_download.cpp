// The download of a new version against the fake maker's server: the whole
// file byte for byte under the chosen name, redirects, and every way it can
// end short of that without leaving a file behind.

#include "update_fixture.h"

#include "about/Dlg_Progress.h"

#include "testkit/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>

using platform::MessageBoxButton;
using testsupport::ScriptedResponse;

namespace {

constexpr const char* kSuccess = "Download successful. Press 'Ok' to quit Quarrow and complete the update process.";
constexpr const char* kCorrupt = "Could not retrieve version Data. Corrupt data.";

// An installer of some size, different in every byte position class.
QByteArray Installer(int size = 300 * 1024)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xFF);
    return bytes;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UpdateDownloadTest : public UpdateCheckTest {
protected:
    void SetUp() override
    {
        UpdateCheckTest::SetUp();
        target = QDir(downloads.path()).filePath("Quarrow Setup.exe");
        server.Set(kVersionPath, ScriptedResponse::Ok("3.5"));
        SetLink(server.BaseUrl() + "/files/Quarrow-3.5.exe");
        choosers.saveFiles << target;
    }
    void SetLink(const QString& link) { server.Set(kLinkPath, ScriptedResponse::Ok(link.toUtf8(), "text/plain")); }
    QString Url(const char* path) const { return server.BaseUrl() + QLatin1String(path); }

    // Runs a check whose user accepts the offer; true when it ended.
    bool Download(bool manual = true, const std::function<void()>& during = {})
    {
        dialogs.SetDefaultAnswer(MessageBoxButton::Action);
        return RunCheck(manual, {}, during);
    }
    // Nothing of a download is on disk: neither the file nor a part of it.
    void ExpectNothingLeft()
    {
        EXPECT_TRUE(DownloadFolderFiles().isEmpty()) << DownloadFolderFiles().join(", ").toStdString();
        EXPECT_EQ(quits, 0);
        EXPECT_FALSE(Dlg_Progress::IsOpen());
    }

    QString target;
};

} // namespace

TEST_F(UpdateDownloadTest, WholeFileByteForByteThenTheNoteAndQuit)
{
    const QByteArray installer = Installer();
    // Sent in steps, so the progress window is seen while the file is on its
    // way however busy the machine is (a body sent at once could arrive whole
    // between two looks).
    server.Set("/files/Quarrow-3.5.exe",
               ScriptedResponse::Trickle(installer, "application/octet-stream", 10, 32 * 1024));
    QFile old(target); // an older file of the chosen name is replaced
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(500 * 1024, 'x'));
    old.close();

    QString titleWhileDownloading;
    double lastValue = -1;
    ASSERT_TRUE(Download(true, [&] {
        if (Dlg_Progress::IsOpen() && Dlg_Progress::Instance().ProgressBar1->maximum() == 100) {
            titleWhileDownloading = Dlg_Progress::Instance().windowTitle();
            lastValue = Dlg_Progress::Instance().Value();
        }
    }));
    EXPECT_EQ(ReadFile(target), installer);
    EXPECT_EQ(DownloadFolderFiles(), QStringList{"Quarrow Setup.exe"}); // no temporary file left
    EXPECT_EQ(titleWhileDownloading, "Quarrow Update");
    EXPECT_GE(lastValue, 0);

    ASSERT_EQ(choosers.saveQuestions.size(), 1);
    EXPECT_EQ(choosers.saveQuestions[0].suggestedName, "Quarrow-3.5.exe");
    EXPECT_EQ(choosers.saveQuestions[0].title, "Save");

    ASSERT_EQ(dialogs.Calls().size(), 2u); // the offer, then the note
    const platform::MessageBoxContent& note = dialogs.LastCall().content;
    EXPECT_EQ(note.icon, platform::MessageBoxIcon::Note);
    EXPECT_EQ(note.title, "Warning");
    EXPECT_EQ(note.message, kSuccess);
    EXPECT_EQ(note.explanation, "To finish the installation, exit the application, double-click on the Quarrow disk "
                                "image you just have downloaded and follow the instructions.");
    EXPECT_EQ(progressOpenAtBox.last(), false);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(Dlg_Progress::IsOpen());
}

// A body without a length counts once it has ended properly: its last
// chunk, or the end of the connection with TLS's close notice.
TEST_F(UpdateDownloadTest, ABodyWithoutALengthIsWholeWhenItEndsProperly)
{
    const QByteArray installer = Installer(100 * 1024);
    for (const ScriptedResponse& file : {ScriptedResponse::Chunked(installer, "application/octet-stream", 4096),
                                         ScriptedResponse::LengthLess(installer, "application/octet-stream")}) {
        dialogs.Clear();
        choosers.saveFiles = {target};
        QFile::remove(target);
        quits = 0;
        server.Set("/files/Quarrow-3.5.exe", file);
        ASSERT_TRUE(Download());
        EXPECT_EQ(ReadFile(target), installer);
        EXPECT_EQ(dialogs.LastCall().content.message, kSuccess);
        EXPECT_EQ(quits, 1);
    }
}

TEST_F(UpdateDownloadTest, RedirectsByLocationAndByBodyLink)
{
    const QByteArray installer = Installer(64 * 1024);
    const QByteArray bodyLink
        = "<HTML><BODY>Moved <A HREF=\"" + Url("/mirror/q.exe").toUtf8() + "\">here</A></BODY></HTML>";
    const struct {
        const char* what;
        ScriptedResponse first;
    } cases[] = {
        {"absolute Location", ScriptedResponse::Redirect(302, Url("/mirror/q.exe").toUtf8())},
        {"relative Location", ScriptedResponse::Redirect(301, "/mirror/q.exe")},
        {"link in the body", ScriptedResponse::Status(302, bodyLink)},
        {"empty body, Location",
         ScriptedResponse::Status(302, "").WithHeader("Location", Url("/mirror/q.exe").toUtf8())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(target);
        quits = 0;
        choosers.saveFiles = {target};
        server.ClearRequests();
        server.Set("/files/Quarrow-3.5.exe", c.first);
        server.Set("/mirror/q.exe", ScriptedResponse::Ok(installer, "application/octet-stream"));
        ASSERT_TRUE(Download());
        EXPECT_EQ(ReadFile(target), installer); // the redirect's own body never reaches the file
        EXPECT_EQ(server.RequestCount("/mirror/q.exe"), 1);
        EXPECT_EQ(quits, 1);
    }
}

TEST_F(UpdateDownloadTest, RefusedAddressesAndRedirects)
{
    const struct {
        const char* what;
        const char* link;      // the link reply (empty: the default one)
        ScriptedResponse file; // the answer to the default link
        int fileRequests;      // requests for the default link
    } cases[] = {
        {"plain http link", "http://127.0.0.1:1/files/q.exe", ScriptedResponse::Ok("x"), 0},
        {"link with another scheme", "ftp://127.0.0.1/q.exe", ScriptedResponse::Ok("x"), 0},
        {"redirect to plain http", "", ScriptedResponse::Redirect(302, "http://127.0.0.1:1/q.exe"), 1},
        {"redirect with no address", "", ScriptedResponse::Status(302, "<html>moved</html>"), 1},
        {"redirect loop", "", ScriptedResponse::Redirect(302, "/files/Quarrow-3.5.exe"), 11},
    };
    for (const auto& c : cases) {
        for (const bool manual : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (manual ? ", asked" : ", at launch"));
            dialogs.Clear();
            server.ClearRequests();
            choosers.saveFiles = {target};
            SetLink(*c.link ? QString(c.link) : Url("/files/Quarrow-3.5.exe"));
            server.Set("/files/Quarrow-3.5.exe", c.file);
            ASSERT_TRUE(Download(manual));
            EXPECT_EQ(server.RequestCount("/files/Quarrow-3.5.exe"), c.fileRequests);
            ASSERT_FALSE(dialogs.Calls().empty());
            EXPECT_EQ(dialogs.LastCall().content.message, kCorrupt);
            EXPECT_EQ(progressOpenAtBox.last(), false);
            ExpectNothingLeft();
        }
    }
}

TEST_F(UpdateDownloadTest, FailedEndsLeaveNoFile)
{
    const QByteArray part = Installer(8 * 1024);
    const struct {
        const char* what;
        ScriptedResponse file;
        const char* message;
    } cases[] = {
        {"connection dropped with a length",
         ScriptedResponse::Raw("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + part),
         "The Velmora update server could not be contacted. Please check your Internet connection or try again later."},
        {"chunked body cut short",
         ScriptedResponse::Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2000\r\n" + part + "\r\n"),
         "The Velmora update server could not be contacted. Please check your Internet connection or try again later."},
        // Without a length, only TLS's close notice says the body is whole.
        {"no length, connection ended without the close notice",
         ScriptedResponse::CutOff(part, "application/octet-stream", false),
         "The Velmora update server could not be contacted. Please check your Internet connection or try again later."},
        {"no length, connection reset", ScriptedResponse::CutOff(part, "application/octet-stream", true),
         "The Velmora update server could not be contacted. Please check your Internet connection or try again later."},
        {"404", ScriptedResponse::Status(404, "<html>gone</html>"), kCorrupt},
        {"ERROR body", ScriptedResponse::Ok("ERROR", "text/plain"), kCorrupt},
        {"empty body", ScriptedResponse::Ok("", "text/plain"), kCorrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.Clear();
        choosers.saveFiles = {target};
        server.Set("/files/Quarrow-3.5.exe", c.file);
        ASSERT_TRUE(Download(false)); // a check at launch: the user accepted, so the end is shown
        ASSERT_EQ(dialogs.Calls().size(), 2u);
        EXPECT_EQ(dialogs.LastCall().content.title, "Error");
        EXPECT_EQ(dialogs.LastCall().content.message, c.message);
        EXPECT_FALSE(dialogs.LastCall().content.message.contains("%1"));
        ExpectNothingLeft();
    }
}

TEST_F(UpdateDownloadTest, CancelHalfwayLeavesNoFile)
{
    server.Set("/files/Quarrow-3.5.exe",
               ScriptedResponse::Trickle(Installer(64 * 1024), "application/octet-stream", 50, 1024));
    bool pressed = false;
    ASSERT_TRUE(Download(true, [&] {
        if (!pressed && Dlg_Progress::IsOpen() && Dlg_Progress::Instance().Value() > 0) {
            Dlg_Progress::Instance().PB_Cancel->click();
            pressed = true;
        }
    }));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(dialogs.Calls().size(), 1u); // the offer only: Cancel says nothing
    ExpectNothingLeft();
}

TEST_F(UpdateDownloadTest, NoFileChosenEndsTheCheck)
{
    choosers.saveFiles.clear();
    ASSERT_TRUE(Download());
    ASSERT_EQ(choosers.saveQuestions.size(), 1);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    EXPECT_EQ(choosers.saveQuestions[0].startFolder, QDir(desktop).exists() ? desktop : QDir::homePath());
    EXPECT_EQ(server.RequestCount("/files/Quarrow-3.5.exe"), 0);
    EXPECT_EQ(dialogs.Calls().size(), 1u);
    ExpectNothingLeft();
}

TEST_F(UpdateDownloadTest, AFolderThatCannotBeWrittenIsReported)
{
    choosers.saveFiles = {QDir(downloads.path()).filePath("missing/folder/q.exe")};
    ASSERT_TRUE(Download());
    EXPECT_EQ(server.RequestCount("/files/Quarrow-3.5.exe"), 0);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_TRUE(dialogs.LastCall().content.message.startsWith("The new version could not be saved as"));
    ExpectNothingLeft();
}
