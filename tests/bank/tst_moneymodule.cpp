// The funds summary panel against the scripted counter: both queries with
// their fields, the amounts and their masking, the currency marks, failed
// answers, an account switch, the element information and the caption
// strip's skin colour.
#include "CMoneyModule.h"
#include "Func.h"
#include "SimCounter.h"

#include <CSkin.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

using Rows = QList<SimCounter::Row>;

namespace {

// Builds one answer row for query 410530. Only the currency code and the available amount vary
// between tests; the other values cover a single decimal, a negative amount and a zero.
SimCounter::Row fundsRow(const QString& moneytype, const QString& avl = QStringLiteral("1234567.89"))
{
    return SimCounter::row({{"moneytype", moneytype}, {"stkvalue_nonofcash", "52000.5"}, {"fundavl", avl},
                            {"maxdraw", "1000"}, {"fundbal", "-25000.00"}, {"ofcash", "0"}});
}

// Puts a recorded request on one line, such as 410530:custid=10000001;moneytype=0;fundid=80000001.
// The fields keep the order they were sent in, so a changed order fails the comparison too.
QString fieldsText(const SimCounter::Recorded& r)
{
    QStringList parts;
    for (const auto& f : r.fields)
        parts << QString::fromLatin1(f.first + '=' + f.second);
    return QString::fromLatin1(r.funcid) + QLatin1Char(':') + parts.join(QLatin1Char(';'));
}

} // namespace

// Each test queues its answers on m_counter, builds the panel with makePage(), lets the answers
// arrive with settle() and then reads the labels.
class TestMoneyModule : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void moneyFormat_data();
    void moneyFormat();
    void bothRequestsAtConstructionAndRefresh();
    void amountsShown();
    void currencyMarks_data();
    void currencyMarks();
    void maskRefreshUnmask();
    void failedTotalSetsOnlyTotal();
    void accountSwitchWithAnswerDue();
    void elementInformation();
    void captionStripColour_data();
    void captionStripColour();
    void counterTextsShownAsText();
    void panelDeletedWhileSendFailureShows();

private:
    CMoneyModule* makePage();
    QString text(const char* label) const { return m_page->findChild<QLabel*>(QLatin1String(label))->text(); }
    // Waits until the counter owes no more answers, then runs the event loop once more for events
    // still queued for the panel.
    void settle() { LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0); QCoreApplication::processEvents(); }

    std::unique_ptr<SimCounter> m_counter;
    // Declared after m_counter so that it is destroyed first: the panel is built on a raw pointer
    // to the counter.
    std::unique_ptr<CMoneyModule> m_page;
};

// Runs before each data row as well as each plain test, so queued rows, delays and recorded
// prompts do not leak from one case into another.
void TestMoneyModule::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    m_counter->setScripted(true);
    PromptSeam::clear();
}

void TestMoneyModule::cleanup()
{
    // The order matters: the panel goes first as it uses the counter, then answers still due run
    // out, and only then is the counter deleted.
    m_page.reset();
    settle();
    m_counter.reset();
}

CMoneyModule* TestMoneyModule::makePage()
{
    m_page.reset(new CMoneyModule(m_counter.get(), QStringLiteral(R"({"custid":"10000001"})")));
    m_page->show();
    return m_page.get();
}

void TestMoneyModule::moneyFormat_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("seven digits") << "1234567.89" << "1,234,567.89";
    // Only the whole part is grouped; the decimals stay as given, so 52000.5 is not padded to two
    // places.
    QTest::newRow("five digits") << "52000.5" << "52,000.5";
    QTest::newRow("three digits") << "100" << "100";
    // The minus sign does not count as a digit when the groups of three are formed.
    QTest::newRow("negative") << "-25000.00" << "-25,000.00";
    QTest::newRow("empty") << "" << "";
}

void TestMoneyModule::moneyFormat()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    QCOMPARE(MoneyDigitalFormat(amount), shown);
}

void TestMoneyModule::bothRequestsAtConstructionAndRefresh()
{
    makePage();
    const QString fields = QStringLiteral("custid=10000001;moneytype=0;fundid=80000001");
    // Counted before the event loop runs, so the constructor itself must have sent both queries.
    QCOMPARE(m_counter->requests().size(), 2);
    QCOMPARE(fieldsText(m_counter->requests().at(0)), QStringLiteral("410530:") + fields);
    QCOMPARE(fieldsText(m_counter->requests().at(1)), QStringLiteral("410558:") + fields);
    settle();
    m_page->findChild<QPushButton*>(QStringLiteral("pushButton_refresh"))->click();
    m_page->RefreshFormInfo();
    // Two requests from construction, two from the button and two from the direct call make six;
    // index 5 is the last one, again 410558.
    QCOMPARE(m_counter->requests().size(), 6);
    QCOMPARE(fieldsText(m_counter->requests().at(5)), QStringLiteral("410558:") + fields);
    QVERIFY(m_page->findChild<QPushButton*>(QStringLiteral("pushButton_transfer"))->isHidden());
}

