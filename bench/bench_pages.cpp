// Every page of the module table created, shown and painted: once with no
// application style sheet and once with the demo host's style sheet
// (resources/StyleSheet.qss) as the application's, as the host sets it.
// Each against an empty widget shown the same way, and the page with the
// sheet against the same page without it.
#include "BenchHome.h"
#include "BenchReport.h"
#include "ModuleEntry.h"
#include "SimCounter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const char* const kModules[] = {"ptmr", "ptmc", "plmr", "plmc", "jrxg", "zjgp", "drkcwt", "drwt",
                                "drcj", "cd", "lswt", "lscj", "jgd", "dzd", "phcx", "zqcx",
                                "yzzz", "sdmr", "sdmc", "md_wtpk_b", "md_wtpk_s", "sdcd", "md_cczj", "md_drwt",
                                "md_drcj", "md_sdmr", "md_sdmc", "md_zjzj", "md_cd", "md_xgsg", "md_dzhbuy",
                                "md_dzhsell"};

// The module ids measured: all, or those LUMO_BENCH_PAGES lists (commas).
QStringList moduleIds()
{
    const QString chosen = qEnvironmentVariable("LUMO_BENCH_PAGES");
    if (!chosen.isEmpty())
        return chosen.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList ids;
    for (const char* module : kModules)
        ids << QLatin1String(module);
    return ids;
}

// The pages the host's sheet may slow down at most threefold.
bool orderPage(const QString& id)
{
    return id == QLatin1String("ptmr") || id == QLatin1String("ptmc") || id == QLatin1String("plmr")
           || id == QLatin1String("plmc");
}

} // namespace

class BenchPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pages();
    void cleanupTestCase();

private:
    // Wall time of one page created, shown and painted; the page is closed
    // again, and its requests answered, outside the time.
    double openPage(const QString& id);
    double openEmpty();
    double timeShown(const std::function<QWidget*()>& make);
    // Median of the runs, after one warm-up; open() gives one run's time.
    template <class F>
    static double median(F&& open)
    {
        open();
        QVector<double> times;
        for (int i = 0; i < BenchReport::runs(); ++i)
            times << open();
        return BenchReport::median(times);
    }
    void settle();
    // No sheet: the application has none and the pages find none to apply.
    void useSheet(bool on);

    QTemporaryDir m_home;
    QTemporaryDir m_plainFolder;
    QTemporaryDir m_sheetFolder;
    QString m_sheet;
    std::unique_ptr<SimCounter> m_counter;
    QString m_params;
};

void BenchPages::initTestCase()
{
    QVERIFY(BenchHome::prepare(m_home.path()));
    QFile sheet(QStringLiteral(LUMO_SOURCE_DIR "/resources/StyleSheet.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    const QByteArray bytes = sheet.readAll();
    m_sheet = QString::fromLatin1(bytes);
    // The multi-account page applies the StyleSheet.qss of the current
    // folder, as it finds it next to the demo host.
    QFile copy(m_sheetFolder.path() + QStringLiteral("/StyleSheet.qss"));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    copy.close();
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    m_params = QStringLiteral(R"({"custid":"%1"})").arg(m_counter->GetAccountList().value(0));
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
}

void BenchPages::useSheet(bool on)
{
    QDir::setCurrent(on ? m_sheetFolder.path() : m_plainFolder.path());
    qApp->setStyleSheet(on ? m_sheet : QString());
}

void BenchPages::settle()
{
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (m_counter->pendingAnswers() > 0 && waited.elapsed() < 5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double BenchPages::openPage(const QString& id)
{
    return timeShown([&] {
        QWidget* page = CreateModuleWidget(id, m_params, m_counter.get());
        if (!page)
            qFatal("no page for %s", qPrintable(id));
        return page;
    });
}

double BenchPages::openEmpty()
{
    return timeShown([] { return new QWidget; });
}

double BenchPages::timeShown(const std::function<QWidget*()>& make)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> page(make());
    page->resize(1200, 700);
    page->show();
    page->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    page.reset();
    settle();
    return ms;
}

void BenchPages::pages()
{
    QHash<QString, double> plain;
    useSheet(false);
    const double emptyPlain = median([this] { return openEmpty(); });
    const QStringList ids = moduleIds();
    for (const QString& id : ids) {
        useSheet(false);
        plain[id] = median([&] { return openPage(id); });
        BenchReport::Row row;
        row.name = id + QStringLiteral(", no style sheet");
        row.ours = plain[id];
        row.baselineName = QStringLiteral("empty QWidget");
        row.baseline = emptyPlain;
        row.limit = 50;
        BenchReport::add(row);
    }
    useSheet(true);
    const double emptySheet = median([this] { return openEmpty(); });
    for (const QString& id : ids) {
        useSheet(true);
        BenchReport::Row row;
        row.name = id + QStringLiteral(", StyleSheet.qss");
        row.ours = median([&] { return openPage(id); });
        row.baselineName = id + QStringLiteral(" without the sheet");
        row.baseline = plain.value(id);
        row.bound = orderPage(id) ? 3.0 : 0;
        row.limit = 50;
        row.referenceName = QStringLiteral("an empty QWidget with the sheet");
        row.reference = emptySheet;
        BenchReport::add(row);
    }
    useSheet(false);
}

void BenchPages::cleanupTestCase()
{
    BenchReport::print();
}

QTEST_MAIN(BenchPages)
#include "bench_pages.moc"
