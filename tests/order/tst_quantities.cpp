/*
 * Checks the arithmetic that fills an order form's quantity box: shares bought by an amount of
 * money, list-row, fraction and percent fills, the fills and setting keys of a saved position
 * strategy, and the text under the box. Each test runs once per row of its data function and calls
 * free functions from Quantities.h, so no state passes between rows. A fill is an action plus a
 * value, and the rows keep three outcomes apart: set a number, empty the box, or leave it as it
 * is. Share results mostly step down to whole hundreds, and large ones stop at 999999999.
 */
#include "Quantities.h"

#include <QtTest>

using Strategy = QHash<QString, QString>;
// addColumn and QFETCH carry values through QVariant, so the type must be known to the meta-type
// system.
Q_DECLARE_METATYPE(QuantityFill)

class TestQuantities : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds a data function by name, the test's name plus _data, so the two must be
    // renamed together. Without its data function a test has no columns for QFETCH to read.
    void amountToShares_data();
    void amountToShares();
    void fills_data();
    void fills();
    void strategyKeys_data();
    void strategyKeys();
    void strategyQuantities_data();
    void strategyQuantities();
    void lineUnderTheBox_data();
    void lineUnderTheBox();
};

// The quotient is cut down to whole shares but not to hundreds: 10000 / 12.34 is 810.37, giving
// 810.
void TestQuantities::amountToShares_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<double>("price");
    QTest::addColumn<qint64>("shares");
    QTest::newRow("10,000 at 12.34") << qint64(10000) << 12.34 << qint64(810);
    QTest::newRow("1,000 at 12.34") << qint64(1000) << 12.34 << qint64(81);
    // A price this small counts as no price and gives 0; the last row shows that 0.001 itself
    // still divides.
    QTest::newRow("price below 0.001") << qint64(1000) << 0.0009 << qint64(0);
    QTest::newRow("price 0") << qint64(1000) << 0.0 << qint64(0);
    // The conversion does not clamp to the box: 999999999 / 0.001 is 999999999000, which needs a
    // 64-bit result.
    QTest::newRow("more than the box takes, in 64 bits") << qint64(999999999) << 0.001 << qint64(999999999000);
}

void TestQuantities::amountToShares()
{
    QFETCH(qint64, amount);
    QFETCH(double, price);
    // QTEST compares the result with this row's value in the named column, so no QFETCH is needed
    // for it.
    QTEST(sharesForAmount(amount, price), "shares");
}

// The meaning of n depends on kind: a divisor for 0, a denominator for 1 with 0 standing for the
// whole maximum, and a percentage for 2.
void TestQuantities::fills_data()
{
    QTest::addColumn<int>("kind");   // 0 list row / divisor, 1 fraction button, 2 percent
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("byAmount");
    QTest::addColumn<double>("price");
    QTest::addColumn<QuantityFill>("fill");
    // 1234 / 2 is 617, which steps down to 600.
    QTest::newRow("row 2 of 1234") << 0 << qint64(1234) << 2 << false << 10.0 << QuantityFill::set(600);
    QTest::newRow("row 2 of 5000") << 0 << qint64(5000) << 2 << false << 10.0 << QuantityFill::set(2500);
    // As a divisor 0 selects nothing and the box keeps its content, while the fraction button
    // below takes n = 0 as the whole maximum.
    QTest::newRow("row 0 changes nothing") << 0 << qint64(5000) << 0 << false << 10.0 << QuantityFill::nothing();
    // By amount the shares are turned into money: 1000 / 1 * 12.34 is 12340.
    QTest::newRow("row 1 by amount at 12.34") << 0 << qint64(1000) << 1 << true << 12.34 << QuantityFill::set(12340);
    QTest::newRow("全仓 1234 unrounded") << 1 << qint64(1234) << 0 << false << 10.0 << QuantityFill::set(1234);
    QTest::newRow("1/3 of 1234") << 1 << qint64(1234) << 3 << false << 10.0 << QuantityFill::set(400);
    // Half of 99 is below one hundred, so the box is emptied rather than set to 0.
    QTest::newRow("maximum 99 empties") << 1 << qint64(99) << 2 << false << 10.0 << QuantityFill::empty();
    QTest::newRow("1/2 by amount at 12.34") << 1 << qint64(1000) << 2 << true << 12.34 << QuantityFill::set(6170);
    QTest::newRow("全仓 past the box") << 1 << qint64(5000000000) << 0 << false << 10.0
                                     << QuantityFill::set(999999999);
    // 30 % of 1234 is 370.2, which steps down to 300.
    QTest::newRow("30 % of 1234") << 2 << qint64(1234) << 30 << false << 0.0 << QuantityFill::set(300);
    QTest::newRow("percent of 0 empties") << 2 << qint64(0) << 30 << false << 0.0 << QuantityFill::empty();
    QTest::newRow("a product past 32 bits") << 2 << qint64(900000000) << 100 << false << 0.0
                                            << QuantityFill::set(900000000);
    // A counter's maximum far past the box: the products are clamped, never wrapped.
    QTest::newRow("row 1 by amount, huge maximum") << 0 << qint64(9000000000000000000) << 1 << true << 99.99
                                                   << QuantityFill::set(999999999);
    QTest::newRow("1/2 by amount, huge maximum") << 1 << qint64(9000000000000000000) << 2 << true << 99.99
                                                 << QuantityFill::set(999999999);
    // 9000000000000000000 * 1000 does not fit 64 bits. The expected value ends in 900 because a
    // percent fill is still a whole hundred after the clamp, unlike the amounts above, which stop
    // at 999999999.
    QTest::newRow("1000 % of a huge maximum") << 2 << qint64(9000000000000000000) << 1000 << false << 0.0
                                              << QuantityFill::set(999999900);
}

