/*
 * Keeps one process-wide state: a switch, a queue of answers and a list of records. Prompts reach
 * it through intercept, which does nothing while the switch is off.
 */
#include "PromptSeam.h"

#include <QQueue>

namespace {

struct SeamState
{
    bool active = false;
    QQueue<int> answers;
    QList<PromptRecord> records;
};

SeamState& state()
{
    static SeamState s;
    return s;
}

} // namespace

void PromptSeam::setActive(bool active) { state().active = active; }
bool PromptSeam::isActive() { return state().active; }
void PromptSeam::pushAnswer(int answer) { state().answers.enqueue(answer); }

void PromptSeam::clear()
{
    // The active switch is left as it is.
    state().answers.clear();
    state().records.clear();
}

QList<PromptRecord> PromptSeam::records() { return state().records; }

QList<PromptRecord> PromptSeam::takeRecords()
{
    QList<PromptRecord> taken;
    taken.swap(state().records);
    return taken;
}

bool PromptSeam::intercept(PromptRecord record, int defaultAnswer, int* answer)
{
    SeamState& s = state();
    if (!s.active)
        return false;
    // Answers go out first in, first out: with 1 queued and default 0, two prompts get 1, then 0.
    record.answer = s.answers.isEmpty() ? defaultAnswer : s.answers.dequeue();
    if (answer)
        *answer = record.answer;
    s.records.append(record);
    return true;
}
