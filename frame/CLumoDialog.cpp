/*
 * Builds the modal prompts, the batch box and the hint bubbles. The single-message information,
 * both question functions and toast each make a dialog for one call, fill its labels and buttons,
 * fit its size and pass it to run, which returns the seam's answer or enters the modal loop. Texts
 * and hidden parts must be settled before the fitting, because the size comes from the contents. A
 * toast also starts a one-second timer whose ticks rewrite the OK text and at last accept the
 * dialog. An event filter on the two buttons moves the focus by key and restyles them.
 */
#include "CLumoDialog.h"
#include "ui_CLumoDialog.h"

#include "CMessageBox.h"
#include "CTooltip.h"
#include "CTranslator.h"
#include "ErrorText.h"
#include "PromptSeam.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimerEvent>

namespace {

const int kCountdownMs = 1000;

QString traditionalWhenActive(const QString& text)
{
    if (CTranslator::getCurrentLanguage() == CTranslator::LangTraditional)
        return CTranslator::getTraditional(text);
    return text;
}

// A prompt made for one call. Its owner may be deleted while the prompt
// runs its loop, and the prompt with it; the guard then notices.
class Owned
{
public:
    explicit Owned(QWidget* owner) : m_dialog(new CLumoDialog(owner)) {}
    // Once the owner has deleted the dialog, the guard is null and this delete does nothing, so
    // the dialog is not freed twice.
    ~Owned() { delete m_dialog.data(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    CLumoDialog* operator->() const { return m_dialog.data(); }

private:
    QPointer<CLumoDialog> m_dialog;
};

bool isKey(QEvent* event, int first, int second)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The type test above makes this cast valid: a KeyPress event is a QKeyEvent.
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == first || key == second;
}

} // namespace

QString CLumoDialog::focusStyle()
{
    static const QString style = QStringLiteral(
        "QPushButton{color:white;background-color:rgb(14 , 150 , 254);border-radius:3px;padding-left:10px;padding-right:10px;}"
        "QPushButton:hover{color:white;background-color:rgb(44 , 137 , 255);padding-left:10px;padding-right:10px;}"
        "QPushButton:pressed{color:white;background-color:rgb(14 , 135 , 228);padding-left:10px;padding-right:10px;}");
    return style;
}

QString CLumoDialog::noFocusStyle()
{
    static const QString style = QStringLiteral(
        "QPushButton{color:white;border-radius:3px;padding-left:10px;padding-right:10px;}"
        "QPushButton:hover{color:white;background-color:rgb(44 , 137 , 255);padding-left:10px;padding-right:10px;}"
        "QPushButton:pressed{color:white;background-color:rgb(14 , 135 , 228);padding-left:10px;padding-right:10px;}");
    return style;
}

QString CLumoDialog::redSideStyle() { return QStringLiteral("color: rgb(255, 43, 72);"); }
QString CLumoDialog::blueSideStyle() { return QStringLiteral("color: rgb(36, 143, 231);"); }

CLumoDialog::CLumoDialog(QWidget* owner)
    : QDialog(owner)
    , ui(new Ui::CLumoDialog)
{
    ui->setupUi(this);
    // Messages come from the counter and the host: shown as text, never as markup.
    ui->msg_lbl->setTextFormat(Qt::PlainText);
    ui->op_lbl->setTextFormat(Qt::PlainText);
    // CustomizeWindowHint drops the default title bar hints, so the bar asks for a title and no
    // close button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowTitle(translated(QStringLiteral("提示")));
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    setupButtons();
}

CLumoDialog::~CLumoDialog()
{
    delete ui;
}

void CLumoDialog::setupButtons()
{
    setTabOrder(ui->ok_btn, ui->cancel_btn);
    ui->ok_btn->installEventFilter(this);
    ui->cancel_btn->installEventFilter(this);
    ui->ok_btn->setFocus();
    // The first styles are set by hand, since the filter restyles only on focus events and none
    // arrives before the window is shown.
    ui->ok_btn->setStyleSheet(focusStyle());
    ui->cancel_btn->setStyleSheet(noFocusStyle());
}

QString CLumoDialog::translated(const QString& text)
{
    // Kept in a local so that the pointer passed on stays valid during the lookup. A text without
    // a translation comes back as it was.
    const QByteArray source = text.toUtf8();
    return QCoreApplication::translate("CLumoDialog", source.constData());
}

void CLumoDialog::takeOutSideSpacers()
{
    for (QSpacerItem* spacer : {ui->spacer_left, ui->spacer_middle}) {
        if (!spacer)
            continue;
        // The layout gives up ownership with removeItem, so the spacer has to be deleted here.
        ui->horizontalLayout_top->removeItem(spacer);
        delete spacer;
    }
    // Cleared so that a second call skips them instead of deleting them again.
    ui->spacer_left = nullptr;
    ui->spacer_middle = nullptr;
}

void CLumoDialog::fitToContents()
{
    ui->msg_lbl->adjustSize();
    adjustSize();
}

int CLumoDialog::run(const QString& kind)
{
    PromptRecord record;
    record.kind = kind;
    record.title = windowTitle();
    record.text = ui->msg_lbl->text();
    for (QPushButton* button : {ui->ok_btn, ui->cancel_btn}) {
        // isHidden and not isVisible: the dialog has not been shown yet, so isVisible would be
        // false for both buttons, while isHidden is true only for one hidden on purpose.
        if (!button->isHidden())
            record.buttons.append(button->text());
    }
    if (!ui->op_lbl->isHidden()) {
        record.sideText = ui->op_lbl->text();
        record.sideStyle = ui->op_lbl->styleSheet();
    }
    // Counts as a refusal if the seam takes over without setting an answer.
    int answer = QDialog::Rejected;
    if (PromptSeam::intercept(record, QDialog::Accepted, &answer))
        return answer;
    return exec();
}

void CLumoDialog::information(const QString& title, const QString& message, const QString& okText,
                              QWidget* parent)
{
    // Must pass false: with true, getErrorMsg would open this notice again and the two would call
    // each other without end.
    const QString text = getErrorMsg(traditionalWhenActive(message), false);
    // The focus widget may be null too; the dialog then has no owner.
    Owned dialog(parent ? parent : QApplication::focusWidget());
    dialog->setWindowTitle(translated(title));
    dialog->ui->op_lbl->hide();
    dialog->ui->cancel_btn->hide();
    dialog->ui->msg_lbl->setText(translated(text));
    dialog->ui->ok_btn->setText(translated(okText));
    dialog->takeOutSideSpacers();
    dialog->ui->msg_lbl->setMinimumWidth(300);
    dialog->fitToContents();
    dialog->run(QStringLiteral("information"));
}

bool CLumoDialog::question(const QString& title, const QString& opText, const QString& message, int colour,
                           const QString& okText, const QString& cancelText)
{
    Owned dialog(QApplication::focusWidget());
    dialog->setWindowTitle(translated(title));
    dialog->ui->op_lbl->setText(opText);
    // The side text and the message go in untranslated; the title and button texts pass through
    // the translator.
    dialog->ui->op_lbl->setStyleSheet(colour == 1 ? redSideStyle() : blueSideStyle());
    dialog->ui->msg_lbl->setText(message);
    dialog->ui->ok_btn->setText(translated(okText));
    dialog->ui->cancel_btn->setText(translated(cancelText));
    dialog->fitToContents();
    // Cancel and Escape end as Rejected, so only an accepted prompt gives true.
    return dialog->run(QStringLiteral("question")) == QDialog::Accepted;
}

bool CLumoDialog::question(const QString& title, const QString& message, const QString& okText,
                           const QString& cancelText)
{
    Owned dialog(QApplication::focusWidget());
    dialog->setWindowTitle(title);
    dialog->ui->op_lbl->hide();
    dialog->ui->msg_lbl->setText(message);
    dialog->ui->ok_btn->setText(translated(okText));
    dialog->ui->cancel_btn->setText(translated(cancelText));
    dialog->takeOutSideSpacers();
    dialog->fitToContents();
    return dialog->run(QStringLiteral("question")) == QDialog::Accepted;
}

void CLumoDialog::toast(const QString& title, const QString& message, int seconds, const QString& okText)
{
    Owned dialog(QApplication::focusWidget());
    dialog->setWindowTitle(translated(title));
    dialog->ui->op_lbl->hide();
    dialog->ui->cancel_btn->hide();
    dialog->ui->msg_lbl->setText(message);
    dialog->takeOutSideSpacers();
    // Zero or a negative value becomes 1, so the toast opens with "(1)" and closes on its first
    // tick.
    const int left = seconds > 0 ? seconds : 1;
    dialog->ui->ok_btn->setText(translated(okText) + QStringLiteral("(%1)").arg(left));
    // Started before run, because run returns only when the toast is over; the ticks are delivered
    // inside its modal loop. If the seam answers instead, the timer ends with the dialog.
    dialog->initAndStartTimer(left);
    dialog->fitToContents();
    dialog->run(QStringLiteral("toast"));
}

void CLumoDialog::information(const QString& title, const QStringList& messages, const QString& /*okText*/)
{
    // Not held by Owned: the box is shown without a loop of its own, outlives this call and
    // deletes itself on close.
    auto* box = new CMessageBox(title, QApplication::focusWidget());
    // The total goes first, since the box works out its share at each message: with 4 messages the
    // bar is set to 25, 50, 75 and 100.
    box->SetTotalCounts(messages.size());
    box->show();
    for (int i = 0; i < messages.size(); ++i)
        box->SetMessages(translated(QStringLiteral("第%1笔: ")).arg(i + 1) + messages.at(i));
}

QString CLumoDialog::getErrorMsg(QString message, bool show)
{
    const QString cleaned = traditionalWhenActive(ErrorText::withoutCodes(message));
    // The notice cleans its text through this function again, but with show off, so it opens once.
    if (show)
        information(QStringLiteral("提示"), cleaned, QStringLiteral("确定"), nullptr);
    return cleaned;
}

void CLumoDialog::showTooltip(QWidget* widget, const QString& text)
{
    if (!widget)
        return;
    auto* tip = new CTooltip(widget);
    tip->setMessageText(text);
    // The tip is a window of its own and needs screen coordinates. For a widget 80 wide and 24
    // high its top left corner lands on the widget's point (40, 23), on the last pixel row.
    tip->move(widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() - 1)));
    tip->show();
}

