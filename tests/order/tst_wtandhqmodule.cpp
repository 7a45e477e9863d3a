// The order form beside the quote panel: side title, the side switch, the
// element information, the page operations it forwards, the wiring between
// form and panel, and the help window.
#include "CWtAndHqModule.h"
#include "CWtModule.h"
#include "CommonDlg.h"
#include "Func.h"
#include "Hqpk.h"
#include "ItemWidget.h"
#include "ModuleEntry.h"
#include "SimCounter.h"

#include <Bus.h>
#include <EndPoint.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineView>

#include <cstring>
#include <memory>

#include "LumoTestKit.h"

namespace {

const char* const kCust = "10000001";

// Builds the JSON parameters for a page; the id is put in unescaped, so it must not contain quotes
// or backslashes.
QString params(const char* custid = kCust)
{
    return QStringLiteral(R"({"custid":"%1"})").arg(QLatin1String(custid));
}

// Compared with styleSheet() character by character, so spaces and semicolons count too.
const char kBuyStyle[] =
    "color:rgb(255 ,48 ,48);border-width: 1px;border-style: solid;border-color: rgb(255 ,48 ,48);border-radius: 2px;";
const char kSellStyle[] =
    "color:rgb(14, 150, 254);;border-width: 1px;border-style: solid;border-color: rgb(14, 150, 254);border-radius: 2px;";

} // namespace

// page() builds the page under test; the tests then reach the form through orderForm() and the
// quote panel through quotePanel(), act on one part and read the effect in the other. Prompts are
// switched to recording in init() for all tests, so none of them does it again.
class TestWtAndHqModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sides_data();
    void sides();
    void compactOrNot_data();
    void compactOrNot();
    void noStrayWindowWhileBuilding_data();
    void noStrayWindowWhileBuilding();
    void switchRequest_data();
    void switchRequest();
    void elementInfo_data();
    void elementInfo();
    void elementInfoRoundTrip();
    void clearEmptiesBoth();
    void groupsGoToTheFormOnly();
    void refreshHandsSessionWhenCompact_data();
    void refreshHandsSessionWhenCompact();
    void formToPanel();
    void panelToForm();
    void noTradingService();
    void helpWithoutServer();
    void helpWindow();

private:
    CWtAndHqModule* page(bool compact = true, const QString& p = params());
    // Searches the quote panel and not the whole page, so a label of the same name elsewhere
    // cannot be picked up. An unknown name gives null, which the callers do not check.
    QLabel* panelLabel(const char* name) const
    {
        return m_page->quotePanel()->findChild<QLabel*>(QLatin1String(name));
    }
    QPushButton* titleButton() const { return m_page->findChild<QPushButton*>(QStringLiteral("titleButton")); }
    QPushButton* helpButton() const { return m_page->findChild<QPushButton*>(QStringLiteral("teachButton")); }

    // Declared before m_page and so destroyed after it: the page holds a raw pointer to the
    // counter.
    std::unique_ptr<SimCounter> m_counter;
    std::unique_ptr<CWtAndHqModule> m_page;
};

void TestWtAndHqModule::initTestCase()
{
    // Called for its effect and not for the widget, which is deleted at once: the next line
    // requires g_endpoint to be set by now.
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
    QVERIFY(g_endpoint);
}

void TestWtAndHqModule::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setScripted(true);
    // Commands are compared as whole lists, so leftovers of an earlier test would break the
    // comparison.
    BusTap::clear();
    PromptSeam::setActive(true);
    PromptSeam::clear();
}

void TestWtAndHqModule::cleanup()
{
    // The page goes first, while the counter it points to is alive; then the pending answers have
    // to run out before the counter goes too.
    m_page.reset();
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
    PromptSeam::clear();
}

CWtAndHqModule* TestWtAndHqModule::page(bool compact, const QString& p)
{
    // reset() receives the finished new page before it deletes the old one, so a second call
    // within a test would have two pages alive for a moment.
    m_page.reset(new CWtAndHqModule(m_counter.get(), p, compact));
    return m_page.get();
}

void TestWtAndHqModule::sides_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("formSide");
    QTest::newRow("buy") << 0 << QStringLiteral("买入股票") << QString::fromLatin1(kBuyStyle) << 0;
    QTest::newRow("sell") << 1 << QStringLiteral("卖出股票") << QString::fromLatin1(kSellStyle) << 1;
    // A side other than 0 or 1 is kept by the page, but the title loses text and border and the
    // form stays on its side 0.
    QTest::newRow("other value only kept") << 2 << QString() << QStringLiteral("border:none;") << 0;
}

