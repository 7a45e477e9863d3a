// The quote panel: following the form's stock over the end points and by
// polling the counter, rendering quotes, records and maps, clicks and locks.
#include "EndPointMessage.h"
#include "Hqpk.h"
#include "ItemWidget.h"
#include "ModuleEntry.h"
#include "QuoteLabel.h"
#include "SimCounter.h"
#include "StyledDelegate.h"

#include <Bus.h>
#include <CSkin.h>
#include <EndPoint.h>

#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>

#include <cstring>
#include <memory>

#include "LumoTestKit.h"

using LocalCommunication::Bus;

namespace {

const char* const kCust = "10000001";

// The panel takes its settings as JSON text; the customer number is the one entry these tests
// supply.
QString params()
{
    return QStringLiteral(R"({"custid":"%1"})").arg(kCust);
}

// Expected and painted colours both pass through this one format, so they compare as text and a
// failure prints readable numbers.
QString rgbText(const QColor& c)
{
    return QStringLiteral("color:rgb(%1, %2, %3);").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The skin is asked on each call, so the expectations follow the loaded skin instead of repeating
// its numbers.
QString rgb(const char* key)
{
    return rgbText(PelnoraSkin::CSkin::Instance()->GetColor(QLatin1String(key)));
}

// The colour a quote figure's text is painted in, written as rgb() does.
QString colour(const QLabel* label)
{
    // The cast also gives null for a missing label, so a wrong name ends in a readable mismatch
    // and not in a crash.
    const auto* figure = qobject_cast<const QuoteLabel*>(label);
    return figure ? rgbText(figure->textColor()) : QStringLiteral("not a figure");
}

// Prices and changes are passed as QJsonValue so that a test can send strings, numbers, objects or
// null in the same place. One volume array serves both sides, and the open is always the string
// 9.90.
QJsonObject quoteChanged(const QString& code, const QJsonValue& now, const QJsonValue& close, const QJsonValue& zaf,
                         const QJsonArray& sellPrice, const QJsonArray& buyPrice, const QJsonArray& vol)
{
    return QJsonObject{{"cmd", "QuoteChanged"}, {"code", code},       {"now", now},
                       {"close", close},        {"zaf", zaf},         {"open", "9.90"},
                       {"buy_price", buyPrice}, {"buy_vol", vol},     {"sell_price", sellPrice},
                       {"sell_vol", vol}};
}

// With a close of 10.00 the levels cover three colour cases: the asks lie above it, bid 3 equals
// it, and bids 4 and 5 lie below.
QJsonObject fiveLevels(const QString& code)
{
    return quoteChanged(code, "10.50", "10.00", "5.00%", QJsonArray{"10.51", "10.52", "10.53", "10.54", "10.55"},
                        QJsonArray{"10.50", "10.49", "10.00", "9.00", "8.00"},
                        QJsonArray{"100", "200", "300", "400", "500"});
}

// Subscription commands of the quote service, as "cmd setcode code".
QStringList quoteCommands()
{
    QStringList out;
    // The order of sending is kept, which lets the tests check that an old stock is dropped before
    // the new one is requested.
    for (const QJsonObject& m : BusTap::messages("Global", "PelnoraQuote"))
        out << QStringLiteral("%1 %2 %3").arg(m.value("cmd").toString()).arg(m.value("setcode").toInt())
                   .arg(m.value("code").toString());
    return out;
}

// Prices are whole numbers in units of 1/10000, so 105000 stands for 10.50. The asks run from
// 10.51 up to 10.55 and the bids from 10.50 down to 10.46.
NuqTrade::hq_stockData sampleRecord()
{
    NuqTrade::hq_stockData data;
    // Clears the levels above five and the fields not set below; a level price of 0 is shown as
    // "-".
    std::memset(&data, 0, sizeof data);
    data.lastPrice = 105000;
    data.preClose = 100000;
    data.openPrice = 101000;
    for (int i = 0; i < 5; ++i) {
        data.askPrice[i] = 105100 + 100 * i;
        data.bidPrice[i] = 105000 - 100 * i;
        data.askVolume[i] = 150 * (i + 1);
        // Gives 99, 199, 299 and so on, each one share short of a full lot, which shows that
        // shares are cut down to lots and not rounded.
        data.bidVolume[i] = 99 + 100 * i;
    }
    return data;
}

// A delegate that reports the state its base paints with.
class StateProbe : public StyledDelegate
{
public:
    // Mutable because initStyleOption() is const, yet the state has to be kept for the test to
    // read after painting.
    mutable QStyle::State painted;
protected:
    // The base runs first, since the state of interest is the one it leaves behind after its own
    // changes.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        StyledDelegate::initStyleOption(option, index);
        painted = option->state;
    }
};

} // namespace

// Fixture for the quote panel with a simulated counter. Qt Test runs init() and cleanup() around
// each test and each table row, so each begins without a panel and with an empty message log. With
// n levels, rows 0 to n-1 show the asks from level n down to 1, and rows n to 2n-1 the bids from
// level 1 upwards. At five levels row 4 is therefore ask 1 and row 5 bid 1.
class TestHqpk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshPanel();
    void switchingStocksInEndPointMode();
    void sameStockSubscribesOnce();
    void zeroOnFreshPanelSendsNothing();
    void stockChangedThenSwitchStillUnsubscribes();
    void destructorUnsubscribes();
    void noTradingService();
    void quoteForOtherCodeIgnored();
    void notJsonIgnored();
    void oddPushes_data();
    void oddPushes();

    void counterPolling();
    void counterRhythmRestartsOnSwitch();
    void counterStaleAnswerDropped();
    void counterAnswerAfterZeroChangesNothing();
    void counterAmounts_data();
    void counterAmounts();
    void counterNoRowsAndCloseZero();
    void counterZeroOnFreshPanelClears();

    void pushedQuote_data();
    void pushedQuote();
    void pushedQuoteColours();
    void updateListWidget_data();
    void updateListWidget();
    void arraysOfThree();
    void newHqLines_data();
    void newHqLines();
    void newHqVolumesInLots();
    void tenLevels();
    void record_data();
    void record();
    void recordKeepsColoursWithoutClose();
    void recordLevelsAboveTen();

    void rowValues_data();
    void rowValues();
    void rowStyles_data();
    void rowStyles();
    void freshRowLook();
    void delegatesPaintWithoutFocus();

    void clickSums_data();
    void clickSums();
    void clickTenLevels();
    void clickOnDashEmitsNothing();
    void priceLabelRelease();

    void lockMarksSideTag();
    void lockPriceFollowsQuotes();
    void lockNoneMarksNothing();
    void lockTenLevels();
    void changeD_data();
    void changeD();

private:
    // Source 0 follows quotes over the end points, 2 polls the counter. Tests that pass nothing
    // run in end-point mode.
    Hqpk* panel(int quoteSource = 0);
    QLabel* label(const char* name) const;
    QListWidget* list() const;
    // Goes straight to the panel's current row widget. Changing the depth rebuilds the rows, so
    // fetch the pointer again after ChangeD().
    ItemWidget* row(int r) const { return m_panel->rowWidget(r); }
    QString price(int r) const { return row(r)->GetPrice(); }
    QString volume(int r) const { return row(r)->GetVol(); }
    QString priceStyle(int r) const;
    QString sideStyle(int r) const;
    void click(int r, bool twice = false);
    QList<SimCounter::Recorded> quoteRequests() const;
    void waitAnswers();

    // Declared before the panel, so that the panel, which is given a pointer to the counter, is
    // destroyed first even without cleanup().
    std::unique_ptr<SimCounter> m_counter;
    std::unique_ptr<Hqpk> m_panel;
};

void TestHqpk::initTestCase()
{
    // The widget is dropped at once; the call is made for what it leaves behind, the global end
    // point checked in the next line.
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
    QVERIFY(g_endpoint);
    // Registers the record type with Qt's meta-type system, which queued signals and QVariant need
    // for carrying it.
    qRegisterMetaType<NuqTrade::hq_stockData>();
}