void CLumoDialog::initAndStartTimer(int seconds)
{
    // Ends a count-down still running; its id would otherwise be overwritten and that timer could
    // no longer be killed.
    stopCountdown();
    m_secondsLeft = seconds;
    m_timerId = startTimer(kCountdownMs, Qt::CoarseTimer);
}

void CLumoDialog::stopCountdown()
{
    if (m_timerId != -1) {
        killTimer(m_timerId);
        m_timerId = -1;
    }
}

void CLumoDialog::timerEvent(QTimerEvent* event)
{
    // Ticks of other timers belong to the base class.
    if (event->timerId() != m_timerId || m_timerId == -1) {
        QDialog::timerEvent(event);
        return;
    }
    // Started with 3, the ticks leave 2, 1 and 0, and the dialog accepts itself on the third.
    --m_secondsLeft;
    if (m_secondsLeft <= 0) {
        stopCountdown();
        accept();
        return;
    }
    const QString text = ui->ok_btn->text();
    // Replaces the old count: "OK(3)" is cut to "OK" and becomes "OK(2)". Without a bracket
    // indexOf gives -1, left(-1) keeps the whole text, and the count is simply appended.
    ui->ok_btn->setText(text.left(text.indexOf(QLatin1Char('('))) + QStringLiteral("(%1)").arg(m_secondsLeft));
}

// Connected by its name when setupUi runs, so renaming the slot or the button breaks the click
// without a compile error.
void CLumoDialog::on_ok_btn_clicked()
{
    stopCountdown();
    accept();
}

void CLumoDialog::on_cancel_btn_clicked()
{
    reject();
}

bool CLumoDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool isOk = watched == ui->ok_btn;
    const bool isCancel = watched == ui->cancel_btn;
    // With both buttons shown, Tab goes forward from OK and back from Cancel, so the focus moves
    // between the two. Returning true keeps the key from also being handled by the button.
    if (isOk && isKey(event, Qt::Key_Right, Qt::Key_Tab)) {
        focusNextChild();
        return true;
    }
    if (isCancel && isKey(event, Qt::Key_Left, Qt::Key_Tab)) {
        focusPreviousChild();
        return true;
    }
    // Only the style changes here; the event goes on to the button, which needs it for its own
    // focus handling.
    if ((isOk || isCancel) && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        auto* button = static_cast<QPushButton*>(watched);
        button->setStyleSheet(event->type() == QEvent::FocusIn ? focusStyle() : noFocusStyle());
    }
    return QDialog::eventFilter(watched, event);
}
