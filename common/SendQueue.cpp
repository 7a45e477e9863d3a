/*
 * Runs a list of callbacks one at a time from a single-shot timer, rearmed only once a callback
 * has returned. Guard and callback may stop, restart or delete the queue, so after each of them
 * sendNext checks the QPointer and the generation before it touches a member.
 */
#include "SendQueue.h"

#include <QPointer>

SendQueue::SendQueue(int gapMs, QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);   // a coarse timer may fire early
    m_timer.setInterval(gapMs < 0 ? 0 : gapMs);
    connect(&m_timer, &QTimer::timeout, this, &SendQueue::sendNext);
}

bool SendQueue::start(QVector<Send> sends, Guard guard)
{
    if (isRunning())
        return false;
    m_timer.stop();
    ++m_generation;
    m_sends = std::move(sends);
    m_guard = std::move(guard);
    m_next = 0;
    m_total = m_sends.size();
    if (isRunning())
        m_timer.start();
    return true;
}

void SendQueue::stop()
{
    m_timer.stop();
    ++m_generation;
    // Cutting the list to the part already sent makes isRunning() false while sent() and total()
    // keep their figures: stopped after 2 of 5, they still read 2 and 5.
    m_sends.resize(m_next);
    m_guard = {};
}

void SendQueue::sendNext()
{
    if (!isRunning())
        return;
    const int generation = m_generation;
    QPointer<SendQueue> self(this);
    if (m_guard && !m_guard()) {
        if (!self || generation != m_generation)
            return;
        stop();
        emit cutShort(m_next, m_total);
        return;
    }
    if (!self || generation != m_generation)
        return;
    // Works on a copy with the index already advanced, since the callback may replace or shorten
    // m_sends while it runs.
    const Send send = m_sends.at(m_next++);
    send();   // may run a nested loop, in which the page may go or stop us
    if (!self || generation != m_generation)
        return;
    if (isRunning())
        m_timer.start();
    else
        emit finished();
}
