#pragma once
// A seam in the prompt classes: while it is active, a prompt is recorded and
// answered from a queue instead of running its modal loop. Tests use it so
// that no modal prompt can hang them.
#include "lumotrade_global.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PromptRecord
{
    QString kind;        // "information", "question", "toast", "messagebox", ...
    QString title;
    QString text;
    QStringList buttons; // button texts in the order shown
    int answer = -1;     // the answer that was returned
    QString sideText;    // the large side label of a question, when shown
    QString sideStyle;   // its style sheet (its colour)
};

class LUMO_EXPORT PromptSeam
{
public:
    static void setActive(bool active);
    static bool isActive();
    // Queues the answer of the next prompt (the value the prompt returns,
    // for example QDialog::Accepted or a button index, as the class says).
    static void pushAnswer(int answer);
    static void clear();
    static QList<PromptRecord> records();
    static QList<PromptRecord> takeRecords();

    // Called by a prompt class before it runs its loop. Returns true when the
    // seam is active: the prompt is recorded and *answer holds the queued
    // answer, or defaultAnswer when none is queued.
    static bool intercept(PromptRecord record, int defaultAnswer, int* answer);
};
