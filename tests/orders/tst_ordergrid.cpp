// The orders screens' grid: its check column keeps the width it was given
// when it was made, the width a full fit of its header and boxes gives.
#include "CComDataModel.h"
#include "GridAccess.h"
#include "OrderGrid.h"
#include "OrderRows.h"
#include "QtitanGrid.h"

#include <QtTest>

#include <QTableView>
#include <QVBoxLayout>

// Checks that column 0 of an OrderGrid keeps its width through a best fit of the view. Each data
// row gives a style sheet and the check values; the test fills the grid, publishes, notes the
// widths, fits and compares.
class TstOrderGrid : public QObject
{
    Q_OBJECT
private slots:
    void checkColumnWidthAsAFullFit_data();
    void checkColumnWidthAsAFullFit();
};

void TstOrderGrid::checkColumnWidthAsAFullFit_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("checks");
    const QStringList all = {"-1", "0", "1", "-1"};
    QTest::newRow("every value") << QString() << all;
    QTest::newRow("not cancellable only") << QString() << QStringList{"-1", "-1"};
    QTest::newRow("no rows") << QString() << QStringList{};
    QTest::newRow("demo font") << "QWidget { font-family: \"Noto Sans CJK SC\"; font-size: 12px; }" << all;
    QTest::newRow("large font") << "QWidget { font-size: 30px; }" << all;
}

void TstOrderGrid::checkColumnWidthAsAFullFit()
{
    QFETCH(QString, sheet);
    QFETCH(QStringList, checks);
    QWidget host;
    host.setStyleSheet(sheet);
    auto* layout = new QVBoxLayout(&host);
    OrderGrid grid(nullptr, layout, OrderRows::orderHeaders(), OrderRows::orderKinds(), OrderRows::OrderBs);
    grid.addCheckColumn(-1);
    host.resize(1200, 500);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The second round refills the same shown grid after a best fit has already run on it, so a
    // width that holds only the first time fails here.
    for (int round = 0; round < 2; ++round) {
        grid.model()->m_rowCount = 0;
        for (const QString& check : checks) {
            // The other cells repeat their header texts, so only the check cell varies between
            // rows.
            QStringList row = OrderRows::orderHeaders();
            row[0] = check;
            grid.model()->addDeqeue(row);
        }
        grid.publish();
        QTableView* table = grid.view()->tableWidget();
        // Both widths must be read before bestFit, which may change them.
        const int kept = table->columnWidth(0);
        const int others = table->columnWidth(1);
        grid.view()->bestFit();
        QCOMPARE(kept, table->columnWidth(0));
        QCOMPARE(others, table->columnWidth(1));
    }
}

QTEST_MAIN(TstOrderGrid)
#include "tst_ordergrid.moc"
