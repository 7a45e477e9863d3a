// The total-asset, repurchase and holdings-summary tables of the
// funds-and-shares page against the scripted counter.
#include "CAllStockWidget.h"
#include "CBuyBackTableWidget.h"
#include "CTotalAssetTableWidget.h"

#include "CComDataModel.h"
#include "FundsFixture.h"
#include "SimCounter.h"

#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

using namespace FundsFixture;
using Fields = QList<SimCounter::Field>;

namespace {

// Both sno and the cursor follow i: n = 37 with first = 201 gives rows 201 to 237.
QList<SimCounter::Row> repurchases(int n, int first = 1)
{
    return pagedRows(n, first, QString(), [](int i) {
        return SimCounter::row({{"fundid", "80000001"}, {"sno", QString::number(i)}, {"bsflag", "0S"}});
    });
}

} // namespace

// Each table sends its first query while being constructed, so queued answers, refusals of that
// query and account changes must be in place before open() is called. settle() then waits until
// the counter owes no answer.
class TestFundsDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void requests_data();
    void requests();
    void nothingSentWithoutFundId_data();
    void nothingSentWithoutFundId();
    void refusedFirstSend_data();
    void refusedFirstSend();

    void totalAssetCells();
    void totalAssetEmptyAndFailed();

    void repurchasePages_data();
    void repurchasePages();
    void repurchaseFailureAfterFullPages();
    void repurchaseRefusedChainedSend();

    void summaryRows();
    void summaryFailure();

private:
    template <class Table> std::unique_ptr<Table> open(const char* custid = custA())
    {
        // The counter goes in as a raw pointer and the table has no parent, so the returned
        // unique_ptr owns it. A test's tables are gone before cleanup() destroys the counter.
        auto table = std::make_unique<Table>(m_counter.get(), paramsOf(custid), nullptr);
        table->show();
        return table;
    }
    void settle() { LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0); }

    std::unique_ptr<SimCounter> m_counter;
};

void TestFundsDialogs::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    m_counter->setScripted(true);
    // The box records are shared by all tests, so leftovers of an earlier one would upset the
    // counts.
    PromptSeam::clear();
}

void TestFundsDialogs::cleanup()
{
    // Tests such as requests() end with an answer still on its way. It is drained while the
    // counter still exists, after the table that asked for it is gone.
    settle();
    m_counter.reset();
}

void TestFundsDialogs::requests_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<Fields>("fields");
    // The first two queries send an empty fundid; only the summary names the account, here
    // 80000002 for customer B. The order of the fields counts as well as their values.
    QTest::newRow("total assets") << 0 << QByteArray("410558") << Fields{{"moneytype", ""}, {"fundid", ""}};
    QTest::newRow("repurchases") << 1 << QByteArray("410560")
                                 << Fields{{"fundid", ""}, {"count", "200"}, {"poststr", ""}};
    QTest::newRow("holdings summary") << 2 << QByteArray("410504")
                                      << Fields{{"market", ""}, {"fundid", "80000002"}, {"stkcode", ""}, {"secuid", ""}};
}

// Each dialog sends its query from its constructor, for the customer of its params.
void TestFundsDialogs::requests()
{
    QFETCH(int, which);
    QFETCH(QByteArray, funcid);
    QFETCH(Fields, fields);
    std::unique_ptr<QWidget> table;
    if (which == 0)
        table = open<CTotalAssetTableWidget>(custB());
    else if (which == 1)
        table = open<CBuyBackTableWidget>(custB());
    else
        table = open<CAllStockWidget>(custB());
    // No waiting is needed: the request is recorded by the time open() returns.
    const QList<SimCounter::Recorded> sent = m_counter->requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().funcid, funcid);
    QCOMPARE(sent.first().fields, fields);
    if (which < 2)
        QCOMPARE(labelText(table.get(), "label_result"), QStringLiteral("数据加载中..."));
}

