#pragma once
// The crawler's dated logs (connection, contents, links, cookies) and the
// dated list of harvested e-mail addresses. The day's files stay open
// between entries (opening a file for every line is slow on a large dump);
// every entry reaches the system as it is written, so a crash loses nothing.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace links {

enum class CrawlerLog { Connection, Contents, Links, Cookies };

// "Connection Log 2026-06-07.log", "Contents ...", "Links ...", "Cookies ...".
QString LogFileName(CrawlerLog log, const QDate& day);

// "E-mails " + the short date of the current locale, "/" made "-", ".txt".
QString EmailListFileName(const QDate& day);

// One line of the connection log: "[03] 6/7 09:05:02 [host:port] text",
// every CR of the text followed by LF; an empty text gives an empty entry.
QString ConnectionLogEntry(qint64 workerId, const QDateTime& now, const QString& host, qint64 port,
                           const QString& text);

// A links-log entry: every CR followed by LF.
QString LinksLogEntry(const QString& address);

// Appends bytes (and CR LF when lineEnd) to folder/fileName in one write to
// the system, so the entry is in the file when the call returns. Returns
// false when the file could not be opened or written. An empty folder writes
// nothing and returns true: the log is not set up. The file is kept open for
// the next entry (a few files at most; the least recently written is closed
// first) and opened again when the name no longer leads to it (removed,
// renamed or replaced meanwhile).
bool AppendToFile(const QString& folder, const QString& fileName, const QByteArray& entry, bool lineEnd,
                  QString* error = nullptr);

// Closes every log file kept open (at the end of a dump; the files also
// close when the program ends).
void CloseLogFiles();

} // namespace links
