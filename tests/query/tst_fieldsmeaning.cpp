// The field-meaning help: two read-only tables, switched by two buttons.
#include "CFieldsMeaning.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include "LumoTestKit.h"

// Each test builds its own help widget and finds the parts by object name, so renaming a child in
// the widget breaks these tests.
class TestFieldsMeaning : public QObject
{
    Q_OBJECT
private slots:
    void opensOnMoneyFields();
    void switchesPages();
    void tables_data();
    void tables();
    void deletedOnClose();

private:
    // findChild needs both the type and the name to match and returns null otherwise.
    template <class T> static T* child(QWidget* w, const char* name) { return w->findChild<T*>(QString::fromLatin1(name)); }
};

void TestFieldsMeaning::opensOnMoneyFields()
{
    CFieldsMeaning help;
    // A widget on the stack must not be deleted by close(), so the attribute that the constructor
    // sets is cleared.
    help.setAttribute(Qt::WA_DeleteOnClose, false);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCOMPARE(help.size(), QSize(604, 468));
    QCOMPARE(child<QStackedWidget>(&help, "stackedWidget")->currentIndex(), 0);
    // isVisible is true only once the window itself is shown, so show() has to come first.
    QVERIFY(child<QFrame>(&help, "line_1")->isVisible());
    QVERIFY(!child<QFrame>(&help, "line_2")->isVisible());
    QCOMPARE(child<QPushButton>(&help, "pushButton")->text(), QStringLiteral("资金字段"));
    QCOMPARE(child<QPushButton>(&help, "pushButton_stock")->text(), QStringLiteral("股票字段"));
}

void TestFieldsMeaning::switchesPages()
{
    CFieldsMeaning help;
    help.setAttribute(Qt::WA_DeleteOnClose, false);
    help.show();
    auto* stack = child<QStackedWidget>(&help, "stackedWidget");
    auto* line1 = child<QFrame>(&help, "line_1");
    auto* line2 = child<QFrame>(&help, "line_2");
    // The first click chooses the page that is already open, and the third repeats the second:
    // choosing the current page again must change nothing.
    for (const char* button : {"pushButton", "pushButton_stock", "pushButton_stock", "pushButton"}) {
        child<QPushButton>(&help, button)->click();
        // The list holds C strings, so the text is compared, not the pointer.
        const bool stock = qstrcmp(button, "pushButton_stock") == 0;
        QCOMPARE(stack->currentIndex(), stock ? 1 : 0);
        QCOMPARE(line1->isVisible(), !stock);
        QCOMPARE(line2->isVisible(), stock);
    }
}

void TestFieldsMeaning::tables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("width0");
    QTest::addColumn<int>("width1");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("meaning");
    // Rows 0 and 4 are the ends of the 5-row money table; rows 1, 8 and 13 sample the 14-row
    // holdings table, where 13 is the last.
    QTest::newRow("money, 余额") << "tableWidget" << 5 << 90 << 505 << 0 << "余额：" << "当日的账面余额.";
    QTest::newRow("money, 总资产") << "tableWidget" << 5 << 90 << 505 << 4 << "总资产：" << "一般为可用资金+证券市值.";
    QTest::newRow("money, 市值") << "tableWidget" << 5 << 90 << 505 << 3 << "市值："
                               << "当前所有股票和基金、债券的市值总和(不含Virelle).";
    QTest::newRow("holdings, 拥股数量") << "tableWidget_2" << 14 << 105 << 470 << 1 << "拥股数量："
        << "(A股)股票余额+当日买入成交数量等-当日卖出成交数量等;(沪港通)拥股数量\n=可用数量=股票余额+未交收数量-冻结数量.";
    QTest::newRow("holdings, 浮动盈亏") << "tableWidget_2" << 14 << 105 << 470 << 8 << "浮动盈亏："
                                   << "证券市值-成本(按所选成本价计算).";
    QTest::newRow("holdings, 股票卖出冻结") << "tableWidget_2" << 14 << 105 << 470 << 13 << "股票卖出冻结："
                                     << "(沪港通专用)卖出冻结股份数量.";
}

void TestFieldsMeaning::tables()
{
    QFETCH(QString, table);
    QFETCH(int, rows);
    QFETCH(int, width0);
    QFETCH(int, width1);
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, meaning);
    // The widget is not shown here: rows, texts and column widths must be ready from the
    // constructor.
    CFieldsMeaning help;
    help.setAttribute(Qt::WA_DeleteOnClose, false);
    auto* t = child<QTableWidget>(&help, table.toLatin1().constData());
    QCOMPARE(t->rowCount(), rows);
    QCOMPARE(t->columnCount(), 2);
    QCOMPARE(t->columnWidth(0), width0);
    QCOMPARE(t->columnWidth(1), width1);
    QCOMPARE(t->item(row, 0)->text(), field);
    QCOMPARE(t->item(row, 1)->text(), meaning);
    // Read-only: no editing, no selection, no focus, no headers, no grid.
    QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(t->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(t->focusPolicy(), Qt::NoFocus);
    QVERIFY(t->horizontalHeader()->isHidden());
    QVERIFY(t->verticalHeader()->isHidden());
    QVERIFY(!t->showGrid());
    // Flags belong to each item, and a table item is editable and selectable by default, so every
    // cell is checked.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 2; ++c)
            QVERIFY(!(t->item(r, c)->flags() & (Qt::ItemIsEditable | Qt::ItemIsSelectable)));
    }
    // Row 1 of this table holds the sampled text with a line break; its height is checked to be
    // 40.
    if (table == "tableWidget_2")
        QCOMPARE(t->rowHeight(1), 40);
}

void TestFieldsMeaning::deletedOnClose()
{
    // On the heap, because close() deletes it. The deletion is deferred to the event loop, so the
    // test waits for the QPointer to turn null.
    QPointer<CFieldsMeaning> help = new CFieldsMeaning(nullptr);
    QVERIFY(help->testAttribute(Qt::WA_DeleteOnClose));
    help->show();
    help->close();
    LUMO_TRY_VERIFY(help.isNull());
}

LUMO_GUI_TEST_MAIN(TestFieldsMeaning)
#include "tst_fieldsmeaning.moc"
