// The six history query pages against the scripted counter: month windows,
// pages of 200 rows, what is ignored while an answer is awaited, failures,
// account switches, the row colours and the statement's own controls.
#include "AccountStatement.h"
#include "CComDataModel.h"
#include "Func.h"
#include "GridAccess.h"
#include "HistoryEntrust.h"
#include "HistorySucceedTrade.h"
#include "ModuleEntry.h"
#include "PairNum.h"
#include "SimCounter.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <memory>

#include "LumoTestKit.h"

namespace {

// The counter gives this customer the fund account 80000001 and customer 10000002 the account
// 80000002. The tests use 99999999 for a customer without a login.
const QString kCustomer = QStringLiteral("10000001");

QString paramsOf(const QString& custid)
{
    return QStringLiteral("{\"custid\":\"%1\"}").arg(custid);
}

// Returns the first field of that name. The marker for a missing one keeps "not sent" apart from
// "sent empty", a difference that the bankcode column of fieldsOfEveryPage_data() depends on.
QByteArray fieldOf(const SimCounter::Recorded& r, const char* name)
{
    for (const SimCounter::Field& f : r.fields) {
        if (f.first == name)
            return f.second;
    }
    return "<absent>";
}

// Rows first..first+count-1, each with its own cursor "P<n>".
QList<SimCounter::Row> rows(int count, int first = 0, const QString& code = QStringLiteral("600000"))
{
    // The cursor of the last row is what the next request has to carry: after rows(200) that is
    // P199, after rows(200, 200) it is P399. Pages meant to follow each other need different
    // values of first, or the cursor repeats.
    QList<SimCounter::Row> list;
    for (int i = first; i < first + count; ++i)
        list << SimCounter::row({{"stkcode", code}, {"bsflag", "0B"}, {"poststr", QStringLiteral("P%1").arg(i)}});
    return list;
}

QDateTime day(const QString& yyyymmdd)
{
    return QDateTime(QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd")), QTime(0, 0));
}

} // namespace

// A typical test queues the counter's answers, opens a page, sets a range, clicks the query
// button, waits for the page to settle and then compares the requests sent, the label and the
// grid. Answers are queued per function number and used up in order; where none is queued, the
// tests count on an empty one.
class TestHistoryPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void monthWindows_data();
    void monthWindows();
    void endBeforeStart();
    void fieldsOfEveryPage_data();
    void fieldsOfEveryPage();
    void fullPageThenEmpty();
    void moreThanAPageIsTheLast();
    void endlessCursorEndsItsWindow();
    void ignoredWhileWaiting();
    void scrollRepeatsAFailedContinuation();
    void pageGoesDuringTheScrollPrompt();
    void failureTexts_data();
    void failureTexts();
    void refusedSendLeavesThePageUsable();
    void accountSwitchDropsTheRunningQuery();
    void tradesClearedWhenTheAccountGoes();
    void loadingEndsWhenTheAccountGoes_data();
    void loadingEndsWhenTheAccountGoes();
    void pageGoesDuringTheSwitchPrompt();
    void rowColours_data();
    void rowColours();
    void quantityThatIsNoNumber();
    void statementKeepsItsCurrency();
    void statementWarnings_data();
    void statementWarnings();
    void statementNextMonth();
    void statementWithoutAnAccount();

private:
    // The page belongs to m_page; the returned pointer only saves a cast and dies with it.
    template <class Page> Page* open(const QString& custid = kCustomer);
    void setRange(const QString& from, const QString& to);
    void query();
    void waitIdle();
    QList<SimCounter::Recorded> sent() const;
    QStringList windows() const;
    QString label() const;

    // Declared before m_page so that it is destroyed after it: the page is built with a raw
    // pointer to the counter.
    std::unique_ptr<SimCounter> m_counter;
    // Held as the common base, so the helpers below work for all six pages. Some tests reset it on
    // purpose while a prompt is open.
    std::unique_ptr<HistoryQueryPage> m_page;
};

// Each test gets a fresh counter, and prompts recorded earlier are dropped, so that counts of
// prompts and requests start from zero.
void TestHistoryPages::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setScripted(true);
    PromptSeam::clear();
}

void TestHistoryPages::cleanup()
{
    // The page goes first because it still points to the counter.
    m_page.reset();
    m_counter.reset();
    PromptSeam::clear();
}

template <class Page> Page* TestHistoryPages::open(const QString& custid)
{
    auto* page = new Page(m_counter.get(), paramsOf(custid));
    m_page.reset(page);
    page->resize(900, 400);
    // The scroll tests need a page that is really laid out, since the scroll bar has no range
    // before that. The fixed size keeps 200 rows far taller than the view.
    page->show();
    if (!QTest::qWaitForWindowExposed(page))
        qWarning("page not exposed");
    return page;
}

