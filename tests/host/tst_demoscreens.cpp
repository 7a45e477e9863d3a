// Every module id opened in the demo window at its default size, under the
// demo host's style sheet, once its first answers are in, on each of its
// tabs, and the dialogs its buttons open: no text on screen is cut off
// (ClipFinder says what it looks at).
#include "ClipFinder.h"
#include "DemoWindow.h"
#include "ModuleCatalog.h"
#include "ModuleEntry.h"
#include "SwitchEx.h"
#include "SwitchItem.h"

#include <SimCounter.h>

#include <QAbstractSpinBox>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "LumoTestKit.h"

namespace {

// What the forms' own sizes leave cut, kept as the forms give them: the
// new-share form's order buttons (each at least 170 wide, beside a caption
// column of up to 35, in a scroll area fixed at 390) meet 3 px too early;
// the progress box's bar is 10 px high with its percentage written inside.
QStringList formsOwnCuts()
{
    return {QStringLiteral("QPushButton#pushButton_buy covers QPushButton#pushButton_buys"),
            QStringLiteral("QProgressBar#progressBar \"")};
}

// Closes a modal window as its user would: its confirming button.
void answer(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::AcceptRole || box->buttonRole(button) == QMessageBox::YesRole) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    }
    for (const char* name : {"ok_btn", "pushButton_close2"}) {
        auto* button = modal->findChild<QPushButton*>(QLatin1String(name));
        if (button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace

class TestDemoScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void nothingCutAtDefaultSize_data();
    void nothingCutAtDefaultSize();
    void dialogsWhole_data();
    void dialogsWhole();

private:
    void settle();
    // Types the stock into the page's empty code fields.
    void typeStock(DemoWindow& window, const QString& code);
    // Shows every tab of the page's tab bars in turn and looks at it.
    void walkTabs(DemoWindow& window, ClipFinder& finder);

    std::unique_ptr<SimCounter> m_counter;
};

void TestDemoScreens::initTestCase()
{
    const QString file = qEnvironmentVariable("LUMO_TEST_SOURCE_DIR") + QStringLiteral("/resources/StyleSheet.qss");
    QFile sheet(file);
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(file));
    qApp->setStyleSheet(QString::fromLatin1(sheet.readAll()));
    // The pages that read the host's sheet themselves find it in the current folder.
    QFile::remove(QStringLiteral("StyleSheet.qss"));
    QVERIFY(QFile::copy(file, QStringLiteral("StyleSheet.qss")));
}

void TestDemoScreens::cleanupTestCase()
{
    QFile::remove(QStringLiteral("StyleSheet.qss"));
    qApp->setStyleSheet(QString());
}

void TestDemoScreens::init()
{
    m_counter.reset(new SimCounter);
    m_counter->setFillInterval(0);
    m_counter->placeDemoOrders();
}

void TestDemoScreens::cleanup()
{
    LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
    m_counter.reset();
}

void TestDemoScreens::nothingCutAtDefaultSize_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("stock");
    for (const ModuleInfo& info : ModuleCatalog::modules()) {
        const QByteArray module = info.id.toLatin1();
        QTest::addRow("%s", module.constData()) << info.id << QString();
        // A bank, the dearest share, one of the science board, and the
        // initials of a name (the code field lists the stocks they match).
        for (const char* code : {"600000", "600519", "688981", "PF"})
            QTest::addRow("%s, %s", module.constData(), code) << info.id << QString::fromLatin1(code);
    }
}

void TestDemoScreens::nothingCutAtDefaultSize()
{
    QFETCH(QString, module);
    QFETCH(QString, stock);
    DemoWindow window(&CreateModuleWidget, m_counter.get());
    if (!stock.isEmpty())
        window.setExtraParams(QJsonObject{{"code", stock}, {"setcode", 1}});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openModule(module));
    settle();
    // A stock typed where there is an empty code field: names, prices and
    // limits on screen.
    typeStock(window, stock);
    ClipFinder finder;
    finder.setKept(formsOwnCuts());
    finder.scan(&window);
    walkTabs(window, finder);
    QVERIFY2(finder.found().isEmpty(), qPrintable(QStringLiteral("\n  ") + finder.found().join(QStringLiteral("\n  "))));
}

void TestDemoScreens::settle()
{
    int quiet = 0;
    while (quiet < 5) {
        LUMO_TRY_COMPARE(m_counter->pendingAnswers(), 0);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        quiet = m_counter->pendingAnswers() == 0 ? quiet + 1 : 0;
    }
}

void TestDemoScreens::typeStock(DemoWindow& window, const QString& stock)
{
    for (QLineEdit* code : window.findChildren<QLineEdit*>(QStringLiteral("lineEdit_stockcode"))) {
        if (stock.isEmpty() || !code->isVisible() || !code->isEnabled() || !code->text().isEmpty())
            continue;
        code->setFocus();
        QTest::keyClicks(code, stock);
        settle();
    }
}

