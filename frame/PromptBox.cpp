/*
 * Runs a message box and reports the clicked button by its position in the caller's list. Each
 * prompt is offered to PromptSeam first, and a box is made only when the seam declines. warning
 * and question are fixed button sets over exec.
 */
#include "PromptBox.h"

#include "PromptSeam.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QPushButton>

int PromptBox::exec(QMessageBox::Icon icon, const QString& title, const QString& text, const QStringList& buttons,
                    QWidget* parent, int seamDefault)
{
    PromptRecord record;
    record.kind = QStringLiteral("messagebox");
    record.title = title;
    record.text = text;
    record.buttons = buttons;
    int answer = seamDefault;
    if (PromptSeam::intercept(record, seamDefault, &answer))
        return answer;
    QPointer<QMessageBox> box = new QMessageBox(icon, title, text, QMessageBox::NoButton, parent,
                                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box->setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> added;
    for (int i = 0; i < buttons.size(); ++i)
        added.append(box->addButton(buttons.at(i), i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    box->exec();
    if (!box)
        return -1;   // deleted with its parent while it ran
    // added keeps the caller's order, so a click on the second button gives 1. A null
    // clickedButton() is not in the list and gives -1.
    const int clicked = added.indexOf(box->clickedButton());
    delete box.data();
    return clicked;
}

void PromptBox::warning(const QString& title, const QString& text, QWidget* parent)
{
    exec(QMessageBox::Warning, title, text, {QStringLiteral("确定")}, parent);
}

bool PromptBox::question(const QString& title, const QString& text, QWidget* parent)
{
    const QStringList buttons{QStringLiteral("确定"), QStringLiteral("取消")};
    // Questions answer the seam as the prompt dialog's do: Accepted is yes.
    if (PromptSeam::isActive())
        return exec(QMessageBox::Question, title, text, buttons, parent, QDialog::Accepted) == QDialog::Accepted;
    // Here 0 means "确定", while the seam path above compares with Accepted, which is 1. As an index
    // 1 would be "取消", so the two tests can't be merged.
    return exec(QMessageBox::Question, title, text, buttons, parent) == 0;
}
