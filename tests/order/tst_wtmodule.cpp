#include "CSelectMarketDlg.h"
#include "CWtModule.h"
#include "Func.h"
#include "ModuleEntry.h"
#include "SimCounter.h"

#include <Bus.h>
#include <LastEntrustMode.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

using LocalCommunication::Bus;
using Fields = QList<QPair<QByteArray, QByteArray>>;
using QStringHash = QHash<QString, QString>;

namespace {

const char kCust[] = "10000001";
const char kFund[] = "80000001";
const char kTwoCodesCust[] = "10000002";

QString paramsOf(const char* custid)
{
    return QStringLiteral(R"({"custid":"%1"})").arg(QLatin1String(custid));
}

// A main-board stock's answer row: asks 10.01 .. 10.05, bids 9.99 .. 9.95,
// latest 10.00, limits 11.00 and 9.00; fields given override these.
SimCounter::Row stockRow(const QString& market, const QString& name, const QHash<QString, QString>& over = {})
{
    QHash<QString, QString> f = {
        {"market", market}, {"stkcode", "600000"}, {"stkname", name}, {"submkttype", "0000"},
        {"phytime", "10000000"}, {"stktype", "0"}, {"stkrzrqflag", "0"}, {"stk300flag", "0"},
        {"bondintr", "0"}, {"maxriserate", "10"}, {"upprice", "11.00"}, {"downprice", "9.00"},
        {"last_price", "10.00"}, {"lastprice", "10.10"}, {"close_price", "10.00"}, {"open_price", "10.00"}};
    for (int i = 1; i <= 5; ++i) {
        f.insert(QStringLiteral("sale_price%1").arg(i), QString::number(10.00 + i * 0.01, 'f', 2));
        f.insert(QStringLiteral("buy_price%1").arg(i), QString::number(10.00 - i * 0.01, 'f', 2));
        f.insert(QStringLiteral("sale_amount%1").arg(i), QString::number(i * 100));
        f.insert(QStringLiteral("buy_amount%1").arg(i), QString::number(i * 200));
    }
    for (auto it = over.begin(); it != over.end(); ++it)
        f.insert(it.key(), it.value());
    SimCounter::Row row;
    for (auto it = f.begin(); it != f.end(); ++it)
        row.append({it.key().toLatin1(), SimCounter::encode(it.value())});
    return row;
}

QList<SimCounter::Row> rowsOf(const QStringList& markets)
{
    QList<SimCounter::Row> rows;
    for (int i = 0; i < markets.size(); ++i)
        rows << stockRow(markets.at(i), QStringLiteral("S%1").arg(i));
    return rows;
}

QStringList itemsOf(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList chooserMarkets(QWidget* modal)
{
    QStringList markets;
    auto* table = modal->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    for (int i = 0; table && i < table->rowCount(); ++i)
        markets << table->item(i, 3)->text();
    return markets;
}

// Checks the chooser's row of a market and confirms, or escapes when the
// market is empty.
void choose(QWidget* modal, const QString& market)
{
    auto* dialog = qobject_cast<CSelectMarketDlg*>(modal);
    QVERIFY(dialog);
    if (market.isEmpty()) {
        dialog->reject();
        return;
    }
    auto* table = modal->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    const int row = chooserMarkets(modal).indexOf(market);
    QVERIFY(row >= 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(row, 1)).center());
    modal->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
}

} // namespace

class TestWtModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stockInfoRequestFields_data();
    void stockInfoRequestFields();
    void noRequestForOtherCodes_data();
    void noRequestForOtherCodes();
    void noRequestWithoutSessionOrFund_data();
    void noRequestWithoutSessionOrFund();
    void answerSteps_data();
    void answerSteps();
    void presetForAnotherAccount();
    void fillCodeReply_data();
    void fillCodeReply();
    void failedAnswer_data();
    void failedAnswer();
    void defaultPrice_data();
    void defaultPrice();
    void priceDecimals_data();
    void priceDecimals();
    void shareholderCodes_data();
    void shareholderCodes();
    void boardTagAndLimits_data();
    void boardTagAndLimits();
    void orderTypeLists_data();
    void orderTypeLists();
    void rememberedOrderType_data();
    void rememberedOrderType();
    void choosingAnOrderType_data();
    void choosingAnOrderType();
    void marketOrderTakesShares();
    void compactAndOrdinaryViews_data();
    void compactAndOrdinaryViews();
    void batchForm();
    void fractionRowAndLockList();
    void elementInformation_data();
    void elementInformation();
    void clearFormInfo();
    void showRestoresFocus();
    void fundsLine_data();
    void fundsLine();
    void fundsRequestRefused();
    void noTradingService();
    void requiredMarketWithoutRequest_data();
    void requiredMarketWithoutRequest();
    void delayedFirstAnswer();
    void newerRequestDuringChooser();
    void pageDeletedWhileChooserOpen();

private:
    CWtModule* makeForm(bool compact = true, int side = 0, const char* custid = kCust);
    template <class T>
    T* w(const char* name) const
    {
        T* widget = m_form->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QList<SimCounter::Recorded> sent(const QByteArray& funcid) const;
    void setCode(const QString& code) { w<QLineEdit>("lineEdit_stockcode")->setText(code); }
    void request(const QString& code);
    void load(const QList<SimCounter::Row>& rows, const QString& code = QStringLiteral("600000"));
    void waitAnswered() { LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0); }
    // The fill-code button's road: the host's current stock with a market.
    void currentStock(const QString& code, int setcode);
    void showActive()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QApplication::setActiveWindow(m_form.get());
        m_form->activateWindow();
        LUMO_TRY_VERIFY(m_form->isActiveWindow());
    }
    QWidget* toast() const { return m_form->findChild<QWidget*>(QStringLiteral("stockErrorToolTip")); }

    std::unique_ptr<SimCounter> m_counter;
    std::unique_ptr<CWtModule> m_form;
};

void TestWtModule::initTestCase()
{
    // The shared end point and the last-order-type file, as the host's first call makes them.
    QVERIFY(!CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr));
    QVERIFY(g_endpoint);
    qRegisterMetaType<QMap<QString, QString>>();
}

void TestWtModule::init()
{
    QFile::remove(LastEntrustMode::filePath());
    m_counter.reset(new SimCounter);
    m_counter->setScripted(true);
    m_counter->setFillInterval(0);
    PromptSeam::clear();
    ModalGuard::instance()->takeClosed();
}

