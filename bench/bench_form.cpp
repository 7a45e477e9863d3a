// Creating and showing the lightning buy form ("sdmr"): with the 20,000
// stock-list records shared between forms, against the same form with empty
// stock lists, and against reading the lists again for every form.
#include "BenchReport.h"
#include "ModuleEntry.h"
#include "SimCounter.h"
#include "StockListCache.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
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
    BenchReport::print();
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
