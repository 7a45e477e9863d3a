// The simulated counter's request road: recording, asynchronous delivery,
// scripted answers, paging and the lifetime of requests and answers.
#include "SimAsk.h"
#include "SimCounter.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTextCodec>
#include <QThread>

#include <memory>

using Fields = SimAsk::Fields;
// Lets Delivery travel through QVariant, which the test data columns and QFETCH need. The macro
// has to stand at global scope and ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(SimCounter::Delivery)

namespace {
// The customer that make() asks for. The tests count on its fund account being 80000001, so the
// two change together.
const char* const kCust = "10000001";
}

// Qt Test runs the slots in the order declared here, with init() and cleanup() around each data
// row, so no row sees the queues, orders or log-outs of another.
class SimCounterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordsFunctionAndFieldsInOrder_data();
    void recordsFunctionAndFieldsInOrder();
    void answersAfterSendFromItsThread_data();
    void answersAfterSendFromItsThread();
    void blockingHandlerRunsOnGuiThread();
    void answerOutlivesNestedLoopOfHandler();
    void scriptedAnswers_data();
    void scriptedAnswers();
    void refusedSendGivesZeroOnce();
    void delayedAnswerComesAfterLaterOne();
    void pagesOf200ContinueAfterPoststr_data();
    void pagesOf200ContinueAfterPoststr();
    void noGrowthOver10000Requests_data();
    void noGrowthOver10000Requests();
    void sessionsAndEmptyFundAccount();
    void loginsRefusalsAndZeroIds();

private:
    // Builds a request in kCust's session without sending it, so a test can connect its handlers
    // first. The counter keeps ownership: a test never deletes the pointer.
    NuqTrade::IRequest* make(const char* funcid, const Fields& fields);
    std::unique_ptr<SimCounter> m_counter;
    QTextCodec* m_oldCodec = nullptr;
};

void SimCounterTest::initTestCase()
{
    // Texts must travel in the local code page, whatever it is.
    m_oldCodec = QTextCodec::codecForLocale();
    // GB18030 encodes Chinese text differently from UTF-8, so a text sent in the wrong encoding
    // shows up in the comparisons. Under a UTF-8 locale both would give the same bytes and the
    // check would prove nothing.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("GB18030"));
}

void SimCounterTest::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
}

void SimCounterTest::cleanup()
{
    // The counter has to go before the counts are read: they are static, and requests that were
    // made but never sent are still alive until then.
    m_counter.reset();
    // The counter frees every request and answer it made, sent or not.
    QCOMPARE(SimCounter::liveRequests(), 0);
    QCOMPARE(SimCounter::liveResponses(), 0);
}

NuqTrade::IRequest* SimCounterTest::make(const char* funcid, const Fields& fields)
{
    // kCust must be logged in, because GetLoginSession gives null for a customer who is not and
    // the result is used at once.
    NuqTrade::IRequest* r = m_counter->GetLoginSession(kCust)->CreateRequest(funcid, 1);
    for (const auto& f : fields)
        r->SetField(f.first.constData(), f.second.constData(), 0);
    return r;
}

void SimCounterTest::recordsFunctionAndFieldsInOrder_data()
{
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QByteArray>("lastQty");

    // The empty bankcode is there on purpose: the whole list is compared, so a counter that
    // dropped empty fields would fail this row.
    QTest::newRow("order fields as set") << QByteArray("410411")
        << Fields{{"fundid", "80000001"}, {"market", "1"}, {"stkcode", "600000"},
                  {"bankcode", ""}, {"bsflag", "0B"}, {"price", "7.500"}, {"qty", "100"}}
        << QByteArray("100");
    QTest::newRow("a field set twice is kept twice, reads last") << QByteArray("410410")
        << Fields{{"qty", "100"}, {"stkcode", "000001"}, {"qty", "300"}} << QByteArray("300");
    // "none" is the default the test hands to GetField, so it comes back when no qty was set.
    QTest::newRow("no fields") << QByteArray("410530") << Fields{} << QByteArray("none");
}

