// The cancel-order page against the scripted counter: its query and paging,
// the reload on "RefreshTableData", select all and select same, and the
// batch cancellation with its progress box.
#include "CancelOrder.h"
#include "ModuleEntry.h"
#include "OrderCancelBatch.h"
#include "OrdersFixture.h"
#include "QtitanGrid.h"

#include <EndPoint.h>
#include <NuqTrade.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include "LumoTestKit.h"

using namespace OrdersFixture;

// Drives a real page, made by the module factory, against a scripted counter that records requests
// and plays back queued answers. A typical test queues answers for the order query 410415 or the
// cancel request 410413, triggers the page, waits for loading to end, then checks the requests,
// the grid and the result label. Prompts are recorded by PromptSeam and bus messages by BusTap,
// both of which are shared by the process and therefore cleared between tests. The counter is
// replaced for each test, and the page, a local of the test, is gone before cleanup() destroys the
// counter it points to.
class TestCancelOrder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void queryFields();
    void emptyFirstPage();
    void scrollPaging_data();
    void scrollPaging();
    void failedAnswerShowsText();
    void failedPageAskedAgainByScroll();
    void refusedSend();
    void reloadReplacesPendingLoad();
    void accountSwitchDuringLoad();
    void accountSwitchDropsOldOrders();
    void refreshTableData_data();
    void refreshTableData();
    void selectAllTwice();
    void selectSameByCode_data();
    void selectSameByCode();
    void cancelEmptyChoice_data();
    void cancelEmptyChoice();
    void cancelConfirmation_data();
    void cancelConfirmation();
    void cancelBatch();
    void closingPageStopsBatch();
    void doubleClickAlwaysAsks();
    void elementInfo();
    void noTradingService();
    void deletedDuringRefusedSendPrompt_data();
    void deletedDuringRefusedSendPrompt();

private:
    // The caller owns the page. The pointer is null when the factory returns something other than
    // a CancelOrder.
    std::unique_ptr<CancelOrder> page(const char* module = "cd");
    // Replaces the page's content with one answer and returns when loading has ended; it adds one
    // 410415 request to the counts a test compares.
    void load(CancelOrder* p, const QList<SimCounter::Row>& rows);
    // Shown, with a first page of 200 rows that the view scrolls over.
    void showFullPage(CancelOrder* p);
    QLabel* result(CancelOrder* p) { return p->findChild<QLabel*>(QStringLiteral("label_result")); }
    QPushButton* button(CancelOrder* p, const char* name) { return p->findChild<QPushButton*>(QLatin1String(name)); }

    std::unique_ptr<SimCounter> m_counter;
};

void TestCancelOrder::initTestCase()
{
    // Asking the factory for a module named "none" is done for its side effect: g_endpoint must
    // exist afterwards, since refreshTableData() spies on it. Deleting a null result would be
    // harmless.
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
    QVERIFY(g_endpoint);
}

void TestCancelOrder::init()
{
    // A new counter starts with no recorded requests, so the tests can compare absolute counts.
    m_counter.reset(new SimCounter);
    m_counter->setScripted(true);
    m_counter->setFillInterval(0);
    PromptSeam::clear();
    BusTap::clear();
}

void TestCancelOrder::cleanup()
{
    // dropPageOnNextPrompt() switches the seam off and back on only once a prompt appears. A test
    // that fails before that would leave it off for the next one.
    PromptSeam::setActive(true);
    // The progress box is a top-level window, so a leftover one would be found by progressBox() in
    // a later test.
    if (CMessageBox* box = progressBox())
        box->close();
    // Delayed answers are allowed to run out before the counter that delivers them is destroyed.
    QTRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
    PromptSeam::clear();
}

std::unique_ptr<CancelOrder> TestCancelOrder::page(const char* module)
{
    auto* p = qobject_cast<CancelOrder*>(CreateModuleWidget(QLatin1String(module), params(), m_counter.get()));
    return std::unique_ptr<CancelOrder>(p);
}

void TestCancelOrder::load(CancelOrder* p, const QList<SimCounter::Row>& rows)
{
    // The answer must be queued before the refresh, which sends the request at once.
    m_counter->queueRows("410415", rows);
    p->RefreshFormInfo();
    LUMO_TRY_VERIFY(!p->isLoading());
}