// A new counter in scripted mode answers from the queues a test fills. Clearing the tap keeps
// commands of an earlier test out of the counts.
void TestHqpk::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setScripted(true);
    BusTap::clear();
}

// The panel goes first, because its destructor still sends commands and it must not outlive the
// counter. Answers under way are then awaited before the counter is deleted.
void TestHqpk::cleanup()
{
    m_panel.reset();
    if (m_counter)
        LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
}

// The source has to be in the settings before the panel is built. If a panel already exists, the
// new one is constructed before reset() deletes the old one, so drop the old one first when the
// order of their commands matters.
Hqpk* TestHqpk::panel(int quoteSource)
{
    m_counter->settings().quoteSource = quoteSource;
    m_panel.reset(new Hqpk(m_counter.get(), params()));
    return m_panel.get();
}

// Returns null for an unknown name, which the callers do not check, so the object names in the
// panel are part of what these tests rely on.
QLabel* TestHqpk::label(const char* name) const
{
    return m_panel->findChild<QLabel*>(QLatin1String(name));
}

QListWidget* TestHqpk::list() const
{
    return m_panel->findChild<QListWidget*>(QStringLiteral("listWidget"));
}

// Reads the colour the figure is painted in, not a style sheet; sideStyle() below does compare the
// style sheet's text.
QString TestHqpk::priceStyle(int r) const
{
    return colour(row(r)->findChild<QLabel*>(QStringLiteral("priceLabel")));
}

// The text is compared exactly, so a changed semicolon or space in the panel's style sheet fails
// the lock tests.
QString TestHqpk::sideStyle(int r) const
{
    return row(r)->findChild<QLabel*>(QStringLiteral("sideLabel"))->styleSheet();
}

// The panel must be on screen first, or the item has no settled position. Events go to the
// viewport, because that is the widget of a list view that receives the mouse. A failing QVERIFY
// leaves only this helper, and the calling test goes on.
void TestHqpk::click(int r, bool twice)
{
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    const QPoint at = list()->visualItemRect(list()->item(r)).center();
    if (twice)
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
}

// Picks out the stock quote requests by their function number, so other calls to the counter do
// not disturb the counts.
QList<SimCounter::Recorded> TestHqpk::quoteRequests() const
{
    QList<SimCounter::Recorded> out;
    for (const SimCounter::Recorded& r : m_counter->requests()) {
        if (r.funcid == "400400")
            out << r;
    }
    return out;
}

// Once no answer is pending, one more pass of the event loop delivers what is still queued for the
// panel.
void TestHqpk::waitAnswers()
{
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QCoreApplication::processEvents();
}

// ---- Following the stock ------------------------------------------------

void TestHqpk::freshPanel()
{
    panel();
    QCOMPARE(m_panel->GetD(), 5);
    QCOMPARE(m_panel->rowCount(), 10);
    QCOMPARE(list()->height(), 210);
    QCOMPARE(m_panel->minimumWidth(), 200);
    QCOMPARE(m_panel->maximumWidth(), 200);
    for (const char* name : {"last_price", "yesterday_price", "increase", "today_price"})
        QCOMPARE(label(name)->text(), QStringLiteral("-"));
    // Uses isHidden() because the panel is never shown in this test: isVisible() would be false
    // for all its children, hidden on purpose or not.
    for (const char* name : {"ph_qtyLbl", "ph_amtShowLbl", "maxriserateLbl", "maxriserateShowLbl"})
        QVERIFY(label(name)->isHidden());
    // The texts are compared to the character; this one ends in an ASCII colon, the next one in a
    // full-width colon.
    QCOMPARE(label("label")->text(), QStringLiteral("现价:"));
    QCOMPARE(label("maxriserateLbl")->text(), QStringLiteral("涨跌幅限制："));
}

// Market 1 leads to the topic SH600000 and setcode 1, market 2 to the topic SZ000001 and setcode
// 0. A switch must drop the old stock before requesting the new one.
void TestHqpk::switchingStocksInEndPointMode()
{
    panel();
    Bus* bus = Bus::instance();
    LocalCommunication::EndPoint* own = m_panel->getLEndPoint();
    m_panel->GetStockFromWt("600000", "1");
    QCOMPARE(quoteCommands(), QStringList{"SubcribeStock 1 600000"});
    QVERIFY(bus->isSubscribed(own, "Global", "SH600000"));
    BusTap::inject("Global", "SH600000", fiveLevels("600000"));
    // Waits because the injected message arrives through the event loop and not within the call.
    LUMO_TRY_COMPARE(label("last_price")->text(), QStringLiteral("10.50"));

    m_panel->GetStockFromWt("000001", "2");
    QCOMPARE(quoteCommands(), (QStringList{"SubcribeStock 1 600000", "UnSubcribeStock 1 600000",
                                           "SubcribeStock 0 000001"}));
    QVERIFY(!bus->isSubscribed(own, "Global", "SH600000"));
    QVERIFY(bus->isSubscribed(own, "Global", "SZ000001"));
    // No quote for the new stock has been sent, so the dashes prove that the switch itself clears
    // the old figures.
    QCOMPARE(label("last_price")->text(), QStringLiteral("-"));
    QCOMPARE(price(4), QStringLiteral("-"));
    // Published as indented JSON on the quote service's topic.
    const QList<LocalCommunication::SentMessage> sent = bus->sentMessages("Global", "PelnoraQuote");
    QCOMPARE(sent.size(), 3);
    // A line break occurs only in indented JSON; the compact form has none.
    QVERIFY(sent.first().payload.contains('\n'));
    // The commands go out through the global end point, while the quotes are received on the
    // panel's own one, as the subscription checks above show.
    QCOMPARE(sent.first().sender, g_endpoint);
}

// Naming the same stock again is no switch: neither a second subscription nor an unsubscribe may
// follow.
void TestHqpk::sameStockSubscribesOnce()
{
    panel();
    m_panel->GetStockFromWt("600000", "1");
    m_panel->GetStockFromWt("600000", "1");
    QCOMPARE(quoteCommands(), QStringList{"SubcribeStock 1 600000"});
}

// The text "keep" is a marker that any clearing would overwrite. In end-point mode the code "0"
// without a stock before it touches nothing, unlike in counter mode.
void TestHqpk::zeroOnFreshPanelSendsNothing()
{
    panel();
    label("last_price")->setText("keep");
    m_panel->GetStockFromWt("0", "");
    QVERIFY(quoteCommands().isEmpty());
    QCOMPARE(label("last_price")->text(), QStringLiteral("keep"));
    QVERIFY(m_panel->stockCode().isEmpty());
}

// The host's StockChanged message empties the held code but leaves the subscription open. The
// panel must therefore remember what it subscribed to apart from the code it shows, or the later
// switch could not drop 600000.
void TestHqpk::stockChangedThenSwitchStillUnsubscribes()
{
    panel();
    m_panel->GetStockFromWt("600000", "1");
    BusTap::inject("Global", "Stock", QJsonObject{{"cmd", "StockChanged"},
                                                 {"stock", QJsonObject{{"code", "600036"}, {"setcode", 1}}}});
    LUMO_TRY_VERIFY(m_panel->stockCode().isEmpty());
    // Quotes are ignored while no code is held.
    BusTap::inject("Global", "SH600000", fiveLevels("600000"));
    // An empty code in the quote equals the empty held code, so comparing the two alone would let
    // this quote through.
    BusTap::inject("Global", "SH600000", fiveLevels(""));
    // The quote is expected to change nothing, so there is no change to wait for; one turn of the
    // event loop gives it the chance to arrive.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(label("last_price")->text(), QStringLiteral("-"));

    m_panel->GetStockFromWt("000001", "2");
    QCOMPARE(quoteCommands(), (QStringList{"SubcribeStock 1 600000", "UnSubcribeStock 1 600000",
                                           "SubcribeStock 0 000001"}));
    QVERIFY(!Bus::instance()->isSubscribed(m_panel->getLEndPoint(), "Global", "SH600000"));
}