void SimCounterTest::recordsFunctionAndFieldsInOrder()
{
    QFETCH(QByteArray, funcid);
    QFETCH(Fields, fields);
    QFETCH(QByteArray, lastQty);

    m_counter->setScripted(true);
    NuqTrade::IRequest* r = make(funcid.constData(), fields);
    QCOMPARE(QByteArray(r->GetField("qty", "none")), lastQty);
    // The function id can be read like a field, yet it is not among the recorded fields, which
    // must equal exactly what the test set.
    QCOMPARE(QByteArray(r->GetField("funcid", nullptr)), funcid);
    QVERIFY(m_counter->SendRequest(r) > 0);

    const QList<SimCounter::Recorded> recorded = m_counter->requests();
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded.first().funcid, funcid);
    QCOMPARE(recorded.first().fields, fields);
    // No row sets a custid field, so this value can only come from the session that created the
    // request.
    QCOMPARE(recorded.first().custid, QByteArray(kCust));
}

void SimCounterTest::answersAfterSendFromItsThread_data()
{
    QTest::addColumn<SimCounter::Delivery>("delivery");
    QTest::newRow("worker thread") << SimCounter::Delivery::WorkerThread;
    QTest::newRow("gui thread") << SimCounter::Delivery::GuiThread;
}

void SimCounterTest::answersAfterSendFromItsThread()
{
    QFETCH(SimCounter::Delivery, delivery);
    m_counter->setDelivery("410530", delivery);

    NuqTrade::IRequest* r = make("410530", {{"custid", kCust}, {"moneytype", "0"}, {"fundid", "80000001"}});
    QThread* emitter = nullptr;
    QThread* handler = nullptr;
    quint64 answeredId = 0;
    QString fundavl;
    // A direct connection runs in whichever thread emits, which is how the test learns the
    // emitter. It is connected before the other handler because Qt calls slots in connection
    // order: emitter is then written before the second handler is even queued.
    connect(r, &NuqTrade::IRequest::OnResponse, r,
            [&](const NuqTrade::IResponse*) { emitter = QThread::currentThread(); },
            Qt::DirectConnection);
    // The test object lives in the main thread, so an answer emitted by the worker is queued to
    // it, while one emitted in the main thread is handled directly.
    connect(r, &NuqTrade::IRequest::OnResponse, this, [&](const NuqTrade::IResponse* resp) {
        handler = QThread::currentThread();
        answeredId = resp->GetRequestId();
        fundavl = SimAsk::text(resp, 0, "fundavl");
    });
    const QByteArray synid = r->GetField("synid", "0");   // known before sending
    const int id = m_counter->SendRequest(r);
    QVERIFY(id > 0);
    QCOMPARE(synid, QByteArray::number(id));
    QVERIFY(!handler);   // nothing is handled before SendRequest has returned
    // qWaitFor runs the event loop, without which no queued answer arrives. It returns as soon as
    // the condition holds; the 20000 ms are only the limit for a slow machine.
    QVERIFY(QTest::qWaitFor([&]() { return handler != nullptr; }, 20000));

    QCOMPARE(handler, QThread::currentThread());
    QCOMPARE(emitter, delivery == SimCounter::Delivery::WorkerThread ? m_counter->workerThread()
                                                                     : QThread::currentThread());
    QCOMPARE(answeredId, quint64(id));
    QCOMPARE(fundavl, QStringLiteral("1000000.000"));
    QVERIFY(QTest::qWaitFor([&]() { return m_counter->pendingAnswers() == 0; }, 20000));
}

// Relies on the default delivery coming from another thread. Qt deadlocks on a blocking queued
// connection whose sender and receiver share a thread, so this test must not be switched to
// GuiThread.
void SimCounterTest::blockingHandlerRunsOnGuiThread()
{
    m_counter->setScripted(true);
    m_counter->queueRows("410225", {SimCounter::row({{"stkname", QStringLiteral("新股甲")}})});
    NuqTrade::IRequest* r = make("410225", {});
    QString name;
    QThread* handler = nullptr;
    connect(r, &NuqTrade::IRequest::OnResponse, this, [&](const NuqTrade::IResponse* resp) {
        handler = QThread::currentThread();
        name = SimAsk::text(resp, 0, "stkname");
    }, Qt::BlockingQueuedConnection);
    QVERIFY(m_counter->SendRequest(r) > 0);
    QVERIFY(QTest::qWaitFor([&]() { return handler != nullptr; }, 20000));
    QCOMPARE(handler, QThread::currentThread());
    QCOMPARE(name, QStringLiteral("新股甲"));
}

