// A one-month transfer history of 2,000 records, answered by the scripted
// counter in ten pages of 200: from the query button to the last page
// merged, fitted and painted; against filling a bare QTableView over a
// plain model with the same rows, page by page, each page painted.
#include "BenchReport.h"
#include "CBankTransfer.h"
#include "GridAccess.h"
#include "PlainTableModel.h"
#include "QtitanGrid.h"
#include "SameCells.h"
#include "SimCounter.h"
#include "SwitchEx.h"

#include <QDateEdit>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPageRows = 200;
constexpr int kPages = 10;
constexpr int kColumns = 10;

QList<SimCounter::Row> counterPage(int page)
{
    QList<SimCounter::Row> rows;
    for (int i = page * kPageRows; i < (page + 1) * kPageRows; ++i) {
        rows << SimCounter::row({{"sno", QString::number(300000 + i)}, {"fundid", "80000003"}, {"bankcode", "1003"},
                                 {"banktranid", i % 2 ? "2" : "1"}, {"moneytype", "0"},
                                 {"fundeffect", QString::number(100 + i % 97) + ".00"},
                                 {"operdate", QStringLiteral("202305%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                                 {"opertime", QString::number(9000000 + i * 13 % 600000)}, {"status", "2"},
                                 {"errormsg", QStringLiteral("交易成功")}, {"poststr", QString::number(300000 + i)}});
    }
    return rows;
}

// The cells the page shows for those rows.
std::vector<QStringList> plainPage(int page)
{
    std::vector<QStringList> rows;
    for (int i = page * kPageRows; i < (page + 1) * kPageRows; ++i) {
        rows.push_back({QString::number(300000 + i), QStringLiteral("80000003"), QStringLiteral("招商银行"),
                        i % 2 ? QStringLiteral("证券转银行") : QStringLiteral("银行转证券"), QStringLiteral("人民币"),
                        QString::number(100 + i % 97) + QStringLiteral(".00"), QStringLiteral("20230501"),
                        QStringLiteral("09:30:12.34"), QStringLiteral("成功"), QStringLiteral("交易成功")});
    }
    return rows;
}

// The transfer page on its history query, against the scripted counter;
// query() runs one query of the month and waits for its last page.
struct PageFixture
{
    PageFixture() : page(&counter, QStringLiteral(R"({"custid":"10000003"})"))
    {
        counter.setFillInterval(0);
        counter.setScripted(true);
        page.resize(1200, 700);
        page.show();
        page.findChild<CSwitchEx*>(QStringLiteral("querySwitchBar"))->SetCurSel(3, true);
        page.findChild<QDateEdit*>(QStringLiteral("dateEdit_bank_start"))->setDate(QDate(2023, 5, 1));
        page.findChild<QDateEdit*>(QStringLiteral("dateEdit_bank_end"))->setDate(QDate(2023, 5, 31));
        button = page.findChild<QPushButton*>(QStringLiteral("pushButton_bank_query"));
        for (int p = 0; p < kPages; ++p)
            pages.push_back(counterPage(p));
        settle(0);
    }
    void settle(int requests)
    {
        while (counter.requests().size() < requests || counter.pendingAnswers() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents();
    }
    void query()
    {
        for (const auto& rows : pages)
            counter.queueRows("410609", rows);
        const int before = counter.requests().size();
        button->click();
        // Ten full pages, then the empty page that ends the chain; the
        // last page is painted by the events settle() runs.
        settle(before + kPages + 1);
    }
    QString result() const { return page.findChild<QLabel*>(QStringLiteral("label_query_result"))->text(); }
    // The rows' widget of the grid shown: the history's.
    const QTableView* table() const
    {
        for (Qtitan::Grid* grid : page.findChildren<Qtitan::Grid*>()) {
            if (grid->isVisible())
                return GetGridTableView(grid)->tableWidget();
        }
        return nullptr;
    }

    SimCounter counter;
    CBankTransfer page;
    QPushButton* button = nullptr;
    std::vector<QList<SimCounter::Row>> pages;
};

// Given a table, the bare one paints the same cells.
struct BareFixture
{
    explicit BareFixture(const QTableView* like = nullptr)
    {
        for (int p = 0; p < kPages; ++p)
            pages.push_back(plainPage(p));
        table.setModel(&model);
        table.resize(1200, 700);
        if (like) {
            model.setHeaders(headersOf(*like));
            paintSameCells(*like, table);
        }
        table.show();
    }
    void fill()
    {
        for (size_t p = 0; p < pages.size(); ++p) {
            model.addPage(pages[p], p == 0);
            table.viewport()->repaint();
        }
    }
    std::vector<std::vector<QStringList>> pages;
    QTableView table;
    PlainTableModel model{kColumns};
};

} // namespace

class BenchBank : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void historyQuery();
    void bareTableFill();
    void cleanupTestCase();
};

void BenchBank::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
}

void BenchBank::historyQuery()
{
    PageFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    QBENCHMARK { f.query(); }
    QCOMPARE(f.result(), QStringLiteral("查询结果：共 [%1] 笔记录。").arg(kPages * kPageRows));
}

void BenchBank::bareTableFill()
{
    BareFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.table));
    QBENCHMARK { f.fill(); }
    QCOMPARE(f.model.rowCount(), kPages * kPageRows);
}

// Medians of both in one run, taken in turns so that both meet the same
// load of the machine; the bare table paints the same cells as the page's
// grid after one query; the bound is 2x the bare table.
void BenchBank::cleanupTestCase()
{
    PageFixture page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));
    page.query();
    QVERIFY(page.table());
    QCOMPARE(headersOf(*page.table()).size(), kColumns);
    BareFixture bare(page.table());
    QVERIFY(QTest::qWaitForWindowExposed(&bare.table));
    const BenchReport::Pair times = BenchReport::medianMsInTurns([&] { page.query(); }, [&] { bare.fill(); },
                                                                 2 * BenchReport::runs() + 1);
    BenchReport::add({QStringLiteral("transfer history, 10 pages of 200 rows"), times.ours,
                      QStringLiteral("bare QTableView, same cells"), times.baseline, 2.0});
    BenchReport::print();
}

QTEST_MAIN(BenchBank)
#include "bench_bank.moc"
