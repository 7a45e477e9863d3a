/*
 * Checks how a total quantity is cut into part orders, which inputs are refused, how many orders
 * are reported and what the confirmation says. The tables give the strategy as 0 for fixed, 1 for
 * random and 2 for decreasing, and splitStrategyOf() turns that number into the enum where
 * BatchInputs is used. A built split is cut at 16 pieces, so the reported count can differ from
 * the length of the list. The tests share no state and need no particular order.
 */
#include "BatchSplit.h"
#include "OrderConfirm.h"

#include <QtTest>

#include <random>

using Split = QList<int>;

class TestBatchSplit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table for the one without the
    // suffix, so both have to be renamed together.
    void splits_data();
    void splits();
    void randomSplitProperties_data();
    void randomSplitProperties();
    void confirmedCount_data();
    void confirmedCount();
    void inputChecks_data();
    void inputChecks();
    void confirmation_data();
    void confirmation();
};

// For the fixed strategy "high" is the size of each piece and "decrement" is not used; for the
// decreasing one "high" is the first piece.
void TestBatchSplit::splits_data()
{
    QTest::addColumn<int>("strategy");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("decrement");
    QTest::addColumn<Split>("split");
    QTest::newRow("fixed 1050/300") << 0 << 1050 << 300 << 0 << Split{300, 300, 300, 150};
    QTest::newRow("fixed 900/300") << 0 << 900 << 300 << 0 << Split{300, 300, 300};
    QTest::newRow("fixed below per") << 0 << 200 << 300 << 0 << Split{200};
    QTest::newRow("fixed 0") << 0 << 0 << 300 << 0 << Split{};
    QTest::newRow("fixed 4500/300: 15") << 0 << 4500 << 300 << 0 << QVector<int>(15, 300).toList();
    // Sixteen pieces of 300 make 4800, and the other 200 don't appear in the built list.
    QTest::newRow("fixed 5000/300: cut at 16") << 0 << 5000 << 300 << 0 << QVector<int>(16, 300).toList();
    QTest::newRow("fixed a billion by 1: cut at 16") << 0 << 999999999 << 1 << 0 << QVector<int>(16, 1).toList();
    // 300, 200 and 100 make 600. The next step down would be 0, so the sequence starts again at
    // 300, and the last 100 is what remains of the total.
    QTest::newRow("decreasing 1000 from 300 by 100") << 2 << 1000 << 300 << 100 << Split{300, 200, 100, 300, 100};
    QTest::newRow("decreasing not above first") << 2 << 300 << 300 << 100 << Split{300};
    QTest::newRow("decreasing 0") << 2 << 0 << 300 << 100 << Split{};
    // Without a decrement each piece stays at 300 until the remaining 100.
    QTest::newRow("decreasing by 0") << 2 << 700 << 300 << 0 << Split{300, 300, 100};
    QTest::newRow("decreasing a billion: cut at 16") << 2 << 999999999 << 300 << 100
                                                     << Split{300, 200, 100, 300, 200, 100, 300, 200, 100, 300,
                                                              200, 100, 300, 200, 100, 300};
}

void TestBatchSplit::splits()
{
    QFETCH(int, strategy);
    QFETCH(int, total);
    QFETCH(int, high);
    QFETCH(int, decrement);
    const Split got = strategy == 0 ? fixedSplit(total, high) : decreasingSplit(total, high, decrement, 100);
    QTEST(got, "split");
}

void TestBatchSplit::randomSplitProperties_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::newRow("3000 in 100..500") << 3000 << 500 << 100;
    QTest::newRow("1250 in 200..300") << 1250 << 300 << 200;
    QTest::newRow("equal limits") << 1000 << 300 << 300;
    QTest::newRow("a billion: cut at 16") << 999999999 << 1000 << 100;
    // In whole hundreds both limits come to 0, so no piece can be drawn from them; the total of
    // 500 still has to come back in full.
    QTest::newRow("limits below 100 draw nothing") << 500 << 50 << 10;
}

