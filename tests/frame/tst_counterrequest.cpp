// The request road: what is sent, when nothing is, and how the answer is read.
#include "CounterRequest.h"

#include "CLumoTradePage.h"
#include "PromptBox.h"
#include "SessionTicket.h"

#include "SimCounter.h"

#include <QThread>
#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

namespace {

// Collects what an answer said. onAnswer copies id, fields and error text into plain members while
// the response is at hand, so a test can wait until answers reaches 1 and then compare the copies
// without touching the response again.
class Receiver : public QObject
{
public:
    void onAnswer(const NuqTrade::IResponse* response)
    {
        ++answers;
        lastId = response->GetRequestId();
        first = CounterRequest::row(response, 0)("fundavl");
        missing = CounterRequest::value(response, 0, "nosuchfield");
        // Row 5 is past the single row that sentInOrderAndAnswered queues. These reads also run on
        // answers queued with no rows at all, so row and value have to cope with an index that
        // does not exist.
        beyond = CounterRequest::value(response, 5, "fundavl");
        error = CounterRequest::errorText(response);
        if (also)
            also(response);
    }
    // Optional hook, run last in onAnswer. A test sets it when it needs the live response itself,
    // as traceLine does.
    std::function<void(const NuqTrade::IResponse*)> also;
    int answers = 0;
    uint64_t lastId = 0;
    QString first, missing, beyond, error;
};

// A session with a fund account that makes no request.
class NoRequestSession : public NuqTrade::ILoginSession
{
public:
    // A non-empty fund id makes accountOf accept this session. With an empty one the send would
    // already end as NotSent and never get as far as CreateRequest.
    NoRequestSession() { m_info.fundid = "F"; }
    QStringList GetSecuidList(const char*) override { return {}; }
    NuqTrade::IRequest* CreateRequest(const char*, int) override { return nullptr; }
    const AccountInfo* GetAccountInfo() override { return &m_info; }

private:
    AccountInfo m_info;
};

// The lines logged while a request is sent, with their level.
QList<QPair<QtMsgType, QString>>& logged()
{
    // One list for the whole program, because a Qt message handler is a plain function pointer and
    // cannot capture a test's locals. Its lines stay until cleared, so each test empties it before
    // installing recordLog.
    static QList<QPair<QtMsgType, QString>> lines;
    return lines;
}

void recordLog(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    logged() << qMakePair(type, text);
}

} // namespace

// Each test function, and each data row, runs between init and cleanup with its own counter and
// receiver. A test that expects an answer queues it on the counter first, sends, and then waits
// for the receiver or its own callback to have seen it.
class TestCounterRequest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void notSent_data();
    void notSent();
    void notMade();
    void refused();
    void sentInOrderAndAnswered();
    void sendLine_data();
    void sendLine();
    void accountFields();
    void accountQuery_data();
    void accountQuery();
    void traceLine_data();
    void traceLine();
    void directAnswerOnTheDeliveringThread_data();
    void directAnswerOnTheDeliveringThread();
    void ticketHolds_data();
    void ticketHolds();
    void promptBoxParentDeletedWhileOpen();

private:
    // The usual request with three fixed fields. Their order matters: sentInOrderAndAnswered
    // compares the recorded fields with the same list in the same order. Either pointer may be
    // null, which notSent uses.
    CounterRequest::Result send(NuqTrade::ITrade* trade, NuqTrade::ILoginSession* session)
    {
        return CounterRequest::send(trade, session, "410530", {{"custid", "1"}, {"moneytype", "0"}, {"fundid", "F"}},
                                    m_receiver.get(), &Receiver::onAnswer, "TestCounterRequest :");
    }

    // cleanup destroys the counter while the receiver lives on until the next init replaces it, so
    // the target of the answers outlasts their source.
    std::unique_ptr<SimCounter> m_counter;
    std::unique_ptr<Receiver> m_receiver;
};

void TestCounterRequest::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    m_counter->setScripted(true);
    m_receiver.reset(new Receiver);
}

void TestCounterRequest::cleanup()
{
    // Waits for outstanding answers before the counter goes, so that none is left over when the
    // next test starts with a new receiver.
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
}

