// Answer rows to cells, request fields, cancel choices and hot keys of the
// orders screens.
#include "CancelChoice.h"
#include "OrderHotKeys.h"
#include "OrderRequests.h"
#include "OrderRows.h"

#include <QHash>
#include <QtTest>

namespace {

using Values = QHash<QString, QString>;

// The returned reader holds its own copy of the map, so it stays valid after a temporary map is
// gone. A name that is not in the map reads as an empty string, which lets a test list just the
// fields it cares about.
OrderRows::Field fieldOf(const Values& values)
{
    return [values](const char* name) { return values.value(QString::fromLatin1(name)); };
}

// Stands in for the code table that the row builders take as a function. A code without an entry
// comes back unchanged, so "zz" stays "zz", and the row for an unknown code relies on that.
QString bsText(const QString& code)
{
    static const QHash<QString, QString> table{{"0B", QStringLiteral("买入")}, {"0S", QStringLiteral("卖出")}};
    return table.value(code, code);
}

// Writes the fields as name=value, parted by spaces, in the order they are held. An expected
// string therefore fixes the order of the fields and the presence of empty ones, not just the
// values.
QString joined(const OrderRequests::Fields& fields)
{
    QStringList parts;
    for (const auto& f : fields)
        parts << QString::fromLatin1(f.first + "=" + f.second);
    return parts.join(QLatin1Char(' '));
}

// The default date is the one that choice() expects with every chosen order, so rows made for that
// test leave it out.
CancelChoice::Row row(int check, const char* no, const QString& bs, const char* date = "20261227")
{
    CancelChoice::Row r;
    r.check = check;
    r.ordersno = QString::fromLatin1(no);
    r.bsText = bs;
    r.orderdate = QString::fromLatin1(date);
    return r;
}

} // namespace

// Table-driven checks of the plain functions behind the orders screens: each _data method fills
// the rows for the test of the same name, and the helpers above turn maps and requests into
// comparable form. No test leaves state for another, so they can be run singly or in any order.
class TestOrderRules : public QObject
{
    Q_OBJECT
private slots:
    void requestFields_data();
    void requestFields();
    void orderRow_data();
    void orderRow();
    void holdingRow_data();
    void holdingRow();
    void tradeMatchType_data();
    void tradeMatchType();
    void tradeRowSide();
    void cancelPageRow();
    void setcode_data();
    void setcode();
    void choice_data();
    void choice();
    void choiceTexts_data();
    void choiceTexts();
    void resultLines();
    void hotKeys_data();
    void hotKeys();
    void hotKeyLabels();
};

// The requests are built while the table is filled, so the test itself just compares two strings.
// The fund id and the position string are passed through as given, and fields without an argument
// must still be present with their fixed or empty value.
void TestOrderRules::requestFields_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("expected");
    QTest::newRow("410503 holdings") << joined(OrderRequests::holdings("F1", "p9"))
        << "market= fundid=F1 stkcode= qryflag=1 count=200 poststr=p9 secuid=";
    QTest::newRow("410510 today's orders") << joined(OrderRequests::todayOrders("F1", ""))
        << "market= fundid=F1 stkcode= qryflag=0 count=200 poststr= secuid= ordersno= bankcode=";
    QTest::newRow("410512 today's trades") << joined(OrderRequests::todayTrades("F1", "7"))
        << "market= fundid=F1 stkcode= qryflag=0 count=200 poststr=7 secuid= ordersno= bankcode=";
    // The panel asks with an empty fund id where the page names one; the rest of the request has
    // the same form.
    QTest::newRow("410415 of the panel") << joined(OrderRequests::cancellable("", "3"))
        << "moneytype=0 fundid= orderdate= secuid= stkcode= ordersno= qryflag=0 count=200 poststr=3";
    QTest::newRow("410415 of the page") << joined(OrderRequests::cancellable("F1", ""))
        << "moneytype=0 fundid=F1 orderdate= secuid= stkcode= ordersno= qryflag=0 count=200 poststr=";
    QTest::newRow("410413 cancel") << joined(OrderRequests::cancel("C1", "F1", "20261227", "1001"))
        << "custid=C1 moneytype=0 fundid=F1 orderdate=20261227 ordersno=1001 bankpwd=";
}

