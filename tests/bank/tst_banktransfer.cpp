// The bank transfer page against the scripted counter: the requests with
// their fields, the accounts and bank lists, both transfer directions with
// the encoded fund password and the keypad, the answers, Return, the
// transfer records with their month windows and pages, and clearing.
#include "CBankTransfer.h"
#include "CComDataModel.h"
#include "Func.h"
#include "KeyBord.h"
#include "SimCounter.h"
#include "SwitchEx.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

using Row = SimCounter::Row;
using Rows = QList<Row>;

namespace {

const char* const kCust = "10000001";
const char* const kFund = "80000001";
// Must consist of digits only: the keypad tests turn each character into a digit with c - '0'.
const char* const kPassword = "147258";

// Joins the fields in the order they were recorded, as in "fundid=;moneytype=0", so comparing the
// text checks names, values, order and missing or extra fields in one step.
QString fieldsText(const SimCounter::Recorded& r)
{
    QStringList parts;
    for (const auto& f : r.fields)
        parts << QString::fromLocal8Bit(f.first) + QLatin1Char('=') + QString::fromLocal8Bit(f.second);
    return parts.join(QLatin1Char(';'));
}

// Collects the entries in display order and keeps duplicates, which matters where one fund account
// appears once per currency.
QStringList items(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Undoes the encoding through the library beside the test program, looked up at run time so that
// the test also starts in a folder without it. A library that cannot be loaded, or lacks the
// function, gives "<no decoder>", which fails the comparison with a readable text instead of
// calling a null pointer.
QByteArray decoded(const QByteArray& encoded)
{
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("mothwax1")));
    using Decode = const char* (*)(const char*, int);
    const auto decode = library.load() ? reinterpret_cast<Decode>(library.resolve("vq_decode")) : nullptr;
    return decode ? QByteArray(decode(encoded.constData(), encoded.size())) : QByteArray("<no decoder>");
}

// The three amounts are the same for each row; a test varies the account, the currency code and
// the bank name.
Row fundRow(const QString& fundid, const QString& moneytype, const QString& bank)
{
    return SimCounter::row({{"fundid", fundid}, {"moneytype", moneytype}, {"bankname", bank}, {"fundbal", "1000.00"},
                            {"fundavl", "900.00"}, {"maxdraw", "800.00"}});
}

// The sourcetype decides whether the page offers the bank at all, see bankCombos.
Row bankRow(const QString& fundid, const QString& moneytype, const QString& code, const QString& name,
            const QString& sourcetype)
{
    return SimCounter::row({{"fundid", fundid}, {"moneytype", moneytype}, {"bankcode", code}, {"bankname", name},
                            {"sourcetype", sourcetype}});
}

// Makes count rows numbered upwards from the given start, each with its own number as poststr. A
// lastPoststr that is not null replaces that of the last row, so historyRows(0, 200) ends with
// "199" and historyRows(200, 200, "199") repeats it.
Rows historyRows(int from, int count, const QString& lastPoststr = QString())
{
    Rows rows;
    for (int i = from; i < from + count; ++i) {
        // The test is for null and not for empty: QLatin1String("") converts to an empty string
        // that is not null, which is how a case asks for a last row with an empty poststr.
        const QString post = i == from + count - 1 && !lastPoststr.isNull() ? lastPoststr : QString::number(i);
        rows << SimCounter::row({{"sno", QString::number(i)}, {"bankcode", "1001"}, {"poststr", post}});
    }
    return rows;
}

// Messages logged while a transfer is made.
QStringList& logged()
{
    // Kept outside the test object because the message handler is a plain function and has no
    // object to write to. The list lives as long as the program, so a test clears it before
    // recording.
    static QStringList lines;
    return lines;
}

// Stands in for the installed Qt message handler and does not pass the text on, so messages logged
// meanwhile appear only in logged().
void recordLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logged() << text;
}

} // namespace

// Qt Test runs init and cleanup around each data row as well as around each plain test, so no
// page, counter or queued answer carries over between rows. Most tests script the answers, build
// the page with loadAccounts, act on its widgets by object name and then compare the recorded
// requests, the prompts and the widgets.
class TestBankTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void requestsWithTheirFields_data();
    void requestsWithTheirFields();
    void constructionQueriesFundsOnce();
    void fundAnswerFillsGridAndCombos();
    void bankCombos_data();
    void bankCombos();
    void noFundAccount();
    void transferChecks_data();
    void transferChecks();
    void confirmedFundAccountIsSent();
    void transferAnswers_data();
    void transferAnswers();
    void eachAnswerEnablesItsOwnButton();
    void passwordIsEncodedAndForgotten_data();
    void passwordIsEncodedAndForgotten();
    void noEncoderSendsNothing();
    void returnWhileTransferPendingSendsNothing();
    void accountChangedDuringConfirmation_data();
    void accountChangedDuringConfirmation();
    void pageDeletedDuringWarning_data();
    void pageDeletedDuringWarning();
    void returnInHistoryDateRunsShownForm();
    void planWindows_data();
    void planWindows();
    void historyPages_data();
    void historyPages();
    void failedSecondWindowKeepsRows();
    void failureTextShownAsText_data();
    void failureTextShownAsText();
    void rangeChecks_data();
    void rangeChecks();
    void recordCells();
    void clearFormInfo();
    void accountSwitchWithAnswerDue();
    void refusedSendThenWorkingQuery_data();
    void refusedSendThenWorkingQuery();
    void bothWaysAgainstTheStatefulCounter();

private:
    CBankTransfer* makePage(const char* custid = kCust);
    // Looks a widget up by its object name in the form. A wrong name ends the whole run through
    // qFatal with the name printed, so callers use the result without a null check. It needs a
    // living page: after m_page is reset it must not be called.
    template <class T> T* child(const char* name) const
    {
        T* w = m_page->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QList<SimCounter::Recorded> sent(const QByteArray& funcid) const;
    void settle();
    // The record models in the order fund, today, plan, history.
    ComDataModel* model(int index) const
    {
        // The page index equals the index of the query switch bar, so model(n) holds the records
        // that query(n) asks for.
        return child<QStackedWidget>("tabWidget_query")->widget(index)->findChild<ComDataModel*>();
    }
    void loadAccounts(const Rows& funds, const Rows& banks);
    void query(int index);
    // The first standard message box among the prompts shown, as
    // "title|text"; the prompts are taken, the others left in *rest.
    QString takeWarning(QList<PromptRecord>* rest = nullptr);
    // Runs the turns of the event loop in which prompts put off by a
    // widget's own handling open.
    void nextTurns();
    void typeTransfer(int form, const QString& amount, const QString& password = QString());
    void confirmAndClick(int form);

    // The page is built on a raw pointer to the counter. Members are destroyed in reverse order of
    // declaration, so with the counter declared first the page goes before it; keep this order.
    std::unique_ptr<SimCounter> m_counter;
    std::unique_ptr<CBankTransfer> m_page;
};

// Each test gets a new counter in scripted mode, where answers come from queueRows and
// queueFailure. The prompt recorder and the modal guard are shared by the whole program, so what
// an earlier test left in them is dropped here.
void TestBankTransfer::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    m_counter->setScripted(true);
    PromptSeam::clear();
    ModalGuard::instance()->clearAnswers();
    ModalGuard::instance()->takeClosed();
}

// The page goes first, while the counter it points to still exists. Answers still due then arrive
// with no page left, which also exercises that case after each test that ends early, and only
// afterwards is the counter destroyed.
void TestBankTransfer::cleanup()
{
    m_page.reset();
    if (m_counter)
        settle();
    m_counter.reset();
    // A dialog the guard had to close fails the test. Tests that open real dialogs on purpose
    // therefore call takeClosed themselves before they end.
    QVERIFY(ModalGuard::instance()->takeClosed().isEmpty());
}

// Replaces the page of an earlier call and passes the account as JSON, for instance
// {"custid":"10000001"}. The constructor already sends the fund query, so answers and delays for
// it must be set on the counter before this call.
CBankTransfer* TestBankTransfer::makePage(const char* custid)
{
    m_page.reset(new CBankTransfer(m_counter.get(), QStringLiteral(R"({"custid":"%1"})").arg(QLatin1String(custid))));
    m_page->show();
    return m_page.get();
}

