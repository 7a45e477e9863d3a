// What a user confirms on the order screens is what goes out: on the account
// it was confirmed for, each order of a batch once, with the re-query after
// the last send; prompts opened from the widgets' own handlers survive the
// host deleting the screen inside them; a preset code and the form's own
// late announcements leave the form's stock alone. Every screen is made as
// the host makes it, with its caption bar.
#include "CLumoTradePage.h"
#include "CMessageBox.h"
#include "CWtModule.h"
#include "Hqpk.h"
#include "ItemWidget.h"
#include "ModuleEntry.h"
#include "SimCounter.h"

#include <Bus.h>
#include <EndPoint.h>
#include <NuqTrade.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextBrowser>
#include <QWindow>

#include <functional>
#include <memory>

#include "LumoTestKit.h"

namespace {

// The last of the three sample customers, on whom a new caption bar puts
// its page, and the others.
const char kFirst[] = "10000001";
const char kSecond[] = "10000002";
const char kLast[] = "10000003";

// The counter of the tests, with a hook run right after each send.
class HookedCounter : public SimCounter
{
public:
    std::function<void(const QByteArray& funcid)> afterSend;

    int SendRequest(NuqTrade::IRequest* request) override
    {
        const int id = SimCounter::SendRequest(request);
        if (afterSend && !requests().isEmpty())
            afterSend(requests().last().funcid);
        return id;
    }
};

SimCounter::Row stockRow()
{
    SimCounter::Row row = SimCounter::row({{"market", "1"}, {"stkcode", "600000"}, {"stkname", "浦发银行"},
                                           {"submkttype", "0000"}, {"phytime", "10000000"}, {"stktype", "0"},
                                           {"maxriserate", "10"}, {"upprice", "11.00"}, {"downprice", "9.00"},
                                           {"last_price", "10.00"}, {"lastprice", "10.00"},
                                           {"close_price", "10.00"}, {"open_price", "10.00"}});
    for (int i = 1; i <= 5; ++i) {
        row.append({QByteArray("sale_price") + QByteArray::number(i), QByteArray::number(10.0 + i * 0.01, 'f', 2)});
        row.append({QByteArray("buy_price") + QByteArray::number(i), QByteArray::number(10.0 - i * 0.01, 'f', 2)});
        row.append({QByteArray("sale_amount") + QByteArray::number(i), QByteArray::number(i * 100)});
        row.append({QByteArray("buy_amount") + QByteArray::number(i), QByteArray::number(i * 200)});
    }
    return row;
}

QByteArray fieldOf(const SimCounter::Recorded& r, const QByteArray& name)
{
    for (const auto& field : r.fields) {
        if (field.first == name)
            return field.second;
    }
    return QByteArray("<none>");
}

QString boxText(CMessageBox* box)
{
    return box->findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText();
}

int questionsAsked()
{
    int n = 0;
    for (const PromptRecord& r : PromptSeam::records())
        n += r.kind == QLatin1String("question") ? 1 : 0;
    return n;
}

QStringList promptTexts()
{
    QStringList texts;
    for (const PromptRecord& r : PromptSeam::records())
        texts << r.text;
    return texts;
}

} // namespace

class TestOrderRuns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void accountSwitchDuringQuestion_data();
    void accountSwitchDuringQuestion();
    void batchEndsWithItsAccount_data();
    void batchEndsWithItsAccount();
    void secondStartDuringBatch_data();
    void secondStartDuringBatch();
    void pageDeletedInPromptOfAHandler_data();
    void pageDeletedInPromptOfAHandler();
    void closedWithUntakenCode_data();
    void closedWithUntakenCode();
    void tooManyOrdersBox();
    void presetCodeIsOnlyText_data();
    void presetCodeIsOnlyText();
    void lateOwnEchoChangesNothing();

