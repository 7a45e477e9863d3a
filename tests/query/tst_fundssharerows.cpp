// Cell texts of the funds-and-shares page and its table dialogs.
#include "query/FundsShareRows.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Fields = QHash<QString, QString>;
// The alias is needed because the macro takes one argument: written out, the comma in
// QHash<QString, QString> would split the type in two. The registration lets a whole field map
// travel through a test table column, as moneyTexts_data() does.
Q_DECLARE_METATYPE(Fields)

namespace {

// Wraps a field map as the reader the row builders take. A name that is not in the map gives a
// null QString, which compares equal to an empty one, so a missing field and an empty field look
// the same to the code under test.
FundsShareRows::FieldValue reader(const Fields& fields)
{
    // The map is captured by value, so the reader stays valid after a temporary map such as the {}
    // in holdingRow() is gone.
    return [fields](const char* name) { return fields.value(QString::fromLatin1(name)); };
}

// Lookup handed to the repurchase functions. It knows two codes and returns any other code
// unchanged, which is what the "unknown code as it is" row relies on.
QString orderTypeText(const QString& code)
{
    static const QHash<QString, QString> texts = {{"0B", "买入"}, {"0S", "卖出"}};
    return texts.value(code, code);
}

} // namespace

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once per table
// row. holdingRow() and repurchaseRow() have no table and run once.
class TstFundsShareRows : public QObject
{
    Q_OBJECT
private slots:
    void ratios_data();
    void ratios();
    void holdingRow();
    void columnTables_data();
    void columnTables();
    void moneyTexts_data();
    void moneyTexts();
    void totalAssetCells_data();
    void totalAssetCells();
    void orderType_data();
    void orderType();
    void repurchaseRow();
    void summaryRow_data();
    void summaryRow();
    void paramsForCustomer_data();
    void paramsForCustomer();
};

// One table serves two functions: ratio is expected from the first three columns, position from
// mktval and total alone. A row that varies the profit price therefore leaves the position
// unchanged, and a row that varies the total leaves the ratio unchanged.
void TstFundsShareRows::ratios_data()
{
    QTest::addColumn<QString>("proincome");
    QTest::addColumn<QString>("mktval");
    QTest::addColumn<QString>("profitprice");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("position");
    // With any usable profit price these figures would give 10.00, as the cost is 110 - 10 = 100.
    // The price only decides whether a ratio is shown at all, and "no ratio" is an empty text, not
    // "0.00".
    QTest::newRow("profit price 0: no ratio") << "10" << "110" << "0" << 1100.0 << "" << "10.00";
    QTest::newRow("profit price below the threshold") << "10" << "110" << "0.0000001" << 1100.0 << "" << "10.00";
    QTest::newRow("profit price not a number") << "10" << "110" << "abc" << 1100.0 << "" << "10.00";
    // The threshold applies to the size of the price and not to its sign: -5 counts as a price,
    // and the result is still 10 / (110 - 10) = 10.00.
    QTest::newRow("negative profit price counts") << "10" << "110" << "-5" << 1100.0 << "10.00" << "10.00";
    // The cost is 50 - 50 = 0, so there is nothing to divide by. The ratio becomes "0.00" here
    // because the profit price itself is usable.
    QTest::newRow("market value equal to the profit") << "50" << "50" << "1" << 100.0 << "0.00" << "50.00";
    // Ratio 10 / (110 - 10) = 10.00 percent, position 110 / 1000 = 11.00 percent.
    QTest::newRow("110 and 10") << "10" << "110" << "11" << 1000.0 << "10.00" << "11.00";
    QTest::newRow("90 and -10") << "-10" << "90" << "10" << 900.0 << "-10.00" << "10.00";
    // The cost is 10 - 30 = -20. Dividing by its absolute value gives 30 / 20 = 150.00, so a
    // profit keeps its plus sign.
    QTest::newRow("cost below zero: divisor is the absolute cost") << "30" << "10" << "1" << 100.0 << "150.00" << "10.00";
    // A total that is zero, negative, tiny or NaN gives a position of "0.00", unlike the ratio,
    // which goes empty when its price is unusable.
    QTest::newRow("total 0") << "10" << "110" << "11" << 0.0 << "10.00" << "0.00";
    QTest::newRow("total below 0") << "10" << "110" << "11" << -500.0 << "10.00" << "0.00";
    QTest::newRow("total below the threshold") << "10" << "110" << "11" << 0.0000001 << "10.00" << "0.00";
    QTest::newRow("total not a number") << "10" << "110" << "11" << qQNaN() << "10.00" << "0.00";
    QTest::newRow("empty texts") << "" << "" << "" << 100.0 << "" << "0.00";
    QTest::newRow("infinite market value reads as 0") << "0" << "inf" << "1" << 100.0 << "0.00" << "0.00";
    // The cost is 4 - 1 = 3, so the ratio is 1 / 3 = 33.33. The position is 4 / 3 = 133.33: it is
    // not capped at 100.
    QTest::newRow("rounded to two decimals") << "1" << "4" << "1" << 3.0 << "33.33" << "133.33";
}

