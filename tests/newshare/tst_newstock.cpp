// The new-share page against the scripted counter: the first show, the
// requests and their fields, today's list, choosing and subscribing a
// share, the batch order, the date queries and stale answers.
#include "CComDataModel.h"
#include "CNewStock.h"
#include "CNewStockWidget.h"
#include "CommonDlg.h"
#include "Func.h"
#include "GridAccess.h"
#include "NewShareRules.h"
#include "SimCounter.h"
#include "SwitchEx.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "LumoTestKit.h"

// Lets the delivery mode be a column of the data table in delivery_data().
Q_DECLARE_METATYPE(SimCounter::Delivery)

namespace {

using Fields = QList<QPair<QByteArray, QByteArray>>;
// The account most tests log in with; kFund below is the fund account expected in its requests.
const char kCust[] = "10000001";
const char kFund[] = "80000001";

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// A "410225" row; flags are gaintype, voterighttype, vieflag and zczflag.
SimCounter::Row share(const char* code, const char* name, const char* market, const char* price, const char* kind,
                      const char* status = "0", const char* flags = "0001")
{
    // Cuts one character out of the flags text. The default "0001" sets zczflag and leaves the
    // other three at "0".
    auto flag = [flags](int i) { return QString(QLatin1Char(flags[i])); };
    return SimCounter::row({{"market", market}, {"stkcode", code}, {"stkname", u(name)}, {"fixprice", price},
                            {"newmaxqty", "9000"}, {"newminqty", "500"}, {"substktype", kind},
                            {"gaintype", flag(0)}, {"voterighttype", flag(1)}, {"vieflag", flag(2)},
                            {"zczflag", flag(3)}, {"sbstatus", status}});
}

// Three shares: Shanghai without kind, a STAR CDR, a ChiNext company.
QList<SimCounter::Row> threeShares()
{
    // The third share differs from the others in status "1", already subscribed, and in its flags
    // "1101", so the status and remark columns have something to show.
    return {share("732296", "华勤申购", "1", "80.80", ""), share("787710", "九号存托", "1", "42.10", "6"),
            share("301630", "同宇新材", "2", "58.70", "9", "1", "1101")};
}

// The most comes first and the subscribable quantity second. With "0" as the second, the page is
// expected to show the first.
SimCounter::Row maxRow(const char* most, const char* subscribable)
{
    return SimCounter::row({{"maxstkqty", most}, {"sgmaxstkqty", subscribable}});
}

QByteArray today()
{
    return QDate::currentDate().toString("yyyyMMdd").toLatin1();
}

// The first day of the current month, which the page is expected to use as the start of its
// default date range; today() is the end.
QByteArray monthStart()
{
    const QDate d = QDate::currentDate();
    return QDate(d.year(), d.month(), 1).toString("yyyyMMdd").toLatin1();
}

} // namespace

// Each test gets its own counter and page. It queues answers by function number, acts on the page
// as a user would, waits with settle() and then checks the widgets, the requests the counter
// recorded and the prompts PromptSeam recorded. While the seam is active, prompts are recorded and
// answered without a dialog; tests that need a dialog's own event loop switch it off and answer
// through ModalGuard.
class TestNewStock : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstShowHoldsQueries();
    void refreshQueriesTheShownPage();
    void elementInfo();
    void noTradingService();
    void requestFields_data();
    void requestFields();
    void todayList();
    void todayListEmptyAndFailed();
    void firstShareholderCode();
    void quotas();
    void chooseShare_data();
    void chooseShare();
    void maximumAnswer_data();
    void maximumAnswer();
    void lateMaximumDropped();
    void quantityWords();
    void selectAllOnFocus_data();
    void selectAllOnFocus();
    void typingCodes();
    void returnChain();
    void orderChecks();
    void confirmation_data();
    void confirmation();
    void orderAnswer();
    void orderKeepsTheConfirmedShare();
    void orderFailure();
    void orderPendingAndRefused();
    void delivery_data();
    void delivery();
    void deliveryToAGonePage_data();
    void deliveryToAGonePage();
    void staleAnswersAfterSwitch();
    void batchDialogAndOrder();
    void batchFailureKeepsDialog();
    void batchCodesGone();
    void batchOneAtATime();
    void batchBeforeQuotas();
    void confirmedForAnotherAccount_data();
    void confirmedForAnotherAccount();
    void batchSecondStartDuringRun_data();
    void batchSecondStartDuringRun();
    void countersTextsAsText();
    void queryDates();
    void queryInvertedRange();
    void queryRows_data();
    void queryRows();
    void queryFailureKeepsRows();
    void winningPrice();
    void pageGoneDuringPrompt_data();
    void pageGoneDuringPrompt();

private:
    // With "choose" false the page is shown but no account is set, so it sends nothing yet.
    CNewStock* open(const char* custid = kCust, bool choose = true);
    void loadList(const QList<SimCounter::Row>& rows);
    void settle();
    QList<SimCounter::Recorded> sent(const QByteArray& funcid) const;
    QByteArrayList funcids() const;
    // Widgets are reached by their object names, so renaming one in the page breaks the tests that
    // look it up.
    template <class T> T* find(const char* name) const { return m_page->findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* code() const { return find<QLineEdit>("lineEdit_code"); }
    QLineEdit* price() const { return find<QLineEdit>("lineEdit_price"); }
    QComboBox* names() const { return find<QComboBox>("comboBox_name"); }
    QSpinBox* spin() const { return find<QSpinBox>("spinBox"); }
    QLabel* label(const char* name) const { return find<QLabel>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    ComDataModel* model(Qtitan::Grid* grid) const;
    void clickCell(Qtitan::Grid* grid, int row, int column, bool twice = false);
    void typeCode(const QString& text);
    PromptRecord waitPrompt(const QString& title, const QString& kind = QStringLiteral("information"));
    CNewStockWidget* openPanel();

    // The page keeps a plain pointer to the counter. Members are destroyed in reverse order, so
    // the counter must be declared before the page.
    std::unique_ptr<SimCounter> m_counter;
    std::unique_ptr<CNewStock> m_page;
};

void TestNewStock::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    m_counter->setScripted(true);
    // Prompts and closed dialogs are kept in objects shared by all tests, so what an earlier one
    // left must be dropped here.
    PromptSeam::clear();
    ModalGuard::instance()->takeClosed();
}

void TestNewStock::cleanup()
{
    // The page goes first because it still uses the counter.
    m_page.reset();
    // Answers still on the way are delivered (to no page) and freed first.
    if (m_counter)
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->pendingAnswers(), 0, 10000);
    m_counter.reset();
    PromptSeam::clear();
    ModalGuard::instance()->clearAnswers();
}

// Builds the page as a host would: the account goes in as JSON parameters, the page is shown, and
// then the account is chosen, which sends the first queries at once. Answers meant for those
// queries must therefore be queued before this call.
CNewStock* TestNewStock::open(const char* custid, bool choose)
{
    const QString params = QString::fromUtf8(
        QJsonDocument(QJsonObject{{"custid", QString::fromLatin1(custid)}}).toJson(QJsonDocument::Compact));
    m_page.reset(new CNewStock(m_counter.get(), params));
    m_page->resize(1056, 466);
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page.get()))
        qWarning("page window not exposed");
    // Focus checks and key events need the page to be in the active window.
    QApplication::setActiveWindow(m_page.get());
    if (choose)
        m_page->setCurrCustId(QString::fromLatin1(custid));
    return m_page.get();
}

// Waits until the counter owes no answer, then runs the event loop once more, so that calls queued
// to the GUI thread reach the page before the test looks at it.
void TestNewStock::settle()
{
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QCoreApplication::processEvents();
}

// Opens the page with the rows as today's list; the form then shows the
// first share and the code edit has seen its code.
void TestNewStock::loadList(const QList<SimCounter::Row>& rows)
{
    m_counter->queueRows("410225", rows);
    open();
    LUMO_TRY_COMPARE(model(m_page->todayGrid())->rowCount(), rows.size());
    // The code edit looks at its text when it receives an event. A plain user event makes it
    // notice the code the page put in, so the maximum for the first share is asked now and not in
    // the middle of a test.
    QEvent poke(QEvent::User);
    QCoreApplication::sendEvent(code(), &poke);
    settle();
    // The tests count requests and prompts, so those caused by loading are removed.
    m_counter->clearRequests();
    PromptSeam::clear();
}

// Copies the matching requests in the order they were sent, so last() is the newest one.
QList<SimCounter::Recorded> TestNewStock::sent(const QByteArray& funcid) const
{
    QList<SimCounter::Recorded> out;
    for (const SimCounter::Recorded& r : m_counter->requests()) {
        if (r.funcid == funcid)
            out.append(r);
    }
    return out;
}

// Gives the plain sequence of function numbers, for tests where the order of the requests matters.
QByteArrayList TestNewStock::funcids() const
{
    QByteArrayList ids;
    for (const SimCounter::Recorded& r : m_counter->requests())
        ids << r.funcid;
    return ids;
}

