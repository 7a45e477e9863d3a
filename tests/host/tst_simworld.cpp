// The simulated counter's world: stock information and quotes of its
// universe, orders against funds and holdings, fills, cancels, cost resets
// and the sample configuration it trades.
#include "SimAsk.h"
#include "SimCounter.h"

#include <QDate>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QTextStream>

#include <memory>

using Fields = SimAsk::Fields;
using Answer = std::unique_ptr<NuqTrade::IResponse>;

namespace {
// The customer and fund account the requests use unless a test says otherwise: ask() sends each
// request as kCust, and order() fills in kFund. The pair must belong together, as the counter
// refuses an order of kCust on 80000002.
const char* const kCust = "10000001";
const char* const kFund = "80000001";

// A fund password in the encoder stand-in's form, as the pages send it.
QByteArray encoded(const QByteArray& plain)
{
    // The absolute path keeps the loader to the directory of the test program, whatever the
    // working directory is; QLibrary adds the platform's prefix or suffix to the bare name. The
    // handle going out of scope does not unload the library, so repeated calls are cheap and need
    // no unload.
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("mothwax1")));
    using Encode = const char* (*)(const char*, int);
    // A library that does not load and a symbol that does not resolve both end as a null pointer
    // here, so the next line needs one check only. The result is then an empty password, and the
    // rows that expect a withdrawal to succeed fail instead of crashing.
    const auto encode = library.load() ? reinterpret_cast<Encode>(library.resolve("vq_encode")) : nullptr;
    // QByteArray copies the bytes up to the terminating zero, so the result does not depend on how
    // long the library keeps its buffer.
    return encode ? QByteArray(encode(plain.constData(), plain.size())) : QByteArray();
}
}

// Qt Test runs the private slots in the order of their declaration; a slot ending in _data fills
// the table of the slot it is named after, which then runs once per row. init() and cleanup()
// surround each row, so no test can build on funds, orders or holdings left by another. Answers
// are locals of the tests and are gone before cleanup() counts them.
class SimWorldTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void holdingRowsNameTheirFundAccount();
    void stockInformationByBoard_data();
    void stockInformationByBoard();
    void codeInTwoMarkets();
    void customerWithoutCodesInAMarket();
    void unknownStockFails_data();
    void unknownStockFails();
    void buyFreezesFundsAndFillsMoveShares();
    void sellFreezesSharesAndCancelReleasesThem();
    void rejectedOrdersChangeNothing_data();
    void rejectedOrdersChangeNothing();
    void maximumQuantityIsWhatTheCounterAccepts_data();
    void maximumQuantityIsWhatTheCounterAccepts();
    void resetCostOfAHolding_data();
    void resetCostOfAHolding();
    void sampleConfigurationIsTheTradedUniverse();
    void bankTransferMovesMoney_data();
    void bankTransferMovesMoney();
    void transferRecordsByDateWindow();
    void secondFundAccountAndBankSources();
    void busyMonthPagesTheHistory();
    void fundPasswordHiddenInTheRecord_data();
    void fundPasswordHiddenInTheRecord();
    void newShareSubscriptionWithinQuota();
    void pastRecordsByWindowAndPage_data();
    void pastRecordsByWindowAndPage();
    void statementBalancesFollowTheMoneyMoved();
    void busyMonthFillsPages_data();
    void busyMonthFillsPages();
    void ledgerListsMoneyEntries();
    void batchOrderPlacesEachEntry_data();
    void batchOrderPlacesEachEntry();
    void batchOrderCountMustMatch();
    void holdingsSummaryAndRepurchases();
    void totalAssetsPerCurrency_data();
    void totalAssetsPerCurrency();
    void timesOfDayInTheCounterForm_data();
    void timesOfDayInTheCounterForm();

private:
    // Sends the request as kCust and hands the response to an owning pointer. Tests for other
    // customers call SimAsk::ask directly with their number.
    Answer ask(const char* funcid, const Fields& fields) { return SimAsk::ask(m_counter.get(), kCust, funcid, fields); }
    // Places a single order; "0B" buys and "0S" sells. Price and quantity go as text, so a test
    // can send malformed numbers such as "inf" or "1e3" unchanged.
    Answer order(const QByteArray& market, const QByteArray& code, const QByteArray& bsflag,
                 const QByteArray& price, const QByteArray& qty, const QByteArray& fundid = kFund);
    // Reads one field of the stock information of a code. An empty result means that the code is
    // unknown, which holdingsSummaryAndRepurchases() uses as its check for a security that is not
    // traded.
    QString info(const QByteArray& code, const char* field);
    // The counter under test, replaced in init() and destroyed in cleanup(), so pointers obtained
    // from it, such as a login session, must not outlive one test row.
    std::unique_ptr<SimCounter> m_counter;
};

void SimWorldTest::initTestCase()
{
    // Must be set before any answer is decoded: stock names are compared with the bytes this codec
    // produces, and the text streams on the configuration files fall back to it when no codec is
    // set.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("GB18030"));
}

void SimWorldTest::init()
{
    // A fresh counter gives every data row the same opening funds and holdings, which the fixed
    // expectations, such as 5000 sellable shares of 600000, depend on.
    m_counter.reset(new SimCounter);
    // The tests advance fills themselves with fillStep(), because they check the state between two
    // steps.
    m_counter->setFillInterval(0);
}

void SimWorldTest::cleanup()
{
    // The counter goes first, then the count is taken, so a response still alive at this point
    // fails the test that left it behind. An Answer stored in a member would break this check. A
    // failed assertion is no exception: it returns from the test and destroys the local answers as
    // well.
    m_counter.reset();
    QCOMPARE(SimCounter::liveResponses(), 0);
}

Answer SimWorldTest::order(const QByteArray& market, const QByteArray& code, const QByteArray& bsflag,
                           const QByteArray& price, const QByteArray& qty, const QByteArray& fundid)
{
    // The shareholder code is sent empty, and orders still succeed where the customer has a code
    // in that market; without one they are refused, see customerWithoutCodesInAMarket(). The empty
    // fields are sent rather than left out.
    return ask("410411", {{"fundid", fundid}, {"market", market}, {"stkcode", code}, {"bankcode", "1001"},
                          {"bsflag", bsflag}, {"price", price}, {"qty", qty}, {"secuid", ""},
                          {"custid", kCust}, {"ordergroup", ""}, {"remark", ""}, {"bankpwd", ""}});
}

QString SimWorldTest::info(const QByteArray& code, const char* field)
{
    Answer a = ask("410421", {{"fundid", kFund}, {"stkcode", code}, {"bsflag", "0B"}, {"custid", kCust}});
    // Only the first row is read. For a code listed in two markets that is the Shenzhen one:
    // info("000001", "stkname") gives the bank, not the Shanghai index. Callers that need the
    // other row must ask for it themselves.
    return a && a->GetRowCount() ? SimAsk::text(a.get(), 0, field) : QString();
}

void SimWorldTest::stockInformationByBoard_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("stktype");
    QTest::addColumn<QString>("moneytype");
    // The daily price limit in percent, used both against the reported rate and to compute the
    // expected limit prices from the close.
    QTest::addColumn<int>("limit");

    // Plain literals are turned into QString from UTF-8 by the stream operator, so they fit the
    // QString columns, while the code needs its explicit QByteArray: Qt Test stops on a value
    // whose type differs from the column's.
    QTest::newRow("Shanghai main") << QByteArray("600000") << "浦发银行" << "1" << "0000" << "0" << "0" << 10;
    QTest::newRow("STAR") << QByteArray("688981") << "中芯国际" << "1" << "0KSH" << "0" << "0" << 20;
    QTest::newRow("STAR CDR") << QByteArray("689009") << "九号公司" << "1" << "1KSH" << "0" << "0" << 20;
    QTest::newRow("ChiNext") << QByteArray("300750") << "宁德时代" << "2" << "0003" << "0" << "0" << 20;
    QTest::newRow("Shenzhen main") << QByteArray("000002") << "万科A" << "2" << "0000" << "0" << "0" << 10;
    QTest::newRow("Shanghai B") << QByteArray("900901") << "云赛B股" << "D" << "0000" << "0" << "1" << 10;
    QTest::newRow("Shenzhen B") << QByteArray("200002") << "万科B" << "H" << "0000" << "0" << "2" << 10;
    QTest::newRow("ST") << QByteArray("600145") << "*ST新亿" << "1" << "0000" << "0" << "0" << 5;
    QTest::newRow("fund") << QByteArray("510300") << "沪深300ETF" << "1" << "0000" << "L" << "0" << 10;
    QTest::newRow("bond") << QByteArray("113050") << "南银转债" << "1" << "0000" << "8" << "0" << 20;
}

void SimWorldTest::holdingRowsNameTheirFundAccount()
{
    Answer h = ask("410503", {{"fundid", kFund}, {"qryflag", "1"}, {"count", "200"}});
    QVERIFY(h && h->GetRowCount() > 0);
    QCOMPARE(QByteArray(h->GetValue(0, "fundid")), QByteArray(kFund));
    // The order makes today's list non-empty, since a fresh counter has none. The price lies
    // inside the day's limits and on the tick, and 100 is one lot, so nothing but the fund account
    // is in question.
    Answer o = order("1", "600000", "0B", "7.50", "100");
    QVERIFY(o && o->IsSuccess());
    Answer today = ask("410510", {{"fundid", kFund}, {"qryflag", "0"}, {"count", "200"}});
    QVERIFY(today && today->GetRowCount() > 0);
    QCOMPARE(QByteArray(today->GetValue(0, "fundid")), QByteArray(kFund));
}