void TstFundsShareRows::ratios()
{
    QFETCH(QString, proincome);
    QFETCH(QString, mktval);
    QFETCH(QString, profitprice);
    QFETCH(double, total);
    QFETCH(QString, ratio);
    QFETCH(QString, position);
    QCOMPARE(FundsShareRows::profitRatio(proincome, mktval, profitprice), ratio);
    QCOMPARE(FundsShareRows::positionShare(mktval, total), position);
}

void TstFundsShareRows::holdingRow()
{
    // The four quantities for unsettled, unfrozen and frozen shares are 1, 2, 3 and 4, so swapping
    // two of them changes the row.
    const Fields fields = {
        {"stkcode", "600000"}, {"stkname", "浦发银行"}, {"stkbal", "5000"}, {"rembal", "5000"},
        {"stkavl", "4000"},    {"lastprice", "11.00"},  {"costprice", "10.000"}, {"profitprice", "10.000"},
        {"mktval", "110"},     {"proincome", "10"},     {"moneytype", "2"},   {"stkuncomebuy", "1"},
        {"stkuncomesale", "2"}, {"stkbuy", "3"},        {"stksale", "4"},     {"market", "1"},
        {"buycost", "100.00"}, {"profitcost", "100.50"}, {"poststr", "1"},
    };
    const QStringList expected = {"600000", "浦发银行", "5000", "5000", "4000", "11.00", "10.000", "10.000",
                                  "110", "单击计算", "10", "10.00", "港币", "1", "2", "3", "4", "沪A",
                                  "5.50", "100.00", "100.50"};
    // The total is passed in as a number and is no field of the row. It yields the "5.50" near the
    // end: 110 / 2000. The "10.00" is 10 / (110 - 10).
    QCOMPARE(FundsShareRows::holdingRow(reader(fields), 2000.0), expected);

    // Missing fields: empty cells, 人民币 for the currency, no market name.
    const QStringList empty = FundsShareRows::holdingRow(reader({}), 0.0);
    // The row keeps its 21 cells without any field, matching the 21 holding columns; cells are
    // matched to columns by position.
    QCOMPARE(empty.size(), 21);
    // This cell is a fixed text that depends on no field.
    QCOMPARE(empty.at(9), QStringLiteral("单击计算"));
    QCOMPARE(empty.at(11), QString());
    QCOMPARE(empty.at(12), QStringLiteral("人民币"));
    QCOMPARE(empty.at(17), QString());
    QCOMPARE(empty.at(18), QStringLiteral("0.00"));
}

// Each row holds both the tables built by the code and the lists expected of them. Order matters,
// since the row builders fill cells by position. Header texts are no unique key: 盈亏成本 stands twice
// among the holdings, at positions 7 and 20, with different fields behind it.
void TstFundsShareRows::columnTables_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QStringList>("expectedHeaders");
    QTest::addColumn<QList<int>>("expectedKinds");
    using R = FundsShareRows;
    QTest::newRow("holdings") << R::headers(R::holdingColumns()) << R::kinds(R::holdingColumns())
        << QStringList{"证券代码", "证券名称", "股票余额", "拥股数量", "可用数量", "最新价", "买入成本", "盈亏成本",
                       "证券市值", "参考保本价", "浮动盈亏", "盈亏比例(%)", "币种", "股份买入未交收", "股份卖出未交收",
                       "股份买入解冻", "股份卖出冻结", "市场", "仓位(%)", "当前成本", "盈亏成本"}
        << QList<int>{3, 3, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 1, 1, 1, 1, 3, 2, 2, 2};
    QTest::newRow("total assets") << R::headers(R::totalAssetColumns()) << R::kinds(R::totalAssetColumns())
        << QStringList{"资金账号", "状态", "币种", "总资产", "资金", "证券资产", "开放式基金资产", "非交易所债券资产",
                       "融资", "融券", "质押资产", "Quorba1号资产", "Quorba2号资产", "协议融资", "协议融券",
                       "协议质押库资产"}
        << QList<int>{3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    QTest::newRow("repurchases") << R::headers(R::repurchaseColumns()) << R::kinds(R::repurchaseColumns())
        << QStringList{"资金账号", "流水号", "委托日期", "委托时间", "股东代码", "证券代码", "证券名称", "买卖类别",
                       "委托价格", "委托数量", "成交金额", "成交日期"}
        << QList<int>{3, 3, 3, 3, 3, 3, 3, 3, 2, 1, 2, 1};
    QTest::newRow("summary") << R::headers(R::summaryColumns()) << R::kinds(R::summaryColumns())
        << QStringList{"序号", "证券代码", "证券名称", "证券余额", "可用余额", "买入成本价", "现价", "证券市值",
                       "浮动盈亏", "盈亏成本", "累计浮动盈亏"}
        << QList<int>{1, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2};
}

