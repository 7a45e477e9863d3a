// The request bookkeeping every page shares: the awaited request, paged
// chains over month windows, and the spread-out send queue.
#include "LatestRequest.h"
#include "PagedChain.h"
#include "SendQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>

// Exercises three independent helpers. LatestRequest and PagedChain are driven by plain calls with
// made-up answers; SendQueue works through the event loop, so its tests wait for signals or poll.
class TestRequestFlow : public QObject
{
    Q_OBJECT
private slots:
    void latestRequest_data();
    void latestRequest();
    void pagedPages_data();
    void pagedPages();
    void pagedMonths();
    void pagedBackwardRange();
    void queueSendsInOrderOverTurns();
    void queueStoppedInsideASend();
    void queueDeletedInsideASend();
    void queueRestartRefusedWhileRunning();
    void queueGuardCutsTheRunShort();
};

// Each row lists the ids returned by successive sends, then the id of an answer and whether it is
// accepted. Only the last send counts.
void TestRequestFlow::latestRequest_data()
{
    QTest::addColumn<QList<int>>("sends");
    QTest::addColumn<quint64>("answer");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the awaited one") << QList<int>{7} << quint64(7) << true;
    QTest::newRow("an earlier one") << QList<int>{7, 8} << quint64(7) << false;
    QTest::newRow("the later one") << QList<int>{7, 8} << quint64(8) << true;
    // An id of 0 or below means the send failed. It also drops the request before it, so the
    // answer to 7 is no longer taken.
    QTest::newRow("refused send forgets") << QList<int>{7, 0} << quint64(7) << false;
    QTest::newRow("negative send forgets") << QList<int>{7, -1} << quint64(7) << false;
    // With nothing sent, answer id 0 must not match the empty state.
    QTest::newRow("nothing sent") << QList<int>{} << quint64(0) << false;
}

void TestRequestFlow::latestRequest()
{
    QFETCH(QList<int>, sends);
    QFETCH(quint64, answer);
    QFETCH(bool, taken);
    LatestRequest r;
    for (int id : sends)
        r.sent(id);
    // isAwaited() only looks; if it used up the request, the take() after it would fail.
    QCOMPARE(r.isAwaited(answer), taken);
    QCOMPARE(r.take(answer), taken);
    QVERIFY(!r.take(answer));   // an answer is taken once
    if (taken)
        QVERIFY(!r.pending());
}

// A page is full at 200 rows. The chain goes on only after a full page whose cursor is neither
// empty nor the one just used.
void TestRequestFlow::pagedPages_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<QByteArray>>("cursors");
    QTest::addColumn<int>("pagesAsked");
    QTest::addColumn<int>("total");
    QTest::newRow("short first page") << QList<int>{3} << QList<QByteArray>{"c3"} << 1 << 3;
    QTest::newRow("empty page") << QList<int>{0} << QList<QByteArray>{""} << 1 << 0;
    QTest::newRow("full then short") << QList<int>{200, 5} << QList<QByteArray>{"a", "b"} << 2 << 205;
    QTest::newRow("full with empty cursor") << QList<int>{200} << QList<QByteArray>{""} << 1 << 200;
    // The second page returns the cursor it was asked with. Going on would fetch the same page for
    // ever, so the chain ends after 2 pages with 200 + 200 = 400 rows.
    QTest::newRow("full with the cursor sent") << QList<int>{200, 200} << QList<QByteArray>{"a", "a"} << 2 << 400;
    QTest::newRow("full, full, empty") << QList<int>{200, 200, 0} << QList<QByteArray>{"a", "b", ""} << 3 << 400;
    // Only exactly 200 rows lead to another page; 201 end the chain although the cursor is usable.
    QTest::newRow("more than a page is the last") << QList<int>{201} << QList<QByteArray>{"a"} << 1 << 201;
}

void TestRequestFlow::pagedPages()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<QByteArray>, cursors);
    QFETCH(int, pagesAsked);
    QFETCH(int, total);
    PagedChain chain;
    chain.start();
    QCOMPARE(chain.cursor(), QByteArray());
    int asked = 0;
    PagedChain::Step step = PagedChain::NextPage;
    while (step != PagedChain::Done) {
        // Fails the test, instead of reading past the row's data, when the chain asks for more
        // pages than are listed.
        QVERIFY(asked < rows.size());
        step = chain.answered(rows.at(asked), cursors.at(asked));
        ++asked;
        if (step == PagedChain::NextPage)
            QCOMPARE(chain.cursor(), cursors.at(asked - 1));
    }
    QCOMPARE(asked, pagesAsked);
    QCOMPARE(chain.rows(), total);
    QVERIFY(chain.isDone());
    // A finished chain stays finished, even for a full page with a fresh cursor.
    QCOMPARE(chain.answered(200, "z"), PagedChain::Done);
}