void TestQuantities::fills()
{
    QFETCH(int, kind);
    QFETCH(qint64, maximum);
    QFETCH(int, n);
    QFETCH(bool, byAmount);
    QFETCH(double, price);
    QFETCH(QuantityFill, fill);
    QuantityFill got;
    // percentQuantity takes neither price nor amount flag, so those two columns have no effect in
    // rows of kind 2.
    if (kind == 0)
        got = divisorQuantity(maximum, n, byAmount, price);
    else if (kind == 1)
        got = fractionQuantity(maximum, n, byAmount, price);
    else
        got = percentQuantity(maximum, n);
    // Both parts are compared, so emptying the box cannot pass for leaving it alone even where the
    // values agree.
    QCOMPARE(int(got.action), int(fill.action));
    QCOMPARE(got.value, fill.value);
}

// Rows 0 to 2 share type 1 and store the row number as the ratio type; later rows write a type
// alone.
void TestQuantities::strategyKeys_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("row");
    QTest::addColumn<Strategy>("keys");
    for (int row = 0; row < 3; ++row) {
        QTest::addRow("buy %d", row) << 0 << row
                                     << Strategy{{"iBuyType", "1"}, {"iBuyRatioType", QString::number(row)}};
        QTest::addRow("sell %d", row) << 1 << row
                                      << Strategy{{"iSellType", "1"}, {"iSellRatioType", QString::number(row)}};
    }
    QTest::newRow("buy 3") << 0 << 3 << Strategy{{"iBuyType", "2"}};
    QTest::newRow("sell 3") << 1 << 3 << Strategy{{"iSellType", "2"}};
    QTest::newRow("buy 4") << 0 << 4 << Strategy{{"iBuyType", "3"}};
    // Buying has one more choice than selling, the money row 4, so -1 belongs to row 4 here and to
    // row 5 when buying.
    QTest::newRow("sell 4") << 1 << 4 << Strategy{{"iSellType", "-1"}};
    QTest::newRow("buy 5") << 0 << 5 << Strategy{{"iBuyType", "-1"}};
    QTest::newRow("sell 5 writes nothing") << 1 << 5 << Strategy{};
}

void TestQuantities::strategyKeys()
{
    QFETCH(int, side);
    QFETCH(int, row);
    QTEST(positionStrategyKeys(side, row), "keys");
}