void TestOrderRules::requestFields()
{
    QFETCH(QString, fields);
    QFETCH(QString, expected);
    QCOMPARE(fields, expected);
}

// Column is an index into the cells that OrderRows::order returns, so moving a column of the
// orders grid means changing these numbers too.
void TestOrderRules::orderRow_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // There is no bsflag2 here, so the side comes from bsflag. The quantity and amount are picked
    // to give a plain average: 302 / 200 = 1.51.
    const Values base{{"ordersno", "1001"}, {"stkcode", "600000"}, {"stkname", QStringLiteral("浦发银行")},
                      {"bsflag", "0B"}, {"orderstatus", "2"}, {"orderqty", "200"}, {"orderprice", ".5"},
                      {"matchqty", "200"}, {"matchamt", "302"}, {"opertime", "9301500"}, {"secuid", "A1"},
                      {"orderdate", "20261227"}};
    // Changes a fresh copy of the base row on every call, so one data row can't affect the next.
    auto with = [base](std::initializer_list<std::pair<const char*, QString>> changes) {
        Values v = base;
        for (const auto& c : changes)
            v[QString::fromLatin1(c.first)] = c.second;
        return v;
    };
    QTest::newRow("bsflag2 empty: bsflag") << base << 4 << QStringLiteral("买入");
    // A bsflag2 that has a value goes before bsflag: 0S gives the sell text although bsflag is
    // still 0B.
    QTest::newRow("bsflag2 wins") << with({{"bsflag2", "0S"}}) << 4 << QStringLiteral("卖出");
    QTest::newRow("unknown code shown as code") << with({{"bsflag", "zz"}}) << 4 << QStringLiteral("zz");
    // Either case of the letter t adds the cancel word after the side text; F leaves the side text
    // alone.
    QTest::newRow("cancelflag t") << with({{"cancelflag", "t"}}) << 4 << QStringLiteral("买入撤单");
    QTest::newRow("cancelflag T") << with({{"cancelflag", "T"}}) << 4 << QStringLiteral("买入撤单");
    QTest::newRow("cancelflag F") << with({{"cancelflag", "F"}}) << 4 << QStringLiteral("买入");
    QTest::newRow("average 302/200") << base << 12 << QStringLiteral("1.51");
    // A matched quantity that is zero, empty or not a number must give 0.00 rather than a division
    // by zero.
    QTest::newRow("average of 0") << with({{"matchqty", "0"}}) << 12 << QStringLiteral("0.00");
    QTest::newRow("average of empty") << with({{"matchqty", ""}}) << 12 << QStringLiteral("0.00");
    QTest::newRow("average of text") << with({{"matchqty", "x"}}) << 12 << QStringLiteral("0.00");
    QTest::newRow("price .5") << base << 7 << QStringLiteral("0.5");
    // The time arrives with seven digits because the hour has no leading zero: 9301500 is read as
    // 09 30 15 00.
    QTest::newRow("time") << base << 9 << QStringLiteral("09:30:15.00");
    // Cell 0 drives the check box: "0" is an unchecked box and "-1" is no box. Statuses 2, 3 and 4
    // get a box and so does an unknown one, while 5, 6, 8 and 9 get none.
    QTest::newRow("reported: check box") << base << 0 << QStringLiteral("0");
    QTest::newRow("cancel waiting: check box") << with({{"orderstatus", "3"}}) << 0 << QStringLiteral("0");
    QTest::newRow("part filled waiting") << with({{"orderstatus", "4"}}) << 0 << QStringLiteral("0");
    QTest::newRow("unknown status: check box") << with({{"orderstatus", "?"}}) << 0 << QStringLiteral("0");
    QTest::newRow("filled: none") << with({{"orderstatus", "8"}}) << 0 << QStringLiteral("-1");
    QTest::newRow("cancelled: none") << with({{"orderstatus", "6"}}) << 0 << QStringLiteral("-1");
    QTest::newRow("part cancelled: none") << with({{"orderstatus", "5"}}) << 0 << QStringLiteral("-1");
    QTest::newRow("rejected: none") << with({{"orderstatus", "9"}}) << 0 << QStringLiteral("-1");
    QTest::newRow("status text") << with({{"orderstatus", "7"}}) << 5 << QStringLiteral("部成");
    QTest::newRow("match amount") << base << 13 << QStringLiteral("302");
}

