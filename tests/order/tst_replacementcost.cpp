// The reset-cost dialog: its two prices, the "410452" request and the
// answers that close it.
#include "CReplacementCost.h"
#include "ModuleEntry.h"
#include "SimCounter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

#include "LumoTestKit.h"

namespace {

// The default parameters of open() and the "no session" rows spell account ids out as literals, so
// a change of this id has to be made there as well.
const char* const kCust = "10000001";

// The two prices differ, 6.500 against 6.000, so a test can tell which one stands in the line
// edit, in a request field or in a signal. The market "1" is the one secuid() looks up.
QHash<QString, QString> holding()
{
    return {{"profitprice", "6.500"}, {"costprice", "6.000"}, {"stkCode", "600000"},
            {"stkName", "浦发银行"}, {"market", "1"}};
}

} // namespace

// Tests follow one pattern: open() fills and shows a dialog, an answer is queued on the counter
// where a request is expected, a button is clicked, and then the recorded requests, prompts and
// signals are compared. Answers must be queued before the click, because the request goes out
// while the click is handled.
class TestReplacementCost : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filledFromData();
    void pricesPerButton();
    void requestFieldsInOrder_data();
    void requestFieldsInOrder();
    void emptyPriceAsks();
    void answers_data();
    void answers();
    void refusedSendStaysOpen();
    void otherAccountSendsNothing_data();
    void otherAccountSendsNothing();
    void nothingSentWithoutAccount_data();
    void nothingSentWithoutAccount();
    void giveUpClosesHostWindow();

private:
    CReplacementCost* open(const QString& params = QStringLiteral(R"({"custid":"10000001"})"),
                           const QHash<QString, QString>& data = holding());
    QString secuid() const;
    // Searches below m_dialog, so it must not be called once the dialog has closed and deleted
    // itself. An unknown name gives null, which the callers dereference without a check.
    template <typename T> T* child(const char* name) const { return m_dialog->findChild<T*>(QLatin1String(name)); }

    // The dialog gets a raw pointer to this counter, so the counter is made before it in init()
    // and destroyed after it in cleanup().
    std::unique_ptr<SimCounter> m_counter;
    // The dialog deletes itself on close. The QPointer turns null at that moment, which is how the
    // tests see that it closed and what keeps cleanup() from deleting it twice.
    QPointer<CReplacementCost> m_dialog;
};

void TestReplacementCost::initTestCase()
{
    // The returned widget is not used: it is deleted at once, and delete also accepts a null
    // pointer.
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
}

void TestReplacementCost::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setScripted(true);
    PromptSeam::clear();
}

void TestReplacementCost::cleanup()
{
    // Does nothing where the dialog closed itself during the test. Otherwise the dialog goes
    // first, while the counter it points to still exists.
    delete m_dialog.data();
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
    PromptSeam::clear();
}

CReplacementCost* TestReplacementCost::open(const QString& params, const QHash<QString, QString>& data)
{
    // The dialog gets no parent, so it belongs to the test until it closes itself, cleanup()
    // deletes it, or a layout gives it a host.
    m_dialog = new CReplacementCost(m_counter.get(), params);
    m_dialog->SetCostData(data);
    m_dialog->show();
    return m_dialog;
}

QString TestReplacementCost::secuid() const
{
    // Needs a live session for kCust, since the session is dereferenced unchecked. value(0) gives
    // an empty string for an empty list instead of asserting.
    return m_counter->GetLoginSession(kCust)->GetSecuidList("1").value(0);
}

