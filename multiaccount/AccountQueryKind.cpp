/*
 * Describes four account queries as data and turns their answer rows into grid cells. of() fills
 * in a kind, fields() builds its request around the paging cursor, and wantsNextPage() decides
 * from the row count whether to go on. headers(), columnKinds() and cells() each switch on the
 * same id and must agree column by column. The row builders reach the answer only through the
 * Reader they are given, so they hold no state and know nothing of the response type.
 */
#include "AccountQueryKind.h"
#include "Func.h"

#include <QObject>

#include <cmath>

namespace {

QString tr(const char* text)
{
    // The class is no QObject, so its texts are looked up in the QObject translation context.
    return QObject::tr(text);
}

QString bsCell(const AccountQueryKind::Reader& field, const AccountQueryKind::BsText& bsText)
{
    // bsflag2 wins when it is filled; bsflag is only the fallback. Without a bsText function the
    // raw code is shown.
    QString code = field("bsflag2");
    if (code.isEmpty())
        code = field("bsflag");
    return bsText ? bsText(code) : code;
}

double number(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QStringList translated(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out.append(tr(t));
    return out;
}

} // namespace

AccountQueryKind AccountQueryKind::of(Id id)
{
    AccountQueryKind k;
    k.id = id;
    // The common text; Trades replaces it below with its own.
    k.sendFailure = tr("资金号%1请求失败");
    switch (id) {
    case Holdings:
        k.funcid = "410503";
        k.tab = 1;
        k.answerFailure = tr("资金号%1查询持仓失败,失败报告：%2");
        break;
    case Orders:
        k.funcid = "410510";
        k.tab = 2;
        k.pagesAtLeast = true;
        k.answerFailure = tr("资金号%1查询委托失败,失败报告：%2");
        break;
    case Cancellable:
        k.funcid = "410415";
        k.tab = 2;
        k.pagesAtLeast = true;
        k.answerFailure = tr("资金号%1查询可撤委托失败,失败报告：%2");
        break;
    case Trades:
        k.funcid = "410512";
        k.tab = 3;
        k.boxBeforeGrid = true;
        k.sendFailure = tr("资金号%1请求成交数据失败");
        k.answerFailure = tr("资金号%1查询成交数据失败,失败报告：%2");
        break;
    }
    return k;
}

QList<AccountQueryKind::Field> AccountQueryKind::fields(const QByteArray& fundid, const QByteArray& cursor) const
{
    switch (id) {
    case Holdings:
        // The field order is part of the request. Holdings send qryflag "1" where the other kinds
        // send "0". The count of 200 is the page size that wantsNextPage compares with, so the two
        // must change together.
        return {{"market", ""}, {"fundid", fundid}, {"stkcode", ""}, {"qryflag", "1"},
                {"count", "200"}, {"poststr", cursor}, {"secuid", ""}};
    case Cancellable:
        return {{"orderdate", ""}, {"fundid", fundid}, {"stkcode", ""}, {"qryflag", "0"},
                {"count", "200"}, {"poststr", cursor}, {"secuid", ""}, {"ordersno", ""}};
    case Orders:
    case Trades:
        break;
    }
    return {{"market", ""}, {"fundid", fundid}, {"stkcode", ""}, {"qryflag", "0"}, {"count", "200"},
            {"poststr", cursor}, {"secuid", ""}, {"ordersno", ""}, {"bankcode", ""}};
}

bool AccountQueryKind::wantsNextPage(int rows) const
{
    // With 200 rows every kind goes on; with 250 only the pagesAtLeast kinds do, and with 199 none
    // does.
    return pagesAtLeast ? rows >= 200 : rows == 200;
}

QStringList AccountQueryKind::headers() const
{
    switch (id) {
    case Holdings:
        return translated({"资金账号", "证券代码", "证券名称", "股票余额", "拥股数量", "可用数量", "最新价",
                           "盈亏成本", "证券市值", "浮动盈亏", "盈亏比例(%)", "币种", "交易市场"});
    case Orders:
        return translated({"批选", "资金账号", "委托编号", "证券代码", "证券名称", "买卖", "状态", "委托数量",
                           "委托价格", "成交数量", "委托时间", "股东代码", "委托日期", "成交均价", "成交总额"});
    case Cancellable:
        return translated({"批选", "资金账号", "委托号", "证券代码", "证券名称", "买卖", "状态", "委托数量",
                           "委托价格", "成交数量", "委托时间", "股东代码", "委托日期"});
    case Trades:
        return translated({"资金账号", "流水号", "方向", "证券代码", "证券名称", "成交类型", "成交状态",
                           "成交数量", "成交价格", "成交金额", "成交时间", "股东代码", "委托数量", "委托价格"});
    }
    return {};
}

QList<int> AccountQueryKind::columnKinds() const
{
    switch (id) {
    // One number per column, in the order of headers(): 13 for holdings, 15 for orders, 13 for
    // cancellable orders and 14 for trades. A column added to one list must be added to the others
    // and to the row builder.
    case Holdings: return {3, 3, 3, 2, 1, 1, 2, 2, 2, 2, 2, 3, 3};
    case Orders: return {1, 3, 3, 3, 3, 3, 3, 1, 2, 1, 3, 3, 3, 2, 2};
    case Cancellable: return {1, 3, 3, 3, 3, 3, 3, 1, 2, 1, 3, 3, 3};
    case Trades: return {3, 3, 3, 3, 3, 3, 3, 1, 2, 2, 3, 3, 1, 2};
    }
    return {};
}

QStringList AccountQueryKind::cells(const Reader& field, const QString& fundid, const BsText& bsText) const
{
    switch (id) {
    case Holdings: return holdingCells(field);
    case Orders: return orderCells(field, bsText);
    case Cancellable: return cancellableCells(field, bsText);
    case Trades: return tradeCells(field, fundid, bsText);
    }
    return {};
}

QStringList AccountQueryKind::holdingCells(const Reader& field)
{
    // profitrate arrives as a fraction and is shown as a percentage: "0.0523" becomes "5.23". A
    // missing or unreadable rate gives "0.00".
    return {field("fundid"), field("stkcode"), field("stkname"), field("stkbal"), field("stkqty"),
            field("stkavl"), field("lastprice"), field("profitprice"), field("mktval"), field("proincome"),
            QString::number(number(field("profitrate")) * 100, 'f', 2),
            GetBzName(field("moneytype").toInt()), GetMarketName(field("market"))};
}

QStringList AccountQueryKind::orderCells(const Reader& field, const BsText& bsText)
{
    const QString status = GetOrderStatus(field("orderstatus"));
    QString bs = bsCell(field, bsText);
    // A row with cancelflag "T" in either case is a cancel request, so its side text gets a
    // suffix.
    if (field("cancelflag").toUpper() == QLatin1String("T"))
        bs += tr("撤单");
    const QString matchQty = field("matchqty");
    const qint64 matched = matchQty.toLongLong();
    // The average is amount by quantity: 1050 over 100 shares gives "10.50". The test for 0 avoids
    // dividing by nothing matched.
    const QString average = matched != 0 ? QString::number(number(field("matchamt")) / double(matched), 'f', 2)
                                         : QStringLiteral("0.00");
    // The first cell belongs to the selection column: "0" for an order that can still be
    // cancelled, "-1" for one that cannot.
    return {TradeCanCancel(status) ? QStringLiteral("0") : QStringLiteral("-1"),
            field("fundid"), field("ordersno"), field("stkcode"), field("stkname"), bs, status,
            field("orderqty"), field("orderprice"), matchQty, field("opertime"), field("secuid"),
            field("orderdate"), average, ErrorPriceResult(field("matchamt"))};
}

QStringList AccountQueryKind::cancellableCells(const Reader& field, const BsText& bsText)
{
    // The first cell is "0" for each row, without the status test that orderCells makes.
    return {QStringLiteral("0"), field("fundid"), field("ordersno"), field("stkcode"), field("stkname"),
            bsCell(field, bsText), GetOrderStatus(field("orderstatus")), field("orderqty"),
            ErrorPriceResult(field("orderprice")), field("matchqty"), OpertimeFormat(field("opertime")),
            field("secuid"), field("orderdate")};
}

QStringList AccountQueryKind::tradeCells(const Reader& field, const QString& fundid, const BsText& bsText)
{
    const QPair<QString, QString> type = matchType(field("matchtype"));
    // The account comes from the argument and not from the row, unlike in the other three
    // builders.
    return {fundid, field("ordersno"), bsCell(field, bsText), field("stkcode"), field("stkname"),
            type.first, type.second, field("matchqty"), ErrorPriceResult(field("matchprice")),
            ErrorPriceResult(field("matchamt")), OpertimeFormat(field("matchtime")), field("secuid"),
            field("orderqty"), ErrorPriceResult(field("orderprice"))};
}

QPair<QString, QString> AccountQueryKind::matchType(const QString& code)
{
    if (code == QLatin1String("0"))
        return {tr("买卖"), tr("成交")};
    if (code == QLatin1String("1"))
        return {tr("撤单"), tr("成交")};
    if (code == QLatin1String("2"))
        return {QString(), tr("废单")};
    if (code == QLatin1String("3"))
        return {tr("内部撤单"), QString()};
    if (code == QLatin1String("4"))
        return {tr("撤单"), tr("废单")};
    // An unknown code leaves both cells empty.
    return {};
}
