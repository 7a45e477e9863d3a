/*
 * Turns answer rows into the cell texts of four grids. Each grid has three parallel lists, its
 * headers, its kinds and its row builder, which must keep the same length and column order; the
 * column enums rely on that order as well. The builders read the answer only through the Field
 * function and shape values with the helpers at the end, such as averagePrice and matchKind. No
 * state is kept between calls.
 */
#include "OrderRows.h"

#include "CTranslator.h"
#include "Func.h"

#include <QCoreApplication>

namespace {

QString panelText(const char* text)
{
    return QCoreApplication::translate("CWtWidget", text);
}

// The texts are looked up at each call, so they follow the translator installed at that moment.
// The context must be the one the texts are filed under: "CancelOrder" for the cancel table,
// "CWtWidget" for the other three.
QStringList translated(const char* context, std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QCoreApplication::translate(context, text);
    return list;
}

QString name(const OrderRows::Field& field)
{
    return CTranslator::format(field("stkname"), 0);
}

// Short names let a kinds list be checked column by column against its headers.
constexpr int I = OrderRows::Integer;
constexpr int D = OrderRows::Decimal;
constexpr int S = OrderRows::Text;

} // namespace

QStringList OrderRows::holdingHeaders()
{
    return translated("CWtWidget", {"证券代码", "证券名称", "股票余额", "拥股数量", "可用数量", "最新价", "盈亏成本",
                                    "证券市值", "浮动盈亏", "盈亏比例(%)", "币种", "交易市场"});
}

QList<int> OrderRows::holdingKinds()
{
    return {S, S, I, I, I, D, D, D, D, D, S, S};
}

QStringList OrderRows::holding(const Field& field)
{
    return {field("stkcode"),
            name(field),
            field("stkbal"),
            field("stkqty"),
            field("stkavl"),
            field("lastprice"),
            field("profitprice"),
            field("mktval"),
            field("proincome"),
            percent(field("profitrate")),
            GetBzName(field("moneytype").toInt()),
            GetMarketName(field("market"))};
}

QStringList OrderRows::orderHeaders()
{
    return translated("CWtWidget", {"批选", "委托编号", "证券代码", "证券名称", "买卖", "状态", "委托数量",
                                    "委托价格", "成交数量", "委托时间", "股东代码", "委托日期", "成交均价",
                                    "成交总额"});
}

QList<int> OrderRows::orderKinds()
{
    // Column 0 is Integer because it carries the check value -1, 0 or 1.
    return {I, S, S, S, S, S, I, D, I, S, S, S, D, D};
}

QStringList OrderRows::order(const Field& field, const BsText& bsText, OrdersView view)
{
    QString bs = bsText(orderTypeCode(field));
    if (view == AllOrders)
        bs = CTranslator::format(bs, 0);
    // The mark is added after the conversion above and translated by itself, so it appears in both
    // views: 买入 becomes 买入撤单 for a flag of "T" or "t".
    if (field("cancelflag").toUpper() == QLatin1String("T"))
        bs += panelText("撤单");
    const QString status = GetOrderStatus(field("orderstatus"));
    // The choice rests on the status text from GetOrderStatus, not on the code, so a change to
    // those texts can change which orders may be ticked. OrderGrid::toggleCheck leaves a -1 row as
    // it is.
    const QString check = QString::number(TradeCanCancel(status) ? Unchecked : NotCancellable);
    return {check,
            field("ordersno"),
            field("stkcode"),
            name(field),
            bs,
            status,
            field("orderqty"),
            ErrorPriceResult(field("orderprice")),
            field("matchqty"),
            OpertimeFormat(field("opertime")),
            field("secuid"),
            field("orderdate"),
            averagePrice(field("matchqty"), field("matchamt")),
            ErrorPriceResult(field("matchamt"))};
}

QStringList OrderRows::tradeHeaders()
{
    return translated("CWtWidget", {"流水号", "方向", "证券代码", "证券名称", "成交类型", "成交状态", "成交数量",
                                    "成交价格", "成交金额", "成交时间", "股东代码", "委托数量", "委托价格"});
}