void TestWtModule::cleanup()
{
    m_form.reset();
    if (m_counter)
        LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
    Bus::instance()->removeResponder("CurrentStock");
    QCOMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    ModalGuard::instance()->clearAnswers();
}

CWtModule* TestWtModule::makeForm(bool compact, int side, const char* custid)
{
    m_form.reset(new CWtModule(m_counter.get(), paramsOf(custid), compact));
    m_form->SetBsFlag(side);
    waitAnswered();
    m_counter->clearRequests();
    return m_form.get();
}

QList<SimCounter::Recorded> TestWtModule::sent(const QByteArray& funcid) const
{
    QList<SimCounter::Recorded> found;
    for (const SimCounter::Recorded& r : m_counter->requests()) {
        if (r.funcid == funcid)
            found << r;
    }
    return found;
}

void TestWtModule::request(const QString& code)
{
    setCode(code);
    m_form->OnReqStockInfo();
}

void TestWtModule::load(const QList<SimCounter::Row>& rows, const QString& code)
{
    m_counter->queueRows("410421", rows);
    request(code);
    waitAnswered();
}

void TestWtModule::currentStock(const QString& code, int setcode)
{
    Bus::instance()->setResponder("CurrentStock", [code, setcode](const QByteArray&) {
        return QJsonDocument(QJsonObject{{"code", code}, {"setcode", setcode}}).toJson();
    });
    m_form->GetHqStkCode();
}

// ---- The request -----------------------------------------------------------

void TestWtModule::stockInfoRequestFields_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QByteArray>("bsflag");
    QTest::newRow("buy form") << 0 << QByteArray("0B");
    QTest::newRow("sell form") << 1 << QByteArray("0S");
}

void TestWtModule::stockInfoRequestFields()
{
    QFETCH(int, side);
    QFETCH(QByteArray, bsflag);
    makeForm(true, side);
    request(QStringLiteral("600000"));
    const QList<SimCounter::Recorded> requests = sent("410421");
    QCOMPARE(requests.size(), 1);
    const Fields expected = {{"fundid", kFund}, {"stkcode", "600000"}, {"bsflag", bsflag}, {"custid", kCust}};
    QCOMPARE(requests.first().fields, expected);
    QCOMPARE(m_form->GetStockCode(), QStringLiteral("600000"));
}

void TestWtModule::noRequestForOtherCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("five digits") << "60012";
    QTest::newRow("five digits and a letter") << "60012A";
    QTest::newRow("six letters") << "PFYHAA";
    QTest::newRow("empty") << "";
    QTest::newRow("full-width digits") << "６０００００";
}

void TestWtModule::noRequestForOtherCodes()
{
    QFETCH(QString, code);
    makeForm();
    load(rowsOf({"1"}));
    m_counter->clearRequests();
    request(code);
    QVERIFY(sent("410421").isEmpty());
    QCOMPARE(m_form->GetStockCode(), QStringLiteral("600000"));
    QVERIFY(PromptSeam::records().isEmpty());
}

void TestWtModule::noRequestWithoutSessionOrFund_data()
{
    QTest::addColumn<QByteArray>("custid");
    QTest::addColumn<bool>("emptyFund");
    QTest::newRow("no session") << QByteArray("99999999") << false;
    QTest::newRow("empty fund account") << QByteArray(kCust) << true;
}

void TestWtModule::noRequestWithoutSessionOrFund()
{
    QFETCH(QByteArray, custid);
    QFETCH(bool, emptyFund);
    if (emptyFund)
        m_counter->setEmptyFundAccount(custid);
    makeForm(false, 0, custid.constData());
    m_form->GetMyCanUse();
    request(QStringLiteral("600000"));
    QVERIFY(m_counter->requests().isEmpty());
    QVERIFY(PromptSeam::records().isEmpty());
    // The code is the form's even though nothing was asked.
    QCOMPARE(m_form->GetStockCode(), QStringLiteral("600000"));
}

// ---- The answer ------------------------------------------------------------

void TestWtModule::answerSteps_data()
{
    QTest::addColumn<QStringList>("markets");    // the answer's rows, named S0, S1, ...
    QTest::addColumn<int>("setcode");            // host market of the fill-code button, -1 none
    QTest::addColumn<QStringList>("chooser");    // the chooser's markets, empty when none opens
    QTest::addColumn<QString>("pick");           // the market picked in it ("" escapes)
    QTest::addColumn<QString>("loaded");         // the name shown afterwards
    QTest::addColumn<QString>("toastText");      // empty when no toast shows
    QTest::addColumn<QString>("codeText");       // the code field afterwards

    const QStringList none;
    QTest::newRow("no rows") << QStringList() << -1 << none << "" << "-" << "" << "600000";
    QTest::newRow("one Shanghai row") << QStringList{"1"} << -1 << none << "" << "S0" << "" << "600000";
    QTest::newRow("one Shenzhen row") << QStringList{"2"} << -1 << none << "" << "S0" << "" << "600000";
    QTest::newRow("1, 2: pick 深A") << QStringList{"1", "2"} << -1 << QStringList{"沪A", "深A"} << "深A" << "S1"
                                  << "" << "600000";
    QTest::newRow("1, 2: pick 沪A") << QStringList{"1", "2"} << -1 << QStringList{"沪A", "深A"} << "沪A" << "S0"
                                  << "" << "600000";
    QTest::newRow("1, 1, 2: pick 深A") << QStringList{"1", "1", "2"} << -1 << QStringList{"沪A", "深A"} << "深A"
                                     << "S2" << "" << "600000";
    QTest::newRow("1, 2: chooser escaped") << QStringList{"1", "2"} << -1 << QStringList{"沪A", "深A"} << ""
                                         << "-" << "" << "600000";
    QTest::newRow("1, 1: no chooser") << QStringList{"1", "1"} << -1 << none << "" << "S0" << "" << "600000";
    QTest::newRow("required 2 with 1, 2") << QStringList{"1", "2"} << 0 << none << "" << "S1" << "" << "600000";
    QTest::newRow("required 1 with 2, D") << QStringList{"2", "D"} << 1 << none << "" << "-" << "" << "600000";
    QTest::newRow("required 1 with 1") << QStringList{"1"} << 1 << none << "" << "S0" << "" << "600000";
    QTest::newRow("required 1 with 2: path B") << QStringList{"2"} << 1 << none << "" << "-" << "该股票代码不存在！"
                                               << "";
}

