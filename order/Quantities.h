#pragma once
// Quantity arithmetic of the order form, in 64 bits: the maximum's figure,
// the fraction buttons and list rows, the position strategy, the amount of
// money that stands for shares, and the line under the quantity box.
//
// Side 0 is the buy form; any other side is the sell form.
#include "lumotrade_global.h"

#include <QHash>
#include <QString>

// The range of the quantity box, for shares and for amounts alike.
constexpr qint64 kMaxOrderQuantity = 999999999;

LUMO_EXPORT qint64 clampQuantity(qint64 value);
LUMO_EXPORT qint64 clampQuantity(double value);
// The figure of a label such as "canbuy" as a decimal integer; 0 for "-",
// an error text or anything else.
LUMO_EXPORT qint64 quantityFigureOf(const QString& text);
LUMO_EXPORT qint64 roundDownToHundred(qint64 quantity);

// What a quick quantity does to the quantity box.
struct QuantityFill
{
    enum Action { Nothing, Empty, Set };
    Action action = Nothing;
    qint64 value = 0;   // clamped to the box's range
    static QuantityFill nothing() { return {}; }
    static QuantityFill empty() { return {Empty, 0}; }
    static QuantityFill set(qint64 v) { return {Set, clampQuantity(v)}; }
    bool operator==(const QuantityFill& o) const { return action == o.action && value == o.value; }
};

// Shares bought by an amount of money: (amount x 1000) / (price x 1000 cut
// to an integer); 0 when that price is 0. Not rounded, not clamped.
LUMO_EXPORT qint64 sharesForAmount(qint64 amount, double price);
// The amount that buys a quantity, rounded to the nearest yuan.
LUMO_EXPORT qint64 amountForShares(qint64 quantity, double price);

// The list row or the default divisor n: the maximum / n rounded down to
// 100 (as an amount in amount input). n 0 (or below) changes nothing.
LUMO_EXPORT QuantityFill divisorQuantity(qint64 maximum, int n, bool byAmount, double price);
// The fraction buttons: n 0 is the whole maximum unrounded, else the
// maximum / n rounded down to 100; a maximum below 100 empties the box. In
// amount input the price in fen times the quantity, in yuan.
LUMO_EXPORT QuantityFill fractionQuantity(qint64 maximum, int n, bool byAmount, double price);
// A percentage of the maximum rounded down to 100; a maximum of 0 empties the box.
LUMO_EXPORT QuantityFill percentQuantity(qint64 maximum, qint64 percent);

// The keys a Return on a row of the quantity list writes to the position
// strategy (empty for the sell form's row 5).
LUMO_EXPORT QHash<QString, QString> positionStrategyKeys(int side, int row);
// The quantity that row's strategy gives with the maximum and the price.
LUMO_EXPORT QuantityFill strategyQuantity(int side, int row, const QHash<QString, QString>& strategy,
                                          qint64 maximum, double price);

// The line under the quantity box.
struct QuantityLine
{
    bool dash = false;     // "-": value 0
    bool warning = false;  // more than the maximum
    QString oneLine;       // words and money on one line (or the warning)
    QString twoLines;      // the money on a second line
};
LUMO_EXPORT QuantityLine quantityLineOf(int side, bool byAmount, qint64 value, double price, qint64 maximum,
                                        const QString& unit);
