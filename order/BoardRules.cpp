/*
 * Derives from one stock row what an order form shows and permits: board tag, batch limits, units,
 * reference and default prices, and the quote summary. boardRulesOf comes first, since
 * correctSplitFields and quoteSummaryOf take its result; stockPricesOf likewise supplies the
 * prices that the summary repeats. Row values are texts, read through integerOf or priceValueOf,
 * which turn unreadable input into 0 so that the callers can compare and divide without checks of
 * their own. No state is kept between calls.
 */
#include "BoardRules.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CWtModule", text);
}

qint64 integerOf(const QString& text)
{
    return text.trimmed().toLongLong();   // 0 when not a number or out of range
}

// Shares to hands of 100, rounded half up, without overflow.
qint64 handsOf(qint64 shares)
{
    // Lowering the largest values by 50 first leaves room for the rounding term. 149 shares give 1
    // hand and 150 give 2.
    const qint64 most = std::numeric_limits<qint64>::max() - 50;
    return (std::min(shares, most) + 50) / 100;
}

QString marginTag(const StockRow& row)
{
    QString text;
    if (row.value(QStringLiteral("stkrzrqflag")) == QLatin1String("1"))
        text += QLatin1Char('R');
    if (row.value(QStringLiteral("stk300flag")) == QLatin1String("1"))
        text += QLatin1String("300");
    // Both flags share one pair of brackets, giving "[R]", "[300]" or "[R300]"; without either
    // there are no empty brackets.
    return text.isEmpty() ? QString() : QLatin1Char('[') + text + QLatin1Char(']');
}

} // namespace

QStringList stockRowFields()
{
    QStringList fields = {
        QStringLiteral("market"), QStringLiteral("stkcode"), QStringLiteral("stkname"),
        QStringLiteral("submkttype"), QStringLiteral("phytime"), QStringLiteral("stkrzrqflag"),
        QStringLiteral("stk300flag"), QStringLiteral("cxcyflag"), QStringLiteral("stktype"),
        QStringLiteral("bondintr"), QStringLiteral("phmatchqty"), QStringLiteral("phmatchamt"),
        QStringLiteral("maxriserate"), QStringLiteral("upprice"), QStringLiteral("downprice"),
        QStringLiteral("last_price"), QStringLiteral("lastprice"), QStringLiteral("open_price"),
        QStringLiteral("close_price")};
    // These names, "buy_price1" to "sale_amount5", are put together again in defaultPriceOf and
    // quoteSummaryOf, so a change of pattern must be made in all three places.
    for (int level = 1; level <= 5; ++level) {
        for (const char* side : {"buy", "sale"}) {
            fields << QStringLiteral("%1_price%2").arg(QLatin1String(side)).arg(level)
                   << QStringLiteral("%1_amount%2").arg(QLatin1String(side)).arg(level);
        }
    }
    return fields;
}

BoardRules boardRulesOf(const StockRow& row, int side)
{
    BoardRules rules;
    const QString board = row.value(QStringLiteral("submkttype"));
    rules.submkttype = board;
    if (board == QLatin1String("3ASH")) {
        rules.tag = QStringLiteral("[UK]");
    } else if (board == QLatin1String("0KSH") || board == QLatin1String("1KSH")) {
        const bool cdr = board == QLatin1String("1KSH");
        rules.tag = cdr ? tr("[科CDR]") : tr("[科]");
        // Both STAR codes are reduced to one here, so users of rules.submkttype need to know only
        // "0KSH"; the difference survives in the tag alone.
        rules.submkttype = QStringLiteral("0KSH");
        rules.batchMaxQty = 100000;
        // Side 0 needs at least 200 shares per order, the other side 100; above that the step of 1
        // allows any quantity.
        rules.batchMinQty = side == 0 ? 200 : 100;
        rules.batchQtyStep = 1;
    } else if (board == QLatin1String("0003") || board == QLatin1String("0037")) {
        if (board == QLatin1String("0037")) {
            rules.tag = tr("[创CDR]");
        } else {
            // A flag other than "00" or "01" leaves the tag at its default.
            const QString flag = row.value(QStringLiteral("cxcyflag"));
            if (flag == QLatin1String("00"))
                rules.tag = tr("[创]");
            else if (flag == QLatin1String("01"))
                rules.tag = tr("[创企]");
        }
        rules.batchMaxQty = 300000;
        rules.afterHoursData = true;
    } else {
        // The margin tag is given only to boards not handled above, so a STAR or ChiNext share
        // does not show it even with its flags set.
        rules.tag = marginTag(row);
    }
    return rules;
}

