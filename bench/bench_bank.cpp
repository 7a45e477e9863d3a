// A one-month transfer history of 2,000 records, answered by the scripted
// counter in ten pages of 200: from the query button to the last page
// merged, fitted and painted; against filling a bare QTableView over a
// plain model with the same rows, page by page, each page painted.
#include "CBankTransfer.h"
#include "SimCounter.h"
#include "PlainPageModel.h"
#include "SwitchEx.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

#include <memory>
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

} // namespace

class BenchBank : public QObject
{
    Q_OBJECT
private slots:
    void historyQuery();
    void bareTableFill();
};

void BenchBank::historyQuery()
{
    SimCounter counter;
    counter.setFillInterval(0);
    counter.setScripted(true);
    CBankTransfer page(&counter, QStringLiteral(R"({"custid":"10000003"})"));
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_COMPARE(counter.pendingAnswers(), 0);
    page.findChild<CSwitchEx*>(QStringLiteral("querySwitchBar"))->SetCurSel(3, true);
    QTRY_COMPARE(counter.pendingAnswers(), 0);
    page.findChild<QDateEdit*>(QStringLiteral("dateEdit_bank_start"))->setDate(QDate(2023, 5, 1));
    page.findChild<QDateEdit*>(QStringLiteral("dateEdit_bank_end"))->setDate(QDate(2023, 5, 31));
    auto* button = page.findChild<QPushButton*>(QStringLiteral("pushButton_bank_query"));
    auto* label = page.findChild<QLabel*>(QStringLiteral("label_query_result"));
    QWidget* grid = page.findChild<QStackedWidget*>(QStringLiteral("tabWidget_query"))->widget(3);
    std::vector<QList<SimCounter::Row>> pages;
    for (int p = 0; p < kPages; ++p)
        pages.push_back(counterPage(p));
    const QString done = QStringLiteral("查询结果：共 [%1] 笔记录。").arg(kPages * kPageRows);
    QBENCHMARK {
        for (const auto& rows : pages)
            counter.queueRows("410609", rows);
        const int before = counter.requests().size();
        button->click();
        // Ten full pages, then the empty page that ends the chain.
        while (counter.requests().size() < before + kPages + 1 || counter.pendingAnswers() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents();
        grid->repaint();
    }
    QCOMPARE(label->text(), done);
}

void BenchBank::bareTableFill()
{
    std::vector<std::vector<QStringList>> pages;
    for (int p = 0; p < kPages; ++p)
        pages.push_back(plainPage(p));
    QTableView table;
    PlainPageModel model(kColumns);
    table.setModel(&model);
    table.resize(1200, 700);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QWidget* viewport = table.viewport();
    QBENCHMARK {
        for (size_t p = 0; p < pages.size(); ++p) {
            model.addPage(pages[p], p == 0);
            viewport->repaint();
        }
    }
    QCOMPARE(model.rowCount(), kPages * kPageRows);
}

QTEST_MAIN(BenchBank)
#include "bench_bank.moc"
