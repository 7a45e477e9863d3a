// The ordinary order page: its construction, the joined order part and
// orders panel, the account switch and the hot keys.
#include "CWt.h"
#include "CWtAndHqModule.h"
#include "CWtModule.h"
#include "CWtWidget.h"
#include "ModuleEntry.h"
#include "OrdersFixture.h"
#include "QtitanGrid.h"
#include "SwitchEx.h"

#include <NuqTrade.h>

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include "LumoTestKit.h"

using namespace OrdersFixture;

// Builds order pages against a simulated counter and checks the results from outside: the requests
// recorded, the table shown, the texts on tabs and buttons, and the prompts. Rows for the holdings
// table are queued before the page is created, because construction already sends that query.
// Tests that trigger a further query first wait for the panel to be idle. The counter is a member
// renewed by init(), while the page is a local of the test, so the page is gone before cleanup()
// waits out the counter's pending answers and destroys it.
class TestCWt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void holdingsQueriedDuringConstruction();
    void openingQueriesHoldingsOnce_data();
    void openingQueriesHoldingsOnce();
    void cancelButtonsReadableWhenNarrow_data();
    void cancelButtonsReadableWhenNarrow();
    void footerWholeWhenNarrow();
    void sides_data();
    void sides();
    void doubleClickedHoldingReachesOrderForm();
    void orderPartRefreshReloadsShownTable();
    void accountSwitchReachesInnerPages();
    void groupsPassedOn();
    void hotKeys_data();
    void hotKeys();
    void hotKeyLowerCaseNeverMatches();
    void labelsFollowSettings();
    void noTradingService();
    void deletedDuringRefusedSendPrompt_data();
    void deletedDuringRefusedSendPrompt();

private:
    // Caller owns the page and must let it go before m_counter is replaced.
    std::unique_ptr<CWt> page(const char* module = "ptmr");
    int shownTable(CWt* p) const { return p->ordersPanel()->shownTable(); }

    std::unique_ptr<SimCounter> m_counter;
};

void TestCWt::initTestCase()
{
    // Called for what it sets up, not for its result; delete accepts null, so it does not matter
    // whether a widget comes back.
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
}

void TestCWt::init()
{
    // A new counter per test, so request counts start from zero and settings changed by one test
    // do not reach the next.
    m_counter.reset(new SimCounter);
    m_counter->setScripted(true);
    m_counter->setFillInterval(0);
    PromptSeam::clear();
    BusTap::clear();
}

void TestCWt::cleanup()
{
    // Prompts are recorded again even if the test turned that off and then returned early at a
    // failed check.
    PromptSeam::setActive(true);
    // The counter must not be destroyed while answers are outstanding, so this wait has to come
    // before the reset.
    QTRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
    PromptSeam::clear();
}

std::unique_ptr<CWt> TestCWt::page(const char* module)
{
    // The cast gives null when the module is not a CWt, so a wrong module name shows up as an
    // empty pointer in the test.
    return std::unique_ptr<CWt>(qobject_cast<CWt*>(CreateModuleWidget(QLatin1String(module), params(), m_counter.get())));
}

void TestCWt::holdingsQueriedDuringConstruction()
{
    auto p = page();
    QVERIFY(p);
    // One holdings query, sent while the page was built: the tab bar's first
    // tab asked it, the page's own call found the table loading.
    QCOMPARE(countOf(*m_counter, "410503"), 1);
    QCOMPARE(shownTable(p.get()), int(CWtWidget::HoldTable));
    // No event loop has run since construction, so the answer is still outstanding and the table
    // counts as loading.
    QVERIFY(!p->ordersPanel()->isIdle(CWtWidget::HoldTable));
    QCOMPARE(p->orderPart()->width(), 454);
    QCOMPARE(p->layout()->count(), 2);
    // Layout order matters here: the order part comes first, the orders panel second.
    QCOMPARE(p->layout()->itemAt(0)->widget(), p->orderPart());
    QCOMPARE(p->layout()->itemAt(1)->widget(), p->ordersPanel());
    QCOMPARE(p->ordersPanel()->parent(), p.get());
}

void TestCWt::openingQueriesHoldingsOnce_data()
{
    QTest::addColumn<QString>("module");
    for (const char* module : {"ptmr", "ptmc", "plmr", "plmc"})
        QTest::newRow(module) << QString::fromLatin1(module);
}

