// Renders the SVG sources listed in svg/index.txt to PNG files: "<name>.png"
// at the picture's size and "<name>@2x.png" / "<name>@3x.png" at the larger
// scales listed for it.
//
//   render <svg folder> <output folder>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

// Takes the index line by line, loading each SVG once and drawing it afresh for each listed scale,
// so larger pictures come from the shapes, not from enlarged pixels. A bad SVG or failed write is
// reported and counted while the run goes on, and any such failure makes the exit code 1.
int main(int argc, char** argv)
{
    // Made before argc is checked because Qt takes its own options out of argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: render <svg folder> <output folder>\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QFile index(in + "/index.txt");
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    QTextStream lines(&index);
    int failures = 0;
    while (!lines.atEnd()) {
        const QStringList fields = lines.readLine().split(' ', Qt::SkipEmptyParts);
        // A line such as "open 16 24 1,2" has four fields; "1, 2" with a space would make five,
        // and the line is skipped without counting as a failure.
        if (fields.size() != 4)
            continue;
        const QString name = fields[0];
        const int width = fields[1].toInt();
        const int height = fields[2].toInt();
        QSvgRenderer renderer(in + "/" + name + ".svg");
        if (!renderer.isValid()) {
            std::fprintf(stderr, "invalid: %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        for (const QString& scaleText : fields[3].split(',')) {
            const int scale = scaleText.toInt();
            QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised pixels, which would show wherever the SVG draws
            // nothing.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The drawing is stretched to the whole image: 16 by 24 at scale 2 fills 32 by 48.
            renderer.render(&painter, QRectF(0, 0, image.width(), image.height()));
            painter.end();
            const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
            if (!image.save(out + "/" + name + suffix + ".png")) {
                std::fprintf(stderr, "cannot write: %s\n", qPrintable(name + suffix));
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