// A panel deleted while following a stock must drop it, or the quote service would go on sending
// for nobody. The second half checks that the subscription is not dropped twice.
void TestHqpk::destructorUnsubscribes()
{
    panel();
    m_panel->GetStockFromWt("600000", "1");
    m_panel.reset();
    QCOMPARE(quoteCommands(), (QStringList{"SubcribeStock 1 600000", "UnSubcribeStock 1 600000"}));

    // After the form's "0" there is nothing left to drop.
    BusTap::clear();
    panel();
    m_panel->GetStockFromWt("600000", "1");
    m_panel->GetStockFromWt("0", "");
    m_panel.reset();
    QCOMPARE(quoteCommands(), (QStringList{"SubcribeStock 1 600000", "UnSubcribeStock 1 600000"}));
}

// Without a trading service the panel falls back to source 0 and still follows stocks over the end
// points.
void TestHqpk::noTradingService()
{
    m_panel.reset(new Hqpk(nullptr, params()));
    QCOMPARE(m_panel->quoteSource(), 0);
    m_panel->GetStockFromWt("600000", "1");
    QCOMPARE(quoteCommands(), QStringList{"SubcribeStock 1 600000"});
    m_panel->GetStockFromWt("0", "");
    QCOMPARE(m_counter->requests().size(), 0);
}

// Two messages arrive on the right topic. The first carries another stock's code, the second the
// right code under a command other than QuoteChanged; both must leave the dashes.
void TestHqpk::quoteForOtherCodeIgnored()
{
    panel();
    m_panel->GetStockFromWt("600000", "1");
    Bus::instance()->inject("Global", "SH600000",
                            EndPointMessage::payload(fiveLevels("600036")));
    BusTap::inject("Global", "SH600000", QJsonObject{{"cmd", "NowStock"}, {"code", "600000"}});
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(label("last_price")->text(), QStringLiteral("-"));
}

void TestHqpk::notJsonIgnored()
{
    panel();
    m_panel->GetStockFromWt("600000", "1");
    BusTap::injectRaw("Global", "SH600000", "not json {");
    // Valid JSON, but an array and not an object. The good quote sent next shows that neither bad
    // payload stopped the panel from listening.
    BusTap::injectRaw("Global", "SH600000", "[1,2,3]");
    BusTap::inject("Global", "SH600000", fiveLevels("600000"));
    LUMO_TRY_COMPARE(label("last_price")->text(), QStringLiteral("10.50"));
}

// A last of "-" means that the push is ignored, "0.00" that it is accepted but its price could not
// be read.
void TestHqpk::oddPushes_data()
{
    QTest::addColumn<QJsonObject>("quote");
    QTest::addColumn<QString>("last");   // after the push; "-" when it is ignored
    QTest::addColumn<QString>("ask1");
    QJsonArray many;
    for (int i = 0; i < 5000; ++i)
        many.append(QStringLiteral("10.%1").arg(i % 90 + 10));
    // Takes the quote by value, so the change stays in the returned copy.
    const auto with = [](QJsonObject quote, const char* key, const QJsonValue& value) {
        quote.insert(QLatin1String(key), value);
        return quote;
    };
    // Prices come as a plain string and volumes as an object where arrays belong, and the bid
    // array holds an object, an array and null. The levels stay "-" while the readable last price
    // is still shown.
    QJsonObject base = fiveLevels("600000");
    base.insert("sell_price", QStringLiteral("10.51"));
    base.insert("sell_vol", QJsonObject{{"0", "100"}});
    base.insert("buy_price", QJsonArray{QJsonObject{{"p", "10.50"}}, QJsonArray{"1"}, QJsonValue()});
    QTest::newRow("arrays of the wrong kind") << base << "10.50" << "-";
    // The first entry is 0 % 90 + 10, which gives 10.10 for ask 1. The remaining thousands must
    // not add rows.
    QTest::newRow("five thousand levels")
        << quoteChanged("600000", "10.50", "10.00", "5%", many, many, many) << "10.50" << "10.10";
    // Covers plain words, empty text and 1e400, which is beyond the range of a double.
    QTest::newRow("texts that are no numbers")
        << quoteChanged("600000", "abc", "", "x%", QJsonArray{"price", "1e400"}, QJsonArray{""},
                        QJsonArray{"lots", "12.5"})
        << "0.00" << "-";
    // The code has the right digits but is a JSON number; only a string can match the held code.
    QTest::newRow("code as a number ignored")
        << with(fiveLevels("600000"), "code", 600000) << "-" << "-";
    QTest::newRow("no code ignored") << QJsonObject{{"cmd", "QuoteChanged"}, {"now", "10.50"}} << "-" << "-";
    QTest::newRow("summary as objects")
        << quoteChanged("600000", QJsonObject{{"v", 1}}, QJsonArray{}, QJsonValue(), {}, {}, {}) << "0.00"
        << "-";
}

// The host's quotes can be anything; the panel shows what it can read and
// keeps its ten rows.
void TestHqpk::oddPushes()
{
    QFETCH(QJsonObject, quote);
    QFETCH(QString, last);
    QFETCH(QString, ask1);
    panel();
    // With ten levels ask 1 moves from row 4 to row 9, which is why the checks below read row 9.
    // The lock is set as well, so that odd quotes also pass while a price is locked.
    m_panel->ChangeD(10);
    m_panel->keepNowLockPrice(4);
    m_panel->GetStockFromWt("600000", "1");
    // An ignored push changes no label, so the delivery of the message itself is what the test
    // waits for.
    QSignalSpy delivered(m_panel->getLEndPoint(), &LocalCommunication::EndPoint::messageReceived);
    BusTap::inject("Global", "SH600000", quote);
    LUMO_TRY_COMPARE(delivered.count(), 1);
    if (!last.isEmpty()) {
        QCOMPARE(label("last_price")->text(), last);
        QCOMPARE(price(9), ask1);
    }
    QCOMPARE(m_panel->rowCount(), 20);
    // Holds even for the push with five thousand entries: a pushed quote fills five levels per
    // side at most.
    for (int r = 0; r < 5; ++r)
        QCOMPARE(price(r), QStringLiteral("-"));   // ask 10 to 6
    // The direct call gets the same odd object and must keep the row count too; it does not go
    // through the checks on a pushed message.
    m_panel->UpdateListWidget(quote);
    QCOMPARE(m_panel->rowCount(), 20);
}

// ---- Counter polling ----------------------------------------------------

void TestHqpk::counterPolling()
{
    panel(2);
    // Answers have to be queued before the stock is set, because the panel sends its first request
    // at once.
    m_counter->queueRows("400400", {SimCounter::row({{"last_price", "10.50"}, {"close_price", "10.00"}})});
    m_panel->GetStockFromWt("600000", "1");
    QVERIFY(quoteCommands().isEmpty());
    QList<SimCounter::Recorded> sent = quoteRequests();
    QCOMPARE(sent.size(), 1);
    // The counter gets the market as the form gives it, in a fixed field order; the end-point
    // commands translate it into a setcode instead.
    QCOMPARE(sent.first().fields, (QList<SimCounter::Field>{{"exchange_type", "1"}, {"stock_code", "600000"}}));
    waitAnswers();
    QCOMPARE(label("last_price")->text(), QStringLiteral("10.50"));
    // The row holds no change figure, so the panel computes it: (10.50 - 10.00) / 10.00 is 5.00%.
    QCOMPARE(label("increase")->text(), QStringLiteral("5.00%"));

    auto* timer = m_panel->findChild<QTimer*>(QStringLiteral("quotePollTimer"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 3000);
    QVERIFY(!timer->isSingleShot());
    // A timer event carrying the timer's own id makes QTimer emit timeout at once, so the test
    // need not wait three seconds. The id is valid only while the timer runs, and a restart hands
    // out a new one.
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
    sent = quoteRequests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.last().fields, (QList<SimCounter::Field>{{"exchange_type", "1"}, {"stock_code", "600000"}}));
    waitAnswers();
}