void TestWtModule::answerSteps()
{
    QFETCH(QStringList, markets);
    QFETCH(int, setcode);
    QFETCH(QStringList, chooser);
    QFETCH(QString, pick);
    QFETCH(QString, loaded);
    QFETCH(QString, toastText);
    makeForm();
    QSignalSpy toPanel(m_form.get(), &CWtModule::signal_setStockToHqpk);
    QStringList shown;
    if (!chooser.isEmpty()) {
        ModalGuard::instance()->answerNext([&shown, pick](QWidget* modal) {
            shown = chooserMarkets(modal);
            choose(modal, pick);
        });
    }
    m_counter->queueRows("410421", rowsOf(markets));
    if (setcode < 0)
        request(QStringLiteral("600000"));
    else
        currentStock(QStringLiteral("600000"), setcode);
    QCOMPARE(m_form->requiredMarket(), setcode < 0 ? QString() : ConvertMarketFromHost(setcode));
    waitAnswered();
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);

    QCOMPARE(shown, chooser);
    QCOMPARE(w<QLabel>("stockname")->text(), loaded);
    QTEST(w<QLineEdit>("lineEdit_stockcode")->text(), "codeText");
    QCOMPARE(toast() && !toast()->isHidden(), !toastText.isEmpty());
    if (!toastText.isEmpty())
        QCOMPARE(toast()->findChild<QLabel*>(QStringLiteral("messageLabel"))->text(), toastText);
    QVERIFY(w<QSpinBox>("spinBox_vol")->text().isEmpty());
    QVERIFY(m_form->requiredMarket().isEmpty());
    QVERIFY(!m_form->requiredMarket().isNull());
    const bool stock = loaded != QLatin1String("-");
    if (stock) {
        const int row = loaded.mid(1).toInt();
        QCOMPARE(m_form->market(), markets.at(row));
        QVERIFY(!toPanel.isEmpty());
        QCOMPARE(toPanel.last().at(0).toString(), QStringLiteral("600000"));
        QCOMPARE(toPanel.last().at(1).toString(), markets.at(row));
    }
    QVERIFY(ModalGuard::instance()->takeClosed().size() == (chooser.isEmpty() ? 0 : 1));
}

// A preset for another logged-in customer switches the form to that
// customer's session and asks for the code without presetting the rest.
void TestWtModule::presetForAnotherAccount()
{
    makeForm(true, 0, kCust);
    m_counter->queueRows("410421", {stockRow("1", "浦发银行")});
    m_form->SetStockInfo(QStringLiteral(
        R"({"custid":"10000002","code":"600000","name":"别的名字","price":"10.5","setcode":0})"));
    QCOMPARE(w<QLineEdit>("lineEdit_stockcode")->text(), QStringLiteral("600000"));
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("-"));
    QVERIFY(m_form->requiredMarket().isEmpty());
    const QList<SimCounter::Recorded> requests = sent("410421");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().fields.value(3), (QPair<QByteArray, QByteArray>("custid", kTwoCodesCust)));
    waitAnswered();
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("浦发银行"));
    QCOMPARE(w<QComboBox>("comboBox_secuid")->count(), 2);   // the other customer's codes
    QCOMPARE(w<QDoubleSpinBox>("doubleSpinBox_price")->text(), QStringLiteral("10.01"));
}

void TestWtModule::fillCodeReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("required");
    QTest::addColumn<int>("requests");
    QTest::newRow("Shenzhen") << QByteArray(R"({"code":"000001","setcode":0})") << "2" << 1;
    QTest::newRow("Shanghai") << QByteArray(R"({"code":"000001","setcode":1})") << "1" << 1;
    QTest::newRow("no setcode reads as Shenzhen") << QByteArray(R"({"code":"000001"})") << "2" << 1;
    QTest::newRow("another setcode: any market") << QByteArray(R"({"code":"000001","setcode":7})") << "" << 1;
    QTest::newRow("no JSON object") << QByteArray(R"(["000001"])") << "" << 0;
    QTest::newRow("no answer") << QByteArray() << "" << 0;
}

void TestWtModule::fillCodeReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, requests);
    makeForm(false);
    Bus::instance()->setResponder("CurrentStock", [reply](const QByteArray&) { return reply; });
    m_counter->setDelay("410421", 100);
    m_form->GetHqStkCode();
    QTEST(m_form->requiredMarket(), "required");
    QCOMPARE(sent("410421").size(), requests);
    QCOMPARE(w<QLineEdit>("lineEdit_stockcode")->text(), requests ? QStringLiteral("000001") : QString());
    waitAnswered();
}

void TestWtModule::failedAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("time-out") << -9999 << "请求超时" << false;
    QTest::newRow("other error") << -1 << "该股票代码不存在！" << true;
}

// A failed answer gives its feedback (the toast under the code field) and
// empties the code field; an unknown code also clears the form.
void TestWtModule::failedAnswer()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, cleared);
    makeForm(false);
    showActive();
    load({stockRow("1", "浦发银行")});
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("浦发银行"));

    if (code == -9999)
        m_counter->queueTimeout("410421");
    else
        m_counter->queueFailure("410421", QStringLiteral("[-1][证券代码不存在]"), code);
    request(QStringLiteral("600001"));
    waitAnswered();
    QLineEdit* codeEdit = w<QLineEdit>("lineEdit_stockcode");
    LUMO_TRY_VERIFY(toast() && toast()->isVisible());
    LUMO_TRY_VERIFY(codeEdit->hasFocus());
    QCOMPARE(toast()->findChild<QLabel*>(QStringLiteral("messageLabel"))->text(), text);
    QCOMPARE(toast()->parentWidget(), m_form.get());
    const QRect field = codeEdit->geometry();
    QCOMPARE(toast()->geometry(), QRect(field.x(), field.y() + field.height() + 1, field.width(), 25));
    QVERIFY(codeEdit->text().isEmpty());
    QVERIFY(codeEdit->hasFocus());
    QCOMPARE(w<QLabel>("stockname")->text(), cleared ? QStringLiteral("-") : QStringLiteral("浦发银行"));
    QCOMPARE(w<QLabel>("up_data")->text(), cleared ? QStringLiteral("-") : QStringLiteral("11.00"));
    QCOMPARE(w<QComboBox>("comboBox_type")->count(), cleared ? 1 : 3);
    QVERIFY(m_form->requiredMarket().isEmpty());
}

