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

void SendQueue::start(QVector<Send> sends)
{
    m_timer.stop();
    ++m_generation;
    m_sends = std::move(sends);
    m_next = 0;
    if (isRunning())
        m_timer.start();
}

void SendQueue::stop()
{
    m_timer.stop();
    ++m_generation;
    m_sends.clear();
    m_next = 0;
}

void SendQueue::sendNext()
{
    if (!isRunning())
        return;
    const Send send = m_sends.at(m_next++);
    const int generation = m_generation;
    QPointer<SendQueue> self(this);
    send();   // may run a nested loop, in which the page may go or stop us
    if (!self || generation != m_generation)
        return;
    if (isRunning())
        m_timer.start();
    else
        emit finished();
}