ComDataModel* TestNewStock::model(Qtitan::Grid* grid) const
{
    return qobject_cast<ComDataModel*>(GetGridTableView(grid)->model());
}

void TestNewStock::clickCell(Qtitan::Grid* grid, int row, int column, bool twice)
{
    Qtitan::GridTableView* view = GetGridTableView(grid);
    QTableView* table = view->tableWidget();
    // The view has its own model over the page's, so the page's row and column must be mapped
    // before the view can find the cell.
    const QModelIndex index = view->mapFromModel(model(grid)->index(row, column));
    // A cell outside the visible part has no point that could be clicked, so it is scrolled into
    // view before its rectangle is read.
    table->scrollTo(index);
    const QPoint at = table->visualRect(index).center();
    if (twice)
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The keys arrive one at a time, so the page handles each shorter text on the way; the sixth digit
// is what makes a code complete.
void TestNewStock::typeCode(const QString& text)
{
    code()->setFocus();
    code()->clear();
    QTest::keyClicks(code(), text);
}

// The first prompt of that title and kind, once it has been shown.
PromptRecord TestNewStock::waitPrompt(const QString& title, const QString& kind)
{
    // Stays empty when no prompt comes in time. The caller's comparison then fails, as this helper
    // returns a value and cannot end the test itself.
    PromptRecord found;
    auto has = [&found, title, kind]() {
        for (const PromptRecord& r : PromptSeam::records()) {
            // An empty kind matches prompts of any kind with that title.
            if (r.title == title && (kind.isEmpty() || r.kind == kind)) {
                found = r;
                return true;
            }
        }
        return false;
    };
    // Polls with the event loop running, for up to ten seconds, because answers and their boxes
    // arrive later.
    if (!QTest::qWaitFor(has, 10000))
        qWarning().noquote() << "no prompt" << title;
    return found;
}

// ---- Frame ----------------------------------------------------------------

void TestNewStock::firstShowHoldsQueries()
{
    open(kCust, false);
    for (int item : {1, 2, 0, 2})
        m_page->querySwitchBar()->SetCurSel(item, true);
    QCOMPARE(find<QStackedWidget>("tabWidget")->currentIndex(), 2);
    QCoreApplication::processEvents();
    QVERIFY(m_counter->requests().isEmpty());

    m_page->querySwitchBar()->SetCurSel(0, true);
    m_page->setCurrCustId(QString::fromLatin1(kCust));
    // Checked without waiting: choosing the account sends today's list and then the quotas within
    // the call. After that, each switch sends the query of the page it selects.
    QCOMPARE(funcids(), (QByteArrayList{"410225", "410224"}));
    m_page->querySwitchBar()->SetCurSel(1, true);
    QCOMPARE(funcids().last(), QByteArray("411518"));
    m_page->querySwitchBar()->SetCurSel(0, true);
    QCOMPARE(funcids().last(), QByteArray("410225"));
}

// A refresh repeats the query of the visible page, here the winning ballots, and then the quotas;
// the list on the hidden first page is not asked.
void TestNewStock::refreshQueriesTheShownPage()
{
    open();
    settle();
    m_page->querySwitchBar()->SetCurSel(2, true);
    m_counter->clearRequests();
    m_page->RefreshFormInfo();
    QCOMPARE(funcids(), (QByteArrayList{"411519", "410224"}));
}

void TestNewStock::elementInfo()
{
    open(kCust, false);
    m_page->resize(800, 500);
    const QJsonObject info = QJsonDocument::fromJson(m_page->GetElementInfo().toUtf8()).object();
    // The module name is expected although the parameters given to the page hold nothing but the
    // account.
    QCOMPARE(info.value("module").toString(), QStringLiteral("md_xgsg"));
    QCOMPARE(info.value("width").toInt(), 800);
    QCOMPARE(info.value("height").toInt(), 500);
}

// Without a trading service nothing reads through the missing pointers.
void TestNewStock::noTradingService()
{
    CNewStock page(nullptr, QStringLiteral(R"({"custid":"10000001"})"));
    page.RefreshFormInfo();
    page.setCurrCustId(QString::fromLatin1(kCust));
    page.ClearFormInfo();
    // Even the query button must return quietly when there is no counter: no box and no crash.
    page.findChild<QPushButton*>("pushButton_query")->click();
    QVERIFY(PromptSeam::records().isEmpty());
}

// ---- Requests -------------------------------------------------------------

void TestNewStock::requestFields_data()
{
    QTest::addColumn<QByteArray>("funcid");
    QTest::newRow("today's list") << QByteArray("410225");
    QTest::newRow("quotas") << QByteArray("410224");
    QTest::newRow("maximum") << QByteArray("410410");
    QTest::newRow("subscription") << QByteArray("410411");
    QTest::newRow("batch") << QByteArray("410338");
    QTest::newRow("allotment numbers") << QByteArray("411518");
    QTest::newRow("winning ballots") << QByteArray("411519");
}

// Compares the whole field list of one request, names, values and order together. A field that is
// added, moved or left out fails the row.
void TestNewStock::requestFields()
{
    QFETCH(QByteArray, funcid);
    m_counter->queueRows("410225", threeShares());
    open();
    settle();
    // Read from the login session, as the page is expected to do. An empty code would make the
    // comparisons below say little, so that is ruled out first.
    const QByteArray secuid = m_counter->GetLoginSession(kCust)->GetSecuidList("1").value(0).toLatin1();
    QVERIFY(!secuid.isEmpty());
    // Both history queries send the same fields and differ in the function number alone.
    const Fields dates{{"custid", kCust}, {"strdate", monthStart()}, {"enddate", today()}, {"fundid", kFund},
                       {"stkcode", ""},   {"secuid", ""},           {"qryflag", "1"},    {"count", "200"},
                       {"poststr", ""}};
    // The share used is the STAR CDR 787710 in market "1". "410410" and "410411" look alike but
    // differ: the order also carries the account and quantity, and its bankcode is "1001" where
    // the maximum's is empty. The batch quantity is 0 because no quota is queued in this test.
    QHash<QByteArray, Fields> expected{
        {"410225", {{"market", ""}, {"fundid", kFund}, {"stkcode", ""}, {"ipotype", ""}, {"secuid", ""}}},
        {"410224", {}},
        {"410410", {{"market", "1"}, {"fundid", kFund}, {"stkcode", "787710"}, {"bankcode", ""}, {"bsflag", "0B"},
                    {"price", "42.10"}, {"secuid", secuid}}},
        {"410411", {{"custid", kCust}, {"market", "1"}, {"fundid", kFund}, {"stkcode", "787710"},
                    {"bankcode", "1001"}, {"bsflag", "0B"}, {"price", "42.10"}, {"qty", "0"}, {"secuid", secuid},
                    {"ordergroup", ""}, {"remark", ""}, {"bankpwd", ""}}},
        {"410338", {{"fundid", kFund}, {"bankcode", ""}, {"bsflag", "0B"}, {"num", "1"}, {"ordergroup", "0"},
                    {"remark", ""}, {"detail", "1,787710," + secuid + ",42.10,0;"}}},
        {"411518", dates},
        {"411519", dates},
    };
    // Opening the page has already sent the list, the quotas and a maximum; without this the check
    // could find one of those.
    m_counter->clearRequests();
    if (funcid == "410225" || funcid == "410224") {
        m_page->RefreshFormInfo();
    } else if (funcid == "410410" || funcid == "410411") {
        typeCode(QStringLiteral("787710"));
        settle();
        if (funcid == "410411") {
            // The spin box's value goes out even when it is 0; the page does not stop the order
            // for it.
            spin()->setValue(0);   // quantity 0 goes out as "0"
            button("pushButton_buy")->click();
        }
    } else if (funcid == "410338") {
        CNewStockWidget* panel = openPanel();
        // Row 1 of the panel is 787710, the same share as in the expected batch entry.
        clickCell(panel->grid(), 1, 0);
        panel->buyButton()->click();
    } else {
        m_page->querySwitchBar()->SetCurSel(funcid == "411518" ? 1 : 2, true);
    }
    const QList<SimCounter::Recorded> requests = sent(funcid);
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.last().fields, expected.value(funcid));
}

// ---- Today's list -----------------------------------------------------------

