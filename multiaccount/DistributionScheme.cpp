/*
 * Works out how many shares each ticked account gets when an order is spread over several
 * accounts. The scheme index selects the rule in run(), which returns one quantity text per row,
 * and kind() says whether the input is a quantity, an amount or a ratio. Money becomes shares
 * through canBuy, in whole hundreds, and most schemes then cap the result by what the account can
 * use. Unreadable numbers count as 0, and nothing here keeps state between calls.
 */
#include "DistributionScheme.h"
#include "SaturatingAdd.h"

#include <QObject>

#include <cmath>
#include <limits>

namespace {

// The largest double below 2^63 with room for the x100 of whole hundreds.
const double kMaxHundreds = 9.0e16;

QString quantityText(qint64 value)
{
    return QString::number(value);
}

QVector<int> walkOrder(const QVector<int>& visual, int rows)
{
    if (!visual.isEmpty())
        return visual;
    QVector<int> order(rows);
    for (int i = 0; i < rows; ++i)
        order[i] = i;
    return order;
}

int tickedCount(const QVector<DistributionScheme::Row>& rows)
{
    int n = 0;
    for (const auto& r : rows)
        n += r.ticked ? 1 : 0;
    return n;
}

} // namespace

// The position in this list is the scheme index that kind() and run() switch on, so the order must
// not change on its own.
QStringList DistributionScheme::names()
{
    return {QObject::tr("等量平均分配"), QObject::tr("等额平均分配"), QObject::tr("总额按顺序分配"),
            QObject::tr("总额平均分配"), QObject::tr("总额按可用比例分配"),
            QObject::tr("总额按总资产比例分配"), QObject::tr("总量按顺序分配"),
            QObject::tr("总量平均分配"), QObject::tr("总量按可用比例分配"),
            QObject::tr("按账户总资产比例分配"), QObject::tr("按单股持仓固定比例")};
}

DistributionScheme::Kind DistributionScheme::kind(int index)
{
    switch (index) {
    case 0: case 6: case 7: return Quantity;
    case 8: case 9: case 10: return Ratio;
    default: return Amount;
    }
}

QString DistributionScheme::caption(Kind kind)
{
    switch (kind) {
    case Quantity: return QObject::tr("数量");
    case Ratio: return QObject::tr("比例");
    default: return QObject::tr("金额");
    }
}

qint64 DistributionScheme::wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    return ok ? v : 0;
}