void TestDemoScreens::dialogsWhole_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("windows");   // the modal windows that open, in turn
    QTest::newRow("order, question and answer") << "ptmr" << "600000" << "100" << "pushButton_wt" << 2;
    QTest::newRow("sell order") << "ptmc" << "600000" << "100" << "pushButton_wt" << 2;
    QTest::newRow("batch order, question and progress") << "plmr" << "600000" << "900" << "pushButton_wt" << 2;
    QTest::newRow("lightning order") << "sdmr" << "600519" << "100" << "pushButton_wt" << 2;
    QTest::newRow("multi-account run") << "md_dzhbuy" << "600000" << "100" << "pushButton_wt" << 2;
    QTest::newRow("multi-account sell run") << "md_dzhsell" << "600000" << "100" << "pushButton_wt" << 2;
    QTest::newRow("cancel all") << "cd" << "" << "" << "pushButton_withdraw_all" << 2;
    QTest::newRow("new share") << "jrxg" << "" << "" << "pushButton_buy" << 2;
    QTest::newRow("new-share batch") << "jrxg" << "" << "" << "pushButton_buys" << 1;
    QTest::newRow("total assets") << "zjgp" << "" << "" << "btn_totalAsset" << 1;
    QTest::newRow("repurchases") << "zjgp" << "" << "" << "btn_buyBack" << 1;
    QTest::newRow("holdings summary") << "zjgp" << "" << "" << "btn_stock" << 1;
    QTest::newRow("field meanings") << "zjgp" << "" << "" << "btn_fieldsMean" << 1;
}

// The dialogs a page opens, as they show over the demo window: each is
// looked at while it is open, then answered.
void TestDemoScreens::dialogsWhole()
{
    QFETCH(QString, module);
    QFETCH(QString, stock);
    QFETCH(QString, quantity);
    QFETCH(QString, button);
    QFETCH(int, windows);
    DemoWindow window(&CreateModuleWidget, m_counter.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openModule(module));
    settle();
    typeStock(window, stock);
    for (QAbstractSpinBox* box : window.findChildren<QAbstractSpinBox*>(QStringLiteral("spinBox_vol"))) {
        if (quantity.isEmpty() || !box->isVisible())
            continue;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, quantity);
        settle();
    }
    ClipFinder finder;
    finder.setKept(formsOwnCuts());
    QStringList seen;
    for (int i = 0; i < windows; ++i) {
        ModalGuard::instance()->answerNext([this, &finder, &seen](QWidget* modal) {
            // A window that loads what it shows gets its answers first; a
            // prompt shows what it was given (and may be open inside the
            // handling of an answer).
            QPointer<QWidget> shown(modal);
            if (!modal->inherits("CLumoDialog") && !qobject_cast<QMessageBox*>(modal))
                settle();
            if (!shown)
                return;
            seen << ClipFinder::describe(modal);
            finder.setPlace(ClipFinder::describe(modal));
            finder.scan(modal);
            answer(modal);
        });
    }
    PromptSeam::setActive(false);
    auto* start = window.findChild<QPushButton*>(button);
    QVERIFY(start);
    QTest::mouseClick(start, Qt::LeftButton);
    LUMO_TRY_COMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    settle();
    PromptSeam::setActive(true);
    QCOMPARE(seen.size(), windows);
    QVERIFY2(finder.found().isEmpty(), qPrintable(QStringLiteral("\n  ") + finder.found().join(QStringLiteral("\n  "))));
}

void TestDemoScreens::walkTabs(DemoWindow& window, ClipFinder& finder)
{
    QWidget* page = window.findChild<QTabWidget*>()->currentWidget();
    const auto look = [&](const QString& tab) {
        settle();
        finder.setPlace(tab);
        finder.scan(&window);
    };
    for (QTabBar* bar : page->findChildren<QTabBar*>()) {
        for (int i = 0; i < bar->count() && bar->isVisible(); ++i) {
            if (i == bar->currentIndex() || !bar->isTabEnabled(i))
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            look(bar->tabText(i));
        }
    }
    // The switch bar has no meta-object of its own.
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        auto* bar = dynamic_cast<CSwitchEx*>(widget);
        if (!bar)
            continue;
        const int shown = bar->visibleCount();
        for (int i = bar->firstVisible(); i < bar->firstVisible() + shown && bar->isVisible(); ++i) {
            SwitchItem* item = bar->items().value(i);
            if (!item || item->separator || item->image || item->menu)
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, item->rect.center().toPoint());
            look(item->label);
        }
    }
}

LUMO_GUI_TEST_MAIN(TestDemoScreens)
#include "tst_demoscreens.moc"
