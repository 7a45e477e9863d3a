#include "ModalGuard.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtDebug>

ModalGuard::ModalGuard(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    QObject::connect(m_timer, &QTimer::timeout, this, &ModalGuard::closeActiveModal);
}

ModalGuard* ModalGuard::instance()
{
    static ModalGuard* guard = new ModalGuard(qApp);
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

bool ModalGuard::closeActiveModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    ClosedModal record;
    record.className = QString::fromLatin1(modal->metaObject()->className());
    record.title = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        record.text = box->text();
    qWarning("test kit: closed an unexpected modal %s \"%s\" %s", qPrintable(record.className),
             qPrintable(record.title), qPrintable(record.text));
    m_closed.append(record);
    emit modalClosed(record);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return true;
}