void TestNewStock::todayList()
{
    QList<SimCounter::Row> rows = threeShares();
    // A second row with code 732296 shows which parts go by row and which by code: the grid, the
    // name box and the batch rows keep four entries, the lookup by code has three.
    rows.append(share("732296", "华勤再次", "1", "80.90", "", "1"));   // the same code twice
    loadList(rows);
    ComDataModel* m = model(m_page->todayGrid());
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(m->getData(0, 2), u("华勤申购(沪)"));
    QCOMPARE(m->getData(1, 2), u("九号存托(科CDR)"));
    QCOMPARE(m->getData(1, 7), QStringLiteral("CDR"));
    QCOMPARE(m->getData(2, 2), u("同宇新材(创企)"));
    QCOMPARE(m->getData(2, 8), u("目前未盈利,存在投票权差异,不具有协议控制架构,注册制"));
    QCOMPARE(m->getData(0, 0), u("申购"));
    QCOMPARE(m->getData(2, 1), u("已申购"));
    // "已申购" is red in the status column only; other cells keep the default colour.
    QCOMPARE(m->data(m->index(2, 1), Qt::ForegroundRole).value<QColor>(), QColor("#FF2A48"));
    QCOMPARE(m->data(m->index(3, 1), Qt::ForegroundRole).value<QColor>(), QColor("#FF2A48"));
    // An invalid value means that the model sets no colour of its own, so the cell is drawn in the
    // default one.
    QVERIFY(!m->data(m->index(0, 1), Qt::ForegroundRole).isValid());
    QVERIFY(!m->data(m->index(2, 2), Qt::ForegroundRole).isValid());
    QVERIFY(!m->data(m->index(2, 0), Qt::ForegroundRole).isValid());

    QCOMPARE(names()->count(), 4);
    // The name box holds the plain name; the tag appears in the grid and in the batch rows.
    QCOMPARE(names()->itemText(3), u("华勤再次"));
    QCOMPARE(m_page->newStocks().size(), 3);
    QCOMPARE(m_page->newStocks().value("732296").stkname, u("华勤再次"));   // the later row wins
    QCOMPARE(m_page->batchRows().size(), 4);
    QCOMPARE(m_page->batchRows().at(1).value("stkname"), u("九号存托(科CDR)"));
    // The form shows the first share, by the record its code now has.
    QCOMPARE(code()->text(), QStringLiteral("732296"));
    // The form looks up the first code, 732296, and finds the record of the fourth row, which has
    // replaced the first.
    QCOMPARE(names()->currentText(), u("华勤再次"));
}

void TestNewStock::todayListEmptyAndFailed()
{
    loadList(threeShares());
    // A text the page did not set itself; if it is still there at the end, neither answer has
    // touched the form.
    code()->setText(QStringLiteral("12345"));
    m_counter->queueFailure("410225", u("系统忙"));
    m_page->querySwitchBar()->SetCurSel(0, true);
    settle();
    QCOMPARE(model(m_page->todayGrid())->rowCount(), 3);   // a failure changes nothing, silently
    QVERIFY(PromptSeam::records().isEmpty());

    // An empty answer is a success, unlike the failure above: it clears the grid, the name box,
    // the lookup and the batch rows.
    m_counter->queueRows("410225", {});
    m_page->querySwitchBar()->SetCurSel(0, true);
    settle();
    QCOMPARE(model(m_page->todayGrid())->rowCount(), 0);
    QCOMPARE(names()->count(), 0);
    QVERIFY(m_page->newStocks().isEmpty());
    QVERIFY(m_page->batchRows().isEmpty());
    QCOMPARE(code()->text(), QStringLiteral("12345"));
}

void TestNewStock::firstShareholderCode()
{
    m_counter->queueRows("410225", threeShares());
    // This account has two shareholder codes in market "1", so the test can see that the first is
    // taken. The share in market "2" gets the code of its own market.
    open("10000002");
    settle();
    const QStringList sh = m_counter->GetLoginSession("10000002")->GetSecuidList("1");
    QCOMPARE(sh.size(), 2);
    QCOMPARE(m_page->newStocks().value("787710").secuid, sh.first());
    QCOMPARE(m_page->batchRows().at(0).value("secuid"), sh.first());
    QCOMPARE(m_page->newStocks().value("301630").secuid,
             m_counter->GetLoginSession("10000002")->GetSecuidList("2").value(0));
}

void TestNewStock::quotas()
{
    // The row of market "1" carries two quotas: "maxqty" for the Shanghai label and "maxqty1" for
    // the STAR label.
    m_counter->queueRows("410224", {SimCounter::row({{"market", "1"}, {"maxqty", "1234567"}, {"maxqty1", "4000"}})});
    open();
    settle();
    QCOMPARE(label("label_hu_v")->text(), QStringLiteral("1,234,567"));
    QCOMPARE(label("label_ke_v")->text(), QStringLiteral("4,000"));
    QCOMPARE(label("label_shen_v")->text(), QStringLiteral("0"));   // no Shenzhen row: unchanged
    CNewStockWidget* panel = openPanel();
    // The panel is expected to show the same texts as the page, thousands separators included.
    QCOMPARE(panel->findChild<QLabel*>("label_shen_v")->text(), QStringLiteral("0"));
    QCOMPARE(panel->findChild<QLabel*>("label_hu_v")->text(), QStringLiteral("1,234,567"));
}

// ---- Choosing a share -------------------------------------------------------

void TestNewStock::chooseShare_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("typing the code") << QStringLiteral("code");
    QTest::newRow("picking the name") << QStringLiteral("name");
    QTest::newRow("clicking 申购") << QStringLiteral("click");
    QTest::newRow("double-clicking the row") << QStringLiteral("double");
}

// The four ways of choosing must end in the same form: code, name, price, tag, maximum and
// quantity of the third share.
void TestNewStock::chooseShare()
{
    QFETCH(QString, way);
    loadList(threeShares());
    // A code the page puts into the edit is seen by the edit again, as a
    // typed one: a choice by name or in the grid may ask twice.
    m_counter->queueRows("410410", {maxRow("6000", "0")});
    // The second answer matters when the page asks twice: without it, the later request could
    // replace the 6000 with something else.
    m_counter->queueRows("410410", {maxRow("6000", "0")});
    if (way == "code")
        typeCode(QStringLiteral("301630"));
    else if (way == "name")
        names()->setCurrentIndex(2);
    else if (way == "click")
        clickCell(m_page->todayGrid(), 2, 0);
    else   // the view's own double-click signal, as a double click gives it
        emit GetGridTableView(m_page->todayGrid())->tableWidget()->doubleClicked(
            GetGridTableView(m_page->todayGrid())->mapFromModel(model(m_page->todayGrid())->index(2, 3)));
    // The form is checked once nothing is pending, as a repeated request may still be on its way.
    settle();
    const QList<SimCounter::Recorded> asked = sent("410410");
    QVERIFY(!asked.isEmpty());
    // However many times the maximum was asked, each request must carry the chosen code in field 2
    // and not that of the share shown before.
    for (const SimCounter::Recorded& r : asked)
        QCOMPARE(r.fields.value(2).second, QByteArray("301630"));
    QCOMPARE(code()->text(), QStringLiteral("301630"));
    QCOMPARE(names()->currentText(), u("同宇新材"));
    QCOMPARE(price()->text(), QStringLiteral("58.70"));
    QCOMPARE(m_page->boardTag(), u("(创企)"));
    // The subscribable quantity is 0, so the most, 6000, is what both the label and the quantity
    // show.
    LUMO_TRY_COMPARE(spin()->value(), 6000);
    QCOMPARE(label("label_maxcanbuy_v")->text(), QStringLiteral("6000"));
    QCOMPARE(label("label_total_vol")->text(), u("六千 股"));
}

// For answers with numbers, "kind" is subscribable/most: "5000/9000" means 5000 subscribable out
// of 9000. The other kinds are failures, and -1 as the value says that no quantity is set.
void TestNewStock::maximumAnswer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");
    QTest::newRow("subscribable below the most") << "5000/9000" << "5000" << 5000;
    QTest::newRow("subscribable 0") << "0/9000" << "9000" << 9000;
    QTest::newRow("subscribable above") << "12000/9000" << "9000" << 9000;
    // The quantity text was cleared while the code was typed; the value is unchanged.
    QTest::newRow("the quantity it had") << "0/700" << "700" << 700;
    QTest::newRow("timeout") << "timeout" << u("请求超时") << -1;
    // The failure text queued for this row is "价格错", yet the label has to show the page's own
    // wording.
    QTest::newRow("other failure") << "failure" << u("委托价格错误") << -1;
}

void TestNewStock::maximumAnswer()
{
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(int, value);
    loadList(threeShares());
    // Gives the row "0/700" its point: setting a spin box to the value it already has emits no
    // change signal, and the text and the words must come back all the same.
    spin()->setValue(700);
    if (kind == "timeout") {
        m_counter->queueTimeout("410410");
    } else if (kind == "failure") {
        m_counter->queueFailure("410410", u("价格错"));
    } else {
        const QStringList parts = kind.split('/');
        // maxRow() takes the most first, so the two parts of "kind" are passed in the opposite
        // order.
        m_counter->queueRows("410410", {maxRow(parts.at(1).toLatin1().constData(), parts.at(0).toLatin1().constData())});
    }
    typeCode(QStringLiteral("787710"));
    settle();
    QCOMPARE(label("label_maxcanbuy_v")->text(), shown);
    if (value >= 0) {
        QCOMPARE(spin()->value(), value);
        QCOMPARE(label("label_total_vol")->text(), NumberToBigChinese(value) + u(" 股"));
        // A successful maximum leaves the focus in the quantity, ready for editing.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(spin()));
    } else {
        QCOMPARE(spin()->text(), QString());
        QCOMPARE(spin()->value(), 700);   // only the text is cleared
    }
}

