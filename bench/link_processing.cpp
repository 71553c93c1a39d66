// Link processing speed on one core: the reading of a page into its link
// records (the tokenizer pass), link finding (every row of the search table
// with the follow rules), re-linking (the rewritten values spliced into the
// received bytes), the e-mail harvest and saving, on a typical page, a large
// page and hostile pages (an endless tag, an attribute followed by a long run
// of blanks, a tag of endless distinct attributes, unclosed url() and
// @import, endless comments and script escapes, percent escapes). Prints
// MB/s (MB of the page's bytes) per pass and for the whole of what every
// page gets; the hostile rows must grow linearly (4 MB at most about 4
// times 1 MB).

#include "pagework/LinkRecords.h"
#include "pagework/LinkRelinker.h"
#include "pagework/LinkSaver.h"
#include "pagework/PageCleaner.h"
#include "pagework/PageLinks.h"
#include "pagework/PageWork.h"
#include "settings/DumpSettings.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

namespace {

QString TypicalPage(int index)
{
    QString page
        = QStringLiteral(
              "<html><head><title>Page %1</title><base href=\"https://site.example/docs/\">"
              "<link rel=\"stylesheet\" href=\"/css/site.css\"><script src=\"/js/app.js\"></script>"
              "<style>body{background:url('/img/bg.png')} @import \"/css/print.css\";</style></head>\n<body>\n")
              .arg(index);
    int n = 0;
    while (page.size() < 50 * 1024) {
        page
            += QStringLiteral("<div class=\"item\"><h2>Section %1</h2><p>Text of the section with some words, "
                              "<a href=\"/docs/section-%1.html\">more</a>, <a href=\"chapter%1/\">chapter</a> and "
                              "<a href=\"https://other.example/ref/%1\">a reference</a>. Write to info%1@site.example."
                              "<img src=\"/img/pic%1.gif\" alt=\"picture %1\" width=\"120\" height=\"80\"></p></div>\n")
                   .arg(n++);
    }
    return page + QStringLiteral("</body></html>\n");
}

QString Repeat(const QString& unit, qsizetype bytes)
{
    return unit.repeated(bytes / unit.size() + 1).left(bytes);
}

// A hostile page: a part each of a long run of blanks after an attribute,
// a tag of endless distinct attributes, unclosed url() and @import forms in
// style text, an address of percent signs, endless comments and script
// escapes, and last an endless unclosed tag.
QString HostilePage(qsizetype bytes)
{
    const qsizetype part = bytes / 7;
    QString attributes;
    for (int i = 0; attributes.size() < part; ++i)
        attributes += QStringLiteral(" a%1").arg(i);
    return QStringLiteral("<img src=") + Repeat(QStringLiteral(" "), part) + QStringLiteral("><p") + attributes
           + QStringLiteral(">") + QStringLiteral("<style>") + Repeat(QStringLiteral("url("), part)
           + Repeat(QStringLiteral("@import\"a"), part) + QStringLiteral("</style><a href=")
           + Repeat(QStringLiteral("%%4"), part) + QStringLiteral(">") + Repeat(QStringLiteral("<!-- -"), part / 2)
           + QStringLiteral("-->") + QStringLiteral("<script>") + Repeat(QStringLiteral("<!--<script>"), part / 2)
           + QStringLiteral("</script>") + Repeat(QStringLiteral("<a "), part);
}

StringTable Map()
{
    StringTable map(9);
    for (const char* ext : {".html", ".htm", ".gif", ".png", ".css", ".js"})
        map.AppendRow({QStringLiteral("x"), QStringLiteral("text/html"), QString::fromLatin1(ext),
                       QStringLiteral("html"), QString(), QString(), QStringLiteral("1"), QStringLiteral("1"),
                       QString()});
    return map;
}

// The processor time of this thread: what one core spends, whatever else
// the machine runs meanwhile.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// Seconds of one core per run of work: the best of five rounds of runs,
// each round as many runs as fill about 50 ms (small pages are too quick to
// time once; the best round is the one least disturbed by the rest of the
// machine).
// With a fixed count of runs (fixedRuns > 0), each round is that many runs
// whatever time they take: for counting instructions under callgrind, where
// every run is many times slower.
int fixedRuns = 0;

double Seconds(const std::function<void()>& work)
{
    if (fixedRuns > 0) {
        const double start = ThreadSeconds();
        for (int run = 0; run < fixedRuns; ++run)
            work();
        return (ThreadSeconds() - start) / fixedRuns;
    }
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        const double start = ThreadSeconds();
        int runs = 0;
        double spent = 0;
        do {
            work();
            ++runs;
            spent = ThreadSeconds() - start;
        } while (spent < 0.05);
        if (round == 0 || spent / runs < best)
            best = spent / runs;
    }
    return best;
}

struct Row {
    double records = 0, find = 0, relink = 0, whole = 0, mails = 0, save = 0;
};

pagework::LinkContext Context()
{
    auto settings = std::make_shared<DumpSettings>();
    settings->Prefs_etx_map = Map();
    pagework::LinkContext context;
    context.page = {QStringLiteral("site.example"), 0, QStringLiteral("/docs/guide/"), QStringLiteral("page.html")};
    context.startingHost = QStringLiteral("site.example");
    context.settings = settings;
    return context;
}

