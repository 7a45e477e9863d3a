// The multi-account page against the simulated counter: form texts, the
// side, stock entry and its answer, messages, the account grid and its
// batches, the schemes on the page, the order run, the query tabs and
// cancellation.
#include "ModuleEntry.h"

#include "CComDataModel.h"
#include "CMultipleAccountTrade.h"
#include "CWTMsg.h"
#include "GridAccess.h"
#include "Hqpk.h"
#include "ItemWidget.h"
#include "CMessageToolTip.h"
#include "QtitanGrid.h"
#include "SimCounter.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QTableView>
#include <QTabBar>
#include <QTabWidget>
#include <QCheckBox>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "LumoTestKit.h"
#include "TestFiles.h"

using RowFieldList = QList<QList<QPair<QString, QString>>>;
// RowFields, further down, is an alias of the same type, so this one declaration also serves the
// rows column of stockAnswer_data().
Q_DECLARE_METATYPE(RowFieldList)

namespace {

// Customers and accounts of the counter run in parallel: customer 10000001 has account 80000001,
// customer 10000002 has 80000002. Several tests work out the one from the other.
const char* const kCust1 = "10000001";
const char* const kFund1 = "80000001";

// Keeps the order in which the fields were set, so that a comparison covers the order as well as
// the set of names.
QByteArrayList names(const SimCounter::Recorded& r)
{
    QByteArrayList out;
    for (const auto& f : r.fields)
        out.append(f.first);
    return out;
}

// The progress box that is shown, if any.
QWidget* openBox()
{
    // The box is found by its class name among the top-level windows. Hidden ones are passed over,
    // so a box that was closed but not yet deleted is not taken for the current one. Without a box
    // the result is null, which callers check before they look for the progress label.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("CMessageBox") && w->isVisible())
            return w;
    }
    return nullptr;
}

// A double-click as the mouse makes it: a click, then the second press,
// which arrives as the double-click, and its release (unless the widget
// went meanwhile).
void doubleClick(QWidget* widget, QPoint at)
{
    // Turns null when the handling of the double-click deletes the widget, which happens when a
    // prompt opened by it lets the host close the page.
    QPointer<QWidget> alive(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    if (alive)
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// A missing field and an empty one both give an empty array. A test that must tell them apart
// compares names() too.
QByteArray field(const SimCounter::Recorded& r, const char* name)
{
    for (const auto& f : r.fields) {
        if (f.first == name)
            return f.second;
    }
    return QByteArray();
}


// A trading service over the simulated counter that hands out sessions of
// its own, as a service that frees a session at its customer's logout does:
// after a logout the old session is dead (every call on it is counted), and
// a login gives the customer a new session object. A hook runs after each
// send.
class SessionService : public NuqTrade::ITrade
{
public:
    // Passes each call on to the counter's session and notes, through touch(), whether it came
    // after the logout. Its pointers to the service and to the real session are not owned; the
    // service owns this object and so outlives it.
    class Session : public NuqTrade::ILoginSession
    {
    public:
        Session(SessionService* owner, NuqTrade::ILoginSession* real) : m_owner(owner), m_real(real) {}
        QStringList GetSecuidList(const char* market) override
        {
            touch();
            return m_real->GetSecuidList(market);
        }
        NuqTrade::IRequest* CreateRequest(const char* funcid, int flag) override
        {
            touch();
            // Noted when the request is made, not when it is sent, so a request that was prepared
            // on the wrong session shows up even if it never goes out.
            made.append(QByteArray(funcid));
            return m_real->CreateRequest(funcid, flag);
        }
        const AccountInfo* GetAccountInfo() override
        {
            touch();
            return m_real->GetAccountInfo();
        }
        bool dead = false;
        QByteArrayList made;   // the function ids of the requests made on it

    private:
        void touch()
        {
            if (dead)
                ++m_owner->callsAfterLogout;
        }
        SessionService* m_owner;
        NuqTrade::ILoginSession* m_real;
    };

    explicit SessionService(SimCounter* counter) : m_counter(counter) {}

    // The counter is asked first, so a customer who is not logged in gets null and no wrapper.
    // Otherwise the wrapper is made at the first call and handed out again until the logout, so
    // the same pointer means the same login and a different one means a new login.
    NuqTrade::ILoginSession* GetLoginSession(const char* custid) override
    {
        NuqTrade::ILoginSession* real = m_counter->GetLoginSession(custid);
        if (!real)
            return nullptr;
        std::unique_ptr<Session>& current = m_current[QByteArray(custid)];
        if (!current)
            current.reset(new Session(this, real));
        return current.get();
    }
    // The hook runs once the counter has recorded the request, also when the send was refused, and
    // before the page learns the result. It reads the function id from the request, which
    // therefore has to be alive after the send.
    int SendRequest(NuqTrade::IRequest* request) override
    {
        const int id = m_counter->SendRequest(request);
        if (afterSend)
            afterSend(QByteArray(request->GetField("funcid", "")));
        return id;
    }
    QStringList GetAccountList() override { return m_counter->GetAccountList(); }
    const TradeSettings* GetTradeSettings() override { return m_counter->GetTradeSettings(); }

    // The customer's session dies; a later login gives a new one.
    void logout(const QByteArray& custid)
    {
        m_counter->logout(custid);
        auto it = m_current.find(custid);
        if (it == m_current.end() || !it->second)
            return;
        // Has to happen before the move in the next step, after which the map entry no longer
        // points to the session.
        it->second->dead = true;
        m_dead.push_back(std::move(it->second));   // kept, so that a late call is counted, not a crash
        m_current.erase(it);
    }
    // The login alone makes no wrapper; the next GetLoginSession() for the customer builds a fresh
    // one, because logout() removed the old entry.
    void relogin(const QByteArray& custid)
    {
        logout(custid);
        m_counter->login(custid);
    }
    // The customer's current session, null before its first use.
    Session* session(const QByteArray& custid) const
    {
        const auto it = m_current.find(custid);
        return it == m_current.end() ? nullptr : it->second.get();
    }

    int callsAfterLogout = 0;
    std::function<void(const QByteArray& funcid)> afterSend;

private:
    SimCounter* m_counter;
    // Standard containers are used here because the values are unique pointers, which can be moved
    // but not copied, and Qt's shared containers need copyable values.
    std::map<QByteArray, std::unique_ptr<Session>> m_current;
    std::vector<std::unique_ptr<Session>> m_dead;
};
} // namespace

// Every test starts with a new counter from init() and builds the page with make(). The counter
// records what the page sends, PromptSeam the prompts, and BusTap the messages on the bus. A
// dialog that runs a loop of its own is handled by a function given to ModalGuard beforehand.
// Answers arrive through the event loop, so results are waited for rather than read at once.
class TstMultipleAccountTrade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formTexts_data();
    void formTexts();
    void side_data();
    void side();
    void codeList_data();
    void codeList();
    void returnKey();
    void reloadInTheNamedMarket();
    void sellPageTotals();
    void stockRequest_data();
    void stockRequest();
    void orderTypes_data();
    void orderTypes();
    void chooserPicksTheMarket();
    void stockChangedInsideTheChooser();
    void pageDeletedInTheChooser();
    void pageDeletedInAPrompt_data();
    void pageDeletedInAPrompt();
    void stockAnswer_data();
    void stockAnswer();
    void quotePanelLink();
    void stockLoadsAndSubscribes();
    void lateAnswerOfEarlierCodeChangesNothing();
    void failedAnswerShowsToast();
    void followsStockChanged();
    void notCompactSendsNowStock();
    void elementInformation();
    void keysAndReset();
    void fundsCycle();
    void fundsCycleRefusedAndFailed_data();
    void fundsCycleRefusedAndFailed();
    void staleFundsAnswerChangesNothing();
    void holdingsBeforeFunds();
    void schemeOnThePage();
    void orderRun();
    void accountWithoutCodeInMarketIsLeftOut_data();
    void accountWithoutCodeInMarketIsLeftOut();
    void orderRunChecks_data();
    void orderRunChecks();
    void orderRunSplitAndIdZero();
    void orderRunSecondOfThreeRefused_data();
    void orderRunSecondOfThreeRefused();
    void changedWhileAskedSendsNothing_data();
    void changedWhileAskedSendsNothing();
    void holdingsBatch();
    void pagingAsksOnlyFullAccounts();
    void ordersPageAtLeast200AndSecondSwitch();
    void cancelAllAcrossAccounts();
    void cancelRunStopsAtLoggedOutAccount();
    void cancellableGridAndDoubleClicks();
    void refusedQuerySend_data();
    void refusedQuerySend();
    void layoutFiles();
    void recordsAreFreed();
    void screenshots();
    void accountChangeDuringQuestion_data();
    void accountChangeDuringQuestion();
    void secondStartDuringRun_data();
    void secondStartDuringRun();
    void codeListKeysAreConsumed();
    void counterTextsArePlain();
    void limitColoursUnderHostSheet();
    void distributedAmountShownWhole();
    void styleSheetSetOnlyWhenItChanges();
    void sellTotalsSaturate();
    void invertRecomputesOnce();

private:
    CMultipleAccountTrade* make(const char* module = "md_dzhbuy", const QString& params = QString(),
                                NuqTrade::ITrade* trade = nullptr);
    // Orders of the three accounts in the orders grid of the 委托 tab, ordersno
    // "<account><n>" (11, 12, ... 21, ...), perAccount each.
    void ordersReady(int perAccount);
    // Clicks or double-clicks a cell of a grid as a user does.
    void clickCell(Qtitan::Grid* grid, int row, int column, bool twice);
    // The quote panel's level list.
    QListWidget* quoteLevels() const;
    // The next prompt runs its real loop, in which the host deletes the page.
    void deletePageInNextPrompt(bool* asked);
    QList<SimCounter::Recorded> sent(const QByteArray& funcid) const;
    void typeCode(const QString& code);
    void loadStock(const QString& code);
    QString text(const char* name) const;
    void closeBoxes();
    // 600000 loaded and the three accounts' funds and holdings in the grid.
    void accountsReady();
    // The end of the holdings grid's scroll bar. Passed to MoreSearchData() it means that the user
    // has scrolled to the bottom, which is what asks for the next page.
    int scrollMax() const
    {
        return GetGridTableView(m_page->queryGrid(AccountQueryKind::Holdings))->verticalScrollBar()->maximum();
    }

    // The order matters: members are destroyed from the last to the first, so the page goes before
    // the service it calls and the service before the counter it wraps. cleanup() releases them in
    // the same order.
    std::unique_ptr<SimCounter> m_counter;
    std::unique_ptr<SessionService> m_service;
    std::unique_ptr<CMultipleAccountTrade> m_page;
};

void TstMultipleAccountTrade::initTestCase()
{
    ModalGuard::instance()->setGraceMs(60000);
}

// QtTest calls this for each data row, not just for each function. The prompt and bus records
// belong to the process, so without the clearing a row would see what the row before it left
// behind. The counter answers with fill interval 0.
void TstMultipleAccountTrade::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    PromptSeam::clear();
    BusTap::clear();
}

// The boxes go first, then the page, then what the page works on. The prompt seam and the
// application's style sheet are set back because some tests change them and may leave early on a
// failure.
void TstMultipleAccountTrade::cleanup()
{
    closeBoxes();
    m_page.reset();
    m_service.reset();
    m_counter.reset();
    PromptSeam::setActive(true);
    qApp->setStyleSheet(QString());
    // With the page gone no request record may be left, so each test also serves as a leak check.
    QCOMPARE(CWTMsg::live(), 0);
}

// Deletes hidden boxes as well, unlike openBox(), which looks for a visible one. topLevelWidgets()
// returns a list of its own, so deleting while going through it does not disturb the loop.
void TstMultipleAccountTrade::closeBoxes()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("CMessageBox"))
            delete w;
    }
}

// Builds the page through the module entry, as a host does. Empty parameters stand for the first
// customer and a null service for the bare counter. Called a second time, it creates the new page
// before reset() deletes the old one, so for a moment both exist. A module that gives another
// widget type results in null, which callers check.
CMultipleAccountTrade* TstMultipleAccountTrade::make(const char* module, const QString& params, NuqTrade::ITrade* trade)
{
    const QString p = params.isEmpty() ? QStringLiteral(R"({"custid":"10000001"})") : params;
    m_page.reset(qobject_cast<CMultipleAccountTrade*>(
        CreateModuleWidget(QString::fromLatin1(module), p, trade ? trade : m_counter.get())));
    if (m_page) {
        m_page->resize(1207, 565);
        m_page->show();
    }
    return m_page.get();
}

// Requests with this function id, in sending order. Refused sends are among them: after a refusal
// at the second account the tests count two requests, not one. The list is a copy, so later sends
// do not change a list already taken.
QList<SimCounter::Recorded> TstMultipleAccountTrade::sent(const QByteArray& funcid) const
{
    QList<SimCounter::Recorded> out;
    for (const auto& r : m_counter->requests()) {
        if (r.funcid == funcid)
            out.append(r);
    }
    return out;
}

// Setting the text alone does not make the page act on it; the user event sent to the edit does.
// sendEvent() delivers at once, so the request of a complete code is already recorded when this
// returns.
void TstMultipleAccountTrade::typeCode(const QString& code)
{
    auto* edit = m_page->findChild<QLineEdit*>("lineEdit_stockcode");
    edit->setText(code);
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(edit, &e);
}

// Waits until a stock name is shown. The name of an earlier stock stays in place until the new
// answer comes, so when one stock replaces another this wait can end at once, and the caller has
// to wait for the new name itself.
void TstMultipleAccountTrade::loadStock(const QString& code)
{
    typeCode(code);
    LUMO_TRY_COMPARE(text("stockname").isEmpty() || text("stockname") == "--", false);
}

// A failing check in here leaves just this function, not the test that called it. Callers
// therefore ask QTest::currentTestFailed() right afterwards and return.
void TstMultipleAccountTrade::accountsReady()
{
    loadStock("600000");
    m_page->RefreshFormInfo();
    // The grid shows its rows when the funds of all three accounts are in; the wait for no pending
    // answers then covers the holdings asked after them.
    QTRY_COMPARE_WITH_TIMEOUT(GetGridTableView(m_page->accountGrid())->getRowCount(), 3, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_counter->pendingAnswers(), 0, 10000);
}

// Reads a label, any kind of button or a line edit by its object name. A name that does not exist
// gives an empty string like an empty widget, so formTexts() checks first that the widget is
// there.
QString TstMultipleAccountTrade::text(const char* name) const
{
    QObject* o = m_page->findChild<QObject*>(QString::fromLatin1(name));
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(o))
        return e->text();
    return QString();
}

void TstMultipleAccountTrade::formTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QList<QPair<const char*, const char*>> rows = {
        {"label_4", "代码"}, {"stockname", "--"}, {"label_submkt", "-"}, {"label_5", "类型"},
        {"label_price", "价格"}, {"label_15", "涨停:"}, {"label_upprice_v", "-"}, {"label_16", "跌停:"},
        {"label_downprice_v", "-"}, {"label_canbuy", "可用资金:"}, {"can_use", "-"}, {"label_8", "数量"},
        {"pushButton_all", "全仓"}, {"pushButton_half", "1/2"}, {"pushButton_third", "1/3"},
        {"pushButton_quarter", "1/4"}, {"pushButton_fifth", "1/5"}, {"label_reset", "重填"},
        {"pushButton_wt", "买入"}, {"label", "分配方案"}, {"label_3", "单笔上限"}, {"fp_label", "分配数量"},
        {"label_result", "——"}, {"pushButton_refresh", ""}, {"fpCheckedBtn", "反选"}, {"up_btn", "上移"},
        {"down_btn", "下移"}, {"label_2", "提示：总资产不包括Quorba、逆回购、OTC等资产"},
        {"CanCancer_checkBox", "只查可撤委托"}, {"checkedBtn", "反选"}, {"cancerBtn", "撤单"},
        {"cancerAllBtn", "全撤"}, {"cancerBuyBtn", "撤买"}, {"cancerSellBtn", "撤卖"}, {"per_up_edit", "100000"},
        {"distr_num", "0"},
    };
    // The expected texts are UTF-8 literals behind plain char pointers, hence the explicit
    // conversion.
    for (const auto& r : rows)
        QTest::newRow(r.first) << QString::fromLatin1(r.first) << QString::fromUtf8(r.second);
    QTest::newRow("schemes") << "distribiteScheme_box"
                             << "等量平均分配|等额平均分配|总额按顺序分配|总额平均分配|总额按可用比例分配|"
                                "总额按总资产比例分配|总量按顺序分配|总量平均分配|总量按可用比例分配|"
                                "按账户总资产比例分配|按单股持仓固定比例";
    QTest::newRow("accounts") << "searchAccount_Box" << "全部账户|80000001|80000002|80000003";
    QTest::newRow("tabs") << "searchTabWdg" << "分配|持仓|委托|成交";
    // The empty name stands for the page itself.
    QTest::newRow("window title") << "" << "CMultipleAccountTrade";
}

