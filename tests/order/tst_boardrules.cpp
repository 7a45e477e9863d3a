/*
 * Runs the board and quote rules against stock rows built in memory and compares the results with
 * tables of expected values. Most checks come in pairs: a function ending in _data fills a table,
 * and Qt Test then calls the function without that ending once per table row, where QFETCH reads
 * inputs and QTEST compares with a named column. The rules build on one another, so several tests
 * first derive the board rules from a row and hand them on to the split-field correction or to the
 * quote summary. The cases share no state, so their order does not matter.
 */
#include "BoardRules.h"

#include <QtTest>

namespace {

// Keys are read as Latin-1 and values as UTF-8, so a value may hold Chinese text while a key must
// stay plain.
StockRow row(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    StockRow r;
    for (const auto& f : fields)
        r.insert(QString::fromLatin1(f.first), QString::fromUtf8(f.second));
    return r;
}

} // namespace

class TestBoardRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds a table by name alone: boards_data() feeds boards(). Renaming one of a pair
    // without the other leaves the test without its columns, and QFETCH then fails at run time,
    // not at compile time.
    void boards_data();
    void boards();
    void afterHoursWindow_data();
    void afterHoursWindow();
    void splitFields_data();
    void splitFields();
    void bondAndUnit_data();
    void bondAndUnit();
    void limitWeight_data();
    void limitWeight();
    void change_data();
    void change();
    void prices_data();
    void prices();
    void defaultPrice_data();
    void defaultPrice();
    void priceStep_data();
    void priceStep();
    void afterHoursSummary_data();
    void afterHoursSummary();
    // Has no _data partner, so it runs once with the values written into it.
    void summaryKeys();
};

// Side 0 is a buy and 1 a sell. The expected columns must have exactly the type of the field they
// are compared with, because QTEST looks the column up by that type.
void TestBoardRules::boards_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("cxcyflag");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("index300");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("maxQty");
    QTest::addColumn<int>("minQty");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("afterHours");

    // Margin and index flags are both 1 here, yet the tag is [UK]: the board's own tag wins over
    // [R300].
    QTest::newRow("3ASH") << "3ASH" << "" << "1" << "1" << 0 << "[UK]" << "3ASH" << 1000000 << 100 << 100 << false;
    // The side matters on this board: a buy needs at least 200, a sell, in the next row, only 100.
    // The step is 1 for both.
    QTest::newRow("STAR buy") << "0KSH" << "" << "1" << "0" << 0 << "[科]" << "0KSH" << 100000 << 200 << 1 << false;
    QTest::newRow("STAR sell") << "0KSH" << "" << "" << "" << 1 << "[科]" << "0KSH" << 100000 << 100 << 1 << false;
    // The code 1KSH is folded into 0KSH with the same limits, so after this step only the tag
    // still tells the two apart.
    QTest::newRow("STAR CDR is stored as STAR") << "1KSH" << "" << "" << "" << 0 << "[科CDR]" << "0KSH" << 100000
                                                << 200 << 1 << false;
    QTest::newRow("ChiNext 00") << "0003" << "00" << "" << "" << 0 << "[创]" << "0003" << 300000 << 100 << 100 << true;
    QTest::newRow("ChiNext 01") << "0003" << "01" << "" << "" << 1 << "[创企]" << "0003" << 300000 << 100 << 100 << true;
    // Both flags are 1, but a 0003 row without a tag of its own does not fall back to [R300]. Its
    // limits and its after-hours data stay those of the board.
    QTest::newRow("ChiNext 02 has no tag") << "0003" << "02" << "1" << "1" << 0 << "" << "0003" << 300000 << 100
                                           << 100 << true;
    QTest::newRow("ChiNext CDR") << "0037" << "" << "" << "" << 0 << "[创CDR]" << "0037" << 300000 << 100 << 100 << true;
    QTest::newRow("main R300") << "0000" << "" << "1" << "1" << 0 << "[R300]" << "0000" << 1000000 << 100 << 100 << false;
    QTest::newRow("main 300") << "0000" << "" << "0" << "1" << 0 << "[300]" << "0000" << 1000000 << 100 << 100 << false;
    // An empty board code gets the main-board limits and is stored empty, not replaced by 0000.
    QTest::newRow("main R") << "" << "" << "1" << "" << 1 << "[R]" << "" << 1000000 << 100 << 100 << false;
    QTest::newRow("main without flags") << "0000" << "" << "0" << "0" << 0 << "" << "0000" << 1000000 << 100 << 100
                                        << false;
    // In lower case the code misses the 0KSH rule and lands in the main-board defaults, a maximum
    // of 1000000 instead of 100000.
    QTest::newRow("board codes compare exactly") << "0ksh" << "" << "" << "" << 0 << "" << "0ksh" << 1000000 << 100
                                                 << 100 << false;
}

