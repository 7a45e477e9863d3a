// The orders panel against the scripted counter: paging of the three tables,
// the caption-bar lock, rows, row actions, cancellation and the account
// switch.
#include "CWtWidget.h"
#include "ModuleEntry.h"
#include "OrdersFixture.h"
#include "QtitanGrid.h"

#include <Bus.h>
#include <EndPoint.h>
#include <NuqTrade.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>

#include "LumoTestKit.h"

using namespace OrdersFixture;

// Drives a real CWtWidget through its slots, clicks, scroll bars and bus messages, and checks what
// reaches the simulated counter, the grids, labels, prompts and bus. A test scripts the counter's
// answers in m_counter first, then triggers the panel, waits until the table in question is idle,
// and compares. The panels belong to the single tests, while m_counter is renewed around each run
// and the prompt and bus recorders are shared by all runs. Expected counts therefore depend on
// init() clearing those recorders. Where a refusal must hit a later page or an answer must arrive
// late, the order of arming, triggering and waiting is part of the test.
class TestCWtWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these three by name: initTestCase() runs once, init() and cleanup() run around
    // each test function and again for each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without that ending,
    // which then runs once per row.
    void holdingsChain_data();
    void holdingsChain();
    void lockReleasedOnEveryPath_data();
    void lockReleasedOnEveryPath();
    void ordersScrollPaging();
    void fullPageWithoutCursorEnds();
    void failedPageAskedAgainByScroll_data();
    void failedPageAskedAgainByScroll();
    void shortPageNeverLoadsMore();
    void cancellableViewFields();
    void refusedSendLeavesControlsUsable();
    void failedAnswerShowsText();
    void checkColumnToggles();
    void cancelEmptyChoice_data();
    void cancelEmptyChoice();
    void cancelConfirmation_data();
    void cancelConfirmation();
    void cancelBatch();
    void cancelRefusedAndFailed();
    void doubleClickHolding_data();
    void doubleClickHolding();
    void doubleClickOrderAlwaysAsks();
    void selectSame_data();
    void selectSame();
    void selectAllTwice();
    void accountSwitchDuringLoad();
    void footerNamesCurrentAccount();
    void outsideTextsPlain_data();
    void outsideTextsPlain();
    void accountSwitchDropsOldOrders();
    void refreshTableData_data();
    void refreshTableData();
    void elementInfo();
    void noTradingService();
    void deletedDuringRefusedSendPrompt_data();
    void deletedDuringRefusedSendPrompt();

private:
    std::unique_ptr<CWtWidget> panel(const char* module);
    std::unique_ptr<CWtWidget> tabbedPanel();
    // With cancellable set, the panel must come from tabbedPanel(), because the helper looks up
    // the check box there and uses it unchecked.
    void loadOrders(CWtWidget* p, const QList<SimCounter::Row>& rows, bool cancellable = false);
    void emitCell(CWtWidget* p, CWtWidget::Table table, int row, int column, bool dbl);
    QLabel* label(CWtWidget* p, const char* name) { return p->findChild<QLabel*>(QLatin1String(name)); }
    QPushButton* button(CWtWidget* p, const char* name) { return p->findChild<QPushButton*>(QLatin1String(name)); }

    // Panels and their pending requests refer to this counter, so it must outlive them; tests hold
    // their panels locally, and cleanup() drains the answers before releasing it.
    std::unique_ptr<SimCounter> m_counter;
};

void TestCWtWidget::initTestCase()
{
    // The widget itself is not wanted and is deleted at once. What matters is that g_endpoint is
    // set after the call, since refreshTableData() attaches a spy to it.
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
    QVERIFY(g_endpoint);
}

// Each run gets a fresh counter, so request counts start at 0 and no scripted answer or delay
// survives from the run before.
void TestCWtWidget::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setScripted(true);
    m_counter->setFillInterval(0);
    // Prompts and bus messages are recorded outside the test object. Leftovers would break exact
    // expectations such as one prompt or two HolderRequest messages.
    PromptSeam::clear();
    BusTap::clear();
}

void TestCWtWidget::cleanup()
{
    // Switched on before the wait below, because that wait runs the event loop and late answers
    // can still be handled in it.
    PromptSeam::setActive(true);
    // The panel of the test is already gone here, but its answers may still be on their way. The
    // counter may be released only when none is left.
    QTRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
    PromptSeam::clear();
}

// The module name must be one that yields a CWtWidget. For another widget the cast gives null, and
// the tests use the result without checking it.
std::unique_ptr<CWtWidget> TestCWtWidget::panel(const char* module)
{
    auto* page = qobject_cast<CWtWidget*>(CreateModuleWidget(QLatin1String(module), params(), m_counter.get()));
    return std::unique_ptr<CWtWidget>(page);
}

// The panel as the ordinary order page has it: tab bar, 只显示可撤 and 刷新.
std::unique_ptr<CWtWidget> TestCWtWidget::tabbedPanel()
{
    // Built directly instead of through CreateModuleWidget(). Several tests wait for HoldTable to
    // be idle right after this call, before they script the orders table.
    std::unique_ptr<CWtWidget> p(new CWtWidget(m_counter.get(), params()));
    p->SetTabBarWidget();
    return p;
}

// Loads one page of orders, either today's orders (410510) or the cancellable ones (410415), and
// returns when the table is idle. A failed check in here leaves only this helper; the calling test
// goes on.
void TestCWtWidget::loadOrders(CWtWidget* p, const QList<SimCounter::Row>& rows, bool cancellable)
{
    const QByteArray funcid = cancellable ? "410415" : "410510";
    // The answer must be queued before the request is triggered, or the request would find no
    // script for it.
    m_counter->queueRows(funcid, rows);
    const int before = countOf(*m_counter, funcid);
    if (cancellable) {
        auto* box = p->findChild<QCheckBox*>(QStringLiteral("checkBox_display"));
        // setChecked() emits no clicked(), so the state is set first and the click slot is then
        // called by hand with the same value.
        box->setChecked(true);
        p->OnclickedDisplayCheck(true);
    } else {
        p->OnclickedEntrustBtn();
    }
    // Compared without waiting: the request has to be sent inside the slot call itself, and
    // exactly once.
    QCOMPARE(countOf(*m_counter, funcid), before + 1);
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::EntrustTable));
}

