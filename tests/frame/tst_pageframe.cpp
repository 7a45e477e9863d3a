/*
 * Drives a trade page and its caption bar against a simulated counter and checks which customer
 * the page ends on, how often it is refreshed or cleared, and what goes over the message bus. A
 * test builds the page first and then its caption; fetching the caption already switches the page
 * to the last usable account, so the expected refresh counts start from that one. Later switches
 * come from picks in the account box or from messages injected into the bus, and many are handled
 * a turn of the event loop later, hence the waits. Bus, global end point and application style
 * sheet outlive a single test.
 */
#include "ModuleEntry.h"

#include "CLumoCaptionBar.h"
#include "CLumoDialog.h"
#include "CLumoTradePage.h"
#include "SimCounter.h"

#include <Bus.h>
#include <EndPoint.h>

#include <QComboBox>
#include <QFile>
#include <QStyleOptionComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

using LocalCommunication::Bus;

namespace {

// A page that counts how the frame drives it and whose clock the test sets.
class ProbePage : public CLumoTradePage
{
public:
    ProbePage(NuqTrade::ITrade* trade, const QString& params)
        : CLumoTradePage(trade, params, nullptr)
    {
    }
    void RefreshFormInfo() override { ++refreshes; }
    void ClearFormInfo() override { ++clears; }
    // The session and trade accessors open the base class's members to the tests: the session is
    // null while no logged-in customer is selected, and the trade pointer becomes null once the
    // page has been closed.
    NuqTrade::ILoginSession* session() const { return m_pSession; }
    NuqTrade::ITrade* trade() const { return m_pTrade; }
    void setNow(qint64 seconds) { now = seconds; }
    void emitCaptionEnable(bool on) { emit siganl_setCaptionBarEnable(on); }

    // Both counters are initialised after the base constructor has run, so they count the calls
    // made from then on.
    int refreshes = 0;
    int clears = 0;
    // A fixed start in epoch seconds; time moves only when a test calls setNow, so the throttle
    // can be checked to the exact second without waiting.
    qint64 now = 1700000000;

protected:
    qint64 currentEpochSeconds() const override { return now; }
};

// A page whose switch opens a prompt, as a page's refused query or date
// warning does.
class PromptingPage : public ProbePage
{
public:
    using ProbePage::ProbePage;
    // The base switch runs first, so the customer is already set when the prompt opens. The prompt
    // has this page as its parent and the page may be deleted while it is open, so nothing may
    // touch a member after the call returns.
    void setCurrCustId(QString custId) override
    {
        CLumoTradePage::setCurrCustId(custId);
        CLumoDialog::information(QStringLiteral("查询"), QStringLiteral("开始时间大于结束时间!"),
                                 QStringLiteral("确定"), this);
    }
};

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson();
}

// Builds the host's message, for example {"accountList":["a","b"]}. An empty list gives an empty
// array, which still counts as a list and empties the account box.
QByteArray accountList(const QStringList& ids)
{
    return json({{QStringLiteral("accountList"), QJsonArray::fromStringList(ids)}});
}

// Returns the texts in box order, including the trailing entry for adding a user.
QStringList entries(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// QtTest runs init and cleanup around each data row, so a row never sees the accounts another row
// has changed.
class TestPageFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructorSession_data();
    void constructorSession();
    void currentCustomer_data();
    void currentCustomer();
    void groupTopicResubscribes();
    void refreshThrottle();

    void accountBoxAtStart_data();
    void accountBoxAtStart();
    void pickingAnAccount_data();
    void pickingAnAccount();
    void addUserAsksForLogin();
    void hostAccountList_data();
    void hostAccountList();
    void groupAccountChanged_data();
    void groupAccountChanged();
    void holderRequestLocksTheBox();
    void pageSignalLocksTheBox();
    void refreshButton_data();
    void refreshButton();
    void titleFollowsThePage();
    void captionOutlivesItsPage();
    void captionUnderHostStyleSheet();
    void accountBoxShowsWholeEntries_data();
    void accountBoxShowsWholeEntries();
    void deletedInsideTheSwitchPrompt_data();
    void deletedInsideTheSwitchPrompt();

private:
    QString fundEntry(const QString& custId);
    std::unique_ptr<ProbePage> makePage(const QString& params = QStringLiteral("{}"));
    std::unique_ptr<CLumoCaptionBar> captionOf(ProbePage* page);
    // Finds the box by its object name; it stays owned by the bar and must not be used once the
    // bar is gone.
    QComboBox* boxOf(CLumoCaptionBar* bar) { return bar->findChild<QComboBox*>(QStringLiteral("accounts")); }
    // Puts the bar at the top of holder, 843 wide, as a host places it, and
    // shows it; the caller takes the bar out again before holder goes.
    bool hostCaption(QWidget& holder, CLumoCaptionBar* bar);
    // Delivers a message on the page's group and waits until a later lock
    // message has been handled, so the first one has surely been seen.
    void deliverThenSync(CLumoCaptionBar* bar, const QByteArray& topic, const QByteArray& payload);

    // Pages hold this as a raw pointer. They are locals of the tests or deleted there, so they are
    // gone before cleanup destroys the counter.
    std::unique_ptr<SimCounter> m_counter;
    // In the counter's own order. Data rows refer to customers by index into this list, where 2 is
    // the last one and thus the customer a new caption selects.
    QStringList m_ids;
};