void TestHistoryPages::setRange(const QString& from, const QString& to)
{
    m_page->findChild<QDateTimeEdit*>("dateEdit_start")->setDateTime(day(from));
    // The end gets 01:00 on its day, so a range of one day still has its end after its start. The
    // date sent stays the same.
    m_page->findChild<QDateTimeEdit*>("dateEdit_end")->setDateTime(day(to).addSecs(3600));
}

void TestHistoryPages::query()
{
    m_page->findChild<QPushButton*>("pushButton_query")->click();
}

// Both conditions count: after an account switch the page can be idle while the dropped query's
// answer is still on its way. On a timeout the macro leaves only this helper, and the calling test
// goes on to its own comparisons.
void TestHistoryPages::waitIdle()
{
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isWaiting() && m_counter->pendingAnswers() == 0, 10000);
}

QList<SimCounter::Recorded> TestHistoryPages::sent() const
{
    return m_counter->requests();
}

// Sums up each request as "start-end/cursor" in the order sent. "20240115-20240131/P199" is a
// continuation, and a text that ends in the slash is the first request of its window.
QStringList TestHistoryPages::windows() const
{
    QStringList list;
    for (const SimCounter::Recorded& r : sent())
        list << QString::fromLatin1(fieldOf(r, "strdate") + '-' + fieldOf(r, "enddate") + '/' + fieldOf(r, "poststr"));
    return list;
}

QString TestHistoryPages::label() const
{
    return m_page->findChild<QLabel*>("label_result")->text();
}

// A range is cut at the ends of calendar months, with one request per part. 15 January to 10 March
// 2024 gives three windows, the middle one running to 29 February. Each new window starts with an
// empty cursor.
void TestHistoryPages::monthWindows_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one day") << "20240305" << "20240305" << QStringList{"20240305-20240305/"};
    QTest::newRow("inside one month") << "20240303" << "20240320" << QStringList{"20240303-20240320/"};
    QTest::newRow("over a leap February")
        << "20240115" << "20240310"
        << QStringList{"20240115-20240131/", "20240201-20240229/", "20240301-20240310/"};
    QTest::newRow("over a year end") << "20231215" << "20240110"
                                     << QStringList{"20231215-20231231/", "20240101-20240110/"};
}

void TestHistoryPages::monthWindows()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    // No rows are queued, so each window is answered empty and the page moves on to the next by
    // itself until the range is used up.
    open<HistoryEntrust>();
    setRange(from, to);
    query();
    waitIdle();
    QCOMPARE(windows(), expected);
    QCOMPARE(label(), QStringLiteral("查询结果：共 [0] 笔记录。"));
}

void TestHistoryPages::endBeforeStart()
{
    open<HistoryEntrust>();
    setRange("20240315", "20240201");
    // The check comes before anything is sent, so the prompt is already recorded when click()
    // returns and no waiting is needed.
    query();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts[0].title, QStringLiteral("查询"));
    QCOMPARE(prompts[0].text, QStringLiteral("开始时间大于结束时间!"));
    QCOMPARE(prompts[0].buttons, QStringList{"确定"});
    QVERIFY(sent().isEmpty());
    // The label still has its initial text: a rejected range does not count as a query.
    QCOMPARE(label(), QStringLiteral("查询结果"));
}

// The bankcode has three cases: sent with a value, sent empty, and not sent at all.
void TestHistoryPages::fieldsOfEveryPage_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<QByteArray>("bankcode");
    QTest::newRow("lswt") << "lswt" << QByteArray("411511") << QByteArray("1001");
    QTest::newRow("lscj") << "lscj" << QByteArray("411513") << QByteArray();
    QTest::newRow("phcx") << "phcx" << QByteArray("411518") << QByteArray("<absent>");
    QTest::newRow("zqcx") << "zqcx" << QByteArray("411519") << QByteArray("<absent>");
    QTest::newRow("jgd") << "jgd" << QByteArray("411520") << QByteArray("<absent>");
    QTest::newRow("dzd") << "dzd" << QByteArray("411525") << QByteArray("<absent>");
}