void SimWorldTest::stockInformationByBoard()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, name);
    QFETCH(QString, market);
    QFETCH(QString, board);
    QFETCH(QString, stktype);
    QFETCH(QString, moneytype);
    QFETCH(int, limit);

    Answer a = ask("410421", {{"fundid", kFund}, {"stkcode", code}, {"bsflag", "0B"}, {"custid", kCust}});
    QVERIFY(a && a->IsSuccess());
    QCOMPARE(a->GetRowCount(), 1);
    const auto v = [&](const char* f) { return SimAsk::text(a.get(), 0, f); };
    QCOMPARE(v("stkname"), name);
    // The raw bytes are checked besides the decoded text above, so the name must arrive in the
    // locale encoding itself and not merely decode to the right characters.
    QCOMPARE(QByteArray(a->GetValue(0, "stkname")), QTextCodec::codecForLocale()->fromUnicode(name));
    QCOMPARE(v("market"), market);
    QCOMPARE(v("submkttype"), board);
    QCOMPARE(v("stktype"), stktype);
    QCOMPARE(v("moneytype"), moneytype);
    QCOMPARE(v("maxriserate").toInt(), limit);
    // Compares two truth values: accrued interest must be positive for a bond and must not be for
    // every other type.
    QCOMPARE(v("bondintr").toDouble() > 0, stktype == "8");

    const double close = v("close_price").toDouble();
    const double up = v("upprice").toDouble();
    const double down = v("downprice").toDouble();
    // Limit prices are rounded to the tick, so they may miss the exact product by up to half a
    // cent. A close of 7.53 with 10 percent gives 8.283, quoted as 8.28 and off by 0.003. The
    // tolerance of 0.006 covers that and the binary error of the doubles.
    QVERIFY(qAbs(up - close * (100 + limit) / 100) < 0.006);
    QVERIFY(qAbs(down - close * (100 - limit) / 100) < 0.006);
    // Five levels inside the limits, asks above bids.
    for (int level = 1; level <= 5; ++level) {
        // The field name is built in a temporary that lives until the end of the full expression,
        // which covers the call to v(); storing the constData() pointer in a variable first would
        // leave it dangling.
        const double ask = v(QByteArray("sale_price" + QByteArray::number(level)).constData()).toDouble();
        const double bid = v(QByteArray("buy_price" + QByteArray::number(level)).constData()).toDouble();
        // The slack of 1e-9 lets a level sit exactly on a limit price. Asks at or below the upper
        // limit are also what makes a buy at that limit marketable in the fill test.
        QVERIFY(ask > bid && ask <= up + 1e-9 && bid >= down - 1e-9);
        QVERIFY(v(QByteArray("sale_amount" + QByteArray::number(level)).constData()).toLongLong() > 0);
    }
    // The counter quote tells the same prices and volumes, in shares.
    Answer q = ask("400400", {{"exchange_type", market.toLatin1()}, {"stock_code", code}});
    // This function names its inputs exchange_type and stock_code, unlike market and stkcode
    // elsewhere. The values are compared as text, so both functions must also format them alike.
    QVERIFY(q && q->IsSuccess());
    QCOMPARE(SimAsk::text(q.get(), 0, "last_price"), v("last_price"));
    QCOMPARE(SimAsk::text(q.get(), 0, "sale_price1"), v("sale_price1"));
    QCOMPARE(SimAsk::text(q.get(), 0, "buy_amount1"), v("buy_amount1"));
    QCOMPARE(SimAsk::text(q.get(), 0, "sale_amount5"), v("sale_amount5"));
    // Volumes come in whole trading units: tens for bonds, hundreds for the other types in the
    // table. A volume in lots instead of shares would generally fail here.
    QCOMPARE(v("buy_amount1").toLongLong() % (stktype == "8" ? 10 : 100), 0);
}

void SimWorldTest::unknownStockFails_data()
{
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<Fields>("fields");
    QTest::newRow("stock information") << QByteArray("410421") << Fields{{"stkcode", "999999"}};
    // 600000 exists, but in market 1. The quote must match market and code together, so asking for
    // it in market 2 fails just like an unknown code.
    QTest::newRow("counter quote") << QByteArray("400400")
                                   << Fields{{"exchange_type", "2"}, {"stock_code", "600000"}};
    QTest::newRow("maximum quantity") << QByteArray("410410")
        << Fields{{"market", "1"}, {"stkcode", "000000"}, {"bsflag", "0B"}, {"price", "1.000"}};
    QTest::newRow("unknown function") << QByteArray("999001") << Fields{};
}

// 000001 is Ping An Bank in Shenzhen and the Shanghai composite index: one
// row per market, and the index is not traded.
void SimWorldTest::codeInTwoMarkets()
{
    Answer a = ask("410421", {{"fundid", kFund}, {"stkcode", "000001"}, {"bsflag", "0B"}, {"custid", kCust}});
    QVERIFY(a && a->IsSuccess());
    // The order of the rows matters beyond this test: info() reads row 0, and the batch order test
    // takes the price of 000001 in market 2 through it.
    QCOMPARE(a->GetRowCount(), 2);
    QCOMPARE(SimAsk::text(a.get(), 0, "market"), QStringLiteral("2"));
    QCOMPARE(SimAsk::text(a.get(), 0, "stkname"), QStringLiteral("平安银行"));
    QCOMPARE(SimAsk::text(a.get(), 1, "market"), QStringLiteral("1"));
    QCOMPARE(SimAsk::text(a.get(), 1, "stkname"), QStringLiteral("上证指数"));

    // The error text is compared too, since a bare failure could also come from the price or the
    // quantity and would not show that the index itself is refused.
    Answer index = order("1", "000001", "0B", "3200.00", "100");
    QVERIFY(index && !index->IsSuccess());
    QCOMPARE(SimAsk::error(index.get()), QStringLiteral("指数不能交易"));
    Answer bank = order("2", "000001", "0B", "11.20", "100");
    QVERIFY(bank && bank->IsSuccess());
}

void SimWorldTest::customerWithoutCodesInAMarket()
{
    // The session is fetched once and kept across the changes below, so the test also shows that a
    // session already handed out reflects them and need not be fetched again.
    NuqTrade::ILoginSession* session = m_counter->GetLoginSession(kCust);
    QVERIFY(!session->GetSecuidList("2").isEmpty());
    m_counter->setNoSecuids(kCust, "2");
    QVERIFY(session->GetSecuidList("2").isEmpty());
    QVERIFY(!session->GetSecuidList("1").isEmpty());
    Answer refused = order("2", "000002", "0B", "7.50", "100");
    QVERIFY(refused && !refused->IsSuccess());
    QCOMPARE(SimAsk::error(refused.get()), QStringLiteral("股东代码不存在"));

    // With false the call gives the codes back. The same order that was refused above must now
    // succeed, which proves that the missing code was the sole reason.
    m_counter->setNoSecuids(kCust, "2", false);
    QVERIFY(!session->GetSecuidList("2").isEmpty());
    Answer placed = order("2", "000002", "0B", "7.50", "100");
    QVERIFY(placed && placed->IsSuccess());
}

void SimWorldTest::unknownStockFails()
{
    QFETCH(QByteArray, funcid);
    QFETCH(Fields, fields);
    Answer a = ask(funcid.constData(), fields);
    // Even an unknown function must be answered with a failed response carrying a message and no
    // rows; a null pointer would be a failure of this test.
    QVERIFY(a);
    QVERIFY(!a->IsSuccess());
    QVERIFY(!SimAsk::error(a.get()).isEmpty());
    QCOMPARE(a->GetRowCount(), 0);
}

