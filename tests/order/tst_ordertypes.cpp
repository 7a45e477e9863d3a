/*
 * Checks the rules that turn a market, a board, a side and an order type index into what an order
 * form shows and sends: the item list, the code, the price field's behaviour, the button text and
 * the protection price. The index ties them together: it is a position in the item list, the
 * result of looking up a remembered code, and the input for finding a code or a price rule. The
 * same index can mean different order types on different boards, so a change to one list's order
 * has to be matched in the code and price rule tables.
 */
#include "OrderTypes.h"

#include <QtTest>

// QTest keeps table cells by their meta type, so the enum is declared here for the column in
// lists_data() and the QFETCH in lists(). The PriceRule enums go through the tables as int
// instead.
Q_DECLARE_METATYPE(OrderTypeList)

class TestOrderTypes : public QObject
{
    Q_OBJECT
private slots:
    // QTest pairs these slots by name: lists_data() fills the table and lists() then runs once per
    // row. Renaming one of a pair without the other leaves QFETCH without its data.
    void lists_data();
    void lists();
    void batchOffersTheLimitOrder();
    void rememberedCode_data();
    void rememberedCode();
    void codes_data();
    void codes();
    void priceRules_data();
    void priceRules();
    void buttonTexts_data();
    void buttonTexts();
    void protectionPrice_data();
    void protectionPrice();
};

void TestOrderTypes::lists_data()
{
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("board");
    QTest::addColumn<OrderTypeList>("list");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("afterHoursItem");

    // The order matters, not just the content: the position of a text here is the index that
    // rememberedCode_data() and codes_data() expect for its code.
    const QStringList shenzhen = {"限价委托", "市价-对手方最优", "市价-本方最优", "市价-五档成交剩余撤销",
                                  "市价-即时成交剩余撤销", "市价-全额成交或撤销"};
    // Appending keeps positions 0 to 5 the same as on the main board and puts the after-hours item
    // at 6.
    const QStringList chinext = shenzhen + QStringList{"盘后-当日收盘价撮合"};
    const QStringList shanghai = {"限价委托", "市价-五档成交剩余撤销", "市价-五档成交剩余转限"};
    const QStringList star = {"限价委托", "市价-对手方最优", "市价-本方最优", "市价-五档成交剩余撤销",
                              "市价-五档成交剩余转限", "盘后-当日收盘价撮合"};
    // An afterHoursItem of -1 means that the list has no after-hours item; otherwise it is that
    // item's position, here the last one: 6 of seven items on ChiNext, 5 of six on STAR.
    QTest::newRow("Shenzhen main") << "2" << "0000" << OrderTypeList::Shenzhen << shenzhen << -1;
    QTest::newRow("Shenzhen B") << "H" << "" << OrderTypeList::Shenzhen << shenzhen << -1;
    QTest::newRow("ChiNext") << "2" << "0003" << OrderTypeList::ShenzhenChiNext << chinext << 6;
    QTest::newRow("ChiNext CDR") << "2" << "0037" << OrderTypeList::ShenzhenChiNext << chinext << 6;
    QTest::newRow("Shanghai main") << "1" << "0000" << OrderTypeList::ShanghaiMain << shanghai << -1;
    QTest::newRow("Shanghai B") << "D" << "" << OrderTypeList::ShanghaiMain << shanghai << -1;
    QTest::newRow("STAR") << "1" << "0KSH" << OrderTypeList::Star << star << 5;
    // Board 1KSH gets the three main board items here and the main board positions in
    // rememberedCode_data(), while the code and price rule tables below expect the STAR values for
    // it.
    QTest::newRow("STAR CDR lists as Shanghai main") << "1" << "1KSH" << OrderTypeList::ShanghaiMain << shanghai << -1;
    // The market is decided before the board: 0003 selects the ChiNext list with market 2 but has
    // no effect with market 1.
    QTest::newRow("ChiNext board on Shanghai") << "1" << "0003" << OrderTypeList::ShanghaiMain << shanghai << -1;
    QTest::newRow("other market") << "5" << "0000" << OrderTypeList::Unknown << QStringList() << -1;
    QTest::newRow("no market") << "" << "0KSH" << OrderTypeList::Unknown << QStringList() << -1;
}