// Copies the recorded requests with one function number, in the order they were sent, so the
// result stays valid while further requests are recorded.
QList<SimCounter::Recorded> TestBankTransfer::sent(const QByteArray& funcid) const
{
    QList<SimCounter::Recorded> out;
    for (const SimCounter::Recorded& r : m_counter->requests()) {
        if (r.funcid == funcid)
            out << r;
    }
    return out;
}

// Waits until the counter owes no answer, then runs the event loop once more for work the last
// answer has posted. A request sent from such posted work can be pending again afterwards, which
// is why loadAccounts settles twice.
void TestBankTransfer::settle()
{
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    QCoreApplication::processEvents();
}

// Brings the page to its loaded state. Both answers are queued before the page exists, because its
// constructor asks for the funds at once. The bank list is requested only after the fund answer,
// so the steps are: settle the funds, wait for the bank request to appear, settle that one.
void TestBankTransfer::loadAccounts(const Rows& funds, const Rows& banks)
{
    m_counter->queueRows("410530", funds);
    m_counter->queueRows("410601", banks);
    makePage();
    settle();
    LUMO_TRY_COMPARE(sent("410601").size(), 1);
    settle();
}

// Picks an item on the query bar, which shows its page and sends its query. Tests that must set
// dates first switch the stacked widget directly instead, since that sends nothing until the query
// button is clicked.
void TestBankTransfer::query(int index)
{
    m_page->findChild<CSwitchEx*>(QStringLiteral("querySwitchBar"))->SetCurSel(index, true);
}

// Takes all recorded prompts, so a second call sees only what came after the first. Without a
// message box the result is empty. A second message box counts as one of the others and lands in
// *rest, or is dropped when rest is null.
QString TestBankTransfer::takeWarning(QList<PromptRecord>* rest)
{
    QString warning;
    for (const PromptRecord& r : PromptSeam::takeRecords()) {
        if (r.kind == QLatin1String("messagebox") && warning.isEmpty())
            warning = r.title + QLatin1Char('|') + r.text;
        else if (rest)
            rest->append(r);
    }
    return warning;
}

// Several turns instead of one, so that events posted by a handler in an earlier turn are also
// run.
void TestBankTransfer::nextTurns()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Form 0 is bank to securities and form 1 securities to bank, here and in each "form" column
// below. The form is brought to the front before its fields are filled. Only form 1 has a
// password, so for form 0 the argument is ignored.
void TestBankTransfer::typeTransfer(int form, const QString& amount, const QString& password)
{
    m_page->findChild<CSwitchEx*>(QStringLiteral("transferBar"))->SetCurSel(form, true);
    child<QLineEdit>(form == 0 ? "lineEdit_bank_money" : "lineEdit_security_money")->setText(amount);
    if (form == 1)
        child<QLineEdit>("lineEdit_security_passwd")->setText(password);
}

// The answer has to be pushed before the click, because the question is asked and answered inside
// it. When this returns, the request has been sent or refused, and the tests check the button and
// the recorded requests right away.
void TestBankTransfer::confirmAndClick(int form)
{
    PromptSeam::pushAnswer(QDialog::Accepted);
    child<QPushButton>(form == 0 ? "pushButton_bank_transfer" : "pushButton_security_transfer")->click();
}

// ---- Requests -------------------------------------------------------------

void TestBankTransfer::requestsWithTheirFields_data()
{
    // Action 0 only loads the page, 1 to 3 pick that item of the query bar, 4 and 5 make a
    // transfer to securities and to the bank.
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<QString>("fields");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString monthBack = QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMMdd"));
    QTest::newRow("fund accounts") << 0 << QByteArray("410530") << QStringLiteral("fundid=;moneytype=0");
    QTest::newRow("bank accounts") << 0 << QByteArray("410601") << QStringLiteral("fundid=;moneytype=;bankcode=");
    QTest::newRow("today") << 1 << QByteArray("410608") << QStringLiteral("fundid=;moneytype=;sno=");
    // Ranges are asked for month by month and the test looks at the first request, so the expected
    // end date is not simply today plus 30 days but what CheckMonth makes of it for the first
    // window.
    QTest::newRow("plan") << 2 << QByteArray("410611")
                          << QStringLiteral("fundid=;moneytype=;planbegindate=%1;planenddate=%2")
                                 .arg(today, CheckMonth(today, QDate::currentDate().addDays(30).toString(QStringLiteral("yyyyMMdd"))));
    // The first history request covers one month back from today, again cut to its first window.
    // It asks for 200 rows with an empty poststr; the later pages are covered by historyPages.
    QTest::newRow("history") << 3 << QByteArray("410609")
                             << QStringLiteral("strdate=%1;enddate=%2;fundid=;moneytype=;secuid=;qryflag=1;count=200;poststr=")
                                    .arg(monthBack, CheckMonth(monthBack, today));
    // The amount goes out exactly as typed, leading zeros included, and this direction carries no
    // password at all.
    QTest::newRow("bank to securities") << 4 << QByteArray("410605")
                                        << QStringLiteral("moneytype=0;fundid=80000001;fundpwd=;bankpwd=;bankcode=1001;"
                                                          "banktrantype=1;tranamt=00100.50");
    // The marker <encoded> stands for the password field, which the test checks separately by
    // decoding it.
    QTest::newRow("securities to bank") << 5 << QByteArray("410605")
                                        << QStringLiteral("moneytype=0;fundid=80000001;fundpwd=<encoded>;bankpwd=;"
                                                          "bankcode=1001;banktrantype=2;tranamt=200");
}

void TestBankTransfer::requestsWithTheirFields()
{
    QFETCH(int, action);
    QFETCH(QByteArray, funcid);
    QFETCH(QString, fields);

    loadAccounts({fundRow(kFund, "0", "工商银行")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    // Action 0 needs no step of its own: loadAccounts has already caused both account requests.
    if (action >= 1 && action <= 3) {
        query(action);
    } else if (action == 4) {
        typeTransfer(0, QStringLiteral("00100.50"));
        confirmAndClick(0);
    } else if (action == 5) {
        typeTransfer(1, QStringLiteral("200"), QString::fromLatin1(kPassword));
        confirmAndClick(1);
    }
    LUMO_TRY_VERIFY(!sent(funcid).isEmpty());
    // The last request of its kind is the one this action caused. It is a copy, so the password
    // can be replaced in it without changing the counter's record.
    SimCounter::Recorded r = sent(funcid).last();
    for (auto& f : r.fields) {
        // A filled password field is decoded and compared first, then replaced by the marker, so
        // that the remaining fields can be compared as one text. An empty one stays empty, which
        // is what the transfer to securities expects.
        if (f.first == "fundpwd" && !f.second.isEmpty()) {
            QCOMPARE(decoded(f.second), QByteArray(kPassword));
            f.second = "<encoded>";
        }
    }
    QCOMPARE(fieldsText(r), fields);
}

// ---- Accounts ---------------------------------------------------------------

void TestBankTransfer::constructionQueriesFundsOnce()
{
    // The delay keeps the fund answer outstanding, so the loading text and the ignored second
    // click can be observed. It is set before makePage because the constructor sends the query.
    m_counter->setDelay("410530", 200);
    makePage();
    QCOMPARE(m_counter->requests().size(), 1);
    QCOMPARE(m_counter->requests().first().funcid, QByteArray("410530"));
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("数据加载中..."));
    QCOMPARE(child<QStackedWidget>("tabWidget_query")->currentIndex(), 0);
    QCOMPARE(child<QStackedWidget>("tabWidget_transfer")->currentIndex(), 0);
    query(0);   // a second click before the answer sends nothing
    QCOMPARE(m_counter->requests().size(), 1);
    settle();
    // From here only the fund requests are counted and not all requests, because the fund answer
    // has meanwhile triggered the bank list request as well.
    query(0);   // once answered, the same item queries again
    QCOMPARE(sent("410530").size(), 2);
}

void TestBankTransfer::fundAnswerFillsGridAndCombos()
{
    // The main account holds two currencies and the third row is another account. Rows are not
    // merged: three rows give three grid rows and three box entries, the first two with the same
    // number.
    loadAccounts({fundRow(kFund, "0", "工商银行"), fundRow(kFund, "1", "中国银行"), fundRow("80000009", "0", "")}, {});
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("查询结果：共 [3] 笔记录。"));
    QCOMPARE(items(child<QComboBox>("comboBox_bank_fundid")),
             QStringList({kFund, kFund, "80000009"}));
    QCOMPARE(items(child<QComboBox>("comboBox_security_fundid")), items(child<QComboBox>("comboBox_bank_fundid")));
    ComDataModel* grid = model(0);
    QCOMPARE(grid->rowCount(), 3);
    // The display text of the grid adds a mark to the main account and turns currency code 1 into
    // its name, while the combo boxes above keep the bare account number.
    QCOMPARE(grid->index(0, 0).data().toString(), QStringLiteral("80000001(主)"));
    QCOMPARE(grid->index(1, 1).data().toString(), QStringLiteral("美元"));
    QCOMPARE(grid->index(2, 0).data().toString(), QStringLiteral("80000009"));
    // The bank list is requested once for the page and not once per fund row.
    QCOMPARE(sent("410601").size(), 1);
}