// The module table builds each page; the caption bar's account choice runs
// its first query with the account's fund account.
void TestHistoryPages::fieldsOfEveryPage()
{
    QFETCH(QString, module);
    QFETCH(QByteArray, funcid);
    QFETCH(QByteArray, bankcode);
    QWidget* widget = CreateModuleWidget(module, paramsOf(kCustomer), m_counter.get());
    auto* page = qobject_cast<HistoryQueryPage*>(widget);
    QVERIFY(page);
    m_page.reset(page);
    // Building the page asks nothing; the first query waits for the account.
    QVERIFY(sent().isEmpty());
    page->setCurrCustId(kCustomer);
    waitIdle();
    // One request suffices because the default range, from InitStartTime() to today, lies within
    // one month window.
    QCOMPARE(sent().size(), 1);
    const SimCounter::Recorded r = sent().first();
    QCOMPARE(r.funcid, funcid);
    // The first three fields are checked by position, so their order is part of the protocol here,
    // while the later ones are looked up by name. value() returns an empty entry past the end, so
    // a short list fails the comparison instead of crashing.
    QCOMPARE(r.fields.value(0).first, QByteArray("strdate"));
    QCOMPARE(r.fields.value(1).first, QByteArray("enddate"));
    QCOMPARE(r.fields.value(2), SimCounter::Field("fundid", "80000001"));
    QCOMPARE(fieldOf(r, "bankcode"), bankcode);
    QCOMPARE(fieldOf(r, "count"), QByteArray("200"));
    QCOMPARE(fieldOf(r, "strdate"), InitStartTime().toString("yyyyMMdd").toLatin1());
    QCOMPARE(fieldOf(r, "enddate"), QDate::currentDate().toString("yyyyMMdd").toLatin1());
    // The column headers show above the rows.
    QHeaderView* header = GetGridTableView(page->grid())->tableWidget()->horizontalHeader();
    QVERIFY(header->sizeHint().height() > 0);
    QCOMPARE(header->model()->headerData(3, Qt::Horizontal).toString().isEmpty(), false);
}

void TestHistoryPages::fullPageThenEmpty()
{
    open<HistoryEntrust>();
    // Exactly 200 rows mean there may be more, so the page asks again with the last cursor, P199.
    // The empty answer closes January, and February then runs without a queued answer.
    m_counter->queueRows("411511", rows(200));
    m_counter->queueRows("411511", {});
    setRange("20240115", "20240220");
    query();
    waitIdle();
    QCOMPARE(windows(), (QStringList{"20240115-20240131/", "20240115-20240131/P199", "20240201-20240220/"}));
    QCOMPARE(m_page->model()->rowCount(), 200);
    QCOMPARE(label(), QStringLiteral("查询结果：共 [200] 笔记录。"));

    // A new query starts from the top with an empty cursor and refills the grid.
    m_counter->clearRequests();
    // Three rows are less than a page and close January at once. Their cursors start at P500,
    // apart from those of the first query.
    m_counter->queueRows("411511", rows(3, 500));
    query();
    waitIdle();
    QCOMPARE(windows().first(), QStringLiteral("20240115-20240131/"));
    // Three and not 203: the rows of the previous query are gone.
    QCOMPARE(m_page->model()->rowCount(), 3);
    QCOMPARE(m_page->model()->getData(0, 3), QStringLiteral("600000"));
    QCOMPARE(label(), QStringLiteral("查询结果：共 [3] 笔记录。"));
}

void TestHistoryPages::moreThanAPageIsTheLast()
{
    open<HistoryEntrust>();
    // Only an answer of exactly 200 rows is continued. 250 rows are all kept but end the window,
    // so a single request goes out.
    m_counter->queueRows("411511", rows(250));
    setRange("20240110", "20240120");
    query();
    waitIdle();
    QCOMPARE(sent().size(), 1);
    QCOMPARE(m_page->model()->rowCount(), 250);
    QCOMPARE(label(), QStringLiteral("查询结果：共 [250] 笔记录。"));
}

void TestHistoryPages::endlessCursorEndsItsWindow()
{
    open<HistoryEntrust>();
    m_counter->queueRows("411511", rows(200));
    // The second answer ends in P199 like the first. Asking with P199 again would bring no
    // progress, so the page goes on to February.
    m_counter->queueRows("411511", rows(200));       // the same last cursor again
    QList<SimCounter::Row> noCursor = rows(200);
    // Takes the cursor from the last row of February's full page. Without it a continuation cannot
    // be asked for, and the page goes on to March.
    noCursor.last() = SimCounter::row({{"stkcode", "600000"}});
    m_counter->queueRows("411511", noCursor);          // a full page without a cursor
    setRange("20240115", "20240310");
    query();
    waitIdle();
    QCOMPARE(windows(), (QStringList{"20240115-20240131/", "20240115-20240131/P199", "20240201-20240229/",
                                     "20240301-20240310/"}));
    // Three answers of 200 rows: the page that repeated its cursor still adds its rows, only its
    // continuation is given up.
    QCOMPARE(m_page->model()->rowCount(), 600);
}

