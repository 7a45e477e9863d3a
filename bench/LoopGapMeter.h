#pragma once
// The longest gap between two ticks of a timer on the GUI thread while it
// runs: how long the event loop was kept from turning.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

class LoopGapMeter : public QObject
{
public:
    explicit LoopGapMeter(int intervalMs)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this]() {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    // Stops the meter; the longest gap in milliseconds, the last one included.
    double stop()
    {
        m_timer.stop();
        m_longest = qMax(m_longest, m_clock.nsecsElapsed() - m_last);
        return m_longest / 1e6;
    }
    // Milliseconds since start().
    qint64 elapsedMs() const { return m_clock.elapsed(); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