void TestReplacementCost::filledFromData()
{
    open();
    QVERIFY(m_dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(child<QLabel>("label_code")->text(), QStringLiteral("600000"));
    QCOMPARE(child<QLabel>("label_name")->text(), QStringLiteral("浦发银行"));
    // Rules out an empty code, with which the comparison below could pass without showing
    // anything.
    QVERIFY(!secuid().isEmpty());
    QCOMPARE(child<QLabel>("label_custid")->text(), secuid());
    QCOMPARE(child<QLineEdit>("lineEdit")->text(), QStringLiteral("6.500"));
    QVERIFY(child<QRadioButton>("radioButton_1")->isChecked());
    QCOMPARE(child<QRadioButton>("radioButton_1")->text(), QStringLiteral("盈亏成本"));
    QCOMPARE(child<QRadioButton>("radioButton_2")->text(), QStringLiteral("买入成本"));
    QCOMPARE(child<QLabel>("label_cost")->text(), QStringLiteral("盈亏成本："));
    QCOMPARE(child<QLabel>("label_8")->text(), QStringLiteral("以人民币计算,请输入人民币价格"));
    QCOMPARE(child<QPushButton>("pushButton_yes")->text(), QStringLiteral("确定"));
    QCOMPARE(child<QPushButton>("pushButton_no")->text(), QStringLiteral("放弃"));
    // The validator: a digit first, then digits and points.
    QLineEdit* edit = child<QLineEdit>("lineEdit");
    edit->clear();
    // With the field empty, "a" and "." are refused; "5" is taken, "x" is refused, and "7.25"
    // follows as typed, which leaves 57.25.
    QTest::keyClicks(edit, "a.5x7.25");
    QCOMPARE(edit->text(), QStringLiteral("57.25"));
}

// A price typed under one button belongs to that button: it survives the switch to the other one
// and is reported with it, though the line edit by then shows the other price.
void TestReplacementCost::pricesPerButton()
{
    open();
    m_counter->queueRows("410452", {SimCounter::row({{"msgok", "ok"}})});
    // The reply carries a msgok text, which raises a prompt, so the seam has to be active before
    // the click on the confirm button.
    PromptSeam::setActive(true);
    QLineEdit* edit = child<QLineEdit>("lineEdit");
    QTest::mouseClick(child<QRadioButton>("radioButton_2"), Qt::LeftButton);
    QCOMPARE(child<QLabel>("label_cost")->text(), QStringLiteral("买入成本："));
    QCOMPARE(edit->text(), QStringLiteral("6.000"));
    edit->setText("5.80");
    QTest::mouseClick(child<QRadioButton>("radioButton_1"), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("6.500"));   // the given price, not what was typed
    QSignalSpy updated(m_dialog.data(), &CReplacementCost::signal_updatePrice);
    QTest::mouseClick(child<QPushButton>("pushButton_yes"), Qt::LeftButton);
    LUMO_TRY_COMPARE(updated.count(), 1);
    // The cost price comes first and the profit price second: 5.80 was typed under the second
    // button, 6.500 is the untouched value of the first.
    QCOMPARE(updated.first(), (QList<QVariant>{"5.80", "6.500"}));
}

void TestReplacementCost::requestFieldsInOrder_data()
{
    QTest::addColumn<bool>("withSecuid");
    QTest::newRow("shareholder code shown") << true;
    QTest::newRow("no shareholder code") << false;
}

void TestReplacementCost::requestFieldsInOrder()
{
    QFETCH(bool, withSecuid);
    QHash<QString, QString> data = holding();
    // No shareholder code is found for market "Z": the label shows a dash, while the request
    // carries an empty secuid and not the dash.
    if (!withSecuid)
        data.insert("market", "Z");
    open(QStringLiteral(R"({"custid":"10000001"})"), data);
    if (!withSecuid)
        QCOMPARE(child<QLabel>("label_custid")->text(), QStringLiteral("-"));
    child<QLineEdit>("lineEdit")->setText("7.10");
    m_counter->queueRows("410452", {SimCounter::row({{"msgok", "ok"}})});
    PromptSeam::setActive(true);
    QTest::mouseClick(child<QPushButton>("pushButton_yes"), Qt::LeftButton);
    // Read without waiting, because the request is recorded during the click. The list is a copy
    // and stays valid when the dialog closes.
    const QList<SimCounter::Recorded> sent = m_counter->requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().funcid, QByteArray("410452"));
    // Compared as a list, so the order of the fields counts as well as their values. The typed
    // 7.10 lands in profitcostprice because the first button is checked at the start; costprice
    // keeps the given 6.000. The fundid is in neither the holding nor the parameters and has to
    // come by way of the counter.
    QCOMPARE(sent.first().fields,
             (QList<SimCounter::Field>{{"market", data.value("market").toLatin1()}, {"fundid", "80000001"},
                                       {"stkcode", "600000"},
                                       {"secuid", withSecuid ? secuid().toLatin1() : QByteArray()},
                                       {"costprice", "6.000"}, {"profitcostprice", "7.10"}}));
    LUMO_TRY_VERIFY(!m_dialog);
}

// An empty price is stopped before sending: one prompt, no request, and the dialog stays open for
// the price to be entered.
void TestReplacementCost::emptyPriceAsks()
{
    open();
    child<QLineEdit>("lineEdit")->clear();
    PromptSeam::setActive(true);
    QTest::mouseClick(child<QPushButton>("pushButton_yes"), Qt::LeftButton);
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().title, QStringLiteral("重置成本"));
    QCOMPARE(prompts.first().text, QStringLiteral("请输入正确的成本价格"));
    QCOMPARE(prompts.first().buttons, QStringList{"确定"});
    QVERIFY(m_counter->requests().isEmpty());
    QVERIFY(m_dialog && m_dialog->isVisible());
}

// All three answers close the dialog. They differ in the prompt and in whether signal_updatePrice
// is emitted: a success without rows updates silently, a refusal shows its text and updates
// nothing.
void TestReplacementCost::answers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<bool>("updated");
    QTest::newRow("success with msgok") << "rows" << QStringList{"重置成本成功"} << true;
    QTest::newRow("success without rows") << "empty" << QStringList{} << true;
    QTest::newRow("refusal") << "failure" << QStringList{"没有该持仓"} << false;
}

