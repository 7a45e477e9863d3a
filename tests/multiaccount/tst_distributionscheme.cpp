// Money into shares, the cap by column 2, the eleven schemes and the quick
// fractions of the multi-account page.
#include "DistributionScheme.h"

#include <QtTest>

#include <limits>

using Row = DistributionScheme::Row;
// Needed for the rows column of schemes_data(), which stores the vector in Qt's metatype system.
Q_DECLARE_METATYPE(QVector<Row>)

namespace {

// Builds a grid row from its cell texts. The argument names give the grid columns: 2 is the usable
// quantity, 5 the holding, 6 the available funds and 7 the assets. They are texts because the
// rules have to cope with cells such as "-" or an empty one.
Row row(bool ticked, const QString& c2, const QString& c5 = "0", const QString& c6 = "0",
        const QString& c7 = "0")
{
    Row r;
    r.ticked = ticked;
    r.canUse = c2;
    r.holding = c5;
    r.fundAvl = c6;
    r.assets = c7;
    return r;
}

} // namespace

class TstDistributionScheme : public QObject
{
    Q_OBJECT
private slots:
    void canBuy_data();
    void canBuy();
    void capByUsable_data();
    void capByUsable();
    void schemes_data();
    void schemes();
    void visualOrder();
    void namesAndKinds();
    void totalAndMoney_data();
    void totalAndMoney();
    void quickFill_data();
    void quickFill();
};

// Shares come in whole hundreds, rounded down, and a buy keeps back 3 percent of the price. 10300
// / (10 * 1.03) is 1000 shares, while 10000 / 10.3 is 970 and gives 900. A sale divides by the
// bare price.
void TstDistributionScheme::canBuy_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("buying");
    QTest::addColumn<qint64>("shares");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("buy 10300 at 10") << 10300.0 << 10.0 << true << qint64(1000);
    QTest::newRow("buy 10000 at 10 truncates") << 10000.0 << 10.0 << true << qint64(900);
    QTest::newRow("sell 10000 at 10") << 10000.0 << 10.0 << false << qint64(1000);
    // On paper this is 500, but 2700 / 5.4 in doubles falls just below 500 and is cut to 400. The
    // buy of 2781 in the next row sits on the same edge, so a change in the order of the
    // arithmetic can show up here.
    QTest::newRow("sell 2700 at 5.40 is 400") << 2700.0 << 5.4 << false << qint64(400);
    QTest::newRow("buy 2781 at 5.40 is 400") << 2781.0 << 5.4 << true << qint64(400);
    QTest::newRow("buy 11330 at 11") << 11330.0 << 11.0 << true << qint64(1000);
    // From here on, a price or an amount that is zero, negative or not finite buys nothing,
    // instead of giving a negative or meaningless count.
    QTest::newRow("price 0") << 1000.0 << 0.0 << true << qint64(0);
    QTest::newRow("price negative") << 1000.0 << -1.0 << true << qint64(0);
    QTest::newRow("price nan") << 1000.0 << nan << true << qint64(0);
    QTest::newRow("amount nan") << nan << 10.0 << true << qint64(0);
    QTest::newRow("amount +inf") << inf << 10.0 << true << qint64(0);
    QTest::newRow("amount -inf") << -inf << 10.0 << true << qint64(0);
    QTest::newRow("amount negative") << -5000.0 << 10.0 << true << qint64(0);
    QTest::newRow("amount 1e12") << 1e12 << 1.0 << false << qint64(1000000000000LL);
    // The quotient, 1e303, does not fit into qint64, and converting such a double is undefined in
    // C++. It has to be caught before the conversion and gives 0.
    QTest::newRow("beyond 64 bits") << 1e300 << 0.001 << false << qint64(0);
}

void TstDistributionScheme::canBuy()
{
    QFETCH(double, amount);
    QFETCH(double, price);
    QFETCH(bool, buying);
    QFETCH(qint64, shares);
    QCOMPARE(DistributionScheme::canBuy(amount, price, buying), shares);
}

// The result is the smaller of the quantity and column 2. A column that is not a whole number, or
// is negative, allows nothing: "1500.5" gives 0 and not 1500.
void TstDistributionScheme::capByUsable_data()
{
    QTest::addColumn<QString>("canUse");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<qint64>("result");
    QTest::newRow("2000 capped") << "1500" << qint64(2000) << qint64(1500);
    QTest::newRow("1000 kept") << "1500" << qint64(1000) << qint64(1000);
    QTest::newRow("equal") << "1500" << qint64(1500) << qint64(1500);
    QTest::newRow("empty") << "" << qint64(800) << qint64(0);
    QTest::newRow("dash") << "-" << qint64(800) << qint64(0);
    QTest::newRow("decimals") << "1500.5" << qint64(800) << qint64(0);
    QTest::newRow("negative column") << "-300" << qint64(800) << qint64(0);
}