void TestOrderTypes::lists()
{
    QFETCH(QString, market);
    QFETCH(QString, board);
    QFETCH(OrderTypeList, list);
    // The list is compared first because a failed QCOMPARE leaves the function, so the item checks
    // below run on a list already known to be the expected one.
    QCOMPARE(orderTypeListOf(market, board), list);
    QTEST(orderTypeItems(list), "items");
    QTEST(afterHoursItemOf(list), "afterHoursItem");
}

void TestOrderTypes::batchOffersTheLimitOrder()
{
    // The second argument asks for the batch form's items. Unknown is included because its
    // ordinary list is empty, yet a batch still gets the limit order.
    for (OrderTypeList list : {OrderTypeList::Unknown, OrderTypeList::Shenzhen, OrderTypeList::Star})
        QCOMPARE(orderTypeItems(list, true), QStringList{"限价委托"});
}

void TestOrderTypes::rememberedCode_data()
{
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("index");

    // A buy code is first turned into its sell partner and then looked up: 0d becomes 0i, which
    // stands at position 3. That is why a sell code is also accepted on the buy side below, as 0h
    // at 4, while a buy code on the sell side is not found.
    QTest::newRow("buy Shenzhen 0d -> 0i") << "2" << "0000" << 0 << "0d" << 3;
    QTest::newRow("buy Shenzhen 0a") << "2" << "0000" << 0 << "0a" << 1;
    QTest::newRow("buy Shenzhen 0b") << "2" << "0000" << 0 << "0b" << 2;
    QTest::newRow("buy Shenzhen 0c") << "2" << "0000" << 0 << "0c" << 4;
    QTest::newRow("buy Shenzhen 0e") << "2" << "0000" << 0 << "0e" << 5;
    QTest::newRow("buy ChiNext 1b") << "2" << "0003" << 0 << "1b" << 6;
    QTest::newRow("buy takes a sell code too") << "2" << "0000" << 0 << "0h" << 4;
    QTest::newRow("buy limit 0B") << "2" << "0000" << 0 << "0B" << 0;
    // 0 is both the limit order's position and the answer for a code that is not found, is empty
    // or belongs to another market, so a caller cannot tell these cases apart by the result.
    QTest::newRow("sell with a buy code") << "2" << "0000" << 1 << "0a" << 0;
    QTest::newRow("sell Shenzhen 0j") << "H" << "" << 1 << "0j" << 5;
    QTest::newRow("sell Shanghai 0r") << "1" << "0000" << 1 << "0r" << 2;
    QTest::newRow("sell Shanghai 0i") << "D" << "" << 1 << "0i" << 1;
    // The result is not bounded by the item list: the Shanghai main list ends at position 2, but
    // 1s gives 3.
    QTest::newRow("Shanghai main 1s") << "1" << "0000" << 1 << "1s" << 3;
    QTest::newRow("Shanghai main 0f unknown") << "1" << "0000" << 1 << "0f" << 0;
    QTest::newRow("buy Shanghai 0q -> 0r") << "1" << "0000" << 0 << "0q" << 2;
    QTest::newRow("STAR sell 0r") << "1" << "0KSH" << 1 << "0r" << 4;
    QTest::newRow("STAR buy 0a") << "1" << "0KSH" << 0 << "0a" << 1;
    QTest::newRow("STAR buy 1b") << "1" << "0KSH" << 0 << "1b" << 5;
    QTest::newRow("STAR CDR looks up as main board") << "1" << "1KSH" << 1 << "0r" << 2;
    // Position 2 for 0g exists in the STAR order, so this row shows that "1x" is taken as market 1
    // and the board is still honoured.
    QTest::newRow("market by its first character") << "1x" << "0KSH" << 1 << "0g" << 2;
    QTest::newRow("empty code") << "2" << "0003" << 0 << "" << 0;
    QTest::newRow("unknown code") << "2" << "0000" << 1 << "zz" << 0;
    QTest::newRow("other market") << "5" << "0000" << 1 << "0f" << 0;
}

void TestOrderTypes::rememberedCode()
{
    QFETCH(QString, market);
    QFETCH(QString, board);
    QFETCH(int, side);
    QFETCH(QString, code);
    QTEST(orderTypeIndexOf(market, board, side, code), "index");
}