void SimWorldTest::buyFreezesFundsAndFillsMoveShares()
{
    // Every ask lies at or below the upper limit, as stockInformationByBoard() checks, so a buy at
    // this price crosses the book.
    const QByteArray up = info("600000", "upprice").toLatin1();   // always marketable
    const double before = m_counter->fundAvailable(kCust);
    const qint64 shares = m_counter->stockBalance(kCust, "600000");
    const qint64 sellable = m_counter->stockAvailable(kCust, "600000");

    Answer a = order("1", "600000", "0B", up, "1000");
    QVERIFY(a && a->IsSuccess());
    // The order number is taken from the last row of the answer, and the trades are later matched
    // against it.
    const QString ordersno = SimAsk::text(a.get(), a->GetRowCount() - 1, "ordersno");
    QVERIFY(!ordersno.isEmpty());
    // The freeze is the order price times the quantity with no fee added: at 8.28, 1000 shares
    // would take 8280 from the available funds. The comparison of doubles is Qt's fuzzy one, so
    // binary rounding in the product does not fail it.
    QCOMPARE(m_counter->fundAvailable(kCust), before - up.toDouble() * 1000);

    // The first fill takes half, the next ones the rest.
    m_counter->fillStep();
    Answer part = ask("410510", {{"fundid", kFund}, {"count", "200"}, {"poststr", ""}});
    // Status 7 goes with a partly filled order, here 500 of 1000, and status 8 below with a
    // completely filled one. Row 0 is the right order because the counter is fresh and this is its
    // only one.
    QCOMPARE(SimAsk::text(part.get(), 0, "orderstatus"), QStringLiteral("7"));
    QCOMPARE(SimAsk::text(part.get(), 0, "matchqty"), QStringLiteral("500"));
    QCOMPARE(m_counter->stockBalance(kCust, "600000"), shares + 500);
    // The number of steps the rest takes is left open, but 20 bounds the loop, so an order that
    // stops filling fails the next comparison instead of hanging the test.
    for (int step = 0; step < 20 && m_counter->stockBalance(kCust, "600000") < shares + 1000; ++step)
        m_counter->fillStep();
    QCOMPARE(m_counter->stockBalance(kCust, "600000"), shares + 1000);
    QCOMPARE(m_counter->stockAvailable(kCust, "600000"), sellable);   // sellable the next day

    // Funds, orders, trades and holdings agree.
    Answer trades = ask("410512", {{"fundid", kFund}, {"count", "200"}, {"poststr", ""}});
    // Summed over the trades, because one order may fill in several parts at different prices. The
    // quantities must add up to the whole order.
    double paid = 0;
    qint64 filled = 0;
    for (int r = 0; r < trades->GetRowCount(); ++r) {
        QCOMPARE(SimAsk::text(trades.get(), r, "ordersno"), ordersno);
        paid += SimAsk::text(trades.get(), r, "matchamt").toDouble();
        filled += SimAsk::text(trades.get(), r, "matchqty").toLongLong();
    }
    QCOMPARE(filled, qint64(1000));
    // The freeze was made at the limit price, the trades may be cheaper. Once the order is filled,
    // the difference must be back: 8280 frozen and 7530 paid leaves the funds lower by 7530, not
    // 8280. The tolerance is half a unit of the third decimal.
    QVERIFY(qAbs(m_counter->fundAvailable(kCust) - (before - paid)) < 0.0005);
    Answer orders = ask("410510", {{"fundid", kFund}, {"count", "200"}, {"poststr", ""}});
    QCOMPARE(SimAsk::text(orders.get(), 0, "orderstatus"), QStringLiteral("8"));
    QCOMPARE(SimAsk::text(orders.get(), 0, "matchqty"), QStringLiteral("1000"));
    Answer funds = ask("410530", {{"custid", kCust}, {"moneytype", "0"}, {"fundid", kFund}});
    QCOMPARE(SimAsk::text(funds.get(), 0, "fundavl").toDouble(), m_counter->fundAvailable(kCust));
    // Cash balance plus stock value is the total that two different functions report, as
    // marketvalue here and as fundassettotal below, so both must be computed from the same state.
    const double total = SimAsk::text(funds.get(), 0, "fundbal").toDouble()
                         + SimAsk::text(funds.get(), 0, "stkvalue").toDouble();
    QCOMPARE(SimAsk::text(funds.get(), 0, "marketvalue").toDouble(), total);
    Answer assets = ask("410558", {{"custid", kCust}, {"moneytype", "0"}, {"fundid", kFund}});
    QCOMPARE(SimAsk::text(assets.get(), 0, "fundassettotal").toDouble(), total);
    Answer hold = ask("410503", {{"fundid", kFund}, {"stkcode", "600000"}, {"count", "200"}});
    QCOMPARE(SimAsk::text(hold.get(), 0, "stkbal").toLongLong(), shares + 1000);
}

void SimWorldTest::sellFreezesSharesAndCancelReleasesThem()
{
    // Bids are below asks, and asks stay at or below the upper limit, so no bid reaches this price
    // and the order stays open to be cancelled.
    const QByteArray up = info("600000", "upprice").toLatin1();   // never marketable for a sell
    const qint64 sellable = m_counter->stockAvailable(kCust, "600000");
    const double money = m_counter->fundAvailable(kCust);
    Answer a = order("1", "600000", "0S", up, "500");
    QVERIFY(a && a->IsSuccess());
    QCOMPARE(m_counter->stockAvailable(kCust, "600000"), sellable - 500);
    m_counter->fillStep();
    // The fill step must leave the order alone: the shares stay frozen, neither sold nor released.
    QCOMPARE(m_counter->stockAvailable(kCust, "600000"), sellable - 500);

    // Copied into a byte array because the number is needed for two cancel requests further on.
    const QByteArray ordersno = a->GetValue(0, "ordersno");
    Answer open = ask("410415", {{"moneytype", "0"}, {"fundid", ""}, {"count", "200"}, {"poststr", ""}});
    QCOMPARE(open->GetRowCount(), 1);
    QCOMPARE(QByteArray(open->GetValue(0, "ordersno")), ordersno);
    Answer hold = ask("410503", {{"stkcode", "600000"}, {"count", "200"}});
    // The holding row shows the frozen shares separately in stksale, so a page can explain why
    // fewer shares are available than are held.
    QCOMPARE(SimAsk::text(hold.get(), 0, "stksale"), QStringLiteral("500"));

    Answer cancel = ask("410413", {{"custid", kCust}, {"moneytype", "0"}, {"fundid", kFund},
                                   {"orderdate", ""}, {"ordersno", ordersno}, {"bankpwd", ""}});
    QVERIFY(cancel && cancel->IsSuccess());
    QVERIFY(!SimAsk::text(cancel.get(), 0, "msgok").isEmpty());
    // Cancelling must restore both sides exactly: the 500 shares are available again and the cash
    // was never touched by the sell order.
    QCOMPARE(m_counter->stockAvailable(kCust, "600000"), sellable);
    QCOMPARE(m_counter->fundAvailable(kCust), money);
    // The temporary answer lives until the end of this statement, so it is not counted as a
    // leftover in cleanup().
    QCOMPARE(ask("410415", {{"count", "200"}})->GetRowCount(), 0);
    // A cancelled order cannot be cancelled again.
    Answer again = ask("410413", {{"ordersno", ordersno}});
    QVERIFY(again && !again->IsSuccess());
}

void SimWorldTest::rejectedOrdersChangeNothing_data()
{
    QTest::addColumn<QByteArray>("market");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("bsflag");
    QTest::addColumn<QByteArray>("price");
    QTest::addColumn<QByteArray>("qty");
    QTest::addColumn<QByteArray>("fundid");

    // Each row breaks an otherwise acceptable order in one way, so the refusal can be put down to
    // that one rule. Here the value is 1680.00 times 100000, or 168,000,000, against opening funds
    // of about a million.
    QTest::newRow("more money than available") << QByteArray("1") << QByteArray("600519") << QByteArray("0B")
                                               << QByteArray("1680.00") << QByteArray("100000") << QByteArray(kFund);
    // 5000 shares are available to sell, so 9000 exceeds them although it is a whole number of
    // lots.
    QTest::newRow("more shares than available") << QByteArray("1") << QByteArray("600000") << QByteArray("0S")
                                                << QByteArray("7.50") << QByteArray("9000") << QByteArray(kFund);
    QTest::newRow("price above the limit") << QByteArray("1") << QByteArray("600000") << QByteArray("0B")
                                           << QByteArray("9.00") << QByteArray("100") << QByteArray(kFund);
    // 7.505 lies inside the limits but between two ticks of 0.01, so this must be caught by the
    // tick check, not by the limit check.
    QTest::newRow("price off the tick") << QByteArray("1") << QByteArray("600000") << QByteArray("0B")
                                        << QByteArray("7.505") << QByteArray("100") << QByteArray(kFund);
    // Qt's conversion to double accepts "inf", so testing only whether the text converts would let
    // this price through.
    QTest::newRow("price not a number") << QByteArray("1") << QByteArray("600000") << QByteArray("0B")
                                        << QByteArray("inf") << QByteArray("100") << QByteArray(kFund);
    QTest::newRow("odd lot buy") << QByteArray("1") << QByteArray("600000") << QByteArray("0B")
                                 << QByteArray("7.50") << QByteArray("150") << QByteArray(kFund);
    // 100 shares would be a full lot on the main board; this board has a minimum of 200 for a buy,
    // while above it single shares are allowed, as the maximum quantity test shows.
    QTest::newRow("STAR buy below 200") << QByteArray("1") << QByteArray("688981") << QByteArray("0B")
                                        << QByteArray("88.00") << QByteArray("100") << QByteArray(kFund);
    // "1e3" is a valid double but no valid integer, so it is refused only where the quantity is
    // read as a whole number.
    QTest::newRow("quantity not a number") << QByteArray("1") << QByteArray("600000") << QByteArray("0B")
                                           << QByteArray("7.50") << QByteArray("1e3") << QByteArray(kFund);
    QTest::newRow("unknown order type") << QByteArray("1") << QByteArray("600000") << QByteArray("0X")
                                        << QByteArray("7.50") << QByteArray("100") << QByteArray(kFund);
    QTest::newRow("wrong market") << QByteArray("2") << QByteArray("600000") << QByteArray("0B")
                                  << QByteArray("7.50") << QByteArray("100") << QByteArray(kFund);
    QTest::newRow("another customer's fund account") << QByteArray("1") << QByteArray("600000") << QByteArray("0B")
                                                     << QByteArray("7.50") << QByteArray("100") << QByteArray("80000002");
}

void SimWorldTest::rejectedOrdersChangeNothing()
{
    QFETCH(QByteArray, market);
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, bsflag);
    QFETCH(QByteArray, price);
    QFETCH(QByteArray, qty);
    QFETCH(QByteArray, fundid);

    const double money = m_counter->fundAvailable(kCust);
    const qint64 shares = m_counter->stockAvailable(kCust, code);
    Answer a = order(market, code, bsflag, price, qty, fundid);
    QVERIFY(a);
    QVERIFY(!a->IsSuccess());
    QVERIFY(!SimAsk::error(a.get()).isEmpty());
    // Funds and sellable shares are both checked for every row, so a check that fails after
    // something was already frozen would show here.
    QCOMPARE(m_counter->fundAvailable(kCust), money);
    QCOMPARE(m_counter->stockAvailable(kCust, code), shares);
    // A refused order must not appear in today's orders either, not even as a rejected entry.
    QCOMPARE(ask("410510", {{"count", "200"}})->GetRowCount(), 0);
}