// The caption bar made right after the page selects the customer the page
// already shows: no second holdings query, and the rows stay.
void TestCWt::openingQueriesHoldingsOnce()
{
    QFETCH(QString, module);
    // Replaces the counter from init() before a page exists, so the scripted mode and the fill
    // interval have to be set again.
    m_counter.reset(new SimCounter(1));
    m_counter->setScripted(true);
    m_counter->setFillInterval(0);
    // Queued before the page is created, since the query these three rows answer goes out during
    // construction.
    m_counter->queueRows("410503", holdings(3));
    std::unique_ptr<CWt> p(qobject_cast<CWt*>(CreateModuleWidget(module, params(), m_counter.get())));
    QVERIFY(p);
    // Declared after the page, so the caption bar is destroyed first and the page never deletes it
    // a second time.
    std::unique_ptr<QWidget> caption(p->GetCaption());
    QCOMPARE(p->getCurrCustId(), QString::fromLatin1(kCust));   // the caption bar chose it
    LUMO_TRY_VERIFY(p->ordersPanel()->isIdle(CWtWidget::HoldTable));
    // Lets queued calls run before counting; a second query sent late would otherwise be missed.
    deliverQueued();
    QCOMPARE(countOf(*m_counter, "410503"), 1);
    QCOMPARE(p->ordersPanel()->grid(CWtWidget::HoldTable)->rowCount(), 3);
}

void TestCWt::cancelButtonsReadableWhenNarrow_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"pushButton_withdraw", "pushButton_withdraw_all", "pushButton_withdraw_buy",
                             "pushButton_withdraw_sale", "pushButton_select"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A page 800 px wide leaves the orders panel little room: every button of
// its orders tools keeps its whole text, inside the panel, over no other.
void TestCWt::cancelButtonsReadableWhenNarrow()
{
    QFETCH(QString, name);
    auto p = page();
    // The geometry checks below need a page that is really shown and laid out at this width.
    QVERIFY(showPage(p.get(), QSize(800, 500)));
    CWtWidget* panel = p->ordersPanel();
    panel->SelectTabBarWidget(CWtWidget::EntrustTable, -1);
    LUMO_TRY_VERIFY(panel->isIdle(CWtWidget::EntrustTable));
    auto* button = panel->findChild<QPushButton*>(name);
    QVERIFY(button);
    LUMO_TRY_VERIFY(button->isVisible());
    // The size hint is the width the button asks for with its present text, so a narrower button
    // would cut the text.
    QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    // Mapped to the panel's coordinates, because the buttons may sit in different parents and
    // their own positions could not be compared.
    const QRect at(button->mapTo(panel, QPoint(0, 0)), button->size());
    QVERIFY(panel->rect().contains(at));
    // Two levels up is the container searched for the other buttons. The button itself and hidden
    // ones are skipped, as neither can cover it.
    for (QPushButton* other : button->parentWidget()->parentWidget()->findChildren<QPushButton*>()) {
        if (other != button && other->isVisible())
            QVERIFY(!QRect(other->mapTo(panel, QPoint(0, 0)), other->size()).intersects(at));
    }
}

// The orders grid's footer on a page 800 px wide: all of it shows.
void TestCWt::footerWholeWhenNarrow()
{
    auto p = page();
    QVERIFY(showPage(p.get(), QSize(800, 500)));
    CWtWidget* panel = p->ordersPanel();
    panel->SelectTabBarWidget(CWtWidget::EntrustTable, -1);
    LUMO_TRY_VERIFY(panel->isIdle(CWtWidget::EntrustTable));
    QLabel* footer = footerOf(panel->grid(CWtWidget::EntrustTable));
    QVERIFY(footer);
    LUMO_TRY_VERIFY(footer->isVisible());
    const QRect room = footer->contentsRect();
    // Wraps the text at the width the label has, with a height of 10000 that sets no practical
    // limit. The result is the height the text really needs; its width exceeds the room when a
    // single word is too long to wrap.
    const QRect needed = footer->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap,
                                                            footer->text());
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(), "the footer is not cut off");
    const QRect at(footer->mapTo(panel, QPoint(0, 0)), footer->size());
    QVERIFY(panel->rect().contains(at));
}