// Each row takes away exactly one thing a send needs and leaves the other two in place, so a
// failure points at one check.
void TestCounterRequest::notSent_data()
{
    QTest::addColumn<bool>("withTrade");
    QTest::addColumn<bool>("withSession");
    QTest::addColumn<bool>("emptyFund");
    QTest::newRow("no trading service") << false << true << false;
    QTest::newRow("no session") << true << false << false;
    QTest::newRow("empty fund id") << true << true << true;
}

void TestCounterRequest::notSent()
{
    QFETCH(bool, withTrade);
    QFETCH(bool, withSession);
    QFETCH(bool, emptyFund);
    m_counter->setEmptyFundAccount("10000001", emptyFund);
    NuqTrade::ILoginSession* session = withSession ? m_counter->GetLoginSession("10000001") : nullptr;
    // accountOf gives null both for a missing session and for an empty fund id. In the row without
    // a trading service it still finds the account (true and not false), so there the NotSent
    // below comes from the null service alone.
    QCOMPARE(CounterRequest::accountOf(session) != nullptr, withSession && !emptyFund);
    const CounterRequest::Result result = send(withTrade ? m_counter.get() : nullptr, session);
    QCOMPARE(result.state, CounterRequest::NotSent);
    QVERIFY(!result.sent());
    // The counter has recorded nothing, which shows that the send stopped before a request reached
    // it.
    QVERIFY(m_counter->requests().isEmpty());
}

void TestCounterRequest::notMade()
{
    NoRequestSession session;
    // Confirms that the account is accepted, so the NotMade below can only come from the null that
    // CreateRequest returns.
    QVERIFY(CounterRequest::accountOf(&session));
    const CounterRequest::Result result = send(m_counter.get(), &session);
    QCOMPARE(result.state, CounterRequest::NotMade);
    QCOMPARE(result.id, 0);
    QVERIFY(!result.sent());
    QVERIFY(m_counter->requests().isEmpty());
    // sendDirect takes a callback instead of a receiver and must report the same state when no
    // request can be created.
    const CounterRequest::Result direct = CounterRequest::sendDirect(
        m_counter.get(), &session, "410530", {}, [](const NuqTrade::IResponse*) {}, "test :");
    QCOMPARE(direct.state, CounterRequest::NotMade);
}

// A refused send has its own state and an id of 0 or less, while an accepted one has an id above
// 0. The prompt is then raised by a separate call to showRefused.
void TestCounterRequest::refused()
{
    m_counter->refuseNextSend("410530");
    const CounterRequest::Result result = send(m_counter.get(), m_counter->GetLoginSession("10000001"));
    QCOMPARE(result.state, CounterRequest::Refused);
    QVERIFY(result.id <= 0);
    // Emptied just before the call, so the one record counted below belongs to showRefused.
    PromptSeam::clear();
    QVERIFY(CounterRequest::showRefused(this));
    const QList<PromptRecord> records = PromptSeam::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().title, QStringLiteral("提示"));
    QCOMPARE(records.first().text, QStringLiteral("请求失败!"));
    QCOMPARE(records.first().buttons, QStringList{"确定"});
}

void TestCounterRequest::sentInOrderAndAnswered()
{
    // The answer is queued before the send, so it is ready when the request arrives.
    m_counter->queueRows("410530", {SimCounter::row({{"fundavl", QStringLiteral("12.5")}})});
    const CounterRequest::Result result = send(m_counter.get(), m_counter->GetLoginSession("10000001"));
    QVERIFY(result.sent());
    QVERIFY(result.id > 0);
    const QList<SimCounter::Recorded> sent = m_counter->requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().funcid, QByteArray("410530"));
    // List equality depends on order: the same three fields in another order would fail here.
    QCOMPARE(sent.first().fields,
             (QList<SimCounter::Field>{{"custid", "1"}, {"moneytype", "0"}, {"fundid", "F"}}));
    LUMO_TRY_COMPARE(m_receiver->answers, 1);
    // The id returned by the send is the one the answer carries, which is how a caller matches an
    // answer to its request.
    QCOMPARE(m_receiver->lastId, uint64_t(result.id));
    QCOMPARE(m_receiver->first, QStringLiteral("12.5"));
    // A field that the row lacks and a row that does not exist both read as an empty string, not
    // as an error.
    QCOMPARE(m_receiver->missing, QString());
    QCOMPARE(m_receiver->beyond, QString());
}