// Only the inputs are fetched, since QTEST reads the expected columns itself. A mismatch ends the
// function, so the fields below it go unchecked for that table row.
void TestBoardRules::boards()
{
    QFETCH(QString, board);
    QFETCH(QString, cxcyflag);
    QFETCH(QString, margin);
    QFETCH(QString, index300);
    QFETCH(int, side);
    StockRow r;
    r.insert(QStringLiteral("submkttype"), board);
    r.insert(QStringLiteral("cxcyflag"), cxcyflag);
    r.insert(QStringLiteral("stkrzrqflag"), margin);
    r.insert(QStringLiteral("stk300flag"), index300);
    const BoardRules rules = boardRulesOf(r, side);
    QTEST(rules.tag, "tag");
    QTEST(rules.submkttype, "stored");
    QTEST(rules.batchMaxQty, "maxQty");
    QTEST(rules.batchMinQty, "minQty");
    QTEST(rules.batchQtyStep, "step");
    QTEST(rules.afterHoursData, "afterHours");
}

// The window includes both ends. 15049999 and 15300001 are the whole numbers directly outside it,
// so turning either comparison from inclusive to exclusive, or shifting a bound by one, breaks a
// row.
void TestBoardRules::afterHoursWindow_data()
{
    QTest::addColumn<QString>("phytime");
    QTest::addColumn<bool>("inside");
    QTest::newRow("15049999") << "15049999" << false;
    QTest::newRow("15050000") << "15050000" << true;
    QTest::newRow("15300000") << "15300000" << true;
    QTest::newRow("15300001") << "15300001" << false;
    // Read as a clock time this would lie inside the window. The colons keep it from being a
    // number, and that counts as outside.
    QTest::newRow("not a number") << "15:10:00" << false;
    QTest::newRow("empty") << "" << false;
}

void TestBoardRules::afterHoursWindow()
{
    QFETCH(QString, phytime);
    QTEST(inAfterHoursWindow(phytime), "inside");
}

// The three texts are the upper limit, the lower limit and the decrement. In the first row 2000000
// is cut to the maximum 1000000, 50 is raised to the minimum 100, and 150, which is no multiple of
// 100, becomes 100.
void TestBoardRules::splitFields_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("corrected");
    QTest::newRow("main: too high, too low, not a multiple")
        << "0000" << QStringList{"2000000", "50", "150"} << QStringList{"1000000", "100", "100"};
    QTest::newRow("main: valid fields stay as typed")
        << "0000" << QStringList{"5000", "200", "300"} << QStringList{"5000", "200", "300"};
    QTest::newRow("empty fields take the limits") << "0000" << QStringList{"", "", ""}
                                                  << QStringList{"1000000", "100", "100"};
    // A value of 0 does not become the minimum in the first field: an upper limit of 0 turns into
    // the board's maximum, here 300000.
    QTest::newRow("text that is no number counts as 0") << "0003" << QStringList{"abc", "x", "-"}
                                                        << QStringList{"300000", "100", "100"};
    // The step is 1 on this board, so 7 is a valid multiple; with a step of 100 it would be
    // replaced.
    QTest::newRow("STAR: a decrement of 7 stays") << "0KSH" << QStringList{"100000", "200", "7"}
                                                  << QStringList{"100000", "200", "7"};
    QTest::newRow("STAR: an upper limit of 100001") << "0KSH" << QStringList{"100001", "150", "0"}
                                                    << QStringList{"100000", "200", "1"};
}