// Emits the view's own click signals with hand-made arguments, so the panel needs no visible
// window. doubleClickCell(), used elsewhere, is preceded by showPage() instead.
void TestCWtWidget::emitCell(CWtWidget* p, CWtWidget::Table table, int row, int column, bool dbl)
{
    OrderGrid* grid = p->grid(table);
    const QModelIndex index = grid->model()->index(row, column);
    // The arguments live on the stack and are passed by pointer, so a receiver must handle them
    // during the emit.
    Qtitan::CellClickEventArgs args(index, Qtitan::GridRow(row, row), grid->view()->getColumn(column));
    if (dbl)
        emit grid->view()->cellDblClicked(&args);
    else
        emit grid->view()->cellClicked(&args);
}

// A page is full at 200 rows. A full page with a cursor is followed by another request even if
// that one brings 0 rows; a full page with an empty cursor is the last.
void TestCWtWidget::holdingsChain_data()
{
    QTest::addColumn<int>("secondPageRows");
    QTest::addColumn<QByteArray>("lastCursorOfFirst");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("total");
    QTest::newRow("200 + 0") << 0 << QByteArray("h199") << 2 << 200;
    QTest::newRow("200 + 15") << 15 << QByteArray("h199") << 2 << 215;
    // The 15 rows are scripted here too but must never be fetched, hence one request and a total
    // of 200.
    QTest::newRow("full page, empty cursor: last page") << 15 << QByteArray() << 1 << 200;
}

// Holdings are loaded to the end in one go, without scrolling: each full page with a cursor
// triggers the next request. The caption bar stays locked over the whole chain, not page by page.
void TestCWtWidget::holdingsChain()
{
    QFETCH(int, secondPageRows);
    QFETCH(QByteArray, lastCursorOfFirst);
    QFETCH(int, requests);
    QFETCH(int, total);

    auto p = panel("md_cczj");
    p->setMessageGroup("grp");
    p->setGroupTopic("link");
    QSignalSpy lock(p.get(), &CLumoTradePage::siganl_setCaptionBarEnable);
    QList<SimCounter::Row> first = holdings(200);
    // The last row of the page decides how the chain continues, so row 199 is replaced by one
    // whose poststr is the cursor under test, h199 or empty.
    first[199] = SimCounter::row({{"stkcode", "600199"}, {"poststr", QString::fromLatin1(lastCursorOfFirst)}});
    m_counter->queueRows("410503", first);
    m_counter->queueRows("410503", holdings(secondPageRows, 200));
    p->RefreshFormInfo();
    // Exactly one lock and one release, for one page as for two. Releasing between the pages would
    // give four signals.
    LUMO_TRY_COMPARE(lock.size(), 2);
    QCOMPARE(lock.at(0).at(0).toBool(), false);
    QCOMPARE(lock.at(1).at(0).toBool(), true);
    const auto sent = requestsOf(*m_counter, "410503");
    QCOMPARE(sent.size(), requests);
    // The first request starts from an empty cursor; the second must repeat the one from the last
    // row received.
    QCOMPARE(field(sent.first(), "poststr"), QByteArray());
    if (requests == 2)
        QCOMPARE(field(sent.last(), "poststr"), QByteArray("h199"));
    // The label counts the rows of all pages together, for example 200 + 15 = 215.
    QCOMPARE(label(p.get(), "label_result_hold")->text(), QStringLiteral("查询结果：共「%1」笔记录").arg(total));
    QCOMPARE(p->grid(CWtWidget::HoldTable)->rowCount(), total);
    const QList<QJsonObject> holder = BusTap::messages("grp", "link", QStringLiteral("HolderRequest"));
    // The bus gets the same bracket as the caption bar: status false when loading starts and true
    // when the whole chain is done, once each.
    QCOMPARE(holder.size(), 2);
    QCOMPARE(holder.at(0).value("status").toBool(), false);
    QCOMPARE(holder.at(0).value("sender").toString(), QStringLiteral("holder"));
    QCOMPARE(holder.at(1).value("status").toBool(), true);
}

// Each row is one way for a holdings load to end. The label text differs, but the release of the
// lock must not.
void TestCWtWidget::lockReleasedOnEveryPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("labelText");
    QTest::newRow("no fund account") << "nofund" << QStringLiteral("查询结果");
    QTest::newRow("refused send") << "refused" << QStringLiteral("查询结果：共「0」笔记录");
    QTest::newRow("failed answer") << "failed" << QStringLiteral("柜台忙");
    // A null text means that the label is not compared, since the panel has been closed by then.
    QTest::newRow("answer after close") << "closed" << QString();
    QTest::newRow("refused next page") << "refusedNext" << QStringLiteral("查询结果：共「0」笔记录");
    // The second page is still added, 200 + 200 = 400, but as its cursor equals the one just asked
    // for, the chain stops there instead of looping for ever.
    QTest::newRow("repeated cursor") << "repeat" << QStringLiteral("查询结果：共「400」笔记录");
}

// Sets up the chosen ending, starts the load and checks that the panel ends idle, with the caption
// bar enabled and the refresh button usable.
void TestCWtWidget::lockReleasedOnEveryPath()
{
    QFETCH(QString, path);
    QFETCH(QString, labelText);
    auto p = panel("md_cczj");
    QSignalSpy lock(p.get(), &CLumoTradePage::siganl_setCaptionBarEnable);
    if (path == "nofund")
        m_counter->setEmptyFundAccount(kCust);
    if (path == "refused")
        m_counter->refuseNextSend("410503");
    if (path == "failed")
        m_counter->queueFailure("410503", QStringLiteral("柜台忙"));
    // The delay keeps the first answer back long enough for the refusal to be armed after the
    // first request has gone out.
    if (path == "refusedNext") {
        m_counter->queueRows("410503", holdings(200));
        m_counter->setDelay("410503", 50);
    }
    if (path == "repeat") {
        m_counter->queueRows("410503", holdings(200));
        m_counter->queueRows("410503", holdings(200));   // answers the same cursor again
    }
    p->RefreshFormInfo();
    // Closed while the answer is still pending, so that answer reaches a panel that is no longer
    // open.
    if (path == "closed")
        p->close();
    if (path == "refusedNext") {
        // Armed only now, after the first request was sent, so that it falls on the request for
        // the second page. Armed earlier, it would hit the first one.
        m_counter->refuseNextSend("410503");
    }
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::HoldTable));
    // Only the last signal counts here. Together with the next check this says that the bar was
    // locked first and is enabled at the end.
    LUMO_TRY_VERIFY(!lock.isEmpty() && lock.last().at(0).toBool());
    QCOMPARE(lock.first().at(0).toBool(), false);
    // The first page and one follow-up; the repeated cursor must not lead to a third request.
    if (path == "repeat")
        QCOMPARE(countOf(*m_counter, "410503"), 2);
    if (!labelText.isNull())
        QCOMPARE(label(p.get(), "label_result_hold")->text(), labelText);
    QVERIFY(button(p.get(), "pushButton_refresh")->isEnabled());
}