void TestCancelOrder::showFullPage(CancelOrder* p)
{
    // The low height leaves far fewer than 200 rows visible, which gives the scroll bar a range to
    // move in.
    p->resize(800, 300);
    p->show();
    // A failed QVERIFY here returns from this helper alone, so callers check currentTestFailed()
    // before going on.
    QVERIFY(QTest::qWaitForWindowExposed(p));
    load(p, orders(200));
    // The view may work out its scroll range after the rows have arrived, so the range is awaited
    // separately from the load.
    LUMO_TRY_VERIFY(p->grid()->verticalScrollBar()->maximum() > 0);
}

void TestCancelOrder::queryFields()
{
    auto p = page();
    QCOMPARE(countOf(*m_counter, "410415"), 0);   // nothing before the first refresh
    load(p.get(), {order("1", "600000", "A")});
    const auto sent = requestsOf(*m_counter, "410415");
    QCOMPARE(sent.size(), 1);
    // The list comparison fixes the order of the fields as well as their names.
    QCOMPARE(names(sent.first()), (QByteArrayList{"moneytype", "fundid", "orderdate", "secuid", "stkcode", "ordersno",
                                                  "qryflag", "count", "poststr"}));
    // The expected fund account comes from the session of the customer passed in params(), not
    // from a constant.
    const QByteArray fund = QByteArray::fromStdString(m_counter->GetLoginSession(kCust)->GetAccountInfo()->fundid);
    QCOMPARE(field(sent.first(), "fundid"), fund);
    // 200 is the page size: an answer with this many rows counts as full and lets scrolling ask
    // for more.
    QCOMPARE(field(sent.first(), "count"), QByteArray("200"));
    QCOMPARE(result(p.get())->text(), QStringLiteral("查询结果：共「1」笔记录"));
    // The row carries bsflag "0B", and column 4 shows it as the word for buying.
    QCOMPARE(p->grid()->cell(0, 4), QStringLiteral("买入"));
    // stockInfos() is keyed by order number, here "1".
    QCOMPARE(p->stockInfos().value("1").stkcode, QStringLiteral("600000"));
}

void TestCancelOrder::emptyFirstPage()
{
    auto p = page();
    // Two rows are loaded first so that the empty answer has something to clear from both the grid
    // and the total.
    load(p.get(), {order("1", "600000", "A"), order("2", "600000", "A")});
    load(p.get(), {});
    QCOMPARE(p->grid()->rowCount(), 0);
    QCOMPARE(result(p.get())->text(), QStringLiteral("查询结果：共「0」笔记录"));
}

void TestCancelOrder::scrollPaging_data()
{
    QTest::addColumn<int>("secondFrom");
    QTest::addColumn<int>("secondRows");
    // Orders 1200 to 1229 follow the first page's 1000 to 1199, giving 230 rows; 30 is below the
    // page size, so paging ends.
    QTest::newRow("a short second page") << 200 << 30;
    // The second page again ends with poststr 1199, the cursor it was asked with. Its rows are
    // still added, giving 400, but going on would ask for the same page forever.
    QTest::newRow("a full page with the cursor sent") << 0 << 200;
}

// A scroll to the bottom after a full page asks the next one, once while it
// is pending; a short page, or a full one repeating the cursor, ends it.
void TestCancelOrder::scrollPaging()
{
    QFETCH(int, secondFrom);
    QFETCH(int, secondRows);
    auto p = page();
    showFullPage(p.get());
    if (QTest::currentTestFailed())
        return;
    QScrollBar* bar = p->grid()->verticalScrollBar();
    // The delay keeps the second page pending while the bar reaches the bottom twice.
    m_counter->setDelay("410415", 50);
    m_counter->queueRows("410415", orders(secondRows, secondFrom));
    bar->setValue(bar->maximum());
    // Moving away first is needed because setting a scroll bar to its current value emits no
    // signal.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    // The page reacts to the bar through queued calls; without delivering them the count below
    // would be read too early.
    deliverQueued();
    QCOMPARE(countOf(*m_counter, "410415"), 2);
    // The cursor is the poststr of the last row received: orders(200) numbers its rows from 1000,
    // so the last is 1000 + 199.
    QCOMPARE(field(requestsOf(*m_counter, "410415").last(), "poststr"), QByteArray("1199"));
    LUMO_TRY_VERIFY(!p->isLoading());
    QCOMPARE(result(p.get())->text(), QStringLiteral("查询结果：共「%1」笔记录").arg(200 + secondRows));
    QCOMPARE(p->grid()->rowCount(), 200 + secondRows);
    // The range is awaited again, as a bar without one could not move and the final count would
    // prove nothing.
    LUMO_TRY_VERIFY(bar->maximum() > 0);
    bar->setValue(0);
    bar->setValue(bar->maximum());
    deliverQueued();
    QCOMPARE(countOf(*m_counter, "410415"), 2);
}