void TestBoardRules::splitFields()
{
    QFETCH(QString, board);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, corrected);
    StockRow r;
    r.insert(QStringLiteral("submkttype"), board);
    // Side 0 selects the buy limits, which is why the STAR rows expect 150 to become 200 and not
    // to stay.
    const SplitFields out = correctSplitFields({typed.at(0), typed.at(1), typed.at(2)}, boardRulesOf(r, 0));
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas into several macro arguments.
    QCOMPARE((QStringList{out.high, out.low, out.decrement}), corrected);
}

// A rate above 0 makes a bond; 0, a negative rate and an empty text do not. The unit follows from
// the stock type, the bond flag and the board together.
void TestBoardRules::bondAndUnit_data()
{
    QTest::addColumn<QString>("bondintr");
    QTest::addColumn<QString>("stktype");
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("bond");
    QTest::addColumn<QString>("unit");
    QTest::newRow("bond 0.5") << "0.5" << "0" << "0000" << true << "张";
    QTest::newRow("bondintr 0") << "0" << "0" << "0000" << false << "股";
    QTest::newRow("no bondintr") << "" << "0" << "0000" << false << "股";
    QTest::newRow("negative bondintr") << "-0.2" << "0" << "0000" << false << "股";
    QTest::newRow("type H") << "" << "H" << "0000" << false << "张";
    QTest::newRow("type G") << "" << "G" << "0000" << false << "张";
    QTest::newRow("type 8") << "" << "8" << "0000" << false << "张";
    // The board outranks the type: H alone gives 张, but on 0KSH the unit stays 股. The next row
    // shows the same for a true bond on 1KSH.
    QTest::newRow("STAR with type H stays in shares") << "" << "H" << "0KSH" << false << "股";
    QTest::newRow("STAR CDR bond in shares") << "0.4" << "8" << "1KSH" << true << "股";
    QTest::newRow("lower-case ksh is no STAR") << "" << "H" << "0ksh" << false << "张";
}

void TestBoardRules::bondAndUnit()
{
    QFETCH(QString, bondintr);
    QFETCH(QString, stktype);
    QFETCH(QString, board);
    QFETCH(bool, bond);
    QCOMPARE(isInterestBond(bondintr), bond);
    // The flag handed over is the expected one, which the line above has just proved equal to the
    // computed one.
    QTEST(shareUnitOf(stktype, bond, board), "unit");
}

// Bold needs both a type of E or L and a rate of 20. The last row fixes that the rate is read as a
// whole number, so 20.0 does not count.
void TestBoardRules::limitWeight_data()
{
    QTest::addColumn<QString>("stktype");
    QTest::addColumn<QString>("maxriserate");
    QTest::addColumn<bool>("bold");
    QTest::newRow("E 20") << "E" << "20" << true;
    QTest::newRow("L 20") << "L" << "20" << true;
    QTest::newRow("E 10") << "E" << "10" << false;
    QTest::newRow("share 20") << "0" << "20" << false;
    QTest::newRow("E 20.0 is no integer") << "E" << "20.0" << false;
}

void TestBoardRules::limitWeight()
{
    QFETCH(QString, stktype);
    QFETCH(QString, maxriserate);
    QTEST(limitLabelsBold(stktype, maxriserate), "bold");
}

