// The orders screens: a 200-row page of today's orders handled and painted
// in the orders grid against a bare table view over a plain model of the
// same 14-column rows; and a 100-order batch on the cancel page against the
// simulated counter, the longest gap between two turns of the event loop
// against the same measure with no batch running.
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
    explicit PageAnswer(std::vector<std::map<std::string, std::string>> rows) : m_rows(std::move(rows)) {}
    IResponse* Clone() const override { return new PageAnswer(m_rows); }
    bool IsSuccess() const override { return true; }
    const char* GetErrorMsg() const override { return ""; }
    int GetTraceCode() const override { return 0; }
    int GetErrorCode() const override { return 0; }
    uint64_t GetRequestId() const override { return 1; }
    std::string GetTraceText() const override { return std::string(); }
    int GetRowCount() const override { return int(m_rows.size()); }
    const char* GetValue(int row, const char* field, int) const override
    {
        if (row < 0 || row >= int(m_rows.size()))
            return nullptr;
        const auto it = m_rows[size_t(row)].find(field);
        return it == m_rows[size_t(row)].end() ? nullptr : it->second.c_str();
    }

private:
    std::vector<std::map<std::string, std::string>> m_rows;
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
// grid's column widths and row height before the run, so that both paint
// the same cells.
void BenchOrders::ordersPageInGrid()
{
    const PageAnswer answer = ordersAnswer();
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    OrderGrid grid(nullptr, layout, OrderRows::orderHeaders(), OrderRows::orderKinds(), OrderRows::OrderBs);
    grid.addCheckColumn(-1);
    host.resize(1400, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto build = [](const OrderRows::Field& field) {
        return OrderRows::order(field, &getBsflag, OrderRows::AllOrders);
    };
    QWidget* viewport = grid.view()->tableWidget()->viewport();
    auto ours = [&]() {
        grid.addPage(&answer, true, build);
        viewport->repaint();
    };
    ours();

    std::vector<QStringList> rows;
    for (int r = 0; r < kRows; ++r)
        rows.push_back(OrderRows::order(OrderGrid::fieldsOf(&answer, r), &getBsflag, OrderRows::AllOrders));
    QTableView table;
    PlainTableModel model(OrderRows::orderHeaders());
    table.setModel(&model);
    paintSameCells(*grid.view()->tableWidget(), table);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    auto bare = [&]() {
        model.fill(rows);
        table.viewport()->repaint();
    };
    bare();
    const BenchReport::Pair times = BenchReport::medianMsInTurns(ours, bare, 2 * BenchReport::runs() + 1);
    BenchReport::add({QStringLiteral("orders grid, one 200-row answer"), times.ours,
                      QStringLiteral("bare QTableView, same cells"), times.baseline, 1.25});
    QCOMPARE(grid.rowCount(), kRows);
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
    BenchReport::addLimit(QStringLiteral("longest loop gap, 100-order cancel batch"), batch.first / 1e6, 65.0);
    BenchReport::add({QStringLiteral("longest loop gap, no batch, same time"), idle.first / 1e6,
                      QStringLiteral("the gap with the batch"), batch.first / 1e6, 0});
    BenchReport::add({QStringLiteral("span of the 100 sends (at least 990 ms)"), spanMs,
                      QStringLiteral("99 gaps of 10 ms"), 99 * 10.0, 0});
    QVERIFY(spanMs >= 99 * 10);
}

QTEST_MAIN(BenchOrders)
#include "bench_orders.moc"