// The call is made for its side effect; whatever widget comes back is deleted at once, and
// deleting a null pointer does nothing.
void TestPageFrame::initTestCase()
{
    // The first entry call makes the global end point the caption bars listen on.
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
    QVERIFY(g_endpoint);
}

// A new counter drops the logouts and emptied fund accounts of the previous row. The bus is shared
// by the whole process, so its record of sent messages has to be cleared separately. Rows use
// indexes up to 2, hence the check for three customers.
void TestPageFrame::init()
{
    m_counter.reset(new SimCounter);
    m_ids = m_counter->GetAccountList();
    QVERIFY2(m_ids.size() >= 3, "the simulated counter logs in three customers");
    Bus::instance()->clearSentMessages();
}

void TestPageFrame::cleanup()
{
    m_counter.reset();
}

// Gives the text the account box should show for a customer: the fund account followed by a fixed
// suffix. The customer must be logged in, since the session is dereferenced without a check.
QString TestPageFrame::fundEntry(const QString& custId)
{
    NuqTrade::ILoginSession* session = m_counter->GetLoginSession(custId.toUtf8().constData());
    return QString::fromStdString(session->GetAccountInfo()->fundid) + QStringLiteral("(普)");
}

// The default parameters are valid JSON without needRefresh, which leaves the refresh button
// hidden.
std::unique_ptr<ProbePage> TestPageFrame::makePage(const QString& params)
{
    return std::unique_ptr<ProbePage>(new ProbePage(m_counter.get(), params));
}

// The caption belongs to the caller. A widget of another class is deleted here and an empty
// pointer returned, so that callers can test the result. With at least one usable account the page
// has been refreshed once when this returns.
std::unique_ptr<CLumoCaptionBar> TestPageFrame::captionOf(ProbePage* page)
{
    QWidget* caption = page->GetCaption();
    auto* bar = qobject_cast<CLumoCaptionBar*>(caption);
    if (!bar)
        delete caption;
    return std::unique_ptr<CLumoCaptionBar>(bar);
}

// The stretch below the bar takes the spare height, so the bar keeps the height it asks for
// instead of filling the 200 pixels. Returns false if the window is not exposed in time.
bool TestPageFrame::hostCaption(QWidget& holder, CLumoCaptionBar* bar)
{
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar->setParent(&holder);
    layout->addWidget(bar);
    layout->addStretch();
    holder.resize(843, 200);
    holder.show();
    return QTest::qWaitForWindowExposed(&holder);
}

// Some messages must have no effect, so there is nothing to wait for after them. The lock message
// sent second serves as the signal: the box is enabled first, and once it turns disabled the
// earlier message has been handled too, provided the bus keeps their order. The page must already
// listen to topicA in grp. The final call releases the lock again, as the guard timer would.
void TestPageFrame::deliverThenSync(CLumoCaptionBar* bar, const QByteArray& topic, const QByteArray& payload)
{
    QComboBox* box = boxOf(bar);
    box->setEnabled(true);
    Bus::instance()->inject("grp", topic, payload);
    Bus::instance()->inject("grp", "topicA",
                            json({{QStringLiteral("cmd"), QStringLiteral("HolderRequest")},
                                  {QStringLiteral("status"), false}}));
    QTRY_VERIFY(!box->isEnabled());
    bar->OnTimeOut();
}

// The rows hold %1 where the id of a logged-in customer belongs, because ids are known only once
// the counter exists.
void TestPageFrame::constructorSession_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("withTrade");
    QTest::addColumn<bool>("hasSession");
    QTest::newRow("custid of a logged-in customer") << QStringLiteral(R"({"custid":"%1"})") << true << true;
    QTest::newRow("unknown custid") << QStringLiteral(R"({"custid":"no-such"})") << true << false;
    QTest::newRow("no custid") << QStringLiteral(R"({"needRefresh":true})") << true << false;
    QTest::newRow("not JSON") << QStringLiteral("custid=%1") << true << false;
    QTest::newRow("no trading service") << QStringLiteral(R"({"custid":"%1"})") << false << false;
}

void TestPageFrame::constructorSession()
{
    QFETCH(QString, params);
    QFETCH(bool, withTrade);
    QFETCH(bool, hasSession);
    // Filled in only where the marker occurs; QString::arg prints a warning when there is nothing
    // to replace.
    const QString text = params.contains(QLatin1String("%1")) ? params.arg(m_ids.first()) : params;
    ProbePage page(withTrade ? m_counter.get() : nullptr, text);
    QCOMPARE(page.session() != nullptr, hasSession);
    // The custid parameter gives the page a session but does not make that customer current; that
    // takes a call of setCurrCustId.
    QVERIFY(page.getCurrCustId().isEmpty());
    QCOMPARE(page.GetParams(), text);
    QVERIFY(page.getLEndPoint());
    QCOMPARE(page.refreshes + page.clears, 0);
}

