#pragma once
// A one-line toast with the icon of its kind, shown inside a page; it fades
// out and hides itself after SetAutoHide.
#include "lumotrade_global.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

class LUMO_EXPORT CMessageToolTip : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Succeed = 0, Error = 1, Warning = 2, Hint = 3 };

    CMessageToolTip(int kind, QString text, QWidget* parent = nullptr);

    void SetMessageLabel(QString text);
    void SetAutoHide();
    void ReSize(int width, int height);

    static QString iconPath(int kind);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void stopFade();

    QLabel* m_messageLabel = nullptr;
    QPointer<QPropertyAnimation> m_fade;
};