// Unlike holdings, today's orders load one page at a time, and the next page is asked for when the
// scroll bar reaches its end.
void TestCWtWidget::ordersScrollPaging()
{
    auto p = panel("drwt");
    // Kept small and actually shown, so that 200 rows overflow the grid and the scroll bar gets a
    // range.
    p->resize(600, 300);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    // Gives the test 50 ms in which the second page is pending and further scrolling can be tried.
    m_counter->setDelay("410510", 50);
    loadOrders(p.get(), orders(200));
    QCOMPARE(label(p.get(), "label_result_entrust")->text(), QStringLiteral("查询结果：共「200」笔记录"));
    QScrollBar* bar = p->grid(CWtWidget::EntrustTable)->verticalScrollBar();
    LUMO_TRY_VERIFY(bar->maximum() > 0);
    m_counter->queueRows("410510", orders(50, 200));
    // One step above the end is not the bottom yet and must not ask for a page.
    bar->setValue(bar->maximum() - 1);
    deliverQueued();
    QCOMPARE(countOf(*m_counter, "410510"), 1);
    // The first move asks for the page. The way up and back down happens while that page is
    // awaited, so the count rises from 1 to 2 and not to 3.
    bar->setValue(bar->maximum());
    bar->setValue(0);
    bar->setValue(bar->maximum());   // a second scroll while the page is pending
    deliverQueued();
    QCOMPARE(countOf(*m_counter, "410510"), 2);
    // The follow-up must carry 1199, the cursor taken from the last of the first 200 orders.
    QCOMPARE(field(requestsOf(*m_counter, "410510").last(), "poststr"), QByteArray("1199"));
    LUMO_TRY_COMPARE(label(p.get(), "label_result_entrust")->text(), QStringLiteral("查询结果：共「250」笔记录"));
    QCOMPARE(p->grid(CWtWidget::EntrustTable)->rowCount(), 250);
    // One more turn of the event loop, to catch a request caused by adding the rows. The 50 rows
    // are a short page, so none may follow.
    QTest::qWait(0);
    QCOMPARE(countOf(*m_counter, "410510"), 2);
}

// The same end rule for trades: a page of 200 rows whose last row has an empty cursor is final,
// and scrolling to the bottom asks for nothing.
void TestCWtWidget::fullPageWithoutCursorEnds()
{
    auto p = panel("drcj");
    p->resize(600, 300);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    QList<SimCounter::Row> page = trades(200);
    page[199] = SimCounter::row({{"ordersno", "9"}, {"poststr", ""}});
    m_counter->queueRows("410512", page);
    p->OnclickedTradeBtn();
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::TradeTable));
    QScrollBar* bar = p->grid(CWtWidget::TradeTable)->verticalScrollBar();
    LUMO_TRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    deliverQueued();
    QCOMPARE(countOf(*m_counter, "410512"), 1);
}

// Both tables that page by scrolling are covered, since each has its own function number and
// cursor.
void TestCWtWidget::failedPageAskedAgainByScroll_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QByteArray>("funcid");
    QTest::newRow("today's orders") << "drwt" << QByteArray("410510");
    QTest::newRow("today's trades") << "drcj" << QByteArray("410512");
}

// A failed second page keeps the cursor: the next scroll to the bottom asks
// the same page again, and its rows are added to the first page's.
void TestCWtWidget::failedPageAskedAgainByScroll()
{
    QFETCH(QString, module);
    QFETCH(QByteArray, funcid);
    const bool orderTable = funcid == "410510";
    const CWtWidget::Table table = orderTable ? CWtWidget::EntrustTable : CWtWidget::TradeTable;
    auto p = panel(module.toLatin1().constData());
    p->resize(600, 300);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    m_counter->queueRows(funcid, orderTable ? orders(200) : trades(200));
    if (orderTable)
        p->OnclickedEntrustBtn();
    else
        p->OnclickedTradeBtn();
    LUMO_TRY_VERIFY(p->isIdle(table));
    QScrollBar* bar = p->grid(table)->verticalScrollBar();
    LUMO_TRY_VERIFY(bar->maximum() > 0);
    // Meant for the request that the scroll below triggers, which is the second page.
    m_counter->queueFailure(funcid, QStringLiteral("柜台忙"));
    bar->setValue(bar->maximum());
    deliverQueued();
    LUMO_TRY_VERIFY(p->isIdle(table));
    // The failure neither clears the grid nor adds to it.
    QCOMPARE(p->grid(table)->rowCount(), 200);
    m_counter->queueRows(funcid, orderTable ? orders(50, 200) : trades(50, 200));
    // The bar must leave the bottom first: setting a scroll bar to the value it already has emits
    // no signal, so the panel would not notice.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    deliverQueued();
    // Three requests in all: the first page, the second page that failed, and the second page
    // again.
    QCOMPARE(countOf(*m_counter, funcid), 3);
    const QByteArray cursor = orderTable ? "1199" : "199";
    QCOMPARE(field(requestsOf(*m_counter, funcid).at(1), "poststr"), cursor);
    QCOMPARE(field(requestsOf(*m_counter, funcid).at(2), "poststr"), cursor);
    LUMO_TRY_VERIFY(p->isIdle(table));
    QCOMPARE(p->grid(table)->rowCount(), 250);
}

// 199 rows are one short of a full page, so the load is complete, although there is enough to
// scroll and the bottom is reached.
void TestCWtWidget::shortPageNeverLoadsMore()
{
    auto p = panel("drwt");
    p->resize(600, 300);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    loadOrders(p.get(), orders(199));
    QScrollBar* bar = p->grid(CWtWidget::EntrustTable)->verticalScrollBar();
    LUMO_TRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    deliverQueued();
    QCOMPARE(countOf(*m_counter, "410510"), 1);
    QCOMPARE(label(p.get(), "label_result_entrust")->text(), QStringLiteral("查询结果：共「199」笔记录"));
}

