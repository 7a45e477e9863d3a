#pragma once
// A widget painted all over in one colour.
#include "lumotrade_global.h"

#include <QColor>
#include <QWidget>

class LUMO_EXPORT CColorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CColorWidget(QString colorName, QWidget* parent = nullptr);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
