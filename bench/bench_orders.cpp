// The orders screens: a 200-row page of today's orders handled and painted
// in the orders grid against a bare table view over a plain model of the
// same 14-column rows; and a 100-order batch on the cancel page against the
// simulated counter, the longest gap between two turns of the event loop
// against the same measure with no batch running.
#include "AnswerTable.h"
#include "BenchReport.h"
#include "LoopGapMeter.h"
#include "CancelOrder.h"
#include "CComDataModel.h"
#include "Func.h"
#include "ModuleEntry.h"
#include "OrderGrid.h"
#include "OrderRows.h"
#include "PlainTableModel.h"
#include "QtitanGrid.h"
#include "SameCells.h"
#include "SimCounter.h"

#include <NuqTrade.h>

#include <QtTest>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 200;

// An answer of rows of named fields, as the counter gives them.
class PageAnswer : public NuqTrade::IResponse
{
public:
    explicit PageAnswer(const std::vector<std::map<std::string, std::string>>& rows)
    {
        for (const auto& row : rows)
            m_table.addRow(AnswerTable::Fields(row.begin(), row.end()));
    }
    IResponse* Clone() const override { return new PageAnswer(*this); }
    bool IsSuccess() const override { return true; }
    const char* GetErrorMsg() const override { return ""; }
    int GetTraceCode() const override { return 0; }
    int GetErrorCode() const override { return 0; }
    uint64_t GetRequestId() const override { return 1; }
    std::string GetTraceText() const override { return std::string(); }
    int GetRowCount() const override { return m_table.rows(); }
    const char* GetValue(int row, const char* field, int) const override { return m_table.value(row, field); }

private:
    AnswerTable m_table;
};

PageAnswer ordersAnswer()
{
    std::vector<std::map<std::string, std::string>> rows;
    const std::string name = QStringLiteral("浦发银行").toLocal8Bit().toStdString();
    for (int r = 0; r < kRows; ++r) {
        rows.push_back({{"ordersno", std::to_string(1000 + r)}, {"stkcode", std::to_string(600000 + r % 50)},
                        {"stkname", name}, {"bsflag", r % 2 ? "0S" : "0B"}, {"bsflag2", ""}, {"cancelflag", "F"},
                        {"orderstatus", r % 3 ? "2" : "8"}, {"orderqty", "1000"}, {"orderprice", "10.25"},
                        {"matchqty", r % 3 ? "0" : "1000"}, {"matchamt", r % 3 ? "0" : "10250"},
                        {"opertime", "9301500"}, {"secuid", "A100000001"}, {"orderdate", "20261227"},
                        {"poststr", std::to_string(1000 + r)}});
    }
    return PageAnswer(rows);
}

} // namespace

class BenchOrders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ordersGrid();
    void ordersBareTable();
    void ordersPageInGrid();
    void cancelBatchEventLoopGaps();
    void cleanupTestCase();
};

void BenchOrders::initTestCase()
{
    // A home with the counter's code tables, as the demo host has it.
    static QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("LUMOTRADE_HOME", QFile::encodeName(home.path()));
    QVERIFY(SimCounter::installConfig(home.path() + QStringLiteral("/config")));
    QCOMPARE(getBsflag(QStringLiteral("0B")), QStringLiteral("买入"));
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
}

void BenchOrders::cleanupTestCase()
{
    BenchReport::print();
}

// The panel's road for one page: each row built from the answer, stored,
// published once, the columns fitted, the selection cleared, then painted.
// The baseline shows the same 14-column texts in a bare table view given the
// grid's headers, column widths and row height before the run, so that both
// paint the same cells.
struct OrdersFixture
{
    OrdersFixture()
        : answer(ordersAnswer())
        , layout(new QVBoxLayout(&host))
        , grid(nullptr, layout, OrderRows::orderHeaders(), OrderRows::orderKinds(), OrderRows::OrderBs)
        , model(OrderRows::orderHeaders())
    {
        grid.addCheckColumn(-1);
        host.resize(1400, 700);
        host.show();
        for (int r = 0; r < kRows; ++r)
            rows.push_back(OrderRows::order(OrderGrid::fieldsOf(&answer, r), &getBsflag, OrderRows::AllOrders));
        table.setModel(&model);
    }
    // Shows both; the bare table takes the grid's cells after one answer.
    bool show()
    {
        if (!QTest::qWaitForWindowExposed(&host))
            return false;
        ours();
        paintSameCells(*grid.view()->tableWidget(), table);
        table.show();
        if (!QTest::qWaitForWindowExposed(&table))
            return false;
        bare();
        return true;
    }
    void ours()
    {
        grid.addPage(&answer, true, [](const OrderRows::Field& field) {
            return OrderRows::order(field, &getBsflag, OrderRows::AllOrders);
        });
        grid.view()->tableWidget()->viewport()->repaint();
    }
    void bare()
    {
        model.fill(rows);
        table.viewport()->repaint();
    }
    const PageAnswer answer;
    QWidget host;
    QVBoxLayout* layout;
    OrderGrid grid;
    std::vector<QStringList> rows;
    QTableView table;
    PlainTableModel model;
};

