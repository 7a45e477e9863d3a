// The sortable and frozen-column tables: numeric sort items, the header
// click rule, the overlay kept in step with the main table, and the
// buy/sell links with their prompt.
#include "CSortTableWidget.h"
#include "DTableWidgetItem.h"
#include "FrozenColumnTableWidget.h"
#include "ITableWidgetItem.h"
#include "PromptSeam.h"
#include "XButtonDelegate.h"

#include <QtTest>

#include <QHeaderView>
#include <QScrollBar>

namespace {

QStringList columnTexts(const QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("<none>"));
    return texts;
}

// Rows of 代码, 名称 and a price; overlay columns 0 check, 1 links, 2 code, 3 name.
struct Frozen
{
    // Fills both tables through the widget's paired setters: the first item of SetDoubleItem goes
    // to the overlay, the second to the main table. Frozen cells pass nullptr for the main table.
    Frozen()
    {
        table.Parpare(4);
        table.SetDoubleColumnCount(6);
        table.SetDoubleHorizontalHeaderLabels({"选择", "操作", "代码", "名称", "价格", "涨幅"});
        const QStringList codes{"600000", "000001", "300750", "688981", "002594"};
        // The separator and the empty price tell number order from text order: as text "1,234.00"
        // would come before "10.50".
        const QStringList prices{"10.50", "1,234.00", "9.99", "", "88.00"};
        table.SetDoubleRowCount(codes.size());
        for (int row = 0; row < codes.size(); ++row) {
            auto* check = new QTableWidgetItem;
            check->setCheckState(Qt::Unchecked);
            table.SetDoubleItem(row, 0, check, nullptr);
            table.SetDoubleItem(row, 1, new QTableWidgetItem, nullptr);
            table.SetDoubleItem(row, 2, new QTableWidgetItem(codes.at(row)), nullptr);
            table.SetDoubleItem(row, 3, new QTableWidgetItem(QStringLiteral("股%1").arg(row)), nullptr);
            // Each table gets its own item, since a QTableWidgetItem can belong to only one table.
            table.SetDoubleItem(row, 4, new DTableWidgetItem(prices.at(row)), new DTableWidgetItem(prices.at(row)));
            // Column 5 keeps the row number from before any sort, so a test can tell later where a
            // row came from.
            table.SetDoubleItem(row, 5, new QTableWidgetItem(QString::number(row)), new QTableWidgetItem(QString::number(row)));
        }
        for (int column = 0; column < 4; ++column)
            table.SetDoubleColumnWidth(column, column == 1 ? 101 : 70);
        table.resize(700, 160);
    }
    QTableWidget* overlay() const { return table.frozenTable(); }
    // Changes the item itself, which makes the overlay emit itemChanged just as a user's click on
    // the box does.
    void check(int row) { overlay()->item(row, 0)->setCheckState(Qt::Checked); }
    FrozenColumnTableWidget table;
};

} // namespace

// QtTest runs the private slots in the order declared here. A slot ending in _data is not a test;
// it supplies the rows for the slot of the same name.
class TstSortTables : public QObject
{
    Q_OBJECT
private slots:
    void items_data();
    void items();
    void headerClicks_data();
    void headerClicks();
    void frozenCheck();
    void frozenCurrentRowPrompt();
    void frozenFollowsMainTable();
    void frozenSortsBothTables_data();
    void frozenSortsBothTables();
    void linkRects();
    void linkClicks_data();
    void linkClicks();
    void linkMessageBox();
};

void TstSortTables::items_data()
{
    QTest::addColumn<bool>("integers");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("ascending");
    // Text order would leave these three as they stand; by value 999.00 comes first, so the
    // separators must not stop the parsing.
    QTest::newRow("amounts") << false << QStringList{"1,234.50", "12,000", "999.00"}
                             << QStringList{"999.00", "1,234.50", "12,000"};
    QTest::newRow("times") << false << QStringList{"14:02:00", "09:30:05"} << QStringList{"09:30:05", "14:02:00"};
    // An empty text sorts after the numbers going up, and so comes first going down.
    QTest::newRow("empty last") << false << QStringList{"", "5", "-3"} << QStringList{"-3", "5", ""};
    // "abc" counts as 0 and lands between -1 and 1.
    QTest::newRow("not a number is zero") << false << QStringList{"1", "abc", "-1"} << QStringList{"-1", "abc", "1"};
    QTest::newRow("whole numbers") << true << QStringList{"12", "9", "100"} << QStringList{"9", "12", "100"};
}

