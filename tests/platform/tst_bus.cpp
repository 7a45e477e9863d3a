// The in-process message bus: queued delivery to every subscriber of a
// (group, topic) pair, unsubscribing, failing subscriptions, the host's
// synchronous responders and the taps.
#include "Bus.h"
#include "EndPoint.h"

#include <QSignalSpy>
#include <QtTest>

using LocalCommunication::Bus;
using LocalCommunication::EndPoint;

// Drives the bus through end points that subscribe, send and count messageReceived with signal
// spies. Delivery is queued, so a test sends first, checks that nothing has arrived yet where that
// matters, and then calls drain() to let the event loop deliver what is pending. The bus is one
// instance shared by the whole process, so init() resets its record and its responder before each
// test function and each data row. End points are created per test, and a deleted one counts as
// unsubscribed, so subscriptions do not leak from one test into the next.
class TestBus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void deliversToEverySubscriber_data();
    void deliversToEverySubscriber();
    void unsubscribedGetsNothing_data();
    void unsubscribedGetsNothing();
    void failNextSubscribe_data();
    void failNextSubscribe();
    void request_data();
    void request();
    void endPointDeletedWhileQueued();
    void tapsRecordAndInject();

private:
    // Sends a marker to a fresh end point and waits for it: every delivery
    // queued before it has been handled by then.
    void drain();
};

// Qt Test runs this before each test function and each data row. The responder that request() sets
// captures a local counter by reference, so it has to be gone before another test can ask for it;
// the "no responder" row also depends on the removal.
void TestBus::init()
{
    Bus::instance()->clearSentMessages();
    Bus::instance()->removeResponder("CurrentStock");
}

// Relies on deliveries being handled in the order they were queued: once the marker has arrived,
// earlier messages have too. A failed check here returns from drain() alone, so the calling test
// runs on, though it is already marked as failed.
void TestBus::drain()
{
    EndPoint marker;
    QVERIFY(marker.subscribe("Drain", "Marker"));
    QSignalSpy spy(&marker, &EndPoint::messageReceived);
    marker.sendMessage("Drain", "Marker", "{}");
    QTRY_COMPARE(spy.count(), 1);
}

void TestBus::deliversToEverySubscriber_data()
{
    QTest::addColumn<QByteArray>("sendGroup");
    QTest::addColumn<QByteArray>("sendTopic");
    QTest::addColumn<int>("expected");   // deliveries to the sender and to its peer each

    QTest::newRow("same pair") << QByteArray("Global") << QByteArray("Stock") << 1;
    QTest::newRow("other topic") << QByteArray("Global") << QByteArray("Trade") << 0;
    QTest::newRow("other group") << QByteArray("Screen1") << QByteArray("Stock") << 0;
    // Topics are matched byte for byte, so "stock" does not reach subscribers of "Stock".
    QTest::newRow("topic case differs") << QByteArray("Global") << QByteArray("stock") << 0;
}

void TestBus::deliversToEverySubscriber()
{
    QFETCH(QByteArray, sendGroup);
    QFETCH(QByteArray, sendTopic);
    QFETCH(int, expected);

    EndPoint sender, peer, bystander;
    QVERIFY(sender.connect(QCoreApplication::applicationDirPath()));
    QVERIFY(sender.subscribe("Global", "Stock"));
    // The list form subscribes to several topics of one group in a single call. The peer thus
    // shares Global/Stock with the sender, while the bystander shares just the group.
    QVERIFY(peer.subscribe("Global", QList<QByteArray>{"AccountChanged", "Stock"}));
    QVERIFY(bystander.subscribe("Global", "AccountChanged"));
    QSignalSpy senderSpy(&sender, &EndPoint::messageReceived);
    QSignalSpy peerSpy(&peer, &EndPoint::messageReceived);
    QSignalSpy bystanderSpy(&bystander, &EndPoint::messageReceived);

    const QByteArray payload = "{\n    \"cmd\": \"RefreshTableData\"\n}\n";
    sender.sendMessage(sendGroup, sendTopic, payload);
    QCOMPARE(senderSpy.count(), 0);   // never inside sendMessage
    QCOMPARE(peerSpy.count(), 0);
    drain();

    QCOMPARE(senderSpy.count(), expected);
    QCOMPARE(peerSpy.count(), expected);
    QCOMPARE(bystanderSpy.count(), 0);
    if (expected) {
        // The signal's arguments come as topic, payload, group, whereas sendMessage takes group,
        // topic, payload.
        const QList<QVariant> args = peerSpy.takeFirst();
        QCOMPARE(args.at(0).toByteArray(), sendTopic);
        QCOMPARE(args.at(1).toByteArray(), payload);
        QCOMPARE(args.at(2).toByteArray(), sendGroup);
    }
}

void TestBus::unsubscribedGetsNothing_data()
{
    QTest::addColumn<bool>("beforeSend");
    QTest::newRow("unsubscribed before the send") << true;
    QTest::newRow("unsubscribed while the delivery is queued") << false;
}