void TestOrderRules::orderRow()
{
    QFETCH(Values, values);
    QFETCH(int, column);
    QFETCH(QString, expected);
    // Both views must give the same cells for every data row. The size is compared first because
    // QCOMPARE leaves the test on failure, so at() is not reached with a list that is too short.
    for (OrderRows::OrdersView view : {OrderRows::AllOrders, OrderRows::CancellableOrders}) {
        const QStringList cells = OrderRows::order(fieldOf(values), &bsText, view);
        QCOMPARE(cells.size(), OrderRows::orderHeaders().size());
        QCOMPARE(cells.at(column), expected);
    }
}

void TestOrderRules::holdingRow_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // The rate comes as a fraction and is shown as a percentage with two decimals: 0.1234 becomes
    // 12.34. An empty rate counts as zero.
    QTest::newRow("profitrate 0.1234") << Values{{"profitrate", "0.1234"}} << 9 << QStringLiteral("12.34");
    QTest::newRow("profitrate empty") << Values{} << 9 << QStringLiteral("0.00");
    QTest::newRow("profitrate negative") << Values{{"profitrate", "-0.05"}} << 9 << QStringLiteral("-5.00");
    QTest::newRow("money type 0") << Values{{"moneytype", "0"}} << 10 << QStringLiteral("人民币");
    QTest::newRow("money type 2") << Values{{"moneytype", "2"}} << 10 << QStringLiteral("港币");
    // The market code becomes a name in the cell; setcode() below checks the way from these names
    // to a number.
    QTest::newRow("market 1") << Values{{"market", "1"}} << 11 << QStringLiteral("沪A");
    QTest::newRow("market 2") << Values{{"market", "2"}} << 11 << QStringLiteral("深A");
    QTest::newRow("code") << Values{{"stkcode", "600000"}} << 0 << QStringLiteral("600000");
}

void TestOrderRules::holdingRow()
{
    QFETCH(Values, values);
    QFETCH(int, column);
    QFETCH(QString, expected);
    const QStringList cells = OrderRows::holding(fieldOf(values));
    QCOMPARE(cells.size(), OrderRows::holdingHeaders().size());
    QCOMPARE(cells.at(column), expected);
}

// One code fills two cells, the kind in cell 4 and the state in cell 5, and either may be blank: 2
// has no kind and 3 has no state. Unknown codes leave both blank, and the code is compared
// untrimmed, so " 0" is unknown too.
void TestOrderRules::tradeMatchType_data()
{
    QTest::addColumn<QString>("matchtype");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("state");
    QTest::newRow("0") << "0" << QStringLiteral("买卖") << QStringLiteral("成交");
    QTest::newRow("1") << "1" << QStringLiteral("撤单") << QStringLiteral("成交");
    QTest::newRow("2") << "2" << QString() << QStringLiteral("废单");
    QTest::newRow("3") << "3" << QStringLiteral("内部撤单") << QString();
    QTest::newRow("4") << "4" << QStringLiteral("撤单") << QStringLiteral("废单");
    QTest::newRow("5") << "5" << QString() << QString();
    QTest::newRow("empty") << "" << QString() << QString();
    QTest::newRow(" 0 padded") << " 0" << QString() << QString();
}

void TestOrderRules::tradeMatchType()
{
    QFETCH(QString, matchtype);
    QFETCH(QString, kind);
    QFETCH(QString, state);
    const QStringList cells = OrderRows::trade(fieldOf({{"matchtype", matchtype}}), &bsText);
    QCOMPARE(cells.size(), OrderRows::tradeHeaders().size());
    QCOMPARE(cells.at(4), kind);
    QCOMPARE(cells.at(5), state);
}

