// The demo host's bus side: the quote service's subscriptions and messages,
// the "CurrentStock" answer and the account list it publishes.
#include "HostBus.h"
#include "QuoteService.h"
#include "SimCounter.h"
#include "SimSecurity.h"

#include <Bus.h>
#include <EndPoint.h>
#include <SimCounter.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using LocalCommunication::Bus;
using LocalCommunication::EndPoint;

namespace {

// Reads back what the bus recorded for one group and topic. A payload that isn't a JSON object
// becomes an empty object instead of being dropped, so the list's size is still the number of
// messages.
QList<QJsonObject> sent(const QByteArray& group, const QByteArray& topic)
{
    QList<QJsonObject> list;
    const auto messages = Bus::instance()->sentMessages(group, topic);
    for (const auto& m : messages)
        list.append(QJsonDocument::fromJson(m.payload).object());
    return list;
}

QJsonObject command(const QString& cmd, int setcode, const QString& code)
{
    return QJsonObject{{"cmd", cmd}, {"setcode", setcode}, {"code", code}};
}

} // namespace

// The tests feed commands to a quote service or a host and read the results from the process-wide
// bus. Services and end points are local to each test, but the record of sent messages is shared,
// so it has to be emptied between them.
class TestDemoHost : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void quotesForSubscribedStock_data();
    void quotesForSubscribedStock();
    void subscriptionsCounted();
    void quotesTheCountersPrices_data();
    void quotesTheCountersPrices();
    void oddCodesIgnored_data();
    void oddCodesIgnored();
    void hostRoutesMessages();
    void publishesAccounts();
};

// Qt Test calls this before each test function and again before each data row. Without it the
// exact counts would include messages of earlier tests, several of which use SH600000.
void TestDemoHost::init()
{
    Bus::instance()->clearSentMessages();
}