void TstSortTables::items()
{
    QFETCH(bool, integers);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ascending);
    CSortTableWidget table;
    table.setColumnCount(1);
    table.setRowCount(texts.size());
    // The two item classes differ, so one branch is cast to the base class to give ?: a common
    // type.
    for (int row = 0; row < texts.size(); ++row)
        table.setItem(row, 0, integers ? static_cast<QTableWidgetItem*>(new ITableWidgetItem(texts.at(row)))
                                       : new DTableWidgetItem(texts.at(row)));
    table.sortItems(0, Qt::AscendingOrder);
    QCOMPARE(columnTexts(&table, 0), ascending);
    table.sortItems(0, Qt::DescendingOrder);
    // The reversed list serves as the descending order. This holds because no data row has two
    // equal values, whose order would be open.
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(columnTexts(&table, 0), ascending);
}

// In the first row, clicking column 1 sorts up and puts "1" on top, and the second click sorts
// down and puts "3" there. Column 2 then starts upwards again: its smallest value, 1, lies in the
// row whose column 1 is "3".
void TstSortTables::headerClicks_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("notSort");
    QTest::addColumn<QStringList>("firstCells");   // column 1 of row 0 after each click
    QTest::addColumn<bool>("indicator");
    // Column 1 holds 3, 1, 2; column 2 holds 1, 3, 2 (as whole numbers).
    QTest::newRow("same column twice, then another")
        << 3 << QList<int>{1, 1, 2} << QList<int>{} << QStringList{"1", "3", "3"} << true;
    // Going down, "c" comes to the top, and its row has "2" in column 1.
    QTest::newRow("first click on column 0 is descending") << 3 << QList<int>{0} << QList<int>{} << QStringList{"2"}
                                                           << true;
    QTest::newRow("one row never sorts") << 1 << QList<int>{1} << QList<int>{} << QStringList{"3"} << false;
    // The column is named in the notSort list, so the click neither moves a row nor shows the
    // indicator.
    QTest::newRow("unsortable column") << 3 << QList<int>{1} << QList<int>{1} << QStringList{"3"} << false;
}

void TstSortTables::headerClicks()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, notSort);
    QFETCH(QStringList, firstCells);
    QFETCH(bool, indicator);
    CSortTableWidget table;
    table.SetNotSortColumn(notSort);
    table.setColumnCount(3);
    table.setRowCount(rows);
    // Column 1 has no value twice, so its top cell tells which whole row was moved there.
    const QStringList c0{"a", "b", "c"}, c1{"3", "1", "2"}, c2{"1", "3", "2"};
    for (int row = 0; row < rows; ++row) {
        table.setItem(row, 0, new QTableWidgetItem(c0.at(row)));
        table.setItem(row, 1, new ITableWidgetItem(c1.at(row)));
        table.setItem(row, 2, new ITableWidgetItem(c2.at(row)));
    }
    // Nothing above asks for a hidden row header or locked cells; the table class brings both
    // itself.
    QVERIFY(table.verticalHeader()->isHidden());
    QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    QStringList got;
    for (int column : qAsConst(clicks)) {
        // Emitting the header's signal directly needs no visible window or mouse position. The
        // slot runs before emit returns, so the top cell can be read at once.
        emit table.horizontalHeader()->sectionClicked(column);
        got << table.item(0, 1)->text();
    }
    QCOMPARE(got, firstCells);
    QCOMPARE(table.horizontalHeader()->isSortIndicatorShown(), indicator);
}

