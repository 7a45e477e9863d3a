/*
 * Checks which page CreateModuleWidget builds for each module id and how that page is set up. The
 * first test watches the state the first call creates for the whole process, namely the endpoint,
 * its subscriptions, the language and the settings path, so it has to run before any other. The
 * remaining tests are mostly driven by data rows: a row names an id, a page is created from it
 * with JSON parameters, and the page is judged by its class, title and visible controls. Unknown
 * ids must give no page at all.
 */
#include "ModuleEntry.h"

#include "CLumoTradePage.h"
#include "CMultipleAccountTrade.h"
#include "CNewStock.h"
#include "CTranslator.h"
#include "CWt.h"
#include "CWtAndHqModule.h"
#include "CWtModule.h"
#include "CWtWidget.h"
#include "CancelOrder.h"
#include "Hqpk.h"
#include "PagePlaceholder.h"

#include <Bus.h>
#include <EndPoint.h>
#include <LastEntrustMode.h>
#include <NuqTrade.h>

#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

#include "LumoTestKit.h"

namespace {

// The page is created without a parent, so the returned pointer is its sole owner and deletes it
// at the end of the test. It is empty when the id is not known.
std::unique_ptr<QWidget> create(const QString& id, const QString& params = QStringLiteral("{}"))
{
    return std::unique_ptr<QWidget>(CreateModuleWidget(id, params, nullptr));
}

// Looks at direct children only and accepts any object name, so a placeholder deeper inside a
// built page is not taken for the page's own.
PagePlaceholder* placeholderOf(QWidget* page)
{
    return page->findChild<PagePlaceholder*>(QString(), Qt::FindDirectChildrenOnly);
}

// The order form shows what the module table's calls did: the side's order
// button, a preset stock entry (the lock button hidden) or an element page.
void checkOrderForm(CWtModule* form, const QString& buttonText, const QStringList& calls)
{
    // The calls list comes from the data row and is not recorded from the form. It only selects
    // what to expect: a SetStockInfo entry means entry mode 1 with the lock button hidden,
    // otherwise mode 2 with the button available.
    QVERIFY(form->isCompact());
    QCOMPARE(form->findChild<QPushButton*>(QStringLiteral("pushButton_wt"))->text(), buttonText);
    QVERIFY(form->findChild<QWidget*>(QStringLiteral("label_myCanUse"))->isHidden());
    const bool preset = calls.contains(QStringLiteral("SetStockInfo"));
    QCOMPARE(form->entryMode(), preset ? 1 : 2);
    QCOMPARE(form->findChild<QWidget*>(QStringLiteral("pushButton_lockPrice"))->isHidden(), preset);
    QCOMPARE(form->side(), calls.contains(QStringLiteral("SetBsFlag(1)")) ? 1 : 0);
    // Side 1 is the sell side with flag 0S, side 0 the buy side with 0B.
    QCOMPARE(form->bsflag(), form->side() == 1 ? QStringLiteral("0S") : QStringLiteral("0B"));
}

// The order form beside the quote panel: compact, the side's form, the
// title hidden, five levels from parameters without a "range".
void checkOrderPart(CWtAndHqModule* part, const QStringList& calls)
{
    // Only the presence of the sell call matters here; without it the buy side is expected.
    const int side = calls.contains(QStringLiteral("SetBsFlag(1)")) ? 1 : 0;
    QCOMPARE(part->side(), side);
    QVERIFY(part->orderForm()->isCompact());
    QCOMPARE(part->orderForm()->side(), side);
    QVERIFY(part->findChild<QPushButton*>(QStringLiteral("titleButton"))->isHidden());
    QCOMPARE(part->quotePanel()->GetD(), 5);
}

} // namespace

class TestModuleTable : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order of their declaration, so this one has to stay first. Any
    // earlier page creation would already have set the endpoint and the language.
    void firstCallSetsUpSharedStateOnce();
    void modules_data();
    void modules();
    void nearMissIds_data();
    void nearMissIds();
    void orderPageSides_data();
    void orderPageSides();
    void multiAccountSide_data();
    void multiAccountSide();
    void newStockSize_data();
    void newStockSize();
    void ordersPages_data();
    void ordersPages();
};

