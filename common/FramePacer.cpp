#include "FramePacer.h"

#include <QAbstractItemView>
#include <QWidget>

namespace {

// The item view of a widget that is one, or is one's viewport.
QAbstractItemView* itemViewOf(QWidget* widget)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        return view;
    auto* view = widget ? qobject_cast<QAbstractItemView*>(widget->parentWidget()) : nullptr;
    return view && view->viewport() == widget ? view : nullptr;
}

} // namespace

FramePacer::FramePacer(QWidget* widget, QObject* parent, int frameMs)
    : QObject(parent), m_widget(widget), m_frameMs(frameMs)
{
    m_frame.setSingleShot(true);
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
    if (m_frame.isActive())
        return;
    const qint64 left = m_sincePaint.isValid() ? m_frameMs - m_sincePaint.elapsed() : 0;
    m_frame.start(int(qBound<qint64>(0, left, m_frameMs)));
}

void FramePacer::newBurst()
{
    m_sincePaint.invalidate();
    if (m_holding)
        m_frame.start(0);
}

void FramePacer::flush()
{
    m_frame.stop();
    if (!m_holding)
        return;
    // An item view lays its items out late, and would paint once more
    // after that: it lays them out now, still held.
    if (QAbstractItemView* view = itemViewOf(m_widget))
        view->doItemsLayout();
    release();
    if (m_widget)
        m_widget->repaint();
    m_sincePaint.start();
}

void FramePacer::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (m_widget)
        m_widget->setUpdatesEnabled(true);
}