private:
    // Makes the screen as the host does, with its caption bar, shown and
    // active, and loads 600000 into its order form.
    void open(const QString& module);
    void loadStock();
    void showActive();
    // The customer of the form's current session.
    QByteArray formCustomer() const;
    QList<SimCounter::Recorded> orders() const;
    template <class T>
    T* w(const char* name) const
    {
        T* widget = m_form->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    void waitAnswered() { LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0); }
    // A user's double-click on a row of the quote panel's level list.
    void doubleClickLevel(int row);
    // A batch of 15 orders of 300 on the batch buy page.
    void batchOfFifteen();
    CMessageBox* box() const { return m_form->findChild<CMessageBox*>(); }

    std::unique_ptr<HookedCounter> m_counter;
    std::unique_ptr<QWidget> m_page;
    std::unique_ptr<QWidget> m_caption;
    QPointer<CWtModule> m_form;
};

void TestOrderRuns::initTestCase()
{
    delete CreateModuleWidget(QStringLiteral("none"), QStringLiteral("{}"), nullptr);
    QVERIFY(g_endpoint);
}

void TestOrderRuns::init()
{
    m_counter.reset(new HookedCounter);
    m_counter->setScripted(true);
    m_counter->setFillInterval(0);
    PromptSeam::setActive(true);
    PromptSeam::clear();
    BusTap::clear();
    ModalGuard::instance()->takeClosed();
}

void TestOrderRuns::cleanup()
{
    PromptSeam::setActive(true);
    m_counter->afterSend = nullptr;
    m_caption.reset();
    m_page.reset();
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
    const int unanswered = ModalGuard::instance()->pendingAnswers();
    ModalGuard::instance()->clearAnswers();
    QCOMPARE(unanswered, 0);
    // No prompt was left for the guard to reject.
    for (const ClosedModal& modal : ModalGuard::instance()->takeClosed())
        QVERIFY2(modal.answered, qPrintable(modal.className + QLatin1Char(' ') + modal.text));
}

void TestOrderRuns::open(const QString& module)
{
    const QString params = QStringLiteral(R"({"custid":"%1"})").arg(QLatin1String(kFirst));
    m_page.reset(CreateModuleWidget(module, params, m_counter.get()));
    QVERIFY(m_page);
    auto* page = qobject_cast<CLumoTradePage*>(m_page.get());
    QVERIFY(page);
    m_caption.reset(page->GetCaption());
    m_form = qobject_cast<CWtModule*>(m_page.get());
    if (!m_form)
        m_form = m_page->findChild<CWtModule*>();
    QVERIFY(m_form);
    m_caption->show();
    showActive();
    waitAnswered();
    QCOMPARE(formCustomer(), QByteArray(kLast));   // the caption bar took the last account
    loadStock();
}

// The screen's window is the application's focus window, as on a desktop:
// a focused field hears of the input method at once.
void TestOrderRuns::showActive()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QApplication::setActiveWindow(m_page.get());
    m_page->activateWindow();
    m_page->windowHandle()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    LUMO_TRY_VERIFY(m_page->isActiveWindow());
}

void TestOrderRuns::loadStock()
{
    m_counter->queueRows("410421", {stockRow()});
    QTest::keyClicks(w<QLineEdit>("lineEdit_stockcode"), QStringLiteral("600000"));
    LUMO_TRY_COMPARE(m_form->market(), QStringLiteral("1"));
    waitAnswered();
    w<QDoubleSpinBox>("doubleSpinBox_price")->setValue(10);
    waitAnswered();
    m_counter->clearRequests();
    PromptSeam::clear();
    BusTap::clear();
}

QByteArray TestOrderRuns::formCustomer() const
{
    NuqTrade::ILoginSession* session = m_form ? m_form->loginSession() : nullptr;
    const AccountInfo* info = session ? session->GetAccountInfo() : nullptr;
    return info ? QByteArray::fromStdString(info->custid) : QByteArray();
}

QList<SimCounter::Recorded> TestOrderRuns::orders() const
{
    QList<SimCounter::Recorded> found;
    for (const SimCounter::Recorded& r : m_counter->requests()) {
        if (r.funcid == "410411")
            found << r;
    }
    return found;
}