void TstDistributionScheme::capByUsable()
{
    QFETCH(QString, canUse);
    QFETCH(qint64, quantity);
    QFETCH(qint64, result);
    QCOMPARE(DistributionScheme::capByUsable(canUse, quantity), result);
}

// Each row names a scheme, the grid rows, the input with price and side, and the expected quantity
// for each grid row, where an unticked one gets "0". Most prices are 1, so that money and shares
// differ just by the 3 percent and the rounding to hundreds.
void TstDistributionScheme::schemes_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QVector<Row>>("rows");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("buying");
    QTest::addColumn<QStringList>("quantities");

    const QVector<Row> three = {row(true, "99900"), row(false, "99900"), row(true, "99900")};
    // Every ticked row is given the full 500, cut to its column 2: 300 for the first, 500 for the
    // second.
    QTest::newRow("0 equal count") << 0 << QVector<Row>{row(true, "300"), row(true, "800"), row(false, "800")}
                                   << 500.0 << 1.0 << true << QStringList{"300", "500", "0"};
    QTest::newRow("0 column 2 not a number") << 0 << QVector<Row>{row(true, "-"), row(true, "1500.5"), row(true, "")}
                                             << 500.0 << 1.0 << true << QStringList{"0", "0", "0"};
    // 500 / 1.03 is 485, so 400 shares; the second row is cut further to its 300. The sale below
    // has no 3 percent and gives the full 500.
    QTest::newRow("1 equal amount buy") << 1 << QVector<Row>{row(true, "99900"), row(true, "300"), row(false, "900")}
                                        << 500.0 << 1.0 << true << QStringList{"400", "300", "0"};
    QTest::newRow("1 equal amount sell") << 1 << QVector<Row>{row(true, "99900"), row(true, "300")}
                                         << 500.0 << 1.0 << false << QStringList{"500", "300"};
    QTest::newRow("1 price 0") << 1 << three << 500.0 << 0.0 << true << QStringList{"0", "0", "0"};
    QTest::newRow("1 price negative") << 1 << three << 500.0 << -2.0 << true << QStringList{"0", "0", "0"};
    // The money is handed out from the top. The first row takes all its 300 of funds, which buys
    // 200 (300 / 1.03 = 291). The second gets the remaining 200, which buys 100, and nothing is
    // left for the third. Column 2 is 0 in all three rows, so this scheme is not capped by it.
    QTest::newRow("2 amount by order") << 2 << QVector<Row>{row(true, "0", "0", "300"), row(true, "0", "0", "300"),
                                                            row(true, "0", "0", "300")}
                                       << 500.0 << 1.0 << true << QStringList{"200", "100", "0"};
    // The sum is shared among the two ticked rows: 1030 each, so 1000 shares. Sharing among all
    // three would give 600.
    QTest::newRow("3 amount average over ticked")
        << 3 << QVector<Row>{row(true, "99900"), row(false, "99900"), row(true, "99900")}
        << 2060.0 << 1.0 << false << QStringList{"1000", "0", "1000"};
    // With no ticked row there is nothing to divide by, and the result must still be a plain "0".
    QTest::newRow("3 nothing ticked") << 3 << QVector<Row>{row(false, "900")} << 900.0 << 1.0 << true
                                      << QStringList{"0"};
    // Shares follow the available funds: 4000 * 3000 / 4000 = 3000 and 4000 * 1000 / 4000 = 1000.
    QTest::newRow("4 by available") << 4 << QVector<Row>{row(true, "99900", "0", "3000"),
                                                         row(true, "99900", "0", "1000")}
                                    << 4000.0 << 1.0 << false << QStringList{"3000", "1000"};
    // Funds that add up to 0 would make the proportion 0 / 0; the rows get 0.
    QTest::newRow("4 no funds") << 4 << QVector<Row>{row(true, "900", "0", "0"), row(true, "900", "0", "0")}
                                << 4000.0 << 1.0 << false << QStringList{"0", "0"};
    QTest::newRow("5 by assets") << 5 << QVector<Row>{row(true, "99900", "0", "0", "1"),
                                                      row(true, "99900", "0", "0", "3")}
                                 << 4000.0 << 1.0 << false << QStringList{"1000", "3000"};
    // The text "nan" converts to a real NaN in Qt, so it must be kept out of the sum of the
    // assets.
    QTest::newRow("5 assets nan text") << 5 << QVector<Row>{row(true, "900", "0", "0", "nan")}
                                       << 4000.0 << 1.0 << false << QStringList{"0"};
    // The count is used up from the top, each row taking at most its column 2: 400, 400, the last
    // 100, then nothing.
    QTest::newRow("6 count by order") << 6 << QVector<Row>{row(true, "400"), row(true, "400"), row(true, "400"),
                                                           row(true, "400")}
                                      << 900.0 << 1.0 << true << QStringList{"400", "400", "100", "0"};
    // 900 / 3 = 300 each. What the third row cannot take, 100 here, is not passed on to the
    // others.
    QTest::newRow("7 count average") << 7 << QVector<Row>{row(true, "99900"), row(true, "99900"), row(true, "200")}
                                     << 900.0 << 1.0 << true << QStringList{"300", "300", "200"};
    // Half of 20600 is 10300, sold at 1 without the 3 percent. The next two rows do the same with
    // the assets and with the holding.
    QTest::newRow("8 ratio of available") << 8 << QVector<Row>{row(true, "99900", "0", "20600")}
                                          << 50.0 << 1.0 << false << QStringList{"10300"};
    QTest::newRow("9 ratio of assets") << 9 << QVector<Row>{row(true, "99900", "0", "0", "20000")}
                                       << 50.0 << 1.0 << false << QStringList{"10000"};
    QTest::newRow("10 ratio of holding") << 10 << QVector<Row>{row(true, "99900", "600")}
                                         << 50.0 << 1.0 << true << QStringList{"300"};
    QTest::newRow("25 accounts at the top of the input")
        << 0 << QVector<Row>(25, row(true, "200000000")) << 100000000.0 << 1.0 << true
        << QStringList(QVector<QString>(25, "100000000").toList());
    // A quantity of thirteen digits has to come out in full digits, not in the exponent form a
    // double may be printed in.
    QTest::newRow("amount 1e12 sell") << 1 << QVector<Row>{row(true, "9000000000000")} << 1e12 << 1.0 << false
                                      << QStringList{"1000000000000"};
}