// The kind of widget decides how its text is read: a combo box and a tab widget give all their
// entries joined by a bar, so that number and order are checked too, and anything else goes
// through text(). The tab widget must also start on its first tab.
void TstMultipleAccountTrade::formTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QVERIFY(make());
    QString got;
    if (name.isEmpty()) {
        got = m_page->windowTitle();
    } else if (auto* box = m_page->findChild<QComboBox*>(name)) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        got = items.join('|');
    } else if (auto* tabs = m_page->findChild<QTabWidget*>(name)) {
        QStringList items;
        for (int i = 0; i < tabs->count(); ++i)
            items << tabs->tabText(i);
        got = items.join('|');
        QCOMPARE(tabs->currentIndex(), 0);
    } else {
        QVERIFY2(m_page->findChild<QObject*>(name), qPrintable(name));
        got = text(name.toLatin1().constData());
    }
    // The distributed total reads "0" once the funds of the accounts came in.
    if (name == "distr_num")
        expected = "---";
    QCOMPARE(got, expected);
}

void TstMultipleAccountTrade::side_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("bsflag");
    QTest::addColumn<QString>("style");
    QTest::newRow("buy") << 0 << "买入" << "可用资金:" << "0B" << "rgb(255 ,48 ,48)";
    QTest::newRow("sell") << 1 << "卖出" << "可卖数量:" << "0S" << "rgb(14, 150, 254)";
    QTest::newRow("2 keeps the sell page") << 2 << "卖出" << "可卖数量:" << "0S" << "rgb(14, 150, 254)";
}

// The page starts as a sell page, so the buy row proves a real change: button text, label, order
// code, button colour and the caption of column 2 have to follow together. Side 2 must leave the
// sell page as it was.
void TstMultipleAccountTrade::side()
{
    QFETCH(int, side);
    QFETCH(QString, button);
    QFETCH(QString, label);
    QFETCH(QString, bsflag);
    QFETCH(QString, style);
    QVERIFY(make("md_dzhsell"));
    m_page->SetBsFlag(side);
    QCOMPARE(text("pushButton_wt"), button);
    QCOMPARE(text("label_canbuy"), label);
    QCOMPARE(m_page->bsflag(), bsflag);
    QVERIFY(m_page->findChild<QPushButton*>("pushButton_wt")->styleSheet().contains(style));
    QCOMPARE(m_page->accountModel()->headerData(2, Qt::Horizontal).toString(),
             side == 0 ? QStringLiteral("可买数量") : QStringLiteral("可卖数量"));
}

// The list's height follows the matches: 20 with none, 40 for "pa" and 100 for the broad prefixes.
// An empty first column means that the first entry is not looked at.
void TstMultipleAccountTrade::codeList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("height");
    QTest::newRow("60: Shanghai first") << "60" << "600000" << 100;
    QTest::newRow("00: Shenzhen first") << "00" << "000001" << 100;
    QTest::newRow("one letter") << "z" << "" << 100;
    QTest::newRow("pa") << "pa" << "000001" << 40;
    QTest::newRow("no match") << "qqqq" << "" << 20;
}

// Whatever is typed, the list stays visible and holds at most 31 entries. Up from the first entry
// goes round to the last and Down from there back to the first. An unfinished code must not ask
// the counter.
void TstMultipleAccountTrade::codeList()
{
    QFETCH(QString, typed);
    QFETCH(QString, first);
    QFETCH(int, height);
    QVERIFY(make());
    typeCode(typed);
    QListWidget* list = m_page->codeList();
    QVERIFY(list->isVisible());
    QCOMPARE(list->height(), height);
    QVERIFY(list->count() <= 31);
    if (!first.isEmpty())
        QCOMPARE(list->item(0)->text().left(6), first);
    // With fewer than two entries there is nothing to move to.
    if (list->count() > 1) {
        QCOMPARE(list->currentRow(), 0);
        QTest::keyClick(m_page->findChild<QLineEdit*>("lineEdit_stockcode"), Qt::Key_Up);
        QCOMPARE(list->currentRow(), list->count() - 1);
        QTest::keyClick(m_page->findChild<QLineEdit*>("lineEdit_stockcode"), Qt::Key_Down);
        QCOMPARE(list->currentRow(), 0);
    }
    QVERIFY(sent("410421").isEmpty());
}

// Return has two meanings. With the list open it takes the chosen entry into the edit, and the
// load that follows must ask once, not twice. With the list hidden it asks again even though the
// code has not changed, whereas typing the same code again asks nothing, as stockRequest() shows.
void TstMultipleAccountTrade::returnKey()
{
    m_counter->setScripted(true);
    QVERIFY(make());
    auto* edit = m_page->findChild<QLineEdit*>("lineEdit_stockcode");
    typeCode("6000");
    QVERIFY(m_page->codeList()->isVisible());
    m_page->codeList()->setCurrentRow(1);
    const QString second = m_page->codeList()->item(1)->text().left(6);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), second);
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(edit, &e);
    QCOMPARE(sent("410421").size(), 1);
    QCOMPARE(field(sent("410421").first(), "stkcode"), second.toLatin1());
    // With the list hidden, Return asks for the complete code at once.
    QVERIFY(!m_page->codeList()->isVisible());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(sent("410421").size(), 2);
}

// The code 000001 exists in both markets: 平安银行 in one and 上证指数 in the other. The typed code goes
// through the chooser; the message then names market 1 for the same code, so comparing codes alone
// would miss the change.
void TstMultipleAccountTrade::reloadInTheNamedMarket()
{
    QVERIFY(make());
    m_page->setMessageGroup("G1");
    m_page->setGroupTopic("T1");
    // Empties the list of dialogs closed by earlier tests, so that the count at the end is this
    // test's own.
    ModalGuard::instance()->takeClosed();
    // Has to be set before the code is typed, because the chooser runs its own loop and would
    // otherwise wait for a user.
    ModalGuard::instance()->answerNext([](QWidget* modal) { modal->findChild<QPushButton*>("pushButton")->click(); });
    typeCode("000001");
    LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("平安银行"));
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    const int before = sent("410421").size();
    // The shown code in the other market: asked again at once, and that
    // market's row is taken without the chooser.
    BusTap::inject("G1", "T1", {{"cmd", "StockChanged"}, {"stock", QJsonObject{{"code", "000001"}, {"setcode", 1}, {"sender", "x"}}}});
    LUMO_TRY_COMPARE(sent("410421").size(), before + 1);
    LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("上证指数"));
    QCOMPARE(ModalGuard::instance()->closed().size(), 1);
}

// The accounts hold 5000, 10000 and 15000 shares, 30000 together. On a sell page can_use is the
// sum of column 2 over the ticked rows, so taking out the first row leaves 25000.
void TstMultipleAccountTrade::sellPageTotals()
{
    QVERIFY(make("md_dzhsell"));
    loadStock("600000");
    m_page->RefreshFormInfo();
    LUMO_TRY_COMPARE(GetGridTableView(m_page->accountGrid())->getRowCount(), 3);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QCOMPARE(text("can_use"), QStringLiteral("30000"));
    QCOMPARE(m_page->accountModel()->getData(1, 2), QStringLiteral("10000"));
    QCOMPARE(m_page->accountModel()->getData(1, 5), QStringLiteral("10000"));
    // Unticking a row leaves the others' sellable total.
    m_page->accountModel()->setData(m_page->accountModel()->index(0, 0), QStringLiteral("0"), Qt::EditRole);
    QCOMPARE(text("can_use"), QStringLiteral("25000"));
    // A stock nobody holds: no sellable quantity of the old one stays behind.
    typeCode("000002");
    // The new name alone is not enough: the cells are corrected by the holdings answers that come
    // after the stock's, so these are waited for too.
    LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("万科A"));
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(m_page->accountModel()->getData(r, 2), QStringLiteral("0"));
        QCOMPARE(m_page->accountModel()->getData(r, 5), QStringLiteral("0"));
    }
    QCOMPARE(text("can_use"), QStringLiteral("0"));
}

// The number is the result the send returns: above 0 it was accepted, while 0 and -1 are both
// refusals and must look the same to the user.
void TstMultipleAccountTrade::stockRequest_data()
{
    QTest::addColumn<int>("refusal");   // 1: none
    QTest::addColumn<bool>("session");
    QTest::newRow("sent") << 1 << true;
    QTest::newRow("refused with 0") << 0 << true;
    QTest::newRow("refused with -1") << -1 << true;
    QTest::newRow("no session") << 1 << false;
}

// Follows a typed code to its request. Without a session the code is still taken, but nothing is
// sent and nothing is said. With one, there is one request with its fields in a fixed order, and a
// refusal leads to exactly one prompt.
void TstMultipleAccountTrade::stockRequest()
{
    QFETCH(int, refusal);
    QFETCH(bool, session);
    m_counter->setScripted(true);
    QVERIFY(make());
    if (refusal < 1)
        m_counter->refuseNextSend("410421", refusal);
    if (!session)
        m_page->ChangeSession(nullptr);
    typeCode("600000");
    QCOMPARE(m_page->GetStockCode(), QStringLiteral("600000"));
    const auto requests = sent("410421");
    QCOMPARE(requests.size(), session ? 1 : 0);
    // A refusal's box opens once the edit's event has been handled.
    QVERIFY(PromptSeam::records().isEmpty());
    // Gives the event loop time to open a prompt that was put off; the check before it shows that
    // none came while the edit's event was being handled.
    QTest::qWait(20);
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    if (!session) {
        QVERIFY(prompts.isEmpty());
        return;
    }
    QCOMPARE(names(requests.first()), QByteArrayList({"fundid", "stkcode", "bsflag", "custid"}));
    QCOMPARE(field(requests.first(), "stkcode"), QByteArray("600000"));
    QCOMPARE(field(requests.first(), "bsflag"), QByteArray("0B"));
    QCOMPARE(requests.first().custid, QByteArray(kCust1));
    QCOMPARE(prompts.size(), refusal < 1 ? 1 : 0);
    if (refusal < 1)
        QCOMPARE(prompts.first().text, QStringLiteral("请求失败!"));
    // The same code put back in one step loads nothing.
    typeCode("600000");
    QCOMPARE(sent("410421").size(), 1);
}

// Market and board decide which order types there are, and the chosen index together with the side
// decides the order code. H gives the same list length as 2, and D the same as 1. The two KSH
// boards add types whose price field stays usable as a protection limit; the other market orders
// lock it.
void TstMultipleAccountTrade::orderTypes_data()
{
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("bsflag");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("price");   // -1: not looked at
    QTest::newRow("Shenzhen 4 buy") << "2" << "" << 0 << 4 << true << 6 << "即时成交剩余撤销" << "0c" << "市价买入"
                                    << "价格" << false << -1.0;
    QTest::newRow("Shenzhen 4 sell") << "2" << "0003" << 1 << 4 << true << 6 << "即时成交剩余撤销" << "0h" << "市价卖出"
                                     << "价格" << false << -1.0;
    QTest::newRow("Shenzhen B 5 buy") << "H" << "" << 0 << 5 << true << 6 << "全额成交或撤销" << "0e" << "市价买入"
                                      << "价格" << false << -1.0;
    QTest::newRow("Shanghai 2 buy") << "1" << "" << 0 << 2 << true << 3 << "五档成交剩余转限" << "0q" << "市价买入"
                                    << "价格" << false << -1.0;
    QTest::newRow("Shanghai B 1 sell") << "D" << "" << 1 << 1 << true << 3 << "五档成交剩余撤销" << "0i" << "市价卖出"
                                       << "价格" << false << -1.0;
    QTest::newRow("STAR 4 buy") << "1" << "0KSH" << 0 << 4 << true << 6 << "五档成交剩余转限" << "0q" << "市价买入"
                                << "保护限价" << true << -1.0;
    QTest::newRow("STAR CDR 4 sell") << "1" << "1KSH" << 1 << 4 << true << 6 << "五档成交剩余转限" << "0r" << "市价卖出"
                                     << "保护限价" << true << -1.0;
    // The expected 12.0 here and 8.0 in the next row lie 20 percent above and below the last price
    // of 10.00, not at the limits 11.00 and 9.00 of the answer.
    QTest::newRow("STAR 1 buy, not compact") << "1" << "0KSH" << 0 << 1 << false << 6 << "对手方最优" << "0a"
                                             << "市价买入" << "保护限价" << true << 12.0;
    QTest::newRow("STAR 1 sell, not compact") << "1" << "0KSH" << 1 << 1 << false << 6 << "对手方最优" << "0f"
                                              << "市价卖出" << "保护限价" << true << 8.0;
    QTest::newRow("STAR after hours") << "1" << "0KSH" << 0 << 5 << false << 6 << "盘后-当日收盘价撮合" << "1b"
                                      << "盘后买入" << "价格" << true << 10.0;
    QTest::newRow("Shanghai back to limit, not compact") << "1" << "" << 1 << 0 << false << 3 << "限价委托" << "0S"
                                                         << "卖出" << "价格" << true << 10.0;
}

// Loads one made-up stock, chooses the type and then checks everything that hangs on it: the order
// code, the button, the label, whether the price can be edited, and the code in the following
// stock request.
void TstMultipleAccountTrade::orderTypes()
{
    QFETCH(QString, market);
    QFETCH(QString, board);
    QFETCH(int, side);
    QFETCH(int, index);
    QFETCH(bool, compact);
    QFETCH(int, items);
    QFETCH(QString, item);
    QFETCH(QString, bsflag);
    QFETCH(QString, button);
    QFETCH(QString, label);
    QFETCH(bool, enabled);
    QFETCH(double, price);
    m_counter->setScripted(true);
    if (compact) {
        QVERIFY(make(side == 0 ? "md_dzhbuy" : "md_dzhsell"));
    } else {
        // make() gives compact pages, so this one is constructed directly. The entry is called
        // beforehand for the process end point it sets up, not for a widget.
        CreateModuleWidget("unknown", "{}", m_counter.get());
        m_page.reset(new CMultipleAccountTrade(m_counter.get(), R"({"custid":"10000001"})", false));
        m_page->SetBsFlag(side);
        m_page->show();
    }
    // Queued before the code is typed, so that the request finds this answer waiting.
    m_counter->queueRows("410421", {SimCounter::row({{"market", market}, {"submkttype", board}, {"stkname", "股票"},
                                                     {"upprice", "11.00"}, {"downprice", "9.00"},
                                                     {"last_price", "10.00"}})});
    loadStock("600000");
    auto* type = m_page->findChild<QComboBox*>("comboBox_type");
    QCOMPARE(type->count(), items);
    QCOMPARE(type->itemText(0), QStringLiteral("限价委托"));
    // Index 0 is already current after the load, and a combo box signals nothing when its index
    // stays the same. Going through 1 makes the return to the limit order a real change.
    if (index == 0)
        type->setCurrentIndex(1);
    type->setCurrentIndex(index);
    QCOMPARE(type->itemText(index), item);
    QCOMPARE(m_page->bsflag(), bsflag);
    QCOMPARE(text("pushButton_wt"), button);
    QCOMPARE(text("label_price"), label);
    auto* box = m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price");
    QCOMPARE(box->isEnabled(), enabled);
    // The market label takes the place of the price field exactly when the price cannot be edited.
    QCOMPARE(m_page->marketLabel()->isVisible(), !enabled);
    if (price >= 0)
        QCOMPARE(box->value(), price);
    // The code in use goes with the next stock request.
    typeCode("000002");
    QCOMPARE(field(sent("410421").last(), "bsflag"), bsflag.toLatin1());
    // A click on a limit label sets the price only for a limit or protected order.
    box->setValue(1);
    QTest::mouseClick(m_page->findChild<QLabel*>("label_upprice_v"), Qt::LeftButton);
    QCOMPARE(box->value() == 11.0, enabled);
}