void TestOrderRuns::doubleClickLevel(int row)
{
    auto* list = m_page->findChild<Hqpk*>()->findChild<QListWidget*>(QStringLiteral("listWidget"));
    QVERIFY(list && list->count() == 10);
    QWidget* viewport = list->viewport();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

void TestOrderRuns::batchOfFifteen()
{
    open(QStringLiteral("plmr"));
    w<QComboBox>("comboBox_split")->setCurrentIndex(0);
    w<QLineEdit>("lineEdit_spilt_high")->setText(QStringLiteral("300"));
    w<QSpinBox>("spinBox_vol")->setValue(4500);
    waitAnswered();
    m_counter->clearRequests();
    PromptSeam::clear();
}

// ---- An account switch inside the confirmation ------------------------------

void TestOrderRuns::accountSwitchDuringQuestion_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("start");    // "click" 买入, "return" on it, "level" double-clicked in the panel
    QTest::addColumn<QString>("switchBy"); // "host" publishes its accounts, "box" the caption's account box
    QTest::addColumn<bool>("amount");      // the quantity box takes money
    QTest::newRow("lightning buy, clicked, host's accounts") << "sdmr" << "click" << "host" << false;
    QTest::newRow("lightning buy in amounts, clicked, account box") << "sdmr" << "click" << "box" << true;
    QTest::newRow("order with quote, level double-clicked, host's accounts") << "md_wtpk_b" << "level" << "host"
                                                                              << false;
    QTest::newRow("order with quote, Return, account box") << "md_wtpk_b" << "return" << "box" << false;
    QTest::newRow("batch buy, clicked, host's accounts") << "plmr" << "click" << "host" << false;
    QTest::newRow("batch buy, Return, account box") << "plmr" << "return" << "box" << false;
}

// The account switches while the user reads the question and then says yes:
// nothing goes out, on either account, and the order ends as a refused one.
void TestOrderRuns::accountSwitchDuringQuestion()
{
    QFETCH(QString, module);
    QFETCH(QString, start);
    QFETCH(QString, switchBy);
    QFETCH(bool, amount);
    m_counter->settings().buyInputMode = amount ? 1 : 0;
    if (module == QLatin1String("plmr")) {
        batchOfFifteen();
    } else {
        open(module);
        w<QSpinBox>("spinBox_vol")->setValue(amount ? 10000 : 300);
        waitAnswered();
        m_counter->clearRequests();
    }
    auto* accounts = m_caption->findChild<QComboBox*>(QStringLiteral("accounts"));
    QVERIFY(accounts);
    bool asked = false;
    ModalGuard::instance()->answerNext([&](QWidget* modal) {
        QPointer<QWidget> question(modal);
        asked = modal->findChild<QPushButton*>(QStringLiteral("ok_btn")) != nullptr;
        if (switchBy == QLatin1String("host")) {
            BusTap::inject("Global", "AccountChanged",
                           QJsonObject{{"accountList", QJsonArray{QString::fromLatin1(kLast), QString::fromLatin1(kFirst)}}});
        } else {
            QTest::keyClick(accounts, Qt::Key_Up);
        }
        LUMO_TRY_VERIFY(formCustomer() != QByteArray(kLast));
        PromptSeam::setActive(true);   // what follows the question is recorded
        if (question)
            QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("ok_btn")), Qt::LeftButton);
    });
    PromptSeam::setActive(false);
    if (start == QLatin1String("click")) {
        QTest::mouseClick(w<QPushButton>("pushButton_wt"), Qt::LeftButton);
    } else if (start == QLatin1String("return")) {
        QTest::keyClick(w<QPushButton>("pushButton_wt"), Qt::Key_Return);
    } else {
        doubleClickLevel(4);   // ask 1
    }
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    QVERIFY(asked);
    LUMO_TRY_VERIFY(promptTexts().contains(QStringLiteral("请求失败!")));
    QVERIFY(formCustomer() != QByteArray(kLast));
    QCOMPARE(orders().size(), 0);
    QVERIFY(!box());
    QVERIFY(w<QPushButton>("pushButton_wt")->isEnabled());
    waitAnswered();
}

// ---- A batch ends with its account ------------------------------------------

void TestOrderRuns::batchEndsWithItsAccount_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("the host names another account") << "switch";
    QTest::newRow("the account logs out") << "logout";
}

