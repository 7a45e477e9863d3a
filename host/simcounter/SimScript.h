#pragma once
// Scripted answers and per-function behaviour of the simulated counter:
// queued answers, refused sends, delays and the thread an answer comes from.
// Used on the GUI thread only.
#include "SimCall.h"

#include <QHash>
#include <QQueue>

class SimScript
{
public:
    struct Plan
    {
        bool refuse = false;
        int refusedResult = 0;   // what SendRequest returns when refused (0 or less)
        bool queued = false;     // answer holds a queued answer
        bool stateful = true;    // else an empty success answer
        SimAnswer answer;
        int delayMs = 0;
        bool onGuiThread = false;
    };

    void setScripted(bool on) { m_scripted = on; }
    bool scripted() const { return m_scripted; }
    void setFallThrough(bool on) { m_fallThrough = on; }
    void queue(const QByteArray& funcid, const SimAnswer& answer);
    void refuseNext(const QByteArray& funcid, int result = 0);
    void setDelay(const QByteArray& funcid, int ms);
    // The next request of the function only (queued, one per request).
    void delayNext(const QByteArray& funcid, int ms);
    // An empty funcid sets the default of every function.
    void setOnGuiThread(const QByteArray& funcid, bool on);

    // What to do with the next request of the function; takes what it uses.
    Plan take(const QByteArray& funcid);

private:
    bool m_scripted = false;
    bool m_fallThrough = false;
    bool m_defaultOnGuiThread = false;
    QHash<QByteArray, QQueue<SimAnswer>> m_answers;
    QHash<QByteArray, QQueue<int>> m_refusals;
    QHash<QByteArray, QQueue<int>> m_nextDelays;
    QHash<QByteArray, int> m_delays;
    QHash<QByteArray, bool> m_onGuiThread;
};
