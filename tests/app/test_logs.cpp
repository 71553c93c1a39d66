// The dated error and debug logs and the unhandled-fault hook.

#include "AppTestSupport.h"

#include "app/LogFiles.h"
#include "platform/Application.h"
#include "platform/Faults.h"
#include "shell/FaultGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QDateTime At(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

class Logs : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        app->Folder_ErrorLogs = folder.path();
    }
    QString File(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QTemporaryDir folder;
};

} // namespace

TEST(LogFormat, TimeStampsAndNames)
{
    struct Case {
        QDateTime when;
        const char* stamp;
    };
    const Case cases[] = {
        {At(2024, 3, 5, 9, 5, 7), "3/5 09:05:07"},
        {At(2024, 12, 31, 23, 59, 59), "12/31 23:59:59"},
        {At(2025, 1, 1, 0, 0, 0), "1/1 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogFiles::TimeStamp(c.when), c.stamp);
    EXPECT_EQ(LogFiles::ErrorLogName(At(2024, 3, 5, 9, 5, 7)), "Error Log 2024-03-05.log");
    EXPECT_EQ(LogFiles::DebugLogName(At(2024, 3, 5, 9, 5, 7)), "Debug Info 2024-03-05.log");
    EXPECT_EQ(LogFiles::DebugLine(At(2024, 3, 5, 9, 5, 7), 3, "HTTP_Socket.Connected", "IN"),
              "3/5 09:05:07 [03] HTTP_Socket.Connected - IN");
    EXPECT_EQ(LogFiles::DebugLine(At(2024, 3, 5, 9, 5, 7), 12, "P", "T"), "3/5 09:05:07 [12] P - T");
    EXPECT_EQ(LogFiles::DebugLine(At(2024, 3, 5, 9, 5, 7), 100, "P", "T"), "3/5 09:05:07 [100] P - T");
}

TEST(LogFormat, SecretsAreHidden)
{
    const QString header = "ContentHeader=HTTP/1.1 200 OK\r\nSet-Cookie: sid=abc123\r\nContent-Type: text/html\r\n"
                           "Authorization: Basic dXNlcjpwYXNz";
    const QString hidden = LogFiles::HideSecrets(header);
    EXPECT_FALSE(hidden.contains("abc123"));
    EXPECT_FALSE(hidden.contains("dXNlcjpwYXNz"));
    EXPECT_TRUE(hidden.contains("Content-Type: text/html"));
    EXPECT_EQ(LogFiles::HideSecrets("https://user:secret@example.org/x"), "https://user:[hidden]@example.org/x");
}

TEST_F(Logs, ErrorLinesGoToTheDaysFile)
{
    SetClock clock(At(2024, 3, 5, 9, 5, 7));
    app->Log_Exception("[Main] Help_Show (method)", "Nil Object Exception");
    clock.now = At(2024, 3, 5, 23, 59, 59);
    app->Log_Exception("[Main] Open (event)", "Out of Bounds Exception");
    EXPECT_EQ(Lines(File("Error Log 2024-03-05.log")),
              QStringList({"3/5 09:05:07 [Main] Help_Show (method) - Nil Object Exception",
                           "3/5 23:59:59 [Main] Open (event) - Out of Bounds Exception"}));

    // After midnight the next day's file; a deleted file is made again.
    clock.now = At(2024, 3, 6, 0, 0, 0);
    app->Log_Exception("[Main] Open (event)", "Type Mismatch Exception");
    EXPECT_EQ(Lines(File("Error Log 2024-03-06.log")),
              QStringList({"3/6 00:00:00 [Main] Open (event) - Type Mismatch Exception"}));
    ASSERT_TRUE(QFile::remove(File("Error Log 2024-03-06.log")));
    app->Log_Exception("[Main] Open (event)", "Illegal cast Exception");
    EXPECT_EQ(Lines(File("Error Log 2024-03-06.log")).size(), 1);

    // Before the folders exist the line is dropped without a message.
    app->Folder_ErrorLogs.clear();
    app->Log_Exception("[Main] Open (event)", "Stack overflow Exception");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(Logs, DebugLinesOnlyWhenTheSettingIsOne)
{
    SetClock clock(At(2024, 3, 5, 9, 5, 7));
    for (qint64 setting : {0, 2, -1}) {
        app->Prefs_LogDebugInfo = setting;
        app->Log_DebugInfo(2, "HTTP_Socket.Connected", "IN");
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    app->Prefs_LogDebugInfo = 1;
    app->Log_DebugInfo(2, "HTTP_Socket.Connected", "IN");
    app->Log_DebugInfo("HTTP_Socket.HTTP_Get", "OUT (Error# 22)", 12);
    app->Log_DebugInfo(4, "HTTP_Socket.PageReceived", "ContentHeader=Set-Cookie: token=s3cret");
    const QStringList lines = Lines(File("Debug Info 2024-03-05.log"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "3/5 09:05:07 [02] HTTP_Socket.Connected - IN");
    EXPECT_EQ(lines[1], "3/5 09:05:07 [12] HTTP_Socket.HTTP_Get - OUT (Error# 22)");
    EXPECT_FALSE(lines[2].contains("s3cret"));
    EXPECT_FALSE(QFile::exists(File("Error Log 2024-03-05.log")));
}

TEST_F(Logs, UnhandledFaultsOfTheFiveKindsAreLoggedAndTheProgramGoesOn)
{
    SetClock clock(At(2024, 3, 5, 9, 5, 7));
    platform::IllegalCastException cast;
    platform::UnsupportedOperationException unsupported;
    EXPECT_TRUE(app->Event_UnhandledException(&cast));
    EXPECT_TRUE(app->Event_UnhandledException(&unsupported));
    EXPECT_TRUE(app->Event_UnhandledException(nullptr));
    EXPECT_EQ(Lines(File("Error Log 2024-03-05.log")),
              QStringList({"3/5 09:05:07 [Main] UnhandledException (event) - Illegal cast Exception"}));
}

TEST_F(Logs, FaultGuardReportsTheFiveKindsAndPassesOthers)
{
    SetClock clock(At(2024, 3, 5, 9, 5, 7));
    bool after = false;
    EXPECT_FALSE(CatchFaults("[Dlg_Quarrow] Activate (event)", [&] {
        throw platform::OutOfBoundsException();
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_THROW(CatchFaults("[X] Y (method)", [] { throw platform::UnsupportedOperationException(); }),
                 platform::UnsupportedOperationException);
    EXPECT_TRUE(CatchFaults("[X] Y (method)", [] {}));
    EXPECT_EQ(Lines(File("Error Log 2024-03-05.log")),
              QStringList({"3/5 09:05:07 [Dlg_Quarrow] Activate (event) - Out of Bounds Exception"}));
}

TEST_F(Logs, FaultsEscapingAnEventReachTheHookAndDeliveryGoesOn)
{
    SetClock clock(At(2024, 3, 5, 9, 5, 7));
    const auto hook = [this](const platform::RuntimeFault* fault) { return app->Event_UnhandledException(fault); };
    EXPECT_FALSE(platform::Application::DeliverGuarded([]() -> bool { throw platform::NilObjectException(); }, hook));
    EXPECT_FALSE(platform::Application::DeliverGuarded([]() -> bool { throw std::runtime_error("other"); }, hook));
    EXPECT_TRUE(platform::Application::DeliverGuarded([] { return true; }, hook));
    EXPECT_EQ(Lines(File("Error Log 2024-03-05.log")),
              QStringList({"3/5 09:05:07 [Main] UnhandledException (event) - Nil Object Exception"}));
}