void TestFundsDialogs::nothingSentWithoutFundId_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("customer not logged in") << false;
    QTest::newRow("empty fund id") << true;
}

void TestFundsDialogs::nothingSentWithoutFundId()
{
    QFETCH(bool, loggedIn);
    // With false the account keeps its fund id, but the tables are opened for a customer without a
    // login. With true, customer A is logged in and has an empty fund id. Neither case may send,
    // even though two of the queries carry an empty fundid anyway.
    m_counter->setEmptyFundAccount(custA(), loggedIn);
    const char* custid = loggedIn ? custA() : "99999999";
    auto total = open<CTotalAssetTableWidget>(custid);
    auto repos = open<CBuyBackTableWidget>(custid);
    auto summary = open<CAllStockWidget>(custid);
    QVERIFY(m_counter->requests().isEmpty());
    QVERIFY(PromptSeam::records().isEmpty());
    QCOMPARE(labelText(total.get(), "label_result"), QStringLiteral("数据加载中..."));
    QCOMPARE(labelText(repos.get(), "label_result"), QStringLiteral("数据加载中..."));
}

void TestFundsDialogs::refusedFirstSend_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("label");
    QTest::newRow("total assets") << 0 << "查询结果：共 [0] 笔记录。";
    QTest::newRow("repurchases") << 1 << "查询结果：共「0」笔记录";
    QTest::newRow("holdings summary") << 2 << "";
}

void TestFundsDialogs::refusedFirstSend()
{
    QFETCH(int, which);
    QFETCH(QString, label);
    std::unique_ptr<QWidget> table;
    if (which == 0) {
        m_counter->refuseNextSend("410558");
        table = open<CTotalAssetTableWidget>();
    } else if (which == 1) {
        m_counter->refuseNextSend("410560");
        table = open<CBuyBackTableWidget>();
    } else {
        m_counter->refuseNextSend("410504");
        table = open<CAllStockWidget>();
    }
    // The refusal is reported before open() returns, so the box is there without waiting for an
    // answer.
    const QList<PromptRecord> records = PromptSeam::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().title, QStringLiteral("提示"));
    QCOMPARE(records.first().text, QStringLiteral("请求失败!"));
    if (!label.isEmpty())
        QCOMPARE(labelText(table.get(), "label_result"), label);
}

void TestFundsDialogs::totalAssetCells()
{
    // The three rows cover the fallbacks: status 0 is 正常, while 1 and a blank are both 异常;
    // moneytype 2 is 港币, while abc and 0 both give 人民币.
    m_counter->queueRows("410558",
                         {SimCounter::row({{"fundid", "80000001"}, {"status", "0"}, {"moneytype", "0"},
                                           {"fundassettotal", "5000"}, {"fundassetof", "123.4567"}}),
                          SimCounter::row({{"fundid", "80000009"}, {"status", "1"}, {"moneytype", "abc"},
                                           {"fundassetof", "100"}}),
                          SimCounter::row({{"fundid", "80000001"}, {"status", ""}, {"moneytype", "2"}})});
    auto table = open<CTotalAssetTableWidget>();
    settle();
    auto* model = table->findChild<ComDataModel*>();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 16);
    QCOMPARE(column(model, 0), (QStringList{"80000001", "80000009", "80000001"}));
    QCOMPARE(column(model, 1), (QStringList{"正常", "异常", "异常"}));
    QCOMPARE(column(model, 2), (QStringList{"人民币", "人民币", "港币"}));
    // Cut after two decimals, not rounded: 123.4567 gives 123.45, where rounding would give
    // 123.46. 100 gets no decimals added, and a missing field stays blank.
    QCOMPARE(column(model, 6), (QStringList{"123.45", "100", ""}));
    QCOMPARE(labelText(table.get(), "label_result"), QStringLiteral("查询结果：共 [3] 笔记录。"));
    QCOMPARE(model->headerData(15, Qt::Horizontal).toString(), QStringLiteral("协议质押库资产"));
}

