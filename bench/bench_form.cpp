// Creating and showing the lightning buy form ("sdmr"): with the 20,000
// stock-list records shared between forms, against the same form with empty
// stock lists, and against reading the lists again for every form. Then the
// code search per keystroke on the form against the search alone, and a
// batch of 100 orders through the batch sender and its progress box.
#include "BenchReport.h"
#include "LoopGapMeter.h"
#include "CMessageBox.h"
#include "CWtModule.h"
#include "ModuleEntry.h"
#include "SendQueue.h"
#include "SimCounter.h"
#include "StockListCache.h"
#include "StockSearch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QSpinBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <random>

namespace {

const char* const kFiles[] = {"sz_stkinfo.txt", "sh_stkinfo.txt", "sz_stkother.txt", "sh_stkother.txt"};
const int kRecords = 20000;

QString randomName(std::mt19937& random)
{
    static const QString pool = QString::fromUtf8(
        "中国平安银行招商浦发工商建设农业交通民生兴业光大华夏北京上海深圳广州天津重庆"
        "科技电子信息网络软件通信医药生物化工钢铁有色金属煤炭石油能源电力水务环保"
        "地产建筑材料机械汽车家电食品饮料酒业纺织服装传媒文化旅游航空港口物流证券");
    std::uniform_int_distribution<int> length(2, 4), pick(0, pool.size() - 1);
    QString name;
    for (int i = length(random); i > 0; --i)
        name += pool.at(pick(random));
    return name;
}

bool writeLists(const QString& config, int records)
{
    if (!QDir().mkpath(config))
        return false;
    std::mt19937 random(20240315);
    const char* const leads[] = {"000", "300", "600", "688"};
    for (int f = 0; f < 4; ++f) {
        QFile file(config + '/' + kFiles[f]);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QTextStream out(&file);
        out.setCodec("UTF-8");
        for (int i = 0; i < records / 4; ++i) {
            out << leads[(f + i) % 4] << QString::number(i + f * 5000).rightJustified(3, '0').right(3) << ','
                << randomName(random) << ",10.00;";
            if (i % 10 == 9)
                out << '\n';
        }
    }
    return true;
}

} // namespace

class BenchForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void createAndShow();
    void searchPerKeystroke();
    void batchOfHundred();
    void cleanupTestCase() { BenchReport::print(); }

private:
    void useHome(const QString& home);
    void oneForm(bool readAgain);

    QTemporaryDir m_empty;
    QTemporaryDir m_full;
    std::unique_ptr<SimCounter> m_counter;
    QString m_params;
};

void BenchForm::initTestCase()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QVERIFY(writeLists(m_empty.path() + "/config", 0));
    QVERIFY(writeLists(m_full.path() + "/config", kRecords));
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    m_params = QStringLiteral(R"({"custid":"%1","code":"600000","name":"浦发银行","price":"7.50","setcode":1})")
                   .arg(m_counter->GetAccountList().value(0));
    useHome(m_full.path());
    QVERIFY(StockListCache::entries(m_full.path() + "/config").size() == kRecords);
}

void BenchForm::useHome(const QString& home)
{
    qputenv("LUMOTRADE_HOME", QFile::encodeName(home));
}

// One form created, shown and painted, then closed again (the timings
// include closing it and the answers to its requests).
void BenchForm::oneForm(bool readAgain)
{
    if (readAgain)
        StockListCache::clear();
    std::unique_ptr<QWidget> page(CreateModuleWidget(QStringLiteral("sdmr"), m_params, m_counter.get()));
    page->show();
    page->repaint();
    page.reset();
    QCoreApplication::processEvents();
}

void BenchForm::createAndShow()
{
    useHome(m_empty.path());
    oneForm(false);   // warm-up: fonts, styles, the empty lists
    const double empty = BenchReport::medianMs([this] { oneForm(false); });
    useHome(m_full.path());
    oneForm(false);   // the 20,000 records read once and shared from here on
    const double shared = BenchReport::medianMs([this] { oneForm(false); });
    const double reread = BenchReport::medianMs([this] { oneForm(true); });
    BenchReport::add({QStringLiteral("sdmr created and shown, 20,000 shared"), shared,
                      QStringLiteral("sdmr with empty stock lists"), empty, 3.0});
    BenchReport::addLimit(QStringLiteral("sdmr created and shown, 20,000 shared"), shared, 50.0);
    BenchReport::add({QStringLiteral("sdmr reading the 20,000 for every form"), reread,
                      QStringLiteral("sdmr with empty stock lists"), empty, 0});
}