double DistributionScheme::decimalNumber(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

qint64 DistributionScheme::canBuy(double amount, double price, bool buying)
{
    if (!std::isfinite(price) || !(price > 0) || !std::isfinite(amount) || !(amount > 0))
        return 0;
    // A buy keeps 3 percent back. With 10200 at a price of 10, buying leaves about 9902.9, or 9.9
    // hundreds, and gives 900; selling has 10.2 hundreds and gives 1000.
    const double a = buying ? amount / 1.03 : amount;
    const double h = a / price / 100.0;
    if (!std::isfinite(h) || h >= kMaxHundreds)
        return 0;
    return qint64(std::trunc(h)) * 100;
}

qint64 DistributionScheme::capByUsable(const QString& canUse, qint64 quantity)
{
    const qint64 c = wholeNumber(canUse);
    // A wish for 1000 with 800 usable gives 800; a negative or unreadable usable figure gives 0.
    const qint64 v = c >= quantity ? quantity : c;
    return v > 0 ? v : 0;
}

qint64 DistributionScheme::clampToQuantity(double value)
{
    if (!std::isfinite(value) || value <= 0)
        return 0;
    // Checked before the cast, because converting a double outside the range of qint64 is
    // undefined.
    if (value >= double(std::numeric_limits<qint64>::max() / 2))
        return std::numeric_limits<qint64>::max() / 2;
    return qint64(std::trunc(value));
}

QStringList DistributionScheme::run(int index, const QVector<Row>& rows, const QVector<int>& visualOrder,
                                    double input, double price, bool buying)
{
    if (index < 0 || index >= kCount)
        return {};
    const double I = std::isfinite(input) && input > 0 ? std::trunc(input) : 0.0;
    const int n = rows.size();
    QStringList out;
    for (int i = 0; i < n; ++i)
        out.append(QStringLiteral("0"));

    // With a total of 1000 and usable quantities of 600, 700 and 500, scheme 6 gives 600, 400 and
    // 0. Rows are walked in the order seen on screen, but results are stored under the model row.
    if (index == 2 || index == 6) {
        // The accounts at the top take all they can until the total is used.
        double restAmount = I;
        qint64 restCount = clampToQuantity(I);
        for (int row : walkOrder(visualOrder, n)) {
            if (row < 0 || row >= n || !rows.at(row).ticked)
                continue;
            if (index == 2) {
                const double c6 = qMax(0.0, decimalNumber(rows.at(row).fundAvl));
                out[row] = quantityText(canBuy(qMin(c6, restAmount), price, buying));
                // The rest falls by the account's whole available money, not by the cost of the
                // rounded quantity.
                restAmount = c6 < restAmount ? restAmount - c6 : 0.0;
            } else {
                const qint64 c2 = qMax<qint64>(0, wholeNumber(rows.at(row).canUse));
                out[row] = quantityText(qMin(c2, restCount));
                restCount = c2 < restCount ? restCount - c2 : 0;
            }
        }
        return out;
    }

    // The divisions by this count below are reached only for a ticked row, so it is at least 1
    // there.
    const int ticked = tickedCount(rows);
    double s6 = 0, s7 = 0;
    for (const Row& r : rows) {
        if (r.ticked) {
            s6 = saturatingAdd(s6, decimalNumber(r.fundAvl));
            s7 = saturatingAdd(s7, decimalNumber(r.assets));
        }
    }
    for (int row = 0; row < n; ++row) {
        const Row& r = rows.at(row);
        if (!r.ticked)
            continue;
        qint64 q = 0;
        switch (index) {
        case 0: {
            const qint64 c2 = qMax<qint64>(0, wholeNumber(r.canUse));
            q = double(c2) > I ? clampToQuantity(I) : c2;
            break;
        }
        case 1: q = capByUsable(r.canUse, canBuy(I, price, buying)); break;
        case 3: q = capByUsable(r.canUse, canBuy(I / ticked, price, buying)); break;
        case 4:
            q = s6 > 0 ? capByUsable(r.canUse, canBuy(I * decimalNumber(r.fundAvl) / s6, price, buying)) : 0;
            break;
        case 5:
            q = s7 > 0 ? capByUsable(r.canUse, canBuy(I * decimalNumber(r.assets) / s7, price, buying)) : 0;
            break;
        // Each share is rounded down to whole hundreds: 1000 over 3 accounts gives 300 each, and
        // the remainder is not handed out.
        case 7: q = capByUsable(r.canUse, clampToQuantity(std::trunc(I / ticked / 100.0) * 100.0)); break;
        case 8: q = capByUsable(r.canUse, canBuy(decimalNumber(r.fundAvl) * I / 100.0, price, buying)); break;
        case 9: q = capByUsable(r.canUse, canBuy(decimalNumber(r.assets) * I / 100.0, price, buying)); break;
        case 10: {
            const double c5 = double(wholeNumber(r.holding));
            // The input is a percentage of the holding: 30 percent of 1500 is 4.5 hundreds, so
            // 400, before the cap.
            q = capByUsable(r.canUse, clampToQuantity(std::trunc(I * c5 / 100.0 / 100.0) * 100.0));
            break;
        }
        default: break;
        }
        out[row] = quantityText(q);
    }
    return out;
}

qint64 DistributionScheme::total(const QVector<bool>& ticked, const QStringList& quantities)
{
    qint64 sum = 0;
    const int n = qMin(ticked.size(), quantities.size());
    for (int i = 0; i < n; ++i) {
        if (ticked.at(i))
            sum = saturatingAdd(sum, qMax<qint64>(0, wholeNumber(quantities.at(i))));
    }
    return sum;
}

QString DistributionScheme::assignedMoney(const QString& quantity, double price)
{
    const double q = double(wholeNumber(quantity));
    // Uses the same 3 percent margin as canBuy: 1000 shares at 10 show as 10300.000.
    double money = q * price * 1.03;
    if (!std::isfinite(money))
        money = 0;
    return QString::number(money, 'f', 3);
}

qint64 DistributionScheme::quickFill(int index, int divisor, const QString& usableText, double price,
                                     bool buying)
{
    if (divisor < 1)
        return 0;
    const double u = decimalNumber(usableText);
    const bool priced = std::isfinite(price) && price > 0;
    double value = 0;
    switch (kind(index)) {
    case Ratio:
        // Whole-number division, so a third is 33.
        value = 100 / divisor;
        break;
    case Quantity: {
        double base = 0;
        if (!buying)
            base = double(wholeNumber(usableText));
        else if (priced)
            base = std::trunc(u / 1.03 / price / 100.0) * 100.0;
        // Rounded to hundreds again after dividing: a base of 4800 split by 5 is 960 and becomes
        // 900.
        value = std::trunc(std::trunc(base / divisor) / 100.0) * 100.0;
        break;
    }
    case Amount: {
        double t = 0;
        // For a buy the usable figure is already money; for a sale it is a number of shares and
        // needs a valid price to become an amount.
        if (buying)
            t = std::trunc(u);
        else if (priced)
            t = std::trunc(u * price);
        value = std::trunc(t / divisor);
        break;
    }
    }
    if (!std::isfinite(value) || value < 0)
        return 0;
    return qint64(qMin(value, kInputMaximum));
}
