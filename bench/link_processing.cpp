// Link processing speed: page cleaning, link finding (every row of the search table with
// the follow rules, as a worker runs it on a page), re-linking and saving,
// on a typical page, a large page and hostile pages made to make pattern
// searches backtrack (unclosed tags, long runs of blanks, unclosed url(),
// @import and percent escapes). Prints the time per MB of each; the hostile
// rows must grow linearly (4 MB at most about 4 times 1 MB).

#include "crawler/HTTP_InterfaceHandler.h"
#include "crawler/HTTP_Socket.h"
#include "pagework/LinkRelinker.h"
#include "pagework/LinkSaver.h"
#include "pagework/PageCleaner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

QString TypicalPage(int index)
{
    QString page = QStringLiteral("<html><head><title>Page %1</title><base href=\"https://site.example/docs/\">"
                                  "<link rel=\"stylesheet\" href=\"/css/site.css\"><script src=\"/js/app.js\"></script>"
                                  "<style>body{background:url('/img/bg.png')} @import \"/css/print.css\";</style></head>\n<body>\n")
                       .arg(index);
    int n = 0;
    while (page.size() < 50 * 1024) {
        page += QStringLiteral("<div class=\"item\"><h2>Section %1</h2><p>Text of the section with some words, "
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

// A hostile page: a fifth each of unclosed "<a" tags, an attribute followed
// by a long run of blanks, unclosed url( forms, unclosed @import forms and
// an address made of percent signs.
QString HostilePage(qsizetype bytes)
{
    const qsizetype part = bytes / 5;
    return Repeat(QStringLiteral("<a "), part) + QStringLiteral("<img src=") + Repeat(QStringLiteral(" "), part)
        + Repeat(QStringLiteral("url("), part) + Repeat(QStringLiteral("@import\"a"), part)
        + QStringLiteral("<a href=") + Repeat(QStringLiteral("%%4"), part) + QStringLiteral(">");
}

StringTable Map()
{
    StringTable map(9);
    for (const char* ext : {".html", ".htm", ".gif", ".png", ".css", ".js"})
        map.AppendRow({QStringLiteral("x"), QStringLiteral("text/html"), QString::fromLatin1(ext), QStringLiteral("html"), QString(), QString(),
                       QStringLiteral("1"), QStringLiteral("1"), QString()});
    return map;
}

double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

struct Row {
    double clean = 0, find = 0, relink = 0, save = 0;
};

Row Measure(const QString& page, const QString& downloadFolder)
{
    HTTP_InterfaceHandler bridge;
    QSet<QString> seen;
    bridge.isURLDuplicate = [&seen](auto&, const QString& url, qint64) {
        if (seen.contains(url))
            return true;
        seen.insert(url);
        return false;
    };
    bridge.NewURL = [](auto&, const QString&, const QString&, const QString&, const QString&, qint64, qint64) {};
    bridge.isEmailValid = [](auto&, const QString&, const QString&, const QString&, qint64) { return false; };
    HTTP_Socket worker(QStringLiteral("https://site.example/"), 0, bridge);
    worker.Prefs_etx_map = Map();
    worker.Prefs_LogTransactions = 0;
    worker.Prefs_LogEmails = 1;
    worker.Link_Resolve(QStringLiteral("https://site.example/docs/guide/page.html"));

    Row row;
    row.clean = Seconds([&] { links::CleanPageText(page, QStringLiteral("\r\n")); });
    row.find = Seconds([&] { worker.Link_Parse(page); });
    QString relinked;
    links::RelinkSettings settings;
    settings.host = QStringLiteral("site.example");
    row.relink = Seconds([&] { relinked = links::RelinkPage(QStringLiteral("/docs/guide/"), page, settings); });
    links::SaveSettings save;
    save.downloadPath = downloadFolder;
    save.map = Map();
    const QByteArray bytes = relinked.toUtf8();
    row.save = Seconds([&] { links::SaveFile(QStringLiteral("site.example/docs/guide/page.html"), bytes, QStringLiteral("text/html"), {}, true, save); });
    return row;
}

void Print(const char* name, const QString& page, const Row& row)
{
    const double mb = page.toUtf8().size() / (1024.0 * 1024.0);
    std::printf("%-16s %6.2f MB  clean %7.1f ms/MB  find %8.1f ms/MB  relink %7.1f ms/MB  save %6.1f ms/MB\n", name, mb,
                row.clean * 1000 / mb, row.find * 1000 / mb, row.relink * 1000 / mb, row.save * 1000 / mb);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir folder;

    const QString typical = TypicalPage(1);
    Print("typical 50 KB", typical, Measure(typical, folder.path()));

    QString large;
    for (int i = 0; large.size() < 5 * 1024 * 1024; ++i)
        large += TypicalPage(i);
    Print("large 5 MB", large, Measure(large, folder.path()));

    const QString hostile1 = HostilePage(1024 * 1024);
    const Row h1 = Measure(hostile1, folder.path());
    Print("hostile 1 MB", hostile1, h1);
    const QString hostile4 = HostilePage(4 * 1024 * 1024);
    const Row h4 = Measure(hostile4, folder.path());
    Print("hostile 4 MB", hostile4, h4);
    std::printf("hostile 4 MB / 1 MB time: clean %.1fx  find %.1fx  relink %.1fx  save %.1fx (linear: about 4x)\n",
                h4.clean / h1.clean, h4.find / h1.find, h4.relink / h1.relink, h4.save / h1.save);
    return 0;
}
