// Queue pictures are built once and reused: a file-type icon per kind of
// file, a drawn pixmap per icon and size. What is painted stays the same.

#include "app/App.h"
#include "dump/DumpPicture.h"
#include "dump/QueueView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

QImage pixels(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage painted(qreal ratio, const std::function<void(QPainter&)>& paint)
{
    QImage image(QSize(40, 30) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
}

} // namespace

TEST(QueuePictureCache, FileTypeIconsAreSharedPerKindOfFile)
{
    App app;
    const QIcon page1 = ResolveDumpPicture(
        DumpPicture::FileType(QStringLiteral("text/html"), QStringLiteral("https://a/x/one.html"), 1));
    const QIcon page2
        = ResolveDumpPicture(DumpPicture::FileType(QString(), QStringLiteral("https://b/two.HTML?q=1"), 1));
    const QIcon picture = ResolveDumpPicture(DumpPicture::FileType(QString(), QStringLiteral("https://a/logo.png"), 1));
    const QIcon done = ResolveDumpPicture(DumpPicture::FileType(QString(), QStringLiteral("https://a/x/one.html"), 2));

    // One icon object for every ".html" row: nothing is decoded again.
    EXPECT_EQ(page1.cacheKey(), page2.cacheKey());
    EXPECT_NE(page1.cacheKey(), picture.cacheKey());
    EXPECT_NE(page1.cacheKey(), done.cacheKey());

    // And each looks as the file-type map draws it.
    struct Case {
        QString mime, address;
        int state;
        QIcon got;
    };
    const Case cases[] = {
        {QStringLiteral("text/html"), QStringLiteral("https://a/x/one.html"), 1, page1},
        {QString(), QStringLiteral("https://a/logo.png"), 1, picture},
        {QString(), QStringLiteral("https://a/x/one.html"), 2, done},
        {QString(), QStringLiteral("https://a/x/one.html"), 1, page2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(pixels(c.got), pixels(app.Map_SetIcon(c.mime, c.address, c.state, 16, 32)));
    }
}

TEST(QueuePictureCache, AnotherApplicationGetsItsOwnIcons)
{
    // A cached icon must not outlive the settings it was made from.
    QIcon first;
    {
        App app;
        first = ResolveDumpPicture(DumpPicture::FileType(QString(), QStringLiteral("https://a/one.html"), 1));
    }
    auto other = std::make_unique<App>();
    const QIcon second = ResolveDumpPicture(DumpPicture::FileType(QString(), QStringLiteral("https://a/one.html"), 1));
    EXPECT_NE(first.cacheKey(), second.cacheKey());
}

TEST(QueuePictureCache, CachedIconPaintsAsTheIconItself)
{
    App app;
    QueueDelegate delegate;
    QPixmap wide(64, 32); // scaled down and centred in a 16 by 16 box
    wide.fill(Qt::red);
    QIcon drawn;
    drawn.addPixmap(wide);
    const QIcon icons[] = {
        ResolveDumpPicture(DumpPicture::FileType(QString(), QStringLiteral("https://a/one.html"), 1)),
        ResolveDumpPicture(DumpPicture::FileType(QString(), QStringLiteral("https://a/one.html"), 2)),
        drawn,
    };
    const QRect box(7, 5, 16, 16);
    for (const qreal ratio : {1.0, 2.0}) {
        for (size_t i = 0; i < std::size(icons); ++i) {
            const QIcon& icon = icons[i];
            SCOPED_TRACE(QStringLiteral("ratio %1, icon %2").arg(ratio).arg(i).toStdString());
            // Some style icons (the check mark's fallback) do not paint the
            // same twice in a row themselves; only a stable picture can be
            // compared pixel for pixel.
            const QImage expected = painted(ratio, [&](QPainter& p) { icon.paint(&p, box); });
            if (painted(ratio, [&](QPainter& p) { icon.paint(&p, box); }) != expected)
                continue;
            // Twice: the first paint fills the cache, the second comes from it.
            for (int round = 0; round < 2; ++round)
                EXPECT_EQ(painted(ratio, [&](QPainter& p) { delegate.PaintIcon(&p, icon, box); }), expected);
        }
    }
}