void SimWorldTest::maximumQuantityIsWhatTheCounterAccepts_data()
{
    QTest::addColumn<QByteArray>("market");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("bsflag");
    QTest::addColumn<QByteArray>("price");
    // The smallest amount by which the quantity may grow, so that the excess order fails for want
    // of money or shares and not for its unit.
    QTest::addColumn<int>("step");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("main board buy") << QByteArray("1") << QByteArray("600519") << QByteArray("0B")
                                    << QByteArray("1680.000") << 100 << qint64(500);
    // 11363 shares at 88.000 cost 999,944; one more would make 1,000,032 and exceed the funds. The
    // limit is thus exact to the share, not rounded down to 11300.
    QTest::newRow("STAR buy by the share") << QByteArray("1") << QByteArray("688981") << QByteArray("0B")
                                           << QByteArray("88.000") << 1 << qint64(11363);
    // 8330 at 120.000 cost 999,600, and the next unit of ten would need 1,000,800. The price
    // applies per unit of quantity, with no further multiplier.
    QTest::newRow("bond buy by ten") << QByteArray("1") << QByteArray("113050") << QByteArray("0B")
                                     << QByteArray("120.000") << 10 << qint64(8330);
    QTest::newRow("sell what is held") << QByteArray("1") << QByteArray("600000") << QByteArray("0S")
                                       << QByteArray("7.500") << 100 << qint64(5000);
}

void SimWorldTest::maximumQuantityIsWhatTheCounterAccepts()
{
    QFETCH(QByteArray, market);
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, bsflag);
    QFETCH(QByteArray, price);
    QFETCH(int, step);
    QFETCH(qint64, expected);

    Answer max = ask("410410", {{"fundid", kFund}, {"market", market}, {"stkcode", code}, {"bankcode", ""},
                                {"bsflag", bsflag}, {"price", price}, {"secuid", ""}});
    QVERIFY(max && max->IsSuccess());
    const qint64 most = QByteArray(max->GetValue(0, "maxstkqty")).toLongLong();
    QCOMPARE(most, expected);
    // This customer has no additional limit, so both fields must agree.
    QCOMPARE(QByteArray(max->GetValue(0, "maxunlimitstkqty")).toLongLong(), expected);

    // The excess order has to come first: it must leave nothing frozen, or the full order after it
    // would no longer fit.
    Answer over = order(market, code, bsflag, price, QByteArray::number(most + step));
    QVERIFY(over && !over->IsSuccess());
    Answer all = order(market, code, bsflag, price, QByteArray::number(most));
    QVERIFY(all && all->IsSuccess());
    Answer after = ask("410410", {{"fundid", kFund}, {"market", market}, {"stkcode", code},
                                  {"bsflag", bsflag}, {"price", price}});
    // What remains must not buy another unit. For 600519 the 500 shares use 840,000 and leave
    // about 160,000, less than the 168,000 a further lot costs; for the sell all 5000 shares are
    // frozen.
    QCOMPARE(QByteArray(after->GetValue(0, "maxstkqty")).toLongLong(), qint64(0));
}

void SimWorldTest::resetCostOfAHolding_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("cost");
    QTest::addColumn<QByteArray>("profitCost");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("withFund");
    QTest::addColumn<bool>("withSecuid");

    // An empty price means that this cost stays as it is, so each successful row sets one of the
    // two costs and checks that the other did not move.
    QTest::newRow("profit cost") << QByteArray("600000") << QByteArray("") << QByteArray("6.500") << true << true << true;
    QTest::newRow("buying cost keeps profit cost") << QByteArray("600000") << QByteArray("6.000")
                                                   << QByteArray("") << true << true << true;
    QTest::newRow("no such holding") << QByteArray("600004") << QByteArray("") << QByteArray("6.500") << false
                                     << true << true;
    QTest::newRow("price not a number") << QByteArray("600000") << QByteArray("") << QByteArray("abc") << false
                                        << true << true;
    QTest::newRow("negative price") << QByteArray("600000") << QByteArray("-1") << QByteArray("") << false
                                    << true << true;
    // Fund account and shareholder code are both required here, unlike in an order, where the
    // shareholder code may be empty.
    QTest::newRow("empty fund account") << QByteArray("600000") << QByteArray("") << QByteArray("6.500") << false
                                        << false << true;
    QTest::newRow("empty shareholder code") << QByteArray("600000") << QByteArray("") << QByteArray("6.500")
                                            << false << true << false;
}

void SimWorldTest::resetCostOfAHolding()
{
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, cost);
    QFETCH(QByteArray, profitCost);
    QFETCH(bool, success);
    QFETCH(bool, withFund);
    QFETCH(bool, withSecuid);

    const Fields query{{"fundid", kFund}, {"stkcode", code}, {"count", "200"}};
    // Asks anew on each call, so that the same lambda shows the state before and after the reset.
    // Without such a holding it returns an empty string both times, and the row for 600004 still
    // compares equal.
    const auto cell = [&](const char* field) {
        Answer hold = ask("410503", query);
        return hold->GetRowCount() ? SimAsk::text(hold.get(), 0, field) : QString();
    };
    const QString profitBefore = cell("profitprice");
    const QString costBefore = cell("costprice");
    // The first code of market 1; value(0) gives an empty string instead of failing when the list
    // is empty.
    const QByteArray secuid = m_counter->GetLoginSession(kCust)->GetSecuidList("1").value(0).toLatin1();
    Answer a = ask("410452", {{"market", "1"}, {"fundid", withFund ? QByteArray(kFund) : QByteArray()},
                              {"stkcode", code}, {"secuid", withSecuid ? secuid : QByteArray()},
                              {"costprice", cost}, {"profitcostprice", profitCost}});
    QVERIFY(a);
    QCOMPARE(a->IsSuccess(), success);
    if (success)
        QVERIFY(!SimAsk::text(a.get(), 0, "msgok").isEmpty());
    const bool setsProfit = success && !profitCost.isEmpty();
    const bool setsCost = success && !cost.isEmpty();
    // Compared as text, so the costs in the table must be written with the three decimals the
    // counter returns: "6.500" and not "6.5". In a failed row both fields must keep their former
    // text.
    QCOMPARE(cell("profitprice"), setsProfit ? QString::fromLatin1(profitCost) : profitBefore);
    QCOMPARE(cell("costprice"), setsCost ? QString::fromLatin1(cost) : costBefore);
}

// The sample configuration is what the counter trades: every record of the
// four stock lists, in their format, and the order-type texts.
void SimWorldTest::sampleConfigurationIsTheTradedUniverse()
{
    QTemporaryDir dir;
    QVERIFY(SimCounter::installConfig(dir.path() + "/config"));
    // Without the environment variable the path points nowhere useful, the originals do not open,
    // and only the comparison with them is skipped. The format and name checks still run on the
    // installed files.
    const QString source = qEnvironmentVariable("LUMO_TEST_SOURCE_DIR") + "/resources/config/";
    // A record is six digits, a name without comma or semicolon, a number with decimals and an
    // optional ending. The ending is a comma followed by nothing, "R", "300" or "R300", or it is
    // ",I". The third capture holds the whole ending with its comma, which is why the comparison
    // below includes the comma.
    const QRegularExpression record(QStringLiteral("^(\\d{6}),([^,;]+),\\d+\\.\\d+(,R?(300)?|,I)?$"));
    QStringList codes;
    for (const char* name : {"sz_stkinfo.txt", "sh_stkinfo.txt", "sz_stkother.txt", "sh_stkother.txt"}) {
        QFile installed(dir.path() + "/config/" + name);
        QVERIFY2(installed.open(QIODevice::ReadOnly | QIODevice::Text), name);
        QFile original(source + name);
        if (original.open(QIODevice::ReadOnly))
            QCOMPARE(installed.readAll(), original.readAll());
        // Comparing the contents may have read the file to its end, so the stream has to start
        // again from the beginning.
        installed.seek(0);
        QTextStream in(&installed);   // locale codec GB18030: the byte-order mark decides
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Records end in a semicolon, so empty parts are dropped; otherwise the part after the
            // last one would fail the format check.
            for (const QString& r : line.split(';', Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch m = record.match(r);
                QVERIFY2(m.hasMatch(), qPrintable(r));
                // A code is listed once per exchange (000001 is an index in Shanghai).
                const QString key = QLatin1String(name).left(2) + m.captured(1);
                QVERIFY2(!codes.contains(key), qPrintable(r));
                codes << key;
                // Index records are left out because info() reads the first row only: for 000001
                // it returns the bank's name, which would not match the index.
                if (m.captured(3) != QLatin1String(",I"))
                    QCOMPARE(info(m.captured(1).toLatin1(), "stkname"), m.captured(2));
            }
        }
    }
    QVERIFY(codes.size() >= 190);

    QFile bsflag(dir.path() + "/config/bsflag.txt");
    QVERIFY(bsflag.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&bsflag);
    QStringList flags;
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(' ');
        // A line is a code, one space and a text. A second space, also at the end of the line,
        // would give three parts and fail.
        QCOMPARE(parts.size(), 2);
        QVERIFY(!parts.at(1).isEmpty());
        flags << parts.at(0);
    }
    for (const char* code : {"0B", "0S", "0a", "0f", "0b", "0g", "0c", "0h", "0d", "0i", "0e", "0j",
                             "0q", "0r", "1b", "1s"})
        QVERIFY2(flags.contains(code), code);
}