void TestWtModule::defaultPrice_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("preset");   // price preset by SetStockInfo; empty: none
    QTest::addColumn<QString>("price");    // the price box's text

    const char* asks[] = {"10.01", "10.02", "10.03", "10.04", "10.05"};
    const char* bids[] = {"9.99", "9.98", "9.97", "9.96", "9.95"};
    for (int side = 0; side <= 1; ++side) {
        const char* name = side == 0 ? "buy" : "sell";
        for (int level = 0; level <= 4; ++level)
            QTest::addRow("%s level %d", name, level) << side << level << "" << (side == 0 ? asks[level] : bids[level]);
        QTest::addRow("%s level 5: previous close", name) << side << 5 << "" << "10.20";
        QTest::addRow("%s level 6: empty", name) << side << 6 << "" << "";
        QTest::addRow("%s level 7: unchanged", name) << side << 7 << "" << "";
        for (int level : {0, 5, 6, 7})
            QTest::addRow("%s level %d, preset 10.5", name, level) << side << level << "10.5" << "10.50";
        QTest::addRow("%s level 0, preset 0", name) << side << 0 << "0" << (side == 0 ? asks[0] : bids[0]);
    }
}

void TestWtModule::defaultPrice()
{
    QFETCH(int, side);
    QFETCH(int, level);
    QFETCH(QString, preset);
    (side == 0 ? m_counter->settings().buyPriceLevel : m_counter->settings().sellPriceLevel) = level;
    makeForm(true, side);
    m_counter->queueRows("410421", {stockRow("1", "浦发银行", {{"last_price", "0.000"}, {"close_price", "10.20"}})});
    if (preset.isEmpty()) {
        request(QStringLiteral("600000"));
    } else {
        const QJsonObject json{{"custid", kCust}, {"code", "600000"}, {"name", "浦发银行"},
                               {"price", preset}, {"setcode", 1}};
        m_form->SetStockInfo(QString::fromUtf8(QJsonDocument(json).toJson()));
        QCOMPARE(m_form->entryMode(), 1);
        QCOMPARE(m_form->requiredMarket(), QStringLiteral("1"));
    }
    waitAnswered();
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("浦发银行"));
    QTEST(w<QDoubleSpinBox>("doubleSpinBox_price")->text(), "price");
}

void TestWtModule::priceDecimals_data()
{
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");
    QTest::newRow("Shanghai share") << "1" << "600000" << 2 << 0.01;
    QTest::newRow("Shanghai fund") << "1" << "510300" << 3 << 0.001;
    QTest::newRow("Shanghai B share") << "D" << "900901" << 3 << 0.001;
    QTest::newRow("Shenzhen bond") << "2" << "127012" << 3 << 0.001;
}

void TestWtModule::priceDecimals()
{
    QFETCH(QString, market);
    QFETCH(QString, code);
    makeForm();
    load({stockRow(market, QStringLiteral("某证券"), {{"stkcode", code}})}, code);
    QTEST(w<QDoubleSpinBox>("doubleSpinBox_price")->decimals(), "decimals");
    QTEST(w<QDoubleSpinBox>("doubleSpinBox_price")->singleStep(), "step");
}

void TestWtModule::shareholderCodes_data()
{
    QTest::addColumn<QByteArray>("custid");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no code") << QByteArray(kCust) << true << 0 << false;
    QTest::newRow("one code") << QByteArray(kCust) << false << 1 << false;
    QTest::newRow("two codes") << QByteArray(kTwoCodesCust) << false << 2 << true;
}

void TestWtModule::shareholderCodes()
{
    QFETCH(QByteArray, custid);
    QFETCH(bool, taken);
    QFETCH(int, count);
    QFETCH(bool, shown);
    if (taken)
        m_counter->setNoSecuids(custid, "1");
    makeForm(true, 0, custid.constData());
    load({stockRow("1", "浦发银行")});
    QComboBox* codes = w<QComboBox>("comboBox_secuid");
    QCOMPARE(codes->count(), count);
    const QStringList listed = m_counter->GetLoginSession(custid.constData())->GetSecuidList("1");
    QCOMPARE(itemsOf(codes), listed);
    QCOMPARE(codes->currentIndex(), count > 0 ? 0 : -1);
    QCOMPARE(!codes->isHidden(), shown);
    QCOMPARE(!w<QLabel>("label_secuid")->isHidden(), shown);
    QVERIFY(PromptSeam::records().isEmpty());
}

void TestWtModule::boardTagAndLimits_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("market");
    QTest::addColumn<QStringHash>("fields");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QList<int>>("limits");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("zf");

    QTest::newRow("STAR buy, type H")
        << 0 << "1" << QStringHash{{"submkttype", "0KSH"}, {"stktype", "H"}} << "[科]" << "0KSH"
        << QList<int>{100000, 200, 1} << "股" << false << "0.00";
    QTest::newRow("STAR CDR sell, ETF with a 20 % band")
        << 1 << "1" << QStringHash{{"submkttype", "1KSH"}, {"stktype", "E"}, {"maxriserate", "20"}} << "[科CDR]"
        << "0KSH" << QList<int>{100000, 100, 1} << "股" << true << "0.00";
    QTest::newRow("ChiNext 00")
        << 0 << "2" << QStringHash{{"submkttype", "0003"}, {"cxcyflag", "00"}, {"last_price", "11.00"}} << "[创]"
        << "0003" << QList<int>{300000, 100, 100} << "股" << false << "10.00";
    QTest::newRow("main-board bond with both flags")
        << 1 << "2" << QStringHash{{"bondintr", "0.42"}, {"stkrzrqflag", "1"}, {"stk300flag", "1"}} << "[R300]"
        << "0000" << QList<int>{1000000, 100, 100} << "张" << false << "0.00";
}