void TestOrderTypes::codes_data()
{
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("buyCode");
    QTest::addColumn<QString>("sellCode");

    // Pairs of buy and sell code by index. 0d stands before 0c because the five-level item comes
    // before the immediate one in the list; sorting the pairs would break the match with
    // lists_data().
    const char* shenzhen[][2] = {{"0B", "0S"}, {"0a", "0f"}, {"0b", "0g"}, {"0d", "0i"},
                                 {"0c", "0h"}, {"0e", "0j"}, {"1b", "1s"}};
    // The bound is written out, so it has to change together with the number of pairs. Index 6 is
    // expected to have a code even on board 0000, whose item list ends at 5: within Shenzhen the
    // code does not depend on the board.
    for (int i = 0; i < 7; ++i)
        QTest::addRow("Shenzhen %d", i) << "2" << "0000" << i << shenzhen[i][0] << shenzhen[i][1];
    const char* shanghai[][2] = {{"0B", "0S"}, {"0d", "0i"}, {"0q", "0r"}};
    for (int i = 0; i < 3; ++i)
        QTest::addRow("Shanghai %d", i) << "1" << "0000" << i << shanghai[i][0] << shanghai[i][1];
    // The same code sits at another index than on the main board: 0q is 4 here and 2 there. An
    // index therefore means nothing without its market and board.
    const char* star[][2] = {{"0B", "0S"}, {"0a", "0f"}, {"0b", "0g"}, {"0d", "0i"}, {"0q", "0r"}, {"1b", "1s"}};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("STAR %d", i) << "1" << "0KSH" << i << star[i][0] << star[i][1];
    QTest::newRow("STAR CDR counts as STAR") << "D" << "1KSH" << 5 << "1b" << "1s";
    // An index outside the table, below or above, gives an empty code rather than the limit
    // order's, unlike the lookup in the other direction, which falls back to 0.
    QTest::newRow("Shenzhen 7 has none") << "H" << "" << 7 << "" << "";
    QTest::newRow("Shanghai 3 has none") << "1" << "0000" << 3 << "" << "";
    QTest::newRow("STAR 6 has none") << "1" << "0KSH" << 6 << "" << "";
    QTest::newRow("index -1 has none") << "2" << "0000" << -1 << "" << "";
    QTest::newRow("other market has none") << "9" << "0000" << 0 << "" << "";
}

void TestOrderTypes::codes()
{
    QFETCH(QString, market);
    QFETCH(QString, board);
    QFETCH(int, index);
    QTEST(orderTypeCodeOf(market, board, 0, index), "buyCode");
    QTEST(orderTypeCodeOf(market, board, 1, index), "sellCode");
    // Side 2 has to give the same code as side 1; of the sides tried here, 0 alone selects the buy
    // code.
    QTEST(orderTypeCodeOf(market, board, 2, index), "sellCode");
}

// The rules take no market, just board and index. The last three columns say whether the price can
// be edited, whether the market placeholder is shown and whether the price lock is available.
void TestOrderTypes::priceRules_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("price");
    QTest::addColumn<bool>("priceEnabled");
    QTest::addColumn<bool>("placeholder");
    QTest::addColumn<bool>("lockEnabled");

    using R = PriceRule;
    QTest::newRow("STAR limit") << "0KSH" << 0 << int(R::Limit) << int(R::LabelUnchanged) << int(R::ReferenceText)
                                << true << false << true;
    // On STAR a market order still carries a price, the protection price, so the field stays
    // enabled and gets its own label. The ChiNext market orders below clear and disable the field
    // instead.
    for (int i = 1; i <= 4; ++i)
        QTest::addRow("STAR market %d", i) << "0KSH" << i << int(R::Market) << int(R::LabelProtection)
                                           << int(R::Protection) << true << false << false;
    QTest::newRow("STAR after hours") << "0KSH" << 5 << int(R::AfterHours) << int(R::LabelPrice)
                                      << int(R::AfterHoursPrice) << true << false << false;
    QTest::newRow("STAR CDR market") << "1KSH" << 2 << int(R::Market) << int(R::LabelProtection)
                                     << int(R::Protection) << true << false << false;
    QTest::newRow("ChiNext limit") << "0003" << 0 << int(R::Limit) << int(R::LabelUnchanged) << int(R::ReferenceText)
                                   << true << false << true;
    QTest::newRow("ChiNext after hours") << "0037" << 6 << int(R::AfterHours) << int(R::LabelPrice)
                                         << int(R::AfterHoursPrice) << true << false << false;
    for (int i = 1; i <= 5; ++i)
        QTest::addRow("ChiNext market %d", i) << "0003" << i << int(R::Market) << int(R::LabelPrice)
                                              << int(R::Cleared) << false << true << false;
    QTest::newRow("other limit") << "0000" << 0 << int(R::Limit) << int(R::LabelPrice)
                                 << int(R::ReferenceUnlessCompact) << true << false << true;
    // -1 is what a combo box reports while nothing is chosen; it is handled as a limit order, so
    // the price field stays usable.
    QTest::newRow("other index -1") << "" << -1 << int(R::Limit) << int(R::LabelPrice)
                                    << int(R::ReferenceUnlessCompact) << true << false << true;
    QTest::newRow("other market") << "0000" << 1 << int(R::Market) << int(R::LabelPrice) << int(R::Cleared)
                                  << false << true << false;
    // Index 6 means after hours on the ChiNext boards alone; on another board any index above 0
    // tried here is a market order.
    QTest::newRow("other 6 is a market order") << "0000" << 6 << int(R::Market) << int(R::LabelPrice)
                                               << int(R::Cleared) << false << true << false;
}