void SimWorldTest::bankTransferMovesMoney_data()
{
    QTest::addColumn<QByteArray>("moneytype");
    QTest::addColumn<QByteArray>("bankcode");
    QTest::addColumn<QByteArray>("direction");
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<double>("change");   // of the available funds; NaN: refused

    // NaN marks a refusal because 0.0 is a real expectation, used by the dollar transfer.
    const double refused = qQNaN();
    QTest::newRow("bank to securities") << QByteArray("0") << QByteArray("1001") << QByteArray("1")
                                        << QByteArray("1000.50") << QByteArray("") << 1000.5;
    // Direction 2 takes money out and needs the fund password in its encoded form; direction 1
    // brings money in and succeeds with an empty one.
    QTest::newRow("securities to bank") << QByteArray("0") << QByteArray("1001") << QByteArray("2")
                                        << QByteArray("2000") << encoded("147258") << -2000.0;
    QTest::newRow("securities to bank, wrong password") << QByteArray("0") << QByteArray("1001") << QByteArray("2")
                                                        << QByteArray("2000") << encoded("147259") << refused;
    // The right password in plain text must fail too, which shows that the counter does not accept
    // both forms.
    QTest::newRow("securities to bank, password not encoded") << QByteArray("0") << QByteArray("1001")
                                                              << QByteArray("2") << QByteArray("2000")
                                                              << QByteArray("147258") << refused;
    QTest::newRow("securities to bank, another customer's password") << QByteArray("0") << QByteArray("1001")
                                                                     << QByteArray("2") << QByteArray("2000")
                                                                     << encoded("258369") << refused;
    // The funds compared without a currency are those in RMB, so 300 dollars leave them unchanged.
    // That the dollars arrived is checked at the end of the test, where the currency is passed.
    QTest::newRow("US dollars to the foreign bank") << QByteArray("1") << QByteArray("1004") << QByteArray("1")
                                                    << QByteArray("300") << QByteArray("") << 0.0;
    QTest::newRow("securities to bank without password") << QByteArray("0") << QByteArray("1001") << QByteArray("2")
                                                         << QByteArray("2000") << QByteArray("") << refused;
    QTest::newRow("more than the bank holds") << QByteArray("0") << QByteArray("1001") << QByteArray("1")
                                              << QByteArray("600000") << QByteArray("") << refused;
    // The password is right, so only the amount, larger than the opening funds, can cause the
    // refusal.
    QTest::newRow("more than can be drawn") << QByteArray("0") << QByteArray("1001") << QByteArray("2")
                                            << QByteArray("1000001") << encoded("147258") << refused;
    QTest::newRow("three decimals") << QByteArray("0") << QByteArray("1001") << QByteArray("1")
                                    << QByteArray("12.345") << QByteArray("") << refused;
    QTest::newRow("not a number") << QByteArray("0") << QByteArray("1001") << QByteArray("1")
                                  << QByteArray("1e3") << QByteArray("") << refused;
    QTest::newRow("another customer's bank") << QByteArray("0") << QByteArray("1002") << QByteArray("1")
                                             << QByteArray("100") << QByteArray("") << refused;
    QTest::newRow("unknown currency") << QByteArray("null") << QByteArray("1001") << QByteArray("1")
                                      << QByteArray("100") << QByteArray("") << refused;
}

void SimWorldTest::bankTransferMovesMoney()
{
    QFETCH(QByteArray, moneytype);
    QFETCH(QByteArray, bankcode);
    QFETCH(QByteArray, direction);
    QFETCH(QByteArray, amount);
    QFETCH(QByteArray, password);
    QFETCH(double, change);

    const double before = m_counter->fundAvailable(kCust);
    Answer a = ask("410605", {{"moneytype", moneytype}, {"fundid", kFund}, {"fundpwd", password},
                              {"bankpwd", ""}, {"bankcode", bankcode}, {"banktrantype", direction},
                              {"tranamt", amount}});
    QVERIFY(a);
    // Asked before the branch, since both outcomes check it: a refused transfer must leave no
    // record and a successful one exactly one.
    Answer today = ask("410608", {{"fundid", ""}, {"moneytype", ""}, {"sno", ""}});
    // NaN compares unequal to everything, itself included, so the marker can be recognised only
    // with qIsNaN().
    if (qIsNaN(change)) {
        QVERIFY(!a->IsSuccess());
        QVERIFY(!SimAsk::error(a.get()).isEmpty());
        QCOMPARE(m_counter->fundAvailable(kCust), before);
        QCOMPARE(today->GetRowCount(), 0);
        return;
    }
    QVERIFY(a->IsSuccess());
    QVERIFY(!SimAsk::text(a.get(), 0, "errmsg").isEmpty());
    QCOMPARE(m_counter->fundAvailable(kCust), before + change);
    QCOMPARE(today->GetRowCount(), 1);
    QCOMPARE(SimAsk::text(today.get(), 0, "banktranid"), QString::fromLatin1(direction));
    // The record holds the amount without a sign for both directions: taking out 2000 changes the
    // funds by -2000 but is listed as 2000, with the direction in banktranid.
    QCOMPARE(SimAsk::text(today.get(), 0, "fundeffect").toDouble(), amount.toDouble());
    QCOMPARE(SimAsk::text(today.get(), 0, "status"), QStringLiteral("2"));
    Answer funds = ask("410530", {{"fundid", ""}, {"moneytype", moneytype}});
    QCOMPARE(SimAsk::text(funds.get(), 0, "fundavl").toDouble(), m_counter->fundAvailable(kCust, moneytype));
}

void SimWorldTest::transferRecordsByDateWindow()
{
    const QDate today = QDate::currentDate();
    // The window runs from 60 to 31 days ago with both ends included, which makes 30 days. With
    // one transfer every three days that is ten rows on whatever day the test runs.
    const QByteArray from = today.addDays(-60).toString("yyyyMMdd").toLatin1();
    const QByteArray to = today.addDays(-31).toString("yyyyMMdd").toLatin1();
    QByteArray poststr;
    QStringList dates;
    // Ten rows come as pages of 4, 4 and 2, and the short page ends the loop. The bound of ten
    // pages keeps a cursor that does not advance from looping forever; the count after the loop
    // would then fail.
    for (int page = 0; page < 10; ++page) {
        Answer a = ask("410609", {{"strdate", from}, {"enddate", to}, {"fundid", ""}, {"moneytype", ""},
                                  {"secuid", ""}, {"qryflag", "1"}, {"count", "4"}, {"poststr", poststr}});
        QVERIFY(a && a->IsSuccess());
        for (int r = 0; r < a->GetRowCount(); ++r)
            dates << SimAsk::text(a.get(), r, "operdate");
        if (a->GetRowCount() < 4)
            break;
        // The cursor for the next page is the poststr of the last row received, index 3 on a full
        // page of four.
        poststr = a->GetValue(3, "poststr");
    }
    QCOMPARE(dates.size(), 10);   // one every three days
    // Dates written as yyyyMMdd sort as text in the order of time, so they can be compared without
    // being parsed.
    for (const QString& d : dates)
        QVERIFY2(d.toLatin1() >= from && d.toLatin1() <= to, qPrintable(d));

    Answer plans = ask("410611", {{"fundid", ""}, {"moneytype", ""},
                                  {"planbegindate", today.addDays(-10).toString("yyyyMMdd").toLatin1()},
                                  {"planenddate", today.toString("yyyyMMdd").toLatin1()}});
    QVERIFY(plans && plans->IsSuccess());
    QCOMPARE(plans->GetRowCount(), 2);
    QCOMPARE(SimAsk::text(plans.get(), 0, "status"), QStringLiteral("2"));
    QCOMPARE(SimAsk::text(plans.get(), 1, "status"), QStringLiteral("1"));
}

// The second customer: a further fund account in US dollars, and bank rows
// of every source type.
void SimWorldTest::secondFundAccountAndBankSources()
{
    const char* cust = "10000002";
    Answer funds = SimAsk::ask(m_counter.get(), cust, "410530", {{"fundid", ""}, {"moneytype", "0"}});
    QVERIFY(funds && funds->IsSuccess());
    QStringList fundids;
    for (int r = 0; r < funds->GetRowCount(); ++r)
        fundids << SimAsk::text(funds.get(), r, "fundid");
    // Both accounts are expected in this order, the customer's main account first.
    QCOMPARE(fundids, QStringList({"80000002", "80000012"}));
    Answer banks = SimAsk::ask(m_counter.get(), cust, "410601", {{"fundid", ""}, {"moneytype", ""}, {"bankcode", ""}});
    QVERIFY(banks && banks->IsSuccess());
    // Each bank row becomes account/currency/source, so "80000012/1/2" checks three fields at once
    // and the order of the rows does not matter.
    QStringList rows;
    for (int r = 0; r < banks->GetRowCount(); ++r)
        rows << SimAsk::text(banks.get(), r, "fundid") + QLatin1Char('/') + SimAsk::text(banks.get(), r, "moneytype")
                    + QLatin1Char('/') + SimAsk::text(banks.get(), r, "sourcetype");
    QVERIFY2(rows.contains(QStringLiteral("80000012/1/2")), qPrintable(rows.join(' ')));
    QVERIFY2(rows.contains(QStringLiteral("80000002/0/1")), qPrintable(rows.join(' ')));
    // Dollars move from the further account to its bank with the password.
    Answer out = SimAsk::ask(m_counter.get(), cust, "410605",
                             {{"moneytype", "1"}, {"fundid", "80000012"}, {"fundpwd", encoded("258369")}, {"bankpwd", ""},
                              {"bankcode", "1004"}, {"banktrantype", "2"}, {"tranamt", "100"}});
    QVERIFY(out && out->IsSuccess());
    // This bank is refused even for bringing money in, a direction that needs no password, so the
    // empty password cannot be the reason.
    Answer listedOnly = SimAsk::ask(m_counter.get(), cust, "410605",
                                    {{"moneytype", "0"}, {"fundid", "80000002"}, {"fundpwd", ""}, {"bankpwd", ""},
                                     {"bankcode", "1005"}, {"banktrantype", "1"}, {"tranamt", "100"}});
    QVERIFY(listedOnly && !listedOnly->IsSuccess());
    // Repeats the transfer that succeeded above with nothing but the password changed.
    Answer wrong = SimAsk::ask(m_counter.get(), cust, "410605",
                               {{"moneytype", "1"}, {"fundid", "80000012"}, {"fundpwd", encoded("000000")}, {"bankpwd", ""},
                                {"bankcode", "1004"}, {"banktrantype", "2"}, {"tranamt", "100"}});
    QVERIFY(wrong && !wrong->IsSuccess());
    QCOMPARE(SimAsk::error(wrong.get()), QStringLiteral("资金密码错误"));
}

