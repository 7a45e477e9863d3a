/*
 * Styles the text as an underlined link; the caller's style is appended last, so its declarations
 * win.
 */
#include "CClickLabel.h"

CClickLabel::CClickLabel(QString text, QString style, QWidget* parent)
    : QLabel(parent)
{
    setText(text);
    setStyleSheet(QStringLiteral("text-decoration:underline;margin-left:2px;") + style);
    setCursor(Qt::PointingHandCursor);
}

void CClickLabel::mouseReleaseEvent(QMouseEvent*)
{
    emit signal_clicked();
}