void TestBankTransfer::bankCombos_data()
{
    // Form -1 makes no pick and checks the state after loading. An empty fund or currency leaves
    // that box at its default, the main account and RMB. The column otherForm always expects the
    // two RMB banks of the main account, since the form that was not touched must keep its list.
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("fund");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("otherForm");
    QTest::newRow("as loaded") << -1 << "" << "" << QStringList{"工商银行", "建设银行"} << QStringList{"工商银行", "建设银行"};
    QTest::newRow("US dollars of the main account") << 0 << "" << "美元" << QStringList{"中国银行"}
                                                    << QStringList{"工商银行", "建设银行"};
    QTest::newRow("HK dollars: no bank") << 1 << "" << "港币" << QStringList{} << QStringList{"工商银行", "建设银行"};
    QTest::newRow("second account in RMB: none") << 0 << "80000012" << "" << QStringList{}
                                                 << QStringList{"工商银行", "建设银行"};
    QTest::newRow("second account in dollars") << 1 << "80000012" << "美元" << QStringList{"花旗银行"}
                                               << QStringList{"工商银行", "建设银行"};
}

// Rows of "sourcetype" "0" and "2" are kept, "1" and "" dropped; a pick
// refills only its own direction.
void TestBankTransfer::bankCombos()
{
    QFETCH(int, form);
    QFETCH(QString, fund);
    QFETCH(QString, currency);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, otherForm);

    // Of the six banks, four survive the sourcetype filter: 1001 and 1002 for the main account in
    // RMB, 1004 for it in dollars, and 1009 for the second account in dollars. The expected lists
    // follow from these; Hong Kong dollars, for example, match none.
    loadAccounts({fundRow(kFund, "0", "工商银行"), fundRow("80000012", "1", "")},
                 {bankRow(kFund, "0", "1001", "工商银行", "0"), bankRow(kFund, "0", "1007", "交通银行", "1"),
                  bankRow(kFund, "0", "1002", "建设银行", "2"), bankRow(kFund, "0", "1008", "农业银行", ""),
                  bankRow(kFund, "1", "1004", "中国银行", "0"), bankRow("80000012", "1", "1009", "花旗银行", "2")});
    const char* const fundBox[] = {"comboBox_bank_fundid", "comboBox_security_fundid"};
    const char* const moneyBox[] = {"comboBox_bank_moneytype", "comboBox_security_moneytype"};
    const char* const intoBox[] = {"comboBox_bank_into", "comboBox_security_into"};
    if (form >= 0) {
        if (!fund.isEmpty()) {
            auto* box = child<QComboBox>(fundBox[form]);
            box->setCurrentIndex(box->findText(fund));
            // Setting the index from code does not emit textActivated, which Qt reserves for a
            // choice by the user. The test emits it by hand, as the page refills the bank list on
            // that signal.
            emit box->textActivated(fund);
        }
        if (!currency.isEmpty()) {
            auto* box = child<QComboBox>(moneyBox[form]);
            box->setCurrentIndex(box->findText(currency));
            emit box->textActivated(currency);
        }
    }
    // Without a pick both forms should look alike, so form 0 is taken as the own one; 1 - own is
    // then the other direction.
    const int own = form < 0 ? 0 : form;
    QCOMPARE(items(child<QComboBox>(intoBox[own])), shown);
    QCOMPARE(items(child<QComboBox>(intoBox[1 - own])), otherForm);
}

void TestBankTransfer::noFundAccount()
{
    // The bank list is still requested when the fund answer has no rows, and it does contain a
    // bank. The bank boxes must stay empty all the same, because there is no fund account to match
    // it with.
    loadAccounts({}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("查询结果：共 [0] 笔记录。"));
    QCOMPARE(child<QComboBox>("comboBox_bank_fundid")->count(), 0);
    QCOMPARE(child<QComboBox>("comboBox_bank_into")->count(), 0);
    QCOMPARE(child<QComboBox>("comboBox_security_into")->count(), 0);
}

// ---- Transfers ----------------------------------------------------------------

void TestBankTransfer::transferChecks_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("warning");     // empty: the question follows
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("amountLeft");
    QTest::addColumn<QString>("passwordLeft");
    // After an amount warning both the amount and the password are expected to be cleared.
    const QString amountWarning = QStringLiteral("提示|转账金额需 > 0!");
    // Zero in two spellings, a lone point, nothing and a text with two points: none is a number
    // above 0, so each gets the same warning in both directions. The second direction has a
    // password filled in, so that the amount is the only reason for the refusal.
    for (const char* amount : {"0", "0.00", ".", "", "1.2.3"}) {
        QTest::addRow("bank to securities %s", amount) << 0 << "人民币" << amount << "" << amountWarning << "" << "" << "";
        QTest::addRow("securities to bank %s", amount) << 1 << "人民币" << amount << "1" << amountWarning << "" << ""
                                                        << "";
    }
    // Here the amount is valid and stays in its field; only the password is missing.
    QTest::newRow("empty password") << 1 << "人民币" << "10" << "" << QStringLiteral("提示|密码不能为空!") << "" << "10"
                                    << "";
    // From here on the checks pass and the question is refused, which leaves amount and password
    // as typed. The question repeats the amount unchanged and shows the bank that belongs to the
    // chosen currency.
    QTest::newRow("leading zeros, yuan") << 0 << "人民币" << "00100.50" << ""
                                         << "" << "[银行转券商]\n资金账号: 80000001\n转账银行: 工商银行\n转账金额: 00100.50 元"
                                         << "00100.50" << "";
    QTest::newRow("US dollars") << 1 << "美元" << "12" << "9"
                                << "" << "[券商转银行]\n资金账号: 80000001\n转账银行: 中国银行\n转账金额: 12 美元" << "12" << "9";
    // The currency box and the question use different words for Hong Kong dollars, so the expected
    // unit is not the box entry.
    QTest::newRow("HK dollars") << 0 << "港币" << "5" << ""
                                << "" << "[银行转券商]\n资金账号: 80000001\n转账银行: 汇丰银行\n转账金额: 5 港元" << "5" << "";
}

