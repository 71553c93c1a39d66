// File names and type tests from the file-type map read once (rows looked
// up by type and extension) against the same from the map walked row by row, on
// random maps (types and extensions in any letter case, repeated, some with
// characters outside ASCII that fold to ASCII letters) and random names and
// types; the rows a thread keeps for naming files one at a time.

#include "pagework/DownloadedTypes.h"
#include "pagework/FileTypeRows.h"
#include "pagework/LinkRules.h"
#include "pagework/LocalPath.h"
#include "pagework/ThreadFileTypes.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

#include <thread>

namespace {

StringTable GifMap(const char* extension)
{
    StringTable map(9);
    map.AppendRow({QStringLiteral("x"), QStringLiteral("image/gif"), QString::fromLatin1(extension),
                   QStringLiteral("gif"), QString(), QString(), QStringLiteral("1"), QStringLiteral("0"), QString()});
    return map;
}

// The local path of a file of the site "site" (every file in the site's
// folder) served as type.
QString LocalName(const QString& name, const QString& type, const links::FileTypeRows& rows)
{
    return links::LocalPath(links::SiteAddress::FromText(QStringLiteral("site/") + name), type, rows, false);
}

} // namespace

TEST(FileTypeRows, SameNamesAsTheMapWalkedRowByRow)
{
    const QStringList types
        = {"text/html", "TEXT/HTML", "image/gif",         "Image/GIF", "text/plain", "", "application/octet-stream",
           "text/cſs",  "text/css",  "application/x-php", "imaGe/png"};
    const QStringList extensions = {".htm", ".html", ".HTML", ".gif", ".GIF",    ".txt", ".php",
                                    ".PHP", ".css",  ".cſs",  ".png", ".tar.gz", "",     "."};
    const QStringList names
        = {"page",  "page.html", "PAGE.HTM", "a.gif",   "b.GIF", "c.php", "d.PHP",        "e.txt",    "f.css",
           "g.cſs", "h.tar.gz",  "x:y.png",  " i.png ", "",      "j.",    "k.unknownext", "l.htm?x=1"};
    QRandomGenerator random(20261217);
    for (int round = 0; round < 400; ++round) {
        StringTable map(9);
        const int rows = static_cast<int>(random.bounded(14));
        for (int row = 0; row < rows; ++row) {
            const QString& extension = extensions.at(random.bounded(extensions.size()));
            map.AppendRow({QStringLiteral("x"), types.at(random.bounded(types.size())), extension,
                           extension.mid(1).toLower(), QString(), QString(), QString::number(random.bounded(2)),
                           QString::number(random.bounded(2)), QString()});
        }
        const links::FileTypeRows indexed(map);
        const links::FileTypeRows walked(map, false);
        for (const QString& name : names) {
            for (const QString& type : types)
                ASSERT_EQ(LocalName(name, type, indexed), LocalName(name, type, walked))
                    << name.toStdString() << " " << type.toStdString();
            const links::SiteAddress address = links::SiteAddress::FromText(QStringLiteral("site/") + name);
            ASSERT_EQ(links::ExpectedLocalPath(address, indexed, true), links::ExpectedLocalPath(address, walked, true))
                << name.toStdString();
            ASSERT_EQ(links::DownloadedTypes(map).Contains(name), links::IsDownloadedType(name, map))
                << name.toStdString();
            for (const QString& address :
                 {name, QStringLiteral("/d/") + name, QStringLiteral("http://h/") + name + QStringLiteral(";x")}) {
                for (const links::SeekKind kind : {links::SeekKind::Resources, links::SeekKind::Links}) {
                    bool notPage = true;
                    bool expectedNotPage = false;
                    ASSERT_EQ(links::TypeTest(address, indexed, kind, &notPage),
                              links::TypeTest(address, map, kind, &expectedNotPage))
                        << address.toStdString();
                    ASSERT_EQ(notPage, expectedNotPage) << address.toStdString();
                }
            }
        }
    }
}