void TestMoneyModule::amountsShown()
{
    // Answers must be queued before makePage(), since the constructor already sends the queries.
    m_counter->queueRows("410530", {fundsRow("0")});
    m_counter->queueRows("410558", {SimCounter::row({{"fundassettotal", "9876543.21"}})});
    makePage();
    settle();
    QCOMPARE(text("label_total"), QStringLiteral("9,876,543.21"));
    QCOMPARE(text("label_marketValue"), QStringLiteral("52,000.5"));
    QCOMPARE(text("label_canUse"), QStringLiteral("1,234,567.89"));
    QCOMPARE(text("label_canGet"), QStringLiteral("1,000"));
    QCOMPARE(text("label_remain"), QStringLiteral("-25,000.00"));
    QCOMPARE(text("label_cash"), QStringLiteral("0"));
    QCOMPARE(text("label_name"), QStringLiteral("张伟(80000001)"));
}

void TestMoneyModule::currencyMarks_data()
{
    QTest::addColumn<QString>("moneytype");
    QTest::addColumn<QString>("marked");
    QTest::newRow("RMB") << "0" << "label_rmb";
    QTest::newRow("US dollars") << "1" << "label_dollar";
    QTest::newRow("HK dollars") << "2" << "label_hkDollar";
    // A code other than 0, 1 or 2, or none at all, falls back to the RMB mark.
    QTest::newRow("unknown code") << "7" << "label_rmb";
    QTest::newRow("empty code") << "" << "label_rmb";
}

void TestMoneyModule::currencyMarks()
{
    QFETCH(QString, moneytype);
    QFETCH(QString, marked);
    m_counter->queueRows("410530", {fundsRow(moneytype)});
    makePage();
    settle();
    // All three labels are checked, so a mark left on beside the right one fails as well.
    for (const char* name : {"label_rmb", "label_dollar", "label_hkDollar"}) {
        const bool on = marked == QLatin1String(name);
        QCOMPARE(m_page->findChild<QLabel*>(QLatin1String(name))->styleSheet(), CMoneyModule::currencyStyle(on));
    }
    // The loop takes its expected style from the same function the test relies on, so the colour
    // of a marked label is pinned here separately.
    QVERIFY(CMoneyModule::currencyStyle(true).contains(QLatin1String("rgb(81, 138, 209)")));
}

void TestMoneyModule::maskRefreshUnmask()
{
    makePage();
    settle();
    // The call masks the amounts and returns the new state, false. The account number in the name
    // label is masked along with them.
    QVERIFY(!m_page->SetVisible());   // masked before any amount came
    QCOMPARE(text("label_total"), QStringLiteral("******"));
    QCOMPARE(text("label_name"), QStringLiteral("张伟(******)"));
    // These answers arrive while the panel is masked: they must be kept but not shown.
    m_counter->queueRows("410530", {fundsRow("0", QStringLiteral("777"))});
    m_counter->queueRows("410558", {SimCounter::row({{"fundassettotal", "5000"}})});
    m_page->RefreshFormInfo();
    settle();
    for (const char* name : {"label_total", "label_marketValue", "label_canUse", "label_canGet", "label_remain", "label_cash"})
        QCOMPARE(text(name), QStringLiteral("******"));
    QVERIFY(m_page->findChild<QPushButton*>(QStringLiteral("pushButton_tran"))->styleSheet().contains(
        QLatin1String("notDisplay_2x.png")));
    // Nothing settles between this click and the comparisons, so 5,000 and 777 must come from the
    // amounts kept while masked, not from a new answer.
    m_page->findChild<QPushButton*>(QStringLiteral("pushButton_tran"))->click();
    QVERIFY(m_page->amountsShown());
    QCOMPARE(text("label_total"), QStringLiteral("5,000"));
    QCOMPARE(text("label_canUse"), QStringLiteral("777"));
    QCOMPARE(text("label_name"), QStringLiteral("张伟(80000001)"));
}

void TestMoneyModule::failedTotalSetsOnlyTotal()
{
    m_counter->queueRows("410530", {fundsRow("0")});
    m_counter->queueFailure("410558", QStringLiteral("查询失败"));
    makePage();
    settle();
    // The two queries fail separately: a failed 410558 puts a dash in the total, while the amounts
    // from 410530 still show and no prompt appears.
    QCOMPARE(text("label_total"), QStringLiteral("-"));
    QCOMPARE(text("label_canUse"), QStringLiteral("1,234,567.89"));
    QVERIFY(PromptSeam::records().isEmpty());
}