void TestWtModule::boardTagAndLimits()
{
    QFETCH(int, side);
    QFETCH(QString, market);
    QFETCH(QStringHash, fields);
    QFETCH(QList<int>, limits);
    QFETCH(bool, bold);
    makeForm(true, side);
    QSignalSpy summaries(m_form.get(), &CWtModule::signal_newHq);
    load({stockRow(market, QStringLiteral("某股"), fields)});
    QTEST(w<QLabel>("label_submkt")->text(), "tag");
    QTEST(m_form->submkttype(), "board");
    QCOMPARE((QList<int>{m_form->batchMaxQty(), m_form->batchMinQty(), m_form->batchQtyStep()}), limits);
    QTEST(w<QLabel>("label_CanDoAmtUnit")->text(), "unit");
    QCOMPARE(w<QLabel>("label_CanDoAmt")->text(), side == 0 ? QStringLiteral("可买") : QStringLiteral("可卖"));
    QCOMPARE(w<QLabel>("up_data")->font().bold(), bold);
    QCOMPARE(w<QLabel>("down_data")->font().bold(), bold);
    QCOMPARE(summaries.size(), 1);
    const auto summary = summaries.first().at(0).value<QMap<QString, QString>>();
    QTEST(summary.value("zf"), "zf");
    QTEST(summary.value("stk_flag"), "tag");
    QCOMPARE(summary.value("stock_name"), QStringLiteral("某股"));
    QCOMPARE(summary.value("decimals"), QStringLiteral("2"));
}

// ---- Order types -----------------------------------------------------------

void TestWtModule::orderTypeLists_data()
{
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<int>("count");
    QTest::newRow("Shenzhen main") << "2" << "0000" << false << 6;
    QTest::newRow("ChiNext") << "2" << "0003" << false << 7;
    QTest::newRow("Shanghai main") << "1" << "0000" << false << 3;
    QTest::newRow("STAR") << "1" << "0KSH" << false << 6;
    QTest::newRow("batch form") << "2" << "0003" << true << 1;
    QTest::newRow("other market keeps the list") << "9" << "0000" << false << 1;
}

void TestWtModule::orderTypeLists()
{
    QFETCH(QString, market);
    QFETCH(QString, board);
    QFETCH(bool, batch);
    QFETCH(int, count);
    makeForm(false);
    if (batch)
        m_form->SetWtsWidget(true);
    load({stockRow(market, QStringLiteral("某股"), {{"submkttype", board}})});
    QComboBox* types = w<QComboBox>("comboBox_type");
    QCOMPARE(types->count(), count);
    QCOMPARE(types->currentIndex(), 0);
    QCOMPARE(types->itemText(0), QStringLiteral("限价委托"));
    QCOMPARE(m_form->bsflag(), QStringLiteral("0B"));
}

void TestWtModule::rememberedOrderType_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("phytime");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("bsflag");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");

    QTest::newRow("sell STAR 0r") << 1 << "1" << "0KSH" << "10000000" << "0r" << 4 << "0r" << "市价卖出" << "保价";
    QTest::newRow("buy Shenzhen 0d") << 0 << "2" << "0000" << "10000000" << "0d" << 3 << "0d" << "市价买入"
                                     << "价格";
    QTest::newRow("sell with a buy code") << 1 << "2" << "0000" << "10000000" << "0a" << 0 << "0S" << "限价卖出"
                                          << "价格";
    QTest::newRow("Shenzhen main 1s") << 1 << "2" << "0000" << "10000000" << "1s" << 0 << "0S" << "限价卖出"
                                      << "价格";
    QTest::newRow("Shanghai main 1s") << 1 << "1" << "0000" << "10000000" << "1s" << 0 << "0S" << "限价卖出"
                                      << "价格";
    QTest::newRow("ChiNext at 15050000") << 0 << "2" << "0003" << "15050000" << "" << 6 << "1b" << "盘后买入"
                                         << "价格";
    QTest::newRow("ChiNext at 15300000") << 1 << "2" << "0037" << "15300000" << "0f" << 6 << "1s" << "盘后卖出"
                                         << "价格";
    QTest::newRow("ChiNext at 15049999") << 1 << "2" << "0003" << "15049999" << "0f" << 1 << "0f" << "市价卖出"
                                         << "价格";
    QTest::newRow("ChiNext at 15300001") << 0 << "2" << "0003" << "15300001" << "" << 0 << "0B" << "限价买入"
                                         << "价格";
    QTest::newRow("STAR at 15100000") << 0 << "1" << "0KSH" << "15100000" << "0a" << 5 << "1b" << "盘后买入"
                                      << "价格";
}

void TestWtModule::rememberedOrderType()
{
    QFETCH(int, side);
    QFETCH(QString, market);
    QFETCH(QString, board);
    QFETCH(QString, phytime);
    QFETCH(QString, remembered);
    LastEntrustMode::instance()->updateEntrustMode(market, board, remembered, side);
    makeForm(true, side);
    load({stockRow(market, QStringLiteral("某股"), {{"submkttype", board}, {"phytime", phytime}})});
    QTEST(w<QComboBox>("comboBox_type")->currentIndex(), "index");
    QTEST(m_form->bsflag(), "bsflag");
    QTEST(w<QPushButton>("pushButton_wt")->text(), "button");
    QTEST(w<QLabel>("label_price")->text(), "label");
}

void TestWtModule::choosingAnOrderType_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("down");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("price");        // the price box's text
    QTest::addColumn<bool>("priceEnabled");
    QTest::addColumn<bool>("lockEnabled");
    QTest::addColumn<QString>("bsflag");

    // Reference 10.00, after-hours price 10.10.
    // The STAR limit order leaves the price caption as the market order set it.
    QTest::newRow("STAR limit") << 0 << "1" << "0KSH" << "11.00" << "9.00" << 0 << "限价买入" << "保价" << "10.00"
                                << true << true << "0B";
    QTest::newRow("STAR buy market, limit-up lower") << 0 << "1" << "0KSH" << "11.00" << "9.00" << 1 << "市价买入"
                                                     << "保价" << "11.00" << true << false << "0a";
    QTest::newRow("STAR buy market, 1.2 x lower") << 0 << "1" << "0KSH" << "13.00" << "9.00" << 4 << "市价买入"
                                                  << "保价" << "12.00" << true << false << "0q";
    QTest::newRow("STAR sell market, limit-down higher") << 1 << "1" << "0KSH" << "11.00" << "9.00" << 2
                                                         << "市价卖出" << "保价" << "9.00" << true << false << "0g";
    QTest::newRow("STAR sell market, 0.8 x higher") << 1 << "1" << "0KSH" << "11.00" << "7.00" << 3 << "市价卖出"
                                                    << "保价" << "8.00" << true << false << "0i";
    QTest::newRow("STAR after hours") << 1 << "1" << "0KSH" << "11.00" << "9.00" << 5 << "盘后卖出" << "价格"
                                      << "10.10" << true << false << "1s";
    QTest::newRow("ChiNext limit") << 1 << "2" << "0003" << "11.00" << "9.00" << 0 << "限价卖出" << "价格" << "10.00"
                                   << true << true << "0S";
    QTest::newRow("ChiNext market") << 0 << "2" << "0003" << "11.00" << "9.00" << 5 << "市价买入" << "价格" << ""
                                    << false << false << "0e";
    QTest::newRow("ChiNext after hours") << 0 << "2" << "0003" << "11.00" << "9.00" << 6 << "盘后买入" << "价格"
                                         << "10.10" << true << false << "1b";
    QTest::newRow("main limit") << 0 << "1" << "0000" << "11.00" << "9.00" << 0 << "限价买入" << "价格" << "10.00"
                                << true << true << "0B";
    QTest::newRow("main market") << 1 << "1" << "0000" << "11.00" << "9.00" << 2 << "市价卖出" << "价格" << ""
                                 << false << false << "0r";
    QTest::newRow("Shenzhen market") << 1 << "2" << "0000" << "11.00" << "9.00" << 4 << "市价卖出" << "价格" << ""
                                     << false << false << "0h";
}