// Runs first: nothing in this process has called the entry before.
void TestModuleTable::firstCallSetsUpSharedStateOnce()
{
    QVERIFY(!g_endpoint);
    QCOMPARE(CTranslator::getCurrentLanguage(), -1);

    // Even an id that yields no page sets up the shared state, so the setup must come before the
    // id is looked up.
    QVERIFY(!create(QStringLiteral("unknown")));
    QVERIFY(g_endpoint);
    auto* bus = LocalCommunication::Bus::instance();
    QVERIFY(bus->isSubscribed(g_endpoint, "Global", "Stock"));
    QVERIFY(bus->isSubscribed(g_endpoint, "Global", "AccountChanged"));
    QCOMPARE(CTranslator::getCurrentLanguage(), 0);
    const QString home = QString::fromUtf8(ApplicationHomePath());
    QCOMPARE(LastEntrustMode::filePath(), home + QStringLiteral("/config/last_mode.ini"));

    LocalCommunication::EndPoint* first = g_endpoint;
    // A path the setup would not choose serves as a marker: if the second call ran the setup
    // again, the marker would be overwritten.
    LastEntrustMode::setFilePath(QStringLiteral("/elsewhere/last_mode.ini"));
    QVERIFY(create(QStringLiteral("ptmr")));
    QCOMPARE(g_endpoint, first);
    QCOMPARE(LastEntrustMode::filePath(), QStringLiteral("/elsewhere/last_mode.ini"));
    // The path is shared by the whole process, so the regular one is put back for the tests that
    // follow.
    LastEntrustMode::setFilePath(home + QStringLiteral("/config/last_mode.ini"));
}

void TestModuleTable::modules_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("calls");

    const QString element = QStringLiteral("SetElementInfo");
    const QString hide = QStringLiteral("HideCheckBoxs");
    // Spells a title call the way the calls column writes it, with the title in parentheses.
    auto title = [](const char* text) { return QStringLiteral("setWindowTitle(%1)").arg(QString::fromUtf8(text)); };
    // The id serves both as the name of the row in the test output and as the value passed to the
    // table.
    auto row = [](const char* id, const char* cls, const char* windowTitle, const char* heading,
                  const QStringList& calls) {
        QTest::newRow(id) << QString::fromLatin1(id) << QString::fromLatin1(cls)
                          << QString::fromUtf8(windowTitle) << QString::fromUtf8(heading) << calls;
    };

    row("jrxg", "CNewStock", "新股申购", "", {});
    // A built page has no placeholder: no heading, no recorded calls.
    row("zjgp", "CapitalStock", "CapitalStock", "", {});
    row("lswt", "HistoryEntrust", "历史委托", "", {});
    row("lscj", "HistorySucceedTrade", "历史成交", "", {});
    row("jgd", "Delivery", "交割单", "", {});
    row("dzd", "AccountStatement", "对账单", "", {});
    row("phcx", "PairNum", "配号查询", "", {});
    row("zqcx", "Winning", "中签查询", "", {});
    row("yzzz", "CBankTransfer", "普通银证转账", "", {});
    // For order forms and order parts the calls are only looked up by name, so their order in the
    // list is not compared. The window title is checked separately through its own column.
    row("sdmr", "CWtModule", "闪电买入", "买入", {"SetBsFlag(0)", "SetStockInfo", title("闪电买入")});
    row("sdmc", "CWtModule", "闪电卖出", "卖出", {"SetBsFlag(1)", "SetStockInfo", title("闪电卖出")});
    row("md_wtpk_b", "CWtAndHqModule", "委托盘口买", "委托盘口", {title("委托盘口买"), "SetBsFlag(0)", element});
    row("md_wtpk_s", "CWtAndHqModule", "委托盘口卖", "委托盘口", {title("委托盘口卖"), "SetBsFlag(1)", element});
    row("md_sdmr", "CWtModule", "买入", "买入", {"SetBsFlag(0)", element, title("买入")});
    row("md_sdmc", "CWtModule", "卖出", "卖出", {"SetBsFlag(1)", element, title("卖出")});
    row("md_zjzj", "CMoneyModule", "CMoneyModule", "", {});
    row("md_xgsg", "CNewStock", "新股申购", "", {});
}

