/*
 * Drives the order form CWtModule through its public methods, signals and named child widgets,
 * with SimCounter in the place of the trading service. A test typically queues an answer or a
 * failure, makes a form, sends a request, waits until no answer is pending, and then reads
 * widgets, recorded requests, prompts and bus messages. init() and cleanup() give each data row a
 * fresh counter and take the form down before it, because the form works on a raw pointer to that
 * counter. Queued answers, refusals and modal handlers must be set before the step that uses them.
 */
#include "CMessageBox.h"
#include "CSelectMarketDlg.h"
#include "CWtModule.h"
#include "EndPointMessage.h"
#include "Func.h"
#include "ModuleEntry.h"
#include "SimCounter.h"
#include "StockListCache.h"
#include "StockSearch.h"

#include <Bus.h>
#include <LastEntrustMode.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

using LocalCommunication::Bus;
using Fields = QList<QPair<QByteArray, QByteArray>>;
using QStringHash = QHash<QString, QString>;

namespace {

// The expected values below rest on the sessions SimCounter offers: kCust has the fund account
// kFund and one shareholder code in market 1, kTwoCodesCust has two. shareholderCodes() checks
// both counts.
const char kCust[] = "10000001";
const char kFund[] = "80000001";
const char kTwoCodesCust[] = "10000002";

// Gives the JSON text that the form's constructor takes, for example {"custid":"10000001"}. The
// number goes in unescaped, so it must hold no quotes or backslashes.
QString paramsOf(const char* custid)
{
    return QStringLiteral(R"({"custid":"%1"})").arg(QLatin1String(custid));
}

// A main-board stock's answer row: asks 10.01 .. 10.05, bids 9.99 .. 9.95,
// latest 10.00, limits 11.00 and 9.00; fields given override these.
SimCounter::Row stockRow(const QString& market, const QString& name, const QHash<QString, QString>& over = {})
{
    // last_price is 10.00 and lastprice is 10.10, so a test can tell which field filled the price
    // box: the after-hours order types show 10.10, while the STAR market types reckon from 10.00.
    QHash<QString, QString> f = {
        {"market", market}, {"stkcode", "600000"}, {"stkname", name}, {"submkttype", "0000"},
        {"phytime", "10000000"}, {"stktype", "0"}, {"stkrzrqflag", "0"}, {"stk300flag", "0"},
        {"bondintr", "0"}, {"maxriserate", "10"}, {"upprice", "11.00"}, {"downprice", "9.00"},
        {"last_price", "10.00"}, {"lastprice", "10.10"}, {"close_price", "10.00"}, {"open_price", "10.00"}};
    // The levels lie one cent apart on both sides of 10.00. Level 3, for instance, asks 10.03 with
    // 300 and bids 9.97 with 600.
    for (int i = 1; i <= 5; ++i) {
        f.insert(QStringLiteral("sale_price%1").arg(i), QString::number(10.00 + i * 0.01, 'f', 2));
        f.insert(QStringLiteral("buy_price%1").arg(i), QString::number(10.00 - i * 0.01, 'f', 2));
        f.insert(QStringLiteral("sale_amount%1").arg(i), QString::number(i * 100));
        f.insert(QStringLiteral("buy_amount%1").arg(i), QString::number(i * 200));
    }
    // The overrides go in after the defaults because QHash::insert replaces the value of an
    // existing key. A key without a default, such as cxcyflag, is simply added.
    for (auto it = over.begin(); it != over.end(); ++it)
        f.insert(it.key(), it.value());
    // The row is filled from a hash, so the order of its fields is not defined and may differ
    // between runs. Nothing may depend on a field's position in an answer row.
    SimCounter::Row row;
    for (auto it = f.begin(); it != f.end(); ++it)
        row.append({it.key().toLatin1(), SimCounter::encode(it.value())});
    return row;
}

// The names S0, S1 and so on follow the row's position, so the name the form shows tells which
// answer row was loaded, even when two rows share a market.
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

// Reads column 3 of the chooser's table, the market as it is shown to the user. A window without
// that table gives an empty list, which then fails the caller's comparison instead of crashing.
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
    // A failed QVERIFY here records the failure and leaves this helper, but not the test that
    // called it. The cast fails when some other modal window has opened.
    auto* dialog = qobject_cast<CSelectMarketDlg*>(modal);
    QVERIFY(dialog);
    // An empty market stands for Escape, so the dialog is rejected without a row being selected.
    if (market.isEmpty()) {
        dialog->reject();
        return;
    }
    auto* table = modal->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    // The index comes from the displayed names, so the caller passes 沪A or 深A, and the bare code
    // for a market without a name.
    const int row = chooserMarkets(modal).indexOf(market);
    QVERIFY(row >= 0);
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the table. It selects the row that the button then confirms.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(row, 1)).center());
    modal->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a test once for each
// row of its _data function. initTestCase() runs once before them; init() and cleanup() surround
// each of those calls.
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
    void chooserDeletedAlone();

    // Code entry and keys.
    void codeSearch_data();
    void codeSearch();
    void sixLettersSendNothing();
    void pickingARow_data();
    void pickingARow();
    void emptyingClearsOnce();
    void focusChains_data();
    void focusChains();
    void quantitySteps();
    void captionUnderMarketOrder();
    void limitLabelClick();
    // Quote linkage and locks.
    void stockChanged_data();
    void stockChanged();
    void ownEchoLeavesNoMarket();
    void lockRows_data();
    void lockRows();
    void lockFollowsQuotes();
    void levelClicks_data();
    void levelClicks();
    // Quantities.
    void canBuyRequest();
    void canBuyErrors_data();
    void canBuyErrors();
    void batchShowsUnlimited();
    void staleCanBuyDropped();
    void quickQuantities_data();
    void quickQuantities();
    void positionStrategy_data();
    void positionStrategy();
    // Orders.
    void orderChecks_data();
    void orderChecks();
    void orderFields_data();
    void orderFields();
    void orderAnswers_data();
    void orderAnswers();
    void refusedSendEnablesButton();
    void afterOrderRemembersType();
    void batchSends_data();
    void batchSends();
    void batchTooMany();
    void batchRefusedKeepsForm();
    void batchSendFailureCounts();
    void doubleClickOnALevel();
    void lineUnderQuantity();
    void pageDeletedDuringQuestion();
    void pageDeletedDuringRefusedSend_data();
    void pageDeletedDuringRefusedSend();
    void typedCodeAfterPreset_data();
    void typedCodeAfterPreset();

private:
    // Replaces the current form and returns with its first answers handled and the request log
    // empty. Side 0 buys and 1 sells. Pointers to widgets of an earlier form are dead afterwards.
    CWtModule* makeForm(bool compact = true, int side = 0, const char* custid = kCust);
    // Finds a child widget by its object name and type. A missing name or a wrong type ends the
    // whole run through qFatal, so callers use the result unchecked. m_form must be set.
    template <class T>
    T* w(const char* name) const
    {
        T* widget = m_form->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    // Filters the counter's log by function id, keeping the order of sending. In these tests
    // 410421 asks for the stock, 410530 for the funds, 410410 for the maximum quantity and 410411
    // places an order.
    QList<SimCounter::Recorded> sent(const QByteArray& funcid) const;
    void setCode(const QString& code) { w<QLineEdit>("lineEdit_stockcode")->setText(code); }
    // Writes the code and calls the request method directly, so it works on a hidden form too.
    // Tests of typing use setCode() with touch() instead, which goes through the field's own
    // events.
    void request(const QString& code);
    // Queues one answer, asks for the code and waits until it has been handled. On return the form
    // shows the stock, provided the rows did not lead to a chooser or a refusal.
    void load(const QList<SimCounter::Row>& rows, const QString& code = QStringLiteral("600000"));
    // Spins the event loop until the counter owes no answer. Requests that the form sends only
    // later, from a timer or a queued call, are not covered and need their own waiting check.
    void waitAnswered() { LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0); }
    // The fill-code button's road: the host's current stock with a market.
    void currentStock(const QString& code, int setcode);
    // Focus checks need an active window, so this shows the form, waits for its exposure and then
    // activates it. Without activation hasFocus() stays false for its children.
    void showActive()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QApplication::setActiveWindow(m_form.get());
        m_form->activateWindow();
        LUMO_TRY_VERIFY(m_form->isActiveWindow());
    }
    // Null until the form has made its error toast. Once made it may exist but be hidden, so
    // callers test both.
    QWidget* toast() const { return m_form->findChild<QWidget*>(QStringLiteral("stockErrorToolTip")); }
    // A loaded, shown Shanghai main-board stock 600000 with a maximum.
    void loadShown(bool compact = true, int side = 0, const QString& maximum = QString());
    // A batch buy form with 600000 loaded, split by 300, at 10.00 for a total.
    void batchReady(int strategy, int total);
    // Feeds one maximum quantity through a real request and checks the label that results. Without
    // a second argument both maxima in the answer are the same.
    void answerCanBuy(const QString& maximum, const QString& unlimited = QString());
    // Unlike w(), this gives null for an unknown name, so callers must pass one of the form's list
    // names.
    QListWidget* list(const char* name) const { return m_form->findChild<QListWidget*>(QLatin1String(name)); }
    QStringList promptTexts() const;

    // Members are destroyed in reverse order, so the form goes before the counter it points to,
    // even when cleanup() did not run. Keep this order of declaration.
    std::unique_ptr<SimCounter> m_counter;
    // Some tests empty this pointer in the middle of a call to play a host that closes the page.
    // w(), request() and load() must not be used after that.
    std::unique_ptr<CWtModule> m_form;
};

void TestWtModule::initTestCase()
{
    // The shared end point and the last-order-type file, as the host's first call makes them.
    QVERIFY(!CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr));
    QVERIFY(g_endpoint);
    // QSignalSpy can store only argument types known to the meta-type system. boardTagAndLimits()
    // reads such a map from signal_newHq.
    qRegisterMetaType<QMap<QString, QString>>();
}

void TestWtModule::init()
{
    // The file keeps the last order type across forms and runs. Left in place, an order sent by an
    // earlier test would preselect a market type and change captions, prices and codes here.
    QFile::remove(LastEntrustMode::filePath());
    m_counter.reset(new SimCounter);
    m_counter->setScripted(true);
    m_counter->setFillInterval(0);
    // Prompts and closed windows are gathered in shared stores that outlive a test. Both are
    // emptied so that counts such as the one at the end of answerSteps() see this test alone.
    PromptSeam::clear();
    ModalGuard::instance()->takeClosed();
}

void TestWtModule::cleanup()
{
    // The form goes first, while answers may still be on their way. Waiting for them afterwards
    // also exercises late answers to a form that no longer exists, and the counter must live until
    // they are delivered.
    m_form.reset();
    if (m_counter)
        LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
    // The responder is registered with the process-wide bus, so without this the next test would
    // still get this test's current stock.
    Bus::instance()->removeResponder("CurrentStock");
    // A handler that is still waiting means that an expected modal window did not open, which
    // counts as a failure even when the test's own checks passed.
    QCOMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    ModalGuard::instance()->clearAnswers();
}

CWtModule* TestWtModule::makeForm(bool compact, int side, const char* custid)
{
    // An ordinary form asks for the funds in its constructor. Waiting and clearing the log
    // afterwards lets tests count their own requests from zero; fundsLine() builds its form by
    // hand to see that first request.
    m_form.reset(new CWtModule(m_counter.get(), paramsOf(custid), compact));
    m_form->SetBsFlag(side);
    waitAnswered();
    m_counter->clearRequests();
    return m_form.get();
}

QList<SimCounter::Recorded> TestWtModule::sent(const QByteArray& funcid) const
{
    QList<SimCounter::Recorded> found;
    // The records are copied, so a test may keep the result while the log grows or is cleared.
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
    // The rows must be queued before the request, since the request takes the next queued answer
    // of its function.
    m_counter->queueRows("410421", rows);
    request(code);
    waitAnswered();
}

void TestWtModule::currentStock(const QString& code, int setcode)
{
    // The code and setcode are captured by value because the responder stays registered after this
    // function has returned, until cleanup() removes it.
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
    // The same flag is expected in the request as the form holds for a limit order: 0B when buying
    // and 0S when selling.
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
    // The lists are compared in order, so the request must carry exactly these four fields in this
    // sequence. presetForAnotherAccount() relies on custid being at index 3.
    const Fields expected = {{"fundid", kFund}, {"stkcode", "600000"}, {"bsflag", bsflag}, {"custid", kCust}};
    QCOMPARE(requests.first().fields, expected);
    QCOMPARE(m_form->GetStockCode(), QStringLiteral("600000"));
}

void TestWtModule::noRequestForOtherCodes_data()
{
    QTest::addColumn<QString>("code");
    // Six ASCII digits make a code that can be asked for; each row breaks that in another way, by
    // length, by a letter or by the kind of digit.
    QTest::newRow("five digits") << "60012";
    QTest::newRow("five digits and a letter") << "60012A";
    QTest::newRow("six letters") << "PFYHAA";
    QTest::newRow("empty") << "";
    // Full-width digits count as digits for QChar::isDigit. Six of them therefore tell a test for
    // 0 to 9 from one by Unicode class.
    QTest::newRow("full-width digits") << "６０００００";
}

void TestWtModule::noRequestForOtherCodes()
{
    QFETCH(QString, code);
    makeForm();
    // A stock is loaded first so that there is a code to keep. The form's code must stay 600000
    // while the field already holds the other text.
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
    // The counter knows no session for this number, while in the second row the session exists but
    // has no fund account. Both must stay silent, with neither a request nor a prompt.
    QTest::newRow("no session") << QByteArray("99999999") << false;
    QTest::newRow("empty fund account") << QByteArray(kCust) << true;
}

