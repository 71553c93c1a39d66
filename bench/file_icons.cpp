// How long the file-type icons of a large queue take: 200,000 look-ups over
// 40 extensions and two sizes, as a dump window showing many files asks.
// Each extension and size must reach the desktop once; the rest is the cache.
//
//   QT_QPA_PLATFORM=offscreen ./bench_file_icons

#include "common/FileIcons.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList extensions
        = QString::fromLatin1(
              "html htm php asp jpg jpeg gif png svg webp css js json xml txt pdf doc docx xls zip gz tar mp3 wav "
              "mp4 mov avi mpg ico woff woff2 ttf eot rss atom csv rtf odt ods bmp")
              .split(QLatin1Char(' '));
    constexpr int kLookups = 200000;

    QElapsedTimer timer;
    timer.start();
    for (const QString& extension : extensions) {
        GetFileIcon(QStringLiteral("first.") + extension, 16);
        GetFileIcon(QStringLiteral("first.") + extension, 32);
    }
    const qint64 firstMs = timer.restart();

    qint64 nonNull = 0;
    for (int i = 0; i < kLookups; ++i) {
        const QString name = QStringLiteral("/site/page%1.").arg(i) + extensions.at(i % extensions.size());
        nonNull += GetFileIcon(name, (i & 1) ? 32 : 16).isNull() ? 0 : 1;
    }
    const qint64 cachedMs = timer.elapsed();

    std::printf("first look-ups (%lld): %lld ms\n", static_cast<long long>(extensions.size() * 2),
                static_cast<long long>(firstMs));
    std::printf("cached look-ups (%d): %lld ms, %.2f us each, %lld with an icon\n", kLookups,
                static_cast<long long>(cachedMs), cachedMs * 1000.0 / kLookups, static_cast<long long>(nonNull));
    return 0;
}
