#pragma once
// A row or column of checkable text buttons with a coloured line that
// slides to the checked one; reports the index to switch the page behind.
#include "lumotrade_global.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QVariant>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QVariantAnimation;

class LUMO_EXPORT CButtonGroup : public QWidget
{
    Q_OBJECT
public:
    explicit CButtonGroup(QWidget* parent = nullptr);

    // 0 column with the line left, 1 column line right, 2 row line on top,
    // 3 row line at the bottom; other values leave the widget without
    // buttons until a valid position is set.
    void setButtonPosition(int position);
    void addButtons(QList<QString> texts);
    void setInit();
    void setLineHeight(int height) { m_lineHeight = height; }
    void setLineColor(QColor colour) { m_lineColor = colour; }

    int currentIndex() const { return m_currentIndex; }
    int lineOffset() const { return m_lineOffset; }
    QList<QAbstractButton*> buttons() const { return m_buttons; }
    QVariantAnimation* animation() const { return m_animation; }

public slots:
    void onButtonClicked(int id);
    void onValueChanged(QVariant value);

signals:
    void signal_changeNavWidgetIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void deleteLayout();
    bool inColumn() const { return m_position == 0 || m_position == 1; }

    int m_position = 1;
    int m_currentIndex = 0;
    int m_previousIndex = 0;
    int m_lineOffset = 0;
    int m_lineHeight = 3;
    QColor m_lineColor{60, 120, 216, 255};
    QSize m_buttonSize{120, 60};
    QButtonGroup* m_buttonGroup;
    QVariantAnimation* m_animation;
    QList<QAbstractButton*> m_buttons;
};