void TestWtModule::choosingAnOrderType()
{
    QFETCH(int, side);
    QFETCH(QString, market);
    QFETCH(QString, board);
    QFETCH(QString, up);
    QFETCH(QString, down);
    QFETCH(int, index);
    QFETCH(bool, priceEnabled);
    makeForm(false, side);
    load({stockRow(market, QStringLiteral("某股"), {{"submkttype", board}, {"upprice", up}, {"downprice", down}})});
    QComboBox* types = w<QComboBox>("comboBox_type");
    if (index == 0)
        types->setCurrentIndex(1);   // away first, so that the limit order is chosen by hand
    types->setCurrentIndex(index);
    QDoubleSpinBox* price = w<QDoubleSpinBox>("doubleSpinBox_price");
    QLineEdit* priceEdit = price->findChild<QLineEdit*>();
    QTEST(w<QPushButton>("pushButton_wt")->text(), "button");
    QTEST(w<QLabel>("label_price")->text(), "label");
    QTEST(price->text(), "price");
    QCOMPARE(price->isEnabled(), priceEnabled);
    QCOMPARE(priceEdit->placeholderText(), priceEnabled ? QString() : QStringLiteral("市价委托"));
    QCOMPARE(priceEdit->isReadOnly(), !priceEnabled);
    QTEST(w<QPushButton>("pushButton_lockPrice")->isEnabled(), "lockEnabled");
    QTEST(m_form->bsflag(), "bsflag");
}

void TestWtModule::marketOrderTakesShares()
{
    m_counter->settings().buyInputMode = 1;
    makeForm(true, 0);
    QCOMPARE(w<QLabel>("label_vol")->text(), QStringLiteral("金额"));
    QVERIFY(!w<QLabel>("label_yuan")->isHidden());
    load({stockRow("2", "平安银行")});
    QComboBox* types = w<QComboBox>("comboBox_type");
    types->setCurrentIndex(1);
    QCOMPARE(w<QLabel>("label_vol")->text(), QStringLiteral("数量"));
    QVERIFY(w<QLabel>("label_yuan")->isHidden());
    QVERIFY(w<QSpinBox>("spinBox_vol")->text().isEmpty());
    types->setCurrentIndex(0);
    QCOMPARE(w<QLabel>("label_vol")->text(), QStringLiteral("数量"));
    // A compact form keeps its price when the limit order comes back.
    QCOMPARE(w<QDoubleSpinBox>("doubleSpinBox_price")->text(), QString());
}

// ---- Views and page operations ---------------------------------------------

void TestWtModule::compactAndOrdinaryViews_data()
{
    QTest::addColumn<bool>("compact");
    QTest::newRow("compact") << true;
    QTest::newRow("ordinary") << false;
}

void TestWtModule::compactAndOrdinaryViews()
{
    QFETCH(bool, compact);
    makeForm(compact, 1);
    QCOMPARE(m_form->entryMode(), compact ? 2 : 0);
    QCOMPARE(m_form->objectName(), QStringLiteral("CWtModule"));
    QCOMPARE(m_form->minimumWidth(), 236);
    QCOMPARE(m_form->maximumWidth(), 246);
    QVERIFY(w<QWidget>("getHqStk")->isHidden());
    for (const char* name : {"widget_AutoCal", "label_4", "label_myCanUse", "pushButton_refresh"})
        QVERIFY2(w<QWidget>(name)->isHidden() == compact, name);
    for (const char* name : {"label_secuid", "comboBox_secuid", "label_canbuy", "label_yuan", "label_2", "label_3",
                             "label_holdPer", "label_stkPer", "label_spilt", "comboBox_split", "label_spilt_high",
                             "lineEdit_spilt_high", "label_spilt_low", "lineEdit_spilt_low", "label_spilt_desc",
                             "lineEdit_spilt_desc"})
        QVERIFY2(w<QWidget>(name)->isHidden(), name);
    QCOMPARE(w<QPushButton>("pushButton_wt")->text(), QStringLiteral("卖出"));
    QCOMPARE(m_form->bsflag(), QStringLiteral("0S"));
    QCOMPARE(m_form->findChild<QListWidget*>(QStringLiteral("lockPriceListWidget"))->count(), 7);
    QCOMPARE(m_form->findChild<QListWidget*>(QStringLiteral("numberListWidget"))->count(), 6);
    // Until a stock is loaded the batch limits are those of a main-board stock.
    QCOMPARE((QList<int>{m_form->batchMaxQty(), m_form->batchMinQty(), m_form->batchQtyStep()}),
             (QList<int>{1000000, 100, 100}));
}

void TestWtModule::batchForm()
{
    m_counter->settings().splitStrategy = 2;
    m_counter->settings().splitHigh = 5000;
    m_counter->settings().splitLow = 300;
    m_counter->settings().splitDecrement = 150;
    makeForm(false);
    m_form->SetWtsWidget(true);
    QVERIFY(m_form->isBatch());
    for (const char* name : {"getHqStk", "pushButton_hidePer", "widget_perAera", "pushButton_vol", "widget_AutoCal"})
        QVERIFY2(w<QWidget>(name)->isHidden(), name);
    QComboBox* split = w<QComboBox>("comboBox_split");
    QCOMPARE(itemsOf(split), (QStringList{"固定数量", "区间随机", "数量递减"}));
    QCOMPARE(split->currentIndex(), 2);
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_high")->text(), QStringLiteral("5000"));
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_low")->text(), QStringLiteral("300"));
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_desc")->text(), QStringLiteral("150"));

    // The stock's limits correct the split fields: 150 is no multiple of the step.
    load({stockRow("1", "浦发银行")});
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_high")->text(), QStringLiteral("5000"));
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_low")->text(), QStringLiteral("300"));
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_desc")->text(), QStringLiteral("100"));

    m_form->SetWtsWidget(true);   // a second call appends the items again
    QCOMPARE(split->count(), 6);
    m_form->SetWtsWidget(false);
    QVERIFY(!m_form->isBatch());
    for (const char* name : {"label_spilt", "comboBox_split", "lineEdit_spilt_high", "lineEdit_spilt_low",
                             "lineEdit_spilt_desc"})
        QVERIFY2(w<QWidget>(name)->isHidden(), name);
}