// An empty bsflag2 falls back to bsflag, here the sell side. A price of -.5 gets its zero after
// the sign, and cell 8, for which no field is given, still shows 0.00.
void TestOrderRules::tradeRowSide()
{
    const QStringList cells = OrderRows::trade(
        fieldOf({{"ordersno", "1002"}, {"bsflag", "0S"}, {"bsflag2", ""}, {"matchprice", "-.5"}}), &bsText);
    QCOMPARE(cells.at(0), QStringLiteral("1002"));
    QCOMPARE(cells.at(1), QStringLiteral("卖出"));
    QCOMPARE(cells.at(7), QStringLiteral("-0.5"));
    QCOMPARE(cells.at(8), QStringLiteral("0.00"));
}

// Status 8 gives no box in the orders grid but must give one here, since this row does not look at
// the status. The name also stands before the code in this grid.
void TestOrderRules::cancelPageRow()
{
    const QStringList cells = OrderRows::cancelRow(
        fieldOf({{"ordersno", "1001"}, {"stkname", "AB"}, {"stkcode", "600000"}, {"bsflag2", "0B"},
                 {"orderstatus", "8"}, {"orderdate", "20261227"}}),
        &bsText);
    QCOMPARE(cells.size(), OrderRows::cancelHeaders().size());
    QCOMPARE(cells.at(0), QStringLiteral("0"));   // every listed order is cancellable
    QCOMPARE(cells.at(1), QStringLiteral("1001"));
    QCOMPARE(cells.at(2), QStringLiteral("AB"));
    QCOMPARE(cells.at(3), QStringLiteral("600000"));
    QCOMPARE(cells.at(4), QStringLiteral("买入"));
    QCOMPARE(cells.at(11), QStringLiteral("20261227"));
}

// Takes the displayed market name, not the code of the answer: "1" gives -1 like any other unknown
// name. Zero is a valid result, so callers must test for -1 and not for zero.
void TestOrderRules::setcode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("setcode");
    QTest::newRow("沪A") << QStringLiteral("沪A") << 1;
    QTest::newRow("深A") << QStringLiteral("深A") << 0;
    QTest::newRow("沪B") << QStringLiteral("沪B") << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("a counter code") << QStringLiteral("1") << -1;
}

void TestOrderRules::setcode()
{
    QFETCH(QString, name);
    QFETCH(int, setcode);
    QCOMPARE(OrderRows::setcodeOfMarketName(name), setcode);
}

// The expected numbers refer to the rows listed in choice(), so the two must be changed together.
// Scope 0 is the checked orders, 1 all, 2 the buys and 3 the sells; road tells whether the buttons
// or the hot keys asked.
void TestOrderRules::choice_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("road");
    QTest::addColumn<QStringList>("expected");
    const int buttons = CancelChoice::Buttons;
    const int keys = CancelChoice::HotKeys;
    // Needs a check value of exactly 1. Order 2 is listed twice and checked both times, yet
    // appears once.
    QTest::newRow("checked, buttons") << 0 << buttons << QStringList{"2", "5"};
    QTest::newRow("checked, keys") << 0 << keys << QStringList{"2", "5"};
    QTest::newRow("all, buttons") << 1 << buttons << QStringList{"1", "2", "3", "4", "5", "6"};
    // Order 8 has check -2 and is taken by the keys alone. Order 7, with -1, is left out on both
    // roads.
    QTest::newRow("all, keys take -2") << 1 << keys << QStringList{"1", "2", "3", "4", "5", "6", "8"};
    // The buttons look for the single character 买, so they also take 4 (融资买) and 6 (买卖). The keys
    // want 买入, which leaves 1 and 2.
    QTest::newRow("buys, buttons: 买") << 2 << buttons << QStringList{"1", "2", "4", "6"};
    QTest::newRow("buys, keys: 买入") << 2 << keys << QStringList{"1", "2"};
    // Order 6 contains both characters, so by buttons it belongs to the sells as well as to the
    // buys.
    QTest::newRow("sells, buttons: 卖") << 3 << buttons << QStringList{"3", "5", "6"};
    QTest::newRow("sells, keys: 卖出") << 3 << keys << QStringList{"3", "5"};
    // A scope outside 0 to 3 chooses nothing, rather than falling back to all orders.
    QTest::newRow("no scope") << -1 << buttons << QStringList{};
    QTest::newRow("scope 4") << 4 << keys << QStringList{};
}

