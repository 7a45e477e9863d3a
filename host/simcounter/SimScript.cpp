/*
 * Keeps prepared behaviour per function id and combines it into one plan when a call arrives.
 * Queued answers, refusals and single delays are used up in the order they were added, while
 * standing delays and thread choices stay until changed.
 */
#include "SimScript.h"

void SimScript::queue(const QByteArray& funcid, const SimAnswer& answer)
{
    m_answers[funcid].enqueue(answer);
}

void SimScript::refuseNext(const QByteArray& funcid, int result)
{
    m_refusals[funcid].enqueue(result);
}

void SimScript::delayNext(const QByteArray& funcid, int ms)
{
    m_nextDelays[funcid].enqueue(ms);
}

void SimScript::setDelay(const QByteArray& funcid, int ms)
{
    if (ms > 0)
        m_delays.insert(funcid, ms);
    else
        m_delays.remove(funcid);
}

void SimScript::setOnGuiThread(const QByteArray& funcid, bool on)
{
    if (funcid.isEmpty())
        m_defaultOnGuiThread = on;
    else
        m_onGuiThread.insert(funcid, on);
}

SimScript::Plan SimScript::take(const QByteArray& funcid)
{
    Plan plan;
    QQueue<int>& refusals = m_refusals[funcid];
    if (!refusals.isEmpty()) {
        const int result = refusals.dequeue();
        // A positive result is used up without refusing, so it lets one call through. A refusal
        // returns at once and leaves queued answers and single delays for the next call.
        if (result <= 0) {
            plan.refuse = true;
            plan.refusedResult = result;
            return plan;
        }
    }
    QQueue<SimAnswer>& answers = m_answers[funcid];
    if (!answers.isEmpty()) {
        plan.queued = true;
        plan.answer = answers.dequeue();
    }
    plan.stateful = !m_scripted || m_fallThrough;
    plan.delayMs = m_delays.value(funcid, 0);
    QQueue<int>& once = m_nextDelays[funcid];
    // A single delay replaces the standing one for this call, even when it is 0.
    if (!once.isEmpty())
        plan.delayMs = once.dequeue();
    plan.onGuiThread = m_onGuiThread.value(funcid, m_defaultOnGuiThread);
    return plan;
}