void TestCWt::sides_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("batch");
    // Side 0 is expected for the ids ending in r and side 1 for those ending in c; the pl ids are
    // the batch forms.
    QTest::newRow("ptmr") << "ptmr" << 0 << false;
    QTest::newRow("ptmc") << "ptmc" << 1 << false;
    QTest::newRow("plmr") << "plmr" << 0 << true;
    QTest::newRow("plmc") << "plmc" << 1 << true;
}

void TestCWt::sides()
{
    QFETCH(QString, id);
    QFETCH(int, side);
    QFETCH(bool, batch);
    // The temporary byte array lives until the end of this statement, long enough for page() to
    // read the pointer.
    auto p = page(id.toLatin1().constData());
    QCOMPARE(p->orderPart()->orderForm()->side(), side);
    QCOMPARE(p->orderPart()->orderForm()->isBatch(), batch);
}

void TestCWt::doubleClickedHoldingReachesOrderForm()
{
    m_counter->queueRows("410503", {holding(3)});
    auto p = page();
    QVERIFY(showPage(p.get(), QSize(1200, 500)));
    LUMO_TRY_VERIFY(p->ordersPanel()->isIdle(CWtWidget::HoldTable));
    // The spy has to be connected before the double-click, or the signal would pass unseen.
    QSignalSpy reached(p->orderPart(), &CWtAndHqModule::signal_OnDoubleClickedHolder);
    doubleClickCell(p->ordersPanel()->grid(CWtWidget::HoldTable), 0, 1);
    LUMO_TRY_COMPARE(reached.size(), 1);
    // holding(3) is listed under code 600003, so this shows that the clicked row's own code
    // arrived.
    QCOMPARE(reached.first().first().toString(), QStringLiteral("600003"));
    // No group topic: no end-point message.
    QVERIFY(BusTap::sentBy(p->ordersPanel()->getLEndPoint()).isEmpty());
}

// The order part's refresh signal reloads the table the panel shows.
void TestCWt::orderPartRefreshReloadsShownTable()
{
    m_counter->queueRows("410503", {holding(3)});
    auto p = page();
    // The opening query must be finished first: a refresh that finds the table still loading sends
    // no query.
    LUMO_TRY_VERIFY(p->ordersPanel()->isIdle(CWtWidget::HoldTable));
    QCOMPARE(countOf(*m_counter, "410503"), 1);
    m_counter->queueRows("410503", {holding(3)});
    emit p->orderPart()->signal_AutoRefreshData();
    // Compared without waiting, so the refresh has to send its query inside the signal's call.
    QCOMPARE(countOf(*m_counter, "410503"), 2);
    LUMO_TRY_VERIFY(p->ordersPanel()->isIdle(CWtWidget::HoldTable));
}

void TestCWt::accountSwitchReachesInnerPages()
{
    auto p = page();
    LUMO_TRY_VERIFY(p->ordersPanel()->isIdle(CWtWidget::HoldTable));
    const QString other = m_counter->GetAccountList().at(2);
    // Drops the opening holdings query from the record, so that what is found below comes from the
    // switch alone.
    m_counter->clearRequests();
    p->setCurrCustId(other);
    QCOMPARE(p->getCurrCustId(), other);
    QCOMPARE(p->ordersPanel()->getCurrCustId(), other);
    QCOMPARE(p->orderPart()->orderForm()->getCurrCustId(), other);
    const auto sent = requestsOf(*m_counter, "410503");
    QCOMPARE(sent.size(), 1);   // one refresh of the panel
    // The expected fund id comes from the new account's own session. Comparing it with the request
    // shows that the query was sent for that account, not merely that the pages display its
    // number.
    const QByteArray fund = QByteArray::fromStdString(
        m_counter->GetLoginSession(other.toUtf8().constData())->GetAccountInfo()->fundid);
    QCOMPARE(field(sent.first(), "fundid"), fund);
}

void TestCWt::groupsPassedOn()
{
    auto p = page();
    QVERIFY(p->setScreenGroup("s1"));
    QVERIFY(p->setMessageGroup("m1"));
    QCOMPARE(p->ordersPanel()->getScreenId(), QByteArray("s1"));
    QCOMPARE(p->ordersPanel()->GetMessageGroup(), QByteArray("m1"));
    QCOMPARE(p->orderPart()->GetMessageGroup(), QByteArray("m1"));
    // The screen group goes to the panel alone; the page's own screen id stays empty.
    QCOMPARE(p->getScreenId(), QByteArray());
}