// The two order views use different requests. The cancellable one leaves fundid empty, hides
// column 12 and records market and stock per order number; today's view does the opposite.
void TestCWtWidget::cancellableViewFields()
{
    auto p = tabbedPanel();
    QList<SimCounter::Row> rows{order("1", "600000", "A"), order("2", "000001", "B", "0S", "2", "2")};
    loadOrders(p.get(), rows, true);
    const auto sent = requestsOf(*m_counter, "410415");
    // The lists are compared in order, so moving a field in the request fails here as well as
    // adding or dropping one.
    QCOMPARE(names(sent.last()), (QByteArrayList{"moneytype", "fundid", "orderdate", "secuid", "stkcode", "ordersno",
                                                 "qryflag", "count", "poststr"}));
    QCOMPARE(field(sent.last(), "fundid"), QByteArray());
    // The record is keyed by order number: order 2 must lead to stock 000001 on market 2. The
    // cancel notification takes its stock from such records, as cancelBatch() shows.
    QCOMPARE(p->stockInfos().value("2").market, QStringLiteral("2"));
    QCOMPARE(p->stockInfos().value("2").stkcode, QStringLiteral("000001"));
    OrderGrid* grid = p->grid(CWtWidget::EntrustTable);
    QVERIFY(!grid->view()->getColumn(12)->isVisible());
    // isHidden() is asked instead of isVisible(), because this panel is never shown and a child of
    // an unshown window always reports itself invisible.
    QVERIFY(!button(p.get(), "pushButton_selectAll")->isHidden());
    // Back to all of today's orders: the columns return, nothing is recorded.
    m_counter->queueRows("410510", rows);
    p->findChild<QCheckBox*>(QStringLiteral("checkBox_display"))->setChecked(false);
    p->OnclickedDisplayCheck(false);
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::EntrustTable));
    QVERIFY(grid->view()->getColumn(12)->isVisible());
    QVERIFY(p->stockInfos().isEmpty());
    const auto all = requestsOf(*m_counter, "410510");
    QCOMPARE(names(all.last()), (QByteArrayList{"market", "fundid", "stkcode", "qryflag", "count", "poststr", "secuid",
                                                "ordersno", "bankcode"}));
    QVERIFY(!field(all.last(), "fundid").isEmpty());
}

// A send refused at once must leave nothing locked, in either order view.
void TestCWtWidget::refusedSendLeavesControlsUsable()
{
    for (const bool cancellable : {false, true}) {
        auto p = tabbedPanel();
        LUMO_TRY_VERIFY(p->isIdle(CWtWidget::HoldTable));
        m_counter->refuseNextSend(cancellable ? "410415" : "410510");
        auto* box = p->findChild<QCheckBox*>(QStringLiteral("checkBox_display"));
        box->setChecked(cancellable);
        p->OnclickedDisplayCheck(cancellable);
        // Checked without waiting: no answer will come for a refused send, so the panel has to be
        // idle again when the slot returns.
        QVERIFY(p->isIdle(CWtWidget::EntrustTable));
        QVERIFY(box->isEnabled());
        QVERIFY(button(p.get(), "pushButton_refresh")->isEnabled());
        QCOMPARE(label(p.get(), "label_result_entrust")->text(), QStringLiteral("查询结果：共「0」笔记录"));
        // The records are taken in each round, so the second view must produce its own single
        // prompt.
        const QList<PromptRecord> prompts = PromptSeam::takeRecords();
        QCOMPARE(prompts.size(), 1);
        QCOMPARE(prompts.first().text, QStringLiteral("请求失败!"));
    }
}

// A failed refresh replaces the label text with the counter's message but keeps the 3 rows already
// loaded.
void TestCWtWidget::failedAnswerShowsText()
{
    auto p = panel("drwt");
    loadOrders(p.get(), orders(3));
    m_counter->queueFailure("410510", QStringLiteral("<b>柜台</b>忙"));
    p->OnclickedEntrustBtn();
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::EntrustTable));
    QCOMPARE(label(p.get(), "label_result_entrust")->text(), QStringLiteral("<b>柜台</b>忙"));
    // text() returns the markup unchanged in any format; only the format shows that the tags are
    // displayed literally and not rendered.
    QCOMPARE(label(p.get(), "label_result_entrust")->textFormat(), Qt::PlainText);
    QCOMPARE(p->grid(CWtWidget::EntrustTable)->rowCount(), 3);
}

// A click in column 0 switches the tick between 1 and 0. A row that cannot be cancelled holds -1
// and stays there.
void TestCWtWidget::checkColumnToggles()
{
    auto p = panel("drwt");
    // The second order is one that cannot be cancelled. Other tests use the same values whenever
    // they need such a row.
    loadOrders(p.get(), {order("1", "600000", "A"), order("2", "600000", "A", "0B", "8")});
    OrderGrid* grid = p->grid(CWtWidget::EntrustTable);
    emitCell(p.get(), CWtWidget::EntrustTable, 0, 0, false);
    QCOMPARE(grid->checkValue(0), 1);
    emitCell(p.get(), CWtWidget::EntrustTable, 0, 0, false);
    QCOMPARE(grid->checkValue(0), 0);
    emitCell(p.get(), CWtWidget::EntrustTable, 1, 0, false);
    QCOMPARE(grid->checkValue(1), -1);
    emitCell(p.get(), CWtWidget::EntrustTable, 0, 3, false);   // another column
    QCOMPARE(grid->checkValue(0), 0);
}

void TestCWtWidget::cancelEmptyChoice_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("text");
    QTest::newRow("撤单") << "pushButton_withdraw" << QStringLiteral("请选中想要撤单的委托");
    QTest::newRow("全撤") << "pushButton_withdraw_all" << QStringLiteral("当前结果中没有可撤委托");
    QTest::newRow("撤买") << "pushButton_withdraw_buy" << QStringLiteral("当前结果中没有买入可撤委托");
    QTest::newRow("撤卖") << "pushButton_withdraw_sale" << QStringLiteral("当前结果中没有卖出可撤委托");
}

// The only row cannot be cancelled, so each of the four buttons ends with an empty choice: one
// prompt with its own text, no request and no progress box.
void TestCWtWidget::cancelEmptyChoice()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, text);
    auto p = panel("drwt");
    loadOrders(p.get(), {order("1", "600000", "A", "0B", "8")});
    p->findChild<QPushButton*>(buttonName)->click();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().title, QStringLiteral("撤单"));
    QCOMPARE(prompts.first().text, text);
    QCOMPARE(countOf(*m_counter, "410413"), 0);
    QVERIFY(!progressBox());
}

