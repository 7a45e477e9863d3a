// The one-click batch panel: quotas and default quantities, choosing rows,
// the quantity editor and the two confirmations before the codes go out.
#include "CComDataModel.h"
#include "CNewStockWidget.h"
#include "GridAccess.h"
#include "NewShareRules.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>

#include "LumoTestKit.h"

namespace {

using Codes = QHash<QString, qint64>;

// Decodes the literal as UTF-8 whatever the locale, so the Chinese comparisons hold only while
// this file is saved in UTF-8.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// The price is 10.50 in every row, so amounts can be worked out by hand: a quantity of 2000 gives
// 21000.00.
QMap<QString, QString> row(const QString& code, const QString& name, const QString& market, const QString& kind,
                           const QString& maxqty, const QString& minqty = QStringLiteral("500"))
{
    return {{"stkcode", code}, {"stkname", name},    {"market", market},   {"substktype", kind},
            {"maxqty", maxqty}, {"price", "10.50"}, {"newminqty", minqty}, {"secuid", "A1"},
            {"stktype", u("股票")}, {"ps", ""}};
}

// Codes count up from 300000 and so differ from one another. The outgoing hash is keyed by code,
// and equal codes would merge and spoil the count.
QList<QMap<QString, QString>> rows(int n)
{
    QList<QMap<QString, QString>> out;
    for (int i = 0; i < n; ++i)
        out.append(row(QString::number(300000 + i), u("股%1(创)").arg(i), "2", "7", "1000"));
    return out;
}

} // namespace

Q_DECLARE_METATYPE(QList<qint64>)

class TestNewStockWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void quotasAndDefaults_data();
    void quotasAndDefaults();
    void choosingRows();
    void chosenCount_data();
    void chosenCount();
    void confirmations();
    void editorStep_data();
    void editorStep();
    void editedQuantityGoesOut();

private:
    void clickCell(int row, int column);
    // Rebuilt by init() before each test function and each data row, so no choice, quota or edit
    // carries over.
    std::unique_ptr<CNewStockWidget> m_panel;
};