void TestCWt::hotKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("prompt");
    const int alt = Qt::AltModifier;
    // The table column holds the index expected after the key: 0 holdings, 1 orders, 2 trades. A
    // key that is not consumed leaves the page on 0, where it opened.
    QTest::newRow("Alt+2 orders") << int(Qt::Key_2) << alt << true << 1 << QString();
    QTest::newRow("Alt+3 trades") << int(Qt::Key_3) << alt << true << 2 << QString();
    QTest::newRow("Alt+1 holdings") << int(Qt::Key_1) << alt << true << 0 << QString();
    // The four cancel keys also bring up the orders table. No orders are queued, so each ends in
    // its own "nothing to cancel" prompt, which tells the four apart.
    QTest::newRow("Alt+C checked") << int(Qt::Key_C) << alt << true << 1 << QStringLiteral("请选中想要撤单的委托");
    QTest::newRow("Alt+Q all") << int(Qt::Key_Q) << alt << true << 1 << QStringLiteral("当前结果中没有可撤委托");
    QTest::newRow("Alt+B buys") << int(Qt::Key_B) << alt << true << 1 << QStringLiteral("当前结果中没有买入可撤委托");
    QTest::newRow("Alt+S sells") << int(Qt::Key_S) << alt << true << 1 << QStringLiteral("当前结果中没有卖出可撤委托");
    QTest::newRow("Alt+X nothing") << int(Qt::Key_X) << alt << false << 0 << QString();
    QTest::newRow("plain 1 nothing") << int(Qt::Key_1) << 0 << false << 0 << QString();
}

void TestCWt::hotKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, consumed);
    QFETCH(int, table);
    QFETCH(QString, prompt);
    auto p = page();
    LUMO_TRY_VERIFY(p->ordersPanel()->isIdle(CWtWidget::HoldTable));
    // A stack object with a parent: it is declared after the page, so it is destroyed first and
    // leaves its parent, which then does not try to delete it.
    QLineEdit edit;   // a focusable child as the host would filter it
    edit.setParent(p->orderPart());
    edit.installEventFilter(p.get());
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    // Calling the filter directly exposes its return value: true means the key goes no further.
    // Alt+2 must give true, Alt+X false.
    QCOMPARE(p->eventFilter(&edit, &press), consumed);
    LUMO_TRY_COMPARE(shownTable(p.get()), table);
    deliverQueued();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    // Exactly one prompt for the cancel keys, none for the others. Taking the records also empties
    // them before the second press.
    QCOMPARE(prompts.size(), prompt.isEmpty() ? 0 : 1);
    if (!prompt.isEmpty())
        QCOMPARE(prompts.first().text, prompt);
    // The same key again, this time delivered by Qt, to see whether the edit receives it.
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));   // through the installed filter
    if (consumed)
        QVERIFY(edit.text().isEmpty());   // the key never reached the edit
    else if (modifiers == 0)
        QCOMPARE(edit.text(), QStringLiteral("1"));
    // The second press of a cancel key prompts again; that record is not compared and is dropped
    // here.
    PromptSeam::clear();
}

void TestCWt::hotKeyLowerCaseNeverMatches()
{
    // Matching respects case: "ctrl+f1" does not match a press of Ctrl+F1, while "Ctrl+F1" does.
    m_counter->settings().keyTradesTab = "ctrl+f1";
    auto p = page();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(!p->eventFilter(p.get(), &press));
    m_counter->settings().keyTradesTab = "Ctrl+F1";   // read at each press
    QVERIFY(p->eventFilter(p.get(), &press));
    LUMO_TRY_COMPARE(shownTable(p.get()), 2);
    m_counter->settings().keyTradesTab = "";
    m_counter->settings().keyHoldTab = "";
    // With both settings empty, a press with key code 0 and no modifier must still match nothing:
    // an empty setting means no hot key, not a key without a name.
    QKeyEvent bare(QEvent::KeyPress, 0, Qt::NoModifier);
    QVERIFY(!p->eventFilter(p.get(), &bare));
}