// A switch ends in exactly one of the two calls: a refresh when a session was found, a clear
// otherwise.
void TestPageFrame::currentCustomer_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("closeFirst");
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<int>("clears");
    QTest::newRow("logged-in customer") << true << false << 1 << 0;
    QTest::newRow("unknown customer") << false << false << 0 << 1;
    QTest::newRow("closed page") << true << true << 0 << 1;
}

void TestPageFrame::currentCustomer()
{
    QFETCH(bool, known);
    QFETCH(bool, closeFirst);
    QFETCH(int, refreshes);
    QFETCH(int, clears);
    auto page = makePage();
    // Closing drops the trading service, so even a logged-in customer yields no session afterwards
    // and the switch clears the page.
    if (closeFirst) {
        page->close();
        QVERIFY(!page->trade());
    }
    const QString id = known ? m_ids.at(1) : QStringLiteral("no-such");
    page->setCurrCustId(id);
    // The id is kept as given, also when no session belongs to it.
    QCOMPARE(page->getCurrCustId(), id);
    QCOMPARE(page->refreshes, refreshes);
    QCOMPARE(page->clears, clears);
    QCOMPARE(page->session() != nullptr, refreshes == 1);
}

void TestPageFrame::groupTopicResubscribes()
{
    auto page = makePage();
    Bus* bus = Bus::instance();
    LocalCommunication::EndPoint* own = page->getLEndPoint();

    // A topic set before any group is subscribed under the empty group, and naming the group
    // afterwards does not move that subscription.
    QVERIFY(page->setGroupTopic("early"));
    QVERIFY(bus->isSubscribed(own, QByteArray(), "early"));
    QVERIFY(page->setMessageGroup("grp"));
    QVERIFY(bus->isSubscribed(own, QByteArray(), "early"));

    // The next topic is the first to be subscribed under the group.
    QVERIFY(page->setGroupTopic("t1"));
    QVERIFY(!bus->isSubscribed(own, "grp", "early"));
    QVERIFY(bus->isSubscribed(own, "grp", "t1"));
    QCOMPARE(page->getGroupTopic(), QByteArray("t1"));

    // The old topic is given up even though the new subscription fails: the page then listens to
    // neither t1 nor t2 and reports an empty topic, so it cannot go on acting on a topic it was
    // told to leave.
    bus->failNextSubscribe();
    QVERIFY(!page->setGroupTopic("t2"));
    QVERIFY(page->getGroupTopic().isEmpty());
    QVERIFY(!bus->isSubscribed(own, "grp", "t1"));
    QVERIFY(!bus->isSubscribed(own, "grp", "t2"));

    // A second multi topic replaces the first. It does not fill in the group topic, which stays
    // empty after the failed call above.
    QVERIFY(page->setMultiTopic("m1"));
    QVERIFY(page->setMultiTopic("m2"));
    QVERIFY(!bus->isSubscribed(own, "grp", "m1"));
    QVERIFY(bus->isSubscribed(own, "grp", "m2"));
    QVERIFY(page->getGroupTopic().isEmpty());
}

// More than ten seconds must pass between two granted refreshes. The first call is granted, the
// one at 10 s refused and the one at 11 s granted, which also shows that a refusal does not
// restart the count. At 21 s only ten seconds have passed since the last grant, so it is refused
// again.
void TestPageFrame::refreshThrottle()
{
    auto page = makePage();
    const qint64 start = page->now;
    QVERIFY(page->RefreshTimeOut());
    page->setNow(start + 10);
    QVERIFY(!page->RefreshTimeOut());
    page->setNow(start + 11);
    QVERIFY(page->RefreshTimeOut());
    page->setNow(start + 21);
    QVERIFY(!page->RefreshTimeOut());
}

// Both columns hold indexes into m_ids: the customers whose fund account is emptied, and those
// expected in the box, in order.
void TestPageFrame::accountBoxAtStart_data()
{
    QTest::addColumn<QList<int>>("emptyFund");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("three accounts") << QList<int>{} << QList<int>{0, 1, 2};
    QTest::newRow("middle has no fund account") << QList<int>{1} << QList<int>{0, 2};
    QTest::newRow("last has no fund account") << QList<int>{2} << QList<int>{0, 1};
    QTest::newRow("none usable") << QList<int>{0, 1, 2} << QList<int>{};
}

