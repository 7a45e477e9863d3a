// The funds-and-shares page against the scripted counter: the three queries
// of a refresh, the money strip, the holdings load and its ratios, account
// switches and the four dialogs.
#include "CapitalStock.h"

#include "CComDataModel.h"
#include "CommonDlg.h"
#include "FundsFixture.h"
#include "GridAccess.h"
#include "SimCounter.h"

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

using namespace FundsFixture;
using Fields = QList<SimCounter::Field>;

// Each test drives one page through a scripted counter: answers are queued by function number
// first, then setCurrCustId or RefreshFormInfo starts a load, and waitIdle lets the answers
// arrive. Qt Test runs init and cleanup around every test and every data row, so no queued answer,
// delay or recorded request carries over.
class TestCapitalStock : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refreshSendsThreeQueries();
    void refreshWhileLoadingSendsNothing();
    void idleWhenHoldingsNotSent_data();
    void idleWhenHoldingsNotSent();
    void moneyLabels_data();
    void moneyLabels();
    void moneyLabelsShowPlainText();
    void fullPageThenEmpty();
    void failureOnSecondPage();
    void endlessCursor_data();
    void endlessCursor();
    void ratiosInTheGrid();
    void positionsWhenTotalComesLast();
    void accountSwitchDuringLoad();
    void switchToNoLoginEndsTheLoad();
    void dialogs_data();
    void dialogs();
    void dialogFollowsTheAccount();

private:
    void makePage(const char* custid = custA());
    void waitIdle();
    ComDataModel* model() const { return m_page->findChild<ComDataModel*>(); }
    QPushButton* button(const char* name) const { return m_page->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QString label(const char* name) const { return labelText(m_page.get(), name); }
    QByteArray fundOf(const char* custid);

    std::unique_ptr<SimCounter> m_counter;
    std::unique_ptr<CapitalStock> m_page;
};

void TestCapitalStock::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    // Scripted answers come from the queues. A query with nothing queued is answered with no rows,
    // which is how several tests get their 0 records.
    m_counter->setScripted(true);
    PromptSeam::clear();
}

void TestCapitalStock::cleanup()
{
    // The page goes first because it was given the counter's raw pointer. Answers still on their
    // way are then drained before the counter is destroyed, which also covers tests that stop in
    // the middle of a load.
    m_page.reset();
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
    ModalGuard::instance()->closeActiveModal();
}

void TestCapitalStock::makePage(const char* custid)
{
    // A page made here has sent nothing yet, so a test can still queue answers, delays and
    // refusals before it starts the load.
    m_page.reset(new CapitalStock(m_counter.get(), paramsOf(custid)));
    m_page->resize(1000, 500);
    m_page->show();
}

void TestCapitalStock::waitIdle()
{
    // Both conditions are needed. The holdings answer alone re-enables the button, so a money
    // query may still be open then; and having no pending answer would not by itself show that the
    // page left its loading state.
    LUMO_TRY_VERIFY(m_counter->pendingAnswers() == 0 && button("btn_refresh")->isEnabled());
}

QByteArray TestCapitalStock::fundOf(const char* custid)
{
    // The session is dereferenced at once, so custid must be a customer the counter has logged in,
    // such as custA or custB.
    return QByteArray::fromStdString(m_counter->GetLoginSession(custid)->GetAccountInfo()->fundid);
}