void TestWtModule::noRequestWithoutSessionOrFund()
{
    QFETCH(QByteArray, custid);
    QFETCH(bool, emptyFund);
    // The account is emptied before the form is made, because an ordinary form already wants it in
    // its constructor.
    if (emptyFund)
        m_counter->setEmptyFundAccount(custid);
    makeForm(false, 0, custid.constData());
    // makeForm() has cleared the log, so the funds are asked for again here. The empty log below
    // then covers both the funds and the stock request.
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
    // Two rows of market 1 give a single line in the chooser, so its second line stands for the
    // third answer row. The choice has to be mapped back by market and not by line number.
    QTest::newRow("1, 1, 2: pick 深A") << QStringList{"1", "1", "2"} << -1 << QStringList{"沪A", "深A"} << "深A"
                                     << "S2" << "" << "600000";
    QTest::newRow("1, 2: chooser escaped") << QStringList{"1", "2"} << -1 << QStringList{"沪A", "深A"} << ""
                                         << "-" << "" << "600000";
    // A market the terminal has no name for shows its code, and an escaped
    // choice still loads nothing.
    QTest::newRow("Z, 1: chooser escaped") << QStringList{"Z", "1"} << -1 << QStringList{"Z", "沪A"} << ""
                                         << "-" << "" << "600000";
    QTest::newRow("Z, 1: pick Z") << QStringList{"Z", "1"} << -1 << QStringList{"Z", "沪A"} << "Z" << "S0"
                                << "" << "600000";
    // Two rows of the same market leave nothing to choose, so the first is loaded and no window
    // opens.
    QTest::newRow("1, 1: no chooser") << QStringList{"1", "1"} << -1 << none << "" << "S0" << "" << "600000";
    // setcode 0 requires market 2. The second row fits, so it is loaded without asking the user,
    // although the answer holds two markets.
    QTest::newRow("required 2 with 1, 2") << QStringList{"1", "2"} << 0 << none << "" << "S1" << "" << "600000";
    // Several rows of which none fits load nothing and show no toast, and the code stays in the
    // field. The row with a single unfit answer below ends differently.
    QTest::newRow("required 1 with 2, D") << QStringList{"2", "D"} << 1 << none << "" << "-" << "" << "600000";
    QTest::newRow("required 1 with 1") << QStringList{"1"} << 1 << none << "" << "S0" << "" << "600000";
    // A single row of the wrong market is treated as an unknown code: the toast appears and the
    // field is emptied.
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
    // The handler is armed only for rows that expect a chooser, since an unused one fails in
    // cleanup(). It writes to a local variable, so the test waits below until the handler has run.
    if (!chooser.isEmpty()) {
        ModalGuard::instance()->answerNext([&shown, pick](QWidget* modal) {
            shown = chooserMarkets(modal);
            choose(modal, pick);
        });
    }
    // A request sent by the fill-code button carries a required market, a typed one does not. That
    // is the difference between the two branches.
    m_counter->queueRows("410421", rowsOf(markets));
    if (setcode < 0)
        request(QStringLiteral("600000"));
    else
        currentStock(QStringLiteral("600000"), setcode);
    // The required market is set as soon as the request is out. After the answer it must be empty
    // again, as checked further down, or it would bind the next code.
    QCOMPARE(m_form->requiredMarket(), setcode < 0 ? QString() : ConvertMarketFromHost(setcode));
    waitAnswered();
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);

    QCOMPARE(shown, chooser);
    QCOMPARE(w<QLabel>("stockname")->text(), loaded);
    // QTEST compares the value with the data column of the given name, so such a column needs no
    // QFETCH.
    QTEST(w<QLineEdit>("lineEdit_stockcode")->text(), "codeText");
    QCOMPARE(toast() && !toast()->isHidden(), !toastText.isEmpty());
    if (!toastText.isEmpty())
        QCOMPARE(toast()->findChild<QLabel*>(QStringLiteral("messageLabel"))->text(), toastText);
    QVERIFY(w<QSpinBox>("spinBox_vol")->text().isEmpty());
    QVERIFY(m_form->requiredMarket().isEmpty());
    // A null QString also counts as empty, so isEmpty() alone would not notice one. The getter
    // must give an empty string that is not null.
    QVERIFY(!m_form->requiredMarket().isNull());
    const bool stock = loaded != QLatin1String("-");
    if (stock) {
        // The digits after the S are the row's index: S2 gives 2, and the form's market must be
        // that of the third answer row.
        const int row = loaded.mid(1).toInt();
        QCOMPARE(m_form->market(), markets.at(row));
        // The quote panel must be told the code and market of the row that was loaded. The last
        // signal counts, because the form may have sent others before it.
        QVERIFY(!toPanel.isEmpty());
        QCOMPARE(toPanel.last().at(0).toString(), QStringLiteral("600000"));
        QCOMPARE(toPanel.last().at(1).toString(), markets.at(row));
    }
    // One window must have been closed when a chooser was expected and none otherwise, which
    // catches a chooser that opens without need.
    QVERIFY(ModalGuard::instance()->takeClosed().size() == (chooser.isEmpty() ? 0 : 1));
}

// A preset for another logged-in customer switches the form to that
// customer's session and asks for the code without presetting the rest.
void TestWtModule::presetForAnotherAccount()
{
    makeForm(true, 0, kCust);
    m_counter->queueRows("410421", {stockRow("1", "浦发银行")});
    // Name, price and setcode differ from the answer on purpose of the check: the name stays a
    // dash until the answer, the price becomes ask 1, and setcode 0 does not bar the answer from
    // market 1.
    m_form->SetStockInfo(QStringLiteral(
        R"({"custid":"10000002","code":"600000","name":"别的名字","price":"10.5","setcode":0})"));
    QCOMPARE(w<QLineEdit>("lineEdit_stockcode")->text(), QStringLiteral("600000"));
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("-"));
    QVERIFY(m_form->requiredMarket().isEmpty());
    // The request is looked at before the answer is waited for, so the state above is that of a
    // form still waiting.
    const QList<SimCounter::Recorded> requests = sent("410421");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().fields.value(3), (QPair<QByteArray, QByteArray>("custid", kTwoCodesCust)));
    waitAnswered();
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("浦发银行"));
    QCOMPARE(w<QComboBox>("comboBox_secuid")->count(), 2);   // the other customer's codes
    // Ask 1 of the answer, not the preset's 10.5, since switching accounts drops the rest of the
    // preset.
    QCOMPARE(w<QDoubleSpinBox>("doubleSpinBox_price")->text(), QStringLiteral("10.01"));
}

void TestWtModule::fillCodeReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("required");
    QTest::addColumn<int>("requests");
    QTest::newRow("Shenzhen") << QByteArray(R"({"code":"000001","setcode":0})") << "2" << 1;
    QTest::newRow("Shanghai") << QByteArray(R"({"code":"000001","setcode":1})") << "1" << 1;
    // A missing setcode has the same result as setcode 0, market 2.
    QTest::newRow("no setcode reads as Shenzhen") << QByteArray(R"({"code":"000001"})") << "2" << 1;
    // A setcode other than 0 and 1 does not stop the request; it just leaves the market open, so
    // an answer from either exchange is taken.
    QTest::newRow("another setcode: any market") << QByteArray(R"({"code":"000001","setcode":7})") << "" << 1;
    // Valid JSON that is an array holds no current stock. It is treated like no answer: no request
    // goes out and the code field stays empty.
    QTest::newRow("no JSON object") << QByteArray(R"(["000001"])") << "" << 0;
    QTest::newRow("no answer") << QByteArray() << "" << 0;
}

void TestWtModule::fillCodeReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, requests);
    makeForm(false);
    Bus::instance()->setResponder("CurrentStock", [reply](const QByteArray&) { return reply; });
    // The delay keeps the answer back while the required market is read, because handling the
    // answer empties it.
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
    // The counter reports a time-out as -9999. The stock itself may be fine then, so the form
    // keeps what it shows, while another error clears it.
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
    // A first stock gives the form something to keep or to clear. The failing request below asks
    // for a different code, 600001.
    load({stockRow("1", "浦发银行")});
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("浦发银行"));

    if (code == -9999)
        m_counter->queueTimeout("410421");
    else
        m_counter->queueFailure("410421", QStringLiteral("[-1][证券代码不存在]"), code);
    request(QStringLiteral("600001"));
    waitAnswered();
    QLineEdit* codeEdit = w<QLineEdit>("lineEdit_stockcode");
    // The toast and the focus are awaited, as they need not be there as soon as the answer has
    // been handled.
    LUMO_TRY_VERIFY(toast() && toast()->isVisible());
    LUMO_TRY_VERIFY(codeEdit->hasFocus());
    QCOMPARE(toast()->findChild<QLabel*>(QStringLiteral("messageLabel"))->text(), text);
    QCOMPARE(toast()->parentWidget(), m_form.get());
    // The toast is a child of the form, so both rectangles use the form's coordinates: it starts
    // one pixel below the field, has the field's width and is 25 high.
    const QRect field = codeEdit->geometry();
    QCOMPARE(toast()->geometry(), QRect(field.x(), field.y() + field.height() + 1, field.width(), 25));
    QVERIFY(codeEdit->text().isEmpty());
    QVERIFY(codeEdit->hasFocus());
    QCOMPARE(w<QLabel>("stockname")->text(), cleared ? QStringLiteral("-") : QStringLiteral("浦发银行"));
    QCOMPARE(w<QLabel>("up_data")->text(), cleared ? QStringLiteral("-") : QStringLiteral("11.00"));
    // A Shanghai main-board stock offers three order types. A cleared form is left with the limit
    // order alone.
    QCOMPARE(w<QComboBox>("comboBox_type")->count(), cleared ? 1 : 3);
    QVERIFY(m_form->requiredMarket().isEmpty());
}

void TestWtModule::defaultPrice_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("preset");   // price preset by SetStockInfo; empty: none
    QTest::addColumn<QString>("price");    // the price box's text

    // These repeat the prices that stockRow() works out. Changing its steps means changing these
    // lists too.
    const char* asks[] = {"10.01", "10.02", "10.03", "10.04", "10.05"};
    const char* bids[] = {"9.99", "9.98", "9.97", "9.96", "9.95"};
    // Levels 0 to 4 take the quotes of the other side: a buy form takes asks and a sell form bids.
    // Level 2 thus gives 10.03 when buying and 9.97 when selling.
    for (int side = 0; side <= 1; ++side) {
        const char* name = side == 0 ? "buy" : "sell";
        for (int level = 0; level <= 4; ++level)
            QTest::addRow("%s level %d", name, level) << side << level << "" << (side == 0 ? asks[level] : bids[level]);
        // The row sent by the test has last_price 0.000 and close_price 10.20, so level 5 shows
        // 10.20 on both sides.
        QTest::addRow("%s level 5: previous close", name) << side << 5 << "" << "10.20";
        QTest::addRow("%s level 6: empty", name) << side << 6 << "" << "";
        // On a form that had no price, leaving the box unchanged looks the same as emptying it.
        // The levels 6 and 7 differ only when a price stands there already.
        QTest::addRow("%s level 7: unchanged", name) << side << 7 << "" << "";
        // A price preset by the host wins over the configured level, whatever that level is, and
        // is shown with the box's two decimals.
        for (int level : {0, 5, 6, 7})
            QTest::addRow("%s level %d, preset 10.5", name, level) << side << level << "10.5" << "10.50";
        // A preset of 0 counts as no price, so the configured level applies again.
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
        // The preset names setcode 1, which matches the answer's market 1. With setcode 0 the
        // single row would be refused as an unknown code.
        const QJsonObject json{{"custid", kCust}, {"code", "600000"}, {"name", "浦发银行"},
                               {"price", preset}, {"setcode", 1}};
        m_form->SetStockInfo(QString::fromUtf8(QJsonDocument(json).toJson()));
        // Entry mode 1 marks a form filled by a preset; compact forms start with 2 and ordinary
        // ones with 0. It is read here before the answer arrives.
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
    // Market and code together settle the decimals: in market 1 the share 600000 has two and the
    // fund 510300 three. The step is one unit of the last decimal.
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
    // The code is given twice, in the answer row and in the request, so that field and answer
    // agree.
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
    // The code is taken away before the form is made, so the form works with a session that has
    // none for market 1.
    if (taken)
        m_counter->setNoSecuids(custid, "1");
    makeForm(true, 0, custid.constData());
    load({stockRow("1", "浦发银行")});
    QComboBox* codes = w<QComboBox>("comboBox_secuid");
    QCOMPARE(codes->count(), count);
    // The box must repeat the session's own list, in its order, rather than some list written down
    // here.
    const QStringList listed = m_counter->GetLoginSession(custid.constData())->GetSecuidList("1");
    QCOMPARE(itemsOf(codes), listed);
    // With codes present the first is selected. An empty box has the index -1.
    QCOMPARE(codes->currentIndex(), count > 0 ? 0 : -1);
    // The choice is shown only when there is something to choose: with no code or a single one,
    // box and caption stay hidden. isHidden() also works here, where the form itself is not shown.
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
    // The three numbers are the largest order, the smallest order and the step, in that order.
    QTest::addColumn<QList<int>>("limits");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("zf");

    // A STAR buy must be at least 200 and may then grow by single shares, whereas the sell row
    // below starts at 100.
    QTest::newRow("STAR buy, type H")
        << 0 << "1" << QStringHash{{"submkttype", "0KSH"}, {"stktype", "H"}} << "[科]" << "0KSH"
        << QList<int>{100000, 200, 1} << "股" << false << "0.00";
    // The answer's board 1KSH is kept as 0KSH, so later choices by board treat it like other STAR
    // stocks. Its tag still shows the difference.
    QTest::newRow("STAR CDR sell, ETF with a 20 % band")
        << 1 << "1" << QStringHash{{"submkttype", "1KSH"}, {"stktype", "E"}, {"maxriserate", "20"}} << "[科CDR]"
        << "0KSH" << QList<int>{100000, 100, 1} << "股" << true << "0.00";
    // The change is worked out from the prices: 11.00 against a previous close of 10.00 gives
    // 10.00 percent. The other rows leave both at 10.00 and get 0.00.
    QTest::newRow("ChiNext 00")
        << 0 << "2" << QStringHash{{"submkttype", "0003"}, {"cxcyflag", "00"}, {"last_price", "11.00"}} << "[创]"
        << "0003" << QList<int>{300000, 100, 100} << "股" << false << "10.00";
    // The non-zero bondintr goes with the unit 张 instead of 股, and the two flags together make one
    // tag, [R300].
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
    // The spy is set between making the form and loading, so it counts the summaries of this load
    // alone, and there must be exactly one.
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
    // The map holds text values by name. It can be read back because initTestCase() registered its
    // type.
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
    // Batch orders are limit orders, so the same board that offers seven types above is left with
    // one.
    QTest::newRow("batch form") << "2" << "0003" << true << 1;
    // A market without a list of its own keeps the list the form already has, which on a new form
    // is the limit order alone.
    QTest::newRow("other market keeps the list") << "9" << "0000" << false << 1;
}

