#pragma once
// Sends spread over time on the GUI thread: one send a turn of the event
// loop, at least the gap after the previous one has returned (a gap of 0:
// the next turn), never with the thread asleep. A send that runs a prompt
// holds the queue back until it returns.
//
// A confirmed run goes out in full, each send once: while a run is going, a
// new start is refused and leaves it alone. Only stop() (the page going,
// its session changing) or the run's guard failing before a send ends it
// early. The queue belongs to its page (Qt parent) and stops with it.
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
    using Guard = std::function<bool()>;

    explicit SendQueue(int gapMs, QObject* parent = nullptr);

    // Starts a run. Each send captures what the user confirmed, so later
    // changes of the form do not reach it. The guard, when given, is asked
    // before each send: false ends the run there (cutShort). Returns false,
    // and changes nothing, while another run is going.
    bool start(QVector<Send> sends, Guard guard = {});
    // Drops what is not yet sent; sent() keeps the count that went.
    void stop();

    bool isRunning() const { return m_next < m_sends.size(); }
    int total() const { return m_total; }   // sends of the last run started
    int sent() const { return m_next; }     // of them, sent so far

signals:
    // After the last send has returned (not after a stop).
    void finished();
    // The guard failed before a send: nothing more of the run goes out.
    void cutShort(int sent, int total);

private:
    void sendNext();

    QVector<Send> m_sends;
    Guard m_guard;
    int m_next = 0;
    int m_total = 0;
    int m_generation = 0;   // bumped by start and stop
    QTimer m_timer;
};