void TestCapitalStock::refreshSendsThreeQueries()
{
    makePage();
    QVERIFY(m_counter->requests().isEmpty());   // the constructor sends nothing
    QVERIFY(button("btn_refresh")->isEnabled());
    QVERIFY(button("btn_replacementCost")->isHidden());
    QVERIFY(button("btn_other")->isHidden());
    // The params already name this customer; setting it again still starts the first load.
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    // Nothing has waited for the counter since the send, so the disabled button and the loading
    // text are seen before any answer.
    QVERIFY(!button("btn_refresh")->isEnabled());
    QCOMPARE(label("label_result"), QStringLiteral("数据加载中..."));

    const QByteArray fund = fundOf(custA());
    const QList<SimCounter::Recorded> sent = m_counter->requests();
    QCOMPARE(sent.size(), 3);
    const Fields money{{"custid", custA()}, {"moneytype", "0"}, {"fundid", fund}};
    QCOMPARE(sent.at(0).funcid, QByteArray("410530"));
    // Field lists compare in order, so a reordered request fails as well as a wrong value.
    QCOMPARE(sent.at(0).fields, money);
    QCOMPARE(sent.at(1).funcid, QByteArray("410558"));
    QCOMPARE(sent.at(1).fields, money);
    QCOMPARE(sent.at(2).funcid, QByteArray("410503"));
    // The first page asks for 200 rows with an empty poststr; later pages put the last row's
    // cursor there.
    QCOMPARE(sent.at(2).fields, (Fields{{"market", ""}, {"fundid", fund}, {"stkcode", ""}, {"qryflag", "1"},
                                        {"count", "200"}, {"poststr", ""}, {"secuid", ""}}));
    waitIdle();
    QCOMPARE(label("label_result"), QStringLiteral("查询结果：共 「0」 笔记录"));
    QCOMPARE(label("label_title"), QStringLiteral("查询资金股票"));
}

void TestCapitalStock::refreshWhileLoadingSendsNothing()
{
    makePage();
    m_counter->queueRows("410530", {SimCounter::row({{"fundavl", "1"}})});
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    QCOMPARE(m_counter->requests().size(), 3);
    // From 刷新, the caption bar or the host, before any answer came.
    m_page->RefreshFormInfo();
    // The disabled button swallows this click; the direct call above tests the page's own check.
    button("btn_refresh")->click();
    QCOMPARE(m_counter->requests().size(), 3);
    QCOMPARE(label("label_result"), QStringLiteral("数据加载中..."));
    waitIdle();
    QCOMPARE(label("label_available"), QStringLiteral("1"));
    m_page->RefreshFormInfo();
    // Three from the first load plus three from this one: the ignored calls were not kept for
    // later.
    QCOMPARE(m_counter->requests().size(), 6);
}

void TestCapitalStock::idleWhenHoldingsNotSent_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("sent");      // requests recorded by one refresh
    QTest::addColumn<int>("prompts");
    QTest::newRow("no session") << "unknown customer" << 0 << 0;
    QTest::newRow("empty fund id") << "empty fund" << 0 << 0;
    // A refused send is still recorded, hence 3 requests, and only this case opens a box.
    QTest::newRow("refused send") << "refused" << 3 << 1;
}

// Only the holdings answer ends a load: without the request the page must
// not stay loading and ignore every later refresh.
void TestCapitalStock::idleWhenHoldingsNotSent()
{
    QFETCH(QString, how);
    QFETCH(int, sent);
    QFETCH(int, prompts);
    makePage(how == "unknown customer" ? "99999999" : custA());
    if (how == "empty fund")
        m_counter->setEmptyFundAccount(custA());
    if (how == "refused")
        m_counter->refuseNextSend("410503");
    // No answer is waited for between this call and the checks below, so the page must be idle
    // again when it returns, even though in the refused case the two money queries are still open.
    m_page->RefreshFormInfo();
    QCOMPARE(m_counter->requests().size(), sent);
    const QList<PromptRecord> records = PromptSeam::takeRecords();
    QCOMPARE(records.size(), prompts);
    if (prompts)
        QCOMPARE(records.first().text, QStringLiteral("请求失败!"));
    QVERIFY(button("btn_refresh")->isEnabled());
    QCOMPARE(label("label_result"), QStringLiteral("查询结果：共 「0」 笔记录"));
    waitIdle();

    // The next refresh is not ignored, and sends once the account can.
    m_counter->setEmptyFundAccount(custA(), false);
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    // Recorded requests add up over both refreshes: 0 + 3 = 3 for the first two cases, 3 + 3 = 6
    // for the refused one.
    QCOMPARE(m_counter->requests().size(), sent + 3);
    waitIdle();
}