void TestWtAndHqModule::sides()
{
    QFETCH(int, side);
    QFETCH(QString, text);
    QFETCH(QString, style);
    QFETCH(int, formSide);
    // Not compact, because the compact page hides the title button.
    page(false);
    m_page->SetBsFlag(side);
    QCOMPARE(m_page->side(), side);
    QCOMPARE(titleButton()->text(), text);
    QCOMPARE(titleButton()->styleSheet(), style);
    QCOMPARE(m_page->orderForm()->side(), formSide);
}

void TestWtAndHqModule::compactOrNot_data()
{
    QTest::addColumn<bool>("compact");
    QTest::newRow("compact") << true;
    QTest::newRow("beside the orders panel") << false;
}

void TestWtAndHqModule::compactOrNot()
{
    QFETCH(bool, compact);
    page(compact);
    // isHidden() is used because the page is never shown here: isVisible() would be false for both
    // buttons, whether they were hidden on purpose or not.
    QCOMPARE(titleButton()->isHidden(), compact);
    QVERIFY(!helpButton()->isHidden());
    QVERIFY(helpButton()->text().isEmpty());
    QVERIFY(!helpButton()->icon().isNull());
    QCOMPARE(titleButton()->height(), 30);
    QCOMPARE(titleButton()->width(), 75);
    QCOMPARE(m_page->orderForm()->isCompact(), compact);
    QCOMPARE(m_page->orderForm()->parent(), m_page.get());
    QCOMPARE(m_page->quotePanel()->parent(), m_page.get());
    QCOMPARE(m_page->quotePanel()->GetD(), 5);
}

void TestWtAndHqModule::noStrayWindowWhileBuilding_data()
{
    // The same two rows serve both tests, so a row added there runs here too.
    compactOrNot_data();
}

// Nothing of the page shows as a window of its own while it is built.
void TestWtAndHqModule::noStrayWindowWhileBuilding()
{
    QFETCH(bool, compact);
    struct ShownWindows : QObject
    {
        QStringList names;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            // The isWidgetType() test makes the cast valid and has to come first. isWindow()
            // leaves out children, which are shown inside the page.
            if (event->type() == QEvent::Show && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
                names << object->objectName();
            // Returning false lets the event go on to its receiver; the filter just watches.
            return false;
        }
    } shown;
    // A filter on the application sees the events of all its objects, so a part built without a
    // parent is caught as well. It is installed for the building of the page alone.
    qApp->installEventFilter(&shown);
    page(compact);
    qApp->removeEventFilter(&shown);
    QCOMPARE(shown.names, QStringList());
    QCOMPARE(titleButton()->isHidden(), compact);
}

void TestWtAndHqModule::switchRequest_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QString>("clientId");
    QTest::newRow("buy") << 0 << false << "stock:ptmc";
    QTest::newRow("buy batch") << 0 << true << "stock:plmc";
    QTest::newRow("sell") << 1 << false << "stock:ptmr";
    QTest::newRow("sell batch") << 1 << true << "stock:plmr";
    // Side 0 is the one that gives the buy ids; a side such as 3 is sent with the sell id.
    QTest::newRow("other side batch") << 3 << true << "stock:plmr";
}

void TestWtAndHqModule::switchRequest()
{
    QFETCH(int, side);
    QFETCH(bool, batch);
    QFETCH(QString, clientId);
    page(false);
    // The message goes out under the page's screen group, so this has to be set before the click;
    // the bus is asked for the same "1001" below.
    m_page->setScreenGroup("1001");
    m_page->SetBsFlag(side);
    m_page->SetWtsWidget(batch);
    QCOMPARE(m_page->orderForm()->isBatch(), batch);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTest::mouseClick(titleButton(), Qt::LeftButton);
    const QList<LocalCommunication::SentMessage> sent =
        LocalCommunication::Bus::instance()->sentMessages("1001", "Trade");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().sender, m_page->getLEndPoint());
    // The message is sent as indented JSON, over several lines, unlike GetElementInfo(), which
    // gives a single line.
    QVERIFY(sent.first().payload.contains('\n'));
    const QJsonObject message = QJsonDocument::fromJson(sent.first().payload).object();
    // Comparing whole objects also fails on an extra key, not just on a wrong value.
    QCOMPARE(message, (QJsonObject{{"client_id", clientId}, {"cmd", "switchWidget"}, {"funcid", "0"}}));
}

