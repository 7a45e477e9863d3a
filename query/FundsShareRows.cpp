/*
 * Turns answer rows into lists of cell texts and defines the columns they fill. Each row builder
 * belongs to one column list and matches it purely by position; nothing here checks this, so a
 * cell and its column must be added, moved or removed together. Fields are read through a
 * callback, which keeps the code independent of the response type. Calculations parse their texts
 * with number(), where unusable text counts as 0, and return texts with two decimals.
 */
#include "FundsShareRows.h"

#include "CTranslator.h"
#include "Func.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// The value kinds of Column::kind; kinds() passes them on as these plain numbers.
constexpr int Integer = 1;
constexpr int Decimal = 2;
constexpr int Text = 3;

// Below this a profit price or a total counts as zero.
constexpr double kZero = 0.000001;

QString fixed2(double value)
{
    return QString::number(value, 'f', 2);
}

QString counterName(const QString& name)
{
    return CTranslator::format(name, CTranslator::FormatConvert);
}

int moneyTypeOf(const QString& text)
{
    return text.toInt();   // a text that is not a number is 0 (RMB)
}

} // namespace

double FundsShareRows::number(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString FundsShareRows::profitRatio(const QString& proincome, const QString& mktval, const QString& profitprice)
{
    // A missing or unreadable profit price is read as 0 too and leaves the cell empty.
    if (std::fabs(number(profitprice)) < kZero)
        return QString();
    const double profit = number(proincome);
    // The cost is derived, not read: a market value of 1100 with a profit of 100 means a cost of
    // 1000 and a ratio of 10.00.
    const double cost = number(mktval) - profit;
    if (cost == 0.0)
        return QStringLiteral("0.00");
    // The cost turns negative when the profit exceeds the market value. With 500 and 800 it is
    // -300, and dividing by its absolute value gives 266.67, so the ratio keeps the sign of the
    // profit.
    return fixed2(profit * 100.0 / std::fabs(cost));
}

QString FundsShareRows::positionShare(const QString& mktval, double totalAssets)
{
    // Written as a negation so that NaN fails it as well as zero and negative totals; isfinite()
    // then rejects infinity, which would otherwise pass.
    if (!(totalAssets >= kZero) || !std::isfinite(totalAssets))
        return QStringLiteral("0.00");
    return fixed2(number(mktval) * 100.0 / totalAssets);
}

const QList<FundsShareRows::Column>& FundsShareRows::holdingColumns()
{
    // Built on the first call and shared afterwards. The constants HoldingMarketValueColumn,
    // HoldingProfitColumn and HoldingPositionColumn are zero-based indexes into this list (8, 10
    // and 18) and must follow any change of its order.
    static const QList<Column> columns = {
        {"证券代码", Text},      {"证券名称", Text},       {"股票余额", Decimal},     {"拥股数量", Integer},
        {"可用数量", Integer},   {"最新价", Decimal},      {"买入成本", Decimal},     {"盈亏成本", Decimal},
        {"证券市值", Decimal},   {"参考保本价", Decimal},  {"浮动盈亏", Decimal},     {"盈亏比例(%)", Decimal},
        {"币种", Text},          {"股份买入未交收", Integer}, {"股份卖出未交收", Integer}, {"股份买入解冻", Integer},
        {"股份卖出冻结", Integer}, {"市场", Text},         {"仓位(%)", Decimal},      {"当前成本", Decimal},
        {"盈亏成本", Decimal},
    };
    return columns;
}

// Builds the 21 cells in the order of holdingColumns(). Cell 9 is a fixed text instead of a value
// from the answer. The two columns headed 盈亏成本 have different sources: cell 7 takes profitprice
// and cell 20 profitcost.
QStringList FundsShareRows::holdingRow(const FieldValue& value, double totalAssets)
{
    // Goes into cell 8 unformatted, because CapitalStock::updatePositions() parses that cell again
    // and number() would read thousands separators as 0.
    const QString mktval = value("mktval");
    const QString proincome = value("proincome");
    return {
        value("stkcode"),
        counterName(value("stkname")),
        value("stkbal"),
        value("rembal"),
        value("stkavl"),
        value("lastprice"),
        value("costprice"),
        value("profitprice"),
        mktval,
        QStringLiteral("单击计算"),
        proincome,
        profitRatio(proincome, mktval, value("profitprice")),
        GetBzName(moneyTypeOf(value("moneytype"))),
        value("stkuncomebuy"),
        value("stkuncomesale"),
        value("stkbuy"),
        value("stksale"),
        GetMarketName(value("market")),
        positionShare(mktval, totalAssets),
        value("buycost"),
        value("profitcost"),
    };
}

QStringList FundsShareRows::moneyTexts(const FieldValue& value)
{
    QStringList texts;
    // The order of the fields is that of CapitalStock::moneyLabels(): the first text goes to the
    // market value label, the last to label_virelle.
    for (const char* field : {"stkvalue_nonofcash", "fundavl", "maxdraw", "fundbal", "ofcash"})
        texts << MoneyDigitalFormat(value(field));
    return texts;
}

QStringList FundsShareRows::failedMoneyTexts()
{
    const QString none = QStringLiteral("-");
    // One entry per money label; with fewer, the remaining labels would keep their old amounts
    // after a failure.
    return {none, none, none, none, none};
}

const QList<FundsShareRows::Column>& FundsShareRows::totalAssetColumns()
{
    static const QList<Column> columns = {
        {"资金账号", Text},       {"状态", Text},         {"币种", Text},           {"总资产", Decimal},
        {"资金", Decimal},        {"证券资产", Decimal},  {"开放式基金资产", Decimal}, {"非交易所债券资产", Decimal},
        {"融资", Decimal},        {"融券", Decimal},      {"质押资产", Decimal},    {"Quorba1号资产", Decimal},
        {"Quorba2号资产", Decimal}, {"协议融资", Decimal}, {"协议融券", Decimal},    {"协议质押库资产", Decimal},
    };
    return columns;
}

QStringList FundsShareRows::totalAssetRow(const FieldValue& value)
{
    // Follows the 16 entries of totalAssetColumns(). Only fundassetof passes through
    // HandleStrDecimal(); the other amounts appear as the counter sent them.
    return {
        value("fundid"),
        GetAccountStatus(value("status")),
        GetBzName(moneyTypeOf(value("moneytype"))),
        value("fundassettotal"),
        value("fundasset"),
        value("fundassetstk"),
        HandleStrDecimal(value("fundassetof"), 2),
        value("fundassetbond"),
        value("fundassetrzgh"),
        value("fundassetrqgh"),
        value("fundassetstkzy"),
        value("fundassetbjhg"),
        value("fundassetszbjhg"),
        value("fundassetrzcs"),
        value("fundassetrqcs"),
        value("fundassetstkxyzy"),
    };
}

const QList<FundsShareRows::Column>& FundsShareRows::repurchaseColumns()
{
    static const QList<Column> columns = {
        {"资金账号", Text}, {"流水号", Text},     {"委托日期", Text},     {"委托时间", Text},
        {"股东代码", Text}, {"证券代码", Text},   {"证券名称", Text},     {"买卖类别", Text},
        {"委托价格", Decimal}, {"委托数量", Integer}, {"成交金额", Decimal}, {"成交日期", Integer},
    };
    return columns;
}

QString FundsShareRows::repurchaseOrderType(const QString& bsflag2, const QString& bsflag, const QString& cancelflag,
                                            const OrderTypeText& orderType)
{
    const QString code = bsflag2.isEmpty() ? bsflag : bsflag2;
    // Calling an empty std::function would throw, so without a callback the code itself is the
    // text.
    QString text = orderType ? orderType(code) : code;
    // This class has no tr() of its own, so the suffix names the context of the dialog that shows
    // it; under another context its translation would not be found.
    if (cancelflag.toUpper() == QLatin1String("T"))
        text += QCoreApplication::translate("CBuyBackTableWidget", "撤单");
    return text;
}

QStringList FundsShareRows::repurchaseRow(const FieldValue& value, const OrderTypeText& orderType)
{
    // Follows the 12 entries of repurchaseColumns(); the order type in cell 7 combines three
    // fields of the answer.
    return {
        value("fundid"),
        value("sno"),
        value("orderdate"),
        value("ordertime"),
        value("secuid"),
        value("stkcode"),
        counterName(value("stkname")),
        repurchaseOrderType(value("bsflag2"), value("bsflag"), value("cancelflag"), orderType),
        value("orderprice"),
        value("orderqty"),
        value("matchamt"),
        value("matchdate"),
    };
}

const QList<FundsShareRows::Column>& FundsShareRows::summaryColumns()
{
    // SummaryProfitColumn is the zero-based index 8 in this list, the 浮动盈亏 column, which
    // summaryRow() fills from income; proincome goes to the last column.
    static const QList<Column> columns = {
        {"序号", Integer},     {"证券代码", Text},   {"证券名称", Text},   {"证券余额", Decimal},
        {"可用余额", Decimal}, {"买入成本价", Decimal}, {"现价", Decimal},  {"证券市值", Decimal},
        {"浮动盈亏", Decimal}, {"盈亏成本", Decimal}, {"累计浮动盈亏", Decimal},
    };
    return columns;
}

QStringList FundsShareRows::summaryRow(const FieldValue& value, int index)
{
    return {
        QString::number(index + 1),
        value("stkcode"),
        counterName(value("stkname")),
        value("stkbal"),
        value("stkavl"),
        value("costprice"),
        ErrorPriceResult(value("lastprice")),
        value("mktval"),
        value("income"),
        value("costprice"),
        value("proincome"),
    };
}

// Headers are narrow literals decoded as UTF-8. headers() and kinds() keep the order of the
// columns, so equal indexes describe the same column.
QStringList FundsShareRows::headers(const QList<Column>& columns)
{
    QStringList list;
    for (const Column& c : columns)
        list << QString::fromUtf8(c.header);
    return list;
}

QList<int> FundsShareRows::kinds(const QList<Column>& columns)
{
    QList<int> list;
    for (const Column& c : columns)
        list << c.kind;
    return list;
}

QString FundsShareRows::paramsForCustomer(const QString& params, const QString& custid)
{
    if (custid.isEmpty())
        return params;
    const QJsonDocument doc = QJsonDocument::fromJson(params.toUtf8());
    // Params that are empty, malformed or not a JSON object start from an empty object, so the
    // result then holds custid alone.
    QJsonObject object = doc.isObject() ? doc.object() : QJsonObject();
    // Replaces an existing custid and stores it as a string: {"a":1} with customer 7 becomes
    // {"a":1,"custid":"7"}.
    object.insert(QStringLiteral("custid"), custid);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