void TestBankTransfer::transferChecks()
{
    QFETCH(int, form);
    QFETCH(QString, currency);
    QFETCH(QString, amount);
    QFETCH(QString, password);
    QFETCH(QString, warning);
    QFETCH(QString, question);
    QFETCH(QString, amountLeft);
    QFETCH(QString, passwordLeft);

    // One fund row is enough for all three currencies: the bank list, not the fund row's currency,
    // decides which bank is offered.
    loadAccounts({fundRow(kFund, "0", "")}, {bankRow(kFund, "0", "1001", "工商银行", "0"),
                                             bankRow(kFund, "1", "1004", "中国银行", "0"),
                                             bankRow(kFund, "2", "1006", "汇丰银行", "0")});
    auto* money = child<QComboBox>(form == 0 ? "comboBox_bank_moneytype" : "comboBox_security_moneytype");
    money->setCurrentIndex(money->findText(currency));
    emit money->textActivated(currency);
    typeTransfer(form, amount, password);
    PromptSeam::pushAnswer(QDialog::Rejected);   // the question, if asked, is refused
    child<QPushButton>(form == 0 ? "pushButton_bank_transfer" : "pushButton_security_transfer")->click();
    QList<PromptRecord> prompts;
    // The warning and the question are recorded in one list. takeWarning splits them: the message
    // box is compared here, and what remains must be exactly the question, or nothing when a
    // warning was given.
    QCOMPARE(takeWarning(&prompts), warning);
    if (question.isEmpty()) {
        QVERIFY(prompts.isEmpty());
    } else {
        QCOMPARE(prompts.size(), 1);
        QCOMPARE(prompts.first().title, QStringLiteral("委托"));
        QCOMPARE(prompts.first().text, question);
    }
    QCOMPARE(child<QLineEdit>(form == 0 ? "lineEdit_bank_money" : "lineEdit_security_money")->text(), amountLeft);
    QCOMPARE(child<QLineEdit>("lineEdit_security_passwd")->text(), passwordLeft);
    // Holds for both outcomes: neither a warned nor a refused transfer may reach the counter.
    QVERIFY(sent("410605").isEmpty());
}

// The fund account the confirmation shows is the one the request carries.
void TestBankTransfer::confirmedFundAccountIsSent()
{
    // Two accounts with different currencies and banks, so that account, currency and bank in the
    // request would all differ if the page fell back to its first entry.
    loadAccounts({fundRow(kFund, "0", ""), fundRow("80000012", "1", "")},
                 {bankRow(kFund, "0", "1001", "工商银行", "0"), bankRow("80000012", "1", "1004", "中国银行", "2")});
    auto* fund = child<QComboBox>("comboBox_bank_fundid");
    fund->setCurrentIndex(1);
    emit fund->textActivated(fund->currentText());
    auto* money = child<QComboBox>("comboBox_bank_moneytype");
    // Entry 1 of the currency box is US dollars. Only with this choice does the second account
    // have a bank, 1004.
    money->setCurrentIndex(1);
    emit money->textActivated(money->currentText());
    typeTransfer(0, QStringLiteral("7"));
    confirmAndClick(0);
    QCOMPARE(PromptSeam::records().size(), 1);
    QVERIFY2(PromptSeam::records().first().text.contains(QStringLiteral("资金账号: 80000012")), qPrintable(PromptSeam::records().first().text));
    // value(0) gives an empty record when nothing was sent, so the test fails at the next check
    // with the text shown instead of reading past the end of the list.
    const QString fields = fieldsText(sent("410605").value(0));
    QVERIFY2(fields.startsWith(QLatin1String("moneytype=1;fundid=80000012;")), qPrintable(fields));
    QVERIFY2(fields.contains(QLatin1String("bankcode=1004")), qPrintable(fields));
}

void TestBankTransfer::transferAnswers_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("success");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("shown");   // title|text, or empty
    // On success the page shows the text of the first row's errmsg field.
    const Rows done{SimCounter::row({{"errmsg", "转账成功，合同号:7"}})};
    // The two directions present a failure differently: to securities only the first line under an
    // error title, to the bank the whole text under the answer title. The scripted failure is
    // "L1\nL2", so the difference shows.
    QTest::newRow("failure to securities: first line") << 0 << false << Rows{} << "转账错误|L1";
    QTest::newRow("failure to bank: all lines") << 1 << false << Rows{} << "转账应答|L1\nL2";
    QTest::newRow("success to securities") << 0 << true << done << "转账应答|转账成功，合同号:7";
    QTest::newRow("success to bank") << 1 << true << done << "转账应答|转账成功，合同号:7";
    // A success that brings no row has no text to show, so no box is expected at all.
    QTest::newRow("success without rows") << 1 << true << Rows{} << "";
}

