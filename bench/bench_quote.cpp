// Quote pushes on the order form with quote panel ("md_wtpk_b"): the
// process's CPU time per pushed quote while the host's quote service pushes
// 50 quotes a second for the stock on the form, the prices wandering by a
// few cents around the close as the demo host's service moves them.
#include "BenchHome.h"
#include "BenchReport.h"
#include "Bus.h"
#include "CWtModule.h"
#include "EndPointMessage.h"
#include "Hqpk.h"
#include "ModuleEntry.h"
#include "SimCounter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <ctime>
#include <memory>
#include <random>

namespace {

constexpr int kPushesPerSecond = 50;
constexpr int kPushesPerRun = 50;
constexpr double kClose = 7.50;

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

QString price(double value)
{
    return QString::number(value, 'f', 2);
}

// Quotes of 600000 as the host pushes them, the last price moving by up to
// three cents a push inside the day's limits.
QList<QByteArray> quotes(int count)
{
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> step(-3, 3);
    double now = kClose;
    QList<QByteArray> out;
    for (int i = 0; i < count; ++i) {
        now = qBound(kClose * 0.9, now + step(random) * 0.01, kClose * 1.1);
        QJsonArray buyPrice, buyVol, sellPrice, sellVol;
        for (int level = 1; level <= 5; ++level) {
            buyPrice.append(price(now - 0.01 * level));
            sellPrice.append(price(now + 0.01 * (level - 1)));
            buyVol.append(QString::number(100 * (level * 7 + (i + level) % 13)));
            sellVol.append(QString::number(100 * (level * 5 + (i + 2 * level) % 11)));
        }
        const QJsonObject quote{{"cmd", "QuoteChanged"},
                                {"code", "600000"},
                                {"now", price(now)},
                                {"close", price(kClose)},
                                {"zaf", QString::number((now - kClose) * 100.0 / kClose, 'f', 2) + QLatin1Char('%')},
                                {"open", price(kClose + 0.02)},
                                {"high", price(qMax(now, kClose + 0.05))},
                                {"low", price(qMin(now, kClose - 0.05))},
                                {"limit_up", price(kClose * 1.1)},
                                {"limit_down", price(kClose * 0.9)},
                                {"buy_price", buyPrice},
                                {"buy_vol", buyVol},
                                {"sell_price", sellPrice},
                                {"sell_vol", sellVol}};
        out << EndPointMessage::payload(quote);
    }
    return out;
}

} // namespace

class BenchQuote : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pushes();
    void cleanupTestCase() { BenchReport::print(); }

private:
    // CPU milliseconds of the process over one run of pushes (or the same
    // time with none), per push.
    double run(const QList<QByteArray>& payloads, bool push);

    QTemporaryDir m_home;
};

void BenchQuote::initTestCase()
{
    QVERIFY(BenchHome::prepare(m_home.path()));
}

double BenchQuote::run(const QList<QByteArray>& payloads, bool push)
{
    int sent = 0;
    QEventLoop loop;
    QTimer pusher;
    pusher.setTimerType(Qt::PreciseTimer);
    pusher.setInterval(1000 / kPushesPerSecond);
    // A tick delivers the push before it; the run ends a tick after the
    // last push, which has been handled and painted by then.
    QObject::connect(&pusher, &QTimer::timeout, &loop, [&] {
        if (sent == kPushesPerRun) {
            loop.quit();
            return;
        }
        if (push)
            LocalCommunication::Bus::instance()->inject("Global", "SH600000", payloads.at(sent % payloads.size()));
        ++sent;
    });
    const double start = cpuMs();
    pusher.start();
    loop.exec();
    pusher.stop();
    return (cpuMs() - start) / kPushesPerRun;
}

void BenchQuote::pushes()
{
    SimCounter counter;
    counter.setFillInterval(0);
    const std::unique_ptr<QWidget> page = BenchHome::shownPage(QStringLiteral("md_wtpk_b"), counter, QSize(900, 600));
    QVERIFY(page);
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto* form = page->findChild<CWtModule*>();
    auto* panel = page->findChild<Hqpk*>();
    QVERIFY(form && panel);
    form->SetStockCode(QStringLiteral("600000"));
    form->OnReqStockInfo();
    QTRY_VERIFY(LocalCommunication::Bus::instance()->isSubscribed(panel->getLEndPoint(), "Global", "SH600000"));
    QTRY_COMPARE(counter.pendingAnswers(), 0);
    const QList<QByteArray> payloads = quotes(kPushesPerRun);
    run(payloads, true);   // warm-up
    QVector<double> pushed;
    QVector<double> idle;
    for (int i = 0; i < qMax(3, BenchReport::runs() / 2); ++i) {
        pushed << run(payloads, true);
        idle << run(payloads, false);
    }
    QVERIFY(panel->rowWidget(0));
    BenchReport::add({QStringLiteral("md_wtpk_b: CPU per pushed quote, 50 a second"), BenchReport::median(pushed),
                      QStringLiteral("the same time, no pushes (per tick)"), BenchReport::median(idle), 0,
                      QStringLiteral("ms"), 1.5});
}

QTEST_MAIN(BenchQuote)
#include "bench_quote.moc"