void TestWtAndHqModule::elementInfo_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("codeText");
    // The columns after the text are the depth expected in the panel and the code expected in the
    // form. A missing range and a range of 0 both fall back to 5, a code of five characters is not
    // taken, and text that is no JSON leaves the depth at the 1 set beforehand.
    QTest::newRow("range 10 and a code") << R"({"range":10,"stkcode":"600000"})" << 10 << "600000";
    QTest::newRow("no range") << R"({"custid":"10000001"})" << 5 << "";
    QTest::newRow("range 0") << R"({"range":0})" << 5 << "";
    QTest::newRow("five-character code ignored") << R"({"range":3,"stkcode":"60000"})" << 3 << "";
    QTest::newRow("not JSON changes nothing") << "range=10" << 1 << "";
}

void TestWtAndHqModule::elementInfo()
{
    QFETCH(QString, info);
    QFETCH(int, levels);
    QFETCH(QString, codeText);
    page();
    // Moves the depth away from its default of 5, so that a 5 read afterwards was really set and
    // an untouched depth can be recognised.
    m_page->quotePanel()->ChangeD(1);
    m_page->SetElementInfo(info);
    QCOMPARE(m_page->quotePanel()->GetD(), levels);
    QCOMPARE(m_page->orderForm()->findChild<QLineEdit*>("lineEdit_stockcode")->text(), codeText);
    // No stock information is asked for a code from the element information.
    for (const SimCounter::Recorded& r : m_counter->requests())
        QVERIFY(r.funcid != "410421");
}

// What goes in does not all come back: the range does, but the code set through SetElementInfo()
// is mere text in the form, so stkcode is returned empty. The module name follows the side, ending
// in "s" for side 1 and "b" for side 0.
void TestWtAndHqModule::elementInfoRoundTrip()
{
    page();
    m_page->SetBsFlag(1);
    m_page->SetElementInfo(R"({"range":10,"stkcode":"600000"})");
    const QString info = m_page->GetElementInfo();
    QVERIFY(!info.contains('\n'));
    const QJsonObject object = QJsonDocument::fromJson(info.toUtf8()).object();
    QCOMPARE(object.value("module").toString(), QStringLiteral("md_wtAndHqs"));
    QCOMPARE(object.value("range").toInt(), 10);
    // The code text alone is not the form's stock.
    QCOMPARE(object.value("stkcode").toString(), QString());
    m_page->SetBsFlag(0);
    QCOMPARE(QJsonDocument::fromJson(m_page->GetElementInfo().toUtf8()).object().value("module").toString(),
             QStringLiteral("md_wtAndHqb"));
}

void TestWtAndHqModule::clearEmptiesBoth()
{
    page();
    m_page->orderForm()->SetStockCode("600000");
    // Puts something in the panel to be cleared; a price of "-" is what an empty row shows.
    m_page->quotePanel()->rowWidget(4)->SetValue("10.51", "300");
    // The "ph" value "Y" belongs to the state that clearing must undo: the label has to be hidden
    // afterwards.
    m_page->quotePanel()->slot_newHq({{"ph", "Y"}});
    m_page->ClearFormInfo();
    QCOMPARE(m_page->orderForm()->findChild<QLineEdit*>("lineEdit_stockcode")->text(), QString());
    QCOMPARE(m_page->quotePanel()->rowWidget(4)->GetPrice(), QStringLiteral("-"));
    QVERIFY(panelLabel("ph_qtyLbl")->isHidden());
}

// The page hands its screen, message group and topic on to the form, and both are subscribed on
// the bus. The panel stays without any of them; formToPanel() shows how it is fed through the
// form's signals instead.
void TestWtAndHqModule::groupsGoToTheFormOnly()
{
    page();
    QVERIFY(m_page->setScreenGroup("1001"));
    QVERIFY(m_page->setMessageGroup("DemoScreen"));
    QVERIFY(m_page->setGroupTopic("Link1"));
    // The casts give both pointers the common base type, without which the braced list would not
    // compile.
    for (CLumoTradePage* p : {static_cast<CLumoTradePage*>(m_page.get()),
                              static_cast<CLumoTradePage*>(m_page->orderForm())}) {
        QCOMPARE(p->getScreenId(), QByteArray("1001"));
        QCOMPARE(p->GetMessageGroup(), QByteArray("DemoScreen"));
        QCOMPARE(p->getGroupTopic(), QByteArray("Link1"));
        QVERIFY(LocalCommunication::Bus::instance()->isSubscribed(p->getLEndPoint(), "DemoScreen", "Link1"));
    }
    Hqpk* panel = m_page->quotePanel();
    QVERIFY(panel->getScreenId().isEmpty());
    QVERIFY(panel->GetMessageGroup().isEmpty());
    QVERIFY(panel->getGroupTopic().isEmpty());
}

