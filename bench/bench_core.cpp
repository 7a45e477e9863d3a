// Stock search list and code search over 20,000 records in four files.
//   GetSkInfo against reading and splitting the same files;
//   the search per keystroke against a plain prefix scan.
#include "BenchReport.h"
#include "Func.h"
#include "StockSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>
#include <QtTest>

#include <random>

// Writes four reproducible stock files into a temporary directory, then times the program's list
// reader and code search, each beside a simple baseline doing comparable work. Setup must come
// first, since it loads the entries that both searches share and the files that both readers open
// again. The data-driven tests time each side through QBENCHMARK and check the results. The
// closing step measures everything again as medians and hands those pairs, with their bounds, to
// the printed report.
class BenchCore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stockList_data();
    void stockList();
    void search_data();
    void search();
    void cleanupTestCase();

private:
    static const QStringList& typed();
    static QString randomName(std::mt19937& random);
    // Owns the directory under the generated files and removes it when the test object is
    // destroyed, so the files last through cleanupTestCase.
    QTemporaryDir m_home;
    QString m_config;
    QStringList m_entries;
};

namespace {

const char* const kFiles[] = {"sz_stkinfo.txt", "sh_stkinfo.txt", "sz_stkother.txt", "sh_stkother.txt"};
const int kRecords = 20000;

// Reads the four files and splits them into records and fields, nothing more.
int readAndSplit(const QString& config)
{
    int fields = 0;
    for (const char* name : kFiles) {
        QFile file(config + '/' + name);
        // A file that cannot be opened is skipped silently; the field count checked in stockList
        // is what reveals the loss.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        QString line;
        while (in.readLineInto(&line)) {
            // Every record ends in a semicolon, so the empty piece after the last one on a line
            // has to be dropped or it would count as a field.
            for (const QString& record : line.split(';', Qt::SkipEmptyParts))
                fields += record.split(',').size();
        }
    }
    return fields;
}

int prefixScan(const QStringList& entries, const QString& text)
{
    int hits = 0;
    for (const QString& entry : entries)
        hits += entry.startsWith(text) ? 1 : 0;
    return hits;
}

} // namespace

QString BenchCore::randomName(std::mt19937& random)
{
    // Common characters of stock names.
    static const QString pool = QString::fromUtf8(
        "中国平安银行招商浦发工商建设农业交通民生兴业光大华夏北京上海深圳广州天津重庆"
        "科技电子信息网络软件通信医药生物化工钢铁有色金属煤炭石油能源电力水务环保"
        "地产建筑材料机械汽车家电食品饮料酒业纺织服装传媒文化旅游航空港口物流证券"
        "保险信托基金控股集团实业发展投资股份新华东方长城海南江苏浙江山东河南湖北");
    std::uniform_int_distribution<int> length(2, 4), pick(0, pool.size() - 1), kind(0, 19);
    QString name;
    // One draw from 0 to 19 picks the variant, so each of the four special forms falls to about
    // one name in twenty and the rest stay plain.
    const int k = kind(random);
    if (k == 0)
        name += "*ST";
    const int n = length(random);
    for (int i = 0; i < n; ++i)
        name += pool.at(pick(random));
    if (k == 1)
        name += QString::fromUtf8("银行");
    else if (k == 2)
        name += "A";
    else if (k == 3)
        name += "ETF";
    return name;
}

void BenchCore::initTestCase()
{
    // readAndSplit sets no codec on its stream, so it decodes with the locale's; this makes that
    // match the UTF-8 written below.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    m_config = m_home.path() + "/config";
    QDir().mkpath(m_config);
    // The fixed seed repeats the same random sequence on each run, which keeps timings comparable.
    std::mt19937 random(20240315);
    const char* const leads[] = {"000", "300", "600", "688"};
    for (int f = 0; f < 4; ++f) {
        QFile file(m_config + '/' + kFiles[f]);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        out.setCodec("UTF-8");
        for (int i = 0; i < kRecords / 4; ++i) {
            // The number is padded to three digits and then cut to its last three: file 1, record
            // 7 gives lead 000 and 5007, hence 000007. Codes recur every 1,000 records within a
            // file, so the count check below needs repeated codes to be kept.
            out << leads[(f + i) % 4] << QString::number(i + f * 5000).rightJustified(3, '0').right(3) << ','
                << randomName(random) << ";";
            if (i % 10 == 9)
                out << '\n';
        }
    }
    m_entries = GetSkInfo(m_config);
    QCOMPARE(m_entries.size(), kRecords);
}

