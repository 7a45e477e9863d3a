#pragma once
// The system's modal prompt: a coloured side label, a message and up to two
// buttons, opened through the static functions below. Every prompt asks the
// prompt seam first, so tests answer it without a modal loop.
#include "lumotrade_global.h"

#include <QDialog>
#include <QString>
#include <QStringList>

namespace Ui { class CLumoDialog; }

class LUMO_EXPORT CLumoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CLumoDialog(QWidget* owner = nullptr);
    ~CLumoDialog() override;

    // One-button notice on parent, or on the focus widget when parent is null.
    static void information(const QString& title, const QString& message, const QString& okText,
                            QWidget* parent = nullptr);
    // Confirmation with the side label; colour 1 paints it red, any other blue.
    static bool question(const QString& title, const QString& opText, const QString& message, int colour,
                         const QString& okText, const QString& cancelText);
    // Confirmation without the side label.
    static bool question(const QString& title, const QString& message, const QString& okText,
                         const QString& cancelText);
    // A notice that closes itself after seconds (at least 1).
    static void toast(const QString& title, const QString& message, int seconds, const QString& okText);
    // The messages, numbered, in a batch progress box.
    static void information(const QString& title, const QStringList& messages, const QString& okText);
    // The message without the counter's error codes and braces.
    static QString getErrorMsg(QString message, bool show = false);
    // A hint bubble below widget.
    static void showTooltip(QWidget* widget, const QString& text);

    // Starts the one-second count-down with seconds left.
    void initAndStartTimer(int seconds);
    int countdownTimerId() const { return m_timerId; }
    int secondsLeft() const { return m_secondsLeft; }

    static QString focusStyle();
    static QString noFocusStyle();
    static QString redSideStyle();
    static QString blueSideStyle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private slots:
    void on_ok_btn_clicked();
    void on_cancel_btn_clicked();

private:
    static QString translated(const QString& text);
    void setupButtons();
    void takeOutSideSpacers();
    void fitToContents();
    void stopCountdown();
    // Runs the prompt modally, or takes the seam's answer when it is active.
    int run(const QString& kind);

    Ui::CLumoDialog* ui;
    int m_timerId = -1;
    int m_secondsLeft = 0;
};
