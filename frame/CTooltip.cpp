/*
 * Sizes and paints a hint bubble: setMessageText measures the wrapped text and sets the height,
 * and paintEvent draws the body, the arrow and the text from that size.
 */
#include "CTooltip.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace {

const int kMaxWidth = 200;
const int kArrowHeight = 6;
const int kTextLeft = 15;
const int kTextPadding = 8;

QTextOption wrapOption()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

CTooltip::CTooltip(QWidget* widget)
    : QWidget(widget, Qt::Window | Qt::FramelessWindowHint)
    , m_widget(widget)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Lets the screen show through outside the rounded body and beside the arrow.
    setAttribute(Qt::WA_TranslucentBackground);
    setMaximumWidth(kMaxWidth);
}

CTooltip::~CTooltip() = default;

void CTooltip::setMessageText(const QString& text)
{
    m_text = text;
    // Leaves 200 - 15 - 8 = 177 pixels for a line. The tall rectangle below lets the text grow
    // downwards; text 16 high gives a bubble of 16 + 16 + 6 = 38.
    const int textWidth = kMaxWidth - kTextLeft - kTextPadding;
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, textWidth, 10000),
                                                    Qt::TextWordWrap | Qt::TextWrapAnywhere, m_text);
    resize(kMaxWidth, bounds.height() + 2 * kTextPadding + kArrowHeight);
    update();
}

QRect CTooltip::textRect() const
{
    // Leaves out the arrow's strip, so the text is centred in the body.
    return QRect(kTextLeft, 0, width() - kTextLeft, height() - kArrowHeight);
}

void CTooltip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::gray);
    painter.drawRoundedRect(QRectF(0, 0, width(), height() - kArrowHeight), 8, 8);

    const int base = height() - kArrowHeight;
    QPainterPath arrow;
    arrow.moveTo(20, base);
    arrow.lineTo(29, base);
    arrow.lineTo(25, height() + 1);
    arrow.closeSubpath();
    painter.drawPath(arrow);

    painter.setPen(Qt::white);
    painter.drawText(QRectF(textRect()), m_text, wrapOption());
}
