#pragma once
// Sends spread over time on the GUI thread: one send a turn of the event
// loop, at least the gap after the previous one has returned, never with the
// thread asleep. A send that runs a prompt holds the queue back until it
// returns. The queue belongs to its page (Qt parent) and stops with it; the
// page stops it when its session changes.
#include "lumotrade_global.h"

#include <QObject>
#include <QTimer>
#include <QVector>
#include <functional>

class LUMO_EXPORT SendQueue : public QObject
{
    Q_OBJECT
public:
    using Send = std::function<void()>;

    explicit SendQueue(int gapMs, QObject* parent = nullptr);

    // Replaces whatever is queued. Each send captures what the user confirmed,
    // so later changes of the form do not reach it.
    void start(QVector<Send> sends);
    void stop();

    bool isRunning() const { return m_next < m_sends.size(); }
    int total() const { return m_sends.size(); }
    int sent() const { return m_next; }

signals:
    // After the last send has returned (not after a stop).
    void finished();

private:
    void sendNext();

    QVector<Send> m_sends;
    int m_next = 0;
    int m_generation = 0;   // bumped by start and stop
    QTimer m_timer;
};