void BenchCore::stockList_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("baseline: read and split") << false;
    QTest::newRow("GetSkInfo") << true;
}

void BenchCore::stockList()
{
    QFETCH(bool, full);
    int size = 0;
    if (full) {
        QBENCHMARK { size = GetSkInfo(m_config).size(); }
        QCOMPARE(size, kRecords);
    } else {
        QBENCHMARK { size = readAndSplit(m_config); }
        // Each record holds a code and a name, so 20,000 records yield at least 40,000 fields.
        QVERIFY(size >= 2 * kRecords);
    }
}

// One keystroke each, as typed into the code edit.
const QStringList& BenchCore::typed()
{
    static const QStringList texts{"6", "60", "600", "6000", "0", "00", "3", "P", "PF", "PFY", "ZS", "ZSY", "YH", "QQ", "XZ"};
    return texts;
}

void BenchCore::search_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("baseline: prefix scan") << false;
    QTest::newRow("StockSearch::match") << true;
}

void BenchCore::search()
{
    QFETCH(bool, full);
    // Built outside the timed blocks, so only matching is measured.
    const StockSearch search(m_entries);
    int hits = 0;
    if (full) {
        QBENCHMARK {
            for (const QString& text : typed())
                hits += search.match(text).size();
        }
    } else {
        QBENCHMARK {
            for (const QString& text : typed())
                hits += prefixScan(m_entries, text);
        }
    }
    // The sum grows with however many iterations QBENCHMARK chooses, so no exact total can be
    // expected.
    QVERIFY(hits >= 0);
}

// Medians of ours and of the baseline, with the ratio and the README's bound:
// the list against reading and splitting (5x), the search mix against the
// prefix scan (1x), and the worst single keystroke against the prefix scan
// of that keystroke (1x).
void BenchCore::cleanupTestCase()
{
    // Collects every result so that the timed calls have a visible use, checked at the end.
    int sink = 0;
    BenchReport::Row list{QStringLiteral("GetSkInfo, four files, 20,000 records"),
                          BenchReport::medianMs([&] { sink += GetSkInfo(m_config).size(); }),
                          QStringLiteral("read and split"),
                          BenchReport::medianMs([&] { sink += readAndSplit(m_config); }), 5.0};
    BenchReport::add(list);

    const StockSearch search(m_entries);
    // The 15 in the label is written by hand and has to follow the length of typed().
    BenchReport::Row mix{QStringLiteral("StockSearch::match, 15 keystrokes"),
                         BenchReport::medianMs([&] {
                             for (const QString& text : typed())
                                 sink += search.match(text).size();
                         }),
                         QStringLiteral("prefix scan"),
                         BenchReport::medianMs([&] {
                             for (const QString& text : typed())
                                 sink += prefixScan(m_entries, text);
                         }),
                         1.0};
    BenchReport::add(mix);

    BenchReport::Row worst;
    // Starting below zero lets the first keystroke fill the row even when its ratio is 0.
    double worstRatio = -1;
    for (const QString& text : typed()) {
        const double ours = BenchReport::medianMs([&] { sink += search.match(text).size(); });
        const double base = BenchReport::medianMs([&] { sink += prefixScan(m_entries, text); });
        // The worst is chosen by ratio, not by time: 0.2 ms against 0.4 ms gives 0.5 and outranks
        // 0.3 ms against 1 ms. A zero baseline counts as 0 to avoid dividing by it.
        const double ratio = base > 0 ? ours / base : 0;
        if (ratio > worstRatio) {
            worstRatio = ratio;
            worst = {QStringLiteral("worst keystroke \"%1\"").arg(text), ours,
                     QStringLiteral("prefix scan of \"%1\"").arg(text), base, 1.0};
        }
    }
    BenchReport::add(worst);
    BenchReport::print();
    QVERIFY(sink != 0);
}

QTEST_GUILESS_MAIN(BenchCore)
#include "bench_core.moc"