// The old account's late answer shows nothing; the new account's does.
void TestMoneyModule::accountSwitchWithAnswerDue()
{
    // Set before the panel is built so that only its first 410530 request is slow. The delay then
    // goes back to 0, so 222 for the new account arrives before 111 for the old one.
    m_counter->setDelay("410530", 400);
    m_counter->queueRows("410530", {fundsRow("0", QStringLiteral("111"))});
    makePage();
    m_counter->setDelay("410530", 0);
    m_counter->queueRows("410530", {fundsRow("0", QStringLiteral("222"))});
    m_page->setCurrCustId(QStringLiteral("10000002"));
    // Waits for the late answer too; if the panel accepted it, 111 would replace 222 here.
    settle();
    QCOMPARE(text("label_canUse"), QStringLiteral("222"));
    QCOMPARE(text("label_name"), QStringLiteral("李娜(80000002)"));
}

void TestMoneyModule::elementInformation()
{
    makePage();
    QCOMPARE(m_page->GetElementInfo(), QStringLiteral(R"({"module":"md_zjzj"})"));
    // Neither another module name nor text that is not JSON changes what GetElementInfo returns.
    m_page->SetElementInfo(QStringLiteral(R"({"module":"other","width":5})"));
    m_page->SetElementInfo(QStringLiteral("not json"));
    QCOMPARE(m_page->GetElementInfo(), QStringLiteral(R"({"module":"md_zjzj"})"));
}

void TestMoneyModule::captionStripColour_data()
{
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QString>("key");
    QTest::newRow("in a frame") << false << "fill:FrameCaption";
    QTest::newRow("in a modal window") << true << "fill:PopupCaption";
}

void TestMoneyModule::captionStripColour()
{
    QFETCH(bool, modal);
    QFETCH(QString, key);
    makePage();
    QDialog window;
    if (modal) {
        window.setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(&window);
        m_page->setParent(&window);
        layout->addWidget(m_page.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }
    auto* skin = PelnoraSkin::CSkin::Instance();
    skin->setRecording(true);
    // Drops keys from earlier painting. repaint() paints at once, before it returns, so the list
    // then holds just this paint, which must use one skin key.
    skin->clearRecordedKeys();
    m_page->repaint();
    skin->setRecording(false);
    QCOMPARE(skin->recordedKeys(), QStringList{key});
    if (modal) {
        // The dialog deletes its children when it goes out of scope, but m_page owns the panel, so
        // the panel has to leave the dialog first.
        m_page->setParent(nullptr);
        window.close();
    }
}

// A counter value or a customer name that looks like markup is shown as it
// stands.
void TestMoneyModule::counterTextsShownAsText()
{
    const QString tagged = QStringLiteral("<b>12</b>");
    m_counter->queueRows("410530", {fundsRow("0", tagged)});
    m_counter->queueRows("410558", {SimCounter::row({{"fundassettotal", tagged}})});
    makePage();
    settle();
    // The expected text goes through the formatter as well, since the panel formats whatever the
    // counter sends.
    QCOMPARE(text("label_total"), MoneyDigitalFormat(tagged));
    for (const char* name : {"label_name", "label_total", "label_marketValue", "label_canUse", "label_canGet",
                             "label_remain", "label_cash"})
        QCOMPARE(m_page->findChild<QLabel*>(QLatin1String(name))->textFormat(), Qt::PlainText);
}

// The host may delete the panel while its "请求失败!" box runs; the
// refresh stops there and sends nothing more.
void TestMoneyModule::panelDeletedWhileSendFailureShows()
{
    makePage();
    settle();
    const int before = m_counter->requests().size();
    m_counter->refuseNextSend("410530");
    // Ownership passes to the timer callback below; m_page is now null, so cleanup() does not
    // delete the panel again.
    CMoneyModule* page = m_page.release();
    // The timer can fire only once an event loop runs, which is the box's own loop inside
    // RefreshFormInfo. Closing the box ends that loop and lets the call return.
    QTimer::singleShot(0, qApp, [page] {
        delete page;
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // The box has to run for real here, so the seam is off just for this call.
    PromptSeam::setActive(false);
    // The panel is already deleted when this returns, so nothing below may use page.
    page->RefreshFormInfo();
    PromptSeam::setActive(true);
    // The refused 410530 is still recorded, which makes one more request; 410558 must not follow
    // it.
    QCOMPARE(m_counter->requests().size(), before + 1);
    QCOMPARE(m_counter->requests().last().funcid, QByteArray("410530"));
}

LUMO_GUI_TEST_MAIN(TestMoneyModule)
#include "tst_moneymodule.moc"