void TstMultipleAccountTrade::chooserPicksTheMarket()
{
    QVERIFY(make());
    QString table;
    // A failing check in this function leaves just the function itself, not the test. The row
    // count is therefore carried out in a variable and compared once the stock has loaded.
    ModalGuard::instance()->answerNext([&table](QWidget* modal) {
        QCOMPARE(QString::fromLatin1(modal->metaObject()->className()), QStringLiteral("CSelectMarketDlg"));
        QTableWidget* rows = modal->findChild<QTableWidget*>();
        QVERIFY(rows);
        table = QString::number(rows->rowCount());
        // The first row (Shenzhen) is checked; the buttons confirm it.
        modal->findChild<QPushButton*>("pushButton")->click();
    });
    typeCode("000001");
    LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("平安银行"));
    QCOMPARE(table, QStringLiteral("2"));
    // Shows that the waiting handler was used, so the chooser really opened and the stock was not
    // taken without it.
    QCOMPARE(ModalGuard::instance()->pendingAnswers(), 0);
}

// A choice is tied to the request that opened the chooser. Another stock is loaded while the
// chooser is still open; when the chooser is confirmed, its answer is out of date and must not
// replace 浦发银行.
void TstMultipleAccountTrade::stockChangedInsideTheChooser()
{
    QVERIFY(make());
    m_page->setMessageGroup("G1");
    m_page->setGroupTopic("T1");
    ModalGuard::instance()->answerNext([](QWidget* modal) {
        // Another page names another stock while the chooser is open.
        BusTap::inject("G1", "T1", {{"cmd", "StockChanged"}, {"stock", QJsonObject{{"code", "600000"}, {"setcode", 1}, {"sender", "x"}}}});
        // Runs events for 300 ms inside the chooser's own loop, so that the request for 600000 and
        // its answer are through before the chooser is confirmed.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        modal->findChild<QPushButton*>("pushButton")->click();
    });
    typeCode("000001");
    LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("浦发银行"));
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QTest::qWait(50);
    // The chooser's answer belonged to an older request: it changes nothing.
    QCOMPARE(text("stockname"), QStringLiteral("浦发银行"));
    QCOMPARE(m_page->GetStockCode(), QStringLiteral("600000"));
}

// When the chooser's loop ends, the code that opened it must notice that the page is gone and
// leave without touching a member. The wait at the end lets the remaining answers arrive with no
// page to receive them.
void TstMultipleAccountTrade::pageDeletedInTheChooser()
{
    QVERIFY(make());
    CMultipleAccountTrade* page = m_page.get();
    bool asked = false;
    ModalGuard::instance()->answerNext([this, &asked](QWidget*) {
        asked = true;
        m_page.reset();   // the host closes the page while the chooser runs
    });
    typeCode("000001");
    LUMO_TRY_VERIFY(asked);
    QVERIFY(!m_page);
    Q_UNUSED(page);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
}

using RowFields = QList<QList<QPair<QString, QString>>>;

// Each name is a way to raise a prompt. The first three come from the checks before an order, the
// next three from refused sends, and the last four start in a widget that is itself part of the
// page being deleted.
void TstMultipleAccountTrade::pageDeletedInAPrompt_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("price, by the Return key") << "price";
    QTest::newRow("quantity") << "quantity";
    QTest::newRow("per-order limit") << "limit";
    QTest::newRow("funds send refused") << "funds";
    QTest::newRow("holding send refused after a stock") << "holding";
    QTest::newRow("stock send refused, typed") << "stock";
    // Prompts raised from inside a widget's own handling.
    QTest::newRow("an order of the orders grid double-clicked") << "grid";
    QTest::newRow("a quote level double-clicked without a quantity") << "quote";
    QTest::newRow("a tab clicked, its send refused") << "tab";
    QTest::newRow("the account filter chosen, its send refused") << "filter";
}

// The host closes the page while one of its prompts runs its loop, also one
// raised from inside a widget's own handling (a double-click, a key, a tab
// or a combo box): nothing of the page or its widgets is touched afterwards
// (the sanitizers would tell).
void TstMultipleAccountTrade::pageDeletedInAPrompt()
{
    QFETCH(QString, what);
    QVERIFY(make());
    accountsReady();
    if (QTest::currentTestFailed())
        return;
    auto* price = m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price");
    auto* volume = m_page->findChild<QDoubleSpinBox*>("spinBox_vol");
    // The other inputs are set to valid values, so that the check named by the row is the one that
    // speaks up. A price of 0, for instance, has to be stopped before anything else is.
    price->setValue(what == "price" ? 0 : 7.5);
    volume->setValue(what == "quantity" ? 0 : 300);
    if (what == "limit")
        m_page->findChild<QLineEdit*>("per_up_edit")->setText("0");
    if (what == "grid")
        ordersReady(1);
    if (what == "quote")
        volume->clear();
    if (QTest::currentTestFailed())
        return;
    QPointer<CMultipleAccountTrade> page(m_page.get());
    bool asked = false;
    // Comes right before the action: from here on prompts open for real, and one raised by the
    // preparations above would already delete the page.
    deletePageInNextPrompt(&asked);
    if (what == "price") {
        // Just the press, because the button may be deleted before a release could follow.
        QTest::keyPress(m_page->findChild<QPushButton*>("pushButton_wt"), Qt::Key_Return);
    } else if (what == "grid") {
        clickCell(m_page->queryGrid(AccountQueryKind::Orders), 0, 2, true);
    } else if (what == "quote") {
        doubleClick(quoteLevels()->viewport(), quoteLevels()->visualItemRect(quoteLevels()->item(6)).center());
    } else if (what == "tab") {
        m_counter->refuseNextSend("410503");
        QTabBar* bar = m_page->findChild<QTabWidget*>("searchTabWdg")->tabBar();
        QPointer<QTabBar> alive(bar);   // the tab changes on the press
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        if (alive)
            QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    } else if (what == "filter") {
        m_counter->refuseNextSend("410530");
        auto* box = m_page->findChild<QComboBox*>("searchAccount_Box");
        box->setFocus();
        // Moves the filter from all accounts to the first one, which asks for that account's
        // funds, and that send is refused.
        QTest::keyClick(box, Qt::Key_Down);
    } else if (what == "funds") {
        m_counter->refuseNextSend("410530");
        // Leaving the distribution tab and coming back asks for the funds again; it is this second
        // step that meets the refusal.
        m_page->findChild<QTabWidget*>("searchTabWdg")->setCurrentIndex(1);
        m_page->findChild<QTabWidget*>("searchTabWdg")->setCurrentIndex(0);
    } else if (what == "holding") {
        m_counter->refuseNextSend("410503");
        // The stock itself loads. Its answer leads to the request for the holdings, and that one
        // is refused.
        typeCode("600519");
    } else if (what == "stock") {
        m_counter->refuseNextSend("410421");
        auto* edit = m_page->findChild<QLineEdit*>("lineEdit_stockcode");
        edit->setFocus();
        edit->clear();
        // Typed key by key, so the request starts inside the edit's own key handling, unlike with
        // typeCode().
        QTest::keyClicks(edit, QStringLiteral("600519"));
    } else {
        m_page->OnWt();
    }
    LUMO_TRY_VERIFY(asked);
    // The handler leaves the seam switched off; without this a later prompt would run its real
    // loop with nobody to close it.
    PromptSeam::setActive(true);
    QVERIFY(!page);
    QTest::qWait(30);   // whatever Qt still had queued for the page's widgets
    // A page that is gone must have sent neither an order nor a cancel.
    QVERIFY(sent("410411").isEmpty());
    QVERIFY(sent("410413").isEmpty());
}

// Each row gives the rows of the answer, a market set beforehand, the chooser row to confirm and
// the state of the form afterwards. A name of "--" or an empty one means that no stock was taken;
// the decimals then stay at 3.
void TstMultipleAccountTrade::stockAnswer_data()
{
    QTest::addColumn<RowFields>("rows");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("preset");      // setcode of SetStockInfo, -1 none
    QTest::addColumn<int>("choose");      // chooser row to confirm, -1 no chooser
    QTest::addColumn<QString>("name");    // "--": nothing taken
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("toast");
    // Puts the market and then the name in front of the extra fields. Prepending runs backwards,
    // so the name goes in first.
    const auto r = [](const char* market, const char* name, QList<QPair<QString, QString>> more = {}) {
        more.prepend({"stkname", QString::fromUtf8(name)});
        more.prepend({"market", QString::fromLatin1(market)});
        return more;
    };
    QTest::newRow("failure") << RowFields{} << true << -1 << -1 << "--" << "-" << "股" << 3 << 0.0 << true;
    QTest::newRow("no rows") << RowFields{} << false << -1 << -1 << "--" << "-" << "股" << 3 << 0.0 << false;
    QTest::newRow("one row") << RowFields{r("D", "甲", {{"last_price", "1.005"}})} << false << -1 << -1 << "甲" << ""
                             << "股" << 3 << 1.005 << false;
    // The chooser is for different markets. Two rows of one market open none, and the first row is
    // taken.
    QTest::newRow("one market twice") << RowFields{r("2", "甲"), r("2", "乙")} << false << -1 << -1 << "甲" << "" << "股"
                                      << 2 << 0.0 << false;
    // Three rows but two markets, so the chooser offers two lines, and its second line stands for
    // the third row.
    QTest::newRow("2 2 1, second market chosen") << RowFields{r("2", "甲"), r("2", "乙"), r("1", "丙")} << false << -1 << 1
                                                 << "丙" << "" << "股" << 2 << 0.0 << false;
    QTest::newRow("chooser confirmed at once") << RowFields{r("2", "甲"), r("1", "丙")} << false << -1 << 0 << "甲" << ""
                                               << "股" << 2 << 0.0 << false;
    QTest::newRow("preset picks its market") << RowFields{r("2", "甲"), r("1", "丙")} << false << 1 << -1 << "丙" << ""
                                             << "股" << 2 << 0.0 << false;
    // With several rows but none in the market set beforehand, nothing is taken and nothing is
    // said. The next case, a single row in another market, counts as a failure and shows the
    // toast.
    QTest::newRow("preset not among two") << RowFields{r("2", "甲"), r("H", "丙")} << false << 1 << -1 << "" << "-"
                                          << "股" << 3 << 0.0 << false;   // the name SetStockInfo gave
    QTest::newRow("preset differs from the only row") << RowFields{r("1", "甲")} << false << 0 << -1 << "" << "-"
                                                      << "股" << 3 << 0.0 << true;
    QTest::newRow("1KSH") << RowFields{r("1", "甲", {{"submkttype", "1KSH"}, {"bondintr", "2"}})} << false << -1 << -1
                          << "甲" << "[科CDR]" << "股" << 2 << 0.0 << false;
    // The two flags together make the one tag [R300]; the rows around it have them singly, as
    // [300] and [R].
    QTest::newRow("R300") << RowFields{r("2", "甲", {{"stkrzrqflag", "1"}, {"stk300flag", "1"}})} << false << -1 << -1
                          << "甲" << "[R300]" << "股" << 2 << 0.0 << false;
    QTest::newRow("300") << RowFields{r("2", "甲", {{"stk300flag", "1"}})} << false << -1 << -1 << "甲" << "[300]"
                         << "股" << 2 << 0.0 << false;
    // The page's tags are those of its own list: no ChiNext tag.
    QTest::newRow("ChiNext") << RowFields{r("2", "甲", {{"submkttype", "0003"}, {"cxcyflag", "00"}})} << false << -1 << -1
                             << "甲" << "" << "股" << 2 << 0.0 << false;
    QTest::newRow("ChiNext CDR, margin") << RowFields{r("2", "甲", {{"submkttype", "0037"}, {"stkrzrqflag", "1"}})} << false
                                         << -1 << -1 << "甲" << "[R]" << "股" << 2 << 0.0 << false;
    QTest::newRow("type G in 张") << RowFields{r("2", "甲", {{"stktype", "G"}})} << false << -1 << -1 << "甲" << "" << "张"
                                 << 2 << 0.0 << false;
    // A last price of 0.000 counts as none, and the closing price takes its place.
    QTest::newRow("close when the last is 0") << RowFields{r("2", "甲", {{"last_price", "0.000"}, {"close_price", "10.50"}})}
                                              << false << -1 << -1 << "甲" << "" << "股" << 2 << 10.5 << false;
}

// Queues the answer, prepares the chooser if the row needs one, starts the load by message or by
// typing, and compares the form. In the end another stock is loaded to show that the market set
// beforehand was used up.
void TstMultipleAccountTrade::stockAnswer()
{
    QFETCH(RowFields, rows);
    QFETCH(bool, fails);
    QFETCH(int, preset);
    QFETCH(int, choose);
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(QString, unit);
    QFETCH(int, decimals);
    QFETCH(double, price);
    QFETCH(bool, toast);
    m_counter->setScripted(true);
    QVERIFY(make());
    if (fails) {
        m_counter->queueFailure("410421", "证券代码不存在", -9999);
    } else {
        // The data table holds plain strings; the counter wants its own row type with encoded
        // values.
        QList<SimCounter::Row> queued;
        for (const auto& fields : rows) {
            SimCounter::Row row;
            for (const auto& f : fields)
                row.append({f.first.toLatin1(), SimCounter::encode(f.second)});
            queued << row;
        }
        m_counter->queueRows("410421", queued);
    }
    ModalGuard::instance()->takeClosed();
    if (choose >= 0) {
        ModalGuard::instance()->answerNext([choose](QWidget* modal) {
            auto* table = modal->findChild<QTableWidget*>();
            QVERIFY(table);
            // The first line is already checked when the chooser opens, so just the others need a
            // click.
            if (choose > 0)
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(choose, 1)).center());
            modal->findChild<QPushButton*>("pushButton")->click();
        });
    }
    auto* vol = m_page->findChild<QDoubleSpinBox*>("spinBox_vol");
    // Serves as a marker: every answer, good or bad, sets the quantity back to 0, so the wait
    // below tells that the answer has been dealt with even when the form shows nothing else.
    vol->setValue(300);
    if (preset >= 0) {
        m_page->SetStockInfo(QStringLiteral(R"({"code":"600001","setcode":%1})").arg(preset));
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(m_page->findChild<QLineEdit*>("lineEdit_stockcode"), &e);
    } else {
        typeCode("600001");
    }
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    LUMO_TRY_COMPARE(vol->value(), 0.0);   // every answer empties the quantity
    QTest::qWait(20);
    QCOMPARE(ModalGuard::instance()->closed().size(), choose >= 0 ? 1 : 0);
    QCOMPARE(text("stockname"), name);
    QCOMPARE(text("label_submkt"), tag);
    auto* box = m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price");
    QCOMPARE(box->decimals(), decimals);
    // Without a stock taken the price has no defined expectation here.
    if (!name.isEmpty() && name != "--")
        QCOMPARE(box->value(), price);
    QCOMPARE(bool(m_page->toolTip() && m_page->toolTip()->isVisible()), toast);
    if (toast)
        QCOMPARE(text("lineEdit_stockcode"), QString());
    // The unit is read from the end of the total, so there has to be a quantity for it to stand
    // behind.
    vol->setValue(100);
    QVERIFY(text("label_total_num_v").endsWith(unit));
    // Step 22: no preset is left behind; a code in another market loads.
    m_counter->queueRows("410421", {SimCounter::row({{"market", "2"}, {"stkname", "后"}})});
    typeCode("000002");
    LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("后"));
}