void TestCapitalStock::moneyLabels_data()
{
    QTest::addColumn<bool>("fundsFail");
    QTest::addColumn<bool>("totalFails");
    QTest::addColumn<QStringList>("money");
    QTest::addColumn<QString>("total");
    // Thousands are grouped and the fraction is kept as sent: 1000000.891 becomes 1,000,000.891
    // and 0.00 stays 0.00. A failed query puts a dash in its own labels and leaves the other
    // query's alone.
    QTest::newRow("both answered")
        << false << false << QStringList{"1,000,000.891", "-1,000", "2,000", "12,345.6", "0.00"} << "1,234,567.5";
    QTest::newRow("funds fail") << true << false << QStringList{"-", "-", "-", "-", "-"} << "1,234,567.5";
    QTest::newRow("total fails")
        << false << true << QStringList{"1,000,000.891", "-1,000", "2,000", "12,345.6", "0.00"} << "-";
}

void TestCapitalStock::moneyLabels()
{
    QFETCH(bool, fundsFail);
    QFETCH(bool, totalFails);
    QFETCH(QStringList, money);
    QFETCH(QString, total);
    makePage();
    if (fundsFail)
        m_counter->queueFailure("410530", QStringLiteral("-1[100]资金查询失败"));
    else
        m_counter->queueRows("410530", {SimCounter::row({{"stkvalue_nonofcash", "1000000.891"}, {"fundavl", "-1000"},
                                                         {"maxdraw", "2000"}, {"fundbal", "12345.6"},
                                                         {"ofcash", "0.00"}})});
    if (totalFails)
        m_counter->queueFailure("410558", QStringLiteral("总资产查询失败"));
    else
        m_counter->queueRows("410558", {SimCounter::row({{"fundassettotal", "1234567.5"}})});
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    waitIdle();
    QCOMPARE((QStringList{label("label_marketValue"), label("label_available"), label("label_withdrawable"),
                          label("label_balance"), label("label_virelle")}),
             money);
    QCOMPARE(label("label_totalAsset"), total);
    QVERIFY(PromptSeam::records().isEmpty());   // no failure opens a box
}

// Markup in a counter's money field is shown as it came, not rendered.
void TestCapitalStock::moneyLabelsShowPlainText()
{
    makePage();
    m_counter->queueRows("410530", {SimCounter::row({{"stkvalue_nonofcash", "<i>"}, {"fundavl", "<b>"},
                                                     {"maxdraw", "<u>"}, {"fundbal", "<s>"}, {"ofcash", "<p>"}})});
    m_counter->queueRows("410558", {SimCounter::row({{"fundassettotal", "<q>"}})});
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    waitIdle();
    const char* const names[] = {"label_totalAsset", "label_marketValue", "label_available",
                                 "label_withdrawable", "label_balance", "label_virelle"};
    const char* const shown[] = {"<q>", "<i>", "<b>", "<u>", "<s>", "<p>"};
    for (int i = 0; i < 6; ++i) {
        const auto* money = m_page->findChild<QLabel*>(QString::fromLatin1(names[i]));
        QVERIFY(money);
        QCOMPARE(money->text(), QString::fromLatin1(shown[i]));
        // text() returns the raw string even when a label renders it as markup, so the format has
        // to be checked as well. The six different tags also catch a value that lands in the wrong
        // label.
        QCOMPARE(money->textFormat(), Qt::PlainText);
    }
}

void TestCapitalStock::fullPageThenEmpty()
{
    makePage();
    // 200 rows fill the requested count, so the page asks again with the last cursor, 200; the
    // empty second answer ends the load.
    m_counter->queueRows("410503", holdings(200));
    m_counter->queueRows("410503", {});
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    waitIdle();
    QCOMPARE(values(*m_counter, "410503", "poststr"), (QList<QByteArray>{"", "200"}));
    QCOMPARE(model()->rowCount(), 200);
    QCOMPARE(label("label_result"), QStringLiteral("查询结果：共 「200」 笔记录"));

    // The next load replaces the rows: an account without holdings empties the grid.
    m_page->RefreshFormInfo();
    waitIdle();
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(label("label_result"), QStringLiteral("查询结果：共 「0」 笔记录"));
}