void TestBankTransfer::transferAnswers()
{
    QFETCH(int, form);
    QFETCH(bool, success);
    QFETCH(Rows, rows);
    QFETCH(QString, shown);

    loadAccounts({fundRow(kFund, "0", "")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    // Queued before the click, since the request goes out inside confirmAndClick.
    if (success)
        m_counter->queueRows("410605", rows);
    else
        m_counter->queueFailure("410605", QStringLiteral("L1\nL2"));
    typeTransfer(form, QStringLiteral("10"), QString::fromLatin1(kPassword));
    confirmAndClick(form);
    auto* button = child<QPushButton>(form == 0 ? "pushButton_bank_transfer" : "pushButton_security_transfer");
    // The button is locked as soon as the request is sent and released by the answer, whether it
    // reports success or failure.
    QVERIFY(!button->isEnabled());
    LUMO_TRY_VERIFY(button->isEnabled());
    QList<PromptRecord> prompts = PromptSeam::takeRecords();
    // The first prompt is always the confirmation question. With it removed, what is left must be
    // the answer box, or nothing for a success without rows.
    QCOMPARE(prompts.first().kind, QStringLiteral("question"));
    prompts.removeFirst();
    QCOMPARE(prompts.size(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty())
        QCOMPARE(prompts.first().title + QLatin1Char('|') + prompts.first().text, shown);
    // The amount stays in its field after the answer, in contrast to the password, which is
    // checked in passwordIsEncodedAndForgotten.
    QCOMPARE(child<QLineEdit>(form == 0 ? "lineEdit_bank_money" : "lineEdit_security_money")->text(),
             QStringLiteral("10"));
}

void TestBankTransfer::eachAnswerEnablesItsOwnButton()
{
    loadAccounts({fundRow(kFund, "0", "")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    // The transfer to securities is sent with 800 ms of delay and the one to the bank with none,
    // so the answers come back in the opposite order. An answer matched to the wrong form would
    // release the wrong button.
    m_counter->setDelay("410605", 800);
    typeTransfer(0, QStringLiteral("10"));
    confirmAndClick(0);
    m_counter->setDelay("410605", 0);
    typeTransfer(1, QStringLiteral("20"), QString::fromLatin1(kPassword));
    confirmAndClick(1);
    auto* toSecurities = child<QPushButton>("pushButton_bank_transfer");
    auto* toBank = child<QPushButton>("pushButton_security_transfer");
    // Both are under way together: a pending transfer in one direction does not block the other.
    QCOMPARE(sent("410605").size(), 2);
    // The answer to the bank comes first and enables only its own button.
    LUMO_TRY_VERIFY(toBank->isEnabled());
    QVERIFY(!toSecurities->isEnabled());
    settle();
    QVERIFY(toSecurities->isEnabled() && toBank->isEnabled());
}

// ---- Password -------------------------------------------------------------------

void TestBankTransfer::passwordIsEncodedAndForgotten_data()
{
    QTest::addColumn<bool>("keypad");
    QTest::newRow("typed") << false;
    QTest::newRow("on the keypad") << true;
}

void TestBankTransfer::passwordIsEncodedAndForgotten()
{
    QFETCH(bool, keypad);

    loadAccounts({fundRow(kFund, "0", "")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    typeTransfer(1, QStringLiteral("30"));
    // Both ways must end with the same password in the page's field, so the checks after this
    // block are shared.
    KeyBord* first = nullptr;
    if (keypad) {
        auto* button = child<QPushButton>("pushButton_security_keybord");
        button->click();
        first = m_page->keyBord();
        QVERIFY(first);
        // The guard turns null when the first keypad is deleted. That shows the page destroys the
        // old keypad on the second click and does not merely hide it.
        QPointer<KeyBord> firstGuard(first);
        button->click();   // a second click replaces the first keypad
        QVERIFY(!firstGuard);
        KeyBord* pad = m_page->keyBord();
        QVERIFY(pad && pad != first);
        for (const char c : QByteArray(kPassword)) {
            const int digit = c - '0';
            // The key is looked up by the position of the digit in digits(), so the test does not
            // depend on how the digits are laid out on the pad.
            pad->digitKey(pad->digits().indexOf(digit))->click();
        }
        // This button finishes the entry. The keypad must then be hidden with its own field
        // emptied, so the password remains only in the page's field.
        pad->findChild<QPushButton*>(QStringLiteral("pushButton_14"))->click();
        QVERIFY(pad->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text().isEmpty());
        QVERIFY(!pad->isVisible());
    } else {
        child<QLineEdit>("lineEdit_security_passwd")->setText(QString::fromLatin1(kPassword));
    }
    QCOMPARE(child<QLineEdit>("lineEdit_security_passwd")->text(), QString::fromLatin1(kPassword));

    logged().clear();
    // The recorder is installed only around the transfer, and the former handler is put back
    // before the checks. No QVERIFY may stand between the two calls: a failing one leaves the
    // function at once and the recorder would stay installed for later tests.
    QtMessageHandler previous = qInstallMessageHandler(recordLog);
    confirmAndClick(1);
    settle();
    qInstallMessageHandler(previous);

    const QList<SimCounter::Recorded> transfers = sent("410605");
    QCOMPARE(transfers.size(), 1);
    QByteArray fundpwd;
    for (const auto& f : transfers.first().fields) {
        if (f.first == "fundpwd")
            fundpwd = f.second;
    }
    QCOMPARE(decoded(fundpwd), QByteArray(kPassword));
    // The field is emptied once the request has been made, so another transfer needs the password
    // typed again.
    QVERIFY(child<QLineEdit>("lineEdit_security_passwd")->text().isEmpty());
    // Without at least one recorded line the loop below would check nothing and still pass.
    QVERIFY(!logged().isEmpty());
    for (const QString& line : logged()) {
        // Neither the plain password nor its encoded form may appear in a log line, because the
        // encoded one can be decoded again.
        QVERIFY2(!line.contains(QLatin1String(kPassword)), qPrintable(line));
        QVERIFY2(!line.contains(QString::fromLatin1(fundpwd)), qPrintable(line));
    }
}

// Run by the copy of this test that lies in a folder without the encoder.
void TestBankTransfer::noEncoderSendsNothing()
{
    // The condition is the library file itself, so the ordinary test program skips this case and
    // only the copy in the bare folder runs it.
    if (QFile::exists(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("libmothwax1.so"))))
        QSKIP("the encoder lies beside this test");
    loadAccounts({fundRow(kFund, "0", "")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    typeTransfer(1, QStringLiteral("30"), QString::fromLatin1(kPassword));
    confirmAndClick(1);
    // Without an encoder the transfer is given up after the question was accepted. It must end
    // like a refused send: no request, the button usable, the password forgotten.
    QVERIFY(sent("410605").isEmpty());
    QVERIFY(child<QPushButton>("pushButton_security_transfer")->isEnabled());
    QVERIFY(child<QLineEdit>("lineEdit_security_passwd")->text().isEmpty());
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    // The accepted question comes first, the failure box second.
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts.last().title + QLatin1Char('|') + prompts.last().text, QStringLiteral("提示|请求失败!"));
}

// ---- Keys -------------------------------------------------------------------------

void TestBankTransfer::returnWhileTransferPendingSendsNothing()
{
    loadAccounts({fundRow(kFund, "0", "")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    // Long enough for the second key press to arrive while the first transfer is still unanswered.
    m_counter->setDelay("410605", 500);
    typeTransfer(0, QStringLiteral("10"));
    auto* amount = child<QLineEdit>("lineEdit_bank_money");
    PromptSeam::pushAnswer(QDialog::Accepted);
    QTest::keyClick(amount, Qt::Key_Return);
    QCOMPARE(sent("410605").size(), 1);
    // An answer is ready here too, so a question asked during the pending transfer would be
    // accepted and would show up as a second request.
    PromptSeam::pushAnswer(QDialog::Accepted);
    // The Enter key of the number pad is a key code of its own, so both keys are covered.
    QTest::keyClick(amount, Qt::Key_Enter);
    QCOMPARE(sent("410605").size(), 1);
    settle();
    PromptSeam::takeRecords();
    QTest::keyClick(amount, Qt::Key_Return);   // answered: Return works again
    QCOMPARE(sent("410605").size(), 2);
}

void TestBankTransfer::returnInHistoryDateRunsShownForm()
{
    loadAccounts({fundRow(kFund, "0", "")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    query(3);
    settle();
    // An amount of 0 makes the shown transfer form react with a warning that is easy to recognise
    // and sends nothing.
    typeTransfer(1, QStringLiteral("0"), QStringLiteral("1"));
    // Return in a date field of the records area acts on the transfer form shown and does not
    // start the history query. The warning and the emptied password prove which of the two ran.
    QTest::keyClick(child<QDateEdit>("dateEdit_bank_start"), Qt::Key_Return);
    QCOMPARE(takeWarning(), QStringLiteral("提示|转账金额需 > 0!"));
    QVERIFY(child<QLineEdit>("lineEdit_security_passwd")->text().isEmpty());
}

// The account goes while the question is open: the transfer confirmed for
// it is not sent on the account the page shows now, and ends as a refused
// one (the failure box, the button usable).
void TestBankTransfer::accountChangedDuringConfirmation_data()
{
    // sentForIt tells whether the confirmed transfer still goes out. What counts is the account at
    // the moment of sending: a switch to another one and back again leaves it valid.
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("sentForIt");
    for (int form : {0, 1}) {
        const char* way = form == 0 ? "bank to securities" : "securities to bank";
        QTest::addRow("%s, another account chosen", way) << form << "other" << false;
        QTest::addRow("%s, the account logged out", way) << form << "logout" << false;
        QTest::addRow("%s, another account and back", way) << form << "back" << true;
    }
}

void TestBankTransfer::accountChangedDuringConfirmation()
{
    QFETCH(int, form);
    QFETCH(QString, change);
    QFETCH(bool, sentForIt);

    loadAccounts({fundRow(kFund, "0", "工商银行")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    typeTransfer(form, QStringLiteral("10"), QString::fromLatin1(kPassword));
    bool asked = false;
    // With the recorder off, the question opens as a real dialog, and the guard's callback can
    // change the account while it is open.
    PromptSeam::setActive(false);
    ModalGuard::instance()->answerNext([this, change, &asked](QWidget* question) {
        asked = true;
        if (change == QLatin1String("logout"))
            m_counter->logout(kCust);
        else
            m_page->setCurrCustId(QStringLiteral("10000002"));
        if (change == QLatin1String("back"))
            m_page->setCurrCustId(QString::fromLatin1(kCust));
        // Recording is switched on again before the question is accepted, so that the failure box
        // that may follow is recorded and does not open as a second real dialog.
        PromptSeam::setActive(true);
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("ok_btn")), Qt::LeftButton);
    });
    // The expected message must be announced before it is logged, and Qt Test fails the test if it
    // never comes. So this also checks that the page reports the transfer it held back.
    if (!sentForIt)
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("the transfer not sent")));
    auto* button = child<QPushButton>(form == 0 ? "pushButton_bank_transfer" : "pushButton_security_transfer");
    QTest::mouseClick(button, Qt::LeftButton);
    LUMO_TRY_VERIFY(asked);
    PromptSeam::setActive(true);
    settle();
    // Empties the guard's list, which cleanup requires to be empty.
    ModalGuard::instance()->takeClosed();
    const QList<SimCounter::Recorded> transfers = sent("410605");
    if (sentForIt) {
        QCOMPARE(transfers.size(), 1);
        // The request must carry the account it was confirmed for, and not the one that was set in
        // between.
        QCOMPARE(transfers.first().custid, QByteArray(kCust));
        return;
    }
    QVERIFY(transfers.isEmpty());
    QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QVERIFY(!prompts.isEmpty());
    QCOMPARE(prompts.last().title + QLatin1Char('|') + prompts.last().text, QStringLiteral("提示|请求失败!"));
    QVERIFY(button->isEnabled());
}

// The host deletes the page while one of its warnings is open: nothing of
// the page, of the box or of the input that raised it is touched afterwards.
void TestBankTransfer::pageDeletedDuringWarning_data()
{
    // The road names what raises the warning: a click on the transfer button, Return in an input,
    // the query button of the plan or history page, or the switch bar itself. The date roads do
    // not use the amount and password.
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("password");
    QTest::newRow("amount, bank to securities") << "click" << 0 << "0" << "";
    QTest::newRow("amount, securities to bank") << "click" << 1 << "" << "1";
    QTest::newRow("empty password") << "click" << 1 << "10" << "";
    QTest::newRow("amount, Return in the amount") << "return" << 0 << "0" << "";
    QTest::newRow("empty password, Return in the password") << "return" << 1 << "10" << "";
    QTest::newRow("plan dates") << "plan" << 0 << "" << "";
    QTest::newRow("history dates") << "history" << 0 << "" << "";
    QTest::newRow("plan dates, from the switch bar") << "planbar" << 0 << "" << "";
}

void TestBankTransfer::pageDeletedDuringWarning()
{
    QFETCH(QString, road);
    QFETCH(int, form);
    QFETCH(QString, amount);
    QFETCH(QString, password);

    loadAccounts({fundRow(kFund, "0", "工商银行")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    typeTransfer(form, amount, password);
    const bool dates = road.startsWith(QLatin1String("plan")) || road == QLatin1String("history");
    if (dates) {
        const bool plan = road.startsWith(QLatin1String("plan"));
        // The end lies one day before the start, which the page refuses with a warning.
        child<QDateEdit>(plan ? "dateEdit_plan_start" : "dateEdit_bank_start")->setDate(QDate(2026, 3, 10));
        child<QDateEdit>(plan ? "dateEdit_plan_end" : "dateEdit_bank_end")->setDate(QDate(2026, 3, 9));
    }
    QString shown;
    // A real message box is needed: the page has to disappear while the box runs its own event
    // loop inside the page's handler.
    PromptSeam::setActive(false);
    ModalGuard::instance()->answerNext([this, &shown](QWidget* modal) {
        // Deleting the page may delete the box with it. The guarded pointer tells whether it
        // survived, and only then is it closed; a plain pointer could dangle after the reset. The
        // text is read beforehand for the same reason.
        QPointer<QWidget> box(modal);
        if (auto* message = qobject_cast<QMessageBox*>(modal))
            shown = message->text();
        m_page.reset();
        if (box)
            box->close();
    });
    if (road == QLatin1String("planbar")) {
        auto* bar = m_page->findChild<CSwitchEx*>(QStringLiteral("querySwitchBar"));
        // A real mouse click in the middle of the plan item, so that the bar's own mouse handler
        // is still on the call stack when the page, and the bar with it, is deleted. Calling
        // SetCurSel as query() does would leave that handler out.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->items().at(2)->rect.center().toPoint());
    } else if (dates) {
        QTest::mouseClick(child<QPushButton>(road == QLatin1String("plan") ? "pushButton_plan_query"
                                                                           : "pushButton_bank_query"),
                          Qt::LeftButton);
    } else if (road == QLatin1String("return")) {
        QLineEdit* edit = child<QLineEdit>(form == 0 ? "lineEdit_bank_money" : "lineEdit_security_passwd");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    } else {
        QTest::mouseClick(child<QPushButton>(form == 0 ? "pushButton_bank_transfer" : "pushButton_security_transfer"),
                          Qt::LeftButton);
    }
    // From here the page and its widgets are gone, so child() and the local widget pointers must
    // not be used any more.
    LUMO_TRY_VERIFY(!m_page);
    PromptSeam::setActive(true);
    // Gives work the page had put off its chance to run without the page. A late use of the
    // deleted object would surface here.
    nextTurns();
    // Proves that a message box with a text was open when the page was deleted, and that the test
    // did not pass because no warning came.
    QVERIFY(!shown.isEmpty());
    QVERIFY(sent("410605").isEmpty());
    ModalGuard::instance()->takeClosed();
}

// ---- Records ------------------------------------------------------------------------

void TestBankTransfer::planWindows_data()
{
    // Each window is written as first and last day. The leap year case is split into windows of
    // 17, 29 and 10 days: the first runs from the start date to the end of its month, the middle
    // one is a full month, the last stops at the end date.
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("windows");
    QTest::newRow("leap February") << QDate(2024, 1, 15) << QDate(2024, 3, 10)
                                   << QStringList{"20240115-20240131", "20240201-20240229", "20240301-20240310"};
    QTest::newRow("within one month") << QDate(2023, 5, 3) << QDate(2023, 5, 20) << QStringList{"20230503-20230520"};
    QTest::newRow("one day") << QDate(2023, 5, 3) << QDate(2023, 5, 3) << QStringList{"20230503-20230503"};
    QTest::newRow("over the year's end") << QDate(2022, 12, 30) << QDate(2023, 1, 2)
                                         << QStringList{"20221230-20221231", "20230101-20230102"};
}

// One request per month window; the first answer without rows empties the
// grid, later rows follow, the label shows the running total.
void TestBankTransfer::planWindows()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, windows);

    loadAccounts({fundRow(kFund, "0", "")}, {});
    // The first window is answered without rows and each later one with two, numbered i and 10 *
    // i. Three windows therefore give the rows 1, 10, 2, 20.
    m_counter->queueRows("410611", {});
    for (int i = 1; i < windows.size(); ++i)
        m_counter->queueRows("410611", {SimCounter::row({{"sno", QString::number(i)}}),
                                        SimCounter::row({{"sno", QString::number(i * 10)}})});
    // Switching the page this way sends no query, so the dates are in place before the only query
    // of this test starts.
    child<QStackedWidget>("tabWidget_query")->setCurrentIndex(2);
    child<QDateEdit>("dateEdit_plan_start")->setDate(start);
    child<QDateEdit>("dateEdit_plan_end")->setDate(end);
    child<QPushButton>("pushButton_plan_query")->click();
    settle();
    QStringList asked;
    // Fields 2 and 3 of the plan request are its begin and end date.
    for (const SimCounter::Recorded& r : sent("410611"))
        asked << QString::fromLatin1(r.fields.at(2).second + '-' + r.fields.at(3).second);
    QCOMPARE(asked, windows);
    // Two rows for each window but the first: three windows give 4 rows, a single window gives 0.
    const int total = 2 * (windows.size() - 1);
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("查询结果：共 [%1] 笔记录。").arg(total));
    QCOMPARE(model(2)->rowCount(), total);
    // The last row must be the second one of the last window, 20 for three windows, which shows
    // that the answers were appended in window order.
    if (total > 0)
        QCOMPARE(model(2)->getData(total - 1, 0), QString::number((windows.size() - 1) * 10));
}

void TestBankTransfer::historyPages_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    // One list of rows per expected answer, used up in the order of the requests.
    QTest::addColumn<QList<Rows>>("pages");
    QTest::addColumn<QStringList>("asked");   // window and poststr of each request
    QTest::addColumn<int>("total");
    const QDate may3(2023, 5, 3), may20(2023, 5, 20), june5(2023, 6, 5);
    // A full page of 200 rows leads to another request that carries the last row's poststr, a
    // shorter page ends the window. Here 200, 200 and 50 rows are asked for with an empty poststr,
    // then 199, then 399, and the label counts 450.
    QTest::newRow("450 rows") << may3 << may20 << QList<Rows>{historyRows(0, 200), historyRows(200, 200), historyRows(400, 50)}
                              << QStringList{"20230503-20230520:", "20230503-20230520:199", "20230503-20230520:399"} << 450;
    // After the short page the chain goes on with the next month and starts there with an empty
    // poststr again; its 3 rows raise the total to 453.
    QTest::newRow("450 rows, then the next month")
        << may3 << june5 << QList<Rows>{historyRows(0, 200), historyRows(200, 200), historyRows(400, 50), historyRows(500, 3)}
        << QStringList{"20230503-20230531:", "20230503-20230531:199", "20230503-20230531:399", "20230601-20230605:"} << 453;
    // Exactly 200 rows cannot be told from a page with more behind it, so one further request is
    // made, and its empty answer ends the chain.
    QTest::newRow("200 rows in the last window") << may3 << may20 << QList<Rows>{historyRows(0, 200), Rows{}}
                                                 << QStringList{"20230503-20230520:", "20230503-20230520:199"} << 200;
    // The second page ends with the same poststr it was asked with. Going on would request the
    // same page for ever, so the window ends here, but the 200 rows received still count.
    QTest::newRow("repeated poststr ends the window")
        << may3 << may20 << QList<Rows>{historyRows(0, 200), historyRows(200, 200, QStringLiteral("199"))}
        << QStringList{"20230503-20230520:", "20230503-20230520:199"} << 400;
    // A full page whose last row has no poststr gives nothing to continue from, since an empty one
    // asks for the first page. The window ends after one request.
    QTest::newRow("empty poststr ends the window") << may3 << may20 << QList<Rows>{historyRows(0, 200, QLatin1String(""))}
                                                   << QStringList{"20230503-20230520:"} << 200;
}

void TestBankTransfer::historyPages()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QList<Rows>, pages);
    QFETCH(QStringList, asked);
    QFETCH(int, total);

    loadAccounts({fundRow(kFund, "0", "")}, {});
    for (const Rows& page : pages)
        m_counter->queueRows("410609", page);
    child<QStackedWidget>("tabWidget_query")->setCurrentIndex(3);
    child<QDateEdit>("dateEdit_bank_start")->setDate(start);
    child<QDateEdit>("dateEdit_bank_end")->setDate(end);
    child<QPushButton>("pushButton_bank_query")->click();
    settle();
    QStringList requests;
    // Fields 0, 1 and 7 of the history request are the start date, the end date and the poststr.
    for (const SimCounter::Recorded& r : sent("410609"))
        requests << QString::fromLatin1(r.fields.at(0).second + '-' + r.fields.at(1).second + ':' + r.fields.at(7).second);
    QCOMPARE(requests, asked);
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("查询结果：共 [%1] 笔记录。").arg(total));
}

void TestBankTransfer::failedSecondWindowKeepsRows()
{
    loadAccounts({fundRow(kFund, "0", "")}, {});
    // The range touches three months. The first window brings 3 rows and the second fails, so the
    // third must never be asked for.
    m_counter->queueRows("410609", historyRows(0, 3));
    m_counter->queueFailure("410609", QStringLiteral("柜台忙"));
    child<QStackedWidget>("tabWidget_query")->setCurrentIndex(3);
    child<QDateEdit>("dateEdit_bank_start")->setDate(QDate(2023, 5, 3));
    child<QDateEdit>("dateEdit_bank_end")->setDate(QDate(2023, 7, 3));
    child<QPushButton>("pushButton_bank_query")->click();
    settle();
    QCOMPARE(sent("410609").size(), 2);
    // The label shows the counter's text in place of the count, while the rows of the first window
    // stay in the grid.
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("柜台忙"));
    QCOMPARE(model(3)->rowCount(), 3);
    child<QPushButton>("pushButton_bank_query")->click();   // the chain ended: a new query starts
    settle();
    // The new query runs through all three windows, which makes 5 requests with the 2 before.
    QCOMPARE(sent("410609").size(), 5);
}

// The four counted queries, as for a refused send.
void TestBankTransfer::failureTextShownAsText_data()
{
    refusedSendThenWorkingQuery_data();
}

// A counter's failure text that looks like markup shows in the result label
// as it stands.
void TestBankTransfer::failureTextShownAsText()
{
    QFETCH(int, page);
    QFETCH(QByteArray, funcid);

    loadAccounts({fundRow(kFund, "0", "")}, {});
    const QString tagged = QStringLiteral("<b>柜台</b><img src=\"file:///etc/hostname\">忙");
    m_counter->queueFailure(funcid, tagged);
    query(page);
    settle();
    auto* label = child<QLabel>("label_query_result");
    QCOMPARE(label->text(), tagged);
    // The text alone would be equal even if it were rendered as markup. Only the plain text format
    // makes the label show the tags literally.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestBankTransfer::rangeChecks_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("endDaysAfterStart");
    QTest::addColumn<bool>("refused");
    QTest::newRow("plan, end before start") << 2 << -1 << true;
    QTest::newRow("plan, one day") << 2 << 0 << false;
    QTest::newRow("history, end before start") << 3 << -1 << true;
    QTest::newRow("history, one day") << 3 << 0 << false;
}

void TestBankTransfer::rangeChecks()
{
    QFETCH(int, page);
    QFETCH(int, endDaysAfterStart);
    QFETCH(bool, refused);

    loadAccounts({fundRow(kFund, "0", "")}, {});
    const bool plan = page == 2;
    const QByteArray funcid = plan ? "410611" : "410609";
    child<QStackedWidget>("tabWidget_query")->setCurrentIndex(page);
    auto* start = child<QDateEdit>(plan ? "dateEdit_plan_start" : "dateEdit_bank_start");
    // The plan start carries the clock time, its end midnight.
    start->setDateTime(QDateTime(QDate::currentDate(), QTime(15, 30)));
    child<QDateEdit>(plan ? "dateEdit_plan_end" : "dateEdit_bank_end")
        ->setDateTime(QDateTime(QDate::currentDate().addDays(endDaysAfterStart), QTime(0, 0)));
    child<QPushButton>(plan ? "pushButton_plan_query" : "pushButton_bank_query")->click();
    settle();
    if (refused) {
        // A refused range is reported before anything is sent, so no window of it reaches the
        // counter.
        QCOMPARE(takeWarning(), QStringLiteral("查询|开始时间大于结束时间!"));
        QVERIFY(sent(funcid).isEmpty());
        QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("数据加载中..."));
    } else {
        // With start and end on the same day the start is 15:30 and the end 0:00, so a comparison
        // with the time of day would refuse it. Only the dates may count, and one day gives one
        // request.
        QCOMPARE(sent(funcid).size(), 1);
    }
}

void TestBankTransfer::recordCells()
{
    // The bank list has to be loaded first, as the records carry only the bank code and the name
    // is taken from that list.
    loadAccounts({fundRow(kFund, "0", "")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    m_counter->queueRows("410608", {SimCounter::row({{"sno", "1"}, {"fundid", kFund}, {"bankcode", "1001"},
                                                     {"banktranid", "1"}, {"moneytype", "1"}, {"fundeffect", ".5"},
                                                     {"operdate", "20240105"}, {"opertime", "9301234"},
                                                     {"status", "2"}, {"errormsg", "交易成功"}}),
                                    SimCounter::row({{"sno", "2"}, {"bankcode", "9999"}, {"banktranid", "Z"},
                                                     {"opertime", "93012"}, {"status", "12"}})});
    query(1);
    settle();
    ComDataModel* today = model(1);
    QCOMPARE(today->rowCount(), 2);
    QStringList first, second;
    for (int c = 0; c < today->columnCount(); ++c) {
        first << today->getData(0, c);
        second << today->getData(1, c);
    }
    // Codes become names, .5 gets its leading zero, and the seven-digit time 9301234 is read as
    // 09301234 and shown as 09:30:12.34.
    QCOMPARE(first, QStringList({"1", kFund, "工商银行", "银行转证券", "美元", "0.5", "20240105", "09:30:12.34", "成功", "交易成功"}));
    // The fallbacks: a bank code that is not in the list gives an empty cell, an unknown transfer
    // kind is shown as it came, a missing currency counts as RMB and a missing amount as 0.00. A
    // time of five digits shows as zeros and an unknown status as "null".
    QCOMPARE(second, QStringList({"2", "", "", "Z", "人民币", "0.00", "", "00:00:00.00", "null", ""}));
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("查询结果：共 [2] 笔记录。"));
}

// ---- State --------------------------------------------------------------------------

void TestBankTransfer::clearFormInfo()
{
    // Both forms and the account boxes are filled first, so that each check below sees something
    // that was really cleared.
    loadAccounts({fundRow(kFund, "0", "")}, {bankRow(kFund, "0", "1001", "工商银行", "0")});
    typeTransfer(1, QStringLiteral("5"), QStringLiteral("1"));
    child<QLineEdit>("lineEdit_bank_money")->setText(QStringLiteral("7"));
    m_page->ChangeTransferTab(1);
    m_page->ClearFormInfo();
    for (const char* name : {"comboBox_bank_fundid", "comboBox_bank_into", "comboBox_security_fundid", "comboBox_security_into"})
        QCOMPARE(child<QComboBox>(name)->count(), 0);
    for (const char* name : {"comboBox_bank_moneytype", "comboBox_security_moneytype"}) {
        // The currency boxes are reset and not emptied: their three entries are fixed and do not
        // come from the counter.
        QCOMPARE(items(child<QComboBox>(name)), QStringList({"人民币", "美元", "港币"}));
        QCOMPARE(child<QComboBox>(name)->currentIndex(), 0);
    }
    for (const char* name : {"lineEdit_bank_money", "lineEdit_security_money", "lineEdit_security_passwd"})
        QVERIFY(child<QLineEdit>(name)->text().isEmpty());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(model(i)->rowCount(), 0);
    const QDate today = QDate::currentDate();
    QCOMPARE(child<QDateEdit>("dateEdit_plan_start")->date(), today);
    QCOMPARE(child<QDateEdit>("dateEdit_bank_start")->date(), today);
    QCOMPARE(child<QDateEdit>("dateEdit_bank_end")->date(), today);
    // The plan looks ahead, so its end goes 30 days past today, while the three other dates return
    // to today.
    QCOMPARE(child<QDateEdit>("dateEdit_plan_end")->date(), today.addDays(30));
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("查询结果"));
    // The transfer form chosen before the clearing stays in front.
    QCOMPARE(child<QStackedWidget>("tabWidget_transfer")->currentIndex(), 1);
}

// The old account's late answer changes nothing; the new account's query
// goes out at once and fills the page.
void TestBankTransfer::accountSwitchWithAnswerDue()
{
    loadAccounts({fundRow(kFund, "0", "")}, {});
    // The old account's answer takes 400 ms and the new one's none, so the old rows arrive after
    // the new ones and would overwrite them if the page took them.
    m_counter->setDelay("410530", 400);
    m_counter->queueRows("410530", {fundRow("OLD", "0", "")});
    query(0);
    QCOMPARE(sent("410530").size(), 2);
    m_counter->setDelay("410530", 0);
    m_counter->queueRows("410530", {fundRow("80000002", "0", ""), fundRow("80000022", "0", "")});
    m_page->setCurrCustId(QStringLiteral("10000002"));
    // Checked before the event loop runs: the switch itself sends the query and does not wait for
    // the answer still due.
    QCOMPARE(sent("410530").size(), 3);
    settle();
    QCOMPARE(items(child<QComboBox>("comboBox_bank_fundid")), QStringList({"80000002", "80000022"}));
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("查询结果：共 [2] 笔记录。"));

    // A history chain of the old account ends with the switch.
    child<QStackedWidget>("tabWidget_query")->setCurrentIndex(3);
    child<QDateEdit>("dateEdit_bank_start")->setDate(QDate::currentDate());
    m_counter->setDelay("410609", 300);
    // A full page of 200 rows would normally cause a request for the next one. If the old chain
    // survived the switch, that request would be the third.
    m_counter->queueRows("410609", historyRows(0, 200));
    child<QPushButton>("pushButton_bank_query")->click();
    m_page->setCurrCustId(QStringLiteral("10000001"));
    settle();
    QCOMPARE(sent("410609").size(), 2);   // the old chain's page and the new account's query
}

void TestBankTransfer::refusedSendThenWorkingQuery_data()
{
    // One row for each page of the records area, with the function number its query uses.
    // failureTextShownAsText runs over the same rows.
    QTest::addColumn<int>("page");
    QTest::addColumn<QByteArray>("funcid");
    QTest::newRow("funds") << 0 << QByteArray("410530");
    QTest::newRow("today") << 1 << QByteArray("410608");
    QTest::newRow("plan") << 2 << QByteArray("410611");
    QTest::newRow("history") << 3 << QByteArray("410609");
}

void TestBankTransfer::refusedSendThenWorkingQuery()
{
    QFETCH(int, page);
    QFETCH(QByteArray, funcid);

    loadAccounts({fundRow(kFund, "0", "")}, {});
    // Drops the prompts recorded so far, so that the count below covers the refused query alone.
    PromptSeam::takeRecords();
    m_counter->refuseNextSend(funcid);
    query(page);
    // A refused send must not leave the loading text standing; the label falls back to a count of
    // 0.
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("查询结果：共 [0] 笔记录。"));
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().text, QStringLiteral("请求失败!"));
    const int before = sent(funcid).size();
    // A page that still took its query for pending would send nothing, as the second click in
    // constructionQueriesFundsOnce shows. One more request proves that the refusal left no such
    // state behind.
    m_page->RefreshFormInfo();
    QCOMPARE(sent(funcid).size(), before + 1);
    settle();
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("查询结果：共 [0] 笔记录。"));
}