// A handler that runs a nested loop (as a modal prompt does) still reads its
// answer afterwards, although the counter's clean-up ran inside that loop.
void SimCounterTest::answerOutlivesNestedLoopOfHandler()
{
    m_counter->setScripted(true);
    // One row for two requests: the first one takes it, and the second, sent from inside the
    // handler, finds the queue empty. Its answer serves only to end the nested loop.
    m_counter->queueRows("410530", {SimCounter::row({{"fundavl", QStringLiteral("12.340")}})});
    NuqTrade::IRequest* first = make("410530", {});
    QString afterLoop;
    connect(first, &NuqTrade::IRequest::OnResponse, this, [&](const NuqTrade::IResponse* resp) {
        QEventLoop loop;
        NuqTrade::IRequest* second = make("410530", {});
        // quit() has no effect on a loop that is not running yet. This works because no answer is
        // handled inside SendRequest; otherwise exec() below would wait for ever.
        connect(second, &NuqTrade::IRequest::OnResponse, &loop, &QEventLoop::quit);
        // A failing QVERIFY leaves only this handler, not the test function. afterLoop then stays
        // empty and the wait further down runs out.
        QVERIFY(m_counter->SendRequest(second) > 0);
        loop.exec();
        // The point of the test: resp must still be readable here, after other answers were
        // delivered and cleaned up in the nested loop.
        afterLoop = SimAsk::text(resp, 0, "fundavl");
    });
    QVERIFY(m_counter->SendRequest(first) > 0);
    QVERIFY(QTest::qWaitFor([&]() { return !afterLoop.isEmpty(); }, 20000));
    QCOMPARE(afterLoop, QStringLiteral("12.340"));
    QVERIFY(QTest::qWaitFor([&]() { return m_counter->pendingAnswers() == 0; }, 20000));
}

void SimCounterTest::scriptedAnswers_data()
{
    QTest::addColumn<int>("kind");   // 0 rows, 1 failure, 2 time-out, 3 nothing queued
    QTest::addColumn<bool>("fallThrough");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("rows");

    QTest::newRow("queued rows") << 0 << false << true << 0 << QString() << 2;
    QTest::newRow("queued failure") << 1 << false << false << -150 << QStringLiteral("可用资金不足") << 0;
    QTest::newRow("queued time-out") << 2 << false << false << -9999 << QStringLiteral("请求超时") << 0;
    QTest::newRow("nothing queued: empty success") << 3 << false << true << 0 << QString() << 0;
    // The one row comes from the counter's own state: with fall-through on, an empty queue hands
    // the request to the normal answer instead of an empty success.
    QTest::newRow("nothing queued: stateful") << 3 << true << true << 0 << QString() << 1;
    QTest::newRow("queued wins over fall-through") << 1 << true << false << -150
                                                   << QStringLiteral("可用资金不足") << 0;
}

// Asks the same function twice. The first answer must be the queued one, if there is one; the
// second shows what the mode gives once the queue is used up.
void SimCounterTest::scriptedAnswers()
{
    QFETCH(int, kind);
    QFETCH(bool, fallThrough);
    QFETCH(bool, success);
    QFETCH(int, errorCode);
    QFETCH(QString, error);
    QFETCH(int, rows);

    m_counter->setScripted(true);
    m_counter->setFallThrough(fallThrough);
    if (kind == 0) {
        m_counter->queueRows("410530", {SimCounter::row({{"fundavl", QStringLiteral("1")}}),
                                        SimCounter::row({{"fundavl", QStringLiteral("2")}})});
    } else if (kind == 1) {
        m_counter->queueFailure("410530", error, errorCode);
    } else if (kind == 2) {
        // Only the function id is passed, so the code -9999 and the text expected for this row are
        // the counter's own, unlike the failure, which repeats what the test gave it.
        m_counter->queueTimeout("410530");
    }
    auto answer = SimAsk::ask(m_counter.get(), kCust, "410530", {{"moneytype", "0"}});
    QVERIFY(answer);
    QCOMPARE(answer->IsSuccess(), success);
    QCOMPARE(answer->GetErrorCode(), errorCode);
    QCOMPARE(SimAsk::error(answer.get()), error);
    QCOMPARE(answer->GetRowCount(), rows);
    if (!error.isEmpty())   // in the local code page, not UTF-8
        QCOMPARE(QByteArray(answer->GetErrorMsg()), QTextCodec::codecForLocale()->fromUnicode(error));
    if (kind == 0)
        QCOMPARE(SimAsk::text(answer.get(), 1, "fundavl"), QStringLiteral("2"));
    // A queued answer is used once; the next request gets the mode's answer.
    auto next = SimAsk::ask(m_counter.get(), kCust, "410530", {{"moneytype", "0"}});
    QVERIFY(next && next->IsSuccess());
    QCOMPARE(next->GetRowCount(), fallThrough ? 1 : 0);
}

