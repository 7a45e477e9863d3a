// The multi-account page under load: a keystroke in the code edit over
// 20,000 stocks against the bare search and list; typing a quantity over 50
// ticked accounts and an order run for them, measured by the longest stall
// of a 5 ms heartbeat; one scheme run on the page against the pure scheme;
// 反选 over 1,000 account rows; a holdings batch of 10 accounts x 200 rows
// against a bare table view; and a 全撤 of 200 orders across 10 accounts.
#include "BenchReport.h"
#include "LoopGapMeter.h"
#include "CComDataModel.h"
#include "CMultipleAccountTrade.h"
#include "DistributionScheme.h"
#include "GridAccess.h"
#include "ModuleEntry.h"
#include "PromptSeam.h"
#include "QtitanGrid.h"
#include "SameCells.h"
#include "SimCounter.h"
#include "StockSearch.h"

#include "Func.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

namespace {

// Fills the config directory with four stock lists of 5,000 lines each, in the form
// "000000,name,10.00;". The counter n runs on through all four files, so no code repeats and the
// total is 20,000.
void writeStockFiles(const QString& config)
{
    QDir().mkpath(config);
    static const char* const files[] = {"sz_stkinfo.txt", "sh_stkinfo.txt", "sz_stkother.txt", "sh_stkother.txt"};
    const QString hanzi = QStringLiteral("平安银行浦发万科中国石油招商工商建设农业交通保险证券科技电子医药");
    int n = 0;
    for (int f = 0; f < 4; ++f) {
        QFile file(QDir(config).filePath(QString::fromLatin1(files[f])));
        file.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream out(&file);
        // The names are Chinese, so the encoding is fixed here rather than left to the system's
        // locale.
        out.setCodec("UTF-8");
        for (int i = 0; i < 5000; ++i, ++n) {
            QString name;
            // Picks four characters out of the 32 in hanzi, wrapping at its end. Stock 0 takes
            // positions 0, 13, 26 and 7. As the start moves by 7 a stock, names repeat after 32
            // stocks; only the codes are unique.
            for (int k = 0; k < 4; ++k)
                name += hanzi.at((n * 7 + k * 13) % hanzi.size());
            // Odd file numbers are the sh_ files, whose codes start from 600000. With n running
            // on, the files hold 000000-004999, 605000-609999, 010000-014999 and 615000-619999.
            const int code = (f % 2 ? 600000 : 0) + n;
            out << QStringLiteral("%1,%2,10.00;").arg(code, 6, 10, QLatin1Char('0')).arg(name) << '\n';
        }
    }
}

// Turns the event loop until done() holds or ms have passed. A timeout is not reported, so callers
// check the awaited state again afterwards. When done() already holds, no event is processed at
// all.
void waitFor(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Finds the first visible message box by its class name, which needs no header of that class.
// Hidden boxes are passed over, and the result is null when none is open, so callers verify it
// before use.
QWidget* openBox()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("CMessageBox") && w->isVisible())
            return w;
    }
    return nullptr;
}

// A code in the page's code edit, taken up as the edit's next event does.
void enterCode(QWidget* page, const QString& code)
{
    auto* edit = page->findChild<QLineEdit*>("lineEdit_stockcode");
    edit->setText(code);
    // setText() sends no key event, so one is sent by hand. sendEvent() delivers it before
    // returning, which is why an event on the stack will do.
    QEvent e(QEvent::KeyRelease);
    QCoreApplication::sendEvent(edit, &e);
}

// Deletes message boxes whether visible or hidden, so that a later openBox() cannot pick up an old
// one. Pointers to a box or its labels are dangling after this call.
void closeBoxes()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("CMessageBox"))
            delete w;
    }
}

} // namespace

// QtTest runs these slots in the order declared. Each benchmark builds its own counter and page,
// but they share the config directory on disk, so one that changes it has to put it back.
class BenchMultiAccount : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keystroke();
    void typingAndOrderRun();
    void invertThousandRows();
    void holdingsBatchAndCancelAll();
    void cleanupTestCase() { BenchReport::print(); }

private:
    // Holds the config directory for the whole run and removes it from disk when the test object
    // is destroyed.
    QTemporaryDir m_home;
};

void BenchMultiAccount::initTestCase()
{
    // Set before any page is created, so that no page is built against the user's own home
    // directory.
    qputenv("LUMOTRADE_HOME", QFile::encodeName(m_home.path()));
    SimCounter::installConfig(m_home.path() + "/config");
    PromptSeam::setActive(true);
}