// The change is (last - close) / close in percent: 11.00 against 10.00 gives 10.00, and 9.50 gives
// -5.00.
void TestBoardRules::change_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("zf");
    QTest::newRow("close 0") << "11.00" << "0" << "0.00";
    QTest::newRow("close empty") << "11.00" << "" << "0.00";
    QTest::newRow("up 10 %") << "11.00" << "10.00" << "10.00";
    QTest::newRow("down") << "9.50" << "10.00" << "-5.00";
    // Unreadable text counts as a price of 0, so the result is (0 - 10) / 10, a fall of 100
    // percent.
    QTest::newRow("last not a number") << "x" << "10.00" << "-100.00";
    // Dividing by this close would give about eleven billion percent, so a close this near to 0 is
    // handled like a close of 0.
    QTest::newRow("close nearly 0") << "11.00" << "0.0000001" << "0.00";
}

void TestBoardRules::change()
{
    QFETCH(QString, last);
    QFETCH(QString, close);
    QTEST(changePercentText(last, close), "zf");
}

// The reference is the latest price when it reads as a nonzero number and otherwise the close, so
// 0.000, an empty text and n/a all lead to the close.
void TestBoardRules::prices_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("reference");
    QTest::newRow("latest price") << "10.50" << "10.20" << "10.50";
    QTest::newRow("latest 0.000 takes the close") << "0.000" << "10.20" << "10.20";
    QTest::newRow("empty latest takes the close") << "" << "10.20" << "10.20";
    QTest::newRow("latest not a number") << "n/a" << "9.99" << "9.99";
}

// last_price and lastprice are two different keys. The first feeds the reference price, the second
// only the after-hours price, and the fixed 10.21 would show a mix-up.
void TestBoardRules::prices()
{
    QFETCH(QString, last);
    QFETCH(QString, close);
    StockRow r;
    r.insert(QStringLiteral("last_price"), last);
    r.insert(QStringLiteral("close_price"), close);
    r.insert(QStringLiteral("upprice"), QStringLiteral("11.22"));
    r.insert(QStringLiteral("downprice"), QStringLiteral("9.18"));
    r.insert(QStringLiteral("lastprice"), QStringLiteral("10.21"));
    const StockPrices p = stockPricesOf(r);
    QTEST(p.refPriceText, "reference");
    QFETCH(QString, reference);
    QCOMPARE(p.refPrice, reference.toDouble());
    QCOMPARE(p.upPrice, QStringLiteral("11.22"));
    QCOMPARE(p.downPrice, QStringLiteral("9.18"));
    QCOMPARE(p.afterHoursPrice, QStringLiteral("10.21"));
}

// Levels 0 to 4 pick price levels 1 to 5, 5 takes the reference price, 6 empties the field, and 7
// or -1 leaves it alone. A buy at level 2 expects 10.11 + 0.02 = 10.13, the third ask.
void TestBoardRules::defaultPrice_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("action");
    QTest::addColumn<double>("value");
    for (int side = 0; side <= 1; ++side) {
        const char* name = side == 0 ? "buy" : "sell";
        for (int level = 0; level <= 4; ++level) {
            // Asks are 10.1x, bids 9.9x: the buy form takes asks, the sell form bids.
            const double price = side == 0 ? 10.11 + level * 0.01 : 9.99 - level * 0.01;
            // The action is stored as int, so the enum needs no meta-type registration to sit in a
            // table column.
            QTest::addRow("%s level %d", name, level) << side << level << int(DefaultPrice::Set) << price;
        }
        QTest::addRow("%s level 5: reference", name) << side << 5 << int(DefaultPrice::Set) << 10.05;
        QTest::addRow("%s level 6: emptied", name) << side << 6 << int(DefaultPrice::Empty) << 0.0;
        QTest::addRow("%s level 7: kept", name) << side << 7 << int(DefaultPrice::Keep) << 0.0;
        QTest::addRow("%s level -1: kept", name) << side << -1 << int(DefaultPrice::Keep) << 0.0;
    }
}