void TestWtModule::orderTypeLists()
{
    QFETCH(QString, market);
    QFETCH(QString, board);
    QFETCH(bool, batch);
    QFETCH(int, count);
    makeForm(false);
    // The batch view must be on before the stock arrives, because the answer is what fills the
    // type list.
    if (batch)
        m_form->SetWtsWidget(true);
    load({stockRow(market, QStringLiteral("某股"), {{"submkttype", board}})});
    QComboBox* types = w<QComboBox>("comboBox_type");
    QCOMPARE(types->count(), count);
    // With nothing remembered the limit order is chosen, and the flag stays the plain buy flag.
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
    // The remembered code leads to a list index, and from the index follow the flag, the button's
    // text and the price caption. A code that the list does not offer falls back to index 0.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("bsflag");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");

    // A STAR market order turns the price caption into 保价, as its price is a protection limit. The
    // other rows keep 价格.
    QTest::newRow("sell STAR 0r") << 1 << "1" << "0KSH" << "10000000" << "0r" << 4 << "0r" << "市价卖出" << "保价";
    QTest::newRow("buy Shenzhen 0d") << 0 << "2" << "0000" << "10000000" << "0d" << 3 << "0d" << "市价买入"
                                     << "价格";
    // 0a is a code of the buying side, so a sell form does not take it and starts with the limit
    // order.
    QTest::newRow("sell with a buy code") << 1 << "2" << "0000" << "10000000" << "0a" << 0 << "0S" << "限价卖出"
                                          << "价格";
    // 1s is the after-hours sell code. Main-board lists have no after-hours entry, so here and in
    // the next row the limit order is chosen.
    QTest::newRow("Shenzhen main 1s") << 1 << "2" << "0000" << "10000000" << "1s" << 0 << "0S" << "限价卖出"
                                      << "价格";
    QTest::newRow("Shanghai main 1s") << 1 << "1" << "0000" << "10000000" << "1s" << 0 << "0S" << "限价卖出"
                                      << "价格";
    // From phytime 15050000 to 15300000, both ends included, ChiNext and STAR forms start with the
    // after-hours order. The rows at 15049999 and 15300001 lie just outside.
    QTest::newRow("ChiNext at 15050000") << 0 << "2" << "0003" << "15050000" << "" << 6 << "1b" << "盘后买入"
                                         << "价格";
    // Within these hours the after-hours order beats a remembered market type. Board 0037 behaves
    // like 0003 here.
    QTest::newRow("ChiNext at 15300000") << 1 << "2" << "0037" << "15300000" << "0f" << 6 << "1s" << "盘后卖出"
                                         << "价格";
    // One unit before the window the remembered type 0f still decides.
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
    // Written before the stock is loaded, since the form looks the type up when the answer comes.
    // The entry is filed by market, board and side.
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
    // The protection price of a STAR buy is the lower of the limit-up and 1.2 times the reference:
    // 11.00 against 12.00 gives 11.00.
    QTest::newRow("STAR buy market, limit-up lower") << 0 << "1" << "0KSH" << "11.00" << "9.00" << 1 << "市价买入"
                                                     << "保价" << "11.00" << true << false << "0a";
    // With a limit-up of 13.00 the other bound is the lower one: 1.2 times 10.00 is 12.00.
    QTest::newRow("STAR buy market, 1.2 x lower") << 0 << "1" << "0KSH" << "13.00" << "9.00" << 4 << "市价买入"
                                                  << "保价" << "12.00" << true << false << "0q";
    // A STAR sell takes the higher of the limit-down and 0.8 times the reference: 9.00 against
    // 8.00 gives 9.00.
    QTest::newRow("STAR sell market, limit-down higher") << 1 << "1" << "0KSH" << "11.00" << "9.00" << 2
                                                         << "市价卖出" << "保价" << "9.00" << true << false << "0g";
    // With a limit-down of 7.00 it is 0.8 times 10.00 that counts, which gives 8.00.
    QTest::newRow("STAR sell market, 0.8 x higher") << 1 << "1" << "0KSH" << "11.00" << "7.00" << 3 << "市价卖出"
                                                    << "保价" << "8.00" << true << false << "0i";
    // An after-hours order has a fixed price from the answer's lastprice. The box stays enabled,
    // but the price lock is off, as it is for market orders.
    QTest::newRow("STAR after hours") << 1 << "1" << "0KSH" << "11.00" << "9.00" << 5 << "盘后卖出" << "价格"
                                      << "10.10" << true << false << "1s";
    QTest::newRow("ChiNext limit") << 1 << "2" << "0003" << "11.00" << "9.00" << 0 << "限价卖出" << "价格" << "10.00"
                                   << true << true << "0S";
    // Outside STAR a market order carries no price: the box is emptied and disabled and shows a
    // hint text instead.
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
    // setCurrentIndex() with the current index emits no change signal, and a new form already
    // stands at 0.
    if (index == 0)
        types->setCurrentIndex(1);   // away first, so that the limit order is chosen by hand
    types->setCurrentIndex(index);
    QDoubleSpinBox* price = w<QDoubleSpinBox>("doubleSpinBox_price");
    // A spin box edits its text in a QLineEdit child. The hint and the read-only state have to be
    // checked there.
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
    // Input mode 1 lets a buy form start with an amount of money instead of a number of shares. It
    // is set first because the form reads it while it is being set up.
    m_counter->settings().buyInputMode = 1;
    makeForm(true, 0);
    QCOMPARE(w<QLabel>("label_vol")->text(), QStringLiteral("金额"));
    QVERIFY(!w<QLabel>("label_yuan")->isHidden());
    load({stockRow("2", "平安银行")});
    QComboBox* types = w<QComboBox>("comboBox_type");
    // Market orders are placed in shares, so the caption and the yuan sign change and any entry is
    // dropped.
    types->setCurrentIndex(1);
    QCOMPARE(w<QLabel>("label_vol")->text(), QStringLiteral("数量"));
    QVERIFY(w<QLabel>("label_yuan")->isHidden());
    QVERIFY(w<QSpinBox>("spinBox_vol")->text().isEmpty());
    // Going back to the limit order does not bring the amount back; the user has to switch by the
    // caption again.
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
    // Entry mode 2 belongs to a compact form and 0 to an ordinary one. Later calls such as
    // SetStockInfo() may change it.
    QCOMPARE(m_form->entryMode(), compact ? 2 : 0);
    QCOMPARE(m_form->objectName(), QStringLiteral("CWtModule"));
    QCOMPARE(m_form->minimumWidth(), 236);
    QCOMPARE(m_form->maximumWidth(), 246);
    // The checks use isHidden(), the widget's own flag. isVisible() would be false for every child
    // here, because the form has not been shown.
    QVERIFY(w<QWidget>("getHqStk")->isHidden());
    // These four widgets make the difference between the views: hidden on a compact form, shown on
    // an ordinary one.
    for (const char* name : {"widget_AutoCal", "label_4", "label_myCanUse", "pushButton_refresh"})
        QVERIFY2(w<QWidget>(name)->isHidden() == compact, name);
    for (const char* name : {"label_secuid", "comboBox_secuid", "label_canbuy", "label_yuan", "label_2", "label_3",
                             "label_holdPer", "label_stkPer", "label_spilt", "comboBox_split", "label_spilt_high",
                             "lineEdit_spilt_high", "label_spilt_low", "lineEdit_spilt_low", "label_spilt_desc",
                             "lineEdit_spilt_desc"})
        QVERIFY2(w<QWidget>(name)->isHidden(), name);
    QCOMPARE(w<QPushButton>("pushButton_wt")->text(), QStringLiteral("卖出"));
    QCOMPARE(m_form->bsflag(), QStringLiteral("0S"));
    // The seven lock rows are five quote levels, the price limit and no lock, as lockRows() goes
    // through them.
    QCOMPARE(m_form->findChild<QListWidget*>(QStringLiteral("lockPriceListWidget"))->count(), 7);
    QCOMPARE(m_form->findChild<QListWidget*>(QStringLiteral("numberListWidget"))->count(), 6);
    // Until a stock is loaded the batch limits are those of a main-board stock.
    QCOMPARE((QList<int>{m_form->batchMaxQty(), m_form->batchMinQty(), m_form->batchQtyStep()}),
             (QList<int>{1000000, 100, 100}));
}

void TestWtModule::batchForm()
{
    // The stored strategy and the three split values are set before SetWtsWidget(), which puts
    // them into the fields.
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
    // The strategy number is used as the index in the list, so the order of the three items
    // matters: fixed, random, decreasing.
    QCOMPARE(split->currentIndex(), 2);
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_high")->text(), QStringLiteral("5000"));
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_low")->text(), QStringLiteral("300"));
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_desc")->text(), QStringLiteral("150"));

    // The stock's limits correct the split fields: 150 is no multiple of the step.
    load({stockRow("1", "浦发银行")});
    // With a smallest order of 100, a step of 100 and a largest order of 1000000, the values 5000
    // and 300 stand, while 150 comes down to 100.
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_high")->text(), QStringLiteral("5000"));
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_low")->text(), QStringLiteral("300"));
    QCOMPARE(w<QLineEdit>("lineEdit_spilt_desc")->text(), QStringLiteral("100"));

    m_form->SetWtsWidget(true);   // a second call appends the items again
    QCOMPARE(split->count(), 6);
    // Leaving the batch view must hide the split fields again, even after the items were added
    // twice.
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
    // The button toggles, so a second click has to restore the first state.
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
    // The press is aimed at the form's lower left edge, so that the form itself gets it and no
    // child takes it first.
    QTest::mouseClick(m_form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(1, m_form->height() - 2));
    QVERIFY(!locks->isVisible());
}

void TestWtModule::elementInformation_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("entryMode");
    // One widget stands for the whole set that a compact form hides. The price lock is checked
    // apart because it disappears only with a preset.
    QTest::addColumn<bool>("compactSetHidden");
    QTest::addColumn<bool>("lockHidden");
    QTest::addColumn<int>("requests");
    // The source fastEntrust makes the element information a stock preset: entry mode 1, one
    // request, and the given price kept.
    QTest::newRow("fastEntrust") << true
                                 << R"({"source":"fastEntrust","custid":"10000001","code":"600000","name":"浦发银行","price":"10.50","setcode":1})"
                                 << 1 << true << true << 1;
    // Another JSON object, even an empty one, switches to the compact view but asks for nothing.
    // Text that is no JSON leaves the form as it was.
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
    // The row is queued for all data rows. Where no request is sent it stays unused and goes away
    // with the counter.
    m_counter->queueRows("410421", {stockRow("1", "浦发银行")});
    m_form->SetElementInfo(json);
    waitAnswered();
    QTEST(m_form->entryMode(), "entryMode");
    QTEST(w<QWidget>("label_myCanUse")->isHidden(), "compactSetHidden");
    QTEST(w<QWidget>("pushButton_lockPrice")->isHidden(), "lockHidden");
    QCOMPARE(sent("410421").size(), requests);
    const QString code = requests ? QStringLiteral("600000") : QString();
    // The element information names the module and the form's code, which stays empty as long as
    // no code was asked for.
    QCOMPARE(m_form->GetElementInfo(), QStringLiteral(R"({"module":"md_sdmc","stkcode":"%1"})").arg(code));
    // The form is a sell form, so bid 1 would be 9.99. Seeing 10.50 shows that the preset price
    // outlived the answer.
    if (requests)
        QCOMPARE(w<QDoubleSpinBox>("doubleSpinBox_price")->text(), QStringLiteral("10.50"));
}

void TestWtModule::clearFormInfo()
{
    makeForm(false, 1);
    // The funds line is filled first, so that the test can show below that clearing leaves it
    // alone.
    m_counter->queueRows("410530", {SimCounter::row({{"fundavl", "1234.50"}})});
    m_form->GetMyCanUse();
    load({stockRow("1", "浦发银行", {{"submkttype", "0KSH"}})});
    QCOMPARE(m_form->GetStockCode(), QStringLiteral("600000"));
    // The spy is set after the load, which also signals the panel. The one signal counted below
    // therefore comes from the clearing.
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
    // The panel is told to show no stock by the code 0 with an empty market.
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
    // On first showing, the code field has the focus. Moving it to the price box is what makes the
    // later check mean something.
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
    // When the answer has several rows the last one counts. A market value of 0 gives a dash for
    // the share, as there is nothing to divide by.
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
    // 777.00 is the answer to the constructor's own request, so the later value can only come from
    // the refresh button.
    m_counter->queueRows("410530", {SimCounter::row({{"fundavl", "777.00"}})});
    // makeForm() would clear the log and so lose the very request that is checked next.
    m_form.reset(new CWtModule(m_counter.get(), paramsOf(kCust), false));
    m_form->SetBsFlag(0);
    const QList<SimCounter::Recorded> first = sent("410530");
    QCOMPARE(first.size(), 1);
    // An ordinary form asks once, for currency 0 of the session's fund account.
    QCOMPARE(first.first().fields, (Fields{{"custid", kCust}, {"moneytype", "0"}, {"fundid", kFund}}));
    waitAnswered();
    QCOMPARE(w<QLabel>("label_myCanUse")->text(), QStringLiteral("777.00"));

    // A failed refresh must replace the old 777.00 by a dash. Otherwise the form would go on
    // showing a sum that is no longer confirmed.
    if (fails)
        m_counter->queueFailure("410530", QStringLiteral("系统忙"));
    else
        m_counter->queueRows("410530", rows);
    w<QPushButton>("pushButton_refresh")->click();
    waitAnswered();
    QTEST(w<QLabel>("label_myCanUse")->text(), "shown");
    // The share is stkvalue over marketvalue: 50000 of 200000 makes 25.00%.
    QTEST(w<QLabel>("label_holdPer")->text(), "holdShare");
    QVERIFY(PromptSeam::records().isEmpty());
}