void TestNewStockWidget::init()
{
    // QSignalSpy keeps the signal's arguments as QVariants, which needs the hash type to be
    // registered.
    qRegisterMetaType<Codes>();
    PromptSeam::clear();
    m_panel.reset(new CNewStockWidget);
    m_panel->resize(1024, 480);
    m_panel->show();
    // Clicks aim at cell positions on screen, so the window has to be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void TestNewStockWidget::cleanup()
{
    m_panel.reset();
    PromptSeam::clear();
}

// Takes a row and column of the data model, not of the grid, and maps them to the view. Scrolling
// comes before visualRect(), since that rectangle is in viewport coordinates and moves with the
// scroll position.
void TestNewStockWidget::clickCell(int r, int column)
{
    Qtitan::GridTableView* view = GetGridTableView(m_panel->grid());
    QTableView* table = view->tableWidget();
    const QModelIndex index = view->mapFromModel(m_panel->model()->index(r, column));
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
}

// A default is the smaller of the row's maximum and its board's quota. With 5000, 6000 and 4000,
// STAR kind 5 is held to its maximum of 3000, STAR CDR to the quota of 4000 and Shenzhen to its
// maximum of 2000. The other market has no quota and gets 0.
void TestNewStockWidget::quotasAndDefaults_data()
{
    QTest::addColumn<QStringList>("quotas");   // Shanghai, Shenzhen, STAR
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<qint64>>("defaults");
    QTest::addColumn<QStringList>("amounts");
    // Rows: Shanghai plain (max 9000), STAR 5 (max 3000), STAR CDR 6 (max 9000),
    // Shenzhen (max 2000), another market (max 9000).
    QTest::newRow("quotas given") << QStringList{"5000", "6000", "4000"}
                                  << QStringList{"5,000", "6,000", "4,000"}
                                  << QList<qint64>{5000, 3000, 4000, 2000, 0}
                                  << QStringList{"52500.00", "31500.00", "42000.00", "21000.00", "0.00"};
    // An empty or fractional quota gives a default of 0, yet its label shows the text as given.
    // 1234567 is above both STAR maxima, so those rows get 3000 and 9000, and 9000 at 10.50 makes
    // 94500.00.
    QTest::newRow("empty and decimal quotas") << QStringList{"", "1.5", "1234567"}
                                              << QStringList{"", "1.5", "1,234,567"}
                                              << QList<qint64>{0, 3000, 9000, 0, 0}
                                              << QStringList{"0.00", "31500.00", "94500.00", "0.00", "0.00"};
}

void TestNewStockWidget::quotasAndDefaults()
{
    QFETCH(QStringList, quotas);
    QFETCH(QStringList, labels);
    QFETCH(QList<qint64>, defaults);
    QFETCH(QStringList, amounts);
    // The expected defaults depend on the quotas, which go in before the rows in each test here
    // that sets both.
    m_panel->SetMoney(quotas.at(0), quotas.at(1), quotas.at(2));
    QCOMPARE(m_panel->findChild<QLabel*>("label_hu_v")->text(), labels.at(0));
    QCOMPARE(m_panel->findChild<QLabel*>("label_shen_v")->text(), labels.at(1));
    QCOMPARE(m_panel->findChild<QLabel*>("label_ke_v")->text(), labels.at(2));
    // The STAR rows share market 1 with the plain Shanghai row and differ by kind 5 or 6. Measured
    // against the wrong quota, the third row would get 5000 and not 4000.
    m_panel->SetTableData({row("732296", u("甲(沪)"), "1", "", "9000"), row("787702", u("乙(科)"), "1", "5", "3000"),
                           row("787710", u("丙(科CDR)"), "1", "6", "9000"), row("001379", u("丁(深)"), "2", "", "2000"),
                           row("900901", u("戊"), "D", "", "9000")});
    QCOMPARE(m_panel->defaultQuantities(), defaults);
    ComDataModel* m = m_panel->model();
    QCOMPARE(m->rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        QCOMPARE(m->getData(r, CNewStockWidget::ColCheck), QStringLiteral("0"));
        QCOMPARE(m->getData(r, CNewStockWidget::ColQty), QString::number(defaults.at(r)));
        QCOMPARE(m->getData(r, CNewStockWidget::ColAmount), amounts.at(r));
    }
    QCOMPARE(m->getData(1, CNewStockWidget::ColName), u("乙(科)"));
    QCOMPARE(m->getData(1, CNewStockWidget::ColSecuid), QStringLiteral("A1"));
    QVERIFY(m->flags(m->index(0, CNewStockWidget::ColQty)) & Qt::ItemIsEditable);
    QVERIFY(!(m->flags(m->index(0, CNewStockWidget::ColMax)) & Qt::ItemIsEditable));
}

void TestNewStockWidget::choosingRows()
{
    m_panel->SetTableData(rows(3));
    ComDataModel* m = m_panel->model();
    // Reads the check column of all rows, so each comparison also shows that the other rows were
    // left alone.
    auto checks = [m]() {
        QStringList v;
        for (int r = 0; r < m->rowCount(); ++r)
            v << m->getData(r, 0);
        return v;
    };
    clickCell(1, 0);
    QCOMPARE(checks(), (QStringList{"0", "1", "0"}));
    clickCell(1, 0);
    QCOMPARE(checks(), (QStringList{"0", "0", "0"}));
    clickCell(1, 2);   // another column chooses nothing
    QCOMPARE(checks(), (QStringList{"0", "0", "0"}));
    clickCell(0, 0);
    // This button inverts the check boxes and doesn't just clear them: 1, 0, 0 becomes 0, 1, 1.
    m_panel->findChild<QPushButton*>("pushButton_notall")->click();
    QCOMPARE(checks(), (QStringList{"0", "1", "1"}));
    m_panel->findChild<QPushButton*>("pushButton_all")->click();
    QCOMPARE(checks(), (QStringList{"1", "1", "1"}));
    m_panel->findChild<QPushButton*>("pushButton_notall")->click();
    QCOMPARE(checks(), (QStringList{"0", "0", "0"}));
    // A negative value is no check box: clicks and both buttons leave it.
    m->setData(m->index(2, 0), -1);
    clickCell(2, 0);
    // For rows 0 and 1 the two buttons cancel out, from 0 to 1 and back to 0, while row 2 has to
    // keep its -1 through both.
    m_panel->findChild<QPushButton*>("pushButton_all")->click();
    m_panel->findChild<QPushButton*>("pushButton_notall")->click();
    QCOMPARE(checks(), (QStringList{"0", "0", "-1"}));
    // The plain keys A and U are the buttons' shortcuts.
    QCOMPARE(m_panel->findChild<QPushButton*>("pushButton_all")->shortcut(), QKeySequence(Qt::Key_A));
    QCOMPARE(m_panel->findChild<QPushButton*>("pushButton_notall")->shortcut(), QKeySequence(Qt::Key_U));
}

void TestNewStockWidget::chosenCount_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("none") << 0 << u("请选择至少一只股票!");
    QTest::newRow("fifty") << 50 << QString();
    QTest::newRow("fifty-one") << 51 << u("单次批量申购笔不能超过50笔,请重新选择!");
}