void TestWtModule::fractionRowAndLockList()
{
    makeForm(false);
    showActive();
    QWidget* fractions = w<QWidget>("widget_perAera");
    QPushButton* toggle = w<QPushButton>("pushButton_hidePer");
    QVERIFY(!fractions->isHidden());
    toggle->click();
    QVERIFY(fractions->isHidden());
    toggle->click();
    QVERIFY(!fractions->isHidden());

    // A mouse press that reaches the form closes an open lock-price list.
    auto* locks = m_form->findChild<QListWidget*>(QStringLiteral("lockPriceListWidget"));
    QVERIFY(locks->windowFlags() & Qt::ToolTip);
    QCOMPARE(locks->size(), QSize(120, 150));
    locks->show();
    QVERIFY(locks->isVisible());
    QTest::mouseClick(m_form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(1, m_form->height() - 2));
    QVERIFY(!locks->isVisible());
}

void TestWtModule::elementInformation_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("entryMode");
    QTest::addColumn<bool>("compactSetHidden");
    QTest::addColumn<bool>("lockHidden");
    QTest::addColumn<int>("requests");
    QTest::newRow("fastEntrust") << true
                                 << R"({"source":"fastEntrust","custid":"10000001","code":"600000","name":"浦发银行","price":"10.50","setcode":1})"
                                 << 1 << true << true << 1;
    QTest::newRow("another object") << false << R"({"source":"other","stkcode":"600000"})" << 2 << true << false << 0;
    QTest::newRow("empty object") << false << "{}" << 2 << true << false << 0;
    QTest::newRow("text that is no JSON") << false << "source=fastEntrust" << 0 << false << false << 0;
}

void TestWtModule::elementInformation()
{
    QFETCH(bool, compact);
    QFETCH(QString, json);
    QFETCH(int, requests);
    makeForm(compact, 1);
    QCOMPARE(m_form->GetElementInfo(), QStringLiteral(R"({"module":"md_sdmc","stkcode":""})"));
    m_counter->queueRows("410421", {stockRow("1", "浦发银行")});
    m_form->SetElementInfo(json);
    waitAnswered();
    QTEST(m_form->entryMode(), "entryMode");
    QTEST(w<QWidget>("label_myCanUse")->isHidden(), "compactSetHidden");
    QTEST(w<QWidget>("pushButton_lockPrice")->isHidden(), "lockHidden");
    QCOMPARE(sent("410421").size(), requests);
    const QString code = requests ? QStringLiteral("600000") : QString();
    QCOMPARE(m_form->GetElementInfo(), QStringLiteral(R"({"module":"md_sdmc","stkcode":"%1"})").arg(code));
    if (requests)
        QCOMPARE(w<QDoubleSpinBox>("doubleSpinBox_price")->text(), QStringLiteral("10.50"));
}

void TestWtModule::clearFormInfo()
{
    makeForm(false, 1);
    m_counter->queueRows("410530", {SimCounter::row({{"fundavl", "1234.50"}})});
    m_form->GetMyCanUse();
    load({stockRow("1", "浦发银行", {{"submkttype", "0KSH"}})});
    QCOMPARE(m_form->GetStockCode(), QStringLiteral("600000"));
    QSignalSpy toPanel(m_form.get(), &CWtModule::signal_setStockToHqpk);

    m_form->ClearFormInfo();
    QVERIFY(w<QLineEdit>("lineEdit_stockcode")->text().isEmpty());
    QVERIFY(m_form->GetStockCode().isEmpty());
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("-"));
    QVERIFY(w<QLabel>("label_submkt")->text().isEmpty());
    QCOMPARE(w<QComboBox>("comboBox_secuid")->count(), 0);
    QCOMPARE(itemsOf(w<QComboBox>("comboBox_type")), QStringList{"限价委托"});
    QVERIFY(w<QDoubleSpinBox>("doubleSpinBox_price")->text().isEmpty());
    for (const char* name : {"up_data", "down_data", "canbuy"})
        QCOMPARE(w<QLabel>(name)->text(), QStringLiteral("-"));
    QVERIFY(w<QSpinBox>("spinBox_vol")->text().isEmpty());
    QCOMPARE(toPanel.size(), 1);
    QCOMPARE(toPanel.first(), (QList<QVariant>{QStringLiteral("0"), QString()}));
    // What it keeps: market, order-type code, board, limits and the funds line.
    QCOMPARE(m_form->market(), QStringLiteral("1"));
    QCOMPARE(m_form->bsflag(), QStringLiteral("0S"));
    QCOMPARE(m_form->submkttype(), QStringLiteral("0KSH"));
    QCOMPARE(m_form->batchMaxQty(), 100000);
    QCOMPARE(w<QLabel>("label_myCanUse")->text(), QStringLiteral("1,234.50"));
}

void TestWtModule::showRestoresFocus()
{
    makeForm(true);
    showActive();
    QLineEdit* code = w<QLineEdit>("lineEdit_stockcode");
    QDoubleSpinBox* price = w<QDoubleSpinBox>("doubleSpinBox_price");
    QVERIFY(code->hasFocus());
    price->setFocus();
    LUMO_TRY_VERIFY(price->hasFocus());
    m_form->hide();
    showActive();
    // The input that had the focus last gets it back.
    LUMO_TRY_VERIFY(price->hasFocus());
}

// ---- Funds line ------------------------------------------------------------