void TstFundsShareRows::columnTables()
{
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, expectedHeaders);
    QFETCH(QList<int>, expectedKinds);
    QCOMPARE(headers, expectedHeaders);
    QCOMPARE(kinds, expectedKinds);
}

// The texts come in a fixed order: stkvalue_nonofcash, fundavl, maxdraw, fundbal, ofcash.
// Separators go into the integer part only and the decimals are not rounded, so "1000000.891"
// becomes "1,000,000.891".
void TstFundsShareRows::moneyTexts_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("thousands separators, digits as sent")
        << Fields{{"stkvalue_nonofcash", "1000000.891"}, {"fundavl", "-1000"}, {"maxdraw", "999"},
                  {"fundbal", "12345678"}, {"ofcash", "0.00"}}
        << QStringList{"1,000,000.891", "-1,000", "999", "12,345,678", "0.00"};
    QTest::newRow("missing fields are empty") << Fields{} << QStringList{"", "", "", "", ""};
}

void TstFundsShareRows::moneyTexts()
{
    QFETCH(Fields, fields);
    QFETCH(QStringList, texts);
    QCOMPARE(FundsShareRows::moneyTexts(reader(fields)), texts);
    // A failed query shows dashes, which keeps it apart from an answer with missing fields, whose
    // texts are empty.
    QCOMPARE(FundsShareRows::failedMoneyTexts(), QStringList({"-", "-", "-", "-", "-"}));
}

// Status "0" is the normal one; everything else, even an empty status, reads 异常. An empty or
// unknown currency code falls back to 人民币.
void TstFundsShareRows::totalAssetCells_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("moneytype");
    QTest::addColumn<QString>("fundassetof");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("fundText");
    // The fund asset is cut, not rounded: 123.4567 gives 123.45 where rounding would give 123.46.
    // Likewise -0.129 gives -0.12 below, and "7." has nothing to cut and stays.
    QTest::newRow("0, 0, cut after two decimals") << "0" << "0" << "123.4567" << "正常" << "人民币" << "123.45";
    QTest::newRow("empty status, empty currency") << "" << "" << "100" << "异常" << "人民币" << "100";
    QTest::newRow("1, abc") << "1" << "abc" << "0.5" << "异常" << "人民币" << "0.5";
    QTest::newRow("9, 1") << "9" << "1" << "" << "异常" << "美元" << "";
    QTest::newRow("2") << "0" << "2" << "-0.129" << "正常" << "港币" << "-0.12";
    QTest::newRow("5") << "0" << "5" << "7." << "正常" << "Bz" << "7.";
}

void TstFundsShareRows::totalAssetCells()
{
    QFETCH(QString, status);
    QFETCH(QString, moneytype);
    QFETCH(QString, fundassetof);
    QFETCH(QString, statusText);
    QFETCH(QString, currency);
    QFETCH(QString, fundText);
    Fields fields = {{"fundid", "80000001"}, {"status", status}, {"moneytype", moneytype},
                     {"fundassetof", fundassetof}};
    // The other asset fields, in column order, get the numbers 1 to 12, so each cell tells which
    // field filled it. fundassetof is left out: its cell comes between 3 and 4. The loop bound
    // below must follow the length of this list.
    const char* const kinds[] = {"fundassettotal", "fundasset", "fundassetstk", "fundassetbond", "fundassetrzgh",
                                 "fundassetrqgh", "fundassetstkzy", "fundassetbjhg", "fundassetszbjhg",
                                 "fundassetrzcs", "fundassetrqcs", "fundassetstkxyzy"};
    for (int i = 0; i < 12; ++i)
        fields.insert(QString::fromLatin1(kinds[i]), QString::number(i + 1));
    const QStringList row = FundsShareRows::totalAssetRow(reader(fields));
    // The parentheses around the list keep its commas from being read as further macro arguments.
    QCOMPARE(row, (QStringList{"80000001", statusText, currency, "1", "2", "3", fundText, "4", "5", "6", "7", "8",
                               "9", "10", "11", "12"}));
}

// A bsflag2 that is not empty takes precedence over bsflag. A cancel flag of t or T appends 撤单 to
// the text found, so "0S" with t gives 卖出撤单.
void TstFundsShareRows::orderType_data()
{
    QTest::addColumn<QString>("bsflag2");
    QTest::addColumn<QString>("bsflag");
    QTest::addColumn<QString>("cancelflag");
    QTest::addColumn<QString>("text");
    QTest::newRow("bsflag2 empty: bsflag") << "" << "0B" << "F" << "买入";
    QTest::newRow("bsflag2 wins") << "0S" << "0B" << "" << "卖出";
    QTest::newRow("cancel flag t") << "" << "0S" << "t" << "卖出撤单";
    QTest::newRow("cancel flag T") << "" << "0B" << "T" << "买入撤单";
    QTest::newRow("unknown code as it is") << "" << "9Z" << "F" << "9Z";
    QTest::newRow("nothing") << "" << "" << "" << "";
}