void TestHistoryPages::ignoredWhileWaiting()
{
    open<HistoryEntrust>();
    m_counter->queueRows("411511", rows(200));
    // The delay holds the answer back long enough for the calls below to meet a waiting page.
    m_counter->setDelay("411511", 300);
    setRange("20240110", "20240120");
    query();
    QCOMPARE(sent().size(), 1);
    QVERIFY(m_page->isWaiting());
    QCOMPARE(label(), QStringLiteral("数据加载中..."));
    // A second click, a refresh and a scroll to the bottom are all dropped while waiting, and none
    // of them is made up for later, as the final count of 2 shows.
    query();
    m_page->RefreshFormInfo();
    QScrollBar* bar = GetGridTableView(m_page->grid())->verticalScrollBar();
    m_page->onMyScrollClicked(bar->maximum());
    QCOMPARE(sent().size(), 1);
    // The full page's continuation is awaited: scrolling asks nothing more.
    LUMO_TRY_COMPARE(sent().size(), 2);
    bar->setValue(bar->maximum());
    m_page->onMyScrollClicked(bar->maximum());
    QCOMPARE(sent().size(), 2);
    waitIdle();
    QCOMPARE(sent().size(), 2);
}

void TestHistoryPages::scrollRepeatsAFailedContinuation()
{
    open<HistoryEntrust>();
    m_counter->queueRows("411511", rows(200));
    // The first page arrives and its continuation fails. That leaves the query open at cursor P199
    // with 200 rows on show.
    m_counter->queueFailure("411511", QStringLiteral("[-1]系统忙"));
    m_counter->queueRows("411511", rows(20, 200));
    setRange("20240110", "20240120");
    query();
    waitIdle();
    QCOMPARE(sent().size(), 2);
    QCOMPARE(label(), QStringLiteral("后台查询失败，请稍后重试"));
    QCOMPARE(m_page->model()->rowCount(), 200);

    QScrollBar* bar = GetGridTableView(m_page->grid())->verticalScrollBar();
    // The scroll range appears only once the grid has laid out its rows. With a maximum of 0,
    // setValue() below would change nothing and trigger no request.
    LUMO_TRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    waitIdle();
    // The repeated request has the same window and the same cursor as the failed one, so no rows
    // are lost or doubled: 200 + 20 = 220.
    QCOMPARE(windows(), (QStringList{"20240110-20240120/", "20240110-20240120/P199", "20240110-20240120/P199"}));
    QCOMPARE(m_page->model()->rowCount(), 220);
    QCOMPARE(label(), QStringLiteral("查询结果：共 [220] 笔记录。"));

    // A finished query gives the scroll nothing to repeat.
    bar->setValue(0);
    // The bar was moved to the top first, since setting a value it already has would not signal a
    // change and the check would prove nothing.
    bar->setValue(bar->maximum());
    QCOMPARE(sent().size(), 3);
}

// The bottom of the grid asks again for a page that failed; when that send
// is refused, the host may delete the page while the failure box is open,
// and the scroll bar's handling of the wheel goes on untouched by it.
void TestHistoryPages::pageGoesDuringTheScrollPrompt()
{
    open<HistoryEntrust>();
    m_counter->queueRows("411511", rows(200));
    // Leaves the query open after its first page, which gives the scroll something to ask for
    // again.
    m_counter->queueFailure("411511", QStringLiteral("[-1]系统忙"));
    setRange("20240110", "20240120");
    query();
    waitIdle();
    QTableView* table = GetGridTableView(m_page->grid())->tableWidget();
    QScrollBar* bar = GetGridTableView(m_page->grid())->verticalScrollBar();
    LUMO_TRY_VERIFY(bar->maximum() > 0);
    // Refuses the request that the scroll is about to trigger, so the failure box appears.
    m_counter->refuseNextSend("411511");
    bool asked = false;
    // Prompts are to open as real modal boxes here instead of merely being recorded. The setting
    // is turned back on further down.
    PromptSeam::setActive(false);
    ModalGuard::instance()->answerNext([this, &asked](QWidget* modal) {
        // Deleting the page may take the box with it, so the box is closed only if the guarded
        // pointer says it still exists.
        QPointer<QWidget> box(modal);
        asked = true;
        m_page.reset();
        if (box)
            box->close();
    });
    // The bar belongs to the page and goes with it. Its guard is tested before each wheel step and
    // also protects the table pointer, which lives and dies with the same page.
    QPointer<QScrollBar> guarded(bar);
    // The limit of 200 steps keeps the test from hanging if the bottom is never reached. Each
    // event stands for ten notches of 120 downwards.
    for (int i = 0; i < 200 && guarded && bar->value() < bar->maximum(); ++i) {
        const QPoint at = table->viewport()->rect().center();
        QWheelEvent wheel(at, table->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -1200), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table->viewport(), &wheel);
    }
    LUMO_TRY_VERIFY(asked);
    PromptSeam::setActive(true);
    QVERIFY(!m_page);
    ModalGuard::instance()->takeClosed();
    // Lets answers still under way arrive after the page has gone, which must do no harm.
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
}

