#pragma once
// Keeps modal windows from hanging a test. A test that expects a modal
// window queues a handler with answerNext(): the next modal window that
// shows is handed to it (from inside the window's own loop). Any other modal
// window still open after the grace time is rejected and recorded, so a test
// can assert that nothing unexpected appeared. A timer that also runs inside
// nested event loops does the watching.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>

#include <functional>

class QTimer;
class QWidget;

struct ClosedModal
{
    QString className;   // "QMessageBox", "CSelectMarketDlg", ...
    QString title;
    QString text;        // a message box's text, else empty
    bool answered = false;   // handed to a queued handler rather than rejected
};

class ModalGuard : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(QWidget* modal)>;

    static ModalGuard* instance();

    void start(int intervalMs = 20);
    void stop();
    // How long an unexpected modal window may stay open (default 2000 ms).
    void setGraceMs(int ms) { m_graceMs = ms; }

    // The next modal window goes to this handler, which should close it
    // (accept, reject, click a button).
    void answerNext(Handler handler);
    int pendingAnswers() const { return m_handlers.size(); }
    void clearAnswers() { m_handlers.clear(); }

    QList<ClosedModal> closed() const;
    QList<ClosedModal> takeClosed();

    // Rejects the active modal widget now, if there is one; true when it did.
    bool closeActiveModal();

signals:
    void modalClosed(const ClosedModal& modal);

private:
    explicit ModalGuard(QObject* parent = nullptr);
    void tick();
    static ClosedModal describe(QWidget* modal);

    QTimer* m_timer;
    int m_graceMs = 2000;
    QQueue<Handler> m_handlers;
    QPointer<QWidget> m_seen;       // the modal window being timed
    QPointer<QWidget> m_answered;   // the last one handed to a handler
    QElapsedTimer m_seenFor;
    QList<ClosedModal> m_closed;
};