// The panel's signals are emitted directly, which tests the connection to the form without
// depending on mouse positions. A single click takes over the price, and a text that is no number
// gives 0. A double-click takes the price and goes on to an order, which stops here for want of a
// quantity.
void TstMultipleAccountTrade::quotePanelLink()
{
    QVERIFY(make());
    auto* panel = qobject_cast<Hqpk*>(m_page->quotePanel());
    QVERIFY(panel);
    QCOMPARE(panel->height(), 300);
    loadStock("600000");
    // The stock-information answer fills the panel's levels (bid 1 under the asks).
    LUMO_TRY_VERIFY(panel->rowWidget(5) && panel->rowWidget(5)->GetPrice() != QLatin1String("-")
                    && !panel->rowWidget(5)->GetPrice().isEmpty());
    auto* price = m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price");
    emit panel->signal_onclickedListWidget(QStringLiteral("7.49"), QStringLiteral("1200"));
    QCOMPARE(price->value(), 7.49);
    emit panel->signal_onclickedPrice(QStringLiteral("x"));
    QCOMPARE(price->value(), 0.0);
    // A double-click without a quantity asks for one.
    m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->clear();
    PromptSeam::takeRecords();
    emit panel->signal_onDoubleclickedListWidget(QStringLiteral("7.48"), QStringLiteral("100"));
    QCOMPARE(price->value(), 7.48);
    // The box opens once the list's double-click handling has returned.
    QVERIFY(PromptSeam::records().isEmpty());
    LUMO_TRY_VERIFY(!PromptSeam::records().isEmpty());
    QCOMPARE(PromptSeam::takeRecords().first().text, QStringLiteral("请先输入正确的委托数量!"));
    // While a market order is chosen a level click leaves the price alone.
    m_page->findChild<QComboBox*>("comboBox_type")->setCurrentIndex(1);
    QVERIFY(m_page->marketLabel()->isVisible());
    emit panel->signal_onclickedListWidget(QStringLiteral("7.47"), QStringLiteral("1"));
    QVERIFY(price->value() != 7.47);
}

// The limits 8.25 and 6.75 lie ten percent either side of 7.50. The quote subscription follows the
// shown stock: one at the load, an exchange at the next stock, and an end when the page is
// deleted, so that no subscription is left open.
void TstMultipleAccountTrade::stockLoadsAndSubscribes()
{
    QVERIFY(make());
    loadStock("600000");
    QCOMPARE(text("stockname"), QStringLiteral("浦发银行"));
    QCOMPARE(text("label_upprice_v"), QStringLiteral("8.25"));
    QCOMPARE(text("label_downprice_v"), QStringLiteral("6.75"));
    QCOMPARE(m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->value(), 7.5);
    QCOMPARE(m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->decimals(), 2);
    QList<QJsonObject> subs = BusTap::messages("Global", "PelnoraQuote");
    QCOMPARE(subs.size(), 1);
    QCOMPARE(subs.first().value("cmd").toString(), QStringLiteral("SubcribeStock"));
    // The market code has to travel as a JSON number; isDouble() would be false for the text "1".
    QVERIFY(subs.first().value("setcode").isDouble());
    QCOMPARE(subs.first().value("setcode").toInt(), 1);
    // A second stock: the first is unsubscribed before the second is subscribed.
    typeCode("000002");
    LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("万科A"));
    QCOMPARE(BusTap::commands("Global", "PelnoraQuote"),
             QStringList({"SubcribeStock", "UnSubcribeStock", "SubcribeStock"}));
    QCOMPARE(BusTap::messages("Global", "PelnoraQuote").at(1).value("code").toString(), QStringLiteral("600000"));
    // Compact pages send no NowStock.
    QVERIFY(BusTap::messages(QByteArray(), "Pelnora").isEmpty());
    m_page.reset();
    QCOMPARE(BusTap::commands("Global", "PelnoraQuote").last(), QStringLiteral("UnSubcribeStock"));
}

// The first request is held back for 300 ms and overtaken by the second. When it arrives at last,
// its code no longer matches the current request, and neither name, code nor price may change.
void TstMultipleAccountTrade::lateAnswerOfEarlierCodeChangesNothing()
{
    QVERIFY(make());
    m_counter->delayNext("410421", 300);
    typeCode("600000");
    typeCode("000002");
    LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("万科A"));
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    // Waiting for no pending answers makes sure that the late answer has really been delivered
    // before the form is compared again; otherwise the check would pass too early.
    QTest::qWait(50);
    QCOMPARE(text("stockname"), QStringLiteral("万科A"));
    QCOMPARE(m_page->GetStockCode(), QStringLiteral("000002"));
    QCOMPARE(m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->value(), 7.5);
}

// An unknown code empties the edit and shows the toast but leaves the former stock's name
// standing. ClearFormInfo() then removes the toast and the rest, and must also cope with a second
// call, when the toast is already gone.
void TstMultipleAccountTrade::failedAnswerShowsToast()
{
    QVERIFY(make());
    loadStock("600000");
    typeCode("999999");
    LUMO_TRY_VERIFY(m_page->toolTip() && m_page->toolTip()->isVisible());
    QCOMPARE(text("lineEdit_stockcode"), QString());
    QCOMPARE(text("stockname"), QStringLiteral("浦发银行"));
    m_page->ClearFormInfo();
    QVERIFY(!m_page->toolTip());
    m_page->ClearFormInfo();
    auto* type = m_page->findChild<QComboBox*>("comboBox_type");
    QCOMPARE(type->count(), 1);
    QCOMPARE(type->itemText(0), QStringLiteral("市价委托"));
    QCOMPARE(text("can_use"), QStringLiteral("--"));
    QCOMPARE(m_page->GetStockCode(), QString());
}

// A stock that comes from another page must not be announced again, or two linked pages would send
// it back and forth. A stock the user types is announced once, and the page has to ignore its own
// announcement when the bus delivers it back.
void TstMultipleAccountTrade::followsStockChanged()
{
    QVERIFY(make());
    m_page->setMessageGroup("G1");
    m_page->setGroupTopic("T1");
    // The sender "other" marks the message as coming from another page.
    BusTap::inject("G1", "T1", {{"cmd", "StockChanged"}, {"stock", QJsonObject{{"code", "600000"}, {"setcode", 1}, {"sender", "other"}}}});
    LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("浦发银行"));
    QTest::qWait(20);
    // Another page's stock is not announced back.
    QCOMPARE(BusTap::messages("G1", "T1", "StockChanged").size(), 0);
    // The next stock the user types is announced again.
    typeCode("000002");
    LUMO_TRY_COMPARE(BusTap::messages("G1", "T1", "StockChanged").size(), 1);
    const QJsonObject own = BusTap::messages("G1", "T1", "StockChanged").last();
    QCOMPARE(own.value("stock").toObject().value("code").toString(), QStringLiteral("000002"));
    QCOMPARE(own.value("stock").toObject().value("setcode").toInt(), 0);
    // The page's own message changes nothing and leaves no preset behind:
    // the next code typed in the other market still loads.
    QTest::qWait(50);
    const int requests = sent("410421").size();
    typeCode("600000");
    LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("浦发银行"));
    QCOMPARE(sent("410421").size(), requests + 1);
    // A quote of another code is dropped; of the shown code it reaches the panel.
    QSignalSpy quotes(m_page.get(), &CMultipleAccountTrade::signal_setPkData);
    BusTap::inject("Global", "SH600000", {{"cmd", "QuoteChanged"}, {"code", "600001"}});
    BusTap::inject("Global", "SH600000", {{"cmd", "QuoteChanged"}, {"code", "600000"}});
    LUMO_TRY_COMPARE(quotes.size(), 1);
}

// The other mode of the page: it reports its stock as NowStock to its screen group, sends no
// StockChanged and does not follow one either.
void TstMultipleAccountTrade::notCompactSendsNowStock()
{
    CreateModuleWidget("unknown", "{}", m_counter.get());   // the process end point
    m_page.reset(new CMultipleAccountTrade(m_counter.get(), R"({"custid":"10000001"})", false));
    m_page->SetBsFlag(1);
    m_page->setScreenGroup("S1");
    m_page->setMessageGroup("G1");
    m_page->setGroupTopic("T1");
    m_page->show();
    loadStock("600000");
    LUMO_TRY_COMPARE(BusTap::messages("S1", "Pelnora", "NowStock").size(), 1);
    const QJsonObject now = BusTap::messages("S1", "Pelnora", "NowStock").first();
    QCOMPARE(now.value("code").toString(), QStringLiteral("600000"));
    QCOMPARE(now.value("setcode").toInt(), 1);
    QVERIFY(BusTap::messages("G1", "T1", "StockChanged").isEmpty());
    // Not compact: another page's stock is not followed.
    BusTap::inject("G1", "T1", {{"cmd", "StockChanged"}, {"stock", QJsonObject{{"code", "000002"}, {"setcode", 0}}}});
    QTest::qWait(30);
    QCOMPARE(text("lineEdit_stockcode"), QStringLiteral("600000"));
}

// The code from the construction parameters is loaded by itself. A code of five digits and a text
// that is not JSON are both ignored, leaving the form as it was.
void TstMultipleAccountTrade::elementInformation()
{
    QVERIFY(make("md_dzhsell", R"({"custid":"10000001","stkcode":"000002"})"));
    LUMO_TRY_COMPARE(m_page->GetStockCode(), QStringLiteral("000002"));
    QCOMPARE(m_page->GetElementInfo(), QStringLiteral(R"({"module":"md_sdmc","stkcode":"000002"})"));
    m_page->SetElementInfo(R"({"stkcode":"60000"})");
    QCOMPARE(text("lineEdit_stockcode"), QStringLiteral("000002"));
    m_page->SetElementInfo(R"({"source":"fastEntrust","code":"600000","name":"N","price":"7.6","setcode":1})");
    QCOMPARE(text("lineEdit_stockcode"), QStringLiteral("600000"));
    // Here the price came as the text "7.6" and is taken over. In the next step it is the JSON
    // number 7.6, and the field shows 0.
    QCOMPARE(m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->value(), 7.6);
    m_page->SetStockInfo(R"({"code":"600000","price":7.6})");
    QCOMPARE(m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->value(), 0.0);
    m_page->SetElementInfo("not json");
    QCOMPARE(text("lineEdit_stockcode"), QStringLiteral("600000"));
}

// Return leads from price to quantity to the order button and, pressed there, starts the order,
// which stops at the missing code.
void TstMultipleAccountTrade::keysAndReset()
{
    QVERIFY(make());
    // A widget gets the keyboard focus just in an active window, so the page has to be on the
    // screen and activated before the focus checks.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->activateWindow();
    auto* price = m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price");
    auto* vol = m_page->findChild<QDoubleSpinBox*>("spinBox_vol");
    price->setFocus();
    LUMO_TRY_VERIFY(price->hasFocus());
    QTest::keyClick(price, Qt::Key_Return);
    LUMO_TRY_VERIFY(vol->hasFocus());
    QTest::keyClick(vol, Qt::Key_Return);
    LUMO_TRY_VERIFY(m_page->findChild<QPushButton*>("pushButton_wt")->hasFocus());
    QTest::keyClick(m_page->findChild<QPushButton*>("pushButton_wt"), Qt::Key_Return);
    // The code check, once, opened after the key's handling has returned.
    QVERIFY(PromptSeam::records().isEmpty());
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 1);
    // Leaves time for a second prompt, which would show that the key was handled twice.
    QTest::qWait(20);
    QCOMPARE(PromptSeam::takeRecords().size(), 1);
    vol->setValue(500);
    QTest::mouseClick(m_page->findChild<QLabel*>("label_reset"), Qt::LeftButton);
    // The reset is put off: right after the click the quantity is still 500, and it becomes 0 once
    // the event loop runs.
    QCOMPARE(vol->value(), 500.0);
    LUMO_TRY_COMPARE(vol->value(), 0.0);
    QCOMPARE(text("can_use"), QStringLiteral("--"));
    LUMO_TRY_VERIFY(price->hasFocus());
    // After the reset the limit label shows no price, so a click on it gives 0.
    QTest::mouseClick(m_page->findChild<QLabel*>("label_upprice_v"), Qt::LeftButton);
    QCOMPARE(price->value(), 0.0);
    // Tabbing into the price leaves the cursor at the end and selects nothing.
    price->setValue(7.5);
    m_page->findChild<QLineEdit*>("lineEdit_stockcode")->setFocus();
    LUMO_TRY_VERIFY(m_page->findChild<QLineEdit*>("lineEdit_stockcode")->hasFocus());
    QTest::keyClick(m_page->findChild<QLineEdit*>("lineEdit_stockcode"), Qt::Key_Tab);
    LUMO_TRY_VERIFY(price->hasFocus());
    // The spin box keeps its text in a line edit of its own, which is where selection and cursor
    // can be read.
    QLineEdit* inner = price->findChild<QLineEdit*>();
    QCOMPARE(inner->selectedText(), QString());
    QCOMPARE(inner->cursorPosition(), inner->text().size());
}

// A funds cycle asks all accounts at once, each on its own customer, and shows the grid after the
// last answer. The counter is scripted but falls through to its own data where nothing is queued.
void TstMultipleAccountTrade::fundsCycle()
{
    m_counter->setScripted(true);
    m_counter->setFallThrough(true);
    QVERIFY(make());
    // Holds back the first account for two seconds, which leaves time to see that the grid stays
    // empty while two answers are in.
    m_counter->delayNext("410530", 2000);
    m_page->RefreshFormInfo();
    auto funds = sent("410530");
    QCOMPARE(funds.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(names(funds.at(i)), QByteArrayList({"fundid", "moneytype"}));
        QCOMPARE(funds.at(i).custid, QByteArray::number(10000001 + i));
        QCOMPARE(field(funds.at(i), "fundid"), QByteArray::number(80000001 + i));
    }
    QCOMPARE(text("label_result"), QStringLiteral("结果正在查询中......"));
    Qtitan::GridTableView* view = GetGridTableView(m_page->accountGrid());
    // The other two answers are in; the grid waits for the delayed first.
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 1);
    QCOMPARE(view->getRowCount(), 0);
    LUMO_TRY_COMPARE(view->getRowCount(), 3);
    QCOMPARE(text("label_result"), QStringLiteral("查询结果：共 [3] 笔记录。"));
    QCOMPARE(text("can_use"), QStringLiteral("6000000.000"));
    for (int r = 0; r < 3; ++r)
        QCOMPARE(m_page->accountModel()->getData(r, 0), QStringLiteral("1"));
    // Rows in the order the answers came: the delayed first account last.
    QCOMPARE(m_page->accountModel()->getData(2, 1), QString::fromLatin1(kFund1));
    // The account filter: only the chosen account's funds are asked.
    m_counter->clearRequests();
    m_page->findChild<QComboBox*>("searchAccount_Box")->setCurrentIndex(2);
    QCOMPARE(sent("410530").size(), 1);
    QCOMPARE(field(sent("410530").first(), "fundid"), QByteArray("80000002"));
    // Unticking a row re-runs the scheme and recounts can_use.
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    // The row holds 2000000 of the 6000000, so 4000000 remain. That also shows that the query for
    // one account left the rows of the others in the grid.
    m_page->accountModel()->setData(m_page->accountModel()->index(0, 0), QStringLiteral("0"), Qt::EditRole);
    QCOMPARE(text("can_use"), QStringLiteral("4000000"));
    // A logout rebuilds the filter, keeping the choice by its text, and the
    // grid from its first row.
    m_counter->logout("10000001");
    m_page->findChild<QComboBox*>("searchAccount_Box")->setCurrentIndex(0);
    m_page->RefreshFormInfo();
    // 全部账户 and the two customers still logged in; after the new login there are four entries
    // again.
    QCOMPARE(m_page->findChild<QComboBox*>("searchAccount_Box")->count(), 3);
    LUMO_TRY_COMPARE(m_page->accountModel()->rowCount(), 2);
    m_counter->login("10000001");
    m_page->RefreshFormInfo();
    LUMO_TRY_COMPARE(m_page->accountModel()->rowCount(), 3);
    QCOMPARE(m_page->findChild<QComboBox*>("searchAccount_Box")->count(), 4);
}

void TstMultipleAccountTrade::fundsCycleRefusedAndFailed_data()
{
    QTest::addColumn<int>("refusal");
    QTest::newRow("second refused with 0") << 0;
    QTest::newRow("second refused with -1") << -1;
    QTest::newRow("two failures") << 1;
}