void TestQuantities::strategyQuantities_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<double>("price");
    QTest::addColumn<QuantityFill>("fill");
    QTest::newRow("buy ratio 1: 30 %") << 0 << 1 << qint64(5000) << 10.0 << QuantityFill::set(1500);
    QTest::newRow("sell ratio 2: 50 %") << 1 << 2 << qint64(5000) << 10.0 << QuantityFill::set(2500);
    QTest::newRow("buy fixed below the maximum") << 0 << 3 << qint64(5000) << 10.0 << QuantityFill::set(700);
    // The fixed 800 shares are held to the maximum of 500.
    QTest::newRow("sell fixed above the maximum") << 1 << 3 << qint64(500) << 10.0 << QuantityFill::set(500);
    // 10000 / 9.99 is 1001.0, which steps down to 1000 shares.
    QTest::newRow("buy money 10000 at 9.99") << 0 << 4 << qint64(5000) << 9.99 << QuantityFill::set(1000);
    QTest::newRow("buy money at price 0") << 0 << 4 << qint64(5000) << 0.0 << QuantityFill::empty();
    QTest::newRow("sell row 4 nothing") << 1 << 4 << qint64(5000) << 10.0 << QuantityFill::nothing();
    QTest::newRow("row 5 nothing") << 0 << 5 << qint64(5000) << 10.0 << QuantityFill::nothing();
    // A maximum of 0 leaves the box alone here, whereas percentQuantity empties it.
    QTest::newRow("maximum 0 nothing") << 0 << 1 << qint64(0) << 10.0 << QuantityFill::nothing();
}

void TestQuantities::strategyQuantities()
{
    QFETCH(int, side);
    QFETCH(int, row);
    QFETCH(qint64, maximum);
    QFETCH(double, price);
    QFETCH(QuantityFill, fill);
    // One strategy serves all rows. Ratio keys end in the row number, so buy row 1 reads
    // iBuyRatio1, and the values are text that has to be parsed.
    const Strategy strategy = {{"iBuyRatio1", "30"}, {"iSellRatio2", "50"}, {"iBuyQty", "700"},
                               {"iSellQty", "800"}, {"iBuyMoney", "10000"}};
    const QuantityFill got = strategyQuantity(side, row, strategy, maximum, price);
    QCOMPARE(int(got.action), int(fill.action));
    QCOMPARE(got.value, fill.value);
}

void TestQuantities::lineUnderTheBox_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("byAmount");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<double>("price");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<QString>("oneLine");
    QTest::addColumn<QString>("twoLines");
    QTest::newRow("value 0") << 0 << false << qint64(0) << 10.0 << qint64(5000) << "-" << "-";
    QTest::newRow("1500 at 10.00") << 0 << false << qint64(1500) << 10.0 << qint64(5000)
                                   << "一千五百股 金额15,000.00元" << "一千五百股\n金额15,000.00元";
    QTest::newRow("buy above the maximum") << 0 << false << qint64(1500) << 10.0 << qint64(1000)
                                           << "注意：买入数量大于可买数量" << "注意：买入数量大于可买数量";
    QTest::newRow("sell above the maximum") << 1 << false << qint64(1500) << 10.0 << qint64(1000)
                                            << "注意：卖出数量大于可卖数量" << "注意：卖出数量大于可卖数量";
    // The box holds money here: 10000 buys 810 shares, shown as 800, while the amount is shown as
    // typed and not as 800 * 12.34.
    QTest::newRow("amount 10,000 at 12.34") << 0 << true << qint64(10000) << 12.34 << qint64(5000)
                                            << "八百股 金额10,000.00元" << "八百股\n金额10,000.00元";
    // The limit is tested before stepping down: 810 exceeds 800, although the 800 that would be
    // shown does not.
    QTest::newRow("amount: unrounded 810 above 800") << 0 << true << qint64(10000) << 12.34 << qint64(800)
                                                     << "注意：买入数量大于可买数量" << "注意：买入数量大于可买数量";
}

void TestQuantities::lineUnderTheBox()
{
    QFETCH(int, side);
    QFETCH(bool, byAmount);
    QFETCH(qint64, value);
    QFETCH(double, price);
    QFETCH(qint64, maximum);
    const QuantityLine line = quantityLineOf(side, byAmount, value, price, maximum, QStringLiteral("股"));
    QTEST(line.oneLine, "oneLine");
    QTEST(line.twoLines, "twoLines");
}

// No application object is created, so the functions under test must work without one.
QTEST_APPLESS_MAIN(TestQuantities)
#include "tst_quantities.moc"