void TestBatchSplit::randomSplitProperties()
{
    QFETCH(int, total);
    QFETCH(int, high);
    QFETCH(int, low);
    // The fixed seed makes each run repeat the same draws, while sharing the engine across the
    // rounds gives every round new ones.
    std::mt19937 engine(7);
    for (int round = 0; round < 50; ++round) {
        // The engine yields 32 bits; dropping one keeps the value within a non-negative int.
        const Split split = randomSplit(total, high, low, [&engine] { return int(engine() >> 1); });
        QVERIFY(!split.isEmpty());
        QVERIFY(split.size() <= kSplitBuildCap);
        qint64 sum = 0;
        for (int i = 0; i < split.size(); ++i) {
            sum += split.at(i);
            // The last piece is exempt from these checks because it takes the remainder: 1250
            // can't be made of whole hundreds alone.
            if (i + 1 < split.size()) {
                QCOMPARE(split.at(i) % 100, 0);
                QVERIFY(split.at(i) >= low / 100 * 100);
                QVERIFY(split.at(i) <= high / 100 * 100);
            }
        }
        // A split shorter than the cap must add up to the total. One that reached the cap may have
        // been cut, so it only must not exceed it.
        if (split.size() < kSplitBuildCap)
            QCOMPARE(sum, qint64(total));
        else
            QVERIFY(sum <= total);
    }
}

// For the fixed strategy the count comes from the total, not from the cut list: 5000 by 300 is 16
// full orders and one of 200, so 17. 6000 divides evenly, so the last of its 20 orders is a full
// 300. The decreasing strategy reports the 16 pieces built.
void TestBatchSplit::confirmedCount_data()
{
    QTest::addColumn<int>("strategy");
    QTest::addColumn<int>("total");
    QTest::addColumn<qint64>("orders");
    QTest::addColumn<int>("last");
    QTest::newRow("fixed 1050/300") << 0 << 1050 << qint64(4) << 150;
    QTest::newRow("fixed 5000/300, cut short") << 0 << 5000 << qint64(17) << 200;
    QTest::newRow("fixed 6000/300, cut short") << 0 << 6000 << qint64(20) << 300;
    QTest::newRow("decreasing, cut short: what was built") << 2 << 999999 << qint64(16) << 300;
}

void TestBatchSplit::confirmedCount()
{
    QFETCH(int, strategy);
    QFETCH(int, total);
    const BatchInputs inputs{splitStrategyOf(strategy), 300, 0, 100};
    const QPair<qint64, int> count = batchCountOf(total, inputs, batchSplitOf(total, inputs, {}, {}));
    QTEST(count.first, "orders");
    QTEST(count.second, "last");
}

void TestBatchSplit::inputChecks_data()
{
    QTest::addColumn<int>("strategy");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("decrement");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("error");
    QTest::newRow("fixed passes") << 0 << 300 << 0 << 0 << 100 << "";
    QTest::newRow("fixed above max") << 0 << 2000 << 0 << 0 << 100 << "该种类股票批量委托单笔上限不能大于1000";
    QTest::newRow("fixed upper limit 0") << 0 << 0 << 0 << 0 << 100 << "请输入正确的单笔上限!";
    QTest::newRow("random high below low") << 1 << 300 << 500 << 0 << 100
                                           << "该种类股票批量委托单笔上限不能小于单笔下限";
    QTest::newRow("random above max") << 1 << 2000 << 500 << 0 << 100 << "该种类股票批量委托单笔上限不能大于1000";
    QTest::newRow("random low below min") << 1 << 300 << 50 << 0 << 100 << "该种类股票批量委托单笔下限不能小于100";
    QTest::newRow("random passes") << 1 << 300 << 100 << 0 << 100 << "";
    // An upper limit of 0 is also below the decrement of 100, so the check for 0 has to come first
    // to give this message.
    QTest::newRow("decreasing upper limit 0") << 2 << 0 << 0 << 100 << 100 << "请输入正确的单笔上限!";
    QTest::newRow("decreasing high below decrement") << 2 << 100 << 0 << 200 << 100
                                                     << "该种类股票批量委托单笔上限不能小于递减数量";
    QTest::newRow("decreasing above max") << 2 << 2000 << 0 << 100 << 100 << "该种类股票批量委托单笔上限不能大于1000";
    QTest::newRow("decrement 150 with step 100") << 2 << 300 << 0 << 150 << 100
                                                 << "该种类股票批量委托递减数量必须为100的整数倍";
    QTest::newRow("STAR step 1 passes any decrement") << 2 << 300 << 0 << 150 << 1 << "";
    // The multiple check has to be skipped for a step of 0, as the remainder would divide by zero.
    QTest::newRow("step 0 is no divisor") << 2 << 300 << 0 << 150 << 0 << "";
}

