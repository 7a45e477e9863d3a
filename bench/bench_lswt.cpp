// A history-orders query ("lswt") of 50 pages of 200 rows in one month,
// answered by the scripted counter as fast as it can: the longest gap
// between two turns of the GUI event loop from the query button to the last
// page shown, against the same measure with no query running.
#include "BenchHome.h"
#include "BenchReport.h"
#include "LoopGapMeter.h"
#include "ModuleEntry.h"
#include "SimCounter.h"

#include <QtTest>

#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

constexpr int kPages = 50;
constexpr int kPageRows = 200;

QList<SimCounter::Row> page(int number)
{
    QList<SimCounter::Row> rows;
    for (int i = number * kPageRows; i < (number + 1) * kPageRows; ++i) {
        rows << SimCounter::row({{"orderdate", QStringLiteral("202305%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                                 {"opertime", QString::number(9300000 + i * 7 % 50000)},
                                 {"bsflag", i % 2 ? "0S" : "0B"}, {"cancelflag", i % 9 ? "F" : "T"},
                                 {"stkcode", QString::number(600000 + i % 500)},
                                 {"stkname", QStringLiteral("股票%1").arg(i % 97)},
                                 {"orderprice", QString::number(5 + i % 300 / 10.0, 'f', 2)},
                                 {"orderqty", QString::number(100 * (1 + i % 20))},
                                 {"orderfrzamt", QString::number(500 + i % 3000, 'f', 2)},
                                 {"matchqty", QString::number(100 * (i % 3))},
                                 {"matchamt", QString::number((i % 3) * 512.5, 'f', 2)}, {"cancelqty", "0"},
                                 {"orderstatus", i % 3 ? "8" : "6"}, {"poststr", QString::number(100000 + i)}});
    }
    return rows;
}

// The longest gap between two turns of the event loop until done() holds
// (or, with none, for forMs), in milliseconds, and the time it took.
QPair<double, qint64> longestGap(const std::function<bool()>& done, qint64 forMs)
{
    LoopGapMeter turns(0);   // a tick every turn of the loop
    turns.start();
    while (!(done ? done() : turns.elapsedMs() >= forMs))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const qint64 elapsed = turns.elapsedMs();
    return qMakePair(turns.stop(), elapsed);
}

} // namespace

class BenchLswt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void query();
    void cleanupTestCase() { BenchReport::print(); }

private:
    QTemporaryDir m_home;
};

void BenchLswt::initTestCase()
{
    QVERIFY(BenchHome::prepare(m_home.path()));
}

void BenchLswt::query()
{
    SimCounter counter;
    counter.setScripted(true);
    counter.setFillInterval(0);
    const std::unique_ptr<QWidget> lswt = BenchHome::shownPage(QStringLiteral("lswt"), counter, QSize(1200, 700));
    QVERIFY(lswt);
    QVERIFY(QTest::qWaitForWindowExposed(lswt.get()));
    QTRY_COMPARE(counter.pendingAnswers(), 0);
    lswt->findChild<QDateTimeEdit*>(QStringLiteral("dateEdit_start"))->setDate(QDate(2023, 5, 1));
    lswt->findChild<QDateTimeEdit*>(QStringLiteral("dateEdit_end"))->setDate(QDate(2023, 5, 31));
    auto* button = lswt->findChild<QPushButton*>(QStringLiteral("pushButton_query"));
    auto* result = lswt->findChild<QLabel*>(QStringLiteral("label_result"));
    QVERIFY(button && result);
    const QString shown = QStringLiteral("%1").arg(kPages * kPageRows);
    QVector<double> gaps;
    QVector<double> idle;
    for (int run = 0; run < qMax(3, BenchReport::runs() / 3); ++run) {
        for (int p = 0; p < kPages; ++p)
            counter.queueRows("411511", page(p));
        const int before = counter.requests().size();
        button->click();
        // Fifty full pages, then the empty page that ends the month.
        const auto gap = longestGap([&] {
            return counter.requests().size() >= before + kPages + 1 && counter.pendingAnswers() == 0
                   && result->text().contains(shown);
        }, 0);
        // The last page painted.
        const auto rest = longestGap({}, 50);
        gaps << qMax(gap.first, rest.first);
        idle << longestGap({}, gap.second).first;
    }
    QVERIFY2(result->text().contains(shown), qPrintable(result->text()));
    BenchReport::add({QStringLiteral("lswt, 50 pages: longest event-loop gap"), BenchReport::median(gaps),
                      QStringLiteral("the same time with no query"), BenchReport::median(idle), 0,
                      QStringLiteral("ms"), 16});
}

QTEST_MAIN(BenchLswt)
#include "bench_lswt.moc"