// Two ways for a cycle to go wrong. A refused send ends the asking at that account and is reported
// by itself, while the answers already under way still complete the grid. Failed answers are
// collected, and one prompt at the end lists them all.
void TstMultipleAccountTrade::fundsCycleRefusedAndFailed()
{
    QFETCH(int, refusal);
    m_counter->setScripted(true);
    QVERIFY(make());
    const auto row = [](const char* fundid) {
        return QList<SimCounter::Row>{SimCounter::row({{"fundid", fundid}, {"fundavl", "1030"}, {"marketvalue", "5000"}})};
    };
    if (refusal < 1) {
        m_counter->queueRows("410530", row(kFund1));
        // The results are used one by one: 1 lets the first send through, and the second gets the
        // refusal.
        m_counter->refuseNextSend("410530", 1);
        m_counter->refuseNextSend("410530", refusal);
        m_page->OnReqAccountInfo();
        QCOMPARE(sent("410530").size(), 2);   // the third account is not asked
        LUMO_TRY_COMPARE(PromptSeam::records().size(), 1);
        QCOMPARE(PromptSeam::takeRecords().first().text, QStringLiteral("资金号80000002委托失败。"));
        LUMO_TRY_COMPARE(m_page->accountModel()->rowCount(), 1);   // the first answer completes it
        QCOMPARE(m_page->accountModel()->getData(0, 1), QString::fromLatin1(kFund1));
        QVERIFY(PromptSeam::records().isEmpty());
        return;
    }
    // The error text contains %1 on purpose: it has to appear unchanged in the prompt instead of
    // being filled with another value.
    m_counter->queueFailure("410530", "[-1]资金账户%1不存在");
    m_counter->queueRows("410530", row("80000002"));
    m_counter->queueFailure("410530", "超时");
    m_page->OnReqAccountInfo();
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 1);
    const PromptRecord box = PromptSeam::takeRecords().first();
    QCOMPARE(box.title, QStringLiteral("提示"));
    QVERIFY(box.text.contains(QStringLiteral("资金号80000001资产查询失败,失败报告：")));
    QVERIFY(box.text.contains(QStringLiteral("%1")));
    QVERIFY(box.text.contains(QStringLiteral("资金号80000003资产查询失败,失败报告：超时")));
    QCOMPARE(m_page->accountModel()->rowCount(), 1);
    QCOMPARE(m_page->accountModel()->getData(0, 1), QStringLiteral("80000002"));
}

// Two cycles are started back to back, and the first answer of the older one arrives last. It
// reports 111 for an account that the newer cycle already has at 999. Answers of a replaced cycle
// must be dropped: the total is 999 + 2 + 3 = 1004.000, and there are three rows, not more.
void TstMultipleAccountTrade::staleFundsAnswerChangesNothing()
{
    m_counter->setScripted(true);
    QVERIFY(make());
    const auto funds = [](const char* fundid, const char* avl) {
        return QList<SimCounter::Row>{SimCounter::row({{"fundid", fundid}, {"fundavl", avl}, {"marketvalue", "1"}})};
    };
    // Queued answers go to the requests in sending order, so the first three belong to the first
    // cycle and the others to the second.
    m_counter->queueRows("410530", funds("80000001", "111"));   // the old cycle's, late
    m_counter->queueRows("410530", funds("80000002", "2"));
    m_counter->queueRows("410530", funds("80000003", "3"));
    m_counter->queueRows("410530", funds("80000001", "999"));
    m_counter->queueRows("410530", funds("80000002", "2"));
    m_counter->queueRows("410530", funds("80000003", "3"));
    m_counter->delayNext("410530", 300);
    m_page->OnReqAccountInfo();
    m_page->OnReqAccountInfo();
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QTest::qWait(30);
    ComDataModel* model = m_page->accountModel();
    QCOMPARE(model->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        if (model->getData(r, 1) == QLatin1String("80000001"))
            QCOMPARE(model->getData(r, 6), QStringLiteral("999"));
    }
    QCOMPARE(text("can_use"), QStringLiteral("1004.000"));
}

// The funds are slowed down, so the holdings arrive while there are no account rows to write them
// to. They have to be kept and filled in when the rows appear.
void TstMultipleAccountTrade::holdingsBeforeFunds()
{
    QVERIFY(make("md_dzhsell"));
    m_counter->setDelay("410530", 200);
    loadStock("600000");
    m_page->RefreshFormInfo();
    LUMO_TRY_COMPARE(GetGridTableView(m_page->accountGrid())->getRowCount(), 3);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    ComDataModel* model = m_page->accountModel();
    for (int r = 0; r < 3; ++r) {
        // The last digit of the account number gives its holding: 5000 for the first, 10000 for
        // the second and 15000 for the third.
        const qint64 n = model->getData(r, 1).right(1).toLongLong();
        QCOMPARE(model->getData(r, 5), QString::number(5000 * n));
        QCOMPARE(model->getData(r, 2), QString::number(5000 * n));
    }
    QCOMPARE(text("can_use"), QStringLiteral("30000"));
    m_counter->setDelay("410530", 0);
}

void TstMultipleAccountTrade::schemeOnThePage()
{
    QVERIFY(make());
    accountsReady();
    if (QTest::currentTestFailed())
        return;
    auto* vol = m_page->findChild<QDoubleSpinBox*>("spinBox_vol");
    auto* price = m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price");
    price->setValue(1.0);
    m_page->findChild<QComboBox*>("distribiteScheme_box")->setCurrentIndex(1);
    QCOMPARE(text("label_8"), QStringLiteral("金额"));
    vol->setValue(500);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(m_page->accountModel()->getData(r, 3), QStringLiteral("400"));
        QCOMPARE(m_page->accountModel()->getData(r, 4), QStringLiteral("412.000"));
    }
    QCOMPARE(text("distr_num"), QStringLiteral("1200"));
    // Percent schemes reset the input and show the suffix; leaving them resets again.
    m_page->findChild<QComboBox*>("distribiteScheme_box")->setCurrentIndex(8);
    QCOMPARE(vol->suffix(), QStringLiteral("  %"));
    QCOMPARE(vol->value(), 0.0);
    // 100 / 3 cut to a whole percent.
    m_page->findChild<QPushButton*>("pushButton_third")->click();
    QCOMPARE(vol->value(), 33.0);
    m_page->findChild<QComboBox*>("distribiteScheme_box")->setCurrentIndex(1);
    QCOMPARE(vol->suffix(), QString());
    QCOMPARE(vol->value(), 0.0);
    // 反选 on tab 0 unticks every row: all get 0.
    vol->setValue(500);
    m_page->findChild<QPushButton*>("fpCheckedBtn")->click();
    QCOMPARE(text("distr_num"), QStringLiteral("0"));
    QCOMPARE(m_page->accountModel()->getData(1, 3), QStringLiteral("0"));
}

// The whole path of an order: 300 shares for each of three accounts, one question about the 900 in
// total, then one request per account on that account's own customer, with the progress box
// counting the answers.
void TstMultipleAccountTrade::orderRun()
{
    QVERIFY(make());
    accountsReady();
    if (QTest::currentTestFailed())
        return;
    m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(7.5);
    m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(300);
    QCOMPARE(text("distr_num"), QStringLiteral("900"));
    PromptSeam::takeRecords();
    // Drops the requests made while loading, so that the counts below belong to this run.
    m_counter->clearRequests();
    m_page->findChild<QPushButton*>("pushButton_wt")->click();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("messagebox"));
    QCOMPARE(prompts.first().title, QStringLiteral("委托"));
    QCOMPARE(prompts.first().text,
             QStringLiteral("操作类别： 买入\n股票代码：600000 浦发银行\n委托数量：900股\n委托价格：7.50元\n"));
    // The orders go out one after another from the event loop, after the click has returned, so
    // they are waited for.
    LUMO_TRY_COMPARE(sent("410411").size(), 3);
    const auto orders = sent("410411");
    for (int i = 0; i < 3; ++i) {
        // The order of the fields is part of what the counter expects, so it is compared along
        // with the names.
        QCOMPARE(names(orders.at(i)), QByteArrayList({"fundid", "market", "stkcode", "bankcode", "bsflag", "price",
                                                      "qty", "secuid", "custid", "ordergroup", "remark", "bankpwd"}));
        QCOMPARE(orders.at(i).custid, QByteArray::number(10000001 + i));
        QCOMPARE(field(orders.at(i), "qty"), QByteArray("300"));
        QCOMPARE(field(orders.at(i), "price"), QByteArray("7.50"));
        QVERIFY(!field(orders.at(i), "secuid").isEmpty());
    }
    QWidget* box = openBox();
    QVERIFY(box);
    auto* progress = box->findChild<QLabel*>("label_progress");
    LUMO_TRY_COMPARE(progress->text(), QStringLiteral("3/3笔"));
    // Closing with auto refresh off clears the input and sends no query.
    m_page->SetAutoRefresh(false);
    m_counter->clearRequests();
    m_page->onDoSomething(0);
    // The field is left blank; a 0 would show as text.
    QCOMPARE(m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->text(), QString());
    QVERIFY(m_counter->requests().isEmpty());
    m_page->SetAutoRefresh(true);
    // The argument 0 stands for the order box. With auto refresh on, closing it asks for the funds
    // of the three accounts again.
    m_page->onDoSomething(0);
    QCOMPARE(sent("410530").size(), 3);
}

void TstMultipleAccountTrade::accountWithoutCodeInMarketIsLeftOut_data()
{
    QTest::addColumn<bool>("refresh");
    QTest::newRow("new stock") << false;   // the stock answer writes the codes
    QTest::newRow("funds cycle") << true;  // and so does a funds cycle
}

// The second customer has no shareholder code in Shenzhen: after a Shanghai
// stock, a Shenzhen one leaves its code cell empty, and the run leaves it out
// rather than send the Shanghai code.
void TstMultipleAccountTrade::accountWithoutCodeInMarketIsLeftOut()
{
    QFETCH(bool, refresh);
    QVERIFY(make());
    accountsReady();
    if (QTest::currentTestFailed())
        return;
    ComDataModel* model = m_page->accountModel();
    // Rows stand in the order the answers came, so the second account is looked up by its number.
    int second = -1;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->getData(r, 1) == QLatin1String("80000002"))
            second = r;
    }
    QVERIFY(second >= 0);
    QVERIFY(!model->getData(second, 8).isEmpty());
    // Set after the Shanghai stock was loaded, so the row already has a code that must not survive
    // the change to Shenzhen.
    m_counter->setNoSecuids("10000002", "2");
    loadStock("000858");
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    if (refresh) {
        // Puts an old code back into the cell by hand. The funds cycle has to clear it by itself,
        // without a new stock answer to help.
        model->setData(second, 8, QStringLiteral("A000000002"));
        m_page->RefreshFormInfo();
        // Both conditions are needed: before the cycle has started there is nothing pending
        // either.
        LUMO_TRY_COMPARE(sent("410530").size() > 0 && m_counter->pendingAnswers() == 0, true);
    }
    LUMO_TRY_COMPARE(model->getData(second, 8), QString());
    for (int r = 0; r < model->rowCount(); ++r) {
        // In this data the Shenzhen codes start with 00, which tells them from the Shanghai ones.
        if (r != second)
            QVERIFY(model->getData(r, 8).startsWith(QLatin1String("00")));
    }
    m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(10);
    m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(100);
    m_counter->clearRequests();
    m_page->findChild<QPushButton*>("pushButton_wt")->click();
    LUMO_TRY_COMPARE(sent("410411").size(), 2);
    for (const auto& order : sent("410411")) {
        QVERIFY(order.custid != "10000002");
        QVERIFY(field(order, "secuid").startsWith("00"));
    }
}

// Each row spoils one input of an otherwise valid order and names the prompt it must meet. In the
// last row all inputs are valid and the question is answered with no, so no text is compared.
void TstMultipleAccountTrade::orderRunChecks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("volume");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("bad code") << "6000" << 7.5 << 300.0 << "100000" << 1 << "请输入正确的股票代码!";
    QTest::newRow("no price") << "600000" << 0.0 << 300.0 << "100000" << 1 << "请输入正确的委托价格!";
    QTest::newRow("no quantity") << "600000" << 7.5 << 0.0 << "100000" << 1
                                 << "委托数量为0，请输入正确的数量或选择正确的账户!";
    QTest::newRow("empty limit") << "600000" << 7.5 << 300.0 << "" << 1 << "请输入正确的单笔上限!";
    // 1600 shares at 100 for each order make 16 pieces, one more than the 15 allowed.
    QTest::newRow("16 pieces") << "600000" << 7.5 << 1600.0 << "100" << 1 << "菜单16数量大于最大可拆单数量15笔";
    QTest::newRow("cancelled") << "600000" << 7.5 << 300.0 << "100000" << 0 << "";
}

void TstMultipleAccountTrade::orderRunChecks()
{
    QFETCH(QString, code);
    QFETCH(double, price);
    QFETCH(double, volume);
    QFETCH(QString, limit);
    QFETCH(int, answer);
    QFETCH(QString, prompt);
    QVERIFY(make());
    accountsReady();
    if (QTest::currentTestFailed())
        return;
    m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(price);
    m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(volume);
    m_page->findChild<QLineEdit*>("per_up_edit")->setText(limit);
    // Set without the user event, so the page still has 600000 loaded and just the text fails the
    // check.
    m_page->findChild<QLineEdit*>("lineEdit_stockcode")->setText(code);
    PromptSeam::takeRecords();
    m_counter->clearRequests();
    // Queued for the confirmation question. Rows that stop at an earlier check do not get that
    // far.
    PromptSeam::pushAnswer(answer);
    m_page->OnWt();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QVERIFY(!prompts.isEmpty());
    if (!prompt.isEmpty())
        QCOMPARE(prompts.first().text, prompt);
    QTest::qWait(20);
    // Neither a single order nor a batch may have left, whatever the reason for stopping.
    QVERIFY(sent("410411").isEmpty() && sent("410338").isEmpty());
}

// A quantity above the single-order limit goes out as one batch request per account: 250 at 100 is
// written as 50, 100, 100 with num 3.
void TstMultipleAccountTrade::orderRunSplitAndIdZero()
{
    QVERIFY(make());
    accountsReady();
    if (QTest::currentTestFailed())
        return;
    m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(7.5);
    m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(250);
    m_page->findChild<QLineEdit*>("per_up_edit")->setText("100");
    m_counter->clearRequests();
    PromptSeam::takeRecords();
    // Makes the next batch request come with id 0. Such a request cannot be matched to an answer,
    // so the run ends before sending it, with a prompt that names the account.
    m_counter->zeroNextId("410338");
    // With the first request made with id 0 the run stops at once.
    m_page->OnWt();
    // The question and the failure.
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 2);
    QCOMPARE(PromptSeam::records().last().title, QStringLiteral("提示"));
    QVERIFY(PromptSeam::records().last().text.contains(QStringLiteral("80000001")));
    QTest::qWait(30);
    QVERIFY(sent("410338").isEmpty());
    // Next run: a split detail of the remainder first.
    PromptSeam::takeRecords();
    m_counter->clearRequests();
    m_page->OnWt();
    LUMO_TRY_COMPARE(sent("410338").size(), 3);
    const auto batch = sent("410338").first();
    QCOMPARE(names(batch), QByteArrayList({"fundid", "detail", "num", "bsflag", "bankcode", "ordergroup", "remark", "bankpwd"}));
    // The shareholder code is taken from column 8 of the row; it appears in each piece of the
    // detail.
    const QByteArray secuid = m_page->accountModel()->getData(0, 8).toLatin1();
    QCOMPARE(field(batch, "detail"), "1,600000," + secuid + ",7.50,50;1,600000," + secuid + ",7.50,100;1,600000," + secuid
                                         + ",7.50,100;");
    QCOMPARE(field(batch, "num"), QByteArray("3"));
    QCOMPARE(field(batch, "ordergroup"), QByteArray("0"));
}

// Both cases end the run at the second account, but a refused send is recorded by the counter and
// a send that is not made is not: hence 2 and 1.
void TstMultipleAccountTrade::orderRunSecondOfThreeRefused_data()
{
    QTest::addColumn<bool>("logout");
    QTest::addColumn<int>("sentCount");
    QTest::newRow("refused send") << false << 2;
    // The second account logs out after the confirmation, before its turn.
    QTest::newRow("logged out mid-run") << true << 1;
}