// The number of questions and the number of cancel requests are tested apart: with the setting
// off, the request goes out unasked; with it on, the answer decides.
void TestCWtWidget::cancelConfirmation_data()
{
    QTest::addColumn<int>("confirmCancel");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("sent");
    QTest::newRow("confirmCancel 0: no question") << 0 << int(QDialog::Accepted) << 0 << 1;
    QTest::newRow("confirmCancel 1, confirmed") << 1 << int(QDialog::Accepted) << 1 << 1;
    QTest::newRow("confirmCancel 1, declined") << 1 << int(QDialog::Rejected) << 1 << 0;
}

void TestCWtWidget::cancelConfirmation()
{
    QFETCH(int, confirmCancel);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(int, sent);
    m_counter->settings().confirmCancel = confirmCancel;
    auto p = panel("drwt");
    loadOrders(p.get(), {order("1", "600000", "A")});
    // Supplied before the click, because the question would be put while the click is being
    // handled. With the setting at 0 it stays unused until cleanup() clears the prompts.
    PromptSeam::pushAnswer(answer);
    button(p.get(), "pushButton_withdraw_all")->click();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), questions);
    if (questions) {
        QCOMPARE(prompts.first().kind, QStringLiteral("question"));
        QCOMPARE(prompts.first().text, QStringLiteral("是否撤销结果中全部可撤委托"));
        QCOMPARE(prompts.first().sideStyle, QStringLiteral("color: rgb(36, 143, 231);"));
    }
    LUMO_TRY_COMPARE(countOf(*m_counter, "410413"), sent);
    // A box left open could be found by progressBox() in a later test that expects none.
    if (CMessageBox* box = progressBox())
        box->close();
}

// One click cancels all loaded orders in a spaced series, and the progress box reports the answers
// line by line, numbered across the requests.
void TestCWtWidget::cancelBatch()
{
    m_counter->settings().confirmCancel = 0;
    auto p = tabbedPanel();
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::HoldTable));
    // Order 11 is listed twice but must be cancelled once, so four rows lead to three requests.
    loadOrders(p.get(), {order("11", "600000", "A"), order("12", "000001", "B", "0S", "2", "2"),
                         order("13", "600036", "C"), order("11", "600000", "A")}, true);
    m_counter->queueRows("410413", {cancelAnswer()});
    m_counter->queueRows("410413", {cancelAnswer(), cancelAnswer("again")});
    m_counter->queueRows("410413", {cancelAnswer()});
    button(p.get(), "pushButton_withdraw_all")->click();
    LUMO_TRY_COMPARE(countOf(*m_counter, "410413"), 3);
    const auto sent = requestsOf(*m_counter, "410413");
    QCOMPARE(names(sent.first()), (QByteArrayList{"custid", "moneytype", "fundid", "orderdate", "ordersno", "bankpwd"}));
    QCOMPARE(field(sent.first(), "custid"), QByteArray(kCust));
    QCOMPARE(field(sent.first(), "orderdate"), QByteArray("20261227"));
    QStringList numbers;
    for (int i = 0; i < sent.size(); ++i) {
        numbers << QString::fromLatin1(field(sent.at(i), "ordersno"));
        // Times are in nanoseconds, so 10'000'000 is the minimum gap of 10 ms between two sends.
        if (i > 0)
            QVERIFY2(sent.at(i).sentAtNs - sent.at(i - 1).sentAtNs >= 10'000'000, "at least 10 ms apart");
    }
    QCOMPARE(numbers, (QStringList{"11", "12", "13"}));
    CMessageBox* box = progressBox();
    QVERIFY(box);
    // One notification per successful result row, not per request: 1 + 2 + 1 = 4.
    LUMO_TRY_COMPARE(BusTap::messages("Global", "TradeNotify").size(), 4);
    const QString text = boxText(box);
    QVERIFY2(text.contains(QStringLiteral("第1笔：撤单成功,该笔委托号为:11\n具体是否撤单成功,请您随后查阅成交记录。")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("第3笔：again,该笔委托号为:12")));
    QVERIFY(text.contains(QStringLiteral("第4笔：撤单成功,该笔委托号为:13")));
    // Index 1 is the first result of order 12, so it must name the stock recorded for that order,
    // 000001 on market 2.
    const QJsonObject notify = BusTap::messages("Global", "TradeNotify").at(1);
    QCOMPARE(notify.value("stkcode").toString(), QStringLiteral("000001"));
    QCOMPARE(notify.value("market").toString(), QStringLiteral("2"));
    // Closing the box queries the orders again.
    const int before = countOf(*m_counter, "410415");
    // Calls the box's close slot by name, as its button would. The refresh must use the
    // cancellable request, since that view is the one on display.
    QMetaObject::invokeMethod(box, "OnclickedCloseBtn");
    LUMO_TRY_COMPARE(countOf(*m_counter, "410415"), before + 1);
}

// One refused send and one failed answer must not stop the batch: all three orders are tried.
void TestCWtWidget::cancelRefusedAndFailed()
{
    m_counter->settings().confirmCancel = 0;
    auto p = panel("drwt");
    loadOrders(p.get(), {order("21", "600000", "A"), order("22", "600000", "A"), order("23", "600000", "A")});
    m_counter->queueFailure("410413", QStringLiteral("该委托状态不允许撤单"));
    m_counter->queueRows("410413", {cancelAnswer()});
    // The first send goes out; the second is refused; the batch goes on.
    m_counter->refuseNextSend("410413");
    button(p.get(), "pushButton_withdraw_all")->click();
    // The refused send is counted too, so there are three sends but only two answers.
    LUMO_TRY_COMPARE(countOf(*m_counter, "410413"), 3);
    CMessageBox* box = progressBox();
    QVERIFY(box);
    LUMO_TRY_VERIFY(boxText(box).contains(QStringLiteral("第2笔")));
    const QString text = boxText(box);
    QVERIFY2(text.contains(QStringLiteral("第1笔：该委托状态不允许撤单")), qPrintable(text));
    // Lines are numbered by answer and not by order. The refused send gets no line, so order 23,
    // the third in the batch, appears as number 2.
    QVERIFY(text.contains(QStringLiteral("第2笔：撤单成功,该笔委托号为:23")));
    // An order of today's orders view has no stock: the notification carries empty texts.
    LUMO_TRY_COMPARE(BusTap::messages("Global", "TradeNotify").size(), 1);
    QCOMPARE(BusTap::messages("Global", "TradeNotify").first().value("stkcode").toString(), QString());
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    // The refused send is reported by a prompt, the failed answer only in the box, so there is
    // exactly one prompt.
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().text, QStringLiteral("请求失败!"));
    box->close();
}