// The code "0" must stop the polling and a new stock must start it again. Two requests after three
// calls show that "0" itself asks the counter for nothing.
void TestHqpk::counterRhythmRestartsOnSwitch()
{
    panel(2);
    auto* timer = m_panel->findChild<QTimer*>(QStringLiteral("quotePollTimer"));
    m_panel->GetStockFromWt("600000", "1");
    QVERIFY(timer->isActive());
    m_panel->GetStockFromWt("0", "");
    QVERIFY(!timer->isActive());
    m_panel->GetStockFromWt("000001", "2");
    QVERIFY(timer->isActive());
    const QList<SimCounter::Recorded> sent = quoteRequests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.last().fields, (QList<SimCounter::Field>{{"exchange_type", "2"}, {"stock_code", "000001"}}));
    // A direct switch stops the old rhythm before the new one starts.
    QSignalSpy ticks(timer, &QTimer::timeout);
    m_panel->GetStockFromWt("600036", "1");
    QVERIFY(timer->isActive());
    QCOMPARE(quoteRequests().size(), 3);
    // The third request was thus sent by the switch itself and not by a tick of the timer.
    QCOMPARE(ticks.count(), 0);
    waitAnswers();
}

// The answer for 600000 arrives when the panel already follows 000001. Were it used, the lock
// signal would fire twice and first carry 10.51, a price of the wrong stock.
void TestHqpk::counterStaleAnswerDropped()
{
    panel(2);
    QSignalSpy locked(m_panel.get(), &Hqpk::signal_sendLockPrice);
    m_panel->keepNowLockPrice(4);
    m_counter->queueRows("400400", {SimCounter::row({{"sale_price1", "10.51"}, {"last_price", "10.50"}})});
    m_counter->queueRows("400400", {SimCounter::row({{"sale_price1", "20.02"}, {"last_price", "20.00"}})});
    m_panel->GetStockFromWt("600000", "1");
    m_panel->GetStockFromWt("000001", "2");
    waitAnswers();
    QCOMPARE(label("last_price")->text(), QStringLiteral("20.00"));
    QCOMPARE(locked.count(), 1);
    QCOMPARE(locked.first().first().toDouble(), 20.02);
}

// The answer is still under way when the form gives up the stock. It must neither refill the
// cleared rows nor send a price to the form.
void TestHqpk::counterAnswerAfterZeroChangesNothing()
{
    panel(2);
    QSignalSpy locked(m_panel.get(), &Hqpk::signal_sendLockPrice);
    m_panel->keepNowLockPrice(4);
    m_counter->queueRows("400400", {SimCounter::row({{"sale_price1", "10.51"}, {"last_price", "10.50"}})});
    m_panel->GetStockFromWt("600000", "1");
    m_panel->GetStockFromWt("0", "");
    waitAnswers();
    QCOMPARE(label("last_price")->text(), QStringLiteral("-"));
    QCOMPARE(price(4), QStringLiteral("-"));
    QCOMPARE(locked.count(), 0);
}

// Shares are divided by 100 and cut down, so 250 gives 2 and 99 gives 0, shown as "-". The
// after-hours quantity in the board rule tests rounds instead and gives 3 for 250.
void TestHqpk::counterAmounts_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("250 shares") << "250" << "2";
    QTest::newRow("99 shares") << "99" << "-";
    QTest::newRow("not a number") << "abc" << "-";
    // The amount is read as a whole number. A fraction is not cut to 250 but rejected, just as a
    // number too large for 64 bits is.
    QTest::newRow("a fraction") << "250.5" << "-";
    QTest::newRow("beyond 64 bits") << "99999999999999999999" << "-";
    // 9223372036854775807 / 100 is 92233720368547758; going through a double would lose the last
    // digits.
    QTest::newRow("the 64-bit limit") << "9223372036854775807" << "92233720368547758";
}

void TestHqpk::counterAmounts()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    panel(2);
    m_counter->queueRows("400400", {SimCounter::row({{"buy_price1", "10.49"}, {"buy_amount1", amount},
                                                     {"close_price", "10.00"}})});
    m_panel->GetStockFromWt("600000", "1");
    waitAnswers();
    QCOMPARE(price(5), QStringLiteral("10.49"));
    QCOMPARE(volume(5), shown);
}

void TestHqpk::counterNoRowsAndCloseZero()
{
    panel(2);
    m_counter->queueRows("400400", {SimCounter::row({{"buy_price1", "10.49"}, {"buy_amount1", "500"},
                                                     {"last_price", "10.50"}, {"close_price", "0"}})});
    m_panel->GetStockFromWt("600000", "1");
    waitAnswers();
    // The last price is 10.50, but with a close of 0 there is nothing to divide by, so the change
    // is set to 0.00% in the neutral colour.
    QCOMPARE(label("increase")->text(), QStringLiteral("0.00%"));
    QCOMPARE(colour(label("increase")), rgb("LEVEL"));
    QCOMPARE(volume(5), QStringLiteral("5"));

    // An answer without rows is still an answer: the levels go to "-" and the summary to zeros,
    // not to the dashes of a fresh panel.
    m_counter->queueRows("400400", {});
    auto* timer = m_panel->findChild<QTimer*>(QStringLiteral("quotePollTimer"));
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
    waitAnswers();
    for (int r = 0; r < 10; ++r)
        QCOMPARE(price(r), QStringLiteral("-"));
    QCOMPARE(label("last_price")->text(), QStringLiteral("0.00"));
    QCOMPARE(label("yesterday_price")->text(), QStringLiteral("0.00"));
    QCOMPARE(label("increase")->text(), QStringLiteral("0.00%"));

    // A refused quote changes nothing.
    m_counter->queueFailure("400400", QStringLiteral("无此证券"));
    label("last_price")->setText("keep");
    // The event can be used a second time because the timer has kept running and so kept its id.
    QCoreApplication::sendEvent(timer, &tick);
    waitAnswers();
    QCOMPARE(label("last_price")->text(), QStringLiteral("keep"));
}

// In counter mode "0" clears the panel even when no stock was set before, so the marker
// disappears. The end-point mode leaves it standing.
void TestHqpk::counterZeroOnFreshPanelClears()
{
    panel(2);
    label("last_price")->setText("keep");
    m_panel->GetStockFromWt("0", "");
    QCOMPARE(label("last_price")->text(), QStringLiteral("-"));
    QCOMPARE(m_counter->requests().size(), 0);
}

// ---- Rendering ----------------------------------------------------------

void TestHqpk::pushedQuote_data()
{
    QTest::addColumn<QJsonObject>("quote");
    QTest::addColumn<QStringList>("summary");   // last, close, change, open
    QTest::addColumn<QString>("ask1");
    QTest::addColumn<QString>("bid1Volume");
    QTest::newRow("strings") << fiveLevels("600000") << QStringList{"10.50", "10.00", "5.00%", "9.90"} << "10.51"
                             << "100";
    // Figures sent as JSON numbers are not read: the summary falls to zeros and the levels to "-".
    // The open is still 9.90, because quoteChanged() sends it as a string in each case.
    QTest::newRow("numbers") << quoteChanged("600000", 10.5, 10.0, 5.0, QJsonArray{10.51}, QJsonArray{10.5},
                                             QJsonArray{100})
                             << QStringList{"0.00", "0.00", "0.00%", "9.90"} << "-" << "-";
    QTest::newRow("zaf with %") << quoteChanged("600000", "9.50", "10.00", "-5.00%", {}, {}, {})
                                << QStringList{"9.50", "10.00", "-5.00%", "9.90"} << "-" << "-";
}

void TestHqpk::pushedQuote()
{
    QFETCH(QJsonObject, quote);
    QFETCH(QStringList, summary);
    QFETCH(QString, ask1);
    QFETCH(QString, bid1Volume);
    panel();
    m_panel->GetStockFromWt("600000", "1");
    BusTap::inject("Global", "SH600000", quote);
    // The expected text differs from the initial "-" in each table row, so this wait cannot end
    // before the quote is drawn. The remaining labels are compared straight after.
    LUMO_TRY_COMPARE(label("last_price")->text(), summary.at(0));
    QCOMPARE(label("yesterday_price")->text(), summary.at(1));
    QCOMPARE(label("increase")->text(), summary.at(2));
    QCOMPARE(label("today_price")->text(), summary.at(3));
    QCOMPARE(price(4), ask1);
    QCOMPARE(volume(5), bid1Volume);
}