void TestNewStock::lateMaximumDropped()
{
    loadList(threeShares());
    m_counter->queueRows("410410", {maxRow("1000", "0")});
    m_counter->queueRows("410410", {maxRow("2000", "0")});
    // The first maximum is held back for 300 ms and the second comes at once, so 1000 arrives
    // after 2000. The label and the quantity must keep 2000, the answer for the share now in the
    // form.
    m_counter->setDelay("410410", 300);
    typeCode(QStringLiteral("787710"));
    m_counter->setDelay("410410", 0);
    typeCode(QStringLiteral("301630"));
    settle();
    // Two requests prove that the first answer was really on its way and was dropped on arrival.
    QCOMPARE(sent("410410").size(), 2);
    QCOMPARE(label("label_maxcanbuy_v")->text(), QStringLiteral("2000"));
    QCOMPARE(spin()->value(), 2000);
}

void TestNewStock::quantityWords()
{
    open(kCust, false);
    // A new page starts with quantity 0, which reads as "零" and not as a dash.
    QCOMPARE(label("label_total_vol")->text(), u("零 股"));
    spin()->setValue(5000);
    QCOMPARE(label("label_total_vol")->text(), u("五千 股"));
    spin()->clear();
    QEvent poke(QEvent::User);
    // Clearing the text does not change the spin box's value, so no change is signalled; the next
    // event is what turns the words into "-".
    QCoreApplication::sendEvent(spin(), &poke);
    QCOMPARE(label("label_total_vol")->text(), QStringLiteral("-"));
}

void TestNewStock::selectAllOnFocus_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("selected");
    QTest::newRow("select all") << 1 << QStringLiteral("4500");
    QTest::newRow("cursor at the end") << 0 << QString();
}

void TestNewStock::selectAllOnFocus()
{
    QFETCH(int, setting);
    QFETCH(QString, selected);
    m_counter->settings().selectAllOnFocus = setting;   // read once, when the page is built
    open(kCust, false);
    spin()->setValue(4500);
    // Moves the focus away first, so that the next line gives a real focus change to react to.
    price()->setFocus();
    spin()->setFocus(Qt::OtherFocusReason);
    // The selection belongs to the line edit inside the spin box, not to the spin box itself.
    auto* edit = spin()->findChild<QLineEdit*>();
    QVERIFY(edit);
    QCOMPARE(edit->selectedText(), selected);
    // "4500" has four characters, so position 4 is behind the last one.
    if (selected.isEmpty())
        QCOMPARE(edit->cursorPosition(), 4);
}

void TestNewStock::typingCodes()
{
    loadList(threeShares());
    spin()->setValue(500);
    // Five digits are no complete code: the name, price, maximum and quantity text of the share
    // shown before are emptied, and nothing is asked.
    typeCode(QStringLiteral("30163"));
    QCOMPARE(names()->currentIndex(), -1);
    QCOMPARE(price()->text(), QString());
    QCOMPARE(label("label_maxcanbuy_v")->text(), QString());
    QCOMPARE(spin()->text(), QString());
    QVERIFY(sent("410410").isEmpty());

    QTest::keyClick(code(), Qt::Key_0);   // the sixth digit of a listed code
    QCOMPARE(names()->currentText(), u("同宇新材"));
    QCOMPARE(price()->text(), QStringLiteral("58.70"));
    QCOMPARE(sent("410410").size(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(spin()));

    typeCode(QStringLiteral("600000"));   // not among today's shares
    const PromptRecord box = waitPrompt(u("新股"));
    QCOMPARE(box.text, u("您输入的申购代码无效,请点右侧列表申购按钮直接申购。\n\n如果确认申购代码无误,也可在股票买入菜单直接申购。"));
    QCOMPARE(box.buttons, QStringList{u("确定")});
    QCOMPARE(spin()->value(), 0);
    QCOMPARE(label("label_total_vol")->text(), u("零 股"));
    QCOMPARE(price()->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(spin()));
    // Still the one request for 301630: an unlisted code is not sent to the counter.
    QCOMPARE(sent("410410").size(), 1);

    // The same code again after emptying the edit (pasted) is not handled again.
    PromptSeam::clear();
    // The edit is shown its empty text before the code is set again, so the test covers a real
    // change back to the same code.
    code()->clear();
    QEvent poke(QEvent::User);
    QCoreApplication::sendEvent(code(), &poke);
    code()->setText(QStringLiteral("600000"));
    QCoreApplication::sendEvent(code(), &poke);
    QCoreApplication::processEvents();
    QVERIFY(PromptSeam::records().isEmpty());

    // Again with the quantity already 0: the words still show.
    PromptSeam::clear();
    // It has to be a different code, as the same one would not be handled again.
    typeCode(QStringLiteral("600001"));
    waitPrompt(u("新股"));
    QCOMPARE(spin()->value(), 0);
    QCOMPARE(label("label_total_vol")->text(), u("零 股"));
}

// Return in the price moves to the quantity, Enter there moves to the button, and Return on the
// button starts the order.
void TestNewStock::returnChain()
{
    loadList(threeShares());
    price()->setFocus();
    QTest::keyClick(price(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(spin()));
    QTest::keyClick(spin(), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button("pushButton_buy")));
    // The confirmation is answered while the key event is still running, so its answer must be
    // waiting beforehand.
    PromptSeam::pushAnswer(QDialog::Rejected);
    QTest::keyClick(button("pushButton_buy"), Qt::Key_Return);
    QCOMPARE(waitPrompt(u("新股申购"), QString()).kind, QStringLiteral("question"));
    QVERIFY(sent("410411").isEmpty());
}

// ---- Single order -----------------------------------------------------------

void TestNewStock::orderChecks()
{
    loadList(threeShares());
    // An unlisted code set by the program, with an event for the edit to notice it. That gives the
    // edit's box, which is cleared away so that the button's own check can be counted alone.
    code()->setText(QStringLiteral("600000"));
    QEvent poke(QEvent::User);
    QCoreApplication::sendEvent(code(), &poke);   // the edit's own box comes first
    QCOMPARE(waitPrompt(u("新股")).kind, QStringLiteral("information"));
    PromptSeam::clear();
    button("pushButton_buy")->click();
    QCOMPARE(waitPrompt(u("新股")).kind, QStringLiteral("information"));
    QCOMPARE(PromptSeam::records().size(), 1);   // no confirmation after the check failed

    // A listed code without a name asks, then reports the missing name.
    typeCode(QStringLiteral("787710"));
    settle();
    PromptSeam::clear();
    // Takes away the name but leaves the code, which the page can still find in today's list.
    names()->setCurrentIndex(-1);
    button("pushButton_buy")->click();
    const QList<PromptRecord> records = PromptSeam::records();
    // Shows the order of the checks: the question comes first and is accepted by the seam, and
    // then the missing name stops the order.
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).kind, QStringLiteral("question"));
    QCOMPARE(records.at(1).title, u("申购"));
    QCOMPARE(records.at(1).text, u("没有查到对应的新股信息!"));
    QVERIFY(sent("410411").isEmpty());

    // "取消" sends nothing.
    PromptSeam::clear();
    // Brings back a complete choice, so that the refusal is the one reason for nothing being sent.
    names()->setCurrentIndex(1);
    PromptSeam::pushAnswer(QDialog::Rejected);
    button("pushButton_buy")->click();
    QCOMPARE(PromptSeam::records().size(), 1);
    QVERIFY(sent("410411").isEmpty());
}

// One tag without a risk line and two with different ones, so that the tag can be seen to reach
// the text.
void TestNewStock::confirmation_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tag");
    QTest::newRow("no risk tag") << "732296" << u("(沪)");
    QTest::newRow("STAR CDR") << "787710" << u("(科CDR)");
    QTest::newRow("ChiNext company") << "301630" << u("(创企)");
}

void TestNewStock::confirmation()
{
    QFETCH(QString, code);
    QFETCH(QString, tag);
    loadList(threeShares());
    typeCode(code);
    settle();
    spin()->setValue(1500);
    PromptSeam::clear();
    button("pushButton_buy")->click();
    const QList<PromptRecord> records = PromptSeam::records();
    QCOMPARE(records.size(), 1);
    const PromptRecord& q = records.first();
    QCOMPARE(q.title, u("新股申购"));
    // The expected text comes from the shared rule, whose wording has its own test. What counts
    // here is that the page hands over its name, price, quantity and tag.
    QCOMPARE(q.text, NewShareRules::subscribeConfirmation(names()->currentText(), price()->text(), 1500, tag));
    QVERIFY(q.sideStyle.contains(QStringLiteral("255, 43, 72")));
    QCOMPARE(q.buttons, (QStringList{u("确定"), u("取消")}));
    QCOMPARE(sent("410411").size(), 1);
    // The quantity is field 7 of an order, behind account, market, fund account, code, bank code,
    // side and price.
    QCOMPARE(sent("410411").first().fields.value(7), qMakePair(QByteArray("qty"), QByteArray("1500")));
}