// Each pass as the page work runs it on a received page (the e-mail harvest
// is off by default and timed apart).
// A pass left out (passes given and not naming it) takes no time.
Row Measure(const QByteArray& page, const QString& downloadFolder, const QString& passes)
{
    const pagework::LinkContext context = Context();
    auto timed = [&passes](const char* pass, const std::function<void()>& work) {
        return passes.isEmpty() || passes.contains(QLatin1StringView(pass)) ? Seconds(work) : 0.0;
    };
    const links::PageCharset charset = links::PageCharset::Detect(page, QString(), true);
    const QUrl address = context.page.Address();
    const links::PageRecords records = links::FindPageRecords(page, charset, address);
    links::RelinkSettings relink;
    relink.host = context.page.host;
    relink.map = context.settings->Prefs_etx_map;
    Row row;
    row.records = timed(
        "records", [&] { links::FindPageRecords(page, links::PageCharset::Detect(page, QString(), true), address); });
    row.find = timed("find", [&] { pagework::FollowRecords(records, context); });
    row.relink = timed(
        "relink", [&] { links::ApplyEdits(page, links::RelinkRecords(page, records, context.page.folder, relink)); });
    row.whole = timed(
        "whole", [&] { pagework::LinkText(page, links::PageCharset::Detect(page, QString(), true), context, {}); });
    row.mails = timed(
        "mails", [&] { pagework::FindEmails(links::CleanPageText(charset.Decode(page), QStringLiteral("\r\n"))); });
    const StringTable map = Map();
    links::SaveSettings save;
    save.downloadPath = downloadFolder;
    save.map = &map;
    const QByteArray saved = pagework::LinkText(page, charset, context, {}).saved;
    row.save = timed("save", [&] {
        links::SaveFile(QStringLiteral("site.example/docs/guide/page.html"), saved, QStringLiteral("text/html"), {},
                        true, save);
    });
    return row;
}

void Print(const char* name, const QByteArray& page, const Row& row)
{
    const double mb = page.size() / (1024.0 * 1024.0);
    std::printf(
        "%-14s %5.2f MB  records %7.1f  find %7.1f  relink %7.1f  | whole %6.1f MB/s  | mails %7.1f  save %7.1f MB/s\n",
        name, mb, mb / row.records, mb / row.find, mb / row.relink, mb / row.whole, mb / row.mails, mb / row.save);
}

// The whole work on every .html file of a folder (its encoding read, its
// link records found, followed and re-linked; not saved), as a dump's page
// threads do it with the settings a new user has (the full file-type map):
// MB/s of the files' bytes on one core.
void MeasureFolder(const QString& path)
{
    std::vector<QByteArray> bodies;
    qint64 bytes = 0;
    for (QDirIterator it(path, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            bodies.push_back(file.readAll());
        bytes += bodies.empty() ? 0 : bodies.back().size();
    }
    pagework::LinkContext context = Context();
    auto settings = std::make_shared<DumpSettings>();
    struct Store : SettingsStore {
        void Log_Exception(const QString&, const QString&) override {}
    } store;
    store.Map_Init();
    settings->Prefs_etx_map = store.etx_map;
    context.settings = settings;
    const double seconds = Seconds([&] {
        for (const QByteArray& body : bodies) {
            const links::PageCharset charset = links::PageCharset::Detect(body, QString(), true);
            (void)pagework::LinkText(body, charset, context, {});
        }
    });
    const double mb = bytes / (1024.0 * 1024.0);
    std::printf("%zu pages  %.2f MB  records, find, relink: %.1f MB/s\n", bodies.size(), mb, mb / seconds);
}

} // namespace

// With an argument, only the pages whose name begins with it ("typical",
// "large", "hostile"); with a second, only the passes it names ("find",
// "relink,clean"...): for profiling one kind of page or pass; with a third,
// that many runs of each pass, once (instruction counts per run are the
// difference of two counts over the difference of the runs). With a folder,
// its pages instead (see MeasureFolder).
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc > 1 && QFileInfo(QString::fromLocal8Bit(argv[1])).isDir()) {
        MeasureFolder(QString::fromLocal8Bit(argv[1]));
        return 0;
    }
    QTemporaryDir folder;
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString passes = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    fixedRuns = argc > 3 ? std::atoi(argv[3]) : 0;
    auto wanted = [&only](const char* name) { return QString::fromLatin1(name).startsWith(only); };

    if (wanted("typical")) {
        const QByteArray typical = TypicalPage(1).toUtf8();
        Print("typical 50 KB", typical, Measure(typical, folder.path(), passes));
    }
    if (wanted("large")) {
        QString large;
        for (int i = 0; large.size() < 5 * 1024 * 1024; ++i)
            large += TypicalPage(i);
        const QByteArray bytes = large.toUtf8();
        Print("large 5 MB", bytes, Measure(bytes, folder.path(), passes));
    }
    if (wanted("hostile")) {
        const QByteArray hostile1 = HostilePage(1024 * 1024).toUtf8();
        const Row h1 = Measure(hostile1, folder.path(), passes);
        Print("hostile 1 MB", hostile1, h1);
        const QByteArray hostile4 = HostilePage(4 * 1024 * 1024).toUtf8();
        const Row h4 = Measure(hostile4, folder.path(), passes);
        Print("hostile 4 MB", hostile4, h4);
        std::printf(
            "hostile 4 MB / 1 MB time: records %.1fx  find %.1fx  relink %.1fx  whole %.1fx  mails %.1fx  save %.1fx (linear: about 4x)\n",
            h4.records / h1.records, h4.find / h1.find, h4.relink / h1.relink, h4.whole / h1.whole, h4.mails / h1.mails,
            h4.save / h1.save);
    }
    return 0;
}
