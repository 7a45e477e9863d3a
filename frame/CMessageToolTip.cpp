#include "CMessageToolTip.h"

#include <CSkin.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>

namespace {

const int kFadeDuration = 2500;
// Share of the fade during which the toast stays fully opaque.
const qreal kOpaqueShare = 0.6;

} // namespace

CMessageToolTip::CMessageToolTip(int kind, QString text, QWidget* parent)
    : QWidget(parent)
{
    resize(160, 25);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("iconLabel"));
    icon->setGeometry(5, 5, 16, 16);
    icon->setStyleSheet(QStringLiteral("border-image:url(%1);").arg(iconPath(kind)));
    m_messageLabel = new QLabel(this);
    m_messageLabel->setTextFormat(Qt::PlainText);   // the counter's texts, never markup
    m_messageLabel->setText(text);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setGeometry(25, 2, 120, 20);
    hide();
}

QString CMessageToolTip::iconPath(int kind)
{
    switch (kind) {
    case Succeed:
        return QStringLiteral(":/images/images/toast_succeed.png");
    case Error:
        return QStringLiteral(":/images/images/toast_error.png");
    case Warning:
        return QStringLiteral(":/images/images/toast_warn.png");
    default:
        return QStringLiteral(":/images/images/toast_hint.png");
    }
}

void CMessageToolTip::SetMessageLabel(QString text)
{
    m_messageLabel->setText(text);
}

void CMessageToolTip::ReSize(int width, int height)
{
    resize(width, height);
    m_messageLabel->resize(width, 20);
}

// A fade still running belongs to the previous message: it must not hide
// the toast that is being shown again.
void CMessageToolTip::stopFade()
{
    if (!m_fade)
        return;
    disconnect(m_fade, nullptr, this, nullptr);
    m_fade->stop();
}

void CMessageToolTip::SetAutoHide()
{
    stopFade();
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(1.0);
    setGraphicsEffect(effect);

    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(kFadeDuration);
    fade->setStartValue(1.0);
    fade->setKeyValueAt(kOpaqueShare, 1.0);
    fade->setEndValue(0.0);
    connect(fade, &QAbstractAnimation::finished, this, &QWidget::hide);
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void CMessageToolTip::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.save();
    painter.setPen(QPen(QBrush(QColor(172, 172, 172, 255)), 1, Qt::DashLine));
    const bool modal = window()->windowModality() != Qt::NonModal;
    PelnoraSkin::CSkin::Instance()->fillRect(painter, QRectF(0, 0, width(), height()),
                                             modal ? QStringLiteral("PopupCaption")
                                                   : QStringLiteral("FrameCaption"));
    // A stroked rectangle covers its width plus the pen: this outline runs
    // one pixel inside the right and bottom edges.
    painter.drawRect(0, 0, width() - 2, height() - 2);
    painter.restore();
    painter.end();
    QWidget::paintEvent(event);
}