// An order run must stop at the first account that fails, because the user has to find out what
// went through before anything more is sent. The third account gets nothing, and the progress
// stays at 1 of 3.
void TstMultipleAccountTrade::orderRunSecondOfThreeRefused()
{
    QFETCH(bool, logout);
    QFETCH(int, sentCount);
    QVERIFY(make());
    accountsReady();
    if (QTest::currentTestFailed())
        return;
    m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(7.5);
    m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(300);
    m_counter->clearRequests();
    PromptSeam::takeRecords();
    if (!logout) {
        // The first send is accepted and the second refused with -1.
        m_counter->refuseNextSend("410411", 1);
        m_counter->refuseNextSend("410411", -1);
    }
    m_page->OnWt();
    QCOMPARE(PromptSeam::records().size(), 1);   // the question, answered
    // The question has been answered, but the sends come from the event loop, so this logout falls
    // between the start of the run and the second account's turn.
    if (logout)
        m_counter->logout("10000002");
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 2);   // the question, then the failure
    const PromptRecord failure = PromptSeam::records().last();
    QCOMPARE(failure.title, QStringLiteral("提示"));
    QVERIFY(failure.text.contains(QStringLiteral("80000002")));
    QWidget* box = openBox();
    QVERIFY(box);
    LUMO_TRY_COMPARE(box->findChild<QLabel*>("label_progress")->text(), QStringLiteral("1/3笔"));
    // Room for a third send, which would show up in the count below.
    QTest::qWait(30);
    QCOMPARE(sent("410411").size(), sentCount);   // the third account is not sent
    for (const auto& order : sent("410411"))
        QVERIFY(order.custid != "10000003");
    QCOMPARE(box->findChild<QLabel*>("label_progress")->text(), QStringLiteral("1/3笔"));
}

void TstMultipleAccountTrade::changedWhileAskedSendsNothing_data()
{
    QTest::addColumn<bool>("deletePage");
    QTest::newRow("price changed") << false;
    QTest::newRow("page deleted") << true;
}

// What the user confirmed must be what is sent. The question runs a real loop in which the price
// changes or the page goes away, and it is then confirmed. In the first case the page has to
// notice the difference and say so, and in the second it has to leave without touching itself.
void TstMultipleAccountTrade::changedWhileAskedSendsNothing()
{
    QFETCH(bool, deletePage);
    QVERIFY(make());
    accountsReady();
    if (QTest::currentTestFailed())
        return;
    m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(7.5);
    m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(300);
    PromptSeam::takeRecords();
    m_counter->clearRequests();
    // The real question runs its loop; meanwhile the form changes or the page goes.
    PromptSeam::setActive(false);
    QString question;
    ModalGuard::instance()->answerNext([this, deletePage, &question](QWidget* modal) {
        // Switched back on right away, so that the prompt about the changed order is recorded
        // instead of opening for real.
        PromptSeam::setActive(true);
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        question = box->text();
        if (deletePage)
            m_page.reset();
        else
            m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(8.0);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("确定"))
                b->click();
    });
    m_page->OnWt();
    PromptSeam::setActive(true);
    // Proves that the handler ran; without it the checks below would also pass if no question had
    // come up.
    QVERIFY(question.startsWith(QStringLiteral("操作类别： 买入")));
    QTest::qWait(30);
    QVERIFY(sent("410411").isEmpty());
    if (!deletePage)
        QCOMPARE(PromptSeam::takeRecords().last().text, QStringLiteral("委托信息已变化，请重新委托!"));
    else
        QVERIFY(!m_page);
}

// Three accounts, of which two answer with a row and the third fails. The batch is complete with
// the third answer: the grid shows the two rows, and one prompt names the account that failed.
void TstMultipleAccountTrade::holdingsBatch()
{
    m_counter->setScripted(true);
    QVERIFY(make());
    auto* tabs = m_page->findChild<QTabWidget*>("searchTabWdg");
    m_counter->queueRows("410503", {SimCounter::row({{"fundid", "80000001"}, {"stkcode", "600000"}, {"profitrate", "-0.0525"}})});
    m_counter->queueRows("410503", {SimCounter::row({{"fundid", "80000002"}, {"stkcode", "000002"}})});
    m_counter->queueFailure("410503", "no");
    tabs->setCurrentIndex(1);
    const auto requests = sent("410503");
    QCOMPARE(requests.size(), 3);
    QCOMPARE(names(requests.first()), QByteArrayList({"market", "fundid", "stkcode", "qryflag", "count", "poststr", "secuid"}));
    QCOMPARE(text("label_result"), QStringLiteral("结果正在查询中......"));
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 1);
    QCOMPARE(PromptSeam::records().first().text, QStringLiteral("资金号80000003查询持仓失败,失败报告：no\n"));
    ComDataModel* model = m_page->queryModel(AccountQueryKind::Holdings);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->getData(0, 10), QStringLiteral("-5.25"));
    QCOMPARE(text("label_result"), QStringLiteral("查询结果：共 [2] 笔记录。"));
    // Double-click on a holding loads that stock.
    Qtitan::CellClickEventArgs args(model->index(1, 1), Qtitan::GridRow(1, 1), nullptr);
    m_page->OnDoubleClickedHoldTable(&args);
    QCOMPARE(text("lineEdit_stockcode"), QStringLiteral("000002"));
}

// Each account pages by itself. The one with 200 rows may have more and is asked again with the
// position text of its last row, p199; the ones with 150 and 0 rows are finished.
void TstMultipleAccountTrade::pagingAsksOnlyFullAccounts()
{
    m_counter->setScripted(true);
    QVERIFY(make());
    QList<SimCounter::Row> full, part;
    for (int i = 0; i < 200; ++i)
        full << SimCounter::row({{"fundid", "80000001"}, {"poststr", QString("p%1").arg(i)}});
    for (int i = 0; i < 150; ++i)
        part << SimCounter::row({{"fundid", "80000002"}, {"poststr", QString("q%1").arg(i)}});
    m_counter->queueRows("410503", full);
    m_counter->queueRows("410503", part);
    m_counter->queueRows("410503", {});
    m_page->findChild<QTabWidget*>("searchTabWdg")->setCurrentIndex(1);
    Qtitan::GridTableView* view = GetGridTableView(m_page->queryGrid(AccountQueryKind::Holdings));
    LUMO_TRY_COMPARE(view->getRowCount(), 350);   // published: every account answered
    m_counter->clearRequests();
    m_page->MoreSearchData(scrollMax());
    QCOMPARE(sent("410503").size(), 1);
    QCOMPARE(field(sent("410503").first(), "fundid"), QByteArray("80000001"));
    QCOMPARE(field(sent("410503").first(), "poststr"), QByteArray("p199"));
    // While that page is out a second scroll asks nothing.
    m_page->MoreSearchData(scrollMax());
    QCOMPARE(sent("410503").size(), 1);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QTRY_COMPARE(m_page->findChild<QLabel*>("label_result")->text(), QStringLiteral("查询结果：共 [350] 笔记录。"));
    QCOMPARE(view->getRowCount(), 350);   // the answer held no rows
    m_counter->clearRequests();
    // The follow-up page was empty, so the first account is finished too and a further scroll asks
    // nothing.
    m_page->MoreSearchData(scrollMax());
    QVERIFY(sent("410503").isEmpty());
}

// The orders differ from the holdings in their page rule: 250 rows still mean that there may be
// more. The test also switches twice, and the slow answer of the first batch must not add its row
// "old" to the grid.
void TstMultipleAccountTrade::ordersPageAtLeast200AndSecondSwitch()
{
    m_counter->setScripted(true);
    QVERIFY(make());
    QList<SimCounter::Row> many;
    for (int i = 0; i < 250; ++i)
        many << SimCounter::row({{"fundid", "80000001"}, {"orderstatus", "2"}, {"poststr", QString("o%1").arg(i)}});
    // A first batch is overtaken by a second switch: its late answers change nothing.
    m_counter->delayNext("410510", 300);
    m_counter->queueRows("410510", {SimCounter::row({{"fundid", "80000001"}, {"ordersno", "old"}})});
    m_counter->queueRows("410510", {});
    m_counter->queueRows("410510", {});
    auto* tabs = m_page->findChild<QTabWidget*>("searchTabWdg");
    tabs->setCurrentIndex(2);
    m_counter->queueRows("410510", many);
    m_counter->queueRows("410510", {});
    m_counter->queueRows("410510", {});
    // Called directly, because the tab is already the current one and choosing it again would
    // signal nothing.
    m_page->OnclickSwitchSearch(2);
    Qtitan::GridTableView* view = GetGridTableView(m_page->queryGrid(AccountQueryKind::Orders));
    LUMO_TRY_COMPARE(view->getRowCount(), 250);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QTest::qWait(30);
    // 251 rows here would mean that the late row was added.
    QCOMPARE(view->getRowCount(), 250);
    QCOMPARE(text("label_result"), QStringLiteral("查询结果：共 [250] 笔记录。"));
    // 250 rows ask again, after the last row.
    m_counter->clearRequests();
    m_page->MoreSearchData(view->verticalScrollBar()->maximum());
    QCOMPARE(sent("410510").size(), 1);
    QCOMPARE(field(sent("410510").first(), "poststr"), QByteArray("o249"));
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
}

// Of the four orders in the grid two can be cancelled: 11 and 21. Order 12 is finished and cannot
// be ticked, and 91 belongs to an account without a login. Each cancel has to go out on the
// customer of its own account, not on the one shown in the caption.
void TstMultipleAccountTrade::cancelAllAcrossAccounts()
{
    m_counter->setScripted(true);
    QVERIFY(make());
    auto* tabs = m_page->findChild<QTabWidget*>("searchTabWdg");
    const auto order = [](const char* fundid, const char* no, const char* status, const char* bs) {
        return SimCounter::row({{"fundid", fundid}, {"ordersno", no}, {"orderstatus", status}, {"bsflag", bs},
                                {"orderdate", "20261227"}, {"stkcode", "600000"}});
    };
    m_counter->queueRows("410510", {order("80000001", "11", "2", "0B"), order("80000001", "12", "8", "0B")});
    m_counter->queueRows("410510", {order("80000002", "21", "2", "0S")});
    m_counter->queueRows("410510", {order("80000009", "91", "2", "0S")});   // not logged in
    tabs->setCurrentIndex(2);
    ComDataModel* model = m_page->queryModel(AccountQueryKind::Orders);
    // The order of the account that is not logged in is shown as well; it is just left out of the
    // cancelling.
    LUMO_TRY_COMPARE(GetGridTableView(m_page->queryGrid(AccountQueryKind::Orders))->getRowCount(), 4);
    QCOMPARE(model->getData(1, 0), QStringLiteral("-1"));
    // 撤单 with nothing ticked.
    PromptSeam::takeRecords();
    m_page->findChild<QPushButton*>("cancerBtn")->click();
    QCOMPARE(PromptSeam::takeRecords().first().text, QStringLiteral("没有找到需要撤单的委托。"));
    // 全撤: the two cancellable orders of logged-in accounts, each on its session.
    m_counter->clearRequests();
    m_page->findChild<QPushButton*>("cancerAllBtn")->click();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.first().text, QStringLiteral("是否撤单全部委托？"));
    LUMO_TRY_COMPARE(sent("410413").size(), 2);
    const auto cancels = sent("410413");
    QCOMPARE(names(cancels.first()), QByteArrayList({"custid", "moneytype", "fundid", "orderdate", "ordersno", "bankpwd"}));
    QCOMPARE(cancels.at(0).custid, QByteArray(kCust1));
    QCOMPARE(field(cancels.at(0), "ordersno"), QByteArray("11"));
    QCOMPARE(cancels.at(1).custid, QByteArray("10000002"));
    QCOMPARE(field(cancels.at(1), "fundid"), QByteArray("80000002"));
    QWidget* box = openBox();
    QVERIFY(box);
    LUMO_TRY_COMPARE(box->findChild<QLabel*>("label_progress")->text(), QStringLiteral("2/2笔"));
    // Closing the cancel box re-queries the tab even without auto refresh.
    m_page->SetAutoRefresh(false);
    m_counter->clearRequests();
    // The argument 1 stands for the cancel box. Cancelling changes the states of the orders, so
    // the tab is asked again for all three accounts.
    m_page->onDoSomething(1);
    QCOMPARE(sent("410510").size(), 3);
}

// A cancel whose account logged out after the question is not sent on its
// old session: the run stops there, as for a refused send.
void TstMultipleAccountTrade::cancelRunStopsAtLoggedOutAccount()
{
    m_counter->setScripted(true);
    QVERIFY(make());
    const auto order = [](const char* fundid, const char* no) {
        return SimCounter::row({{"fundid", fundid}, {"ordersno", no}, {"orderstatus", "2"}, {"bsflag", "0B"},
                                {"orderdate", "20261227"}, {"stkcode", "600000"}});
    };
    m_counter->queueRows("410510", {order("80000001", "11")});
    m_counter->queueRows("410510", {order("80000002", "21")});
    m_counter->queueRows("410510", {order("80000003", "31")});
    m_page->findChild<QTabWidget*>("searchTabWdg")->setCurrentIndex(2);
    LUMO_TRY_COMPARE(GetGridTableView(m_page->queryGrid(AccountQueryKind::Orders))->getRowCount(), 3);
    m_counter->clearRequests();
    PromptSeam::takeRecords();
    m_page->findChild<QPushButton*>("cancerAllBtn")->click();
    QCOMPARE(PromptSeam::records().size(), 1);   // the question, answered
    // After the question and before the second cancel, which is when the page has to look for the
    // session again.
    m_counter->logout("10000002");
    LUMO_TRY_COMPARE(PromptSeam::records().size(), 2);
    QCOMPARE(PromptSeam::records().last().title, QStringLiteral("提示"));
    QCOMPARE(PromptSeam::records().last().text, QStringLiteral("委托号21，撤单请求失败"));
    QWidget* box = openBox();
    QVERIFY(box);
    // One cancel was sent and answered; the count must stay there.
    LUMO_TRY_COMPARE(box->findChild<QLabel*>("label_progress")->text(), QStringLiteral("1/3笔"));
    QTest::qWait(30);
    QCOMPARE(sent("410413").size(), 1);
    QCOMPARE(sent("410413").first().custid, QByteArray(kCust1));
}

