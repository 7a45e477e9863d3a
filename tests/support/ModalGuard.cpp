/*
 * Polls the application's active modal widget from a timer tick. A window meets the oldest queued
 * handler if there is one. Otherwise it is timed, and rejected once the same window has stayed up
 * for the grace time. Both paths add a record to one closed list and emit the signal, and tests
 * read that list afterwards.
 */
#include "ModalGuard.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtDebug>

ModalGuard::ModalGuard(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    QObject::connect(m_timer, &QTimer::timeout, this, &ModalGuard::tick);
}

ModalGuard* ModalGuard::instance()
{
    // Belongs to the application; made again should a test make a new one.
    static QPointer<ModalGuard> guard;
    // The QPointer turns null when the application deletes the guard, so a later application gets
    // a new one.
    if (!guard)
        guard = new ModalGuard(qApp);
    return guard;
}

void ModalGuard::start(int intervalMs)
{
    m_timer->start(intervalMs);
}

void ModalGuard::stop()
{
    m_timer->stop();
}

void ModalGuard::answerNext(Handler handler)
{
    m_handlers.enqueue(std::move(handler));
}

QList<ClosedModal> ModalGuard::closed() const
{
    return m_closed;
}

QList<ClosedModal> ModalGuard::takeClosed()
{
    QList<ClosedModal> taken;
    taken.swap(m_closed);
    return taken;
}

ClosedModal ModalGuard::describe(QWidget* modal)
{
    ClosedModal record;
    record.className = QString::fromLatin1(modal->metaObject()->className());
    record.title = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        record.text = box->text();
    return record;
}

void ModalGuard::tick()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        m_seen = nullptr;
        return;
    }
    // A window goes to one handler only. If that handler leaves it open, later ticks skip this
    // branch, keep the other handlers queued and time the window like a stray one.
    if (!m_handlers.isEmpty() && modal != m_answered) {
        m_answered = modal;
        ClosedModal record = describe(modal);
        record.answered = true;
        m_closed.append(record);
        const Handler handler = m_handlers.dequeue();
        handler(modal);
        emit modalClosed(record);
        return;
    }
    // The first sighting only starts the clock, so a window that closes by itself in time leaves
    // no record.
    if (modal != m_seen) {
        m_seen = modal;
        m_seenFor.start();
        return;
    }
    if (m_seenFor.elapsed() >= m_graceMs)
        closeActiveModal();
}

bool ModalGuard::closeActiveModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    const ClosedModal record = describe(modal);
    qWarning("test kit: closed an unexpected modal %s \"%s\" %s", qPrintable(record.className),
             qPrintable(record.title), qPrintable(record.text));
    m_closed.append(record);
    m_seen = nullptr;
    emit modalClosed(record);
    // reject() makes a dialog's exec() return Rejected; other widgets have no result and are just
    // closed.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return true;
}