void TestPageFrame::accountBoxAtStart()
{
    QFETCH(QList<int>, emptyFund);
    QFETCH(QList<int>, shown);
    // Must happen before the caption is fetched, because the box is filled at that point.
    for (int i : emptyFund)
        m_counter->setEmptyFundAccount(m_ids.at(i).toUtf8());
    QStringList expected;
    for (int i : shown)
        expected << fundEntry(m_ids.at(i));
    // The entry for adding a user comes last and is there even when no account is usable.
    expected << QStringLiteral("添加用户");

    auto page = makePage();
    auto bar = captionOf(page.get());
    QVERIFY(bar);
    QVERIFY(!bar->parent());
    QComboBox* box = boxOf(bar.get());
    QCOMPARE(entries(box), expected);
    // Each account entry carries its customer id as item data, while the last entry has none; this
    // tells the two kinds apart.
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(box->itemData(i).toString(), m_ids.at(shown.at(i)));
    QVERIFY(box->itemData(box->count() - 1).isNull());
    if (shown.isEmpty()) {
        QVERIFY(page->getCurrCustId().isEmpty());
        // Without a usable account the page is left alone: it is not even cleared.
        QCOMPARE(page->refreshes + page->clears, 0);
    } else {
        // The last usable account is selected. With the middle one left out the box shows
        // customers 0 and 2, so its index is 1 while the page's customer is m_ids[2].
        QCOMPARE(box->currentIndex(), shown.size() - 1);
        QCOMPARE(page->getCurrCustId(), m_ids.at(shown.last()));
        QCOMPARE(page->refreshes, 1);
    }
}

void TestPageFrame::pickingAnAccount_data()
{
    QTest::addColumn<QByteArray>("groupTopic");
    QTest::newRow("with a group topic") << QByteArray("topicA");
    QTest::newRow("without a group topic") << QByteArray();
}

void TestPageFrame::pickingAnAccount()
{
    QFETCH(QByteArray, groupTopic);
    auto page = makePage();
    page->setMessageGroup("grp");
    if (!groupTopic.isEmpty())
        QVERIFY(page->setGroupTopic(groupTopic));
    auto bar = captionOf(page.get());
    QComboBox* box = boxOf(bar.get());
    // Cleared after the caption was made, so that nothing sent during its first switch counts as
    // part of the pick.
    Bus::instance()->clearSentMessages();

    emit box->activated(0);
    // The pick is handled a turn later; only it, not the group's echo of the
    // bar's own message (which the bus delivers to the sender too) counts here.
    QCoreApplication::sendPostedEvents(bar.get(), QEvent::MetaCall);
    QCOMPARE(page->getCurrCustId(), m_ids.first());
    // One refresh from the caption's first switch and one from the pick.
    QCOMPARE(page->refreshes, 2);
    const QList<LocalCommunication::SentMessage> sent = Bus::instance()->sentMessages();
    // Without a group topic there is no one to tell, so the switch stays local to the page.
    if (groupTopic.isEmpty()) {
        QVERIFY(sent.isEmpty());
        return;
    }
    QCOMPARE(sent.size(), 1);
    // The group is told through the page's own end point; the login request in addUserAsksForLogin
    // uses the global one instead.
    QCOMPARE(sent.first().sender, page->getLEndPoint());
    QCOMPARE(sent.first().group, QByteArray("grp"));
    QCOMPARE(sent.first().topic, groupTopic);
    const QJsonObject message = QJsonDocument::fromJson(sent.first().payload).object();
    QCOMPARE(message.value(QStringLiteral("cmd")).toString(), QStringLiteral("AccountChanged"));
    QCOMPARE(message.value(QStringLiteral("currentAccount")).toString(), m_ids.first());
}

void TestPageFrame::addUserAsksForLogin()
{
    auto page = makePage();
    page->setScreenGroup("screen-7");
    auto bar = captionOf(page.get());
    QComboBox* box = boxOf(bar.get());
    const int addUser = box->count() - 1;
    // A real pick moves the box to the chosen entry before activated is emitted. Doing the same
    // here lets the test see the box go back to the account it showed before.
    box->setCurrentIndex(addUser);
    Bus::instance()->clearSentMessages();

    emit box->activated(addUser);
    LUMO_TRY_COMPARE(Bus::instance()->sentMessages("Global", "Trade").size(), 1);
    const QList<LocalCommunication::SentMessage> sent = Bus::instance()->sentMessages("Global", "Trade");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().sender, g_endpoint);
    const QJsonObject message = QJsonDocument::fromJson(sent.first().payload).object();
    QCOMPARE(message.value(QStringLiteral("cmd")).toString(), QStringLiteral("openLogin"));
    QCOMPARE(message.value(QStringLiteral("screenId")).toString(), QStringLiteral("screen-7"));
    // Asking for a login is no switch: the customer stays and the only refresh is the one from the
    // start.
    QCOMPARE(box->currentText(), fundEntry(m_ids.last()));
    QCOMPARE(page->getCurrCustId(), m_ids.last());
    QCOMPARE(page->refreshes, 1);
}