void TestNewStock::orderAnswer()
{
    loadList(threeShares());
    typeCode(QStringLiteral("787710"));
    settle();
    m_counter->clearRequests();
    // Two rows are queued, and the box has to show the order number of the last, 12345.
    m_counter->queueRows("410411", {SimCounter::row({{"ordersno", "777"}}), SimCounter::row({{"ordersno", "12345"}})});
    button("pushButton_buy")->click();
    const PromptRecord box = waitPrompt(u("委托应答"));
    QCOMPARE(box.text, u("委托成功,委托序号:12345"));
    QVERIFY(sent("410225").isEmpty());   // the list is asked again a second later, not at once
    // A successful order empties code, price and quantity but leaves the name box as it is.
    QCOMPARE(code()->text(), QString());
    QCOMPARE(price()->text(), QString());
    QCOMPARE(spin()->text(), QString());
    QCOMPARE(names()->currentText(), u("九号存托"));
    QVERIFY(button("pushButton_buy")->isEnabled());
    // Waits for the delayed reload, which has to come exactly once.
    LUMO_TRY_COMPARE(sent("410225").size(), 1);
    QEvent poke(QEvent::User);
    QCoreApplication::sendEvent(spin(), &poke);
    QCOMPARE(label("label_total_vol")->text(), QStringLiteral("-"));

    // Without a new choice "申购(S)" reports the empty code.
    PromptSeam::clear();
    // The name is still selected, but the emptied code is what the button checks, so no order can
    // go out twice by a second press.
    button("pushButton_buy")->click();
    QCOMPARE(waitPrompt(u("新股")).kind, QStringLiteral("information"));
}

// The list is reloaded while the confirmation is open: the reload puts its
// first share into the form, and the order still goes for the confirmed one.
void TestNewStock::orderKeepsTheConfirmedShare()
{
    loadList(threeShares());
    typeCode(QStringLiteral("787710"));
    settle();
    spin()->setValue(1500);
    m_counter->clearRequests();
    m_counter->queueRows("410225", threeShares());
    // With the seam off, a real dialog opens and runs its own event loop, in which the reload can
    // be answered.
    PromptSeam::setActive(false);
    bool reloaded = false;
    ModalGuard::instance()->answerNext([this, &reloaded](QWidget* modal) {
        // The dialog may go away while the reload is awaited, so it is held by a pointer that then
        // turns null.
        QPointer<QDialog> question(qobject_cast<QDialog*>(modal));
        m_page->RefreshFormInfo();
        reloaded = QTest::qWaitFor([this]() { return !sent("410225").isEmpty() && m_counter->pendingAnswers() == 0; });
        // Switched back on before the dialog is accepted, so that the order's answer box is
        // recorded and does not open as a dialog that nobody answers.
        PromptSeam::setActive(true);
        if (question)
            question->accept();
    });
    button("pushButton_buy")->click();
    PromptSeam::setActive(true);
    QVERIFY(reloaded);
    QCOMPARE(code()->text(), QStringLiteral("732296"));   // the reload's first share
    const QList<SimCounter::Recorded> orders = sent("410411");
    QCOMPARE(orders.size(), 1);
    // Code, price and quantity have to be those taken before the question was shown; read from the
    // form afterwards, they would be those of 732296.
    QCOMPARE(orders.first().fields.value(3), qMakePair(QByteArray("stkcode"), QByteArray("787710")));
    QCOMPARE(orders.first().fields.value(6), qMakePair(QByteArray("price"), QByteArray("42.10")));
    QCOMPARE(orders.first().fields.value(7), qMakePair(QByteArray("qty"), QByteArray("1500")));
}

void TestNewStock::orderFailure()
{
    loadList(threeShares());
    typeCode(QStringLiteral("787710"));
    settle();
    spin()->setValue(500);
    m_counter->clearRequests();
    // The number and bracket in front are not shown: of "-150906[100]资金不足" the box has "资金不足".
    m_counter->queueFailure("410411", u("-150906[100]资金不足"));
    button("pushButton_buy")->click();
    const PromptRecord box = waitPrompt(u("委托"));
    QCOMPARE(box.text, u("资金不足"));
    // After a failure the form stays filled, unlike after a success, so that the order can be
    // corrected and sent again.
    QCOMPARE(code()->text(), QStringLiteral("787710"));
    QCOMPARE(spin()->value(), 500);
    QVERIFY(button("pushButton_buy")->isEnabled());
}

void TestNewStock::orderPendingAndRefused()
{
    loadList(threeShares());
    typeCode(QStringLiteral("787710"));
    settle();
    // The delay keeps the first order unanswered while the button is pressed again by mouse and by
    // key.
    m_counter->setDelay("410411", 200);
    button("pushButton_buy")->click();
    QVERIFY(!button("pushButton_buy")->isEnabled());
    button("pushButton_buy")->click();
    QTest::keyClick(button("pushButton_buy"), Qt::Key_Return);
    QCOMPARE(sent("410411").size(), 1);
    // The shortcut must still be there while the button waits for the answer.
    QCOMPARE(button("pushButton_buy")->shortcut(), QKeySequence(Qt::Key_S));
    LUMO_TRY_VERIFY(button("pushButton_buy")->isEnabled());
    settle();

    m_counter->setDelay("410411", 0);
    // Here the send itself is refused and no answer will come, so the button has to be freed at
    // once.
    m_counter->refuseNextSend("410411");
    typeCode(QStringLiteral("787710"));   // the answer emptied the form
    settle();
    PromptSeam::clear();
    button("pushButton_buy")->click();
    QCOMPARE(waitPrompt(u("提示")).text, u("请求失败!"));
    QVERIFY(button("pushButton_buy")->isEnabled());
}

// ---- Delivery of the list ---------------------------------------------------

void TestNewStock::delivery_data()
{
    QTest::addColumn<SimCounter::Delivery>("delivery");
    QTest::newRow("from the counter's thread") << SimCounter::Delivery::WorkerThread;
    QTest::newRow("on the GUI thread") << SimCounter::Delivery::GuiThread;
}

// The list may arrive on the counter's own thread or on the GUI thread; both must fill the grid
// and then ask the maximum for the first share.
void TestNewStock::delivery()
{
    QFETCH(SimCounter::Delivery, delivery);
    m_counter->setDelivery("410225", delivery);
    m_counter->queueRows("410225", threeShares());
    open();
    LUMO_TRY_COMPARE(model(m_page->todayGrid())->rowCount(), 3);
    LUMO_TRY_VERIFY(!sent("410410").isEmpty());
    QCOMPARE(sent("410410").first().fields.value(2).second, QByteArray("732296"));
    settle();
}

void TestNewStock::deliveryToAGonePage_data()
{
    delivery_data();
}

// The host deletes the page while its list is on the way: the answer finds
// no page and the counter's thread is not held.
void TestNewStock::deliveryToAGonePage()
{
    // The answer is held for 100 ms, and the page is deleted in the meantime.
    QFETCH(SimCounter::Delivery, delivery);
    m_counter->setDelivery("410225", delivery);
    m_counter->setDelay("410225", 100);
    m_counter->queueRows("410225", threeShares());
    open();
    m_page.reset();
    settle();
    // An answer that had still been handled would have asked the maximum for the first share.
    QVERIFY(sent("410410").isEmpty());
}

void TestNewStock::staleAnswersAfterSwitch()
{
    m_counter->queueRows("410225", threeShares());
    m_counter->queueRows("410224", {SimCounter::row({{"market", "1"}, {"maxqty", "5000"}, {"maxqty1", "1"}})});
    // Holds back the answers for the first account; the delays are lifted again before the switch,
    // so that those for the second account come first.
    m_counter->setDelay("410225", 200);
    m_counter->setDelay("410224", 200);
    open();
    m_counter->setDelay("410225", 0);
    m_counter->setDelay("410224", 0);
    m_page->setCurrCustId(QStringLiteral("10000002"));   // before the first answers came
    settle();
    // The second account has no rows queued. Three rows here, or 5000 in the quota, would be the
    // first account's late answers.
    QCOMPARE(model(m_page->todayGrid())->rowCount(), 0);
    QCOMPARE(label("label_hu_v")->text(), QStringLiteral("0"));
    QCOMPARE(sent("410225").size(), 2);

    // An order answer is shown and frees its button whatever the session.
    m_counter->queueRows("410225", threeShares());
    m_page->RefreshFormInfo();
    settle();
    typeCode(QStringLiteral("787710"));
    settle();
    m_counter->setDelay("410411", 200);
    m_counter->queueRows("410411", {SimCounter::row({{"ordersno", "55"}})});
    button("pushButton_buy")->click();
    QVERIFY(!button("pushButton_buy")->isEnabled());
    // Switches the account while the order is unanswered. Unlike list and quotas, this answer must
    // not be dropped: the user has to learn the result, and the button is waiting for it.
    m_page->setCurrCustId(QString::fromLatin1(kCust));
    QCOMPARE(waitPrompt(u("委托应答")).text, u("委托成功,委托序号:55"));
    QVERIFY(button("pushButton_buy")->isEnabled());
}

// ---- Batch order -------------------------------------------------------------

