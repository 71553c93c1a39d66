// Appends connection-log lines to a day's file the way a dump does and
// prints the time per entry:
//
//   bench_log_append [--entries N] [--depth N] [--folder DIR]
//
// The log folder sits DEPTH folders below DIR (default: a temporary folder;
// a user's log folder is some eight names deep), so the cost of following
// the file's name is part of the figure. Output: "entries=N ns_per_entry=N".

#include "pagework/CrawlerLogs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Time per log entry."));
    parser.addHelpOption();
    const QCommandLineOption entries(QStringLiteral("entries"), QStringLiteral("Entries written."), QStringLiteral("n"),
                                     QStringLiteral("200000"));
    const QCommandLineOption depth(QStringLiteral("depth"),
                                   QStringLiteral("Folders between the base and the log folder."), QStringLiteral("n"),
                                   QStringLiteral("6"));
    const QCommandLineOption base(QStringLiteral("folder"), QStringLiteral("Base folder (default: a temporary one)."),
                                  QStringLiteral("path"));
    parser.addOptions({entries, depth, base});
    parser.process(application);

    QTemporaryDir temporary;
    QString folder = parser.isSet(base) ? parser.value(base) : temporary.path();
    for (int i = 0; i < parser.value(depth).toInt(); ++i)
        folder += QStringLiteral("/level %1").arg(i);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 2;
    }
    const QString name = links::LogFileName(links::CrawlerLog::Connection, QDate(2026, 12, 17));
    const QByteArray line = "[03] 12/17 21:05:02 [127.0.0.1:38170] GET /sec3/page1104.html HTTP/1.1";
    const long long count = parser.value(entries).toLongLong();
    QElapsedTimer timer;
    timer.start();
    for (long long i = 0; i < count; ++i) {
        if (!links::AppendToFile(folder, name, line, true)) {
            std::fprintf(stderr, "entry %lld not written\n", i);
            return 1;
        }
    }
    const qint64 elapsed = timer.nsecsElapsed();
    links::CloseLogFiles();
    std::printf("entries=%lld ns_per_entry=%lld\n", count, count > 0 ? static_cast<long long>(elapsed / count) : 0LL);
    return 0;
}