// The wording belongs to the page: jgd adds three dots and dzd has a shorter text, while the other
// four share one.
void TestHistoryPages::failureTexts_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<QString>("text");
    QTest::newRow("lswt") << "lswt" << QByteArray("411511") << "后台查询失败，请稍后重试";
    QTest::newRow("lscj") << "lscj" << QByteArray("411513") << "后台查询失败，请稍后重试";
    QTest::newRow("phcx") << "phcx" << QByteArray("411518") << "后台查询失败，请稍后重试";
    QTest::newRow("zqcx") << "zqcx" << QByteArray("411519") << "后台查询失败，请稍后重试";
    QTest::newRow("jgd") << "jgd" << QByteArray("411520") << "后台查询失败，请稍后重试...";
    QTest::newRow("dzd") << "dzd" << QByteArray("411525") << "查询失败，请稍后重试";
}

// Two full pages, then a failure: the rows stay, the page's own text shows
// and the counter's text does not.
void TestHistoryPages::failureTexts()
{
    QFETCH(QString, module);
    QFETCH(QByteArray, funcid);
    QFETCH(QString, text);
    m_page.reset(qobject_cast<HistoryQueryPage*>(CreateModuleWidget(module, paramsOf(kCustomer), m_counter.get())));
    QVERIFY(m_page);
    m_counter->queueRows(funcid, rows(200));
    // The second page has to end in another cursor, P399. If it ended in P199 again, the window
    // would be given up and the queued failure never asked for.
    m_counter->queueRows(funcid, rows(200, 200));
    m_counter->queueFailure(funcid, QStringLiteral("[-1]系统忙"));
    setRange("20240110", "20240120");
    query();
    waitIdle();
    QCOMPARE(sent().size(), 3);
    QCOMPARE(label(), text);
    QCOMPARE(m_page->model()->rowCount(), 400);
    // A failed answer shows in the label only; the message box is kept for a request that could
    // not be sent.
    QVERIFY(PromptSeam::records().isEmpty());
}

void TestHistoryPages::refusedSendLeavesThePageUsable()
{
    open<HistoryEntrust>();
    m_counter->queueRows("411511", rows(200));
    // The refusal strikes the first request of the first query. The 200 queued rows remain for the
    // second one.
    m_counter->refuseNextSend("411511");
    setRange("20240110", "20240120");
    query();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts[0].title, QStringLiteral("提示"));
    QCOMPARE(prompts[0].text, QStringLiteral("请求失败!"));
    // Had the page gone on waiting here, the next click would be ignored and the page stuck.
    QVERIFY(!m_page->isWaiting());
    QCOMPARE(label(), QStringLiteral("查询结果：共 [0] 笔记录。"));

    query();
    waitIdle();
    // The refused request is recorded too: the first entry is the refused one, the second its
    // repetition, the third the continuation of the full page.
    QCOMPARE(windows(), (QStringList{"20240110-20240120/", "20240110-20240120/", "20240110-20240120/P199"}));
    QCOMPARE(m_page->model()->rowCount(), 200);
}

void TestHistoryPages::accountSwitchDropsTheRunningQuery()
{
    open<HistoryEntrust>();
    m_counter->queueRows("411511", rows(200, 0, "OLD"));
    m_counter->queueRows("411511", rows(5, 0, "NEW"));
    // Keeps the old account's answer under way while the switch happens.
    m_counter->setDelay("411511", 200);
    setRange("20240110", "20240120");
    query();
    QVERIFY(m_page->isWaiting());
    m_page->setCurrCustId("10000002");
    waitIdle();
    // The new account's query starts from the dates in the edits, with an
    // empty cursor; the old account's full page is dropped unseen.
    QCOMPARE(sent().size(), 2);
    // The old answer is a full page and would have led to a continuation with P199. That there are
    // just two requests, the second without a cursor, shows that it was not processed.
    QCOMPARE(fieldOf(sent()[1], "fundid"), QByteArray("80000002"));
    QCOMPARE(fieldOf(sent()[1], "poststr"), QByteArray());
    QCOMPARE(fieldOf(sent()[1], "strdate"), QByteArray("20240110"));
    // Five rows, all from the new account, so neither old rows nor the late answer got into the
    // grid.
    QCOMPARE(m_page->model()->rowCount(), 5);
    for (int r = 0; r < 5; ++r)
        QCOMPARE(m_page->model()->getData(r, 3), QStringLiteral("NEW"));
    QCOMPARE(label(), QStringLiteral("查询结果：共 [5] 笔记录。"));
}

