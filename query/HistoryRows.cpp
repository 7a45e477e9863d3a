/*
 * Describes each history query kind as data and turns answer fields into display cells. The query
 * page takes the columns once when it builds its grid, the request fields for each page it asks,
 * and one list of cells for each answer row. The cells of row() must match columns() in number and
 * order, since nothing but the position ties a value to its header. The texts and log names come
 * from a table indexed by Kind. The fee and month calculations work on their arguments alone and
 * keep no state here.
 */
#include "HistoryRows.h"

#include "CTranslator.h"
#include "Func.h"

#include <QCoreApplication>

#include <cmath>

namespace HistoryRows {

namespace {

// The context is the page's class name, so the same text can be translated differently for each
// page. Without a translation Qt returns the source text.
QString tr(Kind kind, const char* text)
{
    return QCoreApplication::translate(page(kind).className, text);
}

QString converted(const QString& text)
{
    return CTranslator::format(text, 0);
}

// A number of the answer; empty, unreadable or not finite counts as 0.
double number(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString money(double value)
{
    return QString::number(value, 'f', 2);
}

QStringList ordersRow(const FieldOf& f, const OrderTypeText& orderType)
{
    return {f("orderdate"), f("opertime"), tradeKind(f, orderType, true), f("stkcode"),
            converted(f("stkname")), f("orderprice"), f("orderqty"), ErrorPriceResult(f("orderfrzamt")),
            f("matchqty"), ErrorPriceResult(f("matchamt")), f("cancelqty"), GetOrderStatus(f("orderstatus"))};
}

QStringList tradesRow(const FieldOf& f, const OrderTypeText& orderType)
{
    // No cancel mark is asked for here, so "cancelflag" plays no part in a trade's kind.
    return {f("bizdate"), OpertimeFormat(f("matchtime")), tradeKind(f, orderType, false), f("stkcode"),
            converted(f("stkname")), f("matchprice"), f("matchqty"), f("stkbal"),
            ErrorPriceResult(f("matchamt")), f("secuid"), converted(f("digestname"))};
}

QStringList allotmentsRow(const FieldOf& f, bool withNumber)
{
    QStringList cells{f("bizdate"), f("secuid"), f("stkcode"), converted(f("stkname"))};
    // The number goes between name and quantity, which gives the six allotment columns; without it
    // the cells fit the five winning columns.
    if (withNumber)
        cells << f("mateno");
    cells << f("matchqty");
    return cells;
}

QString currency(const QString& moneytype)
{
    // An empty or unreadable code is looked up as currency 0.
    bool ok = false;
    const int code = moneytype.trimmed().toInt(&ok, 10);
    return GetBzName(ok ? code : 0);
}

QStringList deliveryRow(const FieldOf& f)
{
    // One pair fills two neighbouring cells: the commission, then the rest of "fee_sxf". Further
    // down, feeTotal gets "digestname" as received, not converted, because it compares the text
    // with a fixed literal.
    const QPair<QString, QString> fees = commissionAndFees(f("fee_sxf"), f("fee_jsxf"));
    return {f("bizdate"), f("orderid"), f("fundid"), f("secuid"), f("stkcode"), converted(f("stkname")),
            converted(f("digestname")), ErrorPriceResult(f("matchprice")), f("matchqty"), f("stkbal"),
            ErrorPriceResult(f("matchamt")), ErrorPriceResult(f("fundeffect")), ErrorPriceResult(f("fundbal")),
            feeTotal(f("matchamt"), f("fundeffect"), f("digestname")), fees.first, fees.second,
            ErrorPriceResult(f("fee_yhs")), ErrorPriceResult(f("fee_ghf")), ErrorPriceResult(f("fee_jsf")),
            ErrorPriceResult(f("fee_qsf")), ErrorPriceResult(f("feefront")), ErrorPriceResult(f("fee_jygf")),
            ErrorPriceResult(f("fee_zgf")), currency(f("moneytype")), GetMarketName(f("market"))};
}

QStringList statementRow(const FieldOf& f)
{
    return {f("bizdate"), f("orderid"), f("fundid"), f("secuid"), f("stkcode"), converted(f("stkname")),
            converted(f("digestname")), f("matchqty"), ErrorPriceResult(f("matchprice")),
            ErrorPriceResult(f("fundeffect")), ErrorPriceResult(f("fundbal")), currency(f("moneytype"))};
}

QDateTime dayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

QDate dateOf(const QString& yyyymmdd)
{
    // Text that does not parse gives an invalid date and, through dayStart, an invalid QDateTime.
    // The month steps rely on this to leave valid false.
    return QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
}

} // namespace

const Page& page(Kind kind)
{
    // Indexed by the enum value without a bounds check, so the entries must keep the order of
    // Kind: Delivery is 4 and finds the fifth entry. The failure texts are only marked for
    // translation here and translated when shown. The array is static, so the returned reference
    // stays valid.
    static const Page pages[] = {
        {"HistoryEntrust", "411511", "RequestHistoryEntrust", "OnUpdateHisOrder",
         QT_TRANSLATE_NOOP("HistoryEntrust", "后台查询失败，请稍后重试"), Loading::BeforeEveryRequest},
        {"HistorySucceedTrade", "411513", "RequestHistorySucceedTrade", "OnUpdateHisTrade",
         QT_TRANSLATE_NOOP("HistorySucceedTrade", "后台查询失败，请稍后重试"), Loading::BeforeEveryRequest},
        {"PairNum", "411518", "RequestCommand", "onRspPairNum",
         QT_TRANSLATE_NOOP("PairNum", "后台查询失败，请稍后重试"), Loading::BeforeEveryRequest},
        {"Winning", "411519", "RequestCommand", "onRspWinning",
         QT_TRANSLATE_NOOP("Winning", "后台查询失败，请稍后重试"), Loading::BeforeEveryRequest},
        {"Delivery", "411520", "RequestDelivery", "OnRspDeliveryDetail",
         QT_TRANSLATE_NOOP("Delivery", "后台查询失败，请稍后重试..."), Loading::AfterSend},
        {"AccountStatement", "411525", "RequestCommand", "OnRspStatementDetail",
         QT_TRANSLATE_NOOP("AccountStatement", "查询失败，请稍后重试"), Loading::OnceAtQuery},
    };
    return pages[kind];
}

QVector<Column> columns(Kind kind)
{
    // The headers are source texts that attachForm translates. A column added or moved here needs
    // the same change in the matching row function, and possibly in colorColumn.
    switch (kind) {
    case Orders:
        return {{"委托日期", 3}, {"委托时间", 3}, {"交易类别", 3}, {"证券代码", 3}, {"证券名称", 3}, {"委托价格", 2},
                {"委托数量", 1}, {"冻结金额", 2}, {"成交数量", 1}, {"成交金额", 2}, {"撤单数量", 1}, {"委托状态", 3}};
    case Trades:
        return {{"成交日期", 3}, {"成交时间", 3}, {"交易类别", 3}, {"证券代码", 3}, {"证券名称", 3}, {"成交价格", 2},
                {"成交数量", 1}, {"证券余额", 1}, {"成交金额", 2}, {"股东代码", 3}, {"摘要名称", 3}};
    case Allotments:
        return {{"日期", 3}, {"股东帐号", 3}, {"证券代码", 3}, {"证券名称", 3}, {"配号", 3}, {"数量", 1}};
    case Winnings:
        return {{"日期", 3}, {"股东帐号", 3}, {"证券代码", 3}, {"证券名称", 3}, {"数量", 1}};
    case Delivery:
        return {{"交收日期", 3}, {"合同号", 3},   {"资金账号", 3},   {"股东帐号", 3}, {"证券代码", 3},
                {"证券名称", 3}, {"交易类别", 3}, {"成交价格", 2},   {"成交数量", 1}, {"证券余额", 1},
                {"成交金额", 2}, {"资金发生数", 3}, {"资金余额", 2}, {"费用合计", 2}, {"佣金", 2},
                {"规费", 2},     {"印花税", 2},   {"过户费", 2},     {"经手费", 2},   {"清算费", 2},
                {"前台费用", 2}, {"交易规费", 2}, {"证管费", 2},     {"币种", 3},     {"交易市场", 3}};
    case Statement:
        return {{"交收日期", 3}, {"合同号", 3},   {"资金账号", 3}, {"股东代码", 3}, {"证券代码", 3}, {"证券名称", 3},
                {"交易类别", 3}, {"成交数量", 1}, {"成交价格", 2}, {"成交金额", 2}, {"资金余额", 2}, {"币种", 3}};
    }
    return {};
}

int colorColumn(Kind kind)
{
    // Positions count from 0 in columns(): 2 is the trade kind, 8 is "matchqty" and 9 is
    // "fundeffect". A column inserted before one of them shifts its number.
    switch (kind) {
    case Orders:
        return 2;
    case Delivery:
        return 8;
    case Statement:
        return 9;
    default:
        return -1;
    }
}

Fields requestFields(Kind kind, const RequestValues& v)
{
    // These three fields lead the request of every kind; the rest follows in an order of its own
    // for each.
    Fields f{{"strdate", v.windowBegin.toLatin1()}, {"enddate", v.windowEnd.toLatin1()}, {"fundid", v.fundid}};
    const QByteArray count = "200";
    switch (kind) {
    case Orders:
    case Trades:
        // Orders and trades share this list. The market, holder and stock filters go out empty,
        // "ordersno" is added for orders only, and trades still carry "bankcode" but with an empty
        // value.
        f << qMakePair(QByteArray("market"), QByteArray()) << qMakePair(QByteArray("secuid"), QByteArray())
          << qMakePair(QByteArray("stkcode"), QByteArray());
        if (kind == Orders)
            f << qMakePair(QByteArray("ordersno"), QByteArray());
        f << qMakePair(QByteArray("bankcode"), kind == Orders ? v.bankcode : QByteArray())
          << qMakePair(QByteArray("qryflag"), QByteArray("1")) << qMakePair(QByteArray("count"), count)
          << qMakePair(QByteArray("poststr"), v.cursor);
        break;
    case Allotments:
    case Winnings:
        // Here "stkcode" comes before "secuid", the reverse of the orders and trades list.
        f << qMakePair(QByteArray("stkcode"), QByteArray()) << qMakePair(QByteArray("secuid"), QByteArray())
          << qMakePair(QByteArray("qryflag"), QByteArray("1")) << qMakePair(QByteArray("count"), count)
          << qMakePair(QByteArray("poststr"), v.cursor);
        break;
    case Delivery:
        // The cursor is not the last field here: the empty "bizdate" and "sno" follow it.
        f << qMakePair(QByteArray("printflag"), QByteArray("0")) << qMakePair(QByteArray("qryflag"), QByteArray("1"))
          << qMakePair(QByteArray("count"), count) << qMakePair(QByteArray("poststr"), v.cursor)
          << qMakePair(QByteArray("bizdate"), QByteArray()) << qMakePair(QByteArray("sno"), QByteArray());
        break;
    case Statement:
        f << qMakePair(QByteArray("moneytype"), v.moneytype) << qMakePair(QByteArray("printflag"), QByteArray("0"))
          << qMakePair(QByteArray("qryflag"), QByteArray("1")) << qMakePair(QByteArray("count"), count)
          << qMakePair(QByteArray("poststr"), v.cursor);
        break;
    }
    return f;
}

QString tradeKind(const FieldOf& field, const OrderTypeText& orderType, bool cancelMark)
{
    QString code = field("bsflag2");
    if (code.isEmpty())
        code = field("bsflag");
    // Only the order-type text goes through converted(). The mark is appended afterwards and
    // translated in the orders page's context, whichever kind asks for it.
    QString text = converted(orderType(code));
    if (cancelMark && field("cancelflag").toUpper() == QLatin1String("T"))
        text += tr(Orders, "撤单");
    return text;
}

QStringList row(Kind kind, const FieldOf& field, const OrderTypeText& orderType)
{
    switch (kind) {
    case Orders:
        return ordersRow(field, orderType);
    case Trades:
        return tradesRow(field, orderType);
    case Allotments:
        return allotmentsRow(field, true);
    case Winnings:
        return allotmentsRow(field, false);
    case Delivery:
        return deliveryRow(field);
    case Statement:
        return statementRow(field);
    }
    return {};
}

QString feeTotal(const QString& matchamt, const QString& fundeffect, const QString& digestname)
{
    if (digestname == QStringLiteral("融券购回"))
        return QStringLiteral("0.00");
    // Both signs are dropped before subtracting, so against an amount of 1000.00 a debit of
    // -1005.50 and a credit of 994.50 both give a total of 5.5.
    const double amount = std::fabs(number(matchamt));
    // An empty or unreadable amount also ends here; otherwise the whole fund movement would be
    // shown as fees.
    if (amount == 0.0)
        return QStringLiteral("0.00");
    // The 'g' format drops trailing zeros, so 5.50 reads "5.5", and it turns to an exponent from a
    // million up: 1234567.8 reads "1.23457e+06".
    return QString::number(std::fabs(std::fabs(number(fundeffect)) - amount), 'g', 6);
}

QPair<QString, QString> commissionAndFees(const QString& feeSxf, const QString& feeJsxf)
{
    const double sxf = number(feeSxf);
    const double jsxf = number(feeJsxf);
    // With 5.00 and 3.20 the commission is "3.20" and the fees are "1.80". An empty "fee_jsxf"
    // counts as 0, which puts the full 5.00 under fees; a negative one puts it all under
    // commission.
    if (jsxf >= 0)
        return {money(jsxf), money(sxf - jsxf)};
    return {money(sxf), QStringLiteral("0.00")};
}

Range previousMonth(const QDateTime& start, const QDateTime& now)
{
    Range r;
    if (now < start)
        return r;
    // A start of 15 March 2024 gives 1 to 29 February 2024. Both ends are set to midnight, which
    // is enough for a query that sends days only.
    const QString first = LastMonth(start.date().toString(QStringLiteral("yyyyMMdd")));
    r.start = dayStart(dateOf(first));
    r.end = dayStart(dateOf(GetMonthLastDay(first)));
    r.valid = r.start.isValid() && r.end.isValid();
    return r;
}

Range nextMonth(const QDateTime& start, const QDateTime& now)
{
    Range r;
    const QDate from = start.date();
    const QDate today = now.date();
    // Year and month decide, not the day: from 31 January a step is allowed on 1 February. The
    // year is compared first, so December 2023 lies before January 2024 although 12 is greater
    // than 1.
    if (!(from.year() < today.year() || (from.year() == today.year() && from.month() < today.month())))
        return r;
    const QString first = NextMonth(from.toString(QStringLiteral("yyyyMMdd")));
    r.start = dayStart(dateOf(first));
    const bool current = r.start.date().year() == today.year() && r.start.date().month() == today.month();
    // With now at 10 June 2024, a start in April gives 1 to 31 May, and a start in May gives 1
    // June up to now.
    r.end = current ? now : dayStart(dateOf(GetMonthLastDay(first)));
    r.valid = r.start.isValid() && r.end.isValid();
    return r;
}

QString loadingText(Kind kind)
{
    return tr(kind, "数据加载中...");
}

QString countText(Kind kind, int rows)
{
    // The number is put in after translation, so a translated text has to keep its %1.
    return tr(kind, "查询结果：共 [%1] 笔记录。").arg(rows);
}

} // namespace HistoryRows