// The first row calls send without a level and so pins the default; the second passes QtDebugMsg
// explicitly.
void TestCounterRequest::sendLine_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<int>("level");
    QTest::newRow("info by default") << false << int(QtInfoMsg);
    QTest::newRow("debug when asked") << true << int(QtDebugMsg);
}

void TestCounterRequest::sendLine()
{
    QFETCH(bool, debug);
    QFETCH(int, level);
    m_counter->queueRows("410558", {});
    NuqTrade::ILoginSession* session = m_counter->GetLoginSession("10000001");
    logged().clear();
    // The handler is in place only around the send, so other output is not counted. It is put back
    // before the checks because a failing QVERIFY or QCOMPARE returns at once and would leave
    // recordLog installed for the tests that follow.
    const QtMessageHandler previous = qInstallMessageHandler(recordLog);
    const CounterRequest::Result result =
        debug ? CounterRequest::send(m_counter.get(), session, "410558", {}, m_receiver.get(), &Receiver::onAnswer,
                                     "Page-OnReqTotal :", true, QtDebugMsg)
              : CounterRequest::send(m_counter.get(), session, "410558", {}, m_receiver.get(), &Receiver::onAnswer,
                                     "Page-OnReqTotal :");
    qInstallMessageHandler(previous);
    QVERIFY(result.sent());
    QCOMPARE(logged().size(), 1);
    QCOMPARE(int(logged().first().first), level);
    // The line is the caller's prefix, the function number and the request id: with id 5 it reads
    // "Page-OnReqTotal : 410558 5".
    QCOMPARE(logged().first().second, QStringLiteral("Page-OnReqTotal : 410558 %1").arg(result.id));
    LUMO_TRY_COMPARE(m_receiver->answers, 1);
}

// The two ids come from the account while moneytype is the constant 0. The pairs are copied into
// the counter's field type so that names, values and order can be compared in one step.
void TestCounterRequest::accountFields()
{
    AccountInfo account;
    account.custid = "10000001";
    account.fundid = "20000001";
    QList<SimCounter::Field> fields;
    for (const auto& field : CounterRequest::accountFields(account))
        fields.append({QByteArray(field.first), field.second});
    QCOMPARE(fields, (QList<SimCounter::Field>{{"custid", "10000001"}, {"moneytype", "0"}, {"fundid", "20000001"}}));
}

// Sent with the account fields and awaited; refused: nothing awaited and
// the prompt; without a fund account nothing happens to what is awaited.
void TestCounterRequest::accountQuery_data()
{
    QTest::addColumn<bool>("emptyFund");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("awaited");
    QTest::addColumn<int>("prompts");
    QTest::newRow("sent") << false << false << 1 << true << 0;
    // The counter records a refused request too, so requests is 1 here although nothing is awaited
    // afterwards.
    QTest::newRow("refused") << false << true << 1 << false << 1;
    QTest::newRow("no fund account") << true << false << 0 << true << 0;
}

