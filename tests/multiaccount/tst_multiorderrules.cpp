// Confirmation texts, batch details and result lines of multi-account runs.
#include "MultiOrderRules.h"

#include <QtTest>

using AnswerRow = MultiOrderRules::OrderAnswerRow;
// Lets the rows column of orderLines_data() carry the list; the alias also keeps the nested type
// name short.
Q_DECLARE_METATYPE(QList<AnswerRow>)

class TstMultiOrderRules : public QObject
{
    Q_OBJECT
private slots:
    void confirmation_data();
    void confirmation();
    void detail_data();
    void detail();
    void pieces();
    void orderLines_data();
    void orderLines();
    void cancelLines();
};

// The last two columns are what priceLine() and confirmText() give for the same form. The price is
// 10.50 in each row, so a price text of 0.00 shows that the field was switched off.
void TstMultiOrderRules::confirmation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("priceEnabled");
    QTest::addColumn<bool>("buying");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("price");
    QTest::newRow("limit buy") << "买入" << "限价委托" << true << true
        << "操作类别： 买入\n股票代码：600000 浦发银行\n委托数量：900股\n委托价格：10.50元\n" << "10.50";
    // Without a usable price field the order type takes the place of the price line, and the price
    // that is sent is 0.00.
    QTest::newRow("market without protection") << "市价卖出" << "五档成交剩余撤销" << false << false
        << "操作类别： 市价卖出\n股票代码：600000 浦发银行\n委托数量：900股\n委托方式：五档成交剩余撤销\n" << "0.00";
    // A protected market order names both its type and its price, the latter as 保护限价.
    QTest::newRow("market with protection") << "市价买入" << "对手方最优" << true << true
        << "操作类别： 市价买入\n股票代码：600000 浦发银行\n委托数量：900股\n委托方式：对手方最优\n保护限价：10.50元\n"
        << "10.50";
    QTest::newRow("after hours buy") << "盘后买入" << "盘后-当日收盘价撮合" << true << true
        << "操作类别： 盘后买入\n股票代码：600000 浦发银行\n委托数量：900股\n委托价格：10.50元\n"
           "小提示:若您委托价格低于今日收盘价，可能产生废单。\n" << "10.50";
    QTest::newRow("after hours sell") << "盘后卖出" << "盘后-当日收盘价撮合" << true << false
        << "操作类别： 盘后卖出\n股票代码：600000 浦发银行\n委托数量：900股\n委托价格：10.50元\n"
           "小提示:若您委托价格高于今日收盘价，可能产生废单。\n" << "10.50";
    // The hint needs the button text and the side to agree. Here a sell text meets the buy page,
    // so the price line stays but no hint is added.
    QTest::newRow("after hours sell text on the buy page") << "盘后卖出" << "x" << true << true
        << "操作类别： 盘后卖出\n股票代码：600000 浦发银行\n委托数量：900股\n委托价格：10.50元\n" << "10.50";
}

// Two steps: priceLine() gives the price to send and the line on price or type, and confirmText()
// sets that line into the whole question.
void TstMultiOrderRules::confirmation()
{
    QFETCH(QString, button);
    QFETCH(QString, type);
    QFETCH(bool, priceEnabled);
    QFETCH(bool, buying);
    QFETCH(QString, text);
    QFETCH(QString, price);
    const auto line = MultiOrderRules::priceLine(button, type, "10.50", priceEnabled);
    QCOMPARE(line.priceText, price);
    QCOMPARE(MultiOrderRules::confirmText(button, "600000", "浦发银行", "900", "股", line.typeLine, buying), text);
}

// The remainder comes first, then the full pieces: 250 at a limit of 100 is 50, 100, 100. An exact
// multiple has no empty remainder piece, and a limit of 0 gives no pieces instead of a division by
// zero.
void TstMultiOrderRules::detail_data()
{
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pieces");
    QTest::newRow("250 at 100") << qint64(250) << qint64(100)
        << "1,600000,A1,10.50,50;1,600000,A1,10.50,100;1,600000,A1,10.50,100;" << 3;
    QTest::newRow("300 at 100") << qint64(300) << qint64(100)
        << "1,600000,A1,10.50,100;1,600000,A1,10.50,100;1,600000,A1,10.50,100;" << 3;
    QTest::newRow("L + 1") << qint64(101) << qint64(100) << "1,600000,A1,10.50,1;1,600000,A1,10.50,100;" << 2;
    QTest::newRow("limit 0") << qint64(101) << qint64(0) << "" << 0;
}