void SimWorldTest::busyMonthPagesTheHistory()
{
    const QDate today = QDate::currentDate();
    const QByteArray first = QDate(today.year(), today.month(), 1).toString("yyyyMMdd").toLatin1();
    const QByteArray last = today.toString("yyyyMMdd").toLatin1();
    int total = 0;
    int pages = 0;
    QByteArray poststr;
    // The loop ends on the first page with fewer than 200 rows. If the rows filled the last page
    // exactly, one further empty page would follow. It relies on each poststr moving the query
    // forward.
    for (;;) {
        Answer a = SimAsk::ask(m_counter.get(), "10000003", "410609",
                               {{"strdate", first}, {"enddate", last}, {"fundid", ""}, {"moneytype", ""}, {"secuid", ""},
                                {"qryflag", "1"}, {"count", "200"}, {"poststr", poststr}});
        QVERIFY(a && a->IsSuccess());
        ++pages;
        total += a->GetRowCount();
        if (a->GetRowCount() < 200)
            break;
        poststr = a->GetValue(199, "poststr");
    }
    // The total proves that the data needs paging. The month to date is used, so more than 200
    // records must exist even on its first day.
    QVERIFY2(total > 200, qPrintable(QString::number(total)));
    QVERIFY(pages >= 2);
}

void SimWorldTest::fundPasswordHiddenInTheRecord_data()
{
    QTest::addColumn<bool>("scripted");
    QTest::newRow("stateful") << false;
    QTest::newRow("scripted") << true;
}

void SimWorldTest::fundPasswordHiddenInTheRecord()
{
    QFETCH(bool, scripted);
    m_counter->setScripted(scripted);
    const QByteArray password = encoded("147258");
    // Only the presence of an answer is checked, because the subject is what the counter records
    // of the request, not whether the transfer succeeds.
    QVERIFY(ask("410605", {{"moneytype", "0"}, {"fundid", kFund}, {"fundpwd", password}, {"bankpwd", ""},
                           {"bankcode", "1001"}, {"banktrantype", "2"}, {"tranamt", "1"}}));
    // The marker tells a field missing from the record apart from one recorded as empty, which
    // matters for bankpwd.
    QByteArray recorded = "<none>";
    QByteArray bankpwd = "<none>";
    const SimCounter::Recorded last = m_counter->requests().last();
    for (const auto& f : last.fields) {
        if (f.first == "fundpwd")
            recorded = f.second;
        if (f.first == "bankpwd")
            bankpwd = f.second;
    }
    // In the stateful mode the password is replaced by six asterisks, whatever its length; in the
    // scripted mode it is kept as sent, so a test can compare it. An empty bank password stays
    // empty in both.
    QCOMPARE(recorded, scripted ? password : QByteArray("******"));
    QCOMPARE(bankpwd, QByteArray(""));
}

void SimWorldTest::newShareSubscriptionWithinQuota()
{
    Answer list = ask("410225", {{"market", ""}, {"fundid", kFund}, {"stkcode", ""}, {"ipotype", ""}, {"secuid", ""}});
    QVERIFY(list && list->IsSuccess());
    QVERIFY(list->GetRowCount() >= 3);
    // Remembers a row of kind "5"; -1 means that none was found, and the check after the loop
    // stops the test before the index is used.
    int star = -1;
    QStringList kinds;
    for (int r = 0; r < list->GetRowCount(); ++r) {
        kinds << SimAsk::text(list.get(), r, "substktype");
        QCOMPARE(SimAsk::text(list.get(), r, "sbstatus"), QStringLiteral("0"));
        if (SimAsk::text(list.get(), r, "substktype") == "5")
            star = r;
    }
    QVERIFY(star >= 0);
    for (const char* kind : {"", "1", "5", "6", "7", "9"})   // every category and remark shows in the demo
        QVERIFY2(kinds.contains(QString::fromLatin1(kind)), kind);
    const QByteArray code = list->GetValue(star, "stkcode");
    const QByteArray price = list->GetValue(star, "fixprice");
    const qint64 limit = QByteArray(list->GetValue(star, "newmaxqty")).toLongLong();

    // The order form finds the subscription code at its fixed price.
    Answer stock = ask("410421", {{"fundid", kFund}, {"stkcode", code}, {"bsflag", "0B"}, {"custid", kCust}});
    QVERIFY(stock && stock->IsSuccess());
    QCOMPARE(SimAsk::text(stock.get(), 0, "market"), QStringLiteral("1"));
    QCOMPARE(SimAsk::text(stock.get(), 0, "stkname"), SimAsk::text(list.get(), star, "stkname"));
    // The latest price and the upper limit both equal the issue price, so a form that checks
    // against the limits cannot offer a higher price.
    QCOMPARE(SimAsk::text(stock.get(), 0, "last_price").toDouble(), price.toDouble());
    QCOMPARE(SimAsk::text(stock.get(), 0, "upprice").toDouble(), price.toDouble());

    Answer quotas = ask("410224", {});
    QCOMPARE(SimAsk::text(quotas.get(), 0, "market"), QStringLiteral("1"));
    const qint64 starQuota = QByteArray(quotas->GetValue(0, "maxqty1")).toLongLong();
    Answer max = ask("410410", {{"market", "1"}, {"fundid", kFund}, {"stkcode", code}, {"bankcode", ""},
                                {"bsflag", "0B"}, {"price", price}, {"secuid", ""}});
    const qint64 most = QByteArray(max->GetValue(0, "maxstkqty")).toLongLong();
    // The smaller of two bounds applies: the largest quantity of the issue and the customer's
    // quota, read from maxqty1 of market 1. With 9000 and 6500 it would be 6500.
    QCOMPARE(most, qMin(limit, starQuota));

    const double money = m_counter->fundAvailable(kCust);
    // The order above the bound comes first and must not count as a subscription, or the valid one
    // after it would be refused as a repeat.
    QVERIFY(!order("1", code, "0B", price, QByteArray::number(most + 500))->IsSuccess());
    QVERIFY(order("1", code, "0B", price, QByteArray::number(most))->IsSuccess());
    Answer again = order("1", code, "0B", price, QByteArray::number(most));
    QVERIFY(!again->IsSuccess());
    QCOMPARE(SimAsk::error(again.get()), QStringLiteral("不允许重复申购"));
    QCOMPARE(m_counter->fundAvailable(kCust), money);   // paid only when allotted

    Answer after = ask("410225", {{"stkcode", code}});
    QCOMPARE(SimAsk::text(after.get(), 0, "sbstatus"), QStringLiteral("1"));
    Answer orders = ask("410510", {{"count", "200"}});
    // One order only: neither the excessive nor the repeated subscription is listed.
    QCOMPARE(orders->GetRowCount(), 1);
    QCOMPARE(SimAsk::text(orders.get(), 0, "stkname"), SimAsk::text(after.get(), 0, "stkname"));
    // A subscription is missing from the list of orders open for cancelling, although nothing of
    // it has been filled.
    QCOMPARE(ask("410415", {{"count", "200"}})->GetRowCount(), 0);
}

void SimWorldTest::pastRecordsByWindowAndPage_data()
{
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<QByteArray>("dateField");
    QTest::newRow("orders") << QByteArray("411511") << QByteArray("orderdate");
    QTest::newRow("trades") << QByteArray("411513") << QByteArray("bizdate");
    QTest::newRow("delivery notes") << QByteArray("411520") << QByteArray("bizdate");
    QTest::newRow("statement") << QByteArray("411525") << QByteArray("bizdate");
}

void SimWorldTest::pastRecordsByWindowAndPage()
{
    QFETCH(QByteArray, funcid);
    QFETCH(QByteArray, dateField);
    const QDate today = QDate::currentDate();
    const QByteArray from = today.addDays(-120).toString("yyyyMMdd").toLatin1();
    const QByteArray to = today.addDays(-1).toString("yyyyMMdd").toLatin1();
    // Collects the poststr of every row in the window, read in pages of the given size; it serves
    // as the row's identity. Failures come back as a one-element list, since the test macros
    // return without a value and cannot be used in a lambda that returns one. Such a list then
    // fails the size check.
    const auto all = [&](int count) {
        QStringList keys;
        QByteArray poststr;
        // Fifty pages of seven hold 350 rows, so the data in the window must stay below that for
        // the comparison of both page sizes to be complete.
        for (int page = 0; page < 50; ++page) {
            Answer a = ask(funcid.constData(), {{"strdate", from}, {"enddate", to}, {"fundid", kFund},
                                                {"qryflag", "1"}, {"count", QByteArray::number(count)},
                                                {"poststr", poststr}});
            if (!a || !a->IsSuccess())
                return QStringList{"failed"};
            for (int r = 0; r < a->GetRowCount(); ++r) {
                const QByteArray date = a->GetValue(r, dateField.constData());
                if (date < from || date > to)
                    return QStringList{"outside " + QString::fromLatin1(date)};
                keys << SimAsk::text(a.get(), r, "poststr");
            }
            if (a->GetRowCount() < count)
                break;
            poststr = a->GetValue(count - 1, "poststr");
        }
        return keys;
    };
    const QStringList whole = all(200);
    QVERIFY(whole.size() > 40);
    QVERIFY(!whole.contains("failed"));
    // The whole lists are compared, so a row repeated or skipped at a page boundary is found as
    // well as a wrong order.
    QCOMPARE(all(7), whole);   // small pages give the same rows in the same order
}

