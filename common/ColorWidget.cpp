/*
 * Fills its whole area with the colour named at construction; a name Qt cannot parse leaves
 * m_color invalid.
 */
#include "ColorWidget.h"

#include <QPainter>

CColorWidget::CColorWidget(QString colorName, QWidget* parent)
    : QWidget(parent)
{
    m_color.setNamedColor(colorName);
    setObjectName(QStringLiteral("CColorWidget"));
    resize(400, 300);
    setWindowTitle(tr("CColorWidget"));
}

void CColorWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}
