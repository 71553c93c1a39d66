/*
 * Draws one star and holds no rating itself: each paint asks PictureFor what to show, and entry
 * and press go out as signals carrying the star's number. Neither handler requests a repaint, so
 * the owner must call update() when its rating changes.
 */
#include "support/StarCanvas.h"

#include "platform/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

StarCanvas::StarCanvas(int number, QWidget* parent) : QWidget(parent), m_number(number)
{
    setObjectName(QStringLiteral("CV_Star_%1").arg(number));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void StarCanvas::paintEvent(QPaintEvent*)
{
    // Recorded before the picture is looked up, so PaintedPicture() tells the requested state even
    // when no picture is found.
    m_painted = PictureFor ? PictureFor(m_number) : StarPicture::Off;
    const QIcon picture = platform::Picture(StarPictureName(m_painted));
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture.pixmap(size(), devicePixelRatioF()));
}

void StarCanvas::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    Q_EMIT MouseEnter(m_number);
}

void StarCanvas::mousePressEvent(QMouseEvent* event)
{
    // The press is not followed further (no drag, no release handling).
    event->accept();
    Q_EMIT MouseDown(m_number);
}