// The quick case-insensitive comparisons the names are made with, against
// Qt's own: letters of both cases, signs that fold to ASCII letters ("ſ",
// the Kelvin sign), letters beyond ASCII with and without case, halves of
// surrogate pairs, punctuation one bit from a letter ("@" and "`").
TEST(FileTypeRows, FoldedComparisonsAgreeWithQt)
{
    const QStringList pieces = {"a", "A",         "s",         "S",        "\u017F", "k", "K",      "\u212A", "é",
                                "É", "ß",         "😀",         "\xF0\x9F", ".",      "/", "@",      "`",      "[",
                                "{", "text/html", "TEXT/HTML", ".htm",     ".HTM",   "x", "\u0130", "i",      "I"};
    QRandomGenerator random(17);
    auto text = [&] {
        QString s;
        const int count = static_cast<int>(random.bounded(5));
        for (int i = 0; i < count; ++i)
            s += pieces.at(random.bounded(pieces.size()));
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        const QString a = text();
        const QString b = random.bounded(4) == 0 ? a.toUpper() : text();
        ASSERT_EQ(links::FoldedStartsWith(a, b), QStringView(a).startsWith(b, Qt::CaseInsensitive))
            << a.toStdString() << " " << b.toStdString();
        ASSERT_EQ(links::FoldedEndsWith(a, b), QStringView(a).endsWith(b, Qt::CaseInsensitive))
            << a.toStdString() << " " << b.toStdString();
        ASSERT_EQ(links::FoldedEquals(a, b), QStringView(a).compare(b, Qt::CaseInsensitive) == 0)
            << a.toStdString() << " " << b.toStdString();
    }
}

// A map too narrow for the download flag: the same answer, or the same
// fault, as the walk.
TEST(FileTypeRows, DownloadedTypeOfANarrowMapAsTheWalk)
{
    for (const int columns : {3, 5, 6}) {
        StringTable map(columns);
        map.AppendRow({QStringLiteral("x"), QStringLiteral("image/gif"), QStringLiteral(".gif")});
        const links::DownloadedTypes downloaded(map);
        auto answer = [](auto&& isDownloaded) {
            try {
                return isDownloaded() ? QStringLiteral("yes") : QStringLiteral("no");
            } catch (const platform::OutOfBoundsException&) {
                return QStringLiteral("fault");
            }
        };
        for (const QString& name : {QStringLiteral("a.gif"), QStringLiteral("a.png"), QStringLiteral("gif")})
            EXPECT_EQ(answer([&] { return downloaded.Contains(name); }),
                      answer([&] { return links::IsDownloadedType(name, map); }))
                << columns << " " << name.toStdString();
    }
}

// The rows a thread keeps: read again when the map changes in place, a
// bounded memory of the types asked for however many a site sends, and
// each thread its own.
TEST(FileTypeRows, ThreadRowsFollowTheMapAndStayBounded)
{
    StringTable map = GifMap(".gif");
    for (int i = 0; i < 3000; ++i) {
        const links::FileTypeRows& rows = links::ThreadFileTypes(map).rows;
        ASSERT_EQ(LocalName(QStringLiteral("a"), QStringLiteral("type/%1").arg(i), rows), QStringLiteral("site/a"));
        ASSERT_LT(rows.Remembered(), 1000) << i;
    }
    EXPECT_EQ(LocalName(QStringLiteral("a"), QStringLiteral("image/gif"), links::ThreadFileTypes(map).rows),
              QStringLiteral("site/a.gif"));
    map.Cell(1, 3) = QStringLiteral(".giff");
    EXPECT_EQ(LocalName(QStringLiteral("a"), QStringLiteral("image/gif"), links::ThreadFileTypes(map).rows),
              QStringLiteral("site/a.giff"));

    int wrong = 0;
    std::thread other([&wrong] {
        const StringTable gif = GifMap(".gif");
        for (int i = 0; i < 2000; ++i)
            wrong += LocalName(QStringLiteral("b"), QStringLiteral("image/gif"), links::ThreadFileTypes(gif).rows)
                     != QStringLiteral("site/b.gif");
    });
    for (int i = 0; i < 2000; ++i)
        EXPECT_EQ(LocalName(QStringLiteral("c"), QStringLiteral("image/gif"), links::ThreadFileTypes(map).rows),
                  QStringLiteral("site/c.giff"));
    other.join();
    EXPECT_EQ(wrong, 0);
}