void TestPageFrame::hostAccountList_data()
{
    QTest::addColumn<QList<int>>("list");        // indexes into the counter's customers, -1 unknown
    QTest::addColumn<int>("emptyFund");          // customer reported without fund account, -1 none
    QTest::addColumn<int>("expectedCustomer");   // -1: the page is cleared
    QTest::addColumn<int>("refreshes");          // after the one at start
    QTest::newRow("new last account") << QList<int>{0, 1} << -1 << 1 << 1;
    QTest::newRow("last is the current one") << QList<int>{1, 0, 2} << -1 << 2 << 0;
    QTest::newRow("unknown ids only") << QList<int>{-1} << -1 << -1 << 0;
    QTest::newRow("empty list") << QList<int>{} << -1 << -1 << 0;
    // The list names customers 0 and 2, but 2 has lost its fund account, so 0 is the last usable
    // one and the page switches to it with one refresh.
    QTest::newRow("last has no fund account") << QList<int>{0, 2} << 2 << 0 << 1;
}

void TestPageFrame::hostAccountList()
{
    QFETCH(QList<int>, list);
    QFETCH(int, emptyFund);
    QFETCH(int, expectedCustomer);
    QFETCH(int, refreshes);

    auto page = makePage();
    auto bar = captionOf(page.get());
    QComboBox* box = boxOf(bar.get());
    QCOMPARE(page->getCurrCustId(), m_ids.at(2));
    // Emptied after the box was filled, so the account is still selected until the host's list
    // makes the bar rebuild its entries.
    if (emptyFund >= 0)
        m_counter->setEmptyFundAccount(m_ids.at(emptyFund).toUtf8());

    QStringList ids;
    for (int i : list)
        ids << (i < 0 ? QStringLiteral("no-such") : m_ids.at(i));
    // A list no row expects, so the wait below can end only after the message was handled, even in
    // the row that expects an empty list.
    page->setAccountsList({QStringLiteral("before")});
    Bus::instance()->inject("Global", "AccountChanged", accountList(ids));
    QTRY_COMPARE(page->getAccountsList(), ids);

    QCOMPARE(page->refreshes, 1 + refreshes);
    if (expectedCustomer < 0) {
        QCOMPARE(entries(box), QStringList{QStringLiteral("添加用户")});
        QVERIFY(page->getCurrCustId().isEmpty());
        QCOMPARE(page->clears, 1);
        return;
    }
    QCOMPARE(page->getCurrCustId(), m_ids.at(expectedCustomer));
    // The last account sits at count - 2, because the entry for adding a user takes the last
    // place.
    QCOMPARE(box->currentIndex(), box->count() - 2);
    QCOMPARE(box->currentText(), fundEntry(m_ids.at(expectedCustomer)));
}

// The rows show that the command is compared without regard to letter case but in full:
// accountCHANGED switches the page, AccountChange does not. In the last row the page follows the
// group to customer 0 although the box has no entry for it, so the box goes on showing customer 2.
void TestPageFrame::groupAccountChanged_data()
{
    QTest::addColumn<QByteArray>("topic");
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<int>("customer");   // -1 unknown
    QTest::addColumn<bool>("inBox");     // false: the host's list leaves the customer out first
    QTest::addColumn<int>("expected");   // the page's customer afterwards
    QTest::addColumn<int>("shown");      // the customer the box shows afterwards
    QTest::newRow("on the group topic") << QByteArray("topicA") << QStringLiteral("AccountChanged") << 0 << true << 0 << 0;
    QTest::newRow("other letter case") << QByteArray("topicA") << QStringLiteral("accountCHANGED") << 1 << true << 1 << 1;
    QTest::newRow("on another topic") << QByteArray("topicB") << QStringLiteral("AccountChanged") << 0 << true << 2 << 2;
    QTest::newRow("unknown customer") << QByteArray("topicA") << QStringLiteral("AccountChanged") << -1 << true << 2 << 2;
    QTest::newRow("other command") << QByteArray("topicA") << QStringLiteral("AccountChange") << 0 << true << 2 << 2;
    QTest::newRow("logged in but not in the box")
        << QByteArray("topicA") << QStringLiteral("AccountChanged") << 0 << false << 0 << 2;
}

void TestPageFrame::groupAccountChanged()
{
    QFETCH(QByteArray, topic);
    QFETCH(QString, cmd);
    QFETCH(int, customer);
    QFETCH(bool, inBox);
    QFETCH(int, expected);
    QFETCH(int, shown);

    auto page = makePage();
    page->setMessageGroup("grp");
    QVERIFY(page->setGroupTopic("topicA"));
    // The page listens to topicB as well, so the row on that topic tests that a message which does
    // arrive is ignored, not merely that it was never delivered.
    QVERIFY(page->setMultiTopic("topicB"));
    auto bar = captionOf(page.get());
    QComboBox* box = boxOf(bar.get());
    if (!inBox) {
        // For customer 0 this leaves customers 1 and 2. The last one is still the current one, so
        // the list itself causes no refresh and the count at the end stays valid.
        const QStringList others = m_ids.mid(customer + 1, 2);
        Bus::instance()->inject("Global", "AccountChanged", accountList(others));
        QTRY_COMPARE(page->getAccountsList(), others);
        QCOMPARE(box->findText(fundEntry(m_ids.at(customer))), -1);
    }
    const QString id = customer < 0 ? QStringLiteral("no-such") : m_ids.at(customer);

    deliverThenSync(bar.get(), topic,
                    json({{QStringLiteral("cmd"), cmd}, {QStringLiteral("currentAccount"), id}}));
    QCOMPARE(page->getCurrCustId(), m_ids.at(expected));
    QCOMPARE(box->currentText(), fundEntry(m_ids.at(shown)));
    // Customer 2 is the one selected at the start; ending on it means that no switch took place
    // and the first refresh stands alone.
    QCOMPARE(page->refreshes, expected == 2 ? 1 : 2);
}