void TestCapitalStock::failureOnSecondPage()
{
    makePage();
    m_counter->queueRows("410503", holdings(200));
    m_counter->queueFailure("410503", QStringLiteral("-1[100]持仓查询失败"));
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    waitIdle();
    // The first page stays in the grid although the load failed. The next load starts over from an
    // empty cursor and replaces the 200 rows with 3.
    QCOMPARE(model()->rowCount(), 200);
    QCOMPARE(label("label_result"), QStringLiteral("-1[100]持仓查询失败"));   // as the counter sent it
    m_counter->queueRows("410503", holdings(3));
    m_page->RefreshFormInfo();
    waitIdle();
    QCOMPARE(values(*m_counter, "410503", "poststr"), (QList<QByteArray>{"", "200", ""}));
    QCOMPARE(model()->rowCount(), 3);
}

void TestCapitalStock::endlessCursor_data()
{
    QTest::addColumn<QString>("secondPrefix");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("rows");
    // A counter that repeats the last cursor would be asked for ever.
    QTest::newRow("cursor repeated") << "same" << 2 << 400;
    QTest::newRow("cursor empty") << "empty" << 1 << 200;
}

void TestCapitalStock::endlessCursor()
{
    QFETCH(QString, secondPrefix);
    QFETCH(int, requests);
    QFETCH(int, rows);
    makePage();
    if (secondPrefix == "empty") {
        QList<SimCounter::Row> page = holdings(200);
        // poststr is the last field of each built row, so this blanks the cursor of the page's
        // last row. A full page without a cursor ends the load after one request.
        page.last().last().second.clear();
        m_counter->queueRows("410503", page);
    } else {
        m_counter->queueRows("410503", holdings(200));
        // 199 rows plus one built from 200, so this page also ends on cursor 200. The cursor just
        // sent comes back, and the load stops there with 400 rows.
        m_counter->queueRows("410503", holdings(200, 1, QString()).mid(0, 199) + holdings(1, 200));
    }
    // Spare full pages: a load that failed to stop would fetch them and overshoot both expected
    // counts.
    for (int i = 0; i < 3; ++i)
        m_counter->queueRows("410503", holdings(200));
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    waitIdle();
    QCOMPARE(sends(*m_counter, "410503"), requests);
    QCOMPARE(model()->rowCount(), rows);
    QCOMPARE(label("label_result"), QStringLiteral("查询结果：共 「%1」 笔记录").arg(rows));
}