void TestWtModule::fundsRequestRefused()
{
    // Armed before the form is made, since the request it refuses is sent by the constructor.
    m_counter->refuseNextSend("410530");
    m_form.reset(new CWtModule(m_counter.get(), paramsOf(kCust), false));
    // The prompt is already recorded when the constructor returns; no event loop has run in
    // between.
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
    // The service pointer is null, so each of the following calls must return without using it.
    // Reaching the end is the main check.
    m_form.reset(new CWtModule(nullptr, paramsOf(kCust), true));
    m_form->SetBsFlag(1);
    m_form->SetStockInfo(QStringLiteral(R"({"custid":"10000001","code":"600000","price":"10.5","setcode":1})"));
    request(QStringLiteral("600000"));
    m_form->GetMyCanUse();
    m_form->SetElementInfo(QStringLiteral(R"({"source":"fastEntrust","code":"000001"})"));
    m_form->ClearFormInfo();
    // Settings come from the service, so without one the form has to offer defaults, with the
    // order confirmation switched on.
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
    // The default form is compact and sends no funds request, so the refusal armed below meets the
    // stock request.
    makeForm();
    if (refused)
        m_counter->refuseNextSend("410421");
    else
        m_counter->setEmptyFundAccount(kCust);
    // The host names Shanghai here, while the stock loaded later is from Shenzhen. Only a
    // forgotten market could refuse it.
    currentStock(QStringLiteral("000001"), 1);
    QVERIFY(m_form->requiredMarket().isEmpty());
    if (refused)   // the refused prompt opens one turn later
        LUMO_TRY_COMPARE(PromptSeam::records().size(), 1);
    // A refused send tells the user once; a missing fund account stays silent.
    QCOMPARE(PromptSeam::takeRecords().size(), refused ? 1 : 0);

    // The account is given back so that the next request can be sent in both data rows.
    m_counter->setEmptyFundAccount(kCust, false);
    // If market 1 were still required, this single row of market 2 would be refused with a toast
    // and the name would stay a dash.
    load({stockRow("2", "万科A", {{"stkcode", "000002"}})}, QStringLiteral("000002"));
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("万科A"));
    QCOMPARE(m_form->market(), QStringLiteral("2"));
    QVERIFY(!toast());
}

void TestWtModule::delayedFirstAnswer()
{
    makeForm();
    // Answers are handed out in the order of the requests: the first row belongs to 600000 and the
    // second to 000002.
    m_counter->queueRows("410421", {stockRow("1", "浦发银行")});
    m_counter->queueRows("410421", {stockRow("2", "万科A", {{"stkcode", "000002"}})});
    // The delay is on for the first request and off for the second, so the older answer arrives
    // last.
    m_counter->setDelay("410421", 300);
    request(QStringLiteral("600000"));
    m_counter->setDelay("410421", 0);
    request(QStringLiteral("000002"));
    // Waiting for the second stock and then for the late answer gives that answer its chance to
    // overwrite, which the checks below rule out.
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
    // The first answer holds two markets and so opens the chooser; the second is for the request
    // sent while it is open.
    m_counter->queueRows("410421", rowsOf({"1", "2"}));
    m_counter->queueRows("410421", {stockRow("2", "万科A", {{"stkcode", "000002"}})});
    // The handler runs while the chooser's own event loop does, so the new request is sent and
    // answered with the older answer's handling still unfinished.
    ModalGuard::instance()->answerNext([this](QWidget* modal) {
        request(QStringLiteral("000002"));
        QTRY_COMPARE_WITH_TIMEOUT(w<QLabel>("stockname")->text(), QStringLiteral("万科A"), 10000);
        // The choice is a valid one and would load S0 of market 1 if the form did not check for a
        // newer request after the chooser returns.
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
    // A QPointer becomes null when its object dies, so it can be asked after the form is gone.
    QPointer<CWtModule> page(m_form.get());
    QPointer<QWidget> chooser;
    ModalGuard::instance()->answerNext([this, &chooser](QWidget* modal) {
        chooser = modal;
        m_form.reset();   // the host closes the page while the chooser runs
    });
    request(QStringLiteral("000001"));
    waitAnswered();
    LUMO_TRY_VERIFY(!page);
    // The chooser must have gone with the page; left alone it would stay open with nobody to take
    // its result.
    QVERIFY(!chooser);
}

// The chooser destroyed under its loop, the page kept: nothing is loaded and
// the same code can be asked again.
void TestWtModule::chooserDeletedAlone()
{
    makeForm();
    m_counter->queueRows("410421", rowsOf({"1", "2"}));
    // Deleting the dialog ends its event loop without a result. The form must take that for no
    // choice and must not touch the dialog again.
    ModalGuard::instance()->answerNext([](QWidget* modal) { delete modal; });
    request(QStringLiteral("000001"));
    waitAnswered();
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("-"));
    m_counter->clearRequests();
    // The second request for the same code must go out. A form that still took the code as loaded
    // or under way would send nothing.
    m_counter->queueRows("410421", {stockRow("2", "平安银行", {{"stkcode", "000001"}})});
    request(QStringLiteral("000001"));
    waitAnswered();
    QCOMPARE(sent("410421").size(), 1);
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("平安银行"));
}

// ---- Helpers of the order-entry tests --------------------------------------

void TestWtModule::loadShown(bool compact, int side, const QString& maximum)
{
    makeForm(compact, side);
    // Shown and active before the load, so that focus changes caused by the answer take place as
    // they would for a user.
    showActive();
    load({stockRow("1", "浦发银行")});
    // Requests sent while loading are dropped from the log. When a maximum is given, the request
    // made for it is in the log on return.
    m_counter->clearRequests();
    if (!maximum.isEmpty())
        answerCanBuy(maximum);
}

void TestWtModule::batchReady(int strategy, int total)
{
    makeForm(false);
    // The batch view has to be switched on before the load, which then fills the type list and
    // corrects the split fields.
    m_form->SetWtsWidget(true);
    showActive();
    load({stockRow("1", "浦发银行")});
    // Strategy 0 splits into fixed quantities, 1 at random within a range and 2 by decreasing
    // quantities.
    w<QComboBox>("comboBox_split")->setCurrentIndex(strategy);
    // The split fields are set after the load, because loading a stock corrects them to its
    // limits.
    w<QLineEdit>("lineEdit_spilt_high")->setText(QStringLiteral("300"));
    w<QLineEdit>("lineEdit_spilt_desc")->setText(QStringLiteral("100"));
    w<QDoubleSpinBox>("doubleSpinBox_price")->setValue(10);
    w<QSpinBox>("spinBox_vol")->setValue(total);
    // Changing price and quantity can ask for the maximum. The requests are let through first, and
    // then logs, prompts and bus records are emptied for the test.
    waitAnswered();
    m_counter->clearRequests();
    PromptSeam::clear();
    BusTap::clear();
}

void TestWtModule::answerCanBuy(const QString& maximum, const QString& unlimited)
{
    // With no separate unlimited quantity both fields get the same number, so it makes no
    // difference which one the form shows.
    m_counter->queueRows("410410", {SimCounter::row({{"maxstkqty", maximum},
                                                     {"maxunlimitstkqty", unlimited.isEmpty() ? maximum : unlimited},
                                                     {"sgmaxstkqty", "0"}})});
    m_form->ReqCanBuy();
    waitAnswered();
    // Checks the display for its callers as well: a batch form shows the unlimited quantity, other
    // forms the plain maximum.
    QCOMPARE(w<QLabel>("canbuy")->text(), m_form->isBatch() && !unlimited.isEmpty() ? unlimited : maximum);
}

// Questions and message boxes come in one list, in the order in which they were recorded. Tests
// that care about the difference read the record's kind.
QStringList TestWtModule::promptTexts() const
{
    QStringList texts;
    for (const PromptRecord& record : PromptSeam::records())
        texts << record.text;
    return texts;
}

namespace {

// The shipped stock lists and the position strategy's ini file are both found in this directory of
// the test home.
QString configDirOfHome()
{
    return QString::fromUtf8(ApplicationHomePath()) + QStringLiteral("/config");
}

// The code field takes up a text at its next event: a paint, now.
void touch(QWidget* widget)
{
    // repaint() paints at once, but only a visible widget. Callers therefore show the form first,
    // or the field would not notice its new text.
    widget->repaint();
    QCoreApplication::processEvents();
}

// Returns the first field of that name. The marker for a missing field keeps it apart from one
// that was sent empty, such as remark in an order.
QByteArray fieldOf(const SimCounter::Recorded& r, const QByteArray& name)
{
    for (const auto& field : r.fields) {
        if (field.first == name)
            return field.second;
    }
    return QByteArray("<none>");
}

// Gives the names in the order sent, so a test can check that no field is missing, added or moved.
QList<QByteArray> fieldNames(const SimCounter::Recorded& r)
{
    QList<QByteArray> names;
    for (const auto& field : r.fields)
        names << field.first;
    return names;
}

// Builds a quote push around ask 1. For 10.11 the asks run from 10.11 to 10.15, the bids from
// 10.09 down to 10.05, and the latest price is 10.11.
QJsonObject quoteOf(const QString& code, double ask1)
{
    QJsonArray asks, bids;
    for (int i = 0; i < 5; ++i) {
        asks.append(QString::number(ask1 + i * 0.01, 'f', 2));
        bids.append(QString::number(ask1 - 0.02 - i * 0.01, 'f', 2));
    }
    return QJsonObject{{"cmd", "QuoteChanged"}, {"code", code}, {"sell_price", asks}, {"buy_price", bids},
                       {"limit_up", "11.00"}, {"limit_down", "9.00"}, {"now", QString::number(ask1, 'f', 2)}};
}

} // namespace

// ---- Code entry and keys -----------------------------------------------------

void TestWtModule::codeSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("60") << "60";
    QTest::newRow("6") << "6";
    QTest::newRow("P") << "P";
    QTest::newRow("PF") << "PF";
    QTest::newRow("a text that matches nothing") << "QQQQ";
}

void TestWtModule::codeSearch()
{
    QFETCH(QString, text);
    makeForm();
    showActive();
    // The drop-down is a child of the form, so it is found by name even before it has been shown.
    QListWidget* drop = list("stockListWidget");
    setCode(text);
    touch(w<QLineEdit>("lineEdit_stockcode"));
    LUMO_TRY_VERIFY(drop->isVisible());
    // The expected rows come from the same search class as the form uses. The test is thus about
    // showing its result, not about how it matches.
    const QStringList expected = StockListCache::search(configDirOfHome())->match(text);
    // The shipped stock lists are in the test home.
    QCOMPARE(expected.isEmpty(), text == QLatin1String("QQQQ"));
    QStringList items;
    for (int i = 0; i < drop->count(); ++i)
        items << drop->item(i)->text();
    QCOMPARE(items, expected);
    // The list is cut off at 31 rows, however many stocks match.
    QVERIFY(items.size() <= 31);
    const int n = items.size();
    // The list takes 20 per row and stops growing at five rows: 3 rows give 60 and 31 rows give
    // 100. An empty list still has the height of one row.
    QCOMPARE(drop->height(), n <= 1 ? 20 : n <= 5 ? 20 * n : 100);
    QCOMPARE(drop->currentRow(), n > 0 ? 0 : -1);
    // Short texts only search. No stock may be asked for while the user is still typing.
    QVERIFY(sent("410421").isEmpty());
    // Moving around the ends needs two rows at least; with one row Up and Down would stay where
    // they are.
    if (n < 2)
        return;
    // Up from the first row goes to the last, Down from the last to the first.
    QTest::keyClick(w<QLineEdit>("lineEdit_stockcode"), Qt::Key_Up);
    QCOMPARE(drop->currentRow(), n - 1);
    QTest::keyClick(w<QLineEdit>("lineEdit_stockcode"), Qt::Key_Down);
    QCOMPARE(drop->currentRow(), 0);
    QTest::keyClick(w<QLineEdit>("lineEdit_stockcode"), Qt::Key_Down);
    QCOMPARE(drop->currentRow(), 1);
}

void TestWtModule::sixLettersSendNothing()
{
    makeForm();
    showActive();
    // Two letters open the list first, so that the test can see it close again.
    setCode(QStringLiteral("PF"));
    touch(w<QLineEdit>("lineEdit_stockcode"));
    LUMO_TRY_VERIFY(list("stockListWidget")->isVisible());
    // Six characters have the length of a code but are no digits: the search ends, and still no
    // request is sent.
    setCode(QStringLiteral("PFYHAA"));
    touch(w<QLineEdit>("lineEdit_stockcode"));
    QVERIFY(list("stockListWidget")->isHidden());
    QVERIFY(m_counter->requests().isEmpty());
}

void TestWtModule::pickingARow_data()
{
    QTest::addColumn<bool>("click");
    QTest::newRow("Return") << false;
    QTest::newRow("click") << true;
}

// The chosen row's code goes into the field and is asked for with no further key.
void TestWtModule::pickingARow()
{
    QFETCH(bool, click);
    makeForm();
    showActive();
    QLineEdit* code = w<QLineEdit>("lineEdit_stockcode");
    QListWidget* drop = list("stockListWidget");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("600"));
    LUMO_TRY_VERIFY(drop->isVisible());
    QVERIFY(drop->count() >= 2);
    // A row's text begins with the six-character code, and the rest is description.
    const QString chosen = drop->item(1)->text().left(6);
    // The answer is queued for the chosen code before the row is picked, since picking sends the
    // request at once.
    m_counter->queueRows("410421", {stockRow("1", "S", {{"stkcode", chosen}})});
    if (click) {
        QTest::mouseClick(drop->viewport(), Qt::LeftButton, Qt::NoModifier,
                          drop->visualItemRect(drop->item(1)).center());
    } else {
        // Row 0 is current when the list opens, so one Down leads to row 1, the row that the other
        // branch clicks.
        QTest::keyClick(code, Qt::Key_Down);
        QTest::keyClick(code, Qt::Key_Return);
    }
    LUMO_TRY_COMPARE(sent("410421").size(), 1);
    QCOMPARE(code->text(), chosen);
    QCOMPARE(fieldOf(sent("410421").first(), "stkcode"), chosen.toLatin1());
    QVERIFY(drop->isHidden());
    waitAnswered();
    // The code now stands in the field like a typed one. The next event must not take it up a
    // second time and ask again.
    touch(code);
    QCOMPARE(sent("410421").size(), 1);
}

void TestWtModule::emptyingClearsOnce()
{
    makeForm();
    showActive();
    load({stockRow("1", "浦发银行")});
    QSignalSpy toPanel(m_form.get(), &CWtModule::signal_setStockToHqpk);
    QLineEdit* code = w<QLineEdit>("lineEdit_stockcode");
    // Clearing the text changes nothing yet; the form reacts at the field's next event, which
    // touch() brings about.
    code->clear();
    touch(code);
    // The second event finds the field still empty. The clearing belongs to the change to empty,
    // so the panel must not be told again.
    touch(code);
    QCOMPARE(toPanel.count(), 1);
    QCOMPARE(toPanel.first().at(0).toString(), QStringLiteral("0"));
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("-"));
    QCOMPARE(m_form->GetStockCode(), QString());
}

