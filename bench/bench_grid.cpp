// Refilling a grid the way the query pages do (pages of 200 rows up to
// 10,000, each page published and painted), against a bare table view over
// a plain model fed the same rows.
#include "BenchReport.h"
#include "CComDataModel.h"
#include "GridAccess.h"
#include "PlainTableModel.h"
#include "SameCells.h"

#include <QtTest>

#include <QTableView>

#include <vector>

namespace {

constexpr int kPageRows = 200;
constexpr int kTotalRows = 10000;
constexpr int kColumns = 12;

QStringList headers()
{
    QStringList list;
    for (int c = 0; c < kColumns; ++c)
        list << QStringLiteral("列%1").arg(c);
    return list;
}

QStringList makeRow(int r)
{
    QStringList row;
    row << QStringLiteral("%1").arg(600000 + r % 1000) << QStringLiteral("股票%1").arg(r % 97);
    for (int c = 2; c < kColumns; ++c)
        row << QString::number((r * 31 + c * 7) % 10000 / 100.0 - 20.0, 'f', 2);
    return row;
}

std::vector<std::vector<QStringList>> pages()
{
    std::vector<std::vector<QStringList>> all;
    for (int start = 0; start < kTotalRows; start += kPageRows) {
        std::vector<QStringList> page;
        for (int r = start; r < start + kPageRows; ++r)
            page.push_back(makeRow(r));
        all.push_back(page);
    }
    return all;
}

} // namespace

// The grid as the query pages set it up, shown; refill() runs one refill.
struct GridFixture
{
    explicit GridFixture(bool bestFit)
        : bestFit(bestFit)
    {
        grid.setViewType(Qtitan::Grid::TableView);
        view = GetGridTableView(&grid);
        view->options().setGroupsHeader(false);
        view->options().setAlternatingRowColors(false);
        model = new ComDataModel(&grid);
        model->setHeaderList(headers(), Qt::Horizontal);
        model->setDataType({Qtitan::StringDataType, Qtitan::StringDataType, Qtitan::DoubleDataType});
        model->setColorBase(2, Qt::red, Qt::red, Qt::blue, true, {});
        view->setModel(model);
        grid.resize(1200, 700);
        grid.show();
    }
    void refill(const std::vector<std::vector<QStringList>>& all)
    {
        QWidget* viewport = view->tableWidget()->viewport();
        for (size_t p = 0; p < all.size(); ++p) {
            if (p == 0)
                model->m_rowCount = 0;
            for (const QStringList& row : all[p])
                model->addDeqeue(row);
            model->updateGrid();
            if (bestFit)
                view->bestFit(Qtitan::GridViewBase::FitHeader | Qtitan::GridViewBase::FitCells);
            viewport->repaint();
        }
    }
    bool bestFit;
    Qtitan::Grid grid;
    Qtitan::GridTableView* view = nullptr;
    ComDataModel* model = nullptr;
};

// The baseline: a bare table view over the plain model, shown; given a
// grid, it paints the same cells.
struct BareFixture
{
    explicit BareFixture(const GridFixture* like = nullptr)
    {
        table.setModel(&model);
        table.resize(1200, 700);
        if (like)
            paintSameCells(*like->view->tableWidget(), table);
        table.show();
    }
    void refill(const std::vector<std::vector<QStringList>>& all)
    {
        for (size_t p = 0; p < all.size(); ++p) {
            model.addPage(all[p], p == 0);
            table.viewport()->repaint();
        }
    }
    QTableView table;
    PlainTableModel model{kColumns};
};

class BenchGrid : public QObject
{
    Q_OBJECT
private slots:
    void gridRefill_data();
    void gridRefill();
    void bareTableRefill();
    void cleanupTestCase();
};

void BenchGrid::gridRefill_data()
{
    QTest::addColumn<bool>("bestFit");
    QTest::newRow("published and painted") << false;
    QTest::newRow("with best fit per page") << true;
}

void BenchGrid::gridRefill()
{
    QFETCH(bool, bestFit);
    const auto all = pages();
    GridFixture f(bestFit);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QBENCHMARK { f.refill(all); }
    QCOMPARE(f.view->getRowCount(), kTotalRows);
}

// The same cells as the grid with best fit.
void BenchGrid::bareTableRefill()
{
    const auto all = pages();
    GridFixture grid(true);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.grid));
    grid.refill(all);
    BareFixture f(&grid);
    QVERIFY(QTest::qWaitForWindowExposed(&f.table));
    QBENCHMARK { f.refill(all); }
    QCOMPARE(f.model.rowCount(), kTotalRows);
}

// Medians of each refill against a bare table view painting the same cells
// (the grid's column widths, after one refill, and row height); bound 1.25x.
void BenchGrid::cleanupTestCase()
{
    const auto all = pages();
    const int runs = qMin(BenchReport::runs(), 5);
    for (bool bestFit : {false, true}) {
        GridFixture grid(bestFit);
        QVERIFY(QTest::qWaitForWindowExposed(&grid.grid));
        grid.refill(all);
        BareFixture bare(&grid);
        QVERIFY(QTest::qWaitForWindowExposed(&bare.table));
        bare.refill(all);
        const BenchReport::Pair times = BenchReport::medianMsInTurns([&] { grid.refill(all); },
                                                                     [&] { bare.refill(all); }, runs);
        BenchReport::add({bestFit ? QStringLiteral("grid refill 10,000 rows, best fit per page")
                                  : QStringLiteral("grid refill 10,000 rows, published and painted"),
                          times.ours, QStringLiteral("bare QTableView, same cells"), times.baseline, 1.25});
    }
    BenchReport::print();
}

QTEST_MAIN(BenchGrid)
#include "bench_grid.moc"
