// The texts the order form's designer form gives its widgets.
#include "ui_CWtModule.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

// Builds the generated form once on a bare widget and then reads it back without showing it or
// attaching any behaviour. The data-driven test looks up widgets by object name, so a renamed or
// removed widget fails as well as a changed text. Properties that do not fit the name and text
// table are checked through the generated members instead. The tests read the form without
// changing it, so they do not depend on each other's order.
class TestWtModuleTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void fillCodeToolTip();

private:
    // The widgets made by setupUi() become children of this one and are destroyed with it; m_ui
    // merely holds pointers to them.
    QWidget m_form;
    Ui::CWtModule m_ui;
};

void TestWtModuleTexts::initTestCase()
{
    m_ui.setupUi(&m_form);
}

void TestWtModuleTexts::texts_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("text");
    const QList<QPair<const char*, const char*>> table = {
        {"label_spilt_high", "单笔上限"}, {"label_spilt_low", "单笔下限"}, {"stockname", "-"},
        {"label_submkt", ""}, {"label_stockcode", "代码"}, {"label_canbuy", "可买数量:"},
        {"canbuy", "-"}, {"label_CanDoAmtUnit", "股"}, {"pushButton_hidePer", ""},
        {"label_type", "类型"}, {"label_secuid", "股东"}, {"label_price", "价格"},
        {"label_stockName", "名称"}, {"pushButton_lockPrice", ""}, {"label_vol", "数量"},
        {"label_CanDoAmt", "可买"}, {"label_yuan", "元"}, {"pushButton_vol", ""}, {"getHqStk", ""},
        {"pushButton_all", "全仓"}, {"pushButton_half", "1/2"}, {"pushButton_third", "1/3"},
        {"pushButton_quarter", "1/4"}, {"pushButton_fifth", "1/5"}, {"label_spilt", "拆单策略"},
        {"label_spilt_desc", "递减数量"}, {"up_text", "涨停:"}, {"up_data", "-"}, {"down_text", "跌停:"},
        {"down_data", "-"}, {"pushButton_reset", "重填"}, {"pushButton_wt", "买入"}, {"label_3", "个股"},
        {"label_stkPer", "-"}, {"label_2", "仓位"}, {"label_holdPer", "-"}, {"label_show", "-"},
        {"label_4", "可用金额："}, {"pushButton_refresh", ""}, {"label_myCanUse", "-"},
    };
    // The object name doubles as the row's tag, so a failure names the widget. The names are plain
    // ASCII, while the expected texts are UTF-8 and would be garbled by fromLatin1().
    for (const auto& row : table)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << QString::fromUtf8(row.second);
}

void TestWtModuleTexts::texts()
{
    QFETCH(QString, object);
    QFETCH(QString, text);
    // Searched as QObject because the table mixes labels and buttons; the casts below pick the
    // right text() accessor.
    QObject* widget = m_form.findChild<QObject*>(object);
    QVERIFY2(widget, qPrintable(object));
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QCOMPARE(button->text(), text);
    else
        QFAIL("neither a label nor a button");
}

void TestWtModuleTexts::fillCodeToolTip()
{
    QCOMPARE(m_form.windowTitle(), QStringLiteral("Form"));
    // The type box starts with a single entry, while the split and account boxes below must start
    // with no current text.
    QCOMPARE(m_ui.comboBox_type->count(), 1);
    QCOMPARE(m_ui.comboBox_type->itemText(0), QStringLiteral("限价委托"));
    QCOMPARE(m_ui.spinBox_vol->suffix(), QString());
    QVERIFY(m_ui.comboBox_split->currentText().isEmpty());
    QVERIFY(m_ui.comboBox_secuid->currentText().isEmpty());
    // The tooltip is compared in pieces: the start must match exactly, the rest may stand
    // anywhere. Tabs and line breaks inside a piece still count.
    const QString tip = m_ui.getHqStk->toolTip();
    QVERIFY(tip.startsWith(QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">")));
    QVERIFY(tip.contains(QStringLiteral("<style type=\"text/css\">")));
    QVERIFY(tip.contains(QStringLiteral(".outerBox {\n\t\t\tborder: 1px solid red;\n\t\t\tpadding: 10px;\n\t\t}")));
    QVERIFY(tip.contains(QStringLiteral(".content {\n\t\t\tcolor: red;\n\t\t\tborder-top: 1px solid red;\n\t\t}")));
    QVERIFY(tip.contains(QStringLiteral("<div class=\"outerBox\">\n\t\t<div>填充代码</div>\n"
                                        "\t\t<div class=\"content\">填入当前行情中的代码</div>\n\t</div>")));
}

QTEST_MAIN(TestWtModuleTexts)
#include "tst_wtmoduletexts.moc"