void TestBatchSplit::inputChecks()
{
    QFETCH(int, strategy);
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(int, decrement);
    QFETCH(int, step);
    const BatchInputs inputs{splitStrategyOf(strategy), high, low, decrement};
    QTEST(batchInputError(inputs, BatchLimits{1000, 100, step}), "error");
}

void TestBatchSplit::confirmation_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("market");
    QTest::addColumn<bool>("protection");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("text");
    // The name holds a %1 on purpose: text built with chained arg() calls would put a later value
    // there.
    const QString head = QStringLiteral("证券代码：600000\n证券名称：浦发%1银行\n委托数量：1000股\n");
    QTest::newRow("single limit order")
        << false << false << false << "限价买入" << 0
        << QStringLiteral("操作类别：限价买入\n") + head + QStringLiteral("委托价格：10.00元");
    QTest::newRow("market order")
        << false << true << false << "市价买入" << 0
        << QStringLiteral("操作类别：市价买入\n") + head + QStringLiteral("委托类型：对手方最优");
    QTest::newRow("STAR market order")
        << false << true << true << "市价买入" << 0
        << QStringLiteral("操作类别：市价买入\n") + head + QStringLiteral("委托类型：对手方最优\n保护限价：10.00元");
    // The tip follows the side: a buyer is warned about a price below the close, a seller about
    // one above it.
    QTest::newRow("after-hours buy")
        << false << false << false << "盘后买入" << 0
        << QStringLiteral("操作类别：盘后买入\n") + head
               + QStringLiteral("委托价格：10.00元\n\n小提示:若您委托价格低于今日收盘价，可能产生废单。\n");
    QTest::newRow("after-hours sell")
        << false << false << false << "盘后卖出" << 1
        << QStringLiteral("操作类别：盘后卖出\n") + head
               + QStringLiteral("委托价格：10.00元\n\n小提示:若您委托价格高于今日收盘价，可能产生废单。\n");
    // The five orders and the last 100 match 1000 split from 300 by 100. The range starts at 100
    // although the lower limit passed in is 0.
    QTest::newRow("batch")
        << true << false << false << "限价卖出" << 1
        << QStringLiteral("操作类别：限价卖出\n") + head
               + QStringLiteral("委托价格：10.00元\n拆单策略：数量递减\n数量区间：[100,300]\n委托笔数：5\n"
                                "最后一笔委托数：100\n\n");
}

void TestBatchSplit::confirmation()
{
    QFETCH(bool, batch);
    QFETCH(bool, market);
    QFETCH(bool, protection);
    QFETCH(QString, button);
    QFETCH(int, side);
    OrderConfirmation c;
    c.operation = button;
    c.code = QStringLiteral("600000");
    c.name = QStringLiteral("浦发%1银行");   // a placeholder in a name stays as it is
    c.quantity = 1000;
    c.unit = QStringLiteral("股");
    c.priceLine = orderPriceLine(market, QStringLiteral("对手方最优"), protection, QStringLiteral("10.00"));
    if (batch) {
        c.batch = true;
        c.strategy = QStringLiteral("数量递减");
        const QPair<int, int> range = batchRangeOf({SplitStrategy::Decreasing, 300, 0, 100});
        c.rangeLow = range.first;
        c.rangeHigh = range.second;
        c.orders = 5;
        c.lastQuantity = 100;
    }
    // The tip is added for every row, so the rows without an after-hours button also show that it
    // is empty for them.
    QTEST(orderConfirmationText(c) + afterHoursTip(side, button), "text");
}

QTEST_APPLESS_MAIN(TestBatchSplit)
#include "tst_batchsplit.moc"