void TestOrderTypes::priceRules()
{
    QFETCH(QString, board);
    QFETCH(int, index);
    const PriceRule rule = priceRuleOf(board, index);
    QTEST(int(rule.kind), "kind");
    QTEST(int(rule.label), "label");
    QTEST(int(rule.price), "price");
    QTEST(rule.priceEnabled, "priceEnabled");
    QTEST(rule.marketPlaceholder, "placeholder");
    QTEST(rule.lockEnabled, "lockEnabled");
}

void TestOrderTypes::buttonTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("text");
    QTest::newRow("limit buy") << int(PriceRule::Limit) << 0 << "限价买入";
    QTest::newRow("limit sell") << int(PriceRule::Limit) << 1 << "限价卖出";
    QTest::newRow("market buy") << int(PriceRule::Market) << 0 << "市价买入";
    QTest::newRow("market sell") << int(PriceRule::Market) << 1 << "市价卖出";
    QTest::newRow("after-hours buy") << int(PriceRule::AfterHours) << 0 << "盘后买入";
    QTest::newRow("after-hours sell") << int(PriceRule::AfterHours) << 1 << "盘后卖出";
}

void TestOrderTypes::buttonTexts()
{
    QFETCH(int, kind);
    QFETCH(int, side);
    QTEST(orderButtonText(PriceRule::Kind(kind), side), "text");
}

// A buy takes the lower of 1.2 times the reference and the limit-up price, a sell the higher of
// 0.8 times the reference and the limit-down price. With a reference of 10.00 and a limit-up of
// 11.00, the buy compares 12.00 with 11.00 and gives 11.00.
void TestOrderTypes::protectionPrice_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("down");
    QTest::addColumn<double>("price");
    QTest::newRow("buy: limit-up below 1.2 x") << 0 << "10.00" << "11.00" << "9.00" << 11.00;
    QTest::newRow("buy: 1.2 x below limit-up") << 0 << "10.00" << "13.00" << "9.00" << 12.00;
    QTest::newRow("buy: equal") << 0 << "10.00" << "12.00" << "9.00" << 12.00;
    QTest::newRow("sell: limit-down above 0.8 x") << 1 << "10.00" << "11.00" << "9.00" << 9.00;
    QTest::newRow("sell: 0.8 x above limit-down") << 1 << "10.00" << "11.00" << "7.00" << 8.00;
    // A text that is not a number counts as 0, so the buy's minimum is 0. In the sell row below, a
    // missing reference gives 0 and the limit-down of 9.00 wins as the higher value.
    QTest::newRow("buy: texts that are no number") << 0 << "x" << "" << "" << 0.0;
    QTest::newRow("sell: no reference") << 1 << "" << "11.00" << "9.00" << 9.00;
}

void TestOrderTypes::protectionPrice()
{
    QFETCH(int, side);
    QFETCH(QString, reference);
    QFETCH(QString, up);
    QFETCH(QString, down);
    QFETCH(double, price);
    // Products such as 1.2 times 10 need not be exact in binary, and the absolute tolerance also
    // suits the row that expects 0, where a relative one would leave no room.
    QVERIFY(qAbs(starProtectionPrice(side, reference, up, down) - price) < 1e-9);
}

// No application object is created, which is enough for functions on strings and numbers; a test
// that makes widgets would need another main macro. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestOrderTypes)
#include "tst_ordertypes.moc"