void TestPageFrame::holderRequestLocksTheBox()
{
    auto page = makePage();
    page->setMessageGroup("grp");
    QVERIFY(page->setGroupTopic("topicA"));
    auto bar = captionOf(page.get());
    QComboBox* box = boxOf(bar.get());
    auto* guard = bar->findChild<QTimer*>();
    QVERIFY(guard);
    // Ten seconds, in milliseconds: the longest the box stays locked when no release arrives. The
    // timer runs only while the box is locked.
    QCOMPARE(guard->interval(), 10000);
    QVERIFY(!guard->isActive());

    // An undefined status leaves the key out of the message altogether, which is a different case
    // from sending false. The lower-case command again relies on the comparison ignoring case.
    auto holder = [](const QJsonValue& status) {
        QJsonObject message{{QStringLiteral("cmd"), QStringLiteral("holderrequest")}};
        if (!status.isUndefined())
            message.insert(QStringLiteral("status"), status);
        Bus::instance()->inject("grp", "topicA", json(message));
    };

    holder(false);
    QTRY_VERIFY(!box->isEnabled());
    QVERIFY(guard->isActive());
    holder(true);
    QTRY_VERIFY(box->isEnabled());
    QVERIFY(!guard->isActive());

    // Without a status it locks; nothing follows, so the guard releases it.
    holder(QJsonValue::Undefined);
    QTRY_VERIFY(!box->isEnabled());
    QVERIFY(guard->isActive());
    // Calls the timer's slot directly instead of waiting out the ten seconds.
    QMetaObject::invokeMethod(bar.get(), "OnTimeOut");
    QVERIFY(box->isEnabled());
    QVERIFY(!guard->isActive());
}

void TestPageFrame::pageSignalLocksTheBox()
{
    auto page = makePage();
    auto bar = captionOf(page.get());
    QComboBox* box = boxOf(bar.get());
    // The page's signal acts at once, with no turn of the event loop in between, unlike a lock
    // that comes over the bus.
    page->emitCaptionEnable(false);
    QVERIFY(!box->isEnabled());
    page->emitCaptionEnable(true);
    QVERIFY(box->isEnabled());
}

// For valid JSON only the boolean true shows the button; the text "true" does not count.
// Parameters that are not JSON at all leave it visible.
void TestPageFrame::refreshButton_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("visible");
    QTest::newRow("needRefresh true") << QStringLiteral(R"({"needRefresh":true})") << true;
    QTest::newRow("needRefresh false") << QStringLiteral(R"({"needRefresh":false})") << false;
    QTest::newRow("needRefresh as text") << QStringLiteral(R"({"needRefresh":"true"})") << false;
    QTest::newRow("no needRefresh") << QStringLiteral("{}") << false;
    QTest::newRow("not JSON") << QStringLiteral("needRefresh") << true;
}

void TestPageFrame::refreshButton()
{
    QFETCH(QString, params);
    QFETCH(bool, visible);
    auto page = makePage(params);
    auto bar = captionOf(page.get());
    auto* refresh = bar->findChild<QPushButton*>(QStringLiteral("pushButton_refresh"));
    QVERIFY(refresh);
    // The bar is never shown here, so isVisible would be false in every row; isHidden tells
    // whether the button itself was hidden.
    QCOMPARE(!refresh->isHidden(), visible);
    const int before = page->refreshes;
    // QAbstractButton::click also works on a hidden button, so the refresh is checked in all rows.
    refresh->click();
    QCOMPARE(page->refreshes, before + 1);
}

void TestPageFrame::titleFollowsThePage()
{
    auto page = makePage();
    page->setWindowTitle(QStringLiteral("闪电买入"));
    auto bar = captionOf(page.get());
    auto* title = bar->findChild<QLabel*>(QStringLiteral("title"));
    // The title set before the caption existed is taken over when it is made; the later change
    // must arrive without any event processing.
    QCOMPARE(title->text(), QStringLiteral("闪电买入"));
    page->setWindowTitle(QStringLiteral("持仓"));
    QCOMPARE(title->text(), QStringLiteral("持仓"));
}