void TestWtModule::focusChains_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("setup");   // 1 batch, 2 price disabled, 4 random split, 8 decreasing split
    QTest::addColumn<QString>("to");
    // An empty code field passes the focus on. When the price box is disabled, as under most
    // market orders, the quantity is next instead.
    QTest::newRow("empty code, Down") << "lineEdit_stockcode" << int(Qt::Key_Down) << 0 << "doubleSpinBox_price";
    QTest::newRow("empty code, Tab") << "lineEdit_stockcode" << int(Qt::Key_Tab) << 0 << "doubleSpinBox_price";
    QTest::newRow("empty code, Tab, price disabled") << "lineEdit_stockcode" << int(Qt::Key_Tab) << 2 << "spinBox_vol";
    QTest::newRow("empty code, Down, price disabled") << "lineEdit_stockcode" << int(Qt::Key_Down) << 2
                                                      << "spinBox_vol";
    QTest::newRow("price, Tab") << "doubleSpinBox_price" << int(Qt::Key_Tab) << 0 << "spinBox_vol";
    QTest::newRow("price, Return") << "doubleSpinBox_price" << int(Qt::Key_Return) << 0 << "spinBox_vol";
    QTest::newRow("price, Up") << "doubleSpinBox_price" << int(Qt::Key_Up) << 0 << "lineEdit_stockcode";
    QTest::newRow("quantity, Tab") << "spinBox_vol" << int(Qt::Key_Tab) << 0 << "pushButton_wt";
    QTest::newRow("quantity, Enter") << "spinBox_vol" << int(Qt::Key_Enter) << 0 << "pushButton_wt";
    QTest::newRow("quantity, Tab, batch") << "spinBox_vol" << int(Qt::Key_Tab) << 1 << "comboBox_split";
    QTest::newRow("quantity, Up") << "spinBox_vol" << int(Qt::Key_Up) << 0 << "doubleSpinBox_price";
    QTest::newRow("order button, Tab") << "pushButton_wt" << int(Qt::Key_Tab) << 0 << "pushButton_reset";
    QTest::newRow("reset button, Down") << "pushButton_reset" << int(Qt::Key_Down) << 0 << "lineEdit_stockcode";
    QTest::newRow("split, Tab") << "comboBox_split" << int(Qt::Key_Tab) << 1 << "lineEdit_spilt_high";
    // From the upper limit the way depends on the strategy: fixed goes to the order button, random
    // to the lower limit and decreasing to the decrement. The setups 5 and 9 are batch plus one of
    // those strategies.
    QTest::newRow("high, fixed") << "lineEdit_spilt_high" << int(Qt::Key_Return) << 1 << "pushButton_wt";
    QTest::newRow("high, random") << "lineEdit_spilt_high" << int(Qt::Key_Tab) << 5 << "lineEdit_spilt_low";
    QTest::newRow("high, decreasing") << "lineEdit_spilt_high" << int(Qt::Key_Down) << 9 << "lineEdit_spilt_desc";
    QTest::newRow("low") << "lineEdit_spilt_low" << int(Qt::Key_Return) << 5 << "pushButton_wt";
}

void TestWtModule::focusChains()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, setup);
    QFETCH(QString, to);
    makeForm(false);
    // The batch view comes first because it fills the split box; an index set on an empty box
    // would have no effect.
    if (setup & 1)
        m_form->SetWtsWidget(true);
    if (setup & 4)
        w<QComboBox>("comboBox_split")->setCurrentIndex(1);
    if (setup & 8)
        w<QComboBox>("comboBox_split")->setCurrentIndex(2);
    if (setup & 2)
        w<QDoubleSpinBox>("doubleSpinBox_price")->setEnabled(false);
    showActive();
    // The names are kept as text in the data, so both widgets are looked up as plain QWidget.
    QWidget* source = w<QWidget>(from.toLatin1().constData());
    QWidget* target = w<QWidget>(to.toLatin1().constData());
    source->setFocus();
    LUMO_TRY_VERIFY(source->hasFocus());
    QTest::keyClick(source, Qt::Key(key));
    LUMO_TRY_VERIFY(target->hasFocus());
}

void TestWtModule::quantitySteps()
{
    loadShown(false);
    QSpinBox* vol = w<QSpinBox>("spinBox_vol");
    QVERIFY(vol->text().isEmpty());
    // The click lands near the left edge, in the text and not on the arrows. In an empty box it
    // enters the smallest order, 100.
    QTest::mouseClick(vol, Qt::LeftButton, Qt::NoModifier, QPoint(10, vol->height() / 2));
    QCOMPARE(vol->value(), 100);
    vol->setFocus();
    LUMO_TRY_VERIFY(vol->hasFocus());
    // PageUp and Plus add one step of 100, PageDown and Minus take one off.
    QTest::keyClick(vol, Qt::Key_PageUp);
    QCOMPARE(vol->value(), 200);
    QTest::keyClick(vol, Qt::Key_Plus);
    QCOMPARE(vol->value(), 300);
    QTest::keyClick(vol, Qt::Key_PageDown);
    QCOMPARE(vol->value(), 200);
    QTest::keyClick(vol, Qt::Key_Minus);
    QCOMPARE(vol->value(), 100);
}

// Market orders take shares only: the caption does not switch to an amount.
void TestWtModule::captionUnderMarketOrder()
{
    loadShown(false);
    QLabel* caption = w<QLabel>("label_vol");
    // Index 1 is a market order, under which a click on the caption has to be ignored.
    w<QComboBox>("comboBox_type")->setCurrentIndex(1);
    QTest::mouseClick(caption, Qt::LeftButton);
    QCOMPARE(caption->text(), QStringLiteral("数量"));
    // Back at the limit order the same click works, and a second one returns to shares. The yuan
    // sign goes with the amount.
    w<QComboBox>("comboBox_type")->setCurrentIndex(0);
    QTest::mouseClick(caption, Qt::LeftButton);
    QCOMPARE(caption->text(), QStringLiteral("金额"));
    QVERIFY(!w<QLabel>("label_yuan")->isHidden());
    QTest::mouseClick(caption, Qt::LeftButton);
    QCOMPARE(caption->text(), QStringLiteral("数量"));
}

void TestWtModule::limitLabelClick()
{
    loadShown(false);
    // A click on the limit price copies it into the price box.
    QTest::mouseClick(w<QLabel>("up_data"), Qt::LeftButton);
    QCOMPARE(w<QDoubleSpinBox>("doubleSpinBox_price")->value(), 11.0);
    // The maximum is asked at the new price.
    LUMO_TRY_VERIFY(!sent("410410").isEmpty());
    // Prices are sent with three decimals, even though the box shows two for this stock.
    QCOMPARE(fieldOf(sent("410410").last(), "price"), QByteArray("11.000"));
    waitAnswered();
}

// ---- Quote linkage and locks -------------------------------------------------

void TestWtModule::stockChanged_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<bool>("groupTopic");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<bool>("focused");
    // A compact form follows a stock change on its group's topic. The sender holder also makes it
    // announce the stock and move the focus to the price box.
    QTest::newRow("compact, another page") << true << true << "other" << true << false << false;
    QTest::newRow("compact, the holdings") << true << true << "holder" << true << true << true;
    QTest::newRow("compact, another topic") << true << false << "other" << false << false << false;
    // An ordinary form does not follow, even with the right topic and sender.
    QTest::newRow("ordinary form") << false << true << "holder" << false << false << false;
}

void TestWtModule::stockChanged()
{
    QFETCH(bool, compact);
    QFETCH(bool, groupTopic);
    QFETCH(QString, sender);
    QFETCH(bool, requested);
    QFETCH(bool, announced);
    QFETCH(bool, focused);
    makeForm(compact);
    // Group and topic must be set before the load, since the form announces a loaded stock under
    // both.
    m_form->setMessageGroup("G1");
    m_form->setGroupTopic("T1");
    showActive();
    load({stockRow("1", "浦发银行")});
    m_counter->clearRequests();
    // The load above has made its own announcement. It is dropped so that the count below belongs
    // to the message.
    BusTap::clear();
    // The focus is put on the quantity box, so that a move to the price box can be told from no
    // move.
    w<QSpinBox>("spinBox_vol")->setFocus();
    LUMO_TRY_VERIFY(w<QSpinBox>("spinBox_vol")->hasFocus());
    if (requested)
        m_counter->queueRows("410421", {stockRow("2", "万科A", {{"stkcode", "000002"}})});
    // setcode 0 names Shenzhen, market 2, which fits the queued answer.
    const QJsonObject message{{"cmd", "StockChanged"},
                              {"stock", QJsonObject{{"code", "000002"}, {"setcode", 0}, {"sender", sender}}}};
    m_form->onModuleMessage(groupTopic ? QStringLiteral("T1") : QStringLiteral("T2"),
                            QJsonDocument(message).toJson());
    touch(w<QLineEdit>("lineEdit_stockcode"));
    QCOMPARE(sent("410421").size(), requested ? 1 : 0);
    if (!requested)
        return;
    LUMO_TRY_COMPARE(w<QLabel>("stockname")->text(), QStringLiteral("万科A"));
    waitAnswered();
    QCOMPARE(m_form->market(), QStringLiteral("2"));
    // When another page named the stock, the form must not announce it in turn, or linked forms
    // would go on answering each other.
    QCOMPARE(BusTap::messages("G1", "T1", "StockChanged").size(), announced ? 1 : 0);
    QCOMPARE(w<QDoubleSpinBox>("doubleSpinBox_price")->hasFocus(), focused);
}

// The form's own announcement comes back and changes nothing; the same code
// in the other market is asked again, with that market required.
void TestWtModule::ownEchoLeavesNoMarket()
{
    makeForm(true);
    m_form->setMessageGroup("G1");
    m_form->setGroupTopic("T1");
    showActive();
    BusTap::clear();
    // Loading announces the stock once under G1 and T1. That recorded message is then given back
    // to the form as the bus would do.
    load({stockRow("2", "平安银行", {{"stkcode", "000001"}})}, QStringLiteral("000001"));
    const QList<QJsonObject> own = BusTap::messages("G1", "T1", "StockChanged");
    QCOMPARE(own.size(), 1);
    m_counter->clearRequests();
    m_form->onModuleMessage(QStringLiteral("T1"), EndPointMessage::payload(own.first()));
    touch(w<QLineEdit>("lineEdit_stockcode"));
    QVERIFY(sent("410421").isEmpty());
    // An echo that set the required market would send no request to use it up. The Shanghai code
    // loaded next would then be refused.
    QCOMPARE(m_form->requiredMarket(), QString());

    // A code typed in the other exchange loads, with no toast.
    load({stockRow("1", "浦发银行")});
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("浦发银行"));
    QVERIFY(!toast() || toast()->isHidden());

    // The same code named in the other market.
    m_counter->clearRequests();
    // The answer holds both markets. Since market 2 is required, its row is taken without a
    // chooser.
    m_counter->queueRows("410421", {stockRow("2", "万科A", {{"stkcode", "600000"}}), stockRow("1", "浦发银行")});
    const QJsonObject other{{"cmd", "StockChanged"},
                            {"stock", QJsonObject{{"code", "600000"}, {"setcode", 0}, {"sender", "x"}}}};
    m_form->onModuleMessage(QStringLiteral("T1"), QJsonDocument(other).toJson());
    QCOMPARE(sent("410421").size(), 1);
    QCOMPARE(m_form->requiredMarket(), QStringLiteral("2"));
    waitAnswered();
    QCOMPARE(m_form->market(), QStringLiteral("2"));
}

void TestWtModule::lockRows_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("panelRow");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("price");   // 0: unchanged
    // The panel lists ask 5 at row 0 down to ask 1 at row 4, then bid 1 at row 5. Ask 2 is
    // therefore row 3 and bid 2 row 6.
    QTest::newRow("buy, ask 2") << 0 << 1 << 3 << "卖二" << 0.0;
    QTest::newRow("buy, ask 5") << 0 << 4 << 0 << "卖五" << 0.0;
    QTest::newRow("sell, bid 2") << 1 << 1 << 6 << "买二" << 0.0;
    QTest::newRow("sell, bid 1") << 1 << 0 << 5 << "买一" << 0.0;
    // Row 5 locks to the price limit of the form's side, up when buying and down when selling. A
    // limit has no row in the panel, hence -1.
    QTest::newRow("buy, limit up") << 0 << 5 << -1 << "涨停" << 11.0;
    QTest::newRow("sell, limit down") << 1 << 5 << -1 << "跌停" << 9.0;
    // Row 6 releases the lock and gives the price box its usual caption back.
    QTest::newRow("no lock") << 0 << 6 << -1 << "价格" << 0.0;
}

void TestWtModule::lockRows()
{
    QFETCH(int, side);
    QFETCH(int, row);
    QFETCH(int, panelRow);
    QFETCH(double, price);
    makeForm(false, side);
    showActive();
    load({stockRow("1", "浦发银行")});
    QDoubleSpinBox* box = w<QDoubleSpinBox>("doubleSpinBox_price");
    // Locking to a quote level leaves the price as it is until the next quote, while a limit is
    // known and set at once.
    const double before = box->value();
    QSignalSpy keep(m_form.get(), &CWtModule::signal_keepNowLockPrice);
    QSignalSpy colour(m_form.get(), &CWtModule::signal_lockPriceColor);
    m_form->SelectLockPrice(row);
    QCOMPARE(keep.count(), 1);
    QCOMPARE(keep.first().at(0).toInt(), panelRow);
    QTEST(w<QLabel>("label_price")->text(), "label");
    QCOMPARE(box->value(), price > 0 ? price : before);
    // Sends the panel row again on request, so that a panel which was redrawn can colour it anew.
    m_form->KeepHqLockColor();
    QCOMPARE(colour.last().at(0).toInt(), panelRow);
}