void TestCounterRequest::accountQuery()
{
    QFETCH(bool, emptyFund);
    QFETCH(bool, refuse);
    QFETCH(int, requests);
    QFETCH(bool, awaited);
    QFETCH(int, prompts);
    m_counter->setEmptyFundAccount("10000001", emptyFund);
    // An answer is queued only for the row whose request is accepted; the other two rows will not
    // get one.
    if (refuse)
        m_counter->refuseNextSend("410530");
    else if (!emptyFund)
        m_counter->queueRows("410530", {});
    LatestRequest latest;
    latest.sent(999);   // an earlier request still awaited
    PromptSeam::clear();
    // The call returns true in all three rows, even when refused or without a fund account.
    // Whether a request is under way has to be read from latest, not from this result.
    QVERIFY(CounterRequest::sendAccountQuery(m_counter.get(), m_counter->GetLoginSession("10000001"), "410530",
                                             m_receiver.get(), &Receiver::onAnswer, "Page-OnReqMoneyInfo :",
                                             latest));
    QCOMPARE(PromptSeam::takeRecords().size(), prompts);
    const QList<SimCounter::Recorded> sent = m_counter->requests();
    QCOMPARE(sent.size(), requests);
    if (requests) {
        QCOMPARE(sent.first().fields.size(), 3);
        QCOMPARE(sent.first().fields.first().first, QByteArray("custid"));
    }
    // Pending has two causes here: the sent row awaits its new id, the row without a fund account
    // still awaits 999. The refused row has dropped 999 as well.
    QCOMPARE(latest.pending(), awaited);
    // Checking requests too leaves out the row without a fund account, whose 999 was never sent to
    // this counter and gets no answer.
    if (awaited && requests) {
        QVERIFY(latest.id() != 999);
        LUMO_TRY_COMPARE(m_receiver->answers, 1);
        QCOMPARE(m_receiver->lastId, uint64_t(latest.id()));
    }
}

void TestCounterRequest::traceLine_data()
{
    QTest::addColumn<bool>("quoted");
    QTest::newRow("text quoted") << true;
    QTest::newRow("text plain") << false;
}

void TestCounterRequest::traceLine()
{
    QFETCH(bool, quoted);
    m_counter->queueFailure("410530", QStringLiteral("资金账号不存在"), -7);
    QString expected;
    // The expected line is built inside the callback because trace code, request id and text are
    // read from the response itself. With code 1, id 5 and text X it ends in 1 5 "X" when quoted
    // and in 1 5 X when plain.
    m_receiver->also = [&](const NuqTrade::IResponse* response) {
        const QString text = QString::fromLocal8Bit(response->GetTraceText().c_str());
        expected = QStringLiteral("Page::OnRspMoneyInfo %1 %2 %3")
                       .arg(response->GetTraceCode())
                       .arg(response->GetRequestId())
                       .arg(quoted ? QLatin1Char('"') + text + QLatin1Char('"') : text);
        // Cleared here and not before the send, so that the line logged by the send itself is not
        // counted.
        logged().clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordLog);
        CounterRequest::logTrace("Page::OnRspMoneyInfo", response, quoted);
        // A null response must log nothing: the size of 1 checked below covers both calls.
        CounterRequest::logTrace("Page::OnRspMoneyInfo", nullptr, quoted);
        qInstallMessageHandler(previous);
    };
    QVERIFY(send(m_counter.get(), m_counter->GetLoginSession("10000001")).sent());
    LUMO_TRY_COMPARE(m_receiver->answers, 1);
    QCOMPARE(logged().size(), 1);
    QCOMPARE(int(logged().first().first), int(QtDebugMsg));
    QCOMPARE(logged().first().second, expected);
}

// Needed before addColumn and QFETCH can carry this enum in a QVariant. It has to stand at global
// scope, ahead of the first use.
Q_DECLARE_METATYPE(SimCounter::Delivery)

void TestCounterRequest::directAnswerOnTheDeliveringThread_data()
{
    QTest::addColumn<SimCounter::Delivery>("delivery");
    QTest::addColumn<bool>("onGui");
    QTest::newRow("from the counter's thread") << SimCounter::Delivery::WorkerThread << false;
    QTest::newRow("on the GUI thread") << SimCounter::Delivery::GuiThread << true;
}