void TestNewStockWidget::chosenCount()
{
    QFETCH(int, chosen);
    QFETCH(QString, refusal);
    // With 55 rows some stay unchosen in every case, so the size check below would also catch a
    // panel that sends all rows.
    m_panel->SetTableData(rows(55));
    for (int r = 0; r < chosen; ++r)
        m_panel->model()->setData(m_panel->model()->index(r, 0), 1);
    QSignalSpy spy(m_panel.get(), &CNewStockWidget::SendCodeBuy);
    m_panel->buyButton()->click();
    const QList<PromptRecord> records = PromptSeam::records();
    if (!refusal.isEmpty()) {
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().title, u("提示"));
        QCOMPARE(records.first().text, refusal);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(m_panel->model()->getData(0, 0), QString::number(chosen ? 1 : 0));   // choices stay
        return;
    }
    // No answer was queued, so both confirmations count as accepted and the signal follows once.
    QCOMPARE(records.size(), 2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<Codes>().size(), 50);
}

// Rows 1 and 2 are chosen out of four. Both have a maximum of 9000, so their quantities are the
// quotas: 4000 for STAR and 6000 for Shenzhen.
void TestNewStockWidget::confirmations()
{
    QList<QMap<QString, QString>> list{row("732296", u("甲(沪)"), "1", "", "9000"),
                                       row("787710", u("乙(科CDR)"), "1", "6", "9000"),
                                       row("301630", u("丙(创企)"), "2", "9", "9000"),
                                       row("001379", u("丁(深)"), "2", "", "9000")};
    m_panel->SetMoney("5000", "6000", "4000");
    m_panel->SetTableData(list);
    clickCell(1, 0);
    clickCell(2, 0);
    QSignalSpy spy(m_panel.get(), &CNewStockWidget::SendCodeBuy);

    // A refusal in the first prompt ends the purchase, so the second is not shown and only one
    // record appears.
    PromptSeam::pushAnswer(QDialog::Rejected);   // "取消" in the first
    m_panel->buyButton()->click();
    QCOMPARE(PromptSeam::records().size(), 1);
    PromptSeam::clear();
    PromptSeam::pushAnswer(QDialog::Accepted);
    PromptSeam::pushAnswer(QDialog::Rejected);   // "取消" in the second
    m_panel->buyButton()->click();
    QCOMPARE(PromptSeam::records().size(), 2);
    QCOMPARE(spy.count(), 0);

    PromptSeam::clear();
    m_panel->buyButton()->click();
    const QList<PromptRecord> records = PromptSeam::records();
    QCOMPARE(records.size(), 2);
    // The expected text is built from row index, code, name and quantity of the two chosen rows.
    // As a rule function makes it, the ending is also checked against a literal.
    const QString text = NewShareRules::batchConfirmation(
        {{1, "787710", u("乙(科CDR)"), 4000}, {2, "301630", u("丙(创企)"), 6000}});
    QVERIFY(!text.startsWith('\n'));   // rows 1 and 2: no line break
    QVERIFY(text.endsWith(u("注册制创业板和科创板标的，请注意投资风险")));
    QCOMPARE(records.at(0).title, u("委托"));
    QCOMPARE(records.at(1).title, u("再次确认"));
    for (const PromptRecord& r : records) {
        QCOMPARE(r.text, text);
        QVERIFY(r.sideStyle.contains(QStringLiteral("255, 43, 72")));
        QCOMPARE(r.buttons, (QStringList{u("确定"), u("取消")}));
    }
    QCOMPARE(spy.count(), 1);
    const auto codes = spy.first().first().value<Codes>();
    QCOMPARE(codes, (Codes{{"787710", 4000}, {"301630", 6000}}));
}

