// The cost of one file's look before its body ("overwrite if newer" asks
// whether the file exists and when it was changed) and of one real save, as
// the page work runs them, with the factory settings (the full file-type
// map) on names like those of a generated site, in folders that exist.
//
//   bench_save_probe [runs [probe|save]]
//
// Prints microseconds of one core per call. With runs, each pass makes
// exactly that many calls (for counting instructions under callgrind: the
// count per call is the difference of two counts over the difference of the
// runs); a pass named after them is the only one run.

#include "pagework/PageWork.h"
#include "settings/DumpSettings.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

struct File {
    QString path;
    QString type;
};

// A page, its picture and style sheet in each of a few nested folders.
std::vector<File> SiteFiles()
{
    std::vector<File> files;
    for (int i = 0; i < 64; ++i) {
        const QString folder = QStringLiteral("127.0.0.1:8443/sec%1/part%2/").arg(i % 8).arg(i % 3);
        files.push_back({folder + QStringLiteral("page-%1.html").arg(i), QStringLiteral("text/html")});
        files.push_back({folder + QStringLiteral("img/pic-%1.png").arg(i), QStringLiteral("image/png")});
        files.push_back({folder + QStringLiteral("style-%1.css").arg(i), QStringLiteral("text/css")});
    }
    return files;
}

// Microseconds per call: the best of five rounds over every file, or one
// round of exactly runs calls.
double MicrosecondsPerCall(const std::vector<File>& files, int runs, const std::function<void(const File&)>& call)
{
    const int rounds = runs > 0 ? 1 : 5;
    const std::size_t calls = runs > 0 ? std::size_t(runs) : files.size() * 20;
    double best = 0;
    for (int round = 0; round < rounds; ++round) {
        const double start = ThreadSeconds();
        for (std::size_t n = 0; n < calls; ++n)
            call(files[n % files.size()]);
        const double each = (ThreadSeconds() - start) / double(calls);
        if (round == 0 || each < best)
            best = each;
    }
    return best * 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir folder;
    struct Store : SettingsStore {
        void Log_Exception(const QString&, const QString&) override {}
    } store;
    store.Map_Init();
    DumpSettings settings; // the factory settings: "overwrite if newer"
    settings.Prefs_etx_map = store.etx_map;
    settings.Prefs_Download_Path = folder.path();

    const std::vector<File> files = SiteFiles();
    const QByteArray body(2048, 'x');
    const QString date = QStringLiteral("Wed, 16 Dec 2026 10:00:00 GMT");
    // Every file saved once first: the folders exist, as for most files of a dump.
    for (const File& file : files)
        pagework::SaveReceived(file.path, body, QString(), file.type, date, true, settings, nullptr);

    const double probe
        = only == QLatin1StringView("save") ? 0 : MicrosecondsPerCall(files, runs, [&](const File& file) {
              pagework::SaveReceived(file.path, QByteArray(), QString(), file.type, date, false, settings, nullptr);
          });
    const double save
        = only == QLatin1StringView("probe") ? 0 : MicrosecondsPerCall(files, runs, [&](const File& file) {
              pagework::SaveReceived(file.path, body, QString(), file.type, date, true, settings, nullptr);
          });
    std::printf("probe %.2f us/call  save %.2f us/call\n", probe, save);
    return 0;
}
