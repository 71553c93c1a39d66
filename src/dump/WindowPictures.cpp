/*
 * Turns a picture name into an icon: the platform's picture when there is one, otherwise a drawing
 * chosen by words found in the name. Icon strips the ending, looks in a cache that lasts as long
 * as the process and fills it on a miss; Pixmap goes through Icon and so shares that cache. The
 * cache has no lock and QPixmap needs a running GUI application, so calls belong on the GUI thread
 * after the application object is created.
 */
#include "dump/WindowPictures.h"

#include "platform/Pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace WindowPictures {
namespace {

// Lets "IconNote.png" and "IconNote" share one cache entry. Only the ending is compared without
// regard to case, so "iconnote" gets an entry of its own.
QString baseName(const QString& name)
{
    QString base = name;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    return base;
}

// Stand-in drawings, in 32 by 32 logical pixels.
QPixmap drawn(const QString& base)
{
    // 64 device pixels at a ratio of 2 make a 32-point picture that stays sharp on dense screens.
    // The ratio is set before the painter opens, because the painter takes its scale from it; with
    // the 0.5 below, one drawing unit is one device pixel.
    QPixmap pixmap(64, 64);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(0.5, 0.5); // draw in a 64-unit box on the 32-point pixmap
    const QString lowerName = base.toLower();
    auto circle = [&](QColor fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(4, 4, 56, 56));
    };
    auto glyph = [&](const QString& text) {
        QFont font;
        font.setPixelSize(40);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, text);
    };
    // The first word found wins, so the order of these tests matters: a name holding both "error"
    // and "page" gets the triangle. Check a new word against the words tested above it.
    if (lowerName.contains(QLatin1String("stop"))) {
        QPolygonF octagon;
        // Starting at 22.5 degrees gives flat sides at the top, bottom, left and right. The first
        // corner lies at about (58.8, 43.1), and the radius of 29 keeps the shape inside the box.
        for (int i = 0; i < 8; ++i) {
            const double angle = (22.5 + 45.0 * i) * 3.14159265 / 180.0;
            octagon << QPointF(32 + 29 * std::cos(angle), 32 + 29 * std::sin(angle));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xD9, 0x30, 0x25));
        painter.drawPolygon(octagon);
        glyph(QStringLiteral("!"));
    } else if (lowerName.contains(QLatin1String("note")) || lowerName.contains(QLatin1String("info"))) {
        circle(QColor(0x2E, 0x8A, 0xF7));
        glyph(QStringLiteral("i"));
    } else if (lowerName.contains(QLatin1String("alert")) || lowerName.contains(QLatin1String("caution"))
               || lowerName.contains(QLatin1String("error"))) {
        QPolygonF triangle{QPointF(32, 4), QPointF(62, 58), QPointF(2, 58)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xF2, 0xA1, 0x1F));
        painter.drawPolygon(triangle);
        QFont font;
        font.setPixelSize(36);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The text box is centred at y 37 instead of 32, which puts the mark in the wide lower
        // part of the triangle; that is why glyph() is not used here.
        painter.drawText(QRectF(0, 14, 64, 46), Qt::AlignCenter, QStringLiteral("!"));
    } else if (lowerName.contains(QLatin1String("ok")) || lowerName.contains(QLatin1String("done"))
               || lowerName.contains(QLatin1String("check"))) {
        circle(QColor(0x34, 0xA8, 0x53));
        QPen pen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF{QPointF(18, 33), QPointF(28, 43), QPointF(46, 22)});
    } else if (lowerName.contains(QLatin1String("unplugged")) || lowerName.contains(QLatin1String("plugged"))) {
        // "unplugged" contains "plugged", so only the longer word can tell the two states apart.
        const bool on = !lowerName.contains(QLatin1String("unplugged"));
        const QColor colour = on ? QColor(0x34, 0xA8, 0x53) : QColor(0x9A, 0x9A, 0x9A);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // Joined, the left half ends at 24, the prongs reach 32 and the right half starts there.
        // With a gap of 8 these become 20, 28 and 36, which leaves 8 units open while the outer
        // ends stay at 2 and 62.
        const double gap = on ? 0 : 8;
        painter.drawRoundedRect(QRectF(2, 22, 22 - gap / 2, 20), 4, 4);
        painter.drawRect(QRectF(24 - gap / 2, 26, 8, 4));
        painter.drawRect(QRectF(24 - gap / 2, 34, 8, 4));
        painter.drawRoundedRect(QRectF(32 + gap / 2, 22, 30 - gap / 2, 20), 4, 4);
    } else if (lowerName.contains(QLatin1String("lock")) || lowerName.contains(QLatin1String("secure"))) {
        painter.setPen(QPen(QColor(0x6B, 0x6B, 0x6B), 7));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the
        // ellipse, ending at y 23 where the two lines take over. The body is painted last and
        // covers their lower ends.
        painter.drawArc(QRectF(18, 6, 28, 34), 0, 180 * 16);
        painter.drawLine(QPointF(18, 23), QPointF(18, 30));
        painter.drawLine(QPointF(46, 23), QPointF(46, 30));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xD4, 0xA0, 0x17));
        painter.drawRoundedRect(QRectF(10, 28, 44, 32), 5, 5);
    } else if (lowerName.contains(QLatin1String("doublearrow"))) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x55, 0x55, 0x55));
        painter.drawPolygon(QPolygonF{QPointF(14, 26), QPointF(32, 6), QPointF(50, 26)});
        painter.drawPolygon(QPolygonF{QPointF(14, 38), QPointF(32, 58), QPointF(50, 38)});
    } else if (lowerName.contains(QLatin1String("server"))) {
        circle(QColor(0x2E, 0x8A, 0xF7));
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(20, 4, 24, 56));
        painter.drawLine(QPointF(4, 32), QPointF(60, 32));
        painter.drawLine(QPointF(32, 4), QPointF(32, 60));
        painter.drawLine(QPointF(9, 18), QPointF(55, 18));
        painter.drawLine(QPointF(9, 46), QPointF(55, 46));
    } else if (lowerName.contains(QLatin1String("webpage")) || lowerName.contains(QLatin1String("page"))
               || lowerName.contains(QLatin1String("document"))) {
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 3));
        painter.setBrush(Qt::white);
        painter.drawPolygon(
            QPolygonF{QPointF(12, 4), QPointF(42, 4), QPointF(54, 16), QPointF(54, 60), QPointF(12, 60)});
        painter.setPen(QPen(QColor(0x2E, 0x8A, 0xF7), 4));
        // Gives three lines, at 24, 33 and 42; the next would be at 51, past the limit.
        for (int y = 24; y <= 50; y += 9)
            painter.drawLine(QPointF(20, y), QPointF(46, y));
    } else {
        // An unknown picture: a neutral grey file.
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 3));
        painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
        painter.drawPolygon(
            QPolygonF{QPointF(12, 4), QPointF(42, 4), QPointF(54, 16), QPointF(54, 60), QPointF(12, 60)});
    }
    return pixmap;
}

} // namespace

QIcon Icon(const QString& name)
{
    static QHash<QString, QIcon> cache;
    const QString base = baseName(name);
    auto it = cache.constFind(base);
    if (it != cache.constEnd())
        return *it;
    QIcon icon;
    // An empty name, or ".png" alone, keeps a null icon, which is cached like the others.
    if (!base.isEmpty()) {
        icon = platform::Picture(base);
        if (icon.isNull())
            icon.addPixmap(drawn(base));
    }
    // Stored whichever way it was made, so a picture missing at the first request is not looked
    // for again during this run.
    cache.insert(base, icon);
    return icon;
}

QPixmap Pixmap(const QString& name, int size)
{
    return Icon(name).pixmap(size, size);
}

} // namespace WindowPictures
