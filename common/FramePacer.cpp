#include "FramePacer.h"

#include <QWidget>

FramePacer::FramePacer(QWidget* widget, QObject* parent, int frameMs)
    : QObject(parent), m_widget(widget)
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(frameMs);
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, &FramePacer::flush);
}

FramePacer::~FramePacer()
{
    release();
}

void FramePacer::hold()
{
    if (!m_widget)
        return;
    if (!m_holding) {
        m_holding = true;
        m_widget->setUpdatesEnabled(false);
    }
    if (!m_frame.isActive())
        m_frame.start();
}

void FramePacer::flush()
{
    m_frame.stop();
    if (!m_holding)
        return;
    release();
    if (m_widget)
        m_widget->repaint();
}

void FramePacer::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (m_widget)
        m_widget->setUpdatesEnabled(true);
}
