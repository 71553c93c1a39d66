#include "dump/RepaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

RepaintPacer::RepaintPacer(QWidget* window, int intervalMs)
    : QObject(window),
      m_window(window),
      m_intervalMs(intervalMs)
{
    m_held.setSingleShot(true);
    connect(&m_held, &QTimer::timeout, this, &RepaintPacer::release);
    window->installEventFilter(this);
}

bool RepaintPacer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::UpdateRequest || m_releasing)
        return false;
    if (!m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= m_intervalMs) {
        m_sinceRepaint.start();
        if (m_beforeRepaint)
            m_beforeRepaint();
        return false;
    }
    // Too soon: the dirty regions stay marked and are painted together when
    // the interval is up. Qt sends no further request for this window until
    // this one has been handled, so one timer is enough.
    if (!m_held.isActive())
        m_held.start(static_cast<int>(m_intervalMs - m_sinceRepaint.elapsed()));
    return true;
}

void RepaintPacer::release()
{
    m_sinceRepaint.start();
    if (m_beforeRepaint)
        m_beforeRepaint();
    m_releasing = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(m_window, &request);
    m_releasing = false;
}