// The check box changes both the grid and the request: 410415 for the cancellable orders and
// 410510 for all of the day. Each change asks afresh, so the grid that comes into view does not
// show old states.
void TstMultipleAccountTrade::cancellableGridAndDoubleClicks()
{
    m_counter->setScripted(true);
    QVERIFY(make());
    auto* tabs = m_page->findChild<QTabWidget*>("searchTabWdg");
    auto* only = m_page->findChild<QCheckBox*>("CanCancer_checkBox");
    tabs->setCurrentIndex(2);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QVERIFY(sent("410415").isEmpty());
    // Checking the box swaps the grids and asks the cancellable orders.
    m_counter->clearRequests();
    const auto order = [](const char* fundid, const char* no, const char* bs) {
        return SimCounter::row({{"fundid", fundid}, {"ordersno", no}, {"orderstatus", "2"}, {"bsflag", bs},
                                {"stkname", "浦发银行"}, {"orderdate", "20261227"}, {"stkcode", "600000"}});
    };
    m_counter->queueRows("410415", {order("80000001", "11", "0B"), order("80000001", "12", "0S")});
    m_counter->queueRows("410415", {order("80000002", "21", "0S")});
    only->click();
    QVERIFY(m_page->queryGrid(AccountQueryKind::Cancellable));
    QVERIFY(m_page->queryGrid(AccountQueryKind::Orders)->isHidden());
    const auto requests = sent("410415");
    QCOMPARE(requests.size(), 3);
    QCOMPARE(names(requests.first()),
             QByteArrayList({"orderdate", "fundid", "stkcode", "qryflag", "count", "poststr", "secuid", "ordersno"}));
    QVERIFY(sent("410510").isEmpty());
    ComDataModel* model = m_page->queryModel(AccountQueryKind::Cancellable);
    LUMO_TRY_COMPARE(GetGridTableView(m_page->queryGrid(AccountQueryKind::Cancellable))->getRowCount(), 3);
    QCOMPARE(model->getData(0, 0), QStringLiteral("0"));
    // 反选 ticks them all; 撤卖 takes the ticked sell orders only.
    m_page->findChild<QPushButton*>("checkedBtn")->click();
    QCOMPARE(model->getData(2, 0), QStringLiteral("1"));
    PromptSeam::takeRecords();
    m_counter->clearRequests();
    m_page->findChild<QPushButton*>("cancerSellBtn")->click();
    QCOMPARE(PromptSeam::takeRecords().first().text, QStringLiteral("是否撤单卖出委托？"));
    LUMO_TRY_COMPARE(sent("410413").size(), 2);
    QCOMPARE(field(sent("410413").at(0), "ordersno"), QByteArray("12"));
    QCOMPARE(field(sent("410413").at(1), "ordersno"), QByteArray("21"));
    // The progress box of this run is removed so that it does not stand in the way of the next
    // one.
    closeBoxes();
    // A double-click on a cancellable order asks, then cancels that one.
    m_counter->clearRequests();
    // A double-click cancels the one order under the mouse, whether it is ticked or not.
    Qtitan::CellClickEventArgs args(model->index(0, 2), Qtitan::GridRow(0, 0), nullptr);
    m_page->OnDoubleClickedHoldTable(&args);
    LUMO_TRY_VERIFY(!PromptSeam::records().isEmpty());   // asked once the double-click has been handled
    QCOMPARE(PromptSeam::takeRecords().first().text, QStringLiteral("撤销委托号:  11\n股票名称： 浦发银行\n\n是否撤单?"));
    LUMO_TRY_COMPARE(sent("410413").size(), 1);
    QCOMPARE(field(sent("410413").first(), "ordersno"), QByteArray("11"));
    // Unchecking shows today's orders again and asks them afresh.
    m_counter->clearRequests();
    only->click();
    QVERIFY(m_page->queryGrid(AccountQueryKind::Cancellable)->isHidden());
    QCOMPARE(sent("410510").size(), 3);
    // A trade's double-click fills in its code.
    m_counter->queueRows("410512", {SimCounter::row({{"stkcode", "000002"}, {"matchtype", "0"}})});
    tabs->setCurrentIndex(3);
    LUMO_TRY_COMPARE(GetGridTableView(m_page->queryGrid(AccountQueryKind::Trades))->getRowCount(), 1);
    ComDataModel* trades = m_page->queryModel(AccountQueryKind::Trades);
    // The trade came without an account, so the cell shows the account that was asked, here the
    // first one.
    QCOMPARE(trades->getData(0, 0), QString::fromLatin1(kFund1));
    Qtitan::CellClickEventArgs trade(trades->index(0, 3), Qtitan::GridRow(0, 0), nullptr);
    m_page->OnDoubleClickedHoldTable(&trade);
    QCOMPARE(text("lineEdit_stockcode"), QStringLiteral("000002"));
}

void TstMultipleAccountTrade::refusedQuerySend_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("result");
    QTest::newRow("holdings, 0") << 1 << QByteArray("410503") << "资金号80000002请求失败" << 0;
    QTest::newRow("orders, -1") << 2 << QByteArray("410510") << "资金号80000002请求失败" << -1;
    QTest::newRow("trades, 0") << 3 << QByteArray("410512") << "资金号80000002请求成交数据失败" << 0;
}

// The same rule as for the funds: the second send is refused, the third account is not asked, and
// the batch is completed by the one answer under way. Without that the label would stay at the
// text of a running query.
void TstMultipleAccountTrade::refusedQuerySend()
{
    QFETCH(int, tab);
    QFETCH(QByteArray, funcid);
    QFETCH(QString, message);
    QFETCH(int, result);
    m_counter->setScripted(true);
    QVERIFY(make());
    m_counter->queueRows(funcid, {SimCounter::row({{"fundid", "80000001"}, {"stkcode", "600000"}})});
    m_counter->refuseNextSend(funcid, 1);
    m_counter->refuseNextSend(funcid, result);
    m_page->findChild<QTabWidget*>("searchTabWdg")->setCurrentIndex(tab);
    // The accepted send and the refused one.
    QCOMPARE(sent(funcid).size(), 2);
    // The box opens once the tab's own handling has returned.
    LUMO_TRY_VERIFY(!PromptSeam::records().isEmpty());
    QCOMPARE(PromptSeam::takeRecords().first().text, message);
    // The first account's answer completes the batch; the page is usable again.
    LUMO_TRY_COMPARE(text("label_result"), QStringLiteral("查询结果：共 [1] 笔记录。"));
    QVERIFY(PromptSeam::records().isEmpty());
}

// A moved column is written to the grid's own file at once, and the next page reads it. The files
// are removed before and after, so that neither an earlier run nor a later test is affected.
void TstMultipleAccountTrade::layoutFiles()
{
    QFile::remove("config/funclayout_accountGrid.xml");
    QFile::remove("config/funclayout_entrustgrid.xml");
    QVERIFY(make());
    QHeaderView* header = GetGridTableView(m_page->accountGrid())->tableWidget()->horizontalHeader();
    // Moves the column with logical number 1 to position 4. The logical number stays, which is why
    // the check on the next page asks for the visual index of 1.
    header->moveSection(header->visualIndex(1), 4);
    QVERIFY(QFile::exists("config/funclayout_accountGrid.xml"));
    // Moving a column in one grid must not write the file of another.
    QVERIFY(!QFile::exists("config/funclayout_entrustgrid.xml"));
    m_page->findChild<QTabWidget*>("searchTabWdg")->setCurrentIndex(2);
    QHeaderView* orders = GetGridTableView(m_page->queryGrid(AccountQueryKind::Orders))->tableWidget()->horizontalHeader();
    orders->moveSection(orders->visualIndex(2), 6);
    QVERIFY(QFile::exists("config/funclayout_entrustgrid.xml"));
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    // The next page lays its grids out from the files.
    QVERIFY(make("md_dzhsell"));
    QCOMPARE(GetGridTableView(m_page->accountGrid())->tableWidget()->horizontalHeader()->visualIndex(1), 4);
    QCOMPARE(GetGridTableView(m_page->queryGrid(AccountQueryKind::Orders))->tableWidget()->horizontalHeader()->visualIndex(2), 6);
    QFile::remove("config/funclayout_accountGrid.xml");
    QFile::remove("config/funclayout_entrustgrid.xml");
}

// Runs when the environment names a folder. It takes both sides through the form, an order run,
// the query tabs and a cancel run, and saves a picture at each stage.
void TstMultipleAccountTrade::screenshots()
{
    const QString dir = qEnvironmentVariable("LUMO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("LUMO_SCREENSHOT_DIR names no folder");
    for (const char* module : {"md_dzhbuy", "md_dzhsell"}) {
        QVERIFY(make(module));
        m_counter->setFillInterval(0);
        loadStock("600000");
        m_page->RefreshFormInfo();
        LUMO_TRY_COMPARE(GetGridTableView(m_page->accountGrid())->getRowCount(), 3);
        LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
        m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(7.5);
        m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(300);
        const QString side = QString::fromLatin1(module);
        m_page->grab().save(dir + "/" + side + "-form.png");
        if (side == QLatin1String("md_dzhbuy")) {
            ModalGuard::instance()->answerNext([dir](QWidget* modal) {
                // Lets the dialog paint itself before it is grabbed.
                QTest::qWait(50);
                modal->grab().save(dir + "/chooser.png");
                modal->findChild<QPushButton*>("pushButton")->click();
            });
            typeCode("000001");
            LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("平安银行"));
            LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
            loadStock("600000");
            LUMO_TRY_COMPARE(text("stockname"), QStringLiteral("浦发银行"));
            LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
            m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(7.5);
            m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(300);
        }
        m_page->OnWt();
        QWidget* box = nullptr;
        // The assignment stands inside the condition so that the box found by the successful try
        // is kept; the second pair of brackets marks it as intended.
        LUMO_TRY_VERIFY((box = openBox()));
        LUMO_TRY_COMPARE(box->findChild<QLabel*>("label_progress")->text(), QStringLiteral("3/3笔"));
        box->grab().save(dir + "/" + side + "-run.png");
        closeBoxes();
        auto* tabs = m_page->findChild<QTabWidget*>("searchTabWdg");
        for (int tab = 1; tab <= 3; ++tab) {
            tabs->setCurrentIndex(tab);
            LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
            QTest::qWait(50);
            m_page->grab().save(dir + QString("/%1-tab%2.png").arg(side).arg(tab));
        }
        m_page->findChild<QCheckBox*>("CanCancer_checkBox")->click();
        LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
        QTest::qWait(50);
        m_page->grab().save(dir + "/" + side + "-cancellable.png");
        m_page->findChild<QPushButton*>("cancerAllBtn")->click();
        LUMO_TRY_VERIFY(openBox() && openBox()->findChild<QLabel*>("label_progress")->text().startsWith("3/"));
        openBox()->grab().save(dir + "/" + side + "-cancel.png");
        closeBoxes();
        m_page.reset();
    }
}

// Five rounds of three queries for three accounts make at least 45 requests. The records of
// overtaken queries have to be freed on the way, so no more than 12 may be alive, and none once
// the page is gone.
void TstMultipleAccountTrade::recordsAreFreed()
{
    QVERIFY(make());
    for (int i = 0; i < 5; ++i) {
        m_page->RefreshFormInfo();
        m_page->OnclickSwitchSearch(1);
        m_page->OnclickSwitchSearch(3);
    }
    QVERIFY(CWTMsg::live() > 0);
    QVERIFY(CWTMsg::live() <= 3 * 4);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_page.reset();
    QCOMPARE(CWTMsg::live(), 0);
}

// Queues one answer for each account in the order the page asks them, then opens the tab. For
// perAccount 2 the numbers are 11, 12, 21, 22, 31 and 32. As in accountsReady(), a failure leaves
// just this function, so callers check for it.
void TstMultipleAccountTrade::ordersReady(int perAccount)
{
    for (int a = 1; a <= 3; ++a) {
        QList<SimCounter::Row> rows;
        for (int n = 1; n <= perAccount; ++n)
            rows << SimCounter::row({{"fundid", QStringLiteral("8000000%1").arg(a)},
                                     {"ordersno", QStringLiteral("%1%2").arg(a).arg(n)}, {"orderstatus", "2"},
                                     {"bsflag", "0B"}, {"orderdate", "20261227"}, {"stkcode", "600000"},
                                     {"stkname", QStringLiteral("浦发银行")}});
        m_counter->queueRows("410510", rows);
    }
    m_page->findChild<QTabWidget*>("searchTabWdg")->setCurrentIndex(2);
    LUMO_TRY_COMPARE(GetGridTableView(m_page->queryGrid(AccountQueryKind::Orders))->getRowCount(), 3 * perAccount);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
}

void TstMultipleAccountTrade::clickCell(Qtitan::Grid* grid, int row, int column, bool twice)
{
    Qtitan::GridTableView* view = GetGridTableView(grid);
    QTableView* table = view->tableWidget();
    // The view may show its rows in another order than the model, so the model's row and column
    // are first translated.
    const QModelIndex index = view->mapFromModel(view->model()->index(row, column));
    // A cell outside the visible part has no place in the viewport that could be clicked.
    table->scrollTo(index);
    const QPoint at = table->visualRect(index).center();
    if (twice)
        doubleClick(table->viewport(), at);
    else
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The handler runs later, inside the prompt's loop, so the flag it writes to has to live until
// then. The page goes first; if the prompt does not go with it, it is closed, because its loop
// would otherwise not end.
void TstMultipleAccountTrade::deletePageInNextPrompt(bool* asked)
{
    ModalGuard::instance()->answerNext([this, asked](QWidget* modal) {
        *asked = true;
        QPointer<QWidget> prompt(modal);
        m_page.reset();
        if (prompt)
            prompt->close();
    });
    // Last of all, since from here on prompts open for real.
    PromptSeam::setActive(false);
}

QListWidget* TstMultipleAccountTrade::quoteLevels() const
{
    return m_page->quotePanel()->findChild<QListWidget*>("listWidget");
}

// Two kinds of run with three changes each. Switching the caption's account must not touch a run,
// so all three customers get their request. A second account that has logged out, or is on a new
// login, ends the run after the first.
void TstMultipleAccountTrade::accountChangeDuringQuestion_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArrayList>("custids");   // the customers that get a request of the run
    const QByteArrayList all{"10000001", "10000002", "10000003"};
    for (const bool cancel : {false, true}) {
        const QString run = cancel ? QStringLiteral("cancel run") : QStringLiteral("order run");
        QTest::newRow(qPrintable(run + ", the caption's account switched")) << cancel << "switch" << all;
        // The run ends at the second account, as at a refused send.
        QTest::newRow(qPrintable(run + ", the second account logged out")) << cancel << "logout"
                                                                            << QByteArrayList{"10000001"};
        QTest::newRow(qPrintable(run + ", the second account on a new session")) << cancel << "relogin"
                                                                                  << QByteArrayList{"10000001"};
    }
}

// While the question is open the caption's account changes, or an account
// of the run logs out or comes back on another session: no request of the
// run goes out on another account or session, and no call reaches a
// session after its logout.
void TstMultipleAccountTrade::accountChangeDuringQuestion()
{
    QFETCH(bool, cancel);
    QFETCH(QString, change);
    QFETCH(QByteArrayList, custids);
    // The wrapped service is needed here, because it gives a new session object after each login
    // and counts calls on an old one.
    m_service.reset(new SessionService(m_counter.get()));
    // A cancel run needs the queued orders; an order run uses the counter's own stock, funds and
    // holdings.
    m_counter->setScripted(cancel);
    QVERIFY(make("md_dzhbuy", QString(), m_service.get()));
    QPushButton* start = nullptr;
    if (cancel) {
        ordersReady(1);
        start = m_page->findChild<QPushButton*>("cancerAllBtn");
    } else {
        accountsReady();
        m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(7.5);
        m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(300);
        start = m_page->findChild<QPushButton*>("pushButton_wt");
    }
    if (QTest::currentTestFailed())
        return;
    m_counter->clearRequests();
    PromptSeam::takeRecords();
    PromptSeam::setActive(false);
    bool asked = false;
    ModalGuard::instance()->answerNext([this, change, &asked](QWidget* modal) {
        PromptSeam::setActive(true);
        asked = true;
        // The change happens while the question is open, that is, after the run's rows were chosen
        // and before its first send.
        if (change == "switch")
            m_page->setCurrCustId(QStringLiteral("10000003"));
        else if (change == "logout")
            m_service->logout("10000002");
        else
            m_service->relogin("10000002");
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == QStringLiteral("确定")) {
                b->click();
                // The click ends the question, so the loop must not go on over its buttons.
                break;
            }
        }
    });
    QTest::mouseClick(start, Qt::LeftButton);
    LUMO_TRY_VERIFY(asked);
    PromptSeam::setActive(true);
    const QByteArray funcid = cancel ? "410413" : "410411";
    LUMO_TRY_COMPARE(sent(funcid).size(), custids.size());
    // A run that stopped early also has to tell the user where it stopped.
    if (custids.size() < 3) {
        LUMO_TRY_VERIFY(!PromptSeam::records().isEmpty());
        QCOMPARE(PromptSeam::records().last().text,
                 cancel ? QStringLiteral("委托号21，撤单请求失败")
                        : QStringLiteral("资金号80000002委托失败，停止委托，请到委托查询中查看已发出的委托是否成功。"));
    }
    QTest::qWait(30);
    QByteArrayList got;
    for (const SimCounter::Recorded& r : sent(funcid)) {
        got << r.custid;
        // Customer 10000002 belongs to account 80000002, so replacing the first digit gives the
        // expected account.
        QCOMPARE(field(r, "fundid"), "8" + r.custid.mid(1));   // made on the session of its own account
    }
    QCOMPARE(got, custids);
    QCOMPARE(m_service->callsAfterLogout, 0);
    // A login with the same number is still another login. The confirmed run must not even prepare
    // a request on it.
    if (change == "relogin" && m_service->session("10000002"))
        QVERIFY(!m_service->session("10000002")->made.contains(funcid));
}