void SimCounterTest::refusedSendGivesZeroOnce()
{
    m_counter->refuseNextSend("410411");
    NuqTrade::IRequest* refused = make("410411", {});
    bool answered = false;
    connect(refused, &NuqTrade::IRequest::OnResponse, this, [&]() { answered = true; });
    QCOMPARE(m_counter->SendRequest(refused), 0);
    // Other functions and the next request of the function go through.
    QVERIFY(SimAsk::ask(m_counter.get(), kCust, "410530", {}));
    QVERIFY(SimAsk::ask(m_counter.get(), kCust, "410411", {}));
    // The two asks above have waited for their answers, so a stray answer to the refused request
    // would have had its chance to arrive.
    QVERIFY(!answered);
    // The refused request is recorded too: one refused 410411, one 410530 and one accepted 410411
    // make three.
    QCOMPARE(m_counter->requests().size(), 3);
    // A request that is not the counter's own, or sent twice, is refused too.
    QCOMPARE(m_counter->SendRequest(nullptr), 0);
    NuqTrade::IRequest* twice = make("410530", {});
    QVERIFY(m_counter->SendRequest(twice) > 0);
    // Nobody waits for the answer to the first send. cleanup() may destroy the counter with it
    // still under way, and the live counts must be zero even then.
    QCOMPARE(m_counter->SendRequest(twice), 0);
}

void SimCounterTest::delayedAnswerComesAfterLaterOne()
{
    m_counter->setScripted(true);
    // Only 410530 is held back. It is sent first, so the expected order, 410421 before 410530, can
    // come only from the delay and not from the order of sending.
    m_counter->setDelay("410530", 200);
    QStringList order;
    NuqTrade::IRequest* slow = make("410530", {});
    NuqTrade::IRequest* quick = make("410421", {});
    connect(slow, &NuqTrade::IRequest::OnResponse, this, [&]() { order << "410530"; });
    connect(quick, &NuqTrade::IRequest::OnResponse, this, [&]() { order << "410421"; });
    QVERIFY(m_counter->SendRequest(slow) > 0);
    QVERIFY(m_counter->SendRequest(quick) > 0);
    QVERIFY(QTest::qWaitFor([&]() { return order.size() == 2; }, 20000));
    QCOMPARE(order, (QStringList{"410421", "410530"}));
}

void SimCounterTest::pagesOf200ContinueAfterPoststr_data()
{
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<int>("count");
    // Rows expected from each successive query: 200 + 200 + 50 = 450, then 0. The last one checks
    // that asking on after the final row gives an empty success and does not start again.
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("today's orders") << QByteArray("410510") << 200 << QList<int>{200, 200, 50, 0};
    QTest::newRow("cancellable orders") << QByteArray("410415") << 200 << QList<int>{200, 200, 50, 0};
    // A 0 here makes the test leave the count field out; it is not sent as zero.
    QTest::newRow("no count means 200") << QByteArray("410510") << 0 << QList<int>{200, 200, 50, 0};
}