void TestHistoryPages::tradesClearedWhenTheAccountGoes()
{
    // This page empties its grid when the account has no login. The pages in
    // loadingEndsWhenTheAccountGoes_data() keep their rows in that case.
    open<HistorySucceedTrade>();
    m_counter->queueRows("411513", rows(3));
    setRange("20240110", "20240120");
    query();
    waitIdle();
    QCOMPARE(m_page->model()->rowCount(), 3);

    // An outstanding answer does not refill the emptied grid.
    m_counter->queueRows("411513", rows(4));
    m_counter->setDelay("411513", 200);
    query();
    QVERIFY(m_page->isWaiting());
    QCOMPARE(label(), QStringLiteral("数据加载中..."));
    // A customer without a login: the running query is abandoned and no new one can start.
    m_page->setCurrCustId("99999999");
    waitIdle();
    QCOMPARE(m_page->model()->rowCount(), 0);
    QCOMPARE(GetGridTableView(m_page->grid())->getRowCount(), 0);
    // The dates go back to their defaults as well; the range set by the test is not kept.
    QCOMPARE(m_page->findChild<QDateTimeEdit*>("dateEdit_start")->dateTime(), InitStartTime());
    QCOMPARE(m_page->findChild<QDateTimeEdit*>("dateEdit_end")->date(), QDate::currentDate());
    // Nothing loads any more: the loading text gave way to the count of the
    // rows shown, which the emptied grid makes 0.
    QCOMPARE(label(), QStringLiteral("查询结果：共 [0] 笔记录。"));
    // The two queries of the first account and nothing for the customer without a login.
    QCOMPARE(sent().size(), 2);

    // Without a query running, the label keeps its text.
    m_page->setCurrCustId(kCustomer);
    waitIdle();
    const QString shown = label();
    // The same switch as above, but with the page idle, so there is no loading text to replace.
    m_page->setCurrCustId("99999999");
    QCOMPARE(label(), shown);
}

// Two ways for a new customer to be unusable: no login at all, or a login with an empty fund
// account.
void TestHistoryPages::loadingEndsWhenTheAccountGoes_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<bool>("emptyFund");   // else the customer has no login
    QTest::addColumn<QString>("text");
    // The 3 is the row count of the completed first query, whose rows stay in the grid.
    const QString counted = QStringLiteral("查询结果：共 [3] 笔记录。");
    QTest::newRow("lswt, no login") << "lswt" << QByteArray("411511") << false << counted;
    QTest::newRow("jgd, no login") << "jgd" << QByteArray("411520") << false << counted;
    QTest::newRow("dzd, no login") << "dzd" << QByteArray("411525") << false << counted;
    QTest::newRow("lswt, empty fund id") << "lswt" << QByteArray("411511") << true << counted;
    QTest::newRow("jgd, empty fund id") << "jgd" << QByteArray("411520") << true << counted;
    // The statement's new query puts up its loading text before it finds no
    // fund account, and keeps it.
    QTest::newRow("dzd, empty fund id") << "dzd" << QByteArray("411525") << true << "数据加载中...";
}

// A switch to a customer the page cannot ask for abandons the running query;
// its answer never comes, so the label must not go on saying it loads.
void TestHistoryPages::loadingEndsWhenTheAccountGoes()
{
    QFETCH(QString, module);
    QFETCH(QByteArray, funcid);
    QFETCH(bool, emptyFund);
    QFETCH(QString, text);
    m_page.reset(qobject_cast<HistoryQueryPage*>(CreateModuleWidget(module, paramsOf(kCustomer), m_counter.get())));
    QVERIFY(m_page);
    m_counter->queueRows(funcid, rows(3));
    setRange("20240110", "20240120");
    query();
    waitIdle();
    // Four rows with another stock code, so the grid would show 4 rows instead of 3 if the
    // abandoned answer were taken.
    m_counter->queueRows(funcid, rows(4, 100, "OLD"));
    m_counter->setDelay(funcid, 200);
    query();
    QVERIFY(m_page->isWaiting());
    QCOMPARE(label(), QStringLiteral("数据加载中..."));
    if (emptyFund)
        m_counter->setEmptyFundAccount("10000002");
    m_page->setCurrCustId(emptyFund ? "10000002" : "99999999");
    // Checked before waitIdle(): the switch itself has to end the waiting, not the late answer 200
    // ms afterwards.
    QVERIFY(!m_page->isWaiting());
    waitIdle();
    QCOMPARE(m_page->model()->rowCount(), 3);
    QCOMPARE(label(), text);
    // Both requests belong to the first customer; none was sent for the new one.
    QCOMPARE(sent().size(), 2);
}

