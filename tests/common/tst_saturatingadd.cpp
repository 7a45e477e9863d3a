// Sums that stop at the edge of their type.
#include "SaturatingAdd.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Checks both forms of saturatingAdd(): 64-bit integers that stop at their limits, and doubles
// whose sum always comes out finite in these rows.
class TstSaturatingAdd : public QObject
{
    Q_OBJECT
private slots:
    void whole_data();
    void whole();
    void decimal_data();
    void decimal();
};

void TstSaturatingAdd::whole_data()
{
    const qint64 most = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("sum");
    QTest::newRow("small") << qint64(1500) << qint64(2500) << qint64(4000);
    QTest::newRow("negative") << qint64(-7) << qint64(3) << qint64(-4);
    // Reaches the maximum without passing it: (most - 5) + 5 is an exact sum, not a clamped one.
    QTest::newRow("to the top exactly") << most - 5 << qint64(5) << most;
    QTest::newRow("two largest") << most << most << most;
    QTest::newRow("largest and one") << most << qint64(1) << most;
    // A negative number leads away from the upper edge, so this must give most - 1 and not stay at
    // the limit.
    QTest::newRow("largest and negative") << most << qint64(-1) << most - 1;
    QTest::newRow("two smallest") << least << least << least;
    QTest::newRow("smallest and minus one") << least << qint64(-1) << least;
}

void TstSaturatingAdd::whole()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, sum);
    QCOMPARE(saturatingAdd(a, b), sum);
    // The swapped call covers overflow checks that look at only one of the two operands.
    QCOMPARE(saturatingAdd(b, a), sum);
}

void TstSaturatingAdd::decimal_data()
{
    const double most = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("sum");
    QTest::newRow("money") << 1000.5 << 2000.25 << 3000.75;
    QTest::newRow("two largest") << most << most << most;
    QTest::newRow("two most negative") << -most << -most << -most;
    // An infinite operand counts as the largest double, so the sum is that largest value.
    QTest::newRow("infinity") << 1.0 << inf << most;
    QTest::newRow("not a number adds nothing") << 12.5 << nan << 12.5;
    // Plain floating-point addition gives NaN here; the expected sum is 0.
    QTest::newRow("opposite infinities") << inf << -inf << 0.0;
}

void TstSaturatingAdd::decimal()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, sum);
    const double got = saturatingAdd(a, b);
    // Checked separately because the sum must be a usable number whatever the operands were,
    // infinities and NaN included.
    QVERIFY(std::isfinite(got));
    QCOMPARE(got, sum);
    QCOMPARE(saturatingAdd(b, a), sum);
}

// Pure arithmetic, so no application object is created.
QTEST_APPLESS_MAIN(TstSaturatingAdd)
#include "tst_saturatingadd.moc"
