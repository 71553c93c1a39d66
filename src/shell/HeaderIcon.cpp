/*
 * Paints an icon stretched over a canvas, starting from its largest available picture so that
 * enlarging loses as little detail as possible.
 */
#include "shell/HeaderIcon.h"

#include "platform/Pictures.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// The icon's largest picture: the whole source image, drawn scaled.
QPixmap LargestPicture(const QIcon& icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    // An icon can list no sizes; max_element would then return end(), which must not be
    // dereferenced, so a 256 by 256 picture is asked for.
    if (sizes.isEmpty())
        return icon.pixmap(QSize(256, 256));
    const QSize largest = *std::max_element(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
        // Compares areas: 32 by 32 (1024) beats 16 by 48 (768).
        return a.width() * a.height() < b.width() * b.height();
    });
    return icon.pixmap(largest);
}

} // namespace

void Canvas1_Paint(QPainter& painter, const QSize& canvas, const QIcon& appIcon)
{
    const QIcon source = appIcon.isNull() ? platform::Picture(QStringLiteral("Icon_App_Default")) : appIcon;
    // With the fallback picture null as well, the canvas is left as it was.
    if (source.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), canvas), LargestPicture(source));
}