// The empty list stands for the visual order and means the order of the rows themselves. The
// quantities are texts that are read as whole numbers again, so a sign, "nan" or an exponent in
// them is an error whatever the scheme.
void TstDistributionScheme::schemes()
{
    QFETCH(int, scheme);
    QFETCH(QVector<Row>, rows);
    QFETCH(double, input);
    QFETCH(double, price);
    QFETCH(bool, buying);
    QFETCH(QStringList, quantities);
    const QStringList got = DistributionScheme::run(scheme, rows, {}, input, price, buying);
    QCOMPARE(got, quantities);
    for (const QString& q : got) {
        QVERIFY2(!q.startsWith('-') && !q.contains("nan") && !q.contains('e'), qPrintable(q));
    }
}

// The list names row indexes in the order they are shown. With 2, 0, 1 the 900 go to row 2 (400),
// row 0 (400) and row 1 (100), but the result stays sorted by row index: 400, 100, 400.
void TstDistributionScheme::visualOrder()
{
    const QVector<Row> rows = {row(true, "400"), row(true, "400"), row(true, "400")};
    QCOMPARE(DistributionScheme::run(6, rows, {2, 0, 1}, 900, 1, true), QStringList({"400", "100", "400"}));
    // An id outside 0 to 10 gives an empty list, not a list of zeros.
    QCOMPARE(DistributionScheme::run(11, rows, {}, 900, 1, true), QStringList());
    QCOMPARE(DistributionScheme::run(-1, rows, {}, 900, 1, true), QStringList());
}

void TstDistributionScheme::namesAndKinds()
{
    const QStringList names = DistributionScheme::names();
    QCOMPARE(names.size(), 11);
    QCOMPARE(names.first(), QStringLiteral("等量平均分配"));
    QCOMPARE(names.last(), QStringLiteral("按单股持仓固定比例"));
    // Joins the first character of the caption for the ids -1 to 11, thirteen in all. The first
    // and the last show that an id out of range has the amount caption.
    const QString captions = [] {
        QString s;
        for (int i = -1; i <= 11; ++i)
            s += DistributionScheme::caption(DistributionScheme::kind(i)).left(1);
        return s;
    }();
    QCOMPARE(captions, QStringLiteral("金数金金金金金数数比比比金"));
}

// Money is quantity * price * 1.03 with three decimals: 300 at 1 gives 309.000. A text that is no
// number and an infinite price both give 0.000.
void TstDistributionScheme::totalAndMoney_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("money");
    QTest::newRow("300 at 1") << "300" << 1.0 << "309.000";
    QTest::newRow("400 at 1") << "400" << 1.0 << "412.000";
    QTest::newRow("unticked 0") << "0" << 5.0 << "0.000";
    QTest::newRow("text") << "-" << 5.0 << "0.000";
    QTest::newRow("huge price") << "100" << std::numeric_limits<double>::infinity() << "0.000";
}