void TestWtModule::lockFollowsQuotes()
{
    loadShown(false);
    QDoubleSpinBox* box = w<QDoubleSpinBox>("doubleSpinBox_price");
    QSignalSpy toPanel(m_form.get(), &CWtModule::signal_setPkData);
    // The lock is set before the quote arrives, because the quote is what moves the price: with
    // ask 1 at 10.11, ask 2 is 10.12.
    m_form->SelectLockPrice(1);   // ask 2
    m_form->onModuleMessage(QStringLiteral("any"), EndPointMessage::payload(quoteOf("600000", 10.11)));
    QCOMPARE(box->value(), 10.12);
    QCOMPARE(toPanel.count(), 1);
    // The moved price leads to one new request for the maximum, which may come a little later, so
    // it is awaited.
    LUMO_TRY_COMPARE(sent("410410").size(), 1);
    QCOMPARE(fieldOf(sent("410410").first(), "price"), QByteArray("10.120"));
    waitAnswered();

    // Another code's push and a level click change nothing while locked.
    m_form->onModuleMessage(QStringLiteral("any"), EndPointMessage::payload(quoteOf("600004", 20.00)));
    m_form->SetPriceAndVol(QStringLiteral("9.50"), QStringLiteral("10"));
    QCOMPARE(box->value(), 10.12);
    // The quote of 600004 is not passed on to the panel either, so the count stays at one.
    QCOMPARE(toPanel.count(), 1);
    QCOMPARE(sent("410410").size(), 1);

    // Without a lock pushes leave the price; level clicks set it.
    m_form->SelectLockPrice(6);
    // Ask 2 would now be 10.32. The price staying at 10.12 shows that the lock was really given
    // up.
    m_form->onModuleMessage(QStringLiteral("any"), EndPointMessage::payload(quoteOf("600000", 10.31)));
    QCOMPARE(box->value(), 10.12);
    m_form->SetPriceAndVol(QStringLiteral("9.50"), QStringLiteral("10"));
    QCOMPARE(box->value(), 9.5);
    waitAnswered();
}

void TestWtModule::levelClicks_data()
{
    QTest::addColumn<QString>("maximum");   // empty: none known yet
    QTest::addColumn<QString>("hands");
    QTest::addColumn<int>("quantity");
    // A hand is 100 shares: 30 hands make 3000, which the maximum of 5000 allows.
    QTest::newRow("30 hands of 5000") << "5000" << "30" << 3000;
    // 80 hands would be 8000, so the quantity is cut to the maximum of 5000.
    QTest::newRow("80 hands of 5000") << "5000" << "80" << 5000;
    QTest::newRow("no maximum yet: the answer applies it") << "" << "30" << 3000;
}

void TestWtModule::levelClicks()
{
    QFETCH(QString, maximum);
    QFETCH(QString, hands);
    QFETCH(int, quantity);
    // This setting makes a level click take over the level's volume as well as its price.
    m_counter->settings().useLevelVolume = 1;
    loadShown(false, 0, maximum);
    QSpinBox* vol = w<QSpinBox>("spinBox_vol");
    // The clicked price leads to a new request for the maximum, and this is its answer. When no
    // maximum was known, the quantity is filled in at that moment.
    m_counter->queueRows("410410", {SimCounter::row({{"maxstkqty", "5000"}, {"maxunlimitstkqty", "5000"}})});
    m_form->SetPriceAndVol(QStringLiteral("10.05"), hands);
    if (maximum.isEmpty())
        QVERIFY(vol->text().isEmpty());   // waits for the answer
    waitAnswered();
    QCOMPARE(vol->value(), quantity);
    QCOMPARE(w<QDoubleSpinBox>("doubleSpinBox_price")->value(), 10.05);
    m_counter->settings().useLevelVolume = 0;
}

// ---- Quantities --------------------------------------------------------------

void TestWtModule::canBuyRequest()
{
    loadShown(false);
    // The price differs from the default, so the request must read the box and not the answer's
    // quotes.
    w<QDoubleSpinBox>("doubleSpinBox_price")->setValue(10.5);
    m_form->ReqCanBuy();
    const QList<SimCounter::Recorded> requests = sent("410410");
    QCOMPARE(requests.size(), 1);
    const QByteArray secuid = w<QComboBox>("comboBox_secuid")->currentText().toLatin1();
    // The price has three decimals, the shareholder code is the one selected in the box, and
    // bankcode is sent empty.
    const Fields expected = {{"fundid", kFund}, {"market", "1"},      {"stkcode", "600000"}, {"bankcode", ""},
                             {"bsflag", "0B"},  {"price", "10.500"}, {"secuid", secuid}};
    QCOMPARE(requests.first().fields, expected);
    waitAnswered();
    // A five-digit code asks nothing.
    m_counter->clearRequests();
    setCode(QStringLiteral("60000"));
    m_form->ReqCanBuy();
    QVERIFY(sent("410410").isEmpty());
}

void TestWtModule::canBuyErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<bool>("elided");
    // A time-out says nothing about the stock, so a fixed text is shown, without a tool tip.
    QTest::newRow("time-out") << -9999 << "" << false << false;
    QTest::newRow("time-out while typing") << -9999 << "" << true << false;
    QTest::newRow("a short error") << -1 << "资金不足" << false << false;
    // Sixty wide characters do not fit the label, so the text is shortened and the whole message
    // moves to the tool tip.
    QTest::newRow("a long error") << -1 << QString(60, QChar(0x8D44)) << false << true;
    // Markup in a counter message has to appear letter by letter, both in the label and, when the
    // text is long, in the tool tip.
    QTest::newRow("an error in markup") << -1 << "<b>资金不足</b>" << false << false;
    QTest::newRow("a long error in markup") << -1 << "<b>资金不足</b><img src=\"x\">" + QString(60, QChar(0x8D44))
                                            << false << true;
}

namespace {

// What a tool tip shows: Qt renders a text it takes for rich text as such.
QString shownToolTip(const QString& tip)
{
    // The same test that Qt applies to tool tips decides here. A text that passes as plain is
    // shown unchanged, another is rendered and read back.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

void TestWtModule::canBuyErrors()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(bool, typing);
    QFETCH(bool, elided);
    loadShown(false, 0, QStringLiteral("5000"));
    QSpinBox* vol = w<QSpinBox>("spinBox_vol");
    // A quantity is entered beforehand, so that the test can see whether the error drops it.
    vol->setValue(300);
    // Focus in the quantity box stands for a user who is typing. An error must not wipe out the
    // entry then.
    if (typing) {
        vol->setFocus();
        LUMO_TRY_VERIFY(vol->hasFocus());
    }
    if (code == -9999)
        m_counter->queueTimeout("410410");
    else
        m_counter->queueFailure("410410", message, code);
    m_form->ReqCanBuy();
    waitAnswered();
    QLabel* canbuy = w<QLabel>("canbuy");
    if (code == -9999)
        QCOMPARE(canbuy->text(), QStringLiteral("请求超时"));
    else if (!elided)
        QCOMPARE(canbuy->text(), message);
    // The tool tip repeats the message only when the label could not show it whole.
    QCOMPARE(!canbuy->toolTip().isEmpty(), elided);
    QCOMPARE(canbuy->textFormat(), Qt::PlainText);   // the counter's text is never markup
    if (elided) {
        // 0x2026 is the ellipsis character that marks a shortened text.
        QVERIFY(canbuy->text().endsWith(QChar(0x2026)));
        QCOMPARE(shownToolTip(canbuy->toolTip()), message);   // as the counter wrote it
    }
    // Without the focus the quantity is emptied and the line under it goes back to a dash, as no
    // maximum backs them.
    QCOMPARE(vol->text(), typing ? QStringLiteral("300") : QString());
    if (!typing)
        QCOMPARE(w<QLabel>("label_show")->text(), QStringLiteral("-"));
}

void TestWtModule::batchShowsUnlimited()
{
    makeForm(false);
    m_form->SetWtsWidget(true);
    showActive();
    load({stockRow("1", "浦发银行")});
    // The check is inside answerCanBuy(): a batch form has to show 80000 and not 5000.
    answerCanBuy(QStringLiteral("5000"), QStringLiteral("80000"));
}

// A late answer to an earlier price does not overwrite the latest.
void TestWtModule::staleCanBuyDropped()
{
    loadShown(false);
    // The first answer, 1000, belongs to the delayed request and the second, 2000, to the later
    // one that is answered at once.
    m_counter->queueRows("410410", {SimCounter::row({{"maxstkqty", "1000"}})});
    m_counter->queueRows("410410", {SimCounter::row({{"maxstkqty", "2000"}})});
    m_counter->setDelay("410410", 300);
    m_form->ReqCanBuy();
    m_counter->setDelay("410410", 0);
    m_form->ReqCanBuy();
    // The newer maximum is awaited first. Then the late answer is let in, and the label must not
    // change.
    LUMO_TRY_COMPARE(w<QLabel>("canbuy")->text(), QStringLiteral("2000"));
    waitAnswered();
    QCOMPARE(w<QLabel>("canbuy")->text(), QStringLiteral("2000"));
}

void TestWtModule::quickQuantities_data()
{
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("byAmount");
    QTest::addColumn<QString>("action");   // "row N" (the list by mouse) or a button name
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("nextMaximum");
    QTest::addColumn<QString>("nextText");
    // Half of 1234 is 617, rounded down to 600. A row of the list stays in force: the box is
    // locked, and the next maximum of 5000 turns it into 2500.
    QTest::newRow("row 2 of 1234, then 5000") << "1234" << false << "row 2" << "600" << false << "5000" << "2500";
    // The whole position is taken as it is, 1234, without rounding to hundreds.
    QTest::newRow("全仓 of 1234") << "1234" << false << "pushButton_all" << "1234" << true << "" << "";
    // A third of 1234 is 411, rounded down to 400. A button works once and leaves the box open for
    // editing.
    QTest::newRow("1/3 of 1234") << "1234" << false << "pushButton_third" << "400" << true << "" << "";
    // Half of 99 rounds down to 0, and the box is emptied instead of showing 0.
    QTest::newRow("1/2 of 99 empties") << "99" << false << "pushButton_half" << "" << true << "" << "";
    // As an amount, half of 1000 is 500 shares at 12.34, which makes 6170.
    QTest::newRow("amount, 1/2 of 1000 at 12.34") << "1000" << true << "pushButton_half" << "6170" << true << "" << "";
    QTest::newRow("amount, row 1 of 1000 at 12.34") << "1000" << true << "row 1" << "12340" << false << "" << "";
    // While a list row is in force the buttons are ignored, so the 600 of row 2 stays.
    QTest::newRow("buttons do nothing under a row") << "1234" << false << "row 2;pushButton_all" << "600" << false
                                                    << "" << "";
}

void TestWtModule::quickQuantities()
{
    QFETCH(QString, maximum);
    QFETCH(bool, byAmount);
    QFETCH(QString, action);
    QFETCH(QString, nextMaximum);
    makeForm(false);
    showActive();
    load({stockRow("1", "浦发银行")});
    // The price is set before the maximum is asked for, since amounts are worked out from it.
    w<QDoubleSpinBox>("doubleSpinBox_price")->setValue(12.34);
    if (byAmount)
        QTest::mouseClick(w<QLabel>("label_vol"), Qt::LeftButton);
    answerCanBuy(maximum);
    // The steps are run in order: the digits after "row " go to ClickWtVol(), and other names are
    // buttons to be clicked.
    for (const QString& step : action.split(QLatin1Char(';'))) {
        if (step.startsWith(QLatin1String("row ")))
            m_form->ClickWtVol(step.mid(4).toInt());
        else
            w<QPushButton>(step.toLatin1().constData())->click();
    }
    QSpinBox* vol = w<QSpinBox>("spinBox_vol");
    QTEST(vol->text(), "text");
    QTEST(vol->isEnabled(), "enabled");
    if (nextMaximum.isEmpty())
        return;
    answerCanBuy(nextMaximum);
    QTEST(vol->text(), "nextText");
}

void TestWtModule::positionStrategy_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringHash>("written");
    QTest::addColumn<QString>("text");   // the quantity box after the choice
    // Ratio 1 is 30 in the file written below, and 30 percent of the maximum of 5000 is 1500.
    QTest::newRow("buy ratio 1") << 0 << 1 << QStringHash{{"iBuyType", "1"}, {"iBuyRatioType", "1"}} << "1500";
    QTest::newRow("buy fixed quantity") << 0 << 3 << QStringHash{{"iBuyType", "2"}} << "700";
    // 10000 at 9.99 pays for 1001 shares, which are rounded down to 1000.
    QTest::newRow("buy money 10000 at 9.99") << 0 << 4 << QStringHash{{"iBuyType", "3"}} << "1000";
    // Choosing none writes -1 and leaves the quantity of 100 alone.
    QTest::newRow("buy none") << 0 << 5 << QStringHash{{"iBuyType", "-1"}} << "100";
    QTest::newRow("sell ratio 2") << 1 << 2 << QStringHash{{"iSellType", "1"}, {"iSellRatioType", "2"}} << "2500";
    // The sell list is shorter: its row 4 already means none, and a row beyond it changes nothing.
    QTest::newRow("sell row 4") << 1 << 4 << QStringHash{{"iSellType", "-1"}} << "100";
    QTest::newRow("sell row 5 writes nothing") << 1 << 5 << QStringHash{{"iSellType", "9"}} << "100";
}

void TestWtModule::positionStrategy()
{
    QFETCH(int, side);
    QFETCH(int, row);
    QFETCH(QStringHash, written);
    // Both types start with 9, a value that no choice writes. A 9 found afterwards proves that
    // nothing was written.
    WriteIniFile(QStringLiteral("vq_myyyb.ini"), QStringLiteral("PositionStrategy"),
                 {{"iBuyType", "9"}, {"iSellType", "9"}, {"iBuyRatio1", "30"}, {"iSellRatio2", "50"},
                  {"iBuyQty", "700"}, {"iBuyMoney", "10000"}});
    makeForm(false, side);
    showActive();
    load({stockRow("1", "浦发银行")});
    w<QDoubleSpinBox>("doubleSpinBox_price")->setValue(9.99);
    answerCanBuy(QStringLiteral("5000"));
    // 100 is entered before the choice, so an unchanged quantity can be recognised.
    w<QSpinBox>("spinBox_vol")->setValue(100);
    m_form->SelectNumber(row);
    QVERIFY(list("numberListWidget")->isHidden());
    // Only the keys a row expects are read back, so the comparison does not cover other entries of
    // the file.
    const QHash<QString, QString> file = ReadIniFile(QStringLiteral("vq_myyyb.ini"), QStringLiteral("PositionStrategy"),
                                                     written.keys());
    QCOMPARE(file, written);
    QTEST(w<QSpinBox>("spinBox_vol")->text(), "text");
    // The file lies in the shared test home and would otherwise give later tests a position
    // strategy.
    QFile::remove(configDirOfHome() + QStringLiteral("/vq_myyyb.ini"));
}