void TestCapitalStock::ratiosInTheGrid()
{
    makePage();
    m_counter->queueRows("410558", {SimCounter::row({{"fundassettotal", "1000"}})});
    m_counter->queueRows("410503",
                         {SimCounter::row({{"stkcode", "600000"}, {"profitprice", "0"}, {"mktval", "110"},
                                           {"proincome", "10"}, {"moneytype", "1"}, {"market", "2"}}),
                          SimCounter::row({{"stkcode", "600001"}, {"profitprice", "9"}, {"mktval", "90"},
                                           {"proincome", "-10"}, {"market", "X"}})});
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    waitIdle();
    ComDataModel* m = model();
    QCOMPARE(m->columnCount(), 21);
    // The column headers show above the rows.
    QHeaderView* header = GetGridTableView(m_page->findChild<Qtitan::Grid*>())->tableWidget()->horizontalHeader();
    LUMO_TRY_VERIFY(header->isVisible() && header->height() > 0);
    QCOMPARE(m->headerData(18, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("仓位(%)"));
    // Column 11 stays blank where profitprice is 0. The second row's -10.00 fits a profit of -10
    // over a cost of 90 + 10 = 100.
    QCOMPARE(column(m, 11), (QStringList{"", "-10.00"}));
    // Market value over total assets, in percent: 110 / 1000 gives 11.00 and 90 / 1000 gives 9.00.
    QCOMPARE(column(m, 18), (QStringList{"11.00", "9.00"}));
    QCOMPARE(column(m, 9), (QStringList{"单击计算", "单击计算"}));
    // The second row has no moneytype and falls back to 人民币; its unknown market X gives a blank in
    // column 17.
    QCOMPARE(column(m, 12), (QStringList{"美元", "人民币"}));
    QCOMPARE(column(m, 17), (QStringList{"深A", ""}));
    // Rows coloured by their floating profit, every cell.
    QCOMPARE(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor("#FF2A48"));
    QCOMPARE(m->data(m->index(1, 20), Qt::ForegroundRole).value<QColor>(), QColor("#4A90E2"));
    // A decimal column hands "单击计算" to the grid as the number 0.
    QCOMPARE(m->data(m->index(0, 9), Qt::DisplayRole).toDouble(), 0.0);
}

void TestCapitalStock::positionsWhenTotalComesLast()
{
    makePage();
    // The total arrives after the holdings, so the rows are loaded while the divisor is still
    // unknown.
    m_counter->setDelay("410558", 500);
    m_counter->queueRows("410558", {SimCounter::row({{"fundassettotal", "1000"}})});
    m_counter->queueRows("410503", {SimCounter::row({{"mktval", "100"}}), SimCounter::row({{"mktval", "250"}})});
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    LUMO_TRY_COMPARE(label("label_totalAsset"), QStringLiteral("1,000"));
    waitIdle();
    // The positions have to be filled in once 1000 arrives: 100 / 1000 is 10.00 and 250 / 1000 is
    // 25.00.
    QCOMPARE(column(model(), 18), (QStringList{"10.00", "25.00"}));
}

void TestCapitalStock::accountSwitchDuringLoad()
{
    makePage();
    // A's answers come late, after the switch to B.
    m_counter->setDelay("410530", 300);
    m_counter->setDelay("410503", 300);
    // Queued answers are used in the order of the requests, so the first of each pair is A's and
    // the second is B's.
    m_counter->queueRows("410530", {SimCounter::row({{"fundavl", "111"}})});
    m_counter->queueRows("410503", holdings(2, 1, "A"));
    m_counter->queueRows("410530", {SimCounter::row({{"fundavl", "222"}})});
    m_counter->queueRows("410503", {SimCounter::row({{"stkcode", "000001"}})});
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    QVERIFY(!button("btn_refresh")->isEnabled());
    // Unlike a refresh during a load, the switch must not be ignored: it sends B's queries at once
    // while A's are still open.
    m_page->setCurrCustId(QString::fromLatin1(custB()));
    QCOMPARE(values(*m_counter, "410503", "fundid"), (QList<QByteArray>{fundOf(custA()), fundOf(custB())}));
    waitIdle();
    // Only B's row and B's 222 may show. A's two rows and its 111 arrive too, and have to be
    // dropped as answers to an abandoned load.
    QCOMPARE(column(model(), 0), QStringList{"000001"});
    QCOMPARE(label("label_available"), QStringLiteral("222"));
    QCOMPARE(label("label_result"), QStringLiteral("查询结果：共 「1」 笔记录"));
}

// The new customer has no login: nothing is asked for it, the old answers
// are dropped, and the page does not go on saying it loads.
void TestCapitalStock::switchToNoLoginEndsTheLoad()
{
    makePage();
    m_counter->queueRows("410503", holdings(3));
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    waitIdle();
    m_counter->setDelay("410503", 300);
    m_counter->queueRows("410503", holdings(5, 1, "A"));
    m_page->RefreshFormInfo();
    QCOMPARE(label("label_result"), QStringLiteral("数据加载中..."));
    m_page->setCurrCustId(QStringLiteral("99999999"));
    QVERIFY(button("btn_refresh")->isEnabled());
    // The count goes back to the 3 rows still in the grid, not to 0. It is checked again below,
    // after the 5 late rows have arrived and been dropped.
    QCOMPARE(label("label_result"), QStringLiteral("查询结果：共 「3」 笔记录"));
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QCOMPARE(model()->rowCount(), 3);
    QCOMPARE(label("label_result"), QStringLiteral("查询结果：共 「3」 笔记录"));
}

void TestCapitalStock::dialogs_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("contentClass");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QByteArray>("funcid");
    QTest::newRow("资产总值") << "btn_totalAsset" << "资产总值" << "CTotalAssetTableWidget" << QSize(1000, 400) << false
                          << QByteArray("410558");
    QTest::newRow("未到期回购") << "btn_buyBack" << "未到期回购" << "CBuyBackTableWidget" << QSize(1000, 400) << false
                           << QByteArray("410560");
    QTest::newRow("股票汇总") << "btn_stock" << "持仓股票汇总" << "CAllStockWidget" << QSize(1000, 400) << false
                          << QByteArray("410504");
    // The help dialog sends no query and has a fixed size, hence the empty function number.
    QTest::newRow("字段含义") << "btn_fieldsMean" << "字段含义" << "CFieldsMeaning" << QSize(604, 480) << true
                          << QByteArray();
}