void TestCancelOrder::failedAnswerShowsText()
{
    auto p = page();
    load(p.get(), {order("1", "600000", "A")});
    m_counter->queueFailure("410415", QStringLiteral("[-1]柜台忙"));
    p->RefreshFormInfo();
    LUMO_TRY_VERIFY(!p->isLoading());
    QCOMPARE(result(p.get())->text(), QStringLiteral("[-1]柜台忙"));
    QVERIFY(button(p.get(), "pushButton_refresh_2")->isEnabled());
    // A failed reload replaces the text in the label but leaves the rows of the earlier load in
    // the grid.
    QCOMPARE(p->grid()->rowCount(), 1);
}

// A failed second page keeps the cursor: the next scroll to the bottom asks
// the same page again.
void TestCancelOrder::failedPageAskedAgainByScroll()
{
    auto p = page();
    showFullPage(p.get());
    if (QTest::currentTestFailed())
        return;
    QScrollBar* bar = p->grid()->verticalScrollBar();
    m_counter->queueFailure("410415", QStringLiteral("柜台忙"));
    bar->setValue(bar->maximum());
    deliverQueued();
    LUMO_TRY_VERIFY(!p->isLoading());
    QCOMPARE(result(p.get())->text(), QStringLiteral("柜台忙"));
    // These are orders 1200 to 1219, so a successful retry brings the total to 220.
    m_counter->queueRows("410415", orders(20, 200));
    bar->setValue(0);
    bar->setValue(bar->maximum());
    deliverQueued();
    // Three requests: the first page, the failed second one and its repetition with the same
    // cursor.
    QCOMPARE(countOf(*m_counter, "410415"), 3);
    QCOMPARE(field(requestsOf(*m_counter, "410415").last(), "poststr"), QByteArray("1199"));
    LUMO_TRY_VERIFY(!p->isLoading());
    QCOMPARE(p->grid()->rowCount(), 220);
    QCOMPARE(result(p.get())->text(), QStringLiteral("查询结果：共「220」笔记录"));
    // A failed first page of a reload asks nothing more by scrolling.
    m_counter->queueFailure("410415", QStringLiteral("柜台忙"));
    p->RefreshFormInfo();
    LUMO_TRY_VERIFY(!p->isLoading());
    bar->setValue(0);
    bar->setValue(bar->maximum());
    deliverQueued();
    // The fourth request is the failed reload itself; scrolling afterwards adds none.
    QCOMPARE(countOf(*m_counter, "410415"), 4);
}

void TestCancelOrder::refusedSend()
{
    auto p = page();
    m_counter->refuseNextSend("410415");
    p->RefreshFormInfo();
    // Checked without waiting: a refused send brings no answer, so the loading state must already
    // be cleared when RefreshFormInfo() returns.
    QVERIFY(!p->isLoading());
    QCOMPARE(PromptSeam::takeRecords().first().text, QStringLiteral("请求失败!"));
    QVERIFY(button(p.get(), "pushButton_refresh_2")->isEnabled());
    QCOMPARE(result(p.get())->text(), QStringLiteral("查询结果：共「0」笔记录"));
}

void TestCancelOrder::reloadReplacesPendingLoad()
{
    auto p = page();
    // With the delay, the first load is still unanswered when the second one starts.
    m_counter->setDelay("410415", 50);
    m_counter->queueRows("410415", orders(3));
    m_counter->queueRows("410415", orders(2, 10));
    p->RefreshFormInfo();
    p->RefreshFormInfo();
    QCOMPARE(countOf(*m_counter, "410415"), 2);
    // Both answers must have come in before the grid is read, otherwise a late first answer could
    // slip past the check.
    QTRY_COMPARE(m_counter->pendingAnswers(), 0);
    LUMO_TRY_VERIFY(!p->isLoading());
    // Orders 1010 and 1011 belong to the second request; 1000 to 1002 from the replaced one must
    // not appear, nor be added to the total.
    QCOMPARE(column(p->grid(), 1), (QStringList{"1010", "1011"}));
    QCOMPARE(result(p.get())->text(), QStringLiteral("查询结果：共「2」笔记录"));
}