// After two orders of fifteen the account goes: the rest is not sent, on no
// account, and the progress box says how many went.
void TestOrderRuns::batchEndsWithItsAccount()
{
    QFETCH(QString, event);
    batchOfFifteen();
    int sends = 0;
    m_counter->afterSend = [&](const QByteArray& funcid) {
        if (funcid != "410411" || ++sends != 2)
            return;
        if (event == QLatin1String("switch"))
            qobject_cast<CLumoTradePage*>(m_page.get())->setCurrCustId(QString::fromLatin1(kFirst));
        else
            m_counter->logout(kLast);
    };
    QTest::mouseClick(w<QPushButton>("pushButton_wt"), Qt::LeftButton);
    QCOMPARE(questionsAsked(), 1);
    QPointer<CMessageBox> progress(box());
    QVERIFY(progress);
    LUMO_TRY_VERIFY(progress && boxText(progress).contains(QStringLiteral("已发送2笔，其余13笔未发送")));
    waitAnswered();
    const QList<SimCounter::Recorded> sent = orders();
    QCOMPARE(sent.size(), 2);
    for (const SimCounter::Recorded& r : sent) {
        QCOMPARE(r.custid, QByteArray(kLast));
        QCOMPARE(fieldOf(r, "fundid"), QByteArray("80000003"));
    }
    QCOMPARE(promptTexts().count(QStringLiteral("请求失败!")), 0);
}

// ---- A second start while a batch runs --------------------------------------

void TestOrderRuns::secondStartDuringBatch_data()
{
    QTest::addColumn<QString>("again");   // "click" 买入 again, "return" on it
    QTest::addColumn<bool>("closeBox");   // the progress box is closed early first
    QTest::newRow("clicked again") << "click" << false;
    QTest::newRow("Return on the button") << "return" << false;
    QTest::newRow("box closed early, then clicked") << "click" << true;
    QTest::newRow("box closed early, then Return") << "return" << true;
}

