/*
 * Paints an icon over a given area, with a built-in picture as fallback; the widget calls this for
 * its whole rectangle on each paint.
 */
#include "common/AppIconCanvas.h"

#include "platform/Pictures.h"

#include <QPainter>

void Canvas1_Paint(QPainter& painter, const QRect& area, const QIcon& appIcon)
{
    const QIcon icon = appIcon.isNull() ? platform::Picture(QStringLiteral("Icon_App_Default")) : appIcon;
    if (icon.isNull())
        return;
    // The pixmap is requested at the device's pixel density to stay sharp on high-density screens.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(area, icon.pixmap(area.size(), ratio));
}

AppIconCanvas::AppIconCanvas(const QIcon& appIcon, QWidget* parent) : QWidget(parent), m_icon(appIcon)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void AppIconCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Canvas1_Paint(painter, rect(), m_icon);
}