void TstFundsShareRows::orderType()
{
    QFETCH(QString, bsflag2);
    QFETCH(QString, bsflag);
    QFETCH(QString, cancelflag);
    QFETCH(QString, text);
    QCOMPARE(FundsShareRows::repurchaseOrderType(bsflag2, bsflag, cancelflag, &orderTypeText), text);
}

void TstFundsShareRows::repurchaseRow()
{
    // Thirteen fields make twelve cells, because bsflag and cancelflag merge into the order type.
    // bsflag2 is missing and reads as empty, so bsflag decides. Times and amounts pass through as
    // sent.
    const Fields fields = {{"fundid", "80000001"}, {"sno", "7001"},     {"orderdate", "20261224"},
                           {"ordertime", "14500312"}, {"secuid", "A1"}, {"stkcode", "204001"},
                           {"stkname", "GC001"},  {"bsflag", "0S"},   {"cancelflag", "F"},
                           {"orderprice", "1.850"}, {"orderqty", "1000"}, {"matchamt", "100000.000"},
                           {"matchdate", "20261224"}};
    QCOMPARE(FundsShareRows::repurchaseRow(reader(fields), &orderTypeText),
             (QStringList{"80000001", "7001", "20261224", "14500312", "A1", "204001", "GC001", "卖出", "1.850",
                          "1000", "100000.000", "20261224"}));
}

// The index counts from 0 and the shown number from 1. An empty price shows as "0.00", and a price
// without a leading zero gets one, also after a minus sign.
void TstFundsShareRows::summaryRow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("lastprice");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("price");
    QTest::newRow("first row, numbered 1") << 0 << "11.5" << "1" << "11.5";
    QTest::newRow("third row, empty price") << 2 << "" << "3" << "0.00";
    QTest::newRow("price -.5") << 1 << "-.5" << "2" << "-0.5";
    QTest::newRow("price .5") << 9 << ".5" << "10" << "0.5";
}

void TstFundsShareRows::summaryRow()
{
    QFETCH(int, index);
    QFETCH(QString, lastprice);
    QFETCH(QString, number);
    QFETCH(QString, price);
    // costprice fills two cells, the buying cost and the second to last one, hence "1500.5" twice
    // in the expected row.
    const Fields fields = {{"stkcode", "600519"}, {"stkname", "贵州茅台"}, {"stkbal", "100"}, {"stkavl", "50"},
                           {"costprice", "1500.5"}, {"lastprice", lastprice}, {"mktval", "160000"},
                           {"income", "-12.5"}, {"proincome", "9000"}};
    QCOMPARE(FundsShareRows::summaryRow(reader(fields), index),
             (QStringList{number, "600519", "贵州茅台", "100", "50", "1500.5", price, "160000", "-12.5", "1500.5",
                          "9000"}));
}

// The customer number replaces the one in the params while the other keys stay. An empty number
// changes nothing, and params that are not JSON end up as an object holding just the custid.
void TstFundsShareRows::paramsForCustomer_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("custid");
    QTest::addColumn<QString>("expectedCustid");
    QTest::addColumn<bool>("keepsOthers");
    QTest::newRow("switched customer") << R"({"custid":"A","needRefresh":true})" << "B" << "B" << true;
    QTest::newRow("no current customer keeps the params") << R"({"custid":"A","needRefresh":true})" << "" << "A" << true;
    QTest::newRow("params without custid") << R"({"needRefresh":true})" << "B" << "B" << true;
    QTest::newRow("params not JSON") << "custid=A" << "B" << "B" << false;
}

void TstFundsShareRows::paramsForCustomer()
{
    QFETCH(QString, params);
    QFETCH(QString, custid);
    QFETCH(QString, expectedCustid);
    QFETCH(bool, keepsOthers);
    const QString result = FundsShareRows::paramsForCustomer(params, custid);
    // Text that is not JSON parses to an empty object, so a result left unconverted would fail the
    // custid comparison below.
    const QJsonObject object = QJsonDocument::fromJson(result.toUtf8()).object();
    QCOMPARE(object.value("custid").toString(), expectedCustid);
    // An absent key reads as false, so false stands for "the other keys are gone".
    QCOMPARE(object.value("needRefresh").toBool(), keepsOthers);
}

// No application object is created, as the tests only handle strings and fields. The moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TstFundsShareRows)
#include "tst_fundssharerows.moc"
