#pragma once
// The texts of an order's confirmation: the price line, the question's
// body for a single order or a batch, and the after-hours tips.
#include "lumotrade_global.h"

#include <QString>

// Market order: "委托类型：" and the type, with the protection price when the
// price box is in use (STAR); otherwise "委托价格：" and the price.
LUMO_EXPORT QString orderPriceLine(bool marketOrder, const QString& typeText, bool protectionPrice,
                                   const QString& priceText);

struct OrderConfirmation
{
    QString operation;   // the order button's text
    QString code;
    QString name;
    qint64 quantity = 0;
    QString unit;
    QString priceLine;
    // Batch forms only.
    bool batch = false;
    QString strategy;
    int rangeLow = 0;
    int rangeHigh = 0;
    qint64 orders = 0;
    int lastQuantity = 0;
};
LUMO_EXPORT QString orderConfirmationText(const OrderConfirmation& c);

// The tip appended for an after-hours order (empty for any other button text).
LUMO_EXPORT QString afterHoursTip(int side, const QString& buttonText);