void TestWtAndHqModule::refreshHandsSessionWhenCompact_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QByteArray>("fundid");
    QTest::newRow("compact: the new account") << true << QByteArray("80000002");
    QTest::newRow("beside the orders panel: its own") << false << QByteArray("80000001");
}

// A switch of account reaches the form on a compact page only. The other layout leaves the form on
// the account it was built with, so its request still carries 80000001.
void TestWtAndHqModule::refreshHandsSessionWhenCompact()
{
    QFETCH(bool, compact);
    QFETCH(QByteArray, fundid);
    page(compact);
    m_page->setCurrCustId(QStringLiteral("10000002"));
    // Drops what the switch itself sent, so that the single request counted below comes from
    // GetMyCanUse().
    m_counter->clearRequests();
    m_page->orderForm()->GetMyCanUse();
    const QList<SimCounter::Recorded> sent = m_counter->requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().funcid, QByteArray("410530"));
    // Stays empty if the request has no fundid, and the comparison then fails.
    QByteArray sentFund;
    for (const SimCounter::Field& f : sent.first().fields) {
        if (f.first == "fundid")
            sentFund = f.second;
    }
    QCOMPARE(sentFund, fundid);
}

// Emits the form's signals by hand and reads the result in the panel, which tests the wiring
// without any input in the form. The steps build on each other: the lock price further down is the
// one the quote step put into row 4.
void TestWtAndHqModule::formToPanel()
{
    page();
    CWtModule* form = m_page->orderForm();
    Hqpk* panel = m_page->quotePanel();
    emit form->signal_setStockToHqpk("600000", "1");
    QCOMPARE(panel->stockCode(), QStringLiteral("600000"));
    QCOMPARE(BusTap::commands("Global", "PelnoraQuote"), QStringList{"SubcribeStock"});

    emit form->signal_setPkData(QJsonObject{{"now", "10.50"}, {"close", "10.00"}, {"zaf", "5%"}, {"open", "10"}});
    QCOMPARE(panelLabel("last_price")->text(), QStringLiteral("10.50"));

    emit form->signal_newHq({{"last_price", "11"}, {"close_price", "10"}, {"sale_price1", "11.01"},
                             {"sale_amount1", "500"}, {"ph", "Y"}, {"ph_qty", "7"}});
    // The panel formats the price with two decimals, so "11" becomes 11.00.
    QCOMPARE(panelLabel("last_price")->text(), QStringLiteral("11.00"));
    // Row 4 takes sale_price1 and sale_amount1. The volume is shown in hundreds, so 500 reads 5.
    QCOMPARE(panel->rowWidget(4)->GetVol(), QStringLiteral("5"));
    QCOMPARE(panelLabel("ph_qtyShowLbl")->text(), QStringLiteral("7"));

    QSignalSpy locked(panel, &Hqpk::signal_sendLockPrice);
    // The panel answers with the price now in row 4, the 11.01 from the step before, and sends it
    // through signal_sendLockPrice.
    emit form->signal_keepNowLockPrice(4);
    QCOMPARE(locked.count(), 1);
    QCOMPARE(locked.first().first().toDouble(), 11.01);
    emit form->signal_lockPriceColor(5);
    QCOMPARE(panel->rowWidget(5)->findChild<QLabel*>("sideLabel")->styleSheet(), QStringLiteral("color:red;"));

    NuqTrade::hq_stockData data;
    // Clears all fields, so those the test does not set reach the panel as zeros and not as stack
    // garbage.
    std::memset(&data, 0, sizeof data);
    // Prices in this structure are whole numbers in ten-thousandths: 123400 stands for 12.34.
    data.lastPrice = 123400;
    data.preClose = 120000;
    emit form->signal_setHqData(2, data);
    QCOMPARE(panelLabel("last_price")->text(), QStringLiteral("12.34"));

    emit form->signal_ClearHqContent();
    QCOMPARE(panelLabel("last_price")->text(), QStringLiteral("-"));
    QCOMPARE(panel->rowWidget(4)->GetPrice(), QStringLiteral("-"));
}

