#pragma once
// A painted hint bubble shown below a widget, with a small pointer under its
// left part. It is a frameless window of its own, deleted when it closes or
// with the widget it belongs to.
#include "lumotrade_global.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class LUMO_EXPORT CTooltip : public QWidget
{
    Q_OBJECT
public:
    explicit CTooltip(QWidget* widget);
    ~CTooltip() override;

    void setMessageText(const QString& text);
    QString messageText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;

    QPointer<QWidget> m_widget;
    QString m_text;
};