void TestCancelOrder::accountSwitchDuringLoad()
{
    // The page opens on kCust, so the test needs the counter to list a second account.
    const QString other = m_counter->GetAccountList().at(1);
    auto p = page();
    m_counter->setDelay("410415", 50);
    m_counter->queueRows("410415", orders(3));
    p->RefreshFormInfo();
    // Queued before the switch, because setCurrCustId() starts a load of its own and the answers
    // are used in order.
    m_counter->queueRows("410415", {order("77", "000001", "B")});
    p->setCurrCustId(other);
    QTRY_COMPARE(m_counter->pendingAnswers(), 0);
    LUMO_TRY_VERIFY(!p->isLoading());
    QCOMPARE(column(p->grid(), 1), QStringList{"77"});
    QCOMPARE(p->stockInfos().keys(), QStringList{"77"});
    // A cancel now goes out on the new account's session.
    m_counter->settings().confirmCancel = 0;
    button(p.get(), "pushButton_withdraw_all")->click();
    LUMO_TRY_COMPARE(countOf(*m_counter, "410413"), 1);
    QCOMPARE(field(requestsOf(*m_counter, "410413").first(), "custid"), other.toUtf8());
}

// After a switch the old account's orders are gone at once: 全撤 before the
// new account's answer finds nothing to cancel.
void TestCancelOrder::accountSwitchDropsOldOrders()
{
    // With confirmation off, the empty-choice prompt is the one prompt this test can expect.
    m_counter->settings().confirmCancel = 0;
    const QString other = m_counter->GetAccountList().at(1);
    auto p = page();
    load(p.get(), orders(3));
    // The delay holds back the new account's answer, so the checks below see the page between the
    // two accounts.
    m_counter->setDelay("410415", 50);
    p->setCurrCustId(other);
    QCOMPARE(p->grid()->rowCount(), 0);
    QVERIFY(p->stockInfos().isEmpty());
    button(p.get(), "pushButton_withdraw_all")->click();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().text, QStringLiteral("当前结果中没有可撤委托"));
    QCOMPARE(countOf(*m_counter, "410413"), 0);
}

void TestCancelOrder::refreshTableData_data()
{
    QTest::addColumn<bool>("global");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("reloads");
    // The command is matched without regard to case.
    QTest::newRow("global, any case") << true << QByteArray(R"({"cmd":"REFRESHTABLEDATA"})") << true;
    QTest::newRow("own end point") << false << QByteArray(R"({"cmd":"RefreshTableData"})") << true;
    QTest::newRow("other cmd") << false << QByteArray(R"({"cmd":"Refresh"})") << false;
    // 42 is valid JSON but has no cmd to read, so the page must ignore it.
    QTest::newRow("not an object") << true << QByteArray("42") << false;
}

void TestCancelOrder::refreshTableData()
{
    QFETCH(bool, global);
    QFETCH(QByteArray, payload);
    QFETCH(bool, reloads);
    // In this module the refresh button is hidden, which leaves the bus message as the way to
    // reload.
    auto p = page("sdcd");
    QVERIFY(button(p.get(), "pushButton_refresh_2")->isHidden());
    p->setMessageGroup("grp");
    p->setGroupTopic("x");
    // Spies on the end point that will carry the message: the shared one for "Global", the page's
    // own for its group and topic.
    QSignalSpy delivered(global ? g_endpoint : p->getLEndPoint(), &LocalCommunication::EndPoint::messageReceived);
    if (global)
        BusTap::injectRaw("Global", "Stock", payload);
    else
        BusTap::injectRaw("grp", "x", payload);
    // Waiting for the delivery gives a count of 0 its meaning: the message arrived and was
    // ignored, rather than being still on its way.
    LUMO_TRY_COMPARE(delivered.size(), 1);
    QCOMPARE(countOf(*m_counter, "410415"), reloads ? 1 : 0);
}