void TestHqpk::pushedQuoteColours()
{
    panel();
    m_panel->GetStockFromWt("600000", "1");
    BusTap::inject("Global", "SH600000", fiveLevels("600000"));
    LUMO_TRY_COMPARE(label("last_price")->text(), QStringLiteral("10.50"));
    // Fixes the skin's three colours by number. Without these lines the checks below would also
    // pass if the skin returned one and the same colour for all the keys.
    QCOMPARE(rgb("UP"), QStringLiteral("color:rgb(224, 60, 49);"));
    QCOMPARE(rgb("DOWN"), QStringLiteral("color:rgb(30, 155, 74);"));
    QCOMPARE(rgb("LEVEL"), QStringLiteral("color:rgb(68, 72, 80);"));
    QCOMPARE(colour(label("last_price")), rgb("UP"));
    QCOMPARE(colour(label("increase")), rgb("UP"));
    // The open of 9.90 lies below the close of 10.00, so it is falling although the last price
    // rises.
    QCOMPARE(colour(label("today_price")), rgb("DOWN"));
    QCOMPARE(priceStyle(4), rgb("UP"));      // ask 1 10.51 above the close
    QCOMPARE(priceStyle(7), rgb("LEVEL"));   // bid 3 10.00 at the close
    QCOMPARE(priceStyle(8), rgb("DOWN"));    // bid 4 9.00 below
    QCOMPARE(price(7), QStringLiteral("10.00"));
    // The top row is the ask farthest from the market, so ask 5 stands in row 0 and ask 1 directly
    // above bid 1.
    QCOMPARE(price(0), QStringLiteral("10.55"));
    QCOMPARE(volume(0), QStringLiteral("500"));
}

// UpdateListWidget() shows strings as they come: 10.500 keeps its third decimal. JSON numbers give
// an empty summary here, where a pushed quote gives zeros.
void TestHqpk::updateListWidget_data()
{
    QTest::addColumn<QJsonObject>("quote");
    QTest::addColumn<QStringList>("summary");
    QTest::addColumn<QString>("ask1");
    QTest::addColumn<QString>("lastStyle");
    QTest::newRow("strings as they come") << quoteChanged("600000", "10.500", "10.000", "5.00%",
                                                          QJsonArray{"10.510"}, QJsonArray{"10.500"}, QJsonArray{"7"})
                                          << QStringList{"10.500", "10.000", "5.00%", "9.90"} << "10.510" << "UP";
    // Without a readable last price there is no direction, so the colour stays neutral.
    QTest::newRow("numbers: empty summary") << quoteChanged("600000", 10.5, 10.0, 5.0, QJsonArray{10.51},
                                                            QJsonArray{10.5}, QJsonArray{100})
                                            << QStringList{"", "", "", "9.90"} << "-" << "LEVEL";
    QTest::newRow("falling") << quoteChanged("600000", "9.00", "10.00", "-10%", {}, {}, {})
                             << QStringList{"9.00", "10.00", "-10%", "9.90"} << "-" << "DOWN";
}

void TestHqpk::updateListWidget()
{
    QFETCH(QJsonObject, quote);
    QFETCH(QStringList, summary);
    QFETCH(QString, ask1);
    QFETCH(QString, lastStyle);
    panel();
    QSignalSpy locked(m_panel.get(), &Hqpk::signal_sendLockPrice);
    // A lock is set on purpose; the last line of the test then checks that the direct call emits
    // no lock price.
    m_panel->keepNowLockPrice(4);
    m_panel->UpdateListWidget(quote);
    QCOMPARE(label("last_price")->text(), summary.at(0));
    QCOMPARE(label("yesterday_price")->text(), summary.at(1));
    QCOMPARE(label("increase")->text(), summary.at(2));
    QCOMPARE(label("today_price")->text(), summary.at(3));
    QCOMPARE(price(4), ask1);
    QCOMPARE(colour(label("last_price")), rgb(lastStyle.toLatin1().constData()));
    QCOMPARE(locked.count(), 0);
}

// Levels missing from a short array must show "-" and not keep old figures or read past the end.
// The direct call and the pushed quote are both checked.
void TestHqpk::arraysOfThree()
{
    panel();
    const QJsonObject quote = quoteChanged("600000", "10.50", "10.00", "5%", QJsonArray{"10.51", "10.52", "10.53"},
                                           QJsonArray{"10.50", "10.49", "10.48"}, QJsonArray{"1", "2", "3"});
    m_panel->UpdateListWidget(quote);
    QCOMPARE(price(2), QStringLiteral("10.53"));   // ask 3
    QCOMPARE(price(1), QStringLiteral("-"));       // ask 4
    QCOMPARE(price(0), QStringLiteral("-"));       // ask 5
    QCOMPARE(price(7), QStringLiteral("10.48"));   // bid 3
    QCOMPARE(price(8), QStringLiteral("-"));
    QCOMPARE(volume(9), QStringLiteral("-"));

    // Setting the stock clears the rows, so the figures below come from the push and not from the
    // direct call above.
    m_panel->GetStockFromWt("600000", "1");
    BusTap::inject("Global", "SH600000", quote);
    LUMO_TRY_COMPARE(label("last_price")->text(), QStringLiteral("10.50"));
    QCOMPARE(price(1), QStringLiteral("-"));
    QCOMPARE(price(8), QStringLiteral("-"));
    QCOMPARE(price(2), QStringLiteral("10.53"));
}

// The after-hours lines depend on ph alone. The band line needs type E or L and the exact rate 20,
// so a rate of 10 or the text 20.0 leaves it hidden.
void TestHqpk::newHqLines_data()
{
    QTest::addColumn<QString>("ph");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("band");
    QTest::addColumn<bool>("afterHours");
    QTest::addColumn<bool>("bandShown");
    QTest::newRow("ph Y") << "Y" << "A" << "20" << true << false;
    QTest::newRow("ph N") << "N" << "A" << "20" << false << false;
    QTest::newRow("E with 10") << "N" << "E" << "10" << false << false;
    QTest::newRow("E with 20") << "N" << "E" << "20" << false << true;
    QTest::newRow("L with 20") << "Y" << "L" << "20" << true << true;
    QTest::newRow("L with 20.0") << "N" << "L" << "20.0" << false << false;
}

void TestHqpk::newHqLines()
{
    QFETCH(QString, ph);
    QFETCH(QString, type);
    QFETCH(QString, band);
    QFETCH(bool, afterHours);
    QFETCH(bool, bandShown);
    panel();
    m_panel->slot_newHq({{"ph", ph}, {"ph_qty", "12"}, {"ph_amt", "153.00"}, {"stk_type", type},
                         {"maxriserate", band}, {"last_price", "10.5"}, {"close_price", "10"}, {"zf", "5"}});
    for (const char* name : {"ph_qtyLbl", "ph_qtyShowLbl", "ph_amtLbl", "ph_amtShowLbl"})
        QCOMPARE(!label(name)->isHidden(), afterHours);
    // The texts are compared only when the lines are shown; for ph N the test claims nothing about
    // them.
    if (afterHours) {
        QCOMPARE(label("ph_qtyShowLbl")->text(), QStringLiteral("12"));
        QCOMPARE(label("ph_amtShowLbl")->text(), QStringLiteral("153.00"));
    }
    QCOMPARE(!label("maxriserateLbl")->isHidden(), bandShown);
    QCOMPARE(!label("maxriserateShowLbl")->isHidden(), bandShown);
    if (bandShown)
        QCOMPARE(label("maxriserateShowLbl")->text(), QStringLiteral("20%"));
    // Unlike UpdateListWidget(), the map call formats its figures: 10.5 becomes 10.50 at two
    // decimals.
    QCOMPARE(label("last_price")->text(), QStringLiteral("10.50"));
    QCOMPARE(label("increase")->text(), QStringLiteral("5.00%"));

    // "N" leaves the lines as they were; a rebuild hides them.
    m_panel->slot_newHq({{"ph", "N"}});
    QCOMPARE(!label("ph_qtyLbl")->isHidden(), afterHours);
    m_panel->ClearFormInfo();
    QVERIFY(label("ph_qtyLbl")->isHidden());
    QVERIFY(label("maxriserateLbl")->isHidden());
}