void TestCounterRequest::directAnswerOnTheDeliveringThread()
{
    QFETCH(SimCounter::Delivery, delivery);
    QFETCH(bool, onGui);
    m_counter->setDelivery("410530", delivery);
    m_counter->queueRows("410530", {SimCounter::row({{"fundavl", QStringLiteral("7")}})});
    // The lambda holds both values by shared pointer, so they stay valid even if the test returns
    // before the answer runs on another thread.
    auto seen = std::make_shared<QAtomicInt>(0);
    auto thread = std::make_shared<QThread*>(nullptr);
    const CounterRequest::Result result = CounterRequest::sendDirect(
        m_counter.get(), m_counter->GetLoginSession("10000001"), "410530", {{"fundid", "F"}},
        [seen, thread](const NuqTrade::IResponse* response) {
            *thread = QThread::currentThread();
            // Stored last, with release order: once the test thread loads 7 with acquire order,
            // the thread pointer written just before is visible to it as well. The start value 0
            // means not yet answered.
            seen->storeRelease(CounterRequest::value(response, 0, "fundavl").toInt());
        },
        "test :");
    QVERIFY(result.sent());
    LUMO_TRY_COMPARE(seen->loadAcquire(), 7);
    // The callback runs on whichever thread delivers the answer and is not moved to the GUI
    // thread, so a direct callback must not assume it may touch widgets.
    QCOMPARE(*thread == QThread::currentThread(), onGui);
    QCOMPARE(m_counter->requests().first().fields, (QList<SimCounter::Field>{{"fundid", "F"}}));
}

// A ticket holds only for the session it was taken on, while that session is
// the page's current one and its customer is still logged in.
void TestCounterRequest::ticketHolds_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("unchanged") << "" << true << true;
    QTest::newRow("the page switched account") << "switch" << false << true;
    // Going back to the first account makes the ticket valid again: it depends on which session is
    // current now, not on whether the page ever switched.
    QTest::newRow("switched away and back") << "switch back" << true << true;
    QTest::newRow("the customer logged out") << "logout" << false << false;
    // Closing the page ends the hold but not the login, which is why holds and loggedIn are
    // separate columns.
    QTest::newRow("the page closed") << "close" << false << true;
}

void TestCounterRequest::ticketHolds()
{
    QFETCH(QString, change);
    QFETCH(bool, holds);
    QFETCH(bool, loggedIn);
    CLumoTradePage page(m_counter.get(), QString());
    page.setCurrCustId("10000001");
    // Taken before the change below, so the ticket keeps the ids of the first account whatever the
    // page does next.
    const SessionTicket ticket = SessionTicket::ofPage(&page);
    QVERIFY(!ticket.isNull());
    QCOMPARE(ticket.custid(), QByteArray("10000001"));
    QCOMPARE(ticket.fundid(), QByteArray("80000001"));
    // Matches both switch rows; "switch back" then also runs the next step and returns to the
    // first account.
    if (change.startsWith("switch"))
        page.setCurrCustId("10000002");
    if (change == "switch back")
        page.setCurrCustId("10000001");
    if (change == "logout")
        m_counter->logout("10000001");
    if (change == "close")
        page.close();
    QCOMPARE(ticket.holdsFor(&page), holds);
    QCOMPARE(ticket.check(&page, "test"), holds);
    QCOMPARE(ticket.loggedIn(), loggedIn);
    QVERIFY(SessionTicket::ofPage(nullptr).isNull());
    // A ticket without a session holds for no page, not even an open one with a customer set.
    QVERIFY(!SessionTicket().holdsFor(&page));
}

// The box runs on the heap: a parent deleted while it is open takes the box
// with it, and the call returns -1 instead of freeing it a second time.
void TestCounterRequest::promptBoxParentDeletedWhileOpen()
{
    // With the seam off, exec opens a real box, which the guard answers. It is switched on again
    // before the checks, since a failing check would return and leave it off for later tests.
    PromptSeam::setActive(false);
    QPointer<QWidget> parent = new QWidget;
    parent->show();
    // Set before exec, which does not return until the box is finished. The QPointer turns null
    // when the widget is deleted, and the last check relies on that.
    ModalGuard::instance()->answerNext([&parent](QWidget*) { delete parent.data(); });
    const int answer = PromptBox::exec(QMessageBox::Warning, "查询", "开始时间大于结束时间!", {"确定"}, parent);
    PromptSeam::setActive(true);
    QCOMPARE(answer, -1);
    QVERIFY(!parent);
}

LUMO_GUI_TEST_MAIN(TestCounterRequest)
#include "tst_counterrequest.moc"