// Each settled item moves the fund balance by its amount; fees are the
// difference between the amount moved and the trade's value.
void SimWorldTest::statementBalancesFollowTheMoneyMoved()
{
    const QByteArray from = QDate::currentDate().addDays(-150).toString("yyyyMMdd").toLatin1();
    Answer a = ask("411520", {{"strdate", from}, {"enddate", ""}, {"fundid", kFund}, {"printflag", "0"},
                              {"qryflag", "1"}, {"count", "200"}, {"poststr", ""}});
    QVERIFY(a && a->GetRowCount() > 10);
    // Starts at the second row, as each balance is checked against the one before it. The rows
    // must therefore come oldest first.
    for (int r = 1; r < a->GetRowCount(); ++r) {
        const double before = SimAsk::text(a.get(), r - 1, "fundbal").toDouble();
        const double moved = SimAsk::text(a.get(), r, "fundeffect").toDouble();
        QVERIFY(qAbs(SimAsk::text(a.get(), r, "fundbal").toDouble() - (before + moved)) < 0.0005);
        const double value = SimAsk::text(a.get(), r, "matchamt").toDouble();
        const qint64 qty = SimAsk::text(a.get(), r, "matchqty").toLongLong();
        // The sign of the quantity tells the side. A buy worth 7500 might move -7505, and 7505
        // exceeds 7500; a sell of the same value might bring 7495, which is less. Both comparisons
        // are strict, so every trade must carry a fee.
        if (qty != 0)   // a trade, not a transfer or another money entry
            QVERIFY(qty > 0 ? -moved > value : moved < value);
        QVERIFY(SimAsk::text(a.get(), r, "fee_sxf").toDouble() >= SimAsk::text(a.get(), r, "fee_jsxf").toDouble());
    }
    Answer numbers = ask("411518", {{"strdate", from}, {"enddate", ""}, {"fundid", kFund}, {"count", "200"}});
    Answer won = ask("411519", {{"strdate", from}, {"enddate", ""}, {"fundid", kFund}, {"count", "200"}});
    // The winning lots must be fewer than the allotted numbers, but not none, so that both lists
    // have something to show.
    QVERIFY(numbers->GetRowCount() > won->GetRowCount());
    QVERIFY(won->GetRowCount() > 0);
    QVERIFY(SimAsk::text(won.get(), 0, "matchprice").toDouble() > 0);
    QVERIFY(!SimAsk::text(numbers.get(), 0, "mateno").isEmpty());
}

void SimWorldTest::busyMonthFillsPages_data()
{
    QTest::addColumn<QByteArray>("funcid");
    QTest::newRow("orders") << QByteArray("411511");
    QTest::newRow("trades") << QByteArray("411513");
    QTest::newRow("delivery notes") << QByteArray("411520");
    QTest::newRow("statement") << QByteArray("411525");
}

// The third customer's month before last holds more than a page of each.
void SimWorldTest::busyMonthFillsPages()
{
    QFETCH(QByteArray, funcid);
    // Only year and month are taken from this date, so it does not matter that the day is
    // shortened when the earlier month has no such day.
    const QDate month = QDate::currentDate().addMonths(-2);
    const QDate first(month.year(), month.month(), 1);
    const QDate last(month.year(), month.month(), month.daysInMonth());
    // The cursor must stay the last field of the list, because the second request replaces it
    // through last().
    const SimAsk::Fields fields{{"strdate", first.toString("yyyyMMdd").toLatin1()},
                                {"enddate", last.toString("yyyyMMdd").toLatin1()},
                                {"fundid", "80000003"}, {"count", "200"}, {"poststr", ""}};
    auto a = SimAsk::ask(m_counter.get(), "10000003", funcid.constData(), fields);
    QVERIFY(a && a->IsSuccess());
    QCOMPARE(a->GetRowCount(), 200);
    SimAsk::Fields next = fields;
    next.last().second = a->GetValue(199, "poststr");
    auto b = SimAsk::ask(m_counter.get(), "10000003", funcid.constData(), next);
    QVERIFY(b && b->IsSuccess());
    // The month holds between 201 and 399 rows: enough for a second page and too few to fill it.
    QVERIFY(b->GetRowCount() > 0 && b->GetRowCount() < 200);
    QVERIFY(SimAsk::text(b.get(), 0, "poststr") != SimAsk::text(a.get(), 199, "poststr"));
}

// The delivery notes and the statement list the bank transfers and the money
// entries that are no trades; winning lots carry their price.
void SimWorldTest::ledgerListsMoneyEntries()
{
    const QByteArray from = QDate::currentDate().addDays(-150).toString("yyyyMMdd").toLatin1();
    QStringList digests;
    QByteArray poststr;
    for (int page = 0; page < 10; ++page) {
        Answer a = ask("411520", {{"strdate", from}, {"enddate", ""}, {"fundid", kFund}, {"count", "200"},
                                  {"poststr", poststr}});
        QVERIFY(a && a->IsSuccess());
        for (int r = 0; r < a->GetRowCount(); ++r)
            digests << SimAsk::text(a.get(), r, "digestname");
        if (a->GetRowCount() < 200)
            break;
        poststr = a->GetValue(199, "poststr");
    }
    // The names are UTF-8 literals and are decoded as such, while those in the answers come
    // through the locale encoding; both are compared as Unicode text.
    for (const char* digest : {"证券买入", "证券卖出", "银行转证券", "证券转银行", "利息归本", "股息红利税补缴", "融券购回"})
        QVERIFY2(digests.contains(QString::fromUtf8(digest)), digest);
    Answer statement = ask("411525", {{"strdate", from}, {"enddate", ""}, {"fundid", kFund},
                                      {"moneytype", "1"}, {"count", "200"}});
    QCOMPARE(statement->GetRowCount(), 0);   // nothing moved in dollars
    Answer won = ask("411519", {{"strdate", from}, {"enddate", ""}, {"fundid", kFund}, {"count", "200"}});
    QVERIFY(won->GetRowCount() > 0);
    QVERIFY(SimAsk::text(won.get(), 0, "matchprice").toDouble() > 0);
}

void SimWorldTest::batchOrderPlacesEachEntry_data()
{
    QTest::addColumn<QByteArray>("detail");   // P: the stock's latest price
    // The number of orders placed. A value of -1 means that the batch as a whole is refused; the
    // failure count is then not looked at.
    QTest::addColumn<int>("ordered");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("lastError");

    // An entry has five values separated by commas: market, code, a third one left empty here,
    // price and quantity. Each entry ends in a semicolon, the last one too.
    QTest::newRow("stocks and a new share") << QByteArray("1,600000,,P,100;2,000001,,P,200;1,732296,,80.80,1000;")
                                            << 3 << 0 << QString();
    // The second entry is no whole lot. It is counted as failed with its error text, while the
    // first one is still placed.
    QTest::newRow("a refused entry is counted") << QByteArray("1,600000,,P,100;1,600000,,P,150;")
                                                << 1 << 1 << QStringLiteral("委托数量不符合交易单位");
    // An entry with too few values counts as one failure and the batch itself succeeds. An entry
    // with five values but no market or code, as in the rows below, refuses the whole batch,
    // including the valid entry before it.
    QTest::newRow("an entry without its five values") << QByteArray("1,600000,P;") << 0 << 1
                                                      << QStringLiteral("委托明细错误");
    QTest::newRow("no entry") << QByteArray("") << -1 << -1 << QString();
    QTest::newRow("an entry without market") << QByteArray("1,600000,,P,100;,000001,,P,200;") << -1 << -1
                                             << QStringLiteral("委托明细错误");
    QTest::newRow("an entry without code") << QByteArray(",,,,100;") << -1 << -1 << QStringLiteral("委托明细错误");
}

void SimWorldTest::batchOrderPlacesEachEntry()
{
    QFETCH(QByteArray, detail);
    QFETCH(int, ordered);
    QFETCH(int, failed);
    QFETCH(QString, lastError);

    // The semicolon at the end leaves an empty last part, so the number of entries is the size
    // less one. An empty text splits into one empty part and gives 0.
    QList<QByteArray> entries = detail.split(';');
    for (QByteArray& e : entries) {
        QList<QByteArray> v = e.split(',');
        // Replaces P by the latest price, which only the running counter knows. The first row that
        // info() reads for 000001 is the one in market 2, the market its entry names.
        if (v.size() == 5 && v.at(3) == "P")
            e = v.at(0) + ',' + v.at(1) + ',' + v.at(2) + ',' + info(v.at(1), "last_price").toLatin1() + ',' + v.at(4);
    }
    Answer a = ask("410338", {{"fundid", kFund}, {"bankcode", ""}, {"bsflag", "0B"},
                              {"num", QByteArray::number(entries.size() - 1)}, {"ordergroup", "0"},
                              {"remark", ""}, {"detail", entries.join(';')}});
    QVERIFY(a);
    if (ordered < 0) {
        QVERIFY(!a->IsSuccess());
        // The batch without entries has no expected text in the table, so only its refusal is
        // checked.
        if (!lastError.isEmpty())
            QCOMPARE(SimAsk::error(a.get()), lastError);
        return;
    }
    QVERIFY(a->IsSuccess());
    QCOMPARE(SimAsk::text(a.get(), 0, "orderedcnt"), QString::number(ordered));
    QCOMPARE(SimAsk::text(a.get(), 0, "failedcnt"), QString::number(failed));
    QCOMPARE(SimAsk::text(a.get(), 0, "errdetail"), lastError);
    Answer orders = ask("410510", {{"count", "200"}});
    QCOMPARE(orders->GetRowCount(), ordered);
    // The group takes the number of the order in row 0 of today's list, or "0" when no entry was
    // placed.
    QCOMPARE(SimAsk::text(a.get(), 0, "ordergroup"),
             ordered ? SimAsk::text(orders.get(), 0, "ordersno") : QStringLiteral("0"));
}