void TestModuleTable::modules()
{
    QFETCH(QString, id);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    QFETCH(QStringList, calls);

    // The page has to hand back this text unchanged, so the comparison below is made on the string
    // and not on parsed values.
    const QString params = QStringLiteral(R"({"custid":"10001","needRefresh":true})");
    auto page = create(id, params);
    QVERIFY(page);
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
    auto* tradePage = qobject_cast<CLumoTradePage*>(page.get());
    QVERIFY(tradePage);
    QCOMPARE(tradePage->GetParams(), params);
    QVERIFY(!page->parent());
    QCOMPARE(page->windowTitle(), title);
    // The two kinds of order page have their own checks and return early; the remaining pages go
    // on to the placeholder check.
    if (auto* form = qobject_cast<CWtModule*>(page.get())) {
        checkOrderForm(form, heading, calls);
        return;
    }
    if (auto* part = qobject_cast<CWtAndHqModule*>(page.get())) {
        checkOrderPart(part, calls);
        return;
    }
    PagePlaceholder* placeholder = placeholderOf(page.get());
    // An empty heading together with an empty calls list stands for a page that is really built,
    // which must not contain a placeholder.
    if (heading.isEmpty() && calls.isEmpty()) {
        QVERIFY(!placeholder);
        return;
    }
    QVERIFY(placeholder);
    QCOMPARE(placeholder->heading(), heading);
    QCOMPARE(placeholder->calls(), calls);
}


void TestModuleTable::nearMissIds_data()
{
    QTest::addColumn<QString>("id");
    // Ids match exactly: case counts, blanks are not trimmed, and neither a prefix such as md_dzh
    // of md_dzhbuy nor cd with a letter added is accepted.
    QTest::newRow("upper case") << QStringLiteral("PTMR");
    QTest::newRow("capitalised") << QStringLiteral("Md_cd");
    QTest::newRow("trailing blank") << QStringLiteral("ptmr ");
    QTest::newRow("leading blank") << QStringLiteral(" cd");
    QTest::newRow("prefix of an id") << QStringLiteral("md_dzh");
    QTest::newRow("id with a suffix") << QStringLiteral("cdx");
    QTest::newRow("empty") << QString();
}

void TestModuleTable::nearMissIds()
{
    QFETCH(QString, id);
    // A page created by mistake is still owned by the temporary pointer and deleted with it.
    QVERIFY(!create(id));
}

void TestModuleTable::orderPageSides_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QString>("titleText");
    QTest::newRow("ptmr") << QStringLiteral("ptmr") << 0 << false << QStringLiteral("买入股票");
    QTest::newRow("ptmc") << QStringLiteral("ptmc") << 1 << false << QStringLiteral("卖出股票");
    // The batch ids differ from the ordinary ones only in the batch flag; side and title text are
    // the same as for ptmr and ptmc.
    QTest::newRow("plmr") << QStringLiteral("plmr") << 0 << true << QStringLiteral("买入股票");
    QTest::newRow("plmc") << QStringLiteral("plmc") << 1 << true << QStringLiteral("卖出股票");
}

// The ordinary order page builds a non-compact order part for its side.
void TestModuleTable::orderPageSides()
{
    QFETCH(QString, id);
    QFETCH(int, side);
    QFETCH(bool, batch);
    QFETCH(QString, titleText);

    auto page = create(id);
    auto* wt = qobject_cast<CWt*>(page.get());
    QVERIFY(wt);
    CWtModule* form = wt->orderPart()->orderForm();
    QCOMPARE(form->side(), side);
    QCOMPARE(form->isBatch(), batch);
    QVERIFY(!form->isCompact());
    auto* titleButton = wt->orderPart()->findChild<QPushButton*>(QStringLiteral("titleButton"));
    QVERIFY(titleButton);
    QCOMPARE(titleButton->text(), titleText);
    // Here the title has to stay available, whereas checkOrderPart() expects it hidden on the
    // compact pages.
    QVERIFY(!titleButton->isHidden());
}

