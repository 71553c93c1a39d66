// Peak memory of whole dumps of heavy and hostile sites, one dump per case,
// each in a process of its own so that its peak resident memory is its own:
//
//   bench_heavy_site [--cases LIST] [--big-mb N] [--links N] [--burst N]
//                    [--connections N] [--time-limit SECONDS] [--keep]
//                    [--heaptrack FOLDER]
//
//   --cases        comma-separated, among: tiny big links busy hostile all bomb big4g burst
//                  (default: tiny,big,links,busy,hostile,all,bomb)
//   --big-mb       size of the large file (default 1024)
//   --links        links of the link page (default 20000)
//   --burst        links of the burst page of the "burst" case (default 100000)
//   --heaptrack    run every dump under heaptrack, its profile written to
//                  FOLDER/CASE.zst (read with heaptrack_print or heaptrack --analyze)
//
// The site is generated in a temporary folder and served twice: by nginx
// over HTTPS (tools/site-server.sh; it offers HTTP/2) for the plain cases,
// and by the test server of tests/testkit in a child process (HTTP/1.1) for
// the cases with slow, stalled and reset answers, a compressed body and a
// body that unpacks to 256 MB.
//
// Cases: tiny (one small page: what a dump window costs at all), big (one
// large file alone), links (one page linking --links small pages), busy (the
// large file together with pages that keep the window's thread busy: 2 MB of
// malformed HTML, a 1 MB binary served as HTML), hostile (busy, plus slow,
// stalled and reset answers and a compressed body), all (hostile plus the link
// page), bomb (a page of 256 KB on the wire that unpacks to 256 MB), big4g (a
// 4 GB file alone), burst (one page linking --burst pages).
//
// Output: one line per case and a Markdown table: peak resident memory
// (VmHWM) of the dump, its rows, files, seconds, and for the link cases the
// memory per queued address over the tiny case's peak.
//
// Inner modes (used by the outer run): --serve DOCROOT prints "port=N" and
// serves until killed; --dump URL --folder DIR runs one dump and prints
// "peak_rss_kb=N rows=N files=N bytes=N seconds=S finished=0|1".

#include "../tests/fixtures/DumpDriver.h"
#include "dump/QueueView.h"
#include "testkit/TestHttpsServer.h"

#include <QCommandLineParser>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <zlib.h>