// Every order of the batch goes out once, whatever the user presses while
// it runs; the re-query follows the last send.
void TestOrderRuns::secondStartDuringBatch()
{
    QFETCH(QString, again);
    QFETCH(bool, closeBox);
    batchOfFifteen();
    QList<int> sentAtRefresh;   // orders sent when each re-query went out
    QObject listening;
    QObject::connect(LocalCommunication::Bus::instance(), &LocalCommunication::Bus::messageSent, &listening,
                     [&](const LocalCommunication::SentMessage& message) {
                         if (message.topic == "Stock" && message.payload.contains("RefreshTableData"))
                             sentAtRefresh << orders().size();
                     });
    int sends = 0;
    m_counter->afterSend = [&](const QByteArray& funcid) {
        if (funcid != "410411" || ++sends != 1)
            return;
        if (closeBox)
            QTest::mouseClick(box()->findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
        QPushButton* order = w<QPushButton>("pushButton_wt");
        order->setEnabled(true);   // as after the first answer
        if (again == QLatin1String("click"))
            QTest::mouseClick(order, Qt::LeftButton);
        else
            QTest::keyClick(order, Qt::Key_Return);
    };
    QTest::mouseClick(w<QPushButton>("pushButton_wt"), Qt::LeftButton);
    LUMO_TRY_COMPARE(orders().size(), 15);
    waitAnswered();
    if (!closeBox) {
        QVERIFY(box());
        LUMO_TRY_COMPARE(boxText(box()).count(QStringLiteral("委托成功")), 15);
        QTest::mouseClick(box()->findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
    }
    LUMO_TRY_COMPARE(sentAtRefresh.size(), 1);
    QCOMPARE(sentAtRefresh, QList<int>{15});
    QCOMPARE(questionsAsked(), 1);
    qint64 total = 0;
    for (const SimCounter::Recorded& r : orders())
        total += fieldOf(r, "qty").toLongLong();
    QCOMPARE(total, qint64(4500));
    LUMO_TRY_COMPARE(BusTap::count("Global", "TradeNotify"), 1);
    waitAnswered();
}

// ---- The host deletes the screen inside a prompt ----------------------------

void TestOrderRuns::pageDeletedInPromptOfAHandler_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("road");
    QTest::newRow("level double-clicked, no quantity") << "md_wtpk_b" << "level";
    QTest::newRow("level double-clicked, the order's question") << "md_wtpk_s" << "levelOrder";
    QTest::newRow("order type chosen by key, refused maximum") << "sdmr" << "type";
    QTest::newRow("price finished by Return, refused maximum") << "md_sdmr" << "price";
}

// The prompt opens once the widget's own handler has returned: deleting the
// screen inside it leaves nothing of it to be touched.
void TestOrderRuns::pageDeletedInPromptOfAHandler()
{
    QFETCH(QString, module);
    QFETCH(QString, road);
    open(module);
    if (road == QLatin1String("levelOrder")) {
        w<QSpinBox>("spinBox_vol")->setValue(300);
        waitAnswered();
    }
    m_counter->clearRequests();
    QPointer<QWidget> page(m_page.get());
    bool prompted = false;
    ModalGuard::instance()->answerNext([&](QWidget* modal) {
        QPointer<QWidget> prompt(modal);
        prompted = true;
        m_caption.reset();
        m_page.reset();   // the prompt stood over the screen, and goes with it
        if (prompt)
            prompt->close();
    });
    PromptSeam::setActive(false);
    if (road.startsWith(QLatin1String("level"))) {
        doubleClickLevel(5);   // bid 1
    } else if (road == QLatin1String("type")) {
        m_counter->refuseNextSend("410410");
        auto* types = w<QComboBox>("comboBox_type");
        QVERIFY(types->count() > 1);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
    } else {
        m_counter->refuseNextSend("410410");
        auto* price = w<QDoubleSpinBox>("doubleSpinBox_price");
        price->setFocus();
        LUMO_TRY_VERIFY(price->hasFocus());
        QTest::keyClick(price, Qt::Key_Return);
    }
    LUMO_TRY_VERIFY(!page);
    QVERIFY(prompted);
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    QCOMPARE(orders().size(), 0);
}

void TestOrderRuns::closedWithUntakenCode_data()
{
    QTest::addColumn<QString>("module");
    QTest::newRow("order with quote") << "md_wtpk_b";
    QTest::newRow("ordinary buy") << "ptmr";
}

// The host closes the screen right after the user emptied the code field:
// the field's events of the closing take nothing up, so the form neither
// clears itself nor the quote panel of a window being torn down.
void TestOrderRuns::closedWithUntakenCode()
{
    QFETCH(QString, module);
    open(module);
    QSpinBox* quantity = w<QSpinBox>("spinBox_vol");
    quantity->setFocus();
    LUMO_TRY_VERIFY(quantity->hasFocus());
    waitAnswered();
    w<QLineEdit>("lineEdit_stockcode")->clear();   // taken up at the field's next event
    m_caption.reset();
    m_page.reset();
    QVERIFY(!m_form);
}

// ---- More orders than a batch takes ----------------------------------------

// The notice is the standard box with its OK button, showing its text as text.
void TestOrderRuns::tooManyOrdersBox()
{
    batchOfFifteen();
    w<QSpinBox>("spinBox_vol")->setValue(5000);   // 17 orders of 300 or less
    waitAnswered();
    m_counter->clearRequests();
    ModalGuard::instance()->answerNext([](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("ok_btn")), Qt::LeftButton);
    });
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    ModalGuard::instance()->answerNext([&](QWidget* modal) {
        auto* notice = qobject_cast<QMessageBox*>(modal);
        QVERIFY(notice);
        title = notice->windowTitle();
        text = notice->text();
        icon = notice->icon();
        format = notice->textFormat();
        for (QAbstractButton* button : notice->buttons())
            buttons << button->text();
        QTest::mouseClick(notice->buttons().first(), Qt::LeftButton);
    });
    PromptSeam::setActive(false);
    QTest::mouseClick(w<QPushButton>("pushButton_wt"), Qt::LeftButton);
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    QCOMPARE(title, QStringLiteral("注意"));
    QCOMPARE(text, QStringLiteral("批量委托单次不能超过15笔，请调整策略后再试"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(orders().size(), 0);
    QVERIFY(!box());
}

// ---- A preset code and the form's own echo ----------------------------------

void TestOrderRuns::presetCodeIsOnlyText_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("info");   // the element information, or empty for SetStockCode
    QTest::addColumn<QString>("expected");
    QTest::newRow("lightning buy, SetStockCode") << "sdmr" << "" << R"({"module":"md_sdmr","stkcode":""})";
    QTest::newRow("order with quote, element information")
        << "md_wtpk_b" << R"({"range":10,"stkcode":"600004"})" << R"({"module":"md_wtAndHqb","range":10,"stkcode":""})";
}