// ---- Orders ------------------------------------------------------------------

void TestWtModule::orderChecks_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("five-character code") << 0 << "请输入正确的股票代码!";
    QTest::newRow("a code with a letter") << 1 << "请输入正确的股票代码!";
    QTest::newRow("no shareholder code") << 2 << "股东代码不存在，没有委托权限!";
    QTest::newRow("price 0") << 3 << "委托价格不能为0，请检查后重试!";
    QTest::newRow("no quantity") << 4 << "请输入正确的委托数量";
    QTest::newRow("empty price on a limit order") << 5 << "请输入正确的委托价格!";
    QTest::newRow("an amount that buys nothing") << 6 << "委托数量不能为0";
    QTest::newRow("an amount past the box") << 7 << "请输入正确的委托数量";
    QTest::newRow("batch upper limit 0") << 8 << "请输入正确的单笔上限!";
    QTest::newRow("batch above the limit") << 9 << "该种类股票批量委托单笔上限不能大于1000000";
}

void TestWtModule::orderChecks()
{
    QFETCH(int, setup);
    makeForm(false);
    // Setups 8 and 9 check the split fields, which count only in the batch view.
    if (setup >= 8)
        m_form->SetWtsWidget(true);
    showActive();
    load({stockRow("1", "浦发银行")});
    QDoubleSpinBox* price = w<QDoubleSpinBox>("doubleSpinBox_price");
    QSpinBox* vol = w<QSpinBox>("spinBox_vol");
    // A valid price and quantity are entered first, so each setup spoils one thing and the prompt
    // can be traced to it.
    price->setValue(10);
    vol->setValue(100);
    switch (setup) {
    case 0: setCode(QStringLiteral("60000")); break;
    case 1: setCode(QStringLiteral("60000A")); break;
    // Emptying the box stands for an account without a shareholder code for this market.
    case 2: w<QComboBox>("comboBox_secuid")->clear(); break;
    case 3: price->setValue(0); break;
    // clear() removes the text but not the number behind it, so the value is set to 0 as well.
    case 4: vol->setValue(0); vol->clear(); break;
    case 5: price->clear(); break;
    case 6:
    case 7:
        QTest::mouseClick(w<QLabel>("label_vol"), Qt::LeftButton);
        // An amount of 1000 at 12.34 pays for 81 shares, less than one lot of 100, and so comes to
        // 0. 999999999 at 0.01 gives about 100 billion shares, more than an int can hold.
        price->setValue(setup == 6 ? 12.34 : 0.01);
        vol->setValue(setup == 6 ? 1000 : 999999999);
        break;
    case 8: w<QLineEdit>("lineEdit_spilt_high")->setText(QStringLiteral("0")); break;
    // 2000000 is above the main-board limit of 1000000, the number named in the prompt.
    case 9: w<QLineEdit>("lineEdit_spilt_high")->setText(QStringLiteral("2000000")); break;
    }
    PromptSeam::clear();
    m_counter->clearRequests();
    m_form->OnWt();
    QFETCH(QString, prompt);
    // There must be exactly one prompt: checking stops at the first fault, and the confirmation
    // question does not appear.
    QCOMPARE(promptTexts(), QStringList{prompt});
    QVERIFY(sent("410411").isEmpty());
}

void TestWtModule::orderFields_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bsflag");
    QTest::addColumn<QByteArray>("price");   // empty: the protection price in the box
    QTest::addColumn<QString>("priceLine");
    // The price line is the part of the confirmation that depends on the order type: a price, the
    // name of the market type, or a protection limit.
    QTest::newRow("limit order") << "0000" << 0 << QByteArray("0B") << QByteArray("10.000") << "委托价格：10.00元";
    // A market order outside STAR is sent with the price 0.000, as its price box is empty.
    QTest::newRow("market order") << "0000" << 1 << QByteArray("0d") << QByteArray("0.000")
                                  << "委托类型：市价-五档成交剩余撤销";
    QTest::newRow("STAR market order") << "0KSH" << 1 << QByteArray("0a") << QByteArray() << "保护限价：";
}

void TestWtModule::orderFields()
{
    QFETCH(QString, board);
    QFETCH(int, type);
    QFETCH(QByteArray, bsflag);
    QFETCH(QByteArray, price);
    QFETCH(QString, priceLine);
    makeForm(false);
    showActive();
    load({stockRow("1", "浦发银行", {{"submkttype", board}, {"stkcode", board == "0KSH" ? "688001" : "600000"}})},
         board == "0KSH" ? QStringLiteral("688001") : QStringLiteral("600000"));
    QDoubleSpinBox* box = w<QDoubleSpinBox>("doubleSpinBox_price");
    // The price is entered before the type is chosen, because choosing a market type disables the
    // box or puts a protection price in it.
    box->setValue(10);
    w<QComboBox>("comboBox_type")->setCurrentIndex(type);
    // 200 is the smallest STAR buy and 100 the smallest main-board one.
    w<QSpinBox>("spinBox_vol")->setValue(board == "0KSH" ? 200 : 100);
    waitAnswered();
    m_counter->clearRequests();
    PromptSeam::clear();
    m_form->OnWt();
    const QList<SimCounter::Recorded> orders = sent("410411");
    QCOMPARE(orders.size(), 1);
    const QList<QByteArray> names = {"fundid", "market", "stkcode", "bankcode", "bsflag",     "price",
                                     "qty",    "secuid", "custid",  "ordergroup", "remark", "bankpwd"};
    // Names and order of the fields are both checked, so a field added to the order has to be
    // added here.
    QCOMPARE(fieldNames(orders.first()), names);
    QCOMPARE(fieldOf(orders.first(), "fundid"), QByteArray(kFund));
    QCOMPARE(fieldOf(orders.first(), "custid"), QByteArray(kCust));
    QCOMPARE(fieldOf(orders.first(), "bsflag"), bsflag);
    QCOMPARE(fieldOf(orders.first(), "qty"), board == "0KSH" ? QByteArray("200") : QByteArray("100"));
    // The STAR order sends what stands in the box, again with three decimals. The extra check
    // below rules out that this is 0.
    QCOMPARE(fieldOf(orders.first(), "price"), price.isEmpty() ? QByteArray::number(box->value(), 'f', 3) : price);
    if (price.isEmpty())
        QVERIFY(box->value() > 0);
    QCOMPARE(fieldOf(orders.first(), "remark"), QByteArray(""));
    // The confirmation came first, with the price line.
    const QList<PromptRecord> prompts = PromptSeam::records();
    QVERIFY(!prompts.isEmpty());
    QCOMPARE(prompts.first().kind, QStringLiteral("question"));
    QVERIFY2(prompts.first().text.contains(priceLine), qPrintable(prompts.first().text));
    // The button is off from the sending until the answer, which prevents a second order by a
    // double press. The check must come before the wait.
    QVERIFY(!w<QPushButton>("pushButton_wt")->isEnabled());
    waitAnswered();
    QVERIFY(w<QPushButton>("pushButton_wt")->isEnabled());
}

void TestWtModule::orderAnswers_data()
{
    QTest::addColumn<int>("clearAfter");
    QTest::addColumn<bool>("quantityKept");
    QTest::addColumn<bool>("priceKept");
    QTest::addColumn<bool>("stockKept");
    QTest::newRow("0: the whole form") << 0 << false << false << false;
    // A stored value of -1 has the same effect as 0.
    QTest::newRow("-1: as 0") << -1 << false << false << false;
    QTest::newRow("1: price and quantity") << 1 << false << false << true;
    QTest::newRow("2: the quantity") << 2 << false << true << true;
    QTest::newRow("3: nothing") << 3 << true << true << true;
}

void TestWtModule::orderAnswers()
{
    QFETCH(int, clearAfter);
    QFETCH(bool, quantityKept);
    QFETCH(bool, priceKept);
    QFETCH(bool, stockKept);
    // The setting decides what is emptied after an order has been accepted; the three flags of the
    // row tell what must be left.
    m_counter->settings().clearAfterOrder = clearAfter;
    loadShown(false);
    w<QDoubleSpinBox>("doubleSpinBox_price")->setValue(10);
    w<QSpinBox>("spinBox_vol")->setValue(300);
    waitAnswered();
    m_counter->clearRequests();
    BusTap::clear();
    PromptSeam::clear();
    // The answer has two rows with different order numbers. The message must name the one in the
    // last row, 1002.
    m_counter->queueRows("410411", {SimCounter::row({{"ordersno", "1001"}}), SimCounter::row({{"ordersno", "1002"}})});
    m_form->OnWt();
    waitAnswered();
    // Other pages learn of the order through one notification and, as checked below, one command
    // to refresh their tables.
    LUMO_TRY_COMPARE(BusTap::count("Global", "TradeNotify"), 1);
    QCOMPARE(promptTexts().last(), QStringLiteral("委托成功，委托序号:1002"));
    QCOMPARE(w<QSpinBox>("spinBox_vol")->text().isEmpty(), !quantityKept);
    QCOMPARE(w<QDoubleSpinBox>("doubleSpinBox_price")->text().isEmpty(), !priceKept);
    QCOMPARE(m_form->GetStockCode().isEmpty(), !stockKept);
    QCOMPARE(BusTap::commands("Global", "Stock"), QStringList{"RefreshTableData"});
    // The notification names the order just placed, even after the clearing.
    const QJsonObject notify = BusTap::last("Global", "TradeNotify");
    QCOMPARE(notify.value("stkcode").toString(), QStringLiteral("600000"));
    QCOMPARE(notify.value("market").toString(), QStringLiteral("1"));
    // The maximum is asked again after the answer while a code stands in the field.
    QCOMPARE(m_counter->requests().last().funcid, stockKept ? QByteArray("410410") : QByteArray("410411"));
    waitAnswered();
    m_counter->settings().clearAfterOrder = 0;
}

void TestWtModule::refusedSendEnablesButton()
{
    loadShown(false);
    w<QDoubleSpinBox>("doubleSpinBox_price")->setValue(10);
    w<QSpinBox>("spinBox_vol")->setValue(300);
    waitAnswered();
    PromptSeam::clear();
    m_counter->refuseNextSend("410411");
    m_form->OnWt();
    // No answer will come for an order that was not sent, so the button has to be enabled here,
    // and the entry stays for another try.
    QCOMPARE(promptTexts().last(), QStringLiteral("请求失败!"));
    QVERIFY(w<QPushButton>("pushButton_wt")->isEnabled());
    QCOMPARE(w<QSpinBox>("spinBox_vol")->value(), 300);
}

void TestWtModule::afterOrderRemembersType()
{
    loadShown(false);
    // In the Shanghai main-board list index 2 is the market type sent as 0q when buying.
    w<QComboBox>("comboBox_type")->setCurrentIndex(2);
    w<QSpinBox>("spinBox_vol")->setValue(100);
    waitAnswered();
    m_counter->clearRequests();
    m_form->OnWt();
    QCOMPARE(sent("410411").size(), 1);
    QCOMPARE(fieldOf(sent("410411").first(), "bsflag"), QByteArray("0q"));
    waitAnswered();
    // A different stock of the same market and board: the type is remembered by market, board and
    // side, not by code.
    load({stockRow("1", "白云机场", {{"stkcode", "600004"}})}, QStringLiteral("600004"));
    QCOMPARE(w<QComboBox>("comboBox_type")->currentIndex(), 2);
    QCOMPARE(m_form->bsflag(), QStringLiteral("0q"));
}

namespace {

// Null when no batch box exists. It finds one box of the form, so a closed one must be destroyed
// before the next batch is looked up.
CMessageBox* batchBox(QWidget* form)
{
    return form->findChild<CMessageBox*>();
}

// Gives the box's messages without markup, so that tests can count how often an answer text
// occurs.
QString boxText(CMessageBox* box)
{
    return box->findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText();
}

} // namespace

void TestWtModule::batchSends_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("strategy");
    QTest::addColumn<int>("orders");
    // 15 orders are the most that one batch may have, as batchTooMany() shows from the other side.
    QTest::newRow("fixed 4500/300: 15 orders") << 4500 << 0 << 15;
    // Three orders of 300 make 900, and a fourth takes the remaining 150.
    QTest::newRow("fixed 1050/300") << 1050 << 0 << 4;
    // Fixed orders of 300 would need four for 1000; with the quantity falling by 100 it takes
    // five.
    QTest::newRow("decreasing 1000 from 300 by 100") << 1000 << 2 << 5;
}

// Every order carries what was confirmed, even when the form is cleared at once.
void TestWtModule::batchSends()
{
    QFETCH(int, total);
    QFETCH(int, strategy);
    QFETCH(int, orders);
    batchReady(strategy, total);
    m_form->OnWt();
    // The first prompt is the confirmation, which has to name the number of orders before any is
    // sent.
    QVERIFY(PromptSeam::records().first().text.contains(QStringLiteral("委托笔数：%1").arg(orders)));
    // The form is cleared while the batch is still running. The orders must therefore use values
    // kept at the confirmation and not read the widgets again.
    m_form->ClearFormInfo();
    CMessageBox* box = batchBox(m_form.get());
    QVERIFY(box);
    LUMO_TRY_COMPARE(sent("410411").size(), orders);
    waitAnswered();
    // The single quantities depend on the strategy, but together they must make up the confirmed
    // total.
    qint64 sum = 0;
    for (const SimCounter::Recorded& r : sent("410411")) {
        QCOMPARE(fieldOf(r, "stkcode"), QByteArray("600000"));
        QCOMPARE(fieldOf(r, "market"), QByteArray("1"));
        QCOMPARE(fieldOf(r, "price"), QByteArray("10.000"));
        sum += fieldOf(r, "qty").toLongLong();
    }
    QCOMPARE(sum, qint64(total));
    LUMO_TRY_COMPARE(boxText(box).count(QStringLiteral("委托成功")), orders);
    box->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    // There is one notification for the whole batch, when the box is closed, and not one per
    // order.
    LUMO_TRY_COMPARE(BusTap::count("Global", "TradeNotify"), 1);
    QCOMPARE(BusTap::last("Global", "TradeNotify").value("stkcode").toString(), QStringLiteral("600000"));
    QCOMPARE(BusTap::commands("Global", "Stock"), QStringList{"RefreshTableData"});
}

