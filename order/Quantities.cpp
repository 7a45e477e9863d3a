/*
 * Turns a maximum, a price and a typed figure into what the quantity box and the line under it
 * show. The quick-quantity functions return a QuantityFill, which tells the caller to leave the
 * box, empty it or set a value, and QuantityFill::set clamps that value to the box's range. Amount
 * input turns shares into money on the way to the box, while quantityLineOf goes back through
 * sharesForAmount so that it compares shares with the maximum.
 */
#include "Quantities.h"

#include "Func.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CWtModule", text);
}

// A missing key looks up an empty text, which fails to parse and so counts as 0, like any other
// text that is no integer.
qint64 intOf(const QHash<QString, QString>& strategy, const char* key)
{
    bool ok = false;
    const qint64 value = strategy.value(QLatin1String(key)).toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

qint64 clampQuantity(qint64 value)
{
    return qBound<qint64>(0, value, kMaxOrderQuantity);
}

qint64 clampQuantity(double value)
{
    // The range is tested before the cast, since converting a double outside the range of qint64
    // is undefined. Infinity gives 0 here, not the maximum.
    if (!std::isfinite(value) || value <= 0)
        return 0;
    if (value >= double(kMaxOrderQuantity))
        return kMaxOrderQuantity;
    return qint64(value);
}

qint64 quantityFigureOf(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

qint64 roundDownToHundred(qint64 quantity)
{
    return quantity / 100 * 100;
}

qint64 sharesForAmount(qint64 amount, double price)
{
    if (!std::isfinite(price) || price <= 0 || amount <= 0)
        return 0;
    const double milli = price * 1000;
    if (milli >= 9.0e15)
        return 0;
    // 10000 at 12.5 gives 10000000 / 12500 = 800 shares. A price below 0.001 is cut to 0 and has
    // to leave before the division.
    const quint64 p = quint64(milli);
    if (p == 0)
        return 0;
    return qint64(quint64(amount) * 1000 / p);
}

qint64 amountForShares(qint64 quantity, double price)
{
    if (!std::isfinite(price) || price <= 0 || quantity <= 0)
        return 0;
    return clampQuantity(std::round(double(quantity) * price));
}

QuantityFill divisorQuantity(qint64 maximum, int n, bool byAmount, double price)
{
    if (n <= 0)
        return QuantityFill::nothing();
    // With a maximum of 1000 and n 3, 333 is cut to 300; in amount input at 12.5 that becomes
    // 3750.
    const qint64 q = roundDownToHundred(qMax<qint64>(0, maximum) / n);
    return QuantityFill::set(byAmount ? amountForShares(q, price) : q);
}

QuantityFill fractionQuantity(qint64 maximum, int n, bool byAmount, double price)
{
    if (maximum < 100 || n < 0)
        return QuantityFill::empty();
    qint64 q = n == 0 ? maximum : roundDownToHundred(maximum / n);
    if (byAmount) {
        // A maximum of 1050 with n 4 gives 262, cut to 200; at 12.5 that is 1250 fen x 200 / 100 =
        // 2500 yuan. An unusable price gives 0, which sets the box to 0 rather than emptying it.
        const qint64 fen = std::isfinite(price) && price > 0 ? std::llround(price * 100) : 0;
        q = clampQuantity(double(fen) * double(q) / 100);
    }
    return QuantityFill::set(q);
}

QuantityFill percentQuantity(qint64 maximum, qint64 percent)
{
    if (maximum == 0)
        return QuantityFill::empty();
    // A percentage above 100 % is read as it stands; the box clamps the result.
    return QuantityFill::set(roundDownToHundred(clampQuantity(double(maximum) * double(percent) / 100)));
}

QHash<QString, QString> positionStrategyKeys(int side, int row)
{
    const bool buy = side == 0;
    const QString type = buy ? QStringLiteral("iBuyType") : QStringLiteral("iSellType");
    const QString ratio = buy ? QStringLiteral("iBuyRatioType") : QStringLiteral("iSellRatioType");
    switch (row) {
    case 0:
    case 1:
    // The row number is the ratio type and also the suffix of the key that strategyQuantity reads,
    // such as iBuyRatio1.
    case 2: return {{type, QStringLiteral("1")}, {ratio, QString::number(row)}};
    case 3: return {{type, QStringLiteral("2")}};
    case 4: return {{type, buy ? QStringLiteral("3") : QStringLiteral("-1")}};
    case 5:
        if (buy)
            return {{type, QStringLiteral("-1")}};
        return {};
    default: return {};
    }
}

QuantityFill strategyQuantity(int side, int row, const QHash<QString, QString>& strategy, qint64 maximum,
                              double price)
{
    const bool buy = side == 0;
    if (maximum == 0)
        return QuantityFill::nothing();
    switch (row) {
    case 0:
    case 1:
    case 2: {
        const QByteArray key = (buy ? QByteArray("iBuyRatio") : QByteArray("iSellRatio")) + QByteArray::number(row);
        return percentQuantity(maximum, intOf(strategy, key.constData()));
    }
    case 3: return QuantityFill::set(qMin(intOf(strategy, buy ? "iBuyQty" : "iSellQty"), maximum));
    case 4: {
        if (!buy)
            return QuantityFill::nothing();
        if (!std::isfinite(price) || price < 0.000001)
            return QuantityFill::empty();
        const double hands = double(intOf(strategy, "iBuyMoney")) / price / 100;
        // Money of 11000 at 12.5 gives 8.8 hands, about 880 shares, cut to 800. The cap comes
        // after the cut, so a maximum of 750 gives 750.
        return QuantityFill::set(qMin(clampQuantity(hands * 100) / 100 * 100, maximum));
    }
    default: return QuantityFill::nothing();
    }
}

QuantityLine quantityLineOf(int side, bool byAmount, qint64 value, double price, qint64 maximum,
                            const QString& unit)
{
    QuantityLine line;
    if (value <= 0) {
        line.dash = true;
        line.oneLine = line.twoLines = QStringLiteral("-");
        return line;
    }
    qint64 quantity = value;
    double money = 0;
    QString words;
    if (!byAmount) {
        money = double(value) * (std::isfinite(price) ? price : 0);
        // Clamping first keeps the narrowing to int within range.
        words = NumberToBigChinese(int(clampQuantity(value))) + unit;
    } else {
        quantity = sharesForAmount(value, price);
        money = double(value);
        words = NumberToBigChinese(int(clampQuantity(roundDownToHundred(quantity)))) + unit;
    }
    if (maximum < quantity) {
        line.warning = true;
        line.oneLine = line.twoLines =
            side == 0 ? tr("注意：买入数量大于可买数量") : tr("注意：卖出数量大于可卖数量");
        return line;
    }
    const QString amount = MoneyDigitalFormat(QString::number(money, 'f', 2));
    line.oneLine = words + tr(" 金额%1元").arg(amount);
    line.twoLines = words + tr("\n金额%1元").arg(amount);
    return line;
}