CNewStockWidget* TestNewStock::openPanel()
{
    button("pushButton_buys")->click();
    const QList<CCommonDlg*> dialogs = m_page->findChildren<CCommonDlg*>();
    if (dialogs.isEmpty())
        return nullptr;
    return dialogs.last()->findChild<CNewStockWidget*>();
}

void TestNewStock::batchDialogAndOrder()
{
    // Market "1" gives 5000 for Shanghai and 3000 for STAR, market "2" gives 4000 for Shenzhen.
    // Each is below the shares' limit of 9000, so these become the default quantities.
    m_counter->queueRows("410224", {SimCounter::row({{"market", "1"}, {"maxqty", "5000"}, {"maxqty1", "3000"}}),
                                    SimCounter::row({{"market", "2"}, {"maxqty", "4000"}, {"maxqty1", "0"}})});
    loadList(threeShares());
    CNewStockWidget* panel = openPanel();
    QVERIFY(panel);
    auto* dialog = qobject_cast<CCommonDlg*>(panel->window());
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), u("一键批量申购新股"));
    QCOMPARE(dialog->size(), QSize(1024, 480));
    // Modal for its window, which still lets the test go on while the dialog is open.
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QVERIFY(dialog->isVisible());
    QCOMPARE(panel->defaultQuantities(), (QList<qint64>{5000, 3000, 4000}));

    for (int r = 0; r < 3; ++r)
        clickCell(panel->grid(), r, 0);
    m_counter->queueRows("410338", {SimCounter::row({{"orderedcnt", "3"}, {"failedcnt", "0"}, {"errdetail", ""}})});
    panel->buyButton()->click();
    const QList<SimCounter::Recorded> batch = sent("410338");
    QCOMPARE(batch.size(), 1);
    QCOMPARE(batch.first().fields.value(3).second, QByteArray("3"));
    // The detail ends with ";", so splitting leaves an empty last part, and the order of the
    // entries is not fixed, hence the sorting.
    QByteArrayList entries = batch.first().fields.value(6).second.split(';');
    QCOMPARE(entries.takeLast(), QByteArray());
    std::sort(entries.begin(), entries.end());
    const QByteArray sh = m_counter->GetLoginSession(kCust)->GetSecuidList("1").value(0).toLatin1();
    const QByteArray sz = m_counter->GetLoginSession(kCust)->GetSecuidList("2").value(0).toLatin1();
    QCOMPARE(entries, (QByteArrayList{"1,732296," + sh + ",80.80,5000", "1,787710," + sh + ",42.10,3000",
                                      "2,301630," + sz + ",58.70,4000"}));
    const PromptRecord box = waitPrompt(u("批量委托应答"));
    QCOMPARE(box.text, u("新股申购成功数：3,失败数:0\n全部委托成功\n\n委托结果情况当日委托中查看"));
    QVERIFY(dialog->isHidden());
    QCOMPARE(m_page->findChildren<CCommonDlg*>().size(), 1);   // hidden, not deleted
    QVERIFY(sent("410225").isEmpty());
    // As after a single order, today's list is asked again once, a little later.
    LUMO_TRY_COMPARE(sent("410225").size(), 1);
}

void TestNewStock::batchFailureKeepsDialog()
{
    loadList(threeShares());
    CNewStockWidget* panel = openPanel();
    clickCell(panel->grid(), 0, 0);
    // As with a single order, the part up to the bracket is cut off before the text is shown.
    m_counter->queueFailure("410338", u("-1[2]批量委托失败"));
    panel->buyButton()->click();
    QCOMPARE(waitPrompt(u("委托")).text, u("批量委托失败"));
    // The panel closes on success alone; after a failure it stays open with its choice.
    QVERIFY(panel->window()->isVisible());
    QVERIFY(panel->buyButton()->isEnabled());
    QCOMPARE(panel->model()->getData(0, 0), QStringLiteral("1"));   // the choice stays
}

// The list was reloaded with other codes while the panel was open.
void TestNewStock::batchCodesGone()
{
    loadList(threeShares());
    CNewStockWidget* panel = openPanel();
    // The choices are 732296 and 301630; the reload below leaves just the second in today's list.
    clickCell(panel->grid(), 0, 0);
    clickCell(panel->grid(), 2, 0);
    m_counter->queueRows("410225", {share("301630", "同宇新材", "2", "58.70", "9")});
    m_page->RefreshFormInfo();
    settle();
    QCOMPARE(m_page->newStocks().size(), 1);
    // The warning is required: the test fails if the page does not report the code it leaves out.
    QTest::ignoreMessage(QtWarningMsg, "CNewStock-OnHandleBuys: no longer listed, left out: 732296");
    panel->buyButton()->click();
    QCOMPARE(sent("410338").size(), 1);
    // The count sent has to match the entries left, 1, and not the two that were chosen.
    QCOMPARE(sent("410338").first().fields.value(3).second, QByteArray("1"));
    QVERIFY(sent("410338").first().fields.value(6).second.startsWith("2,301630,"));
    settle();

    // No entry left: nothing is sent, and the failure box shows.
    CNewStockWidget* second = openPanel();
    QVERIFY(second);
    clickCell(second->grid(), 0, 0);
    // Now the only code chosen in the second panel is gone too, which leaves an empty batch.
    m_counter->queueRows("410225", {share("001512", "华源存托", "2", "8.56", "1")});
    m_page->RefreshFormInfo();
    settle();
    m_counter->clearRequests();
    PromptSeam::clear();
    QTest::ignoreMessage(QtWarningMsg, "CNewStock-OnHandleBuys: no longer listed, left out: 301630");
    second->buyButton()->click();
    QVERIFY(sent("410338").isEmpty());
    // Nothing was refused: no failure box, and the panel stays usable.
    QCOMPARE(PromptSeam::records().size(), 2);   // the two confirmations
    QVERIFY(second->buyButton()->isEnabled());
    QVERIFY(second->window()->isVisible());
}

void TestNewStock::batchOneAtATime()
{
    loadList(threeShares());
    CNewStockWidget* panel = openPanel();
    clickCell(panel->grid(), 1, 0);
    // Keeps the batch unanswered long enough to press the button a second time.
    m_counter->setDelay("410338", 200);
    panel->buyButton()->click();
    QVERIFY(!panel->buyButton()->isEnabled());
    panel->buyButton()->click();
    QCOMPARE(sent("410338").size(), 1);
    LUMO_TRY_VERIFY(panel->buyButton()->isEnabled());
    settle();

    m_counter->setDelay("410338", 0);
    // A refused send has to free the button and leave the panel open, as there will be no answer
    // to do it.
    m_counter->refuseNextSend("410338");
    PromptSeam::clear();
    CNewStockWidget* next = openPanel();
    clickCell(next->grid(), 1, 0);
    next->buyButton()->click();
    QCOMPARE(waitPrompt(u("提示")).text, u("请求失败!"));
    QVERIFY(next->buyButton()->isEnabled());
    QVERIFY(next->window()->isVisible());
}

void TestNewStock::batchBeforeQuotas()
{
    // The quotas fail, so the page has none when the panel opens: the default quantities are 0 and
    // the amounts 0.00, although the shares' own limit is 9000.
    m_counter->queueFailure("410224", u("忙"));
    loadList(threeShares());
    CNewStockWidget* panel = openPanel();
    QCOMPARE(panel->defaultQuantities(), (QList<qint64>{0, 0, 0}));
    // The label stays empty here, while quotas() expects "0" for a market that was missing from a
    // successful answer.
    QCOMPARE(panel->findChild<QLabel*>("label_hu_v")->text(), QString());
    QCOMPARE(panel->model()->getData(2, 6), QStringLiteral("0.00"));
}

// The account goes while a confirmation is open: what was confirmed is not
// sent on the account the page shows now (nor after a logout), and ends as a
// refused send does; back on the same account it goes out for it.
void TestNewStock::confirmedForAnotherAccount_data()
{
    QTest::addColumn<QString>("order");      // "single", or the batch question answered: "batch1", "batch2"
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("sentForIt");
    QTest::newRow("single, another account chosen") << "single" << "other" << false;
    QTest::newRow("single, the account logged out") << "single" << "logout" << false;
    // Coming back to the same account before confirming is no change, so the order is expected to
    // go out.
    QTest::newRow("single, another account and back") << "single" << "back" << true;
    QTest::newRow("batch, another account in the first question") << "batch1" << "other" << false;
    QTest::newRow("batch, logged out in the second question") << "batch2" << "logout" << false;
    QTest::newRow("batch, another account and back") << "batch1" << "back" << true;
}

