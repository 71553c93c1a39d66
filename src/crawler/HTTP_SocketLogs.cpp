// The worker's four dated logs. A writer never tests its own switch: every
// caller tests the worker's switch first.

#include "crawler/HTTP_Socket.h"

#include "pagework/CrawlerLogs.h"
#include "platform/Clock.h"
#include "shell/AppBase.h"

namespace {

// The day's file name of a log; a name is made once a day, not per entry.
const QString& DayFileName(links::CrawlerLog log, const QDate& day)
{
    struct Named {
        QDate day;
        QString name;
    };
    thread_local Named names[4];
    Named& named = names[static_cast<int>(log)];
    if (named.day != day || named.name.isEmpty()) {
        named.name = links::LogFileName(log, day);
        named.day = day;
    }
    return named.name;
}

// Appends one entry to the day's file of a log; a log whose folder is not
// set drops the entry silently, a file that cannot be written is reported.
void WriteLogEntry(links::CrawlerLog log, const QString& writer, const QDateTime& now, const QByteArray& entry,
                   bool lineEnd)
{
    if (!HasMain())
        return;
    AppBase& app = Main();
    QString folder;
    switch (log) {
    case links::CrawlerLog::Connection:
        folder = app.Folder_ConnectionLogs;
        break;
    case links::CrawlerLog::Contents:
        folder = app.Folder_Contents;
        break;
    case links::CrawlerLog::Links:
        folder = app.Folder_Links;
        break;
    case links::CrawlerLog::Cookies:
        folder = app.Folder_Cookies;
        break;
    }
    if (!links::AppendToFile(folder, DayFileName(log, now.date()), entry, lineEnd))
        app.Log_Exception(QStringLiteral("[HTTP_Socket] ") + writer + QStringLiteral(" (method)"),
                          QStringLiteral("Nil Object Exception"));
}

} // namespace

void HTTP_Socket::HTTP_Log(const QString& text)
{
    const QDateTime now = platform::Clock::Current().NowToTheSecond();
    WriteLogEntry(links::CrawlerLog::Connection, QStringLiteral("HTTP_Log"), now,
                  links::ConnectionLogEntry(id, now, CurrentHost, CurrentPort, text).toUtf8(), true);
}

void HTTP_Socket::HTTP_LogFullContents(const QByteArray& data)
{
    WriteLogEntry(links::CrawlerLog::Contents, QStringLiteral("HTTP_LogFullContents"),
                  platform::Clock::Current().NowToTheSecond(), data, false);
}

void HTTP_Socket::HTTP_LogLinks(const QString& text)
{
    WriteLogEntry(links::CrawlerLog::Links, QStringLiteral("HTTP_LogLinks"),
                  platform::Clock::Current().NowToTheSecond(), links::LinksLogEntry(text).toUtf8(), true);
}

void HTTP_Socket::HTTP_LogLinks(const QStringList& texts)
{
    // One write for the lines of a page, each as HTTP_LogLinks writes it.
    QByteArray entries;
    for (const QString& text : texts) {
        if (!entries.isEmpty())
            entries += "\r\n";
        entries += links::LinksLogEntry(text).toUtf8();
    }
    WriteLogEntry(links::CrawlerLog::Links, QStringLiteral("HTTP_LogLinks"),
                  platform::Clock::Current().NowToTheSecond(), entries, true);
}

void HTTP_Socket::HTTP_LogCookies(const QString& text)
{
    WriteLogEntry(links::CrawlerLog::Cookies, QStringLiteral("HTTP_LogCookies"),
                  platform::Clock::Current().NowToTheSecond(), text.toUtf8(), true);
}

bool HTTP_Socket::Cookie_Remember(const QString& text)
{
    if (CookieTexts.contains(text))
        return false;
    CookieTexts.insert(text);
    return true;
}
