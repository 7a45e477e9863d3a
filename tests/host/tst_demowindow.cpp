// The demo host's window: a module opens in a tab with its caption above
// the page, in the host's groups; unknown modules are marked; closing a tab
// deletes the page.
#include "DemoWindow.h"

#include "CLumoTradePage.h"
#include "CWt.h"
#include "CWtWidget.h"
#include "CReplacementCost.h"
#include "LumoTestKit.h"
#include "ModuleEntry.h"

#include <Bus.h>
#include <SimCounter.h>

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>

class TestDemoWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void opensModuleInTab_data();
    void opensModuleInTab();
    void unknownModuleMarked();
    void closingTabDeletesPage();
    void orderPageHotKeysFromChildren();
    void resetCostForAHolding();

private:
    CLumoTradePage* pageOf(QWidget* holder) const;
};

void TestDemoWindow::init()
{
    BusTap::clear();
}

CLumoTradePage* TestDemoWindow::pageOf(QWidget* holder) const
{
    return holder ? holder->findChild<CLumoTradePage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TestDemoWindow::opensModuleInTab_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("tabText");
    QTest::newRow("order page") << "ptmr" << QStringLiteral("普通买入");
    QTest::newRow("lightning buy") << "sdmr" << QStringLiteral("闪电买入");
    QTest::newRow("history orders") << "lswt" << QStringLiteral("历史委托");
}

void TestDemoWindow::opensModuleInTab()
{
    QFETCH(QString, id);
    QFETCH(QString, tabText);

    SimCounter counter;
    DemoWindow window(&CreateModuleWidget, &counter);
    window.show();
    QVERIFY(window.openModule(id));

    auto* tabs = window.findChild<QTabWidget*>();
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), tabText);
    QWidget* holder = tabs->widget(0);
    CLumoTradePage* page = pageOf(holder);
    QVERIFY(page);
    // Caption first, then the page.
    QCOMPARE(holder->layout()->count(), 2);
    QCOMPARE(QString(holder->layout()->itemAt(0)->widget()->metaObject()->className()), QString("CLumoCaptionBar"));
    QCOMPARE(holder->layout()->itemAt(1)->widget(), page);
    // The host's groups; the topic is subscribed in the message group. The
    // ordinary order page only passes its groups on to its inner pages.
    auto* wt = qobject_cast<CWt*>(page);
    const CLumoTradePage* grouped = wt ? static_cast<CLumoTradePage*>(wt->ordersPanel()) : page;
    QCOMPARE(grouped->getScreenId(), QByteArray("1001"));
    QCOMPARE(grouped->GetMessageGroup(), QByteArray("DemoScreen"));
    QCOMPARE(page->getGroupTopic(), QByteArray("Link1"));
    QVERIFY(LocalCommunication::Bus::instance()->isSubscribed(page->getLEndPoint(), page->GetMessageGroup(),
                                                              "Link1"));
    QCOMPARE(page->getCurrCustId(), counter.GetAccountList().last());
    // The host tells the pages who is logged in.
    LUMO_TRY_COMPARE(BusTap::count("Global", "AccountChanged"), 1);
    QCOMPARE(BusTap::last("Global", "AccountChanged").value("accountList").toArray().size(), 3);
}

void TestDemoWindow::unknownModuleMarked()
{
    auto noPages = [](const QString&, const QString&, NuqTrade::ITrade*) -> QWidget* { return nullptr; };
    DemoWindow window(noPages, nullptr);
    QVERIFY(!window.openModule("cd"));
    auto* list = window.findChild<QListWidget*>();
    QCOMPARE(list->count(), 32);
    const QList<QListWidgetItem*> marked = list->findItems(QStringLiteral("(尚未实现)"), Qt::MatchContains);
    QCOMPARE(marked.size(), 1);
    QVERIFY(marked.first()->text().contains(" cd "));
    QVERIFY(window.findChild<QPlainTextEdit*>()->toPlainText().contains(QStringLiteral("模块 cd 尚未实现")));
    QVERIFY(!window.openModule("cd"));   // marked once only
    QCOMPARE(list->findItems(QStringLiteral("(尚未实现)"), Qt::MatchContains).first()->text().count(QStringLiteral("尚未实现")), 1);
}

void TestDemoWindow::closingTabDeletesPage()
{
    SimCounter counter;
    DemoWindow window(&CreateModuleWidget, &counter);
    QVERIFY(window.openModule("zjgp"));
    auto* tabs = window.findChild<QTabWidget*>();
    QPointer<CLumoTradePage> page = pageOf(tabs->widget(0));
    QVERIFY(page);
    emit tabs->tabCloseRequested(0);
    QCOMPARE(tabs->count(), 0);
    LUMO_TRY_VERIFY(page.isNull());
}

// The host routes the key presses of an ordinary order page and of its
// focusable children to the page's hot keys.
void TestDemoWindow::orderPageHotKeysFromChildren()
{
    SimCounter counter;
    DemoWindow window(&CreateModuleWidget, &counter);
    window.show();
    QVERIFY(window.openModule("ptmr"));
    auto* wt = qobject_cast<CWt*>(pageOf(window.findChild<QTabWidget*>()->widget(0)));
    QVERIFY(wt);
    QWidget* focusable = nullptr;
    for (QWidget* child : wt->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus && child->isVisible()) {
            focusable = child;
            break;
        }
    }
    QVERIFY(focusable);
    QCOMPARE(wt->ordersPanel()->shownTable(), int(CWtWidget::HoldTable));
    QTest::keyClick(focusable, Qt::Key_3, Qt::AltModifier);   // the counter's trades-tab key
    // The hot key acts one turn later, once the key's delivery has returned.
    LUMO_TRY_COMPARE(wt->ordersPanel()->shownTable(), int(CWtWidget::TradeTable));
}

// The demo's own entry: the reset-cost dialog for the first holding of the
// current customer, in a window of its own.
void TestDemoWindow::resetCostForAHolding()
{
    SimCounter counter;
    DemoWindow window(&CreateModuleWidget, &counter);
    window.show();
    QAction* action = window.findChild<QAction*>(QStringLiteral("resetCostAction"));
    QVERIFY(action);
    action->trigger();
    const auto dialogs = [] {
        QList<CReplacementCost*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<CReplacementCost*>(w); d && d->isVisible())
                found << d;
        }
        return found;
    };
    LUMO_TRY_COMPARE(dialogs().size(), 1);
    CReplacementCost* dialog = dialogs().first();
    QVERIFY(!dialog->parentWidget());
    QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("label_code"))->text().isEmpty());
    QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("label_code"))->text() != QStringLiteral("-"));
    QPointer<CReplacementCost> guard(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_no"))->click();
    LUMO_TRY_VERIFY(guard.isNull());
    QVERIFY(window.isVisible());
}

LUMO_GUI_TEST_MAIN(TestDemoWindow)
#include "tst_demowindow.moc"