void TestWtModule::batchTooMany()
{
    // 5000 split by 300 needs 17 orders, two more than allowed.
    batchReady(0, 5000);
    m_form->OnWt();
    const QList<PromptRecord> prompts = PromptSeam::records();
    // The limit is checked after the question was answered, so both prompts appear, and neither a
    // box nor an order follows.
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts.at(0).kind, QStringLiteral("question"));
    QCOMPARE(prompts.at(1).kind, QStringLiteral("messagebox"));
    QCOMPARE(prompts.at(1).title, QStringLiteral("注意"));
    QCOMPARE(prompts.at(1).text, QStringLiteral("批量委托单次不能超过15笔，请调整策略后再试"));
    QVERIFY(!batchBox(m_form.get()));
    QVERIFY(sent("410411").isEmpty());
}

// A refused order keeps the form filled but the close still refreshes; the
// next batch that succeeds clears it again, even after a box closed by Escape.
void TestWtModule::batchRefusedKeepsForm()
{
    batchReady(0, 900);
    // Enters price and quantity again and lets the requests this causes finish, so that the next
    // batch starts from a quiet form.
    auto fill = [this] {
        w<QDoubleSpinBox>("doubleSpinBox_price")->setValue(10);
        w<QSpinBox>("spinBox_vol")->setValue(900);
        waitAnswered();
    };
    // 900 split by 300 makes three orders: accepted, refused, accepted. The refusal in the middle
    // must not stop the third.
    m_counter->queueRows("410411", {SimCounter::row({{"ordersno", "1"}})});
    m_counter->queueFailure("410411", QStringLiteral("资金不足"));
    m_counter->queueRows("410411", {SimCounter::row({{"ordersno", "3"}})});
    m_form->OnWt();
    CMessageBox* box = batchBox(m_form.get());
    QVERIFY(box);
    LUMO_TRY_VERIFY(boxText(box).contains(QStringLiteral("资金不足")));
    LUMO_TRY_COMPARE(boxText(box).count(QStringLiteral("委托成功")), 2);
    waitAnswered();
    QPointer<CMessageBox> first(box);
    box->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    // The box is destroyed some time after the click. Waiting here keeps batchBox() from finding
    // this one again for the next batch.
    LUMO_TRY_VERIFY(!first);
    // One refused order is enough to keep code and quantity, so that the user can correct and send
    // again.
    QCOMPARE(m_form->GetStockCode(), QStringLiteral("600000"));
    QCOMPARE(w<QSpinBox>("spinBox_vol")->value(), 900);
    QCOMPARE(BusTap::commands("Global", "Stock"), QStringList{"RefreshTableData"});
    waitAnswered();

    // A refused batch closed by Escape: the flag starts afresh with the next batch.
    m_counter->queueFailure("410411", QStringLiteral("资金不足"));
    // The form still holds the 900 of the first batch, so it can be sent again without filling it
    // in.
    m_form->OnWt();
    box = batchBox(m_form.get());
    LUMO_TRY_VERIFY(boxText(box).count(QStringLiteral("资金不足")) == 1);
    waitAnswered();
    first = box;
    // reject() is what Escape does, a way out that does not pass through the close button.
    box->reject();
    LUMO_TRY_VERIFY(!first);
    fill();
    m_form->OnWt();
    box = batchBox(m_form.get());
    // All three orders succeed now. If the refusal of the batch before still counted, the form
    // would not be cleared below.
    LUMO_TRY_COMPARE(boxText(box).count(QStringLiteral("委托成功")), 3);
    waitAnswered();
    box->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    LUMO_TRY_COMPARE(m_form->GetStockCode(), QString());
    waitAnswered();
}

// An order that could not be sent gets its line, so the box reaches its total.
void TestWtModule::batchSendFailureCounts()
{
    batchReady(0, 900);
    // One of the three orders is refused at sending, so there will be no answer for it.
    m_counter->refuseNextSend("410411");
    m_form->OnWt();
    CMessageBox* box = batchBox(m_form.get());
    QVERIFY(box);
    LUMO_TRY_COMPARE(boxText(box).count(QStringLiteral("委托成功")), 2);
    QVERIFY(boxText(box).contains(QStringLiteral("请求失败!")));
    // The failed send counts as done. Otherwise the progress would stop at 2 of 3, as no answer
    // can complete it.
    QCOMPARE(box->findChild<QLabel*>(QStringLiteral("label_progress"))->text(), QStringLiteral("3/3笔"));
    QVERIFY(promptTexts().contains(QStringLiteral("请求失败!")));
    waitAnswered();
    QPointer<CMessageBox> guard(box);
    box->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    LUMO_TRY_VERIFY(!guard);
    // Not every order went out: the form stays filled.
    QCOMPARE(m_form->GetStockCode(), QStringLiteral("600000"));
}

// A double click orders when a quantity stands in the box, once the panel's
// list has returned from its double-click.
void TestWtModule::doubleClickOnALevel()
{
    loadShown(false);
    PromptSeam::clear();
    // No quantity is entered yet, so the double click leads to the prompt and not to an order. It
    // is awaited because the form acts after the call has returned.
    m_form->DoubleClickedHqToWt(QStringLiteral("10.02"), QStringLiteral("5"));
    LUMO_TRY_COMPARE(promptTexts(), QStringList{QStringLiteral("请先输入正确的委托数量!")});
    QVERIFY(sent("410411").isEmpty());
    w<QSpinBox>("spinBox_vol")->setValue(200);
    m_form->DoubleClickedHqToWt(QStringLiteral("10.03"), QStringLiteral("5"));
    LUMO_TRY_COMPARE(sent("410411").size(), 1);
    // The order takes the price of the clicked level. The quantity is the one in the box, not the
    // 5 of the level.
    QCOMPARE(fieldOf(sent("410411").first(), "price"), QByteArray("10.030"));
    QCOMPARE(fieldOf(sent("410411").first(), "qty"), QByteArray("200"));
    waitAnswered();
}

// The host closes the page while the confirmation runs: nothing is sent and
// nothing of the page is touched afterwards.
void TestWtModule::pageDeletedDuringQuestion()
{
    loadShown(false);
    w<QSpinBox>("spinBox_vol")->setValue(200);
    waitAnswered();
    m_counter->clearRequests();
    // The page is watched through a QPointer, because the handler below deletes it in the middle
    // of its own call.
    QPointer<CWtModule> page(m_form.get());
    ModalGuard::instance()->answerNext([this](QWidget* modal) {
        // Deleting the form may delete the question too. If it did not, it has to be closed, or
        // its event loop would not end.
        QPointer<QWidget> question(modal);
        m_form.reset();   // the question goes with the page it stood over
        if (question)
            question->close();
    });
    // With the seam switched off the question runs as a real modal window, which the handler above
    // can act on. It is switched on again for the tests that follow.
    PromptSeam::setActive(false);
    page->OnWt();
    PromptSeam::setActive(true);
    // OnWt() has returned although its object died on the way, and no order may have been sent.
    QVERIFY(!page);
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    QVERIFY(sent("410411").isEmpty());
}

// The money goes on a second line when one line does not fit the label.
void TestWtModule::lineUnderQuantity()
{
    loadShown(false, 0, QStringLiteral("5000"));
    w<QDoubleSpinBox>("doubleSpinBox_price")->setValue(10);
    QLabel* line = w<QLabel>("label_show");
    // Minimum and maximum together fix the width, so the layout cannot change it while the text is
    // fitted.
    line->setMinimumWidth(400);
    line->setMaximumWidth(400);
    line->resize(400, line->height());
    // 1500 shares at 10 make 15,000.00, and at a width of 400 both parts fit on one line.
    w<QSpinBox>("spinBox_vol")->setValue(1500);
    QCOMPARE(line->text(), QStringLiteral("一千五百股 金额15,000.00元"));
    line->setMinimumWidth(60);
    line->setMaximumWidth(60);
    line->resize(60, line->height());
    // The quantity has to differ from the last one: setValue() with the same number emits no
    // signal, and the line would not be written again.
    w<QSpinBox>("spinBox_vol")->setValue(1600);
    QCOMPARE(line->text(), QStringLiteral("一千六百股\n金额16,000.00元"));
    // 6000 is above the maximum of 5000 given at the start, so a warning takes the place of the
    // money line.
    w<QSpinBox>("spinBox_vol")->setValue(6000);
    QCOMPARE(line->text(), QStringLiteral("注意：买入数量大于可买数量"));
    w<QSpinBox>("spinBox_vol")->setValue(0);
    QCOMPARE(line->text(), QStringLiteral("-"));
}


// The host closes the page while a refused send's "请求失败!" prompt runs:
// whatever asked for it touches nothing of the page afterwards.
void TestWtModule::pageDeletedDuringRefusedSend_data()
{
    // Each road is another way into a request that gets refused. The page dies inside the prompt,
    // and control then returns through the whole chain of calls that led there.
    QTest::addColumn<QString>("road");
    QTest::newRow("a typed code taken up") << "code";
    QTest::newRow("the stock answer asks the maximum") << "answer";
    QTest::newRow("a click on the limit price") << "label";
    QTest::newRow("a quote moves a locked price") << "quote";
    QTest::newRow("a click on a quote level") << "level";
    QTest::newRow("the order answer asks the maximum") << "order";
}

void TestWtModule::pageDeletedDuringRefusedSend()
{
    QFETCH(QString, road);
    // Without confirmation and answer messages, the refused request's prompt is the first window
    // on the order road, so the handler meets the right one. The value 3 keeps the code, which is
    // why the maximum is asked for again.
    m_counter->settings().confirmOrder = 0;
    m_counter->settings().showOrderAnswer = 0;
    m_counter->settings().clearAfterOrder = 3;
    // These two roads begin with a stock request, so they need a form without a stock. The others
    // need one loaded, with price and quantity entered.
    if (road == QLatin1String("code") || road == QLatin1String("answer")) {
        makeForm();
    } else {
        loadShown(false);
        w<QDoubleSpinBox>("doubleSpinBox_price")->setValue(10);
        w<QSpinBox>("spinBox_vol")->setValue(300);
        if (road == QLatin1String("order"))
            w<QLineEdit>("lineEdit_stockcode")->setFocus();   // the price box's own request goes first
        // Row 5 locks the price to the limit-up, the value carried by the quote that is sent
        // further down.
        if (road == QLatin1String("quote"))
            m_form->SelectLockPrice(5);
        waitAnswered();
        m_counter->clearRequests();
    }
    // The widgets are looked up before the handler is armed. Once the page is gone they may not be
    // used, nor may w().
    QPointer<CWtModule> page(m_form.get());
    QLineEdit* code = w<QLineEdit>("lineEdit_stockcode");
    QLabel* upPrice = w<QLabel>("up_data");
    ModalGuard::instance()->answerNext([this](QWidget* modal) {
        QPointer<QWidget> prompt(modal);
        m_form.reset();
        if (prompt)
            prompt->close();
    });
    // The prompts must be real windows here, so that the handler can delete the page while one is
    // running.
    PromptSeam::setActive(false);
    if (road == QLatin1String("code")) {
        m_counter->refuseNextSend("410421");
        code->setText(QStringLiteral("600000"));
        QEvent any(QEvent::User);   // the field takes its text up at its next event
        QCoreApplication::sendEvent(code, &any);
    } else if (road == QLatin1String("answer")) {
        // The stock request is answered; it is the request for the maximum following it that is
        // refused.
        m_counter->queueRows("410421", {stockRow("1", "浦发银行")});
        m_counter->refuseNextSend("410410");
        request(QStringLiteral("600000"));
    } else {
        m_counter->refuseNextSend("410410");
        if (road == QLatin1String("label")) {
            // One press is sent directly. A simulated click would go on to send the release to a
            // label that the press has already deleted.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(upPrice, &press);
        } else if (road == QLatin1String("quote")) {
            const QJsonObject quote{{"cmd", "QuoteChanged"}, {"code", "600000"}, {"limit_up", "11.00"}};
            m_form->onModuleMessage(QStringLiteral("Global"), QJsonDocument(quote).toJson());
        } else if (road == QLatin1String("level")) {
            m_form->SetPriceAndVol(QStringLiteral("10.02"), QStringLiteral("5"));
        } else {
            m_form->OnWt();
        }
    }
    // The page is awaited because on some roads the refusal comes only after an answer or a later
    // turn of the event loop.
    LUMO_TRY_VERIFY(!page);
    PromptSeam::setActive(true);
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);
}

// A stock preset by the host asks once; the code the user types next asks
// too, whether or not the answer kept the preset price.
void TestWtModule::typedCodeAfterPreset_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("price");   // the preset's price, empty for none
    QTest::newRow("compact, preset price kept") << true << "10.5";
    QTest::newRow("compact, no preset price") << true << "";
    // A preset price of 0 is not the same input as a missing one, so both are tried, though
    // neither is a price to keep.
    QTest::newRow("compact, preset price 0") << true << "0";
    QTest::newRow("ordinary form, preset price") << false << "10.5";
}

void TestWtModule::typedCodeAfterPreset()
{
    QFETCH(bool, compact);
    QFETCH(QString, price);
    makeForm(compact);
    showActive();
    m_counter->queueRows("410421", {stockRow("1", "浦发银行")});
    QJsonObject json{{"custid", kCust}, {"code", "600000"}, {"name", "浦发银行"}, {"setcode", 1}};
    // For an empty price the key is left out altogether, while "0" is sent as a value.
    if (!price.isEmpty())
        json.insert(QStringLiteral("price"), price);
    m_form->SetStockInfo(QString::fromUtf8(QJsonDocument(json).toJson()));
    waitAnswered();
    QLineEdit* code = w<QLineEdit>("lineEdit_stockcode");
    // The preset has put the code into the field. Its next event must not take that for typing and
    // ask a second time.
    touch(code);
    QCOMPARE(sent("410421").size(), 1);
    m_counter->clearRequests();
    m_counter->queueRows("410421", {stockRow("1", "白云机场", {{"stkcode", "600004"}})});
    code->setText(QStringLiteral("600004"));
    touch(code);
    waitAnswered();
    // Exactly one request for the typed code: a guard left over from the preset would swallow it.
    QCOMPARE(sent("410421").size(), 1);
    QCOMPARE(fieldOf(sent("410421").first(), "stkcode"), QByteArray("600004"));
    QCOMPARE(w<QLabel>("stockname")->text(), QStringLiteral("白云机场"));
}

// The test class with its Q_OBJECT macro is declared in a source file, so the output of moc has to
// be included at the end, after the class is complete.
LUMO_GUI_TEST_MAIN(TestWtModule)
#include "tst_wtmodule.moc"
