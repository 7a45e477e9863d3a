// One page of 200 holdings the way the funds-and-shares page shows it: each
// answer row built into its 21 cells (profit ratio and position share
// included), merged into the grid, published, fitted and painted; against a
// bare table view over a plain model filled with the same rows.
#include "BenchReport.h"
#include "CComDataModel.h"
#include "FundsShareRows.h"
#include "GridAccess.h"
#include "PlainTableModel.h"
#include "QueryGrid.h"
#include "SameCells.h"

#include <QHash>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include <vector>

namespace {

constexpr int kRows = 200;
constexpr double kTotalAssets = 4626060.0;

using Answer = std::vector<QHash<QString, QString>>;

Answer answerPage()
{
    Answer rows;
    for (int r = 0; r < kRows; ++r) {
        const double last = 5 + (r * 37 % 1000) / 10.0;
        const double cost = last * (0.8 + (r % 40) / 100.0);
        const int qty = 100 * (1 + r % 50);
        rows.push_back({
            {"stkcode", QString::number(600000 + r)}, {"stkname", QStringLiteral("股票%1").arg(r % 97)},
            {"stkbal", QString::number(qty)},         {"rembal", QString::number(qty)},
            {"stkavl", QString::number(qty)},         {"lastprice", QString::number(last, 'f', 2)},
            {"costprice", QString::number(cost, 'f', 3)}, {"profitprice", QString::number(cost, 'f', 3)},
            {"mktval", QString::number(last * qty, 'f', 2)},
            {"proincome", QString::number((last - cost) * qty, 'f', 2)},
            {"moneytype", "0"}, {"stkuncomebuy", "0"}, {"stkuncomesale", "0"}, {"stkbuy", "0"},
            {"stksale", "0"}, {"market", r % 2 ? "1" : "2"},
            {"buycost", QString::number(cost * qty, 'f', 2)}, {"profitcost", QString::number(cost * qty, 'f', 2)},
        });
    }
    return rows;
}

QStringList cells(const QHash<QString, QString>& row)
{
    return FundsShareRows::holdingRow([&row](const char* f) { return row.value(QLatin1String(f)); }, kTotalAssets);
}

} // namespace

// The page's grid, shown; refill() handles one answer page.
struct GridPage
{
    GridPage()
        : layout(new QVBoxLayout(&page))
        , grid(&page, layout, FundsShareRows::holdingColumns(), "CapitalStock")
    {
        grid.colourRowsBy(FundsShareRows::HoldingProfitColumn, QColor("#FF2A48"), QColor("#4A90E2"));
        page.resize(1200, 700);
        page.show();
    }
    void refill(const Answer& answer, bool bestFit)
    {
        grid.beginRefill();
        for (const auto& row : answer)
            grid.add(cells(row));
        if (bestFit)
            grid.publish();
        else
            grid.model()->updateGrid();
        GetGridTableView(grid.grid())->tableWidget()->viewport()->repaint();
    }
    QWidget page;
    QVBoxLayout* layout;
    QueryGrid grid;
};

// The baseline: a bare table view over the plain model, the same rows; given
// a grid, it paints the same cells.
struct BarePage
{
    explicit BarePage(const Answer& answer, const GridPage* like = nullptr)
        : model(FundsShareRows::headers(FundsShareRows::holdingColumns()))
    {
        for (const auto& row : answer)
            rows.push_back(cells(row));
        table.setModel(&model);
        table.resize(1200, 700);
        if (like)
            paintSameCells(*GetGridTableView(like->grid.grid())->tableWidget(), table);
        table.show();
    }
    void fill()
    {
        model.addPage(rows, true);
        table.viewport()->repaint();
    }
    std::vector<QStringList> rows;
    QTableView table;
    PlainTableModel model;
};

class BenchFunds : public QObject
{
    Q_OBJECT
private slots:
    void holdingsPage_data();
    void holdingsPage();
    void bareTablePage();
    void cleanupTestCase();
};

void BenchFunds::holdingsPage_data()
{
    QTest::addColumn<bool>("bestFit");
    QTest::newRow("built, merged and painted") << false;
    QTest::newRow("with best fit, as the page does") << true;
}

void BenchFunds::holdingsPage()
{
    QFETCH(bool, bestFit);
    const Answer answer = answerPage();
    GridPage f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    f.refill(answer, bestFit);   // warm-up
    QBENCHMARK { f.refill(answer, bestFit); }
    QCOMPARE(f.grid.rows(), kRows);
}

// The same cells as the page with best fit.
void BenchFunds::bareTablePage()
{
    const Answer answer = answerPage();
    GridPage grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid.page));
    grid.refill(answer, true);
    BarePage f(answer, &grid);
    QVERIFY(QTest::qWaitForWindowExposed(&f.table));
    f.fill();   // warm-up
    QBENCHMARK { f.fill(); }
    QCOMPARE(f.model.rowCount(), kRows);
}

// Medians of the holdings page against a bare table view painting the same
// cells (the grid's column widths after one answer, and row height), taken
// in turns; bound 1.25x.
void BenchFunds::cleanupTestCase()
{
    const Answer answer = answerPage();
    for (bool bestFit : {false, true}) {
        GridPage grid;
        QVERIFY(QTest::qWaitForWindowExposed(&grid.page));
        grid.refill(answer, bestFit);
        BarePage bare(answer, &grid);
        QVERIFY(QTest::qWaitForWindowExposed(&bare.table));
        bare.fill();
        const BenchReport::Pair times = BenchReport::medianMsInTurns([&] { grid.refill(answer, bestFit); },
                                                                     [&] { bare.fill(); });
        BenchReport::add({bestFit ? QStringLiteral("holdings page, 200 rows, best fit as the page does")
                                  : QStringLiteral("holdings page, 200 rows, built, merged and painted"),
                          times.ours, QStringLiteral("bare QTableView, same cells"), times.baseline, 1.25});
    }
    BenchReport::print();
}

QTEST_MAIN(BenchFunds)
#include "bench_funds.moc"