// Amounts in the map are shares: 25000 becomes 250 lots, and 99 is less than one lot and shows
// "-". The price of that level stays visible all the same.
void TestHqpk::newHqVolumesInLots()
{
    panel();
    m_panel->slot_newHq({{"buy_price1", "10.49"}, {"buy_amount1", "25000"}, {"sale_price1", "10.51"},
                         {"sale_amount1", "99"}, {"close_price", "10.00"}});
    QCOMPARE(volume(5), QStringLiteral("250"));
    QCOMPARE(volume(4), QStringLiteral("-"));
    QCOMPARE(price(4), QStringLiteral("10.51"));
}

// Bids 6 to 10 are in the map with a price and an amount, yet they stay "-": maps and pushed
// quotes fill five levels, whatever the panel's depth. Only the record, tested in
// recordLevelsAboveTen(), reaches the deeper rows.
void TestHqpk::tenLevels()
{
    panel();
    m_panel->ChangeD(10);
    QMap<QString, QString> map{{"close_price", "10"}};
    for (int level = 1; level <= 10; ++level) {
        map.insert(QStringLiteral("buy_price%1").arg(level), "9.5");
        map.insert(QStringLiteral("buy_amount%1").arg(level), "1000");
    }
    m_panel->slot_newHq(map);
    QCOMPARE(price(10), QStringLiteral("9.50"));     // bid 1
    QCOMPARE(price(14), QStringLiteral("9.50"));     // bid 5
    for (int r = 15; r < 20; ++r)
        QCOMPARE(price(r), QStringLiteral("-"));     // bid 6 to 10

    m_panel->GetStockFromWt("600000", "1");
    QJsonArray ten;
    for (int i = 0; i < 10; ++i)
        ten.append("9.5");
    BusTap::inject("Global", "SH600000", quoteChanged("600000", "10", "10", "0%", ten, ten, ten));
    LUMO_TRY_COMPARE(label("last_price")->text(), QStringLiteral("10.00"));
    // Row 9 is ask 1 and row 10 bid 1 at this depth, so the filled rows form one block from 5 to
    // 14 around the middle.
    QCOMPARE(price(9), QStringLiteral("9.50"));      // ask 1
    QCOMPARE(price(14), QStringLiteral("9.50"));     // bid 5
    for (int r = 0; r < 5; ++r)
        QCOMPARE(price(r), QStringLiteral("-"));     // ask 10 to 6
    for (int r = 15; r < 20; ++r)
        QCOMPARE(price(r), QStringLiteral("-"));
}

// 105000 / 10000 with two decimals reads 10.50, and the number of decimals also applies to the
// percentage, 5.000% in the last row.
void TestHqpk::record_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("summary");
    QTest::addColumn<QString>("changeStyle");
    QTest::addColumn<QString>("ask1");
    QTest::newRow("rising, 2 decimals") << 2 << 105000 << QStringList{"10.50", "10.00", "5.00%", "10.10"} << "UP"
                                        << "10.51";
    // For a record, a last price equal to the close takes the falling colour. A pushed level equal
    // to the close is neutral instead, as pushedQuoteColours() shows.
    QTest::newRow("unchanged is falling") << 2 << 100000 << QStringList{"10.00", "10.00", "0.00%", "10.10"} << "DOWN"
                                          << "10.51";
    QTest::newRow("3 decimals") << 3 << 105000 << QStringList{"10.500", "10.000", "5.000%", "10.100"} << "UP"
                                << "10.510";
}

void TestHqpk::record()
{
    QFETCH(int, decimals);
    QFETCH(int, last);
    QFETCH(QStringList, summary);
    QFETCH(QString, changeStyle);
    QFETCH(QString, ask1);
    panel();
    QSignalSpy locked(m_panel.get(), &Hqpk::signal_sendLockPrice);
    // Sets a lock so that the final count means something: SetHqData() must not emit the locked
    // price.
    m_panel->keepNowLockPrice(4);
    NuqTrade::hq_stockData data = sampleRecord();
    data.lastPrice = last;
    m_panel->SetHqData(decimals, data);
    QCOMPARE(label("last_price")->text(), summary.at(0));
    QCOMPARE(label("yesterday_price")->text(), summary.at(1));
    QCOMPARE(label("increase")->text(), summary.at(2));
    QCOMPARE(label("today_price")->text(), summary.at(3));
    QCOMPARE(colour(label("increase")), rgb(changeStyle.toLatin1().constData()));
    QCOMPARE(colour(label("last_price")), rgb(changeStyle.toLatin1().constData()));
    // The open is compared with the last price.
    QCOMPARE(colour(label("today_price")), rgb(last < 101000 ? "UP" : "DOWN"));
    QCOMPARE(price(4), ask1);
    QCOMPARE(volume(4), QStringLiteral("1"));      // 150 shares
    QCOMPARE(volume(5), QStringLiteral("-"));      // 99 shares
    QCOMPARE(volume(6), QStringLiteral("1"));      // 199 shares
    QCOMPARE(priceStyle(4), rgb("UP"));
    QCOMPARE(locked.count(), 0);
}

void TestHqpk::recordKeepsColoursWithoutClose()
{
    panel();
    // This first record, rising from 10.00 to 10.50, leaves the labels in the UP colour that the
    // second one must keep.
    m_panel->SetHqData(2, sampleRecord());
    NuqTrade::hq_stockData data = sampleRecord();
    // Without a close there is no direction, so the earlier colours stay even though the price
    // drops to 9.000. A level without a price is reset to the neutral colour all the same.
    data.preClose = 0;
    data.lastPrice = 90000;
    data.bidPrice[0] = 0;
    m_panel->SetHqData(3, data);
    QCOMPARE(label("increase")->text(), QStringLiteral("0.00%"));
    QCOMPARE(colour(label("increase")), rgb("UP"));
    QCOMPARE(colour(label("last_price")), rgb("UP"));
    QCOMPARE(label("last_price")->text(), QStringLiteral("9.000"));
    QCOMPARE(price(5), QStringLiteral("-"));
    QCOMPARE(priceStyle(5), rgb("LEVEL"));
    // Decimals stay for later renderings.
    m_panel->slot_newHq({{"last_price", "10"}});
    QCOMPARE(label("last_price")->text(), QStringLiteral("10.000"));
}

void TestHqpk::recordLevelsAboveTen()
{
    panel();
    m_panel->ChangeD(10);
    NuqTrade::hq_stockData data = sampleRecord();
    // Index 9 is level 10, which stands in row 0 at this depth: 110000 reads 11.00 and 1000 shares
    // are 10 lots.
    data.askPrice[9] = 110000;
    data.askVolume[9] = 1000;
    m_panel->SetHqData(2, data);
    QCOMPARE(price(0), QStringLiteral("11.00"));     // ask 10
    QCOMPARE(volume(0), QStringLiteral("10"));
    // A request for 12 levels is capped at 10, the highest level filled in this record, and the
    // same record must still be drawn correctly.
    m_panel->ChangeD(12);
    QCOMPARE(m_panel->GetD(), 10);
    m_panel->SetHqData(2, data);
    QCOMPARE(price(0), QStringLiteral("11.00"));
}

// ---- Rows and delegates -------------------------------------------------