// The check boxes act as a single choice: checking row 3 clears row 1, and checking row 1 again
// moves the choice back.
void TstSortTables::frozenCheck()
{
    Frozen f;
    f.check(1);
    f.check(3);
    QCOMPARE(f.overlay()->item(1, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(f.table.GetCurrRow(), 3);
    f.check(1);
    QCOMPARE(f.overlay()->item(3, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(f.table.GetCurrRow(), 1);
    QString code;
    QString name;
    // This overload returns the row and also fills in the code and name.
    QCOMPARE(f.table.GetCurrRow(code, name), 1);
    QCOMPARE(code, QStringLiteral("000001"));
    QCOMPARE(name, QStringLiteral("股1"));
    // Row 2 is not the checked row; the code is looked up by the row given.
    QCOMPARE(f.table.GetRowStockCode(2), QStringLiteral("300750"));
}

// With no row checked the two overloads differ: the one with code and name returns -1 and leaves
// both strings alone, the plain one returns 0. A caller cannot tell that 0 from a checked first
// row. The two calls together give one prompt.
void TstSortTables::frozenCurrentRowPrompt()
{
    Frozen f;
    PromptSeam::setActive(true);
    // Clearing first keeps records of earlier prompts out of the count below.
    PromptSeam::clear();
    QString code = QStringLiteral("keep");
    QString name = QStringLiteral("keep");
    QCOMPARE(f.table.GetCurrRow(code, name), -1);
    QCOMPARE(f.table.GetCurrRow(), 0);
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    PromptSeam::setActive(false);
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("information"));
    QCOMPARE(prompts.first().title, QStringLiteral("提示"));
    QCOMPARE(prompts.first().text, QStringLiteral("请选择一个股票代码！"));
    QCOMPARE(code, QStringLiteral("keep"));
    QCOMPARE(name, QStringLiteral("keep"));
}

void TstSortTables::frozenFollowsMainTable()
{
    Frozen f;
    f.table.resize(400, 120);   // rows and columns overflow both ways
    f.table.show();
    // The scroll bar ranges and the overlay's geometry depend on a finished layout, so the window
    // must be up first.
    QVERIFY(QTest::qWaitForWindowExposed(&f.table));
    // Column 3 is frozen, so its width in the main table goes back to 70 and the overlay still
    // covers it exactly.
    f.table.setColumnWidth(3, 150);
    QCOMPARE(f.table.columnWidth(3), 70);
    f.table.verticalHeader()->resizeSection(2, 40);
    QCOMPARE(f.overlay()->rowHeight(2), 40);
    // A scroll bar clamps its value to its maximum, so a range of 10 or less would make the next
    // check meaningless.
    QVERIFY(f.table.verticalScrollBar()->maximum() > 10);
    f.table.verticalScrollBar()->setValue(10);
    QCOMPARE(f.overlay()->verticalScrollBar()->value(), 10);
    // Scrolling is passed on in both directions, here from the overlay to the main table.
    f.overlay()->verticalScrollBar()->setValue(3);
    QCOMPARE(f.table.verticalScrollBar()->value(), 3);
    const int frozenWidth = 70 + 101 + 70 + 70;
    // The overlay starts just inside the frame and covers the header as well as the rows, 311
    // pixels wide.
    QCOMPARE(f.overlay()->geometry(), QRect(f.table.frameWidth(), f.table.frameWidth(), frozenWidth,
                                            f.table.viewport()->height() + f.table.horizontalHeader()->height()));
    for (int column = 4; column < 6; ++column)
        QVERIFY(f.overlay()->isColumnHidden(column));
    // A frozen column hidden in both tables stays hidden when the column
    // count is set again.
    f.table.SetDoubleHideColumns({1});
    // The new column, index 6, must be hidden in the overlay like the other unfrozen ones, while
    // column 2 stays visible.
    f.table.SetDoubleColumnCount(7);
    QVERIFY(f.table.isColumnHidden(1));
    QVERIFY(f.overlay()->isColumnHidden(1));
    QVERIFY(!f.overlay()->isColumnHidden(2));
    QVERIFY(f.overlay()->isColumnHidden(6));
}

void TstSortTables::frozenSortsBothTables_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("codes");
    // The prices run 9.99, 10.50, 88.00, 1,234.00 and then the empty one, which gives this order
    // of codes.
    QTest::newRow("by price, in the main table") << 4 << QStringList{"300750", "600000", "002594", "000001", "688981"};
    // The codes exist only in the overlay's items, so the main table has to follow the overlay's
    // order here.
    QTest::newRow("by code, in the overlay") << 2 << QStringList{"000001", "002594", "300750", "600000", "688981"};
}

void TstSortTables::frozenSortsBothTables()
{
    QFETCH(int, column);
    QFETCH(QStringList, codes);
    Frozen f;
    f.check(4);
    f.table.SortByColumn(column);
    QCOMPARE(columnTexts(f.overlay(), 2), codes);
    // Every main row still lies beside its own frozen cells.
    const QStringList allCodes{"600000", "000001", "300750", "688981", "002594"};
    for (int row = 0; row < codes.size(); ++row) {
        // Column 5 holds the old row number. By price the top code is 300750, once row 2, so the
        // main table must show "2" there.
        QCOMPARE(f.table.item(row, 5)->text(), QString::number(allCodes.indexOf(codes.at(row))));
        QCOMPARE(f.overlay()->item(row, 5)->text(), f.table.item(row, 5)->text());
    }
    // The checked row began as row 4 and is now row 2 by price or row 1 by code; the current row
    // has to follow it.
    QCOMPARE(f.table.GetRowStockCode(f.table.GetCurrRow()), QStringLiteral("002594"));
    // The check moved with its row: checking the top row clears it.
    f.check(0);
    int checkedRows = 0;
    for (int row = 0; row < codes.size(); ++row)
        checkedRows += f.overlay()->item(row, 0)->checkState() == Qt::Checked ? 1 : 0;
    QCOMPARE(checkedRows, 1);
    QCOMPARE(f.table.GetCurrRow(), 0);
}

// The cell spans x 0 to 100 and y 0 to 29. With 4 pixels free on each side the links fill x 4 to
// 96, and they meet without a gap between 46 and 47.
void TstSortTables::linkRects()
{
    const QRect cell(0, 0, 101, 30);
    const QRect sell = XButtonDelegate::sellRect(cell);
    const QRect buy = XButtonDelegate::buyRect(cell);
    QCOMPARE(sell.left(), 4);
    QCOMPARE(sell.right(), 46);
    QCOMPARE(buy.left(), 47);
    QCOMPARE(buy.right(), 96);
    QCOMPARE(sell.top(), 4);
    QCOMPARE(buy.bottom(), 25);
}

void TstSortTables::linkClicks_data()
{
    QTest::addColumn<int>("x");   // within the cell
    QTest::addColumn<int>("sells");
    QTest::addColumn<int>("buys");
    QTest::newRow("left half") << 20 << 1 << 0;
    QTest::newRow("right half") << 80 << 0 << 1;
    // Positions 2 and 99 lie in the free edge around the links, so a click there fires neither
    // signal.
    QTest::newRow("left margin") << 2 << 0 << 0;
    QTest::newRow("right margin") << 99 << 0 << 0;
}

void TstSortTables::linkClicks()
{
    QFETCH(int, x);
    QFETCH(int, sells);
    QFETCH(int, buys);
    Frozen f;
    f.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.table));
    QSignalSpy sell(&f.table, &FrozenColumnTableWidget::signal_onclickedSell);
    QSignalSpy buy(&f.table, &FrozenColumnTableWidget::signal_onclickedBuy);
    const QRect cell = f.overlay()->visualRect(f.overlay()->model()->index(2, 1));
    // The widest click offset is 99, which stays inside the cell only if it is at least 100 wide.
    QVERIFY(cell.width() >= 100);
    // Item views take mouse events on their viewport, so the click is sent there and not to the
    // table.
    QTest::mouseClick(f.overlay()->viewport(), Qt::LeftButton, {}, QPoint(cell.x() + x, cell.center().y()));
    QCOMPARE(sell.count(), sells);
    QCOMPARE(buy.count(), buys);
    const QSignalSpy& fired = sells ? sell : buy;
    // Comparing indexes also compares their models, so an index from the main table would not
    // pass.
    if (sells || buys)
        QCOMPARE(fired.at(0).at(0).value<QModelIndex>(), f.overlay()->model()->index(2, 1));
}

// The links' message box is the shared standard box: asked through the seam,
// its text as text, one "确定".
void TstSortTables::linkMessageBox()
{
    const bool wasActive = PromptSeam::isActive();
    PromptSeam::setActive(true);
    PromptSeam::clear();
    XButtonDelegate links;
    links.showMsg(QStringLiteral("<b>已撤单</b>"));
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    // The earlier state is put back before the comparisons, because a failing QCOMPARE leaves the
    // function at once.
    PromptSeam::setActive(wasActive);
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().kind, QStringLiteral("messagebox"));
    QCOMPARE(prompts.first().text, QStringLiteral("<b>已撤单</b>"));
    QCOMPARE(prompts.first().buttons, QStringList{QStringLiteral("确定")});
}

// The tests create widgets, so this main sets up a full QApplication.
QTEST_MAIN(TstSortTables)
#include "tst_sorttables.moc"
