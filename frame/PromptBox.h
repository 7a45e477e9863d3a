#pragma once
// The standard message box of the pages that show one (warnings, the
// multi-account questions, the order form's batch notice): plain text, the
// system's own button texts, asked through the prompt seam first. The box is
// made on the heap behind a guard, never on the stack: the host may delete
// the parent, and the box with it, while the box runs its own loop. The
// caller guards its own page across the call.
#include "lumotrade_global.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

class LUMO_EXPORT PromptBox
{
public:
    // Shows the box with the buttons in order and returns the index of the
    // button clicked, -1 when it was closed otherwise or deleted meanwhile.
    // The seam records kind "messagebox" and returns its queued answer, or
    // seamDefault.
    static int exec(QMessageBox::Icon icon, const QString& title, const QString& text,
                    const QStringList& buttons, QWidget* parent, int seamDefault = 0);
    // A warning with one "确定" button.
    static void warning(const QString& title, const QString& text, QWidget* parent);
    // A question with "确定" and "取消": true for "确定". The seam's answer
    // is QDialog::Accepted for "确定" (the default), anything else for no.
    static bool question(const QString& title, const QString& text, QWidget* parent);
};