void TestModuleTable::multiAccountSide_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QString>("quantityText");
    QTest::addColumn<QString>("bsflag");
    QTest::newRow("sell") << 1 << QStringLiteral("卖出") << QStringLiteral("可卖数量:") << QStringLiteral("0S");
    QTest::newRow("buy") << 0 << QStringLiteral("买入") << QStringLiteral("可用资金:") << QStringLiteral("0B");
    // The page is opened as a sell page and then given side 7. The texts and the flag must stay
    // those of the sell side.
    QTest::newRow("other keeps the sell texts") << 7 << QStringLiteral("卖出") << QStringLiteral("可卖数量:")
                                                << QStringLiteral("0S");
    // A negative side is not passed to the page. It selects the buy id, whose own setup is then
    // checked without a further SetBsFlag call.
    QTest::newRow("buy page") << -1 << QStringLiteral("买入") << QStringLiteral("可用资金:") << QStringLiteral("0B");
}

void TestModuleTable::multiAccountSide()
{
    QFETCH(int, side);
    QFETCH(QString, buttonText);
    QFETCH(QString, quantityText);
    QFETCH(QString, bsflag);

    // The module table hands out the real page: the element information is
    // taken, then the side is set and the account grid built.
    const QString params = QStringLiteral(R"({"custid":"10001","stkcode":"600000"})");
    // Each side from 0 upwards starts from the sell page, so the row with side 0 tests a real
    // switch from sell to buy.
    auto page = create(side < 0 ? QStringLiteral("md_dzhbuy") : QStringLiteral("md_dzhsell"), params);
    auto* multi = qobject_cast<CMultipleAccountTrade*>(page.get());
    QVERIFY(multi);
    QCOMPARE(multi->GetParams(), params);
    // The stock code from the parameters has to be in the entry field already, before the test
    // changes anything.
    QCOMPARE(multi->findChild<QLineEdit*>(QStringLiteral("lineEdit_stockcode"))->text(), QStringLiteral("600000"));
    QVERIFY(multi->accountModel());
    // Checked before the side is overridden: this is the side the id alone has set.
    QCOMPARE(multi->side(), side < 0 ? 0 : 1);
    if (side >= 0)
        multi->SetBsFlag(side);
    QCOMPARE(multi->findChild<QPushButton*>(QStringLiteral("pushButton_wt"))->text(), buttonText);
    QCOMPARE(multi->findChild<QLabel*>(QStringLiteral("label_canbuy"))->text(), quantityText);
    QCOMPARE(multi->bsflag(), bsflag);
}

void TestModuleTable::newStockSize_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QSize>("expected");
    const QSize before(721, 234);   // the page is at least 610 wide
    QTest::newRow("both set") << QStringLiteral(R"({"width":640,"height":480})") << QSize(640, 480);
    // The size is taken only when width and height are both given and not zero. One usable value
    // is not applied alone, so 640 with height 0 leaves 721 by 234.
    QTest::newRow("zero height") << QStringLiteral(R"({"width":640,"height":0})") << before;
    QTest::newRow("no width") << QStringLiteral(R"({"height":480})") << before;
    // Text that cannot be parsed must leave the size as it was.
    QTest::newRow("not JSON") << QStringLiteral("width=640") << before;
}

void TestModuleTable::newStockSize()
{
    QFETCH(QString, params);
    QFETCH(QSize, expected);
    auto page = create(QStringLiteral("jrxg"));
    auto* newStock = qobject_cast<CNewStock*>(page.get());
    QVERIFY(newStock);
    // Gives the page a known size first, so that the rows that expect no change have something to
    // compare with.
    newStock->resize(721, 234);
    newStock->SetElementInfo(params);
    QCOMPARE(newStock->size(), expected);
}

