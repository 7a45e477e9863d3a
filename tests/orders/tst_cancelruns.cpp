// The confirmed cancel runs of the cancel page, the orders panel and the
// ordinary order page, driven by real clicks, keys and double-clicks: what
// the user confirmed goes out on the account it was confirmed for, in full,
// each order once; the re-query follows the run's last send; and a page that
// the host deletes inside a prompt of a double-click or of a scroll to the
// next page is never touched again.
#include "CWt.h"
#include "CWtWidget.h"
#include "CancelOrder.h"
#include "ModuleEntry.h"
#include "OrderCancelBatch.h"
#include "OrdersFixture.h"

#include <NuqTrade.h>

#include <QPushButton>
#include <QScrollBar>
#include <QSet>

#include "LumoTestKit.h"

using namespace OrdersFixture;

namespace {

enum Action { Ticked, CancelAll, DoubleClick, HotKey };

// One screen that cancels orders: the page the host holds, its orders grid,
// and the query that lists its orders again after a run.
struct Screen
{
    std::unique_ptr<CLumoTradePage> page;
    OrderGrid* grid = nullptr;
    QByteArray requery;
};

} // namespace

Q_DECLARE_METATYPE(Action)

class TestCancelRuns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void accountGoneDuringQuestion_data();
    void accountGoneDuringQuestion();
    void accountGoneDuringRun_data();
    void accountGoneDuringRun();
    void secondStartDuringRun_data();
    void secondStartDuringRun();
    void deletedInDoubleClickPrompt_data();
    void deletedInDoubleClickPrompt();
    void deletedInScrollPrompt_data();
    void deletedInScrollPrompt();

private:
    // The module's page, shown, with these orders listed.
    void open(Screen& screen, const QString& module, const QList<SimCounter::Row>& rows);
    void start(Screen& screen, Action action);
    QPushButton* button(const Screen& screen, const char* name) const
    {
        return screen.page->findChild<QPushButton*>(QLatin1String(name));
    }
    OrderCancelBatch* batch(const Screen& screen) const;
    QString other() const { return m_counter->GetAccountList().at(1); }

    std::unique_ptr<SimCounter> m_counter;
};

void TestCancelRuns::initTestCase()
{
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
    QVERIFY(g_endpoint);
}

void TestCancelRuns::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setScripted(true);
    m_counter->setFillInterval(0);
    PromptSeam::clear();
    BusTap::clear();
}

void TestCancelRuns::cleanup()
{
    PromptSeam::setActive(true);
    ModalGuard::instance()->clearAnswers();
    if (CMessageBox* box = progressBox())
        box->close();
    QTRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
    PromptSeam::clear();
}

void TestCancelRuns::open(Screen& screen, const QString& module, const QList<SimCounter::Row>& rows)
{
    screen.page.reset(qobject_cast<CLumoTradePage*>(CreateModuleWidget(module, params(), m_counter.get())));
    if (!screen.page)
        return;
    const QSize size = module == QLatin1String("ptmr") ? QSize(1300, 500) : QSize(900, 400);
    if (!showPage(screen.page.get(), size))
        return;
    if (auto* cancel = qobject_cast<CancelOrder*>(screen.page.get())) {
        m_counter->queueRows("410415", rows);
        cancel->RefreshFormInfo();
        LUMO_TRY_VERIFY(!cancel->isLoading());
        screen.grid = cancel->grid();
        screen.requery = "410415";
        return;
    }
    auto* panel = qobject_cast<CWtWidget*>(screen.page.get());
    if (auto* page = qobject_cast<CWt*>(screen.page.get()))
        panel = page->ordersPanel();
    if (!panel)
        return;
    LUMO_TRY_VERIFY(panel->isIdle(CWtWidget::HoldTable));
    m_counter->queueRows("410510", rows);
    panel->OnclickedEntrustBtn();
    LUMO_TRY_VERIFY(panel->isIdle(CWtWidget::EntrustTable));
    screen.grid = panel->grid(CWtWidget::EntrustTable);
    screen.requery = "410510";
    return;
}

OrderCancelBatch* TestCancelRuns::batch(const Screen& screen) const
{
    if (auto* page = qobject_cast<CWt*>(screen.page.get()))
        return page->ordersPanel()->findChild<OrderCancelBatch*>();
    return screen.page->findChild<OrderCancelBatch*>();
}