void TestHqpk::rowValues_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("shownPrice");
    QTest::addColumn<QString>("shownVolume");
    QTest::newRow("zeros") << "0.00" << "0" << "-" << "-";
    QTest::newRow("empty") << "" << "" << "-" << "-";
    QTest::newRow("fraction volume") << "10.50" << "12.5" << "10.50" << "-";
    QTest::newRow("plain") << "10.50" << "300" << "10.50" << "300";
    QTest::newRow("not numbers") << "abc" << "x" << "-" << "-";
}

void TestHqpk::rowValues()
{
    QFETCH(QString, price);
    QFETCH(QString, volume);
    QFETCH(QString, shownPrice);
    QFETCH(QString, shownVolume);
    // The arguments are the level and whether the row is a bid.
    ItemWidget row(1, true);
    row.SetValue(price, volume);
    QCOMPARE(row.GetPrice(), shownPrice);
    QCOMPARE(row.GetVol(), shownVolume);
}

// 0 is rising and 1 unchanged; the other values tested count as falling, which the 7 makes
// explicit.
void TestHqpk::rowStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("key");
    QTest::newRow("0 rising") << 0 << "UP";
    QTest::newRow("1 unchanged") << 1 << "LEVEL";
    QTest::newRow("2 falling") << 2 << "DOWN";
    QTest::newRow("7 falling") << 7 << "DOWN";
}

void TestHqpk::rowStyles()
{
    QFETCH(int, style);
    QFETCH(QString, key);
    // No panel is built in this test, so the static colour call is made by hand before the row is
    // styled.
    Hqpk::GetColor();
    ItemWidget row(3, false);
    row.SetLabelStyle(style);
    const QString expected = rgb(key.toLatin1().constData());
    QCOMPARE(colour(row.findChild<QLabel*>("priceLabel")), expected);
    QCOMPARE(colour(row.findChild<QLabel*>("volumeLabel")), expected);
    // Only price and volume take the direction colour. The side tag keeps its grey, because its
    // colour is what marks a lock.
    QCOMPARE(row.findChild<QLabel*>("sideLabel")->styleSheet(), QStringLiteral("color:#808080;"));
}

// Checks the initial look before any quote. The colour texts of the two sides are matched
// literally, including the spaces that only the bid's text has.
void TestHqpk::freshRowLook()
{
    ItemWidget ask(5, false);
    QCOMPARE(ask.findChild<QLabel*>("sideLabel")->text(), QStringLiteral("卖"));
    QCOMPARE(ask.findChild<QLabel*>("sideLabel")->property("class").toString(), QStringLiteral("hqpkTextColor"));
    QCOMPARE(ask.findChild<QLabel*>("levelLabel")->text(), QStringLiteral("5"));
    QVERIFY(ask.findChild<QLabel*>("levelLabel")->styleSheet().contains("rgb(81,138,209)"));
    QCOMPARE(ask.GetPrice(), QStringLiteral("-"));
    QCOMPARE(ask.GetVol(), QStringLiteral("-"));
    ItemWidget bid(1, true);
    QCOMPARE(bid.findChild<QLabel*>("sideLabel")->text(), QStringLiteral("买"));
    QVERIFY(bid.findChild<QLabel*>("levelLabel")->styleSheet().contains("rgb(204, 0, 0)"));
}

// The delegate must drop the focus flag, so that no focus frame is drawn, but keep the selection.
// The hover tint is then measured on the painted image.
void TestHqpk::delegatesPaintWithoutFocus()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("x"));
    StateProbe delegate;
    QImage image(40, 20, QImage::Format_ARGB32);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_Selected;
    {
        image.fill(Qt::white);
        // The inner block ends the painter before the image is read and refilled.
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    QVERIFY(!(delegate.painted & QStyle::State_HasFocus));
    QVERIFY(delegate.painted & QStyle::State_Selected);
    // This sample is taken from a selected item without hover and serves only to show that the
    // hover state paints something different.
    const QColor plain(image.pixel(1, 1));

    option.state = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_MouseOver;
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    QVERIFY(!(delegate.painted & QStyle::State_HasFocus));
    const QColor hover(image.pixel(1, 1));
    // Blue-grey at 150/255 over white.
    QVERIFY(qAbs(hover.red() - (180 * 150 + 255 * 105) / 255) <= 2);
    QVERIFY(qAbs(hover.blue() - (220 * 150 + 255 * 105) / 255) <= 2);
    QVERIFY(hover != plain);
}

// ---- Clicks ---------------------------------------------------------------

void TestHqpk::clickSums_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("sum");
    QTest::newRow("bid 3 (row 7)") << 7 << "10.48" << "350";
    QTest::newRow("ask 2 (row 3)") << 3 << "10.52" << "60";
    QTest::newRow("ask 1 (row 4)") << 4 << "10.51" << "10";
    QTest::newRow("bid 1 (row 5)") << 5 << "10.50" << "100";
}

void TestHqpk::clickSums()
{
    QFETCH(int, row);
    QFETCH(QString, price);
    QFETCH(QString, sum);
    panel();
    // The volume array is empty, so the volumes in the sums come solely from the SetValue() calls
    // below.
    m_panel->UpdateListWidget(quoteChanged("600000", "10.50", "10.00", "5%",
                                           QJsonArray{"10.51", "10.52", "10.53"},
                                           QJsonArray{"10.50", "10.49", "10.48"}, QJsonArray{}));
    // Volumes: bid 1..3 100, "-", 250; ask 1..2 10, 50.
    this->row(5)->SetValue("10.50", "100");
    // Shown as "-", and must count as 0 in the sum for row 7 without ending it.
    this->row(6)->SetValue("10.49", "0");
    this->row(7)->SetValue("10.48", "250");
    // The local variable row hides the method of the same name, hence this-> in these calls.
    this->row(4)->SetValue("10.51", "10");
    this->row(3)->SetValue("10.52", "50");
    QSignalSpy clicked(m_panel.get(), &Hqpk::signal_onclickedListWidget);
    QSignalSpy twice(m_panel.get(), &Hqpk::signal_onDoubleclickedListWidget);
    click(row);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first(), (QList<QVariant>{price, sum}));
    clicked.clear();
    // A double click reports the volume of the clicked row alone: 250 for row 7, where the single
    // click gave 350.
    click(row, true);
    QCOMPARE(twice.count(), 1);
    QCOMPARE(twice.first().at(0).toString(), price);
    QCOMPARE(twice.first().at(1).toString(), this->row(row)->GetVol());
}

// Row r holds the volume r + 1. Row 8 sums 9 + 10 = 19 and row 12 sums 11 + 12 + 13 = 36, so the
// border between the sides must move to row 10 along with the depth.
void TestHqpk::clickTenLevels()
{
    panel();
    m_panel->ChangeD(10);
    for (int r = 0; r < 20; ++r)
        row(r)->SetValue("10.00", QString::number(r + 1));
    QSignalSpy clicked(m_panel.get(), &Hqpk::signal_onclickedListWidget);
    click(8);    // ask 2: rows 8 and 9
    click(12);   // bid 3: rows 10 to 12
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(0).at(1).toString(), QStringLiteral("19"));
    QCOMPARE(clicked.at(1).at(1).toString(), QStringLiteral("36"));
}

// The row has a volume of 300 but no price, and a price is what the form would take over, so
// neither kind of click may emit anything.
void TestHqpk::clickOnDashEmitsNothing()
{
    panel();
    QSignalSpy clicked(m_panel.get(), &Hqpk::signal_onclickedListWidget);
    QSignalSpy twice(m_panel.get(), &Hqpk::signal_onDoubleclickedListWidget);
    row(6)->SetValue("", "300");
    click(6);
    click(6, true);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(twice.count(), 0);
}