void TestFundsDialogs::totalAssetEmptyAndFailed()
{
    m_counter->queueRows("410558", {});
    auto empty = open<CTotalAssetTableWidget>();
    // Queued after the first table has sent its query. Answers are used in order, so the empty one
    // goes to the first table and the failure to the second.
    m_counter->queueFailure("410558", QStringLiteral("-1[200]总资产查询失败"));
    auto failed = open<CTotalAssetTableWidget>();
    settle();
    QCOMPARE(empty->findChild<ComDataModel*>()->rowCount(), 0);
    QCOMPARE(labelText(empty.get(), "label_result"), QStringLiteral("查询结果：共 [0] 笔记录。"));
    QCOMPARE(labelText(failed.get(), "label_result"), QStringLiteral("-1[200]总资产查询失败"));
    QVERIFY(PromptSeam::records().isEmpty());
}

void TestFundsDialogs::repurchasePages_data()
{
    QTest::addColumn<QList<int>>("pages");      // rows of each queued page
    QTest::addColumn<QString>("cursorCase");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("rows");
    // A page of 200 rows asks for another and a shorter one ends the load: 200 + 37 takes two
    // requests, 5 takes one. 200 + 0 needs its second request because a full page cannot tell
    // whether more rows follow.
    QTest::newRow("200 + 37") << QList<int>{200, 37} << "" << 2 << 237;
    QTest::newRow("200 + 0") << QList<int>{200, 0} << "" << 2 << 200;
    QTest::newRow("one short page") << QList<int>{5} << "" << 1 << 5;
    QTest::newRow("nothing") << QList<int>{0} << "" << 1 << 0;
    // A counter that repeats the cursor or gives none would be asked for ever.
    QTest::newRow("cursor repeated") << QList<int>{200, 200, 200} << "repeat" << 2 << 400;
    QTest::newRow("cursor empty") << QList<int>{200, 200} << "empty" << 1 << 200;
}

void TestFundsDialogs::repurchasePages()
{
    QFETCH(QList<int>, pages);
    QFETCH(QString, cursorCase);
    QFETCH(int, requests);
    QFETCH(int, rows);
    int first = 1;
    for (int n : pages) {
        // Normally the numbering runs on, so the second page starts at 201. In the repeat case
        // each page starts at 1 again and ends on cursor 200, so the third queued page is not
        // asked for.
        QList<SimCounter::Row> page = repurchases(n, cursorCase == "repeat" ? 1 : first);
        // An empty page has no last row, hence the check on n. The cleared field is poststr, which
        // pagedRows appends last.
        if (cursorCase == "empty" && n > 0)
            page.last().last().second.clear();
        m_counter->queueRows("410560", page);
        first += n;
    }
    auto table = open<CBuyBackTableWidget>();
    settle();
    QCOMPARE(sends(*m_counter, "410560"), requests);
    QList<QByteArray> cursors{""};
    if (requests > 1)
        cursors << "200";
    QCOMPARE(values(*m_counter, "410560", "poststr"), cursors);
    auto* model = table->findChild<ComDataModel*>();
    QCOMPARE(model->rowCount(), rows);
    QCOMPARE(labelText(table.get(), "label_result"), QStringLiteral("查询结果：共「%1」笔记录").arg(rows));
    // Row 0 exists only when something was loaded; its bsflag 0S reads as 卖出.
    if (rows > 0)
        QCOMPARE(model->getData(0, 7), QStringLiteral("卖出"));
}