void TestDemoHost::quotesForSubscribedStock_data()
{
    QTest::addColumn<int>("setcode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("topic");
    QTest::newRow("Shanghai") << 1 << "600000" << QByteArray("SH600000");
    QTest::newRow("Shenzhen") << 0 << "000001" << QByteArray("SZ000001");
    // A setcode of -1 is expected to go out under the SH prefix here, with the code 900901.
    QTest::newRow("other market") << -1 << "900901" << QByteArray("SH900901");
}

void TestDemoHost::quotesForSubscribedStock()
{
    QFETCH(int, setcode);
    QFETCH(QString, code);
    QFETCH(QByteArray, topic);

    EndPoint endPoint;
    QuoteService service(&endPoint);
    service.handle(command("SubcribeStock", setcode, code));
    QCOMPARE(sent("Global", topic).size(), 1);   // the first quote at once
    // Then about once a second while subscribed.
    QTRY_VERIFY_WITH_TIMEOUT(sent("Global", topic).size() >= 2, 10000);

    for (const QJsonObject& quote : sent("Global", topic)) {
        QCOMPARE(quote.value("cmd").toString(), QString("QuoteChanged"));
        QCOMPARE(quote.value("code").toString(), code);
        // The values travel as JSON strings, so a plain number would fail isString() even if its
        // value were right.
        for (const char* key : {"now", "close", "zaf", "open", "high", "low", "limit_up", "limit_down"})
            QVERIFY2(quote.value(key).isString() && !quote.value(key).toString().isEmpty(), key);
        QVERIFY(quote.value("zaf").toString().endsWith('%'));
        for (const char* key : {"buy_price", "buy_vol", "sell_price", "sell_vol"}) {
            const QJsonArray levels = quote.value(key).toArray();
            QCOMPARE(levels.size(), 5);
            QVERIFY(levels.first().isString());
        }
        const double now = quote.value("now").toString().toDouble();
        QVERIFY(now >= quote.value("limit_down").toString().toDouble());
        QVERIFY(now <= quote.value("limit_up").toString().toDouble());
        // Best bid below best ask.
        QVERIFY(quote.value("buy_price").toArray().first().toString().toDouble()
                < quote.value("sell_price").toArray().first().toString().toDouble());
    }
}

// The counter and the bus number the markets differently: Shenzhen is setcode 0 on the bus but
// market "2" at the counter, while Shanghai is 1 in both.
void TestDemoHost::quotesTheCountersPrices_data()
{
    QTest::addColumn<int>("setcode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("market");
    QTest::newRow("Shanghai") << 1 << "600000" << QByteArray("1");
    QTest::newRow("Shenzhen") << 0 << "000001" << QByteArray("2");
}

void TestDemoHost::quotesTheCountersPrices()
{
    QFETCH(int, setcode);
    QFETCH(QString, code);
    QFETCH(QByteArray, market);
    SimCounter counter;
    counter.setFillInterval(0);
    SimSecurity security;
    QVERIFY(counter.security(market, code.toLatin1(), &security));
    EndPoint endPoint;
    QuoteService service(&endPoint);
    // The counter has to be set before the subscription, because the first quote goes out inside
    // handle() and would otherwise not carry the counter's prices.
    service.setCounter(&counter);
    service.handle(command("SubcribeStock", setcode, code));
    const QList<QJsonObject> quotes = sent("Global", QuoteService::quoteTopic(setcode, code));
    // No event loop runs between the subscription and this check, so only the immediate quote can
    // be there.
    QCOMPARE(quotes.size(), 1);
    const QJsonObject quote = quotes.first();
    QCOMPARE(quote.value("now").toString(), QString::fromLatin1(security.text(security.last)));
    QCOMPARE(quote.value("close").toString(), QString::fromLatin1(security.text(security.preClose)));
    QCOMPARE(quote.value("limit_up").toString(), QString::fromLatin1(security.text(security.upPrice())));
    QCOMPARE(quote.value("sell_price").toArray().first().toString(),
             QString::fromLatin1(security.text(security.askPrice(1))));
    // The bus carries a hundredth of the counter's level volume: 12300 at the counter is expected
    // as "123".
    QCOMPARE(quote.value("buy_vol").toArray().first().toString(),
             QString::number(security.levelVolume(1, false) / 100));
}

// The count is of distinct stocks, while each stock keeps its own number of subscribers. Two pages
// on 1/600000 and one on 0/600000 give 2. The first unsubscribe leaves 2, the second gives 1, the
// surplus one changes nothing, and the last gives 0.
void TestDemoHost::subscriptionsCounted()
{
    EndPoint endPoint;
    QuoteService service(&endPoint);
    service.handle(command("SubcribeStock", 1, "600000"));
    service.handle(command("SubcribeStock", 1, "600000"));   // a second page
    service.handle(command("SubcribeStock", 0, "600000"));   // same code, other market
    QCOMPARE(service.subscriptionCount(), 2);
    // The second subscription to the same stock sends no further immediate quote.
    QCOMPARE(sent("Global", "SH600000").size(), 1);
    service.handle(command("UnSubcribeStock", 1, "600000"));
    QCOMPARE(service.subscriptionCount(), 2);
    service.handle(command("UnSubcribeStock", 1, "600000"));
    service.handle(command("UnSubcribeStock", 1, "600000"));   // one too many: harmless
    QCOMPARE(service.subscriptionCount(), 1);
    service.handle(command("UnSubcribeStock", 0, "600000"));
    QCOMPARE(service.subscriptionCount(), 0);
}

void TestDemoHost::oddCodesIgnored_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("five digits") << "60000";
    QTest::newRow("seven digits") << "6000001";
    // This one has the right length of six characters, so it shows that a length check alone isn't
    // enough.
    QTest::newRow("path characters") << "../../";
    QTest::newRow("empty") << "";
}

void TestDemoHost::oddCodesIgnored()
{
    QFETCH(QString, code);
    EndPoint endPoint;
    QuoteService service(&endPoint);
    service.handle(command("SubcribeStock", 1, code));
    QCOMPARE(service.subscriptionCount(), 0);
    // Asked without a group or topic, so a quote under any name would fail the test.
    QVERIFY(Bus::instance()->sentMessages().isEmpty());
}

// Six messages are sent and five are logged, since the one for group 1002 belongs to another
// screen. The host has no counter here, and still answers "CurrentStock" with its starting stock.
void TestDemoHost::hostRoutesMessages()
{
    HostBus host(nullptr, "1001");
    QSignalSpy log(&host, &HostBus::messageLogged);
    QSignalSpy switches(&host, &HostBus::switchRequested);
    EndPoint page;
    QCOMPARE(page.request("CurrentStock", QByteArray()), QByteArray("{\"code\":\"600000\",\"setcode\":1}"));

    page.sendMessage("Global", "PelnoraQuote", QJsonDocument(command("SubcribeStock", 0, "000002")).toJson());
    page.sendMessage("1001", "Pelnora", QJsonDocument(command("NowStock", 0, "000002")).toJson());
    page.sendMessage("Global", "TradeNotify", "not json");
    page.sendMessage("1002", "Pelnora", QJsonDocument(command("NowStock", 1, "600519")).toJson());   // other screen
    page.sendMessage("1001", "Trade", QJsonDocument(QJsonObject{{"cmd", "switchWidget"}, {"client_id", "stock:ptmc"},
                                                                {"funcid", "0"}}).toJson());
    // Both switch messages are logged, but together they must lead to a single switch request,
    // carrying "ptmc".
    page.sendMessage("1001", "Trade", QJsonDocument(QJsonObject{{"cmd", "switchWidget"}, {"client_id", "ptmc"}}).toJson());
    // Delivery needs the event loop, so the test waits for the log to fill before it looks at the
    // host's state.
    QTRY_COMPARE(log.count(), 5);

    QCOMPARE(host.quotes()->subscriptionCount(), 1);
    // The answer follows the NowStock sent to 1001. Had the one for 1002 been taken, the code
    // would be 600519.
    QCOMPARE(page.request("CurrentStock", QByteArray()), QByteArray("{\"code\":\"000002\",\"setcode\":0}"));
    QVERIFY(log.at(0).at(0).toString().startsWith("Global/PelnoraQuote"));
    // Text that can't be parsed is still logged, with a note that it is not a JSON object. It is
    // the third message sent, hence index 2.
    QVERIFY(log.at(2).at(0).toString().contains(QStringLiteral("不是 JSON 对象")));
    QCOMPARE(switches.count(), 1);
    QCOMPARE(switches.first().at(0).toString(), QString("ptmc"));
}

void TestDemoHost::publishesAccounts()
{
    SimCounter counter;
    HostBus host(&counter, "1001");
    EndPoint page;
    // The subscription and the spy both have to be in place before publishing, or the message
    // could pass unseen.
    QVERIFY(page.subscribe("Global", "AccountChanged"));
    QSignalSpy spy(&page, &EndPoint::messageReceived);
    host.publishAccounts();
    QTRY_COMPARE(spy.count(), 1);
    const QJsonObject message = QJsonDocument::fromJson(spy.first().at(1).toByteArray()).object();
    QStringList accounts;
    for (const QJsonValue& v : message.value("accountList").toArray())
        accounts.append(v.toString());
    // QStringList compares element by element, so the accounts must arrive in the counter's own
    // order.
    QCOMPARE(accounts, counter.GetAccountList());
    QCOMPARE(accounts.size(), 3);
}

// Runs on QCoreApplication, which gives the waiting macros an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestDemoHost)
#include "tst_demohost.moc"
