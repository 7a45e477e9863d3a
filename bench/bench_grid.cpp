// Refilling a grid the way the query pages do (pages of 200 rows up to
// 10,000, each page published and painted), against a bare table view over
// a plain model fed the same rows.
#include "CComDataModel.h"
#include "GridAccess.h"

#include "PlainPageModel.h"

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

class BenchGrid : public QObject
{
    Q_OBJECT
private slots:
    void gridRefill_data();
    void gridRefill();
    void bareTableRefill();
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
    Qtitan::Grid grid;
    grid.setViewType(Qtitan::Grid::TableView);
    Qtitan::GridTableView* view = GetGridTableView(&grid);
    view->options().setGroupsHeader(false);
    view->options().setAlternatingRowColors(false);
    auto* model = new ComDataModel(&grid);
    model->setHeaderList(headers(), Qt::Horizontal);
    model->setDataType({Qtitan::StringDataType, Qtitan::StringDataType, Qtitan::DoubleDataType});
    model->setColorBase(2, Qt::red, Qt::red, Qt::blue, true, {});
    view->setModel(model);
    grid.resize(1200, 700);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QWidget* viewport = view->tableWidget()->viewport();
    QBENCHMARK {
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
    QCOMPARE(view->getRowCount(), kTotalRows);
}

void BenchGrid::bareTableRefill()
{
    const auto all = pages();
    QTableView table;
    PlainPageModel model(kColumns);
    table.setModel(&model);
    table.resize(1200, 700);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QWidget* viewport = table.viewport();
    QBENCHMARK {
        for (size_t p = 0; p < all.size(); ++p) {
            model.addPage(all[p], p == 0);
            viewport->repaint();
        }
    }
    QCOMPARE(model.rowCount(), kTotalRows);
}

QTEST_MAIN(BenchGrid)
#include "bench_grid.moc"