void TestCapitalStock::dialogs()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, title);
    QFETCH(QString, contentClass);
    QFETCH(QSize, size);
    QFETCH(bool, fixed);
    QFETCH(QByteArray, funcid);
    makePage();
    m_page->setCurrCustId(QString::fromLatin1(custA()));
    waitIdle();
    m_counter->clearRequests();
    QList<QPointer<CCommonDlg>> opened;
    for (int click = 1; click <= 2; ++click) {
        // click() calls the button directly, so the second click works although the first dialog
        // is application-modal and blocks user input to the page.
        button(buttonName.toLatin1().constData())->click();
        const QList<CCommonDlg*> dialogs = m_page->findChildren<CCommonDlg*>();
        QCOMPARE(dialogs.size(), click);   // a new one on every click
        CCommonDlg* dialog = dialogs.last();
        QVERIFY(!opened.contains(dialog));
        opened << dialog;
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->size(), size);
        QCOMPARE(dialog->minimumSize() == dialog->maximumSize(), fixed);
        QWidget* content = nullptr;
        for (QWidget* w : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (QString::fromLatin1(w->metaObject()->className()) == contentClass)
                content = w;
        }
        QVERIFY(content);
        // Each open adds one request, so the total equals the click number.
        QCOMPARE(m_counter->requests().size(), funcid.isEmpty() ? 0 : click);
        if (!funcid.isEmpty())
            QCOMPARE(m_counter->requests().last().funcid, funcid);
    }
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    for (const QPointer<CCommonDlg>& dialog : opened)
        dialog->close();
    // Deletion on close is deferred to the event loop, so it has to be waited for; a QPointer
    // turns null when its dialog is gone.
    for (const QPointer<CCommonDlg>& dialog : opened)
        LUMO_TRY_VERIFY(dialog.isNull());
}

// The caption bar switched to B: the dialogs speak for B, not for the
// customer of the params.
void TestCapitalStock::dialogFollowsTheAccount()
{
    makePage(custA());
    m_page->setCurrCustId(QString::fromLatin1(custB()));
    waitIdle();
    // Clearing drops the load's own requests, so the list below holds just what the dialog sends.
    m_counter->clearRequests();
    button("btn_stock")->click();
    QCOMPARE(values(*m_counter, "410504", "fundid"), QList<QByteArray>{fundOf(custB())});
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    for (CCommonDlg* dialog : m_page->findChildren<CCommonDlg*>())
        dialog->close();
}

LUMO_GUI_TEST_MAIN(TestCapitalStock)
#include "tst_capitalstock.moc"