void TestBoardRules::defaultPrice()
{
    QFETCH(int, side);
    QFETCH(int, level);
    StockRow r;
    // Gives asks from 10.11 to 10.15 and bids from 9.99 down to 9.95, so no ask equals a bid and
    // taking the wrong side is noticed.
    for (int i = 1; i <= 5; ++i) {
        r.insert(QStringLiteral("sale_price%1").arg(i), QString::number(10.10 + i * 0.01, 'f', 2));
        r.insert(QStringLiteral("buy_price%1").arg(i), QString::number(10.00 - i * 0.01, 'f', 2));
    }
    const DefaultPrice price = defaultPriceOf(r, side, level, QStringLiteral("10.05"));
    QTEST(int(price.action), "action");
    QFETCH(double, value);
    // The expected value comes from additions and the actual one from rounded text, so they may
    // differ in the last bits. An absolute tolerance also works for the rows that expect 0.
    QVERIFY(qAbs(price.value - value) < 1e-9);
}

// Two to four decimals give one unit of the last place. Five decimals fall back to 0.001 and not
// to 0.00001.
void TestBoardRules::priceStep_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");
    QTest::newRow("2") << 2 << 0.01;
    QTest::newRow("3") << 3 << 0.001;
    QTest::newRow("4") << 4 << 0.0001;
    QTest::newRow("5") << 5 << 0.001;
}

void TestBoardRules::priceStep()
{
    QFETCH(int, decimals);
    QTEST(priceStepForDecimals(decimals), "step");
}

// Shares become lots of 100 rounded to the nearest: 49 gives 0, 120 gives 1 and 250 gives 3. The
// ph flag is Y inside the time window or once at least one lot was traded.
void TestBoardRules::afterHoursSummary_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("phytime");
    QTest::addColumn<QString>("phmatchqty");
    QTest::addColumn<QString>("bondintr");
    QTest::addColumn<QString>("phQty");   // "absent" when the key is missing
    QTest::addColumn<QString>("ph");
    QTest::addColumn<QString>("handFlag");
    QTest::newRow("ChiNext 15050000") << "0003" << "15050000" << "0" << "" << "0" << "Y" << "100";
    QTest::newRow("ChiNext 15300000") << "0037" << "15300000" << "0" << "" << "0" << "Y" << "100";
    QTest::newRow("ChiNext 15049999") << "0003" << "15049999" << "0" << "" << "0" << "N" << "100";
    QTest::newRow("ChiNext 15300001, 120 shares") << "0003" << "15300001" << "120" << "" << "1" << "Y" << "100";
    QTest::newRow("ChiNext 49 shares round down") << "0003" << "10000000" << "49" << "" << "0" << "N" << "100";
    QTest::newRow("ChiNext 250 shares") << "0003" << "10000000" << "250" << "" << "3" << "Y" << "100";
    // For a bond the figure stays in shares, hand_flag is 1, and ph stays N although 250 were
    // traded.
    QTest::newRow("ChiNext bond keeps shares") << "0003" << "10000000" << "250" << "0.5" << "250" << "N" << "1";
    // The largest signed 64-bit number: adding 50 before dividing by 100 would overflow, and a
    // double could not hold all its digits.
    QTest::newRow("ChiNext huge figure") << "0003" << "10000000" << "9223372036854775807" << ""
                                         << "92233720368547758" << "Y" << "100";
    // Without after-hours data on the board the quantity is still written, as 0, but the ph flag
    // is left out. For a bond, in the next row, the quantity is left out too.
    QTest::newRow("main board") << "0000" << "15100000" << "500" << "" << "0" << "absent" << "100";
    QTest::newRow("main-board bond") << "0000" << "15100000" << "500" << "0.35" << "absent" << "absent" << "1";
}