void TestWtModule::fundsLine_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QList<SimCounter::Row>>("rows");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("holdShare");
    QTest::newRow("one row") << false
                             << QList<SimCounter::Row>{SimCounter::row(
                                    {{"fundavl", "98765.43"}, {"marketvalue", "200000"}, {"stkvalue", "50000"}})}
                             << "98,765.43" << "25.00%";
    QTest::newRow("two rows: the second") << false
                                          << QList<SimCounter::Row>{SimCounter::row({{"fundavl", "1.00"}}),
                                                                    SimCounter::row({{"fundavl", "2000.00"},
                                                                                     {"marketvalue", "0"}})}
                                          << "2,000.00" << "-";
    QTest::newRow("no total assets") << false << QList<SimCounter::Row>{SimCounter::row({{"fundavl", "5.00"}})}
                                     << "5.00" << "-";
    QTest::newRow("failure") << true << QList<SimCounter::Row>{} << "-" << "-";
}

void TestWtModule::fundsLine()
{
    QFETCH(bool, fails);
    QFETCH(QList<SimCounter::Row>, rows);
    m_counter->queueRows("410530", {SimCounter::row({{"fundavl", "777.00"}})});
    m_form.reset(new CWtModule(m_counter.get(), paramsOf(kCust), false));
    m_form->SetBsFlag(0);
    const QList<SimCounter::Recorded> first = sent("410530");
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.first().fields, (Fields{{"custid", kCust}, {"moneytype", "0"}, {"fundid", kFund}}));
    waitAnswered();
    QCOMPARE(w<QLabel>("label_myCanUse")->text(), QStringLiteral("777.00"));

    if (fails)
        m_counter->queueFailure("410530", QStringLiteral("系统忙"));
    else
        m_counter->queueRows("410530", rows);
    w<QPushButton>("pushButton_refresh")->click();
    waitAnswered();
    QTEST(w<QLabel>("label_myCanUse")->text(), "shown");
    QTEST(w<QLabel>("label_holdPer")->text(), "holdShare");
    QVERIFY(PromptSeam::records().isEmpty());
}

void TestWtModule::fundsRequestRefused()
{
    m_counter->refuseNextSend("410530");
    m_form.reset(new CWtModule(m_counter.get(), paramsOf(kCust), false));
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().title, QStringLiteral("提示"));
    QCOMPARE(prompts.first().text, QStringLiteral("请求失败!"));
    QCOMPARE(prompts.first().buttons, QStringList{"确定"});
    QCOMPARE(w<QLabel>("label_myCanUse")->text(), QStringLiteral("-"));
}

// ---- Sound behaviour ---------------------------------------------------------

void TestWtModule::noTradingService()
{
    m_form.reset(new CWtModule(nullptr, paramsOf(kCust), true));
    m_form->SetBsFlag(1);
    m_form->SetStockInfo(QStringLiteral(R"({"custid":"10000001","code":"600000","price":"10.5","setcode":1})"));
    request(QStringLiteral("600000"));
    m_form->GetMyCanUse();
    m_form->SetElementInfo(QStringLiteral(R"({"source":"fastEntrust","code":"000001"})"));
    m_form->ClearFormInfo();
    QVERIFY(m_form->tradeSettings());
    QCOMPARE(m_form->tradeSettings()->confirmOrder, 1);
    QVERIFY(PromptSeam::records().isEmpty());
    QCOMPARE(m_form->bsflag(), QStringLiteral("0S"));
}

void TestWtModule::requiredMarketWithoutRequest_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("send refused") << true;
    QTest::newRow("no fund account") << false;
}

// The market the host names holds only for the request of its code: when
// that request is not sent, the next code is not bound to it.
void TestWtModule::requiredMarketWithoutRequest()
{
    QFETCH(bool, refused);
    makeForm();
    if (refused)
        m_counter->refuseNextSend("410421");
    else
        m_counter->setEmptyFundAccount(kCust);
    currentStock(QStringLiteral("000001"), 1);
    QVERIFY(m_form->requiredMarket().isEmpty());
    QCOMPARE(PromptSeam::takeRecords().size(), refused ? 1 : 0);

    m_counter->setEmptyFundAccount(kCust, false);
    load({stockRow("2", "万科A", {{"stkcode", "000002"}})}, QStringLiteral("000002"));
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("万科A"));
    QCOMPARE(m_form->market(), QStringLiteral("2"));
    QVERIFY(!toast());
}

void TestWtModule::delayedFirstAnswer()
{
    makeForm();
    m_counter->queueRows("410421", {stockRow("1", "浦发银行")});
    m_counter->queueRows("410421", {stockRow("2", "万科A", {{"stkcode", "000002"}})});
    m_counter->setDelay("410421", 300);
    request(QStringLiteral("600000"));
    m_counter->setDelay("410421", 0);
    request(QStringLiteral("000002"));
    LUMO_TRY_COMPARE(w<QLabel>("stockname")->text(), QStringLiteral("万科A"));
    waitAnswered();
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("万科A"));
    QCOMPARE(m_form->market(), QStringLiteral("2"));
    QCOMPARE(m_form->GetStockCode(), QStringLiteral("000002"));
}

// A newer request sent while the chooser is open wins: the older answer is
// dropped when the chooser returns.
void TestWtModule::newerRequestDuringChooser()
{
    makeForm();
    m_counter->queueRows("410421", rowsOf({"1", "2"}));
    m_counter->queueRows("410421", {stockRow("2", "万科A", {{"stkcode", "000002"}})});
    ModalGuard::instance()->answerNext([this](QWidget* modal) {
        request(QStringLiteral("000002"));
        QTRY_COMPARE_WITH_TIMEOUT(w<QLabel>("stockname")->text(), QStringLiteral("万科A"), 10000);
        choose(modal, QStringLiteral("沪A"));
    });
    request(QStringLiteral("600000"));
    waitAnswered();
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("万科A"));
    QCOMPARE(m_form->market(), QStringLiteral("2"));
}

void TestWtModule::pageDeletedWhileChooserOpen()
{
    makeForm();
    m_counter->queueRows("410421", rowsOf({"1", "2"}));
    QPointer<CWtModule> page(m_form.get());
    QPointer<QWidget> chooser;
    ModalGuard::instance()->answerNext([this, &chooser](QWidget* modal) {
        chooser = modal;
        m_form.reset();   // the host closes the page while the chooser runs
    });
    request(QStringLiteral("000001"));
    waitAnswered();
    LUMO_TRY_VERIFY(!page);
    QVERIFY(!chooser);
}

LUMO_GUI_TEST_MAIN(TestWtModule)
#include "tst_wtmodule.moc"