// The demo's path: a transfer each way, the one to the bank with the demo
// password on the keypad, then today's transfers list both. With
// LUMO_SCREENSHOT set, the page is saved there as a picture.
void TestBankTransfer::bothWaysAgainstTheStatefulCounter()
{
    // Switched before the page is built, because the constructor's query must already be answered
    // from the counter's own state. Nothing is queued in this test.
    m_counter->setScripted(false);
    makePage();
    m_page->resize(1100, 480);
    settle();
    // loadAccounts is not used here, so the test waits for the bank list itself; without a bank in
    // the box there is nothing to transfer from.
    LUMO_TRY_COMPARE(child<QComboBox>("comboBox_bank_into")->currentText(), QStringLiteral("工商银行"));
    typeTransfer(0, QStringLiteral("1500"));
    confirmAndClick(0);
    settle();
    // The password is left empty on purpose, since it is entered on the keypad next.
    typeTransfer(1, QStringLiteral("800"));
    child<QPushButton>("pushButton_security_keybord")->click();
    KeyBord* pad = m_page->keyBord();
    for (const char c : QByteArray(kPassword))
        pad->digitKey(pad->digits().indexOf(c - '0'))->click();
    pad->findChild<QPushButton*>(QStringLiteral("pushButton_14"))->click();
    confirmAndClick(1);
    settle();
    QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QStringList answers;
    for (const PromptRecord& p : prompts) {
        // Questions are recorded under another kind, so only the two answer boxes are collected.
        // The first five characters cover the success text up to the comma and leave out what
        // follows, which the counter makes up itself.
        if (p.kind == QLatin1String("information"))
            answers << p.title + QLatin1Char('|') + p.text.left(5);
    }
    QCOMPARE(answers, QStringList({"转账应答|转账成功，", "转账应答|转账成功，"}));
    query(1);
    settle();
    ComDataModel* today = model(1);
    QCOMPARE(today->rowCount(), 2);
    // Column 3 is the direction: the two transfers are listed in the order they were made.
    QCOMPARE(today->getData(0, 3) + QLatin1Char('/') + today->getData(1, 3), QStringLiteral("银行转证券/证券转银行"));
    QCOMPARE(today->getData(0, 2), QStringLiteral("工商银行"));
    QCOMPARE(child<QLabel>("label_query_result")->text(), QStringLiteral("查询结果：共 [2] 笔记录。"));
    // The stateful record never shows the password.
    const SimCounter::Recorded last = sent("410605").last();
    for (const auto& f : last.fields) {
        if (f.first == "fundpwd")
            QCOMPARE(f.second, QByteArray("******"));
    }
    // Unset or empty means no picture is taken; a set path that cannot be written fails the test.
    const QString shot = qEnvironmentVariable("LUMO_SCREENSHOT");
    if (!shot.isEmpty())
        QVERIFY(m_page->grab().save(shot));
}

LUMO_GUI_TEST_MAIN(TestBankTransfer)
#include "tst_banktransfer.moc"