void TestFundsDialogs::repurchaseFailureAfterFullPages()
{
    m_counter->queueRows("410560", repurchases(200));
    // Rows 201 to 400 move the cursor on from 200 to 400, so a third request goes out. Its failure
    // leaves both loaded pages in the grid.
    m_counter->queueRows("410560", repurchases(200, 201));
    m_counter->queueFailure("410560", QStringLiteral("-1[300]回购查询失败"));
    auto table = open<CBuyBackTableWidget>();
    settle();
    QCOMPARE(sends(*m_counter, "410560"), 3);
    QCOMPARE(table->findChild<ComDataModel*>()->rowCount(), 400);
    QCOMPARE(labelText(table.get(), "label_result"), QStringLiteral("-1[300]回购查询失败"));
}

// The box, then the count of the rows loaded (not 0); those rows stay.
void TestFundsDialogs::repurchaseRefusedChainedSend()
{
    m_counter->queueRows("410560", repurchases(200));
    auto table = open<CBuyBackTableWidget>();
    // Set before open(), the refusal would hit the first request; set here, it is used up by the
    // request for the second page.
    m_counter->refuseNextSend("410560");   // the first page is already on its way
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 1);
    settle();
    QCOMPARE(PromptSeam::records().first().text, QStringLiteral("请求失败!"));
    // The refused send is recorded too: one accepted, one refused.
    QCOMPARE(sends(*m_counter, "410560"), 2);
    QCOMPARE(table->findChild<ComDataModel*>()->rowCount(), 200);
    QCOMPARE(labelText(table.get(), "label_result"), QStringLiteral("查询结果：共「0」笔记录"));
}

void TestFundsDialogs::summaryRows()
{
    m_counter->queueRows("410504",
                         {SimCounter::row({{"stkcode", "600000"}, {"lastprice", "-.5"}, {"income", "-12.5"},
                                           {"costprice", "9.8"}}),
                          SimCounter::row({{"stkcode", "600001"}, {"lastprice", ""}, {"income", "0"}}),
                          SimCounter::row({{"stkcode", "600002"}, {"lastprice", ".25"}, {"income", "3.2"}})});
    auto table = open<CAllStockWidget>();
    settle();
    auto* model = table->findChild<ComDataModel*>();
    QCOMPARE(model->columnCount(), 11);
    QCOMPARE(column(model, 0), (QStringList{"1", "2", "3"}));
    // A leading zero is added to -.5 and .25, and a blank price shows as 0.00; a missing costprice
    // in column 9 stays blank.
    QCOMPARE(column(model, 6), (QStringList{"-0.5", "0.00", "0.25"}));
    QCOMPARE(column(model, 9), (QStringList{"9.8", "", ""}));
    // Income picks the colour of the whole row: -12.5 blue, 0 none, 3.2 red. Columns 0, 5 and 10
    // sample the first, middle and last of the 11.
    for (int c : {0, 5, 10}) {
        QCOMPARE(model->data(model->index(0, c), Qt::ForegroundRole).value<QColor>(), QColor("#4A90E2"));
        QVERIFY(!model->data(model->index(1, c), Qt::ForegroundRole).isValid());
        QCOMPARE(model->data(model->index(2, c), Qt::ForegroundRole).value<QColor>(), QColor("#FF2A48"));
    }
    QVERIFY(PromptSeam::records().isEmpty());
}

// Without a result label an empty grid would read as no holdings: the
// counter's text in a box, the grid as it was.
void TestFundsDialogs::summaryFailure()
{
    m_counter->queueFailure("410504", QStringLiteral("汇总查询失败"));
    auto table = open<CAllStockWidget>();
    // The failure comes as an answer, not as a refused send, so the box has to be waited for.
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 1);
    const PromptRecord record = PromptSeam::records().first();
    QCOMPARE(record.kind, QStringLiteral("information"));
    QCOMPARE(record.title, QStringLiteral("提示"));
    QCOMPARE(record.text, QStringLiteral("汇总查询失败"));
    QCOMPARE(record.buttons, QStringList{"确定"});
    QCOMPARE(table->findChild<ComDataModel*>()->rowCount(), 0);
}

LUMO_GUI_TEST_MAIN(TestFundsDialogs)
#include "tst_fundsdialogs.moc"
