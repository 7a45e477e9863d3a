// The new-share pages in the demo host against the stateful simulated
// counter: today's list and the quotas show, one share is subscribed on
// "jrxg", the others in one batch from the panel of "md_xgsg", and both
// pages then list every share as subscribed. With LUMO_SCREENSHOT_DIR set
// the window is saved after each step.
#include "CComDataModel.h"
#include "CNewStock.h"
#include "CNewStockWidget.h"
#include "DemoWindow.h"
#include "GridAccess.h"
#include "ModuleEntry.h"
#include "SimCounter.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include "LumoTestKit.h"

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Without LUMO_SCREENSHOT_DIR this returns before touching the disk, so an ordinary run writes no
// files. The directory is created first because saving a picture does not create it.
void save(QWidget* window, const char* name)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("LUMO_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window->grab().save(QDir(dir).filePath(QString::fromLatin1(name)), "PNG");
}

ComDataModel* todayModel(CNewStock* page)
{
    return qobject_cast<ComDataModel*>(GetGridTableView(page->todayGrid())->model());
}

// Adds the result of comparing the status cell, column 1, with the subscribed text: a match adds
// 1, another text adds 0.
int subscribedRows(CNewStock* page)
{
    int n = 0;
    for (int r = 0; r < todayModel(page)->rowCount(); ++r)
        n += todayModel(page)->getData(r, 1) == u("已申购");
    return n;
}

} // namespace

// The single test walks both pages in one window, as what one page subscribes has to show up on
// the other through the counter they share.
class TestNewShareDemo : public QObject
{
    Q_OBJECT
private slots:
    void subscribeOneThenTheRest();

private:
    CNewStock* openPage(DemoWindow& window, const QString& id);
};

// The window may already hold a page from an earlier call, so the pages are noted before opening
// and the one not in that list is returned. Null means that the module did not open or brought no
// new page.
CNewStock* TestNewShareDemo::openPage(DemoWindow& window, const QString& id)
{
    const QList<CNewStock*> before = window.findChildren<CNewStock*>();
    if (!window.openModule(id))
        return nullptr;
    for (CNewStock* page : window.findChildren<CNewStock*>()) {
        if (!before.contains(page))
            return page;
    }
    return nullptr;
}

void TestNewShareDemo::subscribeOneThenTheRest()
{
    // Declared before the window, the counter is destroyed after it, so the pages can use it until
    // they are gone.
    SimCounter counter;
    counter.setFillInterval(0);
    DemoWindow window(&CreateModuleWidget, &counter);
    window.resize(1400, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // One share on "jrxg".
    CNewStock* jrxg = openPage(window, QStringLiteral("jrxg"));
    QVERIFY(jrxg);
    // Answers arrive later than the requests, so values that depend on them are polled, not
    // compared once.
    LUMO_TRY_COMPARE(todayModel(jrxg)->rowCount(), 7);
    auto* quota = jrxg->findChild<QLabel*>("label_hu_v");
    LUMO_TRY_VERIFY(quota->text() != QStringLiteral("0"));
    QCOMPARE(subscribedRows(jrxg), 0);
    auto* code = jrxg->findChild<QLineEdit*>("lineEdit_code");
    code->setFocus();
    code->clear();
    QTest::keyClicks(code, QStringLiteral("787702"));
    auto* spin = jrxg->findChild<QSpinBox*>("spinBox");
    // The last digit typed asks for the share's maximum; the spin box is read once that answer is
    // in.
    LUMO_TRY_COMPARE(counter.pendingAnswers(), 0);
    QCOMPARE(spin->value(), 9500);   // the STAR quota holds the share's limit
    // Earlier prompts stay in the record, so the new ones are counted from here.
    const int before = PromptSeam::records().size();
    jrxg->findChild<QPushButton*>("pushButton_buy")->click();
    LUMO_TRY_VERIFY(PromptSeam::records().size() >= before + 2);   // the confirmation, then the answer
    QCOMPARE(PromptSeam::records().last().title, u("委托应答"));
    LUMO_TRY_COMPARE(subscribedRows(jrxg), 1);
    save(&window, "newshare-jrxg-one.png");

    // The rest in one batch on "md_xgsg".
    CNewStock* xgsg = openPage(window, QStringLiteral("md_xgsg"));
    QVERIFY(xgsg);
    LUMO_TRY_COMPARE(subscribedRows(xgsg), 1);
    // The panel takes its quantities from the quotas, so they and the other answers must be in
    // before it is opened.
    LUMO_TRY_VERIFY(xgsg->findChild<QLabel*>("label_ke_v")->text() != QStringLiteral("0"));
    LUMO_TRY_COMPARE(counter.pendingAnswers(), 0);
    xgsg->findChild<QPushButton*>("pushButton_buys")->click();
    CNewStockWidget* panel = xgsg->findChild<CNewStockWidget*>();
    QVERIFY(panel);
    QVERIFY(QTest::qWaitForWindowExposed(panel->window()));
    ComDataModel* rows = panel->model();
    QCOMPARE(rows->rowCount(), 7);
    for (int r = 0; r < rows->rowCount(); ++r) {
        // The share already subscribed stays unchecked: 7 rows less 1 give the 6 successes in the
        // answer text below.
        if (rows->getData(r, CNewStockWidget::ColCode) != QLatin1String("787702"))
            rows->setData(rows->index(r, CNewStockWidget::ColCheck), 1);
    }
    save(panel->window(), "newshare-panel.png");
    panel->buyButton()->click();
    LUMO_TRY_COMPARE(PromptSeam::records().last().title, u("批量委托应答"));
    QCOMPARE(PromptSeam::records().last().text,
             u("新股申购成功数：6,失败数:0\n全部委托成功\n\n委托结果情况当日委托中查看"));
    QVERIFY(panel->window()->isHidden());
    LUMO_TRY_COMPARE(subscribedRows(xgsg), 7);
    save(&window, "newshare-md_xgsg-all.png");

    // The list on the first page still dates from its own order and has to be asked again to show
    // the batch.
    jrxg->RefreshFormInfo();
    LUMO_TRY_COMPARE(subscribedRows(jrxg), 7);
    // Brings the first page to the front, so that the picture shows it and not the page opened
    // last.
    window.findChild<QTabWidget*>()->setCurrentIndex(0);
    save(&window, "newshare-jrxg-all.png");
    // Lets the last answers arrive while window and counter still exist.
    LUMO_TRY_COMPARE(counter.pendingAnswers(), 0);
}

LUMO_GUI_TEST_MAIN(TestNewShareDemo)
#include "tst_newsharedemo.moc"
