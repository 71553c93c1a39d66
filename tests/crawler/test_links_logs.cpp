// The crawler's log files: names, line formats, appending.

#include "pagework/CrawlerLogs.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace links;

TEST(LinksLogs, FileNames)
{
    // Month and day of one digit, so the zeros in the four log names are tested too.
    const QDate day(2026, 6, 7);
    EXPECT_EQ(LogFileName(CrawlerLog::Connection, day), QStringLiteral("Connection Log 2026-06-07.log"));
    EXPECT_EQ(LogFileName(CrawlerLog::Contents, day), QStringLiteral("Contents 2026-06-07.log"));
    EXPECT_EQ(LogFileName(CrawlerLog::Links, day), QStringLiteral("Links 2026-06-07.log"));
    EXPECT_EQ(LogFileName(CrawlerLog::Cookies, day), QStringLiteral("Cookies 2026-06-07.log"));

    // The e-mail list is named in the short date form of the default locale, which belongs to the
    // whole process. It is kept here and put back at the end so that later tests do not run under
    // the German one. The checks between are EXPECTs, which do not leave the function before that.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(EmailListFileName(day), QStringLiteral("E-mails 6-7-26.txt"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(EmailListFileName(day), QStringLiteral("E-mails 07.06.26.txt"));
    QLocale::setDefault(saved);
}

TEST(LinksLogs, ConnectionLineFormat)
{
    // The number in brackets and the time are padded to two digits, month and day are not. Port 0
    // is left out of the host.
    const QDateTime at(QDate(2026, 6, 7), QTime(9, 5, 2));
    EXPECT_EQ(ConnectionLogEntry(3, at, QStringLiteral("site"), 0, QStringLiteral("200 OK")),
              QStringLiteral("[03] 6/7 09:05:02 [site] 200 OK"));
    EXPECT_EQ(ConnectionLogEntry(12, at, QStringLiteral("site"), 8080, QStringLiteral("x")),
              QStringLiteral("[12] 6/7 09:05:02 [site:8080] x"));
    EXPECT_EQ(ConnectionLogEntry(0, at, QString(), 0, QStringLiteral("x")), QStringLiteral("[00] 6/7 09:05:02 [] x"));
    // Each "\r" becomes "\r\n", even one that already has its "\n", so "\r\n" turns into "\r\n\n".
    // A lone "\n" stays.
    EXPECT_EQ(ConnectionLogEntry(1, at, QStringLiteral("h"), 0, QStringLiteral("a\rb\r\nc\nd")),
              QStringLiteral("[01] 6/7 09:05:02 [h] a\r\nb\r\n\nc\nd"));
    // An empty message gives no entry at all, not a line with only the prefix.
    EXPECT_EQ(ConnectionLogEntry(1, at, QStringLiteral("h"), 0, QString()), QString());
    EXPECT_EQ(LinksLogEntry(QStringLiteral("https://h/a\rb")), QStringLiteral("https://h/a\r\nb"));
}

TEST(LinksLogs, EntriesAreAppended)
{
    QTemporaryDir dir;
    // The last argument decides whether a line break follows the entry. Without it the two writes
    // join to "abcd".
    ASSERT_TRUE(AppendToFile(dir.path(), QStringLiteral("Contents x.log"), "ab", false));
    ASSERT_TRUE(AppendToFile(dir.path(), QStringLiteral("Contents x.log"), "cd", false));
    ASSERT_TRUE(AppendToFile(dir.path(), QStringLiteral("Links x.log"), "u1", true));
    // An empty entry still gets its break, which is the second "\r\n" expected below.
    ASSERT_TRUE(AppendToFile(dir.path(), QStringLiteral("Links x.log"), "", true));
    QFile contents(dir.filePath(QStringLiteral("Contents x.log")));
    // Opened without text mode, so the bytes are compared as they stand in the file.
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    EXPECT_EQ(contents.readAll(), "abcd");
    QFile links(dir.filePath(QStringLiteral("Links x.log")));
    ASSERT_TRUE(links.open(QIODevice::ReadOnly));
    EXPECT_EQ(links.readAll(), "u1\r\n\r\n");
    // No folder: nothing written, nothing reported.
    EXPECT_TRUE(AppendToFile(QString(), QStringLiteral("x.log"), "x", true));
    // A folder that cannot hold the file: reported.
    EXPECT_FALSE(AppendToFile(dir.filePath(QStringLiteral("missing")), QStringLiteral("x.log"), "x", true));
}