// What the user does to cancel: every row ticked and 撤单, 全撤, a
// double-click on the first order, or the hot key of 全撤.
void TestCancelRuns::start(Screen& screen, Action action)
{
    CLumoTradePage* page = screen.page.get();
    switch (action) {
    case Ticked:
        for (int row = 0; row < screen.grid->rowCount(); ++row)
            screen.grid->setCheck(row, OrderRows::Checked);
        QTest::mouseClick(qobject_cast<CancelOrder*>(page) ? button(screen, "pushButton_cancelOrder")
                                                            : button(screen, "pushButton_withdraw"),
                          Qt::LeftButton);
        break;
    case CancelAll:
        QTest::mouseClick(button(screen, "pushButton_withdraw_all"), Qt::LeftButton);
        break;
    case DoubleClick:
        doubleClickCell(screen.grid, 0, 2);
        break;
    case HotKey:
        page->installEventFilter(page);   // as the host installs it
        QTest::keyClick(page, Qt::Key_Q, Qt::AltModifier);
        break;
    }
}

void TestCancelRuns::accountGoneDuringQuestion_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("logout");
    QTest::newRow("cancel page, ticked, switch") << "cd" << Ticked << false;
    QTest::newRow("cancel page, 全撤, switch") << "cd" << CancelAll << false;
    QTest::newRow("cancel page, 全撤, logout") << "cd" << CancelAll << true;
    QTest::newRow("cancel page, double-click, switch") << "drkcwt" << DoubleClick << false;
    QTest::newRow("orders panel, double-click, switch") << "drwt" << DoubleClick << false;
    QTest::newRow("orders panel, double-click, logout") << "md_drwt" << DoubleClick << true;
    QTest::newRow("order page, double-click, switch") << "ptmr" << DoubleClick << false;
    QTest::newRow("order page, hot key, switch") << "ptmr" << HotKey << false;
}

// The account switches, or logs out, while the question is open, and the
// user confirms: nothing of it goes out, on either account.
void TestCancelRuns::accountGoneDuringQuestion()
{
    QFETCH(QString, module);
    QFETCH(Action, action);
    QFETCH(bool, logout);
    m_counter->settings().confirmCancel = 1;
    Screen screen;
    open(screen, module, orders(3));
    QVERIFY(screen.grid);
    QCOMPARE(screen.grid->rowCount(), 3);
    PromptSeam::setActive(false);
    bool asked = false;
    CLumoTradePage* page = screen.page.get();
    ModalGuard::instance()->answerNext([&](QWidget* modal) {
        asked = true;
        if (logout)
            m_counter->logout(kCust);
        else
            page->setCurrCustId(other());
        static_cast<QDialog*>(modal)->accept();
    });
    start(screen, action);
    LUMO_TRY_VERIFY(asked);
    PromptSeam::setActive(true);
    deliverQueued();
    LUMO_TRY_VERIFY(!batch(screen)->isRunning());
    QCOMPARE(countOf(*m_counter, "410413"), 0);
    QVERIFY(!progressBox());
}

void TestCancelRuns::accountGoneDuringRun_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("logout");
    QTest::newRow("cancel page, switch") << "cd" << false;
    QTest::newRow("cancel page, logout") << "cd" << true;
    QTest::newRow("orders panel, switch") << "drwt" << false;
    QTest::newRow("order page, logout") << "ptmr" << true;
}

// The account goes while the run sends: the rest is not sent, nothing goes
// out on the other account, and the progress box says how many went.
void TestCancelRuns::accountGoneDuringRun()
{
    QFETCH(QString, module);
    QFETCH(bool, logout);
    m_counter->settings().confirmCancel = 0;
    Screen screen;
    open(screen, module, orders(40));
    QVERIFY(screen.grid);
    start(screen, CancelAll);
    LUMO_TRY_VERIFY(countOf(*m_counter, "410413") >= 3);
    if (logout)
        m_counter->logout(kCust);
    else
        screen.page->setCurrCustId(other());
    LUMO_TRY_VERIFY(!batch(screen)->isRunning());
    const auto sent = requestsOf(*m_counter, "410413");
    QVERIFY(sent.size() < 40);
    for (const SimCounter::Recorded& request : sent)
        QCOMPARE(field(request, "custid"), QByteArray(kCust));
    CMessageBox* box = progressBox();
    QVERIFY(box);
    const QString note = QStringLiteral("已发送%1笔，其余%2笔未发送").arg(sent.size()).arg(40 - sent.size());
    QVERIFY2(boxText(box).contains(note), qPrintable(boxText(box)));
}

void TestCancelRuns::secondStartDuringRun_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<Action>("second");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("cancel page, 全撤 again") << "cd" << CancelAll << false;
    QTest::newRow("cancel page, 全撤 again, box closed") << "cd" << CancelAll << true;
    QTest::newRow("cancel page, double-click, box closed") << "sdcd" << DoubleClick << true;
    QTest::newRow("orders panel, 撤单, box closed") << "drwt" << Ticked << true;
    QTest::newRow("order page, hot key, box closed") << "ptmr" << HotKey << true;
}