void TestCancelOrder::selectAllTwice()
{
    auto p = page();
    load(p.get(), orders(3));
    QPushButton* all = button(p.get(), "pushButton_selAll");
    all->click();
    QCOMPARE(all->text(), QStringLiteral("全不选"));
    QCOMPARE(column(p->grid(), 0), (QStringList{"1", "1", "1"}));
    all->click();
    QCOMPARE(column(p->grid(), 0), (QStringList{"0", "0", "0"}));
    // Checks everything once more, so that the reload has checks and a button text to reset.
    all->click();
    load(p.get(), orders(2));
    QCOMPARE(all->text(), QStringLiteral("全选"));
    QCOMPARE(column(p->grid(), 0), (QStringList{"0", "0"}));
}

void TestCancelOrder::selectSameByCode_data()
{
    QTest::addColumn<int>("checkedRow");
    // The expected check column, top to bottom, after the button has been clicked.
    QTest::addColumn<QStringList>("after");
    // Rows: AB 600001, A 600002, B 600003, "" 600004, AB 600001.
    QTest::newRow("AB checks only AB's code") << 0 << QStringList{"1", "0", "0", "0", "1"};
    // The name "A" is also part of "AB", yet rows 0 and 4 stay unchecked because their code
    // differs.
    QTest::newRow("A") << 1 << QStringList{"0", "1", "0", "0", "0"};
    // An empty name must not match the other rows; the code 600004 occurs once.
    QTest::newRow("empty name") << 3 << QStringList{"0", "0", "0", "1", "0"};
    QTest::newRow("none checked") << -1 << QStringList{"0", "0", "0", "0", "0"};
}

void TestCancelOrder::selectSameByCode()
{
    QFETCH(int, checkedRow);
    QFETCH(QStringList, after);
    auto p = page();
    load(p.get(), {order("1", "600001", "AB"), order("2", "600002", "A"), order("3", "600003", "B"),
                   order("4", "600004", ""), order("5", "600001", "AB")});
    // -1 leaves all rows unchecked, which is the case that prompts.
    if (checkedRow >= 0)
        p->grid()->setCheck(checkedRow, 1);
    button(p.get(), "pushButton_select")->click();
    QCOMPARE(column(p->grid(), 0), after);
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), checkedRow < 0 ? 1 : 0);
    if (checkedRow < 0)
        QCOMPARE(prompts.first().text, QStringLiteral("请选中一行需要撤单的委托"));
}

void TestCancelOrder::cancelEmptyChoice_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("text");
    QTest::newRow("撤单") << "pushButton_cancelOrder" << QStringLiteral("请选中想要撤单的委托");
    QTest::newRow("全撤") << "pushButton_withdraw_all" << QStringLiteral("当前结果中没有可撤委托");
    QTest::newRow("撤买") << "pushButton_withdraw_buy" << QStringLiteral("当前结果中没有买入可撤委托");
    QTest::newRow("撤卖") << "pushButton_withdraw_sale" << QStringLiteral("当前结果中没有卖出可撤委托");
}

void TestCancelOrder::cancelEmptyChoice()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, text);
    // The page is never loaded, so all four buttons work on an empty grid.
    auto p = page();
    p->findChild<QPushButton*>(buttonName)->click();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().text, text);
    QCOMPARE(countOf(*m_counter, "410413"), 0);
}

void TestCancelOrder::cancelConfirmation_data()
{
    QTest::addColumn<int>("confirmCancel");
    QTest::addColumn<int>("answer");
    // questions is the number of prompts expected, sent the number of cancel requests.
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("sent");
    QTest::newRow("confirmCancel 0") << 0 << int(QDialog::Accepted) << 0 << 1;
    QTest::newRow("confirmCancel 1, confirmed") << 1 << int(QDialog::Accepted) << 1 << 1;
    QTest::newRow("confirmCancel 1, declined") << 1 << int(QDialog::Rejected) << 1 << 0;
}