void TestNewStock::confirmedForAnotherAccount()
{
    QFETCH(QString, order);
    QFETCH(QString, change);
    QFETCH(bool, sentForIt);
    const bool single = order == "single";
    const QByteArray funcid = single ? "410411" : "410338";
    loadList(threeShares());
    CNewStockWidget* panel = nullptr;
    if (single) {
        typeCode(QStringLiteral("787710"));
        settle();
    } else {
        panel = openPanel();
        clickCell(panel->grid(), 1, 0);
    }
    m_counter->clearRequests();
    PromptSeam::clear();
    // The switch reloads the list with the same shares: only the account differs.
    m_counter->queueRows("410225", threeShares());
    m_counter->queueRows("410225", threeShares());
    int asked = 0;
    // Runs while a real question is open: it changes the account and then presses the confirm
    // button, so the page must compare the accounts after the question, not before.
    auto changeThenAccept = [this, change, &asked](QWidget* question) {
        ++asked;
        if (change == "logout")
            m_counter->logout(kCust);
        else
            m_page->setCurrCustId(QStringLiteral("10000002"));
        if (change == "back")
            m_page->setCurrCustId(QString::fromLatin1(kCust));
        // Boxes after this question are recorded by the seam: the second batch question, or the
        // box that says the request failed.
        PromptSeam::setActive(true);
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("ok_btn")), Qt::LeftButton);
    };
    PromptSeam::setActive(false);
    if (order == "batch2") {
        // For "batch2" the first question is simply confirmed, so that the change comes in the
        // second.
        ModalGuard::instance()->answerNext([](QWidget* question) {
            QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("ok_btn")), Qt::LeftButton);
        });
    }
    ModalGuard::instance()->answerNext(changeThenAccept);
    // Makes the log line about the changed account part of the expectation for the rows in which
    // nothing is sent.
    if (!sentForIt)
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("not sent: the account")));
    QPushButton* start = single ? button("pushButton_buy") : panel->buyButton();
    QTest::mouseClick(start, Qt::LeftButton);
    // The change must have happened exactly once; otherwise the checks below would pass without
    // testing anything.
    LUMO_TRY_COMPARE(asked, 1);
    PromptSeam::setActive(true);
    settle();
    ModalGuard::instance()->takeClosed();
    const QList<SimCounter::Recorded> orders = sent(funcid);
    if (sentForIt) {
        QCOMPARE(orders.size(), 1);
        // It must have gone out for the account that confirmed it.
        QCOMPARE(orders.first().custid, QByteArray(kCust));
        return;
    }
    QVERIFY(orders.isEmpty());
    QCOMPARE(waitPrompt(u("提示")).text, u("请求失败!"));
    // The same end as for a refused send: the button can be used again.
    QVERIFY(start->isEnabled());
}

// A second start while a batch is awaited sends nothing more: every chosen
// code goes out once, in the one batch confirmed first.
void TestNewStock::batchSecondStartDuringRun_data()
{
    QTest::addColumn<QString>("second");
    QTest::newRow("the same panel's button again") << "same";
    QTest::newRow("a panel opened during the run") << "opened";
    QTest::newRow("a panel confirmed during the run") << "confirmed";
}

void TestNewStock::batchSecondStartDuringRun()
{
    QFETCH(QString, second);
    loadList(threeShares());
    // This panel has to exist before the first batch starts. Its dialog is created first, so the
    // next openPanel() returns the newer one.
    CNewStockWidget* other = second == "confirmed" ? openPanel() : nullptr;
    CNewStockWidget* first = openPanel();
    for (CNewStockWidget* panel : {first, other}) {
        if (!panel)
            continue;
        for (int r = 0; r < 3; ++r)
            clickCell(panel->grid(), r, 0);
    }
    // Keeps the first batch on its way during the second start.
    m_counter->setDelay("410338", 300);
    m_counter->queueRows("410338", {SimCounter::row({{"orderedcnt", "3"}, {"failedcnt", "0"}})});
    if (second == "confirmed") {
        // The other panel's questions are open when the first batch starts.
        PromptSeam::setActive(false);
        // With the other panel's first question open, the first panel starts its batch and the
        // seam accepts its questions. Then the other question is confirmed, and its batch must be
        // turned away although its button was enabled when pressed.
        ModalGuard::instance()->answerNext([first](QWidget* question) {
            PromptSeam::setActive(true);
            QTest::mouseClick(first->buyButton(), Qt::LeftButton);
            QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("ok_btn")), Qt::LeftButton);
        });
        QTest::ignoreMessage(QtInfoMsg, "CNewStock-OnHandleBuys: a batch is still awaited, this one is not sent");
        QTest::mouseClick(other->buyButton(), Qt::LeftButton);
        PromptSeam::setActive(true);
        ModalGuard::instance()->takeClosed();
    } else {
        QTest::mouseClick(first->buyButton(), Qt::LeftButton);
        QCOMPARE(sent("410338").size(), 1);
        CNewStockWidget* again = first;
        if (second == "opened") {
            again = openPanel();
            // Makes sure that this is a new panel and not the one already running.
            QVERIFY(again != first);
            clickCell(again->grid(), 0, 0);
        }
        // A panel opened during the run has to start with its button disabled, not just the panel
        // that sent the batch.
        QVERIFY(!again->buyButton()->isEnabled());
        QTest::mouseClick(again->buyButton(), Qt::LeftButton);
    }
    QCOMPARE(sent("410338").size(), 1);
    waitPrompt(u("批量委托应答"));
    settle();
    QCOMPARE(sent("410338").size(), 1);
    QByteArrayList entries = sent("410338").first().fields.value(6).second.split(';');
    entries.removeLast();
    QStringList codes;
    // The code is the second part of an entry; all three must be there, none of them twice.
    for (const QByteArray& entry : entries)
        codes << QString::fromLatin1(entry.split(',').value(1));
    codes.sort();
    QCOMPARE(codes, (QStringList{"301630", "732296", "787710"}));
    // The answer has to free the buttons of the other panels too, as they were blocked by the same
    // batch.
    for (CNewStockWidget* panel : m_page->findChildren<CNewStockWidget*>())
        QVERIFY(panel->buyButton()->isEnabled());
}

// Texts from the counter are shown as text on every label of the page and
// of the batch panel.
void TestNewStock::countersTextsAsText()
{
    // Short enough for the thousands separators to leave the tag whole.
    const QString quota = QStringLiteral("<u>");
    m_counter->queueRows("410224", {SimCounter::row({{"market", "1"}, {"maxqty", quota}, {"maxqty1", quota}}),
                                    SimCounter::row({{"market", "2"}, {"maxqty", quota}})});
    loadList(threeShares());
    // The maximum is no number and holds markup. maximumText() passes such a text through, so it
    // reaches the label as it came.
    m_counter->queueRows("410410", {maxRow("<b>9</b><img src=\"file:///etc/hostname\">", "0")});
    typeCode(QStringLiteral("787710"));
    settle();
    LUMO_TRY_VERIFY(label("label_maxcanbuy_v")->text().contains(QStringLiteral("<img")));
    CNewStockWidget* panel = openPanel();
    QStringList rich;
    int shown = 0;
    QList<QLabel*> labels = m_page->findChildren<QLabel*>();
    labels += panel->findChildren<QLabel*>();
    for (QLabel* l : labels) {
        // A label left on automatic format would take such a text for markup, so these are the
        // labels whose format matters.
        if (!Qt::mightBeRichText(l->text()))
            continue;
        ++shown;
        // Plain text format makes the label draw the tags as characters; the names of labels
        // without it are collected for the failure message.
        if (l->textFormat() != Qt::PlainText)
            rich << l->objectName();
    }
    // Guards against a pass without content: if the texts had not reached the labels, no label
    // would have been looked at.
    QVERIFY2(shown >= 7, qPrintable(QString::number(shown)));   // the maximum and six quotas
    QVERIFY2(rich.isEmpty(), qPrintable(rich.join(',')));
}

// ---- Allotment numbers and winning ballots ----------------------------------

void TestNewStock::queryDates()
{
    open();
    settle();
    m_page->querySwitchBar()->SetCurSel(1, true);
    // Start and end on the same day are a valid range and have to be sent.
    find<QDateEdit>("dateEdit_start")->setDate(QDate(2026, 3, 9));
    find<QDateEdit>("dateEdit_end")->setDate(QDate(2026, 3, 9));
    m_counter->clearRequests();
    button("pushButton_query")->click();
    // Set at the click, before an answer can have arrived.
    QCOMPARE(label("label_loading")->text(), u("正在查询..."));
    QCOMPARE(sent("411518").size(), 1);
    QCOMPARE(sent("411518").first().fields.value(1).second, QByteArray("20260309"));
    QCOMPARE(sent("411518").first().fields.value(2).second, QByteArray("20260309"));

    // A range of months is one request.
    find<QDateEdit>("dateEdit_start_win")->setDate(QDate(2025, 11, 20));
    find<QDateEdit>("dateEdit_end_win")->setDate(QDate(2026, 3, 9));
    // The button works for its own page and dates although the other page is the visible one.
    button("pushButton_query_win")->click();
    QCOMPARE(sent("411519").size(), 1);
    QCOMPARE(sent("411519").first().fields.value(1).second, QByteArray("20251120"));
}

