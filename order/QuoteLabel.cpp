/*
 * Draws a figure in a box sized from a sample text. A new sample, font or style computes the fixed
 * size again, while a new colour only repaints. Once a colour is set, paintEvent draws the text
 * itself instead of leaving it to QLabel.
 */
#include "QuoteLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

QuoteLabel::QuoteLabel(QWidget* parent)
    : QuoteLabel(QString(), parent)
{
}

QuoteLabel::QuoteLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), m_sample(QStringLiteral("00000.00%"))
{
    setTextFormat(Qt::PlainText);
    fixSize();
}

void QuoteLabel::setSampleText(const QString& sample)
{
    m_sample = sample;
    fixSize();
}

void QuoteLabel::setTextColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize QuoteLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    return QSize(metrics.horizontalAdvance(m_sample) + margins.left() + margins.right(),
                 metrics.height() + margins.top() + margins.bottom());
}

QSize QuoteLabel::minimumSizeHint() const
{
    return sizeHint();
}

void QuoteLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fixSize();
}

// With its least and largest sizes the same, a new text does not ask the
// layout to lay the label out again.
void QuoteLabel::fixSize()
{
    setFixedSize(sizeHint());
}

void QuoteLabel::paintEvent(QPaintEvent* event)
{
    // A disabled label goes to QLabel even with a colour set, so it keeps the look of the disabled
    // state.
    if (!m_color.isValid() || !isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(m_color);
    // The painter does not mirror alignment by itself, so it is resolved for the layout direction
    // first.
    painter.drawText(contentsRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())), text());
}