void TestCancelOrder::cancelConfirmation()
{
    QFETCH(int, confirmCancel);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(int, sent);
    auto p = page();
    // A sell order, since the button clicked below picks sells alone.
    load(p.get(), {order("1", "600000", "A", "0S")});
    m_counter->settings().confirmCancel = confirmCancel;   // read at each command
    // In the row without a question this answer stays unused; PromptSeam::clear() drops it before
    // the next test.
    PromptSeam::pushAnswer(answer);
    button(p.get(), "pushButton_withdraw_sale")->click();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), questions);
    if (questions) {
        QCOMPARE(prompts.first().text, QStringLiteral("是否撤销结果中全部卖出可撤委托"));
        QCOMPARE(prompts.first().sideStyle, QStringLiteral("color: rgb(255, 43, 72);"));
    }
    LUMO_TRY_COMPARE(countOf(*m_counter, "410413"), sent);
}

void TestCancelOrder::cancelBatch()
{
    m_counter->settings().confirmCancel = 0;
    auto p = page();
    // The second order differs in side and market, which shows that cancelling all takes buys and
    // sells together.
    load(p.get(), {order("41", "600000", QStringLiteral("浦发银行")), order("42", "000001", "B", "0S", "2", "2"),
                   order("43", "600036", "C")});
    m_counter->queueRows("410413", {cancelAnswer()});
    m_counter->queueFailure("410413", QStringLiteral("该委托状态不允许撤单"));
    m_counter->queueRows("410413", {cancelAnswer(), cancelAnswer()});
    button(p.get(), "pushButton_withdraw_all")->click();
    LUMO_TRY_COMPARE(countOf(*m_counter, "410413"), 3);
    const auto sent = requestsOf(*m_counter, "410413");
    // The send times are in nanoseconds, so 10'000'000 is the 10 ms the batch must leave between
    // two sends.
    for (int i = 1; i < sent.size(); ++i)
        QVERIFY2(sent.at(i).sentAtNs - sent.at(i - 1).sentAtNs >= 10'000'000, "at least 10 ms apart");
    CMessageBox* box = progressBox();
    QVERIFY(box);
    LUMO_TRY_VERIFY(boxText(box).contains(QStringLiteral("第4笔")));
    const QString text = boxText(box);
    QVERIFY2(text.contains(QStringLiteral("第1笔：撤单成功,(该笔委托号为:41\n具体是否撤单成功,请您随后查阅成交记录。")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("第2笔：该委托状态不允许撤单")));
    QVERIFY(text.contains(QStringLiteral("第4笔：撤单成功,(该笔委托号为:43")));
    const QList<QJsonObject> notes = BusTap::messages("Global", "TradeNotify");
    QCOMPARE(notes.size(), 3);
    QCOMPARE(notes.first().value("stkcode").toString(), QStringLiteral("600000"));
    QCOMPARE(notes.first().value("market").toString(), QStringLiteral("1"));
    // Counted just before closing, so that the one extra query can be put down to the box being
    // closed.
    const int before = countOf(*m_counter, "410415");
    QMetaObject::invokeMethod(box, "OnclickedCloseBtn");
    LUMO_TRY_COMPARE(countOf(*m_counter, "410415"), before + 1);
}

// Closing the page drops the sends not yet made.
void TestCancelOrder::closingPageStopsBatch()
{
    m_counter->settings().confirmCancel = 0;
    auto p = page();
    // At 10 ms or more between sends, 50 orders need about half a second, so the batch is still
    // running when the page is closed.
    load(p.get(), orders(50));
    auto* batch = p->findChild<OrderCancelBatch*>();
    QVERIFY(batch);
    button(p.get(), "pushButton_withdraw_all")->click();
    QVERIFY(batch->isRunning());
    p->close();
    QVERIFY(!batch->isRunning());
    const int sent = countOf(*m_counter, "410413");
    QVERIFY(sent < 50);
    // Gives a send that was already queued the chance to go out, which the unchanged count then
    // rules out.
    QCoreApplication::processEvents();
    QCOMPARE(countOf(*m_counter, "410413"), sent);
}