// The editor steps by the row's newminqty. Zero or a value that is no whole number falls back to
// 1, since a step of 0 would leave the arrows without effect.
void TestNewStockWidget::editorStep_data()
{
    QTest::addColumn<QString>("minqty");
    QTest::addColumn<int>("step");
    QTest::newRow("unit 500") << "500" << 500;
    QTest::newRow("unit 0") << "0" << 1;
    QTest::newRow("unit not a number") << "5.5" << 1;
}

void TestNewStockWidget::editorStep()
{
    QFETCH(QString, minqty);
    QFETCH(int, step);
    m_panel->SetMoney("5000", "6000", "4000");
    // Row 0 has a unit of 1000, which no data row expects, so an editor that took its unit from
    // the wrong row would fail.
    m_panel->SetTableData({row("732296", u("甲"), "1", "", "9000", "1000"), row("001379", u("丁"), "2", "", "9000", minqty)});
    Qtitan::GridTableView* view = GetGridTableView(m_panel->grid());
    QTableView* table = view->tableWidget();
    const QModelIndex cell = view->mapFromModel(m_panel->model()->index(1, CNewStockWidget::ColQty));
    // The cell's edit button opens the editor.
    const QRect rect = table->visualRect(cell);
    // The button sits at the right edge of the cell, hence a point 6 pixels in from there and not
    // the centre that clickCell() uses.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.right() - 6, rect.center().y()));
    QSpinBox* spin = nullptr;
    LUMO_TRY_VERIFY((spin = table->viewport()->findChild<QSpinBox*>()) != nullptr);
    QCOMPARE(spin->singleStep(), step);
    QCOMPARE(view->focusedModelIndex().row(), 1);
}

// Both rows start with a default of 6000, the Shenzhen quota, so the 0 and 1500 in the signal can
// only come from the edits. A chosen row edited to 0 still goes out.
void TestNewStockWidget::editedQuantityGoesOut()
{
    m_panel->SetMoney("5000", "6000", "4000");
    m_panel->SetTableData({row("001379", u("丁"), "2", "", "9000"), row("001512", u("戊"), "2", "1", "9000")});
    m_panel->model()->setData(m_panel->model()->index(0, CNewStockWidget::ColQty), 0);
    m_panel->model()->setData(m_panel->model()->index(1, CNewStockWidget::ColQty), 1500);
    clickCell(0, 0);
    clickCell(1, 0);
    QSignalSpy spy(m_panel.get(), &CNewStockWidget::SendCodeBuy);
    m_panel->buyButton()->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<Codes>(),
             (Codes{{"001379", 0}, {"001512", 1500}}));
    // The amount still belongs to the default: 6000 at 10.50 is 63000.00, while 1500 would make
    // 15750.00.
    QCOMPARE(m_panel->model()->getData(1, CNewStockWidget::ColAmount), QStringLiteral("63000.00"));   // not recomputed
}

LUMO_GUI_TEST_MAIN(TestNewStockWidget)
#include "tst_newstockwidget.moc"