// The new account's first send is refused while the old query still runs;
// the host deletes the page while the prompt is open.
void TestHistoryPages::pageGoesDuringTheSwitchPrompt()
{
    // The plain pointer is needed because m_page is reset in the middle of setCurrCustId() below.
    // It must not be used after that call.
    HistoryQueryPage* page = open<HistoryEntrust>();
    m_counter->queueRows("411511", rows(4));
    m_counter->setDelay("411511", 200);
    setRange("20240110", "20240120");
    query();
    QVERIFY(page->isWaiting());
    m_counter->refuseNextSend("411511");
    // A zero timer fires as soon as an event loop runs. Nothing before the prompt runs one, so the
    // page is deleted inside the prompt's own loop, with setCurrCustId() still on the stack.
    QTimer::singleShot(0, this, [this] { m_page.reset(); });
    // With recorded prompts no box would open, so the timer could not fire during the call.
    PromptSeam::setActive(false);
    page->setCurrCustId("10000002");
    PromptSeam::setActive(true);
    QVERIFY(!m_page);
    // The old query's answer arrives when its page no longer exists.
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
}

// Buying and positive amounts are red, selling and negative ones blue, and zero keeps the default
// colour. The last row shows that lscj ignores a quantity that colours a jgd row.
void TestHistoryPages::rowColours_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("colour");   // empty: the default
    QTest::newRow("lswt buy") << "lswt" << QByteArray("411511") << "bsflag" << "0B" << "#ff2a48";
    QTest::newRow("lswt sell") << "lswt" << QByteArray("411511") << "bsflag" << "0S" << "#4a90e2";
    QTest::newRow("jgd matchqty below 0") << "jgd" << QByteArray("411520") << "matchqty" << "-100" << "#4a90e2";
    QTest::newRow("jgd matchqty above 0") << "jgd" << QByteArray("411520") << "matchqty" << "100" << "#ff2a48";
    QTest::newRow("jgd matchqty 0") << "jgd" << QByteArray("411520") << "matchqty" << "0" << "";
    QTest::newRow("dzd money out") << "dzd" << QByteArray("411525") << "fundeffect" << "-1500.00" << "#4a90e2";
    QTest::newRow("dzd money in") << "dzd" << QByteArray("411525") << "fundeffect" << "800.00" << "#ff2a48";
    QTest::newRow("dzd nothing moved") << "dzd" << QByteArray("411525") << "fundeffect" << "0" << "";
    QTest::newRow("lscj has no colour") << "lscj" << QByteArray("411513") << "matchqty" << "-100" << "";
}

void TestHistoryPages::rowColours()
{
    QFETCH(QString, module);
    QFETCH(QByteArray, funcid);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, colour);
    m_page.reset(qobject_cast<HistoryQueryPage*>(CreateModuleWidget(module, paramsOf(kCustomer), m_counter.get())));
    QVERIFY(m_page);
    // Built by hand because the field name comes from the table; the value is encoded explicitly.
    SimCounter::Row row{{field.toLatin1(), SimCounter::encode(value)}};
    m_counter->queueRows(funcid, {row});
    setRange("20240110", "20240120");
    query();
    waitIdle();
    ComDataModel* model = m_page->model();
    QCOMPARE(model->rowCount(), 1);
    // The colour applies to the whole row, so every column is checked. No foreground at all is
    // turned into the empty text that stands for the default.
    for (int c = 0; c < model->columnCount(); ++c) {
        const QVariant fg = model->data(model->index(0, c), Qt::ForegroundRole);
        const QString shown = fg.isValid() ? fg.value<QBrush>().color().name() : QString();
        QCOMPARE(shown, colour);
    }
}

void TestHistoryPages::quantityThatIsNoNumber()
{
    open<PairNum>();
    // A quantity that cannot be read counts as 0 in column 5, and the row is still shown with its
    // other cells.
    m_counter->queueRows("411518", {SimCounter::row({{"matchqty", "abc"}, {"mateno", "100010000"}})});
    setRange("20240110", "20240120");
    query();
    waitIdle();
    ComDataModel* model = m_page->model();
    QCOMPARE(model->data(model->index(0, 5), Qt::DisplayRole).toInt(), 0);
    QCOMPARE(model->data(model->index(0, 4), Qt::DisplayRole).toString(), QStringLiteral("100010000"));
}

