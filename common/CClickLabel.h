/*
 * Gives QLabel a click signal, raised from the mouse release alone, whichever button was let go.
 */
#pragma once
// A link-like label that reports clicks.
#include "lumotrade_global.h"

#include <QLabel>

class LUMO_EXPORT CClickLabel : public QLabel
{
    Q_OBJECT
public:
    CClickLabel(QString text, QString style, QWidget* parent = nullptr);

signals:
    void signal_clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