// Checks the wiring by taking it apart, since disconnect() returns true only if such a connection
// existed. The page is unusable for further panel checks afterwards, so nothing else may follow in
// this test.
void TestWtAndHqModule::panelToForm()
{
    page();
    CWtModule* form = m_page->orderForm();
    Hqpk* panel = m_page->quotePanel();
    // Each connection exists once: taking it away succeeds, a second time not.
    QVERIFY(QObject::disconnect(panel, &Hqpk::signal_onclickedListWidget, form, &CWtModule::SetPriceAndVol));
    QVERIFY(QObject::disconnect(panel, &Hqpk::signal_onDoubleclickedListWidget, form, &CWtModule::DoubleClickedHqToWt));
    QVERIFY(QObject::disconnect(panel, &Hqpk::signal_onclickedPrice, form, &CWtModule::SetPriceValue));
    QVERIFY(QObject::disconnect(panel, &Hqpk::signal_sendLockPrice, form, &CWtModule::ReceiveLockPrice));
    QVERIFY(QObject::disconnect(m_page.get(), &CWtAndHqModule::signal_OnDoubleClickedHolder, form,
                                &CWtModule::OnDoubleClickedHoldTable));
    QVERIFY(!QObject::disconnect(panel, &Hqpk::signal_onclickedListWidget, form, &CWtModule::SetPriceAndVol));
}

void TestWtAndHqModule::noTradingService()
{
    // Built by hand because page() passes the counter, and here the page must do without one. The
    // calls below have to get through with a null service.
    m_page.reset(new CWtAndHqModule(nullptr, params(), true));
    m_page->SetBsFlag(1);
    m_page->SetElementInfo(R"({"range":10,"stkcode":"600000"})");
    m_page->RefreshFormInfo();
    m_page->ClearFormInfo();
    emit m_page->orderForm()->signal_setStockToHqpk("600000", "1");
    QCOMPARE(m_page->quotePanel()->quoteSource(), 0);
    // The subscription goes over the bus and not through the trading service, so it is still sent.
    QCOMPARE(BusTap::commands("Global", "PelnoraQuote"), QStringList{"SubcribeStock"});
    // Destroyed here and not in cleanup(), so that the destructor too runs before the requests are
    // counted.
    m_page.reset();
    QCOMPARE(m_counter->requests().size(), 0);
}

void TestWtAndHqModule::helpWithoutServer()
{
    // With an empty base address a click on the help button opens no window.
    WriteIniFile(QStringLiteral("lumotrade.ini"), QStringLiteral("Help"), {{QStringLiteral("BaseUrl"), QString()}});
    page();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTest::mouseClick(helpButton(), Qt::LeftButton);
    QVERIFY(!m_page->findChild<CCommonDlg*>());
}

void TestWtAndHqModule::helpWindow()
{
    // Names under .invalid are reserved and never resolve, so no real server is reached. The path
    // is appended to this address, and http is turned into https, as the requested URL below
    // shows.
    WriteIniFile(QStringLiteral("lumotrade.ini"), QStringLiteral("Help"),
                 {{QStringLiteral("BaseUrl"), QStringLiteral("http://help.invalid")}});
    page();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTest::mouseClick(helpButton(), Qt::LeftButton);
    // Found below the page, so the dialog is the page's child; being window-modal, it blocks that
    // window and not the whole application.
    auto* dialog = m_page->findChild<CCommonDlg*>(QStringLiteral("helpWindow"));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("澄川学堂"));
    QCOMPARE(dialog->size(), QSize(600, 480));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    auto* view = dialog->findChild<QWebEngineView*>();
    QVERIFY(view);
    QCOMPARE(view->page()->requestedUrl(), QUrl("https://help.invalid/public/lumo/lumoinfo/kchelp.html"));
    // With no web channel set, the loaded page has no such bridge to the program's objects.
    QCOMPARE(view->page()->webChannel(), nullptr);
    // The dialog deletes itself on close, so the plain pointer must not be used after that; the
    // guard tells when it is gone.
    QPointer<CCommonDlg> guard(dialog);
    dialog->close();
    LUMO_TRY_VERIFY(!guard);
    // The ini file outlasts this test, so the address is emptied again for whatever runs next.
    WriteIniFile(QStringLiteral("lumotrade.ini"), QStringLiteral("Help"), {{QStringLiteral("BaseUrl"), QString()}});
}

LUMO_GUI_TEST_MAIN(TestWtAndHqModule)
#include "tst_wtandhqmodule.moc"