QList<int> OrderRows::tradeKinds()
{
    return {S, S, S, S, S, S, I, D, D, S, S, I, D};
}

QStringList OrderRows::trade(const Field& field, const BsText& bsText)
{
    // One code fills two columns: "1" gives 撤单 with 成交, while "4" gives 撤单 with 废单.
    const QString matchtype = field("matchtype");
    return {field("ordersno"),
            CTranslator::format(bsText(orderTypeCode(field)), 0),
            field("stkcode"),
            name(field),
            matchKind(matchtype),
            matchState(matchtype),
            field("matchqty"),
            ErrorPriceResult(field("matchprice")),
            ErrorPriceResult(field("matchamt")),
            OpertimeFormat(field("matchtime")),
            field("secuid"),
            field("orderqty"),
            ErrorPriceResult(field("orderprice"))};
}

// Name stands before code here, the reverse of orderHeaders, so the CancelColumn and OrderColumn
// values for these two must not be mixed.
QStringList OrderRows::cancelHeaders()
{
    return translated("CancelOrder", {"批选", "委托号", "证券名称", "证券代码", "买卖", "状态", "委托数量",
                                      "委托价格", "成交数量", "委托时间", "股东代码", "委托日期"});
}

QList<int> OrderRows::cancelKinds()
{
    return {I, S, S, S, S, S, I, D, I, S, S, S};
}

QStringList OrderRows::cancelRow(const Field& field, const BsText& bsText)
{
    // Unlike in order, no status is tested: each row starts at 0 and can be ticked.
    return {QString::number(Unchecked),
            field("ordersno"),
            name(field),
            field("stkcode"),
            CTranslator::format(bsText(orderTypeCode(field)), 0),
            GetOrderStatus(field("orderstatus")),
            field("orderqty"),
            ErrorPriceResult(field("orderprice")),
            field("matchqty"),
            OpertimeFormat(field("opertime")),
            field("secuid"),
            field("orderdate")};
}

// A missing field reads as "", so an answer without "bsflag2" falls back to "bsflag".
QString OrderRows::orderTypeCode(const Field& field)
{
    const QString code = field("bsflag2");
    return code.isEmpty() ? field("bsflag") : code;
}

QString OrderRows::averagePrice(const QString& matchqty, const QString& matchamt)
{
    bool ok = false;
    const qlonglong qty = matchqty.trimmed().toLongLong(&ok);
    // This also keeps the division from a zero quantity. Quantity "200" with amount "2510" gives
    // "12.55", while a quantity that is not a whole number, even "200.00", gives "0.00".
    if (!ok || qty == 0)
        return QStringLiteral("0.00");
    return QString::number(matchamt.toDouble() / double(qty), 'f', 2);
}

// "0.1234" becomes "12.34"; text that is not a number counts as 0 and gives "0.00".
QString OrderRows::percent(const QString& rate)
{
    return QString::number(rate.toDouble() * 100.0, 'f', 2);
}

QString OrderRows::matchKind(const QString& matchtype)
{
    if (matchtype == QLatin1String("0"))
        return panelText("买卖");
    if (matchtype == QLatin1String("1") || matchtype == QLatin1String("4"))
        return panelText("撤单");
    if (matchtype == QLatin1String("3"))
        return panelText("内部撤单");
    return QString();
}

// The codes covered differ from those of matchKind: "2" has a state but no kind, and "3" a kind
// but no state. A code not covered leaves its cell empty.
QString OrderRows::matchState(const QString& matchtype)
{
    if (matchtype == QLatin1String("0") || matchtype == QLatin1String("1"))
        return panelText("成交");
    if (matchtype == QLatin1String("2") || matchtype == QLatin1String("4"))
        return panelText("废单");
    return QString();
}

// The match is exact and against untranslated names. Since 0 is a real market here, callers must
// test for -1 and not for zero.
int OrderRows::setcodeOfMarketName(const QString& marketName)
{
    if (marketName == QStringLiteral("沪A"))
        return 1;
    if (marketName == QStringLiteral("深A"))
        return 0;
    return -1;
}
