/*
 * Drives the market-choosing dialog with clicks, keys and hand-made mouse events, and compares the
 * checked row and the market it returns. rows() builds the JSON, SetTableData() fills the table
 * and checks row 0, a click or Return moves the check, and confirming accepts the dialog.
 * GetMarket() stays empty until the dialog is accepted. The last test leaves the dialog aside and
 * sets NoFocusDelegate against the standard delegate, using a style that counts focus frames.
 */
#include "CSelectMarketDlg.h"
#include "NoFocusDelegate.h"

#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QtTest>

#include "LumoTestKit.h"

namespace {

// Takes pairs of market and name, in that order. The code is the same in all rows, so rows differ
// by name and market alone, as when one code exists in several markets.
QByteArray rows(std::initializer_list<std::pair<const char*, const char*>> markets)
{
    QJsonArray array;
    for (const auto& m : markets) {
        array.append(QJsonObject{{"code", "000001"}, {"stkname", QString::fromUtf8(m.second)},
                                 {"market", QString::fromUtf8(m.first)}});
    }
    return QJsonDocument(array).toJson();
}

QTableWidget* tableOf(QDialog* dialog)
{
    return dialog->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}

QPushButton* okOf(QDialog* dialog)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("pushButton"));
}

// Returns a list and not a single row, so that a second check left behind would show up in the
// comparison. It needs an item in column 0 of each row.
QList<int> checkedRows(QTableWidget* table)
{
    QList<int> checked;
    for (int i = 0; i < table->rowCount(); ++i) {
        if (table->item(i, 0)->checkState() == Qt::Checked)
            checked << i;
    }
    return checked;
}

void clickRow(QTableWidget* table, int row, int column)
{
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the table, whose origin lies above the header. The row has to be laid out already, which is
    // why the callers wait for the window first.
    const QRect cell = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// The global position is worked out from where the widget stands at the time of the call, so the
// distance between a press and a move is right as long as the widget has not moved in between. On
// a release no button is held any more, hence NoButton.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& local)
{
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts the focus frames the style is asked to draw.
class FocusCountingStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect)
            ++focusFrames;
        // Passed on to the base style, so counting leaves the drawing as it was.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // Mutable because drawPrimitive() is const in QStyle.
    mutable int focusFrames = 0;
};

} // namespace

class TestSelectMarketDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void tableLayout();
    void confirmFirstRowAtOnce();
    void clickAnotherRowThenConfirm_data();
    void clickAnotherRowThenConfirm();
    void returnMovesTheCheckThenConfirms();
    void confirmWithoutCheckedRow_data();
    void confirmWithoutCheckedRow();
    void escapeGivesEmptyMarket();
    void dragStrip_data();
    void dragStrip();
    void delegateDrawsNoFocusFrame();
};

void TestSelectMarketDlg::init()
{
    PromptSeam::clear();
    // The guard is shared by the tests. Taking its list empties it, so that
    // escapeGivesEmptyMarket() finds its own dialog at position 0.
    ModalGuard::instance()->takeClosed();
}

void TestSelectMarketDlg::tableLayout()
{
    CSelectMarketDlg dialog;
    QCOMPARE(dialog.size(), QSize(380, 210));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->isHidden());
    QTableWidget* table = tableOf(&dialog);
    QCOMPARE(table->columnCount(), 4);
    const QStringList headers = {"选择", "证券代码", "证券名称", "市场"};
    const int widths[] = {40, 80, 100, 140};
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(table->horizontalHeaderItem(c)->text(), headers.at(c));
        QCOMPARE(table->columnWidth(c), widths[c]);
    }
    QVERIFY(table->verticalHeader()->isHidden());
    QVERIFY(!table->horizontalHeader()->sectionsClickable());
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(qobject_cast<NoFocusDelegate*>(table->itemDelegate()));
    QVERIFY(dialog.GetMarket().isEmpty());

    dialog.SetTableData(rows({{"沪A", "上证指数"}, {"深A", "平安银行"}}));
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("000001"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("平安银行"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("深A"));
    // Filling the table checks the first row by itself, on which confirmFirstRowAtOnce() builds.
    QCOMPARE(checkedRows(table), QList<int>{0});
}

void TestSelectMarketDlg::confirmFirstRowAtOnce()
{
    CSelectMarketDlg dialog;
    dialog.SetTableData(rows({{"沪A", "上证指数"}, {"深A", "平安银行"}}));
    dialog.show();
    // click() calls the button directly, so there is no need to wait for the window as with a
    // simulated mouse click.
    okOf(&dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetMarket(), QStringLiteral("沪A"));
}

void TestSelectMarketDlg::clickAnotherRowThenConfirm_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("on the check column") << 0;
    QTest::newRow("on the name") << 2;
    QTest::newRow("on the market") << 3;
}

// A click in any of the tried columns moves the check to that row and takes it off row 0. The
// middle of three rows is used, so neither the first nor the last row can pass by accident.
void TestSelectMarketDlg::clickAnotherRowThenConfirm()
{
    QFETCH(int, column);
    CSelectMarketDlg dialog;
    dialog.SetTableData(rows({{"沪A", "上证指数"}, {"深A", "平安银行"}, {"沪B", "某B股"}}));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* table = tableOf(&dialog);
    clickRow(table, 1, column);
    QCOMPARE(checkedRows(table), QList<int>{1});
    QTest::mouseClick(okOf(&dialog), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetMarket(), QStringLiteral("深A"));
}