// Each keystroke from setting the text to the drop-down shown, against
// StockSearch::match alone on the same texts (for information) and, for the
// six together, against the match filling a bare QListWidget with the same
// rows: a match takes microseconds, and the rows of any list cost more than
// that. The field takes its text up at the next event that reaches it; here
// an event of no kind of its own, so that the edit's own painting is not
// counted.
void BenchForm::searchPerKeystroke()
{
    useHome(m_full.path());
    const QString params = QStringLiteral(R"({"custid":"%1"})").arg(m_counter->GetAccountList().value(0));
    std::unique_ptr<QWidget> page(CreateModuleWidget(QStringLiteral("sdmr"), params, m_counter.get()));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto* code = page->findChild<QLineEdit*>(QStringLiteral("lineEdit_stockcode"));
    auto* drop = page->findChild<QListWidget*>(QStringLiteral("stockListWidget"));
    QVERIFY(code && drop);
    const std::shared_ptr<const StockSearch> search = StockListCache::search(m_full.path() + "/config");
    const QList<QStringList> words = {{"6", "60", "600"}, {"P", "PF", "PFY"}};
    // The same rows in a bare list widget, filled afresh.
    QListWidget bare;
    double ours = 0, alone = 0;
    for (const QStringList& keys : words) {
        for (const QString& text : keys) {
            const QString before = text.left(text.size() - 1);
            auto nudge = [code] {
                QEvent event(QEvent::User);
                QCoreApplication::sendEvent(code, &event);
            };
            auto type = [&] {
                code->setText(before);
                nudge();   // the previous keystroke, not timed
                QCoreApplication::processEvents();
                QElapsedTimer timer;
                timer.start();
                code->setText(text);
                nudge();
                if (!drop->isVisible() || drop->count() == 0)
                    qFatal("no drop-down for %s", qPrintable(text));
                return timer.nsecsElapsed() / 1e6;
            };
            type();
            QVector<double> times;
            for (int i = 0; i < BenchReport::runs(); ++i)
                times << type();
            std::sort(times.begin(), times.end());
            const double typed = times.at(times.size() / 2);
            const double matched = BenchReport::medianMs([&] {
                if (search->match(text).isEmpty())
                    qFatal("no match for %s", qPrintable(text));
            });
            const double filled = BenchReport::medianMs([&] {
                bare.clear();
                bare.addItems(search->match(text));
            });
            ours += typed;
            alone += filled;
            // For information: a text matched in microseconds leaves the
            // list's own rows as the cost; the bound holds for the six.
            BenchReport::add({QStringLiteral("keystroke \"%1\" to drop-down").arg(text), typed,
                              QStringLiteral("StockSearch::match"), matched, 0});
        }
    }
    // Ours also shows the drop-down for each word's first letter (the field
    // was empty) and empties the stock's fields: 5x.
    BenchReport::add({QStringLiteral("six keystrokes, sum of medians"), ours,
                      QStringLiteral("match + bare QListWidget"), alone, 5.0});
}

// 100 orders of 100 shares through the batch sender (1 ms gap) and the
// progress box to the stateful counter, which answers from its own thread.
// A 1 ms heartbeat timer measures the longest gap between turns of the GUI
// event loop from the start to the last answer in the box.
void BenchForm::batchOfHundred()
{
    const QString params = QStringLiteral(R"({"custid":"%1"})").arg(m_counter->GetAccountList().value(0));
    CWtModule form(m_counter.get(), params, false);
    form.SetBsFlag(0);
    form.SetWtsWidget(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.SetStockCode(QStringLiteral("600000"));
    form.OnReqStockInfo();
    QTRY_COMPARE(form.market(), QStringLiteral("1"));
    auto* price = form.findChild<QDoubleSpinBox*>(QStringLiteral("doubleSpinBox_price"));
    price->setValue(7.5);

    const int orders = 100;
    auto* box = new CMessageBox(QStringLiteral("批量买入"), &form);
    QObject::connect(&form, &CWtModule::signal_sendWtsRspMsg, box, &CMessageBox::SetMessages);
    int answers = 0;
    QEventLoop done;
    QObject::connect(&form, &CWtModule::signal_sendWtsRspMsg, &done, [&answers, &done] {
        if (++answers == orders)
            done.quit();
    });
    box->show();
    box->SetTotalCounts(orders);

    QElapsedTimer clock;
    LoopGapMeter heartbeat(1);
    SendQueue queue(1, &form);
    QVector<SendQueue::Send> sends;
    for (int i = 0; i < orders; ++i)
        sends << [&form] { form.OnReqWt(7.5, 100); };
    clock.start();
    heartbeat.start();
    queue.start(sends);
    QTimer::singleShot(60000, &done, &QEventLoop::quit);
    done.exec();
    const double total = clock.nsecsElapsed() / 1e6;
    const double longest = heartbeat.stop();
    QCOMPARE(answers, orders);
    BenchReport::addLimit(QStringLiteral("batch of 100: longest event-loop gap"), longest, 16.0);
    BenchReport::addLimit(QStringLiteral("batch of 100: confirmation to last answer"), total, 0);
    box->close();
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The forms' own debug and information lines would drown the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false"));
    BenchForm bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_form.moc"