// The host may delete a page before its caption; the bar then ignores
// messages and clicks.
void TestPageFrame::captionOutlivesItsPage()
{
    auto page = makePage();
    page->setMessageGroup("grp");
    QVERIFY(page->setGroupTopic("topicA"));
    auto bar = captionOf(page.get());
    QComboBox* box = boxOf(bar.get());
    const QStringList before = entries(box);
    page.reset();

    // If the bar still handled this list, its box would shrink to one account and the entry for
    // adding a user.
    Bus::instance()->inject("Global", "AccountChanged", accountList(m_ids.mid(0, 1)));
    QCoreApplication::processEvents();
    QCOMPARE(entries(box), before);
    Bus::instance()->clearSentMessages();
    // Tries both kinds of choice, an account and the entry for adding a user; neither may switch
    // anything or send a login request.
    emit box->activated(0);
    emit box->activated(box->count() - 1);
    QCoreApplication::processEvents();   // the box's choices are handled a turn later
    // Handed straight to the bar, so the check does not depend on whether the bus would still
    // deliver to it.
    bar->onModuleMessageL(QStringLiteral("topicA"),
                          json({{QStringLiteral("cmd"), QStringLiteral("HolderRequest")},
                                {QStringLiteral("status"), false}}));
    QVERIFY(box->isEnabled());
    QVERIFY(Bus::instance()->sentMessages().isEmpty());
}


// A host sheet with generic rules on combo boxes and push buttons (minimum
// heights, padding) must not resize the bar's controls out of the caption.
void TestPageFrame::captionUnderHostStyleSheet()
{
    // The sheet applies to the whole application and has to be put back for the tests that follow.
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral(
        "QPushButton{padding:2px 10px;min-height:18px;border:1px solid #D5D9DF;}"
        "QComboBox{padding:1px 4px;min-height:18px;border:1px solid #D5D9DF;}"
        "QWidget{font-size:12px;}"));
    auto page = makePage(QStringLiteral(R"({"needRefresh":true})"));
    auto bar = captionOf(page.get());
    QWidget holder;
    QVERIFY(hostCaption(holder, bar.get()));

    QComboBox* box = boxOf(bar.get());
    auto* refresh = bar->findChild<QPushButton*>(QStringLiteral("pushButton_refresh"));
    // Under the host's rule alone the box would need 18 pixels of content plus 2 of padding and 2
    // of border, 22 in all; the bar's own size has to win.
    QCOMPARE(box->height(), 16);
    QVERIFY(box->width() >= 90);
    QCOMPARE(box->font().family(), QStringLiteral("Arial"));
    // The host's rule sets the font in pixels, in which case pointSize would return -1.
    QCOMPARE(box->font().pointSize(), 9);
    QCOMPARE(refresh->size(), QSize(16, 16));
    QVERIFY2(bar->height() <= 27, qPrintable(QString::number(bar->height())));
    const QRect inside = bar->rect();
    QVERIFY2(inside.contains(box->geometry()), "the account box fits in the caption");
    QVERIFY2(inside.contains(refresh->geometry()), "the refresh button fits in the caption");

    // The bar is owned by its unique_ptr. Left inside holder, it would be deleted by holder first
    // and then a second time.
    bar->setParent(nullptr);
    qApp->setStyleSheet(before);
}

// Every entry of the account box shows whole, under the demo host's sheet
// too: the box is at least 90 wide and grows to its longest entry, also when
// the host's list brings longer entries after the bar was shown.
void TestPageFrame::accountBoxShowsWholeEntries_data()
{
    QTest::addColumn<bool>("hostSheet");
    QTest::addColumn<bool>("accountsLater");
    QTest::newRow("no sheet") << false << false;
    QTest::newRow("the demo host's sheet") << true << false;
    QTest::newRow("the demo host's sheet, accounts from the host's list") << true << true;
}