void BenchOrders::ordersGrid()
{
    OrdersFixture f;
    QVERIFY(f.show());
    QBENCHMARK { f.ours(); }
    QCOMPARE(f.grid.rowCount(), kRows);
}

void BenchOrders::ordersBareTable()
{
    OrdersFixture f;
    QVERIFY(f.show());
    QBENCHMARK { f.bare(); }
    QCOMPARE(f.model.rowCount(), kRows);
}

// Medians of both, taken in turns; bound 1.25x.
void BenchOrders::ordersPageInGrid()
{
    OrdersFixture f;
    QVERIFY(f.show());
    const BenchReport::Pair times = BenchReport::medianMsInTurns([&] { f.ours(); }, [&] { f.bare(); },
                                                                 2 * BenchReport::runs() + 1);
    BenchReport::add({QStringLiteral("orders grid, one 200-row answer"), times.ours,
                      QStringLiteral("bare QTableView, same cells"), times.baseline, 1.25});
    QCOMPARE(f.grid.rowCount(), kRows);
}

// The longest gap between two turns of the GUI event loop while a 100-order
// batch runs, against the same measure over the same time with no batch.
void BenchOrders::cancelBatchEventLoopGaps()
{
    SimCounter counter;
    counter.setScripted(true);
    counter.setFillInterval(0);
    counter.settings().confirmCancel = 0;
    QList<SimCounter::Row> orders;
    for (int i = 0; i < 100; ++i) {
        orders << SimCounter::row({{"ordersno", QString::number(5000 + i)}, {"stkcode", "600000"},
                                   {"bsflag", "0B"}, {"orderstatus", "2"}, {"orderdate", "20261227"},
                                   {"poststr", QString::number(i)}});
    }
    counter.queueRows("410415", orders);
    const QString params = QStringLiteral(R"({"custid":"%1"})").arg(counter.GetAccountList().first());
    CancelOrder page(&counter, params);
    page.resize(900, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.RefreshFormInfo();
    QTRY_VERIFY(!page.isLoading());

    auto longestGap = [](const std::function<bool()>& done, qint64 forMs) {
        LoopGapMeter turns(0);   // a tick every turn of the loop
        turns.start();
        while (!(done ? done() : turns.elapsedMs() >= forMs))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const qint64 elapsed = turns.elapsedMs();
        return qMakePair(qint64(turns.stop() * 1e6), elapsed);
    };

    auto cancels = [&counter]() {
        int n = 0;
        for (const SimCounter::Recorded& r : counter.requests())
            n += r.funcid == "410413";
        return n;
    };
    page.findChild<QPushButton*>(QStringLiteral("pushButton_withdraw_all"))->click();
    const auto batch = longestGap([&]() { return cancels() == 100 && counter.pendingAnswers() == 0; }, 0);
    const auto idle = longestGap({}, batch.second);

    QList<qint64> times;
    for (const SimCounter::Recorded& r : counter.requests()) {
        if (r.funcid == "410413")
            times << r.sentAtNs;
    }
    const double spanMs = (times.last() - times.first()) / 1e6;
    BenchReport::addLimit(QStringLiteral("longest loop gap, 100-order cancel batch"), batch.first / 1e6, 16.0);
    BenchReport::add({QStringLiteral("longest loop gap, no batch, same time"), idle.first / 1e6,
                      QStringLiteral("the gap with the batch"), batch.first / 1e6, 0});
    BenchReport::add({QStringLiteral("span of the 100 sends (at least 990 ms)"), spanMs,
                      QStringLiteral("99 gaps of 10 ms"), 99 * 10.0, 0});
    QVERIFY(spanMs >= 99 * 10);
}

QTEST_MAIN(BenchOrders)
#include "bench_orders.moc"