// Each row names what the user does between two sends. For an order run that is another start by
// button, key or quote panel; for a cancel run another start by the two buttons or a double-click.
// Closing the progress box is tried on both.
void TstMultipleAccountTrade::secondStartDuringRun_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("action");
    QTest::newRow("order run, the button clicked again") << false << "button";
    QTest::newRow("order run, Return on the button") << false << "return";
    QTest::newRow("order run, a quote level double-clicked") << false << "quote";
    QTest::newRow("order run, the progress box closed") << false << "close";
    QTest::newRow("cancel run, 撤单 with nothing ticked") << true << "ticked";
    QTest::newRow("cancel run, 全撤 again") << true << "all";
    QTest::newRow("cancel run, an order double-clicked") << true << "dclick";
    QTest::newRow("cancel run, the progress box closed") << true << "close";
}

// Between two sends of a confirmed run the user starts another run of the
// same kind, or closes the progress box: every row still goes out exactly
// once, and a re-query follows the run's last send.
void TstMultipleAccountTrade::secondStartDuringRun()
{
    QFETCH(bool, cancel);
    QFETCH(QString, action);
    // Twelve rows leave enough sends to come when the user steps in after the third. For orders
    // these are twelve accounts, and for cancels three accounts with four orders each.
    const int rows = 12;
    if (!cancel) {
        // A counter with twelve customers takes the place of the one from init(). No page exists
        // yet, so nothing still points to the old one.
        m_counter.reset(new SimCounter(rows));
        m_counter->setFillInterval(0);
    }
    m_service.reset(new SessionService(m_counter.get()));
    m_counter->setScripted(cancel);
    QVERIFY(make("md_dzhbuy", QString(), m_service.get()));
    if (cancel) {
        ordersReady(rows / 3);
    } else {
        loadStock("600000");
        m_page->RefreshFormInfo();
        LUMO_TRY_COMPARE(m_page->accountModel()->rowCount(), rows);
        LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
        m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(7.5);
        m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(300);
        QCOMPARE(text("distr_num"), QString::number(300 * rows));
    }
    if (QTest::currentTestFailed())
        return;
    auto* button = m_page->findChild<QPushButton*>(cancel ? "cancerAllBtn" : "pushButton_wt");
    const QByteArray funcid = cancel ? "410413" : "410411";
    const auto act = [this, action, cancel]() {
        if (action == "button")
            QTest::mouseClick(m_page->findChild<QPushButton*>("pushButton_wt"), Qt::LeftButton);
        else if (action == "return")
            QTest::keyClick(m_page->findChild<QPushButton*>("pushButton_wt"), Qt::Key_Return);
        else if (action == "quote")
            doubleClick(quoteLevels()->viewport(), quoteLevels()->visualItemRect(quoteLevels()->item(6)).center());
        else if (action == "ticked")
            QTest::mouseClick(m_page->findChild<QPushButton*>("cancerBtn"), Qt::LeftButton);
        else if (action == "all")
            QTest::mouseClick(m_page->findChild<QPushButton*>("cancerAllBtn"), Qt::LeftButton);
        else if (action == "dclick")
            clickCell(m_page->queryGrid(AccountQueryKind::Orders), 0, 2, true);
        else if (QWidget* box = openBox())
            QTest::mouseClick(box->findChild<QPushButton*>("pushButton_close"), Qt::LeftButton);
        Q_UNUSED(cancel);
    };
    int seen = 0;
    // Counts the sends of this run alone and steps in once, at the third. The zero timer puts the
    // action off until the send has returned, so it runs from the event loop as a user's click
    // does.
    m_service->afterSend = [&seen, funcid, act](const QByteArray& f) {
        if (f == funcid && ++seen == 3)
            QTimer::singleShot(0, act);   // the user, between two sends
    };
    m_counter->clearRequests();
    PromptSeam::takeRecords();
    QTest::mouseClick(button, Qt::LeftButton);
    LUMO_TRY_COMPARE(sent(funcid).size(), rows);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QTest::qWait(50);
    // The hook refers to local variables, so it is taken off before the function ends.
    m_service->afterSend = nullptr;
    // Counts by order number or by account. Twelve keys with a count of one each show that no row
    // was sent twice and none was lost.
    QMap<QByteArray, int> times;
    for (const SimCounter::Recorded& r : sent(funcid))
        ++times[field(r, cancel ? "ordersno" : "fundid")];
    QCOMPARE(times.size(), rows);
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        QVERIFY2(it.value() == 1, it.key().constData());
    // While the cancel run is on, pressing 撤单 must not come up with the message about nothing
    // being ticked.
    for (const PromptRecord& p : PromptSeam::records())
        QVERIFY2(p.text != QStringLiteral("没有找到需要撤单的委托。"), qPrintable(p.text));
    if (action != "close")
        return;
    // The re-query of the tab comes after the run's last send.
    const QByteArray requery = cancel ? "410510" : "410530";
    int last = -1, first = -1;
    const QList<SimCounter::Recorded> all = m_counter->requests();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).funcid == funcid)
            last = i;
        else if (all.at(i).funcid == requery && first < 0)
            first = i;
    }
    QVERIFY(first >= 0);
    QVERIFY(first > last);
}

// Up and Down in the code edit move through the code list, shown or not,
// and go no further than the edit.
void TstMultipleAccountTrade::codeListKeysAreConsumed()
{
    QVERIFY(make());
    // Sits on the page and counts the arrow keys that arrive there. A key event that the edit does
    // not accept is passed on to its parents, so a count of 0 shows that the edit kept them.
    struct KeyWatch : QObject
    {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(e)->key();
                keys += key == Qt::Key_Up || key == Qt::Key_Down;
            }
            return false;
        }
    } watch;
    m_page->installEventFilter(&watch);
    auto* edit = m_page->findChild<QLineEdit*>("lineEdit_stockcode");
    typeCode("60");
    QListWidget* list = m_page->codeList();
    QVERIFY(list->count() > 2);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(list->currentRow(), list->count() - 1);
    // The list is hidden while its last row is current. Down must still move on, and goes round to
    // the first row.
    list->hide();
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(watch.keys, 0);
    m_page->removeEventFilter(&watch);
}

// Texts of the counter and the host show as text, never as markup.
void TstMultipleAccountTrade::counterTextsArePlain()
{
    m_counter->setScripted(true);
    QVERIFY(make());
    const QString name = QStringLiteral("<b>X</b><a href='x'>Y</a>");
    const QString up = QStringLiteral("<img src=\"file:///etc/hostname\">");
    m_counter->queueRows("410421", {SimCounter::row({{"market", "1"}, {"stkname", name}, {"upprice", up},
                                                     {"downprice", "<i>1</i>"}, {"last_price", "7.50"}})});
    typeCode("600001");
    LUMO_TRY_COMPARE(text("stockname"), name);
    QVERIFY(text("label_upprice_v").contains(QLatin1Char('<')));
    // Goes through all labels of the page, not just the ones filled here, so that a label added
    // later is covered too. Those inside the quote panel and the grids are left out.
    for (QLabel* label : m_page->findChildren<QLabel*>()) {
        bool kits = m_page->quotePanel()->isAncestorOf(label);   // the quote panel's own labels
        for (Qtitan::Grid* grid : m_page->findChildren<Qtitan::Grid*>())
            kits = kits || grid->isAncestorOf(label);              // and the grid kit's
        if (kits)
            continue;
        // Builds the path from the label up to the page, so that a failure can name a label that
        // has no object name of its own.
        QString where = label->objectName();
        for (QObject* o = label->parent(); o && o != m_page.get(); o = o->parent())
            where += QLatin1Char('<') + QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') + o->objectName();
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(where));
    }
    // The host's stock information likewise.
    m_page->SetStockInfo(QStringLiteral(R"({"code":"600002","name":"<u>Z</u>","price":"1","setcode":1})"));
    QCOMPARE(text("stockname"), QStringLiteral("<u>Z</u>"));
}

// Under the demo host's style sheet the limit prices keep their colours.
void TstMultipleAccountTrade::limitColoursUnderHostSheet()
{
    const QString file = qEnvironmentVariable("LUMO_TEST_SOURCE_DIR") + QStringLiteral("/resources/StyleSheet.qss");
    QFile qss(file);
    QVERIFY2(qss.open(QIODevice::ReadOnly), qPrintable(file));
    qApp->setStyleSheet(QString::fromLatin1(qss.readAll()));
    QVERIFY(make());
    loadStock("600000");
    // Tells whether any pixel of the label satisfies the condition. Comparing the painted picture
    // catches a style sheet that overrides the colour, which reading a property of the label would
    // not show. The limits are loose because the edges of letters are blended with the background.
    const auto shows = [this](const char* name, const std::function<bool(QColor)>& colour) {
        const QImage image = m_page->findChild<QLabel*>(name)->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (colour(image.pixelColor(x, y)))
                    return true;
            }
        }
        return false;
    };
    QVERIFY(shows("label_upprice_v", [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }));
    QVERIFY(shows("label_downprice_v", [](QColor c) { return c.green() > 150 && c.red() < 90 && c.blue() < 90; }));
}

// After a scheme the amount column shows its whole figures.
void TstMultipleAccountTrade::distributedAmountShownWhole()
{
    QVERIFY(make());
    accountsReady();
    if (QTest::currentTestFailed())
        return;
    m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(7.5);
    m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(300);
    // 300 * 7.5 * 1.03 = 2317.5, shown with three decimals, so longer than the figures before the
    // distribution.
    QCOMPARE(m_page->accountModel()->getData(0, 4), QStringLiteral("2317.500"));
    QTableView* table = GetGridTableView(m_page->accountGrid())->tableWidget();
    // Asks the delegate for the width it would need, with the table's own font; a column narrower
    // than that would cut the figures off.
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.font = table->font();
    option.fontMetrics = QFontMetrics(option.font);
    for (int column : {3, 4}) {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex cell = table->model()->index(row, column);
            const int needed = table->itemDelegate(cell)->sizeHint(option, cell).width();
            QVERIFY2(table->columnWidth(column) >= needed,
                     qPrintable(QStringLiteral("column %1 is %2 wide, %3 needs %4")
                                    .arg(column).arg(table->columnWidth(column)).arg(cell.data().toString()).arg(needed)));
        }
    }
}

// A page that finds the application already under its sheet leaves the
// open widgets alone.
void TstMultipleAccountTrade::styleSheetSetOnlyWhenItChanges()
{
    const QByteArray sheet = "QLabel#stockname { color: #123456; }";
    QFile::remove(QStringLiteral("StyleSheet.qss"));
    writeTestFile(QStringLiteral("StyleSheet.qss"), sheet);
    QVERIFY(make());
    QCOMPARE(qApp->styleSheet(), QString::fromLatin1(sheet));
    struct StyleWatch : QObject
    {
        int changes = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            changes += e->type() == QEvent::StyleChange;
            return false;
        }
    } watch;
    // Stands for any other open widget; each restyling reaches it as a StyleChange event, which
    // the filter counts.
    QWidget probe;
    probe.show();
    probe.installEventFilter(&watch);
    QVERIFY(make("md_dzhsell"));
    QCOMPARE(watch.changes, 0);
    // Another text restyles, as the page's made with it says.
    writeTestFile(QStringLiteral("StyleSheet.qss"), "QLabel#stockname { color: #654321; }");
    QVERIFY(make());
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel#stockname { color: #654321; }"));
    QVERIFY(watch.changes > 0);
    probe.removeEventFilter(&watch);
    QFile::remove(QStringLiteral("StyleSheet.qss"));
}

// Sellable quantities at the top of the 64-bit range add up to that top,
// in each of the three sums, instead of wrapping.
void TstMultipleAccountTrade::sellTotalsSaturate()
{
    m_counter->setScripted(true);
    m_counter->setFallThrough(true);
    QVERIFY(make("md_dzhsell"));
    const QString top = QString::number(std::numeric_limits<qint64>::max());
    const auto holding = [top](const char* fundid) {
        return QList<SimCounter::Row>{SimCounter::row({{"fundid", fundid}, {"stkqty", top}, {"stkavl", top}})};
    };
    loadStock("600000");
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    // Queued after the stock's own holdings have been answered, so these rows go to the requests
    // of the refresh.
    for (const char* fundid : {"80000001", "80000002", "80000003"})
        m_counter->queueRows("410503", holding(fundid));
    m_page->RefreshFormInfo();   // the funds, then the holdings
    LUMO_TRY_COMPARE(m_page->accountModel()->rowCount(), 3);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QCOMPARE(m_page->accountModel()->getData(2, 2), top);
    QCOMPARE(text("can_use"), top);
    // The holdings before the funds.
    for (const char* fundid : {"80000001", "80000002", "80000003"})
        m_counter->queueRows("410503", holding(fundid));
    m_page->OnReqHoldCount();
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_page->OnReqAccountInfo();
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QCOMPARE(text("can_use"), top);
    // A check changed.
    clickCell(m_page->accountGrid(), 0, 0, false);
    // Two ticked rows remain, and their sum still stands at the top.
    QCOMPARE(m_page->accountModel()->getData(0, 0), QStringLiteral("0"));
    QCOMPARE(text("can_use"), top);
}

// 反选 and a check click recompute the distribution once: one notice of the
// quantity column, whatever the number of rows.
void TstMultipleAccountTrade::invertRecomputesOnce()
{
    m_counter->setScripted(true);
    m_counter->setFallThrough(true);
    QVERIFY(make());
    QList<SimCounter::Row> funds;
    for (int i = 0; i < 40; ++i)
        funds << SimCounter::row({{"fundid", QString::number(81000000 + i)}, {"fundavl", "100000"},
                                  {"marketvalue", "200000"}});
    loadStock("600000");
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter->queueRows("410530", funds);
    // With one account chosen there is a single request, so one queued answer brings all 40 rows.
    m_page->findChild<QComboBox*>("searchAccount_Box")->setCurrentIndex(1);   // the one account's answer
    LUMO_TRY_COMPARE(m_page->accountModel()->rowCount(), 40);
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_page->findChild<QDoubleSpinBox*>("doubleSpinBox_price")->setValue(10);
    m_page->findChild<QDoubleSpinBox*>("spinBox_vol")->setValue(500);
    // 40 rows with 500 each.
    QCOMPARE(text("distr_num"), QStringLiteral("20000"));
    ComDataModel* model = m_page->accountModel();
    int quantityNotices = 0;
    connect(model, &QAbstractItemModel::dataChanged, this,
            [&quantityNotices](const QModelIndex& a, const QModelIndex& b) {
                // A notice covers a block of columns; it counts when column 3, the quantity, lies
                // inside it.
                quantityNotices += a.column() <= 3 && b.column() >= 3;
            });
    // Two rows unticked, then every check inverted: the two alone stay.
    clickCell(m_page->accountGrid(), 0, 0, false);
    QCOMPARE(quantityNotices, 1);
    clickCell(m_page->accountGrid(), 5, 0, false);
    quantityNotices = 0;
    QTest::mouseClick(m_page->findChild<QPushButton*>("fpCheckedBtn"), Qt::LeftButton);
    QCOMPARE(quantityNotices, 1);
    // Rows 0 and 5 are ticked now: 2 * 500 shares, 2 * 100000 of funds and 500 * 10 * 1.03 =
    // 5150.000 for each.
    QCOMPARE(text("distr_num"), QStringLiteral("1000"));
    QCOMPARE(text("can_use"), QStringLiteral("200000"));
    for (int r = 0; r < 40; ++r) {
        const bool ticked = r == 0 || r == 5;
        QCOMPARE(model->getData(r, 0), ticked ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(model->getData(r, 3), ticked ? QStringLiteral("500") : QStringLiteral("0"));
        QCOMPARE(model->getData(r, 4), ticked ? QStringLiteral("5150.000") : QStringLiteral("0.000"));
    }
}

// These tests show widgets and wait on the event loop, so unlike the three rule tests they need a
// main() with a GUI application.
LUMO_GUI_TEST_MAIN(TstMultipleAccountTrade)
#include "tst_multipleaccounttrade.moc"