void TestNewStock::queryInvertedRange()
{
    open();
    settle();
    m_counter->clearRequests();
    find<QDateEdit>("dateEdit_start")->setDate(QDate(2026, 3, 10));
    find<QDateEdit>("dateEdit_end")->setDate(QDate(2026, 3, 9));
    button("pushButton_query")->click();
    // Taking the records also empties them, so the box of the second page below is not mixed up
    // with this one.
    const QList<PromptRecord> warnings = PromptSeam::takeRecords();
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings.first().kind, QStringLiteral("messagebox"));
    QCOMPARE(warnings.first().title + "|" + warnings.first().text, u("查询|开始时间大于结束时间!"));
    QCOMPARE(warnings.first().buttons, QStringList{u("确定")});

    find<QDateEdit>("dateEdit_start_win")->setDate(QDate(2026, 3, 10));
    find<QDateEdit>("dateEdit_end_win")->setDate(QDate(2026, 3, 9));
    button("pushButton_query_win")->click();
    // This box is waited for, while the first one had to be there as soon as the click returned.
    const PromptRecord box = waitPrompt(u("查询"));
    QCOMPARE(box.text, u("开始时间大于结束时间!"));
    // An inverted range is stopped before a request is made, and the loading label stays empty.
    QVERIFY(m_counter->requests().isEmpty());
    QCOMPARE(label("label_loading")->text(), QString());
}

void TestNewStock::queryRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("no rows") << 0;
    QTest::newRow("a full page of 200") << 200;
}

// 200 is the count the page asks for. Even a full answer with its "poststr" values must not lead
// to a request for more, and the label reports the rows received.
void TestNewStock::queryRows()
{
    QFETCH(int, rows);
    QList<SimCounter::Row> answer;
    for (int i = 0; i < rows; ++i)
        answer.append(SimCounter::row({{"bizdate", "20260301"}, {"secuid", "A1"}, {"stkcode", "732296"},
                                       {"stkname", u("华勤申购")}, {"mateno", QString::number(100000 + i)},
                                       {"matchqty", "1000"}, {"poststr", QString::number(i + 1)}}));
    open();
    settle();
    m_counter->queueRows("411518", answer);
    m_page->querySwitchBar()->SetCurSel(1, true);
    settle();
    ComDataModel* m = model(m_page->selectGrid());
    QCOMPARE(m->rowCount(), rows);
    QCOMPARE(label("label_loading")->text(), u("查询结果：共 [%1] 笔记录。").arg(rows));
    QCOMPARE(sent("411518").size(), 1);   // no next page
    // Row 199 is the last of the 200, and its number was made as 100000 + 199.
    if (rows)
        QCOMPARE(m->getData(199, 4), QStringLiteral("100199"));
}

void TestNewStock::queryFailureKeepsRows()
{
    open();
    settle();
    ComDataModel* m = model(m_page->winningGrid());
    QTableView* table = GetGridTableView(m_page->winningGrid())->tableWidget();
    // What the view reads (the grid's own model over the page's) stays consistent.
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_counter->queueRows("411519", {SimCounter::row({{"bizdate", "20260301"}, {"matchqty", "500"}, {"matchprice", "52"}}),
                                    SimCounter::row({{"bizdate", "20260302"}, {"matchqty", "500"}, {"matchprice", "9"}})});
    m_page->querySwitchBar()->SetCurSel(2, true);
    settle();
    QCOMPARE(m->rowCount(), 2);
    m_counter->queueFailure("411519", u("查询失败"));
    button("pushButton_query_win")->click();
    settle();
    // The label tells that nothing was found, but the two rows of the earlier answer stay in the
    // grid, in the page's model as well as in the view's.
    QCOMPARE(label("label_loading_win")->text(), u("未查询到匹配信息"));
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(table->model()->rowCount(), 2);
    QVERIFY(PromptSeam::records().isEmpty());
}

void TestNewStock::winningPrice()
{
    open();
    settle();
    m_counter->queueRows("411519", {SimCounter::row({{"bizdate", "20260301"}, {"secuid", "0001"}, {"stkcode", "301538"},
                                                     {"stkname", u("骏鼎达")}, {"matchqty", "1000"},
                                                     {"matchprice", ".5"}})});
    m_page->querySwitchBar()->SetCurSel(2, true);
    settle();
    ComDataModel* m = model(m_page->winningGrid());
    // The counter sends ".5"; the cell has to show it with a leading zero, and 1000 at 0.5 makes
    // the amount 500.00.
    QCOMPARE(m->getData(0, 5), QStringLiteral("0.5"));
    QCOMPARE(m->getData(0, 6), QStringLiteral("500.00"));
    QCOMPARE(m->getData(0, 3), u("骏鼎达"));
}

// The host deletes the page while one of its prompts runs its own loop:
// nothing of the page is touched afterwards, and no timer fires on it.
void TestNewStock::pageGoneDuringPrompt_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::newRow("invalid code box") << QStringLiteral("code");
    QTest::newRow("refused maximum box") << QStringLiteral("refused");
    QTest::newRow("order confirmation") << QStringLiteral("confirm");
    QTest::newRow("order answer box") << QStringLiteral("answer");
    QTest::newRow("batch confirmation") << QStringLiteral("batch");
    QTest::newRow("allotment date box") << QStringLiteral("dates");
    QTest::newRow("winning date box") << QStringLiteral("dates_win");
    QTest::newRow("allotment date box, from the switch bar") << QStringLiteral("dates_bar");
    QTest::newRow("winning date box, from the switch bar") << QStringLiteral("dates_win_bar");
}

// Each row brings the page to one prompt and deletes the page from inside it. The code that opened
// the prompt then runs on without its page and must notice that before it uses a member.
void TestNewStock::pageGoneDuringPrompt()
{
    QFETCH(QString, prompt);
    loadList(threeShares());
    // The "code" and "refused" rows type their code further down, as that typing is what opens
    // their prompt.
    if (prompt != "code" && prompt != "refused") {
        typeCode(QStringLiteral("787710"));
        settle();
    }
    CNewStockWidget* panel = prompt == "batch" ? openPanel() : nullptr;
    if (panel)
        clickCell(panel->grid(), 0, 0);
    m_counter->queueRows("410411", {SimCounter::row({{"ordersno", "9"}})});
    bool deleted = false;
    auto deletePage = [this, &deleted](QWidget* modal) {
        // Deleting the page normally deletes the box with it, and the pointer turns null; a box
        // that is still there is closed, so that its loop ends.
        QPointer<QWidget> box(modal);
        m_page.reset();   // the dialog goes with its page
        deleted = true;
        if (box)
            box->close();
    };
    if (prompt == "answer") {
        // The answer has to stay away until the seam is off, so that the box it opens is a real
        // one.
        m_counter->setDelay("410411", 300);
        button("pushButton_buy")->click();   // the seam confirms; the answer box runs for real
        PromptSeam::setActive(false);
        ModalGuard::instance()->answerNext(deletePage);
    } else {
        // Set up before the action, as these prompts open while the typing or the click is still
        // running.
        PromptSeam::setActive(false);
        ModalGuard::instance()->answerNext(deletePage);
        if (prompt == "code") {
            typeCode(QStringLiteral("600000"));
        } else if (prompt == "refused") {
            m_counter->refuseNextSend("410410");
            typeCode(QStringLiteral("787710"));
        } else if (prompt == "batch") {
            panel->buyButton()->click();
        } else if (prompt.startsWith("dates")) {
            // Tells the two date pages apart; the rows ending in "_bar" are covered too, as they
            // start the same way.
            const bool win = prompt.startsWith("dates_win");
            find<QDateEdit>(win ? "dateEdit_start_win" : "dateEdit_start")->setDate(QDate(2026, 3, 10));
            find<QDateEdit>(win ? "dateEdit_end_win" : "dateEdit_end")->setDate(QDate(2026, 3, 9));
            if (prompt.endsWith("_bar")) {
                // A press on the page's switch item queries that page.
                CSwitchEx* bar = m_page->querySwitchBar();
                // Item 1 is the allotment page and item 2 the winning page. A press there goes
                // through the bar's own mouse handling, another way to the same date box.
                const QRectF item = bar->items().at(win ? 2 : 1)->rect;
                QTest::mouseClick(bar, Qt::LeftButton, {}, item.center().toPoint());
            } else {
                button(win ? "pushButton_query_win" : "pushButton_query")->click();
            }
        } else {
            button("pushButton_buy")->click();
        }
    }
    LUMO_TRY_VERIFY(deleted);
    PromptSeam::setActive(true);
    QVERIFY(!m_page);
    settle();
    // Past the second after which an answered order reloads the list.
    bool passed = false;
    // 1100 ms is longer than the second the page waits before its reload, so a timer that had
    // outlived the page would have fired by now.
    QTimer::singleShot(1100, [&passed]() { passed = true; });
    LUMO_TRY_VERIFY(passed);
    // Loading cleared the request record, so a "410225" here could come just from such a late
    // reload.
    QVERIFY(sent("410225").isEmpty());
    // The answer box needs one order to have gone out before; in the other rows the page is gone
    // before an order could be sent.
    QVERIFY(prompt == "answer" ? sent("410411").size() == 1 : sent("410411").isEmpty());
    QVERIFY(sent("410338").isEmpty());
}

LUMO_GUI_TEST_MAIN(TestNewStock)
#include "tst_newstock.moc"