void TestOrderRules::choice()
{
    QFETCH(int, scope);
    QFETCH(int, road);
    QFETCH(QStringList, expected);
    const QVector<CancelChoice::Row> rows{
        row(0, "1", QStringLiteral("买入")),
        row(1, "2", QStringLiteral("买入撤单")),
        row(0, "3", QStringLiteral("卖出")),
        row(0, "4", QStringLiteral("融资买")),
        row(1, "5", QStringLiteral("卖出")),
        row(0, "6", QStringLiteral("买卖")),
        row(-1, "7", QStringLiteral("买入")),
        row(-2, "8", QStringLiteral("x")),
        row(1, "2", QStringLiteral("买入撤单")),   // the same order twice: sent once
    };
    QStringList numbers;
    // The result keeps the order of the rows and pairs each order number with its date. The road
    // travels through the table as an int and is cast back here.
    for (const CancelChoice::Order& order : CancelChoice::choose(scope, CancelChoice::Road(road), rows)) {
        numbers << order.first;
        QCOMPARE(order.second, QStringLiteral("20261227"));
    }
    QCOMPARE(numbers, expected);
}

// Uses the same scope numbers as choice(). A scope that stands for no choice has neither text, so
// both come back empty.
void TestOrderRules::choiceTexts_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("confirm");
    QTest::newRow("checked") << 0 << QStringLiteral("请选中想要撤单的委托") << QStringLiteral("是否撤销选中的委托");
    QTest::newRow("all") << 1 << QStringLiteral("当前结果中没有可撤委托") << QStringLiteral("是否撤销结果中全部可撤委托");
    QTest::newRow("buys") << 2 << QStringLiteral("当前结果中没有买入可撤委托")
                          << QStringLiteral("是否撤销结果中全部买入可撤委托");
    QTest::newRow("sells") << 3 << QStringLiteral("当前结果中没有卖出可撤委托")
                           << QStringLiteral("是否撤销结果中全部卖出可撤委托");
    QTest::newRow("none") << -1 << QString() << QString();
}

void TestOrderRules::choiceTexts()
{
    QFETCH(int, scope);
    QFETCH(QString, empty);
    QFETCH(QString, confirm);
    QCOMPARE(CancelChoice::emptyChoiceText(scope), empty);
    QCOMPARE(CancelChoice::confirmText(scope), confirm);
}

// The first argument picks the wording of the screen that shows the line. Texts are compared to
// the character, line breaks included.
void TestOrderRules::resultLines()
{
    QCOMPARE(CancelChoice::resultLine(CancelChoice::OrdersPanel, QStringLiteral("撤单成功"), "1001"),
             QStringLiteral("撤单成功,该笔委托号为:1001\n具体是否撤单成功,请您随后查阅成交记录。\n"));
    QCOMPARE(CancelChoice::resultLine(CancelChoice::CancelPage, QStringLiteral("撤单成功"), "1001"),
             QStringLiteral("撤单成功,(该笔委托号为:1001\n具体是否撤单成功,请您随后查阅成交记录。\n"));
    QCOMPARE(CancelChoice::singleOrderQuestion("1001", QStringLiteral("浦发银行"), "200"),
             QStringLiteral("撤销委托号:  1001\n股票名称： 浦发银行\n委托数量： 200\n\n是否撤单?"));
}