// Return on a row without the check moves the check there and leaves the dialog open; on the row
// that has it, the key confirms. Row 0 is checked at the start and row 1 is current, so two key
// presses are needed. Return and the keypad's Enter are both tried.
void TestSelectMarketDlg::returnMovesTheCheckThenConfirms()
{
    CSelectMarketDlg dialog;
    dialog.SetTableData(rows({{"沪A", "上证指数"}, {"深A", "平安银行"}}));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* table = tableOf(&dialog);
    table->setCurrentCell(1, 1);
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(checkedRows(table), QList<int>{1});
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.GetMarket().isEmpty());
    QTest::keyClick(table, Qt::Key_Enter);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetMarket(), QStringLiteral("深A"));
}

void TestSelectMarketDlg::confirmWithoutCheckedRow_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("uncheck");
    QTest::newRow("row unchecked") << rows({{"沪A", "上证指数"}, {"深A", "平安银行"}}) << true;
    QTest::newRow("empty table") << QByteArray("[]") << false;
    // Text that cannot be parsed leaves nothing to choose, so it ends in the same prompt as an
    // empty array.
    QTest::newRow("text that is no JSON") << QByteArray("沪A,深A") << false;
}

void TestSelectMarketDlg::confirmWithoutCheckedRow()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, uncheck);
    CSelectMarketDlg dialog;
    dialog.SetTableData(data);
    // Row 0 exists only in the data row that sets uncheck; the other two leave no item to take.
    if (uncheck)
        tableOf(&dialog)->item(0, 0)->setCheckState(Qt::Unchecked);
    dialog.show();
    okOf(&dialog)->click();
    const QList<PromptRecord> prompts = PromptSeam::takeRecords();
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().title, QStringLiteral("提示"));
    QCOMPARE(prompts.first().text, QStringLiteral("请选择一个股票代码！"));
    QCOMPARE(prompts.first().buttons, QStringList{"确定"});
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.GetMarket().isEmpty());
}

void TestSelectMarketDlg::escapeGivesEmptyMarket()
{
    CSelectMarketDlg dialog;
    dialog.SetTableData(rows({{"沪A", "上证指数"}, {"深A", "平安银行"}}));
    // Registered before exec(), because exec() blocks until the dialog is closed and nothing after
    // it could press the key.
    ModalGuard::instance()->answerNext([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(dialog.GetMarket().isEmpty());
    QCOMPARE(ModalGuard::instance()->takeClosed().value(0).className, QStringLiteral("CSelectMarketDlg"));
}

// The two rows sit on either side of the limit: a press at y = 44 still starts a drag, one at y =
// 45 does not.
void TestSelectMarketDlg::dragStrip_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("moves");
    QTest::newRow("44 pixels below the top") << 44 << true;
    QTest::newRow("45 pixels below the top") << 45 << false;
}

void TestSelectMarketDlg::dragStrip()
{
    QFETCH(int, pressY);
    QFETCH(bool, moves);
    CSelectMarketDlg dialog;
    dialog.move(200, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Read after the window is exposed, since the window system may have placed it elsewhere than
    // at (200, 200).
    const QPoint start = dialog.pos();
    sendMouse(&dialog, QEvent::MouseButtonPress, QPoint(100, pressY));
    sendMouse(&dialog, QEvent::MouseMove, QPoint(130, pressY + 20));
    // The pointer goes from (100, pressY) to (130, pressY + 20), so a dragged dialog moves by (30,
    // 20).
    const QPoint expected = moves ? start + QPoint(30, 20) : start;
    LUMO_TRY_COMPARE(dialog.pos(), expected);
    sendMouse(&dialog, QEvent::MouseButtonRelease, QPoint(130, pressY + 20));
}

void TestSelectMarketDlg::delegateDrawsNoFocusFrame()
{
    QTableWidget table(1, 1);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("000001")));
    auto* style = new FocusCountingStyle;
    table.setStyle(style);
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.rect = QRect(0, 0, 80, 20);
    // The focus state is what makes the standard delegate ask for a frame.
    option.state |= QStyle::State_HasFocus | QStyle::State_Selected;
    // The delegate takes its style from this widget. Without it the application's style would draw
    // and the counter would stay at 0.
    option.widget = &table;
    const QModelIndex index = table.model()->index(0, 0);
    QImage image(80, 20, QImage::Format_ARGB32);
    QPainter painter(&image);

    // The standard delegate goes first as a control: it shows that this option does lead to a
    // focus frame, so the 0 counted for NoFocusDelegate has a meaning.
    QStyledItemDelegate standard;
    standard.paint(&painter, option, index);
    QVERIFY(style->focusFrames > 0);
    style->focusFrames = 0;
    NoFocusDelegate delegate;
    delegate.paint(&painter, option, index);
    QCOMPARE(style->focusFrames, 0);
    // setStyle() does not take ownership, so the table has to let go of the style before it is
    // deleted.
    table.setStyle(nullptr);
    delete style;
}

LUMO_GUI_TEST_MAIN(TestSelectMarketDlg)
#include "tst_selectmarketdlg.moc"