bool inAfterHoursWindow(const QString& phytime)
{
    const qint64 time = integerOf(phytime);
    // Both ends belong to the window. An empty or unreadable time reads as 0 and falls outside.
    return time >= 15050000 && time <= 15300000;
}

SplitFields correctSplitFields(const SplitFields& fields, const BoardRules& rules)
{
    // Starting from a copy keeps the user's own text wherever it is acceptable. A replaced field
    // gets the limit itself: with a maximum of 300000, both an empty field and "500000" become
    // "300000".
    SplitFields out = fields;
    const qint64 high = integerOf(fields.high);
    if (high == 0 || high > rules.batchMaxQty)
        out.high = QString::number(rules.batchMaxQty);
    const qint64 low = integerOf(fields.low);
    if (low == 0 || low < rules.batchMinQty)
        out.low = QString::number(rules.batchMinQty);
    const qint64 decrement = integerOf(fields.decrement);
    // A step of 0 would make the remainder below divide by zero, so 1 stands in for it.
    const int step = rules.batchQtyStep > 0 ? rules.batchQtyStep : 1;
    // A decrement that does not fit is reset to one step, not rounded: with a step of 100, "250"
    // becomes "100".
    if (decrement == 0 || decrement % step != 0)
        out.decrement = QString::number(step);
    return out;
}

bool isInterestBond(const QString& bondintr)
{
    return !bondintr.isEmpty() && priceValueOf(bondintr) > 0;
}

QString shareUnitOf(const QString& stktype, bool bond, const QString& submkttype)
{
    // The board is tested before the type and the bond flag, so a STAR code always counts in
    // shares.
    if (submkttype.contains(QLatin1String("KSH")))
        return tr("股");
    const bool sheets = stktype == QLatin1String("H") || stktype == QLatin1String("G")
                        || stktype == QLatin1String("8") || bond;
    return sheets ? tr("张") : tr("股");
}

bool limitLabelsBold(const QString& stktype, const QString& maxriserate)
{
    const bool type = stktype == QLatin1String("E") || stktype == QLatin1String("L");
    return type && integerOf(maxriserate) == 20;
}

QString changePercentText(const QString& lastPrice, const QString& closePrice)
{
    const double close = priceValueOf(closePrice);
    // Without a usable close the division would give infinity or NaN, so the change is shown as
    // zero. Otherwise a last price of 11 against a close of 10 gives "10.00".
    if (close > -0.000001 && close < 0.000001)
        return QStringLiteral("0.00");
    const double change = (priceValueOf(lastPrice) - close) / close * 100;
    return QString::asprintf("%.2f", change);
}

double priceValueOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

StockPrices stockPricesOf(const StockRow& row)
{
    StockPrices prices;
    prices.upPrice = row.value(QStringLiteral("upprice"));
    prices.downPrice = row.value(QStringLiteral("downprice"));
    // "lastprice" and "last_price" are two different fields: this one feeds the after-hours price,
    // the other the reference price.
    prices.afterHoursPrice = row.value(QStringLiteral("lastprice"));
    prices.refPriceText = row.value(QStringLiteral("last_price"));
    // Before any trade the last price may be empty or zero, and the close takes its place. The
    // text is swapped before the number is read from it, so the two stay in step.
    if (priceValueOf(prices.refPriceText) == 0)
        prices.refPriceText = row.value(QStringLiteral("close_price"));
    prices.refPrice = priceValueOf(prices.refPriceText);
    return prices;
}

double priceStepForDecimals(int decimals)
{
    if (decimals == 2)
        return 0.01;
    if (decimals == 4)
        return 0.0001;
    return 0.001;
}