// The position in keys decides the action, so the order of this list matters. Tab is the page to
// open and scope the cancel choice, numbered as in choice(); -1 means none. Every cancel key also
// names tab 1, the orders.
void TestOrderRules::hotKeys_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("scope");
    const QStringList keys{"Alt+1", "Alt+2", "Alt+3", "Alt+C", "Alt+R", "Alt+Q", "Alt+B", "Alt+S"};
    QTest::newRow("holdings") << keys << "Alt+1" << true << 0 << -1;
    QTest::newRow("orders") << keys << "Alt+2" << true << 1 << -1;
    QTest::newRow("trades") << keys << "Alt+3" << true << 2 << -1;
    QTest::newRow("cancel checked") << keys << "Alt+C" << true << 1 << 0;
    // The fifth position never matches, even when the pressed key equals its setting.
    QTest::newRow("reserved never") << keys << "Alt+R" << false << -1 << -1;
    QTest::newRow("cancel all") << keys << "Alt+Q" << true << 1 << 1;
    QTest::newRow("cancel buys") << keys << "Alt+B" << true << 1 << 2;
    QTest::newRow("cancel sells") << keys << "Alt+S" << true << 1 << 3;
    QTest::newRow("other key") << keys << "Alt+X" << false << -1 << -1;
    // Alt+1 now stands at two positions, and the earlier one wins: the holdings tab opens and
    // nothing is cancelled.
    QStringList twice = keys;
    twice[OrderHotKeys::CancelAll] = "Alt+1";
    QTest::newRow("first match wins") << twice << "Alt+1" << true << 0 << -1;
    // Keys are compared as exact text with case, so a setting must be spelled like the pressed
    // key: "ctrl+f1" fails where "Ctrl+F1" matches.
    QStringList lower = keys;
    lower[OrderHotKeys::HoldTab] = "ctrl+f1";
    QTest::newRow("lower-case setting never matches") << lower << "Ctrl+F1" << false << -1 << -1;
    lower[OrderHotKeys::HoldTab] = "Ctrl+F1";
    QTest::newRow("portable text matches") << lower << "Ctrl+F1" << true << 0 << -1;
    // An action without a key must not be set off by a press that has no text, although the two
    // strings are equal.
    QStringList empty = keys;
    empty[OrderHotKeys::CancelSelected] = QString();
    QTest::newRow("empty key, empty press") << empty << QString() << false << -1 << -1;
    // A list with no entries is valid input and matches nothing.
    QTest::newRow("no settings") << QStringList() << "Alt+1" << false << -1 << -1;
}

void TestOrderRules::hotKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, pressed);
    QFETCH(bool, matched);
    QFETCH(int, tab);
    QFETCH(int, scope);
    // The action is compared even when nothing matched, so it must then hold -1 in both members.
    OrderHotKeys::Action action;
    QCOMPARE(OrderHotKeys::match(pressed, keys, &action), matched);
    QCOMPARE(action.tab, tab);
    QCOMPARE(action.scope, scope);
}

// The label shows the setting as it is, and an empty one leaves the brackets empty.
void TestOrderRules::hotKeyLabels()
{
    QCOMPARE(OrderHotKeys::holdTabLabel(QString()), QStringLiteral("持仓()"));
    QCOMPARE(OrderHotKeys::ordersTabLabel("Alt+2"), QStringLiteral("委托(Alt+2)"));
    QCOMPARE(OrderHotKeys::tradesTabLabel("Alt+3"), QStringLiteral("成交(Alt+3)"));
    QCOMPARE(OrderHotKeys::cancelAllLabel("Alt+Q"), QStringLiteral("全撤(Alt+Q)"));
    // A setting that looks like a placeholder must come out unchanged.
    QCOMPARE(OrderHotKeys::cancelBuyLabel("%1"), QStringLiteral("撤买(%1)"));
    QCOMPARE(OrderHotKeys::cancelSellLabel("Alt+S"), QStringLiteral("撤卖(Alt+S)"));
}

// Runs without an application object, so tests added here can't use widgets or an event loop.
QTEST_APPLESS_MAIN(TestOrderRules)
#include "tst_orderrules.moc"