// A range over several months is asked month by month: 15 to 30 November, the whole of December,
// then 1 to 10 January. Paging runs inside each window before the next one opens.
void TestRequestFlow::pagedMonths()
{
    PagedChain chain;
    chain.start("20261115", "20270110");
    QCOMPARE(chain.windowBegin(), QString("20261115"));
    QCOMPARE(chain.windowEnd(), QString("20261130"));
    QCOMPARE(chain.answered(200, "p1"), PagedChain::NextPage);
    QCOMPARE(chain.cursor(), QByteArray("p1"));
    QCOMPARE(chain.windowEnd(), QString("20261130"));
    // The short page ends November. The cursor is emptied with the change of window, because p2
    // belongs to the old one.
    QCOMPARE(chain.answered(10, "p2"), PagedChain::NextWindow);
    QCOMPARE(chain.cursor(), QByteArray());
    QCOMPARE(chain.windowBegin(), QString("20261201"));
    QCOMPARE(chain.windowEnd(), QString("20261231"));
    // An empty month ends its window only, not the chain.
    QCOMPARE(chain.answered(0, ""), PagedChain::NextWindow);
    QCOMPARE(chain.windowBegin(), QString("20270101"));
    QCOMPARE(chain.windowEnd(), QString("20270110"));
    QCOMPARE(chain.answered(4, "x"), PagedChain::Done);
    // Rows and pages add up over all windows: 200 + 10 + 0 + 4 = 214 rows in 4 pages.
    QCOMPARE(chain.rows(), 214);
    QCOMPARE(chain.pages(), 4);
}

// A begin after the end is passed on unchanged as a single window, and the first short answer ends
// the chain.
void TestRequestFlow::pagedBackwardRange()
{
    PagedChain chain;
    chain.start("20261220", "20261201");
    QCOMPARE(chain.windowBegin(), QString("20261220"));
    QCOMPARE(chain.windowEnd(), QString("20261201"));
    QCOMPARE(chain.answered(1, ""), PagedChain::Done);
}

void TestRequestFlow::queueSendsInOrderOverTurns()
{
    SendQueue queue(1);
    QList<int> order;
    int turnsSeen = 0;
    // A zero-interval timer fires whenever the event loop comes round, so its count shows that
    // other work gets its turn during the run.
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++turnsSeen; });
    heartbeat.start(0);
    QVector<SendQueue::Send> sends;
    // i is captured by value; by reference the sends would use the loop variable after its life
    // has ended.
    for (int i = 0; i < 5; ++i)
        sends << [&order, i] { order << i; };
    QSignalSpy done(&queue, &SendQueue::finished);
    queue.start(sends);
    QVERIFY(order.isEmpty());   // nothing goes out inside start()
    QVERIFY(done.wait(5000));
    QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(queue.sent(), 5);
    QVERIFY(!queue.isRunning());
    QVERIFY(turnsSeen > 0);
}

// stop() called from within a send drops the rest of the run, and finished() is not emitted for a
// stopped run.
void TestRequestFlow::queueStoppedInsideASend()
{
    SendQueue queue(0);
    int calls = 0;
    QSignalSpy done(&queue, &SendQueue::finished);
    queue.start({[&] { ++calls; queue.stop(); }, [&] { ++calls; }});
    QTRY_COMPARE(calls, 1);
    QTest::qWait(20);   // the second send would come within a turn or two
    QCOMPARE(calls, 1);
    QCOMPARE(done.count(), 0);
}

// A send may delete the queue that is calling it. The QPointer turns null on deletion, which is
// how the test sees that it happened.
void TestRequestFlow::queueDeletedInsideASend()
{
    auto* queue = new SendQueue(0);
    QPointer<SendQueue> watch(queue);
    int calls = 0;
    queue->start({[&] { ++calls; delete queue; }, [&] { ++calls; }});
    QTRY_VERIFY(!watch);
    QTest::qWait(20);
    QCOMPARE(calls, 1);
}

// A confirmed run goes out in full: a second start while it runs, from inside
// one of its sends or from outside, is refused and leaves it alone.
void TestRequestFlow::queueRestartRefusedWhileRunning()
{
    SendQueue queue(0);
    QStringList log;
    QSignalSpy done(&queue, &SendQueue::finished);
    // Starts as true, so only a refusal returned by the inner start() can make the later check
    // pass.
    bool restarted = true;
    queue.start({[&] { log << "a1"; restarted = queue.start({[&] { log << "b1"; }}); }, [&] { log << "a2"; }});
    // Nothing is sent inside start(), so this refusal comes before a1 has gone out.
    QVERIFY(!queue.start({[&] { log << "c1"; }}));
    QVERIFY(done.wait(5000));
    QVERIFY(!restarted);
    QCOMPARE(log, (QStringList{"a1", "a2"}));
    QCOMPARE(queue.sent(), 2);
    QVERIFY(queue.start({[&] { log << "d1"; }}));   // once it is done, a new run starts
    // wait() needs a new emission, so the finished() of the first run does not satisfy it.
    QVERIFY(done.wait(5000));
    QCOMPARE(log.last(), QString("d1"));
}

// The guard is asked before every send; when it fails the run ends there,
// with the count of what went.
void TestRequestFlow::queueGuardCutsTheRunShort()
{
    SendQueue queue(0);
    int calls = 0;
    QSignalSpy done(&queue, &SendQueue::finished);
    QSignalSpy cut(&queue, &SendQueue::cutShort);
    // The guard sees calls at 0 and 1 and lets two sends go; before the third, calls is 2 and the
    // run is cut.
    queue.start({[&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; }}, [&] { return calls < 2; });
    QVERIFY(cut.wait(5000));
    QCOMPARE(calls, 2);
    // cutShort() carries the number sent, then the number planned: 2 of 3. It replaces finished(),
    // which must stay silent.
    QCOMPARE(cut.first().at(0).toInt(), 2);
    QCOMPARE(cut.first().at(1).toInt(), 3);
    QCOMPARE(done.count(), 0);
    QVERIFY(!queue.isRunning());
    QCOMPARE(queue.sent(), 2);
}

// The queue needs a running event loop but no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestRequestFlow)
#include "tst_requestflow.moc"
