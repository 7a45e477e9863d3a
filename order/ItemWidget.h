#pragma once
// One level row of the quote panel: side tag, level badge, price, volume.
#include "lumotrade_global.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QuoteLabel;

class LUMO_EXPORT ItemWidget : public QWidget
{
    Q_OBJECT
public:
    // The three quote colours, shared by the panel's summary and every row;
    // filled by Hqpk::GetColor.
    struct Colors
    {
        QColor up;
        QColor level;
        QColor down;
        // 0 rising, 1 unchanged, any other falling.
        const QColor& of(int style) const { return style == 0 ? up : style == 1 ? level : down; }
    };
    static Colors& colors();

    ItemWidget(int level, bool isBuy, QWidget* parent = nullptr);

    // A zero price or volume (also empty or not a number) shows "-".
    void SetValue(QString price, QString volume);
    // 0 rising, 1 unchanged, any other falling: price and volume colour.
    void SetLabelStyle(int style);
    // The locked level's side tag is red, every other grey.
    void SetLabellColor(bool locked);
    QString GetPrice() const;
    QString GetVol() const;

private:
    // Gives a widget a style sheet unless it has that one already: setting
    // one restyles the widget even when the text is the same.
    static void changeStyleSheet(QWidget* widget, const QString& sheet);

    QLabel* m_sideLabel;
    QLabel* m_levelLabel;
    QuoteLabel* m_priceLabel;
    QuoteLabel* m_volumeLabel;
};