void SimCounterTest::pagesOf200ContinueAfterPoststr()
{
    QFETCH(QByteArray, funcid);
    QFETCH(int, count);
    QFETCH(QList<int>, pages);

    int accepted = 0;
    // The cheap share keeps all orders within the available 1000000: 450 * 100 * 1.50 = 67500. A
    // dearer one could have orders refused and upset the page sizes.
    for (int i = 0; i < 450; ++i) {
        NuqTrade::IRequest* r = make("410411", {{"market", "1"}, {"stkcode", "600010"},
                                                {"bsflag", "0B"}, {"price", "1.50"}, {"qty", "100"}});
        connect(r, &NuqTrade::IRequest::OnResponse, this,
                [&](const NuqTrade::IResponse* resp) { accepted += resp->IsSuccess() ? 1 : 0; });
        QVERIFY(m_counter->SendRequest(r) > 0);
    }
    // All orders must be in before the first query, or the list could grow between pages.
    QVERIFY(QTest::qWaitFor([&]() { return m_counter->pendingAnswers() == 0; }, 60000));
    QCOMPARE(accepted, 450);

    QByteArray poststr;
    QSet<QString> seen;
    for (int expected : pages) {
        Fields fields{{"fundid", "80000001"}, {"qryflag", "0"}};
        if (count)
            fields.append({"count", QByteArray::number(count)});
        fields.append({"poststr", poststr});
        auto page = SimAsk::ask(m_counter.get(), kCust, funcid.constData(), fields);
        QVERIFY(page && page->IsSuccess());
        QCOMPARE(page->GetRowCount(), expected);
        for (int row = 0; row < page->GetRowCount(); ++row)
            seen.insert(SimAsk::text(page.get(), row, "ordersno"));
        // The last row's poststr is the place to go on from: row 199 of the first two pages, row
        // 49 of the third. The empty page has no row to read, hence the condition.
        if (expected)
            poststr = page->GetValue(expected - 1, "poststr", 0);
    }
    // The pages hold 450 rows in all, so 450 different order numbers mean that none was repeated
    // or left out at a page border.
    QCOMPARE(seen.size(), 450);
}

void SimCounterTest::noGrowthOver10000Requests_data()
{
    QTest::addColumn<SimCounter::Delivery>("delivery");
    QTest::newRow("worker thread") << SimCounter::Delivery::WorkerThread;
    QTest::newRow("gui thread") << SimCounter::Delivery::GuiThread;
}

void SimCounterTest::noGrowthOver10000Requests()
{
    QFETCH(SimCounter::Delivery, delivery);
    m_counter->setDelivery(QByteArray(), delivery);
    int answered = 0;
    for (int batch = 0; batch < 20; ++batch) {
        for (int i = 0; i < 500; ++i) {
            NuqTrade::IRequest* r = make("410421", {{"stkcode", "600519"}});
            connect(r, &NuqTrade::IRequest::OnResponse, this, [&](const NuqTrade::IResponse* resp) {
                // The clone belongs to the caller; the unique_ptr frees it when the handler
                // returns, before the live counts are checked.
                std::unique_ptr<NuqTrade::IResponse> copy(resp->Clone());
                // Adds up rows, not answers, so the final 10000 (20 batches of 500) needs one row
                // in every answer.
                answered += copy->GetRowCount();
            });
            QVERIFY(m_counter->SendRequest(r) > 0);
        }
        QVERIFY(QTest::qWaitFor([&]() { return m_counter->pendingAnswers() == 0; }, 60000));
        // Checked while the counter is still alive: requests and answers must be freed as they are
        // dealt with, not merely when the counter is destroyed.
        QCOMPARE(SimCounter::liveResponses(), 0);
        QCOMPARE(SimCounter::liveRequests(), 0);
    }
    QCOMPARE(answered, 10000);
}