DefaultPrice defaultPriceOf(const StockRow& row, int side, int level, const QString& refPriceText)
{
    DefaultPrice price;
    // Levels 0 to 4 stand for quote levels 1 to 5 of the opposite side: side 0 with level 0 reads
    // "sale_price1". Level 5 takes the reference price, 6 empties the field, and any other level
    // leaves the default action.
    if (level >= 0 && level <= 4) {
        const QString field = QStringLiteral("%1_price%2")
                                  .arg(side == 0 ? QLatin1String("sale") : QLatin1String("buy"))
                                  .arg(level + 1);
        price.action = DefaultPrice::Set;
        price.value = priceValueOf(row.value(field));
    } else if (level == 5) {
        price.action = DefaultPrice::Set;
        price.value = priceValueOf(refPriceText);
    } else if (level == 6) {
        price.action = DefaultPrice::Empty;
    }
    return price;
}

QMap<QString, QString> quoteSummaryOf(const StockRow& row, const BoardRules& rules,
                                      const StockPrices& prices, const QuoteSummaryInput& input)
{
    QMap<QString, QString> summary;
    summary.insert(QStringLiteral("decimals"), QString::number(input.decimals));
    if (rules.afterHoursData) {
        summary.insert(QStringLiteral("ph_qty"),
                       QString::number(integerOf(row.value(QStringLiteral("phmatchqty")))));
        summary.insert(QStringLiteral("ph_amt"), row.value(QStringLiteral("phmatchamt")));
        summary.insert(QStringLiteral("ph"), inAfterHoursWindow(input.phytime) ? QStringLiteral("Y")
                                                                             : QStringLiteral("N"));
    }
    const bool bond = isInterestBond(row.value(QStringLiteral("bondintr")));
    // This step must follow the after-hours block, because it reads back the "ph_qty" written
    // there. For boards without that data the value is missing, reads as 0 and is stored as "0".
    if (!bond) {
        const qint64 hands = handsOf(integerOf(summary.value(QStringLiteral("ph_qty"))));
        summary.insert(QStringLiteral("ph_qty"), QString::number(hands));
        // A traded quantity overrides the time window: 250 shares become 3 hands and set "Y" even
        // where "N" was written above.
        if (hands > 0)
            summary.insert(QStringLiteral("ph"), QStringLiteral("Y"));
    }
    // Tells the reader of the summary how many units one quantity step holds, by the same bond
    // test that decided the conversion above.
    summary.insert(QStringLiteral("hand_flag"), bond ? QStringLiteral("1") : QStringLiteral("100"));

    for (int level = 1; level <= 5; ++level) {
        for (const char* key : {"buy_price", "buy_amount", "sale_price", "sale_amount"}) {
            const QString field = QLatin1String(key) + QString::number(level);
            summary.insert(field, row.value(field));
        }
    }
    summary.insert(QStringLiteral("stk_type"), row.value(QStringLiteral("stktype")));
    summary.insert(QStringLiteral("maxriserate"), row.value(QStringLiteral("maxriserate")));
    summary.insert(QStringLiteral("open_price"), row.value(QStringLiteral("open_price")));
    summary.insert(QStringLiteral("stock_code"), row.value(QStringLiteral("stkcode")));
    summary.insert(QStringLiteral("close_price"), row.value(QStringLiteral("close_price")));
    summary.insert(QStringLiteral("stock_name"), input.name);
    summary.insert(QStringLiteral("market"), row.value(QStringLiteral("market")));
    // The reduced board code goes out here, not the row's own, so a "1KSH" share is reported as
    // "0KSH".
    summary.insert(QStringLiteral("submarket"), rules.submkttype);
    summary.insert(QStringLiteral("last_price"), prices.refPriceText);
    summary.insert(QStringLiteral("ph_price"), prices.afterHoursPrice);
    summary.insert(QStringLiteral("up_price"), prices.upPrice);
    summary.insert(QStringLiteral("down_price"), prices.downPrice);
    summary.insert(QStringLiteral("stk_flag"), rules.tag);
    // The change uses the reference price, which may itself be the close; a share without a last
    // price therefore shows "0.00" and not a fall of 100 percent.
    summary.insert(QStringLiteral("zf"), changePercentText(prices.refPriceText,
                                                           row.value(QStringLiteral("close_price"))));
    return summary;
}