// The market code of the counter is translated for the bus: 1 becomes 1, 2 becomes 0, and D
// becomes -1.
void TestCWtWidget::doubleClickHolding_data()
{
    QTest::addColumn<QByteArray>("market");
    QTest::addColumn<int>("setcode");
    QTest::newRow("沪A") << QByteArray("1") << 1;
    QTest::newRow("深A") << QByteArray("2") << 0;
    QTest::newRow("沪B") << QByteArray("D") << -1;
}

// A double click on a holding reports its stock twice, as a signal of the panel and as a
// StockChanged message to the linked group.
void TestCWtWidget::doubleClickHolding()
{
    QFETCH(QByteArray, market);
    QFETCH(int, setcode);
    auto p = panel("md_cczj");
    // The double click goes through doubleClickCell() on the grid, so the page is shown first.
    QVERIFY(showPage(p.get()));
    p->setMessageGroup("grp");
    p->setGroupTopic("link");
    m_counter->queueRows("410503", {holding(7, market.constData())});
    p->RefreshFormInfo();
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::HoldTable));
    QSignalSpy spy(p.get(), &CWtWidget::signal_OnDoubleClickedHoldTable);
    doubleClickCell(p->grid(CWtWidget::HoldTable), 0, 3);
    LUMO_TRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("600007"));
    const QList<QJsonObject> changed = BusTap::messages("grp", "link", QStringLiteral("StockChanged"));
    QCOMPARE(changed.size(), 1);
    const QJsonObject stock = changed.first().value("stock").toObject();
    QCOMPARE(stock.value("code").toString(), QStringLiteral("600007"));
    // The fallback -9 differs from all expected values. A missing setcode therefore fails the test
    // and cannot pass for the valid -1.
    QCOMPARE(stock.value("setcode").toInt(-9), setcode);
    QCOMPARE(stock.value("sender").toString(), QStringLiteral("holder"));
}

void TestCWtWidget::doubleClickOrderAlwaysAsks()
{
    // The setting that suppresses the question for the cancel buttons is switched off here, to
    // show that a double click asks all the same.
    m_counter->settings().confirmCancel = 0;
    auto p = panel("drwt");
    QVERIFY(showPage(p.get()));
    loadOrders(p.get(), {order("31", "600000", QStringLiteral("浦发银行")), order("32", "600000", "A", "0B", "8"),
                         order("33", "600000", "A")});
    // Order 33 is ticked but not clicked. The single request for order 31 at the end proves that a
    // double click ignores the ticks.
    p->grid(CWtWidget::EntrustTable)->setCheck(2, 1);
    doubleClickCell(p->grid(CWtWidget::EntrustTable), 1, 2);   // not cancellable: nothing
    // Lets queued work run first, so that an unwanted prompt would have turned up before the
    // records are checked.
    deliverQueued();
    QVERIFY(PromptSeam::records().isEmpty());
    PromptSeam::pushAnswer(QDialog::Accepted);
    doubleClickCell(p->grid(CWtWidget::EntrustTable), 0, 2);
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 1);
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().text, QStringLiteral("撤销委托号:  31\n股票名称： 浦发银行\n委托数量： 100\n\n是否撤单?"));
    LUMO_TRY_COMPARE(countOf(*m_counter, "410413"), 1);
    QCOMPARE(field(requestsOf(*m_counter, "410413").first(), "ordersno"), QByteArray("31"));
    if (CMessageBox* box = progressBox())
        box->close();
}

// The last column lists the tick values of all four rows afterwards. Row 4 stays at -1 throughout,
// although it has the same stock as rows 1 and 3.
void TestCWtWidget::selectSame_data()
{
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("after");
    // Row 1 is ticked, and row 3 joins it because it has the same stock 600000; row 2 is another
    // stock.
    QTest::newRow("one stock") << QList<int>{0} << QString() << QStringList{"1", "0", "1", "-1"};
    // Ticks on two different stocks are ambiguous: the user is told and the ticks stay as they
    // were.
    QTest::newRow("two stocks") << QList<int>{0, 1} << QStringLiteral("您已选中多只股票，无法进行该操作！")
                                << QStringList{"1", "1", "0", "-1"};
    QTest::newRow("none") << QList<int>{} << QStringLiteral("请选择一只股票！") << QStringList{"0", "0", "0", "-1"};
}

void TestCWtWidget::selectSame()
{
    QFETCH(QList<int>, checked);
    QFETCH(QString, prompt);
    QFETCH(QStringList, after);
    auto p = panel("drwt");
    loadOrders(p.get(), {order("1", "600000", "A"), order("2", "000001", "B"), order("3", "600000", "A"),
                         order("4", "600000", "A", "0B", "8")});
    OrderGrid* grid = p->grid(CWtWidget::EntrustTable);
    for (int row : checked)
        grid->setCheck(row, 1);
    button(p.get(), "pushButton_select")->click();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    // An empty text in the data row means that no prompt may appear.
    QCOMPARE(prompts.size(), prompt.isEmpty() ? 0 : 1);
    if (!prompt.isEmpty())
        QCOMPARE(prompts.first().text, prompt);
    QCOMPARE(column(grid, 0), after);
}

// The button changes its caption with each click, and the second click undoes the first. The order
// that cannot be cancelled keeps -1 both times.
void TestCWtWidget::selectAllTwice()
{
    auto p = tabbedPanel();
    loadOrders(p.get(), {order("1", "600000", "A"), order("2", "600000", "A", "0B", "8")}, true);
    QPushButton* all = button(p.get(), "pushButton_selectAll");
    all->click();
    QCOMPARE(all->text(), QStringLiteral("全不选"));
    QCOMPARE(column(p->grid(CWtWidget::EntrustTable), 0), (QStringList{"1", "-1"}));
    all->click();
    QCOMPARE(all->text(), QStringLiteral("全选"));
    QCOMPARE(column(p->grid(CWtWidget::EntrustTable), 0), (QStringList{"0", "-1"}));
}