void BenchMultiAccount::keystroke()
{
    // Must come before the page is built and GetSkInfo() is called, as the count of 20,000 checked
    // below comes from these files.
    writeStockFiles(m_home.path() + "/config");
    SimCounter counter;
    counter.setFillInterval(0);
    // The page is handed a pointer to the counter. Declared after it, the page is destroyed first
    // and never outlives it; the other benchmarks keep the same order.
    std::unique_ptr<QWidget> page(CreateModuleWidget("md_dzhbuy", R"({"custid":"10000001"})", &counter));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto* edit = page->findChild<QLineEdit*>("lineEdit_stockcode");
    auto* list = page->findChild<QListWidget*>("codeList");
    const QStringList texts = {"6", "60", "600", "p", "pa", "pay", "0", "00", "z", "zg", "zgs", "y"};
    const QStringList entries = GetSkInfo();
    QCOMPARE(entries.size(), 20000);
    int i = 0;
    // One sample is all twelve texts, not one keystroke. Since i advances by twelve a sample and
    // the list has twelve entries, each sample types the same texts in the same order.
    const double ours = BenchReport::medianMs([&]() {
        for (int k = 0; k < texts.size(); ++k) {
            edit->setText(texts.at((i++) % texts.size()));
            QEvent e(QEvent::KeyRelease);
            QCoreApplication::sendEvent(edit, &e);
        }
    });
    // Shows that the events sent did reach the page's list; otherwise the time above would measure
    // nothing.
    QVERIFY(list->count() > 0);
    const StockSearch search(entries);
    QListWidget bare;
    // The same twelve texts go through the search and into a list that is never shown, so the
    // baseline holds no page logic and no painting.
    const double baseline = BenchReport::medianMs([&]() {
        for (int k = 0; k < texts.size(); ++k) {
            bare.clear();
            bare.addItems(search.match(texts.at(k), StockSearch::kMaxItems, StockSearch::InitialsOnly));
        }
    });
    BenchReport::add({"code edit, 12 keystrokes over 20,000 stocks", ours, "StockSearch::match + bare QListWidget",
                      baseline, 2.0});
    // The later benchmarks use this same directory, so the usual config is installed again over
    // the large stock lists.
    SimCounter::installConfig(m_home.path() + "/config");
}

void BenchMultiAccount::typingAndOrderRun()
{
    SimCounter counter(50);
    counter.setFillInterval(0);
    std::unique_ptr<CMultipleAccountTrade> page(
        qobject_cast<CMultipleAccountTrade*>(CreateModuleWidget("md_dzhbuy", R"({"custid":"10000001"})", &counter)));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    enterCode(page.get(), "600000");
    page->RefreshFormInfo();
    // The row count is awaited as well as the answers, because nothing pending may also mean that
    // nothing has been asked yet.
    waitFor([&]() { return page->accountModel()->rowCount() == 50 && counter.pendingAnswers() == 0; });
    QCOMPARE(page->accountModel()->rowCount(), 50);
    auto* vol = page->findChild<QDoubleSpinBox*>("spinBox_vol");
    auto* price = page->findChild<QDoubleSpinBox*>("doubleSpinBox_price");
    price->setValue(7.5);

    LoopGapMeter beat(5);   // a 5 ms heartbeat
    beat.start();
    vol->setFocus();
    vol->clear();
    // The loop is turned after every digit so that the heartbeat can tick between keys. Without it
    // the eight digits would count as one long stall.
    for (const char key : QByteArray("12345678")) {
        QTest::keyClick(vol, key);
        QCoreApplication::processEvents();
    }
    const double typing = beat.stop();
    // Checks that all eight digits were taken, and so that the page left the edit's text intact
    // while reacting to each one.
    QCOMPARE(vol->value(), 12345678.0);
    BenchReport::addLimit("typing 8 digits over 50 accounts: longest stall", typing, 65);

    page->findChild<QComboBox*>("distribiteScheme_box")->setCurrentIndex(7);
    vol->setValue(50000);
    const double onPage = BenchReport::medianMs([&]() { page->distribiteScheme(7); });
    QVector<DistributionScheme::Row> rows;
    for (int r = 0; r < 50; ++r) {
        // Rebuilds the scheme's input from the page's own model, every row ticked and column 2 as
        // the usable amount. With volume 50000 and price 7.5 as set on the page, both timings work
        // on the same figures.
        DistributionScheme::Row row;
        row.ticked = true;
        row.canUse = page->accountModel()->getData(r, 2);
        rows << row;
    }
    const double pure = BenchReport::medianMs([&]() { DistributionScheme::run(7, rows, {}, 50000, 7.5, true); });
    BenchReport::add({"scheme 7 over 50 rows on the page", onPage, "the pure scheme function", pure, 0});

    vol->setValue(100000);   // 2,000 shares an account
    counter.clearRequests();
    beat.start();
    QElapsedTimer run;
    run.start();
    // The box is looked up straight after this call with no turn of the event loop between, so
    // OnWt() has to open it before returning.
    page->OnWt();
    QWidget* box = openBox();
    QVERIFY(box);
    auto* progress = box->findChild<QLabel*>("label_progress");
    // The label counts orders done out of the total, so this text marks the end of the run. It is
    // compared again below because the wait may have timed out.
    waitFor([&]() { return progress->text() == QStringLiteral("50/50笔"); });
    const double whole = run.nsecsElapsed() / 1e6;
    const double stall = beat.stop();
    QCOMPARE(progress->text(), QStringLiteral("50/50笔"));
    BenchReport::addLimit("order run for 50 accounts: longest stall", stall, 16);
    BenchReport::addLimit("order run for 50 accounts: to the last line", whole, 0);
    closeBoxes();
}

