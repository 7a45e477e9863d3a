#pragma once
// The quantity arithmetic of the multi-account page: money into whole
// hundreds of shares at the working price, the cap by what an account can
// buy or sell, the eleven distribution schemes over the account rows, the
// amount column and the quick fractions of the usable total. Pure functions;
// quantities in 64 bits, doubles checked before any conversion, and never a
// negative quantity or a "nan" text.
#include "lumotrade_global.h"

#include <QString>
#include <QStringList>
#include <QVector>

class LUMO_EXPORT DistributionScheme
{
public:
    enum Kind { Quantity, Amount, Ratio };
    static const int kCount = 11;
    static constexpr double kInputMaximum = 100000000.0;

    // One account row as the schemes read it (columns 0, 2, 5, 6 and 7).
    struct Row
    {
        bool ticked = false;
        QString canUse;     // column 2, 可买数量 / 可卖数量
        QString holding;    // column 5, 持仓数量
        QString fundAvl;    // column 6, 可用资金
        QString assets;     // column 7, 总资产
    };

    // The combo texts, index = scheme number.
    static QStringList names();
    // Quantity 0, 6, 7; ratio 8, 9, 10; amount 1 to 5 and any other index.
    static Kind kind(int index);
    // "数量", "金额" or "比例".
    static QString caption(Kind kind);

    // A text as a whole number: base-10 digits with an optional sign, else 0.
    static qint64 wholeNumber(const QString& text);
    // A text as a decimal number; not a number, or not finite, gives 0.
    static double decimalNumber(const QString& text);

    // The shares, in whole hundreds, that the amount buys at the price;
    // divided by 1.03 first when buying. 0 for a price or an amount that is
    // not above 0, and for a result beyond 64 bits.
    static qint64 canBuy(double amount, double price, bool buying);
    // The quantity capped by column 2 (read as a whole number); never below 0.
    static qint64 capByUsable(const QString& canUse, qint64 quantity);

    // Runs scheme index over the rows: the column-3 text of each row, in
    // model order. visualOrder lists the model rows as the view shows them
    // (schemes 2 and 6 walk it); an empty list means model order. Any index
    // outside 0 to 10 gives an empty list (nothing is written).
    static QStringList run(int index, const QVector<Row>& rows, const QVector<int>& visualOrder,
                           double input, double price, bool buying);

    // The sum of column 3 over the ticked rows, in 64 bits.
    static qint64 total(const QVector<bool>& ticked, const QStringList& quantities);
    // Column 4: quantity x price x 1.03 with three decimals.
    static QString assignedMoney(const QString& quantity, double price);

    // The value a quick button (divisor 1 to 5) puts into the input, from
    // the usable total's text, clamped to the input's range.
    static qint64 quickFill(int index, int divisor, const QString& usableText, double price,
                            bool buying);

private:
    static qint64 clampToQuantity(double value);
};
