// Runs one real dump through a real dump window on the offscreen platform and
// prints what it saved and what it cost:
//
//   bench_site_dump --url https://127.0.0.1:PORT/ --folder DIR [--connections N]
//                   [--depth N] [--single-page] [--external 0|1|2]
//                   [--file-handling 0..3] [--logs all|transactions|none] [--no-logs]
//                   [--time-limit SECONDS] [--bandwidth MS] [--no-count]
//   bench_site_dump --default-connections     prints the default connection count
//
// Output: "files=N bytes=N rows=N seconds=S window_cpu_seconds=S peak_rss_kb=N finished=1 status=..."
// (window_cpu_seconds: processor time of the window's thread during the dump;
// when it comes near the wall time, that thread is what holds the dump back)
// (files and bytes under the download folder, rows of the queue; with
// --no-count files and bytes print -1: a caller that times the whole process
// and counts the files itself, as bench/compare.sh does, then times the dump
// and not this program's count of a few thousand files). --logs picks
// the crawler logs written: all of them with the e-mail list (the default),
// the transactions log alone (the factory setting) or none (--no-logs).
// QUARROW_CA_CERTS names the
// test authority of a local server. Exit status 0 when the dump finished.

#include "../tests/fixtures/DumpDriver.h"

#include "dump/QueueView.h"
#include "platform/SystemZone.h"
#include "settings/Preferences.h"

#include <QCommandLineParser>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program's start-up does.
    platform::SystemZone::ReadOnce();
    dumpdriver::PrepareProcess();
    QApplication application(argc, argv);
    const platform::SystemZone zone;
    dumpdriver::NameApplication();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("One whole dump through a dump window, measured."));
    parser.addHelpOption();
    const QCommandLineOption url(QStringLiteral("url"), QStringLiteral("Start address."), QStringLiteral("address"));
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Download folder."),
                                    QStringLiteral("path"));
    const QCommandLineOption connections(QStringLiteral("connections"), QStringLiteral("Connections."),
                                         QStringLiteral("n"));
    const QCommandLineOption depth(QStringLiteral("depth"), QStringLiteral("Link depth (500: no limit)."),
                                   QStringLiteral("n"), QStringLiteral("500"));
    const QCommandLineOption single(QStringLiteral("single-page"), QStringLiteral("Dump only the start page."));
    const QCommandLineOption external(QStringLiteral("external"), QStringLiteral("Other hosts: 0, 1 or 2."),
                                      QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption handling(QStringLiteral("file-handling"), QStringLiteral("Existing files: 0 to 3."),
                                      QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption noLogs(QStringLiteral("no-logs"), QStringLiteral("Write no crawler logs or e-mail list."));
    const QCommandLineOption logs(QStringLiteral("logs"), QStringLiteral("Crawler logs: all, transactions or none."),
                                  QStringLiteral("which"), QStringLiteral("all"));
    const QCommandLineOption timeLimit(QStringLiteral("time-limit"), QStringLiteral("Give up after this many seconds."),
                                       QStringLiteral("s"), QStringLiteral("600"));
    const QCommandLineOption defaults(QStringLiteral("default-connections"),
                                      QStringLiteral("Print the default connection count and exit."));
    const QCommandLineOption noCount(QStringLiteral("no-count"),
                                     QStringLiteral("Leave the saved files uncounted (files and bytes print -1)."));
    // The pacing timer starts the workers after the first one at its first
    // tick, one period (250 ms at the fastest setting) after the start.
    const QCommandLineOption bandwidth(QStringLiteral("bandwidth"),
                                       QStringLiteral("Pacing period in ms (default: the preference's)."),
                                       QStringLiteral("ms"));
    parser.addOptions({url, folder, connections, depth, single, external, handling, noLogs, logs, timeLimit, bandwidth,
                       defaults, noCount});
    parser.process(application);

    if (parser.isSet(defaults)) {
        std::printf("%lld\n", static_cast<long long>(Preferences().Prefs_Connections));
        return 0;
    }
    if (!parser.isSet(url) || !parser.isSet(folder)) {
        std::fprintf(stderr, "--url and --folder are required (see --help)\n");
        return 2;
    }

    App app;
    dumpdriver::StartApplication(app);
    dumpdriver::Options options;
    options.url = parser.value(url);
    options.folder = QDir(parser.value(folder)).absolutePath();
    options.connections = parser.isSet(connections) ? parser.value(connections).toLongLong() : app.Prefs_Connections;
    options.depth = parser.value(depth).toLongLong();
    options.wholeSite = !parser.isSet(single);
    options.externalLinks = parser.value(external).toLongLong();
    options.fileHandling = parser.value(handling).toLongLong();
    if (parser.isSet(bandwidth))
        app.Prefs_Bandwidth = parser.value(bandwidth).toLongLong();
    const QString which = parser.isSet(noLogs) ? QStringLiteral("none") : parser.value(logs);
    if (which != QLatin1String("all") && which != QLatin1String("transactions") && which != QLatin1String("none")) {
        std::fprintf(stderr, "--logs takes all, transactions or none\n");
        return 2;
    }
    options.logEmails = options.logAll = which == QLatin1String("all");
    options.logTransactions = which != QLatin1String("none");
    QDir().mkpath(options.folder);
    dumpdriver::ApplyOptions(app, options);

    auto window = std::make_unique<Dlg_Quarrow>();
    const double windowCpuBefore = ThreadCpuSeconds();
    const dumpdriver::Result result
        = dumpdriver::RunDump(*window, options.url, options.wholeSite, parser.value(timeLimit).toInt());
    // Taken before the count below, which is this program's work, not the dump's.
    const double windowCpu = ThreadCpuSeconds() - windowCpuBefore;
    dumpdriver::FolderTotals totals;
    totals.files = totals.bytes = -1;
    if (!parser.isSet(noCount))
        totals = dumpdriver::CountFiles(options.folder);
    const long long rows = window->LB_Queue && window->LB_Queue->model() ? window->LB_Queue->model()->rowCount() : -1;
    std::printf(
        "files=%lld bytes=%lld rows=%lld seconds=%.3f window_cpu_seconds=%.3f peak_rss_kb=%lld finished=%d status=%s\n",
        static_cast<long long>(totals.files), static_cast<long long>(totals.bytes), rows, result.seconds, windowCpu,
        static_cast<long long>(dumpdriver::PeakResidentKb()), result.finished ? 1 : 0, qPrintable(result.status));
    dumpdriver::CloseWindow(window);
    return result.finished ? 0 : 1;
}