// The counter names 1,000 fund accounts in one funds answer: one grid row
// each, all ticked; 反选 flips them, reruns the scheme and the total, and
// the grid is painted.
void BenchMultiAccount::invertThousandRows()
{
    SimCounter counter;
    counter.setFillInterval(0);
    counter.setScripted(true);
    counter.setFallThrough(true);
    std::unique_ptr<CMultipleAccountTrade> page(
        qobject_cast<CMultipleAccountTrade*>(CreateModuleWidget("md_dzhbuy", R"({"custid":"10000001"})", &counter)));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    enterCode(page.get(), "600000");
    // The label shows a leading '-' until a price has arrived. Waiting for it as well keeps the
    // wait from ending before the code's answers are in.
    waitFor([&]() { return counter.pendingAnswers() == 0 && !page->findChild<QLabel*>("label_upprice_v")->text().startsWith('-'); });
    QList<SimCounter::Row> funds;
    for (int i = 0; i < 1000; ++i)
        funds << SimCounter::row({{"fundid", QString::number(81000000 + i)}, {"fundavl", QString::number(100000 + i)},
                                  {"marketvalue", "300000"}});
    // Queued before the account is switched, since the switch sets off the query that takes this
    // answer.
    counter.queueRows("410530", funds);
    page->findChild<QComboBox*>("searchAccount_Box")->setCurrentIndex(1);   // one account's answer
    waitFor([&]() { return page->accountModel()->rowCount() == 1000 && counter.pendingAnswers() == 0; });
    QCOMPARE(page->accountModel()->rowCount(), 1000);
    page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(7.5);
    // The volume counts for each account here: 300 over 1,000 ticked rows gives the 300000
    // expected below, and no ticked row gives 0.
    page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(300);
    auto* invert = page->findChild<QPushButton*>("fpCheckedBtn");
    QWidget* grid = GetGridTableView(page->accountGrid())->tableWidget()->viewport();
    // medianMs() decides how often the click runs, so the clicks are counted to know which state
    // the rows end in.
    int clicks = 0;
    // repaint() paints at once, where update() would leave the painting to a later turn of the
    // loop and out of the sample.
    const double ms = BenchReport::medianMs([&]() {
        QTest::mouseClick(invert, Qt::LeftButton);
        grid->repaint();
        ++clicks;
    });
    // An odd number of clicks leaves every row unticked.
    QCOMPARE(page->findChild<QLabel*>("distr_num")->text(), clicks % 2 ? QStringLiteral("0") : QStringLiteral("300000"));
    BenchReport::addLimit("反选 over 1,000 account rows, painted", ms, 16);
}