// The money depends on the data row; the checks of the total below use fixed values and are
// repeated for each row.
void TstDistributionScheme::totalAndMoney()
{
    QFETCH(QString, quantity);
    QFETCH(double, price);
    QFETCH(QString, money);
    QCOMPARE(DistributionScheme::assignedMoney(quantity, price), money);
    const QVector<bool> ticked(25, true);
    const QStringList quantities(QVector<QString>(25, "100000000").toList());
    // 25 times 100000000 is 2500000000, more than a signed 32-bit integer holds.
    QCOMPARE(DistributionScheme::total(ticked, quantities), qint64(2500000000LL));
    // The unticked 500 and the unreadable "x" are both skipped, so 300 remains.
    QCOMPARE(DistributionScheme::total({true, false, true}, {"300", "500", "x"}), qint64(300));
    // Quantities near the top of the range add up to the top, not less.
    const qint64 top = std::numeric_limits<qint64>::max();
    QCOMPARE(DistributionScheme::total({true, true}, {QString::number(top - 1), "5"}), top);
    // Once the sum has reached the top it stays there: the negative entry counts as nothing and
    // does not pull it down.
    QCOMPARE(DistributionScheme::total({true, true, true}, {QString::number(top), QString::number(top), "-7"}), top);
}

// The expected values stand for the divisors 1 to 5. Depending on the kind of scheme the button
// gives a percentage, a share count in whole hundreds or an amount of money.
void TstDistributionScheme::quickFill_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("usable");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("buying");
    QTest::addColumn<QList<qint64>>("values");   // divisors 1 to 5
    // A percentage needs no usable total, so "-" and price 0 do no harm; 100 / 3 is cut to 33.
    QTest::newRow("ratio") << 8 << "-" << 0.0 << true << QList<qint64>{100, 50, 33, 25, 20};
    QTest::newRow("quantity sell 1050") << 0 << "1050" << 1.0 << false << QList<qint64>{1000, 500, 300, 200, 200};
    QTest::newRow("quantity buy 103000 at 10") << 7 << "103000.000" << 10.0 << true
                                               << QList<qint64>{10000, 5000, 3300, 2500, 2000};
    // 900 / 1.03 = 873, so 800 for the whole; a third is 291, so 200; a fifth is 174, so 100.
    QTest::newRow("quantity buy 900 at 1") << 6 << "900.00" << 1.0 << true << QList<qint64>{800, 400, 200, 200, 100};
    QTest::newRow("quantity buy price 0") << 0 << "900.00" << 0.0 << true << QList<qint64>{0, 0, 0, 0, 0};
    // An amount is just cut to whole units, with neither the 3 percent nor the rounding to
    // hundreds.
    QTest::newRow("amount buy") << 1 << "100000.500" << 1.0 << true << QList<qint64>{100000, 50000, 33333, 25000, 20000};
    // On a sale the usable total counts shares, so it is first turned into money: 1500 * 10.555 =
    // 15832.5, cut to 15832.
    QTest::newRow("amount sell") << 3 << "1500" << 10.555 << false << QList<qint64>{15832, 7916, 5277, 3958, 3166};
    // The result stops at 100000000. 300000000 reaches that for the divisors 1 to 3, while 4 and 5
    // give 75000000 and 60000000.
    QTest::newRow("amount above the input") << 2 << "300000000.000" << 1.0 << true
                                            << QList<qint64>{100000000, 100000000, 100000000, 75000000, 60000000};
    QTest::newRow("before any answer") << 1 << "-" << 1.0 << true << QList<qint64>{0, 0, 0, 0, 0};
    QTest::newRow("negative total") << 1 << "-5000" << 1.0 << true << QList<qint64>{0, 0, 0, 0, 0};
    // A total this large is held at the same top, unlike canBuy(), which answers 0 when the count
    // leaves the 64-bit range.
    QTest::newRow("total 1e300") << 0 << "1e300" << 0.01 << true
                                 << QList<qint64>{100000000, 100000000, 100000000, 100000000, 100000000};
}

void TstDistributionScheme::quickFill()
{
    QFETCH(int, scheme);
    QFETCH(QString, usable);
    QFETCH(double, price);
    QFETCH(bool, buying);
    QFETCH(QList<qint64>, values);
    for (int d = 1; d <= 5; ++d)
        QCOMPARE(DistributionScheme::quickFill(scheme, d, usable, price, buying), values.at(d - 1));
}

QTEST_APPLESS_MAIN(TstDistributionScheme)
#include "tst_distributionscheme.moc"