// A batch whose "num" is not the number of its entries is refused whole.
void SimWorldTest::batchOrderCountMustMatch()
{
    // The single entry would be accepted on its own, so the refusal comes from the count. The
    // empty order list shows that nothing is placed before the count is checked.
    Answer a = ask("410338", {{"fundid", kFund}, {"bankcode", ""}, {"bsflag", "0B"}, {"num", "2"},
                              {"ordergroup", "0"}, {"remark", ""}, {"detail", "1,732296,,80.80,1000;"}});
    QVERIFY(a && !a->IsSuccess());
    QCOMPARE(SimAsk::error(a.get()), QStringLiteral("委托明细错误"));
    QCOMPARE(ask("410510", {{"count", "200"}})->GetRowCount(), 0);
}

// The holdings summary lists the holdings, their floating profit also as
// "income"; the last customer holds three unexpired reverse repurchases
// outside the traded universe, paged by "poststr", the others none.
void SimWorldTest::holdingsSummaryAndRepurchases()
{
    Answer hold = ask("410503", {{"fundid", kFund}, {"qryflag", "1"}, {"count", "200"}});
    Answer summary = ask("410504", {{"market", ""}, {"fundid", kFund}, {"stkcode", ""}, {"secuid", ""}});
    QVERIFY(summary && summary->IsSuccess());
    // Both functions must list the same holdings in the same order, since the rows are compared by
    // index.
    QCOMPARE(summary->GetRowCount(), hold->GetRowCount());
    for (int r = 0; r < summary->GetRowCount(); ++r) {
        QCOMPARE(SimAsk::text(summary.get(), r, "stkcode"), SimAsk::text(hold.get(), r, "stkcode"));
        QCOMPARE(SimAsk::text(summary.get(), r, "income"), SimAsk::text(summary.get(), r, "proincome"));
    }
    const char* holder = "10000003";
    Answer repos = SimAsk::ask(m_counter.get(), holder, "410560", {{"fundid", ""}, {"count", "200"}, {"poststr", ""}});
    QVERIFY(repos && repos->IsSuccess());
    QCOMPARE(repos->GetRowCount(), 3);
    QStringList codes;
    for (int r = 0; r < repos->GetRowCount(); ++r) {
        const auto v = [&](const char* f) { return SimAsk::text(repos.get(), r, f); };
        codes << v("stkcode") + QLatin1Char(' ') + v("stkname");
        QCOMPARE(v("fundid"), QStringLiteral("80000003"));
        QVERIFY(info(v("stkcode").toLatin1(), "stkcode").isEmpty());   // not a traded security
        for (const char* f : {"sno", "orderdate", "ordertime", "secuid", "bsflag", "cancelflag", "orderprice",
                              "orderqty", "matchamt", "matchdate", "poststr"})
            QVERIFY2(!v(f).isEmpty(), f);
        // Each unit of quantity stands for 100 in money, so a quantity of 10 belongs to an amount
        // of 1000.
        QCOMPARE(v("matchamt").toDouble(), v("orderqty").toDouble() * 100);
    }
    QCOMPARE(codes, (QStringList{"204001 GC001", "131810 R-001", "204007 GC007"}));

    // Continues after the first row with a page of two, so the second and third rows must follow.
    // A cursor that included its own row would bring back 204001 first.
    Answer rest = SimAsk::ask(m_counter.get(), holder, "410560",
                              {{"fundid", ""}, {"count", "2"}, {"poststr", SimAsk::text(repos.get(), 0, "poststr").toLatin1()}});
    QCOMPARE(rest->GetRowCount(), 2);
    QCOMPARE(SimAsk::text(rest.get(), 0, "stkcode"), QStringLiteral("131810"));

    Answer other = ask("410560", {{"fundid", ""}, {"count", "200"}, {"poststr", ""}});
    QVERIFY(other && other->IsSuccess());
    QCOMPARE(other->GetRowCount(), 0);
}

void SimWorldTest::totalAssetsPerCurrency_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("currencies");
    // An empty currency and an empty fund account mean no restriction. This customer has one fund
    // account, so the three currencies give three rows.
    QTest::newRow("all fund accounts, every currency") << Fields{{"moneytype", ""}, {"fundid", ""}}
                                                       << QStringList{"0", "1", "2"};
    QTest::newRow("own fund account in RMB") << Fields{{"custid", kCust}, {"moneytype", "0"}, {"fundid", kFund}}
                                             << QStringList{"0"};
    QTest::newRow("US dollars") << Fields{{"moneytype", "1"}, {"fundid", ""}} << QStringList{"1"};
}

// One row per fund account and currency, with every asset kind the
// total-asset table shows; the total is money plus stocks.
void SimWorldTest::totalAssetsPerCurrency()
{
    QFETCH(Fields, fields);
    QFETCH(QStringList, currencies);

    Answer a = ask("410558", fields);
    QVERIFY(a && a->IsSuccess());
    QStringList got;
    for (int r = 0; r < a->GetRowCount(); ++r) {
        const auto v = [&](const char* f) { return SimAsk::text(a.get(), r, f); };
        got << v("moneytype");
        QCOMPARE(v("fundid"), QString::fromLatin1(kFund));
        QCOMPARE(v("status"), QStringLiteral("0"));
        QVERIFY(v("fundassettotal").toDouble() > 0);
        QCOMPARE(v("fundassettotal").toDouble(), v("fundasset").toDouble() + v("fundassetstk").toDouble());
        // These kinds must be present as "0.000" and not as empty text, which a missing field
        // would give.
        for (const char* f : {"fundassetof", "fundassetbond", "fundassetrzgh", "fundassetrqgh", "fundassetstkzy",
                              "fundassetbjhg", "fundassetszbjhg", "fundassetrzcs", "fundassetrqcs",
                              "fundassetstkxyzy"})
            QCOMPARE(v(f), QStringLiteral("0.000"));
    }
    QCOMPARE(got, currencies);
}

void SimWorldTest::timesOfDayInTheCounterForm_data()
{
    const QByteArray from = QDate::currentDate().addDays(-150).toString("yyyyMMdd").toLatin1();
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QByteArray>("timeField");
    QTest::newRow("today's orders") << QByteArray("410510") << Fields{{"count", "200"}} << QByteArray("opertime");
    QTest::newRow("today's trades") << QByteArray("410512") << Fields{{"count", "200"}} << QByteArray("matchtime");
    QTest::newRow("today's transfers") << QByteArray("410608") << Fields{} << QByteArray("opertime");
    // The queries for past records name a start but no end date, so they also cover an open
    // window.
    QTest::newRow("past orders") << QByteArray("411511") << Fields{{"strdate", from}, {"count", "200"}}
                                 << QByteArray("opertime");
    QTest::newRow("past trades") << QByteArray("411513") << Fields{{"strdate", from}, {"count", "200"}}
                                 << QByteArray("matchtime");
    QTest::newRow("past transfers") << QByteArray("410609") << Fields{{"strdate", from}, {"count", "200"}}
                                    << QByteArray("opertime");
}

// Hours, minutes, seconds and hundredths without separators, as a number:
// 7 or 8 digits from one o'clock on, fewer for what happened just after
// midnight (the clock's own time is used for today's records), and always a
// time of day once padded with zeros on the left.
void SimWorldTest::timesOfDayInTheCounterForm()
{
    QFETCH(QByteArray, funcid);
    QFETCH(Fields, fields);
    QFETCH(QByteArray, timeField);

    // One order, its first fill and one transfer are made before every query, because today's
    // three lists are empty on a fresh counter.
    QVERIFY(order("1", "600000", "0B", info("600000", "upprice").toLatin1(), "1000")->IsSuccess());
    m_counter->fillStep();
    // Money is brought in here, a direction that needs no valid password, so "x" does not prevent
    // it.
    QVERIFY(ask("410605", {{"moneytype", "0"}, {"fundid", kFund}, {"fundpwd", "x"}, {"bankpwd", ""},
                           {"bankcode", "1001"}, {"banktrantype", "1"}, {"tranamt", "100"}})->IsSuccess());
    Answer a = ask(funcid.constData(), fields);
    QVERIFY(a && a->IsSuccess() && a->GetRowCount() > 0);
    for (int r = 0; r < a->GetRowCount(); ++r) {
        QByteArray t = a->GetValue(r, timeField.constData());
        bool number = false;
        t.toInt(&number);
        // Zeros on the left fill the value up to eight digits, and the zero at the end turns
        // hundredths into the milliseconds the format reads: 9300512 becomes 093005120, or
        // 09:30:05.120. A value of 512 becomes 000005120, just after midnight. A minute or second
        // above 59 makes the time invalid.
        QVERIFY2(number && t.size() <= 8 && QTime::fromString(QString::fromLatin1(t.rightJustified(8, '0') + '0'),
                                                 QStringLiteral("hhmmsszzz")).isValid(),
                 t.constData());
    }
}

// Creates a QCoreApplication, which encoded() needs for the program's directory, and runs without
// a display. The moc output is included below because the class with its Q_OBJECT is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(SimWorldTest)
#include "tst_simworld.moc"