void TestHqpk::priceLabelRelease()
{
    panel();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QSignalSpy prices(m_panel.get(), &Hqpk::signal_onclickedPrice);
    // The summary labels pass on their text as it stands, so a click before any quote sends "-"
    // and the receiver has to cope with it.
    QTest::mouseClick(label("today_price"), Qt::LeftButton);
    QCOMPARE(prices.count(), 1);
    QCOMPARE(prices.first().first().toString(), QStringLiteral("-"));
    m_panel->slot_newHq({{"last_price", "10.5"}, {"close_price", "10"}});
    QTest::mouseClick(label("last_price"), Qt::LeftButton);
    QTest::mouseClick(label("yesterday_price"), Qt::LeftButton);
    // The percentage is no price: this click must send nothing, which is why the count below is 3
    // after four clicks.
    QTest::mouseClick(label("increase"), Qt::LeftButton);
    QCOMPARE(prices.count(), 3);
    QCOMPARE(prices.at(1).first().toString(), QStringLiteral("10.50"));
    QCOMPARE(prices.at(2).first().toString(), QStringLiteral("10.00"));
}

// ---- Locks ----------------------------------------------------------------

void TestHqpk::lockMarksSideTag()
{
    panel();
    m_panel->keepNowLockPrice(4);
    for (int r = 0; r < 10; ++r)
        QCOMPARE(sideStyle(r), r == 4 ? QStringLiteral("color:red;") : QStringLiteral("color:#808080"));
    m_panel->ChangeLockPriceLabelColor(7);
    QCOMPARE(sideStyle(7), QStringLiteral("color:red;"));
    QCOMPARE(sideStyle(4), QStringLiteral("color:#808080"));
    // Prices keep their colours.
    QCOMPARE(priceStyle(7), rgbText(QColor(0xE8, 0xEB, 0xF2)));
}

// With a lock on ask 1 each counter answer sends the price now shown there to the form: 10.51,
// then 10.53, then 0 when the third answer no longer has an ask 1.
void TestHqpk::lockPriceFollowsQuotes()
{
    panel(2);
    QSignalSpy locked(m_panel.get(), &Hqpk::signal_sendLockPrice);
    m_panel->keepNowLockPrice(4);
    QCOMPARE(locked.count(), 0);   // no stock yet
    m_counter->queueRows("400400", {SimCounter::row({{"sale_price1", "10.51"}})});
    m_counter->queueRows("400400", {SimCounter::row({{"sale_price1", "10.53"}})});
    // Fills ask 2 and leaves ask 1 out; the last step of the test needs that price in row 3.
    m_counter->queueRows("400400", {SimCounter::row({{"sale_price2", "10.53"}})});
    m_panel->GetStockFromWt("600000", "1");
    waitAnswers();
    QCOMPARE(locked.count(), 1);
    QCOMPARE(locked.last().first().toDouble(), 10.51);
    auto* timer = m_panel->findChild<QTimer*>(QStringLiteral("quotePollTimer"));
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
    waitAnswers();
    QCOMPARE(locked.last().first().toDouble(), 10.53);
    QCoreApplication::sendEvent(timer, &tick);
    waitAnswers();
    QCOMPARE(locked.count(), 3);
    QCOMPARE(locked.last().first().toDouble(), 0.0);   // ask 1 shows "-"
    QCOMPARE(sideStyle(4), QStringLiteral("color:red;"));
    // The form's price click also follows.
    m_panel->keepNowLockPrice(3);
    QCOMPARE(locked.last().first().toDouble(), 10.53);
}

void TestHqpk::lockNoneMarksNothing()
{
    panel();
    QSignalSpy locked(m_panel.get(), &Hqpk::signal_sendLockPrice);
    m_panel->GetStockFromWt("600000", "1");
    m_panel->keepNowLockPrice(4);
    // The rows still show "-", yet the lock reports once, because a stock is set by now.
    QCOMPARE(locked.count(), 1);
    // -1 takes the lock off: the red mark goes, and neither this call nor the following quote
    // emits a price.
    m_panel->keepNowLockPrice(-1);
    QCOMPARE(locked.count(), 1);
    for (int r = 0; r < 10; ++r)
        QCOMPARE(sideStyle(r), QStringLiteral("color:#808080"));
    BusTap::inject("Global", "SH600000", fiveLevels("600000"));
    LUMO_TRY_COMPARE(label("last_price")->text(), QStringLiteral("10.50"));
    QCOMPARE(locked.count(), 1);
}

// Lock numbers count on the five-level layout: 4 is ask 1, 3 is ask 2 and 6 is bid 2, whatever the
// depth shown. At ten levels the row is five further down, so 4 marks row 9 and 6 marks row 11.
void TestHqpk::lockTenLevels()
{
    panel();
    m_panel->ChangeD(10);
    QSignalSpy locked(m_panel.get(), &Hqpk::signal_sendLockPrice);
    m_panel->GetStockFromWt("600000", "1");
    QJsonArray ask{"10.51", "10.52", "10.53", "10.54", "10.55"};
    QJsonArray bid{"10.50", "10.49", "10.48", "10.47", "10.46"};
    m_panel->keepNowLockPrice(4);   // "锁定卖一价"
    BusTap::inject("Global", "SH600000", quoteChanged("600000", "10.5", "10", "5%", ask, bid, QJsonArray{"1"}));
    LUMO_TRY_COMPARE(label("last_price")->text(), QStringLiteral("10.50"));
    QCOMPARE(locked.last().first().toDouble(), 10.51);
    QCOMPARE(sideStyle(9), QStringLiteral("color:red;"));   // ask 1 of ten levels
    QCOMPARE(sideStyle(4), QStringLiteral("color:#808080"));
    // The quote is already drawn, so the price of the new lock is sent straight away.
    m_panel->keepNowLockPrice(6);   // bid 2
    QCOMPARE(locked.last().first().toDouble(), 10.49);
    QCOMPARE(sideStyle(11), QStringLiteral("color:red;"));

    // Three levels: a lock on ask 5 has no row to follow.
    m_panel->ChangeD(3);
    const int before = locked.count();
    m_panel->keepNowLockPrice(0);
    QCOMPARE(locked.count(), before);
    for (int r = 0; r < 6; ++r)
        QCOMPARE(sideStyle(r), QStringLiteral("color:#808080"));
}

// The list has 210 pixels at five levels, 460 at ten and 138 at three or one.
void TestHqpk::changeD_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    QTest::newRow("10") << 10 << 20 << 460;
    QTest::newRow("3") << 3 << 6 << 138;
    QTest::newRow("1") << 1 << 2 << 138;
    QTest::newRow("5") << 5 << 10 << 210;
    // A huge depth is capped at ten before rows are built, so it cannot flood the list. A negative
    // one gives an empty list at the height of five levels.
    QTest::newRow("beyond ten") << 1000000 << 20 << 460;
    QTest::newRow("negative") << -3 << 0 << 210;
}

void TestHqpk::changeD()
{
    QFETCH(int, levels);
    QFETCH(int, rows);
    QFETCH(int, height);
    panel();
    // Shows the after-hours lines first; otherwise the later check that a rebuild hides them would
    // prove nothing.
    m_panel->slot_newHq({{"ph", "Y"}});
    m_panel->ChangeD(levels);
    QCOMPARE(m_panel->rowCount(), rows);
    QCOMPARE(list()->height(), height);
    QVERIFY(label("ph_qtyLbl")->isHidden());
    // The negative depth leaves no rows, so there is no first row to look at.
    if (rows > 0) {
        const int n = rows / 2;
        ItemWidget* top = row(0);
        QCOMPARE(top->findChild<QLabel*>("levelLabel")->text(), QString::number(n));
        QCOMPARE(top->findChild<QLabel*>("sideLabel")->text(), QStringLiteral("卖"));
        // Row n is the first below the asks and must be bid 1, which pins down the border between
        // the two sides.
        QCOMPARE(row(n)->findChild<QLabel*>("levelLabel")->text(), QStringLiteral("1"));
        QCOMPARE(row(n)->findChild<QLabel*>("sideLabel")->text(), QStringLiteral("买"));
        QCOMPARE(list()->item(0)->sizeHint(), QSize(0, 20));
    }
}

// The tests build, show and click real widgets, so they need a GUI application, unlike the board
// rule tests.
LUMO_GUI_TEST_MAIN(TestHqpk)
#include "tst_hqpk.moc"