// The orders grid's footer names the account its rows are of.
void TestCWtWidget::footerNamesCurrentAccount()
{
    auto p = tabbedPanel();
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::HoldTable));
    Qtitan::GridTableView* view = p->grid(CWtWidget::EntrustTable)->view();
    // Index 1 is used as the other account, so the simulated counter must offer at least two.
    const QString other = m_counter->GetAccountList().at(1);
    const AccountInfo* account = m_counter->GetLoginSession(other.toUtf8().constData())->GetAccountInfo();
    // Makes sure the other account's number is not in the footer beforehand; otherwise finding it
    // later would prove nothing.
    QVERIFY(!view->remarkList().join(QString()).contains(QString::fromStdString(account->fundid)));
    p->setCurrCustId(other);
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::HoldTable));
    const QStringList remarks = view->remarkList();
    QCOMPARE(remarks.size(), 4);
    // Branch and customer names are held in the local 8-bit encoding and must be decoded that way
    // to match the footer.
    QCOMPARE(remarks.at(0), QStringLiteral("营业部名称：") + QString::fromLocal8Bit(account->orgname.c_str()));
    QCOMPARE(remarks.at(1), QStringLiteral("用户名：") + QString::fromLocal8Bit(account->custname.c_str()));
    QCOMPARE(remarks.at(2), QStringLiteral("资金帐号：") + QString::fromStdString(account->fundid));
    // Switched to a customer that is not logged in: no footer of another account.
    p->setCurrCustId(QStringLiteral("99999999"));
    // Checked without waiting: the old footer has to be gone when the switch returns, not when
    // some answer arrives.
    QVERIFY(view->remarkList().isEmpty());
}

void TestCWtWidget::outsideTextsPlain_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("heading, the host's title") << "label_text";
    QTest::newRow("holdings result, the counter's error") << "label_result_hold";
    QTest::newRow("orders result") << "label_result_entrust";
    QTest::newRow("trades result") << "label_result_trade";
    // An empty name stands for the grid's footer label, which is fetched through footerOf() and
    // not by object name.
    QTest::newRow("footer, the counter's account names") << "";
}

// The panel's labels that show what the counter or the host sent show it as
// text, whatever markup it holds.
void TestCWtWidget::outsideTextsPlain()
{
    QFETCH(QString, name);
    auto p = panel("md_drwt");
    QLabel* shown = name.isEmpty() ? footerOf(p->grid(CWtWidget::EntrustTable))
                                   : label(p.get(), name.toLatin1().constData());
    QVERIFY(shown);
    QCOMPARE(shown->textFormat(), Qt::PlainText);
}

// A switch while a page of the old account is awaited: its answer touches
// nothing and the new account's first page is asked at once.
void TestCWtWidget::accountSwitchDuringLoad()
{
    const QString other = m_counter->GetAccountList().at(1);
    auto p = panel("md_cczj");
    QSignalSpy lock(p.get(), &CLumoTradePage::siganl_setCaptionBarEnable);
    // 100 ms keep the first account's answer pending while the account is switched.
    m_counter->setDelay("410503", 100);
    m_counter->queueRows("410503", holdings(200));
    p->RefreshFormInfo();
    QCOMPARE(countOf(*m_counter, "410503"), 1);
    // Starting at 500 gives codes 600500 to 600502, so the new account's rows can be told from the
    // old 200.
    m_counter->queueRows("410503", holdings(3, 500));
    p->setCurrCustId(other);
    // The new request goes out inside the switch, without waiting for the old answer.
    QCOMPARE(countOf(*m_counter, "410503"), 2);
    const QByteArray otherFund = QByteArray::fromStdString(
        m_counter->GetLoginSession(other.toUtf8().constData())->GetAccountInfo()->fundid);
    QCOMPARE(field(requestsOf(*m_counter, "410503").last(), "fundid"), otherFund);
    QCOMPARE(field(requestsOf(*m_counter, "410503").last(), "poststr"), QByteArray());
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::HoldTable));
    // The panel can be idle while the old answer is still under way. That answer is a full page
    // with a cursor, so it must have arrived before the count shows that it was not followed up.
    QTRY_COMPARE(m_counter->pendingAnswers(), 0);
    QCOMPARE(countOf(*m_counter, "410503"), 2);   // the old answer chains nothing
    QCOMPARE(column(p->grid(CWtWidget::HoldTable), 0), (QStringList{"600500", "600501", "600502"}));
    QCOMPARE(label(p.get(), "label_result_hold")->text(), QStringLiteral("查询结果：共「3」笔记录"));
    QVERIFY(lock.last().at(0).toBool());
}

// After a switch the old account's orders are gone from the panel at once: a
// cancel hot key before the new account's answer finds nothing to cancel.
void TestCWtWidget::accountSwitchDropsOldOrders()
{
    // Without the question, any old order still held by the panel would be cancelled straight away
    // by the hot key call below.
    m_counter->settings().confirmCancel = 0;
    const QString other = m_counter->GetAccountList().at(1);
    auto p = tabbedPanel();
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::HoldTable));
    loadOrders(p.get(), orders(3), true);
    p->ChangeStackWidget(CWtWidget::HoldTable);
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::HoldTable));
    // Both queries are held back, so that the checks after the switch see the panel before the new
    // account's data arrives.
    m_counter->setDelay("410503", 50);
    m_counter->setDelay("410510", 50);
    p->setCurrCustId(other);
    QCOMPARE(p->grid(CWtWidget::EntrustTable)->rowCount(), 0);
    QVERIFY(p->stockInfos().isEmpty());
    // Drops earlier prompts, so that the one counted below comes from the hot key call.
    PromptSeam::clear();
    // The second argument 1 makes this more than a tab change: with no orders held, it ends in the
    // same message as the 全撤 button.
    p->SelectTabBarWidget(CWtWidget::EntrustTable, 1);
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().text, QStringLiteral("当前结果中没有可撤委托"));
    QCOMPARE(countOf(*m_counter, "410413"), 0);
}

// Only a JSON object whose cmd is RefreshTableData, in upper or lower case, triggers a reload, on
// either end point. Everything else is ignored.
void TestCWtWidget::refreshTableData_data()
{
    QTest::addColumn<bool>("global");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("global end point") << true << QByteArray(R"({"cmd":"RefreshTableData"})") << true;
    QTest::newRow("own end point, lower case") << false << QByteArray(R"({"cmd":"refreshtabledata"})") << true;
    QTest::newRow("other command") << true << QByteArray(R"({"cmd":"StockChanged"})") << false;
    QTest::newRow("an array") << true << QByteArray(R"(["RefreshTableData"])") << false;
    QTest::newRow("not JSON") << false << QByteArray("RefreshTableData") << false;
}