void TestBoardRules::afterHoursSummary()
{
    QFETCH(QString, board);
    QFETCH(QString, phytime);
    QFETCH(QString, phmatchqty);
    QFETCH(QString, bondintr);
    StockRow r;
    r.insert(QStringLiteral("submkttype"), board);
    r.insert(QStringLiteral("phmatchqty"), phmatchqty);
    r.insert(QStringLiteral("phmatchamt"), QStringLiteral("1234.50"));
    r.insert(QStringLiteral("bondintr"), bondintr);
    const BoardRules rules = boardRulesOf(r, 0);
    const QMap<QString, QString> s = quoteSummaryOf(r, rules, stockPricesOf(r), {QString(), 2, phytime});
    // value() alone returns an empty text both for a missing key and for an empty entry, so the
    // lambda makes a missing key visible as "absent".
    auto value = [&s](const char* key) {
        return s.contains(QLatin1String(key)) ? s.value(QLatin1String(key)) : QStringLiteral("absent");
    };
    QTEST(value("ph_qty"), "phQty");
    QTEST(value("ph"), "ph");
    QTEST(value("hand_flag"), "handFlag");
    QCOMPARE(value("ph_amt"), rules.afterHoursData ? QStringLiteral("1234.50") : QStringLiteral("absent"));
}

// The price inputs all differ from one another, so a price stored under the wrong key fails a
// comparison.
void TestBoardRules::summaryKeys()
{
    StockRow r = row({{"market", "1"}, {"stkcode", "689009"}, {"submkttype", "1KSH"}, {"stktype", "E"},
                      {"maxriserate", "20"}, {"open_price", "10.10"}, {"close_price", "10.00"},
                      {"last_price", "11.00"}, {"lastprice", "10.90"}, {"upprice", "12.00"},
                      {"downprice", "8.00"}, {"buy_price1", "10.99"}, {"sale_amount5", "700"}});
    const BoardRules rules = boardRulesOf(r, 1);
    const QMap<QString, QString> s = quoteSummaryOf(r, rules, stockPricesOf(r), {QStringLiteral("九号公司"), 2, {}});
    QCOMPARE(s.value("decimals"), QStringLiteral("2"));
    QCOMPARE(s.value("stock_code"), QStringLiteral("689009"));
    QCOMPARE(s.value("stock_name"), QStringLiteral("九号公司"));
    QCOMPARE(s.value("market"), QStringLiteral("1"));
    // The row holds 1KSH; the summary carries the stored code, while the tag below still names the
    // CDR.
    QCOMPARE(s.value("submarket"), QStringLiteral("0KSH"));
    QCOMPARE(s.value("stk_flag"), QStringLiteral("[科CDR]"));
    QCOMPARE(s.value("stk_type"), QStringLiteral("E"));
    QCOMPARE(s.value("maxriserate"), QStringLiteral("20"));
    QCOMPARE(s.value("open_price"), QStringLiteral("10.10"));
    QCOMPARE(s.value("close_price"), QStringLiteral("10.00"));
    QCOMPARE(s.value("last_price"), QStringLiteral("11.00"));
    QCOMPARE(s.value("ph_price"), QStringLiteral("10.90"));
    QCOMPARE(s.value("up_price"), QStringLiteral("12.00"));
    QCOMPARE(s.value("down_price"), QStringLiteral("8.00"));
    QCOMPARE(s.value("zf"), QStringLiteral("10.00"));
    QCOMPARE(s.value("buy_price1"), QStringLiteral("10.99"));
    QCOMPARE(s.value("sale_amount5"), QStringLiteral("700"));
    // Every level key is present, empty where the row has none.
    for (int level = 1; level <= 5; ++level) {
        // Presence is checked on its own, because reading a missing key would give the same empty
        // text as a present one.
        for (const char* key : {"buy_price", "buy_amount", "sale_price", "sale_amount"})
            QVERIFY(s.contains(QLatin1String(key) + QString::number(level)));
    }
    QCOMPARE(s.value("buy_amount3"), QString());
}

// No application object is created, so code under these tests must not need an event loop or
// widgets. The moc file is included below because a Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestBoardRules)
#include "tst_boardrules.moc"