// Even with the code field focused, the call only puts the text there: no
// request, no stock; the field takes the code up at its next event.
void TestOrderRuns::presetCodeIsOnlyText()
{
    QFETCH(QString, module);
    QFETCH(QString, info);
    QFETCH(QString, expected);
    const QString params = QStringLiteral(R"({"custid":"%1"})").arg(QLatin1String(kFirst));
    m_page.reset(CreateModuleWidget(module, params, m_counter.get()));
    auto* page = qobject_cast<CLumoTradePage*>(m_page.get());
    m_form = qobject_cast<CWtModule*>(m_page.get());
    if (!m_form)
        m_form = m_page->findChild<CWtModule*>();
    showActive();
    QLineEdit* code = w<QLineEdit>("lineEdit_stockcode");
    code->setFocus();
    LUMO_TRY_VERIFY(code->hasFocus());
    waitAnswered();
    m_counter->clearRequests();
    m_counter->queueRows("410421", {stockRow()});
    if (info.isEmpty())
        m_form->SetStockCode(QStringLiteral("600000"));
    else
        page->SetElementInfo(info);
    QVERIFY(m_counter->requests().isEmpty());
    QCOMPARE(m_form->GetStockCode(), QString());
    QCOMPARE(page->GetElementInfo(), expected);
    QCOMPARE(code->text(), info.isEmpty() ? QStringLiteral("600000") : QStringLiteral("600004"));
    // The field's next event takes the code up.
    LUMO_TRY_VERIFY(!m_counter->requests().isEmpty());
    QCOMPARE(m_counter->requests().first().funcid, QByteArray("410421"));
    waitAnswered();
}

// The form announced one stock, then the user chose another; the echo of
// the first that arrives late changes nothing.
void TestOrderRuns::lateOwnEchoChangesNothing()
{
    open(QStringLiteral("md_sdmr"));
    m_form->setMessageGroup("G1");
    m_form->setGroupTopic("T1");
    m_counter->queueRows("410421", {stockRow()});
    QLineEdit* code = w<QLineEdit>("lineEdit_stockcode");
    code->clear();
    QTest::keyClicks(code, QStringLiteral("600000"));
    LUMO_TRY_COMPARE(BusTap::messages("G1", "T1", "StockChanged").size(), 1);
    const QJsonObject first = BusTap::messages("G1", "T1", "StockChanged").first();
    waitAnswered();

    SimCounter::Row other = stockRow();
    for (auto& field : other) {
        if (field.first == "stkcode")
            field.second = "600004";
        if (field.first == "stkname")
            field.second = SimCounter::encode(QStringLiteral("白云机场"));
    }
    m_counter->queueRows("410421", {other});
    code->clear();
    QTest::keyClicks(code, QStringLiteral("600004"));
    LUMO_TRY_COMPARE(m_form->GetStockCode(), QStringLiteral("600004"));
    waitAnswered();
    m_counter->clearRequests();

    QSignalSpy delivered(m_form->getLEndPoint(), &LocalCommunication::EndPoint::messageReceived);
    BusTap::inject("G1", "T1", first);
    auto echoed = [&delivered] {
        for (const QList<QVariant>& args : delivered) {
            const QJsonObject message = QJsonDocument::fromJson(args.at(1).toByteArray()).object();
            if (message.value("stock").toObject().value("code").toString() == QLatin1String("600000"))
                return true;
        }
        return false;
    };
    LUMO_TRY_VERIFY(echoed());
    QCoreApplication::processEvents();
    QCOMPARE(code->text(), QStringLiteral("600004"));
    QCOMPARE(m_form->GetStockCode(), QStringLiteral("600004"));
    QVERIFY(m_counter->requests().isEmpty());
}

LUMO_GUI_TEST_MAIN(TestOrderRuns)
#include "tst_orderruns.moc"