void TestCWt::labelsFollowSettings()
{
    m_counter->settings().keyHoldTab = "";
    auto p = page();
    auto* bar = p->ordersPanel()->findChild<CSwitchEx*>(QStringLiteral("switchex_widget"));
    QVERIFY(bar);
    // Reads the labels afresh at each call, so the same lambda serves before and after the
    // refresh.
    auto labels = [bar]() {
        QStringList list;
        for (const SwitchItem* item : bar->items())
            list << item->label;
        return list;
    };
    // An empty key setting still leaves its brackets in the label: "持仓()".
    QCOMPARE(labels(), (QStringList{QStringLiteral("持仓()"), QStringLiteral("委托(Alt+2)"), QStringLiteral("成交(Alt+3)")}));
    auto* all = p->ordersPanel()->findChild<QPushButton*>(QStringLiteral("pushButton_withdraw_all"));
    QCOMPARE(all->text(), QStringLiteral("全撤(Alt+Q)"));
    m_counter->settings().keyHoldTab = "F2";
    m_counter->settings().keyCancelAll = "F3";
    // Changing a setting does not touch the texts by itself; the old key stays on the button until
    // RefreshFormInfo() runs.
    QCOMPARE(all->text(), QStringLiteral("全撤(Alt+Q)"));
    LUMO_TRY_VERIFY(p->ordersPanel()->isIdle(CWtWidget::HoldTable));
    p->RefreshFormInfo();
    QCOMPARE(labels().first(), QStringLiteral("持仓(F2)"));
    QCOMPARE(all->text(), QStringLiteral("全撤(F3)"));
    // 撤单 shows no key in its text, although Alt+C triggers it.
    QCOMPARE(p->ordersPanel()->findChild<QPushButton*>(QStringLiteral("pushButton_withdraw"))->text(),
             QStringLiteral("撤单"));
    QCOMPARE(p->ordersPanel()->findChild<QPushButton*>(QStringLiteral("pushButton_withdraw_buy"))->text(),
             QStringLiteral("撤买(Alt+B)"));
}

void TestCWt::noTradingService()
{
    // Built directly rather than through page(), which would pass the counter. The calls below
    // must all get by without a service.
    CWt p(nullptr, params(), 0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::AltModifier);
    // Alt+1 is consumed when a counter is present; here the filter has to let it through.
    QVERIFY(!p.eventFilter(&p, &press));
    p.RefreshFormInfo();
    p.setCurrCustId(QStringLiteral("10000002"));
    // The refresh and the switch must not leave the table marked as loading, since no answer could
    // ever end that state.
    QVERIFY(p.ordersPanel()->isIdle(CWtWidget::HoldTable));
}

void TestCWt::deletedDuringRefusedSendPrompt_data()
{
    QTest::addColumn<bool>("switchAccount");
    // Two ways into the same refused query: a plain refresh, and the refresh that an account
    // switch causes.
    QTest::newRow("refresh") << false;
    QTest::newRow("account switch") << true;
}

// The panel's refused holdings query asks "请求失败!", and the host deletes
// the page meanwhile: the page touches nothing of itself afterwards.
void TestCWt::deletedDuringRefusedSendPrompt()
{
    QFETCH(bool, switchAccount);
    m_counter->queueRows("410503", {holding(1)});
    std::unique_ptr<CWt> owner = page();
    CWt* p = owner.get();
    // Becomes null when the page is deleted, which is how the test learns of it; the raw pointer p
    // would just dangle.
    QPointer<CWt> alive(p);
    // The opening query has to be answered first, so that the refusal set below meets the query
    // sent by the refresh or the switch.
    LUMO_TRY_VERIFY(p->ordersPanel()->isIdle(CWtWidget::HoldTable));
    // Set up before the call that prompts, because the prompt opens within that call. The lambda
    // holds owner by reference, so owner must outlive the prompt.
    dropPageOnNextPrompt([&owner]() { owner.reset(); });
    m_counter->refuseNextSend("410503");
    // Either call may return after the page is gone, so p must not be used from here on.
    if (switchAccount)
        p->setCurrCustId(m_counter->GetAccountList().at(1));
    else
        p->RefreshFormInfo();
    LUMO_TRY_VERIFY(!alive);
    // No answer left over means the prompt did open and used the prepared one.
    QCOMPARE(ModalGuard::instance()->pendingAnswers(), 0);
}

// The moc output is included after this because the Q_OBJECT class is defined in this source and
// not in a header, and the generated code needs its full definition.
LUMO_GUI_TEST_MAIN(TestCWt)
#include "tst_cwt.moc"