namespace {

using testsupport::ScriptedResponse;
using testsupport::TestHttpsServer;

QString SourceFile(const QString& relative)
{
    return QStringLiteral(QUARROW_SOURCE_DIR "/") + relative;
}

bool WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray Page(const QByteArray& title, const QByteArray& body)
{
    return "<html><head><title>" + title + "</title></head><body>\n" + body + "</body></html>\n";
}

QByteArray Links(const QList<QByteArray>& targets)
{
    QByteArray body;
    for (const QByteArray& target : targets)
        body += "<a href=\"" + target + "\">" + target + "</a>\n";
    return body;
}

// A page that keeps the window's thread busy: tag soup of unclosed quotes,
// runs of "<", attributes without values.
QByteArray Malformed(qint64 size)
{
    static const char* const pieces[]
        = {"<a href=\"x", "<td background=",     "<<<<<<<<",        "<a href=<a href=", "\"\"\"", "<img src='y ",
           "<!-- ",       "<a href=\"ok.html\"", "                "};
    QByteArray text;
    text.reserve(size);
    QRandomGenerator random(7);
    while (text.size() < size)
        text += pieces[random.bounded(int(std::size(pieces)))];
    return text;
}

QByteArray RandomBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(11);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

QByteArray Gzip(const QByteArray& data)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(deflateBound(&stream, data.size()), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = data.size();
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = out.size();
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

struct Site {
    int links = 20000;
    int burst = 100000;
    qint64 bigBytes = qint64(1024) << 20;
};

// Writes the whole site: the start page of every case and what they link.
bool GenerateSite(const QString& root, const Site& site, bool withBig4g)
{
    QList<QByteArray> pages;
    for (int i = 0; i < std::max(site.links, site.burst); ++i) {
        const QByteArray name = "p/" + QByteArray::number(i) + ".html";
        if (!WriteFile(root + QLatin1Char('/') + QString::fromLatin1(name), Page(QByteArray::number(i), "page")))
            return false;
        if (i < site.links)
            pages << name;
    }
    QList<QByteArray> burst;
    for (int i = 0; i < site.burst; ++i)
        burst << "p/" + QByteArray::number(i) + ".html";
    const QList<QByteArray> busy = {"big.bin", "malformed.html", "binary.html"};
    const QList<QByteArray> hostile = {"compressed.html", "slow.html", "stall.html", "reset.html"};
    bool ok = WriteFile(root + QStringLiteral("/tiny.html"), Page("tiny", "<a href=\"p/0.html\">0</a>"))
              && WriteFile(root + QStringLiteral("/big.html"), Page("big", Links({"big.bin"})))
              && WriteFile(root + QStringLiteral("/big4g.html"), Page("big4g", Links({"big4g.bin"})))
              && WriteFile(root + QStringLiteral("/links.html"), Page("links", Links(pages)))
              && WriteFile(root + QStringLiteral("/burst.html"), Page("burst", Links(burst)))
              && WriteFile(root + QStringLiteral("/busy.html"), Page("busy", Links(busy)))
              && WriteFile(root + QStringLiteral("/hostile.html"), Page("hostile", Links(busy + hostile)))
              && WriteFile(root + QStringLiteral("/all.html"),
                           Page("all", Links(busy + hostile + QList<QByteArray>{"links.html"})))
              && WriteFile(root + QStringLiteral("/bomb.html"), Page("bomb", Links({"unpacks.html"})))
              && WriteFile(root + QStringLiteral("/malformed.html"), Malformed(2 << 20))
              && WriteFile(root + QStringLiteral("/binary.html"), RandomBytes(1 << 20));
    for (const auto& [name, size] : {std::pair{QStringLiteral("big.bin"), site.bigBytes},
                                     std::pair{QStringLiteral("big4g.bin"), withBig4g ? (qint64(4096) << 20) : 0}}) {
        QFile big(root + QLatin1Char('/') + name); // sparse: costs no disk on the server's side
        ok = ok && big.open(QIODevice::WriteOnly) && big.resize(size);
    }
    return ok;
}

// --serve: the hostile server. Files of the site, plus scripted answers.
int Serve(const QString& root)
{
    TestHttpsServer server;
    if (!server.IsListening())
        return 1;
    server.ServeDirectory(root);
    const QByteArray compressible = Page("compressed", QByteArray(3 << 20, 'c'));
    server.Set(QStringLiteral("/compressed.html"),
               ScriptedResponse::Ok(Gzip(compressible)).WithHeader("Content-Encoding", "gzip"));
    // 256 KB on the wire that unpack to 256 MB: held in memory up to the
    // spool limit, then saved from the spool file.
    server.Set(QStringLiteral("/unpacks.html"),
               ScriptedResponse::Ok(Gzip(QByteArray(256 << 20, '\0'))).WithHeader("Content-Encoding", "gzip"));
    server.Set(QStringLiteral("/slow.html"),
               ScriptedResponse::Trickle(Page("slow", QByteArray(2000, 's')), "text/html", 50, 100));
    server.Set(QStringLiteral("/stall.html"), ScriptedResponse::Stall());
    server.Set(QStringLiteral("/reset.html"), ScriptedResponse::Reset());
    std::printf("port=%d ca=%s\n", server.Port(), qPrintable(TestHttpsServer::CaFile()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// --dump: one dump through a dump window.
int Dump(const QString& url, const QString& folder, qint64 connections, int timeLimit)
{
    App app;
    dumpdriver::StartApplication(app);
    dumpdriver::Options options;
    options.url = url;
    options.folder = QDir(folder).absolutePath();
    options.connections = connections;
    options.logEmails = false;
    options.logAll = false;
    QDir().mkpath(options.folder);
    dumpdriver::ApplyOptions(app, options);
    app.Prefs_TimeOut = 2; // seconds without data before a stalled answer is retried
    auto window = std::make_unique<Dlg_Quarrow>();
    const dumpdriver::Result result = dumpdriver::RunDump(*window, url, true, timeLimit);
    const dumpdriver::FolderTotals totals = dumpdriver::CountFiles(options.folder);
    const long long rows = window->LB_Queue && window->LB_Queue->model() ? window->LB_Queue->model()->rowCount() : -1;
    std::printf("peak_rss_kb=%lld rows=%lld files=%lld bytes=%lld seconds=%.1f finished=%d\n",
                static_cast<long long>(dumpdriver::PeakResidentKb()), rows, static_cast<long long>(totals.files),
                static_cast<long long>(totals.bytes), result.seconds, result.finished ? 1 : 0);
    dumpdriver::CloseWindow(window);
    return result.finished ? 0 : 1;
}

long long Value(const QString& line, const QString& key)
{
    for (const QString& field : line.split(QLatin1Char(' '))) {
        if (field.startsWith(key + QLatin1Char('=')))
            return field.mid(key.size() + 1).section(QLatin1Char('.'), 0, 0).toLongLong();
    }
    return -1;
}

struct Measured {
    QString name;
    QString what;
    QString line;
};

int Outer(const QStringList& cases, const Site& site, qint64 connections, int timeLimit, bool keep,
          const QString& heaptrack)
{
    QTemporaryDir work;
    work.setAutoRemove(!keep);
    const QString root = work.filePath(QStringLiteral("site"));
    std::fprintf(stderr, "generating the site in %s\n", qPrintable(root));
    if (!GenerateSite(root, site, cases.contains(QStringLiteral("big4g")))) {
        std::fprintf(stderr, "cannot write the site\n");
        return 2;
    }

    // nginx for the plain cases.
    QProcess nginx;
    nginx.start(SourceFile(QStringLiteral("tools/site-server.sh")),
                {QStringLiteral("start"), root, work.filePath(QStringLiteral("nginx"))});
    if (!nginx.waitForFinished(60000) || nginx.exitCode() != 0) {
        std::fprintf(stderr, "nginx did not start: %s\n", nginx.readAllStandardError().constData());
        return 2;
    }
    const QString nginxOrigin
        = QStringLiteral("https://127.0.0.1:") + QString::fromLatin1(nginx.readAllStandardOutput().trimmed());
    const QString nginxCa = work.filePath(QStringLiteral("nginx/ca.pem"));

    // The hostile server in a process of its own.
    QProcess hostile;
    hostile.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve"), root});
    QString hostileOrigin, hostileCa;
    if (hostile.waitForReadyRead(60000)) {
        const QString line = QString::fromLatin1(hostile.readLine().trimmed());
        hostileOrigin = QStringLiteral("https://127.0.0.1:%1").arg(Value(line, QStringLiteral("port")));
        hostileCa = line.section(QStringLiteral("ca="), 1);
    }

    const QHash<QString, QPair<QString, QString>> starts = {
        {QStringLiteral("tiny"), {QStringLiteral("nginx"), QStringLiteral("one small page")}},
        {QStringLiteral("big"),
         {QStringLiteral("nginx"), QStringLiteral("one %1 MB file, alone").arg(site.bigBytes >> 20)}},
        {QStringLiteral("links"),
         {QStringLiteral("nginx"), QStringLiteral("one page with %L1 links to small pages").arg(site.links)}},
        {QStringLiteral("busy"),
         {QStringLiteral("nginx"), QStringLiteral("the large file with pages that keep the window busy")}},
        {QStringLiteral("hostile"),
         {QStringLiteral("test"), QStringLiteral("busy, plus slow, stalled, reset and compressed answers")}},
        {QStringLiteral("bomb"), {QStringLiteral("test"), QStringLiteral("a page of 256 KB that unpacks to 256 MB")}},
        {QStringLiteral("all"),
         {QStringLiteral("test"), QStringLiteral("hostile, plus the page with %L1 links").arg(site.links)}},
        {QStringLiteral("big4g"), {QStringLiteral("nginx"), QStringLiteral("one 4,096 MB file, alone")}},
        {QStringLiteral("burst"),
         {QStringLiteral("nginx"), QStringLiteral("one page with %L1 links to small pages").arg(site.burst)}},
    };
    QList<Measured> results;
    for (const QString& name : cases) {
        if (!starts.contains(name)) {
            std::fprintf(stderr, "unknown case %s\n", qPrintable(name));
            continue;
        }
        const bool onTest = starts[name].first == QStringLiteral("test");
        if (onTest && hostileOrigin.isEmpty()) {
            std::fprintf(stderr, "the test server did not start; %s skipped\n", qPrintable(name));
            continue;
        }
        QProcess dump;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUARROW_CA_CERTS"), onTest ? hostileCa : nginxCa);
        environment.insert(QStringLiteral("HOME"), work.filePath(QStringLiteral("home-") + name));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           work.filePath(QStringLiteral("home-") + name + QStringLiteral("/config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           work.filePath(QStringLiteral("home-") + name + QStringLiteral("/data")));
        dump.setProcessEnvironment(environment);
        const QString folder = work.filePath(QStringLiteral("copy-") + name);
        dump.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments
            = {QStringLiteral("--dump"),
               (onTest ? hostileOrigin : nginxOrigin) + QLatin1Char('/') + name + QStringLiteral(".html"),
               QStringLiteral("--folder"),
               folder,
               QStringLiteral("--connections"),
               QString::number(connections),
               QStringLiteral("--time-limit"),
               QString::number(timeLimit)};
        if (heaptrack.isEmpty()) {
            dump.start(QCoreApplication::applicationFilePath(), arguments);
        } else {
            QDir().mkpath(heaptrack);
            dump.start(QStringLiteral("heaptrack"),
                       QStringList{QStringLiteral("-o"), QDir(heaptrack).absoluteFilePath(name),
                                   QCoreApplication::applicationFilePath()}
                           + arguments);
        }
        dump.waitForFinished(-1);
        QString line;
        for (const QString& printed : QString::fromLatin1(dump.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (printed.startsWith(QStringLiteral("peak_rss_kb=")))
                line = printed.trimmed();
        std::printf("%s: %s\n", qPrintable(name), qPrintable(line));
        std::fflush(stdout);
        results.append({name, starts[name].second, line});
        if (!keep)
            QDir(folder).removeRecursively();
    }

    long long baseline = -1;
    for (const Measured& m : results)
        if (m.name == QStringLiteral("tiny"))
            baseline = Value(m.line, QStringLiteral("peak_rss_kb"));
    std::printf("\n%lld connections, %d cores\n\n", static_cast<long long>(connections), QThread::idealThreadCount());
    std::printf("| case | what the site serves | peak MB | rows | files | s | KB per queued address |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|\n");
    for (const Measured& m : results) {
        const long long peak = Value(m.line, QStringLiteral("peak_rss_kb"));
        const long long rows = Value(m.line, QStringLiteral("rows"));
        QString perAddress = QStringLiteral("");
        if ((m.name == QStringLiteral("links") || m.name == QStringLiteral("burst")) && baseline > 0 && rows > 0)
            perAddress = QString::number(double(peak - baseline) / double(rows), 'f', 2);
        std::printf("| %s | %s | %.1f | %lld | %lld | %lld | %s |\n", qPrintable(m.name), qPrintable(m.what),
                    peak / 1024.0, rows, Value(m.line, QStringLiteral("files")),
                    Value(m.line, QStringLiteral("seconds")), qPrintable(perAddress));
    }

    hostile.kill();
    hostile.waitForFinished(10000);
    QProcess::execute(SourceFile(QStringLiteral("tools/site-server.sh")),
                      {QStringLiteral("stop"), work.filePath(QStringLiteral("nginx"))});
    if (keep)
        std::fprintf(stderr, "work folder kept: %s\n", qPrintable(work.path()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    dumpdriver::PrepareProcess();
    QApplication application(argc, argv);
    dumpdriver::NameApplication();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Peak memory of dumps of heavy and hostile sites."));
    parser.addHelpOption();
    const QCommandLineOption cases(QStringLiteral("cases"), QStringLiteral("Cases to run."), QStringLiteral("list"),
                                   QStringLiteral("tiny,big,links,busy,hostile,all,bomb"));
    const QCommandLineOption bigMb(QStringLiteral("big-mb"), QStringLiteral("Size of the large file in MB."),
                                   QStringLiteral("n"), QStringLiteral("1024"));
    const QCommandLineOption links(QStringLiteral("links"), QStringLiteral("Links of the link page."),
                                   QStringLiteral("n"), QStringLiteral("20000"));
    const QCommandLineOption burst(QStringLiteral("burst"), QStringLiteral("Links of the burst page."),
                                   QStringLiteral("n"), QStringLiteral("100000"));
    const QCommandLineOption connections(QStringLiteral("connections"), QStringLiteral("Connections."),
                                         QStringLiteral("n"), QStringLiteral("6"));
    const QCommandLineOption timeLimit(QStringLiteral("time-limit"), QStringLiteral("Seconds per dump."),
                                       QStringLiteral("s"), QStringLiteral("900"));
    const QCommandLineOption keep(QStringLiteral("keep"), QStringLiteral("Keep the work folder."));
    const QCommandLineOption heaptrack(QStringLiteral("heaptrack"),
                                       QStringLiteral("Profile every dump with heaptrack into a folder."),
                                       QStringLiteral("folder"));
    const QCommandLineOption serve(QStringLiteral("serve"), QStringLiteral("(inner) Serve a site folder."),
                                   QStringLiteral("folder"));
    const QCommandLineOption dump(QStringLiteral("dump"), QStringLiteral("(inner) Dump one address."),
                                  QStringLiteral("url"));
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("(inner) Download folder."),
                                    QStringLiteral("path"));
    parser.addOptions({cases, bigMb, links, burst, connections, timeLimit, keep, heaptrack, serve, dump, folder});
    parser.process(application);

    if (parser.isSet(serve))
        return Serve(parser.value(serve));
    if (parser.isSet(dump))
        return Dump(parser.value(dump), parser.value(folder), parser.value(connections).toLongLong(),
                    parser.value(timeLimit).toInt());
    Site site;
    site.bigBytes = parser.value(bigMb).toLongLong() << 20;
    site.links = parser.value(links).toInt();
    const QStringList chosen = parser.value(cases).split(QLatin1Char(','), Qt::SkipEmptyParts);
    site.burst = chosen.contains(QStringLiteral("burst")) ? parser.value(burst).toInt() : 0;
    return Outer(chosen, site, parser.value(connections).toLongLong(), parser.value(timeLimit).toInt(),
                 parser.isSet(keep), parser.value(heaptrack));
}
