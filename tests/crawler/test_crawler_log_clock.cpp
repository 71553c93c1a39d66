// A worker's log lines take their time and their day's file from the
// installed clock: a scripted clock moving past midnight moves the lines
// into the next day's file, each line stamped with its own second.

#include "app/App.h"
#include "crawler/HTTP_InterfaceHandler.h"
#include "crawler/HTTP_Socket.h"
#include "pagework/CrawlerLogs.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Scripts the time a crawler worker sees and checks which day's file its lines land in. Each step
// sets the scripted clock, then has the worker write one connection line and one link line; the
// files are read after the clock is taken out and the logs are closed. The clock is installed by
// pointer, so changing its now is enough to move the worker's time, and the object has to outlive
// its installation.
class ScriptedClock : public platform::Clock {
public:
    QDateTime now;
    qint64 Ticks() const override { return 0; }
    qint64 Microseconds() const override { return 0; }
    QDateTime Now() const override { return now; }
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that can't be opened apart from one that is there but empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(CrawlerLogClock, LinesFollowTheClockIntoEachDaysFile)
{
    QTemporaryDir data;
    App app;
    app.Folder_ConnectionLogs = data.filePath(QStringLiteral("Connection Logs"));
    app.Folder_Links = data.filePath(QStringLiteral("Links"));
    ASSERT_TRUE(QDir().mkpath(app.Folder_ConnectionLogs));
    ASSERT_TRUE(QDir().mkpath(app.Folder_Links));
    HTTP_InterfaceHandler bridge;
    HTTP_Socket worker(QStringLiteral("http://site/"), 4, bridge);
    worker.Link_Resolve(QStringLiteral("http://site/a.html"));
    ScriptedClock clock;
    // A failing ASSERT_TRUE returns from the test at once, so those checks stand before this call:
    // once the clock is in, nothing returns early past Install(nullptr).
    platform::Clock::Install(&clock);

    struct Step {
        QDateTime at;
        const char* text;
    };
    const Step steps[] = {
        {QDateTime(QDate(2026, 12, 30), QTime(23, 59, 58, 700)), "one"},
        {QDateTime(QDate(2026, 12, 30), QTime(23, 59, 59, 0)), "two"},
        {QDateTime(QDate(2026, 12, 30), QTime(23, 59, 59, 999)), "three"},
        {QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0, 0)), "four"},      // next day
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 10)), "five"},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1, 0)), "six"},          // next year
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 500)), "seven"}, // clock set back
    };
    for (const Step& step : steps) {
        clock.now = step.at;
        worker.HTTP_Log(QString::fromLatin1(step.text));
        worker.HTTP_LogLinks(QStringLiteral("http://site/") + QString::fromLatin1(step.text));
    }
    // The clock is declared after app, bridge and worker, so it is destroyed before them; it has
    // to be taken out while it still exists.
    platform::Clock::Install(nullptr);
    links::CloseLogFiles();

    const QDir logs(app.Folder_ConnectionLogs);
    EXPECT_EQ(logs.entryList(QDir::Files), (QStringList{QStringLiteral("Connection Log 2026-12-30.log"), QStringLiteral("Connection Log 2026-12-31.log"),
                                                        QStringLiteral("Connection Log 2027-01-01.log")}));
    // Fractions of a second are cut, not rounded: 23:59:59.999 stays 12/30 23:59:59, where
    // rounding up would give midnight of the 31st.
    EXPECT_EQ(fileBytes(logs.filePath(QStringLiteral("Connection Log 2026-12-30.log"))),
              QByteArray("[04] 12/30 23:59:58 [site] one\r\n"
                         "[04] 12/30 23:59:59 [site] two\r\n"
                         "[04] 12/30 23:59:59 [site] three\r\n"));
    // "seven" comes back to this file after "six" went to the next year's: it is added behind
    // "five" and nothing already there is lost.
    EXPECT_EQ(fileBytes(logs.filePath(QStringLiteral("Connection Log 2026-12-31.log"))),
              QByteArray("[04] 12/31 00:00:00 [site] four\r\n"
                         "[04] 12/31 23:59:59 [site] five\r\n"
                         "[04] 12/31 23:59:59 [site] seven\r\n"));
    // The stamp has no leading zeros in month and day (1/1), while the file name has them (01-01).
    EXPECT_EQ(fileBytes(logs.filePath(QStringLiteral("Connection Log 2027-01-01.log"))), QByteArray("[04] 1/1 00:00:01 [site] six\r\n"));

    // Another log of the same days names its files by the same dates.
    const QDir links(app.Folder_Links);
    EXPECT_EQ(fileBytes(links.filePath(QStringLiteral("Links 2026-12-31.log"))), QByteArray("http://site/four\r\nhttp://site/five\r\nhttp://site/seven\r\n"));
    EXPECT_EQ(fileBytes(links.filePath(QStringLiteral("Links 2027-01-01.log"))), QByteArray("http://site/six\r\n"));
}