void TstMultiOrderRules::detail()
{
    QFETCH(qint64, quantity);
    QFETCH(qint64, limit);
    QFETCH(QString, text);
    QFETCH(int, pieces);
    const auto d = MultiOrderRules::batchDetail("1", "600000", "A1", "10.50", quantity, limit);
    QCOMPARE(d.text, text);
    QCOMPARE(d.pieces, pieces);
}

// fullPieces() leaves the remainder out and batchDetail() counts it: for 1599 at 100 the one says
// 15 and the other 16. At 1600 both would be 16.
void TstMultiOrderRules::pieces()
{
    QCOMPARE(MultiOrderRules::fullPieces(1599, 100), qint64(15));
    QCOMPARE(MultiOrderRules::fullPieces(1600, 100), qint64(16));
    QCOMPARE(MultiOrderRules::fullPieces(1600, 0), qint64(0));
    QCOMPARE(MultiOrderRules::batchDetail("1", "c", "s", "p", 1599, 100).pieces, 16);
    QCOMPARE(MultiOrderRules::batchDetail("1", "c", "s", "p", 1100, 100).pieces, 11);
    QCOMPARE(MultiOrderRules::tooManyPiecesText(16), QStringLiteral("菜单16数量大于最大可拆单数量15笔"));
}

// A row's texts are the order number, the batch number, the counts of successes and failures, and
// the error detail. The account "F%2" and the error "[-1]%1" contain place markers, which a chain
// of arg() calls would replace by mistake.
void TstMultiOrderRules::orderLines_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<AnswerRow>>("rows");
    QTest::addColumn<QString>("line");
    QTest::newRow("single") << false << true << "" << QList<AnswerRow>{{"58", "", "", "", ""}}
                            << "资金号F%2委托成功，委托序号58";
    QTest::newRow("single without ordersno") << false << true << "" << QList<AnswerRow>{{"", "", "", "", ""}}
                                             << "资金号F%2委托成功，委托序号";
    QTest::newRow("batch") << true << true << "" << QList<AnswerRow>{{"", "77", "3", "0", ""}}
                           << "资金号F%2委托成功，委托批号77,成功笔数3，失败笔数0";
    QTest::newRow("batch with errdetail") << true << true << "" << QList<AnswerRow>{{"", "77", "2", "1", "E"}}
                                          << "资金号F%2委托成功，委托批号77,成功笔数2，失败笔数1最后一笔报错委托信息:E";
    QTest::newRow("last row wins") << false << true << "" << QList<AnswerRow>{{"1", "", "", "", ""}, {"2", "", "", "", ""}}
                                   << "资金号F%2委托成功，委托序号2";
    // A success without any row leaves the line as it was before.
    QTest::newRow("no rows keeps the text") << false << true << "" << QList<AnswerRow>{} << "before";
    QTest::newRow("failure keeps codes") << false << false << "[-1]%1资金不足" << QList<AnswerRow>{}
                                         << "资金号F%2委托失败。错误报告：[-1]%1资金不足";
}

void TstMultiOrderRules::orderLines()
{
    QFETCH(bool, batch);
    QFETCH(bool, success);
    QFETCH(QString, error);
    QFETCH(QList<AnswerRow>, rows);
    QFETCH(QString, line);
    QCOMPARE(MultiOrderRules::orderResultLine("F%2", batch, success, error, rows, "before"), line);
}

// A success ignores the error text handed in; a failure shows nothing but that text. Each line
// ends with its own line break, so lines can simply be appended.
void TstMultiOrderRules::cancelLines()
{
    QCOMPARE(MultiOrderRules::cancelResultLine("123", true, "x"), QStringLiteral("委托号为123，撤单成功。\n"));
    QCOMPARE(MultiOrderRules::cancelResultLine("123", false, "已成交"), QStringLiteral("已成交\n"));
    QCOMPARE(MultiOrderRules::unmatchedCancelLine(), QStringLiteral("返回撤单的序号错误，请在委托查询查看撤单是否成功。\n"));
    QCOMPARE(MultiOrderRules::unmatchedOrderLine(), QStringLiteral("返回订单序号错误，请在委托查询查看委托是否成功。\n"));
}

QTEST_APPLESS_MAIN(TstMultiOrderRules)
#include "tst_multiorderrules.moc"