void TestModuleTable::ordersPages_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("stackPage");      // the orders panel's table, -1 for none
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("hidden"); // controls the entry hides
    QTest::addColumn<QStringList>("shown");
    // The same pair is used in both directions: the ordinary order pages must show these controls,
    // the separate list pages must hide them.
    const QStringList panelHidden{QStringLiteral("checkBox_display"), QStringLiteral("pushButton_refresh")};
    const QString cancelRefresh = QStringLiteral("pushButton_refresh_2");
    auto row = [](const char* id, const char* cls, const char* title, int stackPage, const char* heading,
                  const QStringList& hidden, const QStringList& shown) {
        QTest::newRow(id) << QString::fromLatin1(id) << QString::fromLatin1(cls) << QString::fromUtf8(title)
                          << stackPage << QString::fromUtf8(heading) << hidden << shown;
    };
    // Empty title and heading are expected values as well: the order page sets no window title and
    // its orders panel has no heading text.
    row("ptmr", "CWt", "", 0, "", {}, panelHidden);
    row("ptmc", "CWt", "", 0, "", {}, panelHidden);
    row("plmr", "CWt", "", 0, "", {}, panelHidden);
    row("plmc", "CWt", "", 0, "", {}, panelHidden);
    row("drwt", "CWtWidget", "CWtWidget", 1, "当日委托", panelHidden, {});
    row("drcj", "CWtWidget", "CWtWidget", 2, "当日成交", panelHidden, {});
    row("md_cczj", "CWtWidget", "持仓", 0, "持仓", panelHidden, {});
    row("md_drwt", "CWtWidget", "当日委托", 1, "委托", panelHidden, {});
    row("md_drcj", "CWtWidget", "当日成交", 2, "成交", panelHidden, {});
    row("cd", "CancelOrder", "撤单", -1, "", {}, {cancelRefresh});
    row("drkcwt", "CancelOrder", "撤单", -1, "", {}, {cancelRefresh});
    // sdcd and md_cd differ from the other two cancel ids only in the hidden refresh button; class
    // and title are the same.
    row("sdcd", "CancelOrder", "撤单", -1, "", {cancelRefresh}, {});
    row("md_cd", "CancelOrder", "撤单", -1, "", {cancelRefresh}, {});
}

// The orders pages by their effects: the table shown, the heading and the
// controls the entry hides.
void TestModuleTable::ordersPages()
{
    QFETCH(QString, id);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(int, stackPage);
    QFETCH(QString, heading);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);

    // Each id gets the same width and height, but the size is compared only for ids that start
    // with md_.
    const QString params = QStringLiteral(R"({"custid":"10001","width":500,"height":300})");
    auto page = create(id, params);
    QVERIFY(page);
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
    QCOMPARE(qobject_cast<CLumoTradePage*>(page.get())->GetParams(), params);
    QVERIFY(!page->parent());
    QCOMPARE(page->windowTitle(), title);
    QWidget* panel = page.get();
    // On the order page the tables belong to an inner panel, so the search moves there. On the
    // other pages the page itself holds the controls.
    if (auto* wt = qobject_cast<CWt*>(page.get())) {
        panel = wt->ordersPanel();
        QVERIFY(panel->findChild<QWidget*>(QStringLiteral("switchex_widget")));
    }
    // The table stack and the result stack have to show the same index, otherwise the results
    // would belong to another table. Cancel pages carry -1 and skip this block.
    if (stackPage >= 0) {
        QCOMPARE(panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), stackPage);
        QCOMPARE(panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget_result"))->currentIndex(), stackPage);
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("label_text"))->text(), heading);
    }
    // The page is never shown, so isVisible() would be false for every control. isHidden() tells
    // whether a control was hidden explicitly, which is what the entry does. The control's name is
    // printed on failure.
    for (const QString& name : hidden)
        QVERIFY2(panel->findChild<QWidget*>(name)->isHidden(), qPrintable(name));
    for (const QString& name : shown)
        QVERIFY2(!panel->findChild<QWidget*>(name)->isHidden(), qPrintable(name));
    // For these ids the width and height in the parameters have to become the size of the page,
    // here 500 by 300.
    if (id.startsWith(QLatin1String("md_")))
        QCOMPARE(page->size(), QSize(500, 300));
}

LUMO_GUI_TEST_MAIN(TestModuleTable)
#include "tst_moduletable.moc"