void TestHistoryPages::statementKeepsItsCurrency()
{
    open<AccountStatement>();
    auto* currency = m_page->findChild<QComboBox*>("comboBox_currency");
    QCOMPARE(currency->currentText(), QStringLiteral("人民币"));
    // The query starts with 美元, which is sent as moneytype 1. Changing the box while the first
    // answer is awaited must not reach the later requests, or one result would mix two currencies.
    currency->setCurrentText(QStringLiteral("美元"));
    m_counter->queueRows("411525", rows(200));
    m_counter->setDelay("411525", 100);
    setRange("20240115", "20240210");
    query();
    QCOMPARE(label(), QStringLiteral("数据加载中..."));
    currency->setCurrentText(QStringLiteral("人民币"));
    waitIdle();
    // January, its continuation after the full page, and February: each is sent after the box was
    // changed except the first.
    QCOMPARE(sent().size(), 3);
    for (const SimCounter::Recorded& r : sent())
        QCOMPARE(fieldOf(r, "moneytype"), QByteArray("1"));
    QCOMPARE(label(), QStringLiteral("查询结果：共 [200] 笔记录。"));
}

void TestHistoryPages::statementWarnings_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("lastMonth");
    QTest::addColumn<QString>("text");
    QTest::newRow("dates in the wrong order") << "20240315" << "20240201" << false << "开始时间大于结束时间!";
    // Counted from today, so the date stays in the future whenever the test runs.
    const QString future = QDate::currentDate().addDays(40).toString("yyyyMMdd");
    QTest::newRow("last month from a future start") << future << future << true << "开始时间大于本地时间!";
}

void TestHistoryPages::statementWarnings()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, lastMonth);
    QFETCH(QString, text);
    auto* page = open<AccountStatement>();
    setRange(from, to);
    // Drops whatever opening the page may have recorded, so the count of 1 below belongs to the
    // click.
    PromptSeam::clear();
    if (lastMonth)
        page->findChild<QPushButton*>("pushButton_last")->click();
    else
        query();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("messagebox"));
    QCOMPARE(prompts.first().text, text);
    QCOMPARE(prompts.first().title, QStringLiteral("查询"));
    QCOMPARE(prompts.first().buttons, QStringList{QStringLiteral("确定")});
    // A rejected click leaves the start date alone, also for the button that would move it by a
    // month.
    QCOMPARE(page->findChild<QDateTimeEdit*>("dateEdit_start")->dateTime(), day(from));
    QVERIFY(sent().isEmpty());
}

void TestHistoryPages::statementNextMonth()
{
    auto* page = open<AccountStatement>();
    const QDate today = QDate::currentDate();
    // addMonths() shortens the day where needed: 31 March gives the last day of February, so the
    // date always falls in the previous month.
    const QDate lastMonth = today.addMonths(-1);
    setRange(lastMonth.toString("yyyyMMdd"), lastMonth.toString("yyyyMMdd"));
    page->findChild<QPushButton*>("pushButton_next")->click();
    waitIdle();
    const QString first = QDate(today.year(), today.month(), 1).toString("yyyyMMdd");
    // The window runs from the first of the current month to today and not to the month's end.
    QCOMPARE(windows(), QStringList{first + '-' + today.toString("yyyyMMdd") + '/'});

    // From the current month on, 下个月 does nothing.
    page->findChild<QPushButton*>("pushButton_next")->click();
    QCOMPARE(sent().size(), 1);

    // 上个月 goes back to the whole previous month.
    page->findChild<QPushButton*>("pushButton_last")->click();
    waitIdle();
    // The previous month is asked for in full, from its first to its last day, whatever day it is
    // today.
    const QDate prevFirst(lastMonth.year(), lastMonth.month(), 1);
    QCOMPARE(windows().last(), prevFirst.toString("yyyyMMdd") + '-'
                                   + QDate(prevFirst.year(), prevFirst.month(), prevFirst.daysInMonth())
                                         .toString("yyyyMMdd") + '/');
}

// Without a session nothing is sent and the loading text stays; the page is
// still idle, so the account's first query goes out.
void TestHistoryPages::statementWithoutAnAccount()
{
    open<AccountStatement>("99999999");
    setRange("20240110", "20240120");
    query();
    QCOMPARE(label(), QStringLiteral("数据加载中..."));
    QVERIFY(sent().isEmpty());
    // The loading text alone does not mean waiting. If the page took itself for busy here, the
    // switch below would have no query to show.
    QVERIFY(!m_page->isWaiting());
    m_page->setCurrCustId(kCustomer);
    waitIdle();
    // The query uses the dates already in the edits and not the default range.
    QCOMPARE(windows(), QStringList{"20240110-20240120/"});
    QCOMPARE(label(), QStringLiteral("查询结果：共 [0] 笔记录。"));
}

LUMO_GUI_TEST_MAIN(TestHistoryPages)
#include "tst_historypages.moc"