void SimCounterTest::sessionsAndEmptyFundAccount()
{
    const QStringList ids = m_counter->GetAccountList();
    QCOMPARE(ids.size(), 3);
    for (const QString& id : ids) {
        const AccountInfo* info = m_counter->GetLoginSession(id.toUtf8().constData())->GetAccountInfo();
        QCOMPARE(QString::fromStdString(info->custid), id);
        QVERIFY(!info->fundid.empty() && !info->custname.empty() && !info->orgname.empty());
    }
    QVERIFY(!m_counter->GetLoginSession("99999999"));
    QVERIFY(!m_counter->GetLoginSession(nullptr));

    NuqTrade::ILoginSession* s = m_counter->GetLoginSession(kCust);
    QCOMPARE(QString::fromLocal8Bit(s->GetAccountInfo()->custname.c_str()), QStringLiteral("张伟"));
    m_counter->setEmptyFundAccount(kCust);
    // The session was fetched before the switch, so the change must reach sessions already handed
    // out.
    QVERIFY(s->GetAccountInfo()->fundid.empty());
    m_counter->setEmptyFundAccount(kCust, false);
    QCOMPARE(s->GetAccountInfo()->fundid, std::string("80000001"));

    QCOMPARE(s->GetSecuidList("1").size(), 1);
    QCOMPARE(m_counter->GetLoginSession("10000002")->GetSecuidList("1").size(), 2);
    QVERIFY(s->GetSecuidList("X").isEmpty());
    QVERIFY(s->GetSecuidList(nullptr).isEmpty());

    // Request ids are unique over the sessions of one counter.
    const QByteArray mine = s->CreateRequest("410530", 1)->GetField("synid", "0");
    // Neither of these two requests is sent; cleanup() checks that they are freed all the same.
    const QByteArray theirs =
        m_counter->GetLoginSession("10000002")->CreateRequest("410530", 1)->GetField("synid", "0");
    QVERIFY(mine.toULongLong() > 0 && theirs.toULongLong() > 0 && mine != theirs);

    // settings() gives access to the counter's own settings, so a change made through it shows in
    // GetTradeSettings() without a further call.
    m_counter->settings().confirmOrder = 0;
    QCOMPARE(m_counter->GetTradeSettings()->confirmOrder, 0);
}

// Runs on a QCoreApplication without any windows; "GUI thread" in these tests therefore means the
// main thread.
QTEST_GUILESS_MAIN(SimCounterTest)
#include "tst_simcounter.moc"

void SimCounterTest::loginsRefusalsAndZeroIds()
{
    // A second counter beside m_counter. The live counts are shared by both, but this one is gone
    // when the function returns, before cleanup() reads them.
    SimCounter many(50);
    many.setFillInterval(0);
    QCOMPARE(many.GetAccountList().size(), 50);
    QVERIFY(many.GetLoginSession("10000050"));
    QCOMPARE(QByteArray::fromStdString(many.GetLoginSession("10000050")->GetAccountInfo()->fundid),
             QByteArray("80000050"));
    QVERIFY(!many.GetLoginSession("10000050")->GetSecuidList("1").isEmpty());

    // Fetched before the log-out on purpose: logging out takes the customer off the list and stops
    // new lookups, but a session pointer already held must stay usable.
    NuqTrade::ILoginSession* second = m_counter->GetLoginSession("10000002");
    m_counter->logout("10000002");
    QCOMPARE(m_counter->GetAccountList(), QStringList({"10000001", "10000003"}));
    QVERIFY(!m_counter->GetLoginSession("10000002"));
    QCOMPARE(QByteArray::fromStdString(second->GetAccountInfo()->fundid), QByteArray("80000002"));
    m_counter->login("10000002");
    QCOMPARE(m_counter->GetAccountList().size(), 3);

    m_counter->setScripted(true);
    // The second argument is what SendRequest returns for the refused request in place of 0. It
    // too is used once: the next send succeeds.
    m_counter->refuseNextSend("410530", -1);
    QCOMPARE(m_counter->SendRequest(make("410530", {})), -1);
    QVERIFY(m_counter->SendRequest(make("410530", {})) > 0);

    // Takes effect when the request is created, not when it is sent, so it must come before
    // make(). The request made after that has a non-zero id again.
    m_counter->zeroNextId("410411");
    NuqTrade::IRequest* zero = make("410411", {});
    QCOMPARE(QByteArray(zero->GetField("synid", "x")), QByteArray("0"));
    m_counter->SendRequest(zero);
    QVERIFY(QByteArray(make("410411", {})->GetField("synid", "x")) != "0");
    QTRY_COMPARE(m_counter->pendingAnswers(), 0);
}