void BenchMultiAccount::holdingsBatchAndCancelAll()
{
    SimCounter counter(10);
    counter.setFillInterval(0);
    counter.setScripted(true);
    std::unique_ptr<CMultipleAccountTrade> page(
        qobject_cast<CMultipleAccountTrade*>(CreateModuleWidget("md_dzhbuy", R"({"custid":"10000001"})", &counter)));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Makes one account's answer; account 3 gets fundid 80000004. The figures agree with each
    // other: 1000 x 7.50 is 7500.00, a gain of 0.50 a share is 500.00, and 500 / 7000 is 0.0714.
    const auto holdingRows = [](int account) {
        QList<SimCounter::Row> rows;
        for (int i = 0; i < 200; ++i) {
            rows << SimCounter::row({{"fundid", QString::number(80000001 + account)}, {"stkcode", QString::number(600000 + i)},
                                     {"stkname", QStringLiteral("浦发银行")}, {"stkbal", "1000"}, {"stkqty", "1000"},
                                     {"stkavl", "1000"}, {"lastprice", "7.50"}, {"profitprice", "7.00"},
                                     {"mktval", "7500.00"}, {"proincome", "500.00"}, {"profitrate", "0.0714"},
                                     {"moneytype", "0"}, {"market", "1"}, {"poststr", QString::number(i)}});
        }
        return rows;
    };
    auto* tabs = page->findChild<QTabWidget*>("searchTabWdg");
    Qtitan::GridTableView* view = GetGridTableView(page->queryGrid(AccountQueryKind::Holdings));
    int run = 0;
    const double ours = BenchReport::medianMs([&]() {
        for (int a = 0; a < 10; ++a)
            counter.queueRows("410503", holdingRows(a));
        tabs->setCurrentIndex(run++ % 2 ? 1 : 1);
        // Once the tab is current, setting its index again emits no signal, so this call is what
        // starts the query in the repeated runs.
        page->OnclickSwitchSearch(1);
        waitFor([&]() { return view->getRowCount() == 2000 && counter.pendingAnswers() == 0; });
        view->tableWidget()->viewport()->repaint();
    }, 5);
    QCOMPARE(view->getRowCount(), 2000);

    // The bare table paints the same cells: the grid's size, widths and row height.
    QStandardItemModel plain(0, holdingRows(0).first().size());
    QTableView bare;
    bare.setModel(&plain);
    bare.resize(800, 300);
    // The grid's headers are cut to the number of fields in a row, so that they fit the plain
    // model's columns.
    plain.setHorizontalHeaderLabels(headersOf(*view->tableWidget()).mid(0, plain.columnCount()));
    paintSameCells(*view->tableWidget(), bare);
    bare.show();
    QList<QList<QStandardItem*>> cached;
    const double baseline = BenchReport::medianMs([&]() {
        // Removing the rows also deletes their items, so every sample builds all 2,000 rows
        // afresh.
        plain.removeRows(0, plain.rowCount());
        for (int a = 0; a < 10; ++a) {
            for (const SimCounter::Row& r : holdingRows(a)) {
                QList<QStandardItem*> items;
                for (const auto& f : r)
                    items << new QStandardItem(QString::fromLocal8Bit(f.second));
                // The model takes ownership of the items here.
                plain.appendRow(items);
            }
        }
        bare.viewport()->repaint();
    }, 5);
    BenchReport::add({"holdings batch, 10 accounts x 200 rows, painted", ours, "bare QTableView, 2,000 rows", baseline, 2.0});

    // 全撤 of 200 cancellable orders across 10 accounts.
    page->findChild<QCheckBox*>("CanCancer_checkBox")->setChecked(true);
    // Twenty orders for each account make the 200. Numbers start at a * 100, so account 3 has 300
    // to 319 and none is shared between accounts.
    for (int a = 0; a < 10; ++a) {
        QList<SimCounter::Row> rows;
        for (int i = 0; i < 20; ++i)
            rows << SimCounter::row({{"fundid", QString::number(80000001 + a)}, {"ordersno", QString::number(a * 100 + i)},
                                     {"orderstatus", "2"}, {"bsflag", "0B"}, {"orderdate", "20261227"}});
        counter.queueRows("410415", rows);
    }
    tabs->setCurrentIndex(2);
    page->OnclickSearch();
    waitFor([&]() { return page->queryModel(AccountQueryKind::Cancellable)->rowCount() == 200 && counter.pendingAnswers() == 0; });
    QCOMPARE(page->queryModel(AccountQueryKind::Cancellable)->rowCount(), 200);
    LoopGapMeter beat(5);   // a 5 ms heartbeat
    beat.start();
    // As in the order run, the box must be open when this returns, because openBox() looks only
    // once.
    page->OnclickCancer(1);
    QWidget* box = openBox();
    QVERIFY(box);
    auto* progress = box->findChild<QLabel*>("label_progress");
    waitFor([&]() { return progress->text() == QStringLiteral("200/200笔"); });
    const double stall = beat.stop();
    QCOMPARE(progress->text(), QStringLiteral("200/200笔"));
    BenchReport::addLimit("全撤 of 200 orders over 10 accounts: longest stall", stall, 16);
    closeBoxes();
}

QTEST_MAIN(BenchMultiAccount)
#include "bench_multiaccount.moc"