void TestReplacementCost::answers()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, prompts);
    QFETCH(bool, updated);
    open();
    if (kind == "rows")
        m_counter->queueRows("410452", {SimCounter::row({{"msgok", QStringLiteral("重置成本成功")}})});
    else if (kind == "empty")
        m_counter->queueRows("410452", {});
    else
        m_counter->queueFailure("410452", QStringLiteral("没有该持仓"));
    PromptSeam::setActive(true);
    // The spy keeps what it recorded after the dialog is deleted, so it can still be read once
    // m_dialog is null.
    QSignalSpy spy(m_dialog.data(), &CReplacementCost::signal_updatePrice);
    QTest::mouseClick(child<QPushButton>("pushButton_yes"), Qt::LeftButton);
    // The dialog closes when the answer has been handled, so this wait has to come before the
    // prompts and the spy are read.
    LUMO_TRY_VERIFY(!m_dialog);
    QStringList shown;
    for (const PromptRecord& r : PromptSeam::takeRecords()) {
        QCOMPARE(r.title, QStringLiteral("重置成本"));
        shown << r.text;
    }
    QCOMPARE(shown, prompts);
    QCOMPARE(spy.count(), updated ? 1 : 0);
    if (updated)
        QCOMPARE(spy.first(), (QList<QVariant>{"6.000", "6.500"}));
}

// Here the send itself fails, unlike the refusal in answers(), where a reply arrives. The prompt
// has another title and the dialog stays open.
void TestReplacementCost::refusedSendStaysOpen()
{
    open();
    m_counter->refuseNextSend("410452");
    PromptSeam::setActive(true);
    QTest::mouseClick(child<QPushButton>("pushButton_yes"), Qt::LeftButton);
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().title, QStringLiteral("提示"));
    QCOMPARE(prompts.first().text, QStringLiteral("请求失败!"));
    QVERIFY(m_dialog && m_dialog->isVisible());
}

void TestReplacementCost::otherAccountSendsNothing_data()
{
    QTest::addColumn<bool>("logout");
    QTest::newRow("the host switched the account") << false;
    QTest::newRow("the account logged out") << true;
}

// The dialog shows a holding of the account it was filled for: the reset is
// not sent for another account, nor for one that logged out meanwhile.
void TestReplacementCost::otherAccountSendsNothing()
{
    QFETCH(bool, logout);
    open();
    if (logout) {
        m_counter->logout(kCust);
    } else {
        m_dialog->setCurrCustId(QStringLiteral("10000002"));
    }
    // Drops whatever the switch or the logout may have sent, so that the check below sees the
    // click alone.
    m_counter->clearRequests();
    PromptSeam::setActive(true);
    QTest::mouseClick(child<QPushButton>("pushButton_yes"), Qt::LeftButton);
    QVERIFY(m_counter->requests().isEmpty());
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().text, QStringLiteral("请求失败!"));
    QVERIFY(m_dialog && m_dialog->isVisible());
}

void TestReplacementCost::nothingSentWithoutAccount_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("emptyFund");
    QTest::newRow("no session") << R"({"custid":"nobody"})" << false;
    QTest::newRow("empty fund account") << R"({"custid":"10000001"})" << true;
}

// Without a session or a fund account the click does nothing visible: no request and, unlike a
// refused send, no prompt either.
void TestReplacementCost::nothingSentWithoutAccount()
{
    QFETCH(QString, params);
    QFETCH(bool, emptyFund);
    // Set before open(), so the dialog already meets the account in this state when it is built.
    m_counter->setEmptyFundAccount(kCust, emptyFund);
    open(params);
    PromptSeam::setActive(true);
    QTest::mouseClick(child<QPushButton>("pushButton_yes"), Qt::LeftButton);
    QVERIFY(m_counter->requests().isEmpty());
    QVERIFY(PromptSeam::records().isEmpty());
    QVERIFY(m_dialog && m_dialog->isVisible());
    if (!emptyFund)
        QCOMPARE(child<QLabel>("label_custid")->text(), QStringLiteral("-"));
}

// Giving up closes the window the dialog sits in, be that a host around it or the dialog itself;
// both cases are played here.
void TestReplacementCost::giveUpClosesHostWindow()
{
    auto* host = new QWidget;
    host->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> hostGuard(host);
    m_dialog = new CReplacementCost(m_counter.get(), QStringLiteral(R"({"custid":"10000001"})"));
    auto* layout = new QVBoxLayout(host);
    // The layout already belongs to host, so this makes the dialog a child of host. It is then
    // deleted along with the host, and m_dialog turns null.
    layout->addWidget(m_dialog);
    host->show();
    QTest::mouseClick(child<QPushButton>("pushButton_no"), Qt::LeftButton);
    LUMO_TRY_VERIFY(!hostGuard);
    QVERIFY(!m_dialog);

    // open() overwrites m_dialog, so the first dialog has to be gone by now, which the check above
    // makes sure of.
    open();
    QTest::mouseClick(child<QPushButton>("pushButton_no"), Qt::LeftButton);
    LUMO_TRY_VERIFY(!m_dialog);
}

LUMO_GUI_TEST_MAIN(TestReplacementCost)
#include "tst_replacementcost.moc"
