#pragma once
// Closes any modal window a test did not expect, so that no test can hang:
// a timer that runs inside nested event loops too, rejects the active modal
// widget and records what it closed.
#include <QList>
#include <QObject>
#include <QString>

class QTimer;
class QWidget;

struct ClosedModal
{
    QString className;   // "QMessageBox", "CCommonDlg", ...
    QString title;
    QString text;        // a message box's text, else empty
};

class ModalGuard : public QObject
{
    Q_OBJECT
public:
    static ModalGuard* instance();

    void start(int intervalMs = 50);
    void stop();
    QList<ClosedModal> closed() const;
    QList<ClosedModal> takeClosed();

    // Closes the active modal widget now, if there is one; true when it did.
    bool closeActiveModal();

signals:
    void modalClosed(const ClosedModal& modal);

private:
    explicit ModalGuard(QObject* parent = nullptr);
    QTimer* m_timer;
    QList<ClosedModal> m_closed;
};