// In the second row the delivery is already queued when the leaver unsubscribes, yet it must not
// arrive. The subscription therefore has to be checked at delivery time as well, not just when the
// message is sent.
void TestBus::unsubscribedGetsNothing()
{
    QFETCH(bool, beforeSend);
    EndPoint leaver, stayer;
    QVERIFY(leaver.subscribe("G", "T"));
    // Subscribing again succeeds but adds nothing, so the single unsubscribe below is enough to
    // end it.
    QVERIFY(leaver.subscribe("G", "T"));   // twice: still one subscription
    QVERIFY(stayer.subscribe("G", "T"));
    QSignalSpy leaverSpy(&leaver, &EndPoint::messageReceived);
    QSignalSpy stayerSpy(&stayer, &EndPoint::messageReceived);

    if (beforeSend)
        leaver.unsubscribe("G", "T");
    stayer.sendMessage("G", "T", "{}");
    if (!beforeSend)
        leaver.unsubscribe("G", "T");
    drain();

    QCOMPARE(stayerSpy.count(), 1);
    QCOMPARE(leaverSpy.count(), 0);
    QVERIFY(!Bus::instance()->isSubscribed(&leaver, "G", "T"));
    QVERIFY(Bus::instance()->isSubscribed(&stayer, "G", "T"));
}

void TestBus::failNextSubscribe_data()
{
    QTest::addColumn<bool>("listForm");
    QTest::newRow("one topic") << false;
    QTest::newRow("list of topics") << true;
}

void TestBus::failNextSubscribe()
{
    QFETCH(bool, listForm);
    EndPoint endPoint;
    QSignalSpy spy(&endPoint, &EndPoint::messageReceived);

    // Arms one failure, which is used up by the next call and not by the next topic: with the list
    // form neither T nor U may end up subscribed, and the single subscribe at the end works again.
    Bus::instance()->failNextSubscribe();
    const bool first = listForm ? endPoint.subscribe("G", QList<QByteArray>{"T", "U"})
                                : endPoint.subscribe("G", "T");
    QVERIFY(!first);
    QVERIFY(!Bus::instance()->isSubscribed(&endPoint, "G", "T"));
    QVERIFY(!Bus::instance()->isSubscribed(&endPoint, "G", "U"));
    endPoint.sendMessage("G", "T", "{}");
    drain();
    QCOMPARE(spy.count(), 0);

    // Only the next subscription fails.
    QVERIFY(endPoint.subscribe("G", "T"));
    QVERIFY(Bus::instance()->isSubscribed(&endPoint, "G", "T"));
}

void TestBus::request_data()
{
    QTest::addColumn<bool>("withResponder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("answered") << true << QByteArray("CurrentStock")
                              << QByteArray("{\"code\":\"600000\",\"setcode\":1}|");
    QTest::newRow("other name") << true << QByteArray("CurrentQuote") << QByteArray();
    QTest::newRow("no responder") << false << QByteArray("CurrentStock") << QByteArray();
}

void TestBus::request()
{
    QFETCH(bool, withResponder);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, expected);

    int calls = 0;
    if (withResponder) {
        Bus::instance()->setResponder("CurrentStock", [&calls](const QByteArray& argument) {
            ++calls;
            return QByteArray("{\"code\":\"600000\",\"setcode\":1}|") + argument;
        });
    }
    EndPoint endPoint;
    // The responder appends its argument to the fixed answer. The argument is empty here, so the
    // answer ends right after the "|". A name without a responder gives an empty array.
    QCOMPARE(endPoint.request(name, QByteArray()), expected);   // synchronous
    QCOMPARE(calls, expected.isEmpty() ? 0 : 1);
}

void TestBus::endPointDeletedWhileQueued()
{
    auto* doomed = new EndPoint;
    EndPoint survivor;
    QVERIFY(doomed->subscribe("G", "T"));
    QVERIFY(survivor.subscribe("G", "T"));
    QSignalSpy spy(&survivor, &EndPoint::messageReceived);

    doomed->sendMessage("G", "T", "{}");
    // Kept for comparing addresses only; it is never dereferenced after the delete. The delete
    // comes before drain(), so a delivery to a destroyed end point is still pending at that moment
    // and has to be dropped.
    const EndPoint* gone = doomed;
    delete doomed;
    drain();

    QCOMPARE(spy.count(), 1);
    QVERIFY(!Bus::instance()->isSubscribed(gone, "G", "T"));
    // The record of the message keeps the sender's address only.
    QCOMPARE(Bus::instance()->sentMessages("G", "T").value(0).sender, gone);
}

void TestBus::tapsRecordAndInject()
{
    EndPoint a, b;
    QVERIFY(b.subscribe("Global", "AccountChanged"));
    QSignalSpy spy(&b, &EndPoint::messageReceived);
    // Sends are recorded and announced inside sendMessage: the count is 2 with no event loop run
    // between, although no end point here subscribes to either pair.
    QSignalSpy sentSpy(Bus::instance(), &Bus::messageSent);

    a.sendMessage("Global", "Trade", "{\"cmd\":\"openLogin\"}");
    b.sendMessage("S1", "Pelnora", "{\"cmd\":\"NowStock\"}");
    QCOMPARE(sentSpy.count(), 2);

    const QList<LocalCommunication::SentMessage> trade = Bus::instance()->sentMessages("Global", "Trade");
    QCOMPARE(trade.size(), 1);
    QCOMPARE(trade.first().sender, &a);
    QCOMPARE(trade.first().payload, QByteArray("{\"cmd\":\"openLogin\"}"));
    // Counts the whole record, so it holds only because init() emptied it before this test.
    QCOMPARE(Bus::instance()->sentMessages().size(), 2);

    // Injected messages come from outside: delivered, not recorded as sent.
    Bus::instance()->inject("Global", "AccountChanged", "{\"accountList\":[]}");
    QCOMPARE(spy.count(), 0);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(Bus::instance()->sentMessages().size(), 2);

    Bus::instance()->clearSentMessages();
    QVERIFY(Bus::instance()->sentMessages().isEmpty());
}

QTEST_GUILESS_MAIN(TestBus)
#include "tst_bus.moc"