void TestCancelOrder::doubleClickAlwaysAsks()
{
    // Confirmation is off, yet a double-click must still ask, as it is easily made by accident.
    m_counter->settings().confirmCancel = 0;
    auto p = page();
    QVERIFY(showPage(p.get()));
    load(p.get(), {order("51", "600000", QStringLiteral("浦发银行")), order("52", "600000", "A")});
    // Order 52 is checked while order 51 is double-clicked: the cancel must go to the clicked row
    // and ignore the checks.
    p->grid()->setCheck(1, 1);
    PromptSeam::pushAnswer(QDialog::Rejected);
    doubleClickCell(p->grid(), 0, 3);
    // records() leaves the prompts in place, so the count reaches 2 after the second double-click;
    // takeRecords() then empties the list.
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 1);
    QCOMPARE(countOf(*m_counter, "410413"), 0);
    PromptSeam::pushAnswer(QDialog::Accepted);
    doubleClickCell(p->grid(), 0, 3);
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 2);
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.first().text, QStringLiteral("撤销委托号:  51\n股票名称： 浦发银行\n委托数量： 100\n\n是否撤单?"));
    QVERIFY(prompts.first().sideText.isEmpty());
    LUMO_TRY_COMPARE(countOf(*m_counter, "410413"), 1);
    QCOMPARE(field(requestsOf(*m_counter, "410413").first(), "ordersno"), QByteArray("51"));
}

void TestCancelOrder::elementInfo()
{
    auto p = page("md_cd");
    p->resize(640, 320);
    const QJsonObject info = QJsonDocument::fromJson(p->GetElementInfo().toUtf8()).object();
    QCOMPARE(info, (QJsonObject{{"module", "md_cd"}, {"width", 640}, {"height", 320}, {"needRefresh", true}}));
    // A width without a height changes nothing; the size is applied when both are given.
    p->SetElementInfo(QStringLiteral(R"({"width":800})"));
    QCOMPARE(p->size(), QSize(640, 320));
    p->SetElementInfo(QStringLiteral(R"({"width":800,"height":400})"));
    QCOMPARE(p->size(), QSize(800, 400));
}

void TestCancelOrder::noTradingService()
{
    // Built directly, without the factory and without a counter, so neither a refresh nor a cancel
    // may rely on having one.
    CancelOrder p(nullptr, params());
    p.RefreshFormInfo();
    QVERIFY(!p.isLoading());
    p.OnclickCancel(1);
    QCOMPARE(PromptSeam::takeRecords().size(), 1);   // the empty choice
}

void TestCancelOrder::deletedDuringRefusedSendPrompt_data()
{
    QTest::addColumn<bool>("fromProgressBox");
    // Both rows end in the same refused reload; the second reaches it through the progress box,
    // whose handler is then still running when the page is deleted.
    QTest::newRow("refresh") << false;
    QTest::newRow("closing the progress box") << true;
}

// A refused reload asks "请求失败!", and the host deletes the page meanwhile:
// nothing of the page, or of its progress box, is touched afterwards.
void TestCancelOrder::deletedDuringRefusedSendPrompt()
{
    QFETCH(bool, fromProgressBox);
    m_counter->settings().confirmCancel = 0;
    std::unique_ptr<CancelOrder> owner = page();
    CancelOrder* p = owner.get();
    // After the prompt p may dangle, so the end of the test looks at this guarded pointer, which
    // turns null when the page is destroyed.
    QPointer<CancelOrder> alive(p);
    load(p, {order("1", "600000", "A")});
    QPointer<CMessageBox> box;
    if (fromProgressBox) {
        m_counter->queueRows("410413", {cancelAnswer()});
        // A batch of one order brings up the progress box, and its answer is awaited so that
        // closing the box is all that remains.
        button(p, "pushButton_withdraw_all")->click();
        box = progressBox();
        QVERIFY(box);
        LUMO_TRY_VERIFY(boxText(box).contains(QStringLiteral("第1笔")));
    }
    // Set up after the loading above, so that the prompt it catches is the one from the refused
    // reload. The lambda refers to owner, which is still alive because the prompt runs inside the
    // call below.
    dropPageOnNextPrompt([&owner]() { owner.reset(); });
    m_counter->refuseNextSend("410415");
    if (fromProgressBox)
        QMetaObject::invokeMethod(box, "OnclickedCloseBtn");
    else
        p->RefreshFormInfo();
    LUMO_TRY_VERIFY(!alive);
    LUMO_TRY_VERIFY(!box);
    // No answer left over means the prompt really appeared and the page was deleted while it was
    // open.
    QCOMPARE(ModalGuard::instance()->pendingAnswers(), 0);
}

LUMO_GUI_TEST_MAIN(TestCancelOrder)
#include "tst_cancelorder.moc"