void TestCWtWidget::refreshTableData()
{
    QFETCH(bool, global);
    QFETCH(QByteArray, payload);
    QFETCH(bool, reloads);
    auto p = panel("drwt");
    // Group and topic are set before the spy is made, because the spy attaches to the panel's own
    // end point and the messages below are sent to that address.
    p->setMessageGroup("grp");
    p->setGroupTopic("anytopic");
    // The spy's slot runs after the panel's: once it has counted, the panel has handled it.
    QSignalSpy delivered(global ? g_endpoint : p->getLEndPoint(), &LocalCommunication::EndPoint::messageReceived);
    // Sends a message and returns once the spy has seen it, so that a count of 0 afterwards means
    // ignored and not merely late.
    auto deliver = [&](const QByteArray& text) {
        const int before = delivered.size();
        if (global)
            BusTap::injectRaw("Global", "Stock", text);
        else
            BusTap::injectRaw("grp", "anytopic", text);
        LUMO_TRY_COMPARE(delivered.size(), before + 1);
    };
    deliver(payload);
    // Creating the panel sends no orders query, so the total count tells directly whether the
    // message caused one.
    QCOMPARE(countOf(*m_counter, "410510"), reloads ? 1 : 0);
    if (!reloads)
        return;
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::EntrustTable));
    // During a load it only scrolls.
    m_counter->setDelay("410510", 100);
    p->OnclickedEntrustBtn();
    QCOMPARE(countOf(*m_counter, "410510"), 2);
    deliver(payload);
    // Still two: the message that arrived during the load must not start a second query beside it.
    QCOMPARE(countOf(*m_counter, "410510"), 2);
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::EntrustTable));
}

// Reads the panel's layout as JSON and writes it back. The size changes only when both width and
// height are given and usable.
void TestCWtWidget::elementInfo()
{
    auto p = panel("md_drwt");
    p->resize(640, 320);
    const QJsonObject info = QJsonDocument::fromJson(p->GetElementInfo().toUtf8()).object();
    // The panel was created as md_drwt but reports md_cczj; the orders page is told apart by tabId
    // 1.
    QCOMPARE(info.value("module").toString(), QStringLiteral("md_cczj"));
    QCOMPARE(info.value("tabId").toInt(), 1);
    QCOMPARE(info.value("width").toInt(), 640);
    QCOMPARE(info.value("height").toInt(), 320);
    QCOMPARE(info.value("needRefresh").toBool(), true);
    // A zero width, a missing height and text that is not JSON must each leave the size at 640 x
    // 320.
    for (const char* text : {R"({"width":0,"height":200})", R"({"width":800})", "not json"}) {
        p->SetElementInfo(QString::fromLatin1(text));
        QCOMPARE(p->size(), QSize(640, 320));
    }
    p->SetElementInfo(QStringLiteral(R"({"width":700,"height":350})"));
    QCOMPARE(p->size(), QSize(700, 350));
}

// Without a counter the panel must survive its main calls and end idle, with nothing to wait for.
void TestCWtWidget::noTradingService()
{
    CWtWidget p(nullptr, params());
    p.SetTabBarWidget();
    p.RefreshFormInfo();
    p.OnclickedEntrustBtn();
    p.OnclickCancel2(1);   // nothing to cancel
    QVERIFY(p.isIdle(CWtWidget::HoldTable));
    // One prompt for all the calls above together, so they must not each complain about the
    // missing service.
    QCOMPARE(PromptSeam::takeRecords().size(), 1);
    QCOMPARE(CWtWidget::hotKeyTexts(nullptr), QStringList());
}

// Each row is a different way into a refused send, and on each the code after the prompt could
// still touch the deleted page.
void TestCWtWidget::deletedDuringRefusedSendPrompt_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("holdings refresh") << "holdings";
    QTest::newRow("orders refresh") << "orders";
    QTest::newRow("trades refresh") << "trades";
    QTest::newRow("next holdings page") << "nextHoldings";
    QTest::newRow("cancel hot key from the holdings tab") << "hotKey";
}

// The host deletes the page while the "请求失败!" prompt of a refused send
// runs its loop: nothing of the page is touched afterwards.
void TestCWtWidget::deletedDuringRefusedSendPrompt()
{
    QFETCH(QString, path);
    // The page can vanish in the middle of a call, so it is owned here, used through p, and
    // watched through alive, which turns null on deletion. After the drop p must not be used.
    std::unique_ptr<CWtWidget> owner = tabbedPanel();
    CWtWidget* p = owner.get();
    QPointer<CWtWidget> alive(p);
    LUMO_TRY_VERIFY(p->isIdle(CWtWidget::HoldTable));
    // RefreshFormInfo() below has to send the orders query, so the orders table is loaded and on
    // display first; trades need the same.
    if (path == "orders")
        loadOrders(p, orders(2));
    if (path == "trades") {
        m_counter->queueRows("410512", trades(2));
        p->OnclickedTradeBtn();
        LUMO_TRY_VERIFY(p->isIdle(CWtWidget::TradeTable));
    }
    // The refusal must hit the query that the chosen path sends. The hot key starts on the
    // holdings tab but switches to the orders, hence 410510.
    const QByteArray funcid = path == "orders" || path == "hotKey" ? "410510" : path == "trades" ? "410512" : "410503";
    // The callback holds owner by reference and deletes the page from inside the prompt, so it
    // must be in place before any send is refused.
    dropPageOnNextPrompt([&owner]() { owner.reset(); });
    if (path == "nextHoldings") {
        // The first page has to go out normally. The short delay leaves time to arm the refusal
        // for the second page, which is requested when the first answer arrives.
        m_counter->setDelay("410503", 20);
        m_counter->queueRows("410503", holdings(200));
        p->RefreshFormInfo();
        m_counter->refuseNextSend(funcid);
    } else {
        m_counter->refuseNextSend(funcid);
        if (path == "hotKey")
            p->SelectTabBarWidget(CWtWidget::EntrustTable, 1);
        else
            p->RefreshFormInfo();
    }
    LUMO_TRY_VERIFY(!alive);
    // Deleting the page must also leave no modal answer outstanding in the guard shared by the
    // program.
    QCOMPARE(ModalGuard::instance()->pendingAnswers(), 0);
}

// Supplies main(). The moc file is included after it because a class with Q_OBJECT defined in a
// .cpp file needs its generated code in the same translation unit.
LUMO_GUI_TEST_MAIN(TestCWtWidget)
#include "tst_cwtwidget.moc"
