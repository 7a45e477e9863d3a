/*
 * Assembles the text a user is asked to confirm before an order goes out. The price line is made
 * first and passed in through OrderConfirmation, whose batch flag decides whether the splitting
 * details follow; the after-hours tip is a separate string that starts with its own blank line.
 */
#include "OrderConfirm.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CWtModule", text);
}

} // namespace

QString orderPriceLine(bool marketOrder, const QString& typeText, bool protectionPrice, const QString& priceText)
{
    if (!marketOrder)
        return tr("委托价格：") + priceText + tr("元");
    QString line = tr("委托类型：") + typeText;
    if (protectionPrice)
        line += QLatin1Char('\n') + tr("保护限价：") + priceText + tr("元");
    return line;
}

QString orderConfirmationText(const OrderConfirmation& c)
{
    const QString quantity = QString::number(c.quantity) + c.unit;
    if (!c.batch) {
        return tr("操作类别：%1\n证券代码：%2\n证券名称：%3\n委托数量：%4\n%5")
            .arg(c.operation, c.code, c.name, quantity, c.priceLine);
    }
    // One substitution pass: a "%n" inside a name is not replaced again.
    const QString body = tr("操作类别：%1\n证券代码：%2\n证券名称：%3\n委托数量：%4\n%5\n拆单策略：%6\n"
                            "数量区间：[%7,%8]\n委托笔数：%9\n")
                             .arg(c.operation, c.code, c.name, quantity, c.priceLine, c.strategy,
                                  QString::number(c.rangeLow), QString::number(c.rangeHigh),
                                  QString::number(c.orders));
    // The body's nine markers are used up, so the tenth value is filled into a string of its own
    // and appended; running arg over the finished body could replace a marker inside a name.
    return body + tr("最后一笔委托数：%1\n\n").arg(c.lastQuantity);
}

QString afterHoursTip(int side, const QString& buttonText)
{
    // The button is recognised by its translated text, so the caller must pass the wording that
    // the same translation context yields.
    if (side == 0 && buttonText == tr("盘后买入"))
        return tr("\n\n小提示:若您委托价格低于今日收盘价，可能产生废单。\n");
    if (side != 0 && buttonText == tr("盘后卖出"))
        return tr("\n\n小提示:若您委托价格高于今日收盘价，可能产生废单。\n");
    return {};
}