void TestPageFrame::accountBoxShowsWholeEntries()
{
    QFETCH(bool, hostSheet);
    QFETCH(bool, accountsLater);
    const QString before = qApp->styleSheet();
    if (hostSheet) {
        // The test environment must set this variable to the source tree; without it the sheet is
        // not found and the row fails.
        QFile sheet(qEnvironmentVariable("LUMO_TEST_SOURCE_DIR") + QStringLiteral("/resources/StyleSheet.qss"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromLatin1(sheet.readAll()));
    }
    // With all customers logged out the box starts with just the entry for adding a user, so its
    // later growth is due to the host's list.
    if (accountsLater) {
        for (const QString& id : m_ids)
            m_counter->logout(id.toUtf8());
    }
    auto page = makePage(QStringLiteral(R"({"needRefresh":true})"));
    auto bar = captionOf(page.get());
    QWidget holder;
    QVERIFY(hostCaption(holder, bar.get()));
    QComboBox* box = boxOf(bar.get());
    if (accountsLater) {
        // They must be logged in again before the list arrives, because ids without a session get
        // no entry.
        for (const QString& id : m_ids)
            m_counter->login(id.toUtf8());
        Bus::instance()->inject("Global", "AccountChanged", accountList(m_ids));
        LUMO_TRY_COMPARE(box->count(), m_ids.size() + 1);
    }
    LUMO_TRY_VERIFY(box->width() >= 90);
    QCoreApplication::processEvents();   // the layout follows the box's new size
    for (int i = 0; i < box->count(); ++i) {
        const QString text = box->itemText(i);
        // Asks the current style, sheet included, how much room it leaves for the text once frame
        // and arrow are taken off. The box's own width would not tell whether an entry is cut.
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.currentText = text;
        option.frame = true;
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        // Two pixels beyond the text itself: a text 80 wide needs a field of at least 82.
        const int needed = box->fontMetrics().horizontalAdvance(text) + 2;
        QVERIFY2(field.width() >= needed, qPrintable(QStringLiteral("%1: %2 of %3 px, box %4, hint %5")
                                                         .arg(text).arg(field.width()).arg(needed).arg(box->width()).arg(box->sizeHint().width())));
    }
    QVERIFY(bar->rect().contains(box->geometry()));
    bar->setParent(nullptr);
    qApp->setStyleSheet(before);
}

// A switch may open a prompt of the page, in which the host deletes the page
// (and the bar): nothing of either is touched afterwards, also when the
// switch came from the box's own key handling.
void TestPageFrame::deletedInsideTheSwitchPrompt_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("barToo");
    QTest::newRow("the box's Up key, page deleted") << "key" << false;
    QTest::newRow("the box's Up key, page and bar deleted") << "key" << true;
    QTest::newRow("the host's account list, page deleted") << "list" << false;
    QTest::newRow("the host's account list, page and bar deleted") << "list" << true;
    QTest::newRow("the group's account, page and bar deleted") << "group" << true;
    QTest::newRow("the caption's first switch, page deleted") << "first" << false;
}

void TestPageFrame::deletedInsideTheSwitchPrompt()
{
    QFETCH(QString, road);
    QFETCH(bool, barToo);
    // Held by QPointer, not by a unique_ptr, because the prompt's answer deletes the page in the
    // middle of a call; the pointer then turns null by itself.
    QPointer<PromptingPage> page = new PromptingPage(m_counter.get(), QStringLiteral("{}"));
    page->setMessageGroup("grp");
    QVERIFY(page->setGroupTopic("topicA"));
    QPointer<CLumoCaptionBar> bar;
    // Runs while the prompt is open, inside the page's own switch. The bar is captured by
    // reference since it is assigned only later. During the caption's first switch it is still
    // null, which is why that row deletes the page alone. The prompt goes with its parent page, so
    // it is rejected only if it still exists.
    auto deleteOnPrompt = [&](QWidget* modal) {
        QPointer<QDialog> prompt = static_cast<QDialog*>(modal);   // a child of the page
        delete page.data();
        if (barToo)
            delete bar.data();
        if (prompt)
            prompt->reject();
    };
    PromptSeam::setActive(false);
    // Making the caption already opens one prompt. For the road "first" that prompt deletes the
    // page; for the others it is simply dismissed, and the deleting answer is queued for the
    // switch under test.
    if (road == "first")
        ModalGuard::instance()->answerNext(deleteOnPrompt);
    else
        ModalGuard::instance()->answerNext([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    // A bar must come back even when the page was deleted while the caption was being made.
    bar = qobject_cast<CLumoCaptionBar*>(page->GetCaption());
    QVERIFY(bar);
    if (road != "first") {
        QVERIFY(page);
        ModalGuard::instance()->answerNext(deleteOnPrompt);
        if (road == "key") {
            bar->show();
            QComboBox* box = boxOf(bar);
            // Starts on the last account, so that Up moves to the one before it and counts as a
            // pick made in the box's key handling.
            box->setCurrentIndex(box->count() - 2);
            QTest::keyClick(box, Qt::Key_Up);
        } else if (road == "list") {
            // The shortened list ends on customer 1 instead of the current customer 2, so handling
            // it forces a switch and thus the prompt.
            Bus::instance()->inject("Global", "AccountChanged", accountList(m_ids.mid(0, 2)));
        } else {
            Bus::instance()->inject("grp", "topicA",
                                    json({{QStringLiteral("cmd"), QStringLiteral("AccountChanged")},
                                          {QStringLiteral("currentAccount"), m_ids.first()}}));
        }
    }
    // The switch may run only a turn or more later, so the page's end is waited for.
    LUMO_TRY_VERIFY(!page);
    PromptSeam::setActive(true);
    // No answer may be left over: this proves that the expected prompts opened, and keeps an
    // unused answer from reaching a later test.
    QCOMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    QCOMPARE(bar.isNull(), barToo);
    // Frees the bar in the rows that keep it; elsewhere the pointer is null and nothing happens.
    delete bar.data();
}

LUMO_GUI_TEST_MAIN(TestPageFrame)
#include "tst_pageframe.moc"