// A second cancel while a run of 40 sends does nothing: every order goes out
// once, and the page lists its orders again only after the last send.
void TestCancelRuns::secondStartDuringRun()
{
    QFETCH(QString, module);
    QFETCH(Action, second);
    QFETCH(bool, closeBox);
    m_counter->settings().confirmCancel = 1;
    Screen screen;
    open(screen, module, orders(40));
    QVERIFY(screen.grid);
    start(screen, CancelAll);
    QCOMPARE(PromptSeam::takeRecords().size(), 1);   // the question, confirmed
    LUMO_TRY_VERIFY(countOf(*m_counter, "410413") >= 6);
    QPointer<CMessageBox> box = progressBox();
    QVERIFY(box);
    const int listed = countOf(*m_counter, screen.requery);
    if (closeBox) {
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
        LUMO_TRY_VERIFY(!box);
    }
    start(screen, second);
    deliverQueued();
    QVERIFY(batch(screen)->isRunning());
    QCOMPARE(PromptSeam::records().size(), 0);   // no second question
    QCOMPARE(progressBox(), box.data());         // nor a second box
    LUMO_TRY_VERIFY(!batch(screen)->isRunning());
    const auto sent = requestsOf(*m_counter, "410413");
    QSet<QByteArray> numbers;
    for (const SimCounter::Recorded& request : sent)
        numbers.insert(field(request, "ordersno"));
    QCOMPARE(sent.size(), 40);
    QCOMPARE(numbers.size(), 40);
    if (!closeBox) {
        QCOMPARE(countOf(*m_counter, screen.requery), listed);
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
    }
    LUMO_TRY_COMPARE(countOf(*m_counter, screen.requery), listed + 1);
    const QList<SimCounter::Recorded> all = m_counter->requests();
    int lastCancel = -1;
    int requery = -1;
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).funcid == "410413")
            lastCancel = i;
        if (all.at(i).funcid == screen.requery)
            requery = i;
    }
    QVERIFY2(requery > lastCancel, "the orders are listed again after the last cancel");
}

void TestCancelRuns::deletedInDoubleClickPrompt_data()
{
    QTest::addColumn<QString>("module");
    QTest::newRow("cancel page") << "cd";
    QTest::newRow("cancel page of the host") << "md_cd";
    QTest::newRow("orders panel") << "md_drwt";
    QTest::newRow("order page") << "ptmc";
}

// The host deletes the page while the question of a real double-click on an
// order is open: nothing of the page or of the grid is touched afterwards.
void TestCancelRuns::deletedInDoubleClickPrompt()
{
    QFETCH(QString, module);
    Screen screen;
    open(screen, module, orders(2));
    QVERIFY(screen.grid);
    QPointer<CLumoTradePage> alive(screen.page.get());
    dropPageOnNextPrompt([&screen]() { screen.page.reset(); });
    doubleClickCell(screen.grid, 0, 2);
    LUMO_TRY_VERIFY(!alive);
    QCOMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    QCOMPARE(countOf(*m_counter, "410413"), 0);
}

void TestCancelRuns::deletedInScrollPrompt_data()
{
    QTest::addColumn<QString>("module");
    QTest::newRow("cancel page") << "drkcwt";
    QTest::newRow("orders panel") << "drwt";
}

// Clicks on the scroll bar take the grid to the bottom of a full page; the
// next page's send is refused, and the host deletes the page inside
// "请求失败!".
void TestCancelRuns::deletedInScrollPrompt()
{
    QFETCH(QString, module);
    Screen screen;
    open(screen, module, orders(200));
    QVERIFY(screen.grid);
    QTableView* table = screen.grid->view()->tableWidget();
    LUMO_TRY_VERIFY(table->verticalScrollBar()->maximum() > 0);
    QPointer<CLumoTradePage> alive(screen.page.get());
    m_counter->refuseNextSend(screen.requery);
    dropPageOnNextPrompt([&screen]() { screen.page.reset(); });
    // Clicks on the scroll bar below its slider, a page a click.
    QPointer<QScrollBar> bar(table->verticalScrollBar());
    const QPoint below(bar->width() / 2, bar->height() - bar->width() - 2);
    for (int turn = 0; turn < 100 && bar && bar->value() < bar->maximum(); ++turn) {
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, below);
        if (bar)
            QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, below);
    }
    LUMO_TRY_VERIFY(!alive);
    QCOMPARE(ModalGuard::instance()->pendingAnswers(), 0);
}

LUMO_GUI_TEST_MAIN(TestCancelRuns)
#include "tst_cancelruns.moc"
